// The host's state thread and the editor write and read the persisted pair at
// the same time. Run under ThreadSanitizer by scripts/sanitizer-tests.sh; in a
// plain build it still catches torn texts.
#include "VantrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    // Long texts of one repeated character: a torn copy shows as a mix.
    juce::String textOf (int i)
    {
        return juce::String::repeatedString (juce::String::charToString ((juce::juce_wchar) ('a' + i % 26)), 200 + i % 7 * 300);
    }

    bool isOneOfOurTexts (const juce::String& text)
    {
        return text.isEmpty() || (text.length() >= 200 && text.containsOnly (text.substring (0, 1)));
    }
}

TEST (StateRace, StateCallsAndEditorWritesDoNotTear)
{
    VantrelAudioProcessor processor;
    constexpr int rounds = 4000;

    std::vector<juce::MemoryBlock> blocks;
    for (int i = 0; i < 12; ++i)
    {
        VantrelAudioProcessor source;
        source.setSelectedKey (i - 1);
        source.setLastFreqInput (textOf (i + 3));
        blocks.emplace_back();
        source.getStateInformation (blocks.back());
    }

    std::atomic<int> badReads { 0 };

    std::thread hostStateThread ([&]
    {
        juce::MemoryBlock saved;

        for (int i = 0; i < rounds; ++i)
        {
            processor.getStateInformation (saved);
            const auto values = vantrel::state::readBlock (saved.getData(), (int) saved.getSize());

            if (! values || values->selectedKey < -1 || values->selectedKey > 11 || ! isOneOfOurTexts (values->lastFreqInput))
                ++badReads;

            const auto& block = blocks[(size_t) i % blocks.size()];
            processor.setStateInformation (block.getData(), (int) block.getSize());
        }
    });

    // The editor's side: what the key buttons and the text box do.
    for (int i = 0; i < rounds; ++i)
    {
        processor.setSelectedKey (i % 13 - 1);
        processor.setLastFreqInput (textOf (i));

        const auto values = processor.getPersistedValues();
        if (! isOneOfOurTexts (values.lastFreqInput) || ! isOneOfOurTexts (processor.getLastFreqInput())
            || processor.getSelectedKey() < -1 || processor.getSelectedKey() > 11)
            ++badReads;
    }

    hostStateThread.join();
    EXPECT_EQ (badReads.load(), 0);
}
