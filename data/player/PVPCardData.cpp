/*
 * Creates PvP card records, blank or filled from a pvp_card_block; the filling path starts from
 * the blank one, so init runs in both cases.
 */
#include "data/player/PVPCardData.h"
#include "game_block.pb.h"

PVPCardData* PVPCardData::create()
{
    auto* record = new PVPCardData;
    return plat::finishCreate(record, record->init());
}

bool PVPCardData::init()
{
    return true;
}

PVPCardData* PVPCardData::createWithBlock(const google::protobuf::pvp_card_block& block)
{
    PVPCardData* card = create();
    card->setType(static_cast<int>(block.card_type()));
    card->setIsHas(block.is_has());
    return card;
}
