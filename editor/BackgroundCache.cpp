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
        sourceImage = stretched = withOverlay = still = finished = sceneLogo = {};
        lastStill = nullptr;
        stretchedW = stretchedH = stretchedScale = sceneW = sceneH = sceneScale = 0;
    }

    bool BackgroundCache::draw (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage,
                                const StillOverlay* overlay)
    {
        lastStill = nullptr;
        const auto scale = enabled ? wholePixelScale (g) : 0;
        if (scale != 0 && in.width > 0 && in.height > 0)
        {
            // Only one of the two pictures is ever on screen; at the largest
            // window each cached rendering is some 11 MB.
            if (backgroundImage.isValid())
            {
                still = finished = sceneLogo = {};
                sceneW = 0;
            }
            else
            {
                sourceImage = stretched = withOverlay = {};
                stretchedW = 0;
            }

            if (backgroundImage.isValid())
            {
                if (drawImagePath (g, in, backgroundImage, scale, overlay))
                    return overlay != nullptr;
            }
            else if (drawScenePath (g, in, scale))
            {
                return false;
            }
        }
        drawBackgroundDirect (g, in, backgroundImage);
        return false;
    }

    juce::Image& BackgroundCache::childCanvas (int width, int height)
    {
        if (canvas.getWidth() != width || canvas.getHeight() != height)
        {
            canvas = juce::Image (juce::Image::RGB, juce::jmax (1, width), juce::jmax (1, height), false);
            canvasId = ++nextId;
        }
        return canvas;
    }

    void BackgroundCache::noteStill (const juce::Image& picture, juce::uint32 id, int scale)
    {
        lastStill = scale == 1 ? &picture : nullptr;
        lastStillId = id;
    }

    bool BackgroundCache::drawImagePath (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage, int scale,
                                         const StillOverlay* overlay)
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
            stretchedId = ++nextId;
            withOverlay = {};
        }

        if (overlay == nullptr)
        {
            blit (g, stretched, scale);
            noteStill (stretched, stretchedId, scale);
            return true;
        }

        if (! withOverlay.isValid() || overlayArea != overlay->area || overlayScale != overlay->scale)
        {
            overlayArea = overlay->area;
            overlayScale = overlay->scale;
            withOverlay = render (in.width, in.height, scale, true, [&] (juce::Graphics& cg)
            {
                blit (cg, stretched, scale);
                overlay->draw (cg);
            });
            withOverlayId = ++nextId;
        }
        blit (g, withOverlay, scale);
        noteStill (withOverlay, withOverlayId, scale);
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

        const auto stars = starField (in);
        std::array<juce::Rectangle<int>, stars.size()> patches;
        for (size_t i = 0; i < stars.size(); ++i)
            patches[i] = stars[i].bounds.getSmallestIntegerContainer().expanded (1).getIntersection (frame);

        // The renderer builds a path's coverage over the bounding box of the
        // clip and rounds differently along that box's top row and right
        // column. Where a path may cross a partial clip's edge, two anchor
        // pixels at the frame's corners give the clip the box a straight paint
        // uses; the anchors themselves are put back from the finished picture
        // at the end, so they must be still pixels.
        const auto topLeft = frame.withSize (1, 1);
        const auto bottomRight = juce::Rectangle<int> (frame.getRight() - 1, frame.getBottom() - 1, 1, 1);
        juce::RectangleList<int> anchors;
        anchors.addWithoutMerging (topLeft);
        anchors.addWithoutMerging (bottomRight);

        // The pyramids reach neither the window's right edge nor above their
        // area, so for them one anchor at the right edge just above the area
        // is enough, and keeps the box (and every outline built on it) short.
        const auto pyramids = pyramidArea (in);
        const juce::Rectangle<int> pyramidAnchor (frame.getRight() - 1, juce::jmax (frame.getY(), pyramids.getY() - 1), 1, 1);

        const auto centre = animationCentre (in);
        const auto radius = animationRadius (in);
        const auto moving = discStrips (centre, radius, frame, false);

        auto allAnchors = anchors;
        allAnchors.addWithoutMerging (pyramidAnchor);
        for (const auto& anchor : allAnchors)
            for (const auto& p : patches)
                if (p.intersects (anchor) || moving.intersects (anchor))
                    return false;

        // Away from the stars and the moving figures, every layer is still.
        blit (g, finished, scale);

        // Star patches: stars sit between the sky and the glows, so a patch is
        // drawn again from the sky up.
        auto drawStarLayers = [&] (juce::Rectangle<int> region)
        {
            drawSky (g, in);
            for (size_t i = 0; i < stars.size(); ++i)
            {
                if (patches[i].intersects (region))
                {
                    g.setColour (stars[i].colour);
                    g.fillEllipse (stars[i].bounds);
                }
            }
            drawCornerGlows (g, in);
            if (region.intersects (pyramids))
                drawPyramids (g, in);
        };

        // A star's outline crosses the edge of a region that does not hold its
        // whole patch, and the pyramids spread past any region they touch.
        // The renderer clamps a path's outline to the clip's box, so a path that
        // reaches past a region's right edge at all needs the anchors.
        enum class Anchoring { none, pyramids, full };
        auto anchoringFor = [&] (juce::Rectangle<int> region)
        {
            for (const auto& p : patches)
                if (p.intersects (region) && ! region.contains (p))
                    return Anchoring::full;
            return region.intersects (pyramids) ? Anchoring::pyramids : Anchoring::none;
        };

        auto clipToRegion = [&] (juce::Rectangle<int> region, Anchoring anchoring)
        {
            juce::RectangleList<int> list (region);
            if (anchoring == Anchoring::full)
                list.add (anchors);
            else if (anchoring == Anchoring::pyramids)
                list.add (pyramidAnchor);
            return g.reduceClipRegion (list);
        };

        // The moving region: the disc the breathing glow and the two figures
        // stay in, taken as its bounding box so that the clip has few edges,
        // plus the band label's rows whole when it reaches them (glyphs come
        // out a shade different beside a clip edge).
        const auto box = moving.getBounds();
        juce::RectangleList<int> movingRegion (box);
        const auto labelRows = bandLabelRows (in).getIntersection (frame);
        if (box.intersects (labelRows))
            movingRegion.add (labelRows);

        if (! box.isEmpty())
        {
            juce::Graphics::ScopedSaveState saved (g);
            auto clip = movingRegion;
            clip.add (allAnchors);
            if (g.reduceClipRegion (clip))
            {
                blit (g, still, scale);

                for (const auto& p : patches)
                {
                    for (const auto& part : movingRegion)
                    {
                        const auto region = p.getIntersection (part);
                        if (region.isEmpty())
                            continue;
                        juce::Graphics::ScopedSaveState savedPatch (g);
                        if (clipToRegion (region, anchoringFor (region)))
                            drawStarLayers (region);
                    }
                }

                {
                    // The figures stay well inside the disc, so no outline
                    // meets this clip's edges and the anchors can go.
                    juce::Graphics::ScopedSaveState savedFigures (g);
                    if (g.reduceClipRegion (movingRegion))
                    {
                        {
                            juce::Graphics::ScopedSaveState savedDisc (g);
                            if (g.reduceClipRegion (moving))
                                drawBreathingGlow (g, in);
                        }

                        drawLatticeFigure (g, in);
                        drawRingFigure (g, in);

                        // The vignette is transparent within 0.62 of its radius.
                        auto rim = movingRegion;
                        for (const auto& r : discStrips (vignetteCentre (in), vignetteClearRadius (in) - 3.0f, frame, true))
                            rim.subtract (r);
                        if (g.reduceClipRegion (rim))
                            drawVignette (g, in);
                    }
                }

                drawOverlayLayers (g, in, movingRegion.getBounds());
            }
        }

        // Star patches outside the moving region, with the band label's rows
        // whole where a patch reaches them.
        for (const auto& p : patches)
        {
            if (p.isEmpty() || movingRegion.containsRectangle (p))
                continue;

            juce::RectangleList<int> rest (p);
            if (p.intersects (labelRows))
                rest.add (labelRows);
            rest.subtract (movingRegion);

            for (const auto& region : rest)
            {
                juce::Graphics::ScopedSaveState saved (g);
                if (clipToRegion (region, anchoringFor (region)))
                {
                    drawStarLayers (region);
                    drawVignette (g, in);
                    drawOverlayLayers (g, in, region);
                }
            }
        }

        {
            juce::Graphics::ScopedSaveState saved (g);
            if (g.reduceClipRegion (allAnchors))
                blit (g, finished, scale);
        }

        return true;
    }
}
