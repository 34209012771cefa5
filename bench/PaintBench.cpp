// What one timer repaint of the whole window costs (the editor and every
// child, as the host's message thread pays for it thirty times a second),
// beside the cheapest possible frame: copying one window-sized opaque image.
// Arg is the window width: 751 for 751 x 720, 2400 for 2400 x 1600. Targets
// are ARGB, as the window's backing image on Linux; the blit copies an opaque
// (RGB) image, which is also what the background cache holds.
#include "VantrelAudioProcessor.h"
#include "VantrelAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
    int heightFor (int width) { return width == 751 ? 720 : 1600; }

    juce::Image opaqueImage (int w, int h)
    {
        juce::Image image (juce::Image::RGB, w, h, true);
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (juce::Colours::darkblue, 0.0f, 0.0f, juce::Colours::orange, (float) w, (float) h, false));
        g.fillAll();
        return image;
    }

    // The window as a user sees it most of the time: key C selected, "315"
    // typed and found, the pointer away from the footer.
    void showResult (VantrelAudioProcessorEditor& editor, int w, int h)
    {
        editor.setSize (w, h);
        editor.pointerScreenPosition = [] { return juce::Point<float> (-1000.0f, -1000.0f); };
        editor.freqInput.setText ("315", false);
        editor.selectKey (0);   // runs the finder
    }

    // Beside each frame, outside the measured time, one blit of a window-sized
    // opaque image into the same target: 'xBlit' is the frame's cost in
    // blits, measured under the same load, and 'bar' the most it may be.
    void repaint (benchmark::State& state, bool withImage, double bar)
    {
        using Clock = std::chrono::steady_clock;
        const int w = (int) state.range (0), h = heightFor (w);
        VantrelAudioProcessor processor;
        VantrelAudioProcessorEditor editor (processor);
        editor.stopTimer();
        showResult (editor, w, h);
        if (! withImage)
            editor.backgroundImage = {};

        const auto opaque = opaqueImage (w, h);
        juce::Image target (juce::Image::ARGB, w, h, true);
        {
            juce::Graphics g (target);          // the first frame fills the cache
            editor.paintEntireComponent (g, true);
        }
        Clock::duration painting {}, blitting {};
        for (auto _ : state)
        {
            editor.animationPhase += 0.03f;     // every frame is a new frame
            const auto start = Clock::now();
            {
                juce::Graphics g (target);
                editor.paintEntireComponent (g, true);
            }
            painting += Clock::now() - start;

            state.PauseTiming();
            const auto blitStart = Clock::now();
            {
                juce::Graphics g (target);
                g.drawImageAt (opaque, 0, 0);
            }
            blitting += Clock::now() - blitStart;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize (target.getPixelAt (w / 2, h / 2));
        state.counters["xBlit"] = blitting.count() > 0 ? (double) painting.count() / (double) blitting.count() : 0.0;
        if (bar > 0.0)
            state.counters["bar"] = bar;
    }

    void BM_Blit (benchmark::State& state)
    {
        const int w = (int) state.range (0), h = heightFor (w);
        const auto source = opaqueImage (w, h);
        juce::Image target (juce::Image::ARGB, w, h, true);
        for (auto _ : state)
        {
            juce::Graphics g (target);
            g.drawImageAt (source, 0, 0);
        }
        benchmark::DoNotOptimize (target.getPixelAt (w / 2, h / 2));
    }

    // Bars: the image path at most 4 blits at both sizes, the night scene at
    // most 8 at 2400 x 1600.
    void BM_RepaintImagePath (benchmark::State& state)      { repaint (state, true, 4.0); }
    void BM_RepaintProceduralPath (benchmark::State& state) { repaint (state, false, state.range (0) == 2400 ? 8.0 : 0.0); }

    // The night scene drawn from scratch every frame, for comparison.
    void BM_RepaintProceduralUncached (benchmark::State& state)
    {
        const int w = (int) state.range (0), h = heightFor (w);
        VantrelAudioProcessor processor;
        VantrelAudioProcessorEditor editor (processor);
        editor.stopTimer();
        showResult (editor, w, h);
        editor.backgroundImage = {};
        editor.backgroundCache.enabled = false;

        juce::Image target (juce::Image::ARGB, w, h, true);
        for (auto _ : state)
        {
            editor.animationPhase += 0.03f;
            juce::Graphics g (target);
            editor.paintEntireComponent (g, true);
        }
        benchmark::DoNotOptimize (target.getPixelAt (w / 2, h / 2));
    }
}

BENCHMARK (BM_Blit)->Arg (751)->Arg (2400)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RepaintImagePath)->Arg (751)->Arg (2400)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RepaintProceduralPath)->Arg (751)->Arg (2400)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RepaintProceduralUncached)->Arg (751)->Arg (2400)->Unit (benchmark::kMillisecond);
