// Draws the pictures people look at when they judge the window, into the
// build's "rendered" folder: the window in each state of the result panel, on
// the image and on the night scene, the chart for one key and for all keys,
// and a result card. Not a test: run it after a build and look.
#include "ChartContent.h"
#include "EditorHarness.h"
#include "RenderedPng.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace
{
    bool write (const juce::Image& image, const juce::String& name)
    {
        const auto ok = writeRenderedPng (image, name);
        std::printf ("%s %s\n", ok ? "wrote" : "could not write", name.toRawUTF8());
        return ok;
    }

    juce::Image paint (juce::Component& c)
    {
        return EditorHarness::paint (c);
    }

    // The window as the user left it: a key and a frequency restored through
    // the processor, so the finder fills the panel and the cards itself, and
    // a spectrum frame in the curves.
    bool renderWindow (const char* name, int key, const char* frequency, bool withImage)
    {
        EditorHarness h (key, frequency, withImage ? EditorHarness::Background::image : EditorHarness::Background::nightScene);
        std::array<float, 256> levels;
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = 0.55f + 0.3f * std::sin (0.05f * (float) i) - 0.2f * (float) i / 256.0f;
        h.sendFrame (levels);

        // The pointer on the third footer label (with a display to move it
        // on), and the glow a second into its breathing.
        juce::Desktop::setMousePosition (h.view().solfeggioAreas()[2].getCentre());
        h.tick (33);
        return write (h.paintWhole(), name);
    }

    bool renderChart (int key, int height, const char* name)
    {
        ChartContent chart;
        chart.setKeyIndex (key);
        chart.setSize (ChartContent::chartWidth, height);
        return write (paint (chart), name);
    }

    bool renderCard()
    {
        QuickCard card (0);
        card.setBounds (0, 0, 210, 136);
        card.setResult ("In Key Snap", "F#4", "369.99", "3rd of D  -  safe to boost");
        return write (paint (card), "quickcard_result_210x136.png");
    }
}

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    bool ok = true;
    ok &= renderWindow ("window_in_key.png", 0, "329.6", true);
    ok &= renderWindow ("window_out_of_key.png", 0, "315", true);
    ok &= renderWindow ("window_air_band.png", 0, "34k", true);
    ok &= renderWindow ("window_no_key.png", -1, "315", true);
    ok &= renderWindow ("window_night_scene.png", 0, "315", false);
    ok &= renderChart (0, ChartContent::oneKeyHeight, "chart-one-key.png");
    ok &= renderChart (-1, ChartContent::allKeysHeight, "chart-all-keys.png");
    ok &= renderCard();
    return ok ? 0 : 1;
}
