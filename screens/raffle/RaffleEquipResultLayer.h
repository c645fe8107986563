#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace plat {
class Dictionary;
class LabelTTF;
class LayerColor;
class Sprite;
class Touch;
}  // namespace plat

// Told when the chest animation has ended.
class RaffleEquipAniDelegate {
public:
    virtual ~RaffleEquipAniDelegate() = default;
    virtual void afterEquipGachaAni() {}
};

// The chest opening on a darkened screen: 0.5 s, eight frames of 0.1 s, the
// sound, then the delegate hears of it.
class RaffleEquipAniLayer : public plat::Layer {
public:
    static constexpr float kSeconds = 1.3f;

    static RaffleEquipAniLayer* create();
    bool init() override;
    void startAni();
    void playAniSound();
    void aniEnd();

    void setDelegate(RaffleEquipAniDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] plat::Sprite* getChest() const { return m_chest; }

    [[nodiscard]] const char* getTypeName() const override { return "RaffleEquipAniLayer"; }

protected:
    RaffleEquipAniLayer() = default;

private:
    void initUI();

    RaffleEquipAniDelegate* m_delegate = nullptr;
    plat::Sprite* m_chest = nullptr;
    plat::LayerColor* m_shade = nullptr;
};

// The panel that names what a draw won: equipment (icon, rarity frame, name
// in its rarity colour, level, stats, description) or an item (its picture,
// name and description), the count, draw again and back; seven stars
// twinkle over it.
class RaffleEquipInfoLayer : public plat::Layer, public PopBoxDelegate {
public:
    static RaffleEquipInfoLayer* create();
    bool init() override;

    void updateInfo(int id, int count);
    void updateNum(int count);
    void onAgainClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void popBoxCallBack(int buttonTag, int boxTag) override;

    [[nodiscard]] int getShownId() const { return m_shownId; }
    [[nodiscard]] plat::Sprite* getIcon() const { return m_icon; }
    [[nodiscard]] plat::Sprite* getRareFrame() const { return m_rareFrame; }
    [[nodiscard]] plat::LabelTTF* getNameLabel() const { return m_name; }
    [[nodiscard]] plat::LabelTTF* getLevelLabel() const { return m_level; }
    [[nodiscard]] plat::LabelTTF* getStatsLabel() const { return m_stats; }
    [[nodiscard]] plat::LabelTTF* getDescLabel() const { return m_desc; }
    [[nodiscard]] plat::LabelTTF* getCountLabel() const { return m_count; }

    [[nodiscard]] const char* getTypeName() const override { return "RaffleEquipInfoLayer"; }

protected:
    RaffleEquipInfoLayer() = default;

private:
    void initUI();
    void starAni();
    bool showEquipment(int id);
    bool showItem(int id);
    plat::LabelTTF* setLabel(plat::LabelTTF*& label, const std::string& text, const plat::Point& at,
                             const plat::Point& anchor, const plat::Color3B& colour, float outline,
                             const plat::Color3B& outlineColour, const char* name, int z);
    void setIcon(plat::Sprite* picture);
    // The equipment texts (names' rarity words, stats), read once.
    [[nodiscard]] const plat::Dictionary* equipmentStrings();

    plat::Sprite* m_panel = nullptr;
    plat::Sprite* m_icon = nullptr;
    plat::Sprite* m_rareFrame = nullptr;
    plat::LabelTTF* m_name = nullptr;
    plat::LabelTTF* m_level = nullptr;
    plat::LabelTTF* m_stats = nullptr;
    plat::LabelTTF* m_desc = nullptr;
    plat::LabelTTF* m_count = nullptr;
    int m_shownId = 0;
    plat::RefPtr<plat::Dictionary> m_equipmentStrings;
    plat::RefPtr<plat::Dictionary> m_raffleStrings;
};

// The equipment draw over the raffle pot: modal, it plays the chest and then
// shows the result panel; the pot keeps it for every later draw.
class RaffleEquipResultLayer : public plat::Layer, public RaffleEquipAniDelegate {
public:
    static RaffleEquipResultLayer* create(int id, int count);
    RaffleEquipResultLayer* initWithEquipID(int id, int count);

    void updateUIForGacha(int id, int count);
    void startAni();
    void afterEquipGachaAni() override;
    bool onTouchBegan(plat::Touch* touch) override;

    [[nodiscard]] RaffleEquipAniLayer* getAniLayer() const { return m_ani; }
    [[nodiscard]] RaffleEquipInfoLayer* getInfoLayer() const { return m_info; }

    [[nodiscard]] const char* getTypeName() const override { return "RaffleEquipResultLayer"; }

protected:
    RaffleEquipResultLayer() = default;

private:
    void initUI();

    RaffleEquipAniLayer* m_ani = nullptr;
    RaffleEquipInfoLayer* m_info = nullptr;
    int m_id = 0;
    int m_count = 0;
};
