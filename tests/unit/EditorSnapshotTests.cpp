#include "EditorHarness.h"

#include <gtest/gtest.h>

// The whole window with key C and "315" restored: the lit key and the
// restored text show in gold.
TEST (EditorSnapshot, WindowWithKeyCAnd315)
{
    EditorHarness h (0, "315");
    auto& e = h.editor();
    ASSERT_EQ (e.getLocalBounds(), juce::Rectangle<int> (0, 0, 751, 720));

    const auto image = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (image.getWidth(), 751);
    ASSERT_EQ (image.getHeight(), 720);

    // The lit "C" button is drawn in gold somewhere near its middle.
    const auto centre = h.keyButton (0).getBounds().getCentre();
    const auto lit = image.getPixelAt (centre.x - 12, centre.y);
    EXPECT_GT (lit.getRed(), 180);
    EXPECT_GT (lit.getGreen(), 120);
    EXPECT_LT (lit.getBlue(), 120);

    // The restored "315" is drawn in the text box's gold, like typed text.
    const auto box = h.frequencyBox().getBounds();
    int goldText = 0, whiteText = 0;
    for (int y = box.getY() + 4; y < box.getBottom() - 4; ++y)
        for (int x = box.getX() + 4; x < box.getX() + 60; ++x)
        {
            const auto c = image.getPixelAt (x, y);
            goldText += (c.getRed() > 200 && c.getBlue() < 100) ? 1 : 0;
            whiteText += (c.getRed() > 200 && c.getBlue() > 200) ? 1 : 0;
        }
    EXPECT_GT (goldText, 20);
    EXPECT_EQ (whiteText, 0);
}
