/*
 * Rebuilds the player's fragment and recipe dictionaries from reply data. Each replace call fills
 * a fresh dictionary and only then hands it to the setter, so entries of an earlier reply do not
 * linger. An empty input stores null instead of an empty dictionary, and readers of either list
 * must allow for that.
 */
#include "data/player/FragmentsData.h"

#include "data/player/FragmentInfo.h"
#include "platform/base/Array.h"
#include "game_block.pb.h"

FragmentsData* FragmentsData::create()
{
    auto* record = new FragmentsData;
    return plat::finishCreate(record, record->init());
}

bool FragmentsData::init()
{
    return true;
}

void FragmentsData::replaceFragmentsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::fragment_info_block>& blocks)
{
    if (blocks.empty()) {
        setdtFragmentsList(nullptr);
        return;
    }
    plat::Dictionary* list = plat::Dictionary::create();
    FragmentInfo::addBlocksToDictionary(blocks, list);
    setdtFragmentsList(list);
}

void FragmentsData::replaceComposes(plat::Array* composes)
{
    if (!composes || composes->empty()) {
        setdtFragmentComposesList(nullptr);
        return;
    }
    plat::Dictionary* list = plat::Dictionary::create();
    for (const plat::RefPtr<plat::Object>& object : *composes) {
        // Null entries and objects of another type fail the cast and are skipped, so a non-empty
        // array without recipes gives an empty dictionary, not null.
        if (auto* compose = dynamic_cast<FragmentComposeInfo*>(object.get()))
            list->setObject(compose, compose->composeId);
    }
    setdtFragmentComposesList(list);
}

void FragmentsData::replaceComposesWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::fragment_compose_block>& blocks)
{
    plat::Array* list = plat::Array::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const google::protobuf::fragment_compose_block& block : blocks)
        list->addObject(FragmentComposeInfo::createWithBlock(block));
    // An empty block list arrives here as an empty array, which replaceComposes turns into null.
    replaceComposes(list);
}
