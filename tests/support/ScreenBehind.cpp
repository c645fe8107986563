/*
 * Journals touches that reach it into the caller's log, which must outlive the layer because a
 * bare pointer is kept.
 */
#include "support/ScreenBehind.h"

ScreenBehind* ScreenBehind::create(std::vector<std::string>* log, int priority)
{
    auto* screen = new ScreenBehind;
    screen->m_log = log;
    if (!screen->init()) {
        // Not yet autoreleased, so release drops the creation reference.
        screen->release();
        return nullptr;
    }
    screen->setTouchPriority(priority);
    screen->setTouchEnabled(true);
    screen->autorelease();
    return screen;
}

bool ScreenBehind::onTouchBegan(plat::Touch*)
{
    m_log->push_back("screen");
    return true;
}
