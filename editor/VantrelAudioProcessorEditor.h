#pragma once

#include "BackgroundCache.h"
#include "ChartWindow.h"
#include "EditorArtwork.h"
#include "FrequencyFinder.h"
#include "PluginXErrorHandler.h"
#include "QuickCard.h"
#include "SpectrumDisplay.h"
#include "VTLLookAndFeel.h"
#include "VantrelAudioProcessor.h"
#include "WindowSurface.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The plug-in window: key row, frequency box, result panel, three result cards
// with live curves, chart, fact and donate buttons, tuning-tone footer.
// Everything here runs on the message thread. Its state changes only through
// what a user or host does: clicks, typing, timer ticks, resizes, and the
// processor's stored state when the window is built.
class VantrelAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                          public juce::TextEditor::Listener,
                                          public juce::Timer
{
public:
    // The window with the artwork compiled into the plug-in.
    explicit VantrelAudioProcessorEditor (VantrelAudioProcessor& p);
    // The window with other artwork: an invalid background brings up the
    // night scene, as a background that fails to decode does.
    VantrelAudioProcessorEditor (VantrelAudioProcessor& p, EditorArtwork artwork);
    ~VantrelAudioProcessorEditor() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void timerCallback() override;

    // What the window holds beyond what its children show, for reading.
    class View;
    View view() const;

private:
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

    // First, so that it outlives every window of ours the members below own.
    vantrel::ScopedPluginXErrorHandler xErrorHandler;

    // Everything paint draws itself, as it stands now.
    vantrel::WindowSurface surface() const;

    // The pointer in editor pixels, as the footer highlight reads it.
    juce::Point<int> pointerNow() const;

    void showCards (const std::array<vantrel::CardContent, 3>& cards);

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

    //==========================================================================
    juce::Point<int> pointerAtLastTick { -1000000, -1000000 };
    int resultNoteWidth = 0;                    // the note text's width at uiScale
    vantrel::BackgroundCache backgroundCache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelAudioProcessorEditor)
};

// Read-only: what the window holds that no child shows. Children are found
// in the component tree; everything here only reports.
class VantrelAudioProcessorEditor::View
{
public:
    explicit View (const VantrelAudioProcessorEditor& e) : editor (e) {}

    int selectedKey() const noexcept                         { return editor.selectedKey; }
    bool hasResult() const noexcept                          { return editor.hasResult; }
    bool resultInKey() const noexcept                        { return editor.resultInKey; }
    bool resultAirBand() const noexcept                      { return editor.resultAirBand; }
    const juce::String& resultNoteText() const noexcept      { return editor.resultNoteText; }
    const juce::String& resultFreqText() const noexcept      { return editor.resultFreqText; }
    const juce::String& resultDegreeText() const noexcept    { return editor.resultDegreeText; }
    const juce::String& resultKeyText() const noexcept       { return editor.resultKeyText; }
    const juce::String& resultCentsText() const noexcept     { return editor.resultCentsText; }
    int finderDelayTicks() const noexcept                    { return editor.finderDelayTicks; }
    int lastFactIndex() const noexcept                       { return editor.lastFactIndex; }
    float animationPhase() const noexcept                    { return editor.animationPhase; }
    float uiScale() const noexcept                           { return editor.uiScale; }
    juce::Rectangle<int> analysisArea() const noexcept       { return editor.analysisArea; }
    juce::Rectangle<int> logoArea() const noexcept           { return editor.logoArea; }
    juce::Rectangle<int> creditArea() const noexcept         { return editor.creditArea; }
    const std::array<juce::Rectangle<int>, 6>& solfeggioAreas() const noexcept { return editor.solfeggioAreas; }
    const juce::Image& logoImage() const noexcept            { return editor.logoImage; }
    const juce::Image& backgroundImage() const noexcept      { return editor.backgroundImage; }
    const ChartWindow* chartWindow() const noexcept          { return editor.chartWindow.get(); }
    // Everything paint draws itself, as paint would draw it now.
    vantrel::WindowSurface surface() const                   { return editor.surface(); }

private:
    const VantrelAudioProcessorEditor& editor;
};

inline VantrelAudioProcessorEditor::View VantrelAudioProcessorEditor::view() const
{
    return View (*this);
}
