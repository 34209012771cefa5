#pragma once

#include "VantrelAudioProcessor.h"
#include "VantrelAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A real processor with an editor built on it, as the host would have it.
// The editor's timer is stopped, so a test drives the ticks itself with
// tick(); everything runs on the test's (message) thread.
struct EditorFixture
{
    explicit EditorFixture (int key = -1, const juce::String& text = {})
    {
        processor.setSelectedKey (key);
        processor.setLastFreqInput (text);
        reopen();
    }

    ~EditorFixture() { editor.reset(); }

    // Closes the window (if open) and builds a new editor on the same processor.
    VantrelAudioProcessorEditor& reopen()
    {
        editor.reset();
        editor = std::make_unique<VantrelAudioProcessorEditor> (processor);
        editor->stopTimer();
        return *editor;
    }

    // Types each character at the caret and lets the box deliver its change
    // message (TextEditor posts it asynchronously).
    void type (const juce::String& chars)
    {
        for (auto c : chars)
        {
            editor->freqInput.insertTextAtCaret (juce::String::charToString (c));
            pumpMessages();
        }
    }

    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            editor->timerCallback();
    }

    static void pumpMessages (int milliseconds = 5)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    static juce::Image paint (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()),
                           juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        return image;
    }

    VantrelAudioProcessor processor;
    std::unique_ptr<VantrelAudioProcessorEditor> editor;
};
