/*
 * Passes a message to the installed handler, or to the log while there is none.
 */
#include "platform/host/MessageBox.h"

#include "platform/base/Log.h"

#include <utility>

namespace plat {

namespace {

// Being local to the function, the handler is constructed on first use.
MessageBox::Handler& currentHandler()
{
    static MessageBox::Handler handler;
    return handler;
}

}  // namespace

void MessageBox::show(const char* text, const char* title)
{
    // A std::string must not be built from a null pointer.
    std::string shownText = text ? text : "";
    std::string shownTitle = title ? title : "";
    if (const Handler& handler = currentHandler())
        handler(shownText, shownTitle);
    else
        log("%s: %s", shownTitle.c_str(), shownText.c_str());
}

MessageBox::Handler MessageBox::setHandler(Handler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}

}  // namespace plat
