/*
 * Puts the page addresses together on each call, three from the shared host text over plain http,
 * and the repair page straight from its build setting.
 */
#include "app/WebPages.h"

#include "BuildConfig.h"
#include "platform/base/String.h"

std::string WebPages::hostText()
{
    return std::string(BuildConfig::kWebHost) + "/android";
}

std::string WebPages::noticeBoard()
{
    // The temporary from hostText() lives until the whole expression ends, so its c_str() stays
    // valid during the formatting.
    return plat::String::createWithFormat("http://%s/morvandel/main.html", hostText().c_str())->getString();
}

std::string WebPages::help()
{
    return plat::String::createWithFormat("http://%s/morvandel/help.html", hostText().c_str())->getString();
}

std::string WebPages::update()
{
    return plat::String::createWithFormat("http://%s/qzb/update.jsp?ispCode=%d", hostText().c_str(),
                                          BuildConfig::kChannelCode)
        ->getString();
}

std::string WebPages::repair()
{
    return BuildConfig::kRepairUrl;
}
