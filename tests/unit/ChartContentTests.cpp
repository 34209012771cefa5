#include "ChartContent.h"
#include "ForwardingContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    const juce::Colour background { 0xff1f1f22 };

    juce::String withSymbol (juce::juce_wchar symbol, const char* name)
    {
        return juce::String::charToString (symbol) + " " + name;
    }

    enum class Renderer { software, forwarded };

    // Paints the chart as the viewport would: an image the size of the visible
    // area, the chart shifted up by the scroll position. Forwarded, the chart
    // does not see JUCE's software renderer and takes its plain path.
    juce::Image render (int key, float scale, int width, int height, int scrollY = 0,
                        Renderer renderer = Renderer::software)
    {
        ChartContent content;
        content.setKeyIndex (key);
        content.setChartScale (scale);
        content.setSize (width, height + scrollY);

        juce::Image image (juce::Image::ARGB, width, height, true);
        auto paint = [&] (juce::Graphics& g)
        {
            g.setOrigin ({ 0, -scrollY });
            content.paint (g);
        };

        paintOnSoftwareRenderer (image, renderer == Renderer::forwarded, paint);
        return image;
    }

    bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance
            && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance
            && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
    }

    juce::Colour onBackground (juce::uint32 argb)
    {
        return background.overlaidWith (juce::Colour (argb));
    }

    bool rowIsBackground (const juce::Image& image, int y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != background)
                return false;
        return true;
    }

    // Rows of the area holding any pixel other than the background.
    juce::Range<int> inkRows (const juce::Image& image, juce::Rectangle<int> area)
    {
        int first = -1, last = -1;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y) != background)
                {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
        return { first, last + 1 };
    }

    bool containsColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (near (image.getPixelAt (x, y), colour))
                    return true;
        return false;
    }

    // The bands and fills of one section whose top edge is at logical y, sampled
    // right of the last octave column where no text lies.
    void expectSection (const juce::Image& image, int y, bool cut, float scale = 1.0f)
    {
        const int x = (int) (1070 * scale);
        auto at = [&] (float logicalY) { return image.getPixelAt (x, (int) std::floor (logicalY * scale)); };

        EXPECT_TRUE (near (at ((float) y + 12), juce::Colour (cut ? 0xff280a0a : 0xff1a1800))) << "header at " << y;
        EXPECT_TRUE (near (at ((float) y + 40), juce::Colour (0xff181819))) << "column band at " << y;

        const int numRows = cut ? 5 : 7;
        for (int i = 0; i < numRows; ++i)
        {
            const auto expected = onBackground (ChartContent::rowFor (0, cut, i).fill.getARGB());
            EXPECT_TRUE (near (at ((float) (y + 60 + 22 * i) + 11), expected)) << "row " << i << " at " << y;
        }
    }
}

TEST (ChartContent, CellTextsFollowTheFrequencyRule)
{
    struct Case { int pitchClass, octave; const char* text; };
    const Case cases[] {
        { 0, 0, "16.35" }, { 0, 4, "261.63" }, { 0, 8, "4186.0" }, { 0, 10, "16.74k" }, { 0, 12, "66.98k" },
        { 9, 4, "440.00" },
        // octave 12 is the only one reaching 100 kHz, where one decimal is left
        { 6, 12, "94.72k" }, { 7, 12, "100.4k" }, { 8, 12, "106.3k" }, { 9, 12, "112.6k" },
        { 10, 12, "119.3k" }, { 11, 12, "126.4k" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ChartContent::cellText (c.pitchClass, c.octave), c.text) << c.pitchClass << " in octave " << c.octave;
}

TEST (ChartContent, RowsAndHeadersOfC)
{
    EXPECT_EQ (ChartContent::headerText (0, false), "C  Boost / In Key  |  Am");
    EXPECT_EQ (ChartContent::headerText (0, true), "C  Cut Candidates  |  Am");
    EXPECT_EQ (ChartContent::headerText (11, false), "B  Boost / In Key  |  G#m/Abm");

    const auto root = ChartContent::rowFor (0, false, 0);
    EXPECT_EQ (root.label, withSymbol (0x2605, "C"));
    EXPECT_EQ (root.degree, "Root");
    EXPECT_EQ (root.labelColour, juce::Colour (0xfff0c040));
    EXPECT_EQ (root.fill, juce::Colour (0x14d4a017));
    EXPECT_EQ (root.cellColour, juce::Colour (0xffe8c97a));

    EXPECT_EQ (ChartContent::rowFor (0, false, 1).label, "D");
    EXPECT_EQ (ChartContent::rowFor (0, false, 2).label, withSymbol (0x25b2, "E"));
    EXPECT_EQ (ChartContent::rowFor (0, false, 4).label, withSymbol (0x25c6, "G"));
    EXPECT_EQ (ChartContent::rowFor (0, false, 4).fill, juce::Colour (0x184ecf8c));
    EXPECT_EQ (ChartContent::rowFor (0, false, 6).degree, "7th");

    const auto tritone = ChartContent::rowFor (0, true, 2);
    EXPECT_EQ (tritone.label, withSymbol (0x26a0, "F#/Gb"));
    EXPECT_EQ (tritone.degree, "b5 tritone");
    EXPECT_EQ (tritone.fill, juce::Colour (0x1ee05555));
    EXPECT_EQ (tritone.pitchClass, 6);

    const auto flatSecond = ChartContent::rowFor (0, true, 0);
    EXPECT_EQ (flatSecond.label, "C#/Db");
    EXPECT_EQ (flatSecond.labelColour, juce::Colour (0xffe05555));
    EXPECT_EQ (flatSecond.cellColour, juce::Colour (0xffdba8a8));
}

TEST (ChartContent, RowsNameScaleNotesButCountOctavesFromC)
{
    // F# major's seventh is spelled E# and shows the frequencies of F.
    const auto seventh = ChartContent::rowFor (6, false, 6);
    EXPECT_EQ (seventh.label, "E#");
    EXPECT_EQ (seventh.pitchClass, 5);

    // In B major the second is C#, numbered from C: C#/Db0 to C#/Db12.
    const auto second = ChartContent::rowFor (11, false, 1);
    EXPECT_EQ (second.label, "C#");
    EXPECT_EQ (second.pitchClass, 1);
    EXPECT_EQ (ChartContent::cellText (second.pitchClass, 0), "17.32");

    // Cut rows wrap the same way: B major's b7 is A.
    EXPECT_EQ (ChartContent::rowFor (11, true, 4).label, "A");
}

TEST (ChartContent, OneKeyLayout)
{
    const auto image = render (0, 1.0f, 1076, 460);

    for (int y : { 0, 9, 224, 243 })
        EXPECT_TRUE (rowIsBackground (image, y)) << y;

    expectSection (image, 10, false);
    expectSection (image, 244, true);

    // Lines under the header, the column band and the last row.
    EXPECT_EQ (image.getPixelAt (1070, 10 + 23), juce::Colour (0xff45454b));
    EXPECT_EQ (image.getPixelAt (1070, 10 + 59), juce::Colour (0xff45454b));
    EXPECT_EQ (image.getPixelAt (1070, 413), juce::Colour (0xff38383c));

    // The drawing ends at 414; the chart is 434 high.
    for (int y = 414; y < 460; ++y)
        ASSERT_TRUE (rowIsBackground (image, y)) << y;
}

TEST (ChartContent, AllKeysLayout)
{
    const auto image = render (-1, 1.0f, 1076, 5030);

    // Prompt line in grey, then twelve keys, one under the other.
    EXPECT_TRUE (containsColour (image, { 10, 10, 400, 24 }, juce::Colour (0xff7a7e8c)));
    EXPECT_TRUE (rowIsBackground (image, 36));

    for (int k = 0; k < 12; ++k)
    {
        expectSection (image, 40 + 412 * k, false);
        expectSection (image, 262 + 412 * k, true);
        EXPECT_TRUE (rowIsBackground (image, 254 + 412 * k)) << k;
        EXPECT_TRUE (rowIsBackground (image, 261 + 412 * k)) << k;
        if (k < 11)
        {
            EXPECT_TRUE (rowIsBackground (image, 432 + 412 * k)) << k;
        }
    }

    EXPECT_EQ (image.getPixelAt (1070, 4963), juce::Colour (0xff38383c));
    for (int y = 4964; y < 5030; ++y)
        ASSERT_TRUE (rowIsBackground (image, y)) << y;
}

TEST (ChartContent, TextColours)
{
    // At scale 3 glyph stems are several pixels wide, so their cores show the
    // text colour unblended.
    constexpr float s = 3.0f;
    const auto image = render (0, s, 3228, 1302);
    auto area = [] (float x, float y, float w, float h) {
        return juce::Rectangle<float> (x, y, w, h).transformedBy (juce::AffineTransform::scale (s)).toNearestInt();
    };

    const int boostRow0 = 70, cutRow0 = 304;
    const auto gold = juce::Colour (0xfff0c040);
    const auto red = juce::Colour (0xffe05555);

    EXPECT_TRUE (containsColour (image, area (8, 14, 300, 16), gold));                         // boost header
    EXPECT_TRUE (containsColour (image, area (8, 248, 300, 16), red));                         // cut header
    EXPECT_TRUE (containsColour (image, area (4, boostRow0 + 4, 64, 14), gold));               // root label
    EXPECT_TRUE (containsColour (image, area (4, boostRow0 + 26, 64, 14), juce::Colour (0xff4ecf8c)));
    EXPECT_TRUE (containsColour (image, area (4, cutRow0 + 4, 64, 14), red));
    EXPECT_TRUE (containsColour (image, area (68, boostRow0 + 6, 48, 12), juce::Colour (0xff7a7e8c)));

    const auto cellFill = juce::Colour (0xff1f1f22).overlaidWith (juce::Colour (0x14d4a017));
    EXPECT_TRUE (containsColour (image, area (121 + 72 * 4, boostRow0 + 5, 68, 13),
                                 cellFill.overlaidWith (juce::Colour (0xffe8c97a))));
    EXPECT_TRUE (containsColour (image, area (121, boostRow0 + 27, 68, 13), juce::Colour (0xffa8dfc4)));
    EXPECT_TRUE (containsColour (image, area (121, cutRow0 + 5, 68, 13), juce::Colour (0xffdba8a8)));

    // Octave headers and band names: grey, then the three band-name colours.
    EXPECT_TRUE (containsColour (image, area (120, 36, 70, 12), juce::Colour (0xff7a7e8c)));
    EXPECT_TRUE (containsColour (image, area (120 + 72 * 9, 48, 70, 10), juce::Colour (0xff575a64)));
    EXPECT_TRUE (containsColour (image, area (120 + 72 * 10, 48, 70, 10), juce::Colour (0xff6a4f9a)));
    EXPECT_TRUE (containsColour (image, area (120 + 72 * 12, 48, 70, 10), juce::Colour (0xff8a2be2)));
    EXPECT_FALSE (containsColour (image, area (120 + 72 * 9, 48, 70, 10), juce::Colour (0xff8a2be2)));
}

TEST (ChartContent, DrawsEverythingAtTheGivenScale)
{
    constexpr float s = 0.55f;
    const auto image = render (-1, s, 700, 2760);

    for (int k : { 0, 5, 11 })
    {
        expectSection (image, 40 + 412 * k, false, s);
        expectSection (image, 262 + 412 * k, true, s);
    }

    // The chart keeps its proportions: 592 wide, drawing ending at 2730.2;
    // the background fills the rest of a larger component.
    EXPECT_NE (image.getPixelAt (590, 24), background);
    for (int y : { 24, 1000, 2700 })
        EXPECT_EQ (image.getPixelAt (593, y), background) << y;
    for (int y = 2732; y < 2760; ++y)
        ASSERT_TRUE (rowIsBackground (image, y)) << y;

    // The prompt's ink shrinks with the chart (13 units: 7.15 pixels here).
    const auto full = inkRows (render (-1, 1.0f, 1076, 40), { 10, 0, 1056, 40 });
    const auto small = inkRows (image, { 5, 0, 581, 21 });
    ASSERT_FALSE (full.isEmpty());
    EXPECT_NEAR ((float) small.getLength(), (float) full.getLength() * s, 1.5f);
    EXPECT_NEAR ((float) small.getStart(), (float) full.getStart() * s, 1.5f);
}

TEST (ChartContent, ViewportPaintMatchesPlainPaint)
{
    // What the viewport paints (rows outside the clip skipped, row interiors
    // filled opaque) must match, pixel for pixel, a plain paint of a larger
    // area with every row fill blended, as on any renderer but JUCE's own.
    struct Case { int key; float scale; int width, height, scrollY; };
    std::vector<Case> cases {
        { -1, 1.0f, 1076, 700, 1234 },
        { -1, 0.55f, 592, 360, 1501 },
        { -1, 2392.0f / 1076.0f, 2392, 1600, 4437 },
        { -1, 2392.0f / 1076.0f, 2392, 900, 10010 },
        { 3, 1.37f, 1474, 600, 0 },
        { 11, 0.55f, 700, 300, 0 },
    };

    // Clip edges at and around section and row edges, from above and below.
    for (float scale : { 1.0f, 0.55f, 1.37f, 2392.0f / 1076.0f })
        for (int edge : { 864, 864 + 60 + 22 * 3, 432 + 412 * 4 })
            for (int delta : { -2, -1, 0, 1, 2 })
            {
                const int pixelEdge = (int) std::floor ((float) edge * scale) + delta;
                const int width = (int) std::ceil (1076.0f * scale);
                cases.push_back ({ -1, scale, width, 40, pixelEdge });
                cases.push_back ({ -1, scale, width, 40, pixelEdge - 40 });
            }

    for (const auto& c : cases)
    {
        constexpr int pad = 300;
        const auto shown = render (c.key, c.scale, c.width, c.height, c.scrollY);
        const auto reference = render (c.key, c.scale, c.width, c.height + 2 * pad, c.scrollY - pad, Renderer::forwarded);

        int differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (shown.getPixelAt (x, y) != reference.getPixelAt (x, y + pad))
                    ++differing;

        EXPECT_EQ (differing, 0) << "key " << c.key << ", scale " << c.scale << ", scrolled to " << c.scrollY;
    }
}
