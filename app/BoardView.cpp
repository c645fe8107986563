/*
 * Turns a page type into an address from WebPages and has the host show it, all during creation.
 * The view that comes back keeps no state and no handle to the page it opened.
 */
#include "app/BoardView.h"

#include "app/CCWebView.h"
#include "app/WebPages.h"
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
    std::string address;
    if (type == kNoticeBoard) {
        address = WebPages::noticeBoard();
    } else if (type == kHelp) {
        address = WebPages::help();
    } else {
        plat::log("BoardView: no page of type %d", type);
        return false;
    }
    CCWebView::create()->showWebView(address.c_str(), kFrameX, kFrameY, width, height);
    return true;
}
