#include "VantrelAudioProcessorEditor.h"

#include "FrequencyFinder.h"
#include "RepaintRegions.h"

// Message thread only. An unusable text hides the panel but keeps the last
// result texts, so only a valid run writes them.
void VantrelAudioProcessorEditor::runFinder()
{
    const auto before = surface();
    const auto result = vantrel::findFrequency (freqInput.getText(), selectedKey);

    if (result.valid)
    {
        resultNoteText = result.noteText;
        resultFreqText = result.freqText;
        resultInKey = result.inKey;
        resultAirBand = result.airBand;
        resultDegreeText = result.degreeText;
        resultKeyText = result.keyText;
        resultCentsText = result.centsText;
        resultNoteWidth = vantrel::textWidth (scaledFont (vantrel::noteFontHeight), resultNoteText);
    }

    hasResult = result.valid;
    showCards (result.cards);

    for (const auto& region : vantrel::regionsToRepaint (before, surface()))
        repaint (region);
}
