#include "VantrelAudioProcessorEditor.h"

#include "FactCard.h"
#include "FactTexts.h"
#include "MusicTables.h"

std::unique_ptr<FactCard> makeFactCard (int factIndex)
{
    jassert (juce::isPositiveAndBelow (factIndex, vantrel::numFacts));
    const auto& fact = vantrel::facts()[(size_t) factIndex];
    auto card = std::make_unique<FactCard> (juce::String (fact.title), juce::String (fact.text));
    card->setSize (440, 280);
    return card;
}

std::unique_ptr<FactCard> makeToneCard (int row)
{
    const auto& rows = vantrel::solfeggioInfo();

    if (row < 0 || (size_t) row >= rows.size())
        return nullptr;

    auto card = std::make_unique<FactCard> (rows[(size_t) row].first + " Hz", rows[(size_t) row].second);
    card->setSize (370, 200);
    return card;
}

// The call-out box is given the editor as its parent, and then it reads the
// area in the editor's coordinates: screen coordinates would aim the arrow
// away from the button whenever the window is not at the screen's origin.

void VantrelAudioProcessorEditor::showRandomFact()
{
    lastFactIndex = vantrel::nextFactIndex (lastFactIndex, juce::Random::getSystemRandom());

    juce::CallOutBox::launchAsynchronously (makeFactCard (lastFactIndex),
                                            getLocalArea (&factButton, factButton.getLocalBounds()),
                                            this);
}

void VantrelAudioProcessorEditor::showToneCard (int row)
{
    auto card = makeToneCard (row);

    if (card == nullptr)
        return;

    juce::CallOutBox::launchAsynchronously (std::move (card), solfeggioAreas[(size_t) row], this);
}
