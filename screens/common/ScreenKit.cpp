/*
 * Builds and adjusts the nodes that game screens have in common, and wraps the shared managers for
 * pop boxes, sound, scene changes and player data. The sprite helpers differ in where the image
 * comes from and meet in one placing function, so a failed load gives null and leaves the parent
 * untouched. Apart from the row a RowSelection remembers, nothing is kept here: power, cash and
 * medicine counts are read from UserData at each call. Some helpers work in pairs: the row
 * background is found again by its tag, and a bar is created empty before its fill action runs.
 */
#include "screens/common/ScreenKit.h"

#include "BuildConfig.h"
#include "Classes/Common/ButtonItem.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CCRadioMenu.h"
#include "Classes/Common/DescribleDetailLayer.h"
#include "Classes/utility/UnzipFile.h"
#include "app/BoardView.h"
#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "data/player/UserProductData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/ProgressFromTo.h"
#include "platform/actions/RemoveSelf.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/app/Director.h"
#include "platform/base/Rect.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/graphics/TextureCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scene/Layer.h"
#include "platform/scroll/TableView.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace screen_kit {

namespace {

constexpr int kBorderZ = 2000;
constexpr const char* kCashStrings = "font/cash_strings.xml";
constexpr const char* kPowerBar = "info/bi_bcbar.png";
constexpr float kPowerBarFill = 0.5f;

// The sprite factories hand their result straight here unchecked, so this null test is the one
// that covers a missing picture for them. With a null parent the sprite is still anchored,
// positioned and returned, and attaching it is left to the caller.
plat::Sprite* place(plat::Node* parent, plat::Sprite* sprite, const plat::Point& anchor, const plat::Point& position,
                    int z)
{
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    if (parent)
        parent->addChild(sprite, z);
    return sprite;
}

// The counterpart of place for buttons: a null item passes through as null, and name and menu are
// each optional. The item is returned even when there is no menu to hold it.
plat::MenuItemSprite* named(plat::Menu* menu, plat::MenuItemSprite* item, const char* name)
{
    if (!item)
        return nullptr;
    if (name)
        item->setName(name);
    if (menu)
        menu->addChild(item);
    return item;
}

// A null table, a null key and a key without an entry all give an empty string, so optional pieces
// can be joined without tests. PowerMedicineTexts relies on this: its textEnd is null by default
// and adds nothing to the message.
std::string text(const char* table, const char* key)
{
    if (!table || !key)
        return std::string();
    const plat::String* found = StringTable::textForKey(table, key);
    return found ? found->getString() : std::string();
}

}  // namespace

// --- Pictures -------------------------------------------------------------------------

plat::Sprite* addFrame(plat::Node* parent, const char* frame, const plat::Point& anchor, const plat::Point& position,
                       int z)
{
    return place(parent, plat::Sprite::createWithSpriteFrameName(frame), anchor, position, z);
}

plat::Sprite* addPicture(plat::Node* parent, const char* file, const plat::Point& anchor, const plat::Point& position,
                         int z)
{
    return place(parent, plat::Sprite::create(file), anchor, position, z);
}

plat::Sprite* addArchivePicture(plat::Node* parent, const char* archive, const char* entry,
                                const plat::Point& anchor, const plat::Point& position, int z)
{
    plat::Texture2D* texture = UnzipFile::addImage(archive, entry, BuildConfig::kArchivePassword);
    return place(parent, plat::Sprite::createWithTexture(texture), anchor, position, z);
}

plat::Sprite* addHead(plat::Node* parent, int picture, int status, const plat::Point& anchor,
                      const plat::Point& position, int z)
{
    // Stops a negative number before it becomes part of an entry name. Picture 12 with status 3
    // asks for "head12_3.png".
    if (picture < 0)
        return nullptr;
    const std::string entry = "head" + std::to_string(picture) + "_" + std::to_string(status) + ".png";
    return addArchivePicture(parent, "headicon.zip", entry.c_str(), anchor, position, z);
}

plat::Sprite* addPlayerHead(plat::Node* parent, int iconId, const plat::Point& anchor, const plat::Point& position,
                            int z)
{
    // The last four decimal digits are the type and the rest is the level: 30045 splits into type
    // 45 and level 3. The status depends on both, while the picture number depends on the type
    // alone.
    const int type = iconId % 10000;
    const int level = iconId / 10000;
    const BaseData* tables = BaseData::shareBaseData();
    return addHead(parent, tables->getSpiritPicByID(type), tables->getStatusByID(type, level), anchor, position, z);
}

plat::Sprite* addItemPicture(plat::Node* parent, int itemId, const plat::Point& anchor, const plat::Point& position,
                             int z)
{
    return addArchivePicture(parent, "itemicon.zip", (std::to_string(itemId) + ".png").c_str(), anchor, position, z);
}

bool isPlainName(const char* name)
{
    if (!name || !*name)
        return false;
    const std::string text(name);
    // The loop below accepts dots so that names can carry an extension, which would let these two
    // directory names through; they need their own test.
    if (text == "." || text == "..")
        return false;
    // Plain range comparisons keep the answer independent of the locale. Bytes of non-ASCII
    // characters fall outside the ranges whether char is signed or not, so such names are refused.
    for (char c : text) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
            || c == '-' || c == '.';
        if (!allowed)
            return false;
    }
    return true;
}

plat::Sprite* addArchivePictureNamed(plat::Node* parent, const char* archive, const std::string& prefix,
                                     const char* name, const std::string& suffix, const plat::Point& anchor,
                                     const plat::Point& position, int z)
{
    // Tests the name alone, before it is joined: prefix and suffix come from the calling code and
    // may hold a folder separator. It also keeps a null name out of the string concatenation
    // below.
    if (!isPlainName(name))
        return nullptr;
    return addArchivePicture(parent, archive, (prefix + name + suffix).c_str(), anchor, position, z);
}

// The art lies around a 640x960 area. A 768x1024 frame is 128 wider and 64 taller, which leaves
// strips of 64 at each side and 32 above and below; their centres are x = -32 and 672, y = 976 and
// -16. The double-size tablet frame uses the same positions.
void addBorderArt(plat::Node* screen)
{
    const plat::Size frame = plat::Director::getInstance().getFrameSize();
    // Exact float comparison works because whole pixel sizes of this range are represented
    // exactly. A frame even one pixel off matches no case and gets no art.
    const auto is = [&frame](float width, float height) { return frame.width == width && frame.height == height; };
    if (is(640.0f, 1136.0f)) {
        addArchivePicture(screen, kBackgroundArchive, "top_ip5.png", { 0.0f, 0.0f }, { 0.0f, 960.0f }, kBorderZ);
        addArchivePicture(screen, kBackgroundArchive, "bottom_ip5.png", { 0.0f, 1.0f }, { 0.0f, 0.0f }, kBorderZ);
    } else if (is(768.0f, 1024.0f) || is(1536.0f, 2048.0f)) {
        const plat::Point centre(0.5f, 0.5f);
        addArchivePicture(screen, kBackgroundArchive, "top_ipad.png", centre, { 320.0f, 976.0f }, kBorderZ);
        // The bottom strip is the top picture mirrored vertically. The flip needs the returned
        // sprite, which is null when the entry could not be loaded.
        if (plat::Sprite* bottom
            = addArchivePicture(screen, kBackgroundArchive, "top_ipad.png", centre, { 320.0f, -16.0f }, kBorderZ))
            bottom->setFlipY(true);
        addArchivePicture(screen, kBackgroundArchive, "left_ipad.png", centre, { -32.0f, 480.0f }, kBorderZ);
        addArchivePicture(screen, kBackgroundArchive, "right_ipad.png", centre, { 672.0f, 480.0f }, kBorderZ);
    }
}

void openBoard(int type)
{
    const plat::Size frame = plat::Director::getInstance().getFrameSize();
    // Each side is scaled by its own ratio, so the board's proportions follow the device: a
    // 768x1024 frame gives 756 by 960.
    BoardView::initWithFrame(frame.width * 630.0f / 640.0f, frame.height * 900.0f / 960.0f, type);
}

plat::Animate* frameAnimation(const std::string& prefix, int count, float delay, int digits)
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    std::vector<plat::Object*> frames;
    for (int number = 1; number <= count; ++number) {
        std::string text = std::to_string(number);
        // The size test must come before the subtraction, which is unsigned and would wrap for a
        // number already longer than `digits`. With digits 2, frame 7 becomes "07" and frame 123
        // stays "123".
        if (static_cast<int>(text.size()) < digits)
            text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
        plat::Object* frame = cache->spriteFrameByName(prefix + text + ".png");
        // One missing frame gives up the whole animation rather than playing it with a gap, so
        // callers must be ready for null before running it.
        if (!frame)
            return nullptr;
        frames.push_back(frame);
    }
    return plat::Animate::create(plat::Animation::createWithFrames(frames, delay));
}

// --- Menus and buttons ------------------------------------------------------------

plat::Menu* addMenu(plat::Node* parent, int z, const char* name)
{
    plat::Menu* menu = plat::Menu::create();
    // At the origin, the positions given to the menu's items read as positions in the parent.
    menu->setPosition(plat::Point(0.0f, 0.0f));
    if (name)
        menu->setName(name);
    if (parent)
        parent->addChild(menu, z);
    return menu;
}

plat::MenuItemSprite* addButton(plat::Menu* menu, const char* frame, const plat::Point& anchor,
                                const plat::Point& position, plat::Object* target, plat::SEL_MenuHandler handler,
                                const char* name)
{
    return named(menu, ButtonItem::itemWithbgSpriteFrameName(frame, anchor, position, target, handler), name);
}

plat::MenuItemSprite* addFileButton(plat::Menu* menu, const char* file, const plat::Point& anchor,
                                    const plat::Point& position, plat::Object* target, plat::SEL_MenuHandler handler,
                                    const char* name)
{
    plat::MenuItemSprite* item = ButtonItem::itemWithbgSpriteName(file, anchor, position, target, handler);
    // The pressed look is made by tinting the selected image, so the package needs just one
    // picture per button. An item whose selected image is not a sprite keeps it untinted and still
    // works.
    if (item) {
        if (auto* pressed = dynamic_cast<plat::Sprite*>(item->getSelectedImage()))
            pressed->setColor(ButtonItem::kPressedTint);
    }
    return named(menu, item, name);
}

plat::MenuItemSprite* addTab(plat::Menu* tabs, const char* normal, const char* selected, const plat::Point& position,
                             plat::Object* target, plat::SEL_MenuHandler handler, const char* name, bool current)
{
    plat::Sprite* normalImage = plat::Sprite::createWithSpriteFrameName(normal);
    plat::Sprite* selectedImage = plat::Sprite::createWithSpriteFrameName(selected);
    // Unlike addButton, a tab needs its menu: a null `tabs` gives null here instead of an
    // unattached item. Both images are checked before the item is built from them.
    if (!tabs || !normalImage || !selectedImage)
        return nullptr;
    plat::MenuItemSprite* item = plat::MenuItemSprite::create(normalImage, selectedImage, target, handler);
    item->setAnchorPoint(plat::Point(0.5f, 0.5f));
    item->setPosition(position);
    if (name)
        item->setName(name);
    // The tab joins the menu before it is made the selection below, so the radio menu's selected
    // item is already one of its children.
    tabs->addChild(item);
    if (current) {
        // The radio menu leaves the highlight of its selection to its caller.
        if (auto* radio = dynamic_cast<CCRadioMenu*>(tabs))
            radio->setSelectedItem(item);
        item->selected();
    }
    return item;
}

plat::MenuItem* addRecoverButton(plat::Menu* menu, const plat::Point& position, plat::Object* target,
                                 plat::SEL_MenuHandler handler)
{
    plat::MenuItemImage* item = plat::MenuItemImage::create("recover-button.png", "recover-button.png", target, handler);
    if (!item)
        return nullptr;
    item->setAnchorPoint(plat::Point(0.0f, 1.0f));
    item->setPosition(position);
    item->setName("recoverButton");
    if (menu)
        menu->addChild(item);
    return item;
}

// --- Pop boxes ------------------------------------------------------------------------

void showNotice(const char* title, const char* text, int tag)
{
    // The two flags choose the NO and the OK button, in that order: neither here, OK alone in
    // showOkNotice, both in askOkCancel. The null delegate means that closing the box reports to
    // nobody.
    SceneMgr::shareSceneMgr()->showPopBox(title, text, false, false, nullptr, tag);
}

void showOkNotice(const char* title, const char* text, int tag, PopBoxDelegate* delegate)
{
    SceneMgr::shareSceneMgr()->showPopBox(title, text, false, true, delegate, tag);
}

void askOkCancel(const char* title, const char* text, PopBoxDelegate* delegate, int tag)
{
    SceneMgr::shareSceneMgr()->showPopBox(title, text, true, true, delegate, tag);
}

// --- Back ---------------------------------------------------------------------------------

bool backKeyWaits()
{
    return BaseData::shareBaseData()->getIsConnect() || SceneMgr::shareSceneMgr()->isSceneChangeBooked();
}

void goBackBlocked()
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // Input must be blocked before goBack runs. A back step that opens nothing lifts the block
    // inside that call; blocking afterwards would leave the screen untouchable.
    SceneMgr::shareSceneMgr()->canNotTouch();
    SceneMgr::goBack();
}

// --- Modal overlays ---------------------------------------------------------------

void swallowAllTouches(plat::Layer* layer, int priority)
{
    layer->setTouchMode(plat::TouchMode::OneByOne);
    layer->setTouchPriority(priority);
    layer->setSwallowsTouches(true);
    // Enabled last, so that the mode, priority and swallowing set above are in place when the
    // layer starts to take touches.
    layer->setTouchEnabled(true);
}

// --- Sheets -----------------------------------------------------------------------------

void releaseSheetsUnlessCurrent(std::initializer_list<int> keepFor, std::initializer_list<const char*> sheets)
{
    // When a screen is rebuilt, the old instance may be cleaned up while the new one already uses
    // the same frames; finding its own id current here leaves the sheets loaded. One match spares
    // the whole list, and an empty `keepFor` releases it unconditionally.
    const int current = SceneMgr::shareSceneMgr()->getCurUIIndex();
    for (int id : keepFor) {
        if (id == current)
            return;
    }
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : sheets)
        frames->removeSpriteFramesFromFile(sheet);
}

// --- Lists --------------------------------------------------------------------------------

plat::TableView* addList(plat::Node* parent, plat::TableViewDataSource* source, plat::TableViewDelegate* delegate,
                         const plat::Rect& frame, int tag, int z)
{
    plat::TableView* table = plat::TableView::create(source, frame.size);
    if (!table)
        return nullptr;
    table->setDirection(plat::ScrollViewDirection::Vertical);
    table->setVerticalFillOrder(plat::TableViewVerticalFillOrder::BottomUp);
    table->setDelegate(delegate);
    table->setPosition(frame.origin);
    table->setTag(tag);
    if (parent)
        parent->addChild(table, z);
    // The rows must be loaded before the offset is set, because the minimum offset depends on the
    // height of the content. With rows filling from the bottom, that offset brings the last row,
    // the top one, into view.
    table->reloadData();
    table->setContentOffset(table->minContainerOffset());
    return table;
}

plat::Sprite* addRowBackground(plat::Node* cell, bool selected)
{
    plat::Sprite* background
        = addPicture(cell, selected ? kRowHighlight : kRowNormal, plat::Point(0.0f, 0.0f), plat::Point(0.0f, 0.0f), 0);
    // The tag is the only link to setRowHighlight, which finds the background by it; a child of
    // the cell with the same tag would confuse the two.
    if (background)
        background->setTag(kRowBackgroundTag);
    return background;
}

void setRowHighlight(plat::Node* cell, bool highlighted)
{
    // A null cell is accepted because RowSelection::touch passes on what cellAtIndex returns,
    // which is null for a row scrolled out of view.
    auto* background = cell ? dynamic_cast<plat::Sprite*>(cell->getChildByTag(kRowBackgroundTag)) : nullptr;
    if (!background)
        return;
    plat::Texture2D* texture = plat::TextureCache::sharedTextureCache()->addImage(highlighted ? kRowHighlight : kRowNormal);
    // When the other picture cannot be loaded, the row keeps the one it shows.
    if (!texture)
        return;
    background->setTexture(texture);
    // The rect is set along with the texture so that the new picture shows whole even if its size
    // differs from the old one's.
    background->setTextureRect(plat::Rect(plat::Point(0.0f, 0.0f), texture->getContentSize()));
}

// With row 4 selected, a touch on row 2 moves the highlight and returns false; a second touch on
// row 2 returns true. A null cell changes nothing. Only the two cells concerned are repainted, so
// a data source that fills cells later should ask isSelected for the background.
bool RowSelection::touch(plat::TableView* table, plat::TableViewCell* cell)
{
    if (!cell)
        return false;
    const int row = static_cast<int>(cell->getIdx());
    if (row == m_selected)
        return true;
    // The test for -1, no selection, must precede the cast, which would turn it into a huge row
    // index.
    if (table && m_selected >= 0)
        setRowHighlight(table->cellAtIndex(static_cast<unsigned int>(m_selected)), false);
    setRowHighlight(cell, true);
    m_selected = row;
    return false;
}

// --- Texts ---------------------------------------------------------------------------------

int clampToInt(long long value)
{
    // The clamp runs in 64 bits before the cast narrows the value: 3000000000 becomes 2147483647
    // instead of wrapping. The caller must do its arithmetic in long long too, since an overflow
    // before this call cannot be undone here.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max()));
}

std::string cashText(int cash)
{
    // Negative amounts also take this branch and are written out in full.
    if (cash <= 999999)
        return std::to_string(cash);
    char number[32];
    // One decimal is rounded, not cut: 1234567 gives "123.5" and 1999999 gives "200.0". The
    // largest int gives "214748.4", well within the buffer.
    std::snprintf(number, sizeof number, "%0.1f", static_cast<double>(static_cast<float>(cash) / 10000.0f));
    return number + text(kCashStrings, "wan");
}

std::string playerCashText()
{
    const UserProductData* products = UserData::sharedUserData()->getProductData();
    return cashText(products ? products->getCash() : 0);
}

namespace {

// The byte length of the UTF-8 character starting at `at` (1 for a byte
// that starts none, and never past the end).
std::size_t characterLength(const std::string& text, std::size_t at)
{
    // Where char is signed, bytes from 0x80 up would be negative and miss the range tests below.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    // The ranges are those of valid lead bytes. Continuation bytes, 0xC0, 0xC1 and anything above
    // 0xF4 start no character and keep length 1.
    if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else if (lead >= 0xE0)
        length = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC2)
        length = 2;
    // A character cut off by the end of the text counts byte by byte, so the index never jumps
    // past the end.
    if (at + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i) {
        // Each following byte must have the form 10xxxxxx. For 0xE4 followed by "A" the length is
        // 1, so the "A" is counted as its own character and not swallowed by the broken one.
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

}  // namespace

// Each step advances by at least one byte, so the loop ends on broken text as well. It uses the
// same steps as utf8Prefix, so a prefix of this many characters is the whole text.
std::size_t utf8Characters(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterLength(text, at))
        ++count;
    return count;
}

// The cut falls between characters, not inside one: two characters of "aéb" are three bytes. Zero
// gives an empty string, and a count beyond the end gives the whole text.
std::string utf8Prefix(const std::string& text, std::size_t characters)
{
    std::size_t at = 0;
    for (std::size_t shown = 0; shown < characters && at < text.size(); ++shown)
        at += characterLength(text, at);
    return text.substr(0, at);
}

// --- Hold-to-show -----------------------------------------------------------------------

bool toggleDetail(plat::Node* parent, plat::RefPtr<DescribleDetailLayer>& shown, const char* title,
                  const char* text, int z)
{
    if (shown) {
        // `shown` still holds its reference during the removal, so the panel stays alive until the
        // next line lets it go.
        shown->removeFromParent();
        shown = nullptr;
        return false;
    }
    SoundMgr::sharedSoundMgr()->btnClick();
    DescribleDetailLayer* panel = DescribleDetailLayer::create();
    // On failure `shown` stays empty, so the next call tries to open a panel again instead of
    // closing one.
    if (!panel || !panel->initWithTitle(title, text))
        return false;
    panel->setPosition(plat::Point(0.0f, 0.0f));
    panel->setName("detail");
    shown = panel;
    if (parent)
        parent->addChild(panel, z);
    return true;
}

// --- Announcements ---------------------------------------------------------------------

void slamTitleLetters(plat::Node* parent, const std::vector<std::string>& frames,
                      const std::vector<plat::Point>& places, float start, int z)
{
    // Stops at the shorter of the two lists. The delay is computed from the index, so a letter
    // whose frame is missing leaves its half second empty and the later letters keep their times.
    for (std::size_t i = 0; i < frames.size() && i < places.size(); ++i) {
        plat::Sprite* letter = addFrame(parent, frames[i].c_str(), plat::Point(0.5f, 0.5f), places[i], z);
        if (!letter)
            continue;
        letter->setScale(5.0f);
        letter->setOpacity(0);
        // The callback runs after this function has returned, so it captures copies and not
        // references into the caller's vectors.
        const std::string frame = frames[i];
        const plat::Point place = places[i];
        plat::Node* owner = parent;
        // With start 1, the third letter (i = 2) appears at 2.0 s, lands at 2.2 s and is gone at
        // 2.4 s. On landing a second sprite takes its place at normal scale and full opacity, so
        // the moving letter can grow, fade and remove itself while the title stays readable.
        letter->runAction(plat::Sequence::create(
            { plat::DelayTime::create(start + 0.5f * static_cast<float>(i)),
              plat::Spawn::create({ plat::ScaleTo::create(0.2f, 1.0f), plat::FadeIn::create(0.2f) }),
              plat::CallFunc::create([owner, frame, place, z] {
                  SoundMgr::sharedSoundMgr()->stageClearSound();
                  if (plat::Sprite* still = addFrame(owner, frame.c_str(), plat::Point(0.5f, 0.5f), place, z))
                      still->setName("still");
              }),
              plat::Spawn::create({ plat::ScaleTo::create(0.2f, 5.0f), plat::FadeOut::create(0.2f) }),
              plat::RemoveSelf::create() }));
    }
}

// --- Bars --------------------------------------------------------------------------------

int fillPercent(int value, int maximum)
{
    // The bounds are settled first, so the division below runs only with 0 < value < maximum and
    // yields 0 to 99.
    if (maximum <= 0 || value <= 0)
        return 0;
    if (value >= maximum)
        return 100;
    // The product is taken in 64 bits because value * 100 overflows an int from about 21.5
    // million. The division rounds down: 199 of 200 is 99, so 100 means really full, while 1 of
    // 200 shows as 0.
    return static_cast<int>(static_cast<std::int64_t>(value) * 100 / maximum);
}

std::string restoreTimeText(int seconds)
{
    if (seconds <= 0)
        return "00:00:00";
    char text[32];
    // 3661 seconds give "01:01:01" and 90000 give "25:00:00". The middle term takes the seconds
    // left after whole hours, then divides them into minutes.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

plat::ProgressTimer* makeBar(const char* picture, const plat::Point& position)
{
    plat::ProgressTimer* bar = plat::ProgressTimer::create(plat::Sprite::create(picture));
    if (!bar)
        return nullptr;
    bar->setType(plat::ProgressTimerType::Bar);
    // The midpoint at the left edge and a change rate of 1 across and 0 down make the width grow
    // from the left while the height stays full.
    bar->setMidpoint(plat::Point(0.0f, 0.5f));
    bar->setBarChangeRate(plat::Point(1.0f, 0.0f));
    bar->setAnchorPoint(plat::Point(0.0f, 1.0f));
    bar->setPosition(position);
    return bar;
}

float barPercent(float percent)
{
    // Must come before the clamp: comparisons with NaN are false, so std::clamp would return the
    // NaN unchanged.
    if (std::isnan(percent))
        return 0.0f;
    return std::clamp(percent, 0.0f, 100.0f);
}

void setBarPercent(plat::ProgressTimer* bar, float percent)
{
    if (bar)
        bar->setPercentage(barPercent(percent));
}

plat::ProgressFromTo* barFill(float duration, float from, float to)
{
    // Creates the action without running it; the caller runs it on a bar. A fill from 80 to 130
    // goes from 80 to 100.
    return plat::ProgressFromTo::create(duration, barPercent(from), barPercent(to));
}

plat::ProgressTimer* addPowerBar(plat::Node* parent, const plat::Point& position, int z)
{
    plat::ProgressTimer* bar = makeBar(kPowerBar, position);
    if (!bar)
        return nullptr;
    bar->setPercentage(0.0f);
    bar->setName("powerBar");
    if (parent)
        parent->addChild(bar, z);
    return bar;
}

int powerPercent()
{
    const UserData* user = UserData::sharedUserData();
    // Power above the maximum still gives 100 here, while powerText shows the actual figures, such
    // as "60/50".
    return fillPercent(user->getPower(), user->getMaxPower());
}

std::string powerText()
{
    const UserData* user = UserData::sharedUserData();
    return std::to_string(user->getPower()) + "/" + std::to_string(user->getMaxPower());
}

void fillPowerBar(plat::ProgressTimer* bar)
{
    // fillPercent already bounds the end value, so barPercent is not needed. The power is read
    // once, when the action is created; later changes reach the bar through refreshPower.
    if (bar)
        bar->runAction(plat::ProgressFromTo::create(kPowerBarFill, 0.0f, static_cast<float>(powerPercent())));
}

void refreshPower(plat::ProgressTimer* bar, plat::Node* label)
{
    // Must come first: the label and the bar below both read the power that this call updates.
    UserData::sharedUserData()->updateBC();
    CCLabelHelper::UpdateLabelString(label, powerText().c_str());
    if (bar)
        bar->setPercentage(static_cast<float>(powerPercent()));
}

std::pair<std::string, std::string> powerMedicineTexts(const PowerMedicineTexts& texts)
{
    UserData* user = UserData::sharedUserData();
    const UserProductData* products = user->getProductData();
    // A player without a product record counts as having no medicines, and the box can still be
    // shown.
    const int medicines = products ? products->getPowerMedicament() : 0;
    std::string title = text(texts.table, texts.titleStart) + std::to_string(medicines) + text(texts.table, texts.titleEnd);
    // The time is worked out once, when the text is built: 754 seconds read "00:12:34" and do not
    // count down in the returned message.
    std::string message = text(texts.table, texts.textStart) + restoreTimeText(user->restoreTimeForBC())
        + text(texts.table, texts.textEnd);
    return { std::move(title), std::move(message) };
}

void askPowerMedicine(const PowerMedicineTexts& texts, PopBoxDelegate* delegate, int tag)
{
    // The pair keeps both strings alive until the function ends, so the pointers handed to
    // askOkCancel are valid throughout that call.
    const auto [title, message] = powerMedicineTexts(texts);
    askOkCancel(title.c_str(), message.c_str(), delegate, tag);
}

}  // namespace screen_kit
