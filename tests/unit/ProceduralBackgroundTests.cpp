/*
 * Tests of the procedural background. The picture must depend only on its SceneInputs, and stars
 * must keep their positions while phase changes only their opacity. The flower grid must stop at
 * its 19 circles, and the title band, gold rule, frame and logo watermark must scale with uiScale.
 * scene() fills the fields these tests vary, and paintScene renders through painttest::paintInto.
 */
#include "PaintTestSupport.h"
#include "ProceduralBackground.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace
{
    // Fields not set here keep their SceneInputs defaults.
    SceneInputs scene (int w, int h, float uiScale, float phase, juce::Rectangle<int> donate, const juce::Image& logo = {})
    {
        SceneInputs in;
        in.width = w;
        in.height = h;
        in.uiScale = uiScale;
        in.phase = phase;
        in.donateBounds = donate;
        in.logo = logo;
        return in;
    }

    juce::Image paintScene (const SceneInputs& in)
    {
        return painttest::paintInto (in.width, in.height, [&] (juce::Graphics& g) { drawProceduralBackground (g, in); });
    }

    // Donate button rectangles at the base size and at twice that size; the watermark bounds are
    // measured against where they sit.
    const juce::Rectangle<int> donateAt751 { 386, 616, 174, 46 };
    const juce::Rectangle<int> donateAt1502 { 772, 1233, 348, 92 };     // bottom edge at 1325
}

TEST (ProceduralBackground, SameInputsSamePicture)
{
    const auto in = scene (751, 720, 1.0f, 12.34f, donateAt751);
    // Two renders from the same inputs must match pixel for pixel, while a 0.03 phase step must
    // change something.
    EXPECT_EQ (painttest::compare (paintScene (in), paintScene (in)).pixels, 0);

    auto later = in;
    later.phase += 0.03f;
    EXPECT_GT (painttest::compare (paintScene (in), paintScene (later)).pixels, 0);
}

TEST (ProceduralBackground, StarsStayPutAndWithinTheirLimits)
{
    for (auto [w, h] : { std::pair { 751, 720 }, std::pair { 2400, 1600 }, std::pair { 585, 560 } })
    {
        const auto first = starField (scene (w, h, 1.0f, 0.0f, {}));
        // Stars must end within the top 72 percent of the height plus their largest size, 2.2 px.
        // At h = 720 that is 518 + 2.2 = 520.2.
        const auto limit = (float) (int) (0.72f * (float) h) + 2.2f;
        int gold = 0;

        for (float phase = 0.0f; phase < 60.0f; phase += 0.37f)
        {
            const auto stars = starField (scene (w, h, 1.0f, phase, {}));
            // Indexing first[i] relies on the star count being the same at every phase.
            for (size_t i = 0; i < stars.size(); ++i)
            {
                EXPECT_EQ (stars[i].bounds, first[i].bounds);                 // only the opacity moves
                EXPECT_GE (stars[i].colour.getAlpha(), 6);
                EXPECT_LE (stars[i].colour.getAlpha(), 94);
                EXPECT_LE (stars[i].bounds.getBottom(), limit);
                EXPECT_GE (stars[i].bounds.getWidth(), 0.6f);
                EXPECT_LE (stars[i].bounds.getWidth(), 2.2f);
                // Gold stars are recognised by red 0xf0 and blue 0x40.
                gold += stars[i].colour.getRed() == 0xf0 && stars[i].colour.getBlue() == 0x40;
            }
        }
        EXPECT_GT (gold, 0);    // some stars take the gold tint
    }
}

TEST (ProceduralBackground, FlowerGridDrawsNineteenCircles)
{
    // The outermost circles of the 19 reach 3 g from the centre along the
    // axis; the next ring of centres (about 2.65 g out) would reach 3.65 g.
    const auto picture = painttest::paintInto (200, 200, [] (juce::Graphics& g)
    {
        // Here g is 20 px around the centre (100, 100).
        drawFlowerGrid (g, { 100.0f, 100.0f }, 20.0f, juce::Colours::white);
    });
    EXPECT_GT (picture.getPixelAt (150, 100).getBrightness(), 0.1f);           // enclosing circle, radius 2.5 g
    EXPECT_GT (picture.getPixelAt (160, 100).getBrightness(), 0.1f);           // circle around (2 g, 0)
    // x = 166 lies past the 3 g reach (160) but inside the 3.65 g (173) that a next ring would
    // reach, so it stays dark only if no extra circle is drawn. y = 170 is 3.5 g straight down.
    EXPECT_EQ (picture.getPixelAt (166, 100).getBrightness(), 0.0f);
    EXPECT_EQ (picture.getPixelAt (100, 170).getBrightness(), 0.0f);
}

TEST (ProceduralBackground, TitleBandRuleAndWatermarkByScale)
{
    const auto logo = painttest::patternImage (1937, 616, true);

    struct Case { int w, h; float s; juce::Rectangle<int> donate; int band, rule; juce::Rectangle<int> mark; };
    const Case cases[] = {
        { 751, 720, 1.0f, donateAt751, 86, 4, {} },
        { 1502, 1440, 2.0f, donateAt1502, 172, 8, { 659, 1353, 184, 58 } },
    };

    for (const auto& c : cases)
    {
        const auto in = scene (c.w, c.h, c.s, 0.0f, c.donate, logo);
        EXPECT_EQ (titleBandHeight (c.s), c.band);
        EXPECT_EQ (goldRuleThickness (c.s), c.rule);
        EXPECT_EQ (watermarkBounds (in), c.mark);

        const auto picture = paintScene (in);
        // Band colour away from its glow and label; sky right under the band.
        EXPECT_EQ (picture.getPixelAt (c.w / 4, c.band / 3).getARGB(), 0xff181819u);
        // Samples the middle of the rule's thickness, just above the band's lower edge.
        const auto rule = picture.getPixelAt (c.w / 3, c.band - c.rule / 2);
        EXPECT_GT (rule.getRed(), rule.getBlue() + 60) << "gold rule";
        EXPECT_NE (picture.getPixelAt (c.w / 4, c.band + 1).getARGB(), 0xff181819u);

        // Frame: gold on the edge, not one pixel inside it.
        const int frame = (int) c.s;
        const auto edge = picture.getPixelAt (frame - 1, c.h / 3);
        const auto inside = picture.getPixelAt (frame, c.h / 3);
        EXPECT_GT (edge.getRed(), inside.getRed() + 20);
    }

    // Without a logo there is no watermark, however tall the window.
    EXPECT_TRUE (watermarkBounds (scene (1502, 1440, 2.0f, 0.0f, donateAt1502)).isEmpty());
    // The strip first holds one at 81 px.
    EXPECT_TRUE (watermarkBounds (scene (751, 720, 1.0f, 0.0f, { 0, 559, 10, 81 }, logo)).isEmpty());    // 80 px
    EXPECT_FALSE (watermarkBounds (scene (751, 720, 1.0f, 0.0f, { 0, 559, 10, 80 }, logo)).isEmpty());   // 81 px
}

TEST (ProceduralBackground, WatermarkIsFaint)
{
    const auto logo = painttest::patternImage (1937, 616, true);
    const auto with = paintScene (scene (1502, 1440, 2.0f, 0.0f, donateAt1502, logo));
    const auto without = paintScene (scene (1502, 1440, 2.0f, 0.0f, donateAt1502));
    // Compares only inside the watermark rectangle, where more than 1000 pixels must change.
    const auto d = painttest::compare (with, without, { 659, 1353, 184, 58 });
    EXPECT_GT (d.pixels, 1000);
    EXPECT_LE (d.largest, 16);       // 6 % of the logo's contrast at most
    // Everything above y = 1350 is identical, so the watermark touches only the bottom strip.
    EXPECT_EQ (painttest::compare (with, without, { 0, 0, 1502, 1350 }).pixels, 0);
}
