/*
 * Feeds server replies to the game's reply handling and collects what they change. A test brings
 * up a screen with onScreen(), which also empties the recordings, then passes a message through
 * reply() or receive(). Afterwards takeJournal(), effectsPlayed() and the expect methods read the
 * screen calls, sounds, notices and overlay state, while recordsDigest() prints the player records
 * held by the shared UserData as text. The functions in `replies` build the protobuf blocks to
 * send and turn the platform containers into plain string lists, which the digest relies on too.
 */
#include "ReplyFixture.h"

#include "support/RecordingScreens.h"
#include "support/ReplyBody.h"

#include "BuildConfig.h"
#include "app/PopBox.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "data/player/CardComposeData.h"
#include "data/player/CardData.h"
#include "data/player/CardGachaData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/FragmentInfo.h"
#include "data/player/FriendInfoData.h"
#include "data/player/FriendSearchInfoData.h"
#include "data/player/MailInfoData.h"
#include "data/player/MallItemData.h"
#include "data/player/TalkInfoData.h"
#include "data/player/UserData.h"
#include "net/GameParseNavigation.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using google::protobuf::game_block;
using google::protobuf::protocol_block;
using replies::keysOf;
using replies::textsIn;

void ReplyFixture::SetUp()
{
    ScreenFixture::SetUp();
    // A skip raised in the base SetUp() returns only from that call, so it has to be tested here
    // before anything uses the fixture.
    if (IsSkipped())
        return;
    testing_support::registerRecordingScreens(ScreenRegistry::shared(), journal);
    parser = GameParseNavigation::shareGameParseNavigation();
}

// Opens the screen first and clears the recordings after, so that what the opening itself logged
// or played is not taken for an effect of the reply.
void ReplyFixture::onScreen(const std::function<void()>& entry)
{
    openScreen(entry);
    journal.clear();
    clearLog();
    plat::AudioEngine::getInstance().clearCalls();
}

std::vector<std::string> ReplyFixture::effectsPlayed()
{
    std::vector<std::string> effects;
    const std::string prefix = "playEffect ";
    for (const std::string& call : plat::AudioEngine::getInstance().getCalls()) {
        // Takes the word after the prefix: "playEffect a.mp3 0" gives "a.mp3". If no space follows
        // the name, find() returns npos, and the length stays larger than any string even after
        // the subtraction, so substr() takes the rest.
        if (call.rfind(prefix, 0) == 0)
            effects.push_back(call.substr(prefix.size(), call.find(' ', prefix.size()) - prefix.size()));
    }
    return effects;
}

// Raises the loading overlay and blocks touches before dispatching, as they would be while a
// request is out. Without this, expectOverlayGone() would pass even if the reply's handling never
// took them down.
void ReplyFixture::receive(const std::string& plainBody)
{
    scenes->showLoading();
    scenes->canNotTouch();
    testing_support::dispatchReply(plainBody, kKey);
}

void ReplyFixture::receive(const protocol_block& envelope)
{
    // Partial serialization lets a test send an envelope that lacks required fields; reply() is
    // the way in that insists on a complete one.
    receive(envelope.SerializePartialAsString());
}

void ReplyFixture::reply(const game_block& block)
{
    protocol_block envelope = gameReply(block);
    // A failed assertion returns from this method only: nothing is dispatched, but the calling
    // test carries on.
    ASSERT_TRUE(envelope.IsInitialized()) << "an incomplete reply: " << envelope.InitializationErrorString();
    receive(envelope);
}

// Returns the lines recorded so far without those about destroyed objects, then empties the
// journal and steps one frame. Other lines which that frame adds stay in the journal for the next
// call.
std::vector<std::string> ReplyFixture::takeJournal()
{
    std::vector<std::string> lines;
    for (const std::string& line : journal) {
        // " destroyed" is 10 characters long with its leading space. The size test comes first
        // because size() - 10 would wrap around on a shorter line.
        if (line.size() < 10 || line.compare(line.size() - 10, 10, " destroyed") != 0)
            lines.push_back(line);
    }
    journal.clear();
    step();
    journal.erase(std::remove_if(journal.begin(), journal.end(),
                      [](const std::string& line) { return line.find(" destroyed") != std::string::npos; }),
        journal.end());
    return lines;
}

void ReplyFixture::expectNotice(const char* titleKey, const char* messageKey, int boxTag)
{
    // A null title key stands for a box without a title, which is passed on as nullopt rather than
    // as an empty text.
    expectNoticeTexts(titleKey ? std::optional<std::string>(text(titleKey)) : std::nullopt, text(messageKey), boxTag);
}

void ReplyFixture::expectNoticeTexts(const std::optional<std::string>& title, const std::string& message, int boxTag)
{
    expectPopBox(title, message, boxTag);
    // A failure inside expectPopBox() does not end this method, so front() may be called only once
    // a box is known to exist.
    if (!popBoxes().empty()) {
        EXPECT_FALSE(popBoxes().front()->getHasButtons());
        EXPECT_EQ(popBoxes().front()->getDelegate(), nullptr);
    }
    // A notice has no button to press, so a touch has to close it; the step gives the box a frame
    // to go away before the check. Closing it here also leaves the screen free for the test's next
    // notice.
    tapAt({ 5, 5 });
    step();
    expectNoPopBox();
}

void ReplyFixture::expectOverlayGone()
{
    EXPECT_FALSE(loadingShown());
    // The count is checked besides the visible state, so a showLoading() left without its matching
    // hide is noticed.
    EXPECT_EQ(scenes->getLoadingCount(), 0);
    EXPECT_FALSE(touchBlocked());
}

std::string ReplyFixture::text(const char* key)
{
    return textOf("font/gameParse_strings.xml", key);
}

namespace {

// Keeps a missing string apart from an empty one: the first prints as null, the second as a pair
// of quote marks.
std::string quoted(const plat::String* text)
{
    return text ? "\"" + text->getString() + "\"" : "null";
}

// Prints one line per record in the order of keysOf(), which sorts keys as text, so "10" comes
// before "9". A null dictionary prints "null" after the name, while an empty one prints the name
// alone. T can't be deduced from the dictionary, so each call has to name the record type.
template <class T, class Describe>
void describeDictionary(std::ostream& out, const char* name, const plat::Dictionary* dictionary, Describe describe)
{
    out << name << ":";
    if (!dictionary) {
        out << " null\n";
        return;
    }
    out << "\n";
    for (const std::string& key : keysOf(dictionary)) {
        out << "  " << key << " = ";
        // A record that can't be had as a T still gets its line, marked "?", so the key does not
        // vanish from the digest.
        if (auto* record = dictionary->objectForKeyAs<T>(key))
            describe(out, *record);
        else
            out << "?";
        out << "\n";
    }
}

// Prints the texts on one line in array order, not sorted, since position can matter. A null array
// shows as "<null>", which comes from textsIn().
void describeTexts(std::ostream& out, const char* name, const plat::Array* array)
{
    out << name << ":";
    for (const std::string& text : textsIn(array))
        out << " " << text;
    out << "\n";
}

void describeCard(std::ostream& out, const CardData& card)
{
    out << quoted(card.getUiD()) << " type " << card.getTypeID() << " lv " << card.getLevel() << " exp "
        << card.getExp() << " skill " << card.getSkillLevel() << " max " << card.getMaxLevel() << " found "
        << card.getFindTime() << " multi " << card.getMulti_Num() << " " << card.getStartTime() << "-"
        << card.getEndTime() << " equipment";
    // Equipment uids close the line because their number varies from card to card.
    for (const std::string& uid : textsIn(card.getArEquipments()))
        out << " " << uid;
}

void describeCardList(std::ostream& out, const char* name, const plat::Array* cards)
{
    out << name << ":";
    if (!cards) {
        out << " null\n";
        return;
    }
    out << "\n";
    // The list may hold full cards or the shorter gained-card records, so each object is tested
    // for both types. One of neither type leaves an otherwise blank line, which keeps the number
    // of entries visible.
    for (const plat::RefPtr<plat::Object>& object : *cards) {
        out << "  ";
        if (auto* card = dynamic_cast<CardData*>(object.get()))
            describeCard(out, *card);
        else if (auto* gained = dynamic_cast<CardGachaData*>(object.get()))
            out << quoted(gained->getCardID()) << " status " << gained->getCardStatus();
        out << "\n";
    }
}

void describeEquipment(std::ostream& out, const EquipmentInfoData& piece)
{
    out << piece.getEquipUid() << " type " << piece.getEquipId() << " lv " << piece.getLevel() << " found "
        << piece.getFindTime() << " card " << quoted(piece.getCardUid());
}

void describeFragment(std::ostream& out, const FragmentInfo& fragment)
{
    out << fragment.fragmentId << " x" << fragment.fragmentNum << " " << quoted(fragment.getFragmentName()) << " icon "
        << fragment.fragmentIcon;
}

void describeFriend(std::ostream& out, const FriendInfoData& player)
{
    out << player.getUID() << " " << quoted(player.getName()) << " lv " << player.getLevel() << " friends "
        << player.getFriendNow() << "/" << player.getFriendMax() << " icon " << player.getIconID() << " last "
        << player.getLastTime();
}

} // namespace

// Writes the player's records as text in a fixed order, so that two states can be compared as
// strings and a difference shows in the line it belongs to. The raffle, mall, task and fight parts
// may be null; the other parts are used without a test and must exist. A missing raffle or task
// prints "null", but a missing mall or fight record leaves its lines out altogether.
std::string ReplyFixture::recordsDigest()
{
    std::ostringstream out;
    UserData* user = UserData::sharedUserData();
    out << "player: icon " << quoted(user->getIconID()) << " cost " << user->getMaxCost() << " stamina "
        << user->getStamina() << " power " << user->getPower() << " nickname " << quoted(user->getNickname())
        << " invites " << user->getInviteNum() << " uid " << user->getUserID() << " new player "
        << user->getIsNewUser() << "\n";

    UserPictureData* cards = user->getPicData();
    describeDictionary<CardData>(out, "cards", cards->getDtCards(), describeCard);
    describeTexts(out, "troop", cards->getArTroop());
    out << "troop index " << cards->getTroopIndex() << " card max " << cards->getCardMax() << " catalogue "
        << quoted(cards->getStrIllustration()) << " formula " << cards->getTempFormulaID() << " card index "
        << cards->getTempCardIndex() << "\n";
    describeTexts(out, "sale picks", cards->getArAnnexSale());
    describeTexts(out, "annex picks", cards->getArAnnexSub());
    describeCardList(out, "before", cards->getArCardAnnexBeforeForGacha());
    describeCardList(out, "gained", cards->getArCardGacha());
    describeDictionary<CardComposeData>(
        out, "formulas", user->getDtComposeData(), [](std::ostream& o, const CardComposeData& f) {
            o << f.getMixID() << " " << quoted(f.getMix_src()) << " -> " << f.getmix_des() << " cash "
              << f.getcash_cost() << " coin " << f.getcoin_cost();
        });

    UserProductData* product = user->getProductData();
    out << "product: cash " << product->getCash() << " coin " << product->getCoin() << " soul " << product->getSoul()
        << " lamp plus " << product->getSoulLampPlus() << " lamp effect " << product->getSoulLampEffect() << " scrolls "
        << product->getSkillRouleau() << " stones " << product->getLevelStone() << " medicines "
        << product->getStaminaMedicament() << "/" << product->getPowerMedicament() << " first " << product->getIsFirst()
        << "\n";
    describeDictionary<plat::Integer>(
        out, "items", product->getDtItems(), [](std::ostream& o, const plat::Integer& n) { o << n.intValue(); });

    FriendsData* friends = user->getFriendData();
    out << "friend count " << friends->getFriendsNum() << "\n";
    describeDictionary<FriendInfoData>(out, "friends", friends->getDtFriendsList(), describeFriend);
    // getArRequisition() hands back a dictionary, although the other Ar getters printed here hand
    // back arrays.
    describeDictionary<FriendInfoData>(out, "requests", friends->getArRequisition(), describeFriend);
    describeDictionary<FriendSearchInfoData>(
        out, "search", friends->getDtFriendsSearchList(), [](std::ostream& o, const FriendSearchInfoData& p) {
            o << p.getSearchUID() << " " << quoted(p.getSearchname()) << " code "
              << (p.getHasInviteCode() ? std::to_string(p.getInviteCode()) : "-");
        });
    describeDictionary<MailInfoData>(
        out, "mail", user->getMailData()->getDtMailList(), [](std::ostream& o, const MailInfoData& m) {
            o << quoted(m.getTitle()) << " item " << m.itemID << " x" << m.itemNum << " at " << m.mailTime
              << (m.isRead ? " read" : "");
        });
    describeDictionary<TalkInfoData>(
        out, "talk", user->getTalkData()->getDtTalkList(), [](std::ostream& o, const TalkInfoData& t) {
            o << quoted(t.getNickName()) << " " << quoted(t.getTalkDesc()) << " flag " << t.talkFlag
              << (t.isRead ? " read" : "");
        });

    if (UserRaffleData* raffle = user->getRaffleData()) {
        describeTexts(out, "raffles", raffle->getArRaffles());
        describeDictionary<RaffleInfo>(
            out, "raffle info", raffle->getDtRaffleInfo(), [](std::ostream& o, const RaffleInfo& r) {
                o << quoted(r.getButtonWords()) << " " << quoted(r.getButtonIcon());
            });
        // The raffle can be there while its fragment is not, so the fragment has a null test of
        // its own.
        RaffleFragData* fragment = raffle->getFragInfoData();
        out << "raffle fragment "
            << (fragment ? quoted(fragment->getFragName()) + " x" + std::to_string(fragment->getFragNum()) : "null")
            << "\n";
    } else {
        out << "raffle: null\n";
    }

    UserEquipmentData* bag = user->getEquipmentData();
    out << "bag max " << bag->getMaxCount() << "\n";
    describeDictionary<EquipmentInfoData>(out, "equipment", bag->getDtEquipData(), describeEquipment);

    if (UserMallData* mall = user->getMallData()) {
        out << "mall " << mall->getMallType() << " next " << mall->getNextTime() << " refreshes "
            << mall->getRefreshNum() << " cost " << mall->getConsumeSoul() << " flag " << mall->getRefreshFlag()
            << " bulletin " << quoted(mall->getBulletin()) << "\n";
        out << "goods:";
        if (plat::Array* goods = mall->getArMallItemList()) {
            for (const plat::RefPtr<plat::Object>& object : *goods) {
                // Each good prints as index:item x count @ price / price type, so index 3, item
                // 1001, count 2, price 50 and type 1 give "3:1001x2@50/1". Goods keep the list's
                // order, and an object of another type is passed over without a mark.
                if (auto* good = dynamic_cast<MallItemData*>(object.get()))
                    out << " " << good->getShopIdx() << ":" << good->itemID << "x" << good->getItemNum() << "@"
                        << good->itemPrice << "/" << good->getPriceType();
            }
        } else {
            out << " null";
        }
        out << "\n";
        describeDictionary<FragmentInfo>(out, "mall fragments", mall->getDtFragment(), describeFragment);
    }

    FragmentsData* fragments = user->getFragmentData();
    out << "fragment cards " << fragments->cardNowNum << "/" << fragments->cardMaxNum << "\n";
    describeDictionary<FragmentInfo>(out, "fragments", fragments->getdtFragmentsList(), describeFragment);
    describeDictionary<FragmentComposeInfo>(
        out, "recipes", fragments->getdtFragmentComposesList(), [](std::ostream& o, const FragmentComposeInfo& r) {
            o << r.composeId << " card " << r.cardType << " from " << r.fragmentId << " x" << r.fragmentNum;
        });
    TasksInfoData* task = user->getTaskInfoData();
    out << "task " << (task ? std::to_string(task->getTaskId()) + " " + quoted(task->getTaskName()) : "null") << "\n";
    if (UserFightData* fight = user->getFightData())
        out << "fights " << fight->getVictoryNum() << "/" << fight->getLoseNum() << "\n";
    return out.str();
}

namespace replies {

// Builds a card whose experience follows from its level, ten points for each, so level 7 gives 70.
// The remaining numbers are fixed, which leaves uid, type, level and equipment to tell cards
// apart.
google::protobuf::card_info_block card(
    const std::string& uid, unsigned type, unsigned level, std::initializer_list<unsigned> equipment)
{
    google::protobuf::card_info_block block;
    block.set_cardid(uid);
    block.set_cardtype(type);
    block.set_level_now(level);
    block.set_cardexp(level * 10);
    block.set_skill_level(1);
    block.set_level_max(50);
    block.set_find_time(1403000000);
    // This uid is an equipment number and hides the card's own string uid for the length of the
    // loop.
    for (unsigned uid : equipment)
        block.add_equipment_uid(uid);
    return block;
}

google::protobuf::euipment_info_block equipment(unsigned uid, unsigned type, unsigned level, const char* cardUid)
{
    google::protobuf::euipment_info_block block;
    block.set_equipment_uid(uid);
    block.set_equipment_id(type);
    block.set_equipment_lv(level);
    block.set_equipment_time(1403000000);
    // A null cardUid leaves the field unset, which in the message differs from setting it to an
    // empty string.
    if (cardUid)
        block.set_card_uid(cardUid);
    return block;
}

google::protobuf::item_block item(unsigned id, unsigned count)
{
    google::protobuf::item_block block;
    block.set_item_id(id);
    block.set_item_num(count);
    return block;
}

google::protobuf::fragment_info_block fragment(unsigned id, unsigned count, const std::string& name)
{
    google::protobuf::fragment_info_block block;
    block.set_fragment_id(id);
    block.set_fragment_num(count);
    block.set_fragment_name(name);
    // The icon is the last two decimal digits of the id: fragment 1234 gets icon 34.
    block.set_fragment_icon(id % 100);
    return block;
}

google::protobuf::friend_info_block player(unsigned uid, const std::string& name)
{
    google::protobuf::friend_info_block block;
    block.set_uid(uid);
    block.set_nickname(name);
    // Maps any uid to a level from 1 to 50: uid 10001 leaves 1 after the division and so gives
    // level 2.
    block.set_level(uid % 50 + 1);
    block.set_friend_now(3);
    block.set_icon_id(10026);
    block.set_lasttime(1403000000);
    block.set_friend_max(20);
    return block;
}

// Sets each listed field to the same value through pointers to the generated setters. Two pages
// built with different values thus differ in all these fields, though within one page the value
// does not tell which field it came from.
google::protobuf::friend_detail_block detailPage(unsigned value)
{
    using google::protobuf::friend_detail_block;
    friend_detail_block page;
    // The list's type is deduced from its elements, so a setter can join it only if its signature
    // matches the others; that is why the text field is set on its own below.
    for (auto set : { &friend_detail_block::set_level, &friend_detail_block::set_exp_now,
             &friend_detail_block::set_body_now, &friend_detail_block::set_body_max,
             &friend_detail_block::set_fight_now, &friend_detail_block::set_fight_max, &friend_detail_block::set_iconid,
             &friend_detail_block::set_coin_today, &friend_detail_block::set_friend_num,
             &friend_detail_block::set_card_now, &friend_detail_block::set_card_max,
             &friend_detail_block::set_activity_point, &friend_detail_block::set_title1,
             &friend_detail_block::set_title2, &friend_detail_block::set_friend_max,
             &friend_detail_block::set_victory_num, &friend_detail_block::set_lose_num,
             &friend_detail_block::set_code_id })
        (page.*set)(value);
    page.set_honor("0101");
    return page;
}

// The reverse of textsIn(): wraps each text in a String object and keeps the order given.
plat::Array* arrayOf(std::initializer_list<const char*> texts)
{
    plat::Array* array = plat::Array::create();
    for (const char* text : texts)
        array->addObject(plat::String::create(text));
    return array;
}

std::vector<std::string> textsIn(const plat::Array* array)
{
    // A one-entry marker list, so that a null array never compares equal to an empty one.
    if (!array)
        return { "<null>" };
    std::vector<std::string> texts;
    for (const plat::RefPtr<plat::Object>& object : *array) {
        auto* text = dynamic_cast<plat::String*>(object.get());
        // An object that is not a String becomes "?", which keeps the later texts at their
        // positions.
        texts.push_back(text ? text->getString() : "?");
    }
    return texts;
}

std::vector<std::string> keysOf(const plat::Dictionary* dictionary)
{
    std::vector<std::string> keys;
    // Null gives the same empty list as an empty dictionary, so a caller that must tell them apart
    // tests the pointer first, as describeDictionary() does.
    if (!dictionary)
        return keys;
    for (const auto& entry : *dictionary)
        keys.push_back(entry.key);
    // Sorting makes the result independent of the order in which the dictionary iterates.
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace replies
