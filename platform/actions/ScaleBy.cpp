/*
 * Works out an end scale from the factors at the start and leaves the interpolation to ScaleTo.
 */
#include "platform/actions/ScaleBy.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

namespace plat {

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return finishCreate(new ScaleBy(duration, factorX, factorY), true);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Needs the start scale read by the base call; until here the end fields hold the bare
    // factors. A start of 2 with factor 1.5 ends at 3.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

std::string ScaleBy::describe() const
{
    return "ScaleBy(" + formatNumber(getDuration()) + ",(" + formatNumber(m_factorX) + "," + formatNumber(m_factorY)
        + "))";
}

}  // namespace plat
