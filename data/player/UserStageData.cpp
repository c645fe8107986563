/*
 * Creates both stage lines and turns the outcome of a fight into one number, taken from the line
 * that the stage type selects.
 */
#include "data/player/UserStageData.h"

UserStageData* UserStageData::create()
{
    auto* record = new UserStageData;
    return plat::finishCreate(record, record->init());
}

bool UserStageData::init()
{
    m_TianMen = TianMenData::create();
    m_TianGong = TianGongData::create();
    return true;
}

void UserStageData::updateStageFailed(bool victory)
{
    int progress = 0;
    int maxProgress = 0;
    // Without this flag a missing line would count as cleared, since its progress and maximum are
    // both 0.
    bool hasLine = false;
    if (m_StageType == 0) {
        if (m_TianMen) {
            hasLine = true;
            progress = m_TianMen->getCurProgress();
            maxProgress = m_TianMen->getMaxProgress();
        }
    } else if (m_TianGong) {
        hasLine = true;
        progress = m_TianGong->getCurProgress();
        maxProgress = m_TianGong->getMaxProgress();
    }
    // At progress 10 of 10 a win gives -1 and at 9 of 10 it gives 0, while a loss at 9 gives 9.
    if (victory)
        setStageFailed(hasLine && progress == maxProgress ? -1 : 0);
    else
        setStageFailed(progress);
}
