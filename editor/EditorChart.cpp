#include "VantrelAudioProcessorEditor.h"

void VantrelAudioProcessorEditor::openChartWindow() {}
