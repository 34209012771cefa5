// What painting the window costs the message thread, beside the floor a user
// would compare it with: copying the window's pixels once, from one
// window-sized ARGB image into another (the window's backing image is ARGB on
// Linux). The window shows what a user sees during playback: key C selected,
// "315" found, a spectrum frame in the curves, the pointer away from the
// footer. Arg is the width: 751 for 751 x 720 (the opening size), 1669 for
// 1669 x 1600 (the largest size the window's aspect ratio reaches).
//  - WholeRepaint: the whole window, as when every tick repainted it all;
//  - TickRepaint: one timer tick with a new frame, painting exactly the
//    regions the tick asks to repaint, as the host's window would;
//  - NightCached / NightStraight: the night scene alone, through the
//    background cache and drawn from scratch, a frame further on each time.
// Counters: 'xCopy' is the cost in window copies measured beside each frame.
#include "BackgroundCache.h"
#include "EditorHarness.h"
#include "Ratios.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>

namespace
{
    int heightFor (int width) { return width == 751 ? 720 : 1600; }

    void copyPixels (const juce::Image& from, juce::Image& to)
    {
        const juce::Image::BitmapData src (from, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData dst (to, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < to.getHeight(); ++y)
            std::memcpy (dst.getLinePointer (y), src.getLinePointer (y), (size_t) (to.getWidth() * dst.pixelStride));
    }

    struct LiveWindow
    {
        LiveWindow (int w, bool withImage)
            : harness (0, "315", withImage ? EditorHarness::Background::image : EditorHarness::Background::nightScene)
        {
            harness.editor().setSize (w, heightFor (w));
            recorder = &RepaintRecorder::attachTo (harness.editor());
            harness.sendMovingFrame();
            harness.tick();
            paint (juce::Rectangle<int> (w, heightFor (w)));          // fills the caches
        }

        void paint (const juce::RectangleList<int>& region)
        {
            juce::Graphics g (target);
            if (g.reduceClipRegion (region))
                harness.editor().paintEntireComponent (g, true);
        }

        // One tick with a new frame; then either what it asked for or the
        // whole window painted.
        void tick (bool whole)
        {
            harness.sendMovingFrame();
            harness.tick();
            auto region = recorder->requested;
            recorder->requested.clear();
            paint (whole ? juce::RectangleList<int> (harness.editor().getLocalBounds()) : region);
        }

        EditorHarness harness;
        RepaintRecorder* recorder = nullptr;
        juce::Image target { juce::Image::ARGB, 1669, 1600, true };
    };

    enum class Frame { whole, tick };

    void repaint (benchmark::State& state, bool withImage, Frame frame)
    {
        using Clock = std::chrono::steady_clock;
        const int w = (int) state.range (0), h = heightFor (w);
        LiveWindow window (w, withImage);

        const juce::Image source (juce::Image::ARGB, w, h, true);
        juce::Image copy (juce::Image::ARGB, w, h, false);
        Clock::duration painting {}, copying {};

        for (auto _ : state)
        {
            const auto start = Clock::now();
            window.tick (frame == Frame::whole);
            painting += Clock::now() - start;

            state.PauseTiming();
            const auto copyStart = Clock::now();
            copyPixels (source, copy);
            copying += Clock::now() - copyStart;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize (window.target.getPixelAt (w / 2, h / 2));
        benchmark::DoNotOptimize (copy.getPixelAt (w / 2, h / 2));
        state.counters["xCopy"] = copying.count() > 0 ? (double) painting.count() / (double) copying.count() : 0.0;
    }

    // The night scene as the window draws it, frame after frame.
    void night (benchmark::State& state, bool cached)
    {
        const int w = (int) state.range (0);
        vantrel::SceneInputs scene;
        scene.width = w;
        scene.height = heightFor (w);
        scene.uiScale = (float) scene.height / 720.0f;
        scene.logo = EditorArtwork::embedded().logo;
        juce::Image target (juce::Image::ARGB, scene.width, scene.height, true);
        vantrel::BackgroundCache cache;
        {
            juce::Graphics g (target);
            cache.draw (g, scene, {});          // bakes the still layers
        }

        for (auto _ : state)
        {
            scene.phase += 0.03f;
            juce::Graphics g (target);
            if (cached)
                cache.draw (g, scene, {});
            else
                vantrel::drawProceduralBackground (g, scene);
        }
        benchmark::DoNotOptimize (target.getPixelAt (w / 2, scene.height / 2));
    }

    void BM_CopyWindowPixels (benchmark::State& state)
    {
        const int w = (int) state.range (0), h = heightFor (w);
        const juce::Image source (juce::Image::ARGB, w, h, true);
        juce::Image target (juce::Image::ARGB, w, h, false);
        for (auto _ : state)
            copyPixels (source, target);
        benchmark::DoNotOptimize (target.getPixelAt (w / 2, h / 2));
    }

    void BM_WholeRepaintImage (benchmark::State& state) { repaint (state, true, Frame::whole); }
    void BM_TickRepaintImage (benchmark::State& state)  { repaint (state, true, Frame::tick); }
    void BM_WholeRepaintNight (benchmark::State& state) { repaint (state, false, Frame::whole); }
    void BM_TickRepaintNight (benchmark::State& state)  { repaint (state, false, Frame::tick); }
    void BM_NightCached (benchmark::State& state)       { night (state, true); }
    void BM_NightStraight (benchmark::State& state)     { night (state, false); }
}

BENCHMARK (BM_CopyWindowPixels)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WholeRepaintImage)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TickRepaintImage)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WholeRepaintNight)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TickRepaintNight)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_NightCached)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_NightStraight)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);

// The whole window's paint at 751x720 costs 2.0 to 3.5 ms from one run of the
// same binary to the next here, steady within a run, so the tick's share of it
// ranges from 0.16 to 0.44; a tick that repainted the whole window scores 1.
VANTREL_BENCH_RATIO ("paint, tick vs whole window, image 751x720", "BM_TickRepaintImage/751", "BM_WholeRepaintImage/751", 0.5);
VANTREL_BENCH_RATIO ("paint, tick vs whole window, image 1669x1600", "BM_TickRepaintImage/1669", "BM_WholeRepaintImage/1669", 0.35);
// No bar for the night scene: its moving layers span the window, and it is
// drawn only when the compiled-in image fails to decode.
VANTREL_BENCH_RATIO ("paint, tick vs whole window, night 751x720", "BM_TickRepaintNight/751", "BM_WholeRepaintNight/751");
VANTREL_BENCH_RATIO ("paint, tick vs whole window, night 1669x1600", "BM_TickRepaintNight/1669", "BM_WholeRepaintNight/1669");
VANTREL_BENCH_RATIO ("paint, night scene cached vs from scratch, 1669x1600", "BM_NightCached/1669", "BM_NightStraight/1669");
VANTREL_BENCH_RATIO ("paint, tick in window copies, image 751x720", "BM_TickRepaintImage/751", "BM_CopyWindowPixels/751");
VANTREL_BENCH_RATIO ("paint, tick in window copies, image 1669x1600", "BM_TickRepaintImage/1669", "BM_CopyWindowPixels/1669");
