#pragma once

#include <atomic>

struct _XDisplay;

// The host's X error handler (HostMain.cpp) ends the process on any X error
// except on the one connection trapped here, while the test looks windows up
// on its own connection. Test thread only writes it; the handler reads it.
namespace hostxerrors
{
    inline std::atomic<_XDisplay*> trapped { nullptr };
    inline constexpr int exitStatus = 3;

    class ScopedTrap
    {
    public:
        explicit ScopedTrap (_XDisplay* display)  { trapped = display; }
        ~ScopedTrap()                             { trapped = nullptr; }
    };
}
