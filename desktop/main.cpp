/*
 * Runs the desktop host from the command line: bad options print the error and usage to the error
 * stream and exit with 2, help exits with 0, otherwise the host's run gives the exit code.
 */
#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    desktop::HostOptions options;
    std::string error;
    if (!desktop::parseHostOptions(arguments, options, error)) {
        std::cerr << "grailwick: " << error << "\n" << desktop::hostUsage("grailwick");
        return 2;
    }
    if (options.help) {
        std::cout << desktop::hostUsage("grailwick");
        return 0;
    }
    desktop::DesktopHost host(std::move(options));
    return host.run();
}
