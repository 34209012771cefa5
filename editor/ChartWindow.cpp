#include "ChartWindow.h"

ChartWindow::ChartWindow (int key)
    : juce::DocumentWindow (titleFor (key), juce::Colour (0xff1f1f22),
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
{
}

ChartWindow::~ChartWindow() = default;

void ChartWindow::updateKey (int) {}
void ChartWindow::resized() { juce::DocumentWindow::resized(); }
void ChartWindow::closeButtonPressed() { setVisible (false); }

juce::String ChartWindow::titleFor (int) { return "Frequency Chart  |  All Keys"; }
