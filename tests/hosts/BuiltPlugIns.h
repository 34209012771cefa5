#pragma once

// The VST3 and LV2 just built, and loading one as a host does, through JUCE's
// own plug-in hosting.
#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace builtplugins
{
    struct Format
    {
        const char* name;
        juce::String fileOrIdentifier;
        juce::String searchFolder;   // where the format looks first
    };

    inline void PrintTo (const Format& format, std::ostream* os) { *os << format.name; }

    inline const Format formats[] = {
        { "VST3", VANTREL_VST3_BUNDLE, {} },
        { "LV2", VANTREL_LV2_URI, VANTREL_LV2_FOLDER },
    };

    // A format of JUCE's hosting, set up to find the built plug-in.
    class Loader
    {
    public:
        explicit Loader (const Format& f) : wanted (f)
        {
            manager.addDefaultFormats();

            for (auto* candidate : manager.getFormats())
                if (candidate->getName() == wanted.name)
                    format = candidate;

            if (format != nullptr && wanted.searchFolder.isNotEmpty())
                format->searchPathsForPlugins (juce::FileSearchPath (wanted.searchFolder), true);
        }

        // Null, with a test failure, where the plug-in cannot be found or built.
        std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate, int blockSize)
        {
            if (format == nullptr)
                return nullptr;

            juce::OwnedArray<juce::PluginDescription> found;
            format->findAllTypesForFile (found, wanted.fileOrIdentifier);

            if (found.isEmpty())
                return nullptr;

            juce::String error;
            auto instance = manager.createPluginInstance (*found[0], sampleRate, blockSize, error);
            EXPECT_TRUE (error.isEmpty()) << error;
            return instance;
        }

    private:
        Format wanted;
        juce::AudioPluginFormatManager manager;
        juce::AudioPluginFormat* format = nullptr;
    };
}
