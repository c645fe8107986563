/*
 * Keeps the members that touch the counted log references here, where logData is complete; the
 * header only forward-declares it.
 */
#include "data/fight/aniBlock.h"

#include "data/fight/logData.h"

aniBlock::aniBlock() = default;
aniBlock::~aniBlock() = default;

logData* aniBlock::getLog1() const
{
    return m_Log1;
}

void aniBlock::setLog1(logData* value)
{
    m_Log1 = value;
}

logData* aniBlock::getLog2() const
{
    return m_Log2;
}

void aniBlock::setLog2(logData* value)
{
    m_Log2 = value;
}
