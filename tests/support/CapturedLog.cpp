#include "support/CapturedLog.h"

namespace testing_support {

CapturedLog::CapturedLog()
    : m_previous(plat::setLogSink([this](const std::string& line) { m_lines.push_back(line); }))
{
}

CapturedLog::~CapturedLog() { plat::setLogSink(std::move(m_previous)); }

}  // namespace testing_support
