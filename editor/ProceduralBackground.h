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

    // The layers, each drawn on its own.
    void drawSky (juce::Graphics&, const SceneInputs&);
    void drawStars (juce::Graphics&, const SceneInputs&);
    void drawCornerGlows (juce::Graphics&, const SceneInputs&);
    void drawPyramids (juce::Graphics&, const SceneInputs&);
    void drawBreathingGlow (juce::Graphics&, const SceneInputs&);
    void drawLatticeFigure (juce::Graphics&, const SceneInputs&);
    void drawRingFigure (juce::Graphics&, const SceneInputs&);
    void drawVignette (juce::Graphics&, const SceneInputs&);
    void drawCornerOrnaments (juce::Graphics&, const SceneInputs&);
    void drawTitleFrameAndWatermark (juce::Graphics&, const SceneInputs&);

    // The pixels the two corner ornaments can touch.
    juce::RectangleList<int> cornerOrnamentAreas (const SceneInputs&);

    // How a layer changes from one frame to the next, which decides how the
    // background cache keeps it.
    enum class LayerChange
    {
        none,           // still: baked once per size
        twinkles,       // the stars: baked, and patched where a star's alpha changed
        moves,          // drawn on every frame, inside its reach
        roundsIfBaked   // still, but its thin overlapping strokes blended from
                        // a baked picture would stray from drawing them in
                        // place, so it is drawn on every frame, inside its reach
    };

    struct SceneLayer
    {
        void (*draw) (juce::Graphics&, const SceneInputs&);
        LayerChange change;
        // Where it draws, for layers drawn on every frame.
        juce::RectangleList<int> (*reach) (const SceneInputs&);
    };

    // The scene's layers, back to front: the one list both drawing it
    // straight and the background cache follow.
    const std::array<SceneLayer, 10>& sceneLayers();

    // The whole scene, straight, with nothing cached.
    void drawProceduralBackground (juce::Graphics&, const SceneInputs&);

    // The moving layers (breathing glow and both figures) stay inside this
    // disc about the scene centre.
    juce::Point<float> animationCentre (const SceneInputs&);
    float animationRadius (const SceneInputs&);

    // The rectangle round that disc, within the window: the moving layers'
    // reach.
    juce::RectangleList<int> animationArea (const SceneInputs&);

    // Where the scene drawn at 'in' can differ from the same scene drawn at
    // another phase: the moving disc, and the patches of the stars whose
    // alpha differs.
    juce::RectangleList<int> sceneChangesSince (const SceneInputs& in, float otherPhase);
}
