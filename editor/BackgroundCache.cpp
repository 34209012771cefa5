#include "BackgroundCache.h"

#include <cmath>

namespace vantrel
{
    namespace
    {
        const juce::Colour veilColour (0x2205030e);

        void drawImageUnderVeil (juce::Graphics& g, const juce::Image& image, int w, int h)
        {
            g.drawImage (image, juce::Rectangle<int> (0, 0, w, h).toFloat(), juce::RectanglePlacement::stretchToFit);
            g.setColour (veilColour);
            g.fillRect (0, 0, w, h);
        }

        // The cache holds device pixels, so it only stands in for direct
        // drawing when a logical pixel is a whole number of them.
        int wholePixelScale (juce::Graphics& g)
        {
            const auto k = g.getInternalContext().getPhysicalPixelScaleFactor();
            const auto rounded = (int) std::round (k);
            return (rounded >= 1 && rounded <= 4 && std::abs (k - (float) rounded) < 1.0e-4f) ? rounded : 0;
        }

        template <typename DrawFn>
        juce::Image render (int w, int h, int scale, bool opaque, DrawFn&& drawFn)
        {
            juce::Image image (opaque ? juce::Image::RGB : juce::Image::ARGB, w * scale, h * scale, true);
            juce::Graphics g (image);
            if (scale != 1)
                g.addTransform (juce::AffineTransform::scale ((float) scale));
            drawFn (g);
            return image;
        }

        void blit (juce::Graphics& g, const juce::Image& image, int scale)
        {
            if (scale == 1)
                g.drawImageAt (image, 0, 0);
            else
                g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / (float) scale));
        }

        // Horizontal strips covering a disc (clipped to the window), or lying
        // wholly inside it when 'inside' is set. Strips keep the clip tight
        // without turning it into thousands of rectangles.
        juce::RectangleList<int> discStrips (juce::Point<float> c, float radius, juce::Rectangle<int> window, bool inside)
        {
            constexpr int stripHeight = 16;
            juce::RectangleList<int> strips;
            const auto top = juce::jmax (window.getY(), (int) std::floor (c.y - radius));
            const auto bottom = juce::jmin (window.getBottom(), (int) std::ceil (c.y + radius));

            for (int y = top; y < bottom; y += stripHeight)
            {
                const auto y2 = juce::jmin (bottom, y + stripHeight);
                // Nearest and farthest row of the strip from the centre line.
                const auto nearDy = (c.y >= (float) y && c.y <= (float) y2) ? 0.0f
                                  : juce::jmin (std::abs ((float) y - c.y), std::abs ((float) y2 - c.y));
                const auto farDy = juce::jmax (std::abs ((float) y - c.y), std::abs ((float) y2 - c.y));
                const auto dy = inside ? farDy : nearDy;
                if (dy >= radius)
                    continue;
                const auto half = std::sqrt (radius * radius - dy * dy);
                const auto x1 = inside ? (int) std::ceil (c.x - half) : (int) std::floor (c.x - half);
                const auto x2 = inside ? (int) std::floor (c.x + half) : (int) std::ceil (c.x + half);
                const auto strip = juce::Rectangle<int>::leftTopRightBottom (x1, y, x2, y2).getIntersection (window);
                if (! strip.isEmpty())
                    strips.addWithoutMerging (strip);
            }
            return strips;
        }
    }

    void drawBackgroundDirect (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage)
    {
        if (backgroundImage.isValid())
            drawImageUnderVeil (g, backgroundImage, in.width, in.height);
        else
            drawProceduralBackground (g, in);
    }

    void BackgroundCache::clear()
    {
        sourceImage = stretched = still = finished = sceneLogo = {};
        stretchedW = stretchedH = stretchedScale = sceneW = sceneH = sceneScale = 0;
    }

    void BackgroundCache::draw (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage)
    {
        const auto scale = enabled ? wholePixelScale (g) : 0;
        if (scale != 0 && in.width > 0 && in.height > 0)
        {
            const auto done = backgroundImage.isValid() ? drawImagePath (g, in, backgroundImage, scale)
                                                        : drawScenePath (g, in, scale);
            if (done)
                return;
        }
        drawBackgroundDirect (g, in, backgroundImage);
    }

    bool BackgroundCache::drawImagePath (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage, int scale)
    {
        // A translucent image would blend differently in two steps than in one.
        if (backgroundImage.hasAlphaChannel())
            return false;

        if (! (sourceImage == backgroundImage) || stretchedW != in.width || stretchedH != in.height || stretchedScale != scale)
        {
            // Keeping a reference to the source also keeps its pixel data, so
            // a new image can never reuse the address the key compares.
            sourceImage = backgroundImage;
            stretchedW = in.width;
            stretchedH = in.height;
            stretchedScale = scale;
            stretched = render (in.width, in.height, scale, true,
                                [&] (juce::Graphics& cg) { drawImageUnderVeil (cg, backgroundImage, in.width, in.height); });
        }

        blit (g, stretched, scale);
        return true;
    }

    bool BackgroundCache::drawScenePath (juce::Graphics& g, const SceneInputs& in, int scale)
    {
        if (sceneW != in.width || sceneH != in.height || sceneScale != scale || sceneUiScale != in.uiScale
            || sceneDonate != in.donateBounds || ! (sceneLogo == in.logo))
        {
            sceneW = in.width;
            sceneH = in.height;
            sceneScale = scale;
            sceneUiScale = in.uiScale;
            sceneDonate = in.donateBounds;
            sceneLogo = in.logo;

            auto drawStill = [&] (juce::Graphics& cg)
            {
                drawSky (cg, in);
                drawCornerGlows (cg, in);
                drawPyramids (cg, in);
            };
            still = render (in.width, in.height, scale, true, drawStill);
            finished = render (in.width, in.height, scale, true, [&] (juce::Graphics& cg)
            {
                drawStill (cg);
                drawVignette (cg, in);
                drawOverlayLayers (cg, in);
            });
        }

        const juce::Rectangle<int> window (0, 0, in.width, in.height);
        const auto frame = g.getClipBounds().getIntersection (window);
        if (frame.isEmpty())
            return true;

        // Away from the stars and the moving figures, every layer is still.
        blit (g, finished, scale);

        // The renderer builds a path's coverage over the bounding box of the
        // clip and rounds differently along that box's top row and right
        // column. Anchoring every partial clip at the corners of the frame's
        // clip gives them all the box a straight paint would use.
        juce::RectangleList<int> anchors;
        anchors.addWithoutMerging (frame.withSize (1, 1));
        anchors.addWithoutMerging (juce::Rectangle<int> (frame.getRight() - 1, frame.getBottom() - 1, 1, 1));

        auto starPatches = anchors;
        for (const auto& star : starField (in))
            starPatches.add (star.bounds.getSmallestIntegerContainer().expanded (1).getIntersection (window));

        auto moving = discStrips (animationCentre (in), animationRadius (in), window, false);
        moving.add (anchors);

        auto live = moving;
        live.add (starPatches);

        // Glyphs come out a shade different beside a clip edge, so rows of the
        // band label are taken whole or not at all.
        const auto labelRows = juce::Rectangle<int> (0, titleBandHeight (in.uiScale) - goldRuleThickness (in.uiScale),
                                                     in.width, goldRuleThickness (in.uiScale) + 1).getIntersection (frame);
        if (live.intersects (labelRows))
            live.add (labelRows);

        juce::Graphics::ScopedSaveState savedLive (g);
        if (! g.reduceClipRegion (live))
            return true;

        // Rebuild the live pixels layer by layer from the still ones.
        blit (g, still, scale);

        {
            // Stars sit between the sky and the glows, so their patches are
            // drawn again from the sky up.
            juce::Graphics::ScopedSaveState savedStars (g);
            if (g.reduceClipRegion (starPatches))
            {
                drawSky (g, in);
                drawStars (g, in);
                drawCornerGlows (g, in);
                drawPyramids (g, in);
            }
        }

        {
            // Outside their circle the breathing glow is transparent and the
            // figures draw nothing.
            juce::Graphics::ScopedSaveState savedMoving (g);
            if (g.reduceClipRegion (moving))
            {
                drawBreathingGlow (g, in);
                drawLatticeFigure (g, in);
                drawRingFigure (g, in);
            }
        }

        {
            // The vignette is transparent within 0.62 of its radius.
            auto rim = live;
            for (const auto& r : discStrips (vignetteCentre (in), vignetteClearRadius (in) - 3.0f, window, true))
                rim.subtract (r);
            rim.add (anchors);

            juce::Graphics::ScopedSaveState savedRim (g);
            if (g.reduceClipRegion (rim))
                drawVignette (g, in);
        }

        drawOverlayLayers (g, in);
        return true;
    }
}
