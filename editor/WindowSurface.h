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

    // Every pixel the glow can touch while it breathes.
    juce::Rectangle<int> keyGlowReach (juce::Rectangle<int> buttonBounds);

    // The pixels that change as the glow breathes: its reach but the lit
    // button's opaque middle, which hides the glow.
    juce::RectangleList<int> keyGlowRim (juce::Rectangle<int> buttonBounds);

    // Footer tone label under the pointer (editor pixels) or not.
    juce::Colour footerLabelColour (juce::Rectangle<int> labelArea, juce::Point<int> pointer);

    // Every pixel a footer label's text can touch.
    juce::Rectangle<int> footerLabelReach (juce::Rectangle<int> labelArea);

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

    // Everything the editor draws over its background right now: the selected
    // key's glow, the footer labels and, with a result, the result panel.
    juce::RectangleList<int> drawnOverBackground (const VantrelAudioProcessorEditor& editor);

    // The pixels the result panel can touch: its halo and its texts.
    juce::Rectangle<int> resultPanelReach (const VantrelAudioProcessorEditor& editor);
}
