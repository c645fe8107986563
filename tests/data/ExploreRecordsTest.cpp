/*
 * Builds the server's answer to entering a sub-battle as a protobuf message, converts it with
 * SubBattleEnterData::createWithSuccess, and reads the resulting records back. A message has up to
 * three independent parts: the base reward, a bonus and a finish block. Each part that is present
 * becomes a record, and each absent one leaves a null pointer. A bonus also has a type that
 * decides which of its payloads is filled, so the first test goes through the bonus types one by
 * one and the second covers the absent parts.
 */
#include "data/explore/ExploreRecords.h"

#include "game_block.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace pb = google::protobuf;
using Success = pb::subbattle_info_block_subbattle_enter_success;

// An answer with the base reward alone. A mutable_ accessor marks its submessage as present, so a
// test that needs a part to be absent must not touch that accessor.
Success body()
{
    Success success;
    success.mutable_mexplore_subbattle_reward()->set_cash(120);
    success.mutable_mexplore_subbattle_reward()->set_exp(35);
    success.mutable_mexplore_subbattle_reward()->set_levelup(false);
    return success;
}

TEST(ExploreRecords, EachBonusTypeCarriesItsOnePayload)
{
    using Plus = pb::explore_subbattle_reward_plus;
    // fill writes the bonus into the message before the conversion, and check reads the finished
    // record after it.
    struct Row {
        const char* what;
        std::function<void(Plus&)> fill;
        std::function<void(const SubBattleRewardPlusData&)> check;
    };
    const std::vector<Row> rows = {
        { "a card",
          [](Plus& plus) {
              plus.set_type(Plus::MSG_RES_CARD);
              plus.mutable_mcard_result_block()->set_type(pb::card_result_block::MSG_CARD_RESULT_OLD);
              plus.mutable_mcard_result_block()->set_card_uid("c77");
          },
          [](const SubBattleRewardPlusData& bonus) {
              ASSERT_NE(bonus.getCardResult(), nullptr);
              EXPECT_EQ(bonus.getCardResult()->getCardUid()->getString(), "c77");
              // The record keeps the enum as a plain number, which is 3 for MSG_CARD_RESULT_OLD.
              EXPECT_EQ(bonus.getCardResult()->get_type(), 3);
              EXPECT_EQ(bonus.getStrangerInfo(), nullptr);
          } },
        { "event points", [](Plus& plus) { plus.set_type(Plus::MSG_RES_ACTIVITY); plus.set_point_activity(40); },
          [](const SubBattleRewardPlusData& bonus) { EXPECT_EQ(bonus.getPointActivity(), 40); } },
        { "a stranger of card 115 at level 3",
          [](Plus& plus) {
              plus.set_type(Plus::MSG_RES_STRANGER);
              auto* stranger = plus.mutable_mstranger_info_block();
              stranger->set_code_id(4242);
              stranger->set_nickname("Wren");
              // The icon id packs a card and its level into one number: 3 * 10000 + 115 = 30115.
              // The stranger's own level, 17 below, is a separate field.
              stranger->set_iconid(3 * 10000 + 115);
              stranger->set_level(17);
          },
          [](const SubBattleRewardPlusData& bonus) {
              const StrangerInfoData* stranger = bonus.getStrangerInfo();
              ASSERT_NE(stranger, nullptr);
              // The packed number is stored as it came, so a reader has to split it: 30115 % 10000
              // is card 115 and 30115 / 10000 is level 3.
              EXPECT_EQ(stranger->get_iconId() % 10000, 115);
              EXPECT_EQ(stranger->get_iconId() / 10000, 3);
              EXPECT_EQ(stranger->get_level(), 17);
              EXPECT_EQ(stranger->getNickname()->getString(), "Wren");
              EXPECT_EQ(stranger->get_codeId(), 4242u);
          } },
        { "AP", [](Plus& plus) { plus.set_type(Plus::MSG_RES_BODY_ADD); plus.set_body_add(12); },
          [](const SubBattleRewardPlusData& bonus) { EXPECT_EQ(bonus.getBodyAdd(), 12); } },
        { "BC", [](Plus& plus) { plus.set_type(Plus::MSG_RES_FIGHT_ADD); plus.set_fight_add(6); },
          [](const SubBattleRewardPlusData& bonus) { EXPECT_EQ(bonus.getFightAdd(), 6); } },
        { "a tip: nothing but the type", [](Plus& plus) { plus.set_type(Plus::MSG_RES_TIPS); plus.set_tipsid(9); },
          [](const SubBattleRewardPlusData& bonus) {
              // The message did carry a tipsid of 9, but the record has just the type for a tip:
              // the pointers stay null and the numbers 0.
              EXPECT_EQ(bonus.getCardResult(), nullptr);
              EXPECT_EQ(bonus.getSubBattleBehemoth(), nullptr);
              EXPECT_EQ(bonus.getStrangerInfo(), nullptr);
              EXPECT_EQ(bonus.getFragmentInfo(), nullptr);
              EXPECT_EQ(bonus.getBodyAdd() + bonus.getFightAdd() + bonus.getPointActivity(), 0);
          } },
        { "a behemoth",
          [](Plus& plus) {
              // A behemoth is identified by a text id, kept as a string object, and a numeric
              // type.
              plus.set_type(Plus::MSG_RES_BEHEMOTH);
              plus.mutable_mexplore_subbattle_behemoth()->set_behemothid("b31");
              plus.mutable_mexplore_subbattle_behemoth()->set_behemoth_type(52);
          },
          [](const SubBattleRewardPlusData& bonus) {
              ASSERT_NE(bonus.getSubBattleBehemoth(), nullptr);
              EXPECT_EQ(bonus.getSubBattleBehemoth()->getBehemothId()->getString(), "b31");
              EXPECT_EQ(bonus.getSubBattleBehemoth()->getBehemothType(), 52);
          } },
        { "a fragment",
          [](Plus& plus) {
              plus.set_type(Plus::MSG_RES_FRAGMENT);
              auto* fragment = plus.mutable_mfragment_info_block();
              fragment->set_fragment_id(6002);
              fragment->set_fragment_num(3);
              fragment->set_fragment_name("Dusk Wraith shard");
              fragment->set_fragment_icon(2);
          },
          [](const SubBattleRewardPlusData& bonus) {
              const FragmentInfoData* fragment = bonus.getFragmentInfo();
              ASSERT_NE(fragment, nullptr);
              // Id, count and icon are unsigned in the record, hence the u on the expected values.
              EXPECT_EQ(fragment->getFragmentId(), 6002u);
              EXPECT_EQ(fragment->getFragmentNum(), 3u);
              EXPECT_EQ(fragment->getFragmentIcon(), 2u);
              EXPECT_EQ(fragment->getFragmentName()->getString(), "Dusk Wraith shard");
          } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Success success = body();
        // Taking the mutable bonus marks it as present, so getHasRewardPlus must be true for each
        // row, whatever fill sets.
        row.fill(*success.mutable_mexplore_subbattle_reward_plus());
        // createWithSuccess hands over a reference that the caller owns. adopt takes it without
        // adding another, so the record is released at the end of each pass.
        plat::RefPtr<SubBattleEnterData> data(plat::adopt, SubBattleEnterData::createWithSuccess(success));
        ASSERT_TRUE(data->getHasRewardPlus());
        ASSERT_NE(data->getSubBattleRewardPlus(), nullptr);
        // The type is carried over as the enum's number, unchanged.
        EXPECT_EQ(data->getSubBattleRewardPlus()->getTypePlus(), static_cast<int>(success.mexplore_subbattle_reward_plus().type()));
        // A failed ASSERT inside check leaves just that lambda, so the base reward is still
        // compared afterwards.
        row.check(*data->getSubBattleRewardPlus());
        // The bonus comes on top of the base reward and must not displace it.
        ASSERT_NE(data->getSubBattleReward(), nullptr);
        EXPECT_EQ(data->getSubBattleReward()->get_cash(), 120);
        EXPECT_EQ(data->getSubBattleReward()->get_exp(), 35);
    }
}

TEST(ExploreRecords, AbsentPartsLeaveTheirRecordsNull)
{
    Success plain = body();
    plat::RefPtr<SubBattleEnterData> data(plat::adopt, SubBattleEnterData::createWithSuccess(plain));
    // The flag and the pointer have to agree: false goes with null.
    EXPECT_FALSE(data->getHasFinish());
    EXPECT_EQ(data->getFinishSubBattle(), nullptr);
    EXPECT_FALSE(data->getHasRewardPlus());
    EXPECT_EQ(data->getSubBattleRewardPlus(), nullptr);

    // Started from an empty message instead of body(), so that the base reward is absent as well.
    Success finished;
    finished.mutable_mfinish_subbattle_block()->set_item_id(20003);
    finished.mutable_mfinish_subbattle_block()->set_item_num(1);
    finished.mutable_mfinish_subbattle_block()->set_mail_id("m9");
    plat::RefPtr<SubBattleEnterData> cleared(plat::adopt, SubBattleEnterData::createWithSuccess(finished));
    ASSERT_TRUE(cleared->getHasFinish());
    EXPECT_EQ(cleared->getFinishSubBattle()->getItemId(), 20003);
    EXPECT_EQ(cleared->getFinishSubBattle()->getItemNum(), 1);
    EXPECT_EQ(cleared->getSubBattleReward(), nullptr) << "no base reward in the answer";
}

}  // namespace
