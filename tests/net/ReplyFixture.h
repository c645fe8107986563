#pragma once

#include "support/ScreenReplies.h"

#include "protocol_block.pb.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class GameParseNavigation;

namespace plat {
class Array;
class Dictionary;
} // namespace plat

// The reply parsers over the sample pack, with recording stand-ins in every
// screen slot: a reply goes in enciphered through the dispatcher, as the
// network pump hands it over (the loading overlay up, touches blocked), and
// the test reads the records, the journal of screens opened and hooks run,
// and the notices.
//
//     onScreen([] { SceneMgr::goMailListUI(1); });
//     reply(mailBlock);
//     EXPECT_EQ(takeJournal(), lines({ "mailList: mailListScheduleUpdateMailListUI()" }));
//     expectNotice(nullptr, "MailRecvSuccess", PopBoxTag::kNetworkNotice);
class ReplyFixture : public ScreenFixture {
protected:
    void SetUp() override;

    // Opens a stand-in screen through the entry and lets its scene come; the
    // journal and the log start empty.
    void onScreen(const std::function<void()>& entry);

    // The bytes as the pump hands them to the dispatcher: enciphered, with
    // the loading overlay up and touches blocked.
    void receive(const std::string& plainBody);
    void receive(const google::protobuf::protocol_block& envelope);
    // A game reply: the envelope of game traffic around the block, which
    // must be complete (every required field set) as a server sends it.
    void reply(const google::protobuf::game_block& block);

    // What the journal holds since the last call (screens destroyed left out);
    // then the booked scene change takes effect.
    std::vector<std::string> takeJournal();
    // The one notice showing, by the keys of its texts in the dispatcher's
    // table (a null title key: no title); then it is closed.
    void expectNotice(const char* titleKey, const char* messageKey, int boxTag);
    // The one notice showing with these texts; then it is closed.
    void expectNoticeTexts(const std::optional<std::string>& title, const std::string& message, int boxTag);
    void expectOverlayGone();
    // The sound files of the effects played since the screen opened.
    [[nodiscard]] static std::vector<std::string> effectsPlayed();

    static std::string text(const char* key);

    // The records these replies write, as stable text: the cards (uid, type,
    // level, experience, skill, cap, find time, multi fields, equipment), the
    // troop and its leader, the selections and gained-card lists, the
    // currencies and item counts, friends, requests and search results, mail,
    // messages, the raffle, equipment, the shop, fragments, the task and the
    // player's own counters. Two equal digests mean nothing was written.
    static std::string recordsDigest();

    GameParseNavigation* parser = nullptr;
    std::vector<std::string> journal;
};

// Building blocks of replies.
namespace replies {

google::protobuf::card_info_block card(
    const std::string& uid, unsigned type, unsigned level, std::initializer_list<unsigned> equipment = {});
google::protobuf::euipment_info_block equipment(
    unsigned uid, unsigned type, unsigned level, const char* cardUid = nullptr);
google::protobuf::item_block item(unsigned id, unsigned count);
google::protobuf::fragment_info_block fragment(unsigned id, unsigned count, const std::string& name);
google::protobuf::friend_info_block player(unsigned uid, const std::string& name);
// A player's detail page with every number `value` and the honor "0101".
google::protobuf::friend_detail_block detailPage(unsigned value);

// An array of the texts, in order.
plat::Array* arrayOf(std::initializer_list<const char*> texts);
// Texts of an array, in order; "<null>" for a null array.
std::vector<std::string> textsIn(const plat::Array* array);
// Keys of a dictionary, sorted; empty for a null one.
std::vector<std::string> keysOf(const plat::Dictionary* dictionary);

} // namespace replies
