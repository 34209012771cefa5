#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// A stand-in for the AAX host layer, for machines without the AAX SDK. It does
// to the processor what the framework's AAX client does over a plug-in's life:
// describe it, create an instance, prepare it, render under the callback lock,
// suspend and bypass, hand the 'juce' state chunk back and forth, open and
// close the editor, unload. Nothing here talks to a real AAX host.
namespace vantrel::aax
{
    // One channel format an AAX host can offer on a stem, as a JUCE channel set.
    struct StemFormat
    {
        const char* name;
        juce::AudioChannelSet channels;
    };

    // The 34 stem formats, in the host's order. Ambisonic orders 6 and 7 have
    // no JUCE 7 channel set, so they are discrete sets of 49 and 64 channels.
    const std::vector<StemFormat>& stemFormats();

    struct StemConfiguration
    {
        StemFormat input;
        StemFormat output;
    };

    // What the host learns about the plug-in before it makes any instance.
    struct Description
    {
        // The identity compiled into the plug-in.
        juce::String pluginName, manufacturerName;
        uint32_t manufacturerId = 0, productId = 0;
        int versionCode = 0;
        int category = 0;
        bool wantsMidiInput = false, producesMidiOutput = false, midiEffect = false, synth = false;

        // What the processor answers.
        juce::String processorName;
        bool acceptsMidi = false, producesMidi = false, isMidiEffect = false, hasEditor = false;
        int numInputBuses = 0, numOutputBuses = 0;
        int numParameters = 0;
        std::vector<StemConfiguration> configurations;   // every input x output pair it accepts
    };

    // Message thread. Builds a short-lived processor, asks it and deletes it.
    Description describePlugin();

    // The four-character code of the state chunk.
    constexpr uint32_t stateChunkId = ('j' << 24) | ('u' << 16) | ('c' << 8) | 'e';

    // One plug-in instance as the host holds it.
    class PluginInstance
    {
    public:
        // Message thread: createPluginFilter, with a block size of 1024 to start.
        PluginInstance();

        // Message thread: editor closed, then releaseResources if prepared, then
        // the processor is deleted.
        ~PluginInstance();

        // Message thread, also on a host reset: applies the channel layout, then
        // releaseResources (if prepared) and prepareToPlay with the largest block
        // size seen so far. False when the processor refuses the layout.
        bool initialise (double sampleRate,
                         const juce::AudioChannelSet& input,
                         const juce::AudioChannelSet& output);

        // Audio thread: one host buffer. inputs and outputs are the host's
        // channels (counts from the layout); outputs may alias inputs.
        void render (const float* const* inputs, float* const* outputs, int numSamples);

        void setSuspended (bool shouldBeSuspended) noexcept { suspended = shouldBeSuspended; }
        void setBypassed (bool shouldBeBypassed) noexcept   { bypassed = shouldBeBypassed; }

        // Any thread: the chunk's size comes from getStateInformation, the chunk
        // is those very bytes; restoring hands them back unchanged. Chunks with
        // another identifier are not the plug-in's.
        int getChunkSize (uint32_t chunkId);
        bool getChunk (uint32_t chunkId, juce::MemoryBlock& dest);
        bool setChunk (uint32_t chunkId, const void* data, int size);

        // Message thread only.
        juce::AudioProcessorEditor* openEditor();
        void closeEditor();

        juce::AudioProcessor& getProcessor() noexcept    { return *processor; }
        int getMaximumBlockSize() const noexcept         { return maximumBlockSize; }
        int getReportedLatency() const noexcept          { return reportedLatency; }
        bool isPrepared() const noexcept                 { return prepared; }

    private:
        void prepare();

        std::unique_ptr<juce::AudioProcessor> processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        juce::AudioBuffer<float> scratch;       // channels the host has no output for
        std::vector<float*> channels;           // what processBlock sees
        juce::MidiBuffer midi;
        juce::MemoryBlock chunkCache;
        double currentSampleRate = 44100.0;
        int maximumBlockSize = 1024;
        int numInputs = 0, numOutputs = 0;
        int reportedLatency = 0;
        bool prepared = false;
        bool suspended = false, bypassed = false;
    };
}
