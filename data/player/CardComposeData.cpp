/*
 * Copies a compose formula from its server block into a new record, narrowing the numbers to int;
 * the source cards stay one unsplit text, so a reader has to split it.
 */
#include "data/player/CardComposeData.h"
#include "game_block.pb.h"

CardComposeData* CardComposeData::create()
{
    auto* record = new CardComposeData;
    return plat::finishCreate(record, record->init());
}

bool CardComposeData::init()
{
    return true;
}

CardComposeData* CardComposeData::createWithBlock(const google::protobuf::card_compose_fig_block& block)
{
    CardComposeData* formula = create();
    formula->setMixID(static_cast<int>(block.compose_type()));
    formula->setMix_src(plat::String::create(block.src_cards()));
    formula->setmix_des(static_cast<int>(block.des_card()));
    formula->setcash_cost(static_cast<int>(block.cost_cash()));
    formula->setcoin_cost(static_cast<int>(block.cost_coin()));
    return formula;
}
