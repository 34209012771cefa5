#pragma once

namespace vantrel
{
    // Inside a host, Xlib has one error handler for the whole process, the
    // host's, and GDK's ends the process on any error. JUCE 7.0.5 installs its
    // own, which ignores errors, only in a standalone app, yet some of its calls
    // race the window manager (its focus check walks up from a window that may
    // be gone). So while one of these is held, or any window of ours is left:
    // an X error on the plug-in's own X connection is reported on stderr once
    // per error and request and survived; an error on any other connection goes
    // to the handler that was there before. After that the previous handler is
    // put back (unless another has replaced ours since), at the latest when
    // JUCE shuts down, before a host may unload us.
    // Message thread only. Does nothing in the standalone app, without a
    // display, or off Linux.
    class ScopedPluginXErrorHandler final
    {
    public:
        ScopedPluginXErrorHandler();
        ~ScopedPluginXErrorHandler();

        ScopedPluginXErrorHandler (const ScopedPluginXErrorHandler&) = delete;
        ScopedPluginXErrorHandler& operator= (const ScopedPluginXErrorHandler&) = delete;
    };
}
