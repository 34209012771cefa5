// CPU cost of the audio path per second of 48 kHz stereo audio, beside a bare
// pass-through and beside the transforms the analysis cannot avoid.
#include "Ratios.h"
#include "VantrelAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
    constexpr int sampleRate = 48000;

    juce::AudioBuffer<float> noiseBuffer (int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        juce::Random random (1);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
        return buffer;
    }

    // Exactly one second of audio per iteration: whole blocks, then the rest.
    template <typename Fn>
    void forOneSecond (juce::AudioBuffer<float>& block, juce::AudioBuffer<float>& rest, Fn&& process)
    {
        for (int done = 0; done + block.getNumSamples() <= sampleRate; done += block.getNumSamples())
            process (block);

        if (rest.getNumSamples() > 0)
            process (rest);
    }

    juce::AudioBuffer<float> restOf (juce::AudioBuffer<float>& block)
    {
        return { block.getArrayOfWritePointers(), block.getNumChannels(), sampleRate % block.getNumSamples() };
    }

    // The reader takes every frame as soon as the call returns, so each full
    // FIFO costs a transform, except where one long buffer completes two
    // (4096-sample blocks): the second is dropped, as it would be in a host.
    void BM_ProcessBlock (benchmark::State& state)
    {
        const int blockSize = (int) state.range (0);
        VantrelAudioProcessor processor;
        processor.prepareToPlay (sampleRate, blockSize);
        auto buffer = noiseBuffer (blockSize);
        auto rest = restOf (buffer);
        juce::MidiBuffer midi;

        for (auto _ : state)
        {
            forOneSecond (buffer, rest, [&] (juce::AudioBuffer<float>& b)
            {
                processor.processBlock (b, midi);
                processor.spectrumReady.store (false);
            });
            benchmark::ClobberMemory();
        }
        state.SetLabel ("per second of audio");
    }

    void BM_BarePassThrough (benchmark::State& state)
    {
        const int blockSize = (int) state.range (0);
        auto buffer = noiseBuffer (blockSize);
        auto rest = restOf (buffer);

        for (auto _ : state)
        {
            forOneSecond (buffer, rest, [] (juce::AudioBuffer<float>& b)
            {
                juce::ScopedNoDenormals noDenormals;
                benchmark::DoNotOptimize (b.getWritePointer (0));
                benchmark::DoNotOptimize (b.getWritePointer (1));
            });
            benchmark::ClobberMemory();
        }
    }

    // The transforms one second of audio needs: one order-11 magnitude
    // transform per 2048 samples (23.4 per second on average).
    void BM_BareTransforms (benchmark::State& state)
    {
        juce::dsp::FFT fft (11);
        std::vector<float> work (4096);
        auto input = noiseBuffer (2048);
        int pending = 0;

        for (auto _ : state)
        {
            juce::ScopedNoDenormals noDenormals;   // as in processBlock

            for (pending += sampleRate; pending >= 2048; pending -= 2048)
            {
                std::copy (input.getReadPointer (0), input.getReadPointer (0) + 2048, work.begin());
                fft.performFrequencyOnlyForwardTransform (work.data(), false);
                benchmark::DoNotOptimize (work.data());
            }
            benchmark::ClobberMemory();
        }
    }
}

BENCHMARK (BM_ProcessBlock)->Arg (64)->Arg (512)->Arg (4096)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_BarePassThrough)->Arg (64)->Arg (512)->Arg (4096)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_BareTransforms)->Unit (benchmark::kMicrosecond);

VANTREL_BENCH_RATIO ("processBlock/64 vs bare transforms", "BM_ProcessBlock/64", "BM_BareTransforms");
VANTREL_BENCH_RATIO ("processBlock/512 vs bare transforms", "BM_ProcessBlock/512", "BM_BareTransforms", 1.25);
VANTREL_BENCH_RATIO ("processBlock/4096 vs bare transforms (every other frame dropped)", "BM_ProcessBlock/4096", "BM_BareTransforms");
VANTREL_BENCH_RATIO ("bare pass-through/512 vs bare transforms", "BM_BarePassThrough/512", "BM_BareTransforms");
