#include "EditorFixture.h"

#include <gtest/gtest.h>

// Keyboard focus needs a real window on the desktop.
TEST (EditorWindow, FrequencyBoxOutlineTurnsGoldWithFocus)
{
    EditorFixture f (0, "315");
    auto& e = *f.editor;
    e.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    e.setVisible (true);
    EditorFixture::pumpMessages (50);

    const auto outlineAt = [&e]
    {
        auto& box = e.freqInput;
        juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics g (image);
        e.lookAndFeel.drawTextEditorOutline (g, box.getWidth(), box.getHeight(), box);
        return image.getPixelAt (0, box.getHeight() / 2);
    };

    e.factButton.grabKeyboardFocus();
    EditorFixture::pumpMessages (20);
    ASSERT_FALSE (e.freqInput.hasKeyboardFocus (false));
    EXPECT_EQ (outlineAt(), juce::Colour (0xff45454b));

    e.freqInput.grabKeyboardFocus();
    EditorFixture::pumpMessages (20);
    ASSERT_TRUE (e.freqInput.hasKeyboardFocus (false));
    EXPECT_EQ (outlineAt(), juce::Colour (0xffd4a017));

    // Typed keys go through the focused box into the processor.
    e.freqInput.moveCaretToEnd();
    e.freqInput.keyPressed (juce::KeyPress ('0', 0, '0'));
    EditorFixture::pumpMessages (20);
    EXPECT_EQ (f.processor.getLastFreqInput(), "3150");
    EXPECT_EQ (e.finderDelayTicks, 4);

    e.removeFromDesktop();
}

// A real click on the credit line goes to the editor, not to the label.
TEST (EditorWindow, MouseClickOnCreditLineReachesTheEditor)
{
    EditorFixture f;
    auto& e = *f.editor;
    e.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    e.setVisible (true);
    EditorFixture::pumpMessages (50);

    const auto creditCentre = e.creditLabel.getBounds().getCentre();
    EXPECT_EQ (e.getComponentAt (creditCentre), &e);

    // A click on a key button through the peer selects that key.
    auto* peer = e.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto keyCentre = e.keyButtons[5]->getBounds().getCentre().toFloat();
    const auto time = juce::Time::getCurrentTime().toMilliseconds();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, keyCentre,
                            juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, time);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, keyCentre,
                            juce::ModifierKeys(), 0.0f, 0.0f, time + 20);
    EditorFixture::pumpMessages (20);
    EXPECT_EQ (e.selectedKey, 5);
    EXPECT_EQ (f.processor.getSelectedKey(), 5);
    EXPECT_TRUE (e.clearButton.isVisible());

    e.removeFromDesktop();
}

// The editor owns the chart window: closing the plug-in window takes it along.
TEST (EditorWindow, ChartWindowGoesWithTheEditor)
{
    EditorFixture f (4);
    f.editor->chartWindow = std::make_unique<ChartWindow> (4);
    juce::Component::SafePointer<ChartWindow> chart (f.editor->chartWindow.get());

    f.editor->selectKey (9);        // follows the key while it exists
    f.editor->clearKeySelection();  // keeps showing the last key
    EXPECT_NE (chart.getComponent(), nullptr);

    f.editor.reset();
    EXPECT_EQ (chart.getComponent(), nullptr);
}
