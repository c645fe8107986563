#pragma once

#include "platform/base/Point.h"
#include "platform/base/RefPtr.h"
#include "platform/base/Size.h"
#include "platform/menu/MenuItem.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class DescribleDetailLayer;
class PopBoxDelegate;

namespace plat {
class Animate;
class Layer;
class Menu;
class MenuItemSprite;
class Node;
class ProgressFromTo;
class ProgressTimer;
class Sprite;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
struct Rect;
}  // namespace plat

// What the game's screens share: pictures and border art, menus and
// buttons, pop boxes by intent, the back convention, modal overlays, sheet
// release, list rows, the cash text, hold-to-show panels and the status and
// power bars. Free functions, since every screen keeps the base classes its
// layout names.
//
// The adding helpers add what they made to `parent` (when given) and return
// it; a picture or frame that is missing gives null after the cache's own
// log line, and nothing is added.
namespace screen_kit {

// --- Pictures -------------------------------------------------------------------------

// Pictures of the background archive, read with the archive password.
constexpr const char* kBackgroundArchive = "sbg.zip";

// A frame of the sprite frame cache.
plat::Sprite* addFrame(plat::Node* parent, const char* frame, const plat::Point& anchor, const plat::Point& position,
                       int z);
// A picture file of the package.
plat::Sprite* addPicture(plat::Node* parent, const char* file, const plat::Point& anchor, const plat::Point& position,
                         int z);
// A picture of a password-protected archive in the writable folder.
plat::Sprite* addArchivePicture(plat::Node* parent, const char* archive, const char* entry,
                                const plat::Point& anchor, const plat::Point& position, int z);

// A card head "head<picture>_<status>.png" of "headicon.zip"; null (and
// nothing added) for a picture number below 0 or a missing entry.
plat::Sprite* addHead(plat::Node* parent, int picture, int status, const plat::Point& anchor,
                      const plat::Point& position, int z);
// A player's head from an icon id (card type + 10000 x card level): the
// head of that type at the status of that level; null (and nothing added)
// when the tables lack the type or the archive the entry.
plat::Sprite* addPlayerHead(plat::Node* parent, int iconId, const plat::Point& anchor, const plat::Point& position,
                            int z);
// An item picture "<id>.png" of "itemicon.zip".
plat::Sprite* addItemPicture(plat::Node* parent, int itemId, const plat::Point& anchor, const plat::Point& position,
                             int z);

// A name from the server that may name a picture: letters, digits, '_',
// '-' and '.', not "." or ".."; no separator, so it can only name an entry
// of its own folder or archive.
[[nodiscard]] bool isPlainName(const char* name);

// A picture of the archive whose entry is `prefix` + name + `suffix`, for a
// name from the server; null (and nothing added) when the name is not plain
// or the entry is missing.
plat::Sprite* addArchivePictureNamed(plat::Node* parent, const char* archive, const std::string& prefix,
                                     const char* name, const std::string& suffix, const plat::Point& anchor,
                                     const plat::Point& position, int z);

// The border art of the tall (640x1136) and tablet (768x1024, 1536x2048)
// frames, pictures of "sbg.zip" at z 2000; other frame sizes get none.
void addBorderArt(plat::Node* screen);

// Opens the BoardView page of the type (the notice board or help) in a
// 630x900 design frame scaled to the device's frame, width and height apart.
void openBoard(int type);

// Plays the frames `prefix` + 1 .. `prefix` + count + ".png" (at `delay`
// seconds each), the number padded with zeros to `digits`; null when a
// frame is missing.
plat::Animate* frameAnimation(const std::string& prefix, int count, float delay, int digits = 1);

// --- Menus and buttons ------------------------------------------------------------

// An empty menu at (0, 0), added at z.
plat::Menu* addMenu(plat::Node* parent, int z, const char* name = nullptr);

// The standard button of a frame (pressed: a copy tinted grey), added to the
// menu under the name (when given); null when the frame is missing.
plat::MenuItemSprite* addButton(plat::Menu* menu, const char* frame, const plat::Point& anchor,
                                const plat::Point& position, plat::Object* target, plat::SEL_MenuHandler handler,
                                const char* name = nullptr);
// The same of a package picture.
plat::MenuItemSprite* addFileButton(plat::Menu* menu, const char* file, const plat::Point& anchor,
                                    const plat::Point& position, plat::Object* target, plat::SEL_MenuHandler handler,
                                    const char* name = nullptr);

// A tab of a tab bar (a CCRadioMenu): the normal frame, the selected one
// while chosen, anchored at its centre; `current` makes it the menu's
// selection, highlighted. Null when a frame is missing.
plat::MenuItemSprite* addTab(plat::Menu* tabs, const char* normal, const char* selected, const plat::Point& position,
                             plat::Object* target, plat::SEL_MenuHandler handler, const char* name, bool current);

template <class T>
plat::MenuItemSprite* addTab(plat::Menu* tabs, const char* normal, const char* selected, const plat::Point& position,
                             T* target, void (T::*handler)(plat::Object*), const char* name, bool current)
{
    return addTab(tabs, normal, selected, position, target, plat::menu_selector(handler), name, current);
}

// The hit area laid over an AP or BC bar ("recover-button.png", the same
// picture pressed), anchor (0,1), named "recoverButton".
plat::MenuItem* addRecoverButton(plat::Menu* menu, const plat::Point& position, plat::Object* target,
                                 plat::SEL_MenuHandler handler);

template <class T>
plat::MenuItem* addRecoverButton(plat::Menu* menu, const plat::Point& position, T* target,
                                 void (T::*handler)(plat::Object*))
{
    return addRecoverButton(menu, position, target, plat::menu_selector(handler));
}

template <class T>
plat::MenuItemSprite* addButton(plat::Menu* menu, const char* frame, const plat::Point& anchor,
                                const plat::Point& position, T* target, void (T::*handler)(plat::Object*),
                                const char* name = nullptr)
{
    return addButton(menu, frame, anchor, position, target, plat::menu_selector(handler), name);
}

template <class T>
plat::MenuItemSprite* addFileButton(plat::Menu* menu, const char* file, const plat::Point& anchor,
                                    const plat::Point& position, T* target, void (T::*handler)(plat::Object*),
                                    const char* name = nullptr)
{
    return addFileButton(menu, file, anchor, position, target, plat::menu_selector(handler), name);
}

// --- Pop boxes ------------------------------------------------------------------------

// A notice without buttons: a touch closes it and calls nothing.
void showNotice(const char* title, const char* text, int tag);
// A notice with an OK button; the delegate (when given) hears it.
void showOkNotice(const char* title, const char* text, int tag, PopBoxDelegate* delegate = nullptr);
// A question with OK and NO; the delegate hears the button and the tag.
void askOkCancel(const char* title, const char* text, PopBoxDelegate* delegate, int tag);

// --- Back ---------------------------------------------------------------------------------

// True while a request is outstanding, and while a screen change is booked
// (the screen is leaving): the screens ignore the back key then.
[[nodiscard]] bool backKeyWaits();
// Leaving by the back button: the click, input blocked (the scene change
// takes the blocker away, the reply of a request lifts it, and a back step
// that opens nothing lifts it at once), then back along the screen stack.
void goBackBlocked();

// The back key of a screen or pop-up: its back action, unless the key waits.
template <class Action>
void onBackKey(Action&& back)
{
    if (!backKeyWaits())
        back();
}
template <class T>
void onBackKey(T* screen, void (T::*back)(plat::Object*))
{
    onBackKey([screen, back] { (screen->*back)(nullptr); });
}

// --- Modal overlays ---------------------------------------------------------------

// Pop-ups and full-screen announcements sit above every screen control.
constexpr int kModalPriority = -128;

// The layer takes every touch (one by one) at the priority and swallows it;
// its own onTouchBegan must answer true.
void swallowAllTouches(plat::Layer* layer, int priority = kModalPriority);

// --- Sheets -----------------------------------------------------------------------------

// Drops the sprite sheets from the frame cache, unless the screen id now
// current is one of `keepFor` (the same screen built again).
void releaseSheetsUnlessCurrent(std::initializer_list<int> keepFor, std::initializer_list<const char*> sheets);

// --- Lists --------------------------------------------------------------------------------

namespace detail {

// `<` of keys, pairs field by field (one comparison a field where they
// differ, rather than std::pair's two).
template <class T>
bool keyLess(const T& a, const T& b)
{
    return a < b;
}

template <class First, class Second>
bool keyLess(const std::pair<First, Second>& a, const std::pair<First, Second>& b)
{
    if (a.first == b.first)
        return keyLess(a.second, b.second);
    return keyLess(a.first, b.first);
}

}  // namespace detail

// The lists' sorts: `keys[i]` is the key of `items[i]`, worked out once per
// item (decorate, sort, undecorate) instead of twice per comparison; the
// items are put in the order of their keys (`<`), items of equal keys in
// the order they had. Does nothing when the sizes differ.
template <class Item, class Key>
void sortByKeys(std::vector<Item>& items, const std::vector<Key>& keys)
{
    if (keys.size() != items.size())
        return;
    struct Decorated {
        Key key;
        std::size_t place;
    };
    std::vector<Decorated> order;
    order.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        order.push_back({ keys[i], i });
    std::sort(order.begin(), order.end(), [](const Decorated& a, const Decorated& b) {
        if (detail::keyLess(a.key, b.key))
            return true;
        return !detail::keyLess(b.key, a.key) && a.place < b.place;
    });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const Decorated& entry : order)
        sorted.push_back(std::move(items[entry.place]));
    items.swap(sorted);
}

// The same for the lists' usual key, a number and a tie-break: each item's
// key and place packed into one 128-bit number that orders as they do (the
// number's sign bit flipped in the top 64 bits, the tie-break's in the next
// 32, the place in the lowest 32), so that a comparison is one comparison.
template <class Item>
void sortByKeys(std::vector<Item>& items, const std::vector<std::pair<long long, int>>& keys)
{
    using Packed = unsigned __int128;
    if (keys.size() != items.size() || keys.size() > 0xffffffffu)
        return;
    std::vector<Packed> order;
    order.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::uint64_t key = static_cast<std::uint64_t>(keys[i].first) ^ (std::uint64_t { 1 } << 63);
        const std::uint32_t tie = static_cast<std::uint32_t>(keys[i].second) ^ (std::uint32_t { 1 } << 31);
        order.push_back((static_cast<Packed>(key) << 64) | (static_cast<Packed>(tie) << 32) | static_cast<Packed>(i));
    }
    std::sort(order.begin(), order.end());
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const Packed entry : order)
        sorted.push_back(std::move(items[static_cast<std::uint32_t>(entry)]));
    items.swap(sorted);
}

// The uids of a list of records (entries with a `uid` pointing at the
// record's uid text), in its order.
template <class Listed>
[[nodiscard]] std::vector<std::string> uidsOf(const std::vector<Listed>& list)
{
    std::vector<std::string> uids;
    uids.reserve(list.size());
    for (const Listed& entry : list)
        uids.push_back(*entry.uid);
    return uids;
}

constexpr plat::Size kRowSize { 626.0f, 146.0f };
// The row background's tag in a row cell.
constexpr int kRowBackgroundTag = 111;
// The table view's own tag on most list screens.
constexpr int kListTag = 112;
constexpr const char* kRowNormal = "list/ml_normalbg.png";
constexpr const char* kRowHighlight = "list/ml_highlightbg.png";

// A vertical table view in `frame`, rows filling from the bottom (row 0 is
// the lowest), loaded and opened at its top; added to the parent at z with
// the tag. The data source and delegate are not retained.
plat::TableView* addList(plat::Node* parent, plat::TableViewDataSource* source, plat::TableViewDelegate* delegate,
                         const plat::Rect& frame, int tag, int z);

// The row's background at (0, 0), anchored bottom-left, tag 111: the
// highlighted picture for the selected row.
plat::Sprite* addRowBackground(plat::Node* cell, bool selected);
// Swaps a row's background (tag 111) between the normal and the highlighted
// picture; a row without one is left as it is.
void setRowHighlight(plat::Node* cell, bool highlighted);

// The selection of a list screen: it starts at the top row (the last); a
// touch on another row moves the highlight there, a touch on the selected
// row acts.
class RowSelection {
public:
    // The top row of a list of `count` rows (-1 when it is empty).
    void reset(int count) { m_selected = count - 1; }
    [[nodiscard]] int getSelected() const { return m_selected; }
    void setSelected(int row) { m_selected = row; }
    [[nodiscard]] bool isSelected(int row) const { return row == m_selected; }
    // True when the touched row is the selected one (the caller acts on it);
    // otherwise the old row, when on screen, gets the normal background,
    // the touched one the highlight, and it becomes the selection.
    bool touch(plat::TableView* table, plat::TableViewCell* cell);

private:
    int m_selected = -1;
};

// --- Numbers -------------------------------------------------------------------------------

// A sum, difference or product of numbers from a reply, worked out in 64
// bits, as the int nearest to it: the lowest or highest int for one beyond.
[[nodiscard]] int clampToInt(long long value);

// --- Texts ---------------------------------------------------------------------------------

// The player's cash: "%d" up to 999999, above it "%0.1f" of cash / 10000
// followed by the "wan" text of the cash table.
[[nodiscard]] std::string cashText(int cash);
// The current player's cash, as cashText (0 without a product record).
[[nodiscard]] std::string playerCashText();

// Typing a text out character by character (the talk screens): the number
// of UTF-8 characters of the text, and its first `characters` characters.
// A byte that starts no character counts as one, so broken text still ends.
[[nodiscard]] std::size_t utf8Characters(const std::string& text);
[[nodiscard]] std::string utf8Prefix(const std::string& text, std::size_t characters);

// --- Hold-to-show -----------------------------------------------------------------------

// The press and the release of a hold-to-show button: when `shown` holds a
// panel it is removed and forgotten (false); otherwise a DescribleDetailLayer
// with the title and text is added to `parent` at (0, 0), z, kept in `shown`
// (true), after the click.
bool toggleDetail(plat::Node* parent, plat::RefPtr<DescribleDetailLayer>& shown, const char* title,
                  const char* text, int z);

// --- Announcements ---------------------------------------------------------------------

// The title letters of a full-screen announcement (stage cleared, boss
// warning): the frames, one every 0.5 s from `start` seconds, each at its
// place, starting at scale 5 and transparent, scaling to 1 while fading in
// (0.2 s), then the clear sound and a still copy left in its place, then
// back to scale 5 while fading out (0.2 s). Added to `parent` at z.
void slamTitleLetters(plat::Node* parent, const std::vector<std::string>& frames,
                      const std::vector<plat::Point>& places, float start, int z);

// --- Bars --------------------------------------------------------------------------------

// The fill of a bar in percent, value * 100 / maximum in whole numbers: 0
// when the maximum is not above 0 (an empty bar, never a division by 0) or
// the value is below 0; 100 when the value is at or above the maximum.
[[nodiscard]] int fillPercent(int value, int maximum);

// The time until a bar is full: "%02d:%02d:%02d" of hours (not limited to
// 24), minutes and seconds; "00:00:00" when the time is not above 0.
[[nodiscard]] std::string restoreTimeText(int seconds);

// A horizontal bar of a package picture that fills from the left, hanging
// from its top-left corner at `position`; null when the picture is missing.
plat::ProgressTimer* makeBar(const char* picture, const plat::Point& position);
// A bar's fill is bounded to 0-100 % where it is set: a value the caller
// computes past either end (an experience rate past its level's row) shows
// as the full or the empty bar, and a fill runs between bounded ends.
[[nodiscard]] float barPercent(float percent);
void setBarPercent(plat::ProgressTimer* bar, float percent);
plat::ProgressFromTo* barFill(float duration, float from, float to);

// The power bar of the combat screens ("info/bi_bcbar.png"), empty until
// fillPowerBar; added to the parent at z.
plat::ProgressTimer* addPowerBar(plat::Node* parent, const plat::Point& position, int z);
// The current player's power as a percentage of the maximum.
[[nodiscard]] int powerPercent();
// "%d/%d" of the current player's power and maximum power.
[[nodiscard]] std::string powerText();
// The bar runs from 0 to the player's power in 0.5 s (the entrance ends).
void fillPowerBar(plat::ProgressTimer* bar);
// The screens' 1 s power tick: UserData::updateBC, then the label ("%d/%d")
// and the bar show it (either may be null).
void refreshPower(plat::ProgressTimer* bar, plat::Node* label);

// The texts of a power medicine box: title = titleStart + the number of
// power medicines + titleEnd; text = textStart + the time until power is
// full + textEnd; keys of `table` (null: nothing there).
struct PowerMedicineTexts {
    const char* table = nullptr;
    const char* titleStart = "titlePowerMed01";
    const char* titleEnd = "titlePowerMed02";
    const char* textStart = "PowerMedDes";
    const char* textEnd = nullptr;
};
// The box's title and text for the current player.
[[nodiscard]] std::pair<std::string, std::string> powerMedicineTexts(const PowerMedicineTexts& texts);
// Asks whether to use a power medicine (OK and NO, tag 500 by default).
void askPowerMedicine(const PowerMedicineTexts& texts, PopBoxDelegate* delegate, int tag = 500);

}  // namespace screen_kit
