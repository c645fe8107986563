/*
 * Describes one article for sale as plain integers that default to 0, so a record from create
 * alone reads as item 0 at price 0 until a mall_info_block or the caller fills it.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"

// One article of the mall or an equipment store.
class MallItemData : public plat::Object {
public:
    static MallItemData* create();
    static MallItemData* createWithBlock(const google::protobuf::mall_info_block& block);

    virtual int getPriceType() const { return m_PriceType; }
    virtual void setPriceType(int value) { m_PriceType = value; }
    virtual int getItemNum() const { return m_ItemNum; }
    virtual void setItemNum(int value) { m_ItemNum = value; }
    virtual int getShopIdx() const { return m_ShopIdx; }
    virtual void setShopIdx(int value) { m_ShopIdx = value; }

    // Plain members without accessors.
    int itemID = 0;
    int itemPrice = 0;

protected:
    // Protected, so that outside code goes through create, which also runs init.
    MallItemData() = default;
    bool init();

private:
    int m_PriceType = 0;
    int m_ItemNum = 0;
    int m_ShopIdx = 0;
};
