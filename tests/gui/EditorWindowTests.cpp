#include "EditorHarness.h"

#include <gtest/gtest.h>

// Keyboard focus needs a real window on the desktop.
TEST (EditorWindow, FrequencyBoxOutlineTurnsGoldWithFocus)
{
    EditorHarness h (0, "315");
    h.showOnDesktop();
    auto& box = h.frequencyBox();

    const auto outlineAt = [&box]
    {
        juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics g (image);
        box.getLookAndFeel().drawTextEditorOutline (g, box.getWidth(), box.getHeight(), box);
        return image.getPixelAt (0, box.getHeight() / 2);
    };

    h.button ("DID YOU KNOW?").grabKeyboardFocus();
    EditorHarness::pumpMessages (20);
    ASSERT_FALSE (box.hasKeyboardFocus (false));
    EXPECT_EQ (outlineAt(), juce::Colour (0xff45454b));

    box.grabKeyboardFocus();
    EditorHarness::pumpMessages (20);
    ASSERT_TRUE (box.hasKeyboardFocus (false));
    EXPECT_EQ (outlineAt(), juce::Colour (0xffd4a017));

    // Typed keys go through the focused box into the processor.
    box.moveCaretToEnd();
    h.press (juce::KeyPress ('0', 0, '0'));
    EXPECT_EQ (h.processor.getLastFreqInput(), "3150");
    EXPECT_EQ (h.view().finderDelayTicks(), 4);
}

// A real click on the credit line goes to the editor, not to the label.
TEST (EditorWindow, MouseClickOnCreditLineReachesTheEditor)
{
    EditorHarness h;
    h.showOnDesktop();
    auto& e = h.editor();

    const auto creditCentre = h.label (EditorHarness::Label::credit).getBounds().getCentre();
    EXPECT_EQ (e.getComponentAt (creditCentre), &e);

    // A click on a key button through the peer selects that key.
    h.clickThroughWindow (h.keyButton (5).getBounds().getCentre());
    EXPECT_EQ (h.view().selectedKey(), 5);
    EXPECT_EQ (h.processor.getSelectedKey(), 5);
    EXPECT_TRUE (h.button ("Clear").isVisible());
}
