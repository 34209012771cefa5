/*
 * Drives VantrelAudioProcessor through processBlock with made-up buffers and checks two things.
 * First, audio leaves the processor bit for bit as it came in, and extra output channels are
 * silent. Second, the spectrum side fills a FIFO of fftSize samples and, on the first sample after
 * it is full, writes spectrumLevels and sets spectrumReady. The tests act as the reader by
 * clearing spectrumReady; while it stays set, later full FIFOs are dropped and the levels stay.
 * The helpers feed signals in blocks and measure the FIFO fill, so each test can check exactly
 * where frames land.
 */
#include "VantrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Set = juce::AudioChannelSet;

namespace
{
    void fillWithNoise (juce::AudioBuffer<float>& buffer, int seed)
    {
        // A fixed seed makes every run see the same noise, spread over -1 to 1.
        juce::Random random (seed);
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
    }

    bool sameSamples (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b, int channelB)
    {
        // Compares raw bytes rather than with ==, so a sample that changed only in sign of zero,
        // or in NaN bits, still counts as different. The length comes from a, so b must be at
        // least as long.
        return std::memcmp (a.getReadPointer (channelA), b.getReadPointer (channelB),
                            sizeof (float) * (size_t) a.getNumSamples()) == 0;
    }

    // Only channel 0 carries the signal; channel 1 is zeroed. The loop runs while done <
    // numSamples, so the count is rounded up to whole blocks: feed(8192, 4096) gives two blocks. n
    // runs across blocks, so the signal is continuous.
    void feed (VantrelAudioProcessor& processor, int numSamples, int blockSize,
               const std::function<float (int)>& signal = [] (int) { return 0.0f; })
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        int n = 0;
        for (int done = 0; done < numSamples; done += blockSize)
        {
            for (int i = 0; i < blockSize; ++i, ++n)
                buffer.setSample (0, i, signal (n)), buffer.setSample (1, i, 0.0f);
            processor.processBlock (buffer, midi);
        }
    }

    constexpr double pi = 3.141592653589793;

    // How many samples the FIFO holds, found as the editor sees it: the frame
    // waiting is taken, then one sample at a time goes in until a frame comes,
    // on the first sample after a full FIFO. Leaves the FIFO changed.
    int fifoFill (VantrelAudioProcessor& processor)
    {
        // Clearing the flag takes any frame already waiting, so only a frame made by the samples
        // below is seen.
        processor.spectrumReady.store (false);
        // Trace: if the FIFO holds 100, a frame comes once 100 + samples reaches fftSize + 1, at
        // samples = fftSize + 1 - 100, and the return gives back 100.
        for (int samples = 1; samples <= vantrel::spectrum::fftSize + 1; ++samples)
        {
            feed (processor, 1, 1);
            if (processor.spectrumReady.load())
                return vantrel::spectrum::fftSize + 1 - samples;
        }
        // No frame within fftSize + 1 samples.
        return -1;
    }
}

TEST (AudioPath, PassesAudioThroughBitExact)
{
    struct Row { Set in; Set out; };
    const Row rows[] = {
        { Set::stereo(), Set::stereo() },
        { Set::mono(), Set::stereo() },
        { Set::create7point1(), Set::stereo() },
        { Set::mono(), Set::mono() },
    };

    for (const auto& row : rows)
    {
        VantrelAudioProcessor processor;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (row.in);
        layout.outputBuses.add (row.out);
        ASSERT_TRUE (processor.setBusesLayout (layout));
        processor.prepareToPlay (48000, 512);

        const int numIn = row.in.size(), numOut = row.out.size();
        // The buffer has as many channels as the wider bus, as a host would hand over: 8 for 7.1
        // into stereo, where no output lies beyond the inputs, and 2 for mono into stereo, where
        // channel 1 must come out silent.
        const int channels = std::max (numIn, numOut);

        for (int blockSize : { 1, 250, 512, 4096 })
        {
            juce::AudioBuffer<float> buffer (channels, blockSize);
            // The block size doubles as the seed, so each size gets different noise.
            fillWithNoise (buffer, blockSize);
            const juce::AudioBuffer<float> original (buffer);
            juce::MidiBuffer midi;

            processor.processBlock (buffer, midi);

            for (int c = 0; c < numIn; ++c)
                EXPECT_TRUE (sameSamples (buffer, c, original, c)) << row.in.getDescription() << " channel " << c;

            for (int c = numIn; c < numOut; ++c)
                EXPECT_EQ (buffer.getMagnitude (c, 0, blockSize), 0.0f) << "channel " << c << " not silent";
        }
    }
}

TEST (AudioPath, SurvivesEmptyAndOddBuffers)
{
    VantrelAudioProcessor processor;
    juce::MidiBuffer midi;

    juce::AudioBuffer<float> noChannels (0, 64);
    // A buffer with no channels or no samples must pass without touching the FIFO; only the 100
    // silent mono samples below count.
    processor.processBlock (noChannels, midi);
    juce::AudioBuffer<float> noSamples (2, 0);
    processor.processBlock (noSamples, midi);

    juce::AudioBuffer<float> oneChannel (1, 100);
    oneChannel.clear();
    processor.processBlock (oneChannel, midi);
    EXPECT_EQ (fifoFill (processor), 100);
}

// A host may hand over fewer channels than the output bus has; the clearing
// of outputs beyond the inputs must stay within the buffer.
TEST (AudioPath, BuffersWithFewerChannelsThanTheOutputBus)
{
    VantrelAudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (Set::mono());
    layout.outputBuses.add (Set::stereo());
    ASSERT_TRUE (processor.setBusesLayout (layout));
    processor.prepareToPlay (48000, 512);
    juce::MidiBuffer midi;

    // Shapes include a buffer with no channels and one with no samples. Of the four, only the 1 x
    // 64 buffer adds to the FIFO, which is why 64 is expected at the end.
    const std::pair<int, int> shapes[] = { { 1, 64 }, { 1, 0 }, { 0, 64 }, { 0, 0 } };

    for (auto [channels, samples] : shapes)
    {
        juce::AudioBuffer<float> buffer (channels, samples);
        fillWithNoise (buffer, samples);
        const juce::AudioBuffer<float> original (buffer);

        processor.processBlock (buffer, midi);

        for (int c = 0; c < channels; ++c)
            EXPECT_TRUE (sameSamples (buffer, c, original, c)) << channels << " x " << samples;
    }

    EXPECT_EQ (fifoFill (processor), 64);
}

TEST (AudioPath, SilenceGivesLevelZero)
{
    VantrelAudioProcessor processor;
    // 2049 samples: a full FIFO of 2048 plus the one that makes the frame.
    feed (processor, 2049, 2049);
    ASSERT_TRUE (processor.spectrumReady.load());
    for (float level : processor.spectrumLevels)
        EXPECT_EQ (level, 0.0f);
}

TEST (AudioPath, ConstantOneReachesTheReferenceAtTheLowestPositions)
{
    VantrelAudioProcessor processor;
    feed (processor, 2049, 2049, [] (int) { return 1.0f; });
    ASSERT_TRUE (processor.spectrumReady.load());
    // Positions 0 and 1 both read bin 0 (see BinTableMatchesTheAxis), so both reach the reference
    // of 1.0.
    EXPECT_NEAR (processor.spectrumLevels[0], 1.0f, 1.0e-4f);
    EXPECT_NEAR (processor.spectrumLevels[1], 1.0f, 1.0e-4f);
}

TEST (AudioPath, FullScaleSineAtABinCentreIsSixDecibelsDown)
{
    // Position 64 reads bin 57.
    ASSERT_EQ (vantrel::spectrum::binForPosition (64), 57);

    VantrelAudioProcessor processor;
    feed (processor, 2049, 2049, [] (int n) { return (float) std::sin (2.0 * pi * 57.0 * n / 2048.0); });
    ASSERT_TRUE (processor.spectrumReady.load());
    // The mapping tested below puts magnitude 2048 at 1.0 and 20.48 (-40 dB) at 0.6, which is 0.01
    // per decibel. A sine at a bin centre reads half the magnitude of a constant, -6.02 dB, so 1 -
    // 0.0602 = 0.9398.
    EXPECT_NEAR (processor.spectrumLevels[64], 0.9398f, 0.002f);
}

TEST (AudioPath, BinTableMatchesTheAxis)
{
    const std::pair<int, int> rows[] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 16, 13 }, { 64, 57 }, { 128, 132 },
                                         { 192, 247 }, { 224, 348 }, { 255, 686 } };
    for (auto [position, bin] : rows)
        EXPECT_EQ (vantrel::spectrum::binForPosition (position), bin) << "position " << position;

    std::set<int> distinct (vantrel::spectrum::binTable().begin(), vantrel::spectrum::binTable().end());
    // Fewer distinct bins than positions, because low positions share a bin, as 0 and 1 do.
    EXPECT_EQ (distinct.size(), 249u);
}

TEST (AudioPath, LevelMappingHandlesSpecialMagnitudes)
{
    using vantrel::spectrum::levelForMagnitude;
    // Zero, negative and NaN magnitudes clamp to 0, infinity and huge values clamp to 1, and tiny
    // ones fall below the floor to 0.
    EXPECT_EQ (levelForMagnitude (0.0f), 0.0f);
    EXPECT_EQ (levelForMagnitude (-3.0f), 0.0f);
    EXPECT_EQ (levelForMagnitude (std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ (levelForMagnitude (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ (levelForMagnitude (1.0e9f), 1.0f);
    EXPECT_EQ (levelForMagnitude (1.0e-9f), 0.0f);
    EXPECT_NEAR (levelForMagnitude (2048.0f), 1.0f, 1.0e-6f);
    EXPECT_NEAR (levelForMagnitude (20.48f), 0.6f, 1.0e-5f);
}

TEST (AudioPath, FramesAreMadeOnTheFirstSampleAfterAFullFifo)
{
    // 512-sample buffers: a frame at the first sample of the 5th, 9th, 13th
    // buffer, each time the reader has taken the previous one.
    VantrelAudioProcessor processor;
    // 512 x 4 = 2048 fills the FIFO over four buffers. The frame-making sample starts the next
    // fill, so frames fall on buffers 5, 9 and 13.
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;

    for (int call = 1; call <= 13; ++call)
    {
        processor.processBlock (buffer, midi);
        const bool frameDue = call == 5 || call == 9 || call == 13;
        EXPECT_EQ (processor.spectrumReady.load(), frameDue) << "buffer " << call;
        // Taking the frame each time lets every call be checked on its own; otherwise the flag
        // would stay set from buffer 5 onwards.
        processor.spectrumReady.store (false);
    }

    // The 13th buffer's frame came with its first sample: all 512 are left.
    EXPECT_EQ (fifoFill (processor), 512);
}

TEST (AudioPath, SecondFrameInOneLongBufferIsDroppedWhileTheFirstWaits)
{
    // 4097 samples in one buffer: a frame at sample 2048, a second one due at
    // sample 4096, dropped because nobody took the first.
    VantrelAudioProcessor processor;
    // The first 2048 samples are a bin-57 sine and the rest are 1.0, so the kept frame shows the
    // sine at position 64, not the constant.
    feed (processor, 4097, 4097, [] (int n) { return n < 2048 ? (float) std::sin (2.0 * pi * 57.0 * n / 2048.0) : 1.0f; });
    ASSERT_TRUE (processor.spectrumReady.load());
    EXPECT_NEAR (processor.spectrumLevels[64], 0.94f, 0.01f);
    const auto firstFrame = processor.spectrumLevels;

    // More full FIFOs while the frame still waits: the levels stay.
    feed (processor, 8192, 4096, [] (int) { return 1.0f; });
    EXPECT_EQ (processor.spectrumLevels, firstFrame);

    // Once taken, the next full FIFO makes a new frame.
    processor.spectrumReady.store (false);
    // The FIFO already holds one sample, so 2048 more complete it and the 2048th makes the frame.
    feed (processor, 2048, 2048, [] (int) { return 1.0f; });
    EXPECT_TRUE (processor.spectrumReady.load());
    EXPECT_NEAR (processor.spectrumLevels[0], 1.0f, 1.0e-4f);

    // Sample 4097 started the FIFO over as the second frame was dropped; the
    // FIFO has stayed one sample ahead since.
    EXPECT_EQ (fifoFill (processor), 1);
}

TEST (AudioPath, PrepareAndReleaseKeepTheFifoAndFrame)
{
    VantrelAudioProcessor processor;
    // Leaves a waiting frame and a FIFO of 1 + 300 samples, neither of which the prepare/release
    // cycle below may reset.
    feed (processor, 2049, 2049, [] (int) { return 1.0f; });
    feed (processor, 300, 300);
    const auto levels = processor.spectrumLevels;

    processor.prepareToPlay (44100, 1024);
    processor.releaseResources();
    processor.prepareToPlay (96000, 4096);

    EXPECT_EQ (processor.spectrumLevels, levels);
    EXPECT_TRUE (processor.spectrumReady.load());
    EXPECT_EQ (fifoFill (processor), 1 + 300);
}

TEST (AudioPath, NonFiniteSamplesGiveValidLevels)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    for (float poison : { nan, inf, -inf })
    {
        VantrelAudioProcessor processor;
        // A single NaN or infinite sample at n = 100 among samples of 0.25.
        feed (processor, 2049, 2049, [&] (int n) { return n == 100 ? poison : 0.25f; });
        ASSERT_TRUE (processor.spectrumReady.load());
        for (float level : processor.spectrumLevels)
            EXPECT_TRUE (level == 0.0f || level == 1.0f || (level > 0.0f && level < 1.0f)) << level;
    }
}
