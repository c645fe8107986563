#include "screens/cards/CardLists.h"

#include "data/player/CardComposeData.h"
#include "data/player/CardData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace card_lists {

namespace {

std::vector<std::string> textsOf(const plat::Array* array)
{
    std::vector<std::string> texts;
    for (unsigned int i = 0; array && i < array->count(); ++i) {
        if (const auto* text = dynamic_cast<const plat::String*>(array->objectAtIndex(i)))
            texts.push_back(text->getString());
    }
    return texts;
}

bool holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The entry at `index`, or "" when the index is outside the list.
std::string entryAt(const std::vector<std::string>& entries, int index)
{
    return index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(index)] : std::string();
}

// The card type the current compose formula asks for in the current slot;
// 0 without a formula or with a slot index out of range.
int composeType(const UserPictureData& cards)
{
    const plat::Dictionary* formulas = UserData::sharedUserData()->getDtComposeData();
    const auto* formula = formulas ? formulas->objectForKeyAs<CardComposeData>(std::to_string(cards.getTempFormulaID()))
                                   : nullptr;
    if (!formula || !formula->getMix_src())
        return 0;
    std::vector<std::string> types;
    std::stringstream parts(formula->getMix_src()->getString());
    for (std::string part; std::getline(parts, part, ',');)
        types.push_back(part);
    const std::string type = entryAt(types, cards.getTempComposeIndex());
    return type.empty() ? 0 : std::atoi(type.c_str());
}

}  // namespace

bool isEmptySlot(const std::string& entry)
{
    return entry.empty() || entry == "-1" || entry == "0";
}

std::string slotCard()
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!cards)
        return std::string();
    const std::string entry = entryAt(textsOf(cards->getArTempTroop()), cards->getTroopIndex());
    const plat::Dictionary* owned = cards->getDtCards();
    if (isEmptySlot(entry) || !owned || !owned->objectForKeyAs<CardData>(entry))
        return std::string();
    return entry;
}

std::vector<std::string> forViewType(int viewType, bool switchOn)
{
    std::vector<std::string> list;
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    if (!owned)
        return list;
    const auto record = [owned](const std::string& uid) { return owned->objectForKeyAs<CardData>(uid); };
    const std::vector<std::string> troop = textsOf(cards->getArTroop());
    std::vector<std::string> keys = owned->keys();
    std::reverse(keys.begin(), keys.end());

    switch (viewType) {
    case kMainCard: {
        if (switchOn) {
            // The troop, but only its entries that name an owned card.
            for (const std::string& uid : troop) {
                if (!isEmptySlot(uid) && record(uid))
                    list.push_back(uid);
            }
            return list;
        }
        const std::vector<std::string> materials = textsOf(cards->getArAnnexSub());
        for (const std::string& uid : keys) {
            if (record(uid) && !holds(materials, uid))
                list.push_back(uid);
        }
        return list;
    }
    case kMaterials:
    case kSale: {
        const std::string main = cards->getMainUID() ? cards->getMainUID()->getString() : std::string();
        for (const std::string& uid : keys) {
            const CardData* card = record(uid);
            if (!card || card->getTypeID() == kKeptType || holds(troop, uid))
                continue;
            if (viewType == kMaterials && uid == main)
                continue;
            if (!switchOn && card->getSpiritRare() > 2)
                continue;
            list.push_back(uid);
        }
        return list;
    }
    case kTroopSlot: {
        const std::vector<std::string> slots = textsOf(cards->getArTempTroop());
        const int index = cards->getTroopIndex();
        std::set<int> taken;
        for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
            if (i == index || isEmptySlot(slots[static_cast<std::size_t>(i)]))
                continue;
            if (const CardData* card = record(slots[static_cast<std::size_t>(i)]))
                taken.insert(card->getTypeID());
        }
        const std::string own = slotCard();
        for (const std::string& uid : keys) {
            const CardData* card = record(uid);
            if (card && uid != own && !taken.count(card->getTypeID()))
                list.push_back(uid);
        }
        return list;
    }
    case kComposeSlot: {
        const int type = composeType(*cards);
        if (type == 0)
            return list;
        for (const std::string& uid : keys) {
            const CardData* card = record(uid);
            if (card && card->getTypeID() == type && !holds(troop, uid))
                list.push_back(uid);
        }
        return list;
    }
    default:
        return list;
    }
}

bool togglePick(std::vector<std::string>& picked, const std::string& uid)
{
    auto found = std::find(picked.begin(), picked.end(), uid);
    if (found != picked.end()) {
        picked.erase(found);
        return true;
    }
    if (picked.size() >= kMaxSelected)
        return false;
    picked.push_back(uid);
    return true;
}

}  // namespace card_lists
