/*
 * Lets a player pick a server and a nickname, then sends the registration. initWithServerList
 * builds the widgets, then initServer preselects a server and initServerPicker makes the rows.
 * Every choice, automatic or tapped, goes through selectServer, which records it, shows its name
 * and sets the address and port in GameNetConnect. onNextClick relies on that: it checks the
 * choice and the nickname, but passes no server to the registration call. The picker is built
 * once, then added to and taken off the layer as it opens and closes.
 */
#include "screens/login/ServerListLayer.h"

#include "Classes/Common/ButtonItem.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CursorTextTTF.h"
#include "Classes/Common/CustomSortPickerView.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/ServerDetailData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/GameNetConnect.h"
#include "net/LoadingService.h"
#include "platform/base/Array.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"
#include "screens/login/LoginScreenParts.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kSheet = "register/navigationui.plist";
constexpr const char* kStrings = "font/strings.xml";
constexpr const char* kLabelPlaceholder = "1234";
const plat::Rect kPickerFrame(0.0f, 480.0f, 640.0f, 242.0f);

const char* text(const char* key)
{
    return StringTable::textIn(StringTable::tableOf(kStrings), key);
}

// The status word of a server that shows in the picker; null for a status
// outside 0-2.
const char* statusWord(int status)
{
    switch (status) {
    case ServerListLayer::kStatusSmooth:
        return "busy0";
    case ServerListLayer::kStatusBusy:
        return "busy1";
    case ServerListLayer::kStatusFull:
        return "busy2";
    default:
        return nullptr;
    }
}

const char* textOf(const plat::String* value)
{
    // A missing string becomes "", so the pointer can be passed to a %s format.
    return value ? value->getCString() : "";
}

// A picture file as a button, the pressed copy tinted like the frame buttons.
plat::MenuItemSprite* pictureButton(const char* file, const plat::Point& position, ServerListLayer* target,
                                    void (ServerListLayer::*callback)(plat::Object*))
{
    // Two sprites are needed because the tint is set on the sprite itself: with a single one, the
    // normal state would be tinted too.
    plat::Sprite* normal = plat::Sprite::create(file);
    plat::Sprite* pressed = plat::Sprite::create(file);
    if (!normal || !pressed)
        return nullptr;
    pressed->setColor(ButtonItem::kPressedTint);
    plat::MenuItemSprite* item = plat::MenuItemSprite::create(normal, pressed, target, callback);
    if (!item)
        return nullptr;
    item->setAnchorPoint({ 0.0f, 1.0f });
    item->setPosition(position);
    return item;
}

}  // namespace

ServerListLayer* ServerListLayer::create()
{
    auto* layer = new ServerListLayer;
    return plat::finishCreate(layer, layer->init());
}

ServerListLayer::~ServerListLayer()
{
    // The picker holds this layer as its delegate. If something else still references the picker,
    // it would otherwise keep a pointer to a destroyed layer.
    if (m_picker)
        m_picker->setDelegate(nullptr);
    // The screen can be open under either of two ids, so both are named here.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kServerListFromNavigation, ScreenId::kServerList }, { kSheet });
}

bool ServerListLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

ServerListLayer* ServerListLayer::initWithServerList(plat::Array* servers)
{
    // An empty array stands in for a null list, so the loops and serverAt can call count() without
    // a null check.
    m_servers = servers ? servers : plat::Array::create();
    // The sheet is loaded before the frame and the buttons below, which are looked up by frame
    // name.
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);

    login_screen::addBackground(this, -1);
    if (plat::Sprite* frame = screen_kit::addFrame(this, "nu_txtbggf.png", { 0.0f, 1.0f }, { 58.0f, 694.0f }, 1))
        frame->setName("inputFrame");
    addButtons();

    m_serverLabel = CCLabelHelper::labelWithString(kLabelPlaceholder, "MINIZBHJ.ttf", 28.0f,
                                                   plat::Point(240.0f, 728.0f), 0.0f, plat::Color3B::white(),
                                                   plat::Color3B::white(), plat::Point(0.5f, 0.0f));
    m_serverLabel->setName("server");
    addChild(m_serverLabel, 7);

    m_nicknameField = CursorTextTTF::textFieldWithPlaceHolder(text("nickHolder"), "Arial", 32.0f);
    if (m_nicknameField) {
        m_nicknameField->setAnchorPoint({ 0.0f, 1.0f });
        m_nicknameField->setPosition(230.0f, 642.0f);
        // Nicknames may hold more than ASCII letters and digits; checkForReasonable has a separate
        // limit for such text.
        m_nicknameField->setAlnumOnly(false);
        m_nicknameField->setName("nickname");
        addChild(m_nicknameField, 5);
    }
    m_codeField = CursorTextTTF::textFieldWithPlaceHolder(text("codeHolder"), "Arial", 32.0f);
    if (m_codeField) {
        m_codeField->setAnchorPoint({ 0.0f, 1.0f });
        m_codeField->setPosition(230.0f, 556.0f);
        m_codeField->setName("code");
        addChild(m_codeField, 5);
    }
    if (m_nicknameField)
        m_nicknameField->setString(BaseData::shareBaseData()->getName());

    // initServer comes after the label is built, because selectServer writes the server's name
    // into it.
    initServer();
    initServerPicker();
    initLayerButton();
    // Later dice rolls differ between runs.
    plat::srand48(static_cast<long>(plat::Clock::now()));
    return this;
}

void ServerListLayer::addButtons()
{
    plat::Menu* menu = plat::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->setName("menu");
    const plat::Point topLeft(0.0f, 1.0f);
    struct Button {
        plat::MenuItemSprite* item;
        const char* name;
    };
    // The label box and the choose button share one callback, so a tap on either opens or closes
    // the picker.
    const Button buttons[] = {
        { ButtonItem::itemWithbgSpriteFrameName("nu_okbt.png", topLeft, plat::Point(262.0f, 482.0f), this,
                                                &ServerListLayer::onNextClick),
          "ok" },
        { ButtonItem::itemWithbgSpriteFrameName("nu_chosebt.png", topLeft, plat::Point(448.0f, 780.0f), this,
                                                &ServerListLayer::onSelServerClick),
          "choose" },
        { ButtonItem::itemWithbgSpriteFrameName("nu_fwqbg.png", topLeft, plat::Point(80.0f, 776.0f), this,
                                                &ServerListLayer::onSelServerClick),
          "serverBox" },
        { pictureButton("register/nu_dice.png", plat::Point(470.0f, 674.0f), this,
                        &ServerListLayer::onRandomNameClick),
          "dice" },
    };
    for (const Button& button : buttons) {
        // pictureButton returns null when its picture cannot be loaded; that button is left out
        // and the rest of the menu still works.
        if (!button.item)
            continue;
        button.item->setName(button.name);
        menu->addChild(button.item);
    }
    addChild(menu, 6);
}

void ServerListLayer::initServer()
{
    // Index 0 is also a real server, so m_hasSelection, not the index, tells whether anything has
    // been chosen.
    m_selectedIndex = 0;
    m_hasSelection = false;
    for (std::size_t index = 0; index < m_servers->count(); ++index) {
        ServerDetailData* server = serverAt(static_cast<int>(index));
        // A null entry gets -1, which matches no status and is passed over. With statuses 2, 1, 0
        // the loop stops at index 1: the first match wins, even though a smooth server follows.
        int status = server ? server->get_Links() : -1;
        if (status == kStatusSmooth || status == kStatusBusy) {
            selectServer(static_cast<int>(index));
            return;
        }
    }
}

void ServerListLayer::initServerPicker()
{
    m_rowServers.clear();
    plat::Array* rows = plat::Array::create();
    for (std::size_t index = 0; index < m_servers->count(); ++index) {
        ServerDetailData* server = serverAt(static_cast<int>(index));
        const char* word = server ? statusWord(server->get_Links()) : nullptr;
        if (!word)
            continue;
        // The index and the row text are added together, so both lists stay in step. With statuses
        // 2, 5, 0 the middle server is left out, and rows 0 and 1 map to list indexes 0 and 2.
        m_rowServers.push_back(static_cast<int>(index));
        rows->addObject(plat::String::createWithFormat("%s (%s)", textOf(server->get_Ch_Name()), text(word)));
    }
    m_picker = CustomSortPickerView::create(rows, false, kPickerFrame);
    if (!m_picker)
        return;
    // The picker starts hidden and without a parent. m_picker keeps it alive until
    // onSelServerClick adds it to the layer.
    m_picker->setVisible(false);
    m_picker->setDelegate(this);
    m_picker->setName("picker");
}

void ServerListLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

void ServerListLayer::onNextClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    std::string nickname = m_nicknameField ? m_nicknameField->getString() : std::string();
    int code = m_codeField ? plat::String::create(m_codeField->getString())->intValue() : 0;
    // The server is checked before the nickname, so when both are wrong only the server notice
    // appears.
    if (!m_hasSelection) {
        SoundMgr::sharedSoundMgr()->errorSound();
        screen_kit::showOkNotice(nullptr, text("busy"), PopBoxTag::kNetworkNotice);
        return;
    }
    if (!checkForReasonable(nickname.c_str())) {
        screen_kit::showNotice(text("error1"), text("error2"), PopBoxTag::kNetworkNotice);
        return;
    }
    // The transport points at the chosen server.
    LoadingService::RegisterWithNickname(nickname.c_str(), code);
}

void ServerListLayer::onSelServerClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (!m_picker)
        return;
    // Opening adds the picker and then flips it to visible; closing removes it and flips it to
    // hidden. Removal passes false to skip the cleanup, as the same picker is added again next
    // time, and m_picker holds it meanwhile.
    if (m_picker->isVisible())
        m_picker->removeFromParentAndCleanup(false);
    else if (!m_picker->getParent())
        addChild(m_picker.get(), kPickerZ);
    m_picker->setVisible(!m_picker->isVisible());
}

void ServerListLayer::onRandomNameClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (m_nicknameField)
        m_nicknameField->setString(BaseData::shareBaseData()->getName());
}

void ServerListLayer::PickerSelectRow(int row)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    ServerDetailData* server = serverOfRow(row);
    if (!server)
        return;
    // A full server leaves the picker open and the earlier choice untouched, so the player can tap
    // another row.
    if (server->get_Links() == kStatusFull) {
        SoundMgr::sharedSoundMgr()->errorSound();
        screen_kit::showOkNotice(nullptr, text("busy"), PopBoxTag::kNetworkNotice);
        return;
    }
    // serverOfRow has already returned a server for this row, so the row is within m_rowServers
    // and can be used as an index directly.
    selectServer(m_rowServers[static_cast<std::size_t>(row)]);
    if (m_picker) {
        m_picker->setVisible(false);
        m_picker->removeFromParentAndCleanup(false);
    }
}

plat::String* ServerListLayer::pickerViewTitleForRow(int row)
{
    ServerDetailData* server = serverOfRow(row);
    if (!server)
        return nullptr;
    // The status is read again here, not taken from the text built in initServerPicker. A row
    // whose status has since left 0-2 gives null.
    const char* word = statusWord(server->get_Links());
    if (!word)
        return nullptr;
    return plat::String::createWithFormat("%s (%s)", textOf(server->get_Ch_Name()), text(word));
}

bool ServerListLayer::checkForReasonable(const char* nickname)
{
    if (!nickname || !*nickname)
        return false;
    int bytes = static_cast<int>(std::strlen(nickname));
    // Equal byte and character counts mean single-byte text: "abcdefghijkl" is 12 of each and
    // passes. Six three-byte characters make 18 bytes but count as 6, so they pass too. One
    // multi-byte character puts the whole name under the limit of 8: eight letters plus one "é"
    // are 9 characters and are refused, though nine plain letters are accepted.
    int characters = CursorTextTTF::getUtf8Length(nickname);
    if (bytes == characters)
        return bytes <= kMaxNicknameBytes;
    return characters <= kMaxNicknameCharacters;
}

ServerDetailData* ServerListLayer::serverAt(int index) const
{
    // The negative test comes first, since a negative index cast to size_t would turn into a huge
    // value.
    if (index < 0 || static_cast<std::size_t>(index) >= m_servers->count())
        return nullptr;
    return m_servers->objectAtIndexAs<ServerDetailData>(static_cast<std::size_t>(index));
}

ServerDetailData* ServerListLayer::serverOfRow(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rowServers.size())
        return nullptr;
    // serverAt checks the stored index again, so the result is null if the list no longer reaches
    // that far.
    return serverAt(m_rowServers[static_cast<std::size_t>(row)]);
}

void ServerListLayer::selectServer(int index)
{
    ServerDetailData* server = serverAt(index);
    // An index without a server changes nothing: the earlier choice, the label and the transport
    // settings all stay.
    if (!server)
        return;
    m_selectedIndex = index;
    m_hasSelection = true;
    CCLabelHelper::UpdateLabelString(m_serverLabel, textOf(server->get_Ch_Name()));
    // Address and port are set on the shared connection at once, not when OK is pressed, so later
    // requests through it use the chosen server.
    GameNetConnect* net = GameNetConnect::sharedGameNetConnect();
    net->setServerUrl(textOf(server->get_IP()));
    net->setServerPort(server->get_Port());
}

void registerServerListLayer(ScreenRegistry& registry)
{
    registry.serverList = [](plat::Array* servers) -> plat::Layer* {
        ServerListLayer* layer = ServerListLayer::create();
        // create gives null when init fails, and the factory passes that null on to its caller.
        return layer ? layer->initWithServerList(servers) : nullptr;
    };
}
