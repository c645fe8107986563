#pragma once

#include <string>
#include <sys/types.h>

namespace testing_support {

// An X server of its own for a test (Debian's Xvfb, no screen needed), on a
// display number the server picks itself; DISPLAY names it while the object
// lives. The constructor returns once the server accepts connections (it
// writes its display number to a pipe then), so no test waits on a clock.
// The server does not reset when its last client leaves, so one window after
// another can connect.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();

    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Whether the server runs; when not, error() says why.
    [[nodiscard]] bool isRunning() const { return m_pid > 0 && !m_name.empty(); }
    [[nodiscard]] const std::string& error() const { return m_error; }
    // ":N".
    [[nodiscard]] const std::string& name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
    std::string m_error;
    std::string m_previousDisplay;
    bool m_hadDisplay = false;
};

}  // namespace testing_support
