#pragma once

#include "ChartContent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The separate, resizable chart window. Owned by the editor, created on the
// first chart-button click, hidden (not destroyed) by its close button.
// Message thread only.
class ChartWindow final : public juce::DocumentWindow
{
public:
    explicit ChartWindow (int key);
    ~ChartWindow() override;

    void updateKey (int key);
    void resized() override;
    void closeButtonPressed() override;

    static juce::String titleFor (int key);

    juce::Viewport viewport;
    ChartContent chartContent;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChartWindow)
};
