/*
 * Drives the home screen at several player levels and checks what a tap on the equipment, store
 * and stage buttons leads to. A table of levels and outcomes feeds one loop, which sets the level,
 * opens the screen, compares the button's picture, taps it and then compares the sent request or
 * the notice. The numbered store buttons sit in a menu that the loop has to open first.
 */
#include "screens/HomeFixture.h"
#include "support/ScreenReplies.h"

#include "Classes/Common/TelescopicMenuLayer.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "data/player/UserData.h"
#include "screens/home/MainMenuLayer.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kMain = "font/main_strings.xml";

class MainMenuGates : public HomeFixture {
protected:
    MainMenuLayer* home() const { return currentScreenAs<MainMenuLayer>(); }
};

// What a tap on a button of the home screen leads to: a request (the
// builder's name) or a notice pop box with its text key.
struct Outcome {
    const char* button;
    const char* picture;
    const char* builder;  // null: the notice
    const char* notice;
};

TEST_F(MainMenuGates, LevelGatesShowTheirLockedPicturesAndNotices)
{
    struct Row {
        int level;
        std::vector<Outcome> outcomes;
    };
    // Neighbouring levels pin an unlock from both sides: equipment opens from 9 to 10, the store
    // from 10 to 11, stores 2 and 3 from 20 to 21. The stage button is still locked at 11 and open
    // at 20.
    const std::vector<Row> rows = {
        { 9,
          { { "equipmentButton", "main_equipbtlock.png", nullptr, "EquipmentClickDesc" },
            { "storeButton", "main_storebtlock.png", nullptr, "StoreClickDesc" },
            { "stageButton", "main_drbt2.png", nullptr, "StageClickDesc" } } },
        { 10,
          { { "equipmentButton", "main_equipbt.png", "RequestForEquipmentEnter", nullptr },
            { "storeButton", "main_storebtlock.png", nullptr, "StoreClickDesc" } } },
        { 11,
          { { "storeButton", "main_storebt.png", nullptr, nullptr },
            { "store1", "main_storebt1.png", "RequestForEnterMall", nullptr },
            { "store2", "main_storebtlock2.png", nullptr, "Store2ClickDesc" },
            { "store3", "main_storebtlock3.png", nullptr, "Store3ClickDesc" },
            { "stageButton", "main_drbt2.png", nullptr, "StageClickDesc" } } },
        { 20,
          { { "stageButton", "main_drbt.png", "RequestForStageEnter", nullptr },
            { "store2", "main_storebtlock2.png", nullptr, "Store2ClickDesc" } } },
        { 21,
          { { "store2", "main_storebt2.png", "RequestForEnterMall", nullptr },
            { "store3", "main_storebt3.png", "RequestForEnterMall", nullptr } } },
    };
    for (const Row& row : rows) {
        // The level must be set before openHome, because the locked or open pictures are compared
        // on the screen built right after it.
        UserData::sharedUserData()->setLevel(row.level);
        for (const Outcome& outcome : row.outcomes) {
            SCOPED_TRACE(std::to_string(row.level) + " " + outcome.button);
            openHome();
            takeSent();
            EXPECT_EQ(pictureOf(find(outcome.button)), outcome.picture);
            // True for store1, store2 and store3. The prefix alone would also match storeButton,
            // which opens the menu and so has to be left out.
            const bool inStoreMenu = std::string(outcome.button).rfind("store", 0) == 0
                && std::string(outcome.button) != "storeButton";
            if (inStoreMenu) {
                ASSERT_TRUE(tap("storeButton"));
                step(30);
                ASSERT_TRUE(home()->getStoreMenu()->isShown());
            }
            ASSERT_TRUE(tap(outcome.button));
            if (outcome.builder) {
                EXPECT_EQ(takeSent(), std::vector<std::string> { outcome.builder });
                expectNoPopBox();
                // Once the mall's builder sends: the store of the button, opened.
                for (const google::protobuf::protocol_block& request : sentRequests()) {
                    if (!request.mgame_block().has_mgame_mall_block())
                        continue;
                    const auto& enter = request.mgame_block().mgame_mall_block().mmall_enter_block().mmall_enter_request();
                    // The digit at index 5 of the button's name is the expected store: "store2"
                    // gives '2' - '0' = 2. Renaming these buttons breaks this check.
                    EXPECT_EQ(enter.mall_type(), static_cast<unsigned>(outcome.button[5] - '0'));
                    EXPECT_EQ(enter.req_type(), 0u);
                }
            } else if (outcome.notice) {
                EXPECT_EQ(takeSent(), std::vector<std::string>());
                expectPopBox(text(kMain, "mainExitTitle"), text(kMain, outcome.notice), PopBoxTag::kNetworkNotice);
            } else {
                EXPECT_EQ(takeSent(), std::vector<std::string>());
                expectNoPopBox();
                // Neither request nor notice is the store button at level 11; 30 frames give its
                // menu time to unfold.
                step(30);
                EXPECT_TRUE(home()->getStoreMenu()->isShown());
            }
        }
    }
}

}  // namespace
