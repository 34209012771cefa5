#pragma once

#include <juce_graphics/juce_graphics.h>

class VantrelAudioProcessorEditor;

// The arithmetic behind the editor's painting, apart from the drawing so that
// it can be checked number by number.
namespace vantrel
{
    // The breathing gold rim behind the selected key button.
    struct KeyGlow
    {
        float pulse = 0.0f;                    // 0 to 1
        float pad = 0.0f;                      // 8 to 15 px around the button
        juce::Rectangle<float> area;
        juce::Colour centre;
    };
    KeyGlow keyGlow (juce::Rectangle<int> buttonBounds, float animationPhase);

    // Footer tone label under the pointer (editor pixels) or not.
    juce::Colour footerLabelColour (juce::Rectangle<int> labelArea, juce::Point<int> pointer);

    // Every box of the result panel. noteWidth is the note text's width in
    // whole pixels; each scaled offset is rounded on its own.
    struct ResultPanelLayout
    {
        juce::Rectangle<float> halo, body, border;
        float corner = 0.0f, borderThickness = 0.0f, badgeCorner = 0.0f;
        juce::Rectangle<int> note, freq, badge, cents, thirdLine;
    };
    ResultPanelLayout resultPanelLayout (juce::Rectangle<int> analysisArea, float uiScale, int noteWidth);

    // Badge, its hue and the line under the note for the finder's result.
    struct ResultStatus
    {
        juce::String badge;
        juce::Colour colour;
        juce::String thirdLine;
    };
    ResultStatus resultStatus (bool keySelected, bool airBand, bool inKey,
                               const juce::String& degreeText, const juce::String& keyText);

    // Width of a text in a font, rounded up to whole pixels.
    int textWidth (const juce::Font& font, const juce::String& text);

    // Keeps, for each child of the editor but the live curves, its finished
    // pixels (the still background under it with the child drawn on top), and
    // lays them down whole while neither the child nor that background has
    // changed and nothing the editor draws over its background reaches the
    // child. Anywhere else the child is drawn as usual. Message thread only.
    void bufferStillChildren (VantrelAudioProcessorEditor& editor);
}
