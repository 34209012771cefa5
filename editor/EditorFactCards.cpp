#include "VantrelAudioProcessorEditor.h"

void VantrelAudioProcessorEditor::showRandomFact() {}
void VantrelAudioProcessorEditor::showToneCard (int) {}
