#include "app/BoardView.h"

#include "BuildConfig.h"
#include "app/CCWebView.h"
#include "platform/base/Log.h"

#include <string>

namespace {

constexpr float kFrameX = 0.0f;
constexpr float kFrameY = 30.0f;

}  // namespace

BoardView* BoardView::initWithFrame(float width, float height, int type)
{
    auto* view = new BoardView;
    return plat::finishCreate(view, view->initUI(width, height, type));
}

bool BoardView::initUI(float width, float height, int type)
{
    const char* page = type == kNoticeBoard ? "main.html" : type == kHelp ? "help.html" : nullptr;
    if (!page) {
        plat::log("BoardView: no page of type %d", type);
        return false;
    }
    const std::string address = std::string("http://") + BuildConfig::kWebHost + "/android/morvandel/" + page;
    CCWebView::create()->showWebView(address.c_str(), kFrameX, kFrameY, width, height);
    return true;
}
