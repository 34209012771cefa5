/*
 * Reads what the X server shows on the root window into packed 0xRRGGBB arrays, and fakes pointer
 * motion and button clicks, through a display connection apart from JUCE's. Pixels holds either
 * such a read-back or a JUCE image turned into the same layout, and levelsApart compares two of
 * its pixels. Connection::read fills one Pixels buffer the connection owns, through a cached
 * shared-memory image per size where MIT-SHM is offered, or a plain XGetImage copy otherwise, and
 * copy turns either image layout into the packed form. The shared images must be released before
 * the display closes, which the destructor does in that order.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The screen as the X server holds it, through a connection of the test's own:
// reading it or faking input here takes nothing out of the queue that JUCE's
// connection reads. One thread per connection.
namespace xscreen
{
    // 0xRRGGBB per pixel, row by row.
    struct Pixels
    {
        int width = 0, height = 0;
        std::vector<std::uint32_t> rgb;

        // Row-major index: x must lie in [0, width) and y in [0, height).
        std::uint32_t at (int x, int y) const { return rgb[(size_t) (y * width + x)]; }

        // The area is in this picture's own coordinates and must lie within it; a 10x5 area at
        // (2,3) copies 50 pixels, row by row.
        Pixels crop (juce::Rectangle<int> area) const
        {
            Pixels p { area.getWidth(), area.getHeight(), {} };
            p.rgb.reserve ((size_t) (p.width * p.height));
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    p.rgb.push_back (at (x, y));
            return p;
        }

        // Keeps only the low 24 bits of each ARGB value, dropping alpha, so the result lines up
        // with what read returns.
        static Pixels of (const juce::Image& image)
        {
            Pixels p { image.getWidth(), image.getHeight(), {} };
            p.rgb.reserve ((size_t) (p.width * p.height));
            const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                    p.rgb.push_back (data.getPixelColour (x, y).getARGB() & 0xffffffu);
            return p;
        }
    };

    // Largest difference of one colour channel.
    inline int levelsApart (std::uint32_t a, std::uint32_t b)
    {
        // Example: 0x102030 against 0x10283A gives red 0, green 8, blue 10, so 10.
        int largest = 0;
        for (int shift : { 0, 8, 16 })
            largest = juce::jmax (largest, std::abs ((int) ((a >> shift) & 0xff) - (int) ((b >> shift) & 0xff)));
        return largest;
    }

    class Connection final
    {
    public:
        Connection() : display (XOpenDisplay (nullptr))
        {
            // Without a display or MIT-SHM, read falls back to copying through the socket.
            shared = display != nullptr && XShmQueryExtension (display);
        }

        ~Connection()
        {
            // Each shared image detaches through the display, so they must go before
            // XCloseDisplay.
            images.clear();
            if (display != nullptr)
                XCloseDisplay (display);
        }

        bool isOpen() const { return display != nullptr; }

        bool hasXTest() const
        {
            int event = 0, error = 0, major = 0, minor = 0;
            return XTestQueryExtension (display, &event, &error, &major, &minor) != 0;
        }

        juce::Rectangle<int> screenArea() const
        {
            return { DisplayWidth (display, DefaultScreen (display)), DisplayHeight (display, DefaultScreen (display)) };
        }

        // What the screen shows in 'area' (screen pixels), whoever drew it;
        // valid until the next read. Through shared memory where the server
        // offers it: a read of the largest window then takes about a
        // millisecond, where a copy through the socket takes tens.
        const Pixels& read (juce::Rectangle<int> area)
        {
            // If XGetImage returns null, last comes back with the new size but no fresh pixels.
            last.width = area.getWidth();
            last.height = area.getHeight();
            last.rgb.resize ((size_t) (last.width * last.height));

            if (shared)
            {
                // One shared image per distinct width and height, kept for the connection's life,
                // so only the first read of a size pays for setting up shared memory.
                auto& image = imageOfSize (area.getWidth(), area.getHeight());
                XShmGetImage (display, DefaultRootWindow (display), image.image, area.getX(), area.getY(), AllPlanes);
                copy (*image.image);
            }
            else if (auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                              (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap))
            {
                copy (*image);
                XDestroyImage (image);
            }
            return last;
        }

        void movePointerTo (juce::Point<int> screen)
        {
            // XSync makes the motion reach the server before this returns.
            XTestFakeMotionEvent (display, -1, screen.x, screen.y, CurrentTime);
            XSync (display, False);
        }

        // Press and release of the first button where the pointer is; back
        // once the server has dealt them out.
        void click()
        {
            // Press and release go out back to back, with no delay between them.
            XTestFakeButtonEvent (display, 1, True, CurrentTime);
            XTestFakeButtonEvent (display, 1, False, CurrentTime);
            XSync (display, False);
        }

    private:
        struct SharedImage
        {
            SharedImage (Display* d, int w, int h) : display (d)
            {
                const auto screen = DefaultScreen (d);
                image = XShmCreateImage (d, DefaultVisual (d, screen), (unsigned) DefaultDepth (d, screen), ZPixmap,
                                         nullptr, &segment, (unsigned) w, (unsigned) h);
                // The segment is sized from the row stride and height of the image XShmCreateImage
                // laid out with no data.
                segment.shmid = shmget (IPC_PRIVATE, (size_t) (image->bytes_per_line * image->height), IPC_CREAT | 0600);
                segment.shmaddr = image->data = static_cast<char*> (shmat (segment.shmid, nullptr, 0));
                segment.readOnly = False;
                XShmAttach (d, &segment);
                XSync (d, False);
                // The sync before this makes the server's attach complete before the segment is
                // marked for removal.
                shmctl (segment.shmid, IPC_RMID, nullptr);    // gone once both sides let go
            }

            ~SharedImage()
            {
                XShmDetach (display, &segment);
                XSync (display, False);
                // Cleared so XDestroyImage does not free the shared memory, which shmdt releases
                // instead.
                image->data = nullptr;
                XDestroyImage (image);
                shmdt (segment.shmaddr);
            }

            Display* display;
            XShmSegmentInfo segment {};
            XImage* image = nullptr;
        };

        SharedImage& imageOfSize (int w, int h)
        {
            auto& image = images[{ w, h }];
            if (image == nullptr)
                image = std::make_unique<SharedImage> (display, w, h);
            return *image;
        }

        void copy (XImage& image)
        {
            // Fast path: 32-bit little-endian pixels with red, green and blue in the usual byte
            // positions can be masked straight to 0xRRGGBB.
            const bool plain = image.bits_per_pixel == 32 && image.red_mask == 0xff0000 && image.green_mask == 0xff00
                            && image.blue_mask == 0xff && image.byte_order == LSBFirst;
            const auto channel = [] (unsigned long pixel, unsigned long mask)
            {
                int shift = 0;
                // Shifts past the mask's low zero bits; mask 0xff00 gives shift 8, so pixel
                // 0x123456 yields 0x34.
                while (mask != 0 && (mask & 1) == 0) { mask >>= 1; ++shift; }
                return (std::uint32_t) ((pixel >> shift) & 0xff);
            };

            for (int y = 0; y < last.height; ++y)
            {
                auto* out = last.rgb.data() + (size_t) (y * last.width);
                // Rows start every bytes_per_line bytes, which may exceed width times four; only
                // the fast path reads this pointer.
                const auto* row = reinterpret_cast<const std::uint32_t*> (image.data + y * image.bytes_per_line);
                for (int x = 0; x < last.width; ++x)
                {
                    if (plain)
                    {
                        out[x] = row[x] & 0xffffffu;
                        continue;
                    }
                    const auto pixel = XGetPixel (&image, x, y);
                    out[x] = (channel (pixel, image.red_mask) << 16) | (channel (pixel, image.green_mask) << 8)
                           | channel (pixel, image.blue_mask);
                }
            }
        }

        // Owned: opened in the constructor, closed in the destructor.
        Display* display;
        bool shared = false;
        // Keyed by (width, height).
        std::map<std::pair<int, int>, std::unique_ptr<SharedImage>> images;
        // The buffer every read returns a reference to.
        Pixels last;
    };
}
