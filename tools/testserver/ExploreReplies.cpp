/*
 * Answers the player's requests for chapter exploration, the boss tower and the two daily stage
 * lines. Each public method copies the request type into the reply, switches on it, and makes its
 * refusal checks before it spends points or attempts, so a refused request costs none. Successful
 * steps and fights change the Player and World of the shared context in place, then report the new
 * values. The parts feed each other: the tower floor gates chapters, a stage at 100 opens the next
 * one in its chapter, and both exploring and stage wins add to the same boss event points.
 */
#include "ExploreReplies.h"

#include "FightComposer.h"
#include "Fighters.h"
#include "GameContent.h"
#include "RecordFill.h"
#include "ServerClock.h"
#include "ServerTables.h"
#include "WorldState.h"

#include "game_block.pb.h"

#include <algorithm>

namespace testserver {

namespace pb = google::protobuf;

namespace {

// Failure codes handed to Outcome::failure. One code may cover several causes: kSubBattleNoExist
// answers an unknown stage, a stage of another chapter and a stage that is still locked. kProtocol
// answers a request type without a case and a stage line other than 0 or 1.
constexpr std::uint32_t kBigBattleNo = 1200;
constexpr std::uint32_t kLackBody = 1202;
constexpr std::uint32_t kSubBattleFull = 1203;
constexpr std::uint32_t kNextNoExist = 1204;
constexpr std::uint32_t kSubBattleNoExist = 1205;
constexpr std::uint32_t kTowerLackFight = 1300;
constexpr std::uint32_t kTowerFull = 1301;
constexpr std::uint32_t kTowerNo = 1302;
constexpr std::uint32_t kProtocol = 901;
constexpr std::uint32_t kTroopZero = 1511;
constexpr std::uint32_t kStageLevel = 2901;
constexpr std::uint32_t kStageTimes = 2902;
constexpr std::uint32_t kStageRule = 2903;
constexpr std::uint32_t kStageExpired = 2904;

// A stage takes ten steps; a player finds at most this many bosses at a time.
constexpr int kStepProgress = 10;
constexpr int kOpenBossesMax = 3;

// A stage the player never stepped on has no entry and counts as 0. The lookup uses find, so
// asking about a stage does not create an entry.
int progressOf(const Player& player, int stage)
{
    auto found = player.stages.find(stage);
    return found == player.stages.end() ? 0 : found->second.progress;
}

// Passed means every stage stands at 100 or more; one stage at 90 is enough to fail it. A chapter
// with an empty stage list counts as passed.
bool chapterPassed(const Player& player, const GameContent::Chapter& chapter)
{
    return std::all_of(chapter.stages.begin(), chapter.stages.end(),
                       [&](int stage) { return progressOf(player, stage) >= 100; });
}

// Two gates must both be met: the previous chapter is passed and the player's tower floor is high
// enough. A previous id of 0, or one the content has no chapter for, sets no condition.
bool chapterOpen(const Player& player, const GameContent& content, const GameContent::Chapter& chapter)
{
    if (chapter.previous) {
        const GameContent::Chapter* previous = content.chapter(chapter.previous);
        if (previous && !chapterPassed(player, *previous))
            return false;
    }
    return player.towerFloor >= chapter.towerFloor;
}

bool stageOpen(const Player& player, const GameContent& content, const GameContent::Stage& stage)
{
    const GameContent::Chapter* chapter = content.chapter(stage.chapter);
    if (!chapter || !chapterOpen(player, content, *chapter))
        return false;
    // The position in the chapter's list decides the order, not the stage id. The test for the
    // first stage must come before the look at the neighbour, since at - 1 would otherwise step
    // before the start of the list.
    auto at = std::find(chapter->stages.begin(), chapter->stages.end(), stage.id);
    return at == chapter->stages.begin() || progressOf(player, *(at - 1)) >= 100;
}

// Fills the entry for one stage, open or not; battle uses it both for the chapter's stage list and
// for the move to the next stage.
void fillStage(pb::subbattle_detail_block& block, const Player& player, const GameContent& content,
               const GameContent::Stage& stage)
{
    bool open = stageOpen(player, content, stage);
    block.set_type(open ? pb::subbattle_detail_block::MSG_BIGBATTLE_DETAIL_YES
                        : pb::subbattle_detail_block::MSG_BIGBATTLE_DETAIL_NO);
    block.set_subid(static_cast<std::uint32_t>(stage.id));
    block.set_progress(static_cast<std::uint32_t>(progressOf(player, stage.id)));
    auto* visit = block.mutable_msubbattle_card_visit_block();
    // Stays null when the player has not explored the stage yet; the flags below then all report
    // "not found".
    const StageState* state = nullptr;
    if (auto found = player.stages.find(stage.id); found != player.stages.end())
        state = &found->second;
    // Each flag tells whether its key is in the stage's found set. Cards use their type as the
    // key, so the exploring steps must insert the very same keys for a find to show up here.
    auto flag = [&](int key, bool rare) {
        auto* entry = visit->add_msubbattle_card_flag_block();
        entry->set_cardtype(static_cast<std::uint32_t>(key));
        entry->set_status(state && state->found.count(key));
        entry->set_rarity(rare);
    };
    for (int card : stage.cards)
        flag(card, false);
    flag(stage.rareCard, true);
    // Fragments share the found set with cards, set apart by adding 12000 to the icon number: icon
    // 7 becomes key 12007. The fragment step in battle builds the key the same way, and both
    // places must change together.
    if (const GameContent::Fragment* fragment = content.fragment(stage.fragment))
        flag(12000 + fragment->icon, false);
    block.set_name(stage.name);
    block.set_big_id(static_cast<std::uint32_t>(stage.chapter));
    // The stage's ordinary cards plus one for the rare card and one for the fragment: three cards
    // give 5.
    block.set_num(static_cast<std::uint32_t>(stage.cards.size() + 2));
    block.set_cost(static_cast<std::uint32_t>(stage.cost));
    block.set_scene("stage" + std::to_string(stage.id) + ".png");
    block.set_is_end(stage.last);
}

// Counts the bosses this player found that are still open at the given time. Bosses found by
// others do not count, nor do closed ones still kept in the world.
int openBosses(World& world, const Player& player, std::uint32_t now)
{
    return static_cast<int>(std::count_if(world.bosses.begin(), world.bosses.end(), [&](const auto& entry) {
        return entry.second.finderUid == player.uid && bossOpen(entry.second, now);
    }));
}

bool hasOpenBoss(World& world, const Player& player, std::uint32_t now)
{
    return openBosses(world, player, now) > 0;
}

// An event without an entry counts as 0 points. Callers add to this value and store the sum, which
// creates the entry on the first gain.
int eventPoints(const Player& player, int event)
{
    auto found = player.events.find(event);
    return found == player.events.end() ? 0 : found->second;
}

// The troop rule of the sky line: true when every troop card keeps it.
bool keepsRule(const Player& player, const ServerTables& tables, int rule)
{
    // Troop entries whose card the player no longer holds are left out. A held card whose type is
    // not in the tables stays in as a null row and is judged below with element, cost and rarity
    // 0.
    std::vector<const ServerTables::CardType*> rows;
    for (const std::string& uid : player.troop) {
        auto card = player.cards.find(uid);
        if (card != player.cards.end())
            rows.push_back(tables.card(card->second.type));
    }
    std::vector<int> elements;
    for (const ServerTables::CardType* row : rows) {
        int element = row ? row->element : 0;
        int cost = row ? row->cost : 0;
        int rare = row ? row->rare : 0;
        switch (rule) {
        // Rules 1 to 3 ask for the element of the same number.
        case 1: case 2: case 3:
            if (element != rule)
                return false;
            break;
        // These two are shifted by one: rule 4 wants element 5 and rule 5 wants element 6. No rule
        // asks for a troop made only of element 4.
        case 4: case 5:
            if (element != rule + 1)
                return false;
            break;
        // All elements must differ. A troop with elements 1, 2, 1 fails at the third card, because
        // 1 is already in the list.
        case 6:
            if (std::find(elements.begin(), elements.end(), element) != elements.end())
                return false;
            elements.push_back(element);
            break;
        case 7:
            if (rare > 4)
                return false;
            break;
        // Rules 8 and 9 split the cards at one border: a cost of 16 keeps rule 8, a cost of 17
        // keeps rule 9, and no card keeps both.
        case 8:
            if (cost > 16)
                return false;
            break;
        case 9:
            if (cost < 17)
                return false;
            break;
        // An unknown rule number forbids nothing.
        default:
            break;
        }
    }
    // Also reached with no cards at all, so an empty troop keeps every rule; the stage fight
    // refuses it separately with kTroopZero.
    return true;
}

}  // namespace

// Handles the chapter list, entering a chapter, one exploring step and the move to the next stage.
// Only the exploring step hands out rewards; the others read the player's progress.
Outcome ExploreReplies::battle(const pb::player_battle_block& request, pb::player_battle_block& reply)
{
    World& world = m_context.world;
    Player& player = m_context.player;
    const GameContent& content = m_context.content;
    std::uint32_t now = m_context.now;
    reply.set_type(request.type());

    switch (request.type()) {
    case pb::player_battle_block::MSG_BATTLE_MAIN: {
        auto* list = reply.mutable_mbattle_info_block();
        for (const GameContent::Chapter& chapter : content.chapters()) {
            auto* entry = list->add_mbattle_detail_block();
            bool open = chapterOpen(player, content, chapter);
            // 1 is closed, 2 is passed, 0 is open with stages left. Closed is tested first, so a
            // chapter whose stages are all at 100 still shows 1 while its tower floor is out of
            // reach.
            entry->set_status(!open ? 1 : chapterPassed(player, chapter) ? 2 : 0);
            entry->set_bigid(static_cast<std::uint32_t>(chapter.id));
            entry->set_name(chapter.name);
            entry->set_item_id(static_cast<std::uint32_t>(chapter.rewardItem));
            entry->set_item_num(static_cast<std::uint32_t>(chapter.rewardNum));
            entry->set_activity(chapter.event);
            // The tower floor is named only when it is itself a missing condition. If just the
            // previous chapter holds this one back, the name stays unset.
            if (!open && player.towerFloor < chapter.towerFloor)
                entry->set_tower_name("Tower floor " + std::to_string(chapter.towerFloor));
        }
        return Outcome::success();
    }
    case pb::player_battle_block::MSG_BATTLE_BIG: {
        const pb::bigbattle_info_block& enter = request.mbigbattle_info_block();
        const GameContent::Chapter* chapter = content.chapter(static_cast<int>(enter.bigid()));
        if (!chapter || !chapterOpen(player, content, *chapter))
            return Outcome::failure(kBigBattleNo);
        auto* out = reply.mutable_mbigbattle_info_block();
        out->set_type(pb::bigbattle_info_block::MSG_BIGBATTLE_ENTER_SUCCESS);
        out->set_bigid(enter.bigid());
        auto* stages = out->mutable_mbigbattle_enter_success();
        // The stages reached so far; the next one comes with the move on to it.
        for (int id : chapter->stages)
            if (stageOpen(player, content, *content.stage(id)))
                fillStage(*stages->add_msubbattle_detail_block(), player, content, *content.stage(id));
        return Outcome::success();
    }
    case pb::player_battle_block::MSG_BATTLE_SUB: {
        const pb::subbattle_info_block& step = request.msubbattle_info_block();
        const GameContent::Stage* stage = content.stage(static_cast<int>(step.subid()));
        // The chapter id sent along must match the stage's own chapter, so a valid stage id paired
        // with a wrong chapter is refused like an unknown stage.
        if (!stage || stage->chapter != static_cast<int>(step.bigid()) || !stageOpen(player, content, *stage))
            return Outcome::failure(kSubBattleNoExist);
        const GameContent::Chapter* chapter = content.chapter(stage->chapter);
        // Creates the entry on the first visit, even if the step is then refused; an entry with no
        // progress and no finds reads the same as a missing one. The reference is used through the
        // rest of the step, so progress and finds go straight into the player.
        StageState& state = player.stages[stage->id];
        // Must run before the comparison, so that bodyNow is judged as of this request and not as
        // it was left after an earlier one.
        rules::restore(player, now);
        if (player.bodyNow < stage->cost)
            return Outcome::failure(kLackBody);

        // The step counter belongs to the player and runs on across stages; its remainder by 8
        // picks the bonus. Steps 1 to 8 give turns 1 to 7 and then 0, so changing stage does not
        // restart the cycle. The new count is stored only after the checks, so a refused step
        // comes back with the same turn.
        int count = player.exploreSteps + 1;
        int turn = count % 8;
        // The card bonus: the first collectible card not yet found here, else
        // the stage's cards in turn.
        int cardType = 0;
        // The card is chosen before anything is spent because this turn can still be refused. The
        // rare card goes last in the list, so it is the last one to be found for the first time.
        if (turn == 1) {
            std::vector<int> cards = stage->cards;
            cards.push_back(stage->rareCard);
            for (int type : cards) {
                if (!state.found.count(type)) {
                    cardType = type;
                    break;
                }
            }
            // With everything found, count / 8 grows by one per cycle and walks through the list.
            // For three cards and the rare one, step 9 gives index 1, step 17 index 2, step 25 the
            // rare card at index 3 and step 33 index 0 again.
            if (!cardType)
                cardType = cards[static_cast<std::size_t>(count / 8) % cards.size()];
            // Refused even if the card would have been merged into an owned one below. As the
            // counter does not move, the player gets this same refusal on each step, in any open
            // stage, until there is room.
            if (rules::cardsFull(player))
                return Outcome::failure(kSubBattleFull);
        }

        rules::spendAp(player, stage->cost, now);
        player.exploreSteps = count;
        // Kept to notice the one step that brings the stage to 100; progress is capped there, so
        // later steps start at 100 and stay at 100.
        int before = state.progress;
        state.progress = std::min(100, state.progress + kStepProgress);
        // Both rewards scale with the cost of the step: a stage costing 5 gives 50 cash and 200
        // experience. A finished stage keeps paying them.
        int cash = 10 * stage->cost;
        int exp = 40 * stage->cost;
        player.cash += static_cast<std::uint32_t>(cash);
        bool levelUp = rules::gainExp(player, exp, now);

        auto* out = reply.mutable_msubbattle_info_block();
        out->set_type(pb::subbattle_info_block::MSG_SUBBATTLE_ENTER_SUCCESS);
        out->set_subid(step.subid());
        out->set_bigid(step.bigid());
        auto* success = out->mutable_msubbattle_enter_success();
        auto* reward = success->mutable_mexplore_subbattle_reward();
        reward->set_cash(static_cast<std::uint32_t>(cash));
        reward->set_exp(static_cast<std::uint32_t>(exp));
        reward->set_levelup(levelUp);

        auto* plus = success->mutable_mexplore_subbattle_reward_plus();
        switch (turn) {
        case 1: {
            plus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_CARD);
            auto* result = plus->mutable_mcard_result_block();
            // The merge is tried first. If it returns a card, that card is reported and no new one
            // is added; otherwise the player gets a new card of level 1.
            OwnedCard* merged = rules::mergeMaterial(player, m_context.tables, cardType);
            if (merged) {
                result->set_type(pb::card_result_block::MSG_CARD_RESULT_ANNEX);
                result->set_card_uid(merged->uid);
                fill::card(*result->mutable_mcard_info_block(), *merged);
            } else {
                // Read before addCard, so it tells whether the type was known before this gain.
                bool known = player.seenTypes.count(cardType) != 0;
                fill::gainedCard(*result, rules::addCard(world, player, m_context.tables, cardType, 1, now), known);
            }
            // Marked in both cases, merged or new, so the next card turn in this stage moves on to
            // another type.
            state.found.insert(cardType);
            break;
        }
        case 2: {
            // The boss event always runs; event chapters give more.
            const int points = chapter && chapter->event ? 20 : 10;
            plus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_ACTIVITY);
            plus->set_point_activity(static_cast<std::uint32_t>(points));
            // Adds to the boss event even in chapters without an event; the chapter's flag only
            // raises the gain from 10 to 20.
            player.events[GameContent::kBossEvent] = eventPoints(player, GameContent::kBossEvent) + points;
            break;
        }
        case 3: {
            std::vector<const Player*> strangers;
            // Candidates are the rival players who are not yet friends. The list is built anew on
            // each such step, so making a friend shifts who comes next.
            for (const auto& [uid, other] : world.players) {
                if (other.rival && !player.friends.count(uid))
                    strangers.push_back(&other);
            }
            if (strangers.empty()) {
                plus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_TIPS);
                plus->set_tipsid(1);
                break;
            }
            // Takes turns by cycle: with two strangers, step 3 meets the first, step 11 the second
            // and step 19 the first again.
            const Player& stranger = *strangers[static_cast<std::size_t>(count / 8) % strangers.size()];
            plus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_STRANGER);
            auto* met = plus->mutable_mstranger_info_block();
            met->set_code_id(stranger.codeId);
            met->set_nickname(stranger.nickname);
            met->set_iconid(rules::iconOf(stranger));
            met->set_level(static_cast<std::uint32_t>(stranger.level));
            break;
        }
        case 4:
            plus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_BODY_ADD);
            plus->set_body_add(2);
            rules::addAp(player, 2, now);
            break;
        case 5:
            plus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_FIGHT_ADD);
            plus->set_fight_add(1);
            rules::addBc(player, 1, now);
            break;
        case 7:
            // With three open bosses already found by this player, the step still costs its points
            // and counts, but gives only a tip.
            if (openBosses(world, player, now) < kOpenBossesMax) {
                // The boss kind runs from 1 to 5 by cycle: step 7 gives 1, step 15 gives 2, step
                // 39 gives 5 and step 47 gives 1 again. Its level is 5 plus half the player's,
                // rounded down, so a player of level 7 meets a boss of level 8. Experience was
                // added earlier, so a level gained in this step already counts.
                Boss& stored = rules::addBoss(world, m_context.tables, player.uid, (count / 8) % 5 + 1, 5 + player.level / 2,
                                              stage->id, now, 6 * 60);
                plus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_BEHEMOTH);
                fill::behemoth(*plus->mutable_mexplore_subbattle_behemoth(), stored, world, m_context.tables);
                break;
            }
            plus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_TIPS);
            plus->set_tipsid(2);
            break;
        // Stands after case 7 on purpose: a stage without a known fragment falls through to the
        // default tip, which must therefore come directly next.
        case 6:
            if (const GameContent::Fragment* fragment = content.fragment(stage->fragment)) {
                plus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_FRAGMENT);
                player.fragments[fragment->id] += 1;
                fill::fragment(*plus->mutable_mfragment_info_block(), *fragment, 1);
                state.found.insert(12000 + fragment->icon);
                break;
            }
            [[fallthrough]];
        // Turn 0, every eighth step, ends here with a tip and no extra gain.
        default:
            plus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_TIPS);
            plus->set_tipsid(3);
            break;
        }

        // True only on the step that crosses to 100, such as from 90, so the reward is mailed once
        // per stage. Each stage of a chapter mails the chapter's reward; the item itself travels
        // by mail, and the reply only announces it.
        if (before < 100 && state.progress == 100 && chapter) {
            Mail& mail = rules::sendMail(world, player, "Stage " + std::to_string(stage->id) + " cleared",
                                         "The reward for clearing the stage.", chapter->rewardItem, chapter->rewardNum, now);
            auto* finish = success->mutable_mfinish_subbattle_block();
            finish->set_item_id(static_cast<std::uint32_t>(mail.itemId));
            finish->set_mail_id(mail.id);
            finish->set_item_num(static_cast<std::uint32_t>(mail.itemNum));
        }
        // Run again after the spending and gains, so that the values filled in next are the ones
        // after this step.
        rules::restore(player, now);
        fill::afterAction(*success, player);
        success->set_progress(static_cast<std::uint32_t>(state.progress));
        // Asked after the bonus was handled, so a boss found in this very step is counted.
        success->set_hasbehemoth(hasOpenBoss(world, player, now));
        success->set_point_activity(static_cast<std::uint32_t>(eventPoints(player, GameContent::kBossEvent)));
        return Outcome::success();
    }
    case pb::player_battle_block::MSG_BATTLE_SUB_NEXT: {
        int current = static_cast<int>(request.msubbattle_next_block().msubbattle_next_request().subid());
        const GameContent::Stage* stage = content.stage(current);
        if (!stage || !stageOpen(player, content, *stage))
            return Outcome::failure(kSubBattleNoExist);
        // Stage ids must follow one another within a chapter, since the next stage is simply the
        // current id plus one. The last flag stops the walk from crossing into whatever stage has
        // the following number.
        const GameContent::Stage* next = stage->last ? nullptr : content.stage(current + 1);
        if (!next || progressOf(player, current) < 100)
            return Outcome::failure(kNextNoExist);
        auto* out = reply.mutable_msubbattle_next_block();
        out->set_type(pb::subbattle_next_block::MSG_SUBBATTLE_NEXT_SUCCESS);
        fillStage(*out->mutable_msubbattle_next_success()->mutable_msubbattle_detail_block(), player, content, *next);
        return Outcome::success();
    }
    }
    return Outcome::failure(kProtocol);
}

// Lists the tower, describes one boss or fights it. towerFloor is the highest floor the player may
// enter, and towerBeaten remembers the bosses already beaten, which separates first wins from
// repeats.
Outcome ExploreReplies::tower(const pb::boss_tower_block& request, pb::boss_tower_block& reply)
{
    Player& player = m_context.player;
    const GameContent& content = m_context.content;
    const ServerTables& tables = m_context.tables;
    std::uint32_t now = m_context.now;
    reply.set_type(request.type());

    // Twice the card's normal health at the boss level. Both the description and the fight take it
    // from here, so the number shown is the one fought.
    auto bossHp = [&](const GameContent::TowerFloor& floor) {
        return tables.statsAt(floor.cardType, floor.bossLevel).hp * 2;
    };

    switch (request.type()) {
    case pb::boss_tower_block::MSG_TOWER_ENTER: {
        auto* out = reply.mutable_mtower_enter_block();
        out->set_type(pb::tower_enter_block::MSG_TOWER_ENTER_SUCCESS);
        auto* success = out->mutable_mtower_enter_success();
        success->set_tower_floor(static_cast<std::uint32_t>(player.towerFloor));
        // All floors are listed, also those the player cannot enter yet; the client gets the
        // reachable floor separately in tower_floor.
        for (const GameContent::TowerFloor& floor : content.floors()) {
            auto* boss = success->add_mtower_boss_progress_block();
            boss->set_bossid(static_cast<std::uint32_t>(floor.bossId));
            boss->set_iswin(player.towerBeaten.count(floor.bossId) != 0);
            boss->set_tower_lv(static_cast<std::uint32_t>(floor.floor));
            boss->set_card_type(static_cast<std::uint32_t>(floor.cardType));
            auto* level = success->add_mtower_level_info();
            level->set_tower_lv(static_cast<std::uint32_t>(floor.floor));
            level->set_tower_name(floor.name);
            level->set_tower_head_icons("head" + std::to_string(floor.cardType) + "_1.png");
            level->set_tip_words(floor.tip);
        }
        return Outcome::success();
    }
    case pb::boss_tower_block::MSG_TOWER_INFO: {
        const pb::tower_boss_info_block& info = request.mtower_boss_info_block();
        const GameContent::TowerFloor* floor = content.floorOfBoss(static_cast<int>(info.boss_id()));
        if (!floor || floor->floor > player.towerFloor)
            return Outcome::failure(kTowerNo);
        auto* out = reply.mutable_mtower_boss_info_block();
        out->set_type(pb::tower_boss_info_block::MSG_TOWER_BOSS_INFO_SUCCESS);
        out->set_boss_id(info.boss_id());
        auto* boss = out->mutable_mtower_boss_info_success()->mutable_mtower_boss_info();
        boss->set_boss_id(info.boss_id());
        boss->set_boss_name(floor->bossName);
        boss->set_boss_card_type(static_cast<std::uint32_t>(floor->cardType));
        boss->set_tower_lv(static_cast<std::uint32_t>(floor->floor));
        boss->set_boss_lv(static_cast<std::uint32_t>(floor->bossLevel));
        boss->set_boss_hp(static_cast<std::uint32_t>(bossHp(*floor)));
        boss->set_used_bc(static_cast<std::uint32_t>(floor->usedBc));
        return Outcome::success();
    }
    case pb::boss_tower_block::MSG_TOWER_FIGHT: {
        const pb::tower_fight_block& fight = request.mtower_fight_block();
        const GameContent::TowerFloor* floor = content.floorOfBoss(static_cast<int>(fight.bossid()));
        if (!floor || floor->floor > player.towerFloor)
            return Outcome::failure(kTowerNo);
        // True as long as this boss was never beaten, so it is also true for a fight that is about
        // to be lost. The story numbers below rely on that and are sent again with each try until
        // the first win.
        bool firstWin = !player.towerBeaten.count(floor->bossId);
        rules::restore(player, now);
        if (player.fightNow < floor->usedBc)
            return Outcome::failure(kTowerLackFight);
        // Only a first win gives a card, so a full card store does not stop repeated fights. The
        // result is not known yet, which is why a first try is refused even if it would be lost.
        if (firstWin && rules::cardsFull(player))
            return Outcome::failure(kTowerFull);
        FightComposer::Side side = fighters::troop(player, tables);
        if (side.cards.empty())
            return Outcome::failure(kTroopZero);
        // Spent after the last refusal and before the fight, so a lost fight costs the same as a
        // won one.
        rules::spendBc(player, floor->usedBc, now);

        FightComposer::Side boss = fighters::ofTypes(tables, { floor->cardType }, floor->bossLevel);
        // Current and maximum health are replaced together, so the boss starts with full health.
        boss.hp = boss.maxHp = bossHp(*floor);
        FightComposer::Result result = FightComposer::compose(side, boss, FightComposer::Kind::Duel, 10);

        auto* out = reply.mutable_mtower_fight_block();
        out->set_type(pb::tower_fight_block::MSG_TOWER_FIGHT_SUCCESS);
        out->set_bossid(fight.bossid());
        auto* success = out->mutable_mtower_fight_success();
        auto* reward = success->mutable_mtower_fight_reward_block();
        // On floor 5 a win gives 40 experience and a loss 10. Cash and coins come only with a win,
        // there 150 cash and a request for 100 coins.
        int exp = result.won ? 8 * floor->floor : 2 * floor->floor;
        reward->set_exp_add(static_cast<std::uint32_t>(exp));
        if (result.won) {
            int cash = 30 * floor->floor;
            player.cash += static_cast<std::uint32_t>(cash);
            reward->set_cash_add(static_cast<std::uint32_t>(cash));
            // The reply carries what winCoins returns, which need not be read as the amount asked
            // for.
            reward->set_coin_add(rules::winCoins(player, 20 * floor->floor, now));
            if (firstWin) {
                player.towerBeaten.insert(floor->bossId);
                // The outer limit keeps the value within the number of floors, the inner one keeps
                // it from falling. With 10 floors, beating floor 3 at towerFloor 3 gives 4, and
                // beating floor 10 leaves 10. A higher value can also open chapters through
                // chapterOpen.
                player.towerFloor = std::min(static_cast<int>(content.floors().size()), std::max(player.towerFloor, floor->floor + 1));
                bool known = player.seenTypes.count(floor->cardType) != 0;
                fill::gainedCard(*reward->add_mcard_result_block(),
                                 rules::addCard(m_context.world, player, tables, floor->cardType, 1, now), known);
                const GameContent::Fragment* fragment = content.fragment(6001);
                player.fragments[fragment->id] += 1;
                fill::fragment(*reward->add_mfragment_info_block(), *fragment, 1);
            }
        }
        reward->set_level_up(rules::gainExp(player, exp, now));
        auto* detail = success->mutable_mtower_fight_detail_block();
        detail->set_ishigh(false);
        detail->set_fight_log(result.log);
        detail->set_story_in(static_cast<std::uint32_t>(firstWin ? floor->storyIn : 0));
        detail->set_store_out(static_cast<std::uint32_t>(firstWin ? floor->storyOut : 0));
        rules::restore(player, now);
        success->set_fight_now(static_cast<std::uint32_t>(player.fightNow));
        success->set_fight_lasttime(player.fightLast);
        success->set_exp(static_cast<std::uint32_t>(player.exp));
        success->set_issuccess(result.won);
        success->set_is_relive(false);
        success->set_soul(player.soul);
        success->set_coin(player.coin);
        success->set_cash(player.cash);
        success->set_soullamp(player.soullamp);
        success->set_soullamp_plus(player.soullampPlus);
        return Outcome::success();
    }
    }
    return Outcome::failure(kProtocol);
}

// Handles the door line (0) and the sky line (1): overview, preview of the next opponent, and the
// fight. A line's progress is the number of the stage to fight next, counted from 1, so a value
// above kStageLineLength means the line is cleared.
Outcome ExploreReplies::stage(const pb::game_stage_block& request, pb::game_stage_block& reply)
{
    Player& player = m_context.player;
    const GameContent& content = m_context.content;
    const ServerTables& tables = m_context.tables;
    std::uint32_t now = m_context.now;
    reply.set_type(request.type());

    int today = ServerClock::dayOf(now);
    // Checked before each request of any type, so no request works with yesterday's attempts. Any
    // difference in the day counts, and days without play do not add up attempts.
    if (player.stageDay != today) {
        // A new day brings the attempts back and starts cleared lines over.
        player.stageDay = today;
        player.stageAttempts = GameContent::kStageAttempts;
        // Only a cleared line restarts; one stopped at stage 7 goes on from 7 the next day.
        if (player.doorProgress > GameContent::kStageLineLength)
            player.doorProgress = 1;
        if (player.skyProgress > GameContent::kStageLineLength)
            player.skyProgress = 1;
    }
    // The rule follows from the day number alone, so it is the same for all players on that day:
    // with 9 rules, day 20 takes index 2. The content must hold at least one rule, or the
    // remainder would divide by zero.
    const GameContent::Rule& rule = content.rules()[static_cast<std::size_t>(today) % content.rules().size()];
    auto fillRule = [&](pb::stage_rule_block& block) {
        block.set_rule_id(static_cast<std::uint32_t>(rule.id));
        block.set_rule_name(rule.name);
        block.set_rule_desc(rule.description);
    };
    // Returns a reference so that the fight can raise the player's own counter through it; the
    // preview copies the value instead. Callers check the line number first, because anything but
    // 0 ends up at the sky line.
    auto progressOfLine = [&](int line) -> int& { return line == 0 ? player.doorProgress : player.skyProgress; };
    auto lineLevel = [](int line) { return line == 0 ? GameContent::kDoorLevel : GameContent::kSkyLevel; };

    switch (request.type()) {
    case pb::game_stage_block::MSG_GAME_STAGE_ENTER: {
        if (player.level < GameContent::kDoorLevel)
            return Outcome::failure(kStageLevel);
        auto* out = reply.mutable_mstage_enter_block();
        out->set_type(pb::stage_enter_block::MSG_ENTER_SUCCESS);
        auto* success = out->mutable_mstage_enter_success();
        success->set_door_progress(static_cast<std::uint32_t>(player.doorProgress));
        success->set_door_pro_max(GameContent::kStageLineLength);
        success->set_sky_progress(static_cast<std::uint32_t>(player.skyProgress));
        success->set_sky_pro_max(GameContent::kStageLineLength);
        success->set_fight_num(static_cast<std::uint32_t>(player.stageAttempts));
        fillRule(*success->mutable_mstage_rule());
        for (int line = 0; line < 2; ++line) {
            for (const GameContent::Milestone& milestone : content.milestones(line)) {
                auto* entry = line == 0 ? success->add_mdoor_stage() : success->add_msky_stage();
                entry->set_progress_num(static_cast<std::uint32_t>(milestone.stage));
                entry->set_life_coin_id(5017);
                entry->set_life_coin_num(static_cast<std::uint32_t>(milestone.lifeCoins));
                entry->set_exp_add(static_cast<std::uint32_t>(milestone.exp));
                entry->set_cash_add(static_cast<std::uint32_t>(milestone.cash));
            }
        }
        return Outcome::success();
    }
    case pb::game_stage_block::MSG_GAME_STAGE_BATTLE: {
        int line = static_cast<int>(request.mstage_battle_block().mstage_battle_request().stage_type());
        if (line != 0 && line != 1)
            return Outcome::failure(kProtocol);
        if (player.level < lineLevel(line))
            return Outcome::failure(kStageLevel);
        int progress = progressOfLine(line);
        // A cleared line stays closed until the day changes and the check at the top sets it back
        // to 1.
        if (progress > GameContent::kStageLineLength)
            return Outcome::failure(kStageExpired);
        player.stageMode = line;
        GameContent::Opponent opponent = content.stageOpponent(line, progress);
        auto* out = reply.mutable_mstage_battle_block();
        out->set_type(pb::stage_battle_block::MSG_STAGE_BATTLE_SUCCESS);
        auto* success = out->mutable_mstage_battle_success();
        success->set_progress(static_cast<std::uint32_t>(progress));
        // Only the sky line is bound to the rule, so the door preview leaves it out.
        if (line == 1)
            fillRule(*success->mutable_mstage_rule());
        success->set_element(static_cast<std::uint32_t>(opponent.element));
        success->set_lv(static_cast<std::uint32_t>(opponent.level));
        success->set_name(opponent.name);
        return Outcome::success();
    }
    case pb::game_stage_block::MSG_GAME_STAGE_FIGHT: {
        int line = static_cast<int>(request.mstage_fight_block().mstage_fight_request().fight_type());
        if (line != 0 && line != 1)
            return Outcome::failure(kProtocol);
        if (player.level < lineLevel(line))
            return Outcome::failure(kStageLevel);
        int& progress = progressOfLine(line);
        if (progress > GameContent::kStageLineLength)
            return Outcome::failure(kStageExpired);
        if (player.stageAttempts <= 0)
            return Outcome::failure(kStageTimes);
        // Comes before the attempt is taken, so a troop that breaks the rule loses nothing and can
        // be changed.
        if (line == 1 && !keepsRule(player, tables, rule.id))
            return Outcome::failure(kStageRule);
        FightComposer::Side side = fighters::troop(player, tables);
        if (side.cards.empty())
            return Outcome::failure(kTroopZero);
        --player.stageAttempts;

        // Kept because progress is raised on a win while the rewards and milestones belong to the
        // stage just fought. Winning stage 7 gives 70 experience and 140 cash and moves progress
        // to 8; losing it gives 21 experience, no cash, and leaves 7. The attempt is gone either
        // way.
        int fought = progress;
        GameContent::Opponent design = content.stageOpponent(line, fought);
        FightComposer::Side opponent = fighters::ofTypes(tables, design.cards, design.level);
        FightComposer::Result result = FightComposer::compose(side, opponent, FightComposer::Kind::Stage, 10);

        auto* out = reply.mutable_mstage_fight_block();
        out->set_type(pb::stage_fight_block::MSG_STAGE_FIGHT_SUCCESS);
        auto* success = out->mutable_mstage_fight_success();
        auto* reward = success->mutable_mstage_fight_reward_block();
        int exp = result.won ? 10 * fought : 3 * fought;
        int cash = result.won ? 20 * fought : 0;
        player.cash += static_cast<std::uint32_t>(cash);
        reward->set_exp_add(static_cast<std::uint32_t>(exp));
        reward->set_cash_add(static_cast<std::uint32_t>(cash));
        if (result.won) {
            // Writes through the reference into the player. Winning the last stage pushes the
            // value past the line's length, which is what marks the line as cleared.
            ++progress;
            for (const GameContent::Milestone& milestone : content.milestones(line)) {
                // Milestones give their life coins only on an exact match with the stage fought.
                if (milestone.stage == fought) {
                    reward->set_life_coin(milestone.lifeCoins);
                    rules::addItem(player, 5017, milestone.lifeCoins);
                }
            }
            rules::addItem(player, 5015, 1);
            auto* item = reward->add_mitem_block();
            item->set_item_id(5015);
            item->set_item_num(1);
            // Goes to the same boss event counter that exploring fills, so the total reported
            // below includes points from both.
            player.events[GameContent::kBossEvent] = eventPoints(player, GameContent::kBossEvent) + 5;
        }
        // Granted for a loss too. It runs before restore and afterDuel, so the player's values in
        // the reply already include the experience gained.
        reward->set_level_up(rules::gainExp(player, exp, now));
        rules::restore(player, now);
        fill::afterDuel(*success, player, result.won, result.log);
        success->set_point_activity(static_cast<std::uint32_t>(eventPoints(player, GameContent::kBossEvent)));
        return Outcome::success();
    }
    }
    return Outcome::failure(kProtocol);
}

}  // namespace testserver
