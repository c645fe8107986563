/*
 * Turns the answer to one explore step into the records the screens read. createWithSuccess notes
 * which parts are present, copies the finish and base rewards, and then fills one bonus payload
 * chosen by its type. The parts come from their own create and are held by the record they are set
 * on; the outer record belongs to the caller.
 */
#include "data/explore/ExploreRecords.h"

#include "game_block.pb.h"

// Writes the body of create for one record class. As a member function it can reach the protected
// constructor and init, which outside code cannot.
#define GW_RECORD_CREATE(Record)                          \
    Record* Record::create()                              \
    {                                                     \
        auto* record = new Record;                        \
        return plat::finishCreate(record, record->init()); \
    }

// SubBattleEnterData is left out of this list because it is made with plain new for its owner.
GW_RECORD_CREATE(FinishSubBattleData)
GW_RECORD_CREATE(SubBattleRewardData)
GW_RECORD_CREATE(CardResultData)
GW_RECORD_CREATE(SubBattleBehemothData)
GW_RECORD_CREATE(StrangerInfoData)
GW_RECORD_CREATE(FragmentInfoData)
GW_RECORD_CREATE(SubBattleRewardPlusData)

#undef GW_RECORD_CREATE

SubBattleEnterData* SubBattleEnterData::createWithSuccess(
    const google::protobuf::subbattle_info_block_subbattle_enter_success& success)
{
    // Not autoreleased: the caller has to release it.
    auto* data = new SubBattleEnterData;
    // Both flags come from the same presence tests that decide below whether a record is made, so
    // a false flag goes with a null record.
    data->setHasFinish(success.has_mfinish_subbattle_block());
    data->setHasRewardPlus(success.has_mexplore_subbattle_reward_plus());
    if (success.has_mfinish_subbattle_block()) {
        FinishSubBattleData* finish = FinishSubBattleData::create();
        finish->setItemId(static_cast<int>(success.mfinish_subbattle_block().item_id()));
        finish->setItemNum(static_cast<int>(success.mfinish_subbattle_block().item_num()));
        data->setFinishSubBattle(finish);
    }
    // The base reward has no flag of its own; its absence shows only as a null record.
    if (success.has_mexplore_subbattle_reward()) {
        SubBattleRewardData* reward = SubBattleRewardData::create();
        reward->set_cash(static_cast<int>(success.mexplore_subbattle_reward().cash()));
        reward->set_exp(static_cast<int>(success.mexplore_subbattle_reward().exp()));
        data->setSubBattleReward(reward);
    }
    // Without a bonus the step ends here and getSubBattleRewardPlus stays null.
    if (!success.has_mexplore_subbattle_reward_plus())
        return data;
    const auto& plus = success.mexplore_subbattle_reward_plus();
    SubBattleRewardPlusData* bonus = SubBattleRewardPlusData::create();
    // Stored ahead of the switch, so the type is kept even when no case below matches.
    bonus->setTypePlus(static_cast<int>(plus.type()));
    // The type alone picks the payload. If the matching message is absent, protobuf reads it as a
    // default instance, and the record is still made, with its default values. A MSG_RES_BODY_ADD
    // answer with body_add 5 sets BodyAdd to 5 and leaves the other payloads zero or null.
    switch (plus.type()) {
    // The braces are required here, since a later case label may not jump past an initialized
    // local.
    case google::protobuf::explore_subbattle_reward_plus::MSG_RES_CARD: {
        CardResultData* card = CardResultData::create();
        card->set_type(static_cast<int>(plus.mcard_result_block().type()));
        card->setCardUid(plat::String::create(plus.mcard_result_block().card_uid()));
        bonus->setCardResult(card);
        break;
    }
    case google::protobuf::explore_subbattle_reward_plus::MSG_RES_ACTIVITY:
        bonus->setPointActivity(static_cast<int>(plus.point_activity()));
        break;
    case google::protobuf::explore_subbattle_reward_plus::MSG_RES_STRANGER: {
        const auto& block = plus.mstranger_info_block();
        StrangerInfoData* stranger = StrangerInfoData::create();
        stranger->set_level(static_cast<int>(block.level()));
        stranger->setNickname(plat::String::create(block.nickname()));
        // Kept packed as it came: 120345 stands for card type 345 at level 12.
        stranger->set_iconId(static_cast<int>(block.iconid()));
        // The code id stays unsigned, so no cast to int as for the level and icon.
        stranger->set_codeId(block.code_id());
        bonus->setStrangerInfo(stranger);
        break;
    }
    case google::protobuf::explore_subbattle_reward_plus::MSG_RES_BODY_ADD:
        bonus->setBodyAdd(static_cast<int>(plus.body_add()));
        break;
    case google::protobuf::explore_subbattle_reward_plus::MSG_RES_FIGHT_ADD:
        bonus->setFightAdd(static_cast<int>(plus.fight_add()));
        break;
    case google::protobuf::explore_subbattle_reward_plus::MSG_RES_BEHEMOTH: {
        SubBattleBehemothData* behemoth = SubBattleBehemothData::create();
        behemoth->setBehemothId(plat::String::create(plus.mexplore_subbattle_behemoth().behemothid()));
        behemoth->setBehemothType(static_cast<int>(plus.mexplore_subbattle_behemoth().behemoth_type()));
        bonus->setSubBattleBehemoth(behemoth);
        break;
    }
    case google::protobuf::explore_subbattle_reward_plus::MSG_RES_FRAGMENT: {
        const auto& block = plus.mfragment_info_block();
        FragmentInfoData* fragment = FragmentInfoData::create();
        // The plain icon number is stored, without the offset of the collection key: icon 7 has
        // the key 12007.
        fragment->setFragmentIcon(block.fragment_icon());
        fragment->setFragmentName(plat::String::create(block.fragment_name()));
        fragment->setFragmentId(block.fragment_id());
        fragment->setFragmentNum(block.fragment_num());
        bonus->setFragmentInfo(fragment);
        break;
    }
    default:
        // A tip, or a type the client does not know: only the type.
        break;
    }
    // Attached for every type, so a tip still gives a bonus record, with only its type set.
    data->setSubBattleRewardPlus(bonus);
    return data;
}
