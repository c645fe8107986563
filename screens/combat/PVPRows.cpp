/*
 * Places the labels and frames that the PvP list screens share on a screen or row passed in by the
 * caller. Captions come from a string table the caller supplies, numbers from the player's data or
 * the Player struct, and the new nodes become children of the given node. The pointers handed back
 * let a screen refresh the nodes later.
 */
#include "screens/combat/PVPRows.h"

#include "Classes/Common/CCLabelHelper.h"
#include "data/player/UserData.h"
#include "data/player/UserFightData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

namespace pvp_rows {

namespace {

using plat::Point;

const Point kTopLeft(0.0f, 1.0f);

// A null name leaves the label unnamed, as the fixed captions are; the values get names so they
// can be found.
plat::LabelTTF* addText(plat::Node* parent, const std::string& text, const char* font, float size, const Point& at,
                        const Point& anchor, const char* name)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), font, size, at, { 255, 255, 255 }, anchor);
    if (name)
        label->setName(name);
    parent->addChild(label, 2);
    return label;
}

}  // namespace

BCPanel addBCPanel(plat::Node* screen)
{
    BCPanel panel;
    screen_kit::addFrame(screen, "bi_bccbg.png", kTopLeft, Point(74.0f, 66.0f), 1);
    panel.bar = screen_kit::makeBar("info/bi_bcbar.png", Point(80.0f, 62.0f));
    // The bar may be missing; panel.bar is then null while the label is still made, so users of
    // the panel must allow for a null bar.
    if (panel.bar) {
        panel.bar->setPercentage(static_cast<float>(screen_kit::powerPercent()));
        panel.bar->setName("bcBar");
        screen->addChild(panel.bar, 1);
    }
    panel.label = CCLabelHelper::labelWithString(screen_kit::powerText().c_str(), "MINIZBHJ.ttf", 32.0f,
                                                 Point(194.0f, 70.0f), 1.0f, { 255, 255, 255 }, { 0, 0, 0 },
                                                 Point(0.5f, 1.0f));
    panel.label->setName("bcLabel");
    screen->addChild(panel.label, 2);
    screen_kit::addFrame(screen, "bi_bc.png", kTopLeft, Point(2.0f, 98.0f), 2);
    return panel;
}

plat::LabelTTF* addFightCost(plat::Node* screen)
{
    // A cost of 10 reads -10; without fight data it reads -0.
    UserFightData* fight = UserData::sharedUserData()->getFightData();
    plat::LabelTTF* cost = CCLabelHelper::labelWithString(("-" + std::to_string(fight ? fight->getBcCost() : 0)).c_str(),
                                                          "MINIZBHJ.ttf", 24.0f, Point(602.0f, 16.0f), 1.0f,
                                                          { 255, 255, 255 }, { 0, 0, 0 }, Point(0.5f, 0.0f));
    cost->setName("fightCost");
    screen->addChild(cost, 2);
    return cost;
}

// Both a null table and a missing key give an empty text, so a row still shows its numbers when
// captions are absent.
std::string caption(const plat::Dictionary* strings, const char* key)
{
    const plat::String* text = strings ? strings->objectForKeyAs<plat::String>(key) : nullptr;
    return text ? text->getString() : std::string();
}

// Heights and the level's place come from the caller, so each screen can arrange its rows; the x
// positions of the rest are fixed. With level 12 the text is 12 followed by the levelFlag caption,
// and 3 friends of at most 20 read 3/20.
void addPlayer(plat::Node* cell, const plat::Dictionary* strings, const Player& player, float nicknameY,
               const plat::Point& levelAt, const plat::Point& levelAnchor, float friendsY, float cardsY)
{
    screen_kit::addPlayerHead(cell, player.iconId, Point(0.0f, 0.0f), Point(18.0f, 18.0f), 1);
    addText(cell, player.nickname, "Helvetica-Bold", 22.0f, Point(222.0f, nicknameY), Point(0.0f, 0.0f), "nickname");
    addText(cell, std::to_string(player.level) + caption(strings, "levelFlag"), "MINIZBHJ", 22.0f, levelAt, levelAnchor,
            "level");
    addText(cell, caption(strings, "friendNum"), "MINIZBHJ", 24.0f, Point(172.0f, friendsY), Point(0.0f, 0.0f), nullptr);
    addText(cell, std::to_string(player.friends) + "/" + std::to_string(player.friendsMax), "MINIZBHJ", 24.0f,
            Point(304.0f, friendsY), Point(0.0f, 0.0f), "friends");
    addText(cell, caption(strings, "lbTimeFlag"), "MINIZBHJ", 24.0f, Point(172.0f, cardsY), Point(0.0f, 0.0f), nullptr);
    addText(cell, std::to_string(player.cards) + "/" + std::to_string(player.cardsMax), "MINIZBHJ", 24.0f,
            Point(304.0f, cardsY), Point(0.0f, 0.0f), "cards");
}

}  // namespace pvp_rows
