#include "VantrelAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
    void paintInto (juce::Component& component, juce::Image& image)
    {
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
    }
}

// What the user waits for when opening the window: building the editor on a
// processor with a restored key and text, then its first full paint. With
// arg 1 the image cache is emptied before each opening, so the two PNGs are
// decoded again (the first opening in a session); with 0 they come from the
// cache (reopening the window).
static void BM_EditorOpenAndFirstPaint (benchmark::State& state)
{
    const bool coldCache = state.range (0) != 0;
    VantrelAudioProcessor processor;
    processor.setSelectedKey (0);
    processor.setLastFreqInput ("315");
    juce::Image image (juce::Image::ARGB, 751, 720, true);

    for (auto _ : state)
    {
        if (coldCache)
        {
            state.PauseTiming();
            juce::ImageCache::releaseUnusedImages();
            state.ResumeTiming();
        }

        // As a host opens it.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        paintInto (*editor, image);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }
}
BENCHMARK (BM_EditorOpenAndFirstPaint)->ArgName ("coldCache")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
