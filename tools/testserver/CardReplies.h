#pragma once

#include "GameContext.h"

namespace google::protobuf {
class card_illustration_block;
class game_card_block;
class game_equipment_block;
}  // namespace google::protobuf

namespace testserver {

// Cards and equipment: the troop (one to six owned cards within the cost
// limit, the leader among them), sale at the table prices, feeding (the
// table's feeding cost; experience by the materials' levels, skill levels
// from the skill materials of the card's element), the card limit, formula
// composing, the catalogue text; equipment worn (one of each kind, on one
// card at a time), levelled up for cash and level stones up to the sale
// table's top level and the player's equipment cap, and sold for the sale
// table's yield.
//
// Cards in the troop cannot be sold, fed or composed away, so a troop never
// empties.
class CardReplies {
public:
    explicit CardReplies(GameContext& context)
        : m_context(context)
    {
    }

    Outcome cards(const google::protobuf::game_card_block& request, google::protobuf::game_card_block& reply);
    void illustration(google::protobuf::card_illustration_block& reply);
    Outcome equipment(const google::protobuf::game_equipment_block& request,
                      google::protobuf::game_equipment_block& reply);

    // What levelling a piece of equipment up from `level` costs.
    [[nodiscard]] static std::uint32_t upgradeCash(int rare, int level) { return static_cast<std::uint32_t>(100 * rare * level); }
    [[nodiscard]] static int upgradeStones(int level) { return level; }

private:
    GameContext& m_context;
};

}  // namespace testserver
