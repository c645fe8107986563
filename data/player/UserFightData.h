#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <cstdint>

// The player's PvP state: wins and losses, the end of the PvP period (server
// seconds), the BC cost of a duel, the collection targets, the opponents keyed
// by the decimal uid, the fight record and one ranking page.
class UserFightData : public plat::Object {
public:
    static UserFightData* create();

    virtual std::int64_t getEndTime() const { return m_EndTime; }
    virtual void setEndTime(std::int64_t value) { m_EndTime = value; }
    virtual int getVictoryNum() const { return m_VictoryNum; }
    virtual void setVictoryNum(int value) { m_VictoryNum = value; }
    virtual int getLoseNum() const { return m_LoseNum; }
    virtual void setLoseNum(int value) { m_LoseNum = value; }
    virtual plat::Dictionary* getDtPVPList() const { return m_DtPVPList; }
    virtual void setDtPVPList(plat::Dictionary* value) { m_DtPVPList = value; }
    virtual plat::Array* getArPic() const { return m_ArPic; }
    virtual void setArPic(plat::Array* value) { m_ArPic = value; }
    virtual int getBcCost() const { return m_BcCost; }
    virtual void setBcCost(int value) { m_BcCost = value; }
    virtual plat::Array* getArGrade() const { return m_ArGrade; }
    virtual void setArGrade(plat::Array* value) { m_ArGrade = value; }
    virtual plat::Array* getArRank() const { return m_ArRank; }
    virtual void setArRank(plat::Array* value) { m_ArRank = value; }
    virtual int getRankBaseNum() const { return m_RankBaseNum; }
    virtual void setRankBaseNum(int value) { m_RankBaseNum = value; }
    virtual plat::String* getCurRankNickName() const { return m_CurRankNickName; }
    virtual void setCurRankNickName(plat::String* value) { m_CurRankNickName = value; }
    virtual int getMyRank() const { return m_MyRank; }
    virtual void setMyRank(int value) { m_MyRank = value; }
    virtual int getrankCurType() const { return m_rankCurType; }
    virtual void setrankCurType(int value) { m_rankCurType = value; }

    // The device clock in milliseconds.
    [[nodiscard]] std::int64_t getCurrentTime() const;
    // PvP hub: the collection targets (PVPCardData) become a new array; none when
    // the list is empty.
    void replacePic(plat::Array* cards);
    // Opponent list: a list with opponents (PVPPlayerData) becomes a new
    // dictionary keyed by the decimal Uid; an empty list keeps the stored one.
    void replacePVPList(plat::Array* players);
    // Fight record and ranking page: a list with entries becomes a new array in
    // order; an empty list keeps the stored one.
    void replaceGrades(plat::Array* grades);
    void replaceRanks(plat::Array* ranks);
    // The same from the reply's blocks.
    void replacePicWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::pvp_card_block>& blocks);
    void replacePVPListWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::pvp_player_info_block>& blocks);
    void replaceGradesWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::pvp_grade_log>& blocks);
    void replaceRanksWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::rank_info_block>& blocks);

    // Tutorial: a duel costs 20 BC, the season ends a week from now (server
    // clock), and the one opponent ("user" of "font/pvp_strings.xml") is
    // kept under "0".
    void initForNewUser();
    static constexpr std::int64_t kTutorialSeasonSeconds = 7 * 86400;

protected:
    UserFightData() = default;
    bool init();

private:
    std::int64_t m_EndTime = 0;
    int m_VictoryNum = 0;
    int m_LoseNum = 0;
    plat::RefPtr<plat::Dictionary> m_DtPVPList;
    plat::RefPtr<plat::Array> m_ArPic;
    int m_BcCost = 0;
    plat::RefPtr<plat::Array> m_ArGrade;
    plat::RefPtr<plat::Array> m_ArRank;
    int m_RankBaseNum = 0;
    plat::RefPtr<plat::String> m_CurRankNickName;
    int m_MyRank = 0;
    int m_rankCurType = 0;
};
