/*
 * Handles the editor's clickable areas. The logo and credit areas open the site's root page in the
 * default browser, each footer tone area opens the card for its row, and openDonationPage opens
 * the donation page. mouseMove shows a pointing hand over any of these areas and the default
 * cursor elsewhere.
 */
#include "VantrelAudioProcessorEditor.h"

namespace
{
    // The only two addresses the plug-in ever opens.
    const char* const siteRootAddress = "https://orsolen.com/";
    const char* const donationAddress = "https://orsolen.com/donate/";

    void openAddress (const char* address)
    {
        // Whether a browser opened is not our business: nothing to report.
        juce::URL (juce::String (address)).launchInDefaultBrowser();
    }
}

void VantrelAudioProcessorEditor::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    auto overLink = logoArea.contains (p) || creditArea.contains (p);

    for (const auto& area : solfeggioAreas)
        overLink = overLink || area.contains (p);

    setMouseCursor (overLink ? juce::MouseCursor (juce::MouseCursor::PointingHandCursor) : juce::MouseCursor());
}

void VantrelAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();

    // Links are checked before tone areas, so a point inside both opens the page.
    if (logoArea.contains (p) || creditArea.contains (p))
    {
        openAddress (siteRootAddress);
        return;
    }

    for (int row = 0; row < (int) solfeggioAreas.size(); ++row)
    {
        if (solfeggioAreas[(size_t) row].contains (p))
        {
            showToneCard (row);
            return;
        }
    }
}

void VantrelAudioProcessorEditor::openDonationPage()
{
    openAddress (donationAddress);
}
