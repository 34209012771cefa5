// The plug-in as the AAX host layer drives it: description, instance life,
// rendering, suspend, bypass, state chunks and the editor.
#include "AaxHost.h"
#include "VantrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace vantrel::aax;
using Set = juce::AudioChannelSet;

namespace
{
    // Input and output buffers laid out the way the host hands them to render(), with helpers that
    // check each output channel after the call.
    struct HostBuffers
    {
        HostBuffers (int numIn, int numOut, int numSamples)
            : in (numIn, numSamples), out (numOut, numSamples)
        {
            // Seeded from the layout, so each channel count gets the same noise on every run. The
            // values fall in [-1, 1), so no input is the 0.5 fill placed below.
            juce::Random random (numIn * 100 + numOut);
            for (int c = 0; c < numIn; ++c)
                for (int i = 0; i < numSamples; ++i)
                    in.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

            // What the host leaves in its output channels before the call.
            for (int c = 0; c < numOut; ++c)
                juce::FloatVectorOperations::fill (out.getWritePointer (c), 0.5f, numSamples);
        }

        void render (PluginInstance& instance)
        {
            // The block length comes from the output buffer; both buffers always hold the same
            // number of samples.
            instance.render (in.getArrayOfReadPointers(), out.getArrayOfWritePointers(), out.getNumSamples());
        }

        bool outputEqualsInput (int channel) const
        {
            // Compares raw bytes, so only a bit-exact pass-through counts, not a nearly equal one.
            return std::memcmp (out.getReadPointer (channel), in.getReadPointer (channel),
                                sizeof (float) * (size_t) out.getNumSamples()) == 0;
        }

        // The magnitude is exactly zero only when every sample is zero, so one leftover 0.5 makes
        // this false.
        bool outputSilent (int channel) const { return out.getMagnitude (channel, 0, out.getNumSamples()) == 0.0f; }

        juce::AudioBuffer<float> in, out;
    };

    // A reference dynamic_cast throws std::bad_cast, rather than returning null, if the instance
    // holds some other processor.
    VantrelAudioProcessor& vantrelOf (PluginInstance& instance)
    {
        return dynamic_cast<VantrelAudioProcessor&> (instance.getProcessor());
    }
}

TEST (AaxHost, DescribesThePlugInWithItsIdentity)
{
    const auto d = describePlugin();

    EXPECT_EQ (d.pluginName, "Vantrel");
    EXPECT_EQ (d.processorName, "Vantrel");
    EXPECT_EQ (d.manufacturerName, "Orsolen");
    EXPECT_EQ (d.manufacturerId, 0x4f72736cu);   // 'Orsl'
    EXPECT_EQ (d.productId, 0x56746c31u);        // 'Vtl1'
    EXPECT_EQ (d.versionCode, 0x10000);
    EXPECT_EQ (d.category, 0);

    // Each line joins two fields with ||, so both fields in a pair must be false.
    EXPECT_FALSE (d.wantsMidiInput || d.acceptsMidi);
    EXPECT_FALSE (d.producesMidiOutput || d.producesMidi);
    EXPECT_FALSE (d.midiEffect || d.isMidiEffect);
    EXPECT_FALSE (d.synth);
    EXPECT_TRUE (d.hasEditor);
    EXPECT_EQ (d.numInputBuses, 1);
    EXPECT_EQ (d.numOutputBuses, 1);
    EXPECT_EQ (d.numParameters, 0);
}

TEST (AaxHost, OffersEveryStemFormatInWithMonoOrStereoOut)
{
    const auto& formats = stemFormats();
    // Every later count in this test rests on this number of stem formats.
    ASSERT_EQ (formats.size(), 34u);

    // Every format is a distinct set of the channel count its name implies.
    for (size_t i = 0; i < formats.size(); ++i)
        for (size_t j = i + 1; j < formats.size(); ++j)
            EXPECT_NE (formats[i].channels, formats[j].channels) << formats[i].name << " / " << formats[j].name;

    // A spot check of names against channel counts. The ambisonic entries follow (order + 1)
    // squared: order 5 gives 36, 6 gives 49, 7 gives 64.
    const std::pair<const char*, int> sizes[] = { { "Mono", 1 }, { "LCRS", 4 }, { "5.0.2", 7 }, { "5.0.4", 9 },
                                                  { "7.0.6", 13 }, { "9.0.4", 13 }, { "9.1.4", 14 }, { "9.0.6", 15 },
                                                  { "9.1.6", 16 }, { "Ambisonics 5", 36 }, { "Ambisonics 6", 49 },
                                                  { "Ambisonics 7", 64 } };
    for (auto [name, size] : sizes)
    {
        // The name goes through juce::String so it is compared by content rather than as a char
        // pointer.
        auto it = std::find_if (formats.begin(), formats.end(), [&] (auto& f) { return juce::String (f.name) == name; });
        ASSERT_NE (it, formats.end()) << name;
        EXPECT_EQ (it->channels.size(), size) << name;
    }

    const auto d = describePlugin();
    // 68 is 34 × 2. With outputs limited to mono or stereo below and 34 distinct inputs, this
    // count fits one configuration per input for each output width.
    EXPECT_EQ (d.configurations.size(), 68u);

    for (const auto& config : d.configurations)
        EXPECT_TRUE (config.output.channels == Set::mono() || config.output.channels == Set::stereo())
            << config.input.name << " -> " << config.output.name;

    std::set<juce::String> inputs;
    for (const auto& config : d.configurations)
        inputs.insert (config.input.name);
    EXPECT_EQ (inputs.size(), 34u);
}

TEST (AaxHost, PreparesWithTheLargestBlockSeen)
{
    PluginInstance instance;
    // Before any preparation, the instance already reports 1024 as its maximum block size.
    EXPECT_EQ (instance.getMaximumBlockSize(), 1024);
    EXPECT_FALSE (instance.isPrepared());

    ASSERT_TRUE (instance.initialise (48000.0, Set::stereo(), Set::stereo()));
    EXPECT_TRUE (instance.isPrepared());
    // initialise() prepares the processor with that default size, not with the size of a buffer it
    // has seen.
    EXPECT_EQ (instance.getProcessor().getBlockSize(), 1024);
    EXPECT_EQ (instance.getProcessor().getSampleRate(), 48000.0);
    EXPECT_EQ (instance.getReportedLatency(), 0);
    EXPECT_EQ (instance.getProcessor().wrapperType, juce::AudioProcessor::wrapperType_AAX);

    HostBuffers small (2, 2, 256);
    small.render (instance);
    // A shorter buffer never lowers the maximum.
    EXPECT_EQ (instance.getMaximumBlockSize(), 1024);

    // A longer buffer than ever before: prepared again first, audio intact.
    HostBuffers large (2, 2, 3000);
    large.render (instance);
    EXPECT_EQ (instance.getMaximumBlockSize(), 3000);
    EXPECT_EQ (instance.getProcessor().getBlockSize(), 3000);
    // The re-preparation happens inside the same render call, and this buffer's audio still passes
    // through bit-exact.
    EXPECT_TRUE (large.outputEqualsInput (0) && large.outputEqualsInput (1));

    // A host reset keeps the largest size.
    ASSERT_TRUE (instance.initialise (96000.0, Set::stereo(), Set::stereo()));
    // The sample rate changes to 96000, but the block size stays at 3000 rather than going back to
    // 1024.
    EXPECT_EQ (instance.getProcessor().getBlockSize(), 3000);

    // A 5.1 output is refused, matching the mono-or-stereo outputs checked in the configurations
    // above.
    EXPECT_FALSE (instance.initialise (48000.0, Set::stereo(), Set::create5point1()));
}

TEST (AaxHost, RendersUnderTheCallbackLock)
{
    PluginInstance instance;
    ASSERT_TRUE (instance.initialise (48000.0, Set::stereo(), Set::stereo()));

    // Render from another thread while this one holds the callback lock:
    // nothing may come out until it is released.
    HostBuffers buffers (2, 2, 64);
    std::atomic<bool> rendered { false };
    std::thread audio;

    {
        // The test thread holds the processor's callback lock for the whole block, so a render
        // that takes the lock has to wait.
        const juce::ScopedLock sl (instance.getProcessor().getCallbackLock());
        audio = std::thread ([&] { buffers.render (instance); rendered = true; });
        // The 50 ms sleep gives the audio thread time to reach render; the flag still being false
        // shows the render is blocked.
        juce::Thread::sleep (50);
        EXPECT_FALSE (rendered.load());
    }

    // The lock is released when the scope above ends, so the join can finish.
    audio.join();
    EXPECT_TRUE (rendered.load());
    EXPECT_TRUE (buffers.outputEqualsInput (0));
}

TEST (AaxHost, PassesAudioForEveryOutputWidth)
{
    struct Row { Set in; Set out; };
    // The rows cover equal widths, fewer inputs than outputs (mono to stereo) and more inputs than
    // outputs (7.1 to stereo, and third-order ambisonics, 16 channels, to mono).
    const Row rows[] = {
        { Set::stereo(), Set::stereo() },
        { Set::mono(), Set::stereo() },
        { Set::create7point1(), Set::stereo() },
        { Set::ambisonic (3), Set::mono() },
    };

    for (const auto& row : rows)
    {
        PluginInstance instance;
        ASSERT_TRUE (instance.initialise (44100.0, row.in, row.out));
        const int numIn = row.in.size(), numOut = row.out.size();

        // A one-sample block and the uneven 250 sit alongside the sizes up to the prepared 1024.
        for (int blockSize : { 1, 250, 512, 1024 })
        {
            HostBuffers buffers (numIn, numOut, blockSize);
            buffers.render (instance);

            // Only the channels that exist on both sides carry audio. For 7.1 to stereo, that is
            // channels 0 and 1.
            for (int c = 0; c < std::min (numIn, numOut); ++c)
                EXPECT_TRUE (buffers.outputEqualsInput (c)) << row.in.getDescription() << " channel " << c;

            // Outputs beyond the input count must be cleared, not left at the host's 0.5. This
            // loop runs only when there are fewer inputs than outputs.
            for (int c = numIn; c < numOut; ++c)
                EXPECT_TRUE (buffers.outputSilent (c)) << row.in.getDescription() << " channel " << c;
        }
    }
}

TEST (AaxHost, SuspendSilencesAndBypassMakesNoFrames)
{
    PluginInstance instance;
    ASSERT_TRUE (instance.initialise (48000.0, Set::mono(), Set::stereo()));
    auto& processor = vantrelOf (instance);

    // 512 samples in the FIFO: a frame comes with the first sample after 1536 more.
    {
        HostBuffers buffers (1, 2, 512);
        buffers.render (instance);
    }

    // Suspended: silent outputs, the processor not called.
    instance.setSuspended (true);
    for (int i = 0; i < 8; ++i)
    {
        HostBuffers buffers (1, 2, 512);
        buffers.render (instance);
        EXPECT_TRUE (buffers.outputSilent (0) && buffers.outputSilent (1));
    }
    // 512 samples plus 8 × 512 would have passed the 2048 that yield a frame, so no frame means
    // none of the suspended samples reached the analysis.
    EXPECT_FALSE (processor.spectrumReady.load());
    instance.setSuspended (false);

    // Bypassed: the framework's bypass, no analysis, no frame.
    instance.setBypassed (true);
    for (int i = 0; i < 8; ++i)
    {
        HostBuffers buffers (1, 2, 512);
        buffers.render (instance);
        // With a mono input, the bypass copies channel 0 through and clears the second output.
        EXPECT_TRUE (buffers.outputEqualsInput (0));
        EXPECT_TRUE (buffers.outputSilent (1));
    }
    EXPECT_FALSE (processor.spectrumReady.load());
    instance.setBypassed (false);

    // Still 512: three buffers fill the FIFO, the fourth's first sample makes the frame.
    for (int i = 0; i < 4; ++i)
    {
        // Checked before each render, so the frame must appear only after the fourth buffer. That
        // proves the suspended and bypassed buffers added nothing to the FIFO.
        EXPECT_FALSE (processor.spectrumReady.load()) << "buffer " << i;
        HostBuffers buffers (1, 2, 512);
        buffers.render (instance);
    }
    EXPECT_TRUE (processor.spectrumReady.load());
}

TEST (AaxHost, StateChunkIsExactlyTheStateBlock)
{
    PluginInstance source;
    vantrelOf (source).setSelectedKey (9);
    vantrelOf (source).setLastFreqInput ("2.5k");

    juce::MemoryBlock expected;
    source.getProcessor().getStateInformation (expected);

    // The chunk size is queried before the chunk is fetched.
    EXPECT_EQ (source.getChunkSize (stateChunkId), 96);
    juce::MemoryBlock chunk;
    ASSERT_TRUE (source.getChunk (stateChunkId, chunk));
    EXPECT_EQ (chunk, expected);

    // Packs the four letters into a 32-bit id, first letter in the top byte. It differs from
    // stateChunkId, so it reports size 0 and is refused.
    const uint32_t otherId = ('a' << 24) | ('b' << 16) | ('c' << 8) | 'd';
    EXPECT_EQ (source.getChunkSize (otherId), 0);
    EXPECT_FALSE (source.setChunk (otherId, chunk.getData(), (int) chunk.getSize()));

    // A fresh instance, so the key and text it reports can only have come from the chunk.
    PluginInstance restored;
    ASSERT_TRUE (restored.setChunk (stateChunkId, chunk.getData(), (int) chunk.getSize()));
    EXPECT_EQ (vantrelOf (restored).getSelectedKey(), 9);
    EXPECT_EQ (vantrelOf (restored).getLastFreqInput(), "2.5k");

    juce::MemoryBlock again;
    // The size is queried before the fetch, in the same order as for the source above.
    restored.getChunkSize (stateChunkId);
    restored.getChunk (stateChunkId, again);
    // Restoring and saving again gives back the same bytes, so the round trip loses nothing.
    EXPECT_EQ (again, chunk);

    // A chunk the plug-in cannot read leaves the state as it was.
    const char junk[] = "VC2!\x05\0\0\0<<<<<";
    // The call reports success even though the plug-in cannot read the chunk; the unchanged key
    // shows the state was left alone.
    EXPECT_TRUE (restored.setChunk (stateChunkId, junk, (int) sizeof (junk)));
    EXPECT_EQ (vantrelOf (restored).getSelectedKey(), 9);
}

TEST (AaxHost, EditorOpensAndClosesWhileTheProcessorLivesOn)
{
    PluginInstance instance;
    ASSERT_TRUE (instance.initialise (48000.0, Set::stereo(), Set::stereo()));
    vantrelOf (instance).setSelectedKey (4);

    for (int round = 0; round < 3; ++round)
    {
        // Each round creates a new editor on the same processor.
        auto* editor = instance.openEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (instance.getProcessor().getActiveEditor(), editor);
        // A second open while the editor is already open returns that same editor rather than
        // creating another.
        EXPECT_EQ (instance.openEditor(), editor);
        EXPECT_EQ (editor->getWidth(), 751);

        // Closing clears the processor's active editor, so the next round starts from no window.
        instance.closeEditor();
        EXPECT_EQ (instance.getProcessor().getActiveEditor(), nullptr);
    }

    // The key survives three open and close rounds, because the processor holds it, not the
    // editor.
    EXPECT_EQ (vantrelOf (instance).getSelectedKey(), 4);

    // Unload with the editor still open closes it first.
    instance.openEditor();
}
