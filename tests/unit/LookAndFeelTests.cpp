#include "VTLLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
    // Paints only the plate of a button (transparent around it), so a pixel is
    // the plate's own colour wherever the plate covers it fully.
    juce::Image paintBackground (VTLLookAndFeel& lnf, juce::TextButton& button, bool highlighted, bool down)
    {
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        lnf.drawButtonBackground (g, button, juce::Colours::magenta, highlighted, down);
        return image;
    }

    juce::Image paintText (VTLLookAndFeel& lnf, juce::TextButton& button)
    {
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        lnf.drawButtonText (g, button, false, false);
        return image;
    }

    ::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 3)
    {
        const auto diff = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b); };
        if (diff (actual.getAlpha(), expected.getAlpha()) <= tolerance
            && diff (actual.getRed(), expected.getRed()) <= tolerance
            && diff (actual.getGreen(), expected.getGreen()) <= tolerance
            && diff (actual.getBlue(), expected.getBlue()) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not "
                                             << expected.toDisplayString (true);
    }

    // Gold pixels (icons in their off colour) inside a column range.
    int countGoldPixels (const juce::Image& image, int x0, int x1)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = x0; x < x1; ++x)
            {
                const auto c = image.getPixelAt (x, y);
                n += (c.getAlpha() > 128 && c.getRed() > 200 && c.getBlue() < 120) ? 1 : 0;
            }
        return n;
    }

    int countInkedPixels (const juce::Image& image, int x0, int x1)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = x0; x < x1; ++x)
                n += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return n;
    }
}

TEST (LookAndFeel, ColourTable)
{
    VTLLookAndFeel lnf;
    const std::pair<int, juce::uint32> rows[] = {
        { juce::TextButton::buttonColourId, 0xff1f1f22 },
        { juce::TextButton::buttonOnColourId, 0xffd4a017 },
        { juce::TextButton::textColourOffId, 0xfff0e8d0 },
        { juce::TextButton::textColourOnId, 0xff0a0800 },
        { juce::TextEditor::backgroundColourId, 0xff181819 },
        { juce::TextEditor::textColourId, 0xfff0c040 },
        { juce::TextEditor::outlineColourId, 0xff45454b },
        { juce::TextEditor::focusedOutlineColourId, 0xffd4a017 },
        { juce::CaretComponent::caretColourId, 0xffd4a017 },
        { juce::Label::textColourId, 0xfff0e8d0 },
    };
    for (const auto& [id, argb] : rows)
        EXPECT_EQ (lnf.findColour (id), juce::Colour (argb)) << std::hex << id;

    // Everything else is still the base's dark scheme.
    EXPECT_EQ (lnf.findColour (juce::ScrollBar::thumbColourId),
               juce::LookAndFeel_V4().findColour (juce::ScrollBar::thumbColourId));
}

TEST (LookAndFeel, PlateColoursForEachState)
{
    VTLLookAndFeel lnf;
    juce::TextButton button ("X");
    button.setSize (100, 400);    // tall, so a pixel near an end is within 1 % of that end's stop

    struct Row { bool on, highlighted, down; juce::uint32 top, bottom; };
    const Row rows[] = {
        { false, false, false, 0xdb0c0b18, 0xe6070611 },
        { false, true,  false, 0xd91c1933, 0xe6070611 },
        { false, true,  true,  0xe6050510, 0xe6070611 },
        { false, false, true,  0xe6050510, 0xe6070611 },
        { true,  false, false, 0xfffdeec0, 0xff96660c },
        { true,  true,  false, 0xfffdeec0, 0xff96660c },
        { true,  true,  true,  0xfffdeec0, 0xff96660c },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String ("on ") + (row.on ? "1" : "0") + " hover " + (row.highlighted ? "1" : "0")
                      + " down " + (row.down ? "1" : "0"));
        button.setToggleState (row.on, juce::dontSendNotification);
        const auto image = paintBackground (lnf, button, row.highlighted, row.down);
        EXPECT_TRUE (near (image.getPixelAt (50, 4), juce::Colour (row.top), 4));
        EXPECT_TRUE (near (image.getPixelAt (50, 396), juce::Colour (row.bottom), 4));

        if (row.on)
        {
            // Middle stops of the lit plate and its solid light-gold border.
            EXPECT_TRUE (near (image.getPixelAt (50, (int) (0.5f + 0.45f * 399.0f)), juce::Colour (0xfff0c040), 4));
            EXPECT_TRUE (near (image.getPixelAt (50, (int) (0.5f + 0.70f * 399.0f)), juce::Colour (0xffd4a017), 4));
            EXPECT_TRUE (near (image.getPixelAt (0, 200), juce::Colour (0xfff0c040), 2));
        }
    }

    // The off border brightens under the mouse.
    button.setToggleState (false, juce::dontSendNotification);
    const auto plain = paintBackground (lnf, button, false, false).getPixelAt (0, 200);
    const auto hover = paintBackground (lnf, button, true, false).getPixelAt (0, 200);
    EXPECT_GT (hover.getRed(), plain.getRed() + 20);
}

TEST (LookAndFeel, CornerRadiusFollowsHeightUpToSix)
{
    EXPECT_FLOAT_EQ (VTLLookAndFeel::plateCornerRadius (19.0f), 4.18f);   // 20 px button
    EXPECT_FLOAT_EQ (VTLLookAndFeel::plateCornerRadius (39.0f), 6.0f);    // 40 px button
    EXPECT_FLOAT_EQ (VTLLookAndFeel::plateCornerRadius (0.0f), 0.0f);

    // And the painted plate really is rounder on the taller button: its corner
    // pixel stays empty while the short one's is partly covered.
    VTLLookAndFeel lnf;
    juce::TextButton shortButton, tallButton;
    shortButton.setSize (60, 20);
    tallButton.setSize (60, 40);
    shortButton.setToggleState (true, juce::dontSendNotification);
    tallButton.setToggleState (true, juce::dontSendNotification);
    const auto shortCorner = paintBackground (lnf, shortButton, false, false).getPixelAt (1, 1).getAlpha();
    const auto tallCorner = paintBackground (lnf, tallButton, false, false).getPixelAt (1, 1).getAlpha();
    EXPECT_GT (shortCorner, tallCorner);
}

TEST (LookAndFeel, ButtonFontIsBoldAndBounded)
{
    VTLLookAndFeel lnf;
    juce::TextButton button ("X");
    const std::pair<int, float> rows[] = { { 30, 10.0f }, { 60, 14.0f }, { 40, 11.2f }, { 0, 10.0f }, { 500, 14.0f } };
    for (const auto& [height, fontHeight] : rows)
    {
        const auto font = lnf.getTextButtonFont (button, height);
        EXPECT_FLOAT_EQ (font.getHeight(), fontHeight) << height;
        EXPECT_TRUE (font.isBold());
        EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    }

    // Reached through the button's interface too.
    juce::Button::LookAndFeelMethods& methods = lnf;
    juce::TextButton::LookAndFeelMethods& textMethods = lnf;
    (void) methods;
    EXPECT_FLOAT_EQ (textMethods.getTextButtonFont (button, 30).getHeight(), 10.0f);
}

TEST (LookAndFeel, WidthToFitText)
{
    VTLLookAndFeel lnf;
    juce::TextButton button ("SHOW FULL CHART");
    const auto width = lnf.getTextButtonWidthToFitText (button, 40);
    const auto textWidth = juce::Font (26.0f).getStringWidthFloat ("SHOW FULL CHART");
    EXPECT_GE (width, (int) std::ceil (textWidth) + 16 - 1);
    EXPECT_LE (width, (int) std::ceil (textWidth) + 16 + 1);

    button.setButtonText ({});
    EXPECT_EQ (lnf.getTextButtonWidthToFitText (button, 40), 16);

    // changeWidthToFitText goes through the override.
    button.setButtonText ("DONATE");
    button.setLookAndFeel (&lnf);
    button.setSize (10, 40);
    button.changeWidthToFitText();
    EXPECT_EQ (button.getWidth(), lnf.getTextButtonWidthToFitText (button, 40));
    button.setLookAndFeel (nullptr);
}

TEST (LookAndFeel, IconsFollowTheComponentId)
{
    VTLLookAndFeel lnf;
    juce::TextButton button ("OK");
    button.setSize (200, 24);    // area 192 x 20: text centred far from both ends

    const auto goldAt = [&] (const char* id, int x0, int x1)
    {
        button.setComponentID (id);
        return countGoldPixels (paintText (lnf, button), x0, x1);
    };

    // "qmark": a circle in the 28 px strip at the left (x 4..32); "donate": the
    // looped cross in the 30 px strip at the right (x 166..196).
    EXPECT_GT (goldAt ("qmark", 4, 32), 20);
    EXPECT_EQ (goldAt ("qmark", 166, 196), 0);
    EXPECT_GT (goldAt ("donate", 166, 196), 20);
    EXPECT_EQ (goldAt ("donate", 4, 32), 0);
    for (const char* id : { "", "Qmark", "donate " })
    {
        EXPECT_EQ (goldAt (id, 0, 200), 0) << "'" << id << "'";
    }

    // The qmark circle is centred in its strip: 18 px across, from x 9 to 27.
    button.setComponentID ("qmark");
    const auto image = paintText (lnf, button);
    EXPECT_EQ (countInkedPixels (image, 0, 8), 0);
    EXPECT_GT (countInkedPixels (image, 9, 12), 0);
    EXPECT_GT (countInkedPixels (image, 25, 28), 0);
    EXPECT_EQ (countInkedPixels (image, 29, 33), 0);

    // Lit, the icon turns dark.
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (goldAt ("qmark", 4, 32), 0);
    EXPECT_GT (countInkedPixels (paintText (lnf, button), 4, 32), 20);
}

TEST (LookAndFeel, TextMovesOutOfTheIconStrip)
{
    VTLLookAndFeel lnf;
    // Long text fills whatever width it is given, so where it starts shows
    // where its area starts.
    juce::TextButton button ("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    button.setSize (160, 24);

    const auto firstInkedColumn = [&] (const char* id)
    {
        button.setComponentID (id);
        const auto image = paintText (lnf, button);
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
            {
                const auto c = image.getPixelAt (x, y);
                if (c.getAlpha() > 0 && c.getBlue() > 150)    // cream text, not the gold icon
                    return x;
            }
        return -1;
    };

    EXPECT_LE (firstInkedColumn (""), 6);
    EXPECT_GE (firstInkedColumn ("qmark"), 32);

    // Too narrow for any text: the text area is empty and no text is drawn
    // (an icon is still drawn from its zero-width strip).
    const auto creamPixels = [] (const juce::Image& image)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += (image.getPixelAt (x, y).getAlpha() > 0 && image.getPixelAt (x, y).getBlue() > 150) ? 1 : 0;
        return n;
    };
    for (int width : { 8, 5 })
    {
        button.setSize (width, 24);
        button.setComponentID ({});
        EXPECT_EQ (countInkedPixels (paintText (lnf, button), 0, width), 0) << width;
        for (const char* id : { "qmark", "donate" })
        {
            button.setComponentID (id);
            EXPECT_EQ (creamPixels (paintText (lnf, button)), 0) << width << " " << id;
        }
    }
}

TEST (LookAndFeel, TextBoxFillAndOutline)
{
    VTLLookAndFeel lnf;
    juce::TextEditor box;
    box.setSize (120, 40);

    juce::Image image (juce::Image::ARGB, 120, 40, true);
    {
        juce::Graphics g (image);
        lnf.fillTextEditorBackground (g, 120, 40, box);
    }
    EXPECT_TRUE (near (image.getPixelAt (60, 20), juce::Colour (0xd2161318), 2));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);          // rounded corner, radius 5

    {
        juce::Graphics g (image);
        lnf.drawTextEditorOutline (g, 120, 40, box);
    }
    // Unfocused: the grey outline over the fill.
    const auto edge = image.getPixelAt (0, 20);
    EXPECT_GT (edge.getAlpha(), 200);
    EXPECT_NEAR (edge.getRed(), edge.getBlue(), 12);
}
