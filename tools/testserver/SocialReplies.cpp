/*
 * Answers requests about friends, talk, mail and exchange codes against the shared game state. A
 * method checks the request, changes the player and, where a relation has two sides, the other
 * player too, then fills the success body; a refusal returns a failure Outcome with a numeric
 * code. Open friend requests are mirrored, one player's requestsOut against the other's
 * requestsIn, and a change has to touch both. An exchange code gives its reward as a mail, and
 * attachments reach the player through take, which both ways of taking mail share.
 */
#include "SocialReplies.h"

#include "GameContent.h"
#include "RecordFill.h"
#include "ServerClock.h"
#include "ServerTables.h"
#include "WorldState.h"

#include "game_block.pb.h"

#include <algorithm>
#include <cstdlib>

namespace testserver {

namespace pb = google::protobuf;

namespace {

// Codes for Outcome::failure. This one answers a request type, or a requisition type, that no
// switch handles.
constexpr std::uint32_t kProtocol = 901;
constexpr std::uint32_t kAddExist = 1400;
constexpr std::uint32_t kAddNoExist = 1401;
constexpr std::uint32_t kDelNoExist = 1402;
constexpr std::uint32_t kAddRefuse = 1403;
constexpr std::uint32_t kAddSelf = 1404;
constexpr std::uint32_t kAddRepeat = 1405;
constexpr std::uint32_t kRequestNoExist = 1406;
// Answers both accepting and adding, when either of the two players has no room.
constexpr std::uint32_t kRequestFull = 1407;
constexpr std::uint32_t kInfoNoExist = 1410;
// Used for an empty friend list and for an empty list of waiting requests alike.
constexpr std::uint32_t kNoFriends = 1411;
constexpr std::uint32_t kDelOneDay = 1412;
constexpr std::uint32_t kMailGetNoExist = 1601;
// The take-all forms: take itself returns kMailCardMax or kMailCoinMax, and mail turns them into
// these two when taking all yields nothing.
constexpr std::uint32_t kMailAllCardMax = 1602;
constexpr std::uint32_t kMailAllCoinMax = 1603;
constexpr std::uint32_t kMailCardMax = 1604;
constexpr std::uint32_t kMailCoinMax = 1605;
constexpr std::uint32_t kNoMail = 1606;
constexpr std::uint32_t kMailFragmentMax = 1607;
constexpr std::uint32_t kMailEquipmentFull = 1608;
constexpr std::uint32_t kTalkGetNoExist = 2201;
constexpr std::uint32_t kNoTalk = 2202;
constexpr std::uint32_t kTalkFriendNoExist = 2203;
constexpr std::uint32_t kTalkSendError = 2204;
constexpr std::uint32_t kCodeNoExist = 2301;
constexpr std::uint32_t kCodeUsed = 2302;

// Appends one entry per uid, in the ascending order of the set. A uid the world does not know is
// skipped, so the list can be shorter than the set.
void fillFriends(pb::RepeatedPtrField<pb::friend_info_block>& list, World& world, const std::set<std::uint32_t>& uids,
                 bool withCodes)
{
    for (std::uint32_t uid : uids) {
        if (const Player* other = world.find(uid))
            fill::friendInfo(*list.Add(), *other, withCodes);
    }
}

// Makes the friendship mutual and clears open requests in both directions, so no request is left
// between two friends. It does not check for room; callers do that with full beforehand.
void befriend(Player& a, Player& b)
{
    a.friends.insert(b.uid);
    b.friends.insert(a.uid);
    a.requestsIn.erase(b.uid);
    a.requestsOut.erase(b.uid);
    b.requestsIn.erase(a.uid);
    b.requestsOut.erase(a.uid);
}

// With friendMax 30, 29 friends still leave room and 30 do not. The cast keeps the comparison
// signed, as friendMax is an int.
bool full(const Player& player)
{
    return static_cast<int>(player.friends.size()) >= player.friendMax;
}

// What taking one mail gave, gathered into the parts of a success body.
struct Taken {
    // The two flags ask for the player's current totals to be sent, not for amounts, so one flag
    // of each is enough however many mails were taken.
    bool currencies = false;
    bool items = false;
    // Points to what addCard returned. Nothing is owned here, so the cards must stay in place
    // until the reply is filled; the same holds for equipment.
    std::vector<const OwnedCard*> cards;
    // One entry per mail with the count it gave, so two mails with the same fragment make two
    // entries.
    std::vector<std::pair<const GameContent::Fragment*, int>> fragments;
    std::vector<const OwnedEquipment*> equipment;
};

// Hands out a mail's attachment; 0, or the take-one failure code that
// keeps it.
std::uint32_t take(GameContext& context, const Mail& mail, Taken& taken)
{
    // Each branch tests its limit before it gives anything, so an attachment comes whole or not at
    // all. Removing the mail is left to the caller. An id below 1 or above 29999 gives nothing and
    // returns 0, which lets a mail without an attachment be taken.
    Player& player = context.player;
    int id = mail.itemId;
    // A negative number counts as none, so the casts to unsigned below cannot turn it into a huge
    // amount.
    int count = std::max(0, mail.itemNum);
    if (id >= 1 && id <= 5000) {
        // With cardMax 100 and 98 cards held, a mail of 2 fits exactly, since 98 + 2 is not above
        // 100, while a mail of 3 is refused whole.
        if (static_cast<int>(player.cards.size()) + count > player.cardMax)
            return kMailCardMax;
        for (int i = 0; i < count; ++i)
            taken.cards.push_back(&rules::addCard(context.world, player, context.tables, id, 1, context.now));
    } else if (id >= 5001 && id <= 5999) {
        // In this range only coins have a limit to test; the total may reach kCoinLimit but not
        // pass it.
        if (id == 5002 && player.coin + static_cast<std::uint32_t>(count) > rules::kCoinLimit)
            return kMailCoinMax;
        rules::receive(player, id, static_cast<std::uint32_t>(count));
        // Chooses which block of the reply shows the change: 5004 and everything from 5006 up go
        // with the items.
        bool currency = id == 5001 || id == 5002 || id == 5003 || id == 5005;
        (currency ? taken.currencies : taken.items) = true;
    } else if (id >= 6000 && id <= 20000) {
        // 12001 and above: 12000 + the fragment's picture number, as the
        // client reads a mail; below, a fragment id (mails stored so).
        const GameContent::Fragment* fragment = id > GameContent::kMailFragmentBase
            ? context.content.fragmentByIcon(id - GameContent::kMailFragmentBase)
            : context.content.fragment(id);
        // The content knows no such fragment, so there is nothing to give and the mail stays.
        if (!fragment)
            return kMailGetNoExist;
        // A fragment not held before counts from 0. With 990 held, 9 more reach the limit of 999
        // and pass, while 10 more are refused.
        if (player.fragments[fragment->id] + count > SocialReplies::kFragmentLimit)
            return kMailFragmentMax;
        player.fragments[fragment->id] += count;
        taken.fragments.emplace_back(fragment, count);
    } else if (id >= 20001 && id <= 29999) {
        // The same whole-or-nothing test as for cards, against the player's equipment limit.
        if (static_cast<int>(player.equipment.size()) + count > player.equipmentMax)
            return kMailEquipmentFull;
        for (int i = 0; i < count; ++i)
            taken.equipment.push_back(&rules::addEquipment(context.world, player, id, context.now));
    }
    return 0;
}

// Fills the parts that the take-one and take-all bodies name alike, hence the template. Fragments
// and equipment are left to the callers, because one body has a single block of each and the other
// a repeated list. It must run after the last take, since it reads the player's totals as they are
// now.
template <typename Body>
void fillTaken(Body& body, const Player& player, const Taken& taken)
{
    // A mutable_ accessor marks its block as present in the message, so each is touched only when
    // something of its kind was taken.
    if (taken.currencies)
        fill::playerRes(*body.mutable_mplayer_res_block(), player);
    if (taken.items)
        fill::playerProps(*body.mutable_mplayer_props_block(), player);
    if (!taken.cards.empty()) {
        for (const OwnedCard* card : taken.cards)
            fill::card(*body.mutable_mplayer_card_block()->add_mcard_info_block(), *card);
    }
}

}  // namespace

// Picks the case by the request's type and, for requisitions and results, by an inner type. The
// checks of a case come before its first change to a player, so a failure leaves both players as
// they were, though the reply may be partly filled by then.
Outcome SocialReplies::friends(const pb::game_friend_block& request, pb::game_friend_block& reply)
{
    World& world = m_context.world;
    Player& player = m_context.player;
    std::uint32_t now = m_context.now;
    reply.set_type(request.type());
    // Every success returns through here. It must be called after the changes, because it counts
    // the friends at that moment.
    auto answer = [&]() {
        reply.set_friend_now(static_cast<std::uint32_t>(player.friends.size()));
        return Outcome::success();
    };

    switch (request.type()) {
    case pb::game_friend_block::MSG_FRIEND_LIST: {
        // An empty list is a failure with its own code, not a success without entries.
        if (player.friends.empty())
            return Outcome::failure(kNoFriends);
        auto* out = reply.mutable_mfriend_list_block();
        out->set_type(pb::friend_list_block::MSG_FRIEND_LIST_SUCCESS);
        fillFriends(*out->mutable_mfriend_list_success()->mutable_friend_list(), world, player.friends, false);
        return answer();
    }
    case pb::game_friend_block::MSG_FRIEND_REQUISITION: {
        const pb::friend_requisition_block& requisition = request.mfriend_requisition_block();
        auto* out = reply.mutable_mfriend_requisition_block();
        out->set_type(requisition.type());
        switch (requisition.type()) {
        case pb::friend_requisition_block::MSG_FRIEND_REQU_LIST: {
            if (player.requestsIn.empty())
                return Outcome::failure(kNoFriends);
            auto* list = out->mutable_mfriend_requ_list_block();
            list->set_type(pb::friend_requ_list_block::MSG_FRIEND_REQU_LIST_SUCCESS);
            fillFriends(*list->mutable_mfriend_requ_list_success()->mutable_friend_list(), world, player.requestsIn, false);
            return answer();
        }
        case pb::friend_requisition_block::MSG_FRIEND_REQU_ACCEPT: {
            std::uint32_t uid = requisition.mfriend_requ_accept_block().uid();
            // The request must be waiting and its sender must exist in the world; either lack
            // gives the same code.
            Player* other = world.find(uid);
            if (!other || !player.requestsIn.count(uid))
                return Outcome::failure(kRequestNoExist);
            // Both players gain a friend, so both need room. On this failure the request stays
            // waiting and can be accepted later.
            if (full(player) || full(*other))
                return Outcome::failure(kRequestFull);
            // This also removes the accepted request, so the list filled below holds the requests
            // that still wait, not the friends.
            befriend(player, *other);
            auto* accept = out->mutable_mfriend_requ_accept_block();
            accept->set_type(pb::friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_SUCCESS);
            accept->set_uid(uid);
            fillFriends(*accept->mutable_mfriend_requ_accept_success()->mutable_friend_list(), world, player.requestsIn, false);
            return answer();
        }
        case pb::friend_requisition_block::MSG_FRIEND_REQU_REJECT: {
            std::uint32_t uid = requisition.mfriend_requ_reject_block().uid();
            if (!player.requestsIn.count(uid))
                return Outcome::failure(kRequestNoExist);
            player.requestsIn.erase(uid);
            // Clears the sender's side too; otherwise their next request to this player would fail
            // with kAddRepeat.
            if (Player* other = world.find(uid))
                other->requestsOut.erase(player.uid);
            auto* reject = out->mutable_mfriend_requ_reject_block();
            reject->set_type(pb::friend_requ_reject_block::MSG_FRIEND_REQU_REJECT_SUCCESS);
            reject->set_uid(uid);
            fillFriends(*reject->mutable_mfriend_requ_reject_success()->mutable_friend_list(), world, player.requestsIn, false);
            return answer();
        }
        }
        // A requisition type not handled above ends in kProtocol after the outer switch.
        break;
    }
    case pb::game_friend_block::MSG_FRIEND_RESULT: {
        const pb::friend_result_block& result = request.mfriend_result_block();
        auto* out = reply.mutable_mfriend_result_block();
        out->set_type(result.type());
        // Both branches point this at their own success body, so the one loop after them fills
        // either.
        pb::RepeatedPtrField<pb::friend_result_info_block>* list = nullptr;
        // Any type other than the list is treated as a cancel.
        if (result.type() == pb::friend_result_block::MSG_FRIEND_RESULT_LIST) {
            auto* sent = out->mutable_mfriend_result_list_block();
            sent->set_type(pb::friend_result_list_block::MSG_FRIEND_RESULT_LIST_SUCCESS);
            list = sent->mutable_mfriend_result_list_success()->mutable_friend_result();
        } else {
            std::uint32_t uid = result.mfriend_result_cancel_block().uid();
            if (!player.requestsOut.count(uid))
                return Outcome::failure(kRequestNoExist);
            player.requestsOut.erase(uid);
            // Takes the request out of the other player's waiting list, so that they cannot accept
            // what was withdrawn.
            if (Player* other = world.find(uid))
                other->requestsIn.erase(player.uid);
            auto* cancel = out->mutable_mfriend_result_cancel_block();
            cancel->set_type(pb::friend_result_cancel_block::MSG_FRIEND_RESULT_CANCEL_SUCCESS);
            cancel->set_uid(uid);
            list = cancel->mutable_mfriend_result_cancel_success()->mutable_friend_result();
        }
        // After a cancel this lists the requests that remain. Rejecting erases a request from
        // requestsOut at once, so whatever is listed here is still open and is_reject is false.
        for (std::uint32_t uid : player.requestsOut) {
            if (const Player* other = world.find(uid)) {
                auto* entry = list->Add();
                fill::friendInfo(*entry->mutable_mfriend_info_block(), *other, false);
                entry->set_is_reject(false);
            }
        }
        return answer();
    }
    case pb::game_friend_block::MSG_FRIEND_INFO: {
        std::uint32_t uid = request.mfriend_detail_info_block().friend_uid();
        const Player* other = world.find(uid);
        // Only the player's existence matters; details are given for friends and others alike.
        if (!other)
            return Outcome::failure(kInfoNoExist);
        auto* out = reply.mutable_mfriend_detail_info_block();
        out->set_type(pb::friend_detail_info_block::MSG_FRIEND_DETAIL_INFO_SUCCESS);
        out->set_friend_uid(uid);
        fill::friendDetail(*out->mutable_mfriend_detail_info_success()->mutable_mfriend_detail_block(), *other);
        return answer();
    }
    case pb::game_friend_block::MSG_FRIEND_ADD: {
        // Adding goes by invite code, whereas the other cases name a player by uid.
        std::uint32_t code = request.mfriend_add_block().friend_codeid();
        Player* other = world.findCode(code);
        if (!other)
            return Outcome::failure(kAddNoExist);
        // Without this test players could land in their own request lists.
        if (other->uid == player.uid)
            return Outcome::failure(kAddSelf);
        if (player.friends.count(other->uid))
            return Outcome::failure(kAddExist);
        if (player.requestsOut.count(other->uid))
            return Outcome::failure(kAddRepeat);
        // Tested even when only a request would be stored, so none is sent while either side has
        // no room.
        if (full(player) || full(*other))
            return Outcome::failure(kRequestFull);
        // Comes before the befriending below, so a refusal holds even where the other player had
        // asked first.
        if (other->refusesFriends)
            return Outcome::failure(kAddRefuse);
        // A player who has already asked this one needs no accept step: if 7 asked 9, then 9
        // adding 7 makes them friends. Otherwise the request is stored on both sides.
        if (other->rival || player.requestsIn.count(other->uid)) {
            befriend(player, *other);
        } else {
            player.requestsOut.insert(other->uid);
            other->requestsIn.insert(player.uid);
        }
        auto* out = reply.mutable_mfriend_add_block();
        out->set_type(pb::friend_add_block::MSG_FRIEND_ADD_SUCCESS);
        out->set_friend_codeid(code);
        // Lists friends, so the other player shows up only if the two became friends just now.
        fillFriends(*out->mutable_mfriend_add_success()->mutable_friend_list(), world, player.friends, false);
        return answer();
    }
    case pb::game_friend_block::MSG_FRIEND_DEL: {
        std::uint32_t uid = request.mfriend_del_block().friend_uid();
        if (!player.friends.count(uid))
            return Outcome::failure(kDelNoExist);
        int today = ServerClock::dayOf(now);
        // The day is stored only when a deletion goes ahead, so an attempt on somebody who is no
        // friend does not use it up.
        if (player.friendDeletionDay == today)
            return Outcome::failure(kDelOneDay);
        player.friendDeletionDay = today;
        player.friends.erase(uid);
        // The other player loses this friend as well, but their own friendDeletionDay is not
        // touched.
        if (Player* other = world.find(uid))
            other->friends.erase(player.uid);
        auto* out = reply.mutable_mfriend_del_block();
        out->set_type(pb::friend_del_block::MSG_FRIEND_DEL_SUCCESS);
        out->set_friend_uid(uid);
        fillFriends(*out->mutable_mfriend_del_success()->mutable_friend_list(), world, player.friends, false);
        return answer();
    }
    case pb::game_friend_block::MSG_FRIEND_SEARCH: {
        // Pointers into world.players, valid because no player is added or removed before the
        // reply is filled.
        std::vector<const Player*> found;
        // Leaves out the player and present friends; somebody with an open request can still
        // appear.
        for (const auto& [uid, other] : world.players) {
            if (uid != player.uid && !player.friends.count(uid))
                found.push_back(&other);
        }
        // Nearest level first, with equal distances kept in the order of world.players. For a
        // player of level 20, others of levels 18, 25 and 21 are 2, 5 and 1 away and come out as
        // 21, 18, 25.
        std::stable_sort(found.begin(), found.end(), [&](const Player* a, const Player* b) {
            return std::abs(a->level - player.level) < std::abs(b->level - player.level);
        });
        // Cut after the sort, so the ten that stay are the nearest.
        if (found.size() > 10)
            found.resize(10);
        // A search answers in the friend list's block. Here friendInfo is asked for the codes,
        // since adding a player goes by code.
        auto* out = reply.mutable_mfriend_list_block();
        out->set_type(pb::friend_list_block::MSG_FRIEND_LIST_SUCCESS);
        auto* list = out->mutable_mfriend_list_success()->mutable_friend_list();
        for (const Player* other : found)
            fill::friendInfo(*list->Add(), *other, true);
        return answer();
    }
    }
    return Outcome::failure(kProtocol);
}

// Messages live with their receiver: sending appends to the friend's talk, while listing and
// getting work on the player's own.
Outcome SocialReplies::talk(const pb::game_talk_block& request, pb::game_talk_block& reply)
{
    World& world = m_context.world;
    Player& player = m_context.player;
    reply.set_type(request.type());
    switch (request.type()) {
    case pb::game_talk_block::MSG_TALK_LIST: {
        if (player.talk.empty())
            return Outcome::failure(kNoTalk);
        auto* out = reply.mutable_mtalk_list_block();
        out->set_type(pb::talk_list_block::MSG_TALK_LIST_SUCCESS);
        for (const TalkMessage& message : player.talk) {
            auto* entry = out->mutable_mtalk_list_success()->add_talk_list();
            entry->set_talk_id(message.id);
            entry->set_nickname(message.nickname);
            entry->set_talk_desc(message.text);
            entry->set_talk_time(message.time);
            entry->set_talk_flag(message.flag);
        }
        return Outcome::success();
    }
    case pb::game_talk_block::MSG_TALK_GET: {
        std::uint32_t id = request.mtalk_get_block().talk_id();
        auto message = std::find_if(player.talk.begin(), player.talk.end(), [&](const TalkMessage& m) { return m.id == id; });
        if (message == player.talk.end())
            return Outcome::failure(kTalkGetNoExist);
        // The message stays stored and listed; getting it only sets this mark.
        message->got = true;
        auto* out = reply.mutable_mtalk_get_block();
        out->set_type(pb::talk_get_block::MSG_TALK_GET_SUCCESS);
        out->set_talk_id(id);
        return Outcome::success();
    }
    case pb::game_talk_block::MSG_TALK_SEND: {
        const auto& send = request.mtalk_send_block().mtalk_send_request();
        Player* other = world.find(send.friend_uid());
        // Deleting a friend clears both sides, so neither can write to the other afterwards.
        if (!other || !player.friends.count(send.friend_uid()))
            return Outcome::failure(kTalkFriendNoExist);
        // The text becomes part of the saved state, whose JSON writer would change anything that
        // is not UTF-8.
        if (send.talk_desc().empty() || !isUtf8(send.talk_desc()))
            return Outcome::failure(kTalkSendError);
        TalkMessage message;
        message.id = world.newTalkId();
        message.fromUid = player.uid;
        // Name and icon are copied as they are now, so a later change by the sender does not alter
        // messages already sent.
        message.nickname = player.nickname;
        message.text = send.talk_desc();
        message.time = m_context.now;
        message.flag = rules::iconOf(player);
        other->talk.push_back(message);
        reply.mutable_mtalk_send_block()->set_type(pb::talk_send_block::MSG_TALK_SEND_SUCCESS);
        return Outcome::success();
    }
    }
    return Outcome::failure(kProtocol);
}

// Lists the mail, or takes one or several out of it. A mail leaves the player's list only after
// take has returned 0, so a refused one stays and can be tried again.
Outcome SocialReplies::mail(const pb::game_mail_block& request, pb::game_mail_block& reply)
{
    Player& player = m_context.player;
    reply.set_type(request.type());
    switch (request.type()) {
    case pb::game_mail_block::MSG_MAIL_LIST: {
        if (player.mail.empty())
            return Outcome::failure(kNoMail);
        auto* out = reply.mutable_mmail_list_block();
        out->set_type(pb::mail_list_block::MSG_MAIL_LIST_SUCCESS);
        for (const Mail& mail : player.mail) {
            auto* entry = out->mutable_mmail_list_success()->add_mail_list();
            entry->set_mail_id(mail.id);
            entry->set_title(mail.title);
            entry->set_desc(mail.text);
            entry->set_item_id(static_cast<std::uint32_t>(mail.itemId));
            entry->set_item_num(static_cast<std::uint32_t>(mail.itemNum));
            entry->set_mail_time(mail.time);
        }
        return Outcome::success();
    }
    case pb::game_mail_block::MSG_MAIL_GET: {
        // Refers to the request's text and not to the mail's own id, so it is still valid after
        // the erase below.
        const std::string& id = request.mmail_get_block().mail_id();
        auto mail = std::find_if(player.mail.begin(), player.mail.end(), [&](const Mail& m) { return m.id == id; });
        if (mail == player.mail.end())
            return Outcome::failure(kMailGetNoExist);
        Taken taken;
        if (std::uint32_t code = take(m_context, *mail, taken))
            return Outcome::failure(code);
        player.mail.erase(mail);
        auto* out = reply.mutable_mmail_get_block();
        out->set_type(pb::mail_get_block::MSG_MAIL_GET_SUCCESS);
        out->set_mail_id(id);
        auto* success = out->mutable_mmail_get_success();
        fillTaken(*success, player, taken);
        // One mail gives at most one fragment entry, so the front is all there is.
        if (!taken.fragments.empty())
            fill::fragment(*success->mutable_mfragment_info_block(), *taken.fragments.front().first, taken.fragments.front().second);
        // The body has a single equipment block, which gets the first piece.
        if (!taken.equipment.empty())
            fill::equipment(*success->mutable_meuipment_info_block(), *taken.equipment.front());
        return Outcome::success();
    }
    case pb::game_mail_block::MSG_MAIL_GET_ALL: {
        if (player.mail.empty())
            return Outcome::failure(kNoMail);
        Taken taken;
        std::vector<std::string> received;
        std::uint32_t stopped = 0;
        // Goes from the front in stored order and stops at the first refusal, without trying later
        // mails. With 25 mails and room for all, 20 are taken and 5 stay for another request.
        while (!player.mail.empty() && static_cast<int>(received.size()) < kMailsTakenAtOnce) {
            stopped = take(m_context, player.mail.front(), taken);
            if (stopped)
                break;
            // The id is copied before the erase destroys the mail.
            received.push_back(player.mail.front().id);
            player.mail.erase(player.mail.begin());
        }
        // True only when the very first mail was refused, so stopped is not 0 here. 1604 becomes
        // 1602 and 1605 becomes 1603, while others such as 1607 pass unchanged. Once something was
        // taken the reply is a success, and the mail that stopped the loop just stays.
        if (received.empty())
            return Outcome::failure(stopped == kMailCardMax ? kMailAllCardMax : stopped == kMailCoinMax ? kMailAllCoinMax : stopped);
        auto* out = reply.mutable_mmail_get_all_block();
        out->set_type(pb::mail_get_all_block::MSG_MAIL_GET_ALL_SUCCESS);
        auto* success = out->mutable_mmail_get_all_success();
        fillTaken(*success, player, taken);
        for (const auto& [fragment, count] : taken.fragments)
            fill::fragment(*success->add_mfragment_info_block(), *fragment, count);
        // Names the mails that were taken, which may be fewer than the player had.
        for (const std::string& id : received)
            success->add_mail_receive(id);
        for (const OwnedEquipment* piece : taken.equipment)
            fill::equipment(*success->add_meuipment_info_block(), *piece);
        return Outcome::success();
    }
    }
    return Outcome::failure(kProtocol);
}

// Gives nothing directly: the reward waits in the mail, and take applies the limits when the
// player collects it.
Outcome SocialReplies::exchangeCode(const pb::exchange_code_block& request, pb::exchange_code_block& reply)
{
    Player& player = m_context.player;
    const std::string& code = request.mexchange_code_request().exchange_code();
    const auto& codes = m_context.content.exchangeCodes();
    auto found = std::find_if(codes.begin(), codes.end(), [&](const GameContent::ExchangeCode& c) { return c.code == code; });
    if (found == codes.end())
        return Outcome::failure(kCodeNoExist);
    // Used codes are kept per player, so one player's use leaves the code open to others.
    if (player.usedCodes.count(code))
        return Outcome::failure(kCodeUsed);
    player.usedCodes.insert(code);
    rules::sendMail(m_context.world, player, "Exchange code", "The reward of the code " + code + ".", found->itemId,
                    found->itemNum, m_context.now);
    reply.set_type(pb::exchange_code_block::MSG_EXCHANGE_CODE_SUCCESS);
    return Outcome::success();
}

}  // namespace testserver
