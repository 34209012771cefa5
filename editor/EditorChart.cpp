#include "VantrelAudioProcessorEditor.h"

// The chart button's action: the first click builds the window for the
// current key; later clicks bring it back, switched to the current key.
void VantrelAudioProcessorEditor::openChartWindow()
{
    if (chartWindow == nullptr)
    {
        chartWindow = std::make_unique<ChartWindow> (selectedKey);
        return;
    }

    chartWindow->updateKey (selectedKey);
    chartWindow->setVisible (true);
    chartWindow->toFront (true);
}
