#pragma once

#include <functional>
#include <string>

namespace plat {

// The platform log: one function, no levels, one line per call, written to
// standard error. Never pass it a password, session id or key.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go (tests capture them); an empty function
// restores standard error. Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

// While discarded, log lines go nowhere and cost one flag read: `log`
// returns before formatting. Off at start; independent of the sink.
void setLogDiscarded(bool discarded);
[[nodiscard]] bool isLogDiscarded();

}  // namespace plat
