#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "screens/combat/playCombAni.h"
#include "screens/combat/playFightAni.h"

#include <string>

class ElementSprite;
class FightEmBattleLayer;
class FightStarLevel;
class ScreenRegistry;

namespace plat {
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace plat

// The battle replay (screen ids 1020, and 1040 for the tutorial): one fight
// of BattleMgr, player 1 in the lower half and player 2 (or a boss) in the
// upper one, played by the two step machines with this screen as their
// data source and delegate. A tap skips to the last block once the first
// card has entered. After the loser's death it shows the won cards on the
// card info screen, one after the other, or goes to the fight result.
class FightPlayerLayer : public plat::Layer,
                         public playFightAniDataSource,
                         public playFightAniDelegate,
                         public playCombAniDataSource,
                         public playCombAniDelegate {
public:
    static constexpr int kPlayer1CardTag = 100;
    static constexpr int kPlayer2CardTag = 101;

    static FightPlayerLayer* create();
    ~FightPlayerLayer() override;
    bool init() override;

    void initUI();
    void initTexture();
    void initPlayer1();
    void initPlayer2();
    void initBaseUI();
    void initLayerButton();

    void updatePlayer1CardInfo(int r);
    void updatePlayer2CardInfo(int r);
    void updatePlayer1RestoreHP(int r);
    void updatePlayer2RestoreHP(int r);
    void updatePlayer1BeAttackHP(int r);
    void updatePlayer2BeAttackHP(int r);

    void continueAni();
    void continueComboAni();
    void showPlayerCombo();
    void showBattleStart();

    // Combo machine.
    void player1CombShowAtIndex(unsigned int i) override;
    void player2CombShowAtIndex(unsigned int i) override;
    void goCombEnd() override;
    int numberOfAniBlockInCombAni(playCombAni* stepper) override;
    bool player1ExistCombAniAtIndex(playCombAni* stepper, unsigned int i) override;
    bool player2ExistCombAniAtIndex(playCombAni* stepper, unsigned int i) override;
    // Fight machine.
    void exitArea(unsigned int i) override;
    void enterArea(unsigned int i) override;
    void player1CastSkillAtIndex(unsigned int i) override;
    void player1RestoreHPAtIndex(unsigned int i) override;
    void player1AttackAtIndex(unsigned int i) override;
    void player2CastSkillAtIndex(unsigned int i) override;
    void player2RestoreHPAtIndex(unsigned int i) override;
    void player2AttackAtIndex(unsigned int i) override;
    void goEnd() override;
    void clearArea(unsigned int i) override;
    int numberOfAniBlockInFightAni(playFightAni* stepper) override;
    bool player1HPrestoreAtIndex(playFightAni* stepper, unsigned int i) override;
    bool player1SkillCastAtIndex(playFightAni* stepper, unsigned int i) override;
    bool player2HPrestoreAtIndex(playFightAni* stepper, unsigned int i) override;
    bool player2SkillCastAtIndex(playFightAni* stepper, unsigned int i) override;
    bool player2ExistAtIndex(playFightAni* stepper, unsigned int i) override;

    void clearSceneForStart();
    void updateSceneForStart();
    void clearSceneForEnd(int r);
    [[nodiscard]] int roleOfDead() const;
    void goEndAni();

    // --- Animations ------------------------------------------------------------------
    void playComboAniByRole(int role, const std::string& name, int kind, const std::string& head1,
                            const std::string& head2);
    void playerAttackAniByRole(int attackRole, int r);
    void playerHurtAniByRole(int hurtRole);
    void playerHurtAniByRoleAndElement(int hurtRole, int element);
    void playerHurtNumAniByRole(int hurtRole, int r);
    void playerHealAniByRole(int role, int r);
    void playerSkillAniByRole(int role, int skillId, const std::string& headName);
    void playerDeadAniByRole(int role);
    void clearSpr(plat::Node* sprite);

    // 1 when the attacker's element beats the defender's, 2 when it is weak
    // against it, else 0 (elements outside 1-6 beat nothing).
    [[nodiscard]] static int elementStatus(int attacker, int defender);
    // The same for the cards of block r, the attacker being the side not hurt.
    [[nodiscard]] static int getAttackedStatusByRole(int hurtRole, int r);
    // The number of the half's background "stage%d.png" by element.
    [[nodiscard]] static int backgroundNumber(int element, int role);
    // The won card shown first: the smallest uid as text, "" for none.
    [[nodiscard]] static std::string firstWonCard();

    [[nodiscard]] bool getIsCleared() const { return m_cleared; }
    [[nodiscard]] bool getCanSkip() const { return m_canSkip; }
    [[nodiscard]] playFightAni* getFightMachine() const { return m_fight.get(); }

    bool onTouchBegan(plat::Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] const char* getTypeName() const override { return "FightPlayerLayer"; }

protected:
    FightPlayerLayer() = default;

private:
    struct Side {
        plat::RefPtr<plat::ProgressTimer> hpBar;
        plat::RefPtr<plat::LabelTTF> hpText;
        plat::RefPtr<plat::LabelTTF> name;
        plat::RefPtr<ElementSprite> element;
        plat::RefPtr<FightStarLevel> stars;
        plat::RefPtr<FightEmBattleLayer> lineUp;
        plat::RefPtr<plat::LabelTTF> hp;
        plat::RefPtr<plat::LabelTTF> attack;
        plat::RefPtr<plat::LabelTTF> defence;
    };

    void buildHalf(int role, int element, const std::string& name);
    void setHP(int role, int hp, int max);
    void showCardInfo(int role, int r);
    // The card of the side in block r as a sprite, or null.
    plat::Sprite* makeCard(int role, int r) const;
    // A card that leaves: faded out and removed; false when it is not there.
    bool fadeOutCard(int tag, bool continueAfter);
    void addHudBoxes(int role);
    void comboShow(int role, unsigned int i);

    plat::RefPtr<playFightAni> m_fight;
    plat::RefPtr<playCombAni> m_comb;
    Side m_sides[2];
    bool m_cleared = false;
    bool m_canSkip = false;
};

void registerFightPlayerLayer(ScreenRegistry& registry);
