#include "BackgroundCache.h"

#include <cmath>
#include <cstring>
#include <vector>

#if defined (__SSE2__)
 #include <emmintrin.h>
 #if defined (__GNUC__) || defined (__clang__)
  #include <tmmintrin.h>
  #include <immintrin.h>
  #define VANTREL_SSSE3_BLEND 1
 #endif
#endif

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

        // Same-format copy of logical-pixel rectangles between two images of
        // one size.
        void copyPixels (const juce::Image& from, juce::Image& to, const juce::RectangleList<int>& area, int scale)
        {
            const juce::Image::BitmapData src (from, juce::Image::BitmapData::readOnly);
            juce::Image::BitmapData dst (to, juce::Image::BitmapData::readWrite);
            for (auto r : area)
            {
                r = (r * scale).getIntersection (to.getBounds());
                for (int y = r.getY(); y < r.getBottom(); ++y)
                    std::memcpy (dst.getPixelPointer (r.getX(), y), src.getPixelPointer (r.getX(), y),
                                 (size_t) (r.getWidth() * dst.pixelStride));
            }
        }

        // Frames composed at one device pixel per pixel are checked against
        // the scene drawn whole; only those stand in as a still picture.
        bool exactFrames (int scale) { return scale == 1; }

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

    namespace
    {
       #if VANTREL_SSSE3_BLEND
        // PixelRGB::blend of a premultiplied PixelARGB, four pixels at a time:
        // each channel becomes min (255, src + ((dst * (256 - srcAlpha)) >> 8)),
        // which is exactly what the scalar blend computes channel by channel.
        // Each 16-byte load stays within the span's own row; only the twelve
        // bytes of the four pixels are stored. Returns how many pixels
        // it blended.
        __attribute__ ((target ("ssse3")))
        int blendRgbSsse3 (juce::uint8* dst, const juce::PixelARGB* table, const int* index, int count)
        {
            const auto zero = _mm_setzero_si128();
            const auto full = _mm_set1_epi16 (256);
            // Source bytes b g r a per pixel; 16-bit lanes in the layout of
            // twelve b g r bytes (then four untouched ones).
            const auto srcLo = _mm_setr_epi8 (0, -1, 1, -1, 2, -1, 4, -1, 5, -1, 6, -1, 8, -1, 9, -1);
            const auto srcHi = _mm_setr_epi8 (10, -1, 12, -1, 13, -1, 14, -1, -1, -1, -1, -1, -1, -1, -1, -1);
            const auto alphaLo = _mm_setr_epi8 (3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 11, -1, 11, -1);
            const auto alphaHi = _mm_setr_epi8 (11, -1, 15, -1, 15, -1, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1);

            int i = 0;
            for (; i + 6 <= count; i += 4, dst += 12)
            {
                const auto src = _mm_set_epi32 ((int) table[index[i + 3]].getNativeARGB(), (int) table[index[i + 2]].getNativeARGB(),
                                                (int) table[index[i + 1]].getNativeARGB(), (int) table[index[i]].getNativeARGB());
                const auto d = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (dst));
                const auto invLo = _mm_sub_epi16 (full, _mm_shuffle_epi8 (src, alphaLo));
                const auto invHi = _mm_sub_epi16 (full, _mm_shuffle_epi8 (src, alphaHi));
                const auto lo = _mm_add_epi16 (_mm_shuffle_epi8 (src, srcLo),
                                               _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (d, zero), invLo), 8));
                const auto hi = _mm_add_epi16 (_mm_shuffle_epi8 (src, srcHi),
                                               _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (d, zero), invHi), 8));
                // Twelve bytes stored, so the next load does not wait on a
                // store it only partly overlaps.
                const auto out = _mm_packus_epi16 (lo, hi);
                _mm_storel_epi64 (reinterpret_cast<__m128i*> (dst), out);
                const auto last4 = _mm_cvtsi128_si32 (_mm_srli_si128 (out, 8));
                std::memcpy (dst + 8, &last4, 4);
            }
            return i;
        }

        bool hasSsse3()
        {
            static const bool has = __builtin_cpu_supports ("ssse3");
            return has;
        }

        // Gradient table indices four at a time: the same double-precision
        // distance, correctly rounded square root and round-half-to-even
        // conversion as the two-at-a-time SSE2 loop. Returns where it stopped.
        __attribute__ ((target ("avx2")))
        int radialIndicesAvx2 (int* index, int x0, int from, int to, double cx, double dy, double invScale,
                               double maxDist, int last)
        {
            const auto vx1 = _mm256_set1_pd (cx), vdy = _mm256_set1_pd (dy), vscale = _mm256_set1_pd (invScale);
            const auto vmax = _mm256_set1_pd (maxDist);
            const auto vlast = _mm_set1_epi32 (last);
            int x = from;
            for (; x + 3 < to; x += 4)
            {
                auto d = _mm256_sub_pd (_mm256_set_pd ((double) (x + 3), (double) (x + 2), (double) (x + 1), (double) x), vx1);
                d = _mm256_add_pd (_mm256_mul_pd (d, d), vdy);
                const auto i = _mm256_cvtpd_epi32 (_mm256_mul_pd (_mm256_sqrt_pd (d), vscale));
                // Lanes at or beyond the gradient's end take the last entry.
                const auto beyond = _mm256_castpd_si256 (_mm256_cmp_pd (d, vmax, _CMP_GE_OQ));
                const auto beyond32 = _mm_castps_si128 (_mm_shuffle_ps (_mm_castsi128_ps (_mm256_castsi256_si128 (beyond)),
                                                                        _mm_castsi128_ps (_mm256_extractf128_si256 (beyond, 1)),
                                                                        _MM_SHUFFLE (2, 0, 2, 0)));
                const auto chosen = _mm_or_si128 (_mm_and_si128 (beyond32, vlast), _mm_andnot_si128 (beyond32, i));
                _mm_storeu_si128 (reinterpret_cast<__m128i*> (index + (x - x0)), chosen);
            }
            return x;
        }

        bool hasAvx2()
        {
            static const bool has = __builtin_cpu_supports ("avx2");
            return has;
        }
       #endif

        void blendRgbRow (juce::PixelRGB* p, const juce::PixelARGB* table, const int* index, int count)
        {
            int i = 0;
           #if VANTREL_SSSE3_BLEND
            static_assert (sizeof (juce::PixelRGB) == 3, "packed RGB pixels");
            if (hasSsse3())
                i = blendRgbSsse3 (reinterpret_cast<juce::uint8*> (p), table, index, count);
           #endif
            for (; i < count; ++i)
                p[i].blend (table[index[i]]);
        }
    }

    // The renderer's own radial gradient fill, for a context with no transform
    // at one device pixel per pixel, blended straight into an RGB image: the
    // same lookup table, the same double-precision distance, rounding and
    // blend as juce::Graphics filling whole pixels, so every pixel comes out as
    // it would have drawn it. Pixels whose entry is transparent black are left
    // alone, which is exactly what blending it does.
    // With a source (same size and format), each row of the area is first
    // copied from it, while it is in cache anyway, and then blended.
    void fillRadialGradient (juce::Image& image, const juce::ColourGradient& gradient, const juce::RectangleList<int>& area,
                             const juce::Image* source = nullptr)
    {
        jassert (gradient.isRadial && image.getFormat() == juce::Image::RGB);

        auto g2 = gradient;
        g2.multiplyOpacity (1.0f);
        const auto toCentres = juce::AffineTransform::translation (-0.5f, -0.5f);
        g2.point1.applyTransform (toCentres);
        g2.point2.applyTransform (toCentres);

        juce::HeapBlock<juce::PixelARGB> table;
        const int last = g2.createLookupTable ({}, table) - 1;
        const double gx1 = g2.point1.x, gy1 = g2.point1.y;
        const auto diff = g2.point1 - g2.point2;
        const double maxDist = diff.x * diff.x + diff.y * diff.y;
        const double invScale = last / std::sqrt (maxDist);

        auto isClear = [&] (int i) { return table[i].getNativeARGB() == 0; };
        const bool clearOutside = isClear (last);
        int clearInside = 0;                 // entries below this are transparent
        while (clearInside < last && isClear (clearInside))
            ++clearInside;
        // Distances whose entry is certainly one of those (rounding included).
        const double innerReach = clearInside >= 2 ? (clearInside - 1) / invScale : 0.0;

        juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
        std::unique_ptr<juce::Image::BitmapData> from;
        if (source != nullptr)
        {
            jassert (source->getFormat() == image.getFormat() && source->getBounds() == image.getBounds());
            from = std::make_unique<juce::Image::BitmapData> (*source, juce::Image::BitmapData::readOnly);
        }

        // Indices first, two at a time where SSE2 is there: its conversion
        // rounds half to even like roundToInt's, and the square root is the
        // same correctly rounded one.
        std::vector<int> indices ((size_t) image.getWidth() + 2);

        // Columns mirrored about the centre have exactly the same distance
        // when twice the centre is a whole number (x - c and (2c - x) - c are
        // both exact), so half a row's indices serve the other half.
        const double mirrorSum = 2.0 * gx1;
        const bool mirrored = mirrorSum == std::floor (mirrorSum) && std::abs (mirrorSum) < 1.0e6;
        const int mirror = mirrored ? (int) mirrorSum : 0;

        auto computeIndices = [&] (int* index, int x0, int from, int to, double dy)
        {
            int x = from;
           #if VANTREL_SSSE3_BLEND
            if (hasAvx2())
                x = radialIndicesAvx2 (index, x0, from, to, gx1, dy, invScale, maxDist, last);
           #endif
           #if defined (__SSE2__)
            const auto vx1 = _mm_set1_pd (gx1), vdy = _mm_set1_pd (dy), vscale = _mm_set1_pd (invScale);
            const auto vmax = _mm_set1_pd (maxDist);
            for (; x + 1 < to; x += 2)
            {
                auto d = _mm_sub_pd (_mm_set_pd ((double) (x + 1), (double) x), vx1);
                d = _mm_add_pd (_mm_mul_pd (d, d), vdy);
                const auto i = _mm_cvtpd_epi32 (_mm_mul_pd (_mm_sqrt_pd (d), vscale));
                _mm_storel_epi64 (reinterpret_cast<__m128i*> (index + (x - x0)), i);
                if (const auto beyond = _mm_movemask_pd (_mm_cmpge_pd (d, vmax)))
                {
                    if (beyond & 1) index[x - x0] = last;
                    if (beyond & 2) index[x + 1 - x0] = last;
                }
            }
           #endif
            for (; x < to; ++x)
            {
                auto d = x - gx1;
                d *= d;
                d += dy;
                index[x - x0] = d >= maxDist ? last : juce::roundToInt (std::sqrt (d) * invScale);
            }
        };

        auto blendSpan = [&] (int x0, int x1, int y, int y2, double dy)
        {
            auto* index = indices.data();
            if (! mirrored)
            {
                computeIndices (index, x0, x0, x1, dy);
            }
            else
            {
                // Left of the centre directly; right of it from the mirror
                // column where that lies in the span, directly beyond.
                const auto split = juce::jlimit (x0, x1, (int) std::floor (mirrorSum / 2.0) + 1);
                const auto mirrorEnd = juce::jlimit (split, x1, mirror - x0 + 1);
                computeIndices (index, x0, x0, split, dy);
                for (int x = split; x < mirrorEnd; ++x)
                    index[x - x0] = index[mirror - x - x0];
                computeIndices (index, x0, mirrorEnd, x1, dy);
            }

            blendRgbRow (reinterpret_cast<juce::PixelRGB*> (data.getPixelPointer (x0, y)), table, indices.data(), x1 - x0);
            if (y2 >= 0)
                blendRgbRow (reinterpret_cast<juce::PixelRGB*> (data.getPixelPointer (x0, y2)), table, indices.data(), x1 - x0);
        };

        // Rows mirrored about the centre likewise share their distances, so
        // within one rectangle both rows of a pair take the same indices.
        const double rowMirrorSum = 2.0 * gy1;
        const bool rowsMirrored = rowMirrorSum == std::floor (rowMirrorSum) && std::abs (rowMirrorSum) < 1.0e6;
        const int rowMirror = rowsMirrored ? (int) rowMirrorSum : 0;

        for (auto r : area)
        {
            r = r.getIntersection (image.getBounds());
            for (int y = r.getY(); y < r.getBottom(); ++y)
            {
                int y2 = -1;
                if (rowsMirrored)
                {
                    const auto m = rowMirror - y;
                    if (m < y && m >= r.getY())
                        continue;               // done with its pair
                    if (m > y && m < r.getBottom())
                        y2 = m;
                }
                for (auto row : { y, y2 })
                    if (from != nullptr && row >= 0)
                        std::memcpy (data.getPixelPointer (r.getX(), row), from->getPixelPointer (r.getX(), row),
                                     (size_t) (r.getWidth() * data.pixelStride));
                auto dy = y - gy1;
                dy *= dy;
                int x0 = r.getX(), x1 = r.getRight();
                if (clearOutside)
                {
                    if (dy >= maxDist)
                        continue;
                    const auto half = std::sqrt (maxDist - dy);
                    x0 = juce::jmax (x0, (int) std::floor (gx1 - half) - 1);
                    x1 = juce::jmin (x1, (int) std::ceil (gx1 + half) + 2);
                }
                if (innerReach * innerReach > dy + 4.0)
                {
                    // Skip the run of transparent entries around the centre,
                    // keeping a pixel's margin on each side.
                    const auto half = std::sqrt (innerReach * innerReach - dy);
                    const auto skipFrom = juce::jmax (x0, (int) std::ceil (gx1 - half) + 1);
                    const auto skipTo = juce::jmin (x1, (int) std::floor (gx1 + half));
                    if (skipFrom < skipTo)
                    {
                        blendSpan (x0, skipFrom, y, y2, dy);
                        blendSpan (skipTo, x1, y, y2, dy);
                        continue;
                    }
                }
                if (x0 < x1)
                    blendSpan (x0, x1, y, y2, dy);
            }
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
        sourceImage = stretched = withOverlay = still = finished = frameImage = starSky = sceneLogo = {};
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
                still = finished = frameImage = starSky = sceneLogo = {};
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

    void BackgroundCache::noteStill (const juce::Image& picture, juce::uint32 id, int scale, const juce::RectangleList<int>& changing)
    {
        lastStill = scale == 1 ? &picture : nullptr;
        lastStillId = id;
        lastStillChangingArea = changing;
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

    bool BackgroundCache::drawScenePath (juce::Graphics& target, const SceneInputs& in, int scale)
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
            starSky = render (in.width, in.height, scale, true, [&] (juce::Graphics& cg)
            {
                drawSky (cg, in);
                drawStars (cg, in);
                drawCornerGlows (cg, in);
                drawPyramids (cg, in);
            });
            const auto stars = starField (in);
            for (size_t i = 0; i < stars.size(); ++i)
            {
                starSkyAlpha[i] = stars[i].colour.getAlpha();
                frameAlpha[i] = -1;
            }
            frameImage = finished.createCopy();
            framePhaseValid = false;

            // Every frame matches the scene drawn whole, whose layers are all
            // still but for the stars (within their patches) and the breathing
            // glow and figures (within the disc): anywhere else the frame's
            // pixels stay as they are until the scene is built again.
            sceneId = ++nextId;
            const juce::Rectangle<int> window (0, 0, in.width, in.height);
            sceneChanging = discStrips (animationCentre (in), animationRadius (in), window, false);
            for (const auto& star : starField (in))
                sceneChanging.add (star.bounds.getSmallestIntegerContainer().expanded (1).getIntersection (window));
        }

        // A repaint between timer ticks (a child's) shows the same frame.
        if (framePhaseValid && framePhase == in.phase)
        {
            blit (target, frameImage, scale);
            if (exactFrames (scale))
                noteStill (frameImage, sceneId, scale, sceneChanging);
            return true;
        }

        // The frame is composed whole in an image of its own, which keeps the
        // still pixels from the last frame and gives the gradients below
        // direct access to the pixels; the window then gets one copy of it.
        const juce::Rectangle<int> window (0, 0, in.width, in.height);
        const auto frame = window;
        juce::Graphics g (frameImage);
        if (scale != 1)
            g.addTransform (juce::AffineTransform::scale ((float) scale));
        const auto exactGradients = scale == 1;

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

        // Away from the stars and the moving figures every layer is still, and
        // the frame image still holds those pixels.

        // Star patches: stars sit between the sky and the glows, so a patch is
        // drawn again from the sky up.
        // The overlay's radial fill, straight into the frame's pixels within a
        // region (the anchors the clip may also hold are put back anyway).
        auto radialInto = [&] (juce::RectangleList<int> region) -> RadialFill
        {
            if (! exactGradients)
                return {};
            return [this, region] (const juce::ColourGradient& gradient, juce::Rectangle<int> rect)
            {
                auto area = region;
                area.clipTo (rect);
                fillRadialGradient (frameImage, gradient, area);
            };
        };

        const auto cornerGlows = cornerGlowGradients (in);
        auto drawStarLayers = [&] (juce::Graphics& g, juce::Image& target, juce::Rectangle<int> region)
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
            if (exactGradients)
            {
                // Only the region: whatever else the clip holds is an anchor,
                // put back afterwards.
                for (const auto& glow : cornerGlows)
                    fillRadialGradient (target, glow, region);
            }
            else
            {
                drawCornerGlows (g, in);
            }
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

        auto clipToRegion = [&] (juce::Graphics& g, juce::Rectangle<int> region, Anchoring anchoring)
        {
            juce::RectangleList<int> list (region);
            if (anchoring == Anchoring::full)
                list.add (anchors);
            else if (anchoring == Anchoring::pyramids)
                list.add (pyramidAnchor);
            return g.reduceClipRegion (list);
        };

        // The sky with its stars under the moving region: only patches whose
        // star has changed its alpha since are drawn again.
        {
            juce::Graphics sg (starSky);
            if (scale != 1)
                sg.addTransform (juce::AffineTransform::scale ((float) scale));
            bool drawn = false;
            for (size_t i = 0; i < stars.size(); ++i)
            {
                const auto alpha = (int) stars[i].colour.getAlpha();
                if (starSkyAlpha[i] == alpha)
                    continue;
                starSkyAlpha[i] = alpha;
                const auto& p = patches[i];
                if (p.isEmpty())
                    continue;
                juce::Graphics::ScopedSaveState saved (sg);
                if (clipToRegion (sg, p, anchoringFor (p)))
                    drawStarLayers (sg, starSky, p);
                drawn = true;
            }
            if (drawn)
                copyPixels (still, starSky, allAnchors, scale);
        }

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
            // Within the box the copy from the star sky happens row by row
            // inside the breathing glow's blend. The glow goes over the whole
            // box: beyond its circle it is transparent and leaves pixels as
            // they are, and one rectangle lets mirrored rows pair up.
            auto copied = movingRegion;
            if (exactGradients)
                copied.subtract (box);
            copyPixels (starSky, frameImage, copied, scale);
            if (g.reduceClipRegion (clip))
            {

                {
                    juce::Graphics::ScopedSaveState savedFigures (g);
                    if (g.reduceClipRegion (movingRegion))
                    {
                        if (exactGradients)
                        {
                            fillRadialGradient (frameImage, breathingGlowGradient (in), box, &starSky);
                        }
                        else
                        {
                            juce::Graphics::ScopedSaveState savedDisc (g);
                            if (g.reduceClipRegion (moving))
                                drawBreathingGlow (g, in);
                        }

                        {
                            // The figures stay well inside the disc, all of
                            // whose pixels were just laid down again, so they
                            // need no clip of the region's; each stroke gets
                            // its own box, which builds its outline exactly as
                            // over the whole window.
                            juce::Graphics unclipped (frameImage);
                            if (scale != 1)
                                unclipped.addTransform (juce::AffineTransform::scale ((float) scale));
                            drawLatticeFigure (unclipped, in, true);
                            drawRingFigure (unclipped, in, true);
                        }

                        if (exactGradients)
                        {
                            fillRadialGradient (frameImage, vignetteGradient (in), movingRegion);
                        }
                        else
                        {
                            // The vignette is transparent within 0.62 of its radius.
                            auto rim = movingRegion;
                            for (const auto& r : discStrips (vignetteCentre (in), vignetteClearRadius (in) - 3.0f, frame, true))
                                rim.subtract (r);
                            if (g.reduceClipRegion (rim))
                                drawVignette (g, in);
                        }
                    }
                }

                drawOverlayLayers (g, in, movingRegion, radialInto (movingRegion));
            }
        }

        // Star patches outside the moving region whose star has changed, with
        // the band label's rows whole where a patch reaches them. A patch
        // redrawn for a neighbour gets that star's unchanged colour again.
        for (size_t i = 0; i < patches.size(); ++i)
        {
            const auto& p = patches[i];
            if (p.isEmpty() || movingRegion.containsRectangle (p) || frameAlpha[i] == (int) stars[i].colour.getAlpha())
                continue;

            juce::RectangleList<int> rest (p);
            if (p.intersects (labelRows))
                rest.add (labelRows);
            rest.subtract (movingRegion);

            for (const auto& region : rest)
            {
                juce::Graphics::ScopedSaveState saved (g);
                if (clipToRegion (g, region, anchoringFor (region)))
                {
                    drawStarLayers (g, frameImage, region);
                    if (exactGradients)
                        fillRadialGradient (frameImage, vignetteGradient (in), region);
                    else
                        drawVignette (g, in);
                    drawOverlayLayers (g, in, region, radialInto (region));
                }
            }
        }

        for (size_t i = 0; i < stars.size(); ++i)
            frameAlpha[i] = stars[i].colour.getAlpha();
        copyPixels (finished, frameImage, allAnchors, scale);
        framePhase = in.phase;
        framePhaseValid = true;
        blit (target, frameImage, scale);
        if (exactFrames (scale))
            noteStill (frameImage, sceneId, scale, sceneChanging);
        return true;
    }
}
