/*
 * Checks the factories that build menu buttons from pictures: plain buttons, captioned tabs and
 * tiles with a picture and an icon on a face. Each button is inspected through its normal and
 * pressed images, and several are then put in a menu on a live screen and touched to see whether
 * the handler runs or the highlight changes. The fixture loads the sprite frames and adds the
 * screen first, because the factories look pictures up by frame name and touches need a button in
 * the running scene. Missing pictures are tested for which of them prevent a button and which are
 * merely left out.
 */
#include "Classes/Common/ButtonItem.h"

#include "ControlFixture.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "support/CapturedLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using plat::Color3B;
using plat::MenuItemSprite;
using plat::Point;

// A screen with button handlers, as the game's screens have.
class Screen : public plat::Layer {
public:
    static Screen* create()
    {
        auto* screen = new Screen;
        return plat::finishCreate(screen, screen->init());
    }
    // Counts its calls, so a test can tell one press from none or two.
    void onStore(plat::Object*) { ++stores; }
    int stores = 0;
};

class ButtonItemTest : public ControlFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the lines below rely on the scene it provides.
        ControlFixture::SetUp();
        plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("mainui/mainui.plist");
        screen = Screen::create();
        scene->addChild(screen);
    }
    // Puts the item in a menu at the origin and taps its centre.
    void tapItem(MenuItemSprite* item)
    {
        plat::Menu* menu = plat::Menu::create({item});
        menu->setPosition(Point(0, 0));
        screen->addChild(menu);
        const plat::Size size = item->getContentSize();
        // The centre is taken in the item's own space and then converted, so the tap lands on it
        // whatever its anchor. A 96 x 96 item with its top left corner at (222, 102) is tapped at
        // (270, 54).
        finger.tap(item->convertToWorldSpace(Point(size.width / 2, size.height / 2)));
    }

    Screen* screen = nullptr;
};

TEST_F(ButtonItemTest, FactoriesMakeTheNormalAndPressedImages)
{
    struct Row {
        const char* form;
        // Wrapping each factory call in a function of the screen lets overloads with different
        // parameters share one set of checks.
        std::function<MenuItemSprite*(Screen*)> make;
        const char* normal;
        const char* pressed;
        Color3B pressedColor;
        float pressedScale;
    };
    const Point anchor(0, 1);
    const Point at(222, 102);
    const Color3B plain = Color3B::white();
    // The pressed look varies by form: the standard button darkens the same picture to 166, the
    // file button keeps it unchanged, the scaled one grows to 1.2 and the tab swaps in another
    // picture.
    const std::vector<Row> rows = {
        {"standard button",
         [&](Screen* s) {
             return ButtonItem::itemWithbgSpriteFrameName("main_storebt1.png", anchor, at, s, &Screen::onStore);
         },
         "main_storebt1.png", "main_storebt1.png", Color3B(166, 166, 166), 1.0f},
        {"picture file",
         [&](Screen* s) { return ButtonItem::itemWithbgSpriteName("tips/tv_ok.png", anchor, at, s, &Screen::onStore); },
         "tips/tv_ok.png", "tips/tv_ok.png", plain, 1.0f},
        {"scaled press",
         [&](Screen* s) {
             return ButtonItem::itemWithbgSpriteFrameName("main_storebt2.png", 1.2f, anchor, at, s, &Screen::onStore);
         },
         "main_storebt2.png", "main_storebt2.png", plain, 1.2f},
        {"tab without caption",
         [&](Screen* s) {
             return ButtonItem::itemWithbgSpriteFrameName("main_storebt3.png", "main_storebtlock3.png", nullptr,
                                                          Color3B(), 30, anchor, at, s, &Screen::onStore);
         },
         "main_storebt3.png", "main_storebtlock3.png", plain, 1.0f},
        {"builder function, selector form",
         [&](Screen* s) {
             return initWithbgSpriteFrameName("main_storebt1.png", anchor, at, s, plat::menu_selector(&Screen::onStore));
         },
         "main_storebt1.png", "main_storebt1.png", Color3B(166, 166, 166), 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.form);
        MenuItemSprite* item = row.make(screen);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getAnchorPoint(), anchor);
        EXPECT_EQ(item->getPosition(), at);
        EXPECT_EQ(pictureOf(item->getNormalImage()), row.normal);
        EXPECT_EQ(pictureOf(item->getSelectedImage()), row.pressed);
        // The two images have to be separate nodes even when they show the same picture, or the
        // pressed tint or scale would change the normal look too.
        EXPECT_NE(item->getNormalImage(), item->getSelectedImage());
        EXPECT_EQ(item->getNormalImage()->getColor(), plain);
        EXPECT_EQ(item->getSelectedImage()->getColor(), row.pressedColor);
        EXPECT_FLOAT_EQ(item->getSelectedImage()->getScale(), row.pressedScale);
        // The item takes its size from the normal image, and tapItem works out the centre from
        // that size.
        EXPECT_EQ(item->getContentSize(), item->getNormalImage()->getContentSize());

        // Menus from earlier rows stay on the screen with their buttons at the same position, so a
        // rise of exactly one also shows that no second button answered the tap.
        const int before = screen->stores;
        tapItem(item);
        EXPECT_EQ(screen->stores, before + 1);
    }
}

TEST_F(ButtonItemTest, TabCaptionIsAnOutlinedLabelOnBothImages)
{
    MenuItemSprite* tab = ButtonItem::itemWithbgSpriteFrameName(
        "main_storebt1.png", "main_storebt2.png", "Store", Color3B(80, 40, 0), 30, Point(0, 0), Point(10, 20),
        screen, &Screen::onStore);
    ASSERT_NE(tab, nullptr);
    struct Row {
        plat::Node* image;
        float size;
    };
    // The size passed in, 30, is used as it is on the pressed image, while the normal image shows
    // the caption at 40, so the text shrinks when pressed.
    for (const Row& row : {Row {tab->getNormalImage(), 40}, Row {tab->getSelectedImage(), 30}}) {
        SCOPED_TRACE(row.size);
        ASSERT_EQ(row.image->getChildrenCount(), 1u);
        auto* caption = dynamic_cast<plat::LabelTTF*>(row.image->getChildren()[0].get());
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getString(), "Store");
        EXPECT_EQ(caption->getFontName(), "MINIZBHJ.ttf");
        EXPECT_EQ(caption->getFontSize(), row.size);
        EXPECT_EQ(caption->getColor(), Color3B(80, 40, 0));
        EXPECT_EQ(caption->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(caption->getPosition(), Point(48, 48));  // the 96 x 96 frame's centre
        // The outline is made of four white copies of the caption, added as its children.
        ASSERT_EQ(caption->getChildrenCount(), 4u);
        for (const auto& copy : caption->getChildren())
            EXPECT_EQ(copy->getColor(), Color3B::white());
        // A child's position counts from its parent's lower left corner, so the anchor in points
        // is subtracted to get the shift from the caption itself. With that anchor at 40, the copy
        // would sit at 41, one point to the right.
        EXPECT_EQ(caption->getChildByTag(2)->getPosition().x - caption->getAnchorPointInPoints().x, 1.0f);
    }

    // An empty caption adds no label, and a null target and handler still give a button.
    MenuItemSprite* bare = ButtonItem::itemWithbgSpriteFrameName("main_storebt1.png", "main_storebt2.png", "",
                                                                 Color3B(), 30, Point(), Point(), nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getNormalImage()->getChildrenCount(), 0u);
}

TEST_F(ButtonItemTest, TileCentresItsPictureAndIconOnTheFace)
{
    MenuItemSprite* tile = ButtonItem::itemWithBg("main_storebt1.png", "main_storebtlock2.png", "main_storebg.png",
                                                  screen, &Screen::onStore);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(pictureOf(tile->getNormalImage()), "main_storebg.png");
    EXPECT_EQ(pictureOf(tile->getSelectedImage()), "main_storebg.png");
    EXPECT_EQ(tile->getSelectedImage()->getColor(), Color3B(166, 166, 166));
    EXPECT_EQ(tile->getAnchorPoint(), Point(0.5f, 0.5f)) << "left as the item's own";
    EXPECT_EQ(tile->getPosition(), Point(0, 0));

    plat::Node* picture = nullptr;
    // The face and its pressed copy are children of the tile as well, so the picture is found by
    // its image rather than by its index.
    for (const auto& child : tile->getChildren())
        if (pictureOf(child.get()) == "main_storebt1.png")
            picture = child.get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), Point(100, 150));  // the 200 x 300 face's centre
    ASSERT_EQ(picture->getChildrenCount(), 1u);
    EXPECT_EQ(pictureOf(picture->getChildren()[0].get()), "main_storebtlock2.png");
    // The icon is a child of the picture, so its position is in the picture's space: half of 96 is
    // 48, not the face's 100 and 150.
    EXPECT_EQ(picture->getChildren()[0]->getPosition(), Point(48, 48));
}

TEST_F(ButtonItemTest, TileWithoutCallbackOnlyHighlights)
{
    MenuItemSprite* tile = ButtonItem::itemWithBg("main_storebt1.png", nullptr, "main_storebg.png", nullptr, nullptr);
    ASSERT_NE(tile, nullptr);
    // The factory leaves the tile at the origin with a centre anchor, so it is moved to the very
    // point the finger presses.
    tile->setPosition(Point(320, 480));
    plat::Menu* menu = plat::Menu::create({tile});
    menu->setPosition(Point(0, 0));
    screen->addChild(menu);
    finger.press(Point(320, 480));
    EXPECT_TRUE(tile->isSelected());
    // A press swaps which of the two images is visible, and this happens without a callback as
    // well.
    EXPECT_TRUE(tile->getSelectedImage()->isVisible());
    EXPECT_FALSE(tile->getNormalImage()->isVisible());
    finger.release();
    EXPECT_FALSE(tile->isSelected());
    EXPECT_EQ(screen->stores, 0);
}

TEST_F(ButtonItemTest, MissingPicturesMakeNoButton)
{
    // Has to exist before the factory calls, because the last check counts what was logged while
    // they ran.
    CapturedLog captured;
    EXPECT_EQ(ButtonItem::itemWithbgSpriteFrameName("no_such.png", Point(), Point(), screen, &Screen::onStore),
              nullptr);
    EXPECT_EQ(ButtonItem::itemWithbgSpriteName("tips/no_such.png", Point(), Point(), screen, &Screen::onStore),
              nullptr);
    EXPECT_EQ(ButtonItem::itemWithbgSpriteFrameName("no_such.png", 1.0f, Point(), Point(), nullptr, nullptr), nullptr);
    // A null normal picture gives no button, even though the pressed picture exists.
    EXPECT_EQ(ButtonItem::itemWithbgSpriteFrameName(nullptr, "main_storebt1.png", "x", Color3B(), 20, Point(),
                                                    Point(), nullptr, nullptr),
              nullptr);
    // The face is the one picture a tile cannot do without: here the picture on it exists, yet
    // there is no tile.
    EXPECT_EQ(ButtonItem::itemWithBg("main_storebt1.png", nullptr, "no_such.png", nullptr, nullptr), nullptr);
    // A missing picture or icon on a tile leaves only that sprite out.
    MenuItemSprite* tile = ButtonItem::itemWithBg("no_such.png", nullptr, "main_storebg.png", nullptr, nullptr);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getChildrenCount(), 2u);  // the face and its pressed copy
    EXPECT_GT(captured.count(), 0u);
}

}  // namespace
