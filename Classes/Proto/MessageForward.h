// Forward declarations of the protocol message classes, for headers that take
// them by reference. Sources that read or build a message include its
// generated header ("game_block.pb.h", "gateway_block.pb.h").
#pragma once

namespace google::protobuf {

template <typename Element>
class RepeatedPtrField;

class activity_info_block;
class battle_detail_block;
class boss_base_info_block;
class boss_detail_info_block;
class boss_fightlog_block;
class card_compose_fig_block;
class card_info_block;
class euipment_info_block;
class explore_subbattle_behemoth;
class fragment_compose_block;
class fragment_info_block;
class friend_detail_block;
class friend_info_block;
class item_block;
class mail_info_block;
class mall_data_block;
class mall_info_block;
class player_props_block;
class player_res_block;
class pvp_card_block;
class pvp_grade_log;
class pvp_player_info_block;
class raffle_info_block;
class rank_info_block;
class server_address;
class stage_info_block;
class stage_rule_block;
class subbattle_card_visit_block;
class subbattle_detail_block;
class talk_msg_block;
class task_status_block_task_status_success;
class tower_boss_info;
class tower_boss_progress_block;
class tower_level_info;

}  // namespace google::protobuf
