#include "ChildPixelCache.h"

#include "EditorPaint.h"
#include "VantrelAudioProcessorEditor.h"

#include <memory>

namespace
{
    // One window-sized picture in which every child keeps its pixels, each in
    // its own bounds: a child drawn at its real place in the window's
    // coordinates comes out exactly as it does in the window.
    struct Canvas
    {
        juce::Image image;

        juce::Image& sizedFor (const juce::Image& still)
        {
            if (image.getBounds() != still.getBounds())
                image = juce::Image (juce::Image::RGB, still.getWidth(), still.getHeight(), false);
            return image;
        }
    };

    class ChildPixels final : public juce::CachedComponentImage
    {
    public:
        ChildPixels (VantrelAudioProcessorEditor& e, juce::Component& c, std::shared_ptr<Canvas> sharedCanvas)
            : editor (e), owner (c), canvas (std::move (sharedCanvas)) {}

        void paint (juce::Graphics& g) override
        {
            const auto* still = editor.backgroundCache.stillPicture();
            const auto bounds = owner.getBounds();

            if (still == nullptr || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f
                || owner.isTransformed() || owner.getAlpha() < 1.0f
                || ! still->getBounds().contains (bounds) || ! onlyStillBackgroundUnder (g.getClipBounds() + bounds.getPosition()))
            {
                owner.paintEntireComponent (g, false);
                return;
            }

            const auto number = editor.backgroundCache.stillPictureNumber();
            auto& pixels = canvas->sizedFor (*still);
            if (! valid || builtFrom != number || builtBounds != bounds || ! (builtOn == pixels))
            {
                {
                    juce::Graphics cg (pixels);
                    cg.reduceClipRegion (bounds);
                    cg.drawImageAt (*still, 0, 0);
                }
                juce::Graphics ig (pixels.getClippedImage (bounds));
                owner.paintEntireComponent (ig, false);
                valid = true;
                builtFrom = number;
                builtBounds = bounds;
                builtOn = pixels;
            }
            g.drawImage (pixels, 0, 0, bounds.getWidth(), bounds.getHeight(),
                         bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        }

        bool invalidateAll() override                             { valid = false; return true; }
        bool invalidate (const juce::Rectangle<int>&) override    { valid = false; return true; }
        void releaseResources() override                          { valid = false; }

    private:
        // The kept pixels hold the child over the still background alone, so
        // they stand in only where nothing else lies under the child: nothing
        // the editor draws over its background, and no sibling drawn before
        // it. 'area' is in the editor's coordinates.
        bool onlyStillBackgroundUnder (juce::Rectangle<int> area) const
        {
            if (vantrel::drawnOverBackground (editor).intersectsRectangle (area))
                return false;

            for (auto* sibling : editor.getChildren())
            {
                if (sibling == &owner)
                    break;
                if (sibling->isVisible() && sibling->getBounds().intersects (area))
                    return false;
            }
            return true;
        }

        VantrelAudioProcessorEditor& editor;
        juce::Component& owner;
        std::shared_ptr<Canvas> canvas;
        juce::Image builtOn;
        juce::Rectangle<int> builtBounds;
        juce::uint32 builtFrom = 0;
        bool valid = false;
    };
}

void vantrel::keepChildPixels (VantrelAudioProcessorEditor& editor)
{
    auto canvas = std::make_shared<Canvas>();
    for (auto* child : editor.getChildren())
        if (dynamic_cast<SpectrumDisplay*> (child) == nullptr)
            child->setCachedComponentImage (new ChildPixels (editor, *child, canvas));
}
