#pragma once

#include "ProceduralBackground.h"

#include <array>
#include <vector>

// Keeps what does not change from one frame to the next, so that a frame
// draws only what moves, and only inside the Graphics' clip:
//  - the background image stretched to the window with its veil, as one
//    opaque picture;
//  - the night scene, following its list of layers: each run of still
//    layers baked once per size into one picture (the first, which holds the
//    twinkling stars, opaque), the other layers drawn with the scene's own
//    calls on every frame, in between.
// A frame drawn through the cache matches the background drawn from scratch
// within a level or two per channel (blending a baked layer rounds a little
// differently from drawing it in place).
// Message thread only.
namespace vantrel
{
    // The window's background straight from its parts: the image under its
    // veil, or the night scene while the image is invalid.
    void drawBackgroundDirect (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage);

    class BackgroundCache final
    {
    public:
        void draw (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage);

    private:
        bool drawImage (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage, int pixelScale);
        void drawNight (juce::Graphics& g, const SceneInputs& in, int pixelScale);
        void buildNight (const SceneInputs& in, int pixelScale);
        void bringStarsUpToDate (juce::Graphics& g, const SceneInputs& in);

        // Image path: the stretched image under its veil, and what it was made from.
        juce::Image sourceImage, stretched;
        int stretchedW = 0, stretchedH = 0, stretchedScale = 0;

        // Night scene: its layers in order, each run of still ones as one
        // picture.
        struct Step
        {
            const SceneLayer* layer = nullptr;     // drawn on every frame; null: baked
            juce::Image baked;
            juce::RectangleList<int> reach;        // where it draws
        };

        struct Night
        {
            int width = 0, height = 0, scale = 0;
            float uiScale = 0.0f;
            juce::Rectangle<int> donateBounds;
            juce::Image logo;

            std::vector<Step> steps;
            // The first run's layers below and above the stars, to patch a
            // star whose alpha changed.
            juce::Image belowStars, aboveStars;
            std::array<juce::uint8, 150> starAlpha {};
        } night;
    };
}
