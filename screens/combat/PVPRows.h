#pragma once

#include "platform/base/Point.h"

#include <string>

namespace plat {
class Dictionary;
class LabelTTF;
class Node;
class ProgressTimer;
}  // namespace plat

// What the PvP opponent list and fight record lay out alike: the BC panel
// under the list and the challenger's head and counts on a row.
namespace pvp_rows {

constexpr const char* kStrings = "font/pvp_strings.xml";

struct BCPanel {
    plat::ProgressTimer* bar = nullptr;
    plat::LabelTTF* label = nullptr;
};
// The BC frame, bar, label and icon at the list screens' places.
BCPanel addBCPanel(plat::Node* screen);
// The fight's BC cost "-%d" under the fight button.
plat::LabelTTF* addFightCost(plat::Node* screen);

// A player of a row: head card, nickname, level and the two counts.
struct Player {
    int iconId = 0;
    std::string nickname;
    int level = 0;
    int friends = 0;
    int friendsMax = 0;
    int cards = 0;
    int cardsMax = 0;
};
// The head (18, 18), the nickname at (222, y), the level ending at
// levelCorner (anchored by levelAnchor) and the counts at `friendsY` and
// `cardsY`, captions at x 172 and values at x 304.
void addPlayer(plat::Node* cell, const plat::Dictionary* strings, const Player& player, float nicknameY,
               const plat::Point& levelAt, const plat::Point& levelAnchor, float friendsY, float cardsY);

// A caption of the table, "" when absent.
std::string caption(const plat::Dictionary* strings, const char* key);

}  // namespace pvp_rows
