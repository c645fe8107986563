/*
 * Builds the raffle pot's art on a screen, keeps its number bar current and plays the pot
 * animation of a card draw. addScenery and addNumberBar store the screen and the sprites in
 * members that later calls read, so they run first: playCardDraw gives up without a screen, and
 * updateInfo does nothing before the counts exist. playCardDraw hands timed action sequences to
 * the sprites; the front sprite's sequence calls the step methods in turn and finally the given
 * callback or goToCardInfoUI. Counts and drawn cards come from the shared UserData.
 */
#include "screens/raffle/RafflePot.h"

#include "Classes/Common/ButtonItem.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CCTouchMenu.h"
#include "Classes/Common/DescribleDetailLayer.h"
#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "data/player/CardGachaData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/player/UserProductData.h"
#include "data/tables/StringTable.h"
#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/Place.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/base/Dictionary.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Layer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

#include <cstdio>
#include <vector>

namespace {

using plat::Point;

const Point kCentre(320.0f, 480.0f);
const Point kTopLeft(0.0f, 1.0f);
const Point kBottomLeft(0.0f, 0.0f);

// The chain streaks of the light: start, rotation, scale and one 0.5 s move.
struct Streak {
    Point start;
    float rotation;
    float scale;
    // About 112 times the scale in length, so speed follows size: the second row has scale 0.8 and
    // a move of (-77.6, -44.8), which is 89.6 long. A new scale needs a new move to keep that
    // ratio.
    Point move;
};
const Streak kStreaks[] = {
    { Point(320.0f, 480.0f), 30.0f, 1.0f, Point(-55.94191f, -97.028366f) },
    { Point(360.0f, 480.0f), 60.0f, 0.8f, Point(-77.58702f, -44.815323f) },
    { Point(360.0f, 480.0f), -70.0f, 0.7f, Point(-73.62539f, 26.941826f) },
    { Point(360.0f, 480.0f), -20.0f, 1.2f, Point(-46.08547f, 126.2517f) },
};

void addParticles(plat::Node* parent, const char* file, const Point& at, int z)
{
    plat::ParticleSystem* particles = plat::ParticleSystem::create(file);
    // When no particle system comes back the effect is left out and the rest of the screen is
    // still built.
    if (!particles)
        return;
    particles->setPosition(at);
    particles->setPositionType(plat::ParticlePositionType::Free);
    particles->setAutoRemoveOnFinish(true);
    particles->setScale(2.0f);
    parent->addChild(particles, z);
}

plat::Sprite* potPart(plat::Layer* screen, const char* file, int z, const char* name)
{
    // The parts share one anchor and centre, so z alone decides what covers what: the back is at
    // 2, the front at 4, and a draw's light goes between them at 3.
    plat::Sprite* sprite = screen_kit::addPicture(screen, file, Point(0.5f, 0.5f), kCentre, z);
    if (sprite)
        sprite->setName(name);
    return sprite;
}

// The chain's turn: the two frames by turns, 15 times.
plat::Animate* chainTurn()
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    std::vector<plat::Object*> frames;
    // k starts at 1, so the turn begins with pot_lian_s02.png (1 % 2 + 1 = 2), shows s01 at k = 2
    // and ends on s02 at k = 15.
    for (int k = 1; k <= 15; ++k) {
        plat::Object* frame
            = cache->spriteFrameByName("pot_lian_s0" + std::to_string(RafflePot::chainFrameNumber(k)) + ".png");
        // One missing frame gives up the whole turn; playCardDraw then leaves the chain still.
        if (!frame)
            return nullptr;
        frames.push_back(frame);
    }
    return plat::Animate::create(plat::Animation::createWithFrames(frames, 0.1f));
}

std::string countText(int value)
{
    return std::to_string(value);
}

}  // namespace

void RafflePot::addScenery(plat::Layer* screen)
{
    // Kept because the draw's steps add streaks, particles and light to the screen without being
    // given it again.
    m_screen = screen;
    screen_kit::addPicture(screen, "raffle/rafflebg.png", kBottomLeft, Point(0.0f, 0.0f), -1);
    addParticles(screen, "raffle/raffleparticle.plist", kCentre, 0);
    m_back = potPart(screen, "raffle/pot2.png", 2, "potBack");
    m_front = potPart(screen, "raffle/pot1.png", 4, "potFront");
    m_shadow = potPart(screen, "raffle/pot_shadow.png", 4, "potShadow");
    m_chain = potPart(screen, "raffle/pot_lian01.png", 4, "potChain");
}

void RafflePot::addNumberBar(plat::Layer* screen, plat::Object* target, plat::SEL_MenuHandler coin,
                             plat::SEL_MenuHandler soul, plat::SEL_MenuHandler soulPlus)
{
    m_screen = screen;
    m_numberBar = screen_kit::addFrame(screen, "ri_shuzibg.png", kTopLeft, Point(0.0f, 950.0f), 5);
    // Counts and buttons hang on the bar, so without it neither is made.
    if (!m_numberBar)
        return;
    m_numberBar->setName("numberBar");
    const float xs[3] = { 90.0f, 330.0f, 554.0f };
    const char* names[3] = { "coinCount", "soulCount", "soulPlusCount" };
    // The labels start empty and are filled by the updateInfo call below, which relies on this
    // order: coins, soul, soul plus.
    for (int i = 0; i < 3; ++i) {
        m_counts[i] = CCLabelHelper::labelWithString("", "MINIZBHJ.ttf", 24.0f, Point(xs[i], 24.0f),
                                                     plat::Color3B(255, 255, 255), kBottomLeft);
        m_counts[i]->setName(names[i]);
        m_numberBar->addChild(m_counts[i], 2);
    }
    updateInfo();

    CCTouchMenu* menu = CCTouchMenu::create();
    menu->setPosition(Point(0.0f, 0.0f));
    menu->setName("infoMenu");
    const plat::SEL_MenuHandler handlers[3] = { coin, soul, soulPlus };
    const float buttonXs[3] = { 6.0f, 250.0f, 476.0f };
    const char* buttons[3] = { "coinInfo", "soulInfo", "soulPlusInfo" };
    for (int i = 0; i < 3; ++i) {
        plat::MenuItemSprite* item = ButtonItem::itemWithbgSpriteFrameName("eb_backbt.png", kTopLeft,
                                                                           Point(buttonXs[i], 112.0f), target,
                                                                           handlers[i]);
        if (!item)
            continue;
        item->setName(buttons[i]);
        menu->addChild(item);
    }
    // Cascading passes the menu's opacity of 0 on to the buttons, which stay in the menu but are
    // not seen.
    menu->setCascadeOpacityEnabled(true);
    menu->setOpacity(0);
    m_numberBar->addChild(menu, 0);
}

void RafflePot::addCloudAndBack(plat::Layer* screen, plat::Object* target, plat::SEL_MenuHandler back)
{
    m_cloud = screen_kit::addFrame(screen, "ri_yunbg.png", kTopLeft, Point(0.0f, 304.0f), 7);
    plat::Menu* menu = screen_kit::addMenu(screen, 7, "backMenu");
    screen_kit::addButton(menu, "ri_back.png", kTopLeft, Point(486.0f, 300.0f), target, back, "backButton");
    m_backMenu = menu;
}

void RafflePot::removeCloudAndBack()
{
    // The loop runs over the addresses of the members so that it can clear them too: a removed
    // node may be gone, and its pointer must not be used again. A second call finds null and does
    // nothing.
    for (plat::Node** part : { &m_cloud, &m_backMenu }) {
        if (*part)
            (*part)->removeFromParentAndCleanup(true);
        *part = nullptr;
    }
}

plat::Dictionary* RafflePot::strings()
{
    if (!m_strings)
        m_strings = StringTable::tableOf(kStrings);
    return m_strings.get();
}

std::string RafflePot::text(const char* key)
{
    return StringTable::textIn(strings(), key);
}

void RafflePot::updateInfo()
{
    const UserProductData* product = UserData::sharedUserData()->getProductData();
    // The first label stands for all three, since addNumberBar makes them in one loop.
    if (!product || !m_counts[0])
        return;
    // Two ints of at most 11 characters, the slash and the end mark take 24 bytes, so 32 hold any
    // pair.
    char coins[32];
    std::snprintf(coins, sizeof coins, "%d/%d", product->getCoin(), product->getCoinMax());
    CCLabelHelper::UpdateLabelString(m_counts[0], coins);
    CCLabelHelper::UpdateLabelString(m_counts[1], countText(product->getSoul()).c_str());
    CCLabelHelper::UpdateLabelString(m_counts[2], countText(product->getSoulLampPlus()).c_str());
}

void RafflePot::toggleInfo(Info which)
{
    // The rows follow the Info enum, whose value is the index: SoulPlus is 2 and gives liuhe1 and
    // liuhe2. A new Info value needs a row here, or the index runs past the table.
    static const char* const kKeys[3][2] = { { "yuanhun1", "yuanhun2" }, { "jinghun1", "jinghun2" },
                                             { "liuhe1", "liuhe2" } };
    const auto index = static_cast<std::size_t>(which);
    screen_kit::toggleDetail(m_screen, m_detail, text(kKeys[index][0]).c_str(), text(kKeys[index][1]).c_str(), 7);
}

// Starts separate sequences that are matched by their delays alone, so a change to one time has to
// be carried into the others. The front sets the pace: it lifts at 0.3 s, is back by 2.3 s, starts
// the streaks at 2.8 s, leaves upwards from 5.3 to 5.8 s and ends at 6.5 s.
bool RafflePot::playCardDraw(int drawId, plat::Node* bottomBar, std::function<void()> end)
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Array* drawn = cards ? cards->getArCardGacha() : nullptr;
    // Checked before the first action runs, so a false return has moved nothing.
    if (!drawn || drawn->count() == 0 || !m_screen)
        return false;
    if (m_numberBar)
        m_numberBar->runAction(plat::MoveBy::create(0.3f, Point(0.0f, 94.0f)));
    if (bottomBar)
        bottomBar->runAction(plat::MoveBy::create(0.3f, Point(0.0f, -150.0f)));

    if (m_front) {
        // The callbacks hold a bare pointer to this pot, which must outlive the sequence. `end` is
        // copied into the last one, because the parameter is long gone when it runs.
        m_front->runAction(plat::Sequence::create({
            plat::DelayTime::create(0.3f),
            plat::MoveBy::create(0.5f, Point(0.0f, 40.0f)),
            plat::CallFunc::create([this] { showopenpot(); }),
            plat::CallFunc::create([this] { addexpup_particle(); }),
            plat::DelayTime::create(1.0f),
            plat::MoveBy::create(0.5f, Point(0.0f, -40.0f)),
            plat::DelayTime::create(0.5f),
            plat::CallFunc::create([this, drawId] { playGuangAni(drawId); }),
            plat::CallFunc::create([this] { showturnpot(); }),
            plat::DelayTime::create(2.5f),
            plat::MoveBy::create(0.5f, Point(0.0f, 400.0f)),
            plat::DelayTime::create(0.7f),
            plat::CallFunc::create([end] {
                if (end)
                    end();
                else
                    goToCardInfoUI();
            }),
        }));
    }
    // The wait of 2.8 + 2.5 = 5.3 s ends just as the front starts to rise, and these parts sink by
    // the same 400 points, so the pot opens in the middle.
    for (plat::Sprite* part : { m_back, m_shadow }) {
        if (part)
            part->runAction(plat::Sequence::create({ plat::DelayTime::create(2.8f), plat::DelayTime::create(2.5f),
                                                     plat::MoveBy::create(0.5f, Point(0.0f, -400.0f)) }));
    }
    if (m_chain) {
        plat::Animate* turn = chainTurn();
        plat::Animate* open = screen_kit::frameAnimation("pot_lian", 8, 0.1f);
        // Both animations are needed, or the chain does not move. The turn lasts 15 x 0.1 = 1.5 s,
        // so potturnsmall runs at 2.8 + 1.5 = 4.3 s.
        if (turn && open)
            m_chain->runAction(plat::Sequence::create({ plat::DelayTime::create(2.8f), turn,
                                                        plat::CallFunc::create([this] { potturnsmall(); }), open }));
    }
    // Start and end scale of each light; both grow to three times their start.
    const float lightScales[2][2] = { { 1.6f, 4.8f }, { 2.0f, 6.0f } };
    for (int i = 0; i < 2; ++i) {
        plat::Sprite* light = plat::Sprite::createWithSpriteFrameName("pot_light.png");
        if (!light)
            continue;
        light->setPosition(kCentre);
        light->setOpacity(0);
        light->setScale(lightScales[i][0]);
        if (i == 0)
            light->setRotation(30.0f);
        light->setName(i == 0 ? "light1" : "light2");
        m_screen->addChild(light, 3);
        // Stays at opacity 0 until the pot opens at 5.3 s, then grows and fades in at once for 1.2
        // s, ending at 6.5 s together with the front's sequence.
        light->runAction(plat::Sequence::create(
            { plat::DelayTime::create(5.3f), plat::Spawn::create({ plat::ScaleTo::create(1.2f, lightScales[i][1]),
                                                                   plat::FadeIn::create(1.2f) }) }));
    }
    return true;
}

void RafflePot::showopenpot()
{
    SoundMgr::sharedSoundMgr()->openpotSound();
}

void RafflePot::addexpup_particle()
{
    if (m_screen)
        addParticles(m_screen, "lz_mon_expup.plist", Point(320.0f, 560.0f), 2);
}

const char* RafflePot::streakPicture(int drawId)
{
    return drawId == 1 ? "raffle/suolian.png" : "raffle/suolian2.png";
}

void RafflePot::playGuangAni(int drawId)
{
    if (!m_screen)
        return;
    int number = 0;
    for (const Streak& streak : kStreaks) {
        plat::Sprite* sprite = screen_kit::addPicture(m_screen, streakPicture(drawId), Point(0.5f, 0.5f),
                                                      streak.start, -1);
        // Counted before the check so that a name keeps to its table row: without the first
        // picture, the second is still streak2.
        ++number;
        if (!sprite)
            continue;
        sprite->setName("streak" + std::to_string(number));
        sprite->setRotation(streak.rotation);
        sprite->setScale(streak.scale);
        // Place returns the streak to its start in one step, so the next move begins there again
        // and the streak does not drift away. The loop has no end of its own.
        sprite->runAction(plat::RepeatForever::create(
            plat::Sequence::create({ plat::MoveBy::create(0.5f, streak.move), plat::Place::create(streak.start) })));
    }
}

void RafflePot::showturnpot()
{
    SoundMgr::sharedSoundMgr()->turnpotSound();
}

void RafflePot::potturnsmall()
{
    if (m_chain)
        m_chain->setScale(2.0f);
}

void RafflePot::goToCardInfoUI()
{
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    plat::Array* drawn = cards ? cards->getArCardGacha() : nullptr;
    // An empty list, an entry of another type or a missing card ID ends here without a scene
    // change.
    const auto* first = drawn && drawn->count() > 0 ? dynamic_cast<CardGachaData*>(drawn->objectAtIndex(0)) : nullptr;
    if (!first || !first->getCardID())
        return;
    cards->setTempCardIndex(0);
    SceneMgr::goCardInfoUIWhiteScene(first->getCardID()->getCString(), first->getCardStatus(), 4);
}
