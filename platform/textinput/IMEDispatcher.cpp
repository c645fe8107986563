/*
 * Keeps one pointer to the attached delegate and sends input through it. Attaching and detaching
 * first ask the delegates involved, then change the pointer, then tell them. forceDetach skips the
 * question, and forgetDelegate skips the telling as well.
 */
#include "platform/textinput/IMEDispatcher.h"

#include "platform/base/Utf8.h"
#include "platform/textinput/IMEDelegate.h"

namespace plat {

IMEDispatcher& IMEDispatcher::getInstance()
{
    static IMEDispatcher* dispatcher = new IMEDispatcher;  // lives for the whole run
    return *dispatcher;
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate)
        return false;
    if (delegate == m_attached)
        return true;
    // Both questions come before any change, so a refusal leaves the old delegate attached.
    if (m_attached && !m_attached->canDetachWithIME())
        return false;
    if (!delegate->canAttachWithIME())
        return false;
    IMEDelegate* old = m_attached;
    // Changed before the hooks run, so both delegates already see the new state in
    // isAttachedWithIME.
    m_attached = delegate;
    if (old)
        old->didDetachWithIME();
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate || delegate != m_attached)
        return false;
    if (!delegate->canDetachWithIME())
        return false;
    // Cleared before the hook, so a second detach from inside didDetachWithIME finds nothing to
    // do.
    m_attached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::forceDetach(IMEDelegate* delegate)
{
    if (!delegate || delegate != m_attached)
        return;
    m_attached = nullptr;
    delegate->didDetachWithIME();
}

void IMEDispatcher::forgetDelegate(IMEDelegate* delegate)
{
    if (delegate == m_attached)
        m_attached = nullptr;
}

void IMEDispatcher::dispatchInsertText(const char* text, int length)
{
    if (!m_attached || !text || length <= 0)
        return;
    m_attached->insertText(text, length);
}

void IMEDispatcher::dispatchInsertText(const std::string& text)
{
    dispatchInsertText(text.data(), static_cast<int>(text.size()));
}

void IMEDispatcher::dispatchDeleteBackward()
{
    if (m_attached)
        m_attached->deleteBackward();
}

void IMEDispatcher::typeText(const std::string& text)
{
    // Each sequence is its own insertText call, so a delegate can take over single characters.
    for (std::string_view character : Utf8::splitSequences(text))
        dispatchInsertText(character.data(), static_cast<int>(character.size()));
}

void IMEDispatcher::deleteBackward(int times)
{
    for (int i = 0; i < times; ++i)
        dispatchDeleteBackward();
}

}  // namespace plat
