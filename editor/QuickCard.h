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

    // The window's layout scale; the card's insets and fonts follow it.
    void setScale (float newScale);

    int getAccentKind() const noexcept                   { return accentKind; }
    const juce::String& getTitleText() const noexcept    { return titleText; }
    const juce::String& getValueText() const noexcept    { return valueText; }
    const juce::String& getSubtitleText() const noexcept { return subtitleText; }
    const juce::String& getDetailText() const noexcept   { return detailText; }
    bool isShowingPlaceholder() const noexcept           { return showsPlaceholder; }
    float getScale() const noexcept                      { return uiScale; }

private:
    const int accentKind;            // 0 green, 1 red, anything else gold
    juce::String titleText;
    juce::String valueText;
    juce::String subtitleText;
    juce::String detailText;
    bool showsPlaceholder = true;
    float uiScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuickCard)
};
