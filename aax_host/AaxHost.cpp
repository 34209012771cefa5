/*
 * Drives one JUCE AudioProcessor through the calls a host makes. describePlugin builds a
 * short-lived processor to read its identity and to probe every input × output pair from
 * stemFormats. PluginInstance owns a long-lived processor, and render asserts that initialise has
 * run first. initialise applies the layout to the main buses through layoutFor, then prepare sizes
 * the scratch buffer and the pointer table that render fills each block. The state chunk passes
 * through chunkCache, which getChunkSize fills and getChunk empties.
 */
#include "AaxHost.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace vantrel::aax
{
    namespace
    {
        using Set = juce::AudioChannelSet;

        // The set records which channel types are present, not their order, so the list only has
        // to name the right members.
        Set fromChannels (std::initializer_list<Set::ChannelType> types)
        {
            return Set::channelSetWithChannels (juce::Array<Set::ChannelType> (types));
        }

        // The AudioProcessor constructor reads the wrapper type from a static. It is set just
        // before createPluginFilter and put back to undefined afterwards, so later creations are
        // not tagged as AAX.
        std::unique_ptr<juce::AudioProcessor> createProcessor()
        {
            juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
            std::unique_ptr<juce::AudioProcessor> p (createPluginFilter());
            juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
            return p;
        }

        // Starts from the processor's current layout so extra buses keep their formats; a
        // processor with no input bus ignores the input set, and likewise for outputs.
        juce::AudioProcessor::BusesLayout layoutFor (const juce::AudioProcessor& processor,
                                                    const Set& input, const Set& output)
        {
            // Main buses get the stem formats; any further bus stays as it is.
            auto layout = processor.getBusesLayout();

            if (! layout.inputBuses.isEmpty())
                layout.inputBuses.getReference (0) = input;

            if (! layout.outputBuses.isEmpty())
                layout.outputBuses.getReference (0) = output;

            return layout;
        }
    }

    // Built once, on the first call, as a function-local static and returned by reference, so
    // every caller sees the same entries in the same order.
    const std::vector<StemFormat>& stemFormats()
    {
        using T = Set::ChannelType;

        static const std::vector<StemFormat> formats {
            { "Mono",       Set::mono() },
            { "Stereo",     Set::stereo() },
            { "LCR",        Set::createLCR() },
            { "LCRS",       Set::createLCRS() },
            { "Quad",       Set::quadraphonic() },
            { "5.0",        Set::create5point0() },
            { "5.1",        Set::create5point1() },
            { "6.0",        Set::create6point0() },
            { "6.1",        Set::create6point1() },
            { "7.0 SDDS",   Set::create7point0SDDS() },
            { "7.1 SDDS",   Set::create7point1SDDS() },
            { "7.0 DTS",    Set::create7point0() },
            { "7.1 DTS",    Set::create7point1() },
            { "7.0.2",      Set::create7point0point2() },
            { "7.1.2",      Set::create7point1point2() },
            { "5.0.2",      fromChannels ({ T::left, T::right, T::centre, T::leftSurround, T::rightSurround,
                                            T::topSideLeft, T::topSideRight }) },
            { "5.1.2",      Set::create5point1point2() },
            { "5.0.4",      fromChannels ({ T::left, T::right, T::centre, T::leftSurround, T::rightSurround,
                                            T::topFrontLeft, T::topFrontRight, T::topRearLeft, T::topRearRight }) },
            { "5.1.4",      Set::create5point1point4() },
            { "7.0.4",      Set::create7point0point4() },
            { "7.1.4",      Set::create7point1point4() },
            { "7.0.6",      fromChannels ({ T::left, T::right, T::centre, T::leftSurroundSide, T::rightSurroundSide,
                                            T::leftSurroundRear, T::rightSurroundRear, T::topFrontLeft, T::topFrontRight,
                                            T::topSideLeft, T::topSideRight, T::topRearLeft, T::topRearRight }) },
            { "7.1.6",      Set::create7point1point6() },
            { "9.0.4",      fromChannels ({ T::left, T::right, T::centre, T::leftSurroundSide, T::rightSurroundSide,
                                            T::leftSurroundRear, T::rightSurroundRear, T::wideLeft, T::wideRight,
                                            T::topFrontLeft, T::topFrontRight, T::topRearLeft, T::topRearRight }) },
            { "9.1.4",      fromChannels ({ T::left, T::right, T::centre, T::LFE, T::leftSurroundSide, T::rightSurroundSide,
                                            T::leftSurroundRear, T::rightSurroundRear, T::wideLeft, T::wideRight,
                                            T::topFrontLeft, T::topFrontRight, T::topRearLeft, T::topRearRight }) },
            { "9.0.6",      fromChannels ({ T::left, T::right, T::centre, T::leftSurroundSide, T::rightSurroundSide,
                                            T::leftSurroundRear, T::rightSurroundRear, T::wideLeft, T::wideRight,
                                            T::topFrontLeft, T::topFrontRight, T::topSideLeft, T::topSideRight,
                                            T::topRearLeft, T::topRearRight }) },
            { "9.1.6",      Set::create9point1point6() },
            { "Ambisonics 1", Set::ambisonic (1) },
            { "Ambisonics 2", Set::ambisonic (2) },
            { "Ambisonics 3", Set::ambisonic (3) },
            { "Ambisonics 4", Set::ambisonic (4) },
            { "Ambisonics 5", Set::ambisonic (5) },
            // JUCE 7 cannot name ambisonic orders above 5.
            { "Ambisonics 6", Set::discreteChannels (49) },
            { "Ambisonics 7", Set::discreteChannels (64) },
        };

        return formats;
    }

    // Compile-time identity is copied first, then a processor made only for this call is queried;
    // it is deleted when the function returns.
    Description describePlugin()
    {
        JUCE_ASSERT_MESSAGE_THREAD

        Description d;
        d.pluginName = JucePlugin_Name;
        d.manufacturerName = JucePlugin_Manufacturer;
        d.manufacturerId = (uint32_t) JucePlugin_AAXManufacturerCode;
        d.productId = (uint32_t) JucePlugin_AAXProductId;
        d.versionCode = JucePlugin_VersionCode;
        d.category = JucePlugin_AAXCategory;
        d.wantsMidiInput = JucePlugin_WantsMidiInput != 0;
        d.producesMidiOutput = JucePlugin_ProducesMidiOutput != 0;
        d.midiEffect = JucePlugin_IsMidiEffect != 0;
        d.synth = JucePlugin_IsSynth != 0;

        auto processor = createProcessor();
        d.processorName = processor->getName();
        d.acceptsMidi = processor->acceptsMidi();
        d.producesMidi = processor->producesMidi();
        d.isMidiEffect = processor->isMidiEffect();
        d.hasEditor = processor->hasEditor();
        // checkBusesLayoutSupported below only asks and applies nothing, so these counts and each
        // probe's base layout are the processor's defaults.
        d.numInputBuses = processor->getBusCount (true);
        d.numOutputBuses = processor->getBusCount (false);
        d.numParameters = processor->getParameters().size();

        // Every pair is tried, input-major: 34 formats give 34 × 34 = 1156 checks, and accepted
        // pairs are appended sorted by input format, then output.
        for (const auto& in : stemFormats())
            for (const auto& out : stemFormats())
                if (processor->checkBusesLayoutSupported (layoutFor (*processor, in.channels, out.channels)))
                    d.configurations.push_back ({ in, out });

        return d;
    }

    PluginInstance::PluginInstance()
        : processor (createProcessor())
    {
        JUCE_ASSERT_MESSAGE_THREAD
    }

    // The editor goes first because it refers to the processor, and releaseResources is only
    // paired with an earlier prepareToPlay.
    PluginInstance::~PluginInstance()
    {
        closeEditor();

        if (prepared)
            processor->releaseResources();

        processor.reset();
    }

    bool PluginInstance::initialise (double sampleRate, const juce::AudioChannelSet& input,
                                     const juce::AudioChannelSet& output)
    {
        // On a refused layout nothing below runs: sample rate, channel counts and the prepared
        // state stay as they were.
        if (! processor->setBusesLayout (layoutFor (*processor, input, output)))
            return false;

        currentSampleRate = sampleRate;
        // Totals over all buses, since render maps every channel; a stereo main input plus a
        // stereo side-chain gives 4 inputs.
        numInputs = processor->getTotalNumInputChannels();
        numOutputs = processor->getTotalNumOutputChannels();

        if (prepared)
            processor->releaseResources();

        prepare();
        // Read after prepareToPlay, where a processor may set its latency.
        reportedLatency = processor->getLatencySamples();
        return true;
    }

    void PluginInstance::prepare()
    {
        processor->setRateAndBufferSizeDetails (currentSampleRate, maximumBlockSize);
        processor->prepareToPlay (currentSampleRate, maximumBlockSize);

        // Scratch holds the input channels that have no output: 6 inputs into 2 outputs need 4. It
        // keeps at least one channel, so 2 in and 6 out leaves a single unused one.
        const int extra = juce::jmax (0, numInputs - numOutputs);
        scratch.setSize (juce::jmax (1, extra), maximumBlockSize);
        // One pointer per channel processBlock sees, the larger of the two counts.
        channels.assign ((size_t) juce::jmax (numInputs, numOutputs), nullptr);
        prepared = true;
    }

    void PluginInstance::render (const float* const* inputs, float* const* outputs, int numSamples)
    {
        jassert (prepared);

        // maximumBlockSize only grows: a longer block re-prepares at its size, and later shorter
        // blocks reuse it.
        if (numSamples > maximumBlockSize)
        {
            maximumBlockSize = numSamples;
            prepare();
        }

        // The lock AudioProcessor::suspendProcessing also takes, so suspension cannot change
        // halfway through a block.
        const juce::ScopedLock sl (processor->getCallbackLock());

        // Either suspension silences every output channel for this block without calling the
        // processor.
        if (suspended || processor->isSuspended())
        {
            for (int c = 0; c < numOutputs; ++c)
                juce::FloatVectorOperations::clear (outputs[c], numSamples);
            return;
        }

        // In place in the host's output channels; input channels without an
        // output go to scratch. Output-only channels keep whatever the host left
        // there: clearing them is the processor's job.
        for (int c = 0; c < (int) channels.size(); ++c)
        {
            // Channels below numOutputs are the host's outputs; the rest index scratch from 0, so
            // with 6 in and 2 out channels 2 to 5 are scratch 0 to 3.
            channels[(size_t) c] = c < numOutputs ? outputs[c] : scratch.getWritePointer (c - numOutputs);

            // When the host passes one pointer as both input and output, the samples are already
            // in place and the copy is skipped.
            if (c < numInputs && channels[(size_t) c] != inputs[c])
                juce::FloatVectorOperations::copy (channels[(size_t) c], inputs[c], numSamples);
        }

        juce::AudioBuffer<float> buffer (channels.data(), (int) channels.size(), numSamples);
        // Cleared each block: no host MIDI comes in, and what the processor wrote last block is
        // not fed back.
        midi.clear();

        if (bypassed)
            processor->processBlockBypassed (buffer, midi);
        else
            processor->processBlock (buffer, midi);
    }

    // The cache is emptied first so it holds only this call's bytes, and the size of exactly those
    // bytes is returned.
    int PluginInstance::getChunkSize (uint32_t chunkId)
    {
        if (chunkId != stateChunkId)
            return 0;

        chunkCache.reset();
        processor->getStateInformation (chunkCache);
        return (int) chunkCache.getSize();
    }

    bool PluginInstance::getChunk (uint32_t chunkId, juce::MemoryBlock& dest)
    {
        if (chunkId != stateChunkId)
            return false;

        // The host asks for the size first; the chunk is the block measured then.
        if (chunkCache.isEmpty())
            getChunkSize (chunkId);

        // Emptied after handing out, so the next getChunk without getChunkSize serialises the
        // current state instead of returning old bytes.
        dest = chunkCache;
        chunkCache.reset();
        return true;
    }

    bool PluginInstance::setChunk (uint32_t chunkId, const void* data, int size)
    {
        if (chunkId != stateChunkId)
            return false;

        // True means only that the identifier matched, not that the processor accepted the state.
        processor->setStateInformation (data, size);
        return true;
    }

    // Creates the editor at most once and returns the same one after; a processor without an
    // editor gives nullptr.
    juce::AudioProcessorEditor* PluginInstance::openEditor()
    {
        JUCE_ASSERT_MESSAGE_THREAD

        if (editor == nullptr && processor->hasEditor())
            editor.reset (processor->createEditorIfNeeded());

        return editor.get();
    }

    void PluginInstance::closeEditor()
    {
        JUCE_ASSERT_MESSAGE_THREAD

        if (editor != nullptr)
        {
            // The processor is told first so it drops its pointer to the active editor before that
            // editor is deleted.
            processor->editorBeingDeleted (editor.get());
            editor.reset();
        }
    }
}
