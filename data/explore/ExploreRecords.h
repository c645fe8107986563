#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

namespace google::protobuf {
class subbattle_info_block_subbattle_enter_success;
}  // namespace google::protobuf

// The records of one explore step as the exploration screens show it: the
// base reward, the stage's finish reward and the one bonus a step may bring.
// What changes the player's state was stored by the reply's parser; these
// only carry what the screens show. All but SubBattleEnterData are made by
// `create` (fields zero or null, autoreleased).

// The stage's reward when a step brings it to 100 %: 1-5000 a card type,
// 5001-5999 an item, 20001-29999 an equipment type.
class FinishSubBattleData : public plat::Object {
public:
    static FinishSubBattleData* create();
    virtual int getItemId() const { return m_ItemId; }
    virtual void setItemId(int value) { m_ItemId = value; }
    virtual int getItemNum() const { return m_ItemNum; }
    virtual void setItemNum(int value) { m_ItemNum = value; }

protected:
    FinishSubBattleData() = default;
    bool init() { return true; }

private:
    int m_ItemId = 0;
    int m_ItemNum = 0;
};

class SubBattleRewardData : public plat::Object {
public:
    static SubBattleRewardData* create();
    virtual int get_cash() const { return m_cash; }
    virtual void set_cash(int value) { m_cash = value; }
    virtual int get_exp() const { return m_exp; }
    virtual void set_exp(int value) { m_exp = value; }

protected:
    SubBattleRewardData() = default;
    bool init() { return true; }

private:
    int m_cash = 0;
    int m_exp = 0;
};

// A card of a bonus: its uid among the owned cards and the card result's
// type (1 new, 2 annexed, 3 already owned).
class CardResultData : public plat::Object {
public:
    static CardResultData* create();
    virtual plat::String* getCardUid() const { return m_CardUid.get(); }
    virtual void setCardUid(plat::String* value) { m_CardUid = value; }
    virtual int get_type() const { return m_type; }
    virtual void set_type(int value) { m_type = value; }

protected:
    CardResultData() = default;
    bool init() { return true; }

private:
    plat::RefPtr<plat::String> m_CardUid;
    int m_type = 0;
};

class SubBattleBehemothData : public plat::Object {
public:
    static SubBattleBehemothData* create();
    virtual plat::String* getBehemothId() const { return m_BehemothId.get(); }
    virtual void setBehemothId(plat::String* value) { m_BehemothId = value; }
    virtual int getBehemothType() const { return m_BehemothType; }
    virtual void setBehemothType(int value) { m_BehemothType = value; }

protected:
    SubBattleBehemothData() = default;
    bool init() { return true; }

private:
    plat::RefPtr<plat::String> m_BehemothId;
    int m_BehemothType = 0;
};

// A player met on the way; the icon id is card type + 10000 x card level.
class StrangerInfoData : public plat::Object {
public:
    static StrangerInfoData* create();
    virtual int get_level() const { return m_level; }
    virtual void set_level(int value) { m_level = value; }
    virtual plat::String* getNickname() const { return m_Nickname.get(); }
    virtual void setNickname(plat::String* value) { m_Nickname = value; }
    virtual int get_iconId() const { return m_iconId; }
    virtual void set_iconId(int value) { m_iconId = value; }
    virtual unsigned int get_codeId() const { return m_codeId; }
    virtual void set_codeId(unsigned int value) { m_codeId = value; }

protected:
    StrangerInfoData() = default;
    bool init() { return true; }

private:
    int m_level = 0;
    plat::RefPtr<plat::String> m_Nickname;
    int m_iconId = 0;
    unsigned int m_codeId = 0;
};

// A fragment found (also what the fragment pop-up is given); its collection
// key is the icon + 12000.
class FragmentInfoData : public plat::Object {
public:
    static FragmentInfoData* create();
    virtual unsigned int getFragmentIcon() const { return m_FragmentIcon; }
    virtual void setFragmentIcon(unsigned int value) { m_FragmentIcon = value; }
    virtual plat::String* getFragmentName() const { return m_FragmentName.get(); }
    virtual void setFragmentName(plat::String* value) { m_FragmentName = value; }
    virtual unsigned int getFragmentNum() const { return m_FragmentNum; }
    virtual void setFragmentNum(unsigned int value) { m_FragmentNum = value; }
    virtual unsigned int getFragmentId() const { return m_FragmentId; }
    virtual void setFragmentId(unsigned int value) { m_FragmentId = value; }

protected:
    FragmentInfoData() = default;
    bool init() { return true; }

private:
    unsigned int m_FragmentIcon = 0;
    plat::RefPtr<plat::String> m_FragmentName;
    unsigned int m_FragmentNum = 0;
    unsigned int m_FragmentId = 0;
};

// The bonus: the type (1 card, 2 event points, 3 stranger, 4 AP, 5 BC,
// 6 tip, 7 behemoth, 8 fragment) and its one payload.
class SubBattleRewardPlusData : public plat::Object {
public:
    static constexpr int kCard = 1;
    static constexpr int kActivity = 2;
    static constexpr int kStranger = 3;
    static constexpr int kBodyAdd = 4;
    static constexpr int kFightAdd = 5;
    static constexpr int kTips = 6;
    static constexpr int kBehemoth = 7;
    static constexpr int kFragment = 8;

    static SubBattleRewardPlusData* create();
    virtual int getTypePlus() const { return m_TypePlus; }
    virtual void setTypePlus(int value) { m_TypePlus = value; }
    virtual CardResultData* getCardResult() const { return m_CardResult.get(); }
    virtual void setCardResult(CardResultData* value) { m_CardResult = value; }
    virtual SubBattleBehemothData* getSubBattleBehemoth() const { return m_SubBattleBehemoth.get(); }
    virtual void setSubBattleBehemoth(SubBattleBehemothData* value) { m_SubBattleBehemoth = value; }
    virtual StrangerInfoData* getStrangerInfo() const { return m_StrangerInfo.get(); }
    virtual void setStrangerInfo(StrangerInfoData* value) { m_StrangerInfo = value; }
    virtual FragmentInfoData* getFragmentInfo() const { return m_FragmentInfo.get(); }
    virtual void setFragmentInfo(FragmentInfoData* value) { m_FragmentInfo = value; }
    virtual int getBodyAdd() const { return m_BodyAdd; }
    virtual void setBodyAdd(int value) { m_BodyAdd = value; }
    virtual int getFightAdd() const { return m_FightAdd; }
    virtual void setFightAdd(int value) { m_FightAdd = value; }
    virtual int getPointActivity() const { return m_PointActivity; }
    virtual void setPointActivity(int value) { m_PointActivity = value; }

protected:
    SubBattleRewardPlusData() = default;
    bool init() { return true; }

private:
    int m_TypePlus = 0;
    plat::RefPtr<CardResultData> m_CardResult;
    plat::RefPtr<SubBattleBehemothData> m_SubBattleBehemoth;
    plat::RefPtr<StrangerInfoData> m_StrangerInfo;
    plat::RefPtr<FragmentInfoData> m_FragmentInfo;
    int m_BodyAdd = 0;
    int m_FightAdd = 0;
    int m_PointActivity = 0;
};

// The whole answer of one step; made with `new` by its owner (the
// exploration screen), which releases it.
class SubBattleEnterData : public plat::Object {
public:
    SubBattleEnterData() = default;

    // A new record (owned by the caller) of an answer body: a part the body
    // lacks leaves its record null.
    static SubBattleEnterData* createWithSuccess(
        const google::protobuf::subbattle_info_block_subbattle_enter_success& success);

    virtual bool getHasRewardPlus() const { return m_HasRewardPlus; }
    virtual void setHasRewardPlus(bool value) { m_HasRewardPlus = value; }
    virtual SubBattleRewardPlusData* getSubBattleRewardPlus() const { return m_SubBattleRewardPlus.get(); }
    virtual void setSubBattleRewardPlus(SubBattleRewardPlusData* value) { m_SubBattleRewardPlus = value; }
    virtual SubBattleRewardData* getSubBattleReward() const { return m_SubBattleReward.get(); }
    virtual void setSubBattleReward(SubBattleRewardData* value) { m_SubBattleReward = value; }
    virtual bool getHasFinish() const { return m_HasFinish; }
    virtual void setHasFinish(bool value) { m_HasFinish = value; }
    virtual FinishSubBattleData* getFinishSubBattle() const { return m_FinishSubBattle.get(); }
    virtual void setFinishSubBattle(FinishSubBattleData* value) { m_FinishSubBattle = value; }

private:
    bool m_HasRewardPlus = false;
    plat::RefPtr<SubBattleRewardPlusData> m_SubBattleRewardPlus;
    plat::RefPtr<SubBattleRewardData> m_SubBattleReward;
    bool m_HasFinish = false;
    plat::RefPtr<FinishSubBattleData> m_FinishSubBattle;
};
