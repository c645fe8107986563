/*
 * Checks the daily sign-in layer from its reward text upwards: the parser alone, then the cells
 * and signed marks, then the moment a touch may close it. show() puts the day and rewards into the
 * shared UserData before it creates the layer, places the layer on a new scene and starts its
 * animation. tickSeconds() then moves time on, and ClosingJournal counts the closing calls the
 * layer makes to its delegate. The last test goes through the home screen instead of show().
 */
#include "screens/HomeFixture.h"

#include "data/player/UserData.h"
#include "platform/base/String.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/social/SignInLayer.h"
#include "screens/social/SignInLayerDelegate.h"

#include <string>
#include <vector>

namespace {

using plat::Point;

// The child of `node` with the name; null when none.
plat::Node* child(const plat::Node* node, const std::string& name)
{
    if (!node)
        return nullptr;
    // The search goes one level deep. The cells use the same names for their parts, so "count" or
    // "signed" must be looked for in one day's cell and not in the whole layer.
    for (const auto& entry : node->getChildren()) {
        if (entry->getName() == name)
            return entry.get();
    }
    return nullptr;
}

class ClosingJournal : public SignInLayerDelegate {
public:
    void loginInBoardShow() override { ++closed; }
    int closed = 0;
};

class SignInLayerTest : public HomeFixture {
protected:
    SignInLayer* show(int today, const char* rewards)
    {
        UserData* user = UserData::sharedUserData();
        user->setSignInDay(today);
        user->setSignInReward(rewards ? plat::String::create(rewards) : nullptr);
        SignInLayer* layer = SignInLayer::createWithColor({ 0, 0, 0, 180 });
        EXPECT_NE(layer, nullptr);
        layer->setDelegate(&journal);
        plat::Scene* scene = plat::Scene::create();
        scene->addChild(layer, 1000);
        // The director takes its first scene through runWithScene() and later ones through
        // replaceScene(). Tests that call show() in a loop need both paths.
        if (director.getRunningScene())
            director.replaceScene(scene);
        else
            director.runWithScene(scene);
        step();
        layer->playAni();
        return layer;
    }
    // The days that carry the signed mark.
    std::vector<int> signedDays(const SignInLayer* layer) const
    {
        std::vector<int> days;
        // A day without a cell is passed over, so the bound of 30 also serves the shorter reward
        // texts used here.
        for (int day = 1; day <= 30; ++day) {
            plat::Node* cell = child(layer, "day" + std::to_string(day));
            if (cell && child(cell, "signed"))
                days.push_back(day);
        }
        return days;
    }

    ClosingJournal journal;
};

TEST(SignInRewards, PairsAreReadDefensively)
{
    using Day = SignInLayer::DayReward;
    struct Row {
        const char* text;
        std::vector<std::pair<int, int>> days;
    };
    // Values are read in pairs of id and count, and a last value without a partner is dropped. A
    // pair with an empty, non-numeric or too large value becomes {0, 0} and keeps its place, so
    // the rewards after it stay on their own days: "99999999999,1,5,2" still has {5, 2} on day 2.
    // Spaces around a number and a negative id are accepted.
    const std::vector<Row> rows = {
        { nullptr, {} },
        { "", {} },
        { "5009,2,26,1", { { 5009, 2 }, { 26, 1 } } },
        { "5009,2,26", { { 5009, 2 } } },
        { "5009", {} },
        { "5009,x,26,1", { { 0, 0 }, { 26, 1 } } },
        { "5009,2,,1,116,1", { { 5009, 2 }, { 0, 0 }, { 116, 1 } } },
        { " 7 ,2", { { 7, 2 } } },
        { "99999999999,1,5,2", { { 0, 0 }, { 5, 2 } } },
        { "-5,1", { { -5, 1 } } },
        { "1,2,3,4,5,6,7", { { 1, 2 }, { 3, 4 }, { 5, 6 } } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text ? row.text : "(null)");
        std::vector<std::pair<int, int>> read;
        for (const Day& day : SignInLayer::parseRewards(row.text))
            read.emplace_back(day.id, day.count);
        EXPECT_EQ(read, row.days);
    }
}

TEST_F(SignInLayerTest, TheDaysBeforeTodayAreSignedAndTodaysMarkSitsOnItsDay)
{
    const char* tenDays = "5009,2,26,1,5010,1,5015,3,5014,1,116,1,5013,1,26,2,5009,1,5010,2";
    struct Row {
        int today;
        std::vector<int> signedDays;
        Point mark;
    };
    // The mark sits 30 right of and 30 below its cell's position. Day 6 opens the second row at
    // (78, 688), so its mark is at (108, 658).
    const std::vector<Row> rows = {
        { 1, {}, Point(108, 774) },
        { 5, { 1, 2, 3, 4 }, Point(588, 774) },
        { 6, { 1, 2, 3, 4, 5 }, Point(108, 658) },
        { 10, { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, Point(588, 658) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.today);
        SignInLayer* layer = show(row.today, tenDays);
        EXPECT_EQ(signedDays(layer), row.signedDays);
        ASSERT_NE(layer->getTodayFlag(), nullptr);
        EXPECT_EQ(layer->getTodayFlag()->getPosition(), row.mark);
        EXPECT_EQ(missingPictures(), std::vector<std::string>());
    }
    // Cells five to a row, 120 apart, rows 116 apart from the top.
    SignInLayer* layer = show(1, tenDays);
    EXPECT_EQ(child(layer, "day1")->getPosition(), Point(78, 804));
    EXPECT_EQ(child(layer, "day5")->getPosition(), Point(558, 804));
    EXPECT_EQ(child(layer, "day6")->getPosition(), Point(78, 688));
}

TEST_F(SignInLayerTest, EachCellShowsItsRewardAndCount)
{
    // Day 2 has a count of 1, which is not written out. Day 3 has a count but the id 0, so it
    // shows the number without a picture. Day 4 is unreadable and becomes {0, 0}, leaving just the
    // day number.
    SignInLayer* layer = show(1, "5009,2,26,1,0,4,x,1");
    struct Row {
        int day;
        std::string picture;  // "" none
        std::string count;    // "" none
    };
    const std::vector<Row> rows = {
        { 1, "5009.png", "2" },
        { 2, "head26_1.png", "" },
        { 3, "", "4" },
        { 4, "", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.day);
        plat::Node* cell = child(layer, "day" + std::to_string(row.day));
        ASSERT_NE(cell, nullptr);
        auto* number = dynamic_cast<plat::LabelTTF*>(child(cell, "dayNumber"));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(row.day));
        EXPECT_EQ(number->getOpacity(), 150);
        EXPECT_EQ(pictureOf(child(cell, "reward")), row.picture);
        auto* count = dynamic_cast<plat::LabelTTF*>(child(cell, "count"));
        EXPECT_EQ(count ? count->getString() : "", row.count);
    }
}

TEST_F(SignInLayerTest, ATouchClosesOnlyOnceTodaysMarkHasPlayed)
{
    SignInLayer* layer = show(2, "5009,2,26,1,5010,1");
    // Closing takes the layer off its parent, and the last check still reads it, so the test keeps
    // a reference of its own.
    plat::RefPtr<SignInLayer> kept = layer;
    // The mark waits 1 s, is twice its size 1.3 s in and back by 1.6 s,
    // waits 2 s more: closable from 3.6 s.
    tickSeconds(1.3);
    EXPECT_NEAR(layer->getTodayFlag()->getScale(), 2.0f, 0.1f);
    tapAt(Point(320, 480));
    // Brings the time to 1.65 s, just past the end of the mark's shrinking. The touches at 1.3,
    // 1.65 and 3.55 s must each be ignored, not remembered and acted on later.
    tickSeconds(0.35);
    EXPECT_FLOAT_EQ(layer->getTodayFlag()->getScale(), 1.0f);
    tapAt(Point(320, 480));
    tickSeconds(1.9);
    EXPECT_FALSE(layer->canClose()) << "3.55 s in";
    tapAt(Point(320, 480));
    EXPECT_EQ(journal.closed, 0);
    EXPECT_NE(layer->getParent(), nullptr);

    tickSeconds(0.1);
    EXPECT_TRUE(layer->canClose()) << "3.65 s in";
    tapAt(Point(320, 480));
    EXPECT_EQ(journal.closed, 1);
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(SignInLayerTest, WithFewerDaysThanTodayTheFirstTouchCloses)
{
    // None of these texts reaches day 3: the first gives one day, the empty one none, and the lone
    // "5009" none either, for want of a count. With no mark for today there is no animation to
    // wait for.
    for (const char* rewards : { "5009,2", "", "5009" }) {
        SCOPED_TRACE(rewards);
        // The journal is shared by the passes, so it starts again from zero.
        journal.closed = 0;
        SignInLayer* layer = show(3, rewards);
        EXPECT_EQ(layer->getTodayFlag(), nullptr);
        EXPECT_TRUE(layer->canClose());
        tapAt(Point(10, 10));
        EXPECT_EQ(journal.closed, 1);
    }
}

TEST_F(SignInLayerTest, TheHomeScreenBelowGetsNoTouchUntilItCloses)
{
    UserData* user = UserData::sharedUserData();
    user->setSignInDay(1);
    user->setSignInReward(plat::String::create("5009,2"));
    openHome();
    // Drops what opening the home screen sent, so that the comparisons below see the taps alone.
    takeSent();
    ASSERT_TRUE(tap("cardPanel"));
    ASSERT_TRUE(tap("mailButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string>());
    tickSeconds(3.6);
    // This touch closes the layer and must not reach the screen below: the last comparison allows
    // a single request, the one from the mail button.
    tapAt(Point(320, 480));
    step();
    ASSERT_TRUE(tap("mailButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForMailList" });
}

}  // namespace
