#pragma once

#include "app/PopBoxDelegate.h"
#include "data/player/FriendDetailBlockData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

#include <string>
#include <vector>

class EquipmentInfoData;

class ScreenRegistry;

namespace plat {
class LabelTTF;
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace plat

// The player info screen (1033): one player's leader card, counts, wins and
// losses, badges and the leader's equipment, in seven views: 1 the player's
// own, 2 a friend, 3 a friend request, 4 a PvP opponent, 5 a PvP
// challenger, 6 a behemoth fighter, 7 a ranked player.
class UserInfoLayer : public plat::Layer, public PopBoxDelegate {
public:
    static constexpr int kPowerMedicineTag = 500;
    static constexpr float kBadgeStep = 100.0f;

    static UserInfoLayer* create(int viewType, unsigned playerUid, FriendDetailBlockData* details);
    ~UserInfoLayer() override;

    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onKeyBack() override;

    void onEquipClick(plat::Object* sender);
    void onRequClick(plat::Object* sender);
    void onFightClick(plat::Object* sender);
    void onBCAddClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onInsignInfoClick(int badge);
    void showUseBCView();
    void updateRestore(float dt);

    // The earned badge under the point (its 0-based place in the honor
    // text), -1 for none.
    [[nodiscard]] int checkForTouchPos(const plat::Point& point) const;
    [[nodiscard]] static std::string stringFromRestoreTime(int seconds);

    [[nodiscard]] int getViewType() const { return m_viewType; }
    [[nodiscard]] const std::string& getShownName() const { return m_name; }
    [[nodiscard]] plat::ProgressTimer* getBCBar() const { return m_bar; }
    [[nodiscard]] plat::LabelTTF* getBCLabel() const { return m_bcLabel; }

    [[nodiscard]] const char* getTypeName() const override { return "UserInfoLayer"; }

protected:
    UserInfoLayer() = default;

private:
    bool init(int viewType, unsigned playerUid, FriendDetailBlockData* details);
    using Layer::init;
    void initTexture();
    void initUI();
    void initEquipUI();
    void initBadges(const std::string& honor);
    void initBCPanel();
    // The leader of another player's view: its icon id, and the name shown.
    void findShownPlayer(int& iconId);
    // The equipment of the leader shown.
    [[nodiscard]] std::vector<EquipmentInfoData*> shownEquipment() const;
    // A text of the screen's table, read once.
    [[nodiscard]] std::string text(const char* key);

    int m_viewType = 1;
    unsigned m_playerUid = 0;
    unsigned m_friendCode = 0;
    int m_badgeCount = 0;
    plat::RefPtr<FriendDetailBlockData> m_details;
    std::string m_name;
    int m_element = 1;
    plat::ProgressTimer* m_bar = nullptr;
    plat::LabelTTF* m_bcLabel = nullptr;
    plat::Sprite* m_ring = nullptr;
    plat::RefPtr<plat::Dictionary> m_strings;
};

void registerUserInfoLayer(ScreenRegistry& registry);
