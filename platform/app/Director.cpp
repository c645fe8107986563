#include "platform/app/Director.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"

#include <cmath>

namespace plat {

Director& Director::getInstance()
{
    static Director* instance = new Director;
    return *instance;
}

void Director::setFrameInterval(double seconds)
{
    if (seconds > 0.0 && std::isfinite(seconds))
        m_frameInterval = seconds;
}

bool Director::step(float dt)
{
    if (!m_running || m_ended)
        return false;
    if (m_inStep) {
        plat::log("Director::step called from inside a frame; ignored");
        return false;
    }
    m_inStep = true;

    m_deltaTime = dt > 0.0f ? dt : 0.0f;  // also turns not-a-number into 0
    ++m_frameCount;
    m_totalTime += m_deltaTime;

    m_scheduler.update(m_deltaTime);

    AutoreleasePool::getInstance().drain();

    m_inStep = false;
    return true;
}

void Director::reset()
{
    m_scheduler.unscheduleAll();
    m_frameInterval = kDefaultFrameInterval;
    m_deltaTime = 0.0f;
    m_frameCount = 0;
    m_totalTime = 0.0;
    m_running = true;
    m_ended = false;
}

}  // namespace plat
