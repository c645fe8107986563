/*
 * Builds fragment records from protobuf blocks, either one at a time or straight into a dictionary
 * that the caller owns and passes in.
 */
#include "data/player/FragmentInfo.h"

#include "platform/base/Dictionary.h"
#include "game_block.pb.h"

FragmentInfo* FragmentInfo::create()
{
    auto* record = new FragmentInfo;
    return plat::finishCreate(record, record->init());
}

bool FragmentInfo::init()
{
    return true;
}

FragmentInfo* FragmentInfo::createWithBlock(const google::protobuf::fragment_info_block& block)
{
    FragmentInfo* fragment = create();
    fragment->fragmentId = static_cast<int>(block.fragment_id());
    fragment->fragmentNum = static_cast<int>(block.fragment_num());
    fragment->fragmentIcon = static_cast<int>(block.fragment_icon());
    // The name alone goes through a setter, because it sits in a private RefPtr while the numbers
    // are public members.
    fragment->setFragmentName(plat::String::create(block.fragment_name()));
    return fragment;
}

void FragmentInfo::addBlocksToDictionary(const google::protobuf::RepeatedPtrField<google::protobuf::fragment_info_block>& blocks,
                                         plat::Dictionary* dictionary)
{
    // With no dictionary there is nowhere to put the records, so the call does nothing. The
    // dictionary is not cleared first: entries under other ids stay.
    if (!dictionary)
        return;
    for (const google::protobuf::fragment_info_block& block : blocks)
        dictionary->setObject(createWithBlock(block), static_cast<std::int64_t>(block.fragment_id()));
}
