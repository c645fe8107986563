/*
 * Builds one side's line-up for the opening seconds of a battle replay and schedules its
 * departure. create gives an empty transparent layer; initWithPlayerType must follow, since the
 * side it stores picks the troop, the frame picture and the positions. The layer is then filled
 * either with a troop's leader, slot frames and heads or with a boss picture. The exits are queued
 * as actions while the pictures are built, so no later call is needed, and the slots and heads are
 * found again by tag when their time is up.
 */
#include "screens/combat/FightEmBattleLayer.h"

#include "data/fight/BattleMgr.h"
#include "data/fight/bossTroop.h"
#include "data/fight/playerCardDetail.h"
#include "data/fight/playerTroop.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"

#include <string>

namespace {

using plat::Point;

constexpr const char* kCardArchive = "monpic.zip";
constexpr const char* kHeadArchive = "headicon.zip";
constexpr int kBehemoth = 2;

// Joins the parts into an archive entry name: prefix mon, picture 12 and status 3 give
// mon12_3.png.
std::string pictureName(const char* prefix, int picture, int status)
{
    return prefix + std::to_string(picture) + "_" + std::to_string(status) + ".png";
}

}  // namespace

FightEmBattleLayer* FightEmBattleLayer::create()
{
    auto* layer = new FightEmBattleLayer;
    return plat::finishCreate(layer, layer->init());
}

bool FightEmBattleLayer::init()
{
    return initWithColor(plat::Color4B(0, 0, 0, 0), 640.0f, 380.0f);
}

FightEmBattleLayer* FightEmBattleLayer::initWithPlayerType(int type)
{
    // Stored before either build runs, because positions and frame names are worked out from it. A
    // second call would add a second set of pictures, as nothing clears the first.
    m_type = type;
    // A boss replaces the troop only on side 2; side 1 shows its troop even in a boss fight.
    if (type == 2 && BattleMgr::shareBattleMgr()->getBoss())
        initUIForBoss();
    else
        initUI();
    return this;
}

void FightEmBattleLayer::addHalves(float y)
{
    const float duration[2] = { 0.51f, 0.5f };
    const char* halves[2] = { "fight/embbg.png", "fight/embbg2.png" };
    for (int i = 0; i < 2; ++i) {
        plat::Sprite* half = screen_kit::addPicture(this, halves[i], Point(0.0f, 0.0f), Point(0.0f, y), 0);
        if (!half)
            continue;
        half->setName(i == 0 ? "leftHalf" : "rightHalf");
        const float width = half->getContentSize().width;
        // Each half ends its own width plus 50 away from where it stands: with a width of 640 the
        // left half goes to -690 and the right one, starting at 0, to 690.
        const float to = i == 0 ? -width - 50.0f : half->getPosition().x + width + 50.0f;
        half->runAction(plat::Sequence::create(
            { plat::DelayTime::create(kShownSeconds), plat::MoveTo::create(duration[i], Point(to, y)) }));
    }
}

void FightEmBattleLayer::leaveAfterShown(plat::Node* picture, bool withCards)
{
    if (!picture)
        return;
    if (withCards) {
        // The cards are removed before the fade starts, so slots and heads vanish at once while
        // the leader takes another 0.3 s.
        picture->runAction(plat::Sequence::create({ plat::DelayTime::create(kShownSeconds),
                                                    plat::CallFunc::create(this, &FightEmBattleLayer::fadeSprCard),
                                                    plat::FadeOut::create(0.3f) }));
    } else {
        picture->runAction(
            plat::Sequence::create({ plat::DelayTime::create(kShownSeconds), plat::FadeOut::create(0.3f) }));
    }
}

void FightEmBattleLayer::initUI()
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    playerTroop* troop = m_type == 1 ? fight->getPlayer1() : fight->getPlayer2();
    addHalves(m_type == 1 ? 0.0f : 16.0f);
    BaseData* tables = BaseData::shareBaseData();

    plat::Sprite* leader = nullptr;
    if (troop) {
        const int picture = tables->getSpiritPicByID(troop->getIconID());
        leader = screen_kit::addArchivePicture(this, kCardArchive,
                                               pictureName("mon", picture, troop->getIconStatus()).c_str(),
                                               Point(0.5f, 0.5f), positionForIconSpr(), 1);
    }
    if (leader) {
        leader->setScale(0.65f);
        leader->setName("leader");
    }

    const std::string slot = "f_iconbg" + std::to_string(m_type) + ".png";
    for (int i = 0; i < kSlots; ++i) {
        if (plat::Sprite* frame = screen_kit::addFrame(this, slot.c_str(), Point(0.0f, 1.0f), playerCardPosAtIndex(i), 1))
            frame->setTag(kSlotTag + i);
    }
    plat::Array* cards = troop ? troop->getArCards() : nullptr;
    const int count = cards ? static_cast<int>(cards->count()) : 0;
    for (int i = 0; i < count && i < kSlots; ++i) {
        auto* card = dynamic_cast<playerCardDetail*>(cards->objectAtIndex(static_cast<unsigned int>(i)));
        // An entry of another type leaves its slot empty; later heads keep their own index.
        if (!card)
            continue;
        const std::string head = pictureName("head", card->getPid(), card->getStatus());
        if (plat::Sprite* sprite = screen_kit::addArchivePicture(this, kHeadArchive, head.c_str(), Point(0.0f, 1.0f),
                                                                 playerCardPosAtIndex(i), 2)) {
            sprite->setScale(0.75f);
            sprite->setTag(kHeadTag + i);
        }
    }
    // The leader carries the timed removal of slots and heads. Without one the layer runs it
    // itself, otherwise they would stay on screen.
    if (leader)
        leaveAfterShown(leader, true);
    else
        runAction(plat::Sequence::create({ plat::DelayTime::create(kShownSeconds),
                                           plat::CallFunc::create(this, &FightEmBattleLayer::fadeSprCard) }));
}

void FightEmBattleLayer::initUIForBoss()
{
    addHalves(16.0f);
    bossTroop* boss = BattleMgr::shareBattleMgr()->getBoss();
    plat::Sprite* picture = nullptr;
    if (boss && boss->getBossType() == kBehemoth) {
        UserBehemothData* behemoths = UserData::sharedUserData()->getBehemothData();
        const plat::String* uid = behemoths ? behemoths->getCurFightUID() : nullptr;
        BehemothInfoData* record = uid ? behemoths->getBehemoth(uid->getString()) : nullptr;
        const plat::String* path = record ? record->getBeast_image_path() : nullptr;
        // A server text: an entry of the archive only, never a path.
        picture = screen_kit::addArchivePictureNamed(this, kCardArchive, "mon", path ? path->getCString() : nullptr,
                                                     ".png", Point(0.5f, 0.5f), Point(320.0f, 200.0f), 1);
    } else if (boss && boss->getBCard()) {
        playerCardDetail* card = boss->getBCard();
        picture = screen_kit::addArchivePicture(this, kCardArchive,
                                                pictureName("mon", card->getPid(), card->getStatus()).c_str(),
                                                Point(0.5f, 0.5f), Point(320.0f, 200.0f), 1);
    }
    if (!picture)
        return;
    picture->setName("leader");
    picture->setScale(boss->getBossType() == 1 ? 0.65f : 0.75f);
    leaveAfterShown(picture, false);
}

void FightEmBattleLayer::fadeSprCard()
{
    // Slot tags 101 to 106 and head tags 107 to 112 form one unbroken range, so a single loop
    // covers both; a change to kSlots or a tag base must keep them adjacent. The inner loop
    // repeats until a tag is gone, in case several children share it.
    for (int tag = kSlotTag; tag < kHeadTag + kSlots; ++tag) {
        while (plat::Node* child = getChildByTag(tag))
            child->removeFromParent();
    }
}

plat::Point FightEmBattleLayer::positionForIconSpr() const
{
    return m_type == 1 ? Point(400.0f, 200.0f) : Point(200.0f, 200.0f);
}

// The second row starts again at the first row's x: on side 1 index 0 and index 3 both give 10 (98
// x 3 - 284), on side 2 both give 346 (98 x 3 + 52). Columns are 98 apart and rows 100.
plat::Point FightEmBattleLayer::playerCardPosAtIndex(int index) const
{
    const float i = static_cast<float>(index);
    const bool top = index < 3;
    float x = 0.0f;
    if (m_type == 1)
        x = top ? 98.0f * i + 10.0f : 98.0f * i - 284.0f;
    else
        x = top ? 98.0f * i + 346.0f : 98.0f * i + 52.0f;
    return Point(x, top ? 340.0f : 240.0f);
}
