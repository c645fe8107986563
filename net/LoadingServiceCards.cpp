/*
 * Builds and sends the card requests; the methods here return nothing, so an answer has to arrive
 * by another route. All but the illustration request open a MSG_GAMESERVER_CARDLIST envelope, pick
 * a kind for the card block through withType, and then set the type of the leaf block under it.
 * The kind at one level has to name the block filled at the next, so constant and mutable_ call
 * change together. No state is shared between the methods: the envelope lives for one call. Null
 * texts and arrays turn into empty fields, and the request still goes out.
 */
#include "net/LoadingService.h"

#include "net/RequestEnvelope.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"

using google::protobuf::card_annex_block;
using google::protobuf::card_compose_block;
using google::protobuf::card_enlarge_block;
using google::protobuf::card_sale_block;
using google::protobuf::card_troop_block;
using google::protobuf::card_troop_enter_block;
using google::protobuf::game_block;
using google::protobuf::game_card_block;

namespace {

// Each text of the array, first to last; a null array adds nothing.
void addTexts(const plat::Array* texts, google::protobuf::RepeatedPtrField<std::string>* list)
{
    if (!texts)
        return;
    for (const plat::RefPtr<plat::Object>& object : *texts) {
        // The array holds general objects, so an element that is null or not a String fails the
        // cast and is skipped without stopping the loop: two Strings with a null between them add
        // 2 entries. Empty and repeated texts are kept.
        if (auto* text = dynamic_cast<plat::String*>(object.get()))
            list->Add(std::string(text->getString()));
    }
}

} // namespace

void LoadingService::RequestForIllustration()
{
    // The game_block alone: the catalogue has no block of its own in a request.
    RequestEnvelope::game(game_block::MSG_ENTER_ILLUSTRATION).send();
}

void LoadingService::RequestForTroopCard(const char* troop, const char* leader)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_CARDLIST);
    card_troop_block* leaf = withType(request.game().mutable_mgame_card_block(), game_card_block::MSG_CARD_TROOP)
                                 ->mutable_mcard_troop_block();
    leaf->set_type(card_troop_block::MSG_TROOP_REQUEST);
    card_troop_block::card_troop_request* body = leaf->mutable_mcard_troop_request();
    // A protobuf string setter cannot take a null pointer, so null is turned into an empty text
    // first.
    body->set_troop(troop ? troop : "");
    body->set_iconid(leader ? leader : "");
    request.send();
}

void LoadingService::RequestForSaleCardWithCards(plat::Array* cardUids)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_CARDLIST);
    card_sale_block* leaf = withType(request.game().mutable_mgame_card_block(), game_card_block::MSG_CARD_SALE)
                                ->mutable_mcard_sale_block();
    leaf->set_type(card_sale_block::MSG_SALE_REQUEST);
    // Asking for the mutable request creates it even when the array is null, so the server then
    // gets a sale request with an empty list.
    addTexts(cardUids, leaf->mutable_mcard_sale_request()->mutable_sale_card());
    request.send();
}

void LoadingService::RequestForAnnexCard(plat::String* mainCardUid, plat::Array* cardUids)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_CARDLIST);
    card_annex_block* leaf = withType(request.game().mutable_mgame_card_block(), game_card_block::MSG_CARD_ANNEX)
                                 ->mutable_mcard_annex_block();
    leaf->set_type(card_annex_block::MSG_ANNEX_REQUEST);
    // The main card's uid sits on the annex block itself, while the uids of the array go into the
    // request nested in it.
    leaf->set_card_uid(mainCardUid ? mainCardUid->getString() : std::string());
    addTexts(cardUids, leaf->mutable_mcard_annex_request()->mutable_annex_card());
    request.send();
}

void LoadingService::RequestForEnlargeCardMax()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_CARDLIST);
    withType(request.game().mutable_mgame_card_block(), game_card_block::MSG_CARD_ENLARGE)
        ->mutable_mcard_enlarge_block()
        ->set_type(card_enlarge_block::MSG_ENLARGE_REQUEST);
    request.send();
}

void LoadingService::RequestForEnterTroopCard()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_CARDLIST);
    withType(request.game().mutable_mgame_card_block(), game_card_block::MSG_CARD_TROOP_ENTER)
        ->mutable_mcard_troop_enter_block()
        ->set_type(card_troop_enter_block::MSG_TROOP_ENTER_REQUEST);
    request.send();
}

void LoadingService::RequestForEnterComposeCard()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_CARDLIST);
    // The kind is the same as for the compose request itself; only the leaf type,
    // MSG_COMPOSE_ENTER here, tells the two apart.
    withType(request.game().mutable_mgame_card_block(), game_card_block::MSG_CARD_COMPOSE)
        ->mutable_mcard_compose_block()
        ->set_type(card_compose_block::MSG_COMPOSE_ENTER);
    request.send();
}

void LoadingService::RequestForComposeCardWithFormulaID(int formulaId, plat::Array* cardUids)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_CARDLIST);
    card_compose_block* leaf = withType(request.game().mutable_mgame_card_block(), game_card_block::MSG_CARD_COMPOSE)
                                   ->mutable_mcard_compose_block();
    leaf->set_type(card_compose_block::MSG_COMPOSE_REQUEST);
    card_compose_block::card_compose_request* body = leaf->mutable_mcard_compose_request();
    // The cast does no range check: 7 goes out as 7, but -1 would go out as 4294967295.
    body->set_compose_id(static_cast<unsigned>(formulaId));
    addTexts(cardUids, body->mutable_card_list());
    request.send();
}
