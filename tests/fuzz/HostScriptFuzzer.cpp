// libFuzzer target for the desktop host's readers of what a person writes:
// its scripts, its command line and the local test server's ports file. The
// first byte picks the reader (mod 3): 0 a script, 1 a command line (one
// argument a line; a --ports-file value names a file holding the rest of
// the input), 2 a ports file. Each must answer with steps, options or one
// error line, never a fault.

#include "desktop/HostOptions.h"
#include "desktop/HostScript.h"
#include "platform/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One file for the ports-file reader, made once.
const std::string& portsFile()
{
    static const std::string path = [] {
        char name[] = "/tmp/gw-fuzz-ports-XXXXXX";
        const int file = ::mkstemp(name);
        if (file >= 0)
            ::close(file);
        return std::string(name);
    }();
    return path;
}

void writePortsFile(const std::string& text)
{
    std::ofstream file(portsFile(), std::ios::binary | std::ios::trunc);
    file << text;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        found.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    plat::setLogSink([](const std::string&) {});
    std::atexit([] { std::remove(portsFile().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    switch (data[0] % 3) {
    case 0: {
        std::vector<desktop::ScriptStep> steps;
        if (!desktop::HostScript::parse(payload, "fuzz", steps, error) && error.empty())
            std::abort();
        break;
    }
    case 1: {
        std::vector<std::string> arguments = lines(payload);
        for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
            if (arguments[i] == "--ports-file")
                arguments[i + 1] = portsFile();
        }
        writePortsFile(payload);
        desktop::HostOptions options;
        if (!desktop::parseHostOptions(arguments, options, error) && error.empty())
            std::abort();
        break;
    }
    default: {
        writePortsFile(payload);
        desktop::HostOptions options;
        if (!desktop::parseHostOptions({ "--ports-file", portsFile() }, options, error) && error.empty())
            std::abort();
        break;
    }
    }
    return 0;
}
