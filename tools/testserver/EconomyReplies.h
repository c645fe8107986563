#pragma once

#include "GameContext.h"

namespace google::protobuf {
class game_fragment_block;
class game_mall_block;
class game_props_block;
class game_raffle_block;
class game_task_block;
class game_user_info_block;
}  // namespace google::protobuf

namespace testserver {

// What the player spends and gains: the raffle (each draw costs its price
// and adds what it reports), medicines and usable items, the item mall and
// the three equipment stores (each offer sold once until the store's goods
// are refreshed: at midnight or by a paid refresh), the task chain (rewards
// by mail), fragments with their formulas, and the player's own summary.
class EconomyReplies {
public:
    explicit EconomyReplies(GameContext& context)
        : m_context(context)
    {
    }

    Outcome raffle(const google::protobuf::game_raffle_block& request, google::protobuf::game_raffle_block& reply);
    Outcome props(const google::protobuf::game_props_block& request, google::protobuf::game_props_block& reply);
    Outcome mall(const google::protobuf::game_mall_block& request, google::protobuf::game_mall_block& reply);
    Outcome task(const google::protobuf::game_task_block& request, google::protobuf::game_task_block& reply);
    Outcome fragment(const google::protobuf::game_fragment_block& request,
                     google::protobuf::game_fragment_block& reply);
    Outcome userInfo(google::protobuf::game_user_info_block& reply);

    static constexpr std::uint32_t kSoulLampHours = 24;

private:
    GameContext& m_context;
};

}  // namespace testserver
