/*
 * Turns the player's reward text into a grid of day cells and holds the pop-up open until today's
 * mark has been animated. Creation loads the sheet, builds the cells and the mark, and then starts
 * swallowing touches. Closing hangs on m_canClose: initUI sets it when there is no mark to
 * animate, otherwise aniFinished does at the end of playAni. Nothing in the class calls playAni,
 * so whoever shows the pop-up with a mark has to, or it stays open.
 */
#include "screens/social/SignInLayer.h"

#include "BuildConfig.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/utility/UnzipFile.h"
#include "data/fight/FightLogText.h"
#include "data/player/UserData.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/social/SignInLayerDelegate.h"
#include "screens/common/ScreenKit.h"

#include <string>
#include <string_view>

namespace {

using plat::Point;

constexpr const char* kFlagFrame = "signin_flag.png";
constexpr const char* kFont = "Helvetica-Bold";
// These steps place both the cells and today's mark, so the two stay aligned when a value changes.
constexpr int kDaysPerRow = 5;
constexpr float kColumnStep = 120.0f;
constexpr float kRowStep = 116.0f;

// The pieces between commas, empty ones kept so that each day keeps its place.
std::vector<std::string_view> piecesOf(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        // "1,,3" gives "1", "" and "3", and a trailing comma adds an empty last piece. The pieces
        // are views into the text, which must outlive them.
        const std::size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return pieces;
        start = comma + 1;
    }
}

}  // namespace

SignInLayer* SignInLayer::createWithColor(const plat::Color4B& colour)
{
    auto* layer = new SignInLayer;
    return plat::finishCreate(layer, layer->initWithSignInColor(colour));
}

bool SignInLayer::initWithSignInColor(const plat::Color4B& colour)
{
    if (!initWithColor(colour))
        return false;
    initTexture();
    initUI();
    screen_kit::swallowAllTouches(this, kTouchPriority);
    return true;
}

SignInLayer::~SignInLayer()
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kSheet);
}

std::vector<SignInLayer::DayReward> SignInLayer::parseRewards(const char* text)
{
    std::vector<DayReward> days;
    if (!text || !*text)
        return days;
    const std::vector<std::string_view> pieces = piecesOf(text);
    // Needs both halves of a pair: "5001,2,7" gives one day with id 5001 and count 2, and the 7 is
    // left out.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        DayReward day;
        // The id may already be written when the count fails to read, so the whole day is reset.
        // It is still added, since dropping it would shift each later day by one.
        if (!FightLogText::readInt(pieces[i], day.id) || !FightLogText::readInt(pieces[i + 1], day.count))
            day = DayReward();
        days.push_back(day);
    }
    return days;
}

void SignInLayer::initTexture()
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
}

void SignInLayer::initUI()
{
    if (plat::Sprite* background = plat::Sprite::create("qiandao/signin_bg.png")) {
        background->setAnchorPoint(Point(0.0f, 1.0f));
        background->setPosition(Point(0.0f, 960.0f));
        addChild(background, 0);
    }
    if (plat::Sprite* title = plat::Sprite::createWithSpriteFrameName("signin_title.png")) {
        title->setAnchorPoint(Point(0.0f, 1.0f));
        title->setPosition(Point(160.0f, 946.0f));
        addChild(title, 0);
    }

    UserData* user = UserData::sharedUserData();
    const plat::String* rewardText = user->getSignInReward();
    const std::vector<DayReward> days = parseRewards(rewardText ? rewardText->getCString() : nullptr);
    const int today = user->getSignInDay();
    // The index starts at 0 and the day at 1. Only days before today get the fixed signed mark;
    // today's is added separately below. A cell that can't be made leaves a gap without moving the
    // others.
    for (std::size_t a = 0; a < days.size(); ++a) {
        const int index = static_cast<int>(a);
        plat::Node* cell = iconSprWithItemID(days[a].id, days[a].count, index + 1 < today, index + 1);
        if (!cell)
            continue;
        // Day 7 has index 6, so column 1 and row 1, which gives x 198 and y 688.
        cell->setPosition(Point(static_cast<float>(index % kDaysPerRow) * kColumnStep + 78.0f,
                                804.0f - static_cast<float>(index / kDaysPerRow) * kRowStep));
        cell->setName("day" + std::to_string(index + 1));
        addChild(cell, 1);
    }

    // Today has no cell to mark, which is also the case whenever the reward text is empty, so the
    // first touch may close the pop-up.
    if (today < 1 || today > static_cast<int>(days.size())) {
        m_canClose = true;
        return;
    }
    // Lies 30 to the right of and 30 below the position of today's cell: for day 7 that is (228,
    // 658).
    m_todayPosition = Point(static_cast<float>((today - 1) % kDaysPerRow) * kColumnStep + 108.0f,
                            774.0f - static_cast<float>((today - 1) / kDaysPerRow) * kRowStep);
    m_todayFlag = plat::Sprite::createWithSpriteFrameName(kFlagFrame);
    if (!m_todayFlag) {
        // Without the mark playAni returns early and aniFinished is never reached, so closing must
        // be allowed here.
        m_canClose = true;
        return;
    }
    m_todayFlag->setPosition(m_todayPosition);
    m_todayFlag->setName("todayFlag");
    addChild(m_todayFlag.get(), 3);
}

plat::Node* SignInLayer::iconSprWithItemID(int rewardId, int count, bool isSigned, int day)
{
    plat::Sprite* cell = plat::Sprite::createWithSpriteFrameName("signin_icon.png");
    if (!cell)
        return nullptr;
    const plat::Size size = cell->getContentSize();
    const Point centre(size.width / 2.0f, size.height / 2.0f);

    plat::LabelTTF* number = CCLabelHelper::labelWithString(std::to_string(day).c_str(), kFont, 40.0f, centre, 1.0f,
                                                            { 255, 255, 0 }, { 0, 0, 0 }, Point(0.5f, 0.5f));
    // Half transparent and at the lowest order, so the number stays in the background behind the
    // reward.
    number->setOpacity(150);
    number->setName("dayNumber");
    cell->addChild(number, 0);

    // Stays null for ids below 1. At the border, 5000 looks for "head5000_1.png" and 5001 for
    // "5001.png".
    plat::Texture2D* picture = nullptr;
    if (rewardId > 5000)
        picture = UnzipFile::addImage("itemicon.zip", (std::to_string(rewardId) + ".png").c_str(),
                                      BuildConfig::kArchivePassword);
    else if (rewardId >= 1)
        picture = UnzipFile::addImage("headicon.zip", ("head" + std::to_string(rewardId) + "_1.png").c_str(),
                                      BuildConfig::kArchivePassword);
    if (plat::Sprite* reward = plat::Sprite::createWithTexture(picture)) {
        reward->setPosition(centre);
        reward->setScale(0.7f);
        reward->setName("reward");
        cell->addChild(reward, 1);
    }

    // A single reward shows no number, and neither does the 0 of a day that could not be read.
    if (count > 1) {
        plat::LabelTTF* amount = CCLabelHelper::labelWithString(std::to_string(count).c_str(), kFont, 24.0f,
                                                                Point(size.width / 2.0f, 12.0f), 1.0f,
                                                                { 255, 255, 255 }, { 0, 0, 0 }, Point(0.5f, 0.5f));
        amount->setName("count");
        cell->addChild(amount, 2);
    }
    if (isSigned) {
        if (plat::Sprite* mark = plat::Sprite::createWithSpriteFrameName(kFlagFrame)) {
            mark->setAnchorPoint(Point(0.0f, 1.0f));
            mark->setPosition(Point(52.0f, size.height - 52.0f));
            mark->setName("signed");
            cell->addChild(mark, 2);
        }
    }
    return cell;
}

void SignInLayer::playAni()
{
    if (!m_todayFlag)
        return;
    // Runs for 3.6 seconds in all (1 + 0.3 + 0.3 + 2) before aniFinished allows closing; touches
    // that end earlier are ignored.
    m_todayFlag->runAction(plat::Sequence::create({
        plat::DelayTime::create(1.0f),
        plat::ScaleTo::create(0.3f, 2.0f),
        plat::ScaleTo::create(0.3f, 1.0f),
        plat::DelayTime::create(2.0f),
        plat::CallFunc::create(this, &SignInLayer::aniFinished),
    }));
}

void SignInLayer::aniFinished()
{
    m_canClose = true;
}

bool SignInLayer::onTouchBegan(plat::Touch*)
{
    // Claims the touch, without which onTouchEnded would not be called for it.
    return true;
}

void SignInLayer::onTouchEnded(plat::Touch*)
{
    if (!m_canClose)
        return;
    // Cleared first so that another touch ending can't notify the delegate a second time.
    m_canClose = false;
    // The delegate is a plain pointer the layer doesn't own, so it must still exist at this point
    // or have been set to null.
    if (m_delegate)
        m_delegate->loginInBoardShow();
    // Comes last because leaving the parent may destroy the layer, after which no member may be
    // used.
    removeFromParent();
}
