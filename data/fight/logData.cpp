#include "data/fight/logData.h"

#include "data/fight/FightLogText.h"

#include <vector>

logData* logData::create()
{
    auto* log = new logData();
    return plat::finishCreate(log, log->init());
}

bool logData::isValidRecord(std::string_view record)
{
    std::vector<int> values;
    return FightLogText::readInts(record, ',', values) && values.size() >= kValueCount;
}

bool logData::initWithLog(std::string_view record)
{
    std::vector<int> values;
    if (!FightLogText::readInts(record, ',', values) || values.size() < kValueCount)
        return false;

    setIndex(values[0]);
    setPlayer(values[1]);
    setCardID(values[2]);
    setSkillID(values[3]);
    setAddHP(values[4]);
    setDamage(values[5]);
    if (values[1] == 1) {
        setHp1(values[6]);
        setHp2(values[7]);
    } else {
        setHp2(values[6]);
        setHp1(values[7]);
    }
    return true;
}
