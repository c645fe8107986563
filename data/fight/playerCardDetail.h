#pragma once

#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// One card in a fight: its statistics at the level it fights with, from the
// spirit table plus the values that the fight log gives.
class playerCardDetail : public plat::Object {
public:
    // Every field 0 and no name.
    static playerCardDetail* create();

    virtual int getLevel() const { return m_Level; }
    virtual void setLevel(int value) { m_Level = value; }
    virtual int getCost() const { return m_Cost; }
    virtual void setCost(int value) { m_Cost = value; }
    virtual int getHp() const { return m_Hp; }
    virtual void setHp(int value) { m_Hp = value; }
    virtual int getAtk() const { return m_Atk; }
    virtual void setAtk(int value) { m_Atk = value; }
    virtual int getRare() const { return m_Rare; }
    virtual void setRare(int value) { m_Rare = value; }
    virtual int getElement() const { return m_Element; }
    virtual void setElement(int value) { m_Element = value; }
    virtual plat::String* get_Name() const { return m_Name; }
    virtual void set_Name(plat::String* value) { m_Name = value; }
    virtual int getCid() const { return m_Cid; }
    virtual void setCid(int value) { m_Cid = value; }
    virtual int getStatus() const { return m_Status; }
    virtual void setStatus(int value) { m_Status = value; }
    virtual int getPid() const { return m_Pid; }
    virtual void setPid(int value) { m_Pid = value; }
    virtual int getDef() const { return m_Def; }
    virtual void setDef(int value) { m_Def = value; }

    // Fills the card of type `cid` at `level`. Without a spirit-table entry
    // only the type and level are set. Otherwise attack and HP grow from the
    // table's base values by level (faster past the first level cap), the
    // other fields come from the table, and the logged values are applied:
    // added to attack and HP, or replacing them when `isStage` is set;
    // defence is always the logged value. Sums that leave the int range
    // stop at its ends.
    void initWithCardID(int cid, int level, int atk, int def, int hp, bool isStage);

protected:
    playerCardDetail() = default;
    bool init() { return true; }

private:
    int m_Level = 0;
    int m_Cost = 0;
    int m_Hp = 0;
    int m_Atk = 0;
    int m_Rare = 0;
    int m_Element = 0;
    plat::RefPtr<plat::String> m_Name;
    int m_Cid = 0;
    int m_Status = 0;
    int m_Pid = 0;
    int m_Def = 0;
};
