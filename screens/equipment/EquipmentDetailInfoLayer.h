#pragma once

#include "platform/scene/Layer.h"

// One equipment item shown as the bag's row, over everything; the next
// touch closes it and reaches nothing beneath.
class EquipmentDetailInfoLayer : public plat::Layer {
public:
    static EquipmentDetailInfoLayer* create(const char* icon, const char* name, int rare, int level, int atk, int def,
                                            int hp, const char* desc);
    void initInfo(const char* icon, const char* name, int rare, int level, int atk, int def, int hp, const char* desc);

    bool onTouchBegan(plat::Touch*) override { return true; }
    void onTouchEnded(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "EquipmentDetailInfoLayer"; }

protected:
    EquipmentDetailInfoLayer() = default;
};
