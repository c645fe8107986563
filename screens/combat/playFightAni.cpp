/*
 * Runs a fight as blocks of eight sub-steps: leaving and entering the area, then skill, HP restore
 * and attack for player 1 and the same for player 2. Each scheduler tick pauses the target and
 * plays one sub-step through the delegate. continueAni must follow when that animation is over; it
 * advances the position and resumes, or ends the run. A skip request waits for the end of the
 * current block and then jumps to the last one.
 */
#include "screens/combat/playFightAni.h"

#include "platform/app/Director.h"
#include "platform/base/Log.h"
#include "platform/scheduler/Scheduler.h"

namespace {

plat::Scheduler& scheduler()
{
    return plat::Director::getInstance().getScheduler();
}

constexpr int kLastSubStep = 7;
// After player 1's attack: a last block without player 2 ends there.
constexpr int kPlayer1Done = 4;

}  // namespace

playFightAni* playFightAni::create(playFightAniDataSource* dataSource, playFightAniDelegate* delegate)
{
    return new playFightAni(dataSource, delegate);
}

playFightAni::playFightAni(playFightAniDataSource* dataSource, playFightAniDelegate* delegate)
    : m_dataSource(dataSource)
    , m_delegate(delegate)
{
}

playFightAni::~playFightAni()
{
    scheduler().unscheduleAllForTarget(this);
}

void playFightAni::startAni()
{
    m_index = 0;
    m_subStep = 0;
    scheduler().schedule(this, &playFightAni::playAni);
    scheduler().resumeTarget(this);
}

void playFightAni::stopAni()
{
    scheduler().unscheduleAllForTarget(this);
}

// Asks whether playAni is still scheduled, so a run waiting for an animation counts as running
// until stopAni.
bool playFightAni::isRunning() const
{
    return scheduler().isScheduled(const_cast<playFightAni*>(this), &playFightAni::playAni);
}

// Only sets a flag; continueAni acts on it when the current block has finished.
void playFightAni::goToEndBlock()
{
    m_skip = true;
}

void playFightAni::playAni(float)
{
    // Paused first, since a sub-step without animation calls continueAni from within playStepAni,
    // and its resume must have the last word.
    scheduler().pauseTarget(this);
    playStepAni();
}

void playFightAni::resume()
{
    scheduler().resumeTarget(this);
}

void playFightAni::end()
{
    stopAni();
    if (m_delegate)
        m_delegate->goEnd();
}

void playFightAni::playStepAni()
{
    plat::log("step:%d, substep:%d", static_cast<int>(m_index), m_subStep);
    // Must come before the switch: after a jump m_subStep is 7, which would otherwise play player
    // 2's attack of a skipped block. This tick only clears the area of the last block shown, and
    // the next continueAni goes on.
    if (m_skip && m_pendingClear) {
        m_skip = false;
        m_pendingClear = false;
        if (m_delegate)
            m_delegate->clearArea(m_skipIndex);
        return;
    }
    if (m_subStep < 0 || m_subStep > kLastSubStep) {
        plat::log("fight player error, index = %d, sub step = %d", static_cast<int>(m_index), m_subStep);
        return;
    }
    if (!m_delegate)
        return;
    // Sub-steps whose condition answers no cost no animation.
    const auto ask = [this](bool (playFightAniDataSource::*has)(playFightAni*, unsigned int)) {
        return m_dataSource && (m_dataSource->*has)(this, m_index);
    };
    switch (m_subStep) {
    case 0:
        m_delegate->exitArea(m_index);
        break;
    case 1:
        m_delegate->enterArea(m_index);
        break;
    case 2:
        if (ask(&playFightAniDataSource::player1SkillCastAtIndex))
            m_delegate->player1CastSkillAtIndex(m_index);
        else
            continueAni();
        break;
    case 3:
        if (ask(&playFightAniDataSource::player1HPrestoreAtIndex))
            m_delegate->player1RestoreHPAtIndex(m_index);
        else
            continueAni();
        break;
    case 4:
        m_delegate->player1AttackAtIndex(m_index);
        break;
    case 5:
        if (ask(&playFightAniDataSource::player2SkillCastAtIndex))
            m_delegate->player2CastSkillAtIndex(m_index);
        else
            continueAni();
        break;
    case 6:
        if (ask(&playFightAniDataSource::player2HPrestoreAtIndex))
            m_delegate->player2RestoreHPAtIndex(m_index);
        else
            continueAni();
        break;
    default:
        m_delegate->player2AttackAtIndex(m_index);
        break;
    }
}

void playFightAni::continueAni()
{
    const int count = m_dataSource ? m_dataSource->numberOfAniBlockInFightAni(this) : 0;
    const unsigned int blocks = static_cast<unsigned int>(count);
    if (m_subStep >= kLastSubStep) {
        m_subStep = 0;
        ++m_index;
        // With 10 blocks and a skip asked for in block 3, m_index is 4 here. Block 3 is kept for
        // clearArea, and the position becomes block 8, sub-step 7, so the next continueAni rolls
        // over to block 9, which plays in full. A skip asked for in block 8 changes nothing, as
        // block 9 is next anyway.
        if (m_skip && m_index <= blocks - 2u) {
            m_skipIndex = m_index - 1;
            m_index = blocks - 2u;
            m_subStep = kLastSubStep;
            m_pendingClear = true;
        }
        if (m_index < blocks)
            resume();
        else
            end();
        return;
    }
    ++m_subStep;
    // Only the last block may stop halfway. After player 1's attack the sub-step goes from 4 to 5,
    // and without a player 2 the fight ends there.
    if (m_index == blocks - 1u && m_subStep > kPlayer1Done && m_dataSource
        && !m_dataSource->player2ExistAtIndex(this, m_index)) {
        end();
        return;
    }
    resume();
}
