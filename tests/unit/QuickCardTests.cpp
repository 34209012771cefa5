#include "QuickCard.h"
#include "SpectrumDisplay.h"


#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
    juce::Image render (juce::Component& c)
    {
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        c.paint (g);
        return image;
    }

    juce::Image renderCard (int accent, float scale, int w, int h, std::function<void (QuickCard&)> fill)
    {
        QuickCard card (accent);
        card.setBounds (0, 0, w, h);
        card.setScale (scale);
        fill (card);
        return render (card);
    }

    // Bounding box of the pixels where two renderings differ: where the text went.
    juce::Rectangle<int> ink (const juce::Image& a, const juce::Image& b)
    {
        juce::Rectangle<int> box;
        bool any = false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                {
                    const juce::Rectangle<int> pixel (x, y, 1, 1);
                    box = any ? box.getUnion (pixel) : pixel;
                    any = true;
                }

        return box;
    }

    bool sameImage (const juce::Image& a, const juce::Image& b)
    {
        return ink (a, b).isEmpty();
    }

    // Which of the three accent colours a pixel is closest to: 0 green, 1 red, 2 gold.
    int nearestAccent (juce::Colour c)
    {
        const juce::Colour accents[] = { juce::Colour (0xFF4ECF8C), juce::Colour (0xFFE05555), juce::Colour (0xFFD4A017) };
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();

        for (int i = 0; i < 3; ++i)
        {
            const float dr = c.getFloatRed() - accents[i].getFloatRed();
            const float dg = c.getFloatGreen() - accents[i].getFloatGreen();
            const float db = c.getFloatBlue() - accents[i].getFloatBlue();
            const float d = dr * dr + dg * dg + db * db;

            if (d < bestDistance)
            {
                bestDistance = d;
                best = i;
            }
        }

        return best;
    }

}

TEST (QuickCard, TextRowsOfTheDefaultLeftCard)
{
    // Each text alone, compared with the bare card, shows where that text was drawn.
    const auto bare = renderCard (0, 1.0f, 210, 136, [] (QuickCard&) {});
    const auto resultWith = [] (std::function<void (QuickCard&)> set)
    {
        return renderCard (0, 1.0f, 210, 136, set);
    };

    struct Row { const char* what; juce::Image image; juce::Rectangle<int> box; };
    const Row rows[] = {
        { "heading", resultWith ([] (QuickCard& c) { c.setResult ("In Key Snap", {}, {}, {}); }), { 10, 10, 190, 12 } },
        { "value", resultWith ([] (QuickCard& c) { c.setResult ({}, "F#4 Qy", {}, {}); }), { 10, 24, 190, 34 } },
        { "subtitle", resultWith ([] (QuickCard& c) { c.setResult ({}, {}, "369.99 Qy", {}); }), { 10, 58, 190, 18 } },
        { "detail", resultWith ([] (QuickCard& c) { c.setResult ({}, {}, {}, "Boxy buildup lives here. Cut 250-400 Hz if the vocal sounds cloudy. And more words to fill three lines of the box."); }), { 10, 76, 190, 50 } },
        { "prompt", renderCard (0, 1.0f, 210, 136, [] (QuickCard& c) { c.setPrompt ("Select your key for the nearest in-key snap. Then a few words more to use three lines."); }), { 10, 24, 190, 102 } },
    };

    for (const auto& row : rows)
    {
        const auto drawn = ink (bare, row.image);
        ASSERT_FALSE (drawn.isEmpty()) << row.what << ": no text drawn (fonts missing?)";
        EXPECT_TRUE (row.box.contains (drawn)) << row.what << " drew at " << drawn.toString() << ", outside " << row.box.toString();
        // Starts at the row's left inset and reaches into the row's first line.
        EXPECT_LE (drawn.getX(), 12) << row.what;
        EXPECT_LE (drawn.getY(), row.box.getY() + (row.box.getHeight() > 20 ? 12 : row.box.getHeight())) << row.what;
    }

    // The detail box takes three lines; the prompt box starts right under the heading row.
    EXPECT_GT (ink (bare, rows[3].image).getHeight(), 24);
    EXPECT_LT (ink (bare, rows[4].image).getY(), 30);
}

TEST (QuickCard, RowsDoubleAtScaleTwo)
{
    const auto bare = renderCard (2, 2.0f, 420, 272, [] (QuickCard&) {});
    const auto value = renderCard (2, 2.0f, 420, 272, [] (QuickCard& c) { c.setResult ({}, "Qy 29.83k", {}, {}); });
    const auto subtitle = renderCard (2, 2.0f, 420, 272, [] (QuickCard& c) { c.setResult ({}, {}, "Qy 29.83k", {}); });

    EXPECT_TRUE (juce::Rectangle<int> (20, 48, 380, 68).contains (ink (bare, value))) << ink (bare, value).toString();
    EXPECT_TRUE (juce::Rectangle<int> (20, 116, 380, 36).contains (ink (bare, subtitle))) << ink (bare, subtitle).toString();
    EXPECT_GT (ink (bare, value).getHeight(), 30);   // a 56-pixel font
}

TEST (QuickCard, PromptReplacesTheResultAndHeadingIsUpperCase)
{
    const auto promptOnly = renderCard (1, 1.0f, 210, 136, [] (QuickCard& c) { c.setPrompt ("Type a frequency."); });
    const auto promptAfterResult = renderCard (1, 1.0f, 210, 136, [] (QuickCard& c)
    {
        c.setResult ("Nearest Cut Candidate", "F4", "349.23", "Out of key  -  20 Hz away");
        c.setPrompt ("Type a frequency.");
    });

    EXPECT_TRUE (sameImage (promptOnly, promptAfterResult));

    const auto mixedCase = renderCard (1, 1.0f, 210, 136, [] (QuickCard& c) { c.setResult ("Nearest Cut Candidate", {}, {}, {}); });
    const auto upperCase = renderCard (1, 1.0f, 210, 136, [] (QuickCard& c) { c.setResult ("NEAREST CUT CANDIDATE", {}, {}, {}); });
    EXPECT_TRUE (sameImage (mixedCase, upperCase));

    // The same text draws higher as a prompt than as a result detail.
    const auto bare = renderCard (1, 1.0f, 210, 136, [] (QuickCard&) {});
    const auto asDetail = renderCard (1, 1.0f, 210, 136, [] (QuickCard& c) { c.setResult ({}, {}, {}, "Type a frequency."); });
    EXPECT_LT (ink (bare, promptOnly).getY(), 30);
    EXPECT_GE (ink (bare, asDetail).getY(), 76);

    // A heading too long for its row stays on one line.
    const auto longHeading = renderCard (1, 1.0f, 210, 136, [] (QuickCard& c)
        { c.setResult ("A heading far too long to fit into the card's narrow heading row at all", {}, {}, {}); });
    EXPECT_TRUE (juce::Rectangle<int> (10, 10, 190, 12).contains (ink (bare, longHeading)));
}

TEST (QuickCard, AccentBarColourFollowsAccentKind)
{
    struct Row { int accentKind; int colour; };
    const Row rows[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 2 }, { -1, 2 }, { 99, 2 } };

    for (const auto& row : rows)
    {
        const auto image = renderCard (row.accentKind, 1.0f, 210, 136, [] (QuickCard&) {});

        // On the bar (y 0.5 to 2.9, x 7.5 to 202.5) and just below it.
        EXPECT_EQ (nearestAccent (image.getPixelAt (105, 2)), row.colour) << row.accentKind;
        EXPECT_EQ (nearestAccent (image.getPixelAt (8, 2)), row.colour) << row.accentKind;
        EXPECT_GT (image.getPixelAt (105, 2).getBrightness(), image.getPixelAt (105, 6).getBrightness() + 0.3f) << row.accentKind;
        // The border in the accent colour too, on the left edge half-way down.
        EXPECT_EQ (nearestAccent (image.getPixelAt (0, 68)), row.colour) << row.accentKind;
        // Inside, the dark body shows.
        EXPECT_LT (image.getPixelAt (105, 68).getBrightness(), 0.3f) << row.accentKind;
    }

    // Nothing is drawn outside the rounded corner.
    EXPECT_EQ (renderCard (0, 1.0f, 210, 136, [] (QuickCard&) {}).getPixelAt (0, 0).getAlpha(), 0);
}

// A card too small for its insets still shows its panel, and no text spills
// out of the rows it has no room for.
TEST (QuickCard, TinyCardShowsItsPanelAndNoText)
{
    for (auto size : { juce::Point<int> (10, 5), juce::Point<int> (19, 30) })
    {
        const auto withTexts = renderCard (0, 1.0f, size.x, size.y, [] (QuickCard& c)
            { c.setResult ("Nearest Cut Candidate", "F4", "349.23", "Out of key  -  20 Hz away"); });
        const auto bare = renderCard (0, 1.0f, size.x, size.y, [] (QuickCard& c) { c.setResult ({}, {}, {}, {}); });

        EXPECT_GT (withTexts.getPixelAt (size.x / 2, size.y / 2).getAlpha(), 0) << size.toString();
        EXPECT_TRUE (sameImage (withTexts, bare)) << size.toString() << ": text at " << ink (withTexts, bare).toString();
    }
}

//==============================================================================
namespace
{
    juce::Image renderCurve (int colourMode, std::vector<float> levels, int w = 100, int h = 50)
    {
        SpectrumDisplay display (colourMode);
        display.setBounds (0, 0, w, h);
        display.setLevels (levels);
        return render (display);
    }

    bool isBlank (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;

        return true;
    }
}

TEST (SpectrumDisplay, EmptyCurveDrawsNothing)
{
    EXPECT_TRUE (isBlank (renderCurve (1, {})));
}

TEST (SpectrumDisplay, LevelsOutsideTheRangeAreHeldAtTheEdges)
{
    EXPECT_TRUE (sameImage (renderCurve (1, { -0.5f, 1.7f, 0.3f, 9.0f, -1.0e30f }),
                            renderCurve (1, { 0.0f, 1.0f, 0.3f, 1.0f, 0.0f })));
    EXPECT_TRUE (sameImage (renderCurve (2, { std::numeric_limits<float>::infinity(), std::nanf ("") }),
                            renderCurve (2, { 1.0f, 0.0f })));
}

TEST (SpectrumDisplay, CurveAndFadingFill)
{
    // A flat curve at half height: line at y = 25, fill below it fading downwards, nothing above.
    const auto image = renderCurve (1, std::vector<float> (256, 0.5f));

    EXPECT_EQ (image.getPixelAt (50, 10).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (50, 25).getAlpha(), 0x80);
    EXPECT_EQ (nearestAccent (image.getPixelAt (50, 25)), 0);
    EXPECT_GT (image.getPixelAt (50, 27).getAlpha(), image.getPixelAt (50, 48).getAlpha());
    EXPECT_GT (image.getPixelAt (50, 48).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (0, 25).getAlpha(), 0x40);    // first point on the left edge
    EXPECT_GT (image.getPixelAt (99, 25).getAlpha(), 0x40);   // last point on the right edge

    // A rising ramp: the curve reaches the top at the right and the bottom at the left.
    std::vector<float> ramp (256);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = (float) i / 255.0f;

    const auto rising = renderCurve (0, ramp);
    EXPECT_EQ (rising.getPixelAt (5, 10).getAlpha(), 0);
    EXPECT_GT (rising.getPixelAt (95, 10).getAlpha(), 0);
}

TEST (SpectrumDisplay, ColourFollowsColourMode)
{
    struct Row { int mode; int colour; };
    const Row rows[] = { { 1, 0 }, { 2, 1 }, { 0, 2 }, { 3, 2 }, { -1, 2 } };

    for (const auto& row : rows)
        EXPECT_EQ (nearestAccent (renderCurve (row.mode, std::vector<float> (256, 0.5f)).getPixelAt (50, 25)), row.colour) << row.mode;
}

TEST (SpectrumDisplay, SingleLevelIsAFlatLineAcrossTheWidth)
{
    EXPECT_TRUE (sameImage (renderCurve (1, { 0.5f }), renderCurve (1, { 0.5f, 0.5f })));
}
