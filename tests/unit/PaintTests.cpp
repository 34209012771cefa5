#include "ChildPixelCache.h"
#include "EditorPaint.h"
#include "PaintTestSupport.h"
#include "SaffraneGold.h"
#include "VantrelAudioProcessor.h"
#include "VantrelAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr float halfPi = juce::MathConstants<float>::halfPi;

    // The editor at its default size with everything the painting reads in
    // place, whether or not the layout has filled it yet.
    struct PaintedEditor
    {
        VantrelAudioProcessor processor;
        std::unique_ptr<VantrelAudioProcessorEditor> editor;
        juce::Point<float> pointer { -1000.0f, -1000.0f };

        PaintedEditor()
        {
            editor = std::make_unique<VantrelAudioProcessorEditor> (processor);
            auto& e = *editor;
            e.stopTimer();
            e.pointerScreenPosition = [this] { return pointer; };

            for (int i = e.keyButtons.size(); i < 12; ++i)
                e.keyButtons.add (new juce::TextButton (juce::String (i)));
            for (int i = 0; i < 12; ++i)
                if (e.keyButtons[i]->getBounds().isEmpty())
                    e.keyButtons[i]->setBounds (44 + 56 * i, 160, 51, 50);

            if (e.analysisArea.isEmpty())
                e.analysisArea = { 45, 305, 660, 100 };
            const int footerX[] = { 38, 158, 278, 399, 519, 639 };
            for (size_t i = 0; i < 6; ++i)
                if (e.solfeggioAreas[i].isEmpty())
                    e.solfeggioAreas[i] = { footerX[i], 670, 75, 20 };
            if (e.donateButton.getBounds().isEmpty())
                e.donateButton.setBounds (386, 616, 174, 46);
        }

        juce::Image paint (juce::Image::PixelFormat format = juce::Image::RGB) const
        {
            return painttest::paintInto (editor->getWidth(), editor->getHeight(),
                                         [this] (juce::Graphics& g) { editor->paint (g); }, format);
        }

        void showResult (int key, bool inKey, bool airBand)
        {
            auto& e = *editor;
            e.selectedKey = key;
            for (int i = 0; i < e.keyButtons.size(); ++i)
                e.keyButtons[i]->setToggleState (i == key, juce::dontSendNotification);
            e.hasResult = true;
            e.resultInKey = inKey;
            e.resultAirBand = airBand;
            e.resultNoteText = "D#/Eb4";
            e.resultFreqText = "311.13 Hz";
            e.resultDegreeText = "3rd";
            e.resultKeyText = key >= 0 ? "C Major" : "Select a key for in/out-of-key result";
            e.resultCentsText = key >= 0 ? "+21 cents" : "";
        }
    };

    juce::Image solidImage (juce::Colour colour, int w = 640, int h = 480)
    {
        juce::Image image (juce::Image::RGB, w, h, true);
        image.clear (image.getBounds(), colour);
        return image;
    }

    int channelDistance (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
    }
}

//==============================================================================
TEST (Paint, ImageBackgroundLiesUnderTheVeil)
{
    PaintedEditor p;
    p.editor->backgroundImage = solidImage (juce::Colour (0xff406080));
    const auto picture = p.paint();

    // A spot no glow, label or panel reaches.
    const auto pixel = picture.getPixelAt (600, 100);
    const auto expected = juce::Colour (0xff406080).overlaidWith (juce::Colour (0x2205030e));
    EXPECT_LE (channelDistance (pixel, expected), 1) << pixel.toString();
    EXPECT_GT (channelDistance (pixel, juce::Colour (0xff406080)), 5);   // the veil darkens

    // Nothing of the night scene: no title band in the top rows.
    EXPECT_GT (channelDistance (picture.getPixelAt (200, 40), juce::Colour (0xff181819)), 20);
}

TEST (Paint, InvalidImageDrawsTheNightScene)
{
    PaintedEditor p;
    p.editor->backgroundImage = {};
    const auto picture = p.paint();
    EXPECT_EQ (picture.getPixelAt (187, 40).getARGB(), 0xff181819u);            // title band
    EXPECT_GT (picture.getPixelAt (300, 83).getRed(), picture.getPixelAt (300, 83).getBlue() + 60);   // gold rule
}

//==============================================================================
TEST (Paint, SaffraneGoldStops)
{
    struct Case { float alpha; juce::uint8 byte; };
    for (auto c : { Case { 0.7f, 0xb2 }, Case { 0.35f, 0x59 }, Case { 0.75f, 0xbf }, Case { 1.2f, 0xff },
                    Case { 1.0f, 0xff }, Case { 0.0f, 0x00 }, Case { -0.5f, 0x00 } })
    {
        const auto gradient = vantrel::saffraneGold ({ 10.0f, 20.0f, 100.0f, 50.0f }, c.alpha);
        EXPECT_FALSE (gradient.isRadial);
        EXPECT_EQ (gradient.point1, juce::Point<float> (10.0f, 20.0f));
        EXPECT_EQ (gradient.point2, juce::Point<float> (110.0f, 70.0f));
        ASSERT_EQ (gradient.getNumColours(), 5);

        const double positions[] = { 0.0, 0.28, 0.5, 0.72, 1.0 };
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
    for (auto c : { Case { 0.0f, 11.5f, 0x82 }, Case { halfPi / 1.4f, 15.0f, 0x9e }, Case { -halfPi / 1.4f, 8.0f, 0x66 } })
    {
        const auto glow = vantrel::keyGlow ({ 44, 160, 51, 50 }, c.phase);
        EXPECT_NEAR (glow.pad, c.pad, 1.0e-4f);
        EXPECT_EQ (glow.centre.getAlpha(), c.alpha);
        EXPECT_EQ (glow.centre.withAlpha ((juce::uint8) 0xff).getARGB(), 0xffd4a017u);
        EXPECT_NEAR (glow.area.getX(), 44.0f - c.pad, 1.0e-4f);
        EXPECT_NEAR (glow.area.getHeight(), 50.0f + 2.0f * c.pad, 1.0e-4f);
    }
}

TEST (Paint, KeyGlowOnlyAroundTheSelectedKey)
{
    PaintedEditor p;
    p.editor->backgroundImage = solidImage (juce::Colours::black);
    const auto at = [&] (int key)
    {
        p.editor->selectedKey = key;
        return p.paint();
    };

    const auto none = at (-1);
    // Just left of the first button, inside the glow's pad.
    const auto first = at (0);
    EXPECT_GT (first.getPixelAt (40, 185).getRed(), none.getPixelAt (40, 185).getRed() + 20);
    EXPECT_EQ (first.getPixelAt (700, 185), none.getPixelAt (700, 185));

    const auto last = at (11);
    EXPECT_GT (last.getPixelAt (714, 185).getRed(), none.getPixelAt (714, 185).getRed() + 20);
    EXPECT_EQ (last.getPixelAt (40, 185), none.getPixelAt (40, 185));

    for (int key : { 12, 40, -2 })
        EXPECT_EQ (painttest::compare (at (key), none).pixels, 0) << key;
}

//==============================================================================
TEST (Paint, FooterLabelColourFollowsThePointer)
{
    const juce::Rectangle<int> area (38, 670, 75, 20);
    struct Case { juce::Point<int> pointer; bool lit; };
    for (auto c : { Case { { 38, 670 }, true }, Case { { 112, 689 }, true }, Case { { 113, 680 }, false },
                    Case { { 50, 690 }, false }, Case { { 37, 680 }, false }, Case { { 500, 100 }, false } })
        EXPECT_EQ (vantrel::footerLabelColour (area, c.pointer).getARGB(), c.lit ? 0xd9f0c040u : 0x4cf0c040u)
            << c.pointer.toString();
}

// The timer takes the pointer's place; the highlight follows it from then on.
TEST (Paint, FooterHighlightFollowsThePointerAtEachTick)
{
    PaintedEditor p;
    p.editor->backgroundImage = solidImage (juce::Colours::black);
    const auto area = p.editor->solfeggioAreas[0];

    auto brightness = [&] (juce::Point<float> pointer)
    {
        p.pointer = pointer;
        p.editor->followPointer();
        const auto picture = p.paint();
        int sum = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                sum += picture.getPixelAt (x, y).getGreen();
        return sum;
    };

    const auto outside = brightness ({ -1000.0f, -1000.0f });
    EXPECT_GT (outside, 0);                                   // the label is drawn, dimly
    EXPECT_GT (brightness (area.getCentre().toFloat()), 2 * outside);
    // Rounded to whole pixels: 112.6 rounds onto the right edge, 112.4 inside.
    EXPECT_EQ (brightness ({ (float) area.getRight() - 0.4f, (float) area.getCentreY() }), outside);
    EXPECT_GT (brightness ({ (float) area.getRight() - 1.4f, (float) area.getCentreY() }), 2 * outside);
    EXPECT_EQ (brightness ({ (float) area.getCentreX(), (float) area.getBottom() }), outside);
}

//==============================================================================
TEST (Paint, ResultPanelGeometry)
{
    const juce::Rectangle<int> area (45, 305, 660, 100);
    const int tw = 97;

    const auto at1 = vantrel::resultPanelLayout (area, 1.0f, tw);
    EXPECT_EQ (at1.halo, juce::Rectangle<float> (23.0f, 283.0f, 704.0f, 144.0f));
    EXPECT_EQ (at1.body, area.toFloat());
    EXPECT_EQ (at1.border, juce::Rectangle<float> (45.5f, 305.5f, 659.0f, 99.0f));
    EXPECT_FLOAT_EQ (at1.corner, 7.0f);
    EXPECT_FLOAT_EQ (at1.borderThickness, 1.4f);
    EXPECT_FLOAT_EQ (at1.badgeCorner, 3.0f);
    EXPECT_EQ (at1.note, juce::Rectangle<int> (57, 315, tw + 4, 38));
    EXPECT_EQ (at1.freq, juce::Rectangle<int> (71 + tw, 323, 90, 24));
    EXPECT_EQ (at1.badge, juce::Rectangle<int> (167 + tw, 323, 88, 22));
    EXPECT_EQ (at1.cents, juce::Rectangle<int> (261 + tw, 325, 80, 16));
    EXPECT_EQ (at1.thirdLine, juce::Rectangle<int> (57, 359, 636, 14));

    // Each scaled offset rounds on its own, halves away from zero.
    const auto at125 = vantrel::resultPanelLayout (area, 1.25f, 0);
    EXPECT_EQ (at125.note, juce::Rectangle<int> (60, 318, 5, 48));            // 12.5 -> 13 below the top
    EXPECT_EQ (at125.freq, juce::Rectangle<int> (60 + 18, 318 + 10, 113, 30));
    EXPECT_EQ (at125.badge, juce::Rectangle<int> (78 + 120, 328, 110, 28));
    EXPECT_EQ (at125.cents, juce::Rectangle<int> (198 + 110 + 8, 318 + 13, 100, 20));
    EXPECT_EQ (at125.thirdLine, juce::Rectangle<int> (60, 318 + 55, 660 - 30, 18));
}

TEST (Paint, ResultStatusByCase)
{
    struct Case { bool key, air, inKey; const char* badge; juce::uint32 colour; const char* third; };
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
    PaintedEditor p;
    p.editor->backgroundImage = solidImage (juce::Colours::black);
    p.showResult (0, true, false);
    p.editor->hasResult = false;
    const auto without = p.paint();
    EXPECT_LE (channelDistance (without.getPixelAt (375, 395), juce::Colours::black.overlaidWith (juce::Colour (0x2205030e))), 1);

    p.editor->hasResult = true;
    const auto with = p.paint();
    EXPECT_NE (with.getPixelAt (375, 395), without.getPixelAt (375, 395));
}

TEST (Paint, BadgeTakesTheStatusHue)
{
    PaintedEditor p;
    p.editor->backgroundImage = solidImage (juce::Colours::black);
    const auto tw = vantrel::textWidth (p.editor->scaledFont (36.0f), "D#/Eb4");
    const auto badge = vantrel::resultPanelLayout (p.editor->analysisArea, 1.0f, tw).badge;
    const juce::Point<int> corner (badge.getX() + 4, badge.getY() + 4);        // inside, clear of the label

    p.showResult (0, true, false);
    const auto green = p.paint().getPixelAt (corner.x, corner.y);
    p.showResult (0, false, false);
    const auto red = p.paint().getPixelAt (corner.x, corner.y);
    p.showResult (0, false, true);
    const auto gold = p.paint().getPixelAt (corner.x, corner.y);

    EXPECT_GT (green.getGreen(), green.getRed() + 3);
    EXPECT_GT (red.getRed(), red.getGreen() + 3);
    EXPECT_GT (gold.getRed(), gold.getBlue() + 3);
    EXPECT_GT (gold.getGreen(), red.getGreen() + 3);
}

//==============================================================================
// Whatever the cache keeps between frames, the window's own surface comes out
// as painted from scratch: background, glow, labels and panel. (The picture is
// opaque; the renderer leaves the stretched image's last column a hair short
// of opaque, which only shows on a target cleared to transparent.)
TEST (Paint, CachedFramesMatchFramesPaintedFromScratch)
{
    PaintedEditor p;
    if (! p.editor->backgroundImage.isValid())
        p.editor->backgroundImage = painttest::patternImage (1281, 1228, false);
    const auto image = p.editor->backgroundImage;
    p.showResult (0, true, false);
    p.pointer = p.editor->solfeggioAreas[1].getCentre().toFloat();

    for (auto [w, h] : { std::pair { 751, 720 }, std::pair { 1502, 1440 } })
    {
        p.editor->setSize (w, h);
        for (const auto& bg : { image, juce::Image() })
        {
            p.editor->backgroundImage = bg;
            for (bool result : { true, false })
            {
                p.editor->hasResult = result;
                for (float phase : { 0.0f, 0.03f, 3.3f })
                {
                    p.editor->animationPhase = phase;
                    p.editor->backgroundCache.enabled = true;
                    const auto cached = p.paint();
                    p.editor->backgroundCache.enabled = false;
                    const auto straight = p.paint();
                    const auto d = painttest::compare (cached, straight);
                    EXPECT_LE (d.largest, painttest::tolerance) << w << "x" << h << (bg.isValid() ? " image" : " scene")
                                                                << " result " << result << " phase " << phase
                                                                << " at " << d.first.toString();
                }
            }
        }
    }
}

//==============================================================================
namespace
{
    // The window as the user left it: a key and a typed frequency restored
    // through the processor, so the finder fills the panel and the cards.
    struct RealWindow
    {
        VantrelAudioProcessor processor;
        std::unique_ptr<VantrelAudioProcessorEditor> editor;
        juce::Point<float> pointer { -1000.0f, -1000.0f };

        RealWindow (int key, const juce::String& frequency)
        {
            processor.setSelectedKey (key);
            processor.setLastFreqInput (frequency);
            editor = std::make_unique<VantrelAudioProcessorEditor> (processor);
            editor->stopTimer();
            editor->pointerScreenPosition = [this] { return pointer; };
        }

        juce::Image paintWhole() const
        {
            return painttest::paintInto (editor->getWidth(), editor->getHeight(),
                                         [this] (juce::Graphics& g) { editor->paintEntireComponent (g, true); });
        }

        // Nothing kept between frames: no background cache, no child buffers.
        juce::Image paintPlain()
        {
            editor->backgroundCache.enabled = false;
            for (auto* child : editor->getChildren())
                child->setCachedComponentImage (nullptr);
            auto picture = paintWhole();
            editor->backgroundCache.enabled = true;
            vantrel::keepChildPixels (*editor);
            return picture;
        }
    };
}

// Between timer frames the children lay down pixels they kept; those must be
// what drawing everything in place gives, on both backgrounds and at three
// sizes, and a child that changes (toggle, text, card) must not show its old
// pixels.
TEST (Paint, KeptChildPixelsMatchThePlainPaint)
{
    RealWindow w (0, "315");
    ASSERT_TRUE (w.editor->hasResult);
    const auto image = w.editor->backgroundImage;
    auto& e = *w.editor;
    e.spectrumDisplays[0].levels.assign (256, 0.4f);

    auto check = [&] (const char* what)
    {
        const auto kept = w.paintWhole();
        const auto d = painttest::compare (kept, w.paintPlain());
        EXPECT_LE (d.largest, painttest::tolerance) << what << " " << e.getWidth() << (e.backgroundImage.isValid() ? " image" : " scene")
                                                    << " at " << d.first.toString();
    };

    // At 2400 x 1600 some children lie clear of the night scene's moving
    // disc and keep their pixels over it from frame to frame.
    for (auto [width, height] : { std::pair { 751, 720 }, std::pair { 1502, 1440 }, std::pair { 2400, 1600 } })
    {
        e.setSize (width, height);
        for (const auto& bg : { image, juce::Image() })
        {
            e.backgroundImage = bg;
            e.animationPhase = 1.0f;
            w.paintWhole();                                   // the children keep their pixels
            e.animationPhase = 1.03f;                         // the next timer frame
            check ("next frame");
            w.paintWhole();
            e.animationPhase = 4.2f;                          // many frames on
            check ("later frame");

            w.paintWhole();
            e.keyButtons[5]->setToggleState (true, juce::dontSendNotification);
            e.statusLabel.setText ("changed", juce::dontSendNotification);
            e.quickCards[2].setPrompt ("another prompt");
            check ("after changes");
            w.paintWhole();
            e.keyButtons[5]->setToggleState (false, juce::dontSendNotification);
            check ("toggled back");
        }
    }
}
