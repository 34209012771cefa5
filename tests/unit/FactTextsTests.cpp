/*
 * Checks that the fact texts agree with their own arithmetic and with music theory. numbersIn
 * turns a quoted piece of a text into numbers. checkNumber reads the numbers of a row's input
 * pieces, in quoting order, into one list, passes it to the row's formula, and compares the result
 * with the first number of the printed piece, allowing half a unit of its last printed digit.
 * checkInterval and checkNote instead round a ratio or a frequency to the nearest equal-tempered
 * semitone and compare it with the interval or note the piece names. Every check first asserts
 * that its pieces still appear in the fact's text.
 */
#include "FactTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <vector>

// Every number in a fact that follows from other numbers in the same text is
// worked out again here, so a text cannot contradict itself. Each row quotes
// the pieces of the text it reads; a piece that is no longer in the text
// fails the row, so the table follows every edit of the facts.
namespace
{
    // Seconds in a day; periods given in days or years are converted to seconds before raising.
    constexpr double day = 86400.0;
    constexpr double year = 365.25 * day;   // Julian year: orbital periods are given in it
    constexpr double soundSpeed = 343.0;    // m/s in air at 20 C, the figure the facts use

    // Raising a period by one octave doubles its frequency, hence 2^octaves / period. The Earth
    // year is 31,557,600 s, and 2^32 / 31,557,600 is about 136.0993, the 136.10 Hz of fact 0.
    double raised (double periodSeconds, double octaves) { return std::exp2 (octaves) / periodSeconds; }
    // There are 1200 cents to a doubling: 440 / 432 gives about 31.77 cents, printed as 'about 32
    // cents'.
    double cents (double ratio) { return 1200.0 * std::log2 (ratio); }
    // Equal-tempered pitch with MIDI note 69 at 440 Hz: note 60 gives 261.63 and note 45 gives
    // 110.
    double noteHz (double midiNote) { return 440.0 * std::exp2 ((midiNote - 69.0) / 12.0); }

    struct Number
    {
        double value;
        int decimals;   // as printed; the precision a recomputed value must meet
    };

    // The numbers in a piece of text, in order: "87.97", "40th", the words
    // "seven" or "twice", and, with withNotes, notes with an octave ("C4" is
    // MIDI note 60).
    std::vector<Number> numbersIn (const juce::String& piece, bool withNotes)
    {
        // Number words are matched on the lower-cased token, so 'Twelve' at the start of a
        // sentence counts; 'twice' and 'doubles' both read as 2.
        static const std::map<juce::String, double> words {
            { "one", 1 }, { "two", 2 }, { "three", 3 }, { "four", 4 }, { "five", 5 }, { "six", 6 },
            { "seven", 7 }, { "eight", 8 }, { "nine", 9 }, { "ten", 10 }, { "eleven", 11 },
            { "twelve", 12 }, { "twice", 2 }, { "doubles", 2 },
        };
        const juce::String letters ("CDEFGAB");
        const int semitones[] = { 0, 2, 4, 5, 7, 9, 11 };

        // Words are runs of letters, digits, '.' and '#': "2^(7/12)" holds 2, 7 and 12.
        juce::String spaced;
        // Each character that is not a letter, digit, '.' or '#' becomes a space, so '3:2' yields
        // 3 and 2, and '200, 300' yields 200 and 300.
        for (auto c : piece)
            spaced += juce::CharacterFunctions::isLetterOrDigit (c) || c == '.' || c == '#' ? juce::String::charToString (c)
                                                                                         : juce::String (" ");
        juce::StringArray tokens;
        tokens.addTokens (spaced, " ", {});
        tokens.removeEmptyStrings();

        std::vector<Number> numbers;

        for (auto token : tokens)
        {
            // A sentence-ending dot is trimmed first, so '440.' reads as 440. The token must then
            // be digits followed by nothing or an ordinal suffix, so '40th' is 40, while in '20
            // kHz' the 20 is read and 'kHz' is skipped.
            token = token.trimCharactersAtEnd (".");
            const auto digits = token.initialSectionContainingOnly ("0123456789.");
            const auto rest = token.substring (digits.length());

            if (digits.isNotEmpty() && (rest.isEmpty() || juce::StringArray { "st", "nd", "rd", "th" }.contains (rest)))
            {
                const auto point = digits.indexOfChar ('.');
                // Decimals count the digits after the point as written, so '136.10' has 2, keeping
                // its trailing zero, and '110' has 0.
                numbers.push_back ({ digits.getDoubleValue(), point < 0 ? 0 : digits.length() - point - 1 });
            }
            else if (const auto word = words.find (token.toLowerCase()); word != words.end())
            {
                numbers.push_back ({ word->second, 0 });
            }
            else if (withNotes && token.length() == 2 && letters.containsChar (token[0])
                     && juce::CharacterFunctions::isDigit (token[1]))
            {
                // A note is exactly a letter and one octave digit: 'C4' is 12 * 5 + 0 = 60 and
                // 'A2' is 12 * 3 + 9 = 45. Printed pieces are parsed without notes, so in 'A2 is
                // 110 Hz' the result read is 110, not note 45.
                const int octave = token[1] - '0';
                numbers.push_back ({ (double) (12 * (octave + 1) + semitones[letters.indexOfChar (token[0])]), 0 });
            }
        }

        return numbers;
    }

    // Inputs read from the text, numbered in the order they are quoted.
    struct Inputs
    {
        std::vector<double> n;
        // at() throws for an index past the numbers read, so a row whose pieces yield too few
        // numbers fails instead of reading beyond them.
        double operator[] (size_t i) const { return n.at (i); }
    };

    struct Row
    {
        int fact;
        std::vector<const char*> inputs;   // pieces of the text holding the inputs
        // Receives every input number of the row in one list; a captureless lambda converts to
        // this plain function pointer.
        double (*formula) (const Inputs&);
        const char* printed;               // piece of the text whose first number is the result
    };

    const std::vector<Row>& recomputedNumbers()
    {
        // Several rows may test one fact, or even one printed piece, as both walls reach fact 58's
        // '32.8 Hz'. For example, fact 16 reads 'A 440 Hz' and '2^(7/12)' as 440, 2, 7, 12, and
        // 440 * 2^(7/12) is about 659.255, within 0.005 of 659.26. Word counts also work: 'one in
        // the middle and six around it' gives 1 + 6 = 7 against 'seven equal circles'.
        static const std::vector<Row> rows {
            // Periods raised by octaves into hearing range.
            { 0, { "raised 32 octaves" },                      [] (const Inputs& n) { return raised (year, n[0]); },         "136.10 Hz" },
            { 1, { "24 hours, raised 24 octaves" },            [] (const Inputs& n) { return raised (n[0] * 3600.0, n[1]); }, "194.18 Hz" },
            { 3, { "29.53 days, raised 29 octaves" },          [] (const Inputs& n) { return raised (n[0] * day, n[1]); },   "210.42 Hz" },
            { 4, { "87.97-day orbit, raised 30 octaves" },     [] (const Inputs& n) { return raised (n[0] * day, n[1]); },   "141.27 Hz" },
            { 5, { "224.7 days; raised 32 octaves" },          [] (const Inputs& n) { return raised (n[0] * day, n[1]); },   "221.23 Hz" },
            { 7, { "11.862-year orbit, raised 36 octaves" },   [] (const Inputs& n) { return raised (n[0] * year, n[1]); },  "183.58 Hz" },
            { 8, { "29.457 years", "37 octaves up" },          [] (const Inputs& n) { return raised (n[0] * year, n[1]); },  "147.85 Hz" },
            { 9, { "84.02 years", "39 octaves up" },           [] (const Inputs& n) { return raised (n[0] * year, n[1]); },  "207.34 Hz" },
            { 10, { "164.8-year orbit, raised 40 octaves" },   [] (const Inputs& n) { return raised (n[0] * year, n[1]); },  "211.42 Hz" },
            { 11, { "248-year orbit, raised 40 octaves" },     [] (const Inputs& n) { return raised (n[0] * year, n[1]); },  "140.5 Hz" },
            // Black hole: the B-flat above middle C (MIDI note 70) lowered, as a period in millions of years.
            { 50, { "57 octaves down" }, [] (const Inputs& n) { return std::exp2 (n[0]) / noteHz (70) / year / 1.0e6; }, "every 10 million years" },

            // Notes and frequencies.
            { 12, { "A2" },           [] (const Inputs& n) { return noteHz (n[0]); }, "A2 is 110 Hz" },
            { 12, { "A3" },           [] (const Inputs& n) { return noteHz (n[0]); }, "A3 220" },
            { 12, { "A5" },           [] (const Inputs& n) { return noteHz (n[0]); }, "A5 880" },
            { 19, { "C4" },           [] (const Inputs& n) { return noteHz (n[0]); }, "C4: 261.63 Hz" },
            { 19, { "C4" },           [] (const Inputs& n) { return n[0]; },          "MIDI note 60" },
            { 19, { "MIDI note 60" }, [] (const Inputs& n) { return n[0] - 20.0; },   "the 40th" },  // key 1 is A0, MIDI note 21
            { 22, { "C5" },           [] (const Inputs& n) { return noteHz (n[0]); }, "C5 (523.25 Hz)" },
            { 16, { "A 440 Hz", "2^(7/12)" }, [] (const Inputs& n) { return n[0] * std::pow (n[1], n[2] / n[3]); }, "659.26 Hz" },
            { 16, { "ratio 3:2", "A 440 Hz" }, [] (const Inputs& n) { return n[2] * n[0] / n[1]; }, "E at 660 Hz" },

            // Harmonics: whole-number multiples in order.
            { 18, { "110 Hz A" },    [] (const Inputs& n) { return 2.0 * n[0]; }, "A: 220" },
            { 18, { "110 Hz A" },    [] (const Inputs& n) { return 3.0 * n[0]; }, ", 330" },
            { 18, { "110 Hz A" },    [] (const Inputs& n) { return 4.0 * n[0]; }, ", 440" },
            { 18, { "110 Hz A" },    [] (const Inputs& n) { return 5.0 * n[0]; }, ", 550" },
            { 18, { "110 Hz A" },    [] (const Inputs& n) { return 6.0 * n[0]; }, ", 660 Hz" },
            { 41, { "A at 440 Hz" }, [] (const Inputs& n) { return 2.0 * n[0]; }, "harmonics at 880" },
            { 41, { "A at 440 Hz" }, [] (const Inputs& n) { return 3.0 * n[0]; }, ", 1320" },
            { 41, { "A at 440 Hz" }, [] (const Inputs& n) { return 4.0 * n[0]; }, ", 1760 Hz" },
            { 64, { "200, 300 and 400 Hz" }, [] (const Inputs& n) { return (double) std::gcd (std::gcd ((int) n[0], (int) n[1]), (int) n[2]); }, "a pitch of 100 Hz" },
            { 46, { "440 Hz and 442 Hz" }, [] (const Inputs& n) { return n[1] - n[0]; }, "twice a second" },
            { 47, { "Play 200 Hz", "210 Hz in the other" }, [] (const Inputs& n) { return n[1] - n[0]; }, "a 10 Hz pulse" },
            { 49, { "near five minutes" }, [] (const Inputs& n) { return 1000.0 / (n[0] * 60.0); }, "about 3 mHz" },

            // Ratios, powers of two and cents.
            { 14, { "A = 432 Hz", "A = 440 Hz" },  [] (const Inputs& n) { return cents (n[1] / n[0]); }, "about 32 cents" },
            { 15, { "20 Hz to 20 kHz" },           [] (const Inputs& n) { return std::log2 (n[1] * 1000.0 / n[0]); }, "close to ten octaves" },
            { 16, { "2^(7/12)" },                  [] (const Inputs& n) { return std::pow (n[0], n[1] / n[2]); }, "= 1.4983" },
            { 16, { "ratio 3:2", "2^(7/12)" },     [] (const Inputs& n) { return cents (n[0] / n[1]) - cents (std::pow (n[2], n[3] / n[4])); }, "about 2 cents narrow" },
            { 22, { "528 Hz", "C5 (523.25 Hz)" },  [] (const Inputs& n) { return cents (n[0] / n[2]); }, "about 16 cents" },
            { 28, { "about 1.618" },               [] (const Inputs& n) { return 1.0 / n[0]; }, "0.618" },
            { 28, { "about 1.618" },               [] (const Inputs& n) { return n[0] - 1.0; }, "0.618" },
            { 28, { "8:5" },                       [] (const Inputs& n) { return n[0] / n[1]; }, "= 1.6" },
            { 31, { "square root of 3" },          [] (const Inputs& n) { return std::sqrt (n[0]); }, "about 1.732" },
            { 33, { "2^(1/12)" },                  [] (const Inputs& n) { return std::pow (n[0], n[1] / n[2]); }, "about 1.0595" },
            { 33, { "pure 5:4" },                  [] (const Inputs& n) { return 400.0 - cents (n[0] / n[1]); }, "about 14 cents wider" },
            { 34, { "twelve 3:2 fifths" },         [] (const Inputs& n) { return std::pow (n[1] / n[2], n[0]); }, "129.75" },
            { 34, { "seven octaves" },             [] (const Inputs& n) { return std::exp2 (n[0]); }, "against 128" },
            { 60, { "1200 to the octave" },        [] (const Inputs& n) { return std::exp2 (1.0 / n[0]); }, "about 1.00058" },
            { 62, { "Twelve pure fifths overshoot seven octaves" },
                  [] (const Inputs& n) { return cents (std::pow (1.5, n[0]) / std::exp2 (n[1])); }, "23.46 cents" },
            { 62, { "Four fifths overshoot two octaves plus a pure third" },
                  [] (const Inputs& n) { return cents (std::pow (1.5, n[0]) / (std::exp2 (n[1]) * 1.25)); }, "21.51 cents" },
            { 62, { "81:80" },                     [] (const Inputs& n) { return cents (n[0] / n[1]); }, "21.51 cents" },
            { 65, { "+10 dB" },                    [] (const Inputs& n) { return std::pow (10.0, n[0] / 10.0); }, "ten times the power" },
            { 65, { "+6 dB" },                     [] (const Inputs& n) { return std::pow (10.0, n[0] / 20.0); }, "doubles the sound pressure" },
            { 65, { "+3 dB" },                     [] (const Inputs& n) { return std::pow (10.0, n[0] / 10.0); }, "doubles the power" },

            // Wavelength = speed / frequency.
            { 19, { "261.63 Hz" },              [] (const Inputs& n) { return soundSpeed / n[0]; }, "about 1.31 m" },
            { 27, { "343 m/s", "a 100 Hz wave" }, [] (const Inputs& n) { return n[0] / n[1]; }, "3.43 m long" },
            { 27, { "343 m/s", "a 1 kHz wave" },  [] (const Inputs& n) { return 100.0 * n[0] / (n[1] * 1000.0); }, "34.3 cm" },
            { 27, { "343 m/s", "At 20 Hz" },      [] (const Inputs& n) { return n[0] / n[1]; }, "over 17 m" },
            { 27, { "343 m/s", "at 20 kHz" },     [] (const Inputs& n) { return 100.0 * n[0] / (n[1] * 1000.0); }, "just 1.7 cm" },
            { 39, { "A 40 Hz wave" },           [] (const Inputs& n) { return soundSpeed / n[0]; }, "8.6 m long" },
            { 43, { "3.43 m apart" },           [] (const Inputs& n) { return soundSpeed / (2.0 * n[0]); }, "resonate at 50 Hz" },
            { 58, { "10.47 by 5.23 m" },        [] (const Inputs& n) { return n[0] / n[1]; }, "a 2:1 floor" },
            { 58, { "10.47 by 5.23 m" },        [] (const Inputs& n) { return soundSpeed / (2.0 * n[0]); }, "near 16.4 Hz" },
            { 58, { "10.47 by 5.23 m" },        [] (const Inputs& n) { return soundSpeed / n[0]; }, "at 32.8 Hz" },          // long wall, second mode
            { 58, { "10.47 by 5.23 m" },        [] (const Inputs& n) { return soundSpeed / (2.0 * n[1]); }, "at 32.8 Hz" },  // short wall, first mode
            { 72, { "A 1 ms delay" },           [] (const Inputs& n) { return 100.0 * soundSpeed * n[0] / 1000.0; }, "a mic 34 cm" },
            { 72, { "A 1 ms delay" },           [] (const Inputs& n) { return 1000.0 / (2.0 * n[0]); }, "half a cycle at 500 Hz" },

            // Counts.
            { 30, { "one in the middle and six around it" }, [] (const Inputs& n) { return n[0] + n[1]; }, "seven equal circles" },
            { 53, { "four pointing up, five pointing down" }, [] (const Inputs& n) { return n[0] + n[1]; }, "nine interlocking" },
            { 57, { "8 white and 5 black" },                 [] (const Inputs& n) { return n[0] + n[1]; }, "spans 13 keys" },
        };
        // Built once on the first call and shared by every later call.
        return rows;
    }

    const char* textOf (int fact) { return vantrel::facts()[(size_t) fact].text; }

    // Asserts end only the row at hand, so one run lists every bad row.
    void checkNumber (const Row& row)
    {
        // The whole text is searched, so a piece may come from anywhere in it.
        const juce::String text (textOf (row.fact));
        SCOPED_TRACE (juce::String (row.fact) + ": " + row.printed);

        Inputs inputs;
        for (auto* piece : row.inputs)
        {
            // A missing piece ends the row before its numbers are read, since the formula would
            // otherwise see a shifted list.
            ASSERT_TRUE (text.contains (piece)) << "'" << piece << "' is not in: " << text;
            for (auto number : numbersIn (piece, true))
                inputs.n.push_back (number.value);
        }

        ASSERT_TRUE (text.contains (row.printed)) << "'" << row.printed << "' is not in: " << text;
        // Only the first number of the printed piece is the result: 'half a cycle at 500 Hz' reads
        // just 500, because 'half' is not a number word.
        const auto printed = numbersIn (row.printed, false);
        ASSERT_FALSE (printed.empty());

        const auto value = row.formula (inputs);
        // The tolerance is half a unit in the last printed place: '136.10' allows 0.005 and 'about
        // 32 cents' allows 0.5. The factor just above 1 lets a value lying exactly on the half-way
        // mark pass despite float rounding.
        const auto halfStep = 0.5 * std::pow (10.0, -printed.front().decimals);
        EXPECT_LE (std::abs (value - printed.front().value), halfStep * (1.0 + 1.0e-9))
            << "works out at " << value;
    }

    // ratio 0: the piece's own "a:b".
    void checkInterval (int fact, const char* piece, double ratio)
    {
        // A ratio names the interval whose equal-tempered size is nearest.
        static const std::map<juce::String, int> semitones { { "octave", 12 }, { "fifth", 7 }, { "fourth", 5 },
                                                             { "major third", 4 }, { "major sixth", 9 }, { "minor sixth", 8 } };
        SCOPED_TRACE (juce::String (fact) + ": " + piece);
        ASSERT_TRUE (juce::String (textOf (fact)).contains (piece)) << textOf (fact);

        // A ratio of 0 means the piece holds its own 'a:b', read as its first two numbers: 'minor
        // sixth, 8:5' gives 8 / 5 = 1.6.
        if (ratio == 0)
        {
            const auto n = numbersIn (piece, false);
            ASSERT_GE (n.size(), 2u);
            ratio = n[0].value / n[1].value;
        }

        int named = -1;
        // Every name found in the piece is tried in the map's alphabetical order, so if two names
        // occurred, the later one would decide.
        for (const auto& [name, size] : semitones)
            if (juce::String (piece).contains (name))
                named = size;
        ASSERT_NE (named, -1) << "no interval named";
        // Rounds the ratio to whole semitones: 3 / 2 gives 12 * 0.585, about 7.02, so 7, a fifth;
        // 1.6 gives about 8.14, so 8, a minor sixth.
        EXPECT_EQ (std::lround (12.0 * std::log2 (ratio)), named);
    }

    void checkNote (int fact, const char* piece)
    {
        // The note whose equal-tempered pitch (A4 = 440 Hz) lies nearest, in any octave.
        static const std::map<juce::String, int> pitchClass { { "C", 0 }, { "C#", 1 }, { "D", 2 }, { "D#", 3 }, { "E", 4 }, { "F", 5 },
                                                              { "F#", 6 }, { "G", 7 }, { "G#", 8 }, { "A", 9 }, { "A#", 10 }, { "B", 11 } };
        SCOPED_TRACE (juce::String (fact) + ": " + piece);
        ASSERT_TRUE (juce::String (textOf (fact)).contains (piece)) << textOf (fact);

        juce::StringArray tokens;
        // Parentheses and commas are removed so that '(about C#)' leaves 'C#' as a token of its
        // own; the last token naming a pitch class wins.
        tokens.addTokens (juce::String (piece).removeCharacters ("(),"), " ", {});
        int named = -1;
        for (const auto& token : tokens)
            if (auto found = pitchClass.find (token); found != pitchClass.end())
                named = found->second;
        ASSERT_NE (named, -1) << "no note named";

        // The first number is the frequency, since a note name such as 'C#' is not parsed here.
        const auto hz = numbersIn (piece, false).front().value;
        // For example, 136.10 Hz gives 69 + 12 * log2(136.10 / 440), about 48.69, which rounds to
        // 49; 49 % 12 is 1, C#, in whatever octave.
        const auto nearest = (int) std::lround (69.0 + 12.0 * std::log2 (hz / 440.0));
        EXPECT_EQ (nearest % 12, named) << hz << " Hz";
    }
}

TEST (FactTexts, EveryRecomputableNumberAgreesWithItsText)
{
    for (const auto& row : recomputedNumbers())
        checkNumber (row);
}

TEST (FactTexts, IntervalsNamedForTheirRatios)
{
    checkInterval (16, "ratio 3:2, so the fifth", 0);
    for (auto* piece : { "2:1 octave", "3:2 fifth", "4:3 fourth" })
        checkInterval (17, piece, 0);
    checkInterval (28, "minor sixth, 8:5", 0);
    // The monochord's stopped lengths: half the string sounds twice the frequency.
    checkInterval (32, "half its length and it sounds an octave", 2.0);
    // These monochord pieces name their fractions in words, which numbersIn does not read, so the
    // ratio is passed in.
    checkInterval (32, "two-thirds, a fifth", 3.0 / 2.0);
    checkInterval (32, "three-quarters, a fourth", 4.0 / 3.0);
    for (auto* piece : { "2:1 octave", "3:2 fifth", "5:3 major sixth", "8:5 minor sixth" })
        checkInterval (57, piece, 0);
    for (auto* piece : { "5:4 major third", "3:2 fifth" })
        checkInterval (61, piece, 0);
}

TEST (FactTexts, NotesNamedForTheirFrequencies)
{
    // Each piece pairs a frequency with the note it is said to lie near; most of these frequencies
    // are also recomputed from their periods in the first test.
    const std::pair<int, const char*> rows[] = {
        { 0, "136.10 Hz (about C#)" }, { 1, "194.18 Hz (about G)" }, { 2, "126.22 Hz, around B" },
        { 3, "210.42 Hz (about G#)" }, { 4, "141.27 Hz (about C#)" }, { 5, "221.23 Hz (around A)" },
        { 6, "144.72 Hz (around D)" }, { 7, "183.58 Hz (about F#)" }, { 8, "147.85 Hz (around D)" },
        { 9, "207.34 Hz (about G#)" }, { 10, "211.42 Hz (about G#)" }, { 11, "140.5 Hz (about C#)" },
        { 16, "E at 660 Hz" }, { 18, "110 Hz A" },
    };

    for (auto [fact, piece] : rows)
        checkNote (fact, piece);
}
