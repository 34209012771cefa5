#pragma once

#include "ProceduralBackground.h"

#include <array>

// Keeps what does not change from one frame to the next, so that a frame
// draws only what moves, and only inside the Graphics' clip:
//  - the background image stretched to the window with its veil, as one
//    opaque picture;
//  - the night scene's still layers, baked once per size: the sky with its
//    stars and the glows and pyramids over them, and everything drawn over
//    the moving layers (vignette; title band, frame and watermark). The
//    moving layers, and the corner ornaments between those two, are drawn
//    with the scene's own calls.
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

        // Off: every frame is drawn from scratch (for comparisons).
        bool enabled = true;

        // The still picture the last draw laid down, one device pixel per
        // pixel, or null when it drew anything else (the night scene, a
        // scaled display); its number changes whenever its pixels do. Lets a
        // child keep its finished pixels over it.
        const juce::Image* stillPicture() const noexcept        { return lastStill; }
        juce::uint32 stillPictureNumber() const noexcept        { return stretchedId; }

    private:
        bool drawImage (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage, int pixelScale);
        void drawNight (juce::Graphics& g, const SceneInputs& in, int pixelScale);
        void buildNight (const SceneInputs& in, int pixelScale);
        void bringStarsUpToDate (juce::Graphics& g, const SceneInputs& in);

        const juce::Image* lastStill = nullptr;

        // Image path: the stretched image under its veil, and what it was made from.
        juce::Image sourceImage, stretched;
        int stretchedW = 0, stretchedH = 0, stretchedScale = 0;
        juce::uint32 stretchedId = 0;

        // Night scene.
        struct Night
        {
            int width = 0, height = 0, scale = 0;
            float uiScale = 0.0f;
            juce::Rectangle<int> donateBounds;
            juce::Image logo;

            juce::Image sky;                      // layer 1
            juce::Image hills;                    // layers 3 and 4 on transparent
            juce::Image under;                    // layers 1 to 4, stars at the alphas below
            juce::Image vignette;                 // layer 8 on transparent
            juce::Image top;                      // layers 10 to 15 on transparent
            juce::RectangleList<int> vignetteReach, topReach, ornamentAreas;   // where each is drawn
            std::array<juce::uint8, 150> starAlpha {};
        } night;
    };
}
