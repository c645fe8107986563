/*
 * Checks, table by table, that a call to LoadingService puts exactly the expected protobuf message
 * on the wire. A row pairs a deferred call with the complete message it should produce; small
 * helpers open the nested wrappers, so that a row spells out just its selectors, ids and bodies.
 * The first test joins the five tables and runs them in one fixture: send, compare, see the
 * loading overlay, settle, see it gone. That order matters, because the rows share the fixture and
 * a request still in flight would spill into the next row. The second test feeds typed invite
 * codes through the same sending path and tells accepted texts from refused ones by the message
 * sent or the notice shown.
 */
#include "ReplyFixture.h"
#include "RequestFixture.h"
#include "support/RecordingScreens.h"

#include "BuildConfig.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "data/player/UserData.h"
#include "net/LoadingService.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "tools/testserver/ScriptedHandler.h"
#include "tools/testserver/TestServer.h"

#include "protocol_block.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace google::protobuf;

// The feature requests as the game server receives them.
using FeatureRequest = RequestFixture;

// Forwards to the fixture's static builder so that the row tables, which are free functions
// outside any test body, can use the short name. The filler receives the game_block and adds what
// belongs below it; the type passed here is the outermost selector and has to agree with the
// wrapper the filler opens, since nothing in this helper ties the two together.
protocol_block game(game_block::Type type, const std::function<void(game_block&)>& fill)
{
    return RequestFixture::game(type, fill);
}

using replies::arrayOf;

// One request and its expected bytes-on-the-wire content. The two halves are evaluated at
// different times: the expected message is finished while the table is being built, whereas the
// call waits until the test loop reaches the row.
struct Row {
    // Shown through SCOPED_TRACE when a check fails, which is the only way to tell which row
    // broke. The struct keeps just the pointer, so the text has to outlive the table; string
    // literals do.
    const char* name;
    // Runs after the function that built the table has returned, so a lambda here must capture
    // locals by value, as the message rows do with their long texts. Arrays and strings for the
    // call are created inside the lambda for the same reason: they come into being when the
    // request is sent, not when the table is made.
    std::function<void()> send;
    // The entire message, not a subset: a field the client adds or drops makes the comparison fail
    // just as a wrong value does. A new field in a request therefore needs a matching line in its
    // row.
    protocol_block expected;
};

// --- Cards -------------------------------------------------------------------------

game_card_block* cards(game_block& b, game_card_block::Type type)
{
    // A protobuf mutable_ accessor creates the sub-message on first use and returns the same one
    // afterwards, so opening the wrapper twice loses nothing. The returned pointer belongs to b
    // and must not be deleted or used after b is gone. The caller still has to open the leaf that
    // matches the type passed in.
    game_card_block* wrapper = b.mutable_mgame_card_block();
    wrapper->set_type(type);
    return wrapper;
}

std::vector<Row> cardRows()
{
    return {
        { "catalogue: the game_block alone", [] { LoadingService::RequestForIllustration(); },
            game(game_block::MSG_ENTER_ILLUSTRATION, [](game_block&) {}) },
        { "troop", [] { LoadingService::RequestForTroopCard("c1,c2,c3", "c2"); },
            game(game_block::MSG_GAMESERVER_CARDLIST,
                [](game_block& b) {
                    // The usual shape of a card request: the game_block type picks the card list
                    // family, the wrapper type picks the troop block, and the leaf has a type of
                    // its own that marks it as a request. All three selectors have to be set as
                    // well as the body.
                    card_troop_block* leaf = cards(b, game_card_block::MSG_CARD_TROOP)->mutable_mcard_troop_block();
                    leaf->set_type(card_troop_block::MSG_TROOP_REQUEST);
                    leaf->mutable_mcard_troop_request()->set_troop("c1,c2,c3");
                    leaf->mutable_mcard_troop_request()->set_iconid("c2");
                }) },
        { "troop of null texts", [] { LoadingService::RequestForTroopCard(nullptr, nullptr); },
            game(game_block::MSG_GAMESERVER_CARDLIST,
                [](game_block& b) {
                    // Null arguments are expected to arrive as empty texts in both fields, with
                    // the body present, rather than as fields left out.
                    card_troop_block* leaf = cards(b, game_card_block::MSG_CARD_TROOP)->mutable_mcard_troop_block();
                    leaf->set_type(card_troop_block::MSG_TROOP_REQUEST);
                    leaf->mutable_mcard_troop_request()->set_troop("");
                    leaf->mutable_mcard_troop_request()->set_iconid("");
                }) },
        { "sale in array order",
            [] {
                // The uids are deliberately out of sorted order: c9, c3, c5 must come back in that
                // sequence, so a sender that sorted or reversed them would fail this row.
                LoadingService::RequestForSaleCardWithCards(arrayOf({ "c9", "c3", "c5" }));
            },
            game(game_block::MSG_GAMESERVER_CARDLIST,
                [](game_block& b) {
                    card_sale_block* leaf = cards(b, game_card_block::MSG_CARD_SALE)->mutable_mcard_sale_block();
                    leaf->set_type(card_sale_block::MSG_SALE_REQUEST);
                    for (const char* uid : { "c9", "c3", "c5" })
                        leaf->mutable_mcard_sale_request()->add_sale_card(uid);
                }) },
        { "sale of an empty array still sends the body",
            [] { LoadingService::RequestForSaleCardWithCards(arrayOf({})); },
            game(game_block::MSG_GAMESERVER_CARDLIST,
                [](game_block& b) {
                    card_sale_block* leaf = cards(b, game_card_block::MSG_CARD_SALE)->mutable_mcard_sale_block();
                    leaf->set_type(card_sale_block::MSG_SALE_REQUEST);
                    // The result is discarded on purpose. Calling the mutable_ accessor is enough
                    // to mark the body as present, and a present but empty body is a different
                    // message from one with no body at all.
                    leaf->mutable_mcard_sale_request();
                }) },
        { "sale without an array", [] { LoadingService::RequestForSaleCardWithCards(nullptr); },
            game(game_block::MSG_GAMESERVER_CARDLIST,
                [](game_block& b) {
                    // A null array is expected to give the same message as an empty one: both
                    // selectors and an empty body, with no sale_card entries.
                    card_sale_block* leaf = cards(b, game_card_block::MSG_CARD_SALE)->mutable_mcard_sale_block();
                    leaf->set_type(card_sale_block::MSG_SALE_REQUEST);
                    leaf->mutable_mcard_sale_request();
                }) },
        { "annex: the main card on the leaf, the food in the body",
            [] {
                // The array ends up with three entries, two texts and a dictionary. The expected
                // message lists c4 and c8 alone, so the sender has to check the kind of each entry
                // instead of assuming that the array holds texts.
                plat::Array* food = arrayOf({ "c4", "c8" });
                food->addObject(plat::Dictionary::create()); // not a text: left out
                LoadingService::RequestForAnnexCard(plat::String::create("c1"), food);
            },
            game(game_block::MSG_GAMESERVER_CARDLIST,
                [](game_block& b) {
                    card_annex_block* leaf = cards(b, game_card_block::MSG_CARD_ANNEX)->mutable_mcard_annex_block();
                    leaf->set_type(card_annex_block::MSG_ANNEX_REQUEST);
                    // The main card sits on the leaf beside its type, while the food cards go one
                    // level deeper in the request body. Moving card_uid into the body would give a
                    // message that no longer matches.
                    leaf->set_card_uid("c1");
                    leaf->mutable_mcard_annex_request()->add_annex_card("c4");
                    leaf->mutable_mcard_annex_request()->add_annex_card("c8");
                }) },
        { "annex without a main card or food", [] { LoadingService::RequestForAnnexCard(nullptr, nullptr); },
            game(game_block::MSG_GAMESERVER_CARDLIST,
                [](game_block& b) {
                    card_annex_block* leaf = cards(b, game_card_block::MSG_CARD_ANNEX)->mutable_mcard_annex_block();
                    leaf->set_type(card_annex_block::MSG_ANNEX_REQUEST);
                    // Without a main card the uid is still set, to an empty text, and without food
                    // the body is still opened with no annex_card in it.
                    leaf->set_card_uid("");
                    leaf->mutable_mcard_annex_request();
                }) },
        { "enlarge", [] { LoadingService::RequestForEnlargeCardMax(); },
            game(game_block::MSG_GAMESERVER_CARDLIST,
                [](game_block& b) {
                    // A request without arguments stops at the leaf: its type says it all, and no
                    // request body is opened, so the expected message must not touch one either.
                    cards(b, game_card_block::MSG_CARD_ENLARGE)
                        ->mutable_mcard_enlarge_block()
                        ->set_type(card_enlarge_block::MSG_ENLARGE_REQUEST);
                }) },
        { "troop editor", [] { LoadingService::RequestForEnterTroopCard(); },
            game(game_block::MSG_GAMESERVER_CARDLIST,
                [](game_block& b) {
                    cards(b, game_card_block::MSG_CARD_TROOP_ENTER)
                        ->mutable_mcard_troop_enter_block()
                        ->set_type(card_troop_enter_block::MSG_TROOP_ENTER_REQUEST);
                }) },
        { "compose entry: type 4 and no body", [] { LoadingService::RequestForEnterComposeCard(); },
            game(game_block::MSG_GAMESERVER_CARDLIST,
                [](game_block& b) {
                    // Entering the compose screen and composing share this wrapper type and this
                    // leaf. The leaf's type alone separates them, and in the entry form no request
                    // body is opened.
                    cards(b, game_card_block::MSG_CARD_COMPOSE)
                        ->mutable_mcard_compose_block()
                        ->set_type(card_compose_block::MSG_COMPOSE_ENTER);
                }) },
        { "compose: type 1 with the body",
            [] {
                LoadingService::RequestForComposeCardWithFormulaID(31, arrayOf({ "c2", "c7" }));
            },
            game(game_block::MSG_GAMESERVER_CARDLIST,
                [](game_block& b) {
                    card_compose_block* leaf
                        = cards(b, game_card_block::MSG_CARD_COMPOSE)->mutable_mcard_compose_block();
                    // The same leaf as the entry row, now with the request type and a body: the
                    // formula id 31 goes to compose_id and the cards c2 and c7 follow in array
                    // order.
                    leaf->set_type(card_compose_block::MSG_COMPOSE_REQUEST);
                    leaf->mutable_mcard_compose_request()->set_compose_id(31);
                    leaf->mutable_mcard_compose_request()->add_card_list("c2");
                    leaf->mutable_mcard_compose_request()->add_card_list("c7");
                }) },
    };
}

// --- Friends, talk, mail, exchange codes -------------------------------------------------

game_friend_block* friends(game_block& b, game_friend_block::Type type)
{
    game_friend_block* wrapper = b.mutable_mgame_friend_block();
    wrapper->set_type(type);
    return wrapper;
}

friend_requisition_block* requisition(game_block& b, friend_requisition_block::Type type)
{
    // Requests about pending friendships lie one level deeper than the other friend messages: the
    // friend wrapper, then this block with its own selector, then the leaf. Going through
    // friends() sets the outer selector, so a row just has to name the inner one.
    friend_requisition_block* wrapper
        = friends(b, game_friend_block::MSG_FRIEND_REQUISITION)->mutable_mfriend_requisition_block();
    wrapper->set_type(type);
    return wrapper;
}

protocol_block talkSend(unsigned friendUid, const std::string& text)
{
    // Captures the text by value, so the filler does not depend on the caller's string. The text
    // given here is what should arrive, after any shortening, which is why the rows on overlong
    // messages pass a shorter text to this helper than to the call under test.
    return game(game_block::MSG_GAMESERVER_TAKLMSG, [friendUid, text](game_block& b) {
        b.mutable_mgame_talk_block()->set_type(game_talk_block::MSG_TALK_SEND);
        talk_send_block* leaf = b.mutable_mgame_talk_block()->mutable_mtalk_send_block();
        leaf->set_type(talk_send_block::MSG_TALK_SEND_REQUEST);
        leaf->mutable_mtalk_send_request()->set_friend_uid(friendUid);
        leaf->mutable_mtalk_send_request()->set_talk_desc(text);
    });
}

// Counts pieces, not bytes: 31 copies of a three-byte piece make 93 bytes. Zero or fewer copies
// give an empty text. Where a row passes the c_str() of the result straight into a call, the
// temporary lives until that call has returned, which is long enough as long as the pointer is not
// kept.
std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

std::vector<Row> socialRows()
{
    // These lengths sit around a limit of 90 bytes. With 89 letters and a two-byte character the
    // text has 91 bytes; a plain cut at 90 would keep half of that character, so all of it goes
    // and 89 bytes remain.
    const std::string x89 = repeated("x", 89);
    // With 88 letters and a three-byte character the text again has 91 bytes. A cut at 90 would
    // keep two of the three bytes, so the expected result drops back to the 88 letters.
    const std::string x88 = repeated("x", 88);
    // Exactly at the limit, and so expected back unchanged; a comparison that is off by one would
    // shorten it.
    const std::string x90 = repeated("x", 90);
    // Thirty-one of these take 93 bytes and thirty take 90, so the expected text fills the limit
    // exactly and loses one whole character. This row shows that the limit counts bytes, yet the
    // cut falls on a character boundary.
    const std::string han = "\xe4\xb8\xad"; // three bytes
    return {
        { "friend list", [] { LoadingService::RequestForFriendList(); },
            game(game_block::MSG_GAMESERVER_FRIEND,
                [](game_block& b) {
                    friends(b, game_friend_block::MSG_FRIEND_LIST)
                        ->mutable_mfriend_list_block()
                        ->set_type(friend_list_block::MSG_FRIEND_LIST_REQUEST);
                }) },
        { "request list", [] { LoadingService::RequestForFriendRequisitionList(); },
            game(game_block::MSG_GAMESERVER_FRIEND,
                [](game_block& b) {
                    requisition(b, friend_requisition_block::MSG_FRIEND_REQU_LIST)
                        ->mutable_mfriend_requ_list_block()
                        ->set_type(friend_requ_list_block::MSG_FRIEND_REQU_LIST_REQUEST);
                }) },
        { "accept", [] { LoadingService::AcceptFriendRequisitionWithFriendID(300); },
            game(game_block::MSG_GAMESERVER_FRIEND,
                [](game_block& b) {
                    // Four selectors lead to this leaf: game_block, friend wrapper, requisition
                    // block and the leaf's own type. Accepting and rejecting differ in the last
                    // two and in the leaf's message type, and both put the player's uid directly
                    // on the leaf without a request body.
                    friend_requ_accept_block* leaf = requisition(b, friend_requisition_block::MSG_FRIEND_REQU_ACCEPT)
                                                         ->mutable_mfriend_requ_accept_block();
                    leaf->set_type(friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_REQUEST);
                    leaf->set_uid(300);
                }) },
        { "reject", [] { LoadingService::RejectFriendRequisitionWithFriendID(301); },
            game(game_block::MSG_GAMESERVER_FRIEND,
                [](game_block& b) {
                    friend_requ_reject_block* leaf = requisition(b, friend_requisition_block::MSG_FRIEND_REQU_REJECT)
                                                         ->mutable_mfriend_requ_reject_block();
                    leaf->set_type(friend_requ_reject_block::MSG_FRIEND_REQU_REJECT_REQUEST);
                    leaf->set_uid(301);
                }) },
        { "details", [] { LoadingService::RequestForFriendInfoWithFriendID(900001); },
            game(game_block::MSG_GAMESERVER_FRIEND,
                [](game_block& b) {
                    friend_detail_info_block* leaf
                        = friends(b, game_friend_block::MSG_FRIEND_INFO)->mutable_mfriend_detail_info_block();
                    leaf->set_type(friend_detail_info_block::MSG_FRIEND_DETAIL_INFO_REQUEST);
                    leaf->set_friend_uid(900001);
                }) },
        { "friend request by code", [] { LoadingService::AddFriendWithFriendCodeID(555123); },
            game(game_block::MSG_GAMESERVER_FRIEND,
                [](game_block& b) {
                    // The code goes to friend_codeid, a field apart from the friend_uid that the
                    // details and delete requests use. The typed-code test below reads this same
                    // field.
                    friend_add_block* leaf = friends(b, game_friend_block::MSG_FRIEND_ADD)->mutable_mfriend_add_block();
                    leaf->set_type(friend_add_block::MSG_FRIEND_ADD_REQUEST);
                    leaf->set_friend_codeid(555123);
                }) },
        { "delete", [] { LoadingService::DelFriendWithFriendID(900002); },
            game(game_block::MSG_GAMESERVER_FRIEND,
                [](game_block& b) {
                    friend_del_block* leaf = friends(b, game_friend_block::MSG_FRIEND_DEL)->mutable_mfriend_del_block();
                    leaf->set_type(friend_del_block::MSG_FRIEND_DEL_REQUEST);
                    leaf->set_friend_uid(900002);
                }) },
        { "search: selector 7 with the sent-requests list block", [] { LoadingService::RequestForPlayerResultList(); },
            game(game_block::MSG_GAMESERVER_FRIEND,
                [](game_block& b) {
                    // Here the selector and the block do not share a name: the type says search,
                    // while the payload is the result block with its list form. Opening a block
                    // named after the selector would be the natural mistake when changing this
                    // row.
                    friend_result_block* result
                        = friends(b, game_friend_block::MSG_FRIEND_SEARCH)->mutable_mfriend_result_block();
                    result->set_type(friend_result_block::MSG_FRIEND_RESULT_LIST);
                    result->mutable_mfriend_result_list_block()->set_type(
                        friend_result_list_block::MSG_FRIEND_RESULT_LIST_REQUEST);
                }) },
        { "message list", [] { LoadingService::RequestForTalkList(); },
            game(game_block::MSG_GAMESERVER_TAKLMSG,
                [](game_block& b) {
                    // Talk rows repeat the full accessor chain instead of keeping a pointer; each
                    // step returns the sub-message that is already there, so the type and the leaf
                    // end up in one and the same talk block.
                    b.mutable_mgame_talk_block()->set_type(game_talk_block::MSG_TALK_LIST);
                    b.mutable_mgame_talk_block()->mutable_mtalk_list_block()->set_type(
                        talk_list_block::MSG_TALK_LIST_REQUEST);
                }) },
        { "take a message", [] { LoadingService::RequestForGetTalkByTalkID(5); },
            game(game_block::MSG_GAMESERVER_TAKLMSG,
                [](game_block& b) {
                    b.mutable_mgame_talk_block()->set_type(game_talk_block::MSG_TALK_GET);
                    b.mutable_mgame_talk_block()->mutable_mtalk_get_block()->set_type(
                        talk_get_block::MSG_TALK_GET_REQUEST);
                    b.mutable_mgame_talk_block()->mutable_mtalk_get_block()->set_talk_id(5);
                }) },
        { "send a message", [] { LoadingService::RequestForSendTalkByFriendID(300, "abc"); }, talkSend(300, "abc") },
        { "send an empty message: the text is still there",
            [] { LoadingService::RequestForSendTalkByFriendID(300, ""); }, talkSend(300, "") },
        { "send a null message", [] { LoadingService::RequestForSendTalkByFriendID(300, nullptr); },
            talkSend(300, "") },
        { "send 90 bytes: kept whole", [x90] { LoadingService::RequestForSendTalkByFriendID(7, x90.c_str()); },
            talkSend(7, x90) },
        { "send 91 bytes ending in two-byte e-acute: cut before it",
            [x89] { LoadingService::RequestForSendTalkByFriendID(7, (x89 + "\xc3\xa9").c_str()); }, talkSend(7, x89) },
        { "send 91 bytes ending in a three-byte character: cut before it",
            [x88, han] { LoadingService::RequestForSendTalkByFriendID(7, (x88 + han).c_str()); }, talkSend(7, x88) },
        { "send 31 three-byte characters: 30 go",
            [han] { LoadingService::RequestForSendTalkByFriendID(7, repeated(han, 31).c_str()); },
            talkSend(7, repeated(han, 30)) },
        { "take a mail", [] { LoadingService::RequestForGetMailByMailID(plat::String::create("m-17")); },
            game(game_block::MSG_GAMESERVER_MAIL,
                [](game_block& b) {
                    // Mail ids are texts, unlike the numeric talk ids, and sit on the leaf next to
                    // its type.
                    b.mutable_mgame_mail_block()->set_type(game_mail_block::MSG_MAIL_GET);
                    mail_get_block* leaf = b.mutable_mgame_mail_block()->mutable_mmail_get_block();
                    leaf->set_type(mail_get_block::MSG_MAIL_GET_REQUEST);
                    leaf->set_mail_id("m-17");
                }) },
        { "take a mail without an id", [] { LoadingService::RequestForGetMailByMailID(nullptr); },
            game(game_block::MSG_GAMESERVER_MAIL,
                [](game_block& b) {
                    // A null id still produces the whole request, with mail_id set to an empty
                    // text; the row shows that the call is sent and not dropped.
                    b.mutable_mgame_mail_block()->set_type(game_mail_block::MSG_MAIL_GET);
                    mail_get_block* leaf = b.mutable_mgame_mail_block()->mutable_mmail_get_block();
                    leaf->set_type(mail_get_block::MSG_MAIL_GET_REQUEST);
                    leaf->set_mail_id("");
                }) },
        { "take all mails", [] { LoadingService::RequestForGetAllMail(); },
            game(game_block::MSG_GAMESERVER_MAIL,
                [](game_block& b) {
                    b.mutable_mgame_mail_block()->set_type(game_mail_block::MSG_MAIL_GET_ALL);
                    b.mutable_mgame_mail_block()->mutable_mmail_get_all_block()->set_type(
                        mail_get_all_block::MSG_MAIL_GET_ALL_REQUEST);
                }) },
        { "exchange code", [] { LoadingService::RequestForExchangeCode("GIFT-2014"); },
            game(game_block::MSG_GAMESERVER_EXCHANGECODE,
                [](game_block& b) {
                    // Exchange codes have one level fewer than mail or talk: the block hangs
                    // directly under game_block, carries the request type itself and holds the
                    // body, with no separate leaf in between.
                    b.mutable_mexchange_code_block()->set_type(exchange_code_block::MSG_EXCHANGE_CODE_REQUEST);
                    b.mutable_mexchange_code_block()->mutable_mexchange_code_request()->set_exchange_code("GIFT-2014");
                }) },
    };
}

// --- Raffle, props, user info, tasks, fragments ---------------------------------------------

std::vector<Row> economyRows()
{
    return {
        { "raffle", [] { LoadingService::RequestForEnterRaffle(); },
            game(game_block::MSG_GAMESERVER_RAFFLE,
                [](game_block& b) {
                    // The economy requests follow the wrapper-and-leaf pattern, and where there is
                    // an argument it goes on the leaf. Neither the draw, the item use nor the task
                    // claim opens a request body.
                    b.mutable_mgame_raffle_block()->set_type(game_raffle_block::MSG_RAFFLE_ENTER);
                    b.mutable_mgame_raffle_block()->mutable_mraffle_enter_block()->set_type(
                        raffle_enter_block::MSG_RAFFLE_ENTER_REQUEST);
                }) },
        { "draw", [] { LoadingService::RequestForRaffleGacha(2); },
            game(game_block::MSG_GAMESERVER_RAFFLE,
                [](game_block& b) {
                    b.mutable_mgame_raffle_block()->set_type(game_raffle_block::MSG_RAFFLE_GACHA);
                    raffle_gacha_block* leaf = b.mutable_mgame_raffle_block()->mutable_mraffle_gacha_block();
                    leaf->set_type(raffle_gacha_block::MSG_RAFFLE_GACHA_REQUEST);
                    leaf->set_raffle_id(2);
                }) },
        { "stamina medicine", [] { LoadingService::RequestForUseStaminaMedic(); },
            game(game_block::MSG_GAMESERVER_PROPS,
                [](game_block& b) {
                    // The stamina medicine is the body variant and the power medicine below is the
                    // fight variant. Selector and leaf have to change together; mixing one from
                    // each would describe neither request.
                    b.mutable_mgame_props_block()->set_type(game_props_block::MSG_PROPS_BODY);
                    b.mutable_mgame_props_block()->mutable_mprops_body_med_block()->set_type(
                        props_body_med_block::MSG_PROPS_BODY_MED_REQUEST);
                }) },
        { "power medicine", [] { LoadingService::RequestForUsePowerMedic(); },
            game(game_block::MSG_GAMESERVER_PROPS,
                [](game_block& b) {
                    b.mutable_mgame_props_block()->set_type(game_props_block::MSG_PROPS_FIGHT);
                    b.mutable_mgame_props_block()->mutable_mprops_fight_med_block()->set_type(
                        props_fight_med_block::MSG_PROPS_FIGHT_MED_REQUEST);
                }) },
        { "use an item", [] { LoadingService::RequestForUseItem(5014); },
            game(game_block::MSG_GAMESERVER_PROPS,
                [](game_block& b) {
                    b.mutable_mgame_props_block()->set_type(game_props_block::MSG_PROPS_ITEMS);
                    props_use_block* leaf = b.mutable_mgame_props_block()->mutable_mprops_use_block();
                    leaf->set_type(props_use_block::MSG_PROPS_USE_REQUEST);
                    leaf->set_item_id(5014);
                }) },
        { "own player info", [] { LoadingService::RequestForGetUserInfo(); },
            game(game_block::MSG_GAMESERVER_USERINFO,
                [](game_block& b) {
                    // Another short form: the wrapper's type is already the request, so there is
                    // no leaf to open.
                    b.mutable_mgame_user_info_block()->set_type(game_user_info_block::MSG_USER_INFO_REQUEST);
                }) },
        { "task", [] { LoadingService::RequestForTaskInfo(); },
            game(game_block::MSG_GAMESERVER_TASK,
                [](game_block& b) {
                    b.mutable_mgame_task_block()->set_type(game_task_block::MSG_TASK_STATUS);
                    b.mutable_mgame_task_block()->mutable_mtask_status_block()->set_type(
                        task_status_block::MSG_TASK_STATUS_REQUEST);
                }) },
        { "task claim", [] { LoadingService::RequestForTaskAchieve(12); },
            game(game_block::MSG_GAMESERVER_TASK,
                [](game_block& b) {
                    b.mutable_mgame_task_block()->set_type(game_task_block::MSG_TASK_ACHIEVE);
                    task_achieve_block* leaf = b.mutable_mgame_task_block()->mutable_mtask_achieve_block();
                    leaf->set_type(task_achieve_block::MSG_TASK_ACHIEVE_REQUEST);
                    leaf->set_task_id(12);
                }) },
        { "fragments", [] { LoadingService::RequestForFragmentInfo(); },
            game(game_block::MSG_GAMESERVER_FRAGMENT,
                [](game_block& b) {
                    b.mutable_mgame_fragment_block()->set_type(game_fragment_block::MSG_GAME_FRAGMENT_OVERALL);
                    b.mutable_mgame_fragment_block()->mutable_mgame_fragment_overall_block()->set_type(
                        game_fragment_overall_block::MSG_GAME_FRAGOVERALL_REQUEST);
                }) },
        { "fragment compose with universal fragments", [] { LoadingService::RequestForFragmentComposeInfo(4, true); },
            game(game_block::MSG_GAMESERVER_FRAGMENT,
                [](game_block& b) {
                    b.mutable_mgame_fragment_block()->set_type(game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE);
                    game_fragment_compose_block* leaf
                        = b.mutable_mgame_fragment_block()->mutable_mgame_fragment_compose_block();
                    leaf->set_type(game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_REQUEST);
                    leaf->set_compose_id(4);
                    // The second argument of the call becomes this flag, and the first becomes
                    // compose_id.
                    leaf->set_common_fragment_flag(true);
                }) },
        { "fragment compose: the flag false is still sent",
            [] { LoadingService::RequestForFragmentComposeInfo(5, false); },
            game(game_block::MSG_GAMESERVER_FRAGMENT,
                [](game_block& b) {
                    b.mutable_mgame_fragment_block()->set_type(game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE);
                    game_fragment_compose_block* leaf
                        = b.mutable_mgame_fragment_block()->mutable_mgame_fragment_compose_block();
                    leaf->set_type(game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_REQUEST);
                    leaf->set_compose_id(5);
                    // Set explicitly although false is also what an unset bool reads as. The row
                    // is there to tell a flag that was sent as false from one that was left out.
                    leaf->set_common_fragment_flag(false);
                }) },
    };
}

// --- Equipment and the mall ------------------------------------------------------------------

protocol_block attach(const char* card, std::initializer_list<unsigned> uids)
{
    // Copying an initializer_list copies a view, not its numbers; those last until the end of the
    // full expression that wrote the braces. The filler therefore has to run before this call
    // returns and must not be stored for later. The uids listed are those that should arrive, so
    // rows leave out empty slots themselves. With an empty list the body still exists, because
    // setting the card uid opens it.
    return game(game_block::MSG_GAMESERVER_EQUIPMENT, [card, uids](game_block& b) {
        b.mutable_mgame_equipment_block()->set_type(game_equipment_block::MSG_GAME_EQUIPMENT_ATTACH);
        equipment_attach_block* leaf = b.mutable_mgame_equipment_block()->mutable_mequipment_attach_block();
        leaf->set_type(equipment_attach_block::MSG_ATTACH_REQUEST);
        leaf->mutable_mequipment_attach_request()->set_card_uid(card);
        for (unsigned uid : uids)
            leaf->mutable_mequipment_attach_request()->add_equip_uid(uid);
    });
}

protocol_block equipmentSale(std::initializer_list<unsigned> uids)
{
    return game(game_block::MSG_GAMESERVER_EQUIPMENT, [uids](game_block& b) {
        b.mutable_mgame_equipment_block()->set_type(game_equipment_block::MSG_GAME_EQUIPMENT_SALE);
        equipment_sale_block* leaf = b.mutable_mgame_equipment_block()->mutable_mequipment_sale_block();
        leaf->set_type(equipment_sale_block::MSG_SALE_REQUEST);
        // Opens the body before the loop. With an empty list the loop does nothing, and without
        // this line the expected message would have no body, while the row for a null array
        // requires one.
        leaf->mutable_mequipment_sale_request();
        for (unsigned uid : uids)
            leaf->mutable_mequipment_sale_request()->add_equip_uid(uid);
    });
}

std::vector<Row> equipmentRows()
{
    return {
        { "equipment bag", [] { LoadingService::RequestForEquipmentEnter(); },
            game(game_block::MSG_GAMESERVER_EQUIPMENT,
                [](game_block& b) {
                    b.mutable_mgame_equipment_block()->set_type(game_equipment_block::MSG_GAME_EQUIPMENT_ENTER);
                    b.mutable_mgame_equipment_block()->mutable_mequipment_enter_block()->set_type(
                        equipment_enter_block::MSG_ENTER_REQUEST);
                }) },
        { "attach three",
            [] {
                // The call takes a bare pointer to three uids, one for each slot, and a bare
                // pointer carries no length, so an array passed here needs all three entries even
                // when some slots are empty.
                const unsigned slots[] = { 3, 8, 9 };
                LoadingService::RequestForEquipmentAttach("c1", slots);
            },
            attach("c1", { 3, 8, 9 }) },
        { "attach nothing: the card alone",
            [] {
                // Zero stands for an empty slot and is not sent: three zeros leave the card uid
                // alone in the body.
                const unsigned slots[] = { 0, 0, 0 };
                LoadingService::RequestForEquipmentAttach("c1", slots);
            },
            attach("c1", {}) },
        { "attach the armor slot only",
            [] {
                // The position in the array selects the slot, so the armor uid stands at index 1.
                // The message carries no slot number; the expected list holds just 7, and the gaps
                // around it disappear.
                const unsigned slots[] = { 0, 7, 0 };
                LoadingService::RequestForEquipmentAttach("c2", slots);
            },
            attach("c2", { 7 }) },
        { "attach around an empty slot, in slot order",
            [] {
                // From 30, 0, 4 the message keeps 30 and then 4. The larger number comes first so
                // that a sender ordering by value would be caught, and the zero in the middle
                // shows that an empty slot does not end the scan.
                const unsigned slots[] = { 30, 0, 4 };
                LoadingService::RequestForEquipmentAttach("c2", slots);
            },
            attach("c2", { 30, 4 }) },
        { "attach without slots", [] { LoadingService::RequestForEquipmentAttach(nullptr, nullptr); }, attach("", {}) },
        { "level-up", [] { LoadingService::RequestForEquipmentUpgard(4000000000u); },
            game(game_block::MSG_GAMESERVER_EQUIPMENT,
                [](game_block& b) {
                    b.mutable_mgame_equipment_block()->set_type(game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE);
                    equipment_upgrade_block* leaf
                        = b.mutable_mgame_equipment_block()->mutable_mequipment_upgrade_block();
                    leaf->set_type(equipment_upgrade_block::MSG_UPGRADE_REQUEST);
                    // Larger than 2147483647, the top of a signed 32-bit int. If the uid passed
                    // through such an int on its way it would turn into -294967296, so this row
                    // guards the unsigned type along the whole path.
                    leaf->mutable_mequipment_upgrade_request()->set_equip_uid(4000000000u);
                }) },
        { "sale of twelve, zero and a letter: only 12",
            [] {
                // The sale takes texts and sends numbers. Of the three, 12 is kept, 0 is left out
                // like an empty slot, and x is not a number; neither of the bad entries stops the
                // request.
                LoadingService::RequestForEquipmentSale(arrayOf({ "12", "0", "x" }));
            },
            equipmentSale({ 12 }) },
        { "sale in array order, past empty, negative and oversized texts",
            [] {
                // Traced entry by entry: 7 is kept, the empty text and -3 are skipped, 4294967296
                // is one more than 32 unsigned bits can hold and is skipped instead of wrapping to
                // 0, 4294967295 is the largest value that fits and is kept, and 2 is kept. The
                // entries after the bad ones prove that a refused text does not end the loop.
                LoadingService::RequestForEquipmentSale(arrayOf({ "7", "", "-3", "4294967296", "4294967295", "2" }));
            },
            equipmentSale({ 7, 4294967295u, 2 }) },
        { "sale without an array still sends the body", [] { LoadingService::RequestForEquipmentSale(nullptr); },
            equipmentSale({}) },
        { "level-up cost", [] { LoadingService::RequestForEquipmentUpgradeData(41); },
            game(game_block::MSG_GAMESERVER_EQUIPMENT,
                [](game_block& b) {
                    b.mutable_mgame_equipment_block()->set_type(game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE_DATA);
                    equipment_upgrade_data_block* leaf
                        = b.mutable_mgame_equipment_block()->mutable_mequipment_upgrade_data_block();
                    leaf->set_type(equipment_upgrade_data_block::MSG_UPGRADE_DATA_REQUEST);
                    // Asking for the cost and doing the level-up are separate selectors with
                    // separate leaf types, although both carry just an equip_uid in the body.
                    leaf->mutable_mequipment_upgrade_data_request()->set_equip_uid(41);
                }) },
        { "mall purchase: the item on the leaf, the count in the body",
            [] { LoadingService::RequestForBuyItem(5009, 3); },
            game(game_block::MSG_GAMESERVER_MALL,
                [](game_block& b) {
                    b.mutable_mgame_mall_block()->set_type(game_mall_block::MSG_MALL_BUY);
                    mall_buy_block* leaf = b.mutable_mgame_mall_block()->mutable_mmall_buy_block();
                    leaf->set_type(mall_buy_block::MSG_MALL_BUY_REQUEST);
                    // The two arguments part ways here: the item id 5009 stays on the leaf and the
                    // count 3 goes into the request body.
                    leaf->set_item_id(5009);
                    leaf->mutable_mmall_buy_request()->set_item_num(3);
                }) },
        { "mall", [] { LoadingService::RequestForEnterMall(0, 0); },
            game(game_block::MSG_GAMESERVER_MALL,
                [](game_block& b) {
                    b.mutable_mgame_mall_block()->set_type(game_mall_block::MSG_MALL_ENTER);
                    mall_enter_block* leaf = b.mutable_mgame_mall_block()->mutable_mmall_enter_block();
                    leaf->set_type(mall_enter_block::MSG_MALL_ENTER_REQUEST);
                    // Both zeros are set explicitly, so the plain entry spells out store 0 and
                    // request type 0 instead of leaving the fields unset.
                    leaf->mutable_mmall_enter_request()->set_mall_type(0);
                    leaf->mutable_mmall_enter_request()->set_req_type(0);
                }) },
        { "paid refresh of store 2", [] { LoadingService::RequestForEnterMall(2, 1); },
            game(game_block::MSG_GAMESERVER_MALL,
                [](game_block& b) {
                    b.mutable_mgame_mall_block()->set_type(game_mall_block::MSG_MALL_ENTER);
                    mall_enter_block* leaf = b.mutable_mgame_mall_block()->mutable_mmall_enter_block();
                    leaf->set_type(mall_enter_block::MSG_MALL_ENTER_REQUEST);
                    // The same leaf as the plain entry; a refresh is just another req_type. The
                    // first argument is the store and the second the request type, and the
                    // different values 2 and 1 would reveal a swap.
                    leaf->mutable_mmall_enter_request()->set_mall_type(2);
                    leaf->mutable_mmall_enter_request()->set_req_type(1);
                }) },
        { "store purchase", [] { LoadingService::RequestForEquipmentBuy(3, 5); },
            game(game_block::MSG_GAMESERVER_MALL,
                [](game_block& b) {
                    b.mutable_mgame_mall_block()->set_type(game_mall_block::MSG_MALL_EQUIP_BUY);
                    mall_equip_buy_block* leaf = b.mutable_mgame_mall_block()->mutable_mmall_equip_buy_block();
                    leaf->set_type(mall_equip_buy_block::MSG_MALL_EQUIP_BUY_REQUEST);
                    // The store goes to shop_type and the position to shop_idx, in the order of
                    // the arguments. This purchase names a place in a store, unlike the mall
                    // purchase above, which names an item and a count.
                    leaf->mutable_mmall_equip_buy_request()->set_shop_type(3);
                    leaf->mutable_mmall_equip_buy_request()->set_shop_idx(5);
                }) },
    };
}

// --- Campaign, tower, bosses, PvP and the stage modes ------------------------------

std::vector<Row> fightRows()
{
    // Four local helpers fix the game_block type and open the matching wrapper, so that a row's
    // filler starts one level further down. The inner lambda copies the filler instead of
    // referring to it, so it holds its own callable whatever happens to the parameter.
    auto battle = [](const std::function<void(player_battle_block&)>& fill) {
        return game(game_block::MSG_ENTER_BATTLE, [fill](game_block& b) { fill(*b.mutable_mplayer_battle_block()); });
    };
    auto tower = [](const std::function<void(boss_tower_block&)>& fill) {
        return game(game_block::MSG_BOSS_TOWER, [fill](game_block& b) { fill(*b.mutable_mboss_tower_block()); });
    };
    auto boss = [](const std::function<void(game_boss_block&)>& fill) {
        return game(game_block::MSG_GAMESERVER_BOSS, [fill](game_block& b) { fill(*b.mutable_mgame_boss_block()); });
    };
    auto pvp = [](const std::function<void(game_pvp_block&)>& fill) {
        return game(game_block::MSG_GAMESERVER_PVP, [fill](game_block& b) { fill(*b.mutable_mgame_pvp_block()); });
    };
    return {
        { "chapter list: the wrapper alone", [] { LoadingService::RequestForEnterBattleMainUI(); },
          battle([](player_battle_block& p) { p.set_type(player_battle_block::MSG_BATTLE_MAIN); }) },
        { "chapter entry", [] { LoadingService::RequestForEnterBigBattleUIWithBigBattleID(10001); },
          battle([](player_battle_block& p) {
              p.set_type(player_battle_block::MSG_BATTLE_BIG);
              // The chapter entry has its own leaf with the chapter id on it, whereas the chapter
              // list above ends at the wrapper type and opens no leaf.
              p.mutable_mbigbattle_info_block()->set_type(bigbattle_info_block::MSG_BIGBATTLE_ENTER_REQUEST);
              p.mutable_mbigbattle_info_block()->set_bigid(10001);
          }) },
        { "explore step: chapter first, stage second", [] { LoadingService::RequestForEnterSubBattleUIWithBigBattleID(10002, 7); },
          battle([](player_battle_block& p) {
              p.set_type(player_battle_block::MSG_BATTLE_SUB);
              subbattle_info_block* step = p.mutable_msubbattle_info_block();
              step->set_type(subbattle_info_block::MSG_SUBBATTLE_ENTER_REQUEST);
              // The call takes the chapter first and the stage second, so 10002 belongs in bigid
              // and 7 in subid. Both are plain numbers, and the compiler would not notice an
              // exchange; the values are far enough apart for the comparison to show it.
              step->set_subid(7);
              step->set_bigid(10002);
          }) },
        { "next stage", [] { LoadingService::RequestForEnterNextSUbBattleUIWithSubBattleID(3); },
          battle([](player_battle_block& p) {
              p.set_type(player_battle_block::MSG_BATTLE_SUB_NEXT);
              p.mutable_msubbattle_next_block()->set_type(subbattle_next_block::MSG_SUBBATTLE_NEXT_REQUEST);
              // Moving on to the next stage puts subid in a request body, while the explore step
              // above has it on the leaf.
              p.mutable_msubbattle_next_block()->mutable_msubbattle_next_request()->set_subid(3);
          }) },
        { "tower fight", [] { LoadingService::RequestForFightTowerBossWithBossID(4); },
          tower([](boss_tower_block& t) {
              t.set_type(boss_tower_block::MSG_TOWER_FIGHT);
              t.mutable_mtower_fight_block()->set_type(tower_fight_block::MSG_TOWER_FIGHT_REQUEST);
              // The tower fight spells its field bossid and the tower boss info below spells it
              // boss_id. They are separate fields of separate messages.
              t.mutable_mtower_fight_block()->set_bossid(4);
          }) },
        { "tower boss", [] { LoadingService::RequestForTowerBossInfo(6); },
          tower([](boss_tower_block& t) {
              t.set_type(boss_tower_block::MSG_TOWER_INFO);
              t.mutable_mtower_boss_info_block()->set_type(tower_boss_info_block::MSG_TOWER_BOSS_INFO_REQUEST);
              t.mutable_mtower_boss_info_block()->set_boss_id(6);
          }) },
        { "boss fight", [] { LoadingService::RequestForFightBossWithBossID("b-9", 1); },
          boss([](game_boss_block& g) {
              g.set_type(game_boss_block::MSG_BOSS_FIGHT);
              g.mutable_mboss_fight_block()->set_type(boss_fight_block::MSG_BOSS_FIGHT_REQUEST);
              // Boss uids are texts, unlike the tower's numeric ids; the second argument of the
              // call is sent as mult.
              g.mutable_mboss_fight_block()->set_boss_uid("b-9");
              g.mutable_mboss_fight_block()->set_mult(1);
          }) },
        { "boss fight without a uid", [] { LoadingService::RequestForFightBossWithBossID(nullptr, 3); },
          boss([](game_boss_block& g) {
              g.set_type(game_boss_block::MSG_BOSS_FIGHT);
              g.mutable_mboss_fight_block()->set_type(boss_fight_block::MSG_BOSS_FIGHT_REQUEST);
              // A null uid becomes an empty text and the request still goes out, with mult taken
              // over as usual.
              g.mutable_mboss_fight_block()->set_boss_uid("");
              g.mutable_mboss_fight_block()->set_mult(3);
          }) },
        { "boss search", [] { LoadingService::RequestForSearchBoss(); },
          boss([](game_boss_block& g) {
              g.set_type(game_boss_block::MSG_BOSS_SEARCH);
              g.mutable_mboss_search_block()->set_type(boss_search_block::MSG_BOSS_SEARCH_REQUEST);
          }) },
        { "boss rewards", [] { LoadingService::RequestForGetAllBossReward(); },
          boss([](game_boss_block& g) {
              g.set_type(game_boss_block::MSG_BOSS_GET);
              g.mutable_mboss_get_block()->set_type(boss_get_block::MSG_BOSS_GET_REQUEST);
          }) },
        { "duel: the opponent in the request body", [] { LoadingService::RequestForPVPFightWithPlayer(900003); },
          pvp([](game_pvp_block& g) {
              g.set_type(game_pvp_block::MSG_PVP_FIGHT);
              g.mutable_mpvp_fight_block()->set_type(pvp_fight_block::MSG_PVP_FIGHT_REQUEST);
              // The duel names the opponent as player_id inside the body; the details request
              // below names a player as player_uid on the leaf. The difference in depth is part of
              // what these two rows check.
              g.mutable_mpvp_fight_block()->mutable_mpvp_fight_request()->set_player_id(900003);
          }) },
        { "opponent details: the uid on the leaf", [] { LoadingService::RequestForGetPVPPlayerInfoWithUID(900002); },
          pvp([](game_pvp_block& g) {
              g.set_type(game_pvp_block::MSG_PVP_INFO);
              g.mutable_mpvp_get_info_block()->set_type(pvp_get_info_block::MSG_PVP_GET_INFO_REQUEST);
              g.mutable_mpvp_get_info_block()->set_player_uid(900002);
          }) },
        { "stage fight", [] { LoadingService::RequestForStageFight(2); },
          game(game_block::MSG_GAMESERVER_STAGE,
               [](game_block& b) {
                   // The only stage request in the table, so it opens its wrapper by hand instead
                   // of having a helper like the four above.
                   game_stage_block* stage = b.mutable_mgame_stage_block();
                   stage->set_type(game_stage_block::MSG_GAME_STAGE_FIGHT);
                   stage->mutable_mstage_fight_block()->set_type(stage_fight_block::MSG_STAGE_FIGHT_REQUEST);
                   stage->mutable_mstage_fight_block()->mutable_mstage_fight_request()->set_fight_type(2);
               }) },
    };
}

// Runs the rows one after another in a single fixture, which also shows that a request leaves
// nothing behind that would change the next. A new builder is covered by adding a row to one of
// the tables; no new test is needed.
TEST_F(FeatureRequest, EveryBuilderSendsExactlyItsFields)
{
    std::vector<Row> rows = cardRows();
    // The tables are temporaries held by the braced list, whose elements are const, so the rows
    // are copied rather than moved into the joined list. A new table function must be named here,
    // or its rows are not run.
    for (std::vector<Row> more : { socialRows(), economyRows(), equipmentRows(), fightRows() })
        rows.insert(rows.end(), more.begin(), more.end());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The deferred call runs inside sentBy, which returns the message that went out. The
        // overlay is checked right after it and before settle(), because that is when the player
        // should still be waiting.
        expectSame(sentBy(row.send), row.expected);
        EXPECT_TRUE(loadingShown()) << "behind the loading overlay";
        // ASSERT leaves the test here, while the EXPECT checks let the loop go on. If a request
        // does not settle, the rows after it would start from an unfinished state, and their
        // failures would say nothing about their own messages.
        ASSERT_TRUE(settle());
        EXPECT_FALSE(loadingShown());
    }
}

// Covers the path from typed text to sent request. The accepted texts and the refused ones go
// through the same call and are told apart by what follows: a message carrying the number, or no
// message and a notice.
TEST_F(FeatureRequest, TypedInviteCodeIsSentOnlyWhenItIsAWholeNumberInRange)
{
    struct Case {
        const char* typed;
        int sent; // -1: nothing goes out, a notice shows instead
    };
    // Accepted are plain digits up to 2147483647, the largest signed 32-bit value; zero counts,
    // and 007 is read as 7. Refused are the empty text, signs, spaces on either side and trailing
    // letters. 2147483648 is refused although the field it would go to is unsigned, and the
    // twenty-digit number is too large even for 64 bits, so it would expose a parser that
    // overflows before it compares.
    const std::vector<Case> cases = {
        { "555123", 555123 }, { "0", 0 }, { "007", 7 }, { "2147483647", 2147483647 }, { "", -1 }, { "-5", -1 },
        { "+5", -1 }, { " 12", -1 }, { "12 ", -1 }, { "12a", -1 }, { "2147483648", -1 }, { "99999999999999999999", -1 },
        { "\xef\xbc\x91", -1 }, // a full-width digit one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        // Taken before the call so that the refused branch can compare counts; earlier cases have
        // already left their requests in the list.
        std::size_t before = requests().size();
        // Zero is a valid code, so the test has to be for zero or more; checking for a nonzero
        // value would send that case down the refused branch.
        if (c.sent >= 0) {
            protocol_block sent = sentBy([&c] { LoadingService::AddFriendWithFriendCodeText(c.typed); });
            // The cast keeps EXPECT_EQ from comparing signed with unsigned; it cannot change the
            // value, as this branch has only numbers from zero up.
            EXPECT_EQ(sent.mgame_block().mgame_friend_block().mfriend_add_block().friend_codeid(),
                static_cast<unsigned>(c.sent));
            ASSERT_TRUE(settle());
            expectNoPopBox();
        } else {
            // Called directly and not through sentBy, since there is no message to hand back.
            // Settling before the count is taken gives a request sent by mistake the chance to
            // show up.
            LoadingService::AddFriendWithFriendCodeText(c.typed);
            ASSERT_TRUE(settle());
            EXPECT_EQ(requests().size(), before) << "nothing sent";
            EXPECT_FALSE(loadingShown());
            expectPopBox(textOf("font/gameParse_strings.xml", "parseError"),
                textOf("font/gameParse_strings.xml", "inviteCodeInvalid"), PopBoxTag::kParseNotice);
            // Touches the screen and runs a step once the notice has been checked, because the
            // next case uses the same screen and looks for a notice of its own.
            tapAt({ 5, 5 });
            step();
        }
    }
    // A null text is refused as well, and a refusal must leave the output argument alone. The
    // start value 42 is there to make a write visible; with 0 a parser that cleared the number
    // first would go unnoticed.
    int untouched = 42;
    EXPECT_FALSE(LoadingService::readTypedNumber(nullptr, untouched));
    EXPECT_EQ(untouched, 42);
}

} // namespace
