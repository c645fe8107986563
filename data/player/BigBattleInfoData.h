#pragma once

#include "Classes/Proto/MessageForward.h"
#include "data/player/SubBattleInfoData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// One chapter (big battle) of the exploration campaign with its stages,
// keyed by the decimal stage id.
class BigBattleInfoData : public plat::Object {
public:
    static BigBattleInfoData* create();
    // The chapter fill; the tower name only when the block carries one.
    static BigBattleInfoData* createWithBlock(const google::protobuf::battle_detail_block& block);

    virtual int get_type() const { return m_type; }
    virtual void set_type(int value) { m_type = value; }
    virtual int get_BigBattleID() const { return m_BigBattleID; }
    virtual void set_BigBattleID(int value) { m_BigBattleID = value; }
    virtual plat::Dictionary* getDtSubBattle() const { return m_DtSubBattle; }
    virtual void setDtSubBattle(plat::Dictionary* value) { m_DtSubBattle = value; }
    virtual plat::String* get_name() const { return m_name; }
    virtual void set_name(plat::String* value) { m_name = value; }
    virtual int getItemID() const { return m_ItemID; }
    virtual void setItemID(int value) { m_ItemID = value; }
    virtual int getItemNum() const { return m_ItemNum; }
    virtual void setItemNum(int value) { m_ItemNum = value; }
    virtual bool getActivity() const { return m_Activity; }
    virtual void setActivity(bool value) { m_Activity = value; }
    virtual plat::String* getTowerName() const { return m_TowerName; }
    virtual void setTowerName(plat::String* value) { m_TowerName = value; }

    // Chapter entry: the stages are emptied and refilled with `stages`
    // (SubBattleInfoData), each under its BattleID.
    void replaceSubBattles(plat::Array* stages);
    // Next stage: adds the stage or replaces the one with its id.
    void setSubBattle(SubBattleInfoData* stage);
    // The stage with that id, or null.
    [[nodiscard]] SubBattleInfoData* getSubBattle(int battleId) const;
    // Chapter entry from the reply's stage blocks (see replaceSubBattles).
    void replaceSubBattlesWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::subbattle_detail_block>& blocks);

protected:
    BigBattleInfoData() = default;
    bool init();

private:
    int m_type = 0;
    int m_BigBattleID = 0;
    plat::RefPtr<plat::Dictionary> m_DtSubBattle;
    plat::RefPtr<plat::String> m_name;
    int m_ItemID = 0;
    int m_ItemNum = 0;
    bool m_Activity = false;
    plat::RefPtr<plat::String> m_TowerName;
};
