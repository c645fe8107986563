/*
 * Answers a player's card and equipment requests by checking them against the server tables,
 * changing the player held in m_context and filling the reply. A request is dispatched on its
 * type; a refusal returns a failure with a code, and a success reports the state after the change.
 * Where a request names several cards or pieces, the whole list is checked before anything is
 * changed, so a bad entry at the end can't leave the request half done. Worn equipment is recorded
 * twice, in the card's list and in the piece's cardUid, and attaching keeps the two in step.
 */
#include "CardReplies.h"

#include "GameContent.h"
#include "RecordFill.h"
#include "ServerTables.h"
#include "WorldState.h"

#include "game_block.pb.h"

#include <algorithm>
#include <set>

namespace testserver {

namespace pb = google::protobuf;

namespace {

// Refusal codes for Outcome::failure. The code depends on the request as well as the cause: too
// little cash is kCashShort when feeding a card, kLackCash when composing and kUpgradeCash when
// upgrading equipment.
constexpr std::uint32_t kProtocol = 901;
constexpr std::uint32_t kCashShort = 953;
constexpr std::uint32_t kTroopNoExist = 1501;
constexpr std::uint32_t kTroopOver = 1502;
constexpr std::uint32_t kTroopRepeat = 1503;
constexpr std::uint32_t kTrainLevelMax = 1505;
constexpr std::uint32_t kSaleNoExist = 1508;
constexpr std::uint32_t kAnnexNoExist = 1509;
constexpr std::uint32_t kAnnexMax = 1510;
constexpr std::uint32_t kTroopZero = 1511;
constexpr std::uint32_t kSaleCannot = 1512;
constexpr std::uint32_t kEnlargeMax = 1514;
constexpr std::uint32_t kComposeNoExist = 1515;
constexpr std::uint32_t kComposeLevel = 1516;
constexpr std::uint32_t kLackCash = 1517;
constexpr std::uint32_t kLackCoin = 1518;
constexpr std::uint32_t kAnnexBan = 1519;
constexpr std::uint32_t kComposeInUse = 1520;
constexpr std::uint32_t kLackSoul = 1701;
constexpr std::uint32_t kCardNoExist = 2700;
constexpr std::uint32_t kEquipmentNoExist = 2701;
constexpr std::uint32_t kUpgradeCash = 2702;
constexpr std::uint32_t kUpgradeEnough = 2703;
constexpr std::uint32_t kUpgradeMaxLevel = 2704;
constexpr std::uint32_t kUpgradeLimit = 2705;
constexpr std::uint32_t kSaleAttached = 2706;
constexpr std::uint32_t kAttachAgain = 2707;

constexpr int kMaxAnnex = 10;
constexpr int kCardLimit = 200;
constexpr int kEnlargeStep = 5;
constexpr std::uint32_t kEnlargeSoul = 10;
constexpr int kComposeLevelNeeded = 5;

// Splits a comma-separated list and drops empty pieces, so "a,,b," gives a and b, and an empty
// text gives an empty list. After a trailing comma, start equals text.size(), which find and
// substr both accept; the last piece is then empty and the loop ends.
std::vector<std::string> splitTroop(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!piece.empty())
            pieces.push_back(piece);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return pieces;
}

// Guards the requests that use up cards: sale, feeding and composing each refuse a card that is
// still in the troop, so the troop doesn't end up naming a card removed by them.
bool inTroop(const Player& player, const std::string& uid)
{
    return std::find(player.troop.begin(), player.troop.end(), uid) != player.troop.end();
}

// Compares the size of a set built from the list with the size of the list, so one repeat makes
// the set smaller. It takes both a vector and a protobuf repeated field, whose size() is an int,
// hence the cast. An empty list counts as distinct; callers that need at least one entry test for
// that themselves.
template <typename Cards>
bool distinct(const Cards& uids)
{
    std::set<std::string> seen(uids.begin(), uids.end());
    return seen.size() == static_cast<std::size_t>(uids.size());
}

// Appends every card the player owns, not just the changed ones. Call it after cards have been
// added or removed, or the reply will show the old collection.
void fillCollection(pb::RepeatedPtrField<pb::card_info_block>& list, const Player& player)
{
    for (const auto& entry : player.cards)
        fill::card(*list.Add(), entry.second);
}

// Appends the stone cost as one item entry. A cost of zero or less adds no entry, so the list
// stays empty instead of naming an item with count 0.
void fillUpgradeCost(pb::RepeatedPtrField<pb::item_block>& list, int stones)
{
    if (stones <= 0)
        return;
    auto* item = list.Add();
    item->set_item_id(5015);
    item->set_item_num(static_cast<std::uint32_t>(stones));
}

}  // namespace

// Handles one card request. Every case returns by itself, so a type without a case drops out of
// the switch to the kProtocol failure at the end.
Outcome CardReplies::cards(const pb::game_card_block& request, pb::game_card_block& reply)
{
    World& world = m_context.world;
    Player& player = m_context.player;
    const ServerTables& tables = m_context.tables;
    const GameContent& content = m_context.content;
    std::uint32_t now = m_context.now;
    reply.set_type(request.type());

    switch (request.type()) {
    case pb::game_card_block::MSG_CARD_TROOP: {
        const pb::card_troop_block::card_troop_request& troop = request.mcard_troop_block().mcard_troop_request();
        std::vector<std::string> uids = splitTroop(troop.troop());
        if (uids.empty())
            return Outcome::failure(kTroopZero);
        if (uids.size() > 6)
            return Outcome::failure(kTroopOver);
        if (!distinct(uids))
            return Outcome::failure(kTroopRepeat);
        // Sums the cost of the troop while checking that each card is owned. A card whose type has
        // no table row adds nothing. With costs 5, 7 and 9 the sum is 21, which is accepted when
        // costMax is 21 and refused when it is 20.
        int cost = 0;
        for (const std::string& uid : uids) {
            auto card = player.cards.find(uid);
            if (card == player.cards.end())
                return Outcome::failure(kTroopNoExist);
            if (const ServerTables::CardType* row = tables.card(card->second.type))
                cost += row->cost;
        }
        if (cost > player.costMax)
            return Outcome::failure(kTroopOver);
        // The icon card has to be one of the troop's own cards; owning it is not enough.
        if (std::find(uids.begin(), uids.end(), troop.iconid()) == uids.end())
            return Outcome::failure(kTroopNoExist);
        // The stored troop is the split list, while the reply echoes the text as it was sent, so
        // empty pieces vanish from the first but not from the second.
        player.troop = uids;
        player.iconCard = troop.iconid();
        auto* out = reply.mutable_mcard_troop_block();
        out->set_type(pb::card_troop_block::MSG_TROOP_SUCCESS);
        out->mutable_mcard_troop_success()->set_troop(troop.troop());
        out->mutable_mcard_troop_success()->set_iconid(troop.iconid());
        return Outcome::success();
    }
    case pb::game_card_block::MSG_CARD_SALE: {
        const auto& sold = request.mcard_sale_block().mcard_sale_request().sale_card();
        if (sold.empty() || !distinct(sold))
            return Outcome::failure(kSaleNoExist);
        // The first pass checks every card and adds up the price, and the second removes the
        // cards. They can't be merged: the price needs the card's level and type, which are gone
        // once it is removed, and a refusal halfway would lose the cards already taken.
        std::uint32_t price = 0;
        for (const std::string& uid : sold) {
            auto card = player.cards.find(uid);
            if (card == player.cards.end())
                return Outcome::failure(kSaleNoExist);
            if (inTroop(player, uid))
                return Outcome::failure(kSaleCannot);
            const ServerTables::CardType* row = tables.card(card->second.type);
            // The price has a part for the level and a part for the type; a type without a table
            // row is sold for the level part alone.
            price += static_cast<std::uint32_t>(tables.soldPrice(card->second.level) + (row ? row->salePrice : 0));
        }
        for (const std::string& uid : sold)
            rules::removeCard(player, uid);
        player.cash += price;
        auto* out = reply.mutable_mcard_sale_block();
        out->set_type(pb::card_sale_block::MSG_SALE_SUCCESS);
        fillCollection(*out->mutable_mcard_sale_success()->mutable_mcard_info_block(), player);
        out->mutable_mcard_sale_success()->set_cash(player.cash);
        return Outcome::success();
    }
    case pb::game_card_block::MSG_CARD_ANNEX: {
        const pb::card_annex_block& annex = request.mcard_annex_block();
        const auto& materials = annex.mcard_annex_request().annex_card();
        auto main = player.cards.find(annex.card_uid());
        if (main == player.cards.end() || materials.empty())
            return Outcome::failure(kAnnexNoExist);
        if (materials.size() > kMaxAnnex)
            return Outcome::failure(kAnnexMax);
        if (!distinct(materials))
            return Outcome::failure(kAnnexNoExist);
        if (main->second.level >= main->second.levelMax)
            return Outcome::failure(kTrainLevelMax);
        // Checks all materials and sums their cost before any cash is taken. The card being fed is
        // refused as its own material, so the removal loop below never removes the entry that fed
        // refers to.
        std::uint32_t cost = 0;
        for (const std::string& uid : materials) {
            auto card = player.cards.find(uid);
            if (card == player.cards.end() || uid == annex.card_uid())
                return Outcome::failure(kAnnexNoExist);
            if (inTroop(player, uid))
                return Outcome::failure(kAnnexBan);
            cost += static_cast<std::uint32_t>(tables.feedCost(card->second.level));
        }
        if (player.cash < cost)
            return Outcome::failure(kCashShort);
        player.cash -= cost;
        OwnedCard& fed = main->second;
        const ServerTables::CardType* fedRow = tables.card(fed.type);
        for (const std::string& uid : materials) {
            // The lookup finds an existing card, since the loop above checked each uid. The
            // reference points into player.cards, so everything needed from the material must be
            // read before removeCard at the end of the pass.
            const OwnedCard& material = player.cards[uid];
            auto skill = tables.skillMaterials().find(material.type);
            bool trains = skill != tables.skillMaterials().end();
            // Experience is 100 per material level, plus 200 for a type listed in skillMaterials:
            // a level 4 material gives 400, or 600 if listed.
            fed.exp += 100 * material.level + (trains ? 200 : 0);
            // The skill rises by one per matching material, and only when the value listed for the
            // material equals the element of the fed card. It stops at 5, so two matches at skill
            // 4 give 5; the second still adds its experience.
            if (trains && fedRow && skill->second == fedRow->element)
                fed.skillLevel = std::min(5, fed.skillLevel + 1);
            rules::removeCard(player, uid);
        }
        // Levels are settled once, after the experience of all materials is in, and noteSeen then
        // gets the card as it ends up.
        rules::settleLevel(fed, tables);
        rules::noteSeen(player, tables, fed);
        auto* out = reply.mutable_mcard_annex_block();
        out->set_type(pb::card_annex_block::MSG_ANNEX_SUCCESS);
        out->set_card_uid(annex.card_uid());
        fillCollection(*out->mutable_mcard_annex_success()->mutable_mcard_info_block(), player);
        out->mutable_mcard_annex_success()->set_cash(player.cash);
        return Outcome::success();
    }
    case pb::game_card_block::MSG_CARD_ENLARGE: {
        // The limit is tested before payment, so a player who is already there isn't charged. From
        // 195 one more step is allowed and gives 200; at 200 the request is refused.
        if (player.cardMax >= kCardLimit)
            return Outcome::failure(kEnlargeMax);
        if (!rules::pay(player, 5003, kEnlargeSoul))
            return Outcome::failure(kLackSoul);
        player.cardMax += kEnlargeStep;
        auto* out = reply.mutable_mcard_enlarge_block();
        out->set_type(pb::card_enlarge_block::MSG_ENLARGE_SUCCESS);
        out->mutable_mcard_enlarge_success()->set_soul(player.soul);
        out->mutable_mcard_enlarge_success()->set_card_max(static_cast<std::uint32_t>(player.cardMax));
        return Outcome::success();
    }
    case pb::game_card_block::MSG_CARD_TROOP_ENTER: {
        auto* out = reply.mutable_mcard_troop_enter_block();
        out->set_type(pb::card_troop_enter_block::MSG_TROOP_ENTER_SUCCESS);
        out->mutable_mcard_troop_enter_success()->set_cost_max(static_cast<std::uint32_t>(player.costMax));
        return Outcome::success();
    }
    case pb::game_card_block::MSG_CARD_COMPOSE: {
        const pb::card_compose_block& compose = request.mcard_compose_block();
        auto* out = reply.mutable_mcard_compose_block();
        // The enter type only lists the formulas and changes nothing. Any other type is handled as
        // a request to compose.
        if (compose.type() == pb::card_compose_block::MSG_COMPOSE_ENTER) {
            out->set_type(pb::card_compose_block::MSG_COMPOSE_ENTER);
            auto* list = out->mutable_mcard_compose_enter();
            for (const GameContent::CardFormula& formula : content.cardFormulas()) {
                auto* entry = list->add_mcard_compose_fig_block();
                entry->set_compose_type(static_cast<std::uint32_t>(formula.id));
                std::string sources;
                // Joins the source types with commas, so sources 11, 11 and 12 become "11,11,12".
                // The order matters, because a compose request has to send its cards in the same
                // order.
                for (int type : formula.sources)
                    sources += (sources.empty() ? "" : ",") + std::to_string(type);
                entry->set_src_cards(sources);
                entry->set_des_card(static_cast<std::uint32_t>(formula.result));
                entry->set_cost_cash(static_cast<std::uint32_t>(formula.cash));
                entry->set_cost_coin(static_cast<std::uint32_t>(formula.coin));
            }
            return Outcome::success();
        }
        const auto& body = compose.mcard_compose_request();
        auto formula = std::find_if(content.cardFormulas().begin(), content.cardFormulas().end(),
                                    [&](const GameContent::CardFormula& f) { return f.id == static_cast<int>(body.compose_id()); });
        // The list must have one card per source and no repeats. Without the repeat test, one card
        // could fill both slots of a formula that takes the same type twice.
        if (formula == content.cardFormulas().end() || static_cast<std::size_t>(body.card_list_size()) != formula->sources.size()
            || !distinct(body.card_list()))
            return Outcome::failure(kComposeNoExist);
        // Cards are matched by position: the card in slot 0 must have the type of the first
        // source, and so on. The right cards in another order are refused with kComposeNoExist.
        for (int slot = 0; slot < body.card_list_size(); ++slot) {
            auto card = player.cards.find(body.card_list(slot));
            if (card == player.cards.end() || card->second.type != formula->sources[static_cast<std::size_t>(slot)])
                return Outcome::failure(kComposeNoExist);
            if (inTroop(player, card->first))
                return Outcome::failure(kComposeInUse);
            if (card->second.level < kComposeLevelNeeded)
                return Outcome::failure(kComposeLevel);
        }
        // Both balances are checked before either is reduced. They are unsigned, so subtracting
        // more than is there would wrap round to a huge amount.
        if (player.cash < static_cast<std::uint32_t>(formula->cash))
            return Outcome::failure(kLackCash);
        if (player.coin < static_cast<std::uint32_t>(formula->coin))
            return Outcome::failure(kLackCoin);
        player.cash -= static_cast<std::uint32_t>(formula->cash);
        player.coin -= static_cast<std::uint32_t>(formula->coin);
        for (const std::string& uid : body.card_list())
            rules::removeCard(player, uid);
        // Read before addCard, so the flag tells whether the type was known before this card
        // arrived, whatever adding it records.
        bool known = player.seenTypes.count(formula->result) != 0;
        OwnedCard& made = rules::addCard(world, player, tables, formula->result, 1, now);
        out->set_type(pb::card_compose_block::MSG_COMPOSE_SUCCESS);
        auto* success = out->mutable_mcard_compose_success();
        fillCollection(*success->mutable_mcard_info_block(), player);
        success->set_cash(player.cash);
        success->set_coin(player.coin);
        fill::gainedCard(*success->mutable_mcard_result_block(), made, known);
        return Outcome::success();
    }
    }
    return Outcome::failure(kProtocol);
}

// Builds one digit per card type, in the order of cardTypeIds: 0 for a type not in seenTypes,
// otherwise its stored value capped at 3. For four types where the second has 1 and the fourth has
// 5, the text is "0103". The digits carry no type ids, so a reader must use the same order. The
// cap also keeps larger values to a single character.
void CardReplies::illustration(pb::card_illustration_block& reply)
{
    std::string digits;
    for (int type : m_context.tables.cardTypeIds()) {
        auto seen = m_context.player.seenTypes.find(type);
        digits.push_back(static_cast<char>('0' + (seen == m_context.player.seenTypes.end() ? 0 : std::min(3, seen->second))));
    }
    reply.set_illustration(digits);
}

// Handles one equipment request, with the same dispatch as cards: a type without a case ends in
// kProtocol.
Outcome CardReplies::equipment(const pb::game_equipment_block& request, pb::game_equipment_block& reply)
{
    Player& player = m_context.player;
    const ServerTables& tables = m_context.tables;
    reply.set_type(request.type());
    // Upgrade limit from the player's level, with integer division: level 9 gives 1 and level 25
    // gives 3. A piece must be below the limit to be upgraded, so at player level 25 a piece can
    // go from 2 to 3 but no further.
    int levelCap = 1 + player.level / 10;

    switch (request.type()) {
    case pb::game_equipment_block::MSG_GAME_EQUIPMENT_ENTER: {
        auto* out = reply.mutable_mequipment_enter_block();
        out->set_type(pb::equipment_enter_block::MSG_ENTER_SUCCESS);
        out->mutable_mequipment_enter_success()->set_equip_now_num(static_cast<std::uint32_t>(player.equipment.size()));
        out->mutable_mequipment_enter_success()->set_equip_max_num(static_cast<std::uint32_t>(player.equipmentMax));
        return Outcome::success();
    }
    case pb::game_equipment_block::MSG_GAME_EQUIPMENT_ATTACH: {
        // The request holds the card's complete new set, not an addition to it. An empty list
        // passes the checks and takes everything off the card.
        const auto& attach = request.mequipment_attach_block().mequipment_attach_request();
        auto card = player.cards.find(attach.card_uid());
        if (card == player.cards.end())
            return Outcome::failure(kCardNoExist);
        if (attach.equip_uid_size() > 3)
            return Outcome::failure(kAttachAgain);
        // Allows one piece of each kind. This also catches a uid sent twice, since the same piece
        // brings the same kind again.
        std::set<int> kinds;
        for (std::uint32_t uid : attach.equip_uid()) {
            auto piece = player.equipment.find(uid);
            if (piece == player.equipment.end())
                return Outcome::failure(kEquipmentNoExist);
            const ServerTables::EquipmentType* row = tables.equipment(piece->second.type);
            if (!row || !kinds.insert(row->kind).second)
                return Outcome::failure(kAttachAgain);
            // A piece left on a card that is gone is free again.
            const std::string& wearer = piece->second.cardUid;
            // A piece worn by another card the player still owns is refused; one already on this
            // card may be sent again.
            if (!wearer.empty() && wearer != attach.card_uid() && player.cards.count(wearer))
                return Outcome::failure(kAttachAgain);
        }
        // Old pieces are released before the new ones are marked. A piece in both sets is cleared
        // here and marked again below; in the reverse order it would stay in the card's list but
        // lose its cardUid.
        for (std::uint32_t uid : card->second.equipment) {
            auto piece = player.equipment.find(uid);
            if (piece != player.equipment.end())
                piece->second.cardUid.clear();
        }
        card->second.equipment.assign(attach.equip_uid().begin(), attach.equip_uid().end());
        // Each uid was found above, so operator[] doesn't create a new piece here.
        for (std::uint32_t uid : card->second.equipment)
            player.equipment[uid].cardUid = attach.card_uid();
        auto* out = reply.mutable_mequipment_attach_block();
        out->set_type(pb::equipment_attach_block::MSG_ATTACH_SUCCESS);
        auto* success = out->mutable_mequipment_attach_success();
        success->set_card_uid(attach.card_uid());
        for (std::uint32_t uid : card->second.equipment)
            success->add_equip_uid(uid);
        return Outcome::success();
    }
    case pb::game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE:
    case pb::game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE_DATA: {
        // The upgrade and the query for its cost share the lookup and the top-level check, and
        // differ only in which block holds the uid. The query returns before the player's limit,
        // cash and stones are tested, so it can quote a cost the player can't meet yet.
        bool upgrade = request.type() == pb::game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE;
        std::uint32_t uid = upgrade ? request.mequipment_upgrade_block().mequipment_upgrade_request().equip_uid()
                                    : request.mequipment_upgrade_data_block().mequipment_upgrade_data_request().equip_uid();
        auto piece = player.equipment.find(uid);
        if (piece == player.equipment.end())
            return Outcome::failure(kEquipmentNoExist);
        const ServerTables::EquipmentType* row = tables.equipment(piece->second.type);
        int rare = row ? row->rare : 1;
        // A copy, not a reference: the cost taken below is the cost at the old level, while the
        // next cost is worked out from the piece after its level has gone up.
        int level = piece->second.level;
        if (level >= tables.maxEquipmentLevel())
            return Outcome::failure(kUpgradeMaxLevel);
        if (!upgrade) {
            auto* out = reply.mutable_mequipment_upgrade_data_block();
            out->set_type(pb::equipment_upgrade_data_block::MSG_UPGRADE_DATA_SUCCESS);
            auto* success = out->mutable_mequipment_upgrade_data_success();
            success->set_equip_uid(uid);
            success->set_cash(upgradeCash(rare, level));
            fillUpgradeCost(*success->mutable_mitem_block(), upgradeStones(level));
            return Outcome::success();
        }
        if (level >= levelCap)
            return Outcome::failure(kUpgradeLimit);
        // Cash and stones are both checked before either is taken, so a lack of stones doesn't
        // cost the player cash.
        if (player.cash < upgradeCash(rare, level))
            return Outcome::failure(kUpgradeCash);
        if (rules::itemCount(player, 5015) < upgradeStones(level))
            return Outcome::failure(kUpgradeEnough);
        player.cash -= upgradeCash(rare, level);
        rules::takeItem(player, 5015, upgradeStones(level));
        ++piece->second.level;
        auto* out = reply.mutable_mequipment_upgrade_block();
        out->set_type(pb::equipment_upgrade_block::MSG_UPGRADE_SUCCESS);
        auto* success = out->mutable_mequipment_upgrade_success();
        fill::equipment(*success->mutable_meuipment_info_block(), piece->second);
        success->set_cash(player.cash);
        fill::holdings(*success->mutable_mitem_block(), player, { 5015 });
        // At the top level there is no next step, so the reply gives a next cash of 0 and no next
        // item.
        bool top = piece->second.level >= tables.maxEquipmentLevel();
        success->set_next_cash(top ? 0 : upgradeCash(rare, piece->second.level));
        if (!top)
            fillUpgradeCost(*success->mutable_mnext_item_block(), upgradeStones(piece->second.level));
        return Outcome::success();
    }
    case pb::game_equipment_block::MSG_GAME_EQUIPMENT_SALE: {
        const auto& sold = request.mequipment_sale_block().mequipment_sale_request().equip_uid();
        if (sold.empty())
            return Outcome::failure(kEquipmentNoExist);
        // The set both detects repeats, by being smaller than the list, and serves as the list to
        // sell, in ascending uid order.
        std::set<std::uint32_t> uids(sold.begin(), sold.end());
        if (uids.size() != static_cast<std::size_t>(sold.size()))
            return Outcome::failure(kEquipmentNoExist);
        for (std::uint32_t uid : uids) {
            auto piece = player.equipment.find(uid);
            if (piece == player.equipment.end())
                return Outcome::failure(kEquipmentNoExist);
            // A piece left on a card that is gone may be sold.
            if (!piece->second.cardUid.empty() && player.cards.count(piece->second.cardUid))
                return Outcome::failure(kSaleAttached);
        }
        // Collects the items whose holdings the reply must report. Item 5015 is in from the start,
        // so its count is sent even when no piece yields anything.
        std::set<int> changed = { 5015 };
        for (std::uint32_t uid : uids) {
            // The reference points into player.equipment, so the erase has to stay the last step
            // for each piece.
            const OwnedEquipment& piece = player.equipment[uid];
            const ServerTables::EquipmentType* row = tables.equipment(piece.type);
            int rare = row ? row->rare : 1;
            // A piece without a table row is looked up as kind 1 and rare 1. If there is no yield
            // for the combination, the piece still brings its cash.
            if (const ServerTables::SaleYield* yield = tables.equipmentSale(row ? row->kind : 1, rare, piece.level)) {
                rules::addItem(player, 5015, yield->stones);
                for (const auto& [item, count] : yield->items) {
                    rules::receive(player, item, static_cast<std::uint32_t>(count));
                    changed.insert(item);
                }
            }
            // Cash is 50 times rare times level: a piece of rare 3 at level 4 brings 600.
            player.cash += static_cast<std::uint32_t>(50 * rare * piece.level);
            player.equipment.erase(uid);
        }
        auto* out = reply.mutable_mequipment_sale_block();
        out->set_type(pb::equipment_sale_block::MSG_SALE_SUCCESS);
        auto* success = out->mutable_mequipment_sale_success();
        // The reply lists all pieces that remain, not the ones sold, so it must be filled after
        // the erasing loop.
        for (const auto& entry : player.equipment)
            fill::equipment(*success->add_meuipment_info_block(), entry.second);
        success->set_cash(player.cash);
        fill::holdings(*success->mutable_mitem_block(), player, std::vector<int>(changed.begin(), changed.end()));
        return Outcome::success();
    }
    }
    return Outcome::failure(kProtocol);
}

}  // namespace testserver
