#include "EditorFixture.h"

#include <gtest/gtest.h>

// How the window drives the finder: when it runs (construction, key clicks,
// the end of a typing pause) and what reaches the panel and the cards.

namespace
{
    const char* const snapPrompt = "Select your key for the nearest in-key snap.";
    const char* const cutPrompt = "Select your key for the nearest cut candidate.";
    const char* const vocalPrompt = "Type a frequency to see the vocal context.";

    // A value the finder never writes, so seeing it replaced proves a run.
    const juce::String untouched = "not-run";
}

TEST (EditorFinderFlow, RestoredKeyAndTextShowTheResultBeforeFirstPaint)
{
    EditorFixture f (0, "315");
    auto& e = *f.editor;
    EXPECT_TRUE (e.hasResult);
    EXPECT_EQ (e.resultNoteText, "D#/Eb4");
    EXPECT_EQ (e.resultFreqText, "311.13");
    EXPECT_EQ (e.resultKeyText, "C / Am");
    EXPECT_EQ (e.resultCentsText, "+21 cents");
    EXPECT_FALSE (e.resultInKey);
    EXPECT_EQ (e.quickCards[0].valueText, "D4");
    EXPECT_EQ (e.quickCards[0].detailText, "2nd of C  -  17 Hz away");
    EXPECT_EQ (e.quickCards[1].valueText, "D#/Eb4");
    EXPECT_EQ (e.quickCards[2].valueText, "Mud Zone");
}

TEST (EditorFinderFlow, RestoredTextWithoutKeyRunsWithoutKey)
{
    EditorFixture f (-1, "440");
    auto& e = *f.editor;
    EXPECT_TRUE (e.hasResult);
    EXPECT_EQ (e.resultNoteText, "A4");
    EXPECT_EQ (e.resultKeyText, "Select a key for in/out-of-key result");
    EXPECT_TRUE (e.resultCentsText.isEmpty());
    EXPECT_EQ (e.quickCards[0].detailText, snapPrompt);
    EXPECT_EQ (e.quickCards[1].detailText, cutPrompt);
    EXPECT_EQ (e.quickCards[2].valueText, "Mud Zone");
}

TEST (EditorFinderFlow, TypingRunsTheFinderOnceOnTheFourthTick)
{
    EditorFixture f (0);
    auto& e = *f.editor;

    for (auto c : juce::String ("2.5k"))
    {
        e.resultNoteText = untouched;
        f.type (juce::String::charToString (c));
        f.tick (2);
        EXPECT_EQ (e.resultNoteText, untouched) << "ran early after '" << e.freqInput.getText() << "'";
    }

    f.tick();
    EXPECT_EQ (e.resultNoteText, untouched);
    EXPECT_FALSE (e.hasResult);
    f.tick();
    EXPECT_TRUE (e.hasResult);
    EXPECT_EQ (e.resultNoteText, "D#/Eb7");
    EXPECT_EQ (e.resultCentsText, "+8 cents");

    e.resultNoteText = untouched;
    f.tick (10);
    EXPECT_EQ (e.resultNoteText, untouched);
}

TEST (EditorFinderFlow, KeyClickRunsAtOnceAndAgainWhenTheDelayEnds)
{
    EditorFixture f;
    auto& e = *f.editor;
    f.type ("315");
    f.tick();

    e.keyButtons[0]->triggerClick();
    EditorFixture::pumpMessages();
    EXPECT_TRUE (e.hasResult);
    EXPECT_EQ (e.resultKeyText, "C / Am");
    EXPECT_EQ (e.resultNoteText, "D#/Eb4");

    e.resultNoteText = untouched;
    f.tick (2);
    EXPECT_EQ (e.resultNoteText, untouched);
    f.tick();
    EXPECT_EQ (e.resultNoteText, "D#/Eb4");

    // Another key with the same text: a new result at once.
    e.keyButtons[2]->triggerClick();
    EditorFixture::pumpMessages();
    EXPECT_EQ (e.resultKeyText, "D / Bm");
}

TEST (EditorFinderFlow, ClearDuringADelayThenTheFinderRunsWithoutKey)
{
    EditorFixture f (0);
    auto& e = *f.editor;
    f.type ("440");
    f.tick();

    e.clearKeySelection();
    EXPECT_FALSE (e.hasResult);
    EXPECT_EQ (e.quickCards[2].detailText, vocalPrompt);

    f.tick (3);
    EXPECT_TRUE (e.hasResult);
    EXPECT_EQ (e.resultNoteText, "A4");
    EXPECT_EQ (e.resultKeyText, "Select a key for in/out-of-key result");
    EXPECT_EQ (e.quickCards[0].detailText, snapPrompt);
    EXPECT_EQ (e.quickCards[1].detailText, cutPrompt);
    EXPECT_EQ (e.quickCards[2].valueText, "Mud Zone");
}

TEST (EditorFinderFlow, ClearAfterAResultThenTypingAgain)
{
    EditorFixture f (2, "370");
    auto& e = *f.editor;
    ASSERT_TRUE (e.hasResult);
    ASSERT_EQ (e.resultNoteText, "F#4");

    e.clearKeySelection();
    EXPECT_FALSE (e.hasResult);
    EXPECT_EQ (e.freqInput.getText(), "370");
    EXPECT_EQ (e.resultNoteText, "F#4");    // kept, just not shown

    e.freqInput.moveCaretToEnd();
    f.type ("0");
    f.tick (4);
    EXPECT_TRUE (e.hasResult);
    EXPECT_EQ (e.resultKeyText, "Select a key for in/out-of-key result");
    EXPECT_EQ (f.processor.getLastFreqInput(), "3700");
}
