/*
 * Handles what a player draws, uses, buys, claims and composes, changing the Player in the context
 * and reporting the new holdings in a protobuf reply. Raffle draws, store purchases and fragment
 * composing test their refusals before anything is taken, so that a failed request needs no
 * refund. Goods then go to cards, equipment, fragments or plain items according to the kind of
 * prize or the range of the item id. Stores and raffles keep daily state on the player, which is
 * renewed when a request first touches it on a new day, not by a timer.
 */
#include "EconomyReplies.h"

#include "GameContent.h"
#include "RecordFill.h"
#include "ServerClock.h"
#include "ServerTables.h"
#include "WorldState.h"

#include "game_block.pb.h"

#include <algorithm>
#include <set>

namespace testserver {

namespace pb = google::protobuf;

namespace {

// Refusal codes carried by a failed Outcome.
constexpr std::uint32_t kNotOpen = 1;
constexpr std::uint32_t kProtocol = 901;
constexpr std::uint32_t kEnlargeLack = 1513;
constexpr std::uint32_t kEnlargeMax = 1514;
constexpr std::uint32_t kLackCoin = 1700;
constexpr std::uint32_t kLackSoul = 1701;
constexpr std::uint32_t kLackSoulLampPlus = 1702;
constexpr std::uint32_t kRaffleCardFull = 1703;
constexpr std::uint32_t kRaffleTimes = 1704;
constexpr std::uint32_t kRaffleEquipmentFull = 1705;
constexpr std::uint32_t kLackBody = 2000;
constexpr std::uint32_t kLackFight = 2001;
constexpr std::uint32_t kFullBody = 2002;
constexpr std::uint32_t kFullFight = 2003;
constexpr std::uint32_t kTaskNone = 2401;
constexpr std::uint32_t kTaskNoExist = 2402;
constexpr std::uint32_t kTaskAchieved = 2403;
constexpr std::uint32_t kFragmentShort = 2601;
constexpr std::uint32_t kShopTimes = 2801;
constexpr std::uint32_t kShopSoul = 2802;
constexpr std::uint32_t kMallNoData = 2805;
constexpr std::uint32_t kMallItemOut = 2806;
constexpr std::uint32_t kMallPriceShort = 2807;
constexpr std::uint32_t kShopEquipmentFull = 2808;

// The card limit from which scrolls (item 5014) are refused.
constexpr int kCardLimit = 200;

// Turns the item id of the missing currency into the matching refusal. Ids without a case of their
// own are reported as a lack of soul.
std::uint32_t lackCode(int currency)
{
    switch (currency) {
    case 5002:
        return kLackCoin;
    case 5005:
        return kLackSoulLampPlus;
    case 5999:
        // No key for the chest: no draws left.
        return kRaffleTimes;
    default:
        return kLackSoul;
    }
}

// Each goal compares a current value of the player with the target, and going beyond the target
// counts as well. The card goal looks at the cards held now, so it can cease to be met when cards
// leave the collection.
bool achieved(const Player& player, const GameContent::Task& task)
{
    switch (task.goal) {
    case GameContent::Goal::Explore:
        return player.exploreSteps >= task.target;
    case GameContent::Goal::Cards:
        return static_cast<int>(player.cards.size()) >= task.target;
    case GameContent::Goal::PvpWins:
        return player.victories >= task.target;
    case GameContent::Goal::TowerFloor:
        return player.towerFloor >= task.target;
    }
    return false;
}

// Tasks are worked through in the order of the content: the first one not in tasksDone is current,
// and null means that all are done. The pointer leads into the content's own list, and task()
// relies on that when it compares addresses.
const GameContent::Task* currentTask(const Player& player, const GameContent& content)
{
    for (const GameContent::Task& task : content.tasks()) {
        if (!player.tasksDone.count(task.id))
            return &task;
    }
    return nullptr;
}

void fillFragments(pb::RepeatedPtrField<pb::fragment_info_block>& list, const Player& player, const GameContent& content)
{
    // Entries with a count of 0 occur, since composing reads and writes counts through operator[];
    // they are left out, as are ids the content does not define.
    for (const auto& [id, count] : player.fragments) {
        const GameContent::Fragment* fragment = content.fragment(id);
        if (fragment && count > 0)
            fill::fragment(*list.Add(), *fragment, count);
    }
}

// The fragment records a store's goods need: each fragment on offer, with
// the count the player owns (0 for none), then the other owned fragments.
void fillStoreFragments(pb::RepeatedPtrField<pb::fragment_info_block>& list, const Player& player,
                        const GameContent& content, const GameContent::Store& store)
{
    std::set<int> offered;
    for (const GameContent::Offer& offer : store.offers) {
        const GameContent::Fragment* fragment = content.fragment(offer.itemId);
        // The failed insert filters out a fragment that several slots offer, so it is listed once.
        // Offers of other goods have no fragment record and are passed over.
        if (!fragment || !offered.insert(fragment->id).second)
            continue;
        const auto owned = player.fragments.find(fragment->id);
        fill::fragment(*list.Add(), *fragment, owned == player.fragments.end() ? 0 : owned->second);
    }
    for (const auto& [id, count] : player.fragments) {
        const GameContent::Fragment* fragment = content.fragment(id);
        if (fragment && count > 0 && !offered.count(id))
            fill::fragment(*list.Add(), *fragment, count);
    }
}

// The store's goods come back every day at its restock time.
StoreState& storeOf(Player& player, const GameContent::Store& store, std::uint32_t now)
{
    // The first visit to a store creates its state on the player. The reference returned is the
    // stored state, so callers can change it directly.
    StoreState& state = player.stores[store.type];
    // Shifting the clock back by the restock time makes the store's day begin at that time. With a
    // restock at 32400 (9:00), 8:00 still belongs to the day before and 9:00 starts a new one. The
    // min keeps the unsigned subtraction from wrapping when now is smaller than the restock time.
    int today = ServerClock::dayOf(now - std::min<std::uint32_t>(now, static_cast<std::uint32_t>(store.restockSecond)));
    if (state.day != today) {
        state.day = today;
        state.refreshesLeft = store.refreshes;
        state.soldSlots.clear();
    }
    return state;
}

// Describes the state as it is handed in and renews nothing, so callers obtain it from storeOf
// first. The handlers also make their own changes before calling, so that a slot just sold is
// missing from the list.
void fillStore(pb::mall_data_block& block, const Player& player, const GameContent::Store& store, const StoreState& state)
{
    for (const GameContent::Offer& offer : store.offers) {
        if (state.soldSlots.count(offer.slot))
            continue;
        auto* entry = block.add_mall_info();
        entry->set_shop_idx(static_cast<std::uint32_t>(offer.slot));
        entry->set_item_id(static_cast<std::uint32_t>(offer.itemId));
        entry->set_item_num(static_cast<std::uint32_t>(offer.count));
        entry->set_price_type(static_cast<std::uint32_t>(offer.priceType));
        entry->set_item_price(static_cast<std::uint32_t>(offer.price));
    }
    block.set_mall_type(static_cast<std::uint32_t>(store.type));
    // The time of day of the next restock; store 3 counts down to the end
    // of its stock, so its midnight is the end of the day (86400).
    const int restock = store.restockSecond % static_cast<int>(ServerClock::kDay);
    block.set_next_time(static_cast<std::uint32_t>(store.type == 3 && restock == 0 ? ServerClock::kDay : restock));
    // The field is unsigned, so a count below 0 is raised to 0; otherwise it would show up as a
    // huge number.
    block.set_refresh_num(static_cast<std::uint32_t>(std::max(0, state.refreshesLeft)));
    block.set_soul(player.soul);
    block.set_consume_soul(static_cast<std::uint32_t>(store.refreshSoul));
    block.set_refresh_flag(store.refreshes > 0);
    if (!store.bulletin.empty())
        block.set_bulletin(store.bulletin);
}

}  // namespace

// Prizes are not random: raffleDraws runs through the raffle's pool in order and starts again at
// its end. A type other than MSG_RAFFLE_ENTER is taken as a draw. All refusals come before
// rules::pay.
Outcome EconomyReplies::raffle(const pb::game_raffle_block& request, pb::game_raffle_block& reply)
{
    World& world = m_context.world;
    Player& player = m_context.player;
    const GameContent& content = m_context.content;
    const ServerTables& tables = m_context.tables;
    std::uint32_t now = m_context.now;
    reply.set_type(request.type());

    if (request.type() == pb::game_raffle_block::MSG_RAFFLE_ENTER) {
        auto* out = reply.mutable_mraffle_enter_block();
        out->set_type(pb::raffle_enter_block::MSG_RAFFLE_ENTER_SUCCESS);
        auto* success = out->mutable_mraffle_enter_success();
        for (const GameContent::Raffle& raffle : content.raffles()) {
            auto* entry = success->add_mraffle_info_block();
            entry->set_raffle_id(static_cast<std::uint32_t>(raffle.id));
            entry->set_button_words(raffle.caption);
            entry->set_button_icon(raffle.icon);
        }
        fill::holdings(*success->mutable_item_list(), player, { 5002, 5003, 5005, 5015, 5999 });
        return Outcome::success();
    }

    std::uint32_t id = request.mraffle_gacha_block().raffle_id();
    const GameContent::Raffle* raffle = content.raffle(static_cast<int>(id));
    if (!raffle || raffle->pool.empty())
        return Outcome::failure(kProtocol);
    int today = ServerClock::dayOf(now);
    // The first draw request on a new day resets the count.
    if (player.drawDay != today) {
        player.drawDay = today;
        player.dailyDraws = 0;
    }
    // One count serves all raffles, and a dailyLimit of 0 means no limit.
    if (raffle->dailyLimit && player.dailyDraws >= raffle->dailyLimit)
        return Outcome::failure(kRaffleTimes);
    // A soul draw takes a level stone instead while the player holds one.
    const bool alternative = raffle->altItem && rules::holding(player, raffle->altItem) > 0;
    // The substitute item costs a single piece whatever the raffle's price is. It is chosen only
    // when at least one is held, so the check below can fail only for the regular currency.
    const int payItem = alternative ? raffle->altItem : raffle->priceItem;
    const std::uint32_t price = alternative ? 1u : static_cast<std::uint32_t>(raffle->price);
    if (rules::holding(player, payItem) < price)
        return Outcome::failure(lackCode(payItem));
    // A raffle with cards set to 0 still draws one. Room is required for every card of the draw,
    // although some may be merged into owned cards and take no place: 55 cards and a draw of 10
    // are refused at a limit of 60.
    const std::size_t draws = static_cast<std::size_t>(std::max(1, raffle->cards));
    if (raffle->prize == GameContent::Prize::Cards
        && static_cast<int>(player.cards.size() + draws) > player.cardMax)
        return Outcome::failure(kRaffleCardFull);
    // This looks at the next prize without moving the counter, because the equipment limit has to
    // be tested before payment. With raffleDraws at 7 and a pool of 5, the prize is entry 2.
    int prize = raffle->pool[static_cast<std::size_t>(player.raffleDraws) % raffle->pool.size()];
    // Among goods, ids above 20000 are equipment and take up a place; the others are plain items.
    // The mall draws the same line.
    bool equipment = raffle->prize == GameContent::Prize::Goods && prize > 20000;
    if (equipment && static_cast<int>(player.equipment.size()) >= player.equipmentMax)
        return Outcome::failure(kRaffleEquipmentFull);

    // The price was tested above, so the result of pay is not needed. A draw of several cards
    // counts once in dailyDraws but moves raffleDraws on by each card.
    rules::pay(player, payItem, price);
    ++player.dailyDraws;
    player.firstUse = false;
    auto* out = reply.mutable_mraffle_gacha_block();
    out->set_type(pb::raffle_gacha_block::MSG_RAFFLE_GACHA_SUCCESS);
    out->set_raffle_id(id);
    auto* success = out->mutable_mraffle_gacha_success();
    success->set_first_use(player.firstUse);
    if (raffle->prize == GameContent::Prize::Cards) {
        for (std::size_t n = 0; n < draws; ++n) {
            prize = raffle->pool[static_cast<std::size_t>(player.raffleDraws) % raffle->pool.size()];
            ++player.raffleDraws;
            auto* result = success->add_mcard_result_block();
            // A non-null result means the drawn card went into one the player already owns. The
            // reply then names that card, and no new one is added.
            OwnedCard* merged = rules::mergeMaterial(player, tables, prize);
            if (merged) {
                result->set_type(pb::card_result_block::MSG_CARD_RESULT_ANNEX);
                result->set_card_uid(merged->uid);
                fill::card(*result->mutable_mcard_info_block(), *merged);
            } else {
                // Whether the type was seen has to be read before addCard, so that it tells the
                // state before this card arrived.
                bool known = player.seenTypes.count(prize) != 0;
                fill::gainedCard(*result, rules::addCard(world, player, tables, prize, 1, now), known);
            }
        }
        // The extra fragment is given once per draw, not per card. A raffle with fragment 0 has
        // none.
        if (const GameContent::Fragment* fragment = raffle->fragment ? content.fragment(raffle->fragment) : nullptr) {
            player.fragments[fragment->id] += 1;
            fill::fragment(*success->mutable_mfragment_info_block(), *fragment, 1);
        }
    } else if (equipment) {
        ++player.raffleDraws;
        fill::equipment(*success->mutable_meuipment_info_block(), rules::addEquipment(world, player, prize, now));
    } else {
        ++player.raffleDraws;
        // The bonus block states the one piece gained, while the player block states the total
        // held afterwards.
        rules::receive(player, prize, 1);
        success->mutable_mbonus_item_block()->set_item_id(static_cast<std::uint32_t>(prize));
        success->mutable_mbonus_item_block()->set_item_num(1);
        success->mutable_mplayer_item_block()->set_item_id(static_cast<std::uint32_t>(prize));
        success->mutable_mplayer_item_block()->set_item_num(rules::holding(player, prize));
    }
    // Only the item that paid is listed, with what remains of it, which is the substitute item if
    // that was used.
    fill::holdings(*success->mutable_item_list(), player, { payItem });
    return Outcome::success();
}

Outcome EconomyReplies::props(const pb::game_props_block& request, pb::game_props_block& reply)
{
    Player& player = m_context.player;
    std::uint32_t now = m_context.now;
    reply.set_type(request.type());
    // Time-based recovery is booked first; a bar that has filled up since the last request is then
    // refused as full and no potion is wasted on it.
    rules::restore(player, now);
    switch (request.type()) {
    case pb::game_props_block::MSG_PROPS_BODY: {
        if (rules::itemCount(player, 5009) <= 0)
            return Outcome::failure(kLackBody);
        if (player.bodyNow >= player.bodyMax)
            return Outcome::failure(kFullBody);
        rules::takeItem(player, 5009, 1);
        // The potion is worth a whole bar, whatever is left in it. The reply reads bodyNow
        // afterwards, so it shows what addAp made of it.
        rules::addAp(player, player.bodyMax, now);
        auto* out = reply.mutable_mprops_body_med_block();
        out->set_type(pb::props_body_med_block::MSG_PROPS_BODY_MED_SUCCESS);
        out->mutable_mprops_body_med_success()->set_body_now(static_cast<std::uint32_t>(player.bodyNow));
        out->mutable_mprops_body_med_success()->set_body_medica(static_cast<std::uint32_t>(rules::itemCount(player, 5009)));
        return Outcome::success();
    }
    case pb::game_props_block::MSG_PROPS_FIGHT: {
        if (rules::itemCount(player, 5010) <= 0)
            return Outcome::failure(kLackFight);
        if (player.fightNow >= player.fightMax)
            return Outcome::failure(kFullFight);
        rules::takeItem(player, 5010, 1);
        rules::addBc(player, player.fightMax, now);
        auto* out = reply.mutable_mprops_fight_med_block();
        out->set_type(pb::props_fight_med_block::MSG_PROPS_FIGHT_MED_SUCCESS);
        out->mutable_mprops_fight_med_success()->set_fight_now(static_cast<std::uint32_t>(player.fightNow));
        out->mutable_mprops_fight_med_success()->set_fight_medica(static_cast<std::uint32_t>(rules::itemCount(player, 5010)));
        return Outcome::success();
    }
    case pb::game_props_block::MSG_PROPS_ITEMS: {
        int item = static_cast<int>(request.mprops_use_block().item_id());
        // Skill scrolls enlarge the card limit; soul-lamp glows light the
        // lamp for a day; nothing else can be used.
        if ((item != 5013 && item != 5014) || rules::itemCount(player, item) <= 0)
            return Outcome::failure(kEnlargeLack);
        // The limit is tested before the item is taken, so a refused scroll stays with the player.
        // From 195 one scroll leads to 200, and the next is refused.
        if (item == 5014 && player.cardMax >= kCardLimit)
            return Outcome::failure(kEnlargeMax);
        rules::takeItem(player, item, 1);
        auto* out = reply.mutable_mprops_use_block();
        out->set_type(pb::props_use_block::MSG_PROPS_USE_SUCCESS);
        out->set_item_id(static_cast<std::uint32_t>(item));
        auto* success = out->mutable_mprops_use_success();
        success->set_item_num(static_cast<std::uint32_t>(rules::itemCount(player, item)));
        if (item == 5014) {
            player.cardMax += 5;
            success->set_card_max(static_cast<std::uint32_t>(player.cardMax));
        } else {
            // Time is added to the later of the current end and now, so a lamp still burning is
            // extended and one that has gone out starts afresh. With now at 1000, an end of 5000
            // is extended from 5000 and an end of 200 from 1000.
            player.soullampEffect = std::max(player.soullampEffect, now) + kSoulLampHours * 3600;
            success->set_soullampeffect(player.soullampEffect);
        }
        return Outcome::success();
    }
    }
    return Outcome::failure(kProtocol);
}

// Store 0 sells any number of pieces through MSG_MALL_BUY. The other stores sell by slot through
// MSG_MALL_EQUIP_BUY, where a slot sells once until the next restock or paid refresh.
Outcome EconomyReplies::mall(const pb::game_mall_block& request, pb::game_mall_block& reply)
{
    World& world = m_context.world;
    Player& player = m_context.player;
    const GameContent& content = m_context.content;
    std::uint32_t now = m_context.now;
    reply.set_type(request.type());

    switch (request.type()) {
    case pb::game_mall_block::MSG_MALL_BUY: {
        const pb::mall_buy_block& buy = request.mmall_buy_block();
        // The content has to define store 0, since the pointer is used without a test.
        const GameContent::Store* mall = content.store(0);
        std::uint32_t count = buy.mmall_buy_request().item_num();
        auto offer = std::find_if(mall->offers.begin(), mall->offers.end(),
                                  [&](const GameContent::Offer& o) { return o.itemId == static_cast<int>(buy.item_id()); });
        if (offer == mall->offers.end() || count == 0)
            return Outcome::failure(kProtocol);
        // The payment doubles as the check: when it fails nothing is delivered, and the answer is
        // kLackSoul whatever the price type.
        if (!rules::pay(player, offer->priceType, static_cast<std::uint32_t>(offer->price) * count))
            return Outcome::failure(kLackSoul);
        auto* out = reply.mutable_mmall_buy_block();
        out->set_type(pb::mall_buy_block::MSG_MALL_BUY_SUCCESS);
        out->set_item_id(buy.item_id());
        auto* success = out->mutable_mmall_buy_success();
        // A soul-lamp glow bought here is lit at once and never enters the items. For it, item_num
        // carries the time at which the lamp goes out instead of a number of pieces.
        if (offer->itemId == 5013) {
            player.soullampEffect = std::max(player.soullampEffect, now) + count * kSoulLampHours * 3600;
            success->set_item_num(player.soullampEffect);
        } else {
            // Each piece bought delivers the offer's own count: 3 pieces of an offer of 5 give 15.
            rules::receive(player, offer->itemId, count * static_cast<std::uint32_t>(offer->count));
            success->set_item_num(rules::holding(player, offer->itemId));
        }
        success->set_soul(player.soul);
        return Outcome::success();
    }
    case pb::game_mall_block::MSG_MALL_ENTER: {
        const auto& enter = request.mmall_enter_block().mmall_enter_request();
        const GameContent::Store* store = content.store(static_cast<int>(enter.mall_type()));
        if (!store)
            return Outcome::failure(kMallNoData);
        // Renewing the state comes first, so that a new day's refreshes and stock are in place
        // before a paid refresh is judged.
        StoreState& state = storeOf(player, *store, now);
        // Request type 1 asks for a paid refresh, other values only show the store. The soul is
        // taken after the other tests, so a store without refreshes or with none left costs
        // nothing.
        if (enter.req_type() == 1) {
            if (store->refreshes == 0)
                return Outcome::failure(kMallNoData);
            if (state.refreshesLeft <= 0)
                return Outcome::failure(kShopTimes);
            if (!rules::pay(player, 5003, static_cast<std::uint32_t>(store->refreshSoul)))
                return Outcome::failure(kShopSoul);
            --state.refreshesLeft;
            // A refresh brings back the same offers; it only makes the sold slots available again.
            state.soldSlots.clear();
        }
        auto* out = reply.mutable_mmall_enter_block();
        out->set_type(pb::mall_enter_block::MSG_MALL_ENTER_SUCCESS);
        fillStore(*out->mutable_mmall_enter_success()->mutable_mmall_data_block(), player, *store, state);
        fillStoreFragments(*out->mutable_mmall_enter_success()->mutable_mfragment_info_block(), player, content, *store);
        return Outcome::success();
    }
    case pb::game_mall_block::MSG_MALL_EQUIP_BUY: {
        const auto& buy = request.mmall_equip_buy_block().mmall_equip_buy_request();
        // Type 0 is turned away here because that store has no slots to sell out and is served by
        // MSG_MALL_BUY.
        const GameContent::Store* store = buy.shop_type() == 0 ? nullptr : content.store(static_cast<int>(buy.shop_type()));
        if (!store)
            return Outcome::failure(kMallNoData);
        StoreState& state = storeOf(player, *store, now);
        auto offer = std::find_if(store->offers.begin(), store->offers.end(),
                                  [&](const GameContent::Offer& o) { return o.slot == static_cast<int>(buy.shop_idx()); });
        if (offer == store->offers.end())
            return Outcome::failure(kMallNoData);
        // The sold test follows storeOf, so a slot bought before the last restock is available
        // again.
        if (state.soldSlots.count(offer->slot))
            return Outcome::failure(kMallItemOut);
        if (rules::holding(player, offer->priceType) < static_cast<std::uint32_t>(offer->price))
            return Outcome::failure(kMallPriceShort);
        bool equipment = offer->itemId > 20000;
        // The whole offer has to fit: with 49 of 50 places taken, an offer of 2 is refused before
        // any payment.
        if (equipment && static_cast<int>(player.equipment.size()) + offer->count > player.equipmentMax)
            return Outcome::failure(kShopEquipmentFull);
        rules::pay(player, offer->priceType, static_cast<std::uint32_t>(offer->price));
        state.soldSlots.insert(offer->slot);

        auto* out = reply.mutable_mmall_equip_buy_block();
        out->set_type(pb::mall_equip_buy_block::MSG_MALL_EQUIP_BUY_SUCCESS);
        auto* success = out->mutable_mmall_equip_buy_success();
        if (equipment) {
            // All pieces are added, but the reply has room for one record and shows the last. An
            // equipment offer needs a count of at least 1, otherwise there would be no piece to
            // show.
            const OwnedEquipment* last = nullptr;
            for (int i = 0; i < offer->count; ++i)
                last = &rules::addEquipment(world, player, offer->itemId, now);
            fill::equipment(*success->mutable_meuipment_info_block(), *last);
        } else if (offer->itemId > 6000) {
            // Ids from 6001 to 20000 are counted as fragments. The count is booked even if the
            // content has no record for the id; only the reply then goes without a fragment block.
            player.fragments[offer->itemId] += offer->count;
            if (const GameContent::Fragment* fragment = content.fragment(offer->itemId))
                fill::fragment(*success->mutable_mfragment_info_block(), *fragment, offer->count);
        } else {
            rules::receive(player, offer->itemId, static_cast<std::uint32_t>(offer->count));
            fill::playerProps(*success->mutable_mplayer_props_block(), player);
        }
        fillStore(*success->mutable_mmall_data_block(), player, *store, state);
        success->set_cash(player.cash);
        success->set_tian_ming(static_cast<std::uint32_t>(rules::itemCount(player, 5017)));
        return Outcome::success();
    }
    }
    return Outcome::failure(kProtocol);
}

// Shows the current task or claims its reward; a type other than MSG_TASK_STATUS is taken as a
// claim. Claiming puts the id into tasksDone, which makes the next task in the content current.
Outcome EconomyReplies::task(const pb::game_task_block& request, pb::game_task_block& reply)
{
    Player& player = m_context.player;
    const GameContent& content = m_context.content;
    reply.set_type(request.type());
    const GameContent::Task* current = currentTask(player, content);
    if (request.type() == pb::game_task_block::MSG_TASK_STATUS) {
        if (!current)
            return Outcome::failure(kTaskNone);
        auto* out = reply.mutable_mtask_status_block();
        out->set_type(pb::task_status_block::MSG_TASK_STATUS_SUCCESS);
        auto* success = out->mutable_mtask_status_success();
        success->set_task_id(static_cast<std::uint32_t>(current->id));
        success->set_task_name(current->name);
        success->set_task_desc(current->description);
        success->set_bonus_desc(current->bonusText);
        success->set_task_status(achieved(player, *current) ? 1 : 0);
        return Outcome::success();
    }
    int id = static_cast<int>(request.mtask_achieve_block().task_id());
    // The three tests run from general to particular, so an unknown id, a task already claimed and
    // one that is not yet due get different codes.
    auto task = std::find_if(content.tasks().begin(), content.tasks().end(), [&](const GameContent::Task& t) { return t.id == id; });
    if (task == content.tasks().end())
        return Outcome::failure(kTaskNoExist);
    if (player.tasksDone.count(id))
        return Outcome::failure(kTaskAchieved);
    // Comparing addresses works because both pointers lead into the same task list. A later task
    // is refused even when its goal is already met.
    if (&*task != current || !achieved(player, *task))
        return Outcome::failure(kTaskNone);
    // The reward is not added to the holdings here but travels as an attachment to the mail.
    player.tasksDone.insert(id);
    rules::sendMail(m_context.world, player, "Task done: " + task->name, "The reward: " + task->bonusText + ".",
                    task->bonusItem, task->bonusNum, m_context.now);
    auto* out = reply.mutable_mtask_achieve_block();
    out->set_type(pb::task_achieve_block::MSG_TASK_ACHIEVE_SUCCESS);
    out->set_task_id(static_cast<std::uint32_t>(id));
    return Outcome::success();
}

// Lists the owned fragments with all formulas, or composes a card; a type other than
// MSG_GAME_FRAGMENT_OVERALL is taken as composing.
Outcome EconomyReplies::fragment(const pb::game_fragment_block& request, pb::game_fragment_block& reply)
{
    Player& player = m_context.player;
    const GameContent& content = m_context.content;
    reply.set_type(request.type());
    if (request.type() == pb::game_fragment_block::MSG_GAME_FRAGMENT_OVERALL) {
        auto* out = reply.mutable_mgame_fragment_overall_block();
        out->set_type(pb::game_fragment_overall_block::MSG_GAME_FRAGOVERALL_SUCCESS);
        auto* success = out->mutable_mfragment_overall_success();
        fillFragments(*success->mutable_mfragment_info_block(), player, content);
        for (const GameContent::FragmentFormula& formula : content.fragmentFormulas()) {
            auto* entry = success->add_mfragment_compose_block();
            entry->set_compose_id(static_cast<std::uint32_t>(formula.id));
            entry->set_card_type(static_cast<std::uint32_t>(formula.cardType));
            entry->set_fragment_id(static_cast<std::uint32_t>(formula.fragment));
            entry->set_fragment_num(static_cast<std::uint32_t>(formula.count));
        }
        success->set_card_now_num(static_cast<std::uint32_t>(player.cards.size()));
        success->set_card_max_num(static_cast<std::uint32_t>(player.cardMax));
        return Outcome::success();
    }
    const pb::game_fragment_compose_block& compose = request.mgame_fragment_compose_block();
    auto formula = std::find_if(content.fragmentFormulas().begin(), content.fragmentFormulas().end(),
                                [&](const GameContent::FragmentFormula& f) { return f.id == static_cast<int>(compose.compose_id()); });
    if (formula == content.fragmentFormulas().end())
        return Outcome::failure(kProtocol);
    // The formula's own fragments are used first, and universal ones fill the gap only if the
    // request allows it. For a formula of 10 with 7 owned, missing is 3; with 5 universal
    // fragments, 0 and 2 remain. With 12 owned, missing is 0, 2 remain and the universal ones stay
    // untouched.
    int own = player.fragments[formula->fragment];
    int universal = player.fragments[GameContent::kUniversalFragment];
    int missing = std::max(0, formula->count - own);
    if (missing > 0 && (!compose.common_fragment_flag() || universal < missing))
        return Outcome::failure(kFragmentShort);
    player.fragments[formula->fragment] = own - (formula->count - missing);
    player.fragments[GameContent::kUniversalFragment] = universal - missing;
    // Read before addCard, as in the raffle, so that gainedCard learns whether the type was known
    // before this card.
    bool known = player.seenTypes.count(formula->cardType) != 0;
    OwnedCard& made = rules::addCard(m_context.world, player, m_context.tables, formula->cardType, 1, m_context.now);

    auto* out = reply.mutable_mgame_fragment_compose_block();
    out->set_type(pb::game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_SUCCESS);
    out->set_compose_id(compose.compose_id());
    out->set_common_fragment_flag(compose.common_fragment_flag());
    auto* success = out->mutable_mfragment_compose_success();
    fill::card(*success->add_mcard_info_block(), made);
    // The list is filled after the deduction and leaves out counts of 0, so a fragment that was
    // used up is absent from it.
    fillFragments(*success->mutable_mfragment_info_block(), player, content);
    fill::gainedCard(*success->mutable_mcard_result_block(), made, known);
    success->set_card_now_num(static_cast<std::uint32_t>(player.cards.size()));
    success->set_card_max_num(static_cast<std::uint32_t>(player.cardMax));
    return Outcome::success();
}

// Bound to the same level as the duels, whose victories and losses it reports.
Outcome EconomyReplies::userInfo(pb::game_user_info_block& reply)
{
    Player& player = m_context.player;
    if (player.level < GameContent::kPvpLevel)
        return Outcome::failure(kNotOpen);
    reply.set_type(pb::game_user_info_block::MSG_USER_INFO_SUCCESS);
    auto* success = reply.mutable_mgame_user_info_success();
    success->set_user_nickname(player.nickname);
    success->set_invite_num(static_cast<std::uint32_t>(player.invites));
    success->set_victory_num(static_cast<std::uint32_t>(player.victories));
    success->set_lose_num(static_cast<std::uint32_t>(player.losses));
    return Outcome::success();
}

}  // namespace testserver
