#include "EditorHarness.h"

#include <benchmark/benchmark.h>

// What the user waits for when opening the window: building the editor on a
// processor with a restored key and text, as a host opens it, then its first
// full paint. With arg 1 the image cache is emptied before each opening, so
// the two PNGs are decoded again (the first opening in a session); with 0
// they come from the cache (reopening the window).
static void BM_EditorOpenAndFirstPaint (benchmark::State& state)
{
    const bool coldCache = state.range (0) != 0;
    EditorHarness harness (0, "315");
    harness.closeWindow();
    juce::Image image (juce::Image::ARGB, 751, 720, true);

    for (auto _ : state)
    {
        if (coldCache)
        {
            state.PauseTiming();
            juce::ImageCache::releaseUnusedImages();
            state.ResumeTiming();
        }

        juce::Graphics g (image);
        harness.reopen().paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
        harness.closeWindow();
    }
}
BENCHMARK (BM_EditorOpenAndFirstPaint)->ArgName ("coldCache")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
