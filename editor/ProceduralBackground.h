#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>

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

    // Window-height rows of the title band, its gold rule and the watermark box.
    int titleBandHeight (float uiScale);
    int goldRuleThickness (float uiScale);
    juce::Rectangle<int> watermarkBounds (const SceneInputs& in);   // empty: none

    void drawFlowerGrid (juce::Graphics& g, juce::Point<float> centre, float spacing, juce::Colour colour);

    // The layers in painting order; each call draws one layer or group.
    void drawSky (juce::Graphics&, const SceneInputs&);               // 1
    void drawStars (juce::Graphics&, const SceneInputs&);             // 2
    void drawCornerGlows (juce::Graphics&, const SceneInputs&);       // 3
    void drawPyramids (juce::Graphics&, const SceneInputs&);          // 4
    void drawBreathingGlow (juce::Graphics&, const SceneInputs&);     // 5
    // With tightClips, each stroke of a figure is drawn with the clip cut to
    // a box a few pixels clear of it (see the .cpp): same pixels, far less
    // work than building every outline over the whole window.
    void drawLatticeFigure (juce::Graphics&, const SceneInputs&, bool tightClips = false);     // 6
    void drawRingFigure (juce::Graphics&, const SceneInputs&, bool tightClips = false);        // 7
    void drawVignette (juce::Graphics&, const SceneInputs&);          // 8
    // 9 to 15. Pieces that lie wholly outside 'area' are skipped, which draws
    // the same pixels inside it and saves building their outlines. When given,
    // fillRadial stands in for filling a whole-pixel rectangle with a radial
    // gradient through the Graphics (it must give the same pixels).
    using RadialFill = std::function<void (const juce::ColourGradient&, juce::Rectangle<int>)>;
    void drawOverlayLayers (juce::Graphics&, const SceneInputs&,
                            const juce::RectangleList<int>& area = juce::Rectangle<int> (0, 0, 1 << 24, 1 << 24),
                            const RadialFill& fillRadial = {});

    // The whole scene, straight, with nothing cached.
    void drawProceduralBackground (juce::Graphics&, const SceneInputs&);

    // Where the animated layers can touch pixels: the breathing glow and both
    // rotating figures stay inside this circle about the scene centre.
    juce::Point<float> animationCentre (const SceneInputs&);
    float animationRadius (const SceneInputs&);

    // Rows the title band, its glow, the gold rule and the label can touch,
    // and the rows of the label alone.
    juce::Rectangle<int> titleBandArea (const SceneInputs&);
    juce::Rectangle<int> bandLabelRows (const SceneInputs&);

    // Where the pyramids (bodies and edge lines) can touch pixels.
    juce::Rectangle<int> pyramidArea (const SceneInputs&);

    // The window-filling radial gradients: the four corner glows (drawGlow,
    // in drawing order), the breathing glow and the vignette.
    std::array<juce::ColourGradient, 4> cornerGlowGradients (const SceneInputs&);
    juce::ColourGradient breathingGlowGradient (const SceneInputs&);
    juce::ColourGradient vignetteGradient (const SceneInputs&);

    // Vignette: centre, and the radius within which it is fully transparent.
    juce::Point<float> vignetteCentre (const SceneInputs&);
    float vignetteClearRadius (const SceneInputs&);
}
