/*
 * Steps through the combos of two sides with a scheduled callback that pauses itself before each
 * show. playAni hands the current side and index to the delegate, and the walk then rests until
 * continueAni is called from outside. continueAni looks for the next existing combo and either
 * resumes the schedule or stops it and reports the end.
 */
#include "screens/combat/playCombAni.h"

#include "platform/app/Director.h"
#include "platform/base/Log.h"
#include "platform/scheduler/Scheduler.h"

namespace {

plat::Scheduler& scheduler()
{
    return plat::Director::getInstance().getScheduler();
}

}  // namespace

playCombAni* playCombAni::create(playCombAniDataSource* dataSource, playCombAniDelegate* delegate)
{
    return new playCombAni(dataSource, delegate);
}

playCombAni::playCombAni(playCombAniDataSource* dataSource, playCombAniDelegate* delegate)
    : m_dataSource(dataSource)
    , m_delegate(delegate)
{
}

playCombAni::~playCombAni()
{
    scheduler().unscheduleAllForTarget(this);
}

void playCombAni::startAni()
{
    m_index = 0;
    m_side = 0;
    scheduler().schedule(this, &playCombAni::playAni);
    scheduler().resumeTarget(this);
    // Index 0 is asked about before the number of steps is read, so the data source must be able
    // to answer for it even with no steps. If player 1 has nothing there, continueAni searches on
    // at once and may call goCombEnd before startAni returns.
    if (!m_dataSource || !m_dataSource->player1ExistCombAniAtIndex(this, 0)) {
        scheduler().pauseTarget(this);
        continueAni();
    }
}

void playCombAni::stopAni()
{
    scheduler().unscheduleAllForTarget(this);
}

void playCombAni::playAni(float)
{
    // The pause comes before the show, because a delegate that calls continueAni straight away
    // resumes the target, and a later pause would undo that.
    scheduler().pauseTarget(this);
    playStepAni();
}

void playCombAni::resume()
{
    scheduler().resumeTarget(this);
}

void playCombAni::playStepAni()
{
    if (!m_delegate)
        return;
    if (m_side == 0)
        m_delegate->player1CombShowAtIndex(m_index);
    else if (m_side == 1)
        m_delegate->player2CombShowAtIndex(m_index);
    else
        plat::log("fight player combo error, index = %d, player = %d", static_cast<int>(m_index), m_side);
}

// Moves on until a side has a combo. With two steps and only player 2's combo at index 1, the walk
// passes player 2 at 0 and player 1 at 1, then resumes at player 2. The next call reaches index 2
// and ends.
void playCombAni::continueAni()
{
    const int count = m_dataSource ? m_dataSource->numberOfAniBlockInCombAni(this) : 0;
    for (;;) {
        if (m_side == 0) {
            m_side = 1;
        } else {
            m_side = 0;
            ++m_index;
        }
        // Tested before the data source is asked, so a null source, which counts as 0 steps, is
        // never called.
        if (count <= 0 || m_index >= static_cast<unsigned int>(count)) {
            stopAni();
            if (m_delegate)
                m_delegate->goCombEnd();
            return;
        }
        const bool exists = m_side == 0 ? m_dataSource->player1ExistCombAniAtIndex(this, m_index)
                                        : m_dataSource->player2ExistCombAniAtIndex(this, m_index);
        if (exists) {
            resume();
            return;
        }
    }
}
