/*
 * Starts a private X server process and points DISPLAY at it for as long as the object lives. The
 * constructor remembers the old DISPLAY, hands the server one end of a pipe and blocks until the
 * display number arrives there; a failure leaves a message instead of a name. The destructor ends
 * the process, waits for it and then puts the environment back.
 */
#include "support/XvfbDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testing_support {

XvfbDisplay::XvfbDisplay()
{
    if (const char* display = std::getenv("DISPLAY")) {
        m_hadDisplay = true;
        m_previousDisplay = display;
    }
    int ready[2];
    if (pipe(ready) != 0) {
        m_error = "no pipe";
        return;
    }
    // Only the read end closes on exec: the server needs the write end, whose number it gets as an
    // argument.
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(ready[1]);
    std::vector<std::string> args = { "Xvfb", "-displayfd", fd, "-screen", "0", "1024x1024x24", "-nolisten", "tcp", "-noreset" };
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change before the spawn.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end gone, a server that dies early brings an end of
    // file; otherwise the read below would wait forever.
    close(ready[1]);
    if (spawned != 0) {
        m_pid = -1;
        m_error = std::string("Xvfb does not start: ") + std::strerror(spawned);
        close(ready[0]);
        return;
    }
    // The server writes its number once it takes connections; an end of
    // file first means it died.
    std::string number;
    char c = 0;
    ssize_t got = 0;
    while ((got = read(ready[0], &c, 1)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0 && c == '\n')
            break;
        if (got > 0)
            number += c;
    }
    close(ready[0]);
    if (number.empty()) {
        m_error = "Xvfb ended before it took connections";
        return;
    }
    m_name = ":" + number;
    setenv("DISPLAY", m_name.c_str(), 1);
}

XvfbDisplay::~XvfbDisplay()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (m_hadDisplay)
        setenv("DISPLAY", m_previousDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace testing_support
