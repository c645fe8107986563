#pragma once

#include "platform/base/Color4B.h"
#include "platform/base/Point.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/LayerColor.h"
#include "screens/common/ScreenKit.h"

#include <vector>

class SignInLayerDelegate;

namespace plat {
class Node;
class Sprite;
}  // namespace plat

// The daily sign-in pop-up of the home screen: a dimmed full-screen layer
// with one cell per sign-in day (five to a row), each showing its reward, the
// days before today marked as signed and today's mark animated.
//
// The days come from UserData::getSignInReward, decimal numbers separated by
// ",": a pair of reward id and count per day, day 1 first. A reward id above
// 5000 is an item (its icon from "itemicon.zip"), 1 to 5000 a card type (its
// head from "headicon.zip"), anything else nothing. An incomplete last pair
// is dropped; a piece that is no number leaves its day without a reward.
//
// It takes every touch at priority -128 and swallows it. Once today's mark
// has finished its animation (at once when today lies beyond the days), the
// end of a touch tells the delegate (loginInBoardShow) and removes the pop-up.
class SignInLayer : public plat::LayerColor {
public:
    static constexpr int kTouchPriority = screen_kit::kModalPriority;
    static constexpr const char* kSheet = "qiandao/qiandao.plist";

    struct DayReward {
        int id = 0;
        int count = 0;
    };

    // Null when the colour layer cannot be initialised.
    static SignInLayer* createWithColor(const plat::Color4B& colour);
    bool initWithSignInColor(const plat::Color4B& colour);
    ~SignInLayer() override;

    // The days of a reward text.
    [[nodiscard]] static std::vector<DayReward> parseRewards(const char* text);

    void initTexture();
    void initUI();
    // One day cell: its frame, the day number, the reward picture and count,
    // and the signed mark.
    plat::Node* iconSprWithItemID(int rewardId, int count, bool isSigned, int day);

    // Animates today's mark, then allows closing; without a mark closing is
    // allowed already.
    void playAni();
    void aniFinished();

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;

    void setDelegate(SignInLayerDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] SignInLayerDelegate* getDelegate() const { return m_delegate; }
    [[nodiscard]] plat::Sprite* getTodayFlag() const { return m_todayFlag.get(); }
    [[nodiscard]] const plat::Point& getTodayPosition() const { return m_todayPosition; }
    [[nodiscard]] bool canClose() const { return m_canClose; }

    [[nodiscard]] const char* getTypeName() const override { return "SignInLayer"; }

protected:
    SignInLayer() = default;

private:
    plat::RefPtr<plat::Sprite> m_todayFlag;
    plat::Point m_todayPosition;
    bool m_canClose = false;
    SignInLayerDelegate* m_delegate = nullptr;
};
