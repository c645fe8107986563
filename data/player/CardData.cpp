/*
 * Keeps one card's own state and works out its statistics from the shared tables. Blocks and
 * copies are written through the setters, and each statistic is looked up or computed on every
 * call, so nothing needs refreshing after a card is overwritten in place. Attack and hit points
 * share one growth formula, and skill name and description share one lookup from card type to
 * skill entry.
 */
#include "data/player/CardData.h"

#include "data/tables/BaseData.h"
#include "platform/base/Dictionary.h"
#include "game_block.pb.h"

#include <climits>
#include <string>

CardData* CardData::create()
{
    auto* record = new CardData;
    return plat::finishCreate(record, record->init());
}

bool CardData::init()
{
    return true;
}

CardData* CardData::createWithBlock(const google::protobuf::card_info_block& block)
{
    CardData* card = create();
    card->fillWithBlock(block);
    return card;
}

CardData* CardData::createCopy(const CardData* card)
{
    CardData* copy = create();
    if (!card)
        return copy;
    // Both cards now point to the same uid String: setUiD on one leaves the other alone, but
    // editing the text in place would change both.
    copy->setUiD(card->getUiD());
    copy->setTypeID(card->getTypeID());
    copy->setLevel(card->getLevel());
    copy->setExp(card->getExp());
    copy->setSkillLevel(card->getSkillLevel());
    copy->setMaxLevel(card->getMaxLevel());
    copy->setFindTime(card->getFindTime());
    copy->setMulti_Num(card->getMulti_Num());
    copy->setStartTime(card->getStartTime());
    copy->setEndTime(card->getEndTime());
    // The copy gets an array of its own, so adding or removing equipment there does not touch the
    // source card. A null list stays null.
    copy->setArEquipments(card->getArEquipments() ? plat::Array::createWithArray(card->getArEquipments()) : nullptr);
    return copy;
}

bool CardData::CIDless(plat::Object* first, plat::Object* second)
{
    auto* a = dynamic_cast<plat::String*>(first);
    auto* b = dynamic_cast<plat::String*>(second);
    static const std::string empty;
    // This is text order, not number order: "10" comes before "9". Equal uids give false, as a
    // sort comparator must.
    return (a ? a->getString() : empty).compare(b ? b->getString() : empty) < 0;
}

void CardData::fillWithBlock(const google::protobuf::card_info_block& block)
{
    setUiD(plat::String::create(block.cardid()));
    setTypeID(static_cast<int>(block.cardtype()));
    setLevel(static_cast<int>(block.level_now()));
    setExp(static_cast<int>(block.cardexp()));
    setSkillLevel(static_cast<int>(block.skill_level()));
    setMaxLevel(static_cast<int>(block.level_max()));
    setFindTime(static_cast<std::int32_t>(block.find_time()));
    // An absent field is written as 0 rather than skipped, since this fill also overwrites owned
    // cards and an old value must not survive. The two times below follow the same rule.
    setMulti_Num(block.has_multi_num() ? static_cast<int>(block.multi_num()) : 0);
    setStartTime(block.has_multi_start_time() ? static_cast<std::int32_t>(block.multi_start_time()) : 0);
    setEndTime(block.has_multi_end_time() ? static_cast<std::int32_t>(block.multi_end_time()) : 0);
    // A card without equipment holds null, not an empty array, so readers must check
    // getArEquipments before looping.
    if (block.equipment_uid_size() == 0) {
        setArEquipments(nullptr);
        return;
    }
    plat::Array* equipments = plat::Array::createWithCapacity(static_cast<std::size_t>(block.equipment_uid_size()));
    for (std::uint32_t uid : block.equipment_uid())
        equipments->addObject(plat::String::createWithNumber(uid));
    setArEquipments(equipments);
}
namespace {

plat::Dictionary* entryOf(plat::Dictionary* table, int id)
{
    return table ? table->objectForKeyAs<plat::Dictionary>(id) : nullptr;
}

// Stops at the int limits, where a plain cast of a larger value would give an unrelated number.
int clampToInt(long long value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// Base value plus the first growth per level below the first cap and the
// second growth per level above it.
int grownValue(int level, long long firstCap, long long base, long long firstUp, long long secondUp)
{
    long long value = base;
    // With first cap 40, base 100 and growths 5 and 8, level 10 gives 100 + 5 * 9 = 145 and level
    // 50 gives 100 + 5 * 39 + 8 * 10 = 375. At level 40 both branches give 295, so the curve has
    // no jump at the cap.
    if (level < firstCap)
        value += firstUp * (level - 1LL);
    else
        value += firstUp * (firstCap - 1) + secondUp * (level - firstCap);
    return clampToInt(value);
}

const table_rows::Spirit* spiritOf(int typeId)
{
    return BaseData::shareBaseData()->getSpiritRow(typeId);
}

// The skill table entry of a card type's skill, or null.
plat::Dictionary* skillEntry(int typeId)
{
    BaseData* tables = BaseData::shareBaseData();
    const int skill = tables->getSpiritSkillByID(typeId);
    // A skill id below 1 means that the type has no skill, so the skill table is not searched.
    return skill < 1 ? nullptr : entryOf(tables->getdtSkillDatas(), skill);
}

}  // namespace

int CardData::getSpiritAtk() const
{
    const table_rows::Spirit* spirit = spiritOf(m_TypeID);
    return spirit ? grownValue(m_Level, spirit->levelMax1, spirit->atk, spirit->atkUp1, spirit->atkUp2) : -1;
}

int CardData::getSpiritHP() const
{
    const table_rows::Spirit* spirit = spiritOf(m_TypeID);
    return spirit ? grownValue(m_Level, spirit->levelMax1, spirit->hp, spirit->hpUp1, spirit->hpUp2) : -1;
}

int CardData::getSpiritStatus() const
{
    return BaseData::shareBaseData()->getStatusByID(m_TypeID, m_Level);
}

int CardData::getSpiritLevelUp() const
{
    const table_rows::Spirit* spirit = spiritOf(m_TypeID);
    // One raise is ten levels: a second cap of 60 with MaxLevel 40 leaves 2. The division drops a
    // remainder, so MaxLevel 45 leaves 1.
    return spirit ? clampToInt((static_cast<long long>(spirit->levelMax2) - m_MaxLevel) / 10) : 0;
}

int CardData::getSpiritExpRate() const
{
    const BaseData* tables = BaseData::shareBaseData();
    const table_rows::CardExp* row = tables->getCardExpRow(m_Level);
    if (!row)
        return 0;
    const long long high = row->exp;
    // A level from the server at the lowest int has no row below it.
    const table_rows::CardExp* below = m_Level > INT_MIN ? tables->getCardExpRow(m_Level - 1) : nullptr;
    // The row below marks where the present level starts; without one, as for the lowest level in
    // the table, the span starts at 0.
    const long long low = below ? below->exp : 0;
    // Equal totals would make the division below divide by zero.
    if (high < 1 || high == low)
        return 0;
    // With totals 100 below and 300 at this level, 150 experience gives (150 - 100) * 100 / 200 =
    // 25. The result is not held to 0 to 100: 350 experience gives 125.
    return clampToInt((m_Exp - low) * 100 / (high - low));
}

const char* CardData::getSpiritSkillName() const
{
    plat::Dictionary* skill = skillEntry(m_TypeID);
    if (!skill)
        return nullptr;
    auto* name = skill->objectForKeyAs<plat::String>("name");
    // A skill entry without a name gives "", which keeps null for the case of no skill entry.
    return name ? name->getCString() : "";
}

const char* CardData::getSpiritSkillDesc() const
{
    plat::Dictionary* skill = skillEntry(m_TypeID);
    if (!skill)
        return nullptr;
    // The table has one text per skill level: level 3 reads the key "description3". A level
    // without a text gives "".
    auto* desc = skill->objectForKeyAs<plat::String>("description" + std::to_string(m_SkillLevel));
    return desc ? desc->getCString() : "";
}

// These values depend on the card type alone; level and experience play no part.
int CardData::getSpiritPic() const { return BaseData::shareBaseData()->getSpiritPicByID(m_TypeID); }
int CardData::getSpiritCost() const { return BaseData::shareBaseData()->getSpiritCostByID(m_TypeID); }
int CardData::getSpiritRare() const { return BaseData::shareBaseData()->getSpiritRareByID(m_TypeID); }
int CardData::getSpiritElement() const { return BaseData::shareBaseData()->getSpiritElementByID(m_TypeID); }
const char* CardData::getSpiritDesc() const { return BaseData::shareBaseData()->getSpiritDescByID(m_TypeID); }
const char* CardData::getSpiritName() const { return BaseData::shareBaseData()->getSpiritNameByID(m_TypeID); }
bool CardData::isSpiritPowerful() const { return BaseData::shareBaseData()->isSpiritPowerfulByID(m_TypeID); }
