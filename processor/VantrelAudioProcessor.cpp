/*
 * Implements the processor: audio passes through unchanged except that output channels with no
 * matching input are cleared. Channel 0's samples are gathered in a fixed-size FIFO, and each full
 * FIFO becomes one Hann-windowed FFT frame, mapped through the shared bin table into
 * spectrumLevels and handed to the editor by raising spectrumReady. The persisted key and
 * frequency text live under persistedLock and go through state::writeBlock and state::readBlock
 * when the host saves or restores. There is a single fixed program.
 */
#include "VantrelAudioProcessor.h"

#include "Keys.h"
#include "VantrelAudioProcessorEditor.h"

#include <algorithm>

using namespace vantrel;

VantrelAudioProcessor::VantrelAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // Build the bin table now rather than on the first audio callback.
    spectrum::binTable();
}

VantrelAudioProcessor::~VantrelAudioProcessor() = default;

const juce::String VantrelAudioProcessor::getName() const { return "Vantrel"; }

// Nothing depends on the rate or the block size, and the FIFO, the frame and
// the flag deliberately survive a re-prepare.
void VantrelAudioProcessor::prepareToPlay (double, int) {}
void VantrelAudioProcessor::releaseResources() {}

// Only the output set is checked: any input layout is accepted as long as the output is mono or
// stereo.
bool VantrelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

void VantrelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // A host may hand over fewer channels than the output bus has.
    const int numInputs = getTotalNumInputChannels();
    // Capped by the buffer's own channel count, so the clearing loop never indexes past the
    // buffer.
    const int numOutputs = std::min (getTotalNumOutputChannels(), buffer.getNumChannels());

    // Output-only channels are cleared so they carry silence rather than whatever the buffer held;
    // when inputs cover every output the loop does nothing.
    for (int channel = numInputs; channel < numOutputs; ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // Only channel 0 feeds the spectrum; an empty buffer pushes nothing.
    if (buffer.getNumChannels() > 0 && buffer.getNumSamples() > 0)
        pushSamples (buffer.getReadPointer (0), buffer.getNumSamples());
}

void VantrelAudioProcessor::pushSamples (const float* samples, int numSamples) noexcept
{
    // Copies whole runs into the FIFO; a full FIFO is analysed (or dropped while
    // a frame waits) just before the next sample is stored, as if pushed one
    // sample at a time.
    int position = 0;

    while (position < numSamples)
    {
        // The check runs before storing, so a FIFO filled by the last sample of a block is
        // analysed only when the next sample arrives, which may be in the next call.
        if (fifoIndex == spectrum::fftSize)
        {
            // While the editor has not taken the previous frame, a full FIFO is discarded
            // unanalysed, so the levels are never rewritten while they may be copied.
            if (! spectrumReady.load())
            {
                analyseFrame();
                spectrumReady.store (true);
            }

            fifoIndex = 0;
        }

        // Copies as much as fits: with N = fftSize, fifoIndex = N - 10 and 64 samples left, 10 are
        // copied, then the next pass handles the full FIFO and copies the remaining 54 from index
        // 0.
        const int count = std::min (numSamples - position, spectrum::fftSize - fifoIndex);
        std::copy (samples + position, samples + position + count, sampleFifo.begin() + fifoIndex);
        fifoIndex += count;
        position += count;
    }
}

void VantrelAudioProcessor::analyseFrame() noexcept
{
    // The frequency-only transform works in place over 2 * fftSize floats; the upper half is
    // zeroed because the previous transform left data there.
    std::copy (sampleFifo.begin(), sampleFifo.end(), fftBuffer.begin());
    std::fill (fftBuffer.begin() + spectrum::fftSize, fftBuffer.end(), 0.0f);

    analysisWindow.multiplyWithWindowingTable (fftBuffer.data(), (size_t) spectrum::fftSize);
    // Magnitudes land in the lower half of fftBuffer; the bin table picks one index from it per
    // level.
    spectrumFft.performFrequencyOnlyForwardTransform (fftBuffer.data(), false);

    const auto& bins = spectrum::binTable();

    for (size_t i = 0; i < spectrumLevels.size(); ++i)
        spectrumLevels[i] = spectrum::levelForMagnitude (fftBuffer[(size_t) bins[i]]);
}

double VantrelAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VantrelAudioProcessor::acceptsMidi() const { return false; }
bool VantrelAudioProcessor::producesMidi() const { return false; }
bool VantrelAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* VantrelAudioProcessor::createEditor()
{
    return new VantrelAudioProcessorEditor (*this);
}

bool VantrelAudioProcessor::hasEditor() const { return true; }

int VantrelAudioProcessor::getNumPrograms() { return 1; }
int VantrelAudioProcessor::getCurrentProgram() { return 0; }
void VantrelAudioProcessor::setCurrentProgram (int) {}
// Hosts and validators expect the one program to have a name.
const juce::String VantrelAudioProcessor::getProgramName (int index) { return index == 0 ? "Default" : juce::String(); }
void VantrelAudioProcessor::changeProgramName (int, const juce::String&) {}

void VantrelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    state::writeBlock (getPersistedValues(), destData);
}

void VantrelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A block that readBlock rejects leaves both values as they were; the lock is taken only after
    // parsing.
    if (const auto values = state::readBlock (data, sizeInBytes))
    {
        const juce::ScopedLock sl (persistedLock);
        selectedKey = values->selectedKey;
        lastFreqInput = values->lastFreqInput;
    }
}

int VantrelAudioProcessor::getSelectedKey() const
{
    const juce::ScopedLock sl (persistedLock);
    return selectedKey;
}

juce::String VantrelAudioProcessor::getLastFreqInput() const
{
    const juce::ScopedLock sl (persistedLock);
    return lastFreqInput;
}

state::PersistedValues VantrelAudioProcessor::getPersistedValues() const
{
    const juce::ScopedLock sl (persistedLock);
    // Both fields are read under one lock, so a saved pair never mixes an old key with a new text.
    return { selectedKey, lastFreqInput };
}

void VantrelAudioProcessor::setSelectedKey (int key)
{
    const juce::ScopedLock sl (persistedLock);
    // The key passes through keyOrNone before it is stored.
    selectedKey = keyOrNone (key);
}

void VantrelAudioProcessor::setLastFreqInput (const juce::String& text)
{
    const juce::ScopedLock sl (persistedLock);
    lastFreqInput = text;
}

// JUCE's plug-in entry point; each call makes a new instance for the host.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VantrelAudioProcessor();
}
