#pragma once

#include "SpectrumMapping.h"
#include "StateBlock.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

// The audio side of one plug-in instance: passes audio through untouched and
// turns input channel 0 into 256-level spectrum frames for the editor.
//
// Threads and shared data:
//  - selectedKey / lastFreqInput: written by the editor (message thread) and
//    by setStateInformation (any host thread), read by the editor when it is
//    built and by getStateInformation. Every access goes through persistedLock,
//    so a state call never sees a half-replaced text. The audio thread never
//    touches them.
//  - spectrumLevels / spectrumReady: the frame hand-over. The audio thread
//    writes all 256 levels only while spectrumReady is false, then raises it
//    (release). The message thread copies the levels only after seeing it
//    raised (acquire) and lowers it after the copy. No lock is involved.
//  - everything else is the audio thread's alone.
class VantrelAudioProcessor final : public juce::AudioProcessor
{
public:
    VantrelAudioProcessor();
    ~VantrelAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Audio thread only.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    // Any thread.
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // The persisted pair, safe from any thread.
    int getSelectedKey() const;
    juce::String getLastFreqInput() const;
    vantrel::state::PersistedValues getPersistedValues() const;
    void setSelectedKey (int key);                       // -1 or 0..11; anything else is -1
    void setLastFreqInput (const juce::String& text);

    // The spectrum frame; see the thread notes above.
    std::array<float, vantrel::spectrum::numLevels> spectrumLevels {};
    std::atomic<bool> spectrumReady { false };

private:
    void pushSamples (const float* samples, int numSamples) noexcept;
    void analyseFrame() noexcept;

    mutable juce::CriticalSection persistedLock;
    int selectedKey = -1;
    juce::String lastFreqInput;

    juce::dsp::FFT spectrumFft { vantrel::spectrum::fftOrder };
    juce::dsp::WindowingFunction<float> analysisWindow {
        (size_t) vantrel::spectrum::fftSize, juce::dsp::WindowingFunction<float>::hann, true };
    std::array<float, vantrel::spectrum::fftSize> sampleFifo {};
    std::array<float, 2 * vantrel::spectrum::fftSize> fftBuffer {};
    int fifoIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelAudioProcessor)
};
