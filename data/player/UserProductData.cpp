/*
 * Turns the unsigned counts of replies into the player's currencies and item totals. An id may
 * live in a field, in the item dictionary or in both, and storeItem decides which for a total
 * given by id. addItemGain reads the present total, adds to it without overflow and hands the
 * result to storeItem. The two block fills write the fields and counts directly.
 */
#include "data/player/UserProductData.h"

#include "platform/base/Integer.h"
#include "game_block.pb.h"

#include <climits>

UserProductData* UserProductData::create()
{
    auto* record = new UserProductData;
    return plat::finishCreate(record, record->init());
}

bool UserProductData::init()
{
    // setDtItems can still make the dictionary null later, so getItemCount and setItemCount check
    // it again.
    m_DtItems = plat::Dictionary::create();
    return true;
}

namespace {

int toInt(std::uint32_t value)
{
    // A count of 3000000000 does not fit an int and becomes 2147483647 instead of turning
    // negative.
    return value > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

int addClamped(int total, int gain)
{
    // The sum is made in 64 bits because signed int overflow is undefined: 2147483000 plus 1000 is
    // 2147484000, which is cut to 2147483647. A negative gain lowers the total, and nothing stops
    // it at 0.
    const long long sum = static_cast<long long>(total) + gain;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace

int UserProductData::getItemCount(int itemId) const
{
    auto* count = m_DtItems ? m_DtItems->objectForKeyAs<plat::Integer>(itemId) : nullptr;
    return count ? count->intValue() : 0;
}

void UserProductData::setItemCount(int itemId, int count)
{
    if (!m_DtItems)
        m_DtItems = plat::Dictionary::create();
    // A count that did not change keeps its object (the home refresh sends them all).
    if (auto* held = m_DtItems->objectForKeyAs<plat::Integer>(itemId); held && held->getValue() == count)
        return;
    m_DtItems->setObject(plat::Integer::create(count), itemId);
}

void UserProductData::storeItem(int itemId, int count)
{
    switch (itemId) {
    case kItemCash:
        setCash(count);
        break;
    case kItemCoin:
        setCoin(count);
        break;
    case kItemSoul:
        setSoul(count);
        break;
    case kItemSoulLampPlus:
        setSoulLampPlus(count);
        break;
    // This id and the next are kept twice, since their own getters read the field and getItemCount
    // reads the dictionary.
    case kItemSkillRouleau:
        setSkillRouleau(count);
        setItemCount(itemId, count);
        break;
    case kItemLevelStone:
        setLevelStone(count);
        setItemCount(itemId, count);
        break;
    default:
        setItemCount(itemId, count);
        break;
    }
}

void UserProductData::storeItemsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::item_block>& items)
{
    // Each block carries a total, not a gain, so the later block wins when an id comes twice.
    for (const google::protobuf::item_block& item : items)
        storeItem(toInt(item.item_id()), toInt(item.item_num()));
}

int UserProductData::addItemGain(int itemId, int gain)
{
    int total = 0;
    // The ids that storeItem keeps in a field are read from that field; for cash, coin, soul and
    // soul lamp plus it writes no dictionary count that could be read instead.
    switch (itemId) {
    case kItemCash:
        total = addClamped(getCash(), gain);
        break;
    case kItemCoin:
        total = addClamped(getCoin(), gain);
        break;
    case kItemSoul:
        total = addClamped(getSoul(), gain);
        break;
    case kItemSoulLampPlus:
        total = addClamped(getSoulLampPlus(), gain);
        break;
    case kItemSkillRouleau:
        total = addClamped(getSkillRouleau(), gain);
        break;
    case kItemLevelStone:
        total = addClamped(getLevelStone(), gain);
        break;
    default:
        total = addClamped(getItemCount(itemId), gain);
        break;
    }
    // storeItem chooses the place by id again: 7 level stones and a gain of 3 put 10 in both the
    // field and the dictionary.
    storeItem(itemId, total);
    return total;
}

void UserProductData::fillWithResBlock(const google::protobuf::player_res_block& block)
{
    setCash(toInt(block.cash()));
    setCoin(toInt(block.coin()));
    setSoul(toInt(block.soul()));
    setSoulLampPlus(toInt(block.soullamp_plus()));
    setIsFirst(block.first_use());
    setSoulLamp(toInt(block.soullamp()));
}

void UserProductData::fillWithPropsBlock(const google::protobuf::player_props_block& block)
{
    // Counts with both a field and a dictionary entry are set in pairs, or their two getters would
    // disagree. A value absent from the block reads as its protobuf default and overwrites the old
    // count.
    setStaminaMedicament(toInt(block.body_medica()));
    setItemCount(kItemStaminaMedicine, toInt(block.body_medica()));
    setPowerMedicament(toInt(block.fight_medica()));
    setItemCount(kItemPowerMedicine, toInt(block.fight_medica()));
    setLevelStone(toInt(block.stone()));
    setItemCount(kItemLevelStone, toInt(block.stone()));
    setSkillRouleau(toInt(block.skill_rouleau()));
    setItemCount(kItemSkillRouleau, toInt(block.skill_rouleau()));
    setSoulLampEffect(toInt(block.soullamp_effect()));
    setItemCount(5016, toInt(block.month_card()));
    setItemCount(5017, toInt(block.tian_ming()));
    setItemCount(5018, toInt(block.r1_potu()));
    setItemCount(5019, toInt(block.r2_hunyuantu()));
    setItemCount(5020, toInt(block.r3_baoyu()));
    setItemCount(5021, toInt(block.r4_xinghunyu()));
    setItemCount(5022, toInt(block.r5_xuantie()));
    setItemCount(5023, toInt(block.r6_butianshi()));
    setItemCount(5999, toInt(block.box_raffle_num()));
}
