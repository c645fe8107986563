/*
 * Builds raffle records from raffle_info_block messages: the id is narrowed to int, and the
 * button's words and icon are wrapped in new plat::String objects for the record to hold.
 */
#include "data/player/RaffleInfo.h"
#include "game_block.pb.h"

RaffleInfo* RaffleInfo::create()
{
    auto* record = new RaffleInfo;
    return plat::finishCreate(record, record->init());
}

bool RaffleInfo::init()
{
    return true;
}

RaffleInfo* RaffleInfo::createWithBlock(const google::protobuf::raffle_info_block& block)
{
    RaffleInfo* raffle = create();
    raffle->setRaffleId(static_cast<int>(block.raffle_id()));
    raffle->setButtonWords(plat::String::create(block.button_words()));
    raffle->setButtonIcon(plat::String::create(block.button_icon()));
    return raffle;
}
