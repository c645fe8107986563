#pragma once

#include "platform/base/Object.h"

#include <string_view>

// One action of the fight log. `Hp1` and `Hp2` are always player 1's and
// player 2's side HP after the action, whichever side acted.
//
// Made by `create` (autoreleased) or by plain construction (`new logData()`,
// the maker owns the first reference, as the fight reader does for speed).
class logData : public plat::Object {
public:
    // Number of values in an action record.
    static constexpr int kValueCount = 8;

    // Every field 0.
    static logData* create();
    logData() = default;

    virtual int getIndex() const { return m_Index; }
    virtual void setIndex(int value) { m_Index = value; }
    virtual int getPlayer() const { return m_Player; }
    virtual void setPlayer(int value) { m_Player = value; }
    virtual int getCardID() const { return m_CardID; }
    virtual void setCardID(int value) { m_CardID = value; }
    virtual int getSkillID() const { return m_SkillID; }
    virtual void setSkillID(int value) { m_SkillID = value; }
    virtual int getAddHP() const { return m_AddHP; }
    virtual void setAddHP(int value) { m_AddHP = value; }
    virtual int getDamage() const { return m_Damage; }
    virtual void setDamage(int value) { m_Damage = value; }
    virtual int getHp1() const { return m_Hp1; }
    virtual void setHp1(int value) { m_Hp1 = value; }
    virtual int getHp2() const { return m_Hp2; }
    virtual void setHp2(int value) { m_Hp2 = value; }

    // Whether `record` is a well-formed action record: at least eight values
    // joined by ",", each a whole decimal int. Values past the eighth are
    // ignored.
    [[nodiscard]] static bool isValidRecord(std::string_view record);

    // Fills the action from one record: round, acting side, card, skill,
    // restored HP, damage, then the acting side's HP and the other side's.
    // A malformed record (see isValidRecord) changes nothing and gives false.
    bool initWithLog(std::string_view record);
    // The same from the first kValueCount values of a record, already read.
    void initWithValues(const int* values);

protected:
    bool init() { return true; }

private:
    int m_Index = 0;
    int m_Player = 0;
    int m_CardID = 0;
    int m_SkillID = 0;
    int m_AddHP = 0;
    int m_Damage = 0;
    int m_Hp1 = 0;
    int m_Hp2 = 0;
};
