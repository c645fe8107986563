#pragma once

#include "Classes/Proto/MessageForward.h"
#include "data/player/BigBattleInfoData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

// The exploration campaign: every chapter, keyed by the decimal chapter id,
// and the chapter and stage being explored.
class BattleInfoData : public plat::Object {
public:
    static BattleInfoData* create();

    virtual plat::Dictionary* getDtBigBattle() const { return m_DtBigBattle; }
    virtual void setDtBigBattle(plat::Dictionary* value) { m_DtBigBattle = value; }
    virtual int getCurBigID() const { return m_CurBigID; }
    virtual void setCurBigID(int value) { m_CurBigID = value; }
    virtual int getCurSubID() const { return m_CurSubID; }
    virtual void setCurSubID(int value) { m_CurSubID = value; }

    // Chapter list: the chapters are emptied and refilled with `chapters`
    // (BigBattleInfoData, in order), each under its id.
    void replaceBigBattles(plat::Array* chapters);
    // The chapter with that id, or null.
    [[nodiscard]] BigBattleInfoData* getBigBattle(int bigBattleId) const;
    // The stage `subBattleId` of chapter `bigBattleId`, or null.
    [[nodiscard]] SubBattleInfoData* getSubBattle(int bigBattleId, int subBattleId) const;
    // The stage being explored (CurSubID of chapter CurBigID), or null.
    [[nodiscard]] SubBattleInfoData* getCurrentSubBattle() const;
    // Chapter list from the reply's chapter blocks (see replaceBigBattles).
    void replaceBigBattlesWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::battle_detail_block>& blocks);

    // Tutorial: adds chapter 10001 with its one stage 1 and that stage's card
    // flag "9" (names "title1" and "title2" of "font/guide_strings.xml");
    // the other chapters stay.
    void initForNewUser();
    // Tutorial exploration: stage 1 of chapter 10001 gets progress subStep * 20.
    void updateForNewUser(int subStep);

protected:
    BattleInfoData() = default;
    bool init();

private:
    plat::RefPtr<plat::Dictionary> m_DtBigBattle;
    int m_CurBigID = 0;
    int m_CurSubID = 0;
};
