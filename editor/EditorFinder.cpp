#include "VantrelAudioProcessorEditor.h"

#include "EditorPaint.h"
#include "FrequencyFinder.h"

// Message thread only. An unusable text hides the panel but keeps the last
// result texts, so only a valid run writes them.
void VantrelAudioProcessorEditor::runFinder()
{
    const auto result = vantrel::findFrequency (freqInput.getText(), selectedKey);
    const auto panelBefore = hasResult ? vantrel::resultPanelReach (*this) : juce::Rectangle<int>();

    if (result.valid)
    {
        resultNoteText = result.noteText;
        resultFreqText = result.freqText;
        resultInKey = result.inKey;
        resultAirBand = result.airBand;
        resultDegreeText = result.degreeText;
        resultKeyText = result.keyText;
        resultCentsText = result.centsText;
    }

    hasResult = result.valid;

    for (size_t i = 0; i < quickCards.size(); ++i)
    {
        const auto& card = result.cards[i];

        if (card.isPrompt)
            quickCards[i].setPrompt (card.prompt);
        else
            quickCards[i].setResult (card.title, card.value, card.subtitle, card.detail);
    }

    // Only the panel changes on the editor itself; the cards repaint themselves.
    repaint (hasResult ? panelBefore.getUnion (vantrel::resultPanelReach (*this)) : panelBefore);
}
