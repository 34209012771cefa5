/*
 * Turns typed text into three result cards. parseFrequency reads the number, isUsableFrequency
 * rejects values the note arithmetic cannot carry, and findFrequency snaps the value to its
 * nearest note and fills the cards stage by stage. Once the value is usable, card 2 gets the vocal
 * band hint; cards 0 and 1 also need a key and show either the note and its nearest out-of-key
 * neighbour, or the nearest in-key neighbour and the note. Cards a stage cannot reach keep the
 * prompts from promptCards. Both neighbour searches share the outward walk in nearestNote.
 */
#include "FrequencyFinder.h"

#include "Keys.h"
#include "MusicTables.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace vantrel
{
    VocalHint getVocalHint (double hz)
    {
        struct Band { double upperEdge; const char* label; const char* tip; };

        static constexpr Band bands[] = {
            { 80.0, "Sub / High-Pass", "Roll off below 80 Hz. Removes rumble and frees headroom." },
            { 200.0, "Body / Weight", "Warmth and depth of the voice. Boost for fullness, cut if boomy." },
            { 500.0, "Mud Zone", "Boxy buildup lives here. Cut 250-400 Hz if the vocal sounds cloudy." },
            { 1000.0, "Fullness / Honk", "Cut 800 Hz to fix a hollow or honky tone. Boost for warmth and body." },
            { 2000.0, "Presence / Body", "Boost 1-2k if vocal sounds hollow or buried. Cut if nasal." },
            { 4000.0, "Cut-Through Zone", "2-4k makes vocals sit forward. Key for presence. Too much = harsh." },
            { 6000.0, "Articulation", "5k adds word definition and consonant clarity." },
            { 10000.0, "Sibilance / De-ess", "5-10k is where harsh 's' sounds live. Use a de-esser or narrow cut." },
            { 16000.0, "Air / Sparkle", "Boost above 10k for open, airy vocal shimmer. Keep gentle." },
        };

        // Bands run in ascending order and the first whose upper edge exceeds hz wins, so an edge
        // belongs to the band above: 80 Hz is Body / Weight, and 16000 Hz or more falls through to
        // the air band.
        for (const auto& band : bands)
            if (band.upperEdge > hz)
                return { band.label, band.tip };

        return { "Ultrasonic Air Band", "Shapes harmonics and presence in the audible range below." };
    }

    namespace
    {
        // Both searches walk outwards and prefer the lower note on a tie. In a
        // major scale they always stop one semitone away; 24 is only a bound.
        template <typename Wanted>
        int nearestNote (int note, Wanted wanted)
        {
            constexpr int maxDistance = 24;
            int down = maxDistance + 1, up = maxDistance + 1;

            // The loop never breaks; each side keeps the first matching distance, and the >
            // maxDistance tests ignore later matches.
            for (int distance = 1; distance <= maxDistance; ++distance)
            {
                if (down > maxDistance && wanted (pitchClassOf (note - distance)))
                    down = distance;

                if (up > maxDistance && wanted (pitchClassOf (note + distance)))
                    up = distance;
            }

            // Strict < sends a tie to the lower note: with a match one semitone each way, down and
            // up are both 1 and the result is note - 1.
            return up < down ? note + up : note - down;
        }

        bool isAsciiDigit (char c) noexcept   { return c >= '0' && c <= '9'; }

        // readDoubleValue gathers the exponent in an int, which overflows past
        // nine significant exponent digits, and with no exponent written it
        // turns a thousand or more surplus integer digits into a broken
        // exponent (a 1100-digit number reads 1e17). Rewrite just those runs
        // so that it reads the value the text means: an exponent beyond nine
        // digits becomes 999999999 (the value is 0 or infinite either way),
        // and a long integer gets an explicit "e0" so its surplus digits go
        // through the checked exponent path.
        std::string withReadableExponent (std::string s)
        {
            size_t i = 0;

            if (i < s.size() && (s[i] == '+' || s[i] == '-'))
                ++i;

            // Leading zeros are not counted, so 000123 has three integer digits.
            size_t integerDigits = 0;

            for (; i < s.size() && isAsciiDigit (s[i]); ++i)
                if (integerDigits > 0 || s[i] != '0')
                    ++integerDigits;

            if (i < s.size() && s[i] == '.')
                for (++i; i < s.size() && isAsciiDigit (s[i]); ++i) {}

            // Only a lowercase e is recognised; parseFrequency lowercases the text before calling
            // this.
            if (i < s.size() && s[i] == 'e')
            {
                size_t start = i + 1;

                if (start < s.size() && (s[start] == '+' || s[start] == '-'))
                    ++start;

                // Leading exponent zeros carry no magnitude, so 1e0000000001 counts one exponent
                // digit and stays as written.
                while (start < s.size() && s[start] == '0')
                    ++start;

                size_t end = start;

                while (end < s.size() && isAsciiDigit (s[end]))
                    ++end;

                // Only the digits are replaced and any sign before them stays, so 1e-12345678901
                // becomes 1e-999999999.
                if (end - start > 9)
                    s.replace (start, end - start, "999999999");
            }
            else if (integerDigits > 18)
            {
                // The e0 goes right after the last integer or fraction digit, so a 19-digit
                // 1234567890123456789.5 becomes 1234567890123456789.5e0.
                s.insert (i, "e0");
            }

            return s;
        }

        // A whole number of Hz, truncated toward zero, in decimal. Printed from
        // the double so that distances beyond the int range stay exact.
        juce::String wholeHz (double hz)
        {
            // 400 characters hold any whole double in fixed notation, since the largest finite one
            // has 309 digits.
            char text[400];
            // Truncating first makes 12.9 print as 12, and precision 0 prints no decimal point.
            const auto result = std::to_chars (std::begin (text), std::end (text), std::trunc (hz),
                                               std::chars_format::fixed, 0);

            // On a conversion error the distance text is empty.
            if (result.ec != std::errc())
                return {};

            return juce::String (text, (size_t) (result.ptr - text));
        }

        CardContent result (juce::String title, juce::String value, juce::String subtitle, juce::String detail)
        {
            CardContent card;
            // Marks a filled card, as opposed to the prompt cards, which set only prompt.
            card.isPrompt = false;
            card.title = std::move (title);
            card.value = std::move (value);
            card.subtitle = std::move (subtitle);
            card.detail = std::move (detail);
            return card;
        }
    }

    int nearestInKeyNote (int note, int key)
    {
        return nearestNote (note, [key] (int pitchClass) { return isInKey (pitchClass, key); });
    }

    int nearestCutNote (int note, int key)
    {
        return nearestNote (note, [key] (int pitchClass) { return ! isInKey (pitchClass, key); });
    }

    double parseFrequency (const juce::String& text)
    {
        const auto t = text.trim().toLowerCase();
        // Both suffixes scale by 1000, and trimCharactersAtEnd strips any trailing run of k, h and
        // z, so 2.5khz reads 2500 while 440 hz reads 440 unscaled.
        const bool inKilohertz = t.endsWith ("k") || t.endsWith ("khz");
        const auto s = withReadableExponent (t.trimCharactersAtEnd ("khz").trim().toStdString());

        auto number = juce::CharPointer_UTF8 (s.c_str());
        const double value = juce::CharacterFunctions::readDoubleValue (number);

        return inKilohertz ? value * 1000.0 : value;
    }

    bool isUsableFrequency (double hz)
    {
        // Written as a negated test so that NaN, which fails every comparison, is rejected too.
        if (! (std::isfinite (hz) && hz > 0.0))
            return false;

        // Below this hz / 440 is subnormal: the note number first loses its
        // precision (cents far outside +-50) and then stops being finite.
        if (hz / 440.0 < std::numeric_limits<double>::min())
            return false;

        // The snap and cut notes lie a semitone either side of the nearest one.
        return std::isfinite (hzFromNote (noteFromHz (hz) + 1));
    }

    std::array<CardContent, 3> promptCards()
    {
        const auto prompt = [] (const char* text)
        {
            CardContent card;
            card.prompt = text;
            return card;
        };
        // The order is fixed for findFrequency: index 0 is the snap, 1 the cut candidate and 2 the
        // vocal context.
        return { prompt ("Select your key for the nearest in-key snap."),
                 prompt ("Select your key for the nearest cut candidate."),
                 prompt ("Type a frequency to see the vocal context.") };
    }

    FinderResult findFrequency (const juce::String& text, int key)
    {
        FinderResult r;
        // Starting from all three prompts means every early return hands back a full set; each
        // later stage overwrites only the cards it can fill.
        r.cards = promptCards();

        const double typedHz = parseFrequency (text);

        if (! isUsableFrequency (typedHz))
            return r;

        const int note = noteFromHz (typedHz);
        const int pitchClass = pitchClassOf (note);
        const int octave = octaveOf (note);
        const double nearestHz = hzFromNote (note);
        // The hint comes from the snapped note's frequency, not the typed one, so it matches
        // freqText.
        const auto hint = getVocalHint (nearestHz);

        r.valid = true;
        r.freqText = fmtHz (nearestHz);
        r.airBand = note >= 144;
        r.cards[2] = result ("Vocal Context", hint.label, {}, hint.tip);

        // Without a key the note is spelt from NOTE_DISPLAY, centsText and degreeText stay empty,
        // and cards 0 and 1 keep their prompts.
        if (! isKey (key))
        {
            r.noteText = noteText (NOTE_DISPLAY[pitchClass], octave);
            r.keyText = "Select a key for in/out-of-key result";
            return r;
        }

        const juce::String keyName (NOTE_DISPLAY[key]);
        const bool inKey = isInKey (pitchClass, key);

        r.inKey = inKey;
        r.keyText = keyName + " / " + REL_MINOR[key];

        if (inKey)
        {
            // Adding 12 before the remainder keeps the interval non-negative: pitch class 2 in key
            // 9 gives (2 - 9 + 12) % 12 = 5. In-key notes are spelt from the key's own scale.
            const int degree = degIndex ((pitchClass - key + 12) % 12);
            r.noteText = noteText (KEY_SCALES[key][degree], octave);
            r.degreeText = DEG_LABEL[degree];
        }
        else
        {
            r.noteText = noteText (NOTE_DISPLAY[pitchClass], octave);
        }

        // Within +-50 by construction; the usable range keeps log2 exact enough.
        const int cents = (int) std::round (1200.0 * std::log2 (typedHz / nearestHz));
        // For a typed 445 Hz against a nearest 440 Hz, 1200 * log2 (445 / 440) is about 19.56 and
        // rounds to +20 cents; negative values already carry their minus sign, so only positives
        // get a plus.
        r.centsText = cents == 0 ? juce::String ("dead on")
                                 : (cents > 0 ? "+" : "") + juce::String (cents) + " cents";

        if (inKey)
        {
            // An in-key note is its own snap, so card 0 repeats the note and frequency already
            // worked out.
            r.cards[0] = result ("In Key Snap", r.noteText, r.freqText,
                                 r.degreeText + " of " + keyName + "  -  safe to boost");

            // Distances are measured from the snapped note's frequency, not the typed one, and
            // printed in whole Hz.
            const int cut = nearestCutNote (note, key);
            const double cutHz = hzFromNote (cut);
            r.cards[1] = result ("Nearest Cut Candidate",
                                 noteText (NOTE_DISPLAY[pitchClassOf (cut)], octaveOf (cut)),
                                 fmtHz (cutHz),
                                 "Out of key  -  " + wholeHz (std::abs (nearestHz - cutHz)) + " Hz away");
        }
        else
        {
            const int snap = nearestInKeyNote (note, key);
            const double snapHz = hzFromNote (snap);
            // The degree comes from the snap's own pitch class, since the typed note has no degree
            // in this key.
            const int degree = degIndex ((pitchClassOf (snap) - key + 12) % 12);
            r.cards[0] = result ("Nearest In-Key Snap",
                                 noteText (KEY_SCALES[key][degree], octaveOf (snap)),
                                 fmtHz (snapHz),
                                 juce::String (DEG_LABEL[degree]) + " of " + keyName + "  -  "
                                     + wholeHz (std::abs (nearestHz - snapHz)) + " Hz away");

            // An out-of-key note is itself the cut candidate.
            r.cards[1] = result ("Cut Candidate", r.noteText, r.freqText,
                                 "Out of key  -  try narrow Q cut here");
        }

        return r;
    }
}
