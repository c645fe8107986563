/*
 * Turns two kinds of server block into boss records. Both fills start from an empty record and
 * copy the block field by field, narrowing numbers to int and wrapping texts in String objects.
 * The list fill reads status, finder icon and stage from its block; the found fill sets the status
 * itself, takes stage and leader from its caller and attaches a detail record.
 */
#include "data/player/BehemothInfoData.h"

#include "data/player/CardData.h"
#include "game_block.pb.h"

#include <algorithm>
#include <climits>

BehemothInfoData* BehemothInfoData::create()
{
    auto* record = new BehemothInfoData;
    return plat::finishCreate(record, record->init());
}

bool BehemothInfoData::init()
{
    return true;
}

BehemothInfoData* BehemothInfoData::createWithBlock(const google::protobuf::boss_base_info_block& block)
{
    // The detail pointer stays null on this path, so code that gets a boss from a list must check
    // getDetailData before reading hit points or cost.
    BehemothInfoData* boss = create();
    boss->setUID(plat::String::create(block.boss_uid()));
    boss->setTypeID(static_cast<int>(block.boss_type()));
    boss->setLevel(static_cast<int>(block.boss_level()));
    boss->setFindname(plat::String::create(block.find_name()));
    boss->setTimeleft(static_cast<int>(block.find_time()));
    boss->setStatus(static_cast<int>(block.status()));
    boss->setFindIconID(static_cast<int>(block.find_icon()));
    boss->setFindScene(static_cast<int>(block.find_scene()));
    boss->setBeast_name(plat::String::create(block.beast_name()));
    boss->setBeast_image_path(plat::String::create(block.beast_image_path()));
    boss->setElemnt(static_cast<int>(block.elemnt()));
    boss->setRare_lv(static_cast<int>(block.rare_lv()));
    boss->setRestTime(static_cast<int>(block.rest_time()));
    return boss;
}

BehemothInfoData* BehemothInfoData::createWithFoundBlock(const google::protobuf::explore_subbattle_behemoth& block, int findScene,
                                                         const CardData* leader)
{
    BehemothInfoData* boss = create();
    boss->setUID(plat::String::create(block.behemothid()));
    boss->setTypeID(static_cast<int>(block.behemoth_type()));
    boss->setLevel(static_cast<int>(block.level()));
    boss->setFindname(plat::String::create(block.find_name()));
    boss->setTimeleft(static_cast<int>(block.find_time()));
    boss->setStatus(kStatusFighting);
    boss->setFindScene(findScene);
    boss->setBeast_name(plat::String::create(block.beast_name()));
    boss->setBeast_image_path(plat::String::create(block.beast_image_path()));
    boss->setElemnt(static_cast<int>(block.elemnt()));
    boss->setRare_lv(static_cast<int>(block.rare_lv()));
    boss->setRestTime(static_cast<int>(block.rest_time()));
    // Level and type share one number: a level 25 leader of type 312 gives 25 * 10000 + 312 =
    // 250312. With no leader the field keeps its default 0.
    if (leader)
        // In 64 bits: a leader's level from the server far above the levels
        // of a card gives the nearest int.
        boss->setFindIconID(static_cast<int>(std::clamp<long long>(
            leader->getLevel() * 10000LL + leader->getTypeID(), INT_MIN, INT_MAX)));
    // Current and maximum hit points travel together with the cost; the damage log of the detail
    // is not filled here and stays null.
    BehemothDetailData* detail = BehemothDetailData::create();
    detail->setCurHP(static_cast<int>(block.hp_now()));
    detail->setMaxHP(static_cast<int>(block.hp_max()));
    detail->setPower(static_cast<int>(block.cost()));
    boss->setDetailData(detail);
    return boss;
}
