#pragma once

class VantrelAudioProcessorEditor;

// Gives each child of the editor but the live curves a copy of its finished
// pixels (the still background under it with the child drawn on top). They
// are laid down while neither the child nor that background has changed,
// wherever the repainted part of the child has nothing but that background
// under it; elsewhere the child is drawn as usual. Message thread only.
namespace vantrel
{
    void keepChildPixels (VantrelAudioProcessorEditor& editor);
}
