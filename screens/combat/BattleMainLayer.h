#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/RefPtr.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"
#include "platform/scroll/ScrollViewDelegate.h"

#include <string>
#include <vector>

class BattleScrollView;
class ScreenRegistry;

namespace plat {
class Dictionary;
class LabelTTF;
class ProgressTimer;
}  // namespace plat

// The list widget's delegate: the engine's scroll callbacks and three of its
// own, which the campaign lists answer without acting.
class BattleScrollViewDelegate : public plat::ScrollViewDelegate {
public:
    virtual bool scrollViewInitPage(plat::Node*) { return true; }
    virtual void scrollViewClick(const plat::Point&, plat::Node*) {}
    virtual void scrollViewScrollEnd(plat::Node*) {}
};

// A chapter's row: its picture, status flag and label, name and reward.
class BigBattleItemLayer : public plat::Layer {
public:
    static BigBattleItemLayer* create();
    bool init() override;
    BigBattleItemLayer* initWithBigBattleID(const std::string& chapterKey, plat::Object* target,
                                            plat::SEL_MenuHandler selector, plat::Dictionary* strings);
    // The chapter's picture: the tower picture for an event chapter above
    // 10012, else one picture per two chapters.
    [[nodiscard]] static std::string pictureFor(int chapterId, bool event);

    [[nodiscard]] const char* getTypeName() const override { return "BigBattleItemLayer"; }

protected:
    BigBattleItemLayer();

private:
    const char* m_backgrounds[5];
};

// A stage's row: its button, cost, pass flag, collection icons, name,
// progress and AP cost.
class SubBattleItemLayer : public plat::Layer {
public:
    static SubBattleItemLayer* create();
    SubBattleItemLayer* initWithBigBattleID(const std::string& chapterKey, const std::string& stageKey,
                                            plat::Object* target, plat::SEL_MenuHandler selector);

    [[nodiscard]] const char* getTypeName() const override { return "SubBattleItemLayer"; }

protected:
    SubBattleItemLayer() = default;
};

// The campaign's lists (chapters: view type 1, screen id 1012; the stages of
// one chapter: view type 2, 1013) with the AP bar and the AP medicine.
class BattleMainLayer : public plat::Layer, public BattleScrollViewDelegate, public PopBoxDelegate {
public:
    static constexpr int kPowerMedicineTag = 500;
    static constexpr int kRowStep = 126;

    // Where the list stands for n rows.
    struct ListGeometry {
        plat::Size view;
        plat::Size content;
        plat::Point position;
        plat::Point offset;
        bool bounces = false;
    };
    [[nodiscard]] static ListGeometry geometryFor(int rows);

    static BattleMainLayer* create();
    ~BattleMainLayer() override;
    bool init() override;
    BattleMainLayer* initWithViewType(int viewType);
    BattleMainLayer* initWithBigBattleID(int chapterId);

    void initUI();
    void initLayerButton();
    void initBattle();
    void initBigBattle(int chapterId);

    // The tutorial's lists take a row and the AP buttons their own way.
    virtual void onItemSelected(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    virtual void onStaAddClick(plat::Object* sender);
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void updateRestore(float dt);
    void showUseAPView();
    [[nodiscard]] static std::string stringFromRestoreTime(int seconds);

    void onKeyBack() override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] int getViewType() const { return m_viewType; }
    [[nodiscard]] BattleScrollView* getList() const { return m_list; }

    [[nodiscard]] const char* getTypeName() const override { return "BattleMainLayer"; }

protected:
    BattleMainLayer() = default;

    // The sheets the lists draw from.
    virtual void initTexture();
    // The order of the rows' keys, bottom row first; the record's own here.
    virtual void orderRows(std::vector<std::string>&) const {}

private:
    void layOutList(int rows);

    plat::RefPtr<plat::ProgressTimer> m_apBar;
    plat::RefPtr<plat::LabelTTF> m_apLabel;
    BattleScrollView* m_list = nullptr;
    int m_viewType = 1;
};

void registerBattleMainLayer(ScreenRegistry& registry);
