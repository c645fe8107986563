#pragma once

#include "platform/base/Object.h"

class playCombAni;

// What the combo machine asks of the replay: the number of combo steps and
// which side has a combo at each.
class playCombAniDataSource {
public:
    virtual ~playCombAniDataSource() = default;
    virtual int numberOfAniBlockInCombAni(playCombAni* stepper) = 0;
    virtual bool player1ExistCombAniAtIndex(playCombAni* stepper, unsigned int index) = 0;
    virtual bool player2ExistCombAniAtIndex(playCombAni* stepper, unsigned int index) = 0;
};

class playCombAniDelegate {
public:
    virtual ~playCombAniDelegate() = default;
    virtual void player1CombShowAtIndex(unsigned int) {}
    virtual void player2CombShowAtIndex(unsigned int) {}
    virtual void goCombEnd() {}
};

// Walks the combos of the two troops before the first round: player 1's
// combo 0, player 2's combo 0, player 1's combo 1, ..., passing over a side
// without a combo at that index; one show per frame at most, paused while
// the delegate animates. Owned by its caller (create does not autorelease);
// it unschedules itself when destroyed.
class playCombAni : public plat::Object {
public:
    static playCombAni* create(playCombAniDataSource* dataSource, playCombAniDelegate* delegate);
    ~playCombAni() override;

    void startAni();
    void continueAni();
    void stopAni();

    void playStepAni();
    void playAni(float dt);

    [[nodiscard]] unsigned int getIndex() const { return m_index; }
    [[nodiscard]] int getSide() const { return m_side; }

private:
    playCombAni(playCombAniDataSource* dataSource, playCombAniDelegate* delegate);

    void resume();

    unsigned int m_index = 0;
    int m_side = 0;
    playCombAniDataSource* m_dataSource = nullptr;
    playCombAniDelegate* m_delegate = nullptr;
};
