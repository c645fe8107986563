/*
 * Builds mall articles: createWithBlock takes a blank record from create and copies five message
 * fields into it, narrowing each to int.
 */
#include "data/player/MallItemData.h"
#include "game_block.pb.h"

MallItemData* MallItemData::create()
{
    auto* record = new MallItemData;
    return plat::finishCreate(record, record->init());
}

bool MallItemData::init()
{
    return true;
}

MallItemData* MallItemData::createWithBlock(const google::protobuf::mall_info_block& block)
{
    MallItemData* item = create();
    // The id and the price have no setters and are assigned directly; the other three values go
    // through the virtual setters.
    item->itemID = static_cast<int>(block.item_id());
    item->itemPrice = static_cast<int>(block.item_price());
    item->setItemNum(static_cast<int>(block.item_num()));
    item->setPriceType(static_cast<int>(block.price_type()));
    item->setShopIdx(static_cast<int>(block.shop_idx()));
    return item;
}
