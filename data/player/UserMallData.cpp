/*
 * Fills the shop from server blocks. A full data block replaces the items and bulletin and passes
 * through fillRefreshWithDataBlock for the refresh values, which can also be applied alone. The
 * soul balance belongs to the product record, so it is written there and not kept here.
 */
#include "data/player/UserMallData.h"

#include "data/player/FragmentInfo.h"
#include "data/player/MallItemData.h"
#include "data/player/UserProductData.h"
#include "game_block.pb.h"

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
    // This empties the array object itself, so other holders see it empty too. The argument must
    // therefore not be the stored array, or its items are gone before they are copied.
    if (m_ArMallItemList)
        m_ArMallItemList->removeAllObjects();
    setArMallItemList(items && !items->empty() ? plat::Array::createWithArray(items) : nullptr);
}

void UserMallData::replaceFragmentsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::fragment_info_block>& blocks)
{
    // Without a dictionary the fragments are dropped; none is made here.
    if (!m_DtFragment)
        return;
    m_DtFragment->removeAllObjects();
    FragmentInfo::addBlocksToDictionary(blocks, m_DtFragment);
}

void UserMallData::fillWithDataBlock(const google::protobuf::mall_data_block& block, UserProductData* product)
{
    setMallType(static_cast<int>(block.mall_type()));
    plat::Array* items = plat::Array::createWithCapacity(static_cast<std::size_t>(block.mall_info_size()));
    for (const google::protobuf::mall_info_block& info : block.mall_info())
        items->addObject(MallItemData::createWithBlock(info));
    replaceMallItems(items);
    fillRefreshWithDataBlock(block, product);
    setBulletin(block.has_bulletin() ? plat::String::create(block.bulletin()) : nullptr);
}

void UserMallData::fillRefreshWithDataBlock(const google::protobuf::mall_data_block& block, UserProductData* product)
{
    // Absent fields fall back to 0, so no value from an earlier block survives.
    setNextTime(block.has_next_time() ? static_cast<int>(block.next_time()) : 0);
    setRefreshNum(block.has_refresh_num() ? static_cast<int>(block.refresh_num()) : 0);
    setConsumeSoul(block.has_consume_soul() ? static_cast<int>(block.consume_soul()) : 0);
    // The exception: an absent soul field, or a null product, leaves the player's balance alone
    // instead of zeroing it.
    if (block.has_soul() && product)
        product->setSoul(static_cast<int>(block.soul()));
    setRefreshFlag(block.has_refresh_flag() && block.refresh_flag());
}
