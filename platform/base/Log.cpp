/*
 * Formats a line and passes it to the installed sink or to standard error. One mutex guards the
 * sink and its calls, while the discard flag is a separate atomic read first.
 */
#include "platform/base/Log.h"

#include "platform/base/FormatText.h"

#include <atomic>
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

std::atomic<bool> s_discarded{ false };

}  // namespace

void log(const char* format, ...)
{
    if (s_discarded.load(std::memory_order_relaxed))
        return;
    va_list args;
    va_start(args, format);
    std::string line = formatText(format, args);
    va_end(args);

    // Held during the sink call, which keeps lines whole and in turn; a sink must therefore not
    // call log or setLogSink.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        currentSink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink setLogSink(LogSink sink)
{
    // Waits for a running log call, so the previous sink is no longer in use on return.
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void setLogDiscarded(bool discarded)
{
    s_discarded.store(discarded, std::memory_order_relaxed);
}

bool isLogDiscarded()
{
    return s_discarded.load(std::memory_order_relaxed);
}

}  // namespace plat
