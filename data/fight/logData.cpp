/*
 * Turns one comma-joined action record into the fields of a logData. The values go to a stack
 * array first, and fields are set only after the whole text has parsed.
 */
#include "data/fight/logData.h"

#include "data/fight/FightLogText.h"


logData* logData::create()
{
    auto* log = new logData();
    return plat::finishCreate(log, log->init());
}

bool logData::isValidRecord(std::string_view record)
{
    int values[kValueCount];
    std::size_t count = 0;
    return FightLogText::readInts(record, ',', values, kValueCount, count) && count >= kValueCount;
}

bool logData::initWithLog(std::string_view record)
{
    int values[kValueCount];
    std::size_t count = 0;
    if (!FightLogText::readInts(record, ',', values, kValueCount, count) || count < kValueCount)
        return false;
    initWithValues(values);
    return true;
}

void logData::initWithValues(const int* values)
{
    setIndex(values[0]);
    setPlayer(values[1]);
    setCardID(values[2]);
    setSkillID(values[3]);
    setAddHP(values[4]);
    setDamage(values[5]);
    // HP arrives actor first: when values[1] is 2, a record ending in 500,300 gives Hp2 500 and
    // Hp1 300.
    if (values[1] == 1) {
        setHp1(values[6]);
        setHp2(values[7]);
    } else {
        setHp2(values[6]);
        setHp1(values[7]);
    }
}
