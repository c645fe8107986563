/*
 * Tests two step machines, one that replays a fight block by block and one that walks through
 * combos, using recording objects in place of the views. Each recorder is both data source and
 * delegate: the machine asks it what a step has, calls it to show the step, and goes on once
 * continueAni() is called. The recorder needs its machine pointer set before the start, since it
 * answers from inside the show calls. The resulting journals are compared with the expected order
 * of steps.
 */
#include "screens/combat/playCombAni.h"
#include "screens/combat/playFightAni.h"

#include "platform/base/RefPtr.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A fight of `blocks` round blocks: which blocks have player 2, skills and
// heals. Every show is answered at once (as a step that shows nothing);
// the journal has one entry per delegate call and the frame it came in.
class Replay : public playFightAniDataSource, public playFightAniDelegate {
public:
    int blocks = 0;
    // Lists the blocks that lack player 2, the reverse of the sets below, so an untouched Replay
    // has player 2 in every block.
    std::set<unsigned int> withoutPlayer2;
    std::set<unsigned int> skill1, heal1, skill2, heal2;
    // The call after which the test asks for a skip ("" for none).
    std::string skipAfter;
    // When false the shows are journaled but not answered, which leaves the machine waiting for a
    // continueAni() from the test.
    bool answer = true;

    // Not owned. It has to be set before startAni(), because shown() calls the machine through it.
    playFightAni* machine = nullptr;
    std::vector<std::string> calls;
    // Runs parallel to calls: both get one entry per delegate call, so the same index refers to
    // the same call.
    std::vector<int> frames;
    int frame = 0;

    int numberOfAniBlockInFightAni(playFightAni*) override { return blocks; }
    bool player1HPrestoreAtIndex(playFightAni*, unsigned int i) override { return heal1.count(i) != 0; }
    bool player1SkillCastAtIndex(playFightAni*, unsigned int i) override { return skill1.count(i) != 0; }
    bool player2HPrestoreAtIndex(playFightAni*, unsigned int i) override { return heal2.count(i) != 0; }
    bool player2SkillCastAtIndex(playFightAni*, unsigned int i) override { return skill2.count(i) != 0; }
    bool player2ExistAtIndex(playFightAni*, unsigned int i) override { return withoutPlayer2.count(i) == 0; }

    void exitArea(unsigned int i) override { shown("exit", i); }
    void enterArea(unsigned int i) override { shown("enter", i); }
    void player1CastSkillAtIndex(unsigned int i) override { shown("skill1-", i); }
    void player1RestoreHPAtIndex(unsigned int i) override { shown("heal1-", i); }
    void player1AttackAtIndex(unsigned int i) override { shown("attack1-", i); }
    void player2CastSkillAtIndex(unsigned int i) override { shown("skill2-", i); }
    void player2RestoreHPAtIndex(unsigned int i) override { shown("heal2-", i); }
    void player2AttackAtIndex(unsigned int i) override { shown("attack2-", i); }
    void clearArea(unsigned int i) override { shown("clear", i); }
    // Nothing follows the end, so it is journaled without an answer; play() stops stepping when it
    // finds this entry last.
    void goEnd() override
    {
        calls.push_back("end");
        frames.push_back(frame);
    }

private:
    // Journal texts are the step's name plus the block's index: "heal1-2" is player 1's heal in
    // block 2, and "exit2" the exit of that block.
    void shown(const char* what, unsigned int i)
    {
        const std::string call = what + std::to_string(i);
        calls.push_back(call);
        frames.push_back(frame);
        // The skip is requested before the answer, so it reaches the machine while the step is
        // still open.
        if (call == skipAfter)
            machine->goToEndBlock();
        if (answer)
            machine->continueAni();
    }
};

class FightMachines : public SceneFixture {
protected:
    // Plays the fight to its end (or a frame limit); the journal.
    std::vector<std::string> play(Replay& replay, int frameLimit = 2000)
    {
        // The pointer adopts the new machine's reference, so the machine ends with this function.
        // The caller reads the journal afterwards and has no more use for replay.machine.
        plat::RefPtr<playFightAni> machine(plat::adopt, playFightAni::create(&replay, &replay));
        replay.machine = machine.get();
        machine->startAni();
        // The empty check comes first because back() needs an entry. The limit keeps a machine
        // that never ends from hanging the test; its journal then lacks "end" and the comparison
        // fails.
        for (; replay.frame < frameLimit && (replay.calls.empty() || replay.calls.back() != "end"); ++replay.frame)
            tick(kFrame);
        return replay.calls;
    }

    // The expected steps of one whole block, with the optional ones off by default. block(1,
    // false, true, true, true) gives exit1, enter1, heal1-1, attack1-1, skill2-1, heal2-1,
    // attack2-1: for either player a skill comes before a heal and both come before the attack.
    static std::vector<std::string> block(unsigned int i, bool skill1 = false, bool heal1 = false,
                                          bool skill2 = false, bool heal2 = false)
    {
        const std::string n = std::to_string(i);
        std::vector<std::string> steps = { "exit" + n, "enter" + n };
        if (skill1)
            steps.push_back("skill1-" + n);
        if (heal1)
            steps.push_back("heal1-" + n);
        steps.push_back("attack1-" + n);
        if (skill2)
            steps.push_back("skill2-" + n);
        if (heal2)
            steps.push_back("heal2-" + n);
        steps.push_back("attack2-" + n);
        return steps;
    }

    // Chains the step lists of several blocks into one expected journal, in the order given.
    static std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
    {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

TEST_F(FightMachines, BlocksPlayTheirStepsInOrderAndTheConditionsLeaveOutWhatIsNotThere)
{
    struct Row {
        const char* what;
        Replay replay;
        std::vector<std::string> calls;
    };
    Replay one;
    one.blocks = 1;
    one.withoutPlayer2 = { 0 };
    // Each optional step is present in one block and absent in the other, so a condition read at
    // the wrong index would change the journal.
    Replay two;
    two.blocks = 2;
    two.skill1 = { 0 };
    two.heal2 = { 1 };
    two.skill2 = { 1 };
    two.heal1 = { 1 };
    // Player 1's heal in the last block shows that the shortened block still plays its optional
    // steps on that side.
    Replay lastWithoutPlayer2;
    lastWithoutPlayer2.blocks = 3;
    lastWithoutPlayer2.withoutPlayer2 = { 2 };
    lastWithoutPlayer2.heal1 = { 2 };
    Replay earlierWithoutPlayer2;
    earlierWithoutPlayer2.blocks = 2;
    earlierWithoutPlayer2.withoutPlayer2 = { 0 };
    std::vector<Row> rows;
    rows.push_back({ "one block without player 2", one, { "exit0", "enter0", "attack1-0", "end" } });
    rows.push_back({ "skills and heals where the blocks have them", two,
                     joined({ block(0, true), block(1, false, true, true, true), { "end" } }) });
    rows.push_back({ "the last block without player 2 ends after player 1's attack", lastWithoutPlayer2,
                     joined({ block(0), block(1), { "exit2", "enter2", "heal1-2", "attack1-2", "end" } }) });
    // Only the last block's missing half ends the fight early.
    rows.push_back({ "an earlier block without player 2 plays whole", earlierWithoutPlayer2,
                     joined({ block(0), block(1), { "end" } }) });
    // Not const: play() fills the row's own Replay, and its frames are read after the run.
    for (Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The frame check below stops before the last pair, so "end" may share a frame with the
        // step before it. For the journal exit0, enter0, attack1-0, end it compares the first two
        // pairs and leaves out the third.
        EXPECT_EQ(play(row.replay), row.calls);
        // One step a frame at most: never two delegate calls in one frame.
        for (std::size_t i = 1; i + 1 < row.replay.frames.size(); ++i)
            EXPECT_LT(row.replay.frames[i - 1], row.replay.frames[i]) << row.replay.calls[i];
    }
}

TEST_F(FightMachines, ASkipJumpsAtTheNextBoundaryToTheLastBlockAfterAClear)
{
    struct Row {
        const char* what;
        int blocks;
        const char* skipAfter;
        std::vector<std::string> calls;
    };
    // A skip does not cut the running block short. Asked for at enter0 of ten blocks, it lets
    // block 0 finish, clears with that block's index and goes on with block 9. From block 2 of
    // four the next block is already the last, so there is nothing to jump over and no clear
    // appears.
    const std::vector<Row> rows = {
        { "during block 0 of ten", 10, "enter0", joined({ block(0), { "clear0" }, block(9), { "end" } }) },
        { "during block 3 of ten", 10, "attack1-3",
          joined({ block(0), block(1), block(2), block(3), { "clear3" }, block(9), { "end" } }) },
        { "during the second-to-last block", 4, "exit2", joined({ block(0), block(1), block(2), block(3), { "end" } }) },
        { "during the last block", 4, "enter3", joined({ block(0), block(1), block(2), block(3), { "end" } }) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new Replay per row, since the journal and the frame counter are not reset by play().
        Replay replay;
        replay.blocks = row.blocks;
        replay.skipAfter = row.skipAfter;
        EXPECT_EQ(play(replay), row.calls);
    }
}

TEST_F(FightMachines, TheMachineWaitsForEachAnimationAndIsNeverCalledOnceDestroyed)
{
    // Declared outside the inner scope so that it outlives the machine: a call arriving after the
    // destruction would still land here and raise the count.
    Replay replay;
    replay.blocks = 3;
    replay.answer = false;
    {
        plat::RefPtr<playFightAni> machine(plat::adopt, playFightAni::create(&replay, &replay));
        replay.machine = machine.get();
        machine->startAni();
        tick(kFrame, 10);
        // Paused while the exit animation runs.
        EXPECT_EQ(replay.calls, std::vector<std::string> { "exit0" });
        // One answer releases exactly one step, even though ten frames follow.
        machine->continueAni();
        tick(kFrame, 10);
        EXPECT_EQ(replay.calls, (std::vector<std::string> { "exit0", "enter0" }));
        // The machine must still be running when the scope ends; otherwise the silence afterwards
        // would prove nothing.
        EXPECT_TRUE(machine->isRunning());
        // The replay goes away with its machine scheduled (a time-out, the back key).
    }
    // Had the machine left its update scheduled, these frames would reach it after its end.
    tick(kFrame, 10);
    EXPECT_EQ(replay.calls.size(), 2u);
}

// Combos: which indexes each side has; the shows as they come.
class Combos : public playCombAniDataSource, public playCombAniDelegate {
public:
    int count = 0;
    std::set<unsigned int> player1, player2;
    // Not owned, and used by both show handlers to answer at once from inside the call.
    playCombAni* machine = nullptr;
    std::vector<std::string> calls;

    int numberOfAniBlockInCombAni(playCombAni*) override { return count; }
    bool player1ExistCombAniAtIndex(playCombAni*, unsigned int i) override { return player1.count(i) != 0; }
    bool player2ExistCombAniAtIndex(playCombAni*, unsigned int i) override { return player2.count(i) != 0; }
    void player1CombShowAtIndex(unsigned int i) override
    {
        calls.push_back("p1 " + std::to_string(i));
        machine->continueAni();
    }
    void player2CombShowAtIndex(unsigned int i) override
    {
        calls.push_back("p2 " + std::to_string(i));
        machine->continueAni();
    }
    // Closes the walk, so unlike the shows it gives no answer.
    void goCombEnd() override { calls.push_back("end"); }
};

TEST_F(FightMachines, CombosAlternateBySideAndIndexPassingOverASideWithout)
{
    struct Row {
        const char* what;
        int count;
        std::set<unsigned int> player1, player2;
        std::vector<std::string> calls;
    };
    // With three indexes, player 1 in all and player 2 in the first, the walk is p1 0, p2 0, p1 1,
    // p1 2: index first, then player 1 before player 2, with absent sides leaving no entry. A
    // count of 2 that nobody fills ends just like a count of 0.
    const std::vector<Row> rows = {
        { "no combos at all", 0, {}, {}, { "end" } },
        { "three for player 1, one for player 2", 3, { 0, 1, 2 }, { 0 }, { "p1 0", "p2 0", "p1 1", "p1 2", "end" } },
        { "player 2 alone", 2, {}, { 0, 1 }, { "p2 0", "p2 1", "end" } },
        { "steps counted but nobody has one", 2, {}, {}, { "end" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Combos combos;
        combos.count = row.count;
        combos.player1 = row.player1;
        combos.player2 = row.player2;
        plat::RefPtr<playCombAni> machine(plat::adopt, playCombAni::create(&combos, &combos));
        // Set before the start, because the shows answer through this pointer.
        combos.machine = machine.get();
        machine->startAni();
        // With nothing to show, the start itself ends the walk.
        if (row.calls.size() == 1) {
            EXPECT_EQ(combos.calls, row.calls);
        }
        // Twenty frames are more than the longest journal of five entries needs, and the exact
        // comparison afterwards also catches a second "end".
        tick(kFrame, 20);
        EXPECT_EQ(combos.calls, row.calls);
    }
}

}  // namespace
