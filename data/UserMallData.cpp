/*
 * Holds the mall's item list and the fragments, each replaced as a whole.
 */
#include "data/UserMallData.h"

#include "data/FragmentInfo.h"

UserMallData* UserMallData::create()
{
    auto* record = new UserMallData;
    return plat::finishCreate(record, record->init());
}

bool UserMallData::init()
{
    m_ArMallItemList = plat::Array::create();
    m_DtFragment = plat::Dictionary::create();
    return true;
}

void UserMallData::replaceMallItems(plat::Array* items)
{
    // Empties the old array itself, so `items` must not be that array: it would count as empty on
    // the next line.
    if (m_ArMallItemList)
        m_ArMallItemList->removeAllObjects();
    setArMallItemList(items && !items->empty() ? plat::Array::createWithArray(items) : nullptr);
}

void UserMallData::replaceFragmentsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::fragment_info_block>& blocks)
{
    // Unlike the item list, the dictionary is not made here; without the one from init the blocks
    // are dropped.
    if (!m_DtFragment)
        return;
    m_DtFragment->removeAllObjects();
    FragmentInfo::addBlocksToDictionary(blocks, m_DtFragment);
}
