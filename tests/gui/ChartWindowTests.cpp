// The chart window as the editor drives it: real desktop windows under Xvfb.
#include "EditorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Rounds to the nearest pixel: 434 units at scale 0.55 is 238.7, giving 239, as in the scaling
    // cases.
    int scaled (int units, float scale) { return (int) std::round ((float) units * scale); }

    struct ChartWindowTest : ::testing::Test
    {
        EditorHarness h;

        void clickKey (int key)  { h.click (h.keyButton (key)); }
        void clickClear()        { h.click (h.button ("Clear")); }
        void clickChart()        { h.click (h.button ("SHOW FULL CHART")); }

        // The chart window as the user finds it: on the desktop, shown or not.
        static ChartWindow* chartOnDesktop()
        {
            // Returns the first ChartWindow among the desktop's top-level components, or nullptr
            // when there is none.
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* chart = dynamic_cast<ChartWindow*> (desktop.getComponent (i)))
                    return chart;
            return nullptr;
        }

        ChartWindow& openChart()
        {
            // The chart found on the desktop must be the same object the view holds.
            clickChart();
            auto* chart = chartOnDesktop();
            EXPECT_NE (chart, nullptr);
            EXPECT_EQ (h.view().chartWindow(), chart);
            return *chart;
        }

        // The window's children, found in the component tree.
        static juce::Viewport& viewportOf (ChartWindow& window)
        {
            // A reference dynamic_cast throws std::bad_cast if the content is not a Viewport,
            // failing the test.
            return dynamic_cast<juce::Viewport&> (*window.getContentComponent());
        }

        static ChartContent& chartOf (ChartWindow& window)
        {
            return dynamic_cast<ChartContent&> (*viewportOf (window).getViewedComponent());
        }

        static void expectShows (ChartWindow& window, int key, const char* title)
        {
            const auto& content = chartOf (window);
            EXPECT_EQ (window.getName(), title);
            EXPECT_EQ (content.getKeyIndex(), key);
            // The expected height is the base height for one key or all keys times the chart's
            // scale, rounded.
            EXPECT_EQ (content.getHeight(),
                       scaled (key < 0 ? ChartContent::allKeysHeight : ChartContent::oneKeyHeight, content.getChartScale()));
        }
    };
}

TEST (ChartWindowTitle, NamesTheKeyOrAllKeys)
{
    EXPECT_EQ (ChartWindow::titleFor (-1), "Frequency Chart  |  All Keys");
    EXPECT_EQ (ChartWindow::titleFor (0), "Frequency Chart  |  C Major");
    EXPECT_EQ (ChartWindow::titleFor (9), "Frequency Chart  |  A Major");
    EXPECT_EQ (ChartWindow::titleFor (10), "Frequency Chart  |  A#/Bb Major");
}

TEST (ChartWindowSize, FollowsTheUserAreaWithinTheCaps)
{
    struct Case { std::optional<juce::Rectangle<int>> userArea; int width, height; };
    // The cases fit the window in the user area less 80 on each axis, capped at 1100 by 760: 1024
    // x 640 gives 944 x 560, 1280 x 720 gives 1100 x 640, and no display falls back to the caps.
    const Case cases[] {
        { juce::Rectangle<int> (0, 25, 1440, 875), 1100, 760 },
        { juce::Rectangle<int> (0, 0, 1280, 720), 1100, 640 },
        { juce::Rectangle<int> (0, 0, 1024, 640), 944, 560 },
        { std::nullopt, 1100, 760 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ChartWindow::initialSize (c.userArea), juce::Point<int> (c.width, c.height))
            << (c.userArea ? c.userArea->toString() : juce::String ("no display"));
}

TEST_F (ChartWindowTest, FirstClickWithoutAKeyShowsAllKeys)
{
    ASSERT_EQ (h.view().chartWindow(), nullptr);
    ASSERT_EQ (chartOnDesktop(), nullptr);
    ASSERT_EQ (h.view().selectedKey(), -1);
    auto& window = openChart();

    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (window.isOnDesktop());
    EXPECT_EQ (window.getParentComponent(), nullptr);
    expectShows (window, -1, "Frequency Chart  |  All Keys");

    // Built as a native, resizable window around a viewport it does not own.
    EXPECT_TRUE (window.isUsingNativeTitleBar());
    EXPECT_TRUE (window.isResizable());
    auto* viewport = dynamic_cast<juce::Viewport*> (window.getContentComponent());
    ASSERT_NE (viewport, nullptr);
    EXPECT_NE (dynamic_cast<ChartContent*> (viewport->getViewedComponent()), nullptr);
    EXPECT_EQ (window.getBackgroundColour(), juce::Colour (0xff1f1f22));

    auto* limits = window.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 560);
    EXPECT_EQ (limits->getMinimumHeight(), 360);
    EXPECT_EQ (limits->getMaximumWidth(), 2400);
    EXPECT_EQ (limits->getMaximumHeight(), 1600);

    // The test display's screen hits both caps.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    // The expectation comes from the same initialSize the window uses, and the window is centred
    // in the user area.
    const auto expected = ChartWindow::initialSize (display->userArea);
    EXPECT_EQ (window.getWidth(), expected.x);
    EXPECT_EQ (window.getHeight(), expected.y);
    EXPECT_EQ (window.getBounds().getCentre(), display->userArea.getCentre());

    // The tall chart gets a vertical scroll bar and fills the visible width.
    EXPECT_TRUE (viewport->getVerticalScrollBar().isVisible());
    EXPECT_FALSE (viewport->getHorizontalScrollBar().isVisible());
    // The vertical bar is shown, so the visible width is the window width less its thickness.
    const int visibleWidth = viewport->getMaximumVisibleWidth();
    EXPECT_EQ (visibleWidth, window.getWidth() - viewport->getScrollBarThickness());
    // The chart is drawn at 1076 units wide, so a 1076-pixel view gives scale 1.
    EXPECT_FLOAT_EQ (chartOf (window).getChartScale(), (float) visibleWidth / 1076.0f);
    EXPECT_EQ (chartOf (window).getWidth(), visibleWidth);
}

TEST_F (ChartWindowTest, FirstClickWithAKeyShowsThatKey)
{
    clickKey (9);
    auto& window = openChart();

    EXPECT_TRUE (window.isVisible());
    expectShows (window, 9, "Frequency Chart  |  A Major");
    EXPECT_FALSE (viewportOf (window).getVerticalScrollBar().isVisible());
    // One key needs no vertical bar, so the chart takes the full window width.
    EXPECT_EQ (chartOf (window).getWidth(), window.getWidth());
}

TEST_F (ChartWindowTest, ScalesTheChartToTheVisibleWidth)
{
    clickKey (0);
    auto& window = openChart();
    auto& viewport = viewportOf (window);
    const auto& content = chartOf (window);
    const int scrollBar = viewport.getScrollBarThickness();

    struct Case { int key, windowWidth; float scale; int width, height; };
    // All-keys cases add the scroll bar thickness so the visible width matches the one-key rows.
    // At 560 the width ratio would be about 0.52, but the scale stays at 0.55, giving 1076 * 0.55
    // = 591.8, or 592 wide, and 5004 * 0.55 = 2752.2, or 2752 tall.
    const Case cases[] {
        { 0, 1076, 1.0f, 1076, 434 },
        { 0, 2152, 2.0f, 2152, 868 },
        { -1, 2152 + scrollBar, 2.0f, 2152, 10008 },
        { -1, 1076 + scrollBar, 1.0f, 1076, 5004 },
        // At the narrowest the chart stays at 0.55, wider than the view.
        { 0, 560, 0.55f, 592, 239 },
        { -1, 560, 0.55f, 592, 2752 },
    };

    for (const auto& c : cases)
    {
        window.updateKey (c.key);
        // The height stays at 1000, so a one-key chart up to 868 tall needs no vertical bar and
        // the visible width equals the window width.
        window.setSize (c.windowWidth, 1000);
        EXPECT_FLOAT_EQ (content.getChartScale(), c.scale) << c.key << " at " << c.windowWidth;
        EXPECT_EQ (content.getWidth(), c.width) << c.key << " at " << c.windowWidth;
        EXPECT_EQ (content.getHeight(), c.height) << c.key << " at " << c.windowWidth;
        // Even at 0.55, where the chart is wider than the view, no horizontal bar appears.
        EXPECT_FALSE (viewport.getHorizontalScrollBar().isVisible());
    }

    // A key change keeps the scale and the width.
    window.updateKey (0);
    window.setSize (2152, 1000);
    // Only the key changes here; the scale set by the 2152 width carries over to the all-keys
    // chart.
    window.updateKey (-1);
    EXPECT_FLOAT_EQ (content.getChartScale(), 2.0f);
    EXPECT_EQ (content.getWidth(), 2152);
    EXPECT_EQ (content.getHeight(), 10008);
}

TEST_F (ChartWindowTest, FollowsKeyClicksWhileHiddenAndComesBackOnClick)
{
    clickKey (2);
    auto& window = openChart();
    expectShows (window, 2, "Frequency Chart  |  D Major");
    // The window is moved and resized so the test can check that showing it again keeps these
    // bounds.
    window.setBounds (100, 120, 900, 500);
    const auto bounds = window.getBounds();

    // Closing only hides the window; the view still holds the same object.
    window.closeButtonPressed();
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (h.view().chartWindow(), &window);

    // A key clicked while hidden shows at once in the hidden window.
    clickKey (4);
    expectShows (window, 4, "Frequency Chart  |  E Major");
    EXPECT_FALSE (window.isVisible());

    clickChart();
    EXPECT_EQ (h.view().chartWindow(), &window);
    EXPECT_TRUE (window.isVisible());
    EXPECT_EQ (window.getBounds(), bounds);
    expectShows (window, 4, "Frequency Chart  |  E Major");

    // Clicks while visible: a key follows at once, the chart button keeps it shown.
    clickKey (10);
    expectShows (window, 10, "Frequency Chart  |  A#/Bb Major");
    clickChart();
    EXPECT_TRUE (window.isVisible());
    EXPECT_EQ (h.view().chartWindow(), &window);
}

TEST_F (ChartWindowTest, ClearKeepsTheChartUntilTheNextChartClick)
{
    clickKey (2);
    auto& window = openChart();

    // Clear leaves the shown key; only the next chart click switches to all keys.
    clickClear();
    expectShows (window, 2, "Frequency Chart  |  D Major");

    clickChart();
    expectShows (window, -1, "Frequency Chart  |  All Keys");
    EXPECT_TRUE (viewportOf (window).getVerticalScrollBar().isVisible());
}

TEST_F (ChartWindowTest, WindowGoesWithTheEditor)
{
    // Both a shown and a hidden window must be deleted with the editor; reopen gives a fresh
    // editor each round.
    for (bool hideFirst : { false, true })
    {
        h.reopen();
        juce::Component::SafePointer<ChartWindow> window (&openChart());
        if (hideFirst)
            window->closeButtonPressed();

        h.closeWindow();
        // A null SafePointer means the window was deleted.
        EXPECT_EQ (window.getComponent(), nullptr) << hideFirst;
    }
}

TEST_F (ChartWindowTest, ShowsTheBackgroundBelowAShortChart)
{
    clickKey (0);
    auto& window = openChart();
    // At scale 1 the one-key chart is 434 tall, so the lower part of a 700-tall window shows the
    // window's own background.
    window.setSize (1076, 700);

    const auto snapshot = window.createComponentSnapshot (window.getLocalBounds());
    EXPECT_EQ (snapshot.getPixelAt (500, 600), juce::Colour (0xff1f1f22));
    EXPECT_EQ (snapshot.getPixelAt (1070, 20), juce::Colour (0xff1a1800));
}
