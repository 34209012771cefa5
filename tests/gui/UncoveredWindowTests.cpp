// What the user sees on a real X display, read back from the X server, when a
// window of this process that covered the editor goes away, and when a click
// arrives: no pointer motion or other input follows to wake the app up.
#include "EditorHarness.h"
#include "PaintTestSupport.h"

#include <gtest/gtest.h>

// After gtest: the X headers' macros would clash with its names.
#include "XServerScreen.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iostream>
#include <thread>

namespace
{
    constexpr int trials = 20;
    constexpr double deadlineMs = 100.0;
    constexpr double giveUpMs = 1500.0;


    double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

    // A plain opaque window of the same process, in a colour the editor never shows.
    class PlainCover final : public juce::Component
    {
    public:
        PlainCover() { setOpaque (true); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::magenta); }
    };

    juce::DocumentWindow* visibleChartWindow()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = dynamic_cast<juce::DocumentWindow*> (desktop.getComponent (i)))
                if (window->isVisible() && window->getName().startsWith ("Frequency Chart"))
                    return window;
        return nullptr;
    }

    struct Delays
    {
        std::vector<double> ms;

        int withinDeadline() const
        {
            return (int) std::count_if (ms.begin(), ms.end(), [] (double t) { return t <= deadlineMs; });
        }

        juce::String summary() const
        {
            const auto shown = [] (double t) { return t >= giveUpMs ? "over " + juce::String (giveUpMs, 0)
                                                                    : juce::String (juce::roundToInt (t)); };
            auto sorted = ms;
            std::sort (sorted.begin(), sorted.end());
            juce::StringArray inTurn;
            for (auto t : ms)
                inTurn.add (shown (t));

            return juce::String (withinDeadline()) + " of " + juce::String ((int) ms.size()) + " within "
                 + juce::String (deadlineMs, 0) + " ms, median " + shown (sorted[sorted.size() / 2]) + " ms, max "
                 + shown (sorted.back()) + " ms (in turn: " + inTurn.joinIntoString (" ") + ")";
        }
    };

    // The screen over the editor while another window covers it, against what
    // the editor showed before.
    struct CoveredArea
    {
        xscreen::Pixels before, covered;

        // A pixel still shows the covering window where it has the covering
        // window's colour and not the editor's.
        bool showsTheCover (const xscreen::Pixels& now) const
        {
            for (size_t i = 0; i < now.rgb.size(); ++i)
                if (now.rgb[i] == covered.rgb[i] && xscreen::levelsApart (now.rgb[i], before.rgb[i]) > painttest::tolerance)
                    return true;
            return false;
        }

        int pixelsUnlikeTheEditor (const xscreen::Pixels& now) const
        {
            int count = 0;
            for (size_t i = 0; i < now.rgb.size(); ++i)
                count += xscreen::levelsApart (now.rgb[i], before.rgb[i]) > painttest::tolerance ? 1 : 0;
            return count;
        }
    };

    struct WindowSize { int width, height; juce::Point<int> position; };

    std::string nameOf (const ::testing::TestParamInfo<WindowSize>& info)
    {
        return std::to_string (info.param.width) + "x" + std::to_string (info.param.height);
    }

    // Without a window manager the chart window opens centred on the screen,
    // so the small editor sits wholly under it and the large one around it.
    const auto sizes = ::testing::Values (WindowSize { 751, 720, { 585, 490 } }, WindowSize { 1669, 1600, { 100, 50 } });

    // The editor alone on the desktop, key C and "315" showing, so the glow
    // ticks; the pointer rests off every window of the process.
    class OnTheScreen : public ::testing::TestWithParam<WindowSize>
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (screen.isOpen() && watcher.isOpen());
            const auto size = GetParam();
            editorArea = { size.position.x, size.position.y, size.width, size.height };
            ASSERT_TRUE (screen.screenArea().contains (editorArea.expanded (8)))
                << "the screen must hold the whole window: " << screen.screenArea().toString();

            harness.editor().setSize (size.width, size.height);
            harness.showOnDesktop (size.position);
            harness.letTimerRun();
            screen.movePointerTo (screen.screenArea().getBottomRight() - juce::Point<int> (4, 4));
            EditorHarness::pumpMessages (300);
        }

        void TearDown() override
        {
            harness.closeWindow();
            EditorHarness::pumpMessages (50);
        }

        // Pixels of the window that stray from a whole paint of the editor by
        // more than they may. The glow is held still while they are read.
        int pixelsOffTheWholePaint (juce::String& first)
        {
            auto& editor = harness.editor();
            const auto interval = editor.getTimerInterval();
            editor.stopTimer();
            EditorHarness::pumpMessages (120);

            const auto shown = screen.read (editorArea);
            const auto painted = xscreen::Pixels::of (harness.paintWhole());
            editor.startTimer (interval);

            // Levels per colour channel a repainted pixel may stray from a
            // whole paint.
            const auto corners = painttest::roundedCorners (harness.frequencyBox().getBounds());
            const auto toleranceAt = [&] (int x, int y)
            {
                return corners.containsPoint (juce::Point<int> (x, y)) ? painttest::roundedCornerTolerance
                                                                       : painttest::tolerance;
            };

            int off = 0;
            for (int y = 0; y < shown.height; ++y)
                for (int x = 0; x < shown.width; ++x)
                    if (const auto d = xscreen::levelsApart (shown.at (x, y), painted.at (x, y));
                        d > toleranceAt (x, y) && off++ == 0)
                        first << x << "," << y << ": " << d << " levels";
            return off;
        }

        // Shows a window over the editor, takes it away, and returns how long
        // the screen went on showing any of its pixels there. The screen is
        // watched from another thread, so that reading it holds up nothing
        // on the message thread.
        double staleTimeAfter (const std::function<juce::Rectangle<int>()>& show, const std::function<void()>& takeAway,
                               juce::Rectangle<int>& uncovered)
        {
            const auto before = screen.read (editorArea);
            const auto area = show().getIntersection (editorArea);
            uncovered = area - editorArea.getPosition();
            if (area.isEmpty())
            {
                ADD_FAILURE() << "the covering window does not reach the editor";
                return giveUpMs;
            }

            CoveredArea cover;
            cover.before = before.crop (uncovered);

            // Until the covering window shows, and shows still.
            const int plainlyThere = area.getWidth() * area.getHeight() / 10;
            for (const auto start = nowMs(); nowMs() - start < giveUpMs;)
            {
                EditorHarness::pumpMessages (20);
                auto now = screen.read (area);
                const bool steady = now.rgb == cover.covered.rgb;
                cover.covered = std::move (now);
                if (steady && cover.pixelsUnlikeTheEditor (cover.covered) > plainlyThere)
                    break;
            }
            EXPECT_GT (cover.pixelsUnlikeTheEditor (cover.covered), plainlyThere) << "the covering window never showed";

            watcher.read (area);    // its first read sets up shared memory: not on the clock
            takeAway();
            const auto start = nowMs();
            std::atomic<double> cleanAfter { giveUpMs };
            std::atomic<bool> watching { true };
            std::thread watch ([&]
            {
                while (nowMs() - start < giveUpMs)
                {
                    if (! cover.showsTheCover (watcher.read (area)))
                    {
                        cleanAfter = nowMs() - start;
                        break;
                    }
                    // Leaves the server time for the app's own requests.
                    std::this_thread::sleep_for (std::chrono::milliseconds (3));
                }
                watching = false;
            });

            while (watching)
                EditorHarness::pumpMessages (5);
            watch.join();
            return cleanAfter;
        }

        void expectCleanAfterEachTrial (const char* what, const std::function<juce::Rectangle<int>()>& show,
                                        const std::function<void()>& takeAway)
        {
            Delays delays;
            for (int trial = 0; trial < trials; ++trial)
            {
                juce::Rectangle<int> uncovered;
                delays.ms.push_back (staleTimeAfter (show, takeAway, uncovered));

                juce::String first;
                EXPECT_EQ (pixelsOffTheWholePaint (first), 0) << what << ", trial " << trial << ", first at " << first;
            }

            const auto report = juce::String (what) + " gone from " + juce::String (editorArea.getWidth()) + "x"
                              + juce::String (editorArea.getHeight()) + ": clean " + delays.summary();
            std::cout << "[ stale    ] " << report << std::endl;
            EXPECT_EQ (delays.withinDeadline(), trials) << report;
        }

        xscreen::Connection screen;     // message thread
        xscreen::Connection watcher;    // the watching thread
        juce::Rectangle<int> editorArea;
        EditorHarness harness { 0, "315" };
    };

    using UncoveredEditor = OnTheScreen;
    using ClickedEditor = OnTheScreen;
}

TEST_P (UncoveredEditor, PlainWindowOfTheProcessGoesAway)
{
    std::unique_ptr<PlainCover> cover;
    expectCleanAfterEachTrial (
        "plain window",
        [&]
        {
            cover = std::make_unique<PlainCover>();
            cover->setBounds (editorArea);
            cover->addToDesktop (0);
            cover->setVisible (true);
            return cover->getScreenBounds();
        },
        [&] { cover.reset(); });
}

TEST_P (UncoveredEditor, ChartWindowCloses)
{
    auto& chartButton = harness.button ("SHOW FULL CHART");

    expectCleanAfterEachTrial (
        "chart window",
        [&]
        {
            chartButton.triggerClick();
            // The button shows itself pressed for a moment after a click;
            // the whole paint it is compared with must not catch it so.
            for (int i = 0; i < 100 && (visibleChartWindow() == nullptr || chartButton.isDown()); ++i)
                EditorHarness::pumpMessages (5);
            auto* chart = visibleChartWindow();
            return chart != nullptr ? chart->getScreenBounds() : juce::Rectangle<int>();
        },
        []
        {
            if (auto* chart = visibleChartWindow())
                chart->closeButtonPressed();
        });
}

INSTANTIATE_TEST_SUITE_P (Sizes, UncoveredEditor, sizes, nameOf);

// Press and release through the X server's input, on a key button, while the
// glow of the selected key ticks.
TEST_P (ClickedEditor, ClickReachesTheEditorWhileTheGlowTicks)
{
    ASSERT_TRUE (screen.hasXTest());

    struct Timing { const char* name; bool tickRightAfter; };
    for (const auto timing : { Timing { "at any moment", false }, Timing { "just before a tick", true } })
    {
        Delays delays;
        for (int trial = 0; trial < trials; ++trial)
        {
            const int key = trial % 2 == 0 ? 2 : 4;
            screen.movePointerTo (harness.keyButton (key).getScreenBounds().getCentre());
            EditorHarness::pumpMessages (150);
            ASSERT_NE (harness.processor.getSelectedKey(), key);

            screen.click();     // returns once the click waits on the app's connection
            const auto start = nowMs();
            // A tick that starts now reads the pointer, and the click with it,
            // off the connection.
            if (timing.tickRightAfter)
                harness.tick();

            while (harness.processor.getSelectedKey() != key && nowMs() - start < giveUpMs)
                EditorHarness::pumpMessages (1);
            delays.ms.push_back (harness.processor.getSelectedKey() == key ? nowMs() - start : giveUpMs);
        }

        const auto report = juce::String ("click ") + timing.name + " on " + juce::String (editorArea.getWidth()) + "x"
                          + juce::String (editorArea.getHeight()) + ": reached the editor " + delays.summary();
        std::cout << "[ delay    ] " << report << std::endl;
        EXPECT_EQ (delays.withinDeadline(), trials) << report;
    }
}

INSTANTIATE_TEST_SUITE_P (Sizes, ClickedEditor, sizes, nameOf);
