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
//  - NightUncached: the night scene drawn from scratch every frame.
// Counters: 'xCopy' is the cost in window copies measured beside each frame.
#include "Ratios.h"
#include "RepaintRecorder.h"
#include "VantrelAudioProcessor.h"
#include "VantrelAudioProcessorEditor.h"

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
        {
            processor.setSelectedKey (0);
            processor.setLastFreqInput ("315");
            editor = std::make_unique<VantrelAudioProcessorEditor> (processor);
            editor->stopTimer();
            editor->pointerScreenPosition = [] { return juce::Point<float> (-1000.0f, -1000.0f); };
            if (! withImage)
                editor->backgroundImage = {};
            editor->setSize (w, heightFor (w));
            recorder = &RepaintRecorder::attachTo (*editor);
            newFrame();
            editor->timerCallback();
            paint (juce::Rectangle<int> (w, heightFor (w)));          // fills the caches
        }

        // A frame that differs from the last, as during playback.
        void newFrame()
        {
            ++frames;
            for (size_t i = 0; i < processor.spectrumLevels.size(); ++i)
                processor.spectrumLevels[i] = 0.5f + 0.4f * std::sin (0.07f * (float) i + 0.9f * (float) frames);
            processor.spectrumReady = true;
        }

        void paint (const juce::RectangleList<int>& region)
        {
            juce::Graphics g (target);
            if (g.reduceClipRegion (region))
                editor->paintEntireComponent (g, true);
        }

        // One tick, then what it asked for painted.
        void tick()
        {
            newFrame();
            editor->timerCallback();
            auto region = recorder->requested;
            recorder->requested.clear();
            paint (region);
        }

        VantrelAudioProcessor processor;
        std::unique_ptr<VantrelAudioProcessorEditor> editor;
        RepaintRecorder* recorder = nullptr;
        juce::Image target { juce::Image::ARGB, 1669, 1600, true };
        int frames = 0;
    };

    enum class Frame { whole, tick, uncached };

    void repaint (benchmark::State& state, bool withImage, Frame frame)
    {
        using Clock = std::chrono::steady_clock;
        const int w = (int) state.range (0), h = heightFor (w);
        LiveWindow window (w, withImage);
        if (frame == Frame::uncached)
            window.editor->backgroundCache.enabled = false;

        const juce::Image source (juce::Image::ARGB, w, h, true);
        juce::Image copy (juce::Image::ARGB, w, h, false);
        Clock::duration painting {}, copying {};

        for (auto _ : state)
        {
            const auto start = Clock::now();
            if (frame == Frame::tick)
            {
                window.tick();
            }
            else
            {
                window.editor->animationPhase += 0.03f;
                window.newFrame();
                window.editor->timerCallback();
                window.recorder->requested.clear();
                window.paint (juce::Rectangle<int> (w, h));
            }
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
    void BM_NightUncached (benchmark::State& state)     { repaint (state, false, Frame::uncached); }
}

BENCHMARK (BM_CopyWindowPixels)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WholeRepaintImage)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TickRepaintImage)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WholeRepaintNight)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TickRepaintNight)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_NightUncached)->Arg (751)->Arg (1669)->Unit (benchmark::kMillisecond);

VANTREL_BENCH_RATIO ("paint, tick vs whole window, image 751x720", "BM_TickRepaintImage/751", "BM_WholeRepaintImage/751", 0.35);
VANTREL_BENCH_RATIO ("paint, tick vs whole window, image 1669x1600", "BM_TickRepaintImage/1669", "BM_WholeRepaintImage/1669", 0.35);
// No bar for the night scene: its moving layers span the window, and it is
// drawn only when the compiled-in image fails to decode.
VANTREL_BENCH_RATIO ("paint, tick vs whole window, night 751x720", "BM_TickRepaintNight/751", "BM_WholeRepaintNight/751");
VANTREL_BENCH_RATIO ("paint, tick vs whole window, night 1669x1600", "BM_TickRepaintNight/1669", "BM_WholeRepaintNight/1669");
VANTREL_BENCH_RATIO ("paint, night scene cached vs from scratch, 1669x1600", "BM_WholeRepaintNight/1669", "BM_NightUncached/1669");
VANTREL_BENCH_RATIO ("paint, tick in window copies, image 751x720", "BM_TickRepaintImage/751", "BM_CopyWindowPixels/751");
VANTREL_BENCH_RATIO ("paint, tick in window copies, image 1669x1600", "BM_TickRepaintImage/1669", "BM_CopyWindowPixels/1669");
