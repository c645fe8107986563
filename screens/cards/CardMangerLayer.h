#pragma once

#include "Classes/Common/CustomSortPickerViewDelegate.h"
#include "app/PopBoxDelegate.h"
#include "platform/base/Point.h"
#include "platform/base/RefPtr.h"
#include "platform/base/Size.h"
#include "platform/scene/Layer.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"

#include <string>
#include <vector>

class CardData;
class CustomSortPickerView;
class ScreenRegistry;
class SkillStarLevel;
class StarLevel;
class textureZipStruct;

namespace plat {
class Dictionary;
struct Rect;
class Texture2D;
class LabelTTF;
class Menu;
class MenuItem;
class ProgressTimer;
class Sprite;
class TableView;
}  // namespace plat

// The card picker (1018): the owned cards of the view type as a carousel of
// heads at the foot of the screen, the centred card's details above it, a
// sort picker, and the pick that the view type does (the annex's main card
// or materials, the sale, a troop slot, a compose slot). Picks go into the
// card collection's selection fields; nothing is sent from here.
class CardMangerLayer : public plat::Layer,
                        public plat::TableViewDataSource,
                        public plat::TableViewDelegate,
                        public CustomSortPickerViewDelegate,
                        public PopBoxDelegate {
public:
    static constexpr float kCellSize = 122.0f;
    static constexpr float kStripWidth = 640.0f;
    // Empty cells before and after the cards, so that either end can centre.
    static constexpr int kEndCells = 2;
    static constexpr int kPictureTag = 100;
    static constexpr int kEquipPanelTag = 6;
    static constexpr int kTutorialTag = 501;
    static constexpr int kHomeBoxTag = 502;
    static constexpr const char* kStrings = "font/cardmanage_strings.xml";
    // Where a pick touch ends (x, y, width, height).
    static constexpr float kPickArea[4] = { 20.0f, 340.0f, 600.0f, 500.0f };

    static CardMangerLayer* create();
    ~CardMangerLayer() override;
    bool init() override;
    using Layer::init;
    CardMangerLayer* initWithViewType(int viewType);

    // --- Picks (on the centred card; nothing with an empty list) ------------------
    void endForAnnexMain();
    void addSel();
    void endForTroop();
    void endForCompose();

    // --- Buttons (inert while the sort picker shows) -----------------------------
    // The tutorial's copy picks and confirms its own way.
    virtual void onOKClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    virtual void onSpriteSelClick(plat::Object* sender);
    void onRareClick(plat::Object* sender);
    void onSortClick(plat::Object* sender);
    virtual void onSkillInfoClick(plat::Object* sender);
    void onEquipClick(plat::Object* sender);
    void onKeyBack() override;

    // --- The detail panel and the equipment slots -------------------------------
    void updateInfo();
    void updateImage(float elapsed);
    void loadCurImage();
    void fillImage(textureZipStruct* loaded);
    void updateEquipment();
    void updateUIForEquipAttach();
    void updateForOtherTutorial();
    void popBoxCallBack(int buttonTag, int boxTag) override;

    // --- Sorting ---------------------------------------------------------------------
    // The tutorial's copy lists fixed cards.
    virtual void sortTable();
    void PickerSelectRow(int row) override;

    // --- Lookups ---------------------------------------------------------------------
    [[nodiscard]] const std::string* getCurUID() const;
    [[nodiscard]] CardData* getCurCardData() const;
    [[nodiscard]] std::string getCurCardPicName() const;
    [[nodiscard]] std::string getCardHeadNameByIndex(int index) const;
    [[nodiscard]] int getCardMultiNumByIndex(int index) const;
    [[nodiscard]] bool SetContainCard(const std::string& uid) const;
    [[nodiscard]] bool isSameToMainCard(const std::string& uid) const;

    [[nodiscard]] int getViewType() const { return m_viewType; }
    [[nodiscard]] int getCurIndex() const { return m_curIndex; }
    [[nodiscard]] int getSortType() const { return m_sortType; }
    [[nodiscard]] bool getSwitchOn() const { return m_switchOn; }
    [[nodiscard]] const std::vector<std::string>& getCardList() const { return m_list; }
    [[nodiscard]] const std::vector<std::string>& getSelection() const { return m_selected; }
    [[nodiscard]] plat::TableView* getCarousel() const { return m_carousel.get(); }
    [[nodiscard]] CustomSortPickerView* getPicker() const { return m_picker.get(); }
    [[nodiscard]] bool isPickerShown() const;

    // The carousel's geometry: the offset that centres table cell `cell`, and
    // the card under the middle of the strip at an offset, clamped to the
    // list (-1 for an empty list).
    [[nodiscard]] static float offsetForCell(int cell);
    [[nodiscard]] static int cardIndexAtOffset(float offsetX, int cards);
    void goToNextSpr();

    // --- Carousel ----------------------------------------------------------------------
    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;
    void scrollViewDidScroll(plat::ScrollView* view) override;
    void scrollViewDidAdjustScroll(plat::ScrollView* view) override;

    // --- Touches -------------------------------------------------------------------------
    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] const char* getTypeName() const override { return "CardMangerLayer"; }

protected:
    CardMangerLayer() = default;
    // The sheets the destructor lets go (unless a card manager follows).
    explicit CardMangerLayer(std::vector<const char*> releasedSheets);

    void setCardList(std::vector<std::string> list) { m_list = std::move(list); }

    // The parts the tutorial's copy builds its own way.
    virtual void initTexture();
    virtual void initAtkMark();
    virtual void initEquipmentPanel();
    // The sort picker's frame (top-left corner, size); it covers the frame
    // moved down by its height.
    [[nodiscard]] virtual plat::Rect pickerFrame() const;
    [[nodiscard]] virtual plat::Size carouselSize() const;
    // A loaded big picture's texture once its sprite holds it.
    virtual void releasePictureTexture(plat::Texture2D* texture);
    // The equipment mini-tutorial's first window, when the entrance ends.
    virtual void beginEquipmentTutorial();
    // The centred card, after the button's click, when the skill window may
    // open (no sort picker over it); null otherwise.
    const CardData* beginSkillInfo();
    // The skill window's title for `card`: "name(level/5<ji>)".
    [[nodiscard]] std::string skillInfoTitle(const CardData& card) const;

private:
    void initUI();
    // The view type's pick on the centred card.
    void pickCurrent();
    void addViewTypeParts();
    void addSelectionLabels(const char* priceWord);
    void addLevelMaxUpLabels();
    void showCarousel(bool shown);
    void centreCard(int index, bool animated);
    void refreshCells();
    void setTutorialWindow(float x, float y, float width, float height);
    [[nodiscard]] plat::Dictionary* strings() const;
    [[nodiscard]] int priceOf(const CardData& card) const;

    std::vector<const char*> m_releasedSheets { "card/cardmanager.plist", "ani/guangquanhuiguang.plist",
                                                "equip/equipview.plist", "equip/equipment.plist" };
    int m_viewType = 0;
    int m_curIndex = 0;
    int m_sortType = 0;
    bool m_switchOn = false;
    std::vector<std::string> m_list;
    std::vector<std::string> m_selected;
    plat::RefPtr<plat::Dictionary> m_strings;

    plat::RefPtr<plat::TableView> m_carousel;
    plat::RefPtr<CustomSortPickerView> m_picker;
    plat::Menu* m_menu = nullptr;
    plat::ProgressTimer* m_expBar = nullptr;
    plat::Sprite* m_nameBar = nullptr;
    plat::LabelTTF* m_name = nullptr;
    plat::LabelTTF* m_level = nullptr;
    plat::LabelTTF* m_cost = nullptr;
    plat::LabelTTF* m_hp = nullptr;
    plat::LabelTTF* m_atk = nullptr;
    StarLevel* m_stars = nullptr;
    SkillStarLevel* m_skillStars = nullptr;
    plat::Sprite* m_element = nullptr;
    plat::Sprite* m_rareBackground = nullptr;
    plat::Sprite* m_turning = nullptr;
    plat::Sprite* m_atkUp = nullptr;
    plat::Sprite* m_equipPanel = nullptr;
    plat::MenuItem* m_slots[3] = {};
    plat::MenuItem* m_switchButtons[2] = {};
    plat::LabelTTF* m_selectedCount = nullptr;
    plat::LabelTTF* m_price = nullptr;
    plat::LabelTTF* m_levelMaxUpCount = nullptr;
    std::vector<plat::Node*> m_levelMaxUpParts;
    bool m_imageScheduled = false;
    // The picture asked of the loader and not yet delivered.
    std::string m_loading;
    bool m_touchInPicker = false;
};

void registerCardMangerLayer(ScreenRegistry& registry);
