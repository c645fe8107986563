#include "screens/HomeFixture.h"

#include "Classes/Common/GuideCanTouchLayer.h"
#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "data/player/UserData.h"
#include "data/tables/StringTable.h"
#include "net/GameNetConnect.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/host/HostBridge.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scene/SceneInspector.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/Sprite.h"
#include "support/SeasonedPlayer.h"
#include "tools/testserver/RequestShape.h"
#include "tools/testserver/ScriptedHandler.h"

#include <map>

namespace {

// The requests of the builders that the home screen and its menus call, by
// the name of their shape.
const std::map<std::string, std::string>& builderOfRequest()
{
    static const std::map<std::string, std::string> builders = {
        { "battle_list", "RequestForEnterBattleMainUI" },
        { "boss_enter", "RequestForBossList" },
        { "card_compose_enter", "RequestForEnterComposeCard" },
        { "card_enlarge", "RequestForEnlargeCardMax" },
        { "card_troop_enter", "RequestForEnterTroopCard" },
        { "equipment_enter", "RequestForEquipmentEnter" },
        { "exchange_code", "RequestForExchangeCode" },
        { "fragment_overall", "RequestForFragmentInfo" },
        { "friend_list", "RequestForFriendList" },
        { "illustration", "RequestForIllustration" },
        { "mail_list", "RequestForMailList" },
        { "mainui", "RequestForBacktoMainUI" },
        { "mall_enter", "RequestForEnterMall" },
        { "props_body_med", "RequestForUseStaminaMedic" },
        { "props_fight_med", "RequestForUsePowerMedic" },
        { "props_use", "RequestForUseItem" },
        { "pvp_enter", "RequestForEnterPVP" },
        { "pvp_grade", "RequestForGrade" },
        { "raffle_enter", "RequestForEnterRaffle" },
        { "stage_enter", "RequestForStageEnter" },
        { "task_achieve", "RequestForTaskAchieve" },
        { "task_status", "RequestForTaskInfo" },
        { "top10", "requestForRankListNum" },
        { "tower_enter", "RequestForEnterTowerMainUI" },
        { "user_info", "RequestForGetUserInfo" },
    };
    return builders;
}

constexpr const char* kStubPrefix = "LoadingService::";
constexpr const char* kStubSuffix = ": not built yet";

}  // namespace

void HomeFixture::SetUp()
{
    ScreenFixture::SetUp();
    if (IsSkipped())
        return;
    for (const char* archive : { "sbg.zip", "headicon.zip", "itemicon.zip" })
        ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
    plat::Clock::setTimeSource([] { return kNow; });
    handler->setFallback([](const testserver::ReceivedRequest&) { return testserver::Action::silence(); });

    // Every one-time tip was seen: the tests of the tips clear the flags they need.
    testing_support::makeSeasonedHomePlayer();
    UserData* user = UserData::sharedUserData();
    user->setStaminaTime(static_cast<int>(kNow + UserData::kServerTimeOffset));
    user->setPowerTime(static_cast<int>(kNow + UserData::kServerTimeOffset));
    clearLog();
}

void HomeFixture::open(const std::function<void()>& entry)
{
    openScreen(entry);
    step(40);
}

void HomeFixture::openHome()
{
    open([] { SceneMgr::goMainMenuUI(); });
}

std::vector<std::string> HomeFixture::takeSent()
{
    std::vector<std::string> sent;
    // Requests held by the server stay outstanding: the new ones are those
    // the pending count gained since the last call.
    const int pending = net->getPendingCount();
    const std::size_t added = pending > m_pendingAtTake ? static_cast<std::size_t>(pending - m_pendingAtTake) : 0;
    m_pendingAtTake = pending;
    EXPECT_TRUE(waitForRequests(m_seenRequests + added));
    m_sent.clear();
    const std::vector<testserver::ReceivedRequest> all = requests();
    for (std::size_t i = m_seenRequests; i < all.size(); ++i)
        m_sent.push_back(all[i].envelope);
    m_seenRequests = all.size();
    for (const google::protobuf::protocol_block& request : m_sent) {
        const std::string shape = testserver::describeRequest(request).name;
        auto builder = builderOfRequest().find(shape);
        sent.push_back(builder == builderOfRequest().end() ? shape : builder->second);
    }

    const std::vector<std::string> lines = logLines();
    const std::string prefix = kStubPrefix;
    const std::string suffix = kStubSuffix;
    for (std::size_t i = m_seenLogLines; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() > prefix.size() + suffix.size() && line.compare(0, prefix.size(), prefix) == 0
            && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            sent.push_back(line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()));
    }
    m_seenLogLines = lines.size();
    return sent;
}

std::string HomeFixture::text(const char* table, const char* key)
{
    std::string found = StringTable::textForKey(table, key)->getString();
    EXPECT_FALSE(found.empty()) << table << " has no text \"" << key << "\"";
    return found;
}

std::string HomeFixture::pictureOf(const plat::Node* node)
{
    if (const auto* item = dynamic_cast<const plat::MenuItemSprite*>(node))
        node = item->getNormalImage();
    const auto* sprite = dynamic_cast<const plat::Sprite*>(node);
    return sprite ? sprite->getPictureName() : std::string();
}

std::vector<std::string> HomeFixture::missingPictures()
{
    std::vector<std::string> missing;
    for (const std::string& line : logLines()) {
        for (const char* sign : { "cannot read", "cannot decode", "no sprite frame", "zip entry", "cannot make",
                                  "is not exit", "holds no sprite frames", "not found" }) {
            if (line.find(sign) != std::string::npos) {
                missing.push_back(line);
                break;
            }
        }
    }
    return missing;
}

void HomeFixture::pressBack()
{
    plat::KeypadDispatcher::getInstance().dispatchBackKey();
}

void HomeFixture::clearLog()
{
    ScreenFixture::clearLog();
    m_seenLogLines = 0;
}

void HomeFixture::offerWebView()
{
    const char* activity = "com/tarvent/GrailwickQV/GrailwickQV";
    plat::HostBridge& host = plat::HostBridge::getInstance();
    host.reset();
    host.defineStaticMethod(activity, "getJavaActivity", "()Ljava/lang/Object;",
                            plat::HostBridge::returning(plat::HostValue::object(7)));
    host.defineMethod(activity, "displayWebView", "(IIII)V");
    host.defineMethod(activity, "updateURL", "(Ljava/lang/String;)V");
}

std::string HomeFixture::rectText(const plat::Rect& rect)
{
    return "(" + std::to_string(int(rect.origin.x)) + "," + std::to_string(int(rect.origin.y)) + ","
        + std::to_string(int(rect.size.width)) + "," + std::to_string(int(rect.size.height)) + ")";
}

std::vector<std::string> HomeFixture::windowsUnder(plat::Node* root)
{
    std::vector<std::string> found;
    for (plat::Node* node : plat::SceneInspector::findAllOfType(root, "GuideCanTouchLayer")) {
        auto* window = dynamic_cast<GuideCanTouchLayer*>(node);
        std::string line = rectText(window->getCanTouchRect());
        if (window->getTag() != plat::Node::kInvalidTag)
            line += " tag " + std::to_string(window->getTag());
        found.push_back(line);
    }
    return found;
}
