/*
 * Declares the fragment exchange screen, the pop-up for a found fragment and the compose
 * animation, plus the function that registers them. The layers hold their string tables and key
 * lists through RefPtr, while sprites, labels and buttons are plain pointers to nodes in the
 * layer's own tree. They are made through static functions, as the constructors are protected. The
 * pop-up also needs initWithFragmentInfo after create() before it has anything to show.
 */
#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

#include <memory>
#include <string>

class FragmentComposeInfo;
class FragmentInfoData;
class ScreenRegistry;

namespace google::protobuf {
// Declared without its definition, which keeps the generated protobuf header out of this one. That
// is why the pop-up's constructor and destructor are defined in the source file, where the type is
// complete.
class fragment_info_block;
}  // namespace google::protobuf

namespace plat {
class Array;
class Dictionary;
class LabelTTF;
class MenuItem;
class Sprite;
}  // namespace plat

// The fragment screen (1054): six exchange formulas a page, each with its
// card, the fragments owned and needed; a tap asks and sends the compose,
// making up a shortage with universal fragments (id 6000) one for one.
class FragmentLayer : public plat::Layer, public PopBoxDelegate {
public:
    static constexpr int kPerPage = 6;
    // Slots use this tag plus their index, 100 to 105 with six a page, so other children of the
    // layer must keep clear of that range.
    static constexpr int kFrameTag = 100;
    // The two question tags come back as boxTag in popBoxCallBack and decide whether universal
    // fragments may be spent; they must stay different.
    static constexpr int kUniversalTag = 38;
    static constexpr int kOwnTag = 39;
    // Also used by FragmentInfoLayer, which reads its texts from the same table.
    static constexpr const char* kStrings = "font/fagments_strings.xml";

    static FragmentLayer* create();
    ~FragmentLayer() override;
    bool init() override;
    using Layer::init;

    void updatePage(int page);
    void onLeftClick(plat::Object* sender);
    void onRightClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;
    // Works on the slot in m_touched, so that has to be set first, by a touch or by
    // setTouchedSlot.
    void goToForTouchEnd();
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onEnterTransitionDidFinish() override;

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;

    [[nodiscard]] plat::Array* getarSortKeys() const { return m_keys.get(); }
    void setarSortKeys(plat::Array* keys) { m_keys = keys; }
    [[nodiscard]] plat::Dictionary* getXmlstring() const { return m_strings.get(); }
    void setXmlstring(plat::Dictionary* strings) { m_strings = strings; }
    [[nodiscard]] int getCurPage() const { return m_page; }
    [[nodiscard]] int getPageCount() const { return m_pages; }
    [[nodiscard]] int getChosenCompose() const { return m_chosen; }
    [[nodiscard]] int getTouchedSlot() const { return m_touched; }
    void setTouchedSlot(int slot) { m_touched = slot; }

    [[nodiscard]] const char* getTypeName() const override { return "FragmentLayer"; }

protected:
    FragmentLayer() = default;

private:
    void initUI();
    [[nodiscard]] std::string text(const char* key) const;
    [[nodiscard]] FragmentComposeInfo* formulaAt(int index) const;

    plat::RefPtr<plat::Array> m_keys;
    plat::RefPtr<plat::Dictionary> m_strings;
    std::string m_title;
    int m_page = 1;
    int m_pages = 0;
    // The composeId behind the open question, set before asking and read when the player confirms.
    int m_chosen = 0;
    // Universal fragments owned as of the last updatePage.
    int m_universal = 0;
    // Slot index within the page, not in the whole list; negative when no slot is pressed.
    int m_touched = -1;
    // These nodes belong to the layer's tree and aren't released here; updatePage checks the
    // labels for null.
    plat::LabelTTF* m_pageLabel = nullptr;
    plat::LabelTTF* m_universalLabel = nullptr;
    plat::LabelTTF* m_cardLabel = nullptr;
    plat::MenuItem* m_left = nullptr;
    plat::MenuItem* m_right = nullptr;
};

// The pop-up of one fragment found in exploration (1055); a tap after its
// entrance goes back, once.
class FragmentInfoLayer : public plat::Layer {
public:
    static FragmentInfoLayer* create();
    ~FragmentInfoLayer() override;
    FragmentInfoLayer* initWithFragmentInfo(FragmentInfoData* info);
    void finishAni();
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;

    [[nodiscard]] plat::Dictionary* getXmlstring() const { return m_strings.get(); }
    void setXmlstring(plat::Dictionary* strings) { m_strings = strings; }
    [[nodiscard]] int getAniState() const { return m_state; }
    // "desc_4" left name right x count!
    [[nodiscard]] std::string announcement() const;

    [[nodiscard]] const char* getTypeName() const override { return "FragmentInfoLayer"; }

protected:
    FragmentInfoLayer();

private:
    void initUI();

    std::unique_ptr<google::protobuf::fragment_info_block> m_info;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::Sprite* m_fragment = nullptr;
    // 0 during the entrance and 4 once finishAni has run; touches are accepted above 3.
    int m_state = 0;
    // Turns false with the first closing tap and stays so.
    bool m_canClose = true;
};

// The 4 s fragment compose animation (no id): the fragments fly in, the
// card made shows, then the fragment screen again.
class FragmentComposeAniLayer : public plat::Layer {
public:
    // Must cover the whole timeline in playAni, whose longest part, the light, ends at 4 s.
    static constexpr float kSeconds = 4.0f;

    static FragmentComposeAniLayer* initWithComposeFrags(const char* icon);
    ~FragmentComposeAniLayer() override;
    void playAni();
    void callopensound();
    void callgetcardsound();
    void goToFragMainUI();
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] const char* getTypeName() const override { return "FragmentComposeAniLayer"; }

protected:
    FragmentComposeAniLayer() = default;

private:
    void initUIWithComposeCards(const char* icon);

    // An entry is null when its frame could not be made, and playAni skips it.
    plat::Sprite* m_pieces[6] = {};
    plat::Sprite* m_light = nullptr;
    plat::Sprite* m_head = nullptr;
    bool m_played = false;
};

void registerFragmentLayer(ScreenRegistry& registry);
