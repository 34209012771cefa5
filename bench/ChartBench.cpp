// Cost of one paint of the chart: the whole all-keys chart at scale 1, and
// what the viewport repaints of it in the widest window (2400 wide, 1600
// high, scaled to the visible width), at the top, middle and end.
#include "ChartContent.h"
#include "ForwardingContext.h"

#include <benchmark/benchmark.h>

namespace
{
    // Forwarded, the chart does not see JUCE's software renderer and blends
    // every row fill in place, as it does on any other renderer.
    void paintInto (ChartContent& content, juce::Image& image, int scrollY, bool forwarded = false)
    {
        auto paint = [&] (juce::Graphics& g)
        {
            g.setOrigin ({ 0, -scrollY });
            content.paint (g);
        };

        paintOnSoftwareRenderer (image, forwarded, paint);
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
    // the paint as shipped, 0 for plain translucent row fills (the paint
    // forwarded to the same renderer).
    void BM_ChartAllKeysWidestWindowVisible (benchmark::State& state)
    {
        const bool forwarded = state.range (1) == 0;
        const int visibleWidth = 2400 - juce::Viewport().getScrollBarThickness();
        const int visibleHeight = 1600;

        ChartContent content;
        content.setChartScale ((float) visibleWidth / (float) ChartContent::chartWidth);
        const int height = (int) std::round ((float) ChartContent::allKeysHeight * content.getChartScale());
        content.setSize (visibleWidth, height);

        const int scrollY = (height - visibleHeight) * (int) state.range (0) / 100;
        juce::Image image (juce::Image::ARGB, visibleWidth, visibleHeight, true);

        for (auto _ : state)
        {
            paintInto (content, image, scrollY, forwarded);
            benchmark::ClobberMemory();
        }
    }
    BENCHMARK (BM_ChartAllKeysWidestWindowVisible)->ArgsProduct ({ { 0, 50, 100 }, { 1, 0 } })->Unit (benchmark::kMillisecond);

    void BM_ChartOneKeyWidestWindow (benchmark::State& state)
    {
        const int visibleWidth = 2400;
        ChartContent content;
        content.setKeyIndex (0);
        content.setChartScale ((float) visibleWidth / (float) ChartContent::chartWidth);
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
