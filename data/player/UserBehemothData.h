#pragma once

#include "Classes/Proto/MessageForward.h"
#include "data/player/BehemothInfoData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <string>

// The bosses the player knows, keyed by their uid texts (null until the first
// boss list with bosses), and the boss whose fight or log is shown.
class UserBehemothData : public plat::Object {
public:
    static UserBehemothData* create();

    virtual plat::Dictionary* getDtBehemothList() const { return m_DtBehemothList; }
    virtual void setDtBehemothList(plat::Dictionary* value) { m_DtBehemothList = value; }
    virtual plat::String* getCurFightUID() const { return m_CurFightUID; }
    virtual void setCurFightUID(plat::String* value) { m_CurFightUID = value; }
    virtual plat::String* getCurNickName() const { return m_CurNickName; }
    virtual void setCurNickName(plat::String* value) { m_CurNickName = value; }

    // Boss list and search: a list with bosses becomes the new dictionary, in
    // order; an empty (or null) list keeps the stored one.
    void replaceBehemothList(plat::Array* bosses);
    // A boss found while exploring: the list becomes that one boss.
    void replaceWithFoundBehemoth(BehemothInfoData* boss);
    // An awakened boss: added under its uid (the dictionary is made when absent).
    void addBehemoth(BehemothInfoData* boss);
    // The boss with that uid, or null.
    [[nodiscard]] BehemothInfoData* getBehemoth(const std::string& uid) const;
    // Boss details: false, and nothing changes, when the boss is not listed.
    // Otherwise the boss gets a DetailData when it has none, its hit points and
    // fight cost are overwritten, and a damage log with entries (HurtDetailData)
    // replaces the stored one; an empty or null log keeps it.
    bool updateDetail(const std::string& uid, int curHP, int maxHP, int power, plat::Array* hurts);
    // Collect-all: a listed boss becomes looted; false when it is not listed.
    bool markLooted(const std::string& uid);
    // Boss list and search from the reply's boss blocks (see replaceBehemothList).
    void replaceBehemothListWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::boss_base_info_block>& blocks);
    // Boss details from the reply (see updateDetail).
    bool updateDetailWithBlock(const std::string& uid, const google::protobuf::boss_detail_info_block& block);

protected:
    UserBehemothData() = default;
    bool init();

private:
    plat::RefPtr<plat::Dictionary> m_DtBehemothList;
    plat::RefPtr<plat::String> m_CurFightUID;
    plat::RefPtr<plat::String> m_CurNickName;
};
