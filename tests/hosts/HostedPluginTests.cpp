// The built VST3 and LV2, loaded through JUCE's own plug-in hosting: audio
// passes bit-exact at the usual rates and block sizes, and state survives a
// get, set, get unchanged, down to the bytes of the plug-in's own block.
#include "BuiltPlugIns.h"
#include "StateBlock.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
    using builtplugins::Format;

    class HostedPlugin : public ::testing::TestWithParam<Format>
    {
    protected:
        std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate, int blockSize)
        {
            return loader.load (sampleRate, blockSize);
        }

        builtplugins::Loader loader { GetParam() };
    };

    // Where the plug-in's own block sits in a hosted instance's state: VST3
    // keeps it at the start of the component state (base64 in JUCE's host
    // XML), before the wrapper's data; LV2 keeps it as JUCE's base64 text in
    // the Turtle of the state.
    struct HostedState
    {
        juce::String format;
        juce::MemoryBlock bytes;

        std::optional<juce::MemoryBlock> pluginBlock() const
        {
            if (format == "VST3")
            {
                const auto component = componentState();

                if (! component || component->getSize() < 9)
                    return std::nullopt;

                const auto* data = static_cast<const char*> (component->getData());
                const auto size = 9 + (size_t) juce::ByteOrder::littleEndianInt (data + 4);

                if (size > component->getSize())
                    return std::nullopt;

                return juce::MemoryBlock (data, size);
            }

            juce::MemoryBlock block;
            const auto [start, end] = lv2Literal();
            if (start < 0 || ! block.fromBase64Encoding (bytes.toString().substring (start, end)))
                return std::nullopt;
            return block;
        }

        // The same state with another block of the plug-in's in place of its own.
        juce::MemoryBlock withPluginBlock (const juce::MemoryBlock& block) const
        {
            const auto old = pluginBlock();
            jassert (old.has_value());

            if (format == "VST3")
            {
                auto xml = juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
                auto component = *componentState();
                component.removeSection (0, old->getSize());
                component.insert (block.getData(), block.getSize(), 0);
                auto* element = xml->getChildByName ("IComponent");
                element->deleteAllTextElements();
                element->addTextElement (component.toBase64Encoding());

                juce::MemoryBlock result;
                juce::AudioProcessor::copyXmlToBinary (*xml, result);
                return result;
            }

            const auto text = bytes.toString();
            const auto [start, end] = lv2Literal();
            const auto replaced = text.substring (0, start) + block.toBase64Encoding() + text.substring (end);
            return { replaced.toRawUTF8(), replaced.getNumBytesAsUTF8() };
        }

    private:
        std::optional<juce::MemoryBlock> componentState() const
        {
            const auto xml = juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
            juce::MemoryBlock component;

            if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr
                || ! component.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText()))
                return std::nullopt;

            return component;
        }

        std::pair<int, int> lv2Literal() const
        {
            const auto text = bytes.toString();
            const auto property = text.indexOf (":StateString> \"");

            if (property < 0)
                return { -1, -1 };

            const auto start = property + 15;
            return { start, text.indexOfChar (start, '"') };
        }
    };
}

TEST_P (HostedPlugin, PassesAudioBitExact)
{
    for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
        for (int blockSize : { 1, 250, 512 })
        {
            auto plugin = load (sampleRate, blockSize);
            ASSERT_NE (plugin, nullptr) << GetParam().fileOrIdentifier;
            EXPECT_EQ (plugin->getName(), "Vantrel");
            EXPECT_EQ (plugin->getTotalNumInputChannels(), 2);
            EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);

            plugin->prepareToPlay (sampleRate, blockSize);

            // Long enough for a few analysed frames inside the plug-in.
            juce::AudioBuffer<float> buffer (2, blockSize), original (2, blockSize);
            juce::MidiBuffer midi;
            juce::Random random ((juce::int64) sampleRate + blockSize);
            int mismatches = 0;

            for (int done = 0; done < 3 * 2048 + 7; done += blockSize)
            {
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < blockSize; ++i)
                        original.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

                buffer.makeCopyOf (original, true);
                midi.clear();
                plugin->processBlock (buffer, midi);

                for (int c = 0; c < 2; ++c)
                    if (std::memcmp (buffer.getReadPointer (c), original.getReadPointer (c), sizeof (float) * (size_t) blockSize) != 0)
                        ++mismatches;
            }

            EXPECT_EQ (mismatches, 0) << sampleRate << " Hz, blocks of " << blockSize;
            plugin->releaseResources();
        }
}

TEST_P (HostedPlugin, StateSurvivesGetSetGet)
{
    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);

    juce::MemoryBlock first, second;
    plugin->getStateInformation (first);
    ASSERT_GT (first.getSize(), 0u);

    plugin->setStateInformation (first.getData(), (int) first.getSize());
    plugin->getStateInformation (second);
    EXPECT_EQ (first, second);

    // The same state handed to a second instance reads back the same too.
    auto other = load (48000.0, 512);
    ASSERT_NE (other, nullptr);
    other->setStateInformation (first.getData(), (int) first.getSize());
    juce::MemoryBlock third;
    other->getStateInformation (third);
    EXPECT_EQ (first, third);
}

// A set that did nothing would pass the test above; this block differs from
// the default in both fields and needs escaping.
TEST_P (HostedPlugin, NonDefaultBlockReadsBackByteForByte)
{
    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);

    juce::MemoryBlock defaultBlock, block;
    vantrel::state::writeBlock ({}, defaultBlock);
    vantrel::state::writeBlock ({ 9, juce::CharPointer_UTF8 ("2.5k & <\"\xc3\xa9\">") }, block);

    HostedState initial { GetParam().name, {} };
    plugin->getStateInformation (initial.bytes);
    ASSERT_EQ (initial.pluginBlock(), std::optional (defaultBlock)) << initial.bytes.toString();

    const auto changed = initial.withPluginBlock (block);

    // The instance that wrote the default, then a fresh one.
    const auto readsBack = [&] (juce::AudioPluginInstance& instance)
    {
        instance.setStateInformation (changed.getData(), (int) changed.getSize());
        HostedState readBack { GetParam().name, {} };
        instance.getStateInformation (readBack.bytes);
        EXPECT_EQ (readBack.pluginBlock(), std::optional (block)) << readBack.bytes.toString();
    };

    readsBack (*plugin);
    auto other = load (48000.0, 512);
    ASSERT_NE (other, nullptr);
    readsBack (*other);
}

INSTANTIATE_TEST_SUITE_P (BuiltPlugIns, HostedPlugin, ::testing::ValuesIn (builtplugins::formats),
                          [] (const auto& info) { return std::string (info.param.name); });
