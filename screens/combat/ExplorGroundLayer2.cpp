/*
 * Runs the exploration screen's walking ground with two sprites of one picture. initUI builds
 * them, and runForExplore starts runCycle, which gives both sprites timed actions that end in
 * actionFinishedWithSprite. The end of the back copy's cycle drives the loop: it counts and starts
 * the next cycle, or calls endOfExplore once stopRun has cleared m_running. The front copy's end
 * just puts that copy back at rest. Without a back copy, the layer itself runs a plain delay that
 * ends in the same callback. groundGary and groundNormal change the opacity apart from this loop.
 */
#include "screens/combat/ExplorGroundLayer2.h"

#include "platform/actions/CallFuncN.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"

namespace {

using plat::Point;

constexpr float kBob = 10.0f;
constexpr float kStep = 0.3f;

// One step of 10 px in 0.3 s; direction 1 goes up and -1 goes down. MoveBy is relative, so up,
// down, up leaves a sprite 10 px higher, while up, down brings it back.
plat::MoveBy* bob(float direction)
{
    return plat::MoveBy::create(kStep, Point(0.0f, direction * kBob));
}

}  // namespace

ExplorGroundLayer2* ExplorGroundLayer2::initWithColor(const plat::Color4B& colour, float width, float height,
                                                      const std::string& pictureName, plat::Node* owner)
{
    auto* layer = new ExplorGroundLayer2;
    if (!layer->LayerColor::initWithColor(colour, width, height)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    layer->initUI(pictureName, owner);
    return layer;
}

void ExplorGroundLayer2::initUI(const std::string& pictureName, plat::Node* owner)
{
    m_owner = owner;
    // Makes a copy without adding it to a parent, so initUI can choose the drawing order. The
    // centre goes to half the picture's size, which puts the lower left corner on the layer's
    // origin at scale 1. At 1.15 the picture spills over each side by 7.5 % of its size. Returns
    // null when the picture can't be had.
    const auto copy = [&pictureName](float scale, const char* name) -> plat::Sprite* {
        // A server text: an entry of the archive only.
        plat::Sprite* sprite = screen_kit::addArchivePictureNamed(nullptr, screen_kit::kBackgroundArchive, "",
                                                                  pictureName.c_str(), "", Point(0.5f, 0.5f),
                                                                  Point(), 0);
        if (!sprite)
            return nullptr;
        const plat::Size size = sprite->getContentSize();
        sprite->setPosition(Point(size.width / 2.0f, size.height / 2.0f));
        sprite->setScale(scale);
        sprite->setName(name);
        return sprite;
    };
    // The back copy is added first so that the front one draws over it.
    m_ground2 = copy(kBackScale, "groundBack");
    if (m_ground2)
        addChild(m_ground2.get());
    m_ground1 = copy(kFrontScale, "groundFront");
    if (m_ground1) {
        // Kept because a cycle leaves the front copy 10 px higher; without this rest position the
        // copy would climb by 10 px per cycle.
        m_frontStart = m_ground1->getPosition();
        addChild(m_ground1.get());
    }
}

void ExplorGroundLayer2::runForExplore()
{
    m_running = true;
    m_count = 0;
    runCycle();
}

void ExplorGroundLayer2::stopRun()
{
    // The flag is read when the current cycle ends. A runForExplore before then sets it again, and
    // the delegate hears nothing of this stop.
    m_running = false;
}

void ExplorGroundLayer2::endOfExplore()
{
    if (m_delegate)
        m_delegate->canShowOtherAni();
}

void ExplorGroundLayer2::runCycle()
{
    // Both copies start from rest, whichever one's cycle end came first.
    if (m_ground1) {
        m_ground1->stopAllActions();
        m_ground1->setScale(kFrontScale);
        m_ground1->setOpacity(255);
        m_ground1->setPosition(m_frontStart);
        // The front copy bobs, grows to 1.3 and fades in its last 0.3 s, all within 0.9 s. The
        // further delay of 0.3 s brings its end to 1.2 s, the same as the back copy's.
        m_ground1->runAction(plat::Sequence::create(
            { plat::Spawn::create({ plat::Sequence::create({ bob(1.0f), bob(-1.0f), bob(1.0f) }),
                                    plat::ScaleTo::create(3.0f * kStep, 1.3f),
                                    plat::Sequence::create({ plat::DelayTime::create(2.0f * kStep),
                                                             plat::FadeOut::create(kStep) }) }),
              plat::DelayTime::create(kStep),
              plat::CallFuncN::create(this, &ExplorGroundLayer2::actionFinishedWithSprite) }));
    }
    if (m_ground2) {
        m_ground2->stopAllActions();
        m_ground2->setScale(kBackScale);
        // The back copy rests for 0.6 s, then takes 0.6 s to reach kFrontScale with no net
        // movement. At 1.2 s it looks just like the front copy at rest, so putting both back for
        // the next cycle shows no jump.
        m_ground2->runAction(plat::Sequence::create(
            { plat::DelayTime::create(2.0f * kStep),
              plat::Spawn::create({ plat::Sequence::create({ bob(1.0f), bob(-1.0f) }),
                                    plat::ScaleTo::create(2.0f * kStep, kFrontScale) }),
              plat::CallFuncN::create(this, &ExplorGroundLayer2::actionFinishedWithSprite) }));
    } else {
        // No picture: the walk still lasts its cycles.
        runAction(plat::Sequence::create({ plat::DelayTime::create(kCycle),
                                           plat::CallFuncN::create(this, &ExplorGroundLayer2::actionFinishedWithSprite) }));
    }
}

void ExplorGroundLayer2::actionFinishedWithSprite(plat::Node* sprite)
{
    // The front copy's end must return here: both copies report each cycle, and going on would
    // count it twice.
    if (sprite && sprite == m_ground1.get()) {
        m_ground1->setScale(kFrontScale);
        m_ground1->setOpacity(255);
        m_ground1->setPosition(m_frontStart);
        return;
    }
    if (sprite && sprite == m_ground2.get())
        m_ground2->setScale(kBackScale);
    // Reached for the back copy, and for the layer itself when it runs the plain delay.
    if (!m_running) {
        endOfExplore();
        return;
    }
    ++m_count;
    runCycle();
}

void ExplorGroundLayer2::groundGary()
{
    // The dim runs beside the actions a copy already has. A runCycle within that time stops it,
    // since it clears the copies' actions.
    const auto dim = [](plat::Sprite* sprite, int opacity) {
        if (sprite)
            sprite->runAction(plat::Sequence::create(
                { plat::DelayTime::create(1.0f), plat::FadeTo::create(kStep, static_cast<unsigned char>(opacity)) }));
    };
    dim(m_ground1.get(), 120);
    dim(m_ground2.get(), 0);
}

void ExplorGroundLayer2::groundNormal()
{
    for (plat::Sprite* sprite : { m_ground1.get(), m_ground2.get() })
        if (sprite) {
            // Stopping comes first, or a dim still in its 1 s wait would darken the copy again
            // later. runCycle does not set the back copy's opacity, so a back copy dimmed to 0
            // needs this call to be seen again.
            sprite->stopAllActions();
            sprite->setOpacity(255);
        }
}
