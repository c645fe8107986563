/*
 * Turns a recipe block from a reply into a record, which FragmentsData then files under its
 * composeId.
 */
#include "data/player/FragmentComposeInfo.h"
#include "game_block.pb.h"

FragmentComposeInfo* FragmentComposeInfo::create()
{
    auto* record = new FragmentComposeInfo;
    return plat::finishCreate(record, record->init());
}

bool FragmentComposeInfo::init()
{
    return true;
}

FragmentComposeInfo* FragmentComposeInfo::createWithBlock(const google::protobuf::fragment_compose_block& block)
{
    FragmentComposeInfo* compose = create();
    // The record's numbers are public ints, so each block value is cast and assigned directly,
    // without a setter.
    compose->composeId = static_cast<int>(block.compose_id());
    compose->cardType = static_cast<int>(block.card_type());
    compose->fragmentId = static_cast<int>(block.fragment_id());
    compose->fragmentNum = static_cast<int>(block.fragment_num());
    return compose;
}
