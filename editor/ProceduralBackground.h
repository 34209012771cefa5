#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The night scene drawn behind the controls when the embedded background image
// could not be decoded. Every layer is a pure function of the window size, the
// layout scale and the animation phase, so a layer drawn twice with the same
// inputs gives the same pixels; the background cache relies on that.
// Message thread only (it draws into whatever Graphics it is given).
namespace vantrel
{
    struct SceneInputs
    {
        int width = 0, height = 0;
        float uiScale = 1.0f;
        float phase = 0.0f;
        juce::Image logo;                         // watermark, may be null
        juce::Rectangle<int> donateBounds;        // its bottom edge tops the watermark strip
    };

    struct Star
    {
        juce::Rectangle<float> bounds;            // top-left corner is the star's position
        juce::Colour colour;
    };

    // The fixed-seed star field: positions and sizes depend on the size only,
    // the colours' alpha on the phase.
    std::array<Star, 150> starField (const SceneInputs& in);

    // The pixels a star can touch.
    juce::Rectangle<int> starPatch (const Star& star);

    // Rows of the title band and its gold rule, and the watermark box.
    int titleBandHeight (float uiScale);
    int goldRuleThickness (float uiScale);
    juce::Rectangle<int> watermarkBounds (const SceneInputs& in);   // empty: none

    void drawFlowerGrid (juce::Graphics& g, juce::Point<float> centre, float spacing, juce::Colour colour);

    // The layers in painting order.
    void drawSky (juce::Graphics&, const SceneInputs&);               // 1
    void drawStars (juce::Graphics&, const SceneInputs&);             // 2, twinkle
    void drawCornerGlows (juce::Graphics&, const SceneInputs&);       // 3
    void drawPyramids (juce::Graphics&, const SceneInputs&);          // 4
    void drawBreathingGlow (juce::Graphics&, const SceneInputs&);     // 5, moves
    void drawLatticeFigure (juce::Graphics&, const SceneInputs&);     // 6, moves
    void drawRingFigure (juce::Graphics&, const SceneInputs&);        // 7, moves
    void drawVignette (juce::Graphics&, const SceneInputs&);          // 8
    void drawCornerOrnaments (juce::Graphics&, const SceneInputs&);   // 9
    void drawTitleFrameAndWatermark (juce::Graphics&, const SceneInputs&);   // 10 to 15

    // The pixels the two corner ornaments can touch.
    juce::RectangleList<int> cornerOrnamentAreas (const SceneInputs&);

    // The whole scene, straight, with nothing cached.
    void drawProceduralBackground (juce::Graphics&, const SceneInputs&);

    // The moving layers (breathing glow and both figures) stay inside this
    // disc about the scene centre.
    juce::Point<float> animationCentre (const SceneInputs&);
    float animationRadius (const SceneInputs&);

    // Horizontal strips that cover the disc within the window: a tight region
    // made of few rectangles.
    juce::RectangleList<int> animationStrips (const SceneInputs&);

    // Where the scene drawn at 'in' can differ from the same scene drawn at
    // another phase: the moving disc, and the patches of the stars whose
    // alpha differs.
    juce::RectangleList<int> sceneChangesSince (const SceneInputs& in, float otherPhase);
}
