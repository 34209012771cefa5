// The built VST3 and LV2, loaded through JUCE's own plug-in hosting: audio
// passes bit-exact at the usual rates and block sizes, and state survives a
// get, set, get unchanged.
#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
    struct Format
    {
        const char* name;
        juce::String fileOrIdentifier;
        juce::String searchFolder;   // where the format looks first
    };

    const Format formats[] = {
        { "VST3", VANTREL_VST3_BUNDLE, {} },
        { "LV2", VANTREL_LV2_URI, VANTREL_LV2_FOLDER },
    };

    class HostedPlugin : public ::testing::TestWithParam<Format>
    {
    protected:
        void SetUp() override
        {
            manager.addDefaultFormats();

            for (auto* candidate : manager.getFormats())
                if (candidate->getName() == GetParam().name)
                    format = candidate;

            if (format != nullptr && GetParam().searchFolder.isNotEmpty())
                format->searchPathsForPlugins (juce::FileSearchPath (GetParam().searchFolder), true);
        }

        std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate, int blockSize)
        {
            if (format == nullptr)
                return nullptr;

            juce::OwnedArray<juce::PluginDescription> found;
            format->findAllTypesForFile (found, GetParam().fileOrIdentifier);

            if (found.isEmpty())
                return nullptr;

            juce::String error;
            auto instance = manager.createPluginInstance (*found[0], sampleRate, blockSize, error);
            EXPECT_TRUE (error.isEmpty()) << error;
            return instance;
        }

        juce::AudioPluginFormatManager manager;
        juce::AudioPluginFormat* format = nullptr;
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

INSTANTIATE_TEST_SUITE_P (BuiltPlugIns, HostedPlugin, ::testing::ValuesIn (formats),
                          [] (const auto& info) { return std::string (info.param.name); });

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
