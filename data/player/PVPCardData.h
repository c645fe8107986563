#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"

// A card type that the PvP hub lists as a collection target, and whether the
// player has it.
class PVPCardData : public plat::Object {
public:
    static PVPCardData* create();
    static PVPCardData* createWithBlock(const google::protobuf::pvp_card_block& block);

    virtual int getType() const { return m_Type; }
    virtual void setType(int value) { m_Type = value; }
    virtual bool getIsHas() const { return m_IsHas; }
    virtual void setIsHas(bool value) { m_IsHas = value; }

protected:
    PVPCardData() = default;
    bool init();

private:
    int m_Type = 0;
    bool m_IsHas = false;
};
