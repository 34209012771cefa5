/*
 * Holds the constant name tables, indexed by pitch class, key, scale degree or octave, and the
 * pure pitch arithmetic that turns a frequency into a note number and back, with note 69 at 440
 * Hz. noteFromHz clamps its result to ±noteLimit, so pitchClassOf and octaveOf always get an int
 * they can work with. Those two use floor-style division, so notes below 0 still map to 0..11 and
 * to the right octave. fmtHz formats every frequency through std::to_chars, so its decimal point
 * never follows the locale.
 */
#include "MusicTables.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace vantrel
{
    // Pitch class 0 is C; each black key carries both its sharp and its flat name.
    const char* const NOTE_DISPLAY[12] = { "C", "C#/Db", "D", "D#/Eb", "E", "F",
                                           "F#/Gb", "G", "G#/Ab", "A", "A#/Bb", "B" };

    // Entry k is the relative minor of major key k, three semitones below it: key 0 gives Am and
    // key 3 gives Cm.
    const char* const REL_MINOR[12] = { "Am", "A#m/Bbm", "Bm", "Cm", "C#m/Dbm", "Dm",
                                        "D#m/Ebm", "Em", "Fm", "F#m/Gbm", "Gm", "G#m/Abm" };

    // Row k spells the seven degrees of major key k in MAJOR_OFFSETS order, using each letter
    // once, so key 6 writes E# rather than F.
    const char* const KEY_SCALES[12][7] = {
        { "C",  "D",  "E",  "F",  "G",  "A",  "B"  },
        { "Db", "Eb", "F",  "Gb", "Ab", "Bb", "C"  },
        { "D",  "E",  "F#", "G",  "A",  "B",  "C#" },
        { "Eb", "F",  "G",  "Ab", "Bb", "C",  "D"  },
        { "E",  "F#", "G#", "A",  "B",  "C#", "D#" },
        { "F",  "G",  "A",  "Bb", "C",  "D",  "E"  },
        { "F#", "G#", "A#", "B",  "C#", "D#", "E#" },
        { "G",  "A",  "B",  "C",  "D",  "E",  "F#" },
        { "Ab", "Bb", "C",  "Db", "Eb", "F",  "G"  },
        { "A",  "B",  "C#", "D",  "E",  "F#", "G#" },
        { "Bb", "C",  "D",  "Eb", "F",  "G",  "A"  },
        { "B",  "C#", "D#", "E",  "F#", "G#", "A#" },
    };

    const char* const DEG_LABEL[7] = { "Root", "2nd", "3rd", "4th", "5th", "6th", "7th" };

    // Parallel to CUT_OFFSETS: entry i names the interval CUT_OFFSETS[i] semitones above the
    // tonic.
    const char* const OUT_LABEL[5] = { "b2", "b3", "b5 tritone", "b6", "b7" };

    // Holds 13 entries, so callers must keep the octave in 0..12 before indexing.
    const char* const OCTAVE_BAND[13] = { "Sub", "Sub", "Bass", "Bass", "Low-Mid", "Mid", "Mid",
                                          "Up-Mid", "Presence", "Brilliance", "Air", "Ultra", "Ultra" };

    // MAJOR_OFFSETS and CUT_OFFSETS together list each of the pitch offsets 0..11 exactly once.
    const int MAJOR_OFFSETS[7] = { 0, 2, 4, 5, 7, 9, 11 };
    const int CUT_OFFSETS[5] = { 1, 3, 6, 8, 10 };

    int degIndex (int semitonesAboveTonic) noexcept
    {
        // The inverse of MAJOR_OFFSETS, so degreeMap[MAJOR_OFFSETS[d]] == d, with -1 at every
        // CUT_OFFSETS entry.
        static constexpr int degreeMap[12] = { 0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6 };

        if (semitonesAboveTonic < 0 || semitonesAboveTonic > 11)
            return -1;

        return degreeMap[semitonesAboveTonic];
    }

    int noteFromHz (double hz) noexcept
    {
        // Twelve notes per doubling, shifted so that 440 Hz gives exactly 69: 880 Hz gives 12 × 1
        // + 69 = 81.
        const double x = 12.0 * std::log2 (hz / 440.0) + 69.0;

        // Every finite hz above 0 lands within about -12819..12252. Anything
        // else (0, below, NaN, infinity, hz / 440 underflowing) is held at a
        // bound here rather than overflowing the conversion to int.
        if (! (x > -(double) noteLimit))
            return -noteLimit;

        if (x > (double) noteLimit)
            return noteLimit;

        // std::round takes halves away from zero.
        return (int) std::round (x);
    }

    // Undoes noteFromHz before its rounding: note 57 gives 220 Hz and note 81 gives 880 Hz.
    double hzFromNote (int note) noexcept
    {
        // The difference is taken in double so that no int note can overflow it.
        return 440.0 * std::pow (2.0, ((double) note - 69.0) / 12.0);
    }

    int pitchClassOf (int note) noexcept
    {
        // In C++ the remainder keeps the sign of the dividend, so -1 % 12 is -1; adding 12 turns
        // it into 11.
        const int remainder = note % 12;
        return remainder < 0 ? remainder + 12 : remainder;
    }

    // Note 60 gives 4 and note 0 gives -1. Note -1 gives -2, because its remainder of -1 subtracts
    // the extra one.
    int octaveOf (int note) noexcept
    {
        // Floor division without forming note - pitch class, which overflows at INT_MIN.
        return note / 12 - (note % 12 < 0 ? 1 : 0) - 1;
    }

    bool isInKey (int pitchClass, int key) noexcept
    {
        // The double modulo keeps the offset in 0..11 even when key exceeds the pitch class. For
        // example, D (2) in key B (11) gives (-9 % 12 + 12) % 12 = 3, which is not a degree.
        return degIndex (((pitchClass - key) % 12 + 12) % 12) != -1;
    }

    juce::String noteText (const char* name, int octave)
    {
        return juce::String (name) + juce::String (octave);
    }

    namespace
    {
        // juce::String (double, places) follows the global C++ locale, and a
        // host may have set one with a decimal comma; std::to_chars never does.
        juce::String fixed (double value, int places)
        {
            char text[400];
            const auto result = std::to_chars (std::begin (text), std::end (text), value,
                                               std::chars_format::fixed, places);

            // 400 characters hold any double with two decimals; this is only a guard.
            if (result.ec != std::errc())
                return {};

            // to_chars writes no terminator, so the length comes from result.ptr.
            return juce::String (text, (size_t) (result.ptr - text));
        }
    }

    // The branch is chosen before rounding, so 999.996 prints as "1000.00" and 99999.6 as
    // "100.00k".
    juce::String fmtHz (double hz)
    {
        if (hz < 1000.0)   return fixed (hz, 2);
        if (hz < 10000.0)  return fixed (hz, 1);
        if (hz < 100000.0) return fixed (hz / 1000.0, 2) + "k";
        return fixed (hz / 1000.0, 1) + "k";
    }

    const std::vector<std::pair<juce::String, juce::String>>& solfeggioInfo()
    {
        // Function-local static: it is built on the first call, thread-safely by the language's
        // rule, and lives until the program exits.
        static const std::vector<std::pair<juce::String, juce::String>> rows {
            { "432", "An alternative concert tuning (A = 432 Hz). Many find it warmer and calmer than the 440 Hz standard - it shifts the whole instrument slightly down." },
            { "528", "The Solfeggio 'miracle' / 'love' tone. In sound-healing lore it's tied to transformation, repair and the heart. Musically it sits near a C." },
            { "639", "A Solfeggio tone associated with connection, relationships and harmony between people." },
            { "741", "A Solfeggio tone said to awaken intuition and self-expression, and to 'cleanse' or clear - often linked to the throat." },
            { "852", "A Solfeggio tone associated with intuition and returning to a sense of spiritual order - often linked to the third eye." },
            { "963", "The Solfeggio 'crown' tone, linked with higher awareness, unity and the divine." },
        };
        return rows;
    }
}
