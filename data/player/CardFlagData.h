#pragma once

#include "platform/base/Object.h"

// Whether a card type (or a fragment, under its collection key) was found in
// a stage, and whether it is rare.
class CardFlagData : public plat::Object {
public:
    static CardFlagData* create();

    virtual bool getVisit() const { return m_Visit; }
    virtual void setVisit(bool value) { m_Visit = value; }
    virtual bool getRarity() const { return m_Rarity; }
    virtual void setRarity(bool value) { m_Rarity = value; }

protected:
    CardFlagData() = default;
    bool init();

private:
    bool m_Visit = false;
    bool m_Rarity = false;
};
