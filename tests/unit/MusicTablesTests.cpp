/*
 * Unit tests for the music lookup tables and conversions. They check that the scale, key-spelling
 * and label tables agree with each other, and that Hz and note numbers convert both ways, held at
 * a bound on bad input. They also check pitch class and octave for negative and extreme notes, key
 * membership, fmtHz's four display bands and its independence from the global locale, and the
 * solfeggio rows. The two helpers build expected note names and swap the process-wide locale for
 * the length of one test.
 */
#include "MusicTables.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <locale>
#include <random>

using namespace vantrel;

namespace
{
    // Joins the display spelling of the note's pitch class with its octave; for example, 66 has
    // pitch class 6 and octave 4, so the rows below expect "F#/Gb4".
    juce::String noteName (int note)
    {
        return noteText (NOTE_DISPLAY[pitchClassOf (note)], octaveOf (note));
    }

    // No locale with a decimal comma is installed on the build machines, so
    // make one: German-style separators on top of the classic locale.
    struct CommaPunct : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // A grouping of "\3" puts a separator every three digits, so a formatter that follows this
        // locale prints one thousand and a half as 1.000,5.
        std::string do_grouping() const override { return "\3"; }
    };

    // Installs the given locale as the global one and puts back the locale that
    // std::locale::global returned when it goes out of scope. That also happens when an ASSERT
    // leaves the test early, so the comma locale never reaches later tests.
    struct ScopedGlobalLocale
    {
        explicit ScopedGlobalLocale (const std::locale& l) : previous (std::locale::global (l)) {}
        ~ScopedGlobalLocale() { std::locale::global (previous); }
        std::locale previous;
    };
}

TEST (MusicTables, TablesAgreeWithEachOther)
{
    // Each major-scale offset must map back to its own degree index, and each cut offset to -1,
    // meaning no degree.
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ (degIndex (MAJOR_OFFSETS[d]), d);

    for (int offset : CUT_OFFSETS)
        EXPECT_EQ (degIndex (offset), -1);

    for (int k = 0; k < 12; ++k)
    {
        // The relative minor is the 6th degree's pitch class with an 'm' after each spelling.
        EXPECT_EQ (juce::String (REL_MINOR[k]),
                   juce::String (NOTE_DISPLAY[(k + 9) % 12]).replace ("/", "m/") + "m") << k;

        for (int d = 0; d < 7; ++d)
        {
            // Each spelling names its pitch class: its letter matches the
            // natural letter a sharp or flat away, and the key's spellings use
            // seven different letters.
            const juce::String spelling (KEY_SCALES[k][d]);
            // The pitch class of degree d in key k. For key 6, degree 6 this is (6 + 11) % 12 = 5,
            // and "E#" spells it as E (4) plus 1.
            const int pitchClass = (k + MAJOR_OFFSETS[d]) % 12;
            // Pitch classes of the natural letters indexed from 'A', so spelling[0] - 'A' picks
            // the letter's pitch class.
            static const int naturalPitch[] = { 9, 11, 0, 2, 4, 5, 7 };   // A..G
            int spelled = naturalPitch[spelling[0] - 'A'];
            if (spelling.endsWith ("#")) spelled += 1;
            // A flat adds 11 rather than subtracting 1, which keeps the sum non-negative before %
            // 12; for example, "Cb" gives 0 + 11 = 11.
            if (spelling.endsWith ("b")) spelled += 11;
            EXPECT_EQ (spelled % 12, pitchClass) << k << " " << d;

            if (d > 0)
            {
                // The letter distance from the tonic's letter, wrapped mod 7, must equal the
                // degree, which forces seven distinct letters in order. For example, tonic F# with
                // E# as degree 6 gives ('E' - 'F' + 7) % 7 = 6.
                EXPECT_EQ ((spelling[0] - KEY_SCALES[k][0][0] + 7) % 7, d) << k << " " << d;
            }
        }
    }

    EXPECT_STREQ (KEY_SCALES[6][6], "E#");
    EXPECT_STREQ (OUT_LABEL[2], "b5 tritone");
    EXPECT_STREQ (OCTAVE_BAND[0], "Sub");
    EXPECT_STREQ (OCTAVE_BAND[12], "Ultra");
    EXPECT_STREQ (DEG_LABEL[0], "Root");
    EXPECT_STREQ (DEG_LABEL[6], "7th");
}

TEST (MusicTables, NoteNumbersAndFrequencies)
{
    struct Row { double hz; int note; };
    // Each row is a frequency and its nearest note, with 440 Hz as note 69. For example, 370 Hz is
    // 12·log2(370/440) ≈ -3.0 semitones away, so 66. The last row shows that the largest double
    // still lands on a finite note.
    const Row rows[] = {
        { 440.0, 69 }, { 261.63, 60 }, { 370.0, 66 }, { 29834.0, 142 }, { 315.0, 63 }, { 5.0, -9 },
        { 0.001, -156 }, { 32535.0, 144 }, { 32534.0, 143 },
        { std::numeric_limits<double>::max(), 12252 },
    };

    for (const auto& row : rows)
        EXPECT_EQ (noteFromHz (row.hz), row.note) << row.hz;

    // Exactly half-way in log scale: up above 0, down below 0 (x = 69.5 and x = -8.5).
    EXPECT_EQ (noteFromHz (440.0 * std::pow (2.0, 0.5 / 12.0)), 70);
    // Here x = 69 - 77.5 = -8.5, which rounds away from zero to -9.
    EXPECT_EQ (noteFromHz (440.0 * std::pow (2.0, -77.5 / 12.0)), -9);

    // Out of contract: held at a bound, never an overflow.
    EXPECT_EQ (noteFromHz (0.0), -noteLimit);
    EXPECT_EQ (noteFromHz (-440.0), -noteLimit);
    EXPECT_EQ (noteFromHz (std::nan ("")), -noteLimit);
    EXPECT_EQ (noteFromHz (std::numeric_limits<double>::infinity()), noteLimit);
    EXPECT_EQ (noteFromHz (std::numeric_limits<double>::denorm_min()), -noteLimit);
    // A small subnormal input is not held at the bound; it still converts to a computed note.
    EXPECT_EQ (noteFromHz (2.0e-321), -12819);

    EXPECT_EQ (hzFromNote (69), 440.0);
    EXPECT_EQ (fmtHz (hzFromNote (66)), "369.99");
    EXPECT_EQ (fmtHz (hzFromNote (99)), "2489.0");
    EXPECT_EQ (fmtHz (hzFromNote (142)), "29.83k");
    EXPECT_EQ (fmtHz (hzFromNote (167)), "126.4k");
    // Note 12251 is the last one with a finite frequency, and 12252 overflows to infinity,
    // matching the largest double mapping to 12252 above.
    EXPECT_TRUE (std::isfinite (hzFromNote (12251)));
    EXPECT_TRUE (std::isinf (hzFromNote (12252)));
    // The extreme ints give exactly zero and infinity rather than wrapping around.
    EXPECT_EQ (hzFromNote (INT_MIN), 0.0);
    EXPECT_TRUE (std::isinf (hzFromNote (INT_MAX)));

    // A round trip over 601 notes, negatives included: every note's frequency must convert back to
    // the same note.
    for (int note = -300; note <= 300; ++note)
        ASSERT_EQ (noteFromHz (hzFromNote (note)), note);
}

TEST (MusicTables, PitchClassOctaveAndNoteText)
{
    struct Row { int note; int pitchClass; int octave; const char* text; };
    // Note 0 is C-1 and note 60 is C4. Octaves floor towards minus infinity, so -1 is B-2 and -13
    // is B-3, not a truncated octave.
    const Row rows[] = {
        { 60, 0, 4, "C4" }, { 69, 9, 4, "A4" }, { 66, 6, 4, "F#/Gb4" }, { 0, 0, -1, "C-1" },
        { 11, 11, -1, "B-1" }, { -1, 11, -2, "B-2" }, { -12, 0, -2, "C-2" }, { -13, 11, -3, "B-3" },
        { -9, 3, -2, "D#/Eb-2" }, { -156, 0, -14, "C-14" }, { 144, 0, 11, "C11" },
    };

    for (const auto& row : rows)
    {
        EXPECT_EQ (pitchClassOf (row.note), row.pitchClass) << row.note;
        EXPECT_EQ (octaveOf (row.note), row.octave) << row.note;
        EXPECT_EQ (noteName (row.note), row.text) << row.note;
    }

    // For extreme notes the pitch class must stay in 0..11, and 12·(octave + 1) + pitch class must
    // rebuild the note. The check is done in long long so that INT_MIN and INT_MAX do not overflow
    // inside it.
    for (int note : { INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1, -12819, 12252 })
    {
        const int pc = pitchClassOf (note);
        EXPECT_TRUE (pc >= 0 && pc < 12) << note;
        EXPECT_EQ (12 * ((long long) octaveOf (note) + 1) + pc, (long long) note) << note;
    }
}

TEST (MusicTables, ScaleMembershipAndSpelling)
{
    EXPECT_TRUE (isInKey (5, 6));
    // Pitch class 5 sits at offset (5 - 6 + 12) % 12 = 11 from key 6, the 7th degree, and that key
    // spells it E# rather than F.
    EXPECT_STREQ (KEY_SCALES[6][degIndex ((5 - 6 + 12) % 12)], "E#");
    EXPECT_STREQ (DEG_LABEL[degIndex ((5 - 6 + 12) % 12)], "7th");
    EXPECT_FALSE (isInKey (1, 0));
    EXPECT_STREQ (NOTE_DISPLAY[1], "C#/Db");
    EXPECT_STREQ (REL_MINOR[0], "Am");
    EXPECT_STREQ (REL_MINOR[2], "Bm");
    EXPECT_STREQ (REL_MINOR[9], "F#m/Gbm");
    EXPECT_STREQ (REL_MINOR[11], "G#m/Abm");

    for (int k = 0; k < 12; ++k)
    {
        int inKey = 0;

        // The expected membership is rebuilt from MAJOR_OFFSETS alone and compared with isInKey
        // for every pitch class in every key.
        for (int p = 0; p < 12; ++p)
        {
            bool isScaleNote = false;
            for (int offset : MAJOR_OFFSETS)
                isScaleNote = isScaleNote || (k + offset) % 12 == p;

            EXPECT_EQ (isInKey (p, k), isScaleNote) << p << " in " << k;
            inKey += isInKey (p, k) ? 1 : 0;
        }

        // Exactly seven of the twelve pitch classes belong to each key.
        EXPECT_EQ (inKey, 7);

        for (int offset : CUT_OFFSETS)
            EXPECT_FALSE (isInKey ((k + offset) % 12, k));
    }
}

TEST (MusicTables, FmtHzBands)
{
    struct Row { double hz; const char* text; };
    const Row rows[] = {
        { 440.0, "440.00" }, { 311.127, "311.13" }, { 999.99, "999.99" }, { 999.994, "999.99" },
        { 1000.0, "1000.0" }, { 2489.02, "2489.0" }, { 9999.9, "9999.9" }, { 10000.0, "10.00k" },
        { 29834.0, "29.83k" }, { 99999.0, "100.00k" }, { 100000.0, "100.0k" }, { 126434.0, "126.4k" },
        { 0.004, "0.00" }, { 4.86, "4.86" }, { 1234567.0, "1234.6k" }, { 1.0e12, "1000000000.0k" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (fmtHz (row.hz), row.text) << row.hz;

    // No exponent and no truncation even at the top of the double range.
    const auto largest = fmtHz (std::numeric_limits<double>::max());
    // Dividing about 1.798e308 by 1000 leaves 306 integer digits, followed by ".0" and "k".
    EXPECT_EQ (largest.length(), 306 + 2 + 1);
    EXPECT_TRUE (largest.startsWith ("1797693134862315")) << largest;
    EXPECT_TRUE (largest.endsWith (".0k"));
}

TEST (MusicTables, FmtHzRoundsLikeJuceInTheClassicLocale)
{
    // The fixed seed keeps the 20000 sampled frequencies the same on every run. Exponents from -3
    // to 9 span 0.001 Hz to 1 GHz, so all four bands are sampled.
    std::mt19937 random (7);
    std::uniform_real_distribution<double> exponent (-3.0, 9.0);

    for (int i = 0; i < 20000; ++i)
    {
        const double hz = std::pow (10.0, exponent (random));
        // The reference uses juce::String with two or one decimals per band, dividing by 1000 and
        // adding "k" from 10 kHz upwards. It matches fmtHz only while the global locale stays
        // classic.
        const auto expected = hz < 1000.0     ? juce::String (hz, 2)
                            : hz < 10000.0    ? juce::String (hz, 1)
                            : hz < 100000.0   ? juce::String (hz / 1000.0, 2) + "k"
                                              : juce::String (hz / 1000.0, 1) + "k";
        ASSERT_EQ (fmtHz (hz), expected) << hz;
    }
}

TEST (MusicTables, FmtHzIgnoresTheGlobalLocale)
{
    // The facet is built on the classic locale, and the std::locale takes ownership of the new
    // facet.
    ScopedGlobalLocale comma (std::locale (std::locale::classic(), new CommaPunct));

    // The locale really reaches juce::String, so fmtHz must not use it.
    ASSERT_EQ (juce::String (311.127, 2), "311,13");

    EXPECT_EQ (fmtHz (311.127), "311.13");
    EXPECT_EQ (fmtHz (2489.02), "2489.0");
    EXPECT_EQ (fmtHz (29834.0), "29.83k");
    EXPECT_EQ (fmtHz (126434.0), "126.4k");
    EXPECT_EQ (fmtHz (1.0e12), "1000000000.0k");
}

TEST (MusicTables, SolfeggioRows)
{
    const auto& rows = solfeggioInfo();
    // solfeggioInfo hands back the same six-row container on every call, which the address
    // comparison confirms.
    ASSERT_EQ (rows.size(), 6u);
    EXPECT_EQ (&rows, &solfeggioInfo());

    const char* labels[] = { "432", "528", "639", "741", "852", "963" };
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (rows[i].first, labels[i]);
        EXPECT_TRUE (rows[i].second.isNotEmpty());
    }

    EXPECT_EQ (rows[5].second, "The Solfeggio 'crown' tone, linked with higher awareness, unity and the divine.");
}
