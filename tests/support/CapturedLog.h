#pragma once

#include "platform/base/Log.h"

#include <string>
#include <vector>

namespace testing_support {

// Collects the platform log's lines while it lives, then restores the sink.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();

    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }
    // Forgets the lines collected so far.
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    plat::LogSink m_previous;
};

}  // namespace testing_support
