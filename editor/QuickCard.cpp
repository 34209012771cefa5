#include "QuickCard.h"

void QuickCard::paint (juce::Graphics&) {}

void QuickCard::setPrompt (const juce::String& prompt)
{
    detailText = prompt;
    titleText = valueText = subtitleText = {};
    showsPlaceholder = true;
    repaint();
}

void QuickCard::setResult (const juce::String& title, const juce::String& value,
                           const juce::String& subtitle, const juce::String& detail)
{
    titleText = title;
    valueText = value;
    subtitleText = subtitle;
    detailText = detail;
    showsPlaceholder = false;
    repaint();
}
