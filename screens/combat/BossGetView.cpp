/*
 * Pages a list of collected rewards over the screen, a few at a time. initWithFrame sets the kind
 * and then runs init, which stores the entries and lets initUI draw the first page. From then on
 * m_start is the index of the page's first entry: a released touch moves it on, and
 * stringOfGetFromIndex builds the new text. For kind 2 the entries are keys, resolved against the
 * player's fragment data whenever a page is built, so that data must stay in place until the last
 * page has been turned.
 */
#include "screens/combat/BossGetView.h"

#include "data/player/FragmentInfo.h"
#include "data/player/UserData.h"
#include "data/tables/StringTable.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

namespace {

using plat::Point;

constexpr const char* kStrings = "font/Boss_strings.xml";
constexpr const char* kFont = "MINIZBHJ.ttf";

std::string fragmentEntry(const std::string& key)
{
    const plat::Dictionary* fragments = UserData::sharedUserData()->getDtGetFragmentData();
    const auto* fragment = fragments ? fragments->objectForKeyAs<FragmentInfo>(key) : nullptr;
    // A key without a record still yields a placeholder, so the page keeps its number of entries.
    if (!fragment)
        return "[] x0";
    const std::string name = fragment->getFragmentName() ? fragment->getFragmentName()->getString() : std::string();
    return "[" + name + "] x" + std::to_string(fragment->fragmentNum);
}

}  // namespace

BossGetView* BossGetView::initWithFrame(plat::Array* entries, int kind)
{
    auto* view = new BossGetView;
    // Set before init, because initUI picks the title and the text format by kind.
    view->setcurType(kind);
    return plat::finishCreate(view, view->init(entries));
}

bool BossGetView::init(plat::Array* entries)
{
    if (!Layer::init())
        return false;
    setXmlstring(StringTable::tableOf(kStrings));
    setarGet(entries);
    initUI();
    screen_kit::swallowAllTouches(this);
    return true;
}

void BossGetView::initUI()
{
    m_start = 0;
    screen_kit::addPicture(this, "tips/tv_bg.png", Point(0.0f, 1.0f), Point(0.0f, 580.0f), 0);
    // Another kind gets the box alone; m_label stays null, which onTouchEnded allows for.
    if (m_kind != 1 && m_kind != 2)
        return;
    plat::LabelTTF* title = plat::LabelTTF::create(
        StringTable::textIn(getXmlstring(), m_kind == 1 ? "getTitle" : "getTitle2"), kFont, 28.0f);
    title->setAnchorPoint(Point(0.5f, 1.0f));
    title->setPosition(Point(320.0f, 560.0f));
    title->setName("title");
    addChild(title, 1);
    m_label = plat::LabelTTF::create(stringOfGetFromIndex(0), kFont, 24.0f, plat::Size(620.0f, 60.0f),
                                     plat::TextAlignment::Center);
    m_label->setAnchorPoint(Point(0.0f, 1.0f));
    m_label->setPosition(Point(0.0f, 520.0f));
    m_label->setName("rewards");
    addChild(m_label, 1);
}

std::string BossGetView::stringOfGetFromIndex(int index) const
{
    const plat::Array* entries = getarGet();
    if (!entries || index < 0)
        return ".";
    std::string text;
    // With five entries a to e, index 0 gives "a,b,c." and index 3 gives "d,e.".
    for (int i = index; i < index + kPage && i < static_cast<int>(entries->count()); ++i) {
        const auto* entry = dynamic_cast<const plat::String*>(entries->objectAtIndex(static_cast<unsigned int>(i)));
        const std::string value = entry ? entry->getString() : std::string();
        plat::log("arGet_ data:%s", value.c_str());
        if (!text.empty())
            text += ",";
        text += m_kind == 2 ? fragmentEntry(value) : value;
    }
    text += ".";
    plat::log("str-------->%s", text.c_str());
    return text;
}

bool BossGetView::onTouchBegan(plat::Touch*)
{
    return true;
}

void BossGetView::onTouchEnded(plat::Touch*)
{
    m_start += kPage;
    const plat::Array* entries = getarGet();
    // With five entries the first tap moves to 3 and shows a page, the second to 6 and closes;
    // with exactly three, the first tap closes.
    if (!entries || m_start >= static_cast<int>(entries->count())) {
        removeFromParent();
        return;
    }
    if (m_label)
        m_label->setString(stringOfGetFromIndex(m_start));
}
