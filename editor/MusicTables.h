#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// The window's music vocabulary: note, key, scale, degree and band names, the
// pitch arithmetic (A4 = note 69 = 440 Hz, twelve-tone equal temperament) and
// the one text rule for every frequency shown. Constant data and pure
// functions only; safe from any thread.
namespace vantrel
{
    extern const char* const NOTE_DISPLAY[12];   // by pitch class
    extern const char* const REL_MINOR[12];      // by major key
    extern const char* const KEY_SCALES[12][7];  // by key, then scale degree
    extern const char* const DEG_LABEL[7];
    extern const char* const OUT_LABEL[5];       // by position in CUT_OFFSETS
    extern const char* const OCTAVE_BAND[13];    // by octave 0..12
    extern const int MAJOR_OFFSETS[7];
    extern const int CUT_OFFSETS[5];

    // Scale degree 0..6 of a note this many semitones (0..11) above the tonic,
    // or -1 outside the major scale.
    int degIndex (int semitonesAboveTonic) noexcept;

    // Nearest note number; hz must be finite and above 0. Outside that the
    // result is held at -noteLimit or noteLimit (NaN gives -noteLimit).
    constexpr int noteLimit = 20000;
    int noteFromHz (double hz) noexcept;
    double hzFromNote (int note) noexcept;
    int pitchClassOf (int note) noexcept;        // 0..11, also below note 0
    int octaveOf (int note) noexcept;            // floor (note / 12) - 1
    bool isInKey (int pitchClass, int key) noexcept;

    // Name followed by the octave: "A4", "D#/Eb-2".
    juce::String noteText (const char* name, int octave);

    // Every frequency the window shows: "311.13", "2489.0", "29.83k", "126.4k".
    // Always a full stop, whatever the locale.
    juce::String fmtHz (double hz);

    // The six tuning tones of the footer, left to right: (label, description).
    const std::vector<std::pair<juce::String, juce::String>>& solfeggioInfo();
}
