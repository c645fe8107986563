#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/RefPtr.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"
#include "screens/raffle/RafflePot.h"

#include <functional>
#include <string>
#include <vector>

class BattleScrollView;
class CommonMenuLayer;
class ScreenRegistry;

namespace plat {
class Dictionary;
class Sprite;
}  // namespace plat

// One raffle of the pot's list: its button, its banner and the label on the
// button. A raffle id is kind index x 10000 + draw id.
class RaffleItemLayer : public plat::Layer {
public:
    static RaffleItemLayer* create();
    // `strings`: the raffle texts when the screen holds them (else read here).
    RaffleItemLayer* initWithRaffleID(int raffleId, plat::Object* target, plat::SEL_MenuHandler selector,
                                      const plat::Dictionary* strings = nullptr);
    // The tutorial's raffle: banner and label from the draw-card table.
    RaffleItemLayer* initWithGuideRaffleID(int drawId, plat::Object* target, plat::SEL_MenuHandler selector);

    // Banner height + 64.
    [[nodiscard]] float getItemHigth() const { return m_itemHigth; }
    // The label's text for a raffle record: its button words, with the level
    // stones (kind index 2) or the chest keys (draw id 7) counted.
    [[nodiscard]] static std::string labelText(int raffleId, const char* words, const plat::Dictionary* strings);
    // The button frame by draw id.
    [[nodiscard]] static const char* buttonFrame(int drawId);

    [[nodiscard]] const char* getTypeName() const override { return "RaffleItemLayer"; }

protected:
    RaffleItemLayer() = default;

private:
    void build(int tag, int drawId, const char* banner, const std::string& label, bool stoneBadge,
               plat::Object* target, plat::SEL_MenuHandler selector);

    float m_itemHigth = 64.0f;
};

// The raffle pot (1005): the raffles the server offers, their confirmations
// and draws, the card draw's pot animation and the equipment draw on top.
class RaffleMenuLayer : public plat::Layer, public PopBoxDelegate {
public:
    static constexpr int kEquipResultTag = 8;

    static RaffleMenuLayer* create();
    bool init() override;
    ~RaffleMenuLayer() override;

    void onItemSelected(plat::Object* sender);
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onBackClick(plat::Object* sender);
    void onCoinClick(plat::Object* sender);
    void onSoulClick(plat::Object* sender);
    void onSoulplusClick(plat::Object* sender);
    void onKeyBack() override;

    void PlayGachaAni(int drawId);
    void PlayGachaAni(int id, int count);
    void updateInfo();

    // The keys of the raffle record that are listed (kind index not 0),
    // largest first: the order the list is built in.
    [[nodiscard]] static std::vector<int> listedRaffles(const plat::Dictionary* raffles);

    // Where the list sits, where its rows start and whether it snaps, for
    // the number of listed raffles.
    struct ListLayout {
        float viewY = 0.0f;
        float viewHeight = 0.0f;
        float firstRowY = 0.0f;
        bool snaps = false;
    };
    [[nodiscard]] static ListLayout listLayout(int listed);
    // The list of the rows of `ids` (made by `makeRow`) at the pot's places,
    // each next row `gap` above the last, added to the screen at z 6.
    static BattleScrollView* addRaffleList(plat::Node* screen, const std::vector<int>& ids, float gap,
                                           const std::function<RaffleItemLayer*(int)>& makeRow);

    [[nodiscard]] BattleScrollView* getList() const { return m_list; }
    [[nodiscard]] RafflePot& getPot() { return m_pot; }

    [[nodiscard]] const char* getTypeName() const override { return "RaffleMenuLayer"; }

protected:
    RaffleMenuLayer() = default;

private:
    void initUI();
    void initTexture();
    void initMenu();
    void initBG();

    RafflePot m_pot;
    CommonMenuLayer* m_bottomBar = nullptr;
    BattleScrollView* m_list = nullptr;
};

// The texts of a draw's confirmation: "morvan2" + the button words of the
// raffle record under `key` (nothing when the record is missing) + "morvan3".
[[nodiscard]] std::string raffleQuestion(const plat::Dictionary* strings, int key);

void registerRaffleMenuLayer(ScreenRegistry& registry);
