#pragma once

class VantrelAudioProcessorEditor;

// Gives each child of the editor but the live curves a copy of its finished
// pixels (the still background under it with the child drawn on top), laid
// down whole while neither the child nor that background has changed and
// nothing the editor draws over its background reaches the child. Anywhere
// else the child is drawn as usual. Message thread only.
namespace vantrel
{
    void keepChildPixels (VantrelAudioProcessorEditor& editor);
}
