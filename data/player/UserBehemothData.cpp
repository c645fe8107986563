/*
 * Keeps the known bosses in a dictionary by uid and updates them from replies. Block methods first
 * turn protobuf blocks into records, then hand them to the plain methods, which hold the rules for
 * keeping or replacing data. Detail and loot updates look the boss up by uid and edit the stored
 * object itself, so they need the boss to be listed first.
 */
#include "data/player/UserBehemothData.h"

#include "data/player/HurtDetailData.h"
#include "game_block.pb.h"

UserBehemothData* UserBehemothData::create()
{
    auto* record = new UserBehemothData;
    return plat::finishCreate(record, record->init());
}

bool UserBehemothData::init()
{
    return true;
}

namespace {

// Files the boss under its own uid; one without a uid goes under the empty key.
void storeBoss(plat::Dictionary* list, BehemothInfoData* boss)
{
    plat::String* uid = boss->getUID();
    list->setObject(boss, uid ? uid->getString() : std::string());
}

}  // namespace

void UserBehemothData::replaceBehemothList(plat::Array* bosses)
{
    if (!bosses || bosses->empty())
        return;
    // The new dictionary is filled before it is swapped in, and objects of another type are
    // skipped. An array holding only such objects therefore still replaces the list, with an empty
    // one.
    plat::Dictionary* list = plat::Dictionary::create();
    for (const plat::RefPtr<plat::Object>& object : *bosses) {
        if (auto* boss = dynamic_cast<BehemothInfoData*>(object.get()))
            storeBoss(list, boss);
    }
    setDtBehemothList(list);
}

void UserBehemothData::replaceWithFoundBehemoth(BehemothInfoData* boss)
{
    // Unlike replaceBehemothList, a null boss here clears the list instead of keeping it.
    plat::Dictionary* list = plat::Dictionary::create();
    if (boss)
        storeBoss(list, boss);
    setDtBehemothList(list);
}

void UserBehemothData::addBehemoth(BehemothInfoData* boss)
{
    if (!boss)
        return;
    if (!m_DtBehemothList)
        m_DtBehemothList = plat::Dictionary::create();
    storeBoss(m_DtBehemothList, boss);
}

BehemothInfoData* UserBehemothData::getBehemoth(const std::string& uid) const
{
    return m_DtBehemothList ? m_DtBehemothList->objectForKeyAs<BehemothInfoData>(uid) : nullptr;
}

bool UserBehemothData::updateDetail(const std::string& uid, int curHP, int maxHP, int power, plat::Array* hurts)
{
    BehemothInfoData* boss = getBehemoth(uid);
    if (!boss)
        return false;
    BehemothDetailData* detail = boss->getDetailData();
    // The first details for a boss create its record; later ones reuse it, so a stored damage log
    // survives a reply that brings none.
    if (!detail) {
        detail = BehemothDetailData::create();
        boss->setDetailData(detail);
    }
    detail->setCurHP(curHP);
    detail->setMaxHP(maxHP);
    detail->setPower(power);
    if (hurts && !hurts->empty()) {
        // The entries go into a new log, so the previous log object is replaced and not added to.
        // This relies on HurtInfoData::create() making the array.
        HurtInfoData* log = HurtInfoData::create();
        for (const plat::RefPtr<plat::Object>& object : *hurts) {
            if (dynamic_cast<HurtDetailData*>(object.get()))
                log->getArHurt()->addObject(object.get());
        }
        detail->setHurtData(log);
    }
    return true;
}

bool UserBehemothData::markLooted(const std::string& uid)
{
    BehemothInfoData* boss = getBehemoth(uid);
    if (!boss)
        return false;
    boss->setStatus(BehemothInfoData::kStatusLooted);
    return true;
}

void UserBehemothData::replaceBehemothListWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::boss_base_info_block>& blocks)
{
    plat::Array* bosses = plat::Array::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const google::protobuf::boss_base_info_block& block : blocks)
        bosses->addObject(BehemothInfoData::createWithBlock(block));
    replaceBehemothList(bosses);
}

bool UserBehemothData::updateDetailWithBlock(const std::string& uid, const google::protobuf::boss_detail_info_block& block)
{
    // The entries are converted before the uid is looked up; for an unlisted boss they are simply
    // dropped.
    plat::Array* hurts = plat::Array::createWithCapacity(static_cast<std::size_t>(block.mboss_fightlog_block_size()));
    for (const google::protobuf::boss_fightlog_block& entry : block.mboss_fightlog_block())
        hurts->addObject(HurtDetailData::createWithBlock(entry));
    // The block's cost becomes the detail's power, which is the fight cost.
    return updateDetail(uid, static_cast<int>(block.hp_now()), static_cast<int>(block.hp_max()), static_cast<int>(block.cost()), hurts);
}
