/*
 * Checks when the editor runs its frequency finder and what each run writes to the result view and
 * the three cards. Runs happen at construction from a restored key and text, at once on a key
 * click, and when a typing delay counted in timer ticks runs out. Time moves only through h.tick
 * and text only through h.type. FinderRuns detects runs through card 0's repaint requests.
 */
#include "EditorHarness.h"

#include <gtest/gtest.h>

// How the window drives the finder: when it runs (construction, key clicks,
// the end of a typing pause) and what reaches the panel and the cards.

namespace
{
    const char* const snapPrompt = "Select your key for the nearest in-key snap.";
    const char* const cutPrompt = "Select your key for the nearest cut candidate.";
    const char* const vocalPrompt = "Type a frequency to see the vocal context.";

    // Every finder run fills the cards, and a card that is filled asks to be
    // repainted: this counts the runs.
    struct FinderRuns
    {
        // Clearing right after attaching drops the repaint requests left over from construction,
        // so they are not counted as a run.
        explicit FinderRuns (EditorHarness& h) : recorder (RepaintRecorder::attachTo (h.card (0)))
        {
            recorder.requested.clear();
        }

        int sinceLastAsked()
        {
            // Any number of requests since the last call counts as one run, so two runs inside one
            // interval still read as 1. Clearing makes the next call cover only later events.
            const auto ran = recorder.requested.isEmpty() ? 0 : 1;
            recorder.requested.clear();
            return ran;
        }

        RepaintRecorder& recorder;
    };
}

TEST (EditorFinderFlow, RestoredKeyAndTextShowTheResultBeforeFirstPaint)
{
    EditorHarness h (0, "315");
    const auto view = h.view();
    EXPECT_TRUE (view.hasResult());
    EXPECT_EQ (view.resultNoteText(), "D#/Eb4");
    EXPECT_EQ (view.resultFreqText(), "311.13");
    EXPECT_EQ (view.resultKeyText(), "C / Am");
    EXPECT_EQ (view.resultCentsText(), "+21 cents");
    EXPECT_FALSE (view.resultInKey());
    EXPECT_EQ (h.card (0).getValueText(), "D4");
    EXPECT_EQ (h.card (0).getDetailText(), "2nd of C  -  17 Hz away");
    EXPECT_EQ (h.card (1).getValueText(), "D#/Eb4");
    EXPECT_EQ (h.card (2).getValueText(), "Mud Zone");
}

TEST (EditorFinderFlow, RestoredTextWithoutKeyRunsWithoutKey)
{
    EditorHarness h (-1, "440");
    const auto view = h.view();
    EXPECT_TRUE (view.hasResult());
    EXPECT_EQ (view.resultNoteText(), "A4");
    EXPECT_EQ (view.resultKeyText(), "Select a key for in/out-of-key result");
    EXPECT_TRUE (view.resultCentsText().isEmpty());
    EXPECT_EQ (h.card (0).getDetailText(), snapPrompt);
    EXPECT_EQ (h.card (1).getDetailText(), cutPrompt);
    EXPECT_EQ (h.card (2).getValueText(), "Mud Zone");
}

TEST (EditorFinderFlow, TypingRunsTheFinderOnceOnTheFourthTick)
{
    EditorHarness h (0);
    FinderRuns runs (h);

    // Two ticks between characters are fewer than the four the delay needs, so each keystroke
    // restarts the delay before it can end.
    for (auto c : juce::String ("2.5k"))
    {
        h.type (juce::String::charToString (c));
        h.tick (2);
        EXPECT_EQ (runs.sinceLastAsked(), 0) << "ran early after '" << h.frequencyBox().getText() << "'";
    }

    // After the last character the third tick is still quiet, and the fourth runs the finder on
    // 2.5k, giving D#/Eb7 at +8 cents.
    h.tick();
    EXPECT_EQ (runs.sinceLastAsked(), 0);
    EXPECT_FALSE (h.view().hasResult());
    h.tick();
    EXPECT_EQ (runs.sinceLastAsked(), 1);
    EXPECT_TRUE (h.view().hasResult());
    EXPECT_EQ (h.view().resultNoteText(), "D#/Eb7");
    EXPECT_EQ (h.view().resultCentsText(), "+8 cents");

    // Once it has run, the delay is idle, so further ticks do not run the finder again.
    h.tick (10);
    EXPECT_EQ (runs.sinceLastAsked(), 0);
}

TEST (EditorFinderFlow, KeyClickRunsAtOnceAndAgainWhenTheDelayEnds)
{
    EditorHarness h;
    FinderRuns runs (h);
    h.type ("315");
    h.tick();

    // One tick after typing, three ticks of the delay remain. The click runs the finder at once
    // without cancelling that delay.
    h.click (h.keyButton (0));
    EXPECT_EQ (runs.sinceLastAsked(), 1);
    EXPECT_TRUE (h.view().hasResult());
    EXPECT_EQ (h.view().resultKeyText(), "C / Am");
    EXPECT_EQ (h.view().resultNoteText(), "D#/Eb4");

    // Two plus one ticks use up the three that remained, so the delayed run happens as well.
    h.tick (2);
    EXPECT_EQ (runs.sinceLastAsked(), 0);
    h.tick();
    EXPECT_EQ (runs.sinceLastAsked(), 1);
    EXPECT_EQ (h.view().resultNoteText(), "D#/Eb4");

    // Another key with the same text: a new result at once.
    h.click (h.keyButton (2));
    EXPECT_EQ (h.view().resultKeyText(), "D / Bm");
}

TEST (EditorFinderFlow, ClearDuringADelayThenTheFinderRunsWithoutKey)
{
    EditorHarness h (0);
    h.type ("440");
    h.tick();

    // Clear hides the result, but the delay started by typing 440 still ends after three more
    // ticks, and that run has no key.
    h.click (h.button ("Clear"));
    EXPECT_FALSE (h.view().hasResult());
    EXPECT_EQ (h.card (2).getDetailText(), vocalPrompt);

    h.tick (3);
    EXPECT_TRUE (h.view().hasResult());
    EXPECT_EQ (h.view().resultNoteText(), "A4");
    EXPECT_EQ (h.view().resultKeyText(), "Select a key for in/out-of-key result");
    EXPECT_EQ (h.card (0).getDetailText(), snapPrompt);
    EXPECT_EQ (h.card (1).getDetailText(), cutPrompt);
    EXPECT_EQ (h.card (2).getValueText(), "Mud Zone");
}

TEST (EditorFinderFlow, ClearAfterAResultThenTypingAgain)
{
    EditorHarness h (2, "370");
    ASSERT_TRUE (h.view().hasResult());
    ASSERT_EQ (h.view().resultNoteText(), "F#4");

    h.click (h.button ("Clear"));
    EXPECT_FALSE (h.view().hasResult());
    EXPECT_EQ (h.frequencyBox().getText(), "370");
    EXPECT_EQ (h.view().resultNoteText(), "F#4");    // kept, just not shown

    // The caret is moved to the end so that the typed 0 makes the text 3700 and restarts the
    // four-tick delay.
    h.frequencyBox().moveCaretToEnd();
    h.type ("0");
    h.tick (4);
    EXPECT_TRUE (h.view().hasResult());
    EXPECT_EQ (h.view().resultKeyText(), "Select a key for in/out-of-key result");
    EXPECT_EQ (h.processor.getLastFreqInput(), "3700");
}
