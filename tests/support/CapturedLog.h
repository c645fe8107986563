#pragma once

#include "platform/base/Log.h"

#include <string>
#include <vector>

// Collects the platform log's lines while it lives, then puts the previous
// sink back.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }
    [[nodiscard]] std::size_t count() const { return m_lines.size(); }
    // All lines joined by newlines, for failure messages and substring checks.
    [[nodiscard]] std::string text() const;
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    plat::LogSink m_previous;
};
