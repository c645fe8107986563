#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

#include <cstdint>

class EquipmentInfoData;

// The player's equipment, EquipmentInfoData keyed by the decimal uid, with the
// bag capacity and the highest equipment level.
class UserEquipmentData : public plat::Object {
public:
    static UserEquipmentData* create();

    virtual plat::Dictionary* getDtEquipData() const { return m_DtEquipData; }
    virtual void setDtEquipData(plat::Dictionary* value) { m_DtEquipData = value; }
    virtual int getMaxCount() const { return m_MaxCount; }
    virtual void setMaxCount(int value) { m_MaxCount = value; }
    virtual int getMaxLevel() const { return m_MaxLevel; }
    virtual void setMaxLevel(int value) { m_MaxLevel = value; }

    // The piece with that uid, or null.
    [[nodiscard]] EquipmentInfoData* getEquipment(std::uint32_t uid) const;
    // Player reply, mail, draw and store purchase: the piece is added, replacing
    // one with its uid; the dictionary is made when absent.
    EquipmentInfoData* addEquipmentWithBlock(const google::protobuf::euipment_info_block& block);
    // Sale: the dictionary (made when absent) is emptied and refilled with the
    // whole list after the sale.
    void replaceEquipmentsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::euipment_info_block>& blocks);
    // Level-up: without a dictionary nothing is stored. A listed piece is
    // overwritten in place, its card uid set from the block in any case (none
    // when the block has none); a piece not listed is added.
    void upgradeEquipmentWithBlock(const google::protobuf::euipment_info_block& block);

protected:
    UserEquipmentData() = default;
    bool init();

private:
    plat::RefPtr<plat::Dictionary> m_DtEquipData;
    int m_MaxCount = 0;
    int m_MaxLevel = 0;
};
