// CPU cost of the audio path per second of 48 kHz stereo audio, beside a bare
// pass-through and beside the transforms the analysis cannot avoid.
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

    // One second of audio in blocks of the given size; the reader takes every
    // frame at once, so each full FIFO costs a transform (the worst case).
    void BM_ProcessBlock (benchmark::State& state)
    {
        const int blockSize = (int) state.range (0);
        VantrelAudioProcessor processor;
        processor.prepareToPlay (sampleRate, blockSize);
        auto buffer = noiseBuffer (blockSize);
        juce::MidiBuffer midi;

        for (auto _ : state)
        {
            for (int done = 0; done < sampleRate; done += blockSize)
            {
                processor.processBlock (buffer, midi);
                processor.spectrumReady.store (false);
            }
            benchmark::ClobberMemory();
        }
        state.SetLabel ("per second of audio");
    }

    void BM_BarePassThrough (benchmark::State& state)
    {
        const int blockSize = (int) state.range (0);
        auto buffer = noiseBuffer (blockSize);

        for (auto _ : state)
        {
            for (int done = 0; done < sampleRate; done += blockSize)
            {
                juce::ScopedNoDenormals noDenormals;
                benchmark::DoNotOptimize (buffer.getWritePointer (0));
                benchmark::DoNotOptimize (buffer.getWritePointer (1));
            }
            benchmark::ClobberMemory();
        }
    }

    // The transforms one second of audio needs: one order-11 magnitude
    // transform per 2048 samples.
    void BM_BareTransforms (benchmark::State& state)
    {
        juce::dsp::FFT fft (11);
        std::vector<float> work (4096);
        auto input = noiseBuffer (2048);
        const int transformsPerSecond = sampleRate / 2048;

        for (auto _ : state)
        {
            for (int t = 0; t < transformsPerSecond; ++t)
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
