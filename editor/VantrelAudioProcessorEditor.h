#pragma once

#include "BackgroundCache.h"
#include "ChartWindow.h"
#include "QuickCard.h"
#include "SpectrumDisplay.h"
#include "VTLLookAndFeel.h"
#include "VantrelAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

// The plug-in window: key row, frequency box, result panel, three result cards
// with live curves, chart, fact and donate buttons, tuning-tone footer.
// Everything here runs on the message thread. The fields are public so that
// tests can read what the finder found and where the layout put things.
class VantrelAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                          public juce::TextEditor::Listener,
                                          public juce::Timer
{
public:
    explicit VantrelAudioProcessorEditor (VantrelAudioProcessor& p);
    ~VantrelAudioProcessorEditor() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void timerCallback() override;

    void runFinder();
    void buildKeyButtons();
    void showRandomFact();
    void showToneCard (int row);
    void selectKey (int key);
    void clearKeySelection();
    void openChartWindow();
    static void openDonationPage();

    // Plain default typeface, base height times uiScale.
    juce::Font scaledFont (float base) const;

    // What the night scene is drawn from.
    vantrel::SceneInputs sceneInputs() const;

    // Where the pointer is, in screen coordinates. The timer reads it for the
    // footer highlight; tests replace it.
    std::function<juce::Point<float>()> pointerScreenPosition;

    // Takes the pointer's place for the footer highlight and repaints the
    // labels whose highlight changes. The timer calls it on every tick.
    void followPointer();

    // On: every timer tick repaints the whole window, as a baseline the
    // benchmarks compare the editor's own repaints with.
    bool wholeWindowEachTick = false;

    // Opens a web address. Tests replace it so that no browser starts.
    static std::function<void (const juce::URL&)>& urlLauncher();

    //==========================================================================
    VantrelAudioProcessor& audioProcessor;
    VTLLookAndFeel lookAndFeel;

    juce::Label creditLabel;
    juce::TextButton factButton { "DID YOU KNOW?" };
    juce::TextButton donateButton { "DONATE" };
    juce::Label keyHeadingLabel;
    juce::OwnedArray<juce::TextButton> keyButtons;
    juce::TextButton clearButton { "Clear" };
    juce::Label keyInfoLabel;
    juce::Label freqHeadingLabel;
    juce::TextEditor freqInput;
    juce::Label statusLabel;
    juce::Label analysisHeadingLabel;

    juce::String resultNoteText, resultFreqText, resultDegreeText, resultKeyText, resultCentsText;
    bool hasResult = false;
    bool resultInKey = false;
    bool resultAirBand = false;

    std::array<QuickCard, 3> quickCards { QuickCard { 0 }, QuickCard { 1 }, QuickCard { 2 } };
    juce::TextButton chartButton { "SHOW FULL CHART" };

    juce::Image logoImage;
    juce::Image backgroundImage;

    std::array<SpectrumDisplay, 3> spectrumDisplays { SpectrumDisplay { 1 }, SpectrumDisplay { 2 }, SpectrumDisplay { 0 } };
    std::unique_ptr<ChartWindow> chartWindow;

    int selectedKey = -1;
    int finderDelayTicks = 0;
    int lastFactIndex = -1;
    float animationPhase = 0.0f;

    juce::Rectangle<int> analysisArea;
    juce::Rectangle<int> logoArea;
    juce::Rectangle<int> creditArea;
    std::array<juce::Rectangle<int>, 6> solfeggioAreas;

    float uiScale = 1.0f;

    // The pointer in editor pixels as the last tick found it; the footer
    // highlight follows it.
    juce::Point<int> pointerAtLastTick { -1000000, -1000000 };

    //==========================================================================
    // Paint cache: the background's still pixels, kept between frames.
    vantrel::BackgroundCache backgroundCache;

private:
    // Repaints what a tick changes: the glow around the selected key and,
    // on the night scene, its moving disc and the stars that twinkled.
    void repaintWhatMoved (float phaseBefore);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelAudioProcessorEditor)
};
