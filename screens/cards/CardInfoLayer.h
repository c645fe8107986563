#pragma once

#include "app/ScreenIds.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

#include <string>

class CardData;
class ScreenRegistry;

namespace plat {
class LabelTTF;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace plat

// One card large (screen id 1026): its picture, name, element, rarity,
// level, experience, cost, HP, ATK and skill. As a result screen (view
// types 1 results of a compose, annex or exploration; 3 cards won in a
// fight; 4 raffle draws) it reveals a new or improved card step by step on
// a 0.5 s tick and leads on to the next card or what follows the results;
// as the catalogue detail (type 2) it shows a card type with its three
// picture statuses.
class CardInfoLayer : public plat::Layer {
public:
    static constexpr int kResults = 1;
    static constexpr int kCatalogue = 2;
    static constexpr int kFightCards = 3;
    static constexpr int kRaffleCards = 4;
    static constexpr float kTick = 0.5f;
    static constexpr const char* kStrings = "font/cardinfo_strings.xml";

    static CardInfoLayer* create();
    ~CardInfoLayer() override;
    bool init() override;
    CardInfoLayer* initWithViewType(int viewType, const char* card, int status);
    CardInfoLayer* initWithCardStatus(int status, const char* typeId);

    // The tutorial's copy leaves its own way.
    virtual void onBackClick(plat::Object* sender);
    void onGoToResultClick(plat::Object* sender);
    void onType1Click(plat::Object* sender);
    void onType2Click(plat::Object* sender);
    void onType3Click(plat::Object* sender);
    void checkDisplay(int status);
    void costHpAtkAction();

    void Tick(float dt);
    void updateUIByStep();
    void updateLevelLb(float dt);

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onKeyBack() override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] int getViewType() const { return m_viewType; }
    [[nodiscard]] int getStep() const { return m_step; }
    // The reveal's counts: k, m, p, q, E and S of the reveal rules, in 64
    // bits, as the levels gained come from the server.
    [[nodiscard]] long long statusStep() const;
    [[nodiscard]] int statusSpan() const { return m_statusLabel ? 14 : 0; }
    [[nodiscard]] int getShownStatus() const { return m_shownStatus; }

    [[nodiscard]] const char* getTypeName() const override { return "CardInfoLayer"; }

protected:
    CardInfoLayer() = default;
    // The screen keeps its sheets for the next one when that is `screenId`.
    explicit CardInfoLayer(int screenId) : m_sheetsScreenId(screenId) {}

    // The reveal's ATK-bonus mark back once a status change has played.
    virtual void showAtkMark();
    // The level label counts the gained levels up, one every tick.
    virtual void countLevels(int levels);

private:
    void initUI(const std::string& card, int status);
    void initCatalogue(int status);
    void initImproved(const CardData* after);
    void initNewCard(const CardData* card);
    plat::LabelTTF* addRevealLine(const std::string& text, float y, const char* name);
    void showPicture(int status);
    [[nodiscard]] long long expLines() const;
    [[nodiscard]] std::string text(const char* key) const;

    plat::RefPtr<plat::Dictionary> m_strings;
    int m_viewType = 0;
    std::string m_card;
    plat::ProgressTimer* m_expBar = nullptr;
    int m_shownStatus = 0;
    int m_pictureId = 0;
    plat::Sprite* m_picture = nullptr;
    plat::Sprite* m_turning = nullptr;
    plat::Sprite* m_halos[2] = {};
    plat::Sprite* m_oldPicture = nullptr;
    plat::Node* m_changeParticle = nullptr;
    plat::Sprite* m_background = nullptr;
    plat::Sprite* m_titlePanel = nullptr;
    plat::Sprite* m_rareBackground = nullptr;
    plat::Sprite* m_rareTitle = nullptr;
    int m_step = 0;
    plat::LabelTTF* m_expLabel = nullptr;
    plat::LabelTTF* m_levelUpLabel = nullptr;
    plat::LabelTTF* m_levelCapLabel = nullptr;
    plat::LabelTTF* m_skillLabel = nullptr;
    plat::LabelTTF* m_statusLabel = nullptr;
    int m_oldLevel = 0;
    int m_newLevel = 0;
    int m_finalPercent = 0;
    int m_maxShown = 0;
    int m_levelCounter = 0;
    plat::LabelTTF* m_levelLabel = nullptr;
    int m_levels[3] = {};
    int m_hps[3] = {};
    int m_atks[3] = {};
    plat::LabelTTF* m_costLabel = nullptr;
    plat::LabelTTF* m_hpLabel = nullptr;
    plat::LabelTTF* m_atkLabel = nullptr;
    plat::Sprite* m_statsBacking = nullptr;
    plat::Sprite* m_atkMark = nullptr;
    bool m_left = false;
    int m_sheetsScreenId = ScreenId::kCardInfo;
};

void registerCardInfoLayer(ScreenRegistry& registry);
