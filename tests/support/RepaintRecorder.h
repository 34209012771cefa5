#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Collects every area a component or one of its children asks to have
// repainted. Set on a component with no window on the desktop, where such
// requests would otherwise end unseen: the component owns it.
struct RepaintRecorder final : public juce::CachedComponentImage
{
    explicit RepaintRecorder (juce::Component& c) : owner (c) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override                               { requested.add (owner.getLocalBounds()); return false; }
    bool invalidate (const juce::Rectangle<int>& area) override { requested.add (area); return false; }
    void releaseResources() override {}

    static RepaintRecorder& attachTo (juce::Component& c)
    {
        auto* recorder = new RepaintRecorder (c);
        c.setVisible (true);              // hidden components ask for nothing
        c.setCachedComponentImage (recorder);
        return *recorder;
    }

    juce::Component& owner;
    juce::RectangleList<int> requested;
};
