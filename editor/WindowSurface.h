#pragma once

#include "ProceduralBackground.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// What the editor paints itself, under its children, as plain values: the
// background, the glow behind the selected key, the six tuning-tone labels of
// the footer and the result panel. Painting and deciding what a tick repaints
// read the same values. Message thread only.
namespace vantrel
{
    struct ResultPanelContent
    {
        bool shown = false;
        bool keySelected = false, inKey = false, airBand = false;
        juce::String note, freq, degree, key, cents;
        int noteWidth = 0;                        // the note text's width in whole pixels

        bool operator== (const ResultPanelContent&) const;
        bool operator!= (const ResultPanelContent& other) const { return ! operator== (other); }
    };

    struct WindowSurface
    {
        SceneInputs scene;                        // size, layout scale, phase, logo, donate button
        juce::Image backgroundImage;              // invalid: the night scene instead
        juce::Rectangle<int> selectedKeyBounds;   // empty without a key
        std::array<juce::Rectangle<int>, 6> footerAreas;
        juce::Point<int> pointer;                 // in editor pixels, as the last tick found it
        juce::Rectangle<int> analysisArea;
        ResultPanelContent panel;

        bool showsNightScene() const              { return ! backgroundImage.isValid(); }
        bool showsGlow() const                    { return ! selectedKeyBounds.isEmpty(); }
    };

    // Paints everything but the background, which the background cache lays
    // down first: the glow, the footer labels and, with a result, the panel.
    void paintOverBackground (juce::Graphics& g, const WindowSurface& surface);

    //==========================================================================
    // The arithmetic behind it, apart from the drawing so that it can be
    // checked number by number.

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

    // The note's font height in the result panel, before scaling.
    constexpr float noteFontHeight = 36.0f;

    // Every box of the result panel. noteWidth is the note text's width in
    // whole pixels; each scaled offset is rounded on its own.
    struct ResultPanelLayout
    {
        juce::Rectangle<float> halo, body, border;
        float corner = 0.0f, borderThickness = 0.0f, badgeCorner = 0.0f;
        juce::Rectangle<int> note, freq, badge, cents, thirdLine;
    };
    ResultPanelLayout resultPanelLayout (juce::Rectangle<int> analysisArea, float uiScale, int noteWidth);

    // The pixels the result panel can touch: its halo and its texts.
    juce::Rectangle<int> resultPanelReach (const WindowSurface& surface);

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
}
