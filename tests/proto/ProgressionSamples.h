#pragma once

// Complete sample records of the progression and combat blocks, as a server
// would fill them, shared by the protocol tests.

#include "game_block.pb.h"
#include "proto/SampleMessages.h"

#include <string>

namespace progression_samples {

using namespace google::protobuf;

void fillStage(subbattle_detail_block* stage, uint32 subid);
void fillBehemoth(explore_subbattle_behemoth* boss, const std::string& uid);
void fillBossBase(boss_base_info_block* boss, const std::string& uid);
void fillBossFightSuccess(boss_fight_block_boss_fight_success* body);
void fillTowerFightSuccess(tower_fight_block_tower_fight_success* body);
void fillPvpFightSuccess(pvp_fight_block_pvp_fight_success* body);
void fillStageFightSuccess(stage_fight_block_stage_fight_success* body);
void fillExploreSuccess(subbattle_info_block_subbattle_enter_success* body);

// A piece of equipment in the bag, worn by no card.
euipment_info_block equipment(uint32 uid);

using samples::bytesOf;

}  // namespace progression_samples
