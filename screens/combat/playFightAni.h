#pragma once

#include "platform/base/Object.h"

class playFightAni;

// What the fight machine asks of the replay: how many round blocks there
// are and what each holds.
class playFightAniDataSource {
public:
    virtual ~playFightAniDataSource() = default;
    virtual int numberOfAniBlockInFightAni(playFightAni* stepper) = 0;
    virtual bool player1HPrestoreAtIndex(playFightAni* stepper, unsigned int index) = 0;
    virtual bool player1SkillCastAtIndex(playFightAni* stepper, unsigned int index) = 0;
    virtual bool player2HPrestoreAtIndex(playFightAni* stepper, unsigned int index) = 0;
    virtual bool player2SkillCastAtIndex(playFightAni* stepper, unsigned int index) = 0;
    virtual bool player2ExistAtIndex(playFightAni* stepper, unsigned int index) = 0;
};

// What the fight machine has the replay show; each call is answered by
// exactly one continueAni once its animation has ended.
class playFightAniDelegate {
public:
    virtual ~playFightAniDelegate() = default;
    virtual void exitArea(unsigned int) {}
    virtual void enterArea(unsigned int) {}
    virtual void player1CastSkillAtIndex(unsigned int) {}
    virtual void player1RestoreHPAtIndex(unsigned int) {}
    virtual void player1AttackAtIndex(unsigned int) {}
    virtual void player2CastSkillAtIndex(unsigned int) {}
    virtual void player2RestoreHPAtIndex(unsigned int) {}
    virtual void player2AttackAtIndex(unsigned int) {}
    virtual void goEnd() {}
    virtual void clearArea(unsigned int) {}
};

// Walks the round blocks of a fight, eight sub-steps a block (exit, enter,
// player 1's skill, heal and attack, player 2's skill, heal and attack),
// one step per frame at most: its per-frame callback is paused while the
// delegate animates and resumed by continueAni. A skip (goToEndBlock) jumps
// at the next block boundary to the last block, after a clearArea.
//
// The caller owns the machine (create does not autorelease) and releases
// it; a machine unschedules itself when it is destroyed, so a replay
// replaced mid-fight is never called again.
class playFightAni : public plat::Object {
public:
    static playFightAni* create(playFightAniDataSource* dataSource, playFightAniDelegate* delegate);
    ~playFightAni() override;

    void startAni();
    void continueAni();
    void goToEndBlock();
    // Unschedules the machine: nothing is called any more.
    void stopAni();

    void playStepAni();
    void playAni(float dt);

    [[nodiscard]] unsigned int getIndex() const { return m_index; }
    [[nodiscard]] int getSubStep() const { return m_subStep; }
    [[nodiscard]] bool isRunning() const;

private:
    playFightAni(playFightAniDataSource* dataSource, playFightAniDelegate* delegate);

    void resume();
    void end();

    unsigned int m_index = 0;
    int m_subStep = 0;
    bool m_skip = false;
    bool m_pendingClear = false;
    unsigned int m_skipIndex = 0;
    playFightAniDataSource* m_dataSource = nullptr;
    playFightAniDelegate* m_delegate = nullptr;
};
