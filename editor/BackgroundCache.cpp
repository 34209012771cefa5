#include "BackgroundCache.h"

#include "Palette.h"

#include <cmath>
#include <vector>

namespace vantrel
{
    namespace
    {
        void drawImageUnderVeil (juce::Graphics& g, const juce::Image& image, int w, int h)
        {
            g.drawImage (image, juce::Rectangle<int> (0, 0, w, h).toFloat(), juce::RectanglePlacement::stretchToFit);
            g.setColour (palette::window::veil);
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
        juce::Image render (int w, int h, int scale, juce::Image::PixelFormat format, DrawFn&& drawFn)
        {
            juce::Image image (format, w * scale, h * scale, true);
            juce::Graphics g (image);
            if (scale != 1)
                g.addTransform (juce::AffineTransform::scale ((float) scale));
            drawFn (g);
            return image;
        }

        // Lays a window-sized picture down where the clip reaches. Only the
        // clip's part of it is handed over: the renderer's work follows the
        // size of the image it is given, whatever the clip.
        void blit (juce::Graphics& g, const juce::Image& image, int scale)
        {
            // Images are drawn at the current colour's opacity.
            g.setOpacity (1.0f);
            const auto area = g.getClipBounds().getIntersection ({ image.getWidth() / scale, image.getHeight() / scale });
            if (area.isEmpty())
                return;
            g.drawImageTransformed (image.getClippedImage (area * scale),
                                    juce::AffineTransform::scale (1.0f / (float) scale).translated (area.getPosition()));
        }

        void blitWithin (juce::Graphics& g, const juce::Image& image, const juce::RectangleList<int>& area, int scale)
        {
            juce::Graphics::ScopedSaveState saved (g);
            if (g.reduceClipRegion (area))
                blit (g, image, scale);
        }

        // Logical-pixel strips of an image's rows that hold anything but
        // transparent pixels, so that blending it can skip its empty middle.
        juce::RectangleList<int> inkedStrips (const juce::Image& image, int scale)
        {
            constexpr int stripHeight = 8, gapToBridge = 8;
            const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
            const int w = image.getWidth() / scale, h = image.getHeight() / scale;
            juce::RectangleList<int> strips;
            std::vector<bool> inked ((size_t) w);

            for (int y = 0; y < h; y += stripHeight)
            {
                const int y2 = juce::jmin (h, y + stripHeight);
                std::fill (inked.begin(), inked.end(), false);
                for (int py = y * scale; py < y2 * scale; ++py)
                {
                    const auto* row = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (py));
                    for (int px = 0; px < w * scale; ++px)
                        if (row[px].getAlpha() != 0)
                            inked[(size_t) (px / scale)] = true;
                }

                for (int x = 0; x < w;)
                {
                    if (! inked[(size_t) x]) { ++x; continue; }
                    int end = x + 1, gap = 0;
                    for (int k = end; k < w && gap <= gapToBridge; ++k)
                    {
                        if (inked[(size_t) k]) { end = k + 1; gap = 0; }
                        else ++gap;
                    }
                    strips.addWithoutMerging ({ x, y, end - x, y2 - y });
                    x = end;
                }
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

    void BackgroundCache::draw (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage)
    {
        const auto scale = wholePixelScale (g);
        if (scale != 0 && in.width > 0 && in.height > 0)
        {
            // Only one of the two is ever on screen; at the largest window
            // each cached picture is some 11 MB.
            if (backgroundImage.isValid())
            {
                night = {};
                if (drawImage (g, in, backgroundImage, scale))
                    return;
            }
            else
            {
                sourceImage = stretched = {};
                stretchedW = 0;
                drawNight (g, in, scale);
                return;
            }
        }
        drawBackgroundDirect (g, in, backgroundImage);
    }

    bool BackgroundCache::drawImage (juce::Graphics& g, const SceneInputs& in, const juce::Image& backgroundImage, int scale)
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
            stretched = render (in.width, in.height, scale, juce::Image::RGB,
                                [&] (juce::Graphics& cg) { drawImageUnderVeil (cg, backgroundImage, in.width, in.height); });
        }

        blit (g, stretched, scale);
        return true;
    }

    void BackgroundCache::buildNight (const SceneInputs& in, int scale)
    {
        night.width = in.width;
        night.height = in.height;
        night.scale = scale;
        night.uiScale = in.uiScale;
        night.donateBounds = in.donateBounds;
        night.logo = in.logo;
        night.steps.clear();

        const auto& layers = sceneLayers();
        const auto drawLayers = [&in, &layers] (size_t from, size_t to)
        {
            return [&in, &layers, from, to] (juce::Graphics& g)
            {
                for (auto i = from; i < to; ++i)
                    layers[i].draw (g, in);
            };
        };

        for (size_t i = 0; i < layers.size();)
        {
            if (layers[i].change == LayerChange::moves || layers[i].change == LayerChange::roundsIfBaked)
            {
                night.steps.push_back ({ &layers[i], {}, layers[i].reach (in) });
                ++i;
                continue;
            }

            auto end = i;
            while (end < layers.size() && (layers[end].change == LayerChange::none || layers[end].change == LayerChange::twinkles))
                ++end;

            // The first run covers the window, so it is opaque; later runs
            // are drawn only where they hold anything.
            const auto first = night.steps.empty();
            Step step;
            step.baked = render (in.width, in.height, scale, first ? juce::Image::RGB : juce::Image::ARGB, drawLayers (i, end));
            step.reach = first ? juce::RectangleList<int> ({ in.width, in.height }) : inkedStrips (step.baked, scale);
            night.steps.push_back (std::move (step));

            for (auto k = i; k < end; ++k)
            {
                if (layers[k].change == LayerChange::twinkles)
                {
                    // Patching a star draws it over the layers below it, so
                    // it must sit in the opaque first run.
                    jassert (first);
                    night.belowStars = render (in.width, in.height, scale, juce::Image::RGB, drawLayers (i, k));
                    night.aboveStars = render (in.width, in.height, scale, juce::Image::ARGB, drawLayers (k + 1, end));
                }
            }
            i = end;
        }

        const auto stars = starField (in);
        for (size_t i = 0; i < stars.size(); ++i)
            night.starAlpha[i] = stars[i].colour.getAlpha();
    }

    // A star whose alpha has changed gets its patch of the first run drawn
    // again from below the stars up. Only patches the clip reaches are drawn
    // now; the others wait until they are painted.
    void BackgroundCache::bringStarsUpToDate (juce::Graphics& target, const SceneInputs& in)
    {
        const auto stars = starField (in);
        const juce::Rectangle<int> window (0, 0, in.width, in.height);
        juce::Graphics g (night.steps.front().baked);
        if (night.scale != 1)
            g.addTransform (juce::AffineTransform::scale ((float) night.scale));

        for (size_t i = 0; i < stars.size(); ++i)
        {
            const auto alpha = stars[i].colour.getAlpha();
            const auto patch = starPatch (stars[i]).getIntersection (window);
            if (alpha == night.starAlpha[i] || ! target.clipRegionIntersects (patch))
                continue;

            night.starAlpha[i] = alpha;
            juce::Graphics::ScopedSaveState saved (g);
            if (! g.reduceClipRegion (patch))
                continue;
            blit (g, night.belowStars, night.scale);
            for (const auto& star : stars)
            {
                if (star.bounds.intersects (patch.toFloat()))
                {
                    g.setColour (star.colour);
                    g.fillEllipse (star.bounds);
                }
            }
            blit (g, night.aboveStars, night.scale);
        }
    }

    void BackgroundCache::drawNight (juce::Graphics& g, const SceneInputs& in, int scale)
    {
        if (night.width != in.width || night.height != in.height || night.scale != scale || night.uiScale != in.uiScale
            || night.donateBounds != in.donateBounds || ! (night.logo == in.logo))
            buildNight (in, scale);
        else
            bringStarsUpToDate (g, in);

        for (const auto& step : night.steps)
        {
            if (step.layer == nullptr)
            {
                blitWithin (g, step.baked, step.reach, scale);
                continue;
            }

            // One rectangle round its reach: the moving figures cut a clip
            // of their own for each stroke, which many strips would slow.
            juce::Graphics::ScopedSaveState saved (g);
            if (g.reduceClipRegion (step.reach.getBounds()))
                step.layer->draw (g, in);
        }
    }
}
