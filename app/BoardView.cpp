#include "app/BoardView.h"

#include "BuildConfig.h"
#include "app/CCWebView.h"
#include "platform/app/Director.h"

namespace {

constexpr float kTop = 30.0f;

}  // namespace

BoardView* BoardView::initWithFrame(float width, float height, int type)
{
    if (type != kNoticeBoard && type != kHelpPage)
        return nullptr;
    auto* view = new BoardView;
    view->initUI(width, height, type);
    return plat::finishCreate(view, true);
}

BoardView* BoardView::initWithDesignFrame(int type)
{
    const plat::Size frame = plat::Director::getInstance().getFrameSize();
    return initWithFrame(frame.width * 630.0f / 640.0f, frame.height * 900.0f / 960.0f, type);
}

std::string BoardView::pageAddress(int type)
{
    const char* page = type == kNoticeBoard ? "main.html" : type == kHelpPage ? "help.html" : nullptr;
    if (!page)
        return std::string();
    return std::string("http://") + BuildConfig::kWebHost + "/android/morvandel/" + page;
}

void BoardView::initUI(float width, float height, int type)
{
    CCWebView::create()->showWebView(pageAddress(type).c_str(), 0.0f, kTop, width, height);
}
