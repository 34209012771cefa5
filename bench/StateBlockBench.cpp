// Saving and restoring the state block with a text of ampersands, the
// character whose escape is longest: 9,000 of them (a 45 KB block) and 640,000
// (a 3.2 MB block), both written by the plug-in itself. Linear cost shows as a
// ratio near 71 between the two.
#include "Ratios.h"
#include "VantrelAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
    juce::MemoryBlock blockOfAmpersands (int count)
    {
        VantrelAudioProcessor source;
        source.setSelectedKey (9);
        source.setLastFreqInput (juce::String::repeatedString ("&", count));
        juce::MemoryBlock block;
        source.getStateInformation (block);
        return block;
    }

    void BM_RestoreAmpersands (benchmark::State& state)
    {
        const auto count = (int) state.range (0);
        const auto block = blockOfAmpersands (count);
        VantrelAudioProcessor processor;

        for (auto _ : state)
        {
            processor.setLastFreqInput ({});
            processor.setStateInformation (block.getData(), (int) block.getSize());
        }

        if (processor.getLastFreqInput().length() != count)
            state.SkipWithError ("the block did not restore");

        state.SetLabel (juce::String (block.getSize()).toStdString() + "-byte block");
    }

    void BM_SaveAmpersands (benchmark::State& state)
    {
        const auto count = (int) state.range (0);
        VantrelAudioProcessor processor;
        processor.setSelectedKey (9);
        processor.setLastFreqInput (juce::String::repeatedString ("&", count));
        juce::MemoryBlock block;

        for (auto _ : state)
        {
            processor.getStateInformation (block);
            benchmark::DoNotOptimize (block.getData());
        }

        state.SetLabel (juce::String (block.getSize()).toStdString() + "-byte block");
    }
}

BENCHMARK (BM_RestoreAmpersands)->Arg (9000)->Arg (640000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SaveAmpersands)->Arg (9000)->Arg (640000)->Unit (benchmark::kMillisecond);

VANTREL_BENCH_RATIO ("restore 640,000 vs 9,000 ampersands", "BM_RestoreAmpersands/640000", "BM_RestoreAmpersands/9000");
VANTREL_BENCH_RATIO ("save 640,000 vs 9,000 ampersands", "BM_SaveAmpersands/640000", "BM_SaveAmpersands/9000");
