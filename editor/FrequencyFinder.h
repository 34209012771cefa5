#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The frequency finder without the window: typed text and a key in, every text
// the result panel and the three result cards show out. Pure functions; the
// editor's runFinder applies a FinderResult to its fields.
namespace vantrel
{
    struct VocalHint
    {
        juce::String label;   // band name
        juce::String tip;     // one sentence of advice
    };

    // The vocal band that holds hz (upper edges exclusive; 16 kHz and up is the
    // last band).
    VocalHint getVocalHint (double hz);

    // For a note outside the major key (0..11): the nearest note in it, the
    // lower one on a tie.
    int nearestInKeyNote (int note, int key);

    // For a note inside the major key (0..11): the nearest note outside it,
    // the lower one on a tie.
    int nearestCutNote (int note, int key);

    // The frequency a text means, in Hz: "315", "2.5k", "2.5 kHz", "440hz",
    // "1e3". Not finite or not above 0 when the text holds no usable number.
    double parseFrequency (const juce::String& text);

    // Whether the finder can show a frequency: finite, above 0, and inside
    // the range where note numbers, the nearest note's frequency and those of
    // its neighbours are exact enough and finite (about 9.8e-306 Hz up to
    // about 1.68e308 Hz).
    bool isUsableFrequency (double hz);

    struct CardContent
    {
        bool isPrompt = true;
        juce::String prompt;                         // when isPrompt
        juce::String title, value, subtitle, detail; // otherwise
    };

    struct FinderResult
    {
        bool valid = false;   // false: nothing but the cards, as promptCards(), is set

        juce::String noteText, freqText, degreeText, keyText, centsText;
        bool inKey = false;
        bool airBand = false;

        // In-key snap, cut candidate, vocal context.
        std::array<CardContent, 3> cards;
    };

    // The whole finder for a typed text and a key (-1 for none; anything
    // outside 0..11 counts as none).
    FinderResult findFrequency (const juce::String& text, int key);

    // What the three cards ask for while there is no result to show: after
    // an unusable text, and after the key is cleared.
    std::array<CardContent, 3> promptCards();
}
