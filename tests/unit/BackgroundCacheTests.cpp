/*
 * Checks that BackgroundCache draws the same pixels as drawBackgroundDirect, within
 * painttest::tolerance. Each test paints through one cache and compares with a frame drawn from
 * scratch for the same SceneInputs. The cases cover sizes, phase steps, clip regions, switches
 * between a background image and the scene, and changes to scale, logo and donate bounds. Because
 * a cache is reused across calls, every frame is drawn from whatever state earlier calls left
 * behind, which is what the comparisons test.
 */
#include "BackgroundCache.h"
#include "PaintTestSupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace
{
    SceneInputs scene (int w, int h, float phase, const juce::Image& logo = {})
    {
        SceneInputs in;
        in.width = w;
        in.height = h;
        // Scale is the smaller of the two ratios to 751 x 720, clamped to 0.7..2.8: 751x720 gives
        // 1.0, 1502x1440 gives 2.0, 2400x1600 gives min(3.196, 2.222) = 2.222, and 585x560 gives
        // about 0.778.
        in.uiScale = juce::jlimit (0.7f, 2.8f, juce::jmin ((float) w / 751.0f, (float) h / 720.0f));
        in.phase = phase;
        in.logo = logo;
        // Where the layout puts the donate button: its bottom at Y(0.92).
        const auto top = (int) std::lround (0.856f * (float) h);
        // For 751x720: x = round(386.014) = 386, top = round(616.32) = 616, bottom = round(662.4)
        // = 662, so 174 x 46.
        in.donateBounds = { (int) std::lround (0.514f * (float) w), top, 174, (int) std::lround (0.92f * (float) h) - top };
        return in;
    }

    juce::Image direct (const SceneInputs& in, const juce::Image& background)
    {
        return painttest::paintInto (in.width, in.height, [&] (juce::Graphics& g) { drawBackgroundDirect (g, in, background); });
    }
}

// The cache must not show: frames drawn through it, one after another as the
// timer advances the phase (a few ticks, so that only some stars change, then
// jumps), match frames drawn from scratch.
TEST (BackgroundCache, SceneFramesMatchDrawingFromScratch)
{
    const auto logo = painttest::patternImage (1937, 616, true);

    for (auto [w, h] : { std::pair { 751, 720 }, std::pair { 1502, 1440 }, std::pair { 2400, 1600 }, std::pair { 585, 560 } })
    {
        // A new cache per size, kept across phases, so each later phase is drawn over what earlier
        // ones stored.
        BackgroundCache cache;
        for (float phase : { 0.0f, 0.03f, 0.06f, 0.09f, 2.5f, 97.3f })
        {
            const auto in = scene (w, h, phase, logo);
            const auto cached = painttest::paintInto (w, h, [&] (juce::Graphics& g) { cache.draw (g, in, {}); });
            const auto d = painttest::compare (cached, direct (in, {}));
            // d.first gives the location of the first difference to help find the fault.
            EXPECT_LE (d.largest, painttest::tolerance) << w << "x" << h << " phase " << phase << " at " << d.first.toString();
        }
    }
}

TEST (BackgroundCache, ImageFramesMatchDrawingFromScratch)
{
    const auto background = painttest::patternImage (1281, 1228, false);
    BackgroundCache cache;

    // One cache for all sizes, with 751x720 coming back last, so the cache must follow size
    // changes in both directions. Two frames each check both the first draw and a repeat.
    for (auto [w, h] : { std::pair { 751, 720 }, std::pair { 2400, 1600 }, std::pair { 751, 720 } })
    {
        const auto in = scene (w, h, 0.0f);
        for (int frame = 0; frame < 2; ++frame)
        {
            const auto cached = painttest::paintInto (w, h, [&] (juce::Graphics& g) { cache.draw (g, in, background); });
            EXPECT_LE (painttest::compare (cached, direct (in, background)).largest, painttest::tolerance) << w << "x" << h;
        }
    }
}

// Repaints come with a clip; what lies inside it matches the whole frame.
TEST (BackgroundCache, ClippedFramesStayWithTheWholeFrame)
{
    const auto background = painttest::patternImage (1281, 1228, false);
    const auto in = scene (751, 720, 4.2f);
    BackgroundCache cache;

    for (const auto& bg : { juce::Image(), background })
    {
        const auto whole = direct (in, bg);
        // Clips: a box in the lower left, a strip across the top, and a one-pixel-wide column.
        for (auto clip : { juce::Rectangle<int> (55, 506, 190, 43), juce::Rectangle<int> (0, 0, 751, 90), juce::Rectangle<int> (300, 200, 1, 300) })
        {
            const auto cached = painttest::paintInto (751, 720, [&] (juce::Graphics& g)
            {
                g.reduceClipRegion (clip);
                cache.draw (g, in, bg);
            });
            // Only pixels inside the clip are compared, since the rest of the image is never
            // painted.
            EXPECT_LE (painttest::compare (cached, whole, clip).largest, painttest::tolerance) << clip.toString();
        }
    }
}

// Switching between the image and the scene, or changing what the still
// layers depend on, must not show a stale picture.
TEST (BackgroundCache, FollowsImageSizeAndScaleChanges)
{
    const auto first = painttest::patternImage (1281, 1228, false);
    const auto second = painttest::patternImage (640, 480, false);
    BackgroundCache cache;

    auto in = scene (751, 720, 1.0f);
    auto check = [&] (const juce::Image& bg)
    {
        const auto cached = painttest::paintInto (in.width, in.height, [&] (juce::Graphics& g) { cache.draw (g, in, bg); });
        return painttest::compare (cached, direct (in, bg)).largest;
    };

    // The order matters: one image, then another of a different size, then the scene, then changes
    // to scale and to the donate bounds and logo, and finally the first image again. Each step
    // must drop what the step before left.
    EXPECT_LE (check (first), painttest::tolerance);
    EXPECT_LE (check (second), painttest::tolerance);
    EXPECT_LE (check ({}), painttest::tolerance);
    in.uiScale = 1.3f;
    EXPECT_LE (check ({}), painttest::tolerance);
    in.donateBounds = in.donateBounds.withY (500);
    in.logo = painttest::patternImage (300, 100, true);
    EXPECT_LE (check ({}), painttest::tolerance);
    EXPECT_LE (check (first), painttest::tolerance);
}

// A translucent background image is drawn straight every time.
TEST (BackgroundCache, TranslucentImageIsDrawnStraight)
{
    const auto background = painttest::patternImage (400, 300, true);
    const auto in = scene (751, 720, 0.0f);
    BackgroundCache cache;
    // An ARGB target keeps alpha, so translucency shows in the result.
    const auto cached = painttest::paintInto (751, 720, [&] (juce::Graphics& g) { cache.draw (g, in, background); }, juce::Image::ARGB);
    const auto reference = painttest::paintInto (751, 720, [&] (juce::Graphics& g) { drawBackgroundDirect (g, in, background); }, juce::Image::ARGB);
    // Zero differing pixels, stricter than the tolerance used elsewhere, because both sides take
    // the same drawing path.
    EXPECT_EQ (painttest::compare (cached, reference).pixels, 0);
}
