#pragma once

#include "ProceduralBackground.h"

#include <functional>

// Keeps what does not change from one frame to the next: the background image
// stretched to the window with its veil baked in, or the still layers of the
// night scene. Only pixels the animation can reach are drawn again, so a frame
// drawn through the cache matches one drawn from scratch.
// Message thread only.
namespace vantrel
{
    // The window's background straight from its parts: the image under its
    // veil, or the night scene while the image is invalid.
    void drawBackgroundDirect (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage);

    class BackgroundCache final
    {
    public:
        // Something still that is drawn straight over the background (the
        // result panel's halo, body and border), with what it depends on.
        struct StillOverlay
        {
            juce::Rectangle<int> area;
            float scale = 1.0f;
            std::function<void (juce::Graphics&)> draw;
        };

        // Draws the background. When an overlay is given and the background is
        // the still image, the overlay is drawn too (from the cache) and the
        // result is true; otherwise the caller still has to draw it.
        bool draw (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage,
                   const StillOverlay* overlay = nullptr);

        // Off: every frame is drawn from scratch (for comparisons).
        bool enabled = true;

        // The still picture the last draw laid down whole, one device pixel per
        // pixel, or null when it drew anything else; its number changes
        // whenever those pixels do. Lets a child keep its finished pixels.
        const juce::Image* lastStillPicture() const noexcept   { return lastStill; }
        juce::uint32 lastStillNumber() const noexcept          { return lastStillId; }
        bool lastStillHasOverlay() const noexcept              { return lastStill != nullptr && lastStill == &withOverlay; }
        // Where that picture may change while its number stays: the night
        // scene's frames change only under the moving figures and the stars.
        const juce::RectangleList<int>& lastStillChanging() const noexcept { return lastStillChangingArea; }

        // A window-sized picture in which children keep their finished pixels,
        // each in its own bounds, so that they draw at the same device
        // positions as in the window. Its number changes when it is replaced.
        juce::Image& childCanvas (int width, int height);
        juce::uint32 childCanvasNumber() const noexcept        { return canvasId; }

        void clear();

    private:
        bool drawImagePath (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage, int pixelScale,
                            const StillOverlay* overlay);
        void noteStill (const juce::Image& picture, juce::uint32 id, int scale, const juce::RectangleList<int>& changing = {});
        bool drawScenePath (juce::Graphics& g, const SceneInputs& in, int pixelScale);

        juce::Image canvas;
        juce::uint32 canvasId = 0;

        const juce::Image* lastStill = nullptr;
        juce::RectangleList<int> lastStillChangingArea;
        juce::uint32 lastStillId = 0, stretchedId = 0, withOverlayId = 0, nextId = 0;

        // Stretched image with veil.
        juce::Image sourceImage, stretched;
        int stretchedW = 0, stretchedH = 0, stretchedScale = 0;

        // The same with the overlay drawn over it.
        juce::Image withOverlay;
        juce::Rectangle<int> overlayArea;
        float overlayScale = 0.0f;

        // Night scene: 'still' is sky, glows and pyramids; 'finished' adds the
        // overlay layers on top (vignette, ornaments, title band, frame,
        // watermark). Both leave out the stars and the moving figures.
        juce::Image still, finished;
        juce::Image frameImage;                   // the last frame composed
        juce::Image starSky;                      // 'still' with the stars
        std::array<int, 150> starSkyAlpha {}, frameAlpha {};   // star alphas each holds
        float framePhase = 0.0f;
        bool framePhaseValid = false;
        int sceneW = 0, sceneH = 0, sceneScale = 0;
        float sceneUiScale = 0.0f;
        juce::Rectangle<int> sceneDonate;
        juce::Image sceneLogo;
        juce::uint32 sceneId = 0;
        juce::RectangleList<int> sceneChanging;   // disc and star patches
    };
}
