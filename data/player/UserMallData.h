#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

class UserProductData;

// The shop last entered: its type (0 the item mall, 1 to 3 the equipment
// stores), its articles in reply order, the refresh state, the bulletin text
// and its fragment goods keyed by the decimal fragment id.
class UserMallData : public plat::Object {
public:
    static UserMallData* create();

    virtual plat::Array* getArMallItemList() const { return m_ArMallItemList; }
    virtual void setArMallItemList(plat::Array* value) { m_ArMallItemList = value; }
    virtual int getMallType() const { return m_MallType; }
    virtual void setMallType(int value) { m_MallType = value; }
    virtual int getNextTime() const { return m_NextTime; }
    virtual void setNextTime(int value) { m_NextTime = value; }
    virtual int getRefreshNum() const { return m_RefreshNum; }
    virtual void setRefreshNum(int value) { m_RefreshNum = value; }
    virtual int getConsumeSoul() const { return m_ConsumeSoul; }
    virtual void setConsumeSoul(int value) { m_ConsumeSoul = value; }
    virtual bool getRefreshFlag() const { return m_RefreshFlag; }
    virtual void setRefreshFlag(bool value) { m_RefreshFlag = value; }
    virtual plat::String* getBulletin() const { return m_Bulletin; }
    virtual void setBulletin(plat::String* value) { m_Bulletin = value; }
    virtual plat::Dictionary* getDtFragment() const { return m_DtFragment; }
    virtual void setDtFragment(plat::Dictionary* value) { m_DtFragment = value; }

    // Shop data: the stored article list is emptied; `items` (MallItemData)
    // becomes a new list, or none when it is empty.
    void replaceMallItems(plat::Array* items);
    // Shop fragments: when the fragment dictionary exists it is emptied and
    // refilled; without one the fragments are not stored.
    void replaceFragmentsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::fragment_info_block>& blocks);
    // The shop data fill: type, articles (see replaceMallItems), refresh state
    // (0 or false when absent) and bulletin (none when absent); the player's soul
    // goes to `product` when the block carries it.
    void fillWithDataBlock(const google::protobuf::mall_data_block& block, UserProductData* product);
    // An equipment store purchase reads only the refresh state and the soul.
    void fillRefreshWithDataBlock(const google::protobuf::mall_data_block& block, UserProductData* product);

protected:
    UserMallData() = default;
    bool init();

private:
    plat::RefPtr<plat::Array> m_ArMallItemList;
    int m_MallType = 0;
    int m_NextTime = 0;
    int m_RefreshNum = 0;
    int m_ConsumeSoul = 0;
    bool m_RefreshFlag = false;
    plat::RefPtr<plat::String> m_Bulletin;
    plat::RefPtr<plat::Dictionary> m_DtFragment;
};
