/*
 * Sets up a layer that claims each touch offered to it, so the swallowing set in init keeps the
 * touch from whatever lies behind.
 */
#include "app/CanNotTouchView.h"

CanNotTouchView* CanNotTouchView::create()
{
    auto* view = new CanNotTouchView;
    return plat::finishCreate(view, view->init());
}

bool CanNotTouchView::init()
{
    if (!Layer::init())
        return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool CanNotTouchView::onTouchBegan(plat::Touch*)
{
    return true;
}
