/*
 * Passes a delegate's requests on to the one IMEDispatcher, which keeps the record of who is
 * attached.
 */
#include "platform/textinput/IMEDelegate.h"

#include "platform/textinput/IMEDispatcher.h"

namespace plat {

// The derived part is already gone here, so the dispatcher just drops its pointer and calls no
// hook.
IMEDelegate::~IMEDelegate()
{
    IMEDispatcher::getInstance().forgetDelegate(this);
}

bool IMEDelegate::attachWithIME()
{
    return IMEDispatcher::getInstance().attachDelegateWithIME(this);
}

bool IMEDelegate::detachWithIME()
{
    return IMEDispatcher::getInstance().detachDelegateWithIME(this);
}

bool IMEDelegate::isAttachedWithIME() const
{
    return IMEDispatcher::getInstance().getAttachedDelegate() == this;
}

}  // namespace plat
