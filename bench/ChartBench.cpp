// Cost of one paint of the chart: the whole all-keys chart at scale 1, and
// what the viewport repaints of it in the widest window (2400 wide, 1600
// high, scaled to the visible width), at the top, middle and end.
#include "ChartContent.h"

#include <benchmark/benchmark.h>

namespace
{
    void paintInto (ChartContent& content, juce::Image& image, int scrollY, bool splitRowFills = true)
    {
        juce::Graphics g (image);
        g.setOrigin ({ 0, -scrollY });
        content.paintChart (g, splitRowFills);
    }

    void BM_ChartAllKeysWhole (benchmark::State& state)
    {
        ChartContent content;
        content.setSize (ChartContent::chartWidth, ChartContent::allKeysHeight);
        juce::Image image (juce::Image::ARGB, ChartContent::chartWidth, ChartContent::allKeysHeight, true);

        for (auto _ : state)
        {
            paintInto (content, image, 0);
            benchmark::ClobberMemory();
        }
    }
    BENCHMARK (BM_ChartAllKeysWhole)->Unit (benchmark::kMillisecond);

    // Arguments: scroll position in percent of the scrollable range; 1 for
    // the paint as shipped, 0 for plain translucent row fills.
    void BM_ChartAllKeysWidestWindowVisible (benchmark::State& state)
    {
        const bool splitRowFills = state.range (1) != 0;
        const int visibleWidth = 2400 - juce::Viewport().getScrollBarThickness();
        const int visibleHeight = 1600;

        ChartContent content;
        content.chartScale = (float) visibleWidth / (float) ChartContent::chartWidth;
        const int height = (int) std::round ((float) ChartContent::allKeysHeight * content.chartScale);
        content.setSize (visibleWidth, height);

        const int scrollY = (height - visibleHeight) * (int) state.range (0) / 100;
        juce::Image image (juce::Image::ARGB, visibleWidth, visibleHeight, true);

        for (auto _ : state)
        {
            paintInto (content, image, scrollY, splitRowFills);
            benchmark::ClobberMemory();
        }
    }
    BENCHMARK (BM_ChartAllKeysWidestWindowVisible)->ArgsProduct ({ { 0, 50, 100 }, { 1, 0 } })->Unit (benchmark::kMillisecond);

    void BM_ChartOneKeyWidestWindow (benchmark::State& state)
    {
        const int visibleWidth = 2400;
        ChartContent content;
        content.keyIndex = 0;
        content.chartScale = (float) visibleWidth / (float) ChartContent::chartWidth;
        content.setSize (visibleWidth, 1600);
        juce::Image image (juce::Image::ARGB, visibleWidth, 1600, true);

        for (auto _ : state)
        {
            paintInto (content, image, 0);
            benchmark::ClobberMemory();
        }
    }
    BENCHMARK (BM_ChartOneKeyWidestWindow)->Unit (benchmark::kMillisecond);
}
