#pragma once

#include "Classes/Proto/MessageForward.h"
#include "data/player/BehemothDetailData.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

class CardData;

// A boss (behemoth) that a player found, keyed by its uid text.
class BehemothInfoData : public plat::Object {
public:
    static BehemothInfoData* create();
    // Statuses of a boss.
    static constexpr int kStatusLooted = 1;
    static constexpr int kStatusWonUnlooted = 2;
    static constexpr int kStatusFailed = 3;
    static constexpr int kStatusFighting = 4;
    static constexpr int kStatusWonNoLoot = 5;
    // The boss fill of a boss list; no detail record.
    static BehemothInfoData* createWithBlock(const google::protobuf::boss_base_info_block& block);
    // A boss found while exploring or awakened by a fight: status fighting, found
    // in stage `findScene`, with its hit points and fight cost. The finder's
    // icon is the leader card (card type + 10000 x its level); 0 without one.
    static BehemothInfoData* createWithFoundBlock(const google::protobuf::explore_subbattle_behemoth& block, int findScene,
                                                  const CardData* leader);

    virtual plat::String* getUID() const { return m_UID; }
    virtual void setUID(plat::String* value) { m_UID = value; }
    virtual int getTypeID() const { return m_TypeID; }
    virtual void setTypeID(int value) { m_TypeID = value; }
    virtual int getLevel() const { return m_Level; }
    virtual void setLevel(int value) { m_Level = value; }
    virtual plat::String* getFindname() const { return m_Findname; }
    virtual void setFindname(plat::String* value) { m_Findname = value; }
    virtual int getTimeleft() const { return m_Timeleft; }
    virtual void setTimeleft(int value) { m_Timeleft = value; }
    virtual int getStatus() const { return m_Status; }
    virtual void setStatus(int value) { m_Status = value; }
    virtual int getFindIconID() const { return m_FindIconID; }
    virtual void setFindIconID(int value) { m_FindIconID = value; }
    virtual int getFindScene() const { return m_FindScene; }
    virtual void setFindScene(int value) { m_FindScene = value; }
    virtual plat::String* getBeast_name() const { return m_Beast_name; }
    virtual void setBeast_name(plat::String* value) { m_Beast_name = value; }
    virtual plat::String* getBeast_image_path() const { return m_Beast_image_path; }
    virtual void setBeast_image_path(plat::String* value) { m_Beast_image_path = value; }
    virtual int getElemnt() const { return m_Elemnt; }
    virtual void setElemnt(int value) { m_Elemnt = value; }
    virtual int getRare_lv() const { return m_Rare_lv; }
    virtual void setRare_lv(int value) { m_Rare_lv = value; }
    virtual int getRestTime() const { return m_RestTime; }
    virtual void setRestTime(int value) { m_RestTime = value; }
    virtual BehemothDetailData* getDetailData() const { return m_DetailData; }
    virtual void setDetailData(BehemothDetailData* value) { m_DetailData = value; }

protected:
    BehemothInfoData() = default;
    bool init();

private:
    plat::RefPtr<plat::String> m_UID;
    int m_TypeID = 0;
    int m_Level = 1;
    plat::RefPtr<plat::String> m_Findname;
    int m_Timeleft = 0;
    int m_Status = 0;
    int m_FindIconID = 0;
    int m_FindScene = 0;
    plat::RefPtr<plat::String> m_Beast_name;
    plat::RefPtr<plat::String> m_Beast_image_path;
    int m_Elemnt = 0;
    int m_Rare_lv = 0;
    int m_RestTime = 0;
    plat::RefPtr<BehemothDetailData> m_DetailData;
};
