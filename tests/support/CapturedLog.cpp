/*
 * Swaps a collecting sink into the platform log and restores the old one at the end.
 */
#include "support/CapturedLog.h"

CapturedLog::CapturedLog()
{
    m_previous = plat::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
}

// Captures that overlap must end in reverse order, or an ended one's sink is put back.
CapturedLog::~CapturedLog() { plat::setLogSink(std::move(m_previous)); }

std::string CapturedLog::text() const
{
    std::string joined;
    for (const std::string& line : m_lines) {
        if (!joined.empty())
            joined += '\n';
        joined += line;
    }
    return joined;
}
