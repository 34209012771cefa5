#include "EditorHarness.h"
#include "PaintTestSupport.h"

#include <gtest/gtest.h>

// What the window shows when only the regions the editor asks to repaint are
// drawn again, painted as JUCE's window on Linux paints them, compared with
// painting the whole window afresh. The footer highlight follows the real
// pointer, so these run with a display.
namespace
{
    void movePointerTo (juce::Point<int> p)
    {
        juce::Desktop::setMousePosition (p);
    }

    // Runs a user's session and checks after every step that the screen
    // matches a whole-window paint.
    void followASession (EditorHarness::Background background)
    {
        movePointerTo ({ 1900, 1000 });
        EditorHarness h (0, "315", background);
        RepaintedScreen screen (h);
        const auto path = background == EditorHarness::Background::image ? "image: " : "night scene: ";

        auto check = [&] (const juce::String& step)
        {
            screen.update();
            const auto whole = h.paintWhole();
            const auto corners = painttest::roundedCorners (h.frequencyBox().getBounds());
            const auto d = painttest::compare (screen.picture(), whole, {}, corners);
            EXPECT_LE (d.largest, painttest::tolerance) << path << step << " at " << d.first.toString();
            for (const auto& corner : corners)
            {
                const auto c = painttest::compare (screen.picture(), whole, corner);
                EXPECT_LE (c.largest, painttest::roundedCornerTolerance) << path << step << " at " << c.first.toString();
            }
        };

        for (int i = 0; i < 3; ++i)
        {
            h.sendMovingFrame();
            h.tick();
            check ("tick with a frame");
        }
        h.tick (2);
        check ("ticks without frames");

        const auto footer = h.view().solfeggioAreas();
        movePointerTo (footer[2].getCentre());
        h.tick();
        check ("pointer onto a footer label");
        movePointerTo (footer[3].getTopLeft());
        h.tick();
        check ("pointer onto the next label");
        movePointerTo ({ 5, 5 });
        h.tick();
        check ("pointer away");

        h.click (h.keyButton (5));
        check ("key clicked");
        h.sendMovingFrame();
        h.tick();
        check ("tick after the click");

        h.frequencyBox().selectAll();
        h.type ("2.5k");
        check ("typing");
        h.tick (4);
        check ("finder after the pause");

        h.click (h.button ("Clear"));
        check ("key cleared");
        h.tick();
        check ("tick without a key");

        h.click (h.keyButton (11));
        for (auto [w, hgt] : { std::pair { 1669, 1600 }, std::pair { 585, 560 } })
        {
            screen.resize (w, hgt);
            for (int i = 0; i < 3; ++i)
            {
                h.sendMovingFrame();
                h.tick();
                check (juce::String ("tick at ") + juce::String (w) + "x" + juce::String (hgt));
            }
            movePointerTo (h.view().solfeggioAreas()[0].getCentre());
            h.tick();
            check (juce::String ("pointer at ") + juce::String (w) + "x" + juce::String (hgt));
        }
        movePointerTo ({ 1900, 1000 });
    }
}

TEST (Repaint, ScreenMatchesTheWholePaintThroughASessionOnTheImage)
{
    followASession (EditorHarness::Background::image);
}

TEST (Repaint, ScreenMatchesTheWholePaintThroughASessionOnTheNightScene)
{
    followASession (EditorHarness::Background::nightScene);
}

// Between ticks only the breathing rim and a new frame's curves change on the
// image background; where nothing changes nothing is repainted.
TEST (Repaint, TicksRepaintOnlyWhatChanges)
{
    movePointerTo ({ 1900, 1000 });
    {
        EditorHarness h (-1, "315");
        RepaintedScreen screen (h);
        h.tick (3);
        EXPECT_TRUE (screen.update().isEmpty()) << "no key, no frame";

        h.sendMovingFrame();
        h.tick();
        const auto withFrame = screen.update();
        juce::RectangleList<int> curves;
        for (int i = 0; i < 3; ++i)
            curves.add (h.curve (i).getBounds());
        EXPECT_EQ (withFrame.getBounds(), curves.getBounds());

        // The same frame again: the curves would not change.
        h.processor.spectrumReady = true;
        h.tick();
        EXPECT_TRUE (screen.update().isEmpty()) << "a frame equal to the last";
    }

    {
        EditorHarness h (3, "315");
        RepaintedScreen screen (h);
        h.tick();
        const auto region = screen.update();
        const auto button = h.keyButton (3).getBounds();
        EXPECT_TRUE (vantrel::keyGlowReach (button).contains (region.getBounds()));
        // Far less than the window: the rim, not the button's lit middle.
        EXPECT_FALSE (region.containsPoint (button.getCentre()));
    }
}

// The highlight follows the pointer as the timer last found it, whole pixels
// inside the label's area, the right and bottom edges outside.
TEST (Repaint, FooterHighlightFollowsThePointerAtEachTick)
{
    EditorHarness h;
    const auto area = h.view().solfeggioAreas()[0];

    auto brightness = [&] (juce::Point<int> pointer)
    {
        movePointerTo (pointer);
        h.tick();
        const auto picture = h.paintWhole();
        int sum = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                sum += picture.getPixelAt (x, y).getGreen();
        return sum;
    };

    // Lit, the label's text outshines the background it lies on.
    const auto outside = brightness ({ 1900, 1000 });
    const auto lit = outside * 5 / 4;
    EXPECT_GT (brightness (area.getCentre()), lit);
    EXPECT_GT (brightness (area.getTopLeft()), lit);
    EXPECT_EQ (brightness ({ area.getRight(), area.getCentreY() }), outside);
    EXPECT_GT (brightness ({ area.getRight() - 1, area.getCentreY() }), lit);
    EXPECT_EQ (brightness ({ area.getCentreX(), area.getBottom() }), outside);
    movePointerTo ({ 1900, 1000 });
}
