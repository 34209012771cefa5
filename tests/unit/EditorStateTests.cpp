/*
 * Checks the editor's state handling: the children it builds and their settings, its timer and
 * images, and hit-testing. It also covers restoring key and text from the processor, key clicks
 * and Clear, typing, the animation phase, and the hand-over of spectrum frames. The selected key
 * is held both in the editor's view and in the processor, and the text both in the box and in
 * getLastFreqInput. The tests check that each edit reaches both sides, and that only construction
 * or reopening reads them back. The finder delay is set to 4 by each edit and counts down by one
 * per tick.
 */
#include "EditorHarness.h"
#include "MusicTables.h"

#include <gtest/gtest.h>

using Label = EditorHarness::Label;

namespace
{
    const juce::String noKeyStatus = "Select your key above, then type a frequency here.";

    int countToggledKeys (const EditorHarness& h)
    {
        int on = 0;
        for (int key = 0; key < 12; ++key)
            on += h.keyButton (key).getToggleState() ? 1 : 0;
        return on;
    }

    // The whole key-selection picture: both copies of the key, buttons, Clear
    // and the two labels.
    void expectKeyState (const EditorHarness& h, int key)
    {
        EXPECT_EQ (h.view().selectedKey(), key);
        EXPECT_EQ (h.processor.getSelectedKey(), key);
        // The key buttons act as a radio group that the editor keeps itself: one button is lit for
        // a chosen key and none for -1.
        EXPECT_EQ (countToggledKeys (h), key == -1 ? 0 : 1);
        if (key != -1)
        {
            EXPECT_TRUE (h.keyButton (key).getToggleState());
        }
        // Clear is shown only while a key is chosen.
        EXPECT_EQ (h.button ("Clear").isVisible(), key != -1);

        if (key == -1)
        {
            EXPECT_TRUE (h.label (Label::keyInfo).getText().isEmpty());
            EXPECT_EQ (h.label (Label::status).getText(), noKeyStatus);
        }
        else
        {
            // Both texts are built from the vantrel tables; for example, key 2 gives D Major / Bm.
            EXPECT_EQ (h.label (Label::keyInfo).getText(),
                       juce::String (vantrel::NOTE_DISPLAY[key]) + " Major / " + vantrel::REL_MINOR[key]);
            EXPECT_EQ (h.label (Label::status).getText(),
                       "Key of " + juce::String (vantrel::NOTE_DISPLAY[key]) + " selected. Type a frequency.");
        }
    }
}

TEST (EditorConstruction, ChildrenInOrderWithTheirSettings)
{
    EditorHarness h;
    auto& e = h.editor();

    // Back to front, as built. The resize corner comes on top of them all.
    std::vector<juce::Component*> expected { &h.label (Label::credit), &h.button ("DONATE"), &h.button ("DID YOU KNOW?"),
                                             &h.label (Label::keyHeading), &h.label (Label::analysisHeading),
                                             &h.label (Label::keyInfo) };
    for (int key = 0; key < 12; ++key)
        expected.push_back (&h.keyButton (key));
    for (auto* c : std::initializer_list<juce::Component*> { &h.button ("Clear"), &h.label (Label::freqHeading),
                                                             &h.frequencyBox(), &h.label (Label::status), &h.card (0),
                                                             &h.card (1), &h.card (2), &h.button ("SHOW FULL CHART"),
                                                             &h.curve (0), &h.curve (1), &h.curve (2) })
        expected.push_back (c);

    // The extra child is the resize corner, which the check after the loop expects at the last
    // index.
    ASSERT_EQ (e.getNumChildComponents(), (int) expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (e.getChildComponent ((int) i), expected[i]) << "z-order " << i;
    EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (e.getChildComponent ((int) expected.size())), nullptr);

    // No key is chosen at construction, so Clear is the only hidden child.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (expected[i]->isVisible(), expected[i] != &h.button ("Clear")) << "child " << i;

    EXPECT_EQ (h.button ("DID YOU KNOW?").getComponentID(), "qmark");
    EXPECT_EQ (h.button ("DONATE").getComponentID(), "donate");
    EXPECT_EQ (h.label (Label::credit).getText(), "Vantrel by Orsolen");
    EXPECT_EQ (h.label (Label::keyHeading).getText(), "1.  SELECT YOUR KEY");
    EXPECT_EQ (h.label (Label::freqHeading).getText(), "2.  TYPE YOUR FREQUENCY (Hz)");
    EXPECT_EQ (h.label (Label::analysisHeading).getText(), "3.  FREQUENCY ANALYSIS");
    EXPECT_EQ (h.frequencyBox().getTextToShowWhenEmpty(), "e.g.  315  or  2.5k  or  29834");
    EXPECT_FALSE (h.frequencyBox().isMultiLine());
    EXPECT_FALSE (h.frequencyBox().getReturnKeyStartsNewLine());

    for (int i = 0; i < 12; ++i)
    {
        // A click does not toggle a button by itself and there is no radio group, so only the
        // editor sets which key is lit.
        EXPECT_FALSE (h.keyButton (i).getClickingTogglesState());
        EXPECT_EQ (h.keyButton (i).getRadioGroupId(), 0);
    }

    EXPECT_EQ (h.label (Label::credit).findColour (juce::Label::textColourId), juce::Colour (0xffd4a017));
    EXPECT_EQ (h.label (Label::credit).getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (h.label (Label::keyInfo).getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ (h.label (Label::keyHeading).findColour (juce::Label::textColourId), juce::Colour (0xfff0c040));
    EXPECT_EQ (h.label (Label::freqHeading).findColour (juce::Label::textColourId), juce::Colour (0xff7a7e8c));
    EXPECT_EQ (h.label (Label::status).findColour (juce::Label::textColourId), juce::Colour (0xff7a7e8c));

    EXPECT_EQ (h.curve (0).getColourMode(), 1);
    EXPECT_EQ (h.curve (1).getColourMode(), 2);
    EXPECT_EQ (h.curve (2).getColourMode(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (h.card (i).getAccentKind(), i);

    EXPECT_NE (dynamic_cast<VTLLookAndFeel*> (&e.getLookAndFeel()), nullptr);
}

TEST (EditorConstruction, TimerAndImages)
{
    EditorHarness h;
    // 33 ms per tick is the period the phase test below uses to turn ticks into hours.
    EXPECT_EQ (h.timerIntervalWhenOpened(), 33);

    const auto view = h.view();
    ASSERT_TRUE (view.logoImage().isValid());
    ASSERT_TRUE (view.backgroundImage().isValid());
    EXPECT_EQ (view.logoImage().getBounds(), juce::Rectangle<int> (0, 0, 1937, 616));
    EXPECT_TRUE (view.logoImage().hasAlphaChannel());
    EXPECT_EQ (view.backgroundImage().getBounds(), juce::Rectangle<int> (0, 0, 1281, 1228));

    // A second window takes the images from the cache instead of decoding again.
    EditorHarness second;
    // juce::Image equality compares the shared pixel data, so equal images mean the second window
    // reuses the first window's images.
    EXPECT_EQ (second.view().logoImage(), view.logoImage());
    EXPECT_EQ (second.view().backgroundImage(), view.backgroundImage());
}

TEST (EditorConstruction, CreditLineLetsClicksThroughOtherChildrenTakeThem)
{
    EditorHarness h;
    auto& e = h.editor();
    e.setVisible (true);      // hit-testing skips hidden components
    // The credit label lets clicks through, so its centre hits the editor itself. The logo area
    // also hits the editor, not a child.
    EXPECT_EQ (e.getComponentAt (h.label (Label::credit).getBounds().getCentre()), &e);
    EXPECT_EQ (e.getComponentAt (h.label (Label::keyHeading).getBounds().getCentre()), &h.label (Label::keyHeading));
    EXPECT_EQ (e.getComponentAt (h.keyButton (3).getBounds().getCentre()), &h.keyButton (3));
    EXPECT_EQ (e.getComponentAt (h.curve (1).getBounds().getCentre()), &h.curve (1));
    EXPECT_EQ (e.getComponentAt (h.view().logoArea().getCentre()), &e);
}

TEST (EditorConstruction, FourRestoredStates)
{
    struct Row { int key; const char* text; };
    // The four combinations of no key, key 2 or key 0 with empty or restored text.
    const Row rows[] = { { -1, "" }, { -1, "440" }, { 2, "" }, { 0, "315" } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.key) + " '" + row.text + "'");
        EditorHarness h (row.key, row.text);
        expectKeyState (h, row.key);
        EXPECT_EQ (h.frequencyBox().getText(), row.text);
        EXPECT_EQ (h.processor.getLastFreqInput(), row.text);
        // Restoring is not an edit: no typing delay starts.
        EXPECT_EQ (h.view().finderDelayTicks(), 0);
        // A result exists after construction exactly when text was restored, whether or not a key
        // was.
        EXPECT_EQ (h.view().hasResult(), juce::String (row.text).isNotEmpty());

        if (juce::String (row.text).isEmpty())
        {
            for (int i = 0; i < 3; ++i)
            {
                const auto& card = h.card (i);
                // With no text, every card shows its placeholder and all four of its texts are
                // empty, even when a key is restored.
                EXPECT_TRUE (card.isShowingPlaceholder());
                EXPECT_TRUE (card.getTitleText().isEmpty() && card.getValueText().isEmpty()
                             && card.getSubtitleText().isEmpty() && card.getDetailText().isEmpty());
            }
        }
    }
}

TEST (EditorConstruction, RestoredTextTakesTheLayoutFontLikeTypedText)
{
    EditorHarness h (0, "315");
    auto& box = h.frequencyBox();
    // The restored text already has the layout's 24-point font at the reference size.
    EXPECT_FLOAT_EQ (box.getFont().getHeight(), 24.0f);

    box.moveCaretToEnd();
    h.type ("0");
    ASSERT_EQ (box.getText(), "3150");

    // The first layout pass already put the restored text into the layout's
    // font, so restored and typed characters share one size.
    const auto widthOf = [&box] (int start, int end) { return box.getTextBounds ({ start, end }).getBounds().getWidth(); };
    EXPECT_NEAR (widthOf (0, 3), juce::Font (24.0f).getStringWidthFloat ("315"), 1.5);
    // The bound against the 22-point width ensures the text is not set in that smaller font, while
    // the 1.5 margin allows for pixel rounding of the text bounds.
    EXPECT_GT (widthOf (0, 3), juce::Font (22.0f).getStringWidthFloat ("315") + 0.5f);
    EXPECT_NEAR (widthOf (3, 4), juce::Font (24.0f).getStringWidthFloat ("0"), 1.5);
    EXPECT_GT (widthOf (3, 4), juce::Font (22.0f).getStringWidthFloat ("0") + 0.5f);
}

TEST (EditorConstruction, ReopeningShowsTheEditsAgain)
{
    EditorHarness h;
    h.click (h.keyButton (4));
    h.type ("2.5k");
    expectKeyState (h, 4);

    // reopen builds a new editor, which reads the key and the text back from the processor.
    h.reopen();
    expectKeyState (h, 4);
    EXPECT_EQ (h.frequencyBox().getText(), "2.5k");

    h.click (h.button ("Clear"));
    // Selecting all and pressing delete empties the box, which counts as an edit and sends the
    // empty text to the processor.
    h.frequencyBox().selectAll();
    h.press (juce::KeyPress (juce::KeyPress::deleteKey));
    EXPECT_TRUE (h.processor.getLastFreqInput().isEmpty());

    h.reopen();
    expectKeyState (h, -1);
    EXPECT_TRUE (h.frequencyBox().isEmpty());
}

TEST (EditorConstruction, OpenEditorDoesNotFollowAStateRestore)
{
    EditorHarness source (7, "98");
    juce::MemoryBlock block;
    source.processor.getStateInformation (block);

    EditorHarness h (1, "60");
    // The restore changes the processor's key to 7, but the open editor keeps showing key 1 and 60
    // until it is reopened.
    h.processor.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (h.view().selectedKey(), 1);
    EXPECT_EQ (h.frequencyBox().getText(), "60");
    EXPECT_EQ (h.processor.getSelectedKey(), 7);

    h.reopen();
    expectKeyState (h, 7);
    EXPECT_EQ (h.frequencyBox().getText(), "98");
}

TEST (EditorKeys, ClickSelectsOnlyThatKey)
{
    EditorHarness h;

    h.click (h.keyButton (2));
    expectKeyState (h, 2);
    EXPECT_EQ (h.label (Label::keyInfo).getText(), "D Major / Bm");
    EXPECT_EQ (h.label (Label::status).getText(), "Key of D selected. Type a frequency.");

    // The same key again keeps it; a button never deselects on its own.
    h.click (h.keyButton (2));
    expectKeyState (h, 2);

    // Each click moves the single lit key, with no Clear in between.
    for (int key : { 11, 0, 6 })
    {
        h.click (h.keyButton (key));
        expectKeyState (h, key);
    }

    h.click (h.button ("Clear"));
    expectKeyState (h, -1);
}

TEST (EditorKeys, ClearShowsPromptsAndKeepsTheText)
{
    EditorHarness h (9, "880");
    ASSERT_TRUE (h.view().hasResult());
    ASSERT_TRUE (h.view().resultInKey());
    ASSERT_FALSE (h.card (0).isShowingPlaceholder());
    h.frequencyBox().moveCaretToEnd();
    h.type ("0");
    // Two ticks of the four-tick delay have passed when Clear is clicked.
    h.tick (2);
    ASSERT_EQ (h.view().finderDelayTicks(), 2);

    h.click (h.button ("Clear"));
    expectKeyState (h, -1);
    EXPECT_FALSE (h.view().hasResult());
    EXPECT_EQ (h.card (0).getDetailText(), "Select your key for the nearest in-key snap.");
    EXPECT_EQ (h.card (1).getDetailText(), "Select your key for the nearest cut candidate.");
    EXPECT_EQ (h.card (2).getDetailText(), "Type a frequency to see the vocal context.");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (h.card (i).isShowingPlaceholder());

    // Left alone: the text on both sides, the other result fields, the countdown.
    EXPECT_EQ (h.frequencyBox().getText(), "8800");
    EXPECT_EQ (h.processor.getLastFreqInput(), "8800");
    // Clear only hides the result, so resultInKey and the note text keep the last run's values.
    EXPECT_TRUE (h.view().resultInKey());
    EXPECT_EQ (h.view().resultNoteText(), "A5");
    EXPECT_EQ (h.view().finderDelayTicks(), 2);
}

TEST (EditorKeys, KeyClickLeavesATypingDelayRunning)
{
    EditorHarness h;
    h.type ("31");
    h.tick();
    // One tick after typing leaves three of the four ticks.
    ASSERT_EQ (h.view().finderDelayTicks(), 3);

    h.click (h.keyButton (0));
    expectKeyState (h, 0);
    // A key click neither restarts nor cancels the pending delay.
    EXPECT_EQ (h.view().finderDelayTicks(), 3);
    EXPECT_EQ (h.processor.getLastFreqInput(), "31");

    h.click (h.button ("Clear"));
    // Clear does not stop the delay either, and three more ticks bring it to 0.
    EXPECT_EQ (h.view().finderDelayTicks(), 3);
    h.tick (3);
    EXPECT_EQ (h.view().finderDelayTicks(), 0);
}

TEST (EditorTyping, EachKeystrokeReachesTheProcessorAndRestartsTheDelay)
{
    EditorHarness h (0);

    const char* expected[] = { "2", "2.", "2.5", "2.5k" };
    const juce::String typed = "2.5k";
    for (int i = 0; i < typed.length(); ++i)
    {
        // Each single character is an edit: the processor sees the text so far, and the delay is
        // set back to 4.
        h.type (typed.substring (i, i + 1));
        EXPECT_EQ (h.processor.getLastFreqInput(), expected[i]);
        EXPECT_EQ (h.view().finderDelayTicks(), 4);
        h.tick (2);                       // less than three periods between keys
        EXPECT_EQ (h.view().finderDelayTicks(), 2);
    }

    h.tick();
    EXPECT_EQ (h.view().finderDelayTicks(), 1);
    h.tick();
    EXPECT_EQ (h.view().finderDelayTicks(), 0);
    h.tick (3);
    // At 0 the countdown stops instead of going below zero.
    EXPECT_EQ (h.view().finderDelayTicks(), 0);    // idle stays idle
    EXPECT_EQ (h.processor.getSelectedKey(), 0);

    // Deleting is an edit too.
    h.press (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_EQ (h.processor.getLastFreqInput(), "2.5");
    EXPECT_EQ (h.view().finderDelayTicks(), 4);
}

// The phase grows by 0.03 in single precision on every tick and, after
// about 1.9 hours of ticks, returns to exactly 0 instead of to the remainder.
TEST (EditorTimer, PhaseGrowsThenRestartsAtZero)
{
    EditorHarness h;
    constexpr float limit = 6283.1855f;

    float expected = 0.0f;
    int ticks = 0;
    for (;; ++ticks)
    {
        // next is summed in float, like the editor's phase, so ASSERT_EQ can compare the two
        // exactly.
        const float next = expected + 0.03f;
        h.tick();
        // The tick that would take the phase past the limit sets it to 0 instead, which the check
        // after the loop expects.
        if (next > limit)
            break;
        ASSERT_EQ (h.view().animationPhase(), next) << "tick " << ticks;
        expected = next;
    }

    EXPECT_EQ (h.view().animationPhase(), 0.0f);
    EXPECT_GT (expected, limit - 0.03f);
    // 6283.1855 / 0.03 is roughly 209,440 ticks, and at 33 ms each that is about 6,900 seconds,
    // near 1.9 hours.
    EXPECT_NEAR (ticks * 0.033 / 3600.0, 1.9, 0.1);
}

TEST (EditorTimer, SpectrumFrameReachesAllThreeCurves)
{
    EditorHarness h;

    // Nothing before the first frame.
    h.tick (3);
    // The curves hold no levels until a frame arrives.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (h.curve (i).getLevels().empty());

    // A ramp from 0 to 1 over 256 bins, so each bin's value is its index / 255.
    std::array<float, 256> ramp;
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = (float) i / 255.0f;
    h.sendFrame (ramp);
    h.tick();

    // The tick that copies the frame lowers the processor's spectrumReady flag.
    EXPECT_FALSE (h.processor.spectrumReady.load());
    for (int d = 0; d < 3; ++d)
        EXPECT_TRUE (std::equal (ramp.begin(), ramp.end(), h.curve (d).getLevels().begin(), h.curve (d).getLevels().end()));

    // While the flag is down the levels are the audio thread's: not copied.
    h.processor.spectrumLevels.fill (0.5f);
    h.tick (2);
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ (h.curve (d).getLevels()[10], 10.0f / 255.0f);

    // Raising the flag by hand makes the next tick copy the 0.5 levels to all three curves and
    // lower the flag again.
    h.processor.spectrumReady = true;
    h.tick();
    EXPECT_FALSE (h.processor.spectrumReady.load());
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ (h.curve (d).getLevels()[10], 0.5f);
}
