/*
 * Wraps a LowLevelGraphicsSoftwareRenderer in a context of a different type that passes every call
 * straight through, so paint code sees a context that is not the software renderer while the
 * pixels still come from that same renderer. paintOnSoftwareRenderer lets one test paint the same
 * closure both ways, directly on the image or through the wrapper, and then compare the two
 * images. Apart from the context's type, the two paths differ in nothing.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

// JUCE's software renderer on an image, behind a context of another type.
// Paint code that takes a shortcut of its own on the software renderer (the
// chart's opaque row interiors) takes its general path here, drawn by the
// same renderer: the reference its shortcut must match, pixel for pixel.
class ForwardingContext final : public juce::LowLevelGraphicsContext
{
public:
    // JUCE images share their pixel data, so whatever the inner renderer draws lands in the
    // caller's image, not in a copy.
    explicit ForwardingContext (const juce::Image& image) : renderer (image) {}

    // Each override hands the call to the inner renderer unchanged and returns its result. A check
    // on the context's type is therefore the only thing that can tell the two paths apart; any
    // extra logic added here would spoil the pixel-for-pixel reference.
    bool isVectorDevice() const override                                          { return renderer.isVectorDevice(); }
    void setOrigin (juce::Point<int> o) override                                  { renderer.setOrigin (o); }
    void addTransform (const juce::AffineTransform& t) override                   { renderer.addTransform (t); }
    float getPhysicalPixelScaleFactor() override                                  { return renderer.getPhysicalPixelScaleFactor(); }

    bool clipToRectangle (const juce::Rectangle<int>& r) override                 { return renderer.clipToRectangle (r); }
    bool clipToRectangleList (const juce::RectangleList<int>& r) override         { return renderer.clipToRectangleList (r); }
    void excludeClipRectangle (const juce::Rectangle<int>& r) override            { renderer.excludeClipRectangle (r); }
    void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override { renderer.clipToPath (p, t); }
    void clipToImageAlpha (const juce::Image& i, const juce::AffineTransform& t) override { renderer.clipToImageAlpha (i, t); }
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override            { return renderer.clipRegionIntersects (r); }
    juce::Rectangle<int> getClipBounds() const override                           { return renderer.getClipBounds(); }
    bool isClipEmpty() const override                                             { return renderer.isClipEmpty(); }

    void saveState() override                                                     { renderer.saveState(); }
    void restoreState() override                                                  { renderer.restoreState(); }
    void beginTransparencyLayer (float opacity) override                          { renderer.beginTransparencyLayer (opacity); }
    void endTransparencyLayer() override                                          { renderer.endTransparencyLayer(); }

    void setFill (const juce::FillType& f) override                               { renderer.setFill (f); }
    void setOpacity (float opacity) override                                      { renderer.setOpacity (opacity); }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality q) override   { renderer.setInterpolationQuality (q); }

    void fillAll() override                                                       { renderer.fillAll(); }
    void fillRect (const juce::Rectangle<int>& r, bool replace) override          { renderer.fillRect (r, replace); }
    void fillRect (const juce::Rectangle<float>& r) override                      { renderer.fillRect (r); }
    void fillRectList (const juce::RectangleList<float>& r) override              { renderer.fillRectList (r); }
    void fillPath (const juce::Path& p, const juce::AffineTransform& t) override  { renderer.fillPath (p, t); }
    void drawImage (const juce::Image& i, const juce::AffineTransform& t) override { renderer.drawImage (i, t); }
    void drawLine (const juce::Line<float>& l) override                           { renderer.drawLine (l); }

    void setFont (const juce::Font& f) override                                   { renderer.setFont (f); }
    // The font comes back from the inner renderer's own state, so saveState and restoreState keep
    // it in step with the clip and transform.
    const juce::Font& getFont() override                                          { return renderer.getFont(); }
    void drawGlyph (int glyph, const juce::AffineTransform& t) override           { renderer.drawGlyph (glyph, t); }
    bool drawTextLayout (const juce::AttributedString& s, const juce::Rectangle<float>& r) override { return renderer.drawTextLayout (s, r); }

private:
    // Declared as a member, so the renderer and its saved states live exactly as long as the
    // wrapper.
    juce::LowLevelGraphicsSoftwareRenderer renderer;
};

// Paints into the image on JUCE's software renderer, straight or forwarded.
template <typename Paint>
void paintOnSoftwareRenderer (const juce::Image& image, bool forwarded, Paint&& paint)
{
    // The same paint closure runs on both branches, so the only variable between the two images is
    // the type of context it receives.
    if (forwarded)
    {
        ForwardingContext context (image);
        // The Graphics is declared after the context, so it is destroyed first and never outlives
        // the context it draws through.
        juce::Graphics g (context);
        paint (g);
    }
    else
    {
        // Graphics on an image creates JUCE's own software renderer here, which is the path a
        // shortcut taken on that renderer follows.
        juce::Graphics g (image);
        paint (g);
    }
}
