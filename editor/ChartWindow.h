#pragma once

#include "ChartContent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The separate, resizable chart window. Owned by the editor, created on the
// first chart-button click, hidden (not destroyed) by its close button; it
// fits the chart to the visible width, never below minimumScale.
// Message thread only.
class ChartWindow final : public juce::DocumentWindow
{
public:
    static constexpr float minimumScale = 0.55f;

    explicit ChartWindow (int key);
    ~ChartWindow() override;

    // Shows key -1 (all keys) or 0..11 and retitles the window, visible or not.
    void updateKey (int key);
    void resized() override;
    void closeButtonPressed() override;

    static juce::String titleFor (int key);

    // The window's first size for the primary display's user area, or for no
    // primary display at all.
    static juce::Point<int> initialSize (std::optional<juce::Rectangle<int>> userArea);

private:
    void applyKey (int key);

    // The window's content is the viewport, and the viewport's the chart.
    juce::Viewport viewport;
    ChartContent chartContent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChartWindow)
};
