/*
 * Turns one pvp_grade_log message into a fight record: create makes the object and runs init, then
 * createWithBlock copies the opponent's details, the time and the result through the setters.
 */
#include "data/player/PVPGradeData.h"
#include "game_block.pb.h"

PVPGradeData* PVPGradeData::create()
{
    auto* record = new PVPGradeData;
    return plat::finishCreate(record, record->init());
}

bool PVPGradeData::init()
{
    return true;
}

PVPGradeData* PVPGradeData::createWithBlock(const google::protobuf::pvp_grade_log& block)
{
    PVPGradeData* grade = create();
    grade->setUid(block.uid());
    grade->setNickname(plat::String::create(block.nickname()));
    grade->setlevel(static_cast<int>(block.level()));
    grade->setIconID(static_cast<int>(block.icon_id()));
    grade->setFriendNum(static_cast<int>(block.friend_now()));
    grade->setFriendMax(static_cast<int>(block.friend_max()));
    grade->setCardNow(static_cast<int>(block.card_now()));
    grade->setCardMax(static_cast<int>(block.card_max()));
    grade->setFightTime(static_cast<int>(block.lasttime()));
    // The boolean result is converted to the int form that the record keeps: true gives 1, false
    // gives 0.
    grade->setFightResult(block.pvp_result() ? 1 : 0);
    return grade;
}
