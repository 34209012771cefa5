#include "EditorFixture.h"
#include "MusicTables.h"

#include <gtest/gtest.h>

namespace
{
    const juce::String noKeyStatus = "Select your key above, then type a frequency here.";

    int countToggledKeys (const VantrelAudioProcessorEditor& e)
    {
        int on = 0;
        for (auto* b : e.keyButtons)
            on += b->getToggleState() ? 1 : 0;
        return on;
    }

    // The whole key-selection picture: both copies of the key, buttons, Clear
    // and the two labels.
    void expectKeyState (const EditorFixture& f, int key)
    {
        const auto& e = *f.editor;
        EXPECT_EQ (e.selectedKey, key);
        EXPECT_EQ (f.processor.getSelectedKey(), key);
        ASSERT_EQ (e.keyButtons.size(), 12);
        EXPECT_EQ (countToggledKeys (e), key == -1 ? 0 : 1);
        if (key != -1)
        {
            EXPECT_TRUE (e.keyButtons[key]->getToggleState());
        }
        EXPECT_EQ (e.clearButton.isVisible(), key != -1);

        if (key == -1)
        {
            EXPECT_TRUE (e.keyInfoLabel.getText().isEmpty());
            EXPECT_EQ (e.statusLabel.getText(), noKeyStatus);
        }
        else
        {
            EXPECT_EQ (e.keyInfoLabel.getText(),
                       juce::String (vantrel::NOTE_DISPLAY[key]) + " Major / " + vantrel::REL_MINOR[key]);
            EXPECT_EQ (e.statusLabel.getText(),
                       "Key of " + juce::String (vantrel::NOTE_DISPLAY[key]) + " selected. Type a frequency.");
        }
    }
}

TEST (EditorConstruction, ChildrenInOrderWithTheirSettings)
{
    EditorFixture f;
    auto& e = *f.editor;

    // Back to front, as built. The resize corner comes on top of them all.
    std::vector<juce::Component*> expected { &e.creditLabel, &e.donateButton, &e.factButton,
                                             &e.keyHeadingLabel, &e.analysisHeadingLabel, &e.keyInfoLabel };
    for (auto* b : e.keyButtons)
        expected.push_back (b);
    for (auto* c : std::initializer_list<juce::Component*> { &e.clearButton, &e.freqHeadingLabel, &e.freqInput,
                                                             &e.statusLabel, &e.quickCards[0], &e.quickCards[1],
                                                             &e.quickCards[2], &e.chartButton, &e.spectrumDisplays[0],
                                                             &e.spectrumDisplays[1], &e.spectrumDisplays[2] })
        expected.push_back (c);

    ASSERT_EQ (e.getNumChildComponents(), (int) expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (e.getChildComponent ((int) i), expected[i]) << "z-order " << i;
    EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (e.getChildComponent ((int) expected.size())), nullptr);

    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (expected[i]->isVisible(), expected[i] != &e.clearButton) << "child " << i;

    EXPECT_EQ (e.factButton.getComponentID(), "qmark");
    EXPECT_EQ (e.donateButton.getComponentID(), "donate");
    EXPECT_EQ (e.factButton.getButtonText(), "DID YOU KNOW?");
    EXPECT_EQ (e.donateButton.getButtonText(), "DONATE");
    EXPECT_EQ (e.chartButton.getButtonText(), "SHOW FULL CHART");
    EXPECT_EQ (e.clearButton.getButtonText(), "Clear");
    EXPECT_EQ (e.keyHeadingLabel.getText(), "1.  SELECT YOUR KEY");
    EXPECT_EQ (e.freqHeadingLabel.getText(), "2.  TYPE YOUR FREQUENCY (Hz)");
    EXPECT_EQ (e.analysisHeadingLabel.getText(), "3.  FREQUENCY ANALYSIS");
    EXPECT_EQ (e.freqInput.getTextToShowWhenEmpty(), "e.g.  315  or  2.5k  or  29834");
    EXPECT_FALSE (e.freqInput.isMultiLine());
    EXPECT_FALSE (e.freqInput.getReturnKeyStartsNewLine());

    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (e.keyButtons[i]->getButtonText(), vantrel::NOTE_DISPLAY[i]);
        EXPECT_FALSE (e.keyButtons[i]->getClickingTogglesState());
        EXPECT_EQ (e.keyButtons[i]->getRadioGroupId(), 0);
    }

    EXPECT_EQ (e.creditLabel.findColour (juce::Label::textColourId), juce::Colour (0xffd4a017));
    EXPECT_EQ (e.creditLabel.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (e.keyInfoLabel.getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ (e.keyHeadingLabel.findColour (juce::Label::textColourId), juce::Colour (0xfff0c040));
    EXPECT_EQ (e.freqHeadingLabel.findColour (juce::Label::textColourId), juce::Colour (0xff7a7e8c));
    EXPECT_EQ (e.statusLabel.findColour (juce::Label::textColourId), juce::Colour (0xff7a7e8c));

    EXPECT_EQ (e.spectrumDisplays[0].colourMode, 1);
    EXPECT_EQ (e.spectrumDisplays[1].colourMode, 2);
    EXPECT_EQ (e.spectrumDisplays[2].colourMode, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (e.quickCards[(size_t) i].accentKind, i);

    EXPECT_EQ (&e.getLookAndFeel(), &e.lookAndFeel);
    EXPECT_EQ (e.getTimerInterval(), 0);          // the fixture stopped it
}

TEST (EditorConstruction, TimerAndImages)
{
    VantrelAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* e = dynamic_cast<VantrelAudioProcessorEditor*> (editor.get());
    ASSERT_NE (e, nullptr);
    EXPECT_TRUE (e->isTimerRunning());
    EXPECT_EQ (e->getTimerInterval(), 33);

    ASSERT_TRUE (e->logoImage.isValid());
    ASSERT_TRUE (e->backgroundImage.isValid());
    EXPECT_EQ (e->logoImage.getBounds(), juce::Rectangle<int> (0, 0, 1937, 616));
    EXPECT_TRUE (e->logoImage.hasAlphaChannel());
    EXPECT_EQ (e->backgroundImage.getBounds(), juce::Rectangle<int> (0, 0, 1281, 1228));

    // A second window takes the images from the cache instead of decoding again.
    VantrelAudioProcessorEditor second (processor);
    EXPECT_EQ (second.logoImage, e->logoImage);
    EXPECT_EQ (second.backgroundImage, e->backgroundImage);
}

TEST (EditorConstruction, CreditLineLetsClicksThroughOtherChildrenTakeThem)
{
    EditorFixture f;
    auto& e = *f.editor;
    e.setVisible (true);      // hit-testing skips hidden components
    EXPECT_EQ (e.getComponentAt (e.creditLabel.getBounds().getCentre()), &e);
    EXPECT_EQ (e.getComponentAt (e.keyHeadingLabel.getBounds().getCentre()), &e.keyHeadingLabel);
    EXPECT_EQ (e.getComponentAt (e.keyButtons[3]->getBounds().getCentre()), e.keyButtons[3]);
    EXPECT_EQ (e.getComponentAt (e.spectrumDisplays[1].getBounds().getCentre()), &e.spectrumDisplays[1]);
    EXPECT_EQ (e.getComponentAt (e.logoArea.getCentre()), &e);
}

TEST (EditorConstruction, FourRestoredStates)
{
    struct Row { int key; const char* text; };
    const Row rows[] = { { -1, "" }, { -1, "440" }, { 2, "" }, { 0, "315" } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.key) + " '" + row.text + "'");
        EditorFixture f (row.key, row.text);
        expectKeyState (f, row.key);
        EXPECT_EQ (f.editor->freqInput.getText(), row.text);
        EXPECT_EQ (f.processor.getLastFreqInput(), row.text);
        // Restoring is not an edit: no typing delay starts.
        EXPECT_EQ (f.editor->finderDelayTicks, 0);

        if (juce::String (row.text).isEmpty())
        {
            EXPECT_FALSE (f.editor->hasResult);
            for (auto& card : f.editor->quickCards)
            {
                EXPECT_TRUE (card.showsPlaceholder);
                EXPECT_TRUE (card.titleText.isEmpty() && card.valueText.isEmpty()
                             && card.subtitleText.isEmpty() && card.detailText.isEmpty());
            }
        }
    }
}

TEST (EditorConstruction, RestoredTextTakesTheLayoutFontLikeTypedText)
{
    EditorFixture f (0, "315");
    auto& box = f.editor->freqInput;
    EXPECT_FLOAT_EQ (box.getFont().getHeight(), 24.0f);

    box.moveCaretToEnd();
    f.type ("0");
    ASSERT_EQ (box.getText(), "3150");

    // The first layout pass already put the restored text into the layout's
    // font, so restored and typed characters share one size.
    const auto widthOf = [&box] (int start, int end) { return box.getTextBounds ({ start, end }).getBounds().getWidth(); };
    EXPECT_NEAR (widthOf (0, 3), juce::Font (24.0f).getStringWidthFloat ("315"), 1.5);
    EXPECT_GT (widthOf (0, 3), juce::Font (22.0f).getStringWidthFloat ("315") + 0.5f);
    EXPECT_NEAR (widthOf (3, 4), juce::Font (24.0f).getStringWidthFloat ("0"), 1.5);
    EXPECT_GT (widthOf (3, 4), juce::Font (22.0f).getStringWidthFloat ("0") + 0.5f);
}

TEST (EditorConstruction, ReopeningShowsTheEditsAgain)
{
    EditorFixture f;
    f.editor->keyButtons[4]->triggerClick();
    EditorFixture::pumpMessages();
    f.type ("2.5k");
    expectKeyState (f, 4);

    f.reopen();
    expectKeyState (f, 4);
    EXPECT_EQ (f.editor->freqInput.getText(), "2.5k");

    f.editor->clearKeySelection();
    f.editor->freqInput.setText ({}, true);
    EditorFixture::pumpMessages();
    EXPECT_TRUE (f.processor.getLastFreqInput().isEmpty());

    f.reopen();
    expectKeyState (f, -1);
    EXPECT_TRUE (f.editor->freqInput.isEmpty());
}

TEST (EditorConstruction, OpenEditorDoesNotFollowAStateRestore)
{
    EditorFixture source (7, "98");
    juce::MemoryBlock block;
    source.processor.getStateInformation (block);

    EditorFixture f (1, "60");
    f.processor.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (f.editor->selectedKey, 1);
    EXPECT_EQ (f.editor->freqInput.getText(), "60");
    EXPECT_EQ (f.processor.getSelectedKey(), 7);

    f.reopen();
    expectKeyState (f, 7);
    EXPECT_EQ (f.editor->freqInput.getText(), "98");
}

TEST (EditorKeys, ClickSelectsOnlyThatKey)
{
    EditorFixture f;
    auto& e = *f.editor;

    e.keyButtons[2]->triggerClick();     // onClick runs from an async message
    EditorFixture::pumpMessages();
    expectKeyState (f, 2);
    EXPECT_EQ (e.keyInfoLabel.getText(), "D Major / Bm");
    EXPECT_EQ (e.statusLabel.getText(), "Key of D selected. Type a frequency.");

    // The same key again keeps it; a button never deselects on its own.
    e.keyButtons[2]->triggerClick();
    EditorFixture::pumpMessages();
    expectKeyState (f, 2);

    for (int key : { 11, 0, 6 })
    {
        e.keyButtons[key]->triggerClick();
        EditorFixture::pumpMessages();
        expectKeyState (f, key);
    }

    e.clearButton.triggerClick();
    EditorFixture::pumpMessages();
    expectKeyState (f, -1);
}

TEST (EditorKeys, ClearShowsPromptsAndKeepsTheText)
{
    EditorFixture f (9, "880");
    auto& e = *f.editor;
    e.hasResult = true;
    e.resultInKey = true;
    e.resultNoteText = "A5";
    e.quickCards[0].setResult ("t", "v", "s", "d");
    e.finderDelayTicks = 2;

    e.clearKeySelection();
    expectKeyState (f, -1);
    EXPECT_FALSE (e.hasResult);
    EXPECT_EQ (e.quickCards[0].detailText, "Select your key for the nearest in-key snap.");
    EXPECT_EQ (e.quickCards[1].detailText, "Select your key for the nearest cut candidate.");
    EXPECT_EQ (e.quickCards[2].detailText, "Type a frequency to see the vocal context.");
    for (auto& card : e.quickCards)
        EXPECT_TRUE (card.showsPlaceholder);

    // Left alone: the text on both sides, the other result fields, the countdown.
    EXPECT_EQ (e.freqInput.getText(), "880");
    EXPECT_EQ (f.processor.getLastFreqInput(), "880");
    EXPECT_TRUE (e.resultInKey);
    EXPECT_EQ (e.resultNoteText, "A5");
    EXPECT_EQ (e.finderDelayTicks, 2);
}

TEST (EditorKeys, KeyClickLeavesATypingDelayRunning)
{
    EditorFixture f;
    auto& e = *f.editor;
    f.type ("31");
    f.tick();
    ASSERT_EQ (e.finderDelayTicks, 3);

    e.keyButtons[0]->triggerClick();
    EditorFixture::pumpMessages();
    expectKeyState (f, 0);
    EXPECT_EQ (e.finderDelayTicks, 3);
    EXPECT_EQ (f.processor.getLastFreqInput(), "31");

    e.clearKeySelection();
    EXPECT_EQ (e.finderDelayTicks, 3);
    f.tick (3);
    EXPECT_EQ (e.finderDelayTicks, 0);
}

TEST (EditorKeys, OutOfRangeKeyIsIgnored)
{
    EditorFixture f (3);
    f.editor->selectKey (12);
    f.editor->selectKey (-1);
    expectKeyState (f, 3);
}

TEST (EditorTyping, EachKeystrokeReachesTheProcessorAndRestartsTheDelay)
{
    EditorFixture f (0);
    auto& e = *f.editor;

    const char* expected[] = { "2", "2.", "2.5", "2.5k" };
    const juce::String typed = "2.5k";
    for (int i = 0; i < typed.length(); ++i)
    {
        f.type (typed.substring (i, i + 1));
        EXPECT_EQ (f.processor.getLastFreqInput(), expected[i]);
        EXPECT_EQ (e.finderDelayTicks, 4);
        f.tick (2);                       // less than three periods between keys
        EXPECT_EQ (e.finderDelayTicks, 2);
    }

    f.tick();
    EXPECT_EQ (e.finderDelayTicks, 1);
    f.tick();
    EXPECT_EQ (e.finderDelayTicks, 0);
    f.tick (3);
    EXPECT_EQ (e.finderDelayTicks, 0);    // idle stays idle
    EXPECT_EQ (f.processor.getSelectedKey(), 0);

    // Deleting is an edit too.
    e.freqInput.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    EditorFixture::pumpMessages();
    EXPECT_EQ (f.processor.getLastFreqInput(), "2.5");
    EXPECT_EQ (e.finderDelayTicks, 4);
}

TEST (EditorTimer, PhaseGrowsThenRestartsAtZero)
{
    EditorFixture f;
    auto& e = *f.editor;
    f.tick();
    EXPECT_EQ (e.animationPhase, 0.03f);
    f.tick();
    EXPECT_EQ (e.animationPhase, 0.03f + 0.03f);

    // Near the limit: the step that would pass it gives exactly 0, not the remainder.
    e.animationPhase = 6283.15f;
    f.tick();
    EXPECT_EQ (e.animationPhase, 6283.15f + 0.03f);
    ASSERT_LE (e.animationPhase, 6283.1855f);
    f.tick();
    EXPECT_EQ (e.animationPhase, 0.0f);

    // Landing exactly on the limit is still allowed.
    e.animationPhase = 6283.1855f - 0.03f;
    const float landing = e.animationPhase + 0.03f;
    f.tick();
    EXPECT_EQ (e.animationPhase, landing <= 6283.1855f ? landing : 0.0f);
}

TEST (EditorTimer, SpectrumFrameReachesAllThreeCurves)
{
    EditorFixture f;
    auto& e = *f.editor;

    // Nothing before the first frame.
    f.tick (3);
    for (auto& d : e.spectrumDisplays)
        EXPECT_TRUE (d.levels.empty());

    for (size_t i = 0; i < f.processor.spectrumLevels.size(); ++i)
        f.processor.spectrumLevels[i] = (float) i / 255.0f;
    f.processor.spectrumReady = true;
    f.tick();

    EXPECT_FALSE (f.processor.spectrumReady.load());
    for (auto& d : e.spectrumDisplays)
    {
        ASSERT_EQ (d.levels.size(), 256u);
        for (size_t i = 0; i < 256; ++i)
            ASSERT_EQ (d.levels[i], (float) i / 255.0f) << i;
    }

    // While the flag is down the levels are the audio thread's: not copied.
    f.processor.spectrumLevels.fill (0.5f);
    f.tick (2);
    for (auto& d : e.spectrumDisplays)
        EXPECT_EQ (d.levels[10], 10.0f / 255.0f);

    f.processor.spectrumReady = true;
    f.tick();
    EXPECT_FALSE (f.processor.spectrumReady.load());
    for (auto& d : e.spectrumDisplays)
        EXPECT_EQ (d.levels[10], 0.5f);
}
