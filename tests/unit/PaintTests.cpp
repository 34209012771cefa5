/*
 * Paint tests for the editor window. Each one renders into an image with painttest::paintInto and
 * then checks pixels, either against known colours at chosen points or against a second rendering.
 * The pure helpers saffraneGold, keyGlow, footerLabelColour, resultPanelLayout and resultStatus
 * are checked for exact values. EditorHarness drives a real editor through clicks, typing and
 * ticks to show that the glow and the result panel appear only when their state calls for them.
 * The last test compares the editor's own paint with drawBackgroundDirect followed by
 * paintOverBackground on the same WindowSurface, so whatever is cached must never change the
 * picture.
 */
#include "BackgroundCache.h"
#include "EditorHarness.h"
#include "PaintTestSupport.h"
#include "SaffraneGold.h"
#include "WindowSurface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr float halfPi = juce::MathConstants<float>::halfPi;

    // An opaque RGB image filled with one colour, used as a flat background picture.
    juce::Image solidImage (juce::Colour colour, int w = 640, int h = 480)
    {
        juce::Image image (juce::Image::RGB, w, h, true);
        image.clear (image.getBounds(), colour);
        return image;
    }

    // The largest per-channel difference, ignoring alpha; for example, 0x406080 against 0x416182
    // gives 2.
    int channelDistance (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
    }

    // The editor's own surface, without its children.
    juce::Image paintSurface (const EditorHarness& h)
    {
        auto& e = h.editor();
        // The image takes the editor's current size, so a setSize call changes the size of the
        // picture.
        return painttest::paintInto (e.getWidth(), e.getHeight(), [&e] (juce::Graphics& g) { e.paint (g); });
    }

    // The same surface drawn straight from its parts, nothing cached.
    juce::Image paintSurfaceStraight (const vantrel::WindowSurface& s)
    {
        // Draws the background, then everything above it, in that order, using the surface's own
        // scene size.
        return painttest::paintInto (s.scene.width, s.scene.height, [&s] (juce::Graphics& g)
        {
            vantrel::drawBackgroundDirect (g, s.scene, s.backgroundImage);
            vantrel::paintOverBackground (g, s);
        });
    }
}

//==============================================================================
TEST (Paint, ImageBackgroundLiesUnderTheVeil)
{
    vantrel::SceneInputs scene;
    scene.width = 751;
    scene.height = 720;
    const auto picture = painttest::paintInto (751, 720, [&] (juce::Graphics& g)
        { vantrel::drawBackgroundDirect (g, scene, solidImage (juce::Colour (0xff406080))); });

    const auto pixel = picture.getPixelAt (600, 100);
    // The expected pixel is the picture with the dark veil 0x2205030e laid over it. Its alpha of
    // 0x22 is about 13 percent, which moves red from 64 to about 56, more than the 5 required
    // below.
    const auto expected = juce::Colour (0xff406080).overlaidWith (juce::Colour (0x2205030e));
    EXPECT_LE (channelDistance (pixel, expected), 1) << pixel.toString();
    EXPECT_GT (channelDistance (pixel, juce::Colour (0xff406080)), 5);   // the veil darkens
}

TEST (Paint, InvalidImageDrawsTheNightScene)
{
    // This harness uses the procedural night scene rather than a picture.
    EditorHarness night (-1, {}, EditorHarness::Background::nightScene);
    const auto picture = paintSurface (night);
    // 0xff181819 is the title band colour, the same value the procedural background tests check.
    EXPECT_EQ (picture.getPixelAt (187, 40).getARGB(), 0xff181819u);            // title band
    EXPECT_GT (picture.getPixelAt (300, 83).getRed(), picture.getPixelAt (300, 83).getBlue() + 60);   // gold rule

    // Nothing like the picture drawn over the image.
    EditorHarness image;
    // More than half of the 751x720 pixels must differ from the render with an image background.
    EXPECT_GT (painttest::compare (picture, paintSurface (image)).pixels, 751 * 720 / 2);
}

//==============================================================================
TEST (Paint, SaffraneGoldStops)
{
    struct Case { float alpha; juce::uint8 byte; };
    // The top byte is alpha scaled to 0..255 and clamped: 0.7 gives 0xb2, 1.2 gives 0xff and -0.5
    // gives 0x00.
    for (auto c : { Case { 0.7f, 0xb2 }, Case { 0.35f, 0x59 }, Case { 0.75f, 0xbf }, Case { 1.2f, 0xff },
                    Case { 1.0f, 0xff }, Case { 0.0f, 0x00 }, Case { -0.5f, 0x00 } })
    {
        const auto gradient = vantrel::saffraneGold ({ 10.0f, 20.0f, 100.0f, 50.0f }, c.alpha);
        EXPECT_FALSE (gradient.isRadial);
        EXPECT_EQ (gradient.point1, juce::Point<float> (10.0f, 20.0f));
        // The gradient runs diagonally from the rectangle's top-left corner to its bottom-right,
        // (10 + 100, 20 + 50).
        EXPECT_EQ (gradient.point2, juce::Point<float> (110.0f, 70.0f));
        ASSERT_EQ (gradient.getNumColours(), 5);

        const double positions[] = { 0.0, 0.28, 0.5, 0.72, 1.0 };
        // The stops are symmetric: dark gold at both ends, gold at 0.28 and 0.72, and a pale
        // highlight in the middle.
        const juce::uint32 rgb[] = { 0x96660c, 0xd4a017, 0xfdeec0, 0xd4a017, 0x96660c };
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_NEAR (gradient.getColourPosition (i), positions[i], 1.0e-9);
            EXPECT_EQ (gradient.getColour (i).getARGB(), ((juce::uint32) c.byte << 24) | rgb[i]) << "alpha " << c.alpha << " stop " << i;
        }
    }
}

//==============================================================================
TEST (Paint, KeyGlowPulse)
{
    struct Case { float phase; float pad; juce::uint8 alpha; };
    // At phase 0 the pad is 11.5 and the alpha 0x82. At ±halfPi/1.4 the pad moves by ±3.5 to 15 or
    // 8, and the alpha by ±0x1c to 0x9e or 0x66.
    for (auto c : { Case { 0.0f, 11.5f, 0x82 }, Case { halfPi / 1.4f, 15.0f, 0x9e }, Case { -halfPi / 1.4f, 8.0f, 0x66 } })
    {
        const auto glow = vantrel::keyGlow ({ 44, 160, 51, 50 }, c.phase);
        EXPECT_NEAR (glow.pad, c.pad, 1.0e-4f);
        EXPECT_EQ (glow.centre.getAlpha(), c.alpha);
        // Only the alpha changes; the hue is always the gold 0xd4a017.
        EXPECT_EQ (glow.centre.withAlpha ((juce::uint8) 0xff).getARGB(), 0xffd4a017u);
        // The glow area is the button rectangle grown by pad on each side.
        EXPECT_NEAR (glow.area.getX(), 44.0f - c.pad, 1.0e-4f);
        EXPECT_NEAR (glow.area.getHeight(), 50.0f + 2.0f * c.pad, 1.0e-4f);
    }
}

TEST (Paint, KeyGlowOnlyAroundTheSelectedKey)
{
    EditorHarness h;
    const auto none = paintSurface (h);

    // Just left of the first button, inside the glow's pad.
    h.click (h.keyButton (0));
    const auto first = paintSurface (h);
    // Selecting the first key lights pixels just left of it and leaves the far right unchanged;
    // selecting the last key does the opposite.
    EXPECT_GT (first.getPixelAt (40, 185).getRed(), none.getPixelAt (40, 185).getRed() + 10);
    EXPECT_EQ (first.getPixelAt (714, 185), none.getPixelAt (714, 185));

    h.click (h.keyButton (11));
    const auto last = paintSurface (h);
    EXPECT_GT (last.getPixelAt (714, 185).getRed(), none.getPixelAt (714, 185).getRed() + 10);
    EXPECT_EQ (last.getPixelAt (40, 185), none.getPixelAt (40, 185));

    // Clear removes the glow entirely, giving a frame identical to the one with no key selected.
    h.click (h.button ("Clear"));
    EXPECT_EQ (painttest::compare (paintSurface (h), none).pixels, 0);
}

//==============================================================================
TEST (Paint, FooterLabelColourFollowsThePointer)
{
    const juce::Rectangle<int> area (38, 670, 75, 20);
    struct Case { juce::Point<int> pointer; bool lit; };
    // The area includes its top-left corner and ends before x = 38 + 75 = 113 and y = 670 + 20 =
    // 690. So (112, 689) is lit, while (113, 680) and (50, 690) are not; lit and unlit differ only
    // in alpha, 0xd9 against 0x4c.
    for (auto c : { Case { { 38, 670 }, true }, Case { { 112, 689 }, true }, Case { { 113, 680 }, false },
                    Case { { 50, 690 }, false }, Case { { 37, 680 }, false }, Case { { 500, 100 }, false } })
        EXPECT_EQ (vantrel::footerLabelColour (area, c.pointer).getARGB(), c.lit ? 0xd9f0c040u : 0x4cf0c040u)
            << c.pointer.toString();
}

//==============================================================================
TEST (Paint, ResultPanelGeometry)
{
    const juce::Rectangle<int> area (45, 305, 660, 100);
    const int tw = 97;

    const auto at1 = vantrel::resultPanelLayout (area, 1.0f, tw);
    // At scale 1 the halo extends the area by 22 px on every side (45 - 22 = 23, 660 + 44 = 704),
    // and the border is inset by half a pixel.
    EXPECT_EQ (at1.halo, juce::Rectangle<float> (23.0f, 283.0f, 704.0f, 144.0f));
    EXPECT_EQ (at1.body, area.toFloat());
    EXPECT_EQ (at1.border, juce::Rectangle<float> (45.5f, 305.5f, 659.0f, 99.0f));
    EXPECT_FLOAT_EQ (at1.corner, 7.0f);
    EXPECT_FLOAT_EQ (at1.borderThickness, 1.4f);
    EXPECT_FLOAT_EQ (at1.badgeCorner, 3.0f);
    // The text rows sit after the measured note width tw. The frequency starts 10 px past the note
    // box (57 + tw + 4 + 10), the badge 6 px past the frequency and the cents 6 px past the badge.
    EXPECT_EQ (at1.note, juce::Rectangle<int> (57, 315, tw + 4, 38));
    EXPECT_EQ (at1.freq, juce::Rectangle<int> (71 + tw, 323, 90, 24));
    EXPECT_EQ (at1.badge, juce::Rectangle<int> (167 + tw, 323, 88, 22));
    EXPECT_EQ (at1.cents, juce::Rectangle<int> (261 + tw, 325, 80, 16));
    EXPECT_EQ (at1.thirdLine, juce::Rectangle<int> (57, 359, 636, 14));

    // Each scaled offset rounds on its own, halves away from zero.
    const auto at125 = vantrel::resultPanelLayout (area, 1.25f, 0);
    EXPECT_EQ (at125.note, juce::Rectangle<int> (60, 318, 5, 48));            // 12.5 -> 13 below the top
    // The note width is 0 + 4·1.25 = 5. The gap is 10·1.25 = 12.5, which rounds to 13, and the
    // frequency width 90·1.25 = 112.5 rounds to 113.
    EXPECT_EQ (at125.freq, juce::Rectangle<int> (60 + 18, 318 + 10, 113, 30));
    EXPECT_EQ (at125.badge, juce::Rectangle<int> (78 + 120, 328, 110, 28));
    EXPECT_EQ (at125.cents, juce::Rectangle<int> (198 + 110 + 8, 318 + 13, 100, 20));
    EXPECT_EQ (at125.thirdLine, juce::Rectangle<int> (60, 318 + 55, 660 - 30, 18));
}

TEST (Paint, ResultStatusByCase)
{
    struct Case { bool key, air, inKey; const char* badge; juce::uint32 colour; const char* third; };
    // AIR BAND replaces every other badge, but the third line still reports key membership, or the
    // prompt when no key is chosen.
    const Case cases[] = {
        { true,  false, true,  "IN KEY",     0xff4ecf8c, "3rd of C Major   -   safe to boost" },
        { true,  false, false, "OUT OF KEY", 0xffe05555, "Out of key in C Major   -   cut candidate" },
        { true,  true,  false, "AIR BAND",   0xffd4a017, "Out of key in C Major   -   cut candidate" },
        { true,  true,  true,  "AIR BAND",   0xffd4a017, "3rd of C Major   -   safe to boost" },
        { false, false, false, "NO KEY",     0xfff0e8d0, "Select a key for in/out-of-key result" },
        { false, true,  false, "AIR BAND",   0xffd4a017, "Select a key for in/out-of-key result" },
    };
    for (const auto& c : cases)
    {
        const auto st = vantrel::resultStatus (c.key, c.air, c.inKey, "3rd",
                                               c.key ? "C Major" : "Select a key for in/out-of-key result");
        EXPECT_EQ (st.badge, c.badge);
        EXPECT_EQ (st.colour.getARGB(), c.colour) << c.badge;
        EXPECT_EQ (st.thirdLine, c.third);
    }
}

TEST (Paint, ResultPanelIsDrawnOnlyWithAResult)
{
    EditorHarness h (0, "315");
    // In key 0, 315 Hz (note 63) gives a result straight away.
    ASSERT_TRUE (h.view().hasResult());
    const auto with = paintSurface (h);

    // Replacing the text with non-numeric input and letting four ticks pass clears the result.
    h.frequencyBox().selectAll();
    h.type ("abc");
    h.tick (4);
    ASSERT_FALSE (h.view().hasResult());
    const auto without = paintSurface (h);

    EditorHarness neverFound (0);
    neverFound.tick (4);
    // After invalid input, the frame must match pixel for pixel that of a harness that never had a
    // result.
    EXPECT_EQ (painttest::compare (without, paintSurface (neverFound)).pixels, 0);
    EXPECT_GT (channelDistance (with.getPixelAt (375, 395), without.getPixelAt (375, 395)), 5);
}

// The badge label is drawn in the status hue: its brightest pixel shows it.
TEST (Paint, BadgeTakesTheStatusHue)
{
    struct Case { const char* text; const char* badge; };
    // 330 Hz is note 64 and 315 Hz is note 63; the ASSERT below confirms which badge each one
    // gets.
    const Case cases[] = { { "330", "IN KEY" }, { "315", "OUT OF KEY" }, { "33000", "AIR BAND" } };

    std::vector<juce::Colour> label;
    for (const auto& c : cases)
    {
        EditorHarness h (0, c.text);
        const auto s = h.view().surface();
        // The text arguments are left empty because only the badge is compared.
        ASSERT_EQ (vantrel::resultStatus (true, s.panel.airBand, s.panel.inKey, {}, {}).badge, c.badge) << c.text;
        const auto badge = vantrel::resultPanelLayout (s.analysisArea, s.scene.uiScale, s.panel.noteWidth).badge;
        const auto picture = paintSurface (h);

        // A default juce::Colour is transparent black with zero brightness, so any lit pixel
        // replaces it.
        juce::Colour brightest;
        // Scans the badge rectangle shrunk by two pixels on each side.
        for (int y = badge.getY() + 2; y < badge.getBottom() - 2; ++y)
            for (int x = badge.getX() + 2; x < badge.getRight() - 2; ++x)
                if (picture.getPixelAt (x, y).getPerceivedBrightness() > brightest.getPerceivedBrightness())
                    brightest = picture.getPixelAt (x, y);
        label.push_back (brightest);
    }

    const auto green = label[0], red = label[1], gold = label[2];
    EXPECT_GT (green.getGreen(), green.getRed() + 30) << green.toString();
    EXPECT_GT (red.getRed(), red.getGreen() + 30) << red.toString();
    EXPECT_GT (gold.getRed(), gold.getBlue() + 60) << gold.toString();
    EXPECT_GT (gold.getGreen(), gold.getBlue() + 30) << gold.toString();
}

//==============================================================================
// Whatever the cache keeps between frames, the window's own surface comes out
// as painted from scratch: background, glow, labels and panel, through ticks
// and results, at two sizes and on both backgrounds.
TEST (Paint, CachedFramesMatchFramesPaintedFromScratch)
{
    for (auto background : { EditorHarness::Background::image, EditorHarness::Background::nightScene })
    {
        EditorHarness h (0, "315", background);
        // 1502x1440 is exactly twice the base size.
        for (auto [w, hgt] : { std::pair { 751, 720 }, std::pair { 1502, 1440 } })
        {
            h.editor().setSize (w, hgt);
            // Compares the editor's paint, whatever it has cached, with the surface drawn from
            // scratch at this moment. The largest channel difference must stay within
            // painttest::tolerance.
            const auto check = [&] (const char* when)
            {
                const auto d = painttest::compare (paintSurface (h), paintSurfaceStraight (h.view().surface()));
                EXPECT_LE (d.largest, painttest::tolerance) << w << "x" << hgt << (background == EditorHarness::Background::image ? " image " : " scene ")
                                                            << when << " at " << d.first.toString();
            };

            check ("first frame");
            h.tick();
            check ("next tick");
            h.tick (100);
            check ("100 ticks on");
            h.frequencyBox().selectAll();
            h.type ("x");
            h.tick (4);
            check ("no result");
            // Puts "315" back so that the next size also starts with a result.
            h.frequencyBox().selectAll();
            h.type ("315");
            h.tick (4);
        }
    }
}
