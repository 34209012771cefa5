#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One of the three result cards under the result panel: a tinted panel with an
// accent bar, an upper-case heading and either a prompt or a result (value,
// subtitle, detail). Message thread only.
class QuickCard final : public juce::Component
{
public:
    explicit QuickCard (int accent) : accentKind (accent) {}
    ~QuickCard() override = default;

    void paint (juce::Graphics& g) override;

    void setPrompt (const juce::String& prompt);
    void setResult (const juce::String& title, const juce::String& value,
                    const juce::String& subtitle, const juce::String& detail);

    const int accentKind;            // 0 green, 1 red, anything else gold
    juce::String titleText;
    juce::String valueText;
    juce::String subtitleText;
    juce::String detailText;
    bool showsPlaceholder = true;
    float uiScale = 1.0f;            // written by the editor's layout

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuickCard)
};
