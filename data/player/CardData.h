#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <cstdint>

// One owned card: its uid, its type (the key of the spirit table), level,
// experience, skill level and level cap, and the uids of the equipment it
// wears as decimal texts. The statistics derive from the static tables.
class CardData : public plat::Object {
public:
    static CardData* create();
    // A card filled from the block (see fillWithBlock).
    static CardData* createWithBlock(const google::protobuf::card_info_block& block);
    // A new card with every field of `card` (its equipment list copied, not
    // shared); an empty card for null.
    static CardData* createCopy(const CardData* card);
    // Orders card uid texts byte by byte; usable as an Array comparator.
    // Anything that is not a String reads as "".
    static bool CIDless(plat::Object* first, plat::Object* second);

    virtual plat::String* getUiD() const { return m_UiD; }
    virtual void setUiD(plat::String* value) { m_UiD = value; }
    virtual int getTypeID() const { return m_TypeID; }
    virtual void setTypeID(int value) { m_TypeID = value; }
    virtual int getLevel() const { return m_Level; }
    virtual void setLevel(int value) { m_Level = value; }
    virtual int getExp() const { return m_Exp; }
    virtual void setExp(int value) { m_Exp = value; }
    virtual int getSkillLevel() const { return m_SkillLevel; }
    virtual void setSkillLevel(int value) { m_SkillLevel = value; }
    virtual int getMaxLevel() const { return m_MaxLevel; }
    virtual void setMaxLevel(int value) { m_MaxLevel = value; }
    virtual std::int32_t getFindTime() const { return m_FindTime; }
    virtual void setFindTime(std::int32_t value) { m_FindTime = value; }
    virtual int getMulti_Num() const { return m_Multi_Num; }
    virtual void setMulti_Num(int value) { m_Multi_Num = value; }
    virtual std::int32_t getStartTime() const { return m_StartTime; }
    virtual void setStartTime(std::int32_t value) { m_StartTime = value; }
    virtual std::int32_t getEndTime() const { return m_EndTime; }
    virtual void setEndTime(std::int32_t value) { m_EndTime = value; }
    virtual plat::Array* getArEquipments() const { return m_ArEquipments; }
    virtual void setArEquipments(plat::Array* value) { m_ArEquipments = value; }

    // The card record fill, also used to overwrite an owned card in place: every
    // field from the block; the multi fields 0 when absent; the equipment list a
    // new array of the decimal uids, or none when the block lists none.
    void fillWithBlock(const google::protobuf::card_info_block& block);

    // Attack and hit points at the present level from the spirit table: the
    // first growth up to the first level cap, the second beyond it; -1 when the
    // type is not in the table.
    [[nodiscard]] int getSpiritAtk() const;
    [[nodiscard]] int getSpiritHP() const;
    // Picture stage 1, 2 or 3 (1 when the type is absent).
    [[nodiscard]] int getSpiritStatus() const;
    // Level-cap raises left: (second cap - MaxLevel) / 10; 0 when absent.
    [[nodiscard]] int getSpiritLevelUp() const;
    // Percent of the way through the present level, from the card-exp table; 0
    // when the level has no row, its experience is below 1 or the level spans
    // no experience.
    [[nodiscard]] int getSpiritExpRate() const;
    // Name and description (at SkillLevel) of the type's skill; null when the
    // type has no skill or the skill is not in the table. Texts belong to the
    // tables.
    [[nodiscard]] const char* getSpiritSkillName() const;
    [[nodiscard]] const char* getSpiritSkillDesc() const;
    // Table values of the type, as BaseData gives them.
    [[nodiscard]] int getSpiritPic() const;
    [[nodiscard]] int getSpiritCost() const;
    [[nodiscard]] int getSpiritRare() const;
    [[nodiscard]] int getSpiritElement() const;
    [[nodiscard]] const char* getSpiritDesc() const;
    [[nodiscard]] const char* getSpiritName() const;
    [[nodiscard]] bool isSpiritPowerful() const;

protected:
    CardData() = default;
    bool init();

private:
    plat::RefPtr<plat::String> m_UiD;
    int m_TypeID = 0;
    int m_Level = 1;
    int m_Exp = 0;
    int m_SkillLevel = 1;
    int m_MaxLevel = 0;
    std::int32_t m_FindTime = 0;
    int m_Multi_Num = 0;
    std::int32_t m_StartTime = 0;
    std::int32_t m_EndTime = 0;
    plat::RefPtr<plat::Array> m_ArEquipments;
};
