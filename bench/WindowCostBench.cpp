// What the open window costs the host's process: the real editor inside a
// host-like window on a real X display (Xvfb in CI), key C and "315" showing,
// the pointer away from the footer, and a new spectrum frame for every timer
// tick as during playback. Each run lets the message loop go for a few
// seconds and reads the process's CPU time, so 'cpuPercent' is a share of one
// core. Beside the window as it ships:
//  - Floor: JUCE's own cost, a bare window of the same size with a timer at
//    the same rate and the processor playing alike, which the window's cost
//    is measured above;
//  - Idle: the editor with nothing to redraw (no key, no audio);
//  - WholeRepaint: the whole window repainted on every tick as well, from a
//    timer of the benchmark's own, the baseline for the ratios at the end;
//  - Buffered / Unbuffered: every child but the live curves kept in an image
//    of JUCE's (Component::setBufferedToImage), or none; as shipped, only the
//    result cards under the curves keep one;
//  - Scale2: on a display of scale 2 (JUCE's global scale factor).
// Without a display the benchmarks report an error and measure nothing.
#include "EditorHarness.h"
#include "JuceLinuxInternals.h"
#include "Ratios.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <memory>
#include <thread>


namespace
{
    constexpr double measuredSeconds = 3.0;

    void runMessageLoopFor (double seconds)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + 1000.0 * seconds;
        // JUCE's own blocking wait for the next message, as a host's message
        // loop blocks: the harness's pump wakes on a timeout as well, which
        // would cost more than some of what is measured here. A message at
        // least every tick wakes the wait.
        while (juce::Time::getMillisecondCounterHiRes() < end)
            juce::dispatchNextMessageOnSystemQueue (false);
    }

    double processCpuSeconds()
    {
        timespec ts {};
        clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &ts);
        return (double) ts.tv_sec + 1.0e-9 * (double) ts.tv_nsec;
    }

    // Plays a test signal into the processor on a thread of its own, one
    // frame's worth of samples every 30 ms, so that a frame waits at every tick.
    class Player
    {
    public:
        explicit Player (VantrelAudioProcessor& p) : processor (p), thread ([this] { run(); }) {}

        ~Player()
        {
            stop = true;
            thread.join();
        }

    private:
        void run()
        {
            // A chord over soft noise, its loudness drifting from block to
            // block: every frame differs.
            juce::AudioBuffer<float> chord (1, 2048), buffer (2, 2048);
            for (int i = 0; i < chord.getNumSamples(); ++i)
            {
                const auto t = (double) i / 48000.0;
                chord.setSample (0, i, (float) (std::sin (2.0 * juce::MathConstants<double>::pi * 315.0 * t)
                                                + 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 2500.0 * t)));
            }

            juce::MidiBuffer midi;
            juce::Random random (7);
            int block = 0;

            while (! stop)
            {
                const auto drift = 0.3f + 0.25f * std::sin (0.05f * (float) block++);
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                {
                    const auto s = drift * chord.getSample (0, i) + 0.02f * (random.nextFloat() - 0.5f);
                    buffer.setSample (0, i, s);
                    buffer.setSample (1, i, s);
                }
                processor.processBlock (buffer, midi);
                std::this_thread::sleep_for (std::chrono::milliseconds (30));
            }
        }

        VantrelAudioProcessor& processor;
        std::atomic<bool> stop { false };
        std::thread thread;
    };

    // The editor as a host shows it: the content of a window of the host's.
    class HostWindow final : public juce::DocumentWindow
    {
    public:
        explicit HostWindow (juce::Component& editor)
            : juce::DocumentWindow ("Vantrel", juce::Colours::black, 0, true)
        {
            setUsingNativeTitleBar (true);
            setContentNonOwned (&editor, true);
            setTopLeftPosition (0, 0);
            setVisible (true);
        }
    };

    // The baseline: the whole window repainted on every tick of the editor's.
    class WholeWindowRepaints final : private juce::Timer
    {
    public:
        explicit WholeWindowRepaints (juce::Component& c) : editor (c) { startTimer (33); }

    private:
        void timerCallback() override    { editor.repaint(); }
        juce::Component& editor;
    };

    // JUCE's floor: a bare window of the same size whose content paints
    // nothing, with a timer at the editor's rate that does nothing.
    class BareContent final : public juce::Component, private juce::Timer
    {
    public:
        BareContent (int w, int h)
        {
            setSize (w, h);
            startTimer (33);
        }

    private:
        void timerCallback() override {}
    };

    bool hasDisplay (benchmark::State& state)
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        {
            state.SkipWithError ("needs an X display (run it under xvfb-run)");
            return false;
        }
        return true;
    }

    // The message loop left to run, settled first so that caches are full.
    void measure (benchmark::State& state)
    {
        runMessageLoopFor (0.6);

        double cpu = 0.0;
        for (auto _ : state)
        {
            const auto start = processCpuSeconds();
            runMessageLoopFor (measuredSeconds);
            cpu = processCpuSeconds() - start;
        }
        state.counters["cpuPercent"] = 100.0 * cpu / measuredSeconds;
    }

    int heightFor (int width) { return width == 751 ? 720 : 1600; }

    enum class Content { live, idle };
    enum class Children { asShipped, buffered, unbuffered };

    struct Case
    {
        bool withImage = true;
        Content content = Content::live;
        bool wholeRepaint = false;
        Children children = Children::asShipped;
        float scale = 1.0f;
    };

    void windowCost (benchmark::State& state, Case c)
    {
        if (! hasDisplay (state))
            return;

        const int w = (int) state.range (0);
        const auto live = c.content == Content::live;
        juce::Desktop::getInstance().setGlobalScaleFactor (c.scale);
        // Away from the footer, whose labels light up under the pointer.
        juce::Desktop::setMousePosition ({ 5000, 5000 });
        {
            EditorHarness harness (live ? 0 : -1, "315",
                                   c.withImage ? EditorHarness::Background::image : EditorHarness::Background::nightScene);
            auto& editor = harness.editor();
            editor.setSize (w, heightFor (w));
            if (c.children != Children::asShipped)
                for (auto* child : editor.getChildren())
                    if (dynamic_cast<SpectrumDisplay*> (child) == nullptr)
                        child->setBufferedToImage (c.children == Children::buffered);
            harness.letTimerRun();

            HostWindow window (editor);
            std::unique_ptr<WholeWindowRepaints> wholeRepaints;
            if (c.wholeRepaint)
                wholeRepaints = std::make_unique<WholeWindowRepaints> (editor);
            std::unique_ptr<Player> player;
            if (live)
                player = std::make_unique<Player> (harness.processor);
            measure (state);
        }
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
    }

    // The processor plays as for the live window, so that what the window
    // costs above this is the editor's alone; without an editor to read its
    // frames, it analyses none.
    void BM_WindowCostFloor (benchmark::State& state)
    {
        if (! hasDisplay (state))
            return;

        const int w = (int) state.range (0);
        juce::Desktop::setMousePosition ({ 5000, 5000 });
        VantrelAudioProcessor processor;
        BareContent content (w, heightFor (w));
        HostWindow window (content);
        Player player (processor);
        measure (state);
    }

    void BM_WindowCostIdle (benchmark::State& s)              { windowCost (s, { true, Content::idle }); }
    void BM_WindowCostImage (benchmark::State& s)             { windowCost (s, {}); }
    void BM_WindowCostImageWholeRepaint (benchmark::State& s) { windowCost (s, { true, Content::live, true }); }
    void BM_WindowCostNight (benchmark::State& s)             { windowCost (s, { false }); }
    void BM_WindowCostNightWholeRepaint (benchmark::State& s) { windowCost (s, { false, Content::live, true }); }

    void BM_WindowCostImageBuffered (benchmark::State& s)     { windowCost (s, { true, Content::live, false, Children::buffered }); }
    void BM_WindowCostImageUnbuffered (benchmark::State& s)   { windowCost (s, { true, Content::live, false, Children::unbuffered }); }
    void BM_WindowCostImageScale2 (benchmark::State& s)       { windowCost (s, { true, Content::live, false, Children::asShipped, 2.0f }); }
    void BM_WindowCostImageBufferedScale2 (benchmark::State& s)   { windowCost (s, { true, Content::live, false, Children::buffered, 2.0f }); }
    void BM_WindowCostImageUnbufferedScale2 (benchmark::State& s) { windowCost (s, { true, Content::live, false, Children::unbuffered, 2.0f }); }
}

// One iteration of a few seconds each; CPU time is the whole process's.
#define VANTREL_WINDOW_COST(name) \
    BENCHMARK (name)->Arg (751)->Arg (1669)->Iterations (1)->MeasureProcessCPUTime()->UseRealTime()->Unit (benchmark::kMillisecond)

VANTREL_WINDOW_COST (BM_WindowCostFloor);
VANTREL_WINDOW_COST (BM_WindowCostIdle);
VANTREL_WINDOW_COST (BM_WindowCostImage);
VANTREL_WINDOW_COST (BM_WindowCostImageWholeRepaint);
VANTREL_WINDOW_COST (BM_WindowCostNight);
VANTREL_WINDOW_COST (BM_WindowCostNightWholeRepaint);
VANTREL_WINDOW_COST (BM_WindowCostImageBuffered);
VANTREL_WINDOW_COST (BM_WindowCostImageUnbuffered);
VANTREL_WINDOW_COST (BM_WindowCostImageScale2);
VANTREL_WINDOW_COST (BM_WindowCostImageBufferedScale2);
VANTREL_WINDOW_COST (BM_WindowCostImageUnbufferedScale2);

// Barred above JUCE's floor, which is a large share of the window's cost at
// 751x720 and varies from machine to machine. Bars from repeated runs on a busy
// machine (0.26-0.40 and 0.17-0.21), with room for noise; a window that
// repainted itself whole on every tick would score 1.
VANTREL_BENCH_RATIO_ABOVE ("open window, image background 751x720, vs whole repaint", "BM_WindowCostImage/751",
                           "BM_WindowCostImageWholeRepaint/751", "BM_WindowCostFloor/751", 0.5);
VANTREL_BENCH_RATIO_ABOVE ("open window, image background 1669x1600, vs whole repaint", "BM_WindowCostImage/1669",
                           "BM_WindowCostImageWholeRepaint/1669", "BM_WindowCostFloor/1669", 0.35);
// No bar for the night scene: its moving layers span the window, and it is
// drawn only when the compiled-in image fails to decode.
VANTREL_BENCH_RATIO ("open window, night scene 751x720, vs whole repaint", "BM_WindowCostNight/751",
                     "BM_WindowCostNightWholeRepaint/751");
VANTREL_BENCH_RATIO ("open window, night scene 1669x1600, vs whole repaint", "BM_WindowCostNight/1669",
                     "BM_WindowCostNightWholeRepaint/1669");
VANTREL_BENCH_RATIO ("open window 751x720, as shipped vs no child buffered", "BM_WindowCostImage/751",
                     "BM_WindowCostImageUnbuffered/751");
VANTREL_BENCH_RATIO ("open window 1669x1600, as shipped vs no child buffered", "BM_WindowCostImage/1669",
                     "BM_WindowCostImageUnbuffered/1669");
VANTREL_BENCH_RATIO ("open window 751x720 at scale 2, as shipped vs no child buffered", "BM_WindowCostImageScale2/751",
                     "BM_WindowCostImageUnbufferedScale2/751");
VANTREL_BENCH_RATIO ("open window 1669x1600 at scale 2, as shipped vs no child buffered", "BM_WindowCostImageScale2/1669",
                     "BM_WindowCostImageUnbufferedScale2/1669");
VANTREL_BENCH_RATIO ("open window 751x720, every child buffered vs none", "BM_WindowCostImageBuffered/751",
                     "BM_WindowCostImageUnbuffered/751");
VANTREL_BENCH_RATIO ("open window 1669x1600, every child buffered vs none", "BM_WindowCostImageBuffered/1669",
                     "BM_WindowCostImageUnbuffered/1669");
VANTREL_BENCH_RATIO ("open window 751x720 at scale 2, every child buffered vs none", "BM_WindowCostImageBufferedScale2/751",
                     "BM_WindowCostImageUnbufferedScale2/751");
VANTREL_BENCH_RATIO ("open window 1669x1600 at scale 2, every child buffered vs none", "BM_WindowCostImageBufferedScale2/1669",
                     "BM_WindowCostImageUnbufferedScale2/1669");
