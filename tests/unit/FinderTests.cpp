/*
 * Checks the finder that turns typed text and a key index into a result (note, shown frequency,
 * scale degree, key name, cents offset, air-band flag) plus three cards: snap, cut and vocal
 * context. The `examples` table drives both the pure `findFrequency` checks and the editor checks,
 * so one row pins the same output in both places. A key of -1 means no key is selected. Invalid
 * text shows all three prompts. With no key, only the first two cards show prompts. Other tests
 * cover `parseFrequency` on odd input, locale independence, extreme values, invariants over all
 * keys and notes, and vocal band edges.
 */
#include "EditorHarness.h"
#include "FrequencyFinder.h"
#include "MusicTables.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>

using namespace vantrel;

namespace
{
    // Shared by every row whose frequency lands in the "Mud Zone" band.
    constexpr const char* mudTip = "Boxy buildup lives here. Cut 250-400 Hz if the vocal sounds cloudy.";

    // Expected card contents. When `prompt` is set, the card is expected to be a placeholder and
    // the other four fields are not compared.
    struct Card
    {
        const char* prompt = nullptr;   // set: a prompt card
        const char* title = "";
        const char* value = "";
        const char* subtitle = "";
        const char* detail = "";
    };

    // `P` builds an expected prompt card, and `R` builds an expected result card with all four
    // texts.
    Card P (const char* prompt)   { Card c; c.prompt = prompt; return c; }

    Card R (const char* title, const char* value, const char* subtitle, const char* detail)
    {
        Card c;
        c.title = title; c.value = value; c.subtitle = subtitle; c.detail = detail;
        return c;
    }

    // The third card always has the title "Vocal Context", the band label as its value and an
    // empty subtitle.
    Card vocal (const char* label, const char* tip)   { return R ("Vocal Context", label, "", tip); }

    // The snap and cut prompts appear for invalid text and whenever no key is selected. The vocal
    // prompt appears only for invalid text.
    const Card snapPrompt = P ("Select your key for the nearest in-key snap.");
    const Card cutPrompt = P ("Select your key for the nearest cut candidate.");
    const Card vocalPrompt = P ("Type a frequency to see the vocal context.");

    // Compares a card from a `FinderResult` against the expectation, labelled with `where` in any
    // failure message.
    void expectCard (const CardContent& actual, const Card& expected, const std::string& where)
    {
        SCOPED_TRACE (where);

        // A prompt card returns early, so its title, value, subtitle and detail are left
        // unchecked.
        if (expected.prompt != nullptr)
        {
            EXPECT_TRUE (actual.isPrompt);
            EXPECT_EQ (actual.prompt, expected.prompt);
            return;
        }

        EXPECT_FALSE (actual.isPrompt);
        EXPECT_EQ (actual.title, expected.title);
        EXPECT_EQ (actual.value, expected.value);
        EXPECT_EQ (actual.subtitle, expected.subtitle);
        EXPECT_EQ (actual.detail, expected.detail);
    }

    // Overload for the editor's card widget. There the prompt is read back through
    // `getDetailText`, and the other three texts must be empty.
    void expectCard (const QuickCard& actual, const Card& expected, const std::string& where)
    {
        SCOPED_TRACE (where);

        if (expected.prompt != nullptr)
        {
            EXPECT_TRUE (actual.isShowingPlaceholder());
            EXPECT_EQ (actual.getDetailText(), expected.prompt);
            EXPECT_TRUE (actual.getTitleText().isEmpty() && actual.getValueText().isEmpty() && actual.getSubtitleText().isEmpty());
            return;
        }

        EXPECT_FALSE (actual.isShowingPlaceholder());
        EXPECT_EQ (actual.getTitleText(), expected.title);
        EXPECT_EQ (actual.getValueText(), expected.value);
        EXPECT_EQ (actual.getSubtitleText(), expected.subtitle);
        EXPECT_EQ (actual.getDetailText(), expected.detail);
    }

    // Shortest text that reads back as exactly this double.
    juce::String exactText (double hz)
    {
        // `to_chars` without a precision writes the shortest text that round-trips, and it adds no
        // terminator. The length therefore comes from `result.ptr`, and 64 chars is more than any
        // double needs.
        char text[64];
        const auto result = std::to_chars (std::begin (text), std::end (text), hz);
        return juce::String (text, (size_t) (result.ptr - text));
    }

    // One worked example: the typed text, the key (-1 for none), every expected result text, and
    // the three cards in the order snap, cut, vocal.
    struct Example
    {
        const char* text;
        int key;
        const char* note;
        const char* freq;
        const char* degree;
        const char* keyText;
        const char* cents;
        bool inKey;
        bool airBand;
        Card cards[3];
    };

    // Expected key text whenever the key is -1.
    const char* const noKeyText = "Select a key for in/out-of-key result";

    // Example: "315" in key 0 is D#/Eb4 (311.13), 21 cents sharp and out of key. The snap goes to
    // D4, and 311.13 - 293.66 = 17.47 is shown as "17 Hz away". The pair "32534"/"32535" straddles
    // the midpoint between B10 and C11: one rounds to B10 at +50 cents, the other to C11 at -50
    // cents and into the air band. Row 11 is reused by the locale test.
    const Example examples[] = {
        { "370", 2, "F#4", "369.99", "3rd", "D / Bm", "dead on", true, false,
          { R ("In Key Snap", "F#4", "369.99", "3rd of D  -  safe to boost"),
            R ("Nearest Cut Candidate", "F4", "349.23", "Out of key  -  20 Hz away"),
            vocal ("Mud Zone", mudTip) } },
        { "315", 0, "D#/Eb4", "311.13", "", "C / Am", "+21 cents", false, false,
          { R ("Nearest In-Key Snap", "D4", "293.66", "2nd of C  -  17 Hz away"),
            R ("Cut Candidate", "D#/Eb4", "311.13", "Out of key  -  try narrow Q cut here"),
            vocal ("Mud Zone", mudTip) } },
        { "440", -1, "A4", "440.00", "", noKeyText, "", false, false,
          { snapPrompt, cutPrompt, vocal ("Mud Zone", mudTip) } },
        { "32535", 0, "C11", "33.49k", "Root", "C / Am", "-50 cents", true, true,
          { R ("In Key Snap", "C11", "33.49k", "Root of C  -  safe to boost"),
            R ("Nearest Cut Candidate", "C#/Db11", "35.48k", "Out of key  -  1991 Hz away"),
            vocal ("Ultrasonic Air Band", "Shapes harmonics and presence in the audible range below.") } },
        { "32534", 0, "B10", "31.61k", "7th", "C / Am", "+50 cents", true, false,
          { R ("In Key Snap", "B10", "31.61k", "7th of C  -  safe to boost"),
            R ("Nearest Cut Candidate", "A#/Bb10", "29.83k", "Out of key  -  1774 Hz away"),
            vocal ("Ultrasonic Air Band", "Shapes harmonics and presence in the audible range below.") } },
        { "33000", -1, "C11", "33.49k", "", noKeyText, "", false, true,
          { snapPrompt, cutPrompt,
            vocal ("Ultrasonic Air Band", "Shapes harmonics and presence in the audible range below.") } },
        { "29834", 0, "A#/Bb10", "29.83k", "", "C / Am", "dead on", false, false,
          { R ("Nearest In-Key Snap", "A10", "28.16k", "6th of C  -  1674 Hz away"),
            R ("Cut Candidate", "A#/Bb10", "29.83k", "Out of key  -  try narrow Q cut here"),
            vocal ("Ultrasonic Air Band", "Shapes harmonics and presence in the audible range below.") } },
        { "5", 0, "D#/Eb-2", "4.86", "", "C / Am", "+49 cents", false, false,
          { R ("Nearest In-Key Snap", "D-2", "4.59", "2nd of C  -  0 Hz away"),
            R ("Cut Candidate", "D#/Eb-2", "4.86", "Out of key  -  try narrow Q cut here"),
            vocal ("Sub / High-Pass", "Roll off below 80 Hz. Removes rumble and frees headroom.") } },
        { "261.63", 0, "C4", "261.63", "Root", "C / Am", "dead on", true, false,
          { R ("In Key Snap", "C4", "261.63", "Root of C  -  safe to boost"),
            R ("Nearest Cut Candidate", "C#/Db4", "277.18", "Out of key  -  15 Hz away"),
            vocal ("Mud Zone", mudTip) } },
        { "349.23", 6, "E#4", "349.23", "7th", "F#/Gb / D#m/Ebm", "dead on", true, false,
          { R ("In Key Snap", "E#4", "349.23", "7th of F#/Gb  -  safe to boost"),
            R ("Nearest Cut Candidate", "E4", "329.63", "Out of key  -  19 Hz away"),
            vocal ("Mud Zone", mudTip) } },
        { "0.001", 0, "C-14", "0.00", "Root", "C / Am", "+3 cents", true, false,
          { R ("In Key Snap", "C-14", "0.00", "Root of C  -  safe to boost"),
            R ("Nearest Cut Candidate", "C#/Db-14", "0.00", "Out of key  -  0 Hz away"),
            vocal ("Sub / High-Pass", "Roll off below 80 Hz. Removes rumble and frees headroom.") } },
        { "2.5k", 0, "D#/Eb7", "2489.0", "", "C / Am", "+8 cents", false, false,
          { R ("Nearest In-Key Snap", "D7", "2349.3", "2nd of C  -  139 Hz away"),
            R ("Cut Candidate", "D#/Eb7", "2489.0", "Out of key  -  try narrow Q cut here"),
            vocal ("Cut-Through Zone", "2-4k makes vocals sit forward. Key for presence. Too much = harsh.") } },
        { " 2.5 kHz ", -1, "D#/Eb7", "2489.0", "", noKeyText, "", false, false,
          { snapPrompt, cutPrompt,
            vocal ("Cut-Through Zone", "2-4k makes vocals sit forward. Key for presence. Too much = harsh.") } },
    };

    // Because `ASSERT_TRUE` returns from this helper, an invalid result skips the field
    // comparisons instead of reading stale texts.
    void expectExample (const FinderResult& r, const Example& e)
    {
        SCOPED_TRACE (std::string ("'") + e.text + "' in key " + std::to_string (e.key));
        ASSERT_TRUE (r.valid);
        EXPECT_EQ (r.noteText, e.note);
        EXPECT_EQ (r.freqText, e.freq);
        EXPECT_EQ (r.degreeText, e.degree);
        EXPECT_EQ (r.keyText, e.keyText);
        EXPECT_EQ (r.centsText, e.cents);
        EXPECT_EQ (r.inKey, e.inKey);
        EXPECT_EQ (r.airBand, e.airBand);

        // Cards are compared index by index: 0 snap, 1 cut, 2 vocal.
        for (size_t i = 0; i < 3; ++i)
            expectCard (r.cards[i], e.cards[i], "card " + std::to_string (i));
    }

    // An invalid result must show every prompt, including the vocal one, whatever key was passed.
    void expectInvalid (const FinderResult& r, const std::string& where)
    {
        SCOPED_TRACE (where);
        EXPECT_FALSE (r.valid);
        expectCard (r.cards[0], snapPrompt, "snap");
        expectCard (r.cards[1], cutPrompt, "cut");
        expectCard (r.cards[2], vocalPrompt, "vocal");
    }
}

// Runs each table row through `findFrequency` with its own key.
TEST (Finder, WorkedExamples)
{
    for (const auto& e : examples)
        expectExample (findFrequency (e.text, e.key), e);
}

// Pins what `parseFrequency` returns for many spellings, including odd suffixes. For example,
// "1,5k" gives 1000, since the comma is not taken as a decimal point, and "-440" comes back
// negative here even though the finder rejects it.
TEST (Finder, ReadsTheLeadingNumberWithAFullStop)
{
    struct Row { const char* text; double hz; };
    const Row rows[] = {
        { "2.5k", 2500.0 }, { "2.5K", 2500.0 }, { "2.5 kHz", 2500.0 }, { "2500", 2500.0 },
        { "2500hz", 2500.0 }, { "2500 Hz", 2500.0 }, { "2.5khz", 2500.0 }, { " 2.5KHZ\t", 2500.0 },
        { "440hz", 440.0 }, { "5kh", 5.0 }, { "5zk", 5000.0 }, { "2k5", 2.0 }, { "1,5k", 1000.0 },
        { "1e3", 1000.0 }, { "1E3", 1000.0 }, { "+440", 440.0 }, { ".5k", 500.0 }, { "440abc", 440.0 },
        { "0x10", 0.0 }, { "abc", 0.0 }, { "", 0.0 }, { "k", 0.0 }, { "-440", -440.0 },
        { "0.5e+0000000000000000001", 5.0 },
    };

    // Exact double equality is intended: each expected value is exactly representable.
    for (const auto& row : rows)
        EXPECT_EQ (parseFrequency (row.text), row.hz) << row.text;

    // Every spelling of 2500 Hz must land on the same note in key C.
    for (const char* text : { "2.5k", "2.5K", "2.5 kHz", "2500", "2500hz" })
        EXPECT_EQ (findFrequency (text, 0).noteText, "D#/Eb7") << text;

    EXPECT_EQ (findFrequency ("5kh", 0).noteText, "D#/Eb-2");
    // "2k5" reads as 2 Hz, which with no key falls in octave -3.
    EXPECT_EQ (findFrequency ("2k5", -1).noteText, "C-3");
    // The shown frequency is that of the nearest note, not the 1000 Hz that was typed.
    EXPECT_EQ (findFrequency ("1,5k", -1).freqText, "987.77");
    EXPECT_EQ (findFrequency ("1e3", -1).freqText, "987.77");
}

// Installs a global locale whose decimal point is a comma, to show that "2.5k" still reads as
// 2500.
TEST (Finder, ParsingIgnoresTheGlobalLocale)
{
    struct CommaPunct : std::numpunct<char> { char do_decimal_point() const override { return ','; } };
    const auto previous = std::locale::global (std::locale (std::locale::classic(), new CommaPunct));

    const auto r = findFrequency ("2.5k", 0);
    // The previous locale is restored before any expectation runs, so a failing check cannot leave
    // later tests with the comma locale.
    std::locale::global (previous);

    // `examples[11]` is the "2.5k" row in key 0.
    expectExample (r, examples[11]);
}

TEST (Finder, TextWithoutAUsableFrequencyShowsThePrompts)
{
    // A 1 followed by 1100 zeros, far beyond the largest double (about 1.8e308).
    const juce::String longDigits = "1" + juce::String::repeatedString ("0", 1100);

    // Empty, zero, negative, non-finite, overflowing and underflowing texts must all be rejected.
    const juce::String texts[] = {
        "", "   ", "0", "-440", "abc", "k", "khz", "hz", "inf", "nan", "-inf", "0k", "0.0000",
        "1e999", "1e-400", "1e-320", "1e-310", "1e-306", "1.7976931348623157e308", "1e9999999999",
        "1e-9999999999", "9e99999999999999999999999999", longDigits, longDigits + "k",
        "0.00000000000001e-308",
    };

    // Each text is tried with no key and with several keys. The trace keeps only the first 40
    // chars so long digit strings stay readable.
    for (const auto& text : texts)
        for (int key : { -1, 0, 5, 11 })
            expectInvalid (findFrequency (text, key), "'" + text.substring (0, 40).toStdString() + "' in key " + std::to_string (key));
}

TEST (Finder, ExtremeButUsableFrequencies)
{
    // Distances beyond the int range are printed exactly, as whole Hz.
    const auto far = findFrequency ("4e10", 0);
    // Stops the test here, because the card checks below need a valid result.
    ASSERT_TRUE (far.valid);
    EXPECT_EQ (far.noteText, "D31");
    ASSERT_FALSE (far.cards[1].isPrompt);
    EXPECT_EQ (far.cards[1].value, "C#/Db31");

    // Cuts the number out of "Out of key  -  N Hz away".
    const auto distance = far.cards[1].detail.fromFirstOccurrenceOf ("Out of key  -  ", false, false)
                                            .upToFirstOccurrenceOf (" Hz away", false, false);
    EXPECT_TRUE (distance.containsOnly ("0123456789")) << distance;
    // In key 0 the result is D31 (note 386 by 12 * (octave + 1) + pitch class), and the cut is the
    // note just below it, 385.
    EXPECT_EQ (distance.getDoubleValue(), std::trunc (hzFromNote (386) - hzFromNote (385)));
    EXPECT_GT (distance.getDoubleValue(), (double) INT_MAX);

    // Each of these very large or very small inputs must be valid in every key from -1 to 11, and
    // no shown text may contain "inf", "nan" or exponent notation.
    for (const char* text : { "1e300", "1e308", "1.6e308", "1e-300", "1e-305",
                              "1000000000000000000000000000000000000000000000000000000000000" })
    {
        for (int key = -1; key < 12; ++key)
        {
            const auto r = findFrequency (text, key);
            ASSERT_TRUE (r.valid) << text;

            // Gathers every visible string, prompts included, so no field escapes the check.
            juce::StringArray shown { r.noteText, r.freqText, r.centsText };
            for (const auto& card : r.cards)
                shown.addArray ({ card.prompt, card.title, card.value, card.subtitle, card.detail });

            for (const auto& s : shown)
                EXPECT_FALSE (s.containsIgnoreCase ("inf") || s.containsIgnoreCase ("nan") || s.contains ("e+"))
                    << text << " " << key << ": " << s.substring (0, 60);
        }
    }

    // A thousand-digit number followed by a matching exponent reads its real value.
    EXPECT_EQ (parseFrequency ("1" + juce::String::repeatedString ("0", 400) + "e-395"), 1.0e5);
    // 1e400 * 1e-395 = 1e5, so the mantissa alone would overflow but the whole number reads as 100
    // kHz. The shown text is the nearest note's frequency.
    EXPECT_EQ (findFrequency ("1" + juce::String::repeatedString ("0", 400) + "e-395", -1).freqText, "100.4k");

    // Even 1e-300 Hz is a usable frequency, placed about a thousand octaves below zero.
    EXPECT_EQ (findFrequency ("1e-300", -1).noteText, "F-1001");
}

// For every key and every note from -200 to 300, checks the note arithmetic, the snap and cut
// neighbours, and the finder's output for inputs detuned by up to 49 cents.
TEST (Finder, InvariantsOverAllKeysAndAWideRangeOfNotes)
{
    const int centsOffsets[] = { -49, -20, 0, 20, 49 };

    for (int key = 0; key < 12; ++key)
    {
        for (int note = -200; note <= 300; ++note)
        {
            const int pc = pitchClassOf (note);
            // Note numbers split as 12 * (octave + 1) + pitch class. For example, 60 is octave 4,
            // pitch class 0, and this must also hold for negative notes.
            ASSERT_EQ (12 * (octaveOf (note) + 1) + pc, note);

            const bool inKey = isInKey (pc, key);
            // This is the semitone distance above the key root, and the +12 keeps it non-negative.
            // For example, pitch class 0 in key 6 gives (0 - 6 + 12) % 12 = 6.
            const int degree = degIndex ((pc - key + 12) % 12);

            if (inKey)
            {
                const int cut = nearestCutNote (note, key);
                ASSERT_FALSE (isInKey (pitchClassOf (cut), key)) << note << " key " << key;
                // From the root and the 4th the cut lies above, from every other degree below.
                ASSERT_EQ (cut, degree == 0 || degree == 3 ? note + 1 : note - 1) << note << " key " << key;
            }
            else
            {
                const int snap = nearestInKeyNote (note, key);
                ASSERT_TRUE (isInKey (pitchClassOf (snap), key)) << note << " key " << key;
                // Every out-of-key note snaps exactly one semitone down.
                ASSERT_EQ (snap, note - 1) << note << " key " << key;
            }

            for (int cents : centsOffsets)
            {
                // Detuning by at most 49 cents keeps the input nearer this note than a neighbour.
                // `exactText` makes the typed string parse back to exactly this double.
                const double typed = hzFromNote (note) * std::pow (2.0, cents / 1200.0);
                const auto r = findFrequency (exactText (typed), key);
                const auto where = exactText (typed).toStdString() + " key " + std::to_string (key);

                ASSERT_TRUE (r.valid) << where;
                ASSERT_EQ (r.inKey, inKey) << where;
                // Note 144 is C11 by the identity above, and the air band starts there.
                ASSERT_EQ (r.airBand, note >= 144) << where;
                ASSERT_EQ (r.freqText, fmtHz (hzFromNote (note))) << where;
                // Expected cents text: zero reads "dead on", positive values get a "+", and
                // negative values keep their "-".
                ASSERT_EQ (r.centsText, cents == 0 ? juce::String ("dead on")
                                                   : (cents > 0 ? "+" : "") + juce::String (cents) + " cents") << where;
                // In-key notes use the key's own spelling (E#4 in key 6), while out-of-key notes
                // use the generic name.
                ASSERT_EQ (r.noteText, (inKey ? KEY_SCALES[key][degree] : NOTE_DISPLAY[pc]) + juce::String (octaveOf (note))) << where;
                ASSERT_EQ (r.degreeText, inKey ? DEG_LABEL[degree] : "") << where;
                ASSERT_EQ (r.cards[0].title, inKey ? "In Key Snap" : "Nearest In-Key Snap") << where;
                ASSERT_EQ (r.cards[1].title, inKey ? "Nearest Cut Candidate" : "Cut Candidate") << where;
                // The vocal band follows the snapped note's frequency, not the typed one.
                ASSERT_EQ (r.cards[2].value, getVocalHint (hzFromNote (note)).label) << where;
            }
        }
    }
}

// Each band's lower edge belongs to that band: 79.99 is still sub, 80.0 is body.
TEST (Finder, VocalBandEdges)
{
    struct Row { double hz; const char* label; };
    const Row rows[] = {
        { 0.0, "Sub / High-Pass" }, { 79.99, "Sub / High-Pass" }, { 80.0, "Body / Weight" },
        { 199.9, "Body / Weight" }, { 200.0, "Mud Zone" }, { 500.0, "Fullness / Honk" },
        { 1000.0, "Presence / Body" }, { 2000.0, "Cut-Through Zone" }, { 4000.0, "Articulation" },
        { 6000.0, "Sibilance / De-ess" }, { 10000.0, "Air / Sparkle" }, { 15999.0, "Air / Sparkle" },
        { 16000.0, "Ultrasonic Air Band" }, { 1.0e300, "Ultrasonic Air Band" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (getVocalHint (row.hz).label, row.label) << row.hz;

    EXPECT_EQ (getVocalHint (5000.0).tip, "5k adds word definition and consonant clarity.");
}

//==============================================================================
// The window as the user left it: the finder runs once when it opens, with
// the stored key and text.
TEST (FinderInEditor, RunFinderFillsTheEditorsFieldsAndCards)
{
    for (const auto& e : examples)
    {
        // The harness opens the editor with this key and text. The cards are then read from its
        // widgets through the `QuickCard` overload.
        EditorHarness h (e.key, e.text);
        const auto view = h.view();

        SCOPED_TRACE (e.text);
        EXPECT_TRUE (view.hasResult());
        EXPECT_EQ (view.resultNoteText(), e.note);
        EXPECT_EQ (view.resultFreqText(), e.freq);
        EXPECT_EQ (view.resultDegreeText(), e.degree);
        EXPECT_EQ (view.resultKeyText(), e.keyText);
        EXPECT_EQ (view.resultCentsText(), e.cents);
        EXPECT_EQ (view.resultInKey(), e.inKey);
        EXPECT_EQ (view.resultAirBand(), e.airBand);

        for (int i = 0; i < 3; ++i)
            expectCard (h.card (i), e.cards[(size_t) i], "card " + std::to_string (i));
    }
}

// Invalid text hides the result and shows the prompts but leaves the last result's texts in place.
TEST (FinderInEditor, InvalidTextHidesTheResultButKeepsItsTexts)
{
    EditorHarness h (0, "315");
    const auto view = h.view();
    ASSERT_TRUE (view.hasResult());

    // Selecting all first makes the typed text replace the old text. The checks then follow four
    // harness ticks.
    const auto retype = [&h] (const juce::String& text)
    {
        h.frequencyBox().selectAll();
        h.type (text);
        h.tick (4);
    };

    retype ("abc");
    EXPECT_FALSE (view.hasResult());
    EXPECT_EQ (view.resultNoteText(), "D#/Eb4");
    EXPECT_EQ (view.resultFreqText(), "311.13");
    EXPECT_EQ (view.resultKeyText(), "C / Am");
    EXPECT_EQ (view.resultCentsText(), "+21 cents");
    EXPECT_FALSE (view.resultInKey());
    expectCard (h.card (0), snapPrompt, "snap");
    expectCard (h.card (1), cutPrompt, "cut");
    expectCard (h.card (2), vocalPrompt, "vocal");

    // A new key with the same text gives a new result at once.
    retype ("315");
    // 315 Hz is pitch class 3, so in key 3 it is the root and is spelled from that key's scale as
    // "Eb4".
    h.click (h.keyButton (3));
    EXPECT_TRUE (view.hasResult());
    EXPECT_EQ (view.resultNoteText(), "Eb4");
    EXPECT_EQ (view.resultDegreeText(), "Root");
    EXPECT_TRUE (view.resultInKey());

    // Without a key: the no-key result, and the key cards return to their prompts.
    h.click (h.button ("Clear"));
    // After "Clear" the key is -1, so retyping gives the no-key texts with empty cents and degree.
    retype ("315");
    EXPECT_TRUE (view.hasResult());
    EXPECT_EQ (view.resultNoteText(), "D#/Eb4");
    EXPECT_EQ (view.resultKeyText(), noKeyText);
    EXPECT_TRUE (view.resultCentsText().isEmpty());
    EXPECT_TRUE (view.resultDegreeText().isEmpty());
    EXPECT_FALSE (view.resultInKey());
    expectCard (h.card (0), snapPrompt, "snap");
    expectCard (h.card (1), cutPrompt, "cut");
}
