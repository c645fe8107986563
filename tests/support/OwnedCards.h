#pragma once

#include "data/player/CardData.h"
#include "data/player/UserPictureData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"

#include <string>

namespace testing_support {

// A card the player owns: `type` at `level` of `maxLevel`, skill level 1,
// kept in `cards` under `uid`.
inline CardData* addOwnedCard(UserPictureData* cards, const std::string& uid, int type, int level, int maxLevel)
{
    CardData* card = CardData::create();
    card->setUiD(plat::String::create(uid));
    card->setTypeID(type);
    card->setLevel(level);
    card->setMaxLevel(maxLevel);
    card->setSkillLevel(1);
    cards->getDtCards()->setObject(card, uid);
    return card;
}

// What `after` was before an annex: a copy, kept where the annex's result
// reads it, for the test to give other values.
inline CardData* addCardBefore(UserPictureData* cards, const CardData* after)
{
    CardData* copy = CardData::createCopy(after);
    cards->getArCardAnnexBeforeForGacha()->addObject(copy);
    return copy;
}

}  // namespace testing_support
