#include "platform/base/Log.h"

#include "platform/base/FormatText.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace plat {

namespace {

std::mutex& sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}

}  // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = formatText(format, args);
    va_end(args);

    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        currentSink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink setLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace plat
