// The account as the next login shows it after a sequence of actions: a
// sold card is gone, a purchase costs its price, a draw adds what it
// reports, a fight spends BC and the clock brings it back.
#include "WorldFixture.h"

#include "tools/testserver/ServerTables.h"

namespace {

namespace pb = google::protobuf;

using AccountState = WorldFixture;

// Finds a card by its uid in a login's card list. The result points into `player`, so it is valid
// only while that block lives; null means the card is not owned.
const pb::card_info_block* findCard(const pb::player_block& player, const std::string& uid)
{
    for (const auto& card : player.mplayer_cardlist_block().mcard_info_block()) {
        if (card.cardid() == uid)
            return &card;
    }
    return nullptr;
}

TEST_F(AccountState, SellBuyDrawAndFightShowInTheNextLogin)
{
    // A copy of the first login, the baseline for the sums below; `spare` points into it.
    pb::player_block start = send("login_game").mgame_block().mplayer_block();
    const pb::card_info_block* spare = findCard(start, m_ids.spare);
    ASSERT_TRUE(spare);
    const testserver::ServerTables& tables = m_run->world().tables();
    // A card sells for an amount set by its level plus the sale price of its type, so the test
    // follows the tables instead of a fixed number.
    std::uint32_t price = static_cast<std::uint32_t>(tables.soldPrice(static_cast<int>(spare->level_now()))
                                                     + tables.card(static_cast<int>(spare->cardtype()))->salePrice);

    pb::protocol_block sale = send("card_sale");
    // The reply carries the new balance, not the amount earned.
    EXPECT_EQ(sale.mgame_block().mgame_card_block().mcard_sale_block().mcard_sale_success().cash(),
              start.mplayer_res_block().cash() + price);

    pb::protocol_block buy = request("mall_buy");
    // Two items cost 20 soul together, and the login at the end shows two more body_medica.
    buy.mutable_mgame_block()->mutable_mgame_mall_block()->mutable_mmall_buy_block()->mutable_mmall_buy_request()->set_item_num(2);
    pb::protocol_block bought = send(buy);
    EXPECT_EQ(bought.mgame_block().mgame_mall_block().mmall_buy_block().mmall_buy_success().soul(),
              start.mplayer_res_block().soul() - 20);

    pb::protocol_block draw = send("raffle_gacha");
    const auto& drawn = draw.mgame_block().mgame_raffle_block().mraffle_gacha_block().mraffle_gacha_success();
    // Asserted, because the lines below read the first result.
    ASSERT_EQ(drawn.mcard_result_block_size(), 1);
    std::string drawnUid = drawn.mcard_result_block(0).card_uid();
    std::uint32_t drawnType = drawn.mcard_result_block(0).mcard_info_block().cardtype();

    pb::protocol_block fight = send("boss_fight");
    std::uint32_t bcAfterFight = fight.mgame_block().mgame_boss_block().mboss_fight_block().mboss_fight_success().fight_now();
    // The fight costs 3 BC: from 10, say, it leaves 7, and two minutes later the login shows 9.
    EXPECT_EQ(bcAfterFight, start.mplayer_info_block().fight_now() - 3);

    // Two minutes later two BC points are back.
    m_run->advance(std::chrono::seconds(120));
    pb::player_block after = send("login_game").mgame_block().mplayer_block();
    EXPECT_FALSE(findCard(after, m_ids.spare)) << "the sold card is gone";
    const pb::card_info_block* gained = findCard(after, drawnUid);
    ASSERT_TRUE(gained) << "the drawn card is owned";
    EXPECT_EQ(gained->cardtype(), drawnType);
    // One card was sold and one drawn, so the count is the same as at the start.
    EXPECT_EQ(after.mplayer_cardlist_block().mcard_info_block_size(), start.mplayer_cardlist_block().mcard_info_block_size());
    EXPECT_EQ(after.mplayer_res_block().cash(), start.mplayer_res_block().cash() + price + 40) << "the sale and the fight's cash";
    EXPECT_EQ(after.mplayer_res_block().soul(), start.mplayer_res_block().soul() - 20);
    // The draw takes 200 coins and the fight returns 100, so 1000 would end at 900.
    EXPECT_EQ(after.mplayer_res_block().coin(), start.mplayer_res_block().coin() - 200 + 100) << "the draw and the fight's coins";
    EXPECT_EQ(after.mplayer_props_block().body_medica(), start.mplayer_props_block().body_medica() + 2);
    EXPECT_EQ(after.mplayer_info_block().fight_now(), bcAfterFight + 2);
    EXPECT_EQ(after.mplayer_info_block().card_now(), static_cast<unsigned>(after.mplayer_cardlist_block().mcard_info_block_size()));
}

}  // namespace
