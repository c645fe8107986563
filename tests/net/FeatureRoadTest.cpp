/*
 * Drives the client's request builders against a local test server and compares what the client's
 * records hold with what the server holds. A step usually puts a screen up, sends a LoadingService
 * request, waits for the answer to be handled, and then reads both sides: UserData for the client,
 * the World and its Player for the server. Expected values mostly come from the live server state
 * or its content, and few are written down. Server and records are shared by the steps within a
 * test, so a later step starts from what the earlier ones left.
 */
#include "ReplyFixture.h"

#include "support/LocalServerRun.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/FragmentInfo.h"
#include "data/player/MallItemData.h"
#include "data/player/TasksInfoData.h"
#include "data/player/MailInfoData.h"
#include "data/player/UserData.h"
#include "net/GameNetConnect.h"
#include "net/LoadingService.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "data/fight/BattleMgr.h"
#include "tools/testserver/FaultScript.h"
#include "tools/testserver/GameContent.h"
#include "tools/testserver/GameWorld.h"
#include "tools/testserver/WorldState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using replies::keysOf;
using replies::textsIn;
using Lines = std::vector<std::string>;

// The builders and the parsers against the whole local test server: the
// returning player's requests go to its game server and its answers come
// back through the dispatcher into the records.
class FeatureRoad : public ReplyFixture {
protected:
    // Gives the function to the running server's world and returns its result by value, because a
    // plain auto return type drops references. A lambda that returns p.troop therefore yields a
    // copy, which stays as it was while later requests change the server. Needs m_run to be set.
    template <typename Function> auto world(Function function) { return m_run->world().withWorld(function); }
    // Looks the player up afresh by m_player on each call and dereferences the result at once, so
    // it can only be used after SetUp has stored a uid the world knows.
    template <typename Function> auto player(Function function)
    {
        return world([&](testserver::World& w) { return function(*w.find(m_player)); });
    }

    // The order matters: the server must be running before its account, key and port can be asked
    // for, and all of them must be in place before a test sends its first request. A fatal
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        ReplyFixture::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be checked
        // again here; otherwise a server would be started for a test that will not run.
        if (IsSkipped())
            return;
        m_run = testing_support::LocalServerRun::start(testserver::Profile::Returning);
        ASSERT_TRUE(m_run);
        // The uid is looked up by account name, so the tests do not depend on which number the
        // server gave the account.
        m_player = world([](testserver::World& w) { return w.findAccount("veteran")->uid; });
        ASSERT_NE(m_player, 0u);
        net->setCipherKey(m_run->cipherKey());
        net->setServerUrl("127.0.0.1");
        net->setServerPort(m_run->ports().game.at(0));
        // The client has to act as the same player that player() reads, or the comparisons would
        // set two different accounts side by side.
        UserData::sharedUserData()->setUserID(m_player);
    }

    // Sends through the builder and lets the answer reach the records.
    void send(const std::function<void()>& request)
    {
        request();
        // A fatal assertion in this helper leaves send() only. The calling test goes on with its
        // own checks, so one answer that fails to settle can be followed by several more failures.
        ASSERT_TRUE(settle());
        expectOverlayGone();
    }

    // Null until SetUp gets past the skip check. The fixture owns the run, and gtest builds a new
    // fixture for each test, so each test starts its own server.
    std::unique_ptr<testing_support::LocalServerRun> m_run;
    std::uint32_t m_player = 0;
};

// Lists the mail, takes all of it, then lists again. The ids are copied from the server before the
// first request, because they are still needed for comparison once the mail has been taken.
TEST_F(FeatureRoad, MailIsListedThenTakenAllAtOnce)
{
    onScreen([] { SceneMgr::goOtherMenuUI(); });
    const Lines mailIds = player([](testserver::Player& p) {
        Lines ids;
        for (const testserver::Mail& mail : p.mail)
            ids.push_back(mail.id);
        // Sorted so that the comparison with keysOf does not depend on the order in which the
        // server keeps its mail.
        std::sort(ids.begin(), ids.end());
        return ids;
    });
    // With no mail the loop over the ids below would check nothing and still pass.
    ASSERT_FALSE(mailIds.empty()) << "the returning player has mail";

    send([] { LoadingService::RequestForMailList(); });
    UserMailData* mail = UserData::sharedUserData()->getMailData();
    EXPECT_EQ(keysOf(mail->getDtMailList()), mailIds);
    EXPECT_EQ(takeJournal(), Lines({ "open mailList(1)" }));

    send([] { LoadingService::RequestForGetAllMail(); });
    for (const std::string& id : mailIds) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(mail->getDtMailList()->objectForKeyAs<MailInfoData>(id)->isRead);
    }
    // Compared with the server's present amount and not with a sum worked out here, so the test
    // holds whatever the mails contain.
    EXPECT_EQ(UserData::sharedUserData()->getProductData()->getCash(), player([](testserver::Player& p) {
        return static_cast<int>(p.cash);
    })) << "the player's cash as the server holds it now";
    EXPECT_EQ(takeJournal(), Lines({ "mailList: mailListScheduleUpdateMailListUI()" }));
    // The expected text depends on how many mails were waiting before the take: exactly 20 calls
    // for MailMaxRecv, any other number, say 3, for MailRecvSuccess.
    expectNotice(nullptr, mailIds.size() == 20 ? "MailMaxRecv" : "MailRecvSuccess", PopBoxTag::kNetworkNotice);

    // Nothing is left to take: the list comes back empty.
    send([] { LoadingService::RequestForMailList(); });
    // An empty answer leaves a null list, not an empty dictionary, so code that reads the mail
    // list has to allow for null. The list screen is still opened.
    EXPECT_EQ(mail->getDtMailList(), nullptr);
    EXPECT_EQ(takeJournal(), Lines({ "open mailList(1)" }));
}

// Checks the friend list first, then the pending requests, and then accepts one request and looks
// for its effect on both sides.
TEST_F(FeatureRoad, FriendsAndTheirRequestsComeAsTheServerKeepsThem)
{
    onScreen([] { SceneMgr::goOtherMenuUI(); });
    const Lines friendUids = player([](testserver::Player& p) {
        Lines uids;
        for (std::uint32_t uid : p.friends)
            uids.push_back(std::to_string(uid));
        // The sort runs on the converted text, so the order is that of strings and not of numbers:
        // "10" would stand before "9".
        std::sort(uids.begin(), uids.end());
        return uids;
    });
    send([] { LoadingService::RequestForFriendList(); });
    FriendsData* friends = UserData::sharedUserData()->getFriendData();
    EXPECT_EQ(keysOf(friends->getDtFriendsList()), friendUids);
    EXPECT_EQ(friends->getFriendsNum(), static_cast<int>(friendUids.size()));
    EXPECT_EQ(takeJournal(), Lines({ "open friendLayer(1)" }));

    // Left in the order the server yields them, since front() picks the request to accept and
    // back() the one that must remain.
    const Lines requesters = player([](testserver::Player& p) {
        Lines uids;
        for (std::uint32_t uid : p.requestsIn)
            uids.push_back(std::to_string(uid));
        return uids;
    });
    // Exactly two are needed: with a single request, front() and back() would be the same entry
    // and the check for the one left over would make no sense.
    ASSERT_EQ(requesters.size(), 2u);
    const std::uint32_t requester = static_cast<std::uint32_t>(std::stoul(requesters.front()));
    send([] { LoadingService::RequestForFriendRequisitionList(); });
    EXPECT_EQ(keysOf(friends->getArRequisition()), requesters);
    send([requester] { LoadingService::AcceptFriendRequisitionWithFriendID(static_cast<int>(requester)); });
    EXPECT_EQ(keysOf(friends->getArRequisition()), Lines({ requesters.back() })) << "one request left";
    // The journal was not taken between the two requests, so it holds one update for the list and
    // one for the acceptance.
    EXPECT_EQ(takeJournal(), Lines({ "friendLayer: friendUpdateUI()", "friendLayer: friendUpdateUI()" }));
    EXPECT_TRUE(player([requester](testserver::Player& p) { return p.friends.count(requester) == 1; }));
}

// Copies the server's pieces and cards into the client's records by hand, without a login request,
// then takes everything off the troop's first card and checks the card, the pieces and the server.
TEST_F(FeatureRoad, EquipmentPutOnAndTakenOffFollowsTheServer)
{
    // The bag first, as the player state holds it after the login.
    player([](testserver::Player& p) {
        UserEquipmentData* bag = UserData::sharedUserData()->getEquipmentData();
        for (const auto& [uid, piece] : p.equipment) {
            google::protobuf::euipment_info_block block;
            block.set_equipment_uid(uid);
            block.set_equipment_id(static_cast<unsigned>(piece.type));
            block.set_equipment_lv(static_cast<unsigned>(piece.level));
            block.set_equipment_time(piece.time);
            // A piece that no card wears leaves the field unset in the block, instead of sending
            // an empty uid.
            if (!piece.cardUid.empty())
                block.set_card_uid(piece.cardUid);
            bag->addEquipmentWithBlock(block);
        }
        for (const auto& [uid, card] : p.cards) {
            google::protobuf::card_info_block block = replies::card(uid, static_cast<unsigned>(card.type), 1);
            // The link is stored in both directions: the card lists its pieces, and each worn
            // piece names its card. Taking equipment off must clear both, and both are checked
            // below.
            for (std::uint32_t piece : card.equipment)
                block.add_equipment_uid(piece);
            UserData::sharedUserData()->getPicData()->addCardWithBlock(block);
        }
        return 0;
    });
    onScreen([] { SceneMgr::goCardMangerUIWithType(1); });
    const std::string leader = player([](testserver::Player& p) { return p.troop.front(); });
    CardData* card = UserData::sharedUserData()->getPicData()->getCardByUid(leader);
    ASSERT_NE(card, nullptr);
    // Has to be read before the request, because afterwards the card's equipment array is expected
    // to be null and the uids could no longer be found.
    const Lines before = textsIn(card->getArEquipments());

    // A zero stands for no piece, so three zeros ask for the card to be stripped.
    const unsigned none[] = { 0, 0, 0 };
    send([&leader, &none] { LoadingService::RequestForEquipmentAttach(leader.c_str(), none); });
    EXPECT_EQ(card->getArEquipments(), nullptr) << "everything taken off";
    UserEquipmentData* bag = UserData::sharedUserData()->getEquipmentData();
    for (const std::string& uid : before) {
        // Such an entry is an empty place and not a uid; std::stoul would throw on it.
        if (uid == "<null>")
            continue;
        SCOPED_TRACE(uid);
        EXPECT_EQ(bag->getEquipment(static_cast<std::uint32_t>(std::stoul(uid)))->getCardUid(), nullptr);
    }
    EXPECT_EQ(takeJournal(), Lines({ "cardManager: cardManagerUpdateUIForEquipAttach()" }));
    EXPECT_TRUE(player([&leader](testserver::Player& p) { return p.cards.at(leader).equipment.empty(); }));
}

// A failure code the server is scripted to answer reaches the notice the
// client shows for it, one request of every feature family, and the records
// stay as they were. The failure bodies are the server's own, made from the
// client's requests, so a field the client needs and the server leaves out
// shows here.
TEST_F(FeatureRoad, ScriptedFailuresOfEveryFamilyReachTheirNotices)
{
    // One scripted failure and the notice expected for it. The request name and the code are each
    // used twice, to script the fault and to find it in the server's log, so the name must match
    // the server's spelling exactly.
    struct Row {
        const char* request; // as the server names it
        unsigned code;
        std::function<void()> send;
        // An empty optional means the notice is expected without a title.
        std::optional<std::string> title; // "#": the numbered common title
        const char* messageKey;
        std::function<void()> screen = nullptr; // null: the home screen
    };
    // A marker that is only compared against and never shown; the loop replaces it with the real
    // title.
    const std::optional<std::string> numbered = "#";
    const std::optional<std::string> parseError = text("parseError");
    const std::vector<Row> rows = {
        { "card_sale", 1512, [] { LoadingService::RequestForSaleCardWithCards(replies::arrayOf({ "c-1" })); },
            std::nullopt, "CardSaleCannot", [] { SceneMgr::goCardMenuUI(); } },
        { "friend_requ_accept", 1406, [] { LoadingService::AcceptFriendRequisitionWithFriendID(900003); },
            std::nullopt, "FriendRequNoexist", [] { SceneMgr::goFriendLayerWithType(1); } },
        { "talk_list", 2200, [] { LoadingService::RequestForTalkList(); }, numbered, "parseErrorDesc" },
        { "mail_get_all", 1605, [] { LoadingService::RequestForGetAllMail(); }, std::nullopt, "MailGetCoinMax",
            [] { SceneMgr::goMailListUI(1); } },
        { "raffle_gacha", 1700, [] { LoadingService::RequestForRaffleGacha(1); }, numbered, "RaffleLackCoin",
            [] { SceneMgr::goRaffleMenuUI(); } },
        { "props_body_med", 2000, [] { LoadingService::RequestForUseStaminaMedic(); }, std::nullopt,
            "propsLackBody", [] { SceneMgr::goItemListUI(); } },
        { "user_info", 1, [] { LoadingService::RequestForGetUserInfo(); }, numbered, "PVPnotOpen" },
        { "task_achieve", 2403, [] { LoadingService::RequestForTaskAchieve(12); }, parseError, "taskHasDone" },
        { "exchange_code", 2302, [] { LoadingService::RequestForExchangeCode("WELCOME2014"); }, std::nullopt,
            "exchangeCodeUsed", [] { SceneMgr::goSettingUI(); } },
        { "fragment_compose", 2601, [] { LoadingService::RequestForFragmentComposeInfo(1, false); }, numbered,
            "parseErrorDesc" },
        { "equipment_upgrade", 2702, [] { LoadingService::RequestForEquipmentUpgard(1); }, parseError,
            "equipUpgradeCash", [] { SceneMgr::goEquipmentManagerUI(1); } },
        { "mall_buy", 953, [] { LoadingService::RequestForBuyItem(5009, 1); }, numbered, "cashNotenough",
            [] { SceneMgr::goMallUIwithType(1); } },
        { "mall_enter", 2803, [] { LoadingService::RequestForEnterMall(2, 1); }, parseError, "equipShopClosed" },
        { "bigbattle_info", 1200, [] { LoadingService::RequestForEnterBigBattleUIWithBigBattleID(10002); }, numbered,
            "BigbattleNo" },
        { "tower_fight", 1302, [] { LoadingService::RequestForFightTowerBossWithBossID(1); }, numbered,
            "ErrorTowerNo" },
        { "boss_fight", 1803, [] { LoadingService::RequestForFightBossWithBossID("b1", 1); }, std::nullopt,
            "BossFightNoexist" },
        { "pvp_fight", 1901, [] { LoadingService::RequestForPVPFightWithPlayer(900002); }, std::nullopt,
            "PvpRepeat" },
        { "top10", 1902, [] { LoadingService::requestForRankListNum(1); }, numbered, "PvpNoRank" },
        { "stage_battle", 2902, [] { LoadingService::RequestForStageBattle(0); }, parseError, "stageTimeUnenough" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.request) + " " + std::to_string(row.code));
        onScreen(row.screen ? row.screen : [] { SceneMgr::goMainMenuUI(); });
        // The fault must be in place before the request goes out, since the server answers from
        // the script.
        m_run->world().faults().add({ row.request, testserver::FaultScript::Kind::Failure, row.code, 1, {} });
        // Taken after the screen is up, so that anything opening the screen does to the records is
        // not put down to the failed request.
        const std::string before = recordsDigest();
        send(row.send);
        EXPECT_EQ(recordsDigest(), before);
        EXPECT_TRUE(takeJournal().empty());
        // For raffle_gacha with code 1700 the title becomes the common error title followed by
        // "1700". Rows with the parseError title or with none pass through unchanged.
        const std::optional<std::string> title
            = row.title == numbered ? text("commonErrorTitle") + std::to_string(row.code) : row.title;
        expectNoticeTexts(title, text(row.messageKey), PopBoxTag::kParseNotice);
    }
    // The notices alone do not show where a failure came from. The log does: for the first row
    // some line must contain "card_sale: scripted failure 1512".
    const std::vector<std::string> lines = m_run->logLines();
    for (const Row& row : rows) {
        const std::string answered = std::string(row.request) + ": scripted failure " + std::to_string(row.code);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
            [&answered](const std::string& line) { return line.find(answered) != std::string::npos; }))
            << answered;
    }
}

// What the account holds after a sale, a purchase, a draw and a duel, each
// sent by the client after its game login: the server's account and the
// client's records agree, and each step changed what it says.
TEST_F(FeatureRoad, SalePurchaseDrawAndDuelLeaveTheServerAndTheRecordsAgreeing)
{
    // A snapshot of the server's account in plain values, so that the state before a step can be
    // kept and set against the state after it.
    struct Held {
        std::vector<std::string> cards;
        int coin = 0, soul = 0, cash = 0, tonics = 0, bc = 0, victories = 0, losses = 0;
    };
    auto server = [this] {
        return player([](testserver::Player& p) {
            Held held;
            for (const auto& [uid, card] : p.cards)
                held.cards.push_back(uid);
            held.coin = static_cast<int>(p.coin);
            held.soul = static_cast<int>(p.soul);
            held.cash = static_cast<int>(p.cash);
            held.tonics = testserver::rules::itemCount(p, 5009);
            held.bc = p.fightNow;
            held.victories = p.victories;
            held.losses = p.losses;
            return held;
        });
    };
    UserData* user = UserData::sharedUserData();
    // Leaves out victories and losses, because the client gets those counters only from the user
    // info request made after the duel.
    auto expectAgreeing = [user](const Held& held) {
        EXPECT_EQ(keysOf(user->getPicData()->getDtCards()), held.cards);
        EXPECT_EQ(user->getProductData()->getCoin(), held.coin);
        EXPECT_EQ(user->getProductData()->getSoul(), held.soul);
        EXPECT_EQ(user->getProductData()->getCash(), held.cash);
        EXPECT_EQ(user->getProductData()->getItemCount(5009), held.tonics);
        EXPECT_EQ(user->getPower(), held.bc);
    };

    // Fills the client's records from the server; the first comparison depends on it.
    send([] { LoadingService::LoadingGame(); });
    takeJournal();
    Held before = server();
    {
        SCOPED_TRACE("after the login");
        expectAgreeing(before);
    }

    // Picks the first card that wears nothing and is not in the troop. If there is none the result
    // is an empty string, which the assertion below turns into a failure before anything is sold.
    const std::string spare = player([](testserver::Player& p) {
        for (const auto& [uid, card] : p.cards) {
            if (card.equipment.empty() && std::find(p.troop.begin(), p.troop.end(), uid) == p.troop.end())
                return uid;
        }
        return std::string();
    });
    ASSERT_FALSE(spare.empty()) << "a card outside the troop";
    onScreen([] { SceneMgr::goCardMenuUI(); });
    send([&spare] { LoadingService::RequestForSaleCardWithCards(replies::arrayOf({ spare.c_str() })); });
    Held after = server();
    {
        SCOPED_TRACE("after the sale");
        expectAgreeing(after);
        EXPECT_EQ(std::count(after.cards.begin(), after.cards.end(), spare), 0);
        EXPECT_EQ(after.cards.size(), before.cards.size() - 1);
        // Only the direction is checked, as the sale price is not worked out here.
        EXPECT_GT(after.cash, before.cash) << "a sale pays cash";
    }

    // Each step is measured against the one just before it, so the differences below belong to a
    // single request.
    before = after;
    const testserver::GameContent& content = m_run->world().content();
    const auto& offers = content.store(0)->offers;
    const auto tonic = std::find_if(offers.begin(), offers.end(), [](const auto& o) { return o.itemId == 5009; });
    ASSERT_NE(tonic, offers.end());
    // The soul check below is valid only for an offer priced in 5003; if the content changes the
    // currency, the test stops here instead of reporting a wrong amount.
    ASSERT_EQ(tonic->priceType, 5003);
    onScreen([] { SceneMgr::goMallUIwithType(1); });
    send([] { LoadingService::RequestForBuyItem(5009, 2); });
    after = server();
    {
        SCOPED_TRACE("after the purchase");
        expectAgreeing(after);
        // Two units are bought, and an offer may hand out several tonics per unit. At a price of
        // 10 and a count of 5, soul falls by 20 and the tonics rise by 10.
        EXPECT_EQ(after.soul, before.soul - 2 * tonic->price);
        EXPECT_EQ(after.tonics, before.tonics + 2 * tonic->count);
    }

    before = after;
    const testserver::GameContent::Raffle* raffle = content.raffle(1);
    ASSERT_NE(raffle, nullptr);
    // Guards the coin check in the same way: the draw's price is expected to come off coin only
    // when it is set in 5002.
    ASSERT_EQ(raffle->priceItem, 5002);
    onScreen([] { SceneMgr::goRaffleMenuUI(); });
    send([] { LoadingService::RequestForRaffleGacha(1); });
    after = server();
    {
        SCOPED_TRACE("after the draw");
        expectAgreeing(after);
        EXPECT_EQ(after.coin, before.coin - raffle->price);
        EXPECT_EQ(after.cards.size(), before.cards.size() + 1) << "the card drawn";
    }

    before = after;
    onScreen([] { SceneMgr::goPVPListUI(); });
    send([] { LoadingService::RequestForPVPFightWithPlayer(900001); });
    after = server();
    {
        SCOPED_TRACE("after the duel");
        expectAgreeing(after);
        EXPECT_LT(after.bc, before.bc);
        // The test does not fix who wins, so it checks the sum: 3 victories and 2 losses must
        // become 6 duels in all, whichever side won.
        EXPECT_EQ(after.victories + after.losses, before.victories + before.losses + 1);
        EXPECT_NE(BattleMgr::shareBattleMgr()->getPlayer2(), nullptr);
        // The duel's counters come with the player's own page.
        onScreen([] { SceneMgr::goOtherMenuUI(); });
        send([] { LoadingService::RequestForGetUserInfo(); });
        ASSERT_NE(user->getFightData(), nullptr);
        EXPECT_EQ(user->getFightData()->getVictoryNum(), after.victories);
        EXPECT_EQ(user->getFightData()->getLoseNum(), after.losses);
    }
}

// One request of each remaining family sent by its builder and answered by
// the server: the records hold what the server keeps.
TEST_F(FeatureRoad, EachFamilysAnswerFillsTheRecordsAsTheServerKeepsThem)
{
    UserData* user = UserData::sharedUserData();
    // The loop runs screen, send and check in that order for each row. A fatal assertion inside a
    // check leaves that lambda only, and the remaining rows still run.
    struct Row {
        const char* name;
        std::function<void()> screen;
        std::function<void()> send;
        std::function<void()> check;
    };
    // Written by the troop row's send and read by its check. Both capture it by reference, so it
    // must be declared outside the rows and outlive them.
    std::string troop;
    const std::vector<Row> rows = {
        { "troop", [] { SceneMgr::goCardMangerUIWithType(1); },
            [this, &troop] {
                std::vector<std::string> uids = player([](testserver::Player& p) { return p.troop; });
                // Reversing the troop makes the request ask for a real change when it has more
                // than one card. A troop of a, b, c is sent as "c,b,a" with c as the leader.
                std::reverse(uids.begin(), uids.end());
                for (const std::string& uid : uids)
                    troop += (troop.empty() ? "" : ",") + uid;
                const std::string leader = uids.front();
                LoadingService::RequestForTroopCard(troop.c_str(), leader.c_str());
            },
            [this, user, &troop] {
                const Lines kept = player([](testserver::Player& p) { return p.troop; });
                EXPECT_EQ(textsIn(user->getPicData()->getArTroop()), kept);
                // The comparison above would also pass if both sides had kept the old order, so
                // the server's troop is joined again and compared with the string that was sent.
                std::string joined;
                for (const std::string& uid : kept)
                    joined += (joined.empty() ? "" : ",") + uid;
                EXPECT_EQ(joined, troop);
            } },
        { "talk", [] { SceneMgr::goFriendLayerWithType(1); }, [] { LoadingService::RequestForTalkList(); },
            [this, user] {
                Lines ids = player([](testserver::Player& p) {
                    Lines list;
                    for (const testserver::TalkMessage& message : p.talk)
                        list.push_back(std::to_string(message.id));
                    return list;
                });
                std::sort(ids.begin(), ids.end());
                // An empty talk list on both sides would compare as equal and prove nothing.
                EXPECT_FALSE(ids.empty());
                EXPECT_EQ(keysOf(user->getTalkData()->getDtTalkList()), ids);
            } },
        { "props", [] { SceneMgr::goItemListUI(); },
            [this] {
                const std::uint32_t now = m_run->serverNow();
                // Prepares the server's player directly: body down to 1 and one more 5009 in
                // stock. The request then has an item to use up, and a value above 1 afterwards
                // shows that it worked.
                player([now](testserver::Player& p) {
                    p.bodyNow = 1;
                    p.bodyLast = now;
                    testserver::rules::addItem(p, 5009, 1);
                    return 0;
                });
                LoadingService::RequestForUseStaminaMedic();
            },
            [this, user] {
                // Both numbers are read in one call, so they describe the same moment on the
                // server.
                const auto [ap, tonics] = player([](testserver::Player& p) {
                    return std::make_pair(p.bodyNow, testserver::rules::itemCount(p, 5009));
                });
                EXPECT_GT(ap, 1) << "the tonic was used";
                EXPECT_EQ(user->getStamina(), ap);
                EXPECT_EQ(user->getProductData()->getItemCount(5009), tonics);
            } },
        { "tasks", [] { SceneMgr::goMainMenuUI(); }, [] { LoadingService::RequestForTaskInfo(); },
            [this, user] {
                ASSERT_NE(user->getTaskInfoData(), nullptr);
                const int task = user->getTaskInfoData()->getTaskId();
                const testserver::GameContent& content = m_run->world().content();
                // No particular task is expected: the id only has to exist in the content and must
                // not be among those the player has already done.
                EXPECT_TRUE(std::any_of(content.tasks().begin(), content.tasks().end(),
                    [task](const testserver::GameContent::Task& t) { return t.id == task; }))
                    << task;
                EXPECT_FALSE(player([task](testserver::Player& p) { return p.tasksDone.count(task) == 1; }))
                    << "a task still to claim";
            } },
        { "exchange code", [] { SceneMgr::goSettingUI(); },
            [] { LoadingService::RequestForExchangeCode("WELCOME2014"); },
            [this] {
                // The notice has to be dealt with inside this check, because the loop expects no
                // pop box once the check is over.
                expectNotice(nullptr, "exchangeCodeSuccess", PopBoxTag::kParseNotice);
                EXPECT_TRUE(player([](testserver::Player& p) { return p.usedCodes.count("WELCOME2014") == 1; }));
            } },
        { "fragments", [] { SceneMgr::goMainMenuUI(); }, [] { LoadingService::RequestForFragmentInfo(); },
            [this, user] {
                const std::map<int, int> kept = player([](testserver::Player& p) { return p.fragments; });
                EXPECT_FALSE(kept.empty());
                // Rebuilt from the fragment objects and not from the dictionary's keys. Comparing
                // whole maps catches a missing fragment, an extra one and a wrong number alike.
                std::map<int, int> held;
                plat::Dictionary* list = user->getFragmentData()->getdtFragmentsList();
                for (const std::string& key : keysOf(list)) {
                    const FragmentInfo* fragment = list->objectForKeyAs<FragmentInfo>(key);
                    held[fragment->fragmentId] = fragment->fragmentNum;
                }
                EXPECT_EQ(held, kept);
            } },
        { "store", [] { SceneMgr::goMainMenuUI(); }, [] { LoadingService::RequestForEnterMall(2, 0); },
            [this, user] {
                const testserver::GameContent::Store* store = m_run->world().content().store(2);
                ASSERT_NE(store, nullptr);
                ASSERT_NE(user->getMallData(), nullptr);
                EXPECT_EQ(user->getMallData()->getMallType(), 2);
                // Each offer becomes one string of item and price, for example "5009@10", so a
                // single comparison of sorted lists covers both values, and repeated offers still
                // count.
                Lines offered, held;
                for (const testserver::GameContent::Offer& offer : store->offers)
                    offered.push_back(std::to_string(offer.itemId) + "@" + std::to_string(offer.price));
                ASSERT_NE(user->getMallData()->getArMallItemList(), nullptr);
                for (const auto& object : *user->getMallData()->getArMallItemList()) {
                    // The array holds its entries through a base type; an entry of another kind
                    // gives null and fails here before its fields are read.
                    const auto* good = dynamic_cast<MallItemData*>(object.get());
                    ASSERT_NE(good, nullptr);
                    held.push_back(std::to_string(good->itemID) + "@" + std::to_string(good->itemPrice));
                }
                std::sort(offered.begin(), offered.end());
                std::sort(held.begin(), held.end());
                EXPECT_EQ(held, offered);
            } },
    };
    // The rows share one server and one set of records, so changes such as the reversed troop or
    // the used code are still there for the rows that follow.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onScreen(row.screen);
        send(row.send);
        row.check();
        expectNoPopBox();
    }
}

} // namespace
