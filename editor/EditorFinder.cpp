#include "VantrelAudioProcessorEditor.h"

void VantrelAudioProcessorEditor::runFinder() {}
