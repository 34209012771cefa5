/*
 * Builds the separate chart window: a DocumentWindow whose content is the member viewport, which
 * in turn views the member ChartContent. The constructor sets the chart's key and size before
 * handing it to the viewport, then sizes the window from the primary display's user area and shows
 * it. resized works out the chart's scale from the viewport's visible width. applyKey keeps that
 * scale and the current width and changes only the key, the height and the picture. Chart heights
 * are the fixed logical heights times the scale, rounded half away from zero.
 */
#include "ChartWindow.h"

#include "Keys.h"
#include "MusicTables.h"
#include "Palette.h"

#include <cmath>

namespace
{
    using vantrel::isKey;

    // Single-precision product, halves away from zero (roundToInt would go to even).
    int roundedProduct (int units, float scale)
    {
        // For example, 1 unit at scale 0.5 gives 0.5, which becomes 1 here.
        return (int) std::round ((float) units * scale);
    }

    int chartHeightFor (int key, float scale)
    {
        return roundedProduct (isKey (key) ? ChartContent::oneKeyHeight : ChartContent::allKeysHeight, scale);
    }
}

ChartWindow::ChartWindow (int key)
    : juce::DocumentWindow (titleFor (key), vantrel::palette::darkPanel,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
{
    // A nonzero width makes applyKey keep 1076 rather than compute one; applyKey replaces the
    // height of 100.
    chartContent.setSize (ChartContent::chartWidth, 100);

    setUsingNativeTitleBar (true);
    setResizable (true, true);
    applyKey (key);

    viewport.setViewedComponent (&chartContent, false);
    viewport.setScrollBarsShown (true, false);
    setContentNonOwned (&viewport, false);

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const auto size = initialSize (display != nullptr ? std::optional (display->userArea) : std::nullopt);

    setResizeLimits (560, 360, 2400, 1600);

    // Centring needs a primary display; without one the window just takes the size.
    if (display != nullptr)
        centreWithSize (size.x, size.y);
    else
        setSize (size.x, size.y);

    setVisible (true);
}

ChartWindow::~ChartWindow()
{
    // The viewport is ours, not the window's: let go of it before the members go.
    clearContentComponent();
}

juce::String ChartWindow::titleFor (int key)
{
    return juce::String ("Frequency Chart  |  ")
         + (isKey (key) ? juce::String (vantrel::NOTE_DISPLAY[key]) + " Major" : juce::String ("All Keys"));
}

juce::Point<int> ChartWindow::initialSize (std::optional<juce::Rectangle<int>> userArea)
{
    if (! userArea.has_value())
        return { 1100, 760 };

    // A 1920 by 1040 area gives 1100 by 760, the same as with no display; a 1280 by 720 area gives
    // 1100 by 640.
    return { juce::jmin (userArea->getWidth(), 1180) - 80,
             juce::jmin (userArea->getHeight(), 840) - 80 };
}

void ChartWindow::applyKey (int key)
{
    jassert (key == -1 || isKey (key));
    chartContent.setKeyIndex (key);

    const auto scale = chartContent.getChartScale();
    const int width = chartContent.getWidth() > 0 ? chartContent.getWidth() : roundedProduct (ChartContent::chartWidth, scale);
    chartContent.setSize (width, chartHeightFor (chartContent.getKeyIndex(), scale));
    chartContent.repaint();
}

void ChartWindow::updateKey (int key)
{
    applyKey (key);
    setName (titleFor (key));
}

void ChartWindow::resized()
{
    juce::DocumentWindow::resized();

    const int visibleWidth = viewport.getMaximumVisibleWidth();
    // A visible width of 807 gives scale 0.75, so one key's chart is 326 pixels high (325.5
    // rounded up).
    const float scale = juce::jmax (minimumScale, (float) visibleWidth / (float) ChartContent::chartWidth);
    chartContent.setChartScale (scale);
    chartContent.setSize (juce::jmax (visibleWidth, roundedProduct (ChartContent::chartWidth, scale)),
                          chartHeightFor (chartContent.getKeyIndex(), scale));
}

void ChartWindow::closeButtonPressed()
{
    setVisible (false);
}
