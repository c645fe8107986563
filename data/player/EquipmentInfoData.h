#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <cstdint>

// One piece of equipment: its uid, its type in the equipment table, its level
// and the uid of the card that wears it.
class EquipmentInfoData : public plat::Object {
public:
    static EquipmentInfoData* create();
    // The equipment fill: uid, type, level and find time; the card uid only when
    // the block carries one.
    static EquipmentInfoData* createWithBlock(const google::protobuf::euipment_info_block& block);

    virtual std::uint32_t getEquipUid() const { return m_EquipUid; }
    virtual void setEquipUid(std::uint32_t value) { m_EquipUid = value; }
    virtual int getEquipId() const { return m_EquipId; }
    virtual void setEquipId(int value) { m_EquipId = value; }
    virtual int getLevel() const { return m_Level; }
    virtual void setLevel(int value) { m_Level = value; }
    virtual plat::String* getCardUid() const { return m_CardUid; }
    virtual void setCardUid(plat::String* value) { m_CardUid = value; }
    virtual std::uint32_t getFindTime() const { return m_FindTime; }
    virtual void setFindTime(std::uint32_t value) { m_FindTime = value; }
    virtual bool getIsSelectSell() const { return m_IsSelectSell; }
    virtual void setIsSelectSell(bool value) { m_IsSelectSell = value; }

    // Overwrites uid, type, level and find time from the block, and the card
    // uid only when the block carries one.
    void fillWithBlock(const google::protobuf::euipment_info_block& block);

    // Statistics from the equipment table (by EquipId) at the present level:
    // base + growth x (Level - 1); 0 when the id is not in the table.
    [[nodiscard]] int getAtk() const;
    [[nodiscard]] int getDef() const;
    [[nodiscard]] int getHP() const;
    // The same at another level (the level-up screen shows the next one).
    [[nodiscard]] int getLevelUpAtk(int level) const;
    [[nodiscard]] int getLevelUpDef(int level) const;
    [[nodiscard]] int getLevelUpHP(int level) const;
    // Table values; 0 (numbers) or null (texts) when the id is absent. Texts
    // belong to the table.
    [[nodiscard]] int getElement() const;
    [[nodiscard]] int getRare() const;
    [[nodiscard]] int getType() const;
    [[nodiscard]] const char* getName() const;
    [[nodiscard]] const char* getDesc() const;
    [[nodiscard]] const char* getIcon() const;

protected:
    EquipmentInfoData() = default;
    bool init();

private:
    std::uint32_t m_EquipUid = 0;
    int m_EquipId = 0;
    int m_Level = 0;
    plat::RefPtr<plat::String> m_CardUid;
    std::uint32_t m_FindTime = 0;
    bool m_IsSelectSell = false;
};
