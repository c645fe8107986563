/*
 * Holds a snapshot of another player's profile behind virtual accessors. createWithBlock fills a
 * record in one go from a reply block, and the getters then return the stored values as they are.
 * Nothing here recalculates a value or checks one against another, so the record is only as
 * consistent as the reply it came from.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <cstdint>

// Another player's full profile, made afresh for each details reply and kept
// by the player-info screen. Its equipment is keyed by the decimal uid.
class FriendDetailBlockData : public plat::Object {
public:
    // Gives a blank record, with the numbers at 0 and the honor text and equipment dictionary
    // null; createWithBlock starts from one.
    static FriendDetailBlockData* create();
    // The detail fill: every field from the block field of the same name; the
    // equipment only when the block carries its equipment list.
    static FriendDetailBlockData* createWithBlock(const google::protobuf::friend_detail_block& block);

    // The numbers up to CodeID are unsigned, so a difference that should be negative wraps: 5 - 8
    // gives 4294967293, not -3. Compare first or convert to a signed type before subtracting.
    virtual std::uint32_t getLevel() const { return m_Level; }
    virtual void setLevel(std::uint32_t value) { m_Level = value; }
    virtual std::uint32_t getExpNow() const { return m_ExpNow; }
    virtual void setExpNow(std::uint32_t value) { m_ExpNow = value; }
    // The present value and its limit are stored independently. The setters do not clamp, so
    // BodyNow can be above bodyMax if the reply says so; the same holds for the fight, card and
    // friend pairs.
    virtual std::uint32_t getBodyNow() const { return m_BodyNow; }
    virtual void setBodyNow(std::uint32_t value) { m_BodyNow = value; }
    // Spelled with a small b, unlike the accessors around it.
    virtual std::uint32_t getbodyMax() const { return m_bodyMax; }
    virtual void setbodyMax(std::uint32_t value) { m_bodyMax = value; }
    virtual std::uint32_t getFightNow() const { return m_FightNow; }
    virtual void setFightNow(std::uint32_t value) { m_FightNow = value; }
    virtual std::uint32_t getFightMax() const { return m_FightMax; }
    virtual void setFightMax(std::uint32_t value) { m_FightMax = value; }
    // Unsigned here but a signed int in FriendInfoData and FriendSearchInfoData, so comparing the
    // two mixes signedness.
    virtual std::uint32_t getIconID() const { return m_IconID; }
    virtual void setIconID(std::uint32_t value) { m_IconID = value; }
    virtual std::uint32_t getCoinToday() const { return m_CoinToday; }
    virtual void setCoinToday(std::uint32_t value) { m_CoinToday = value; }
    virtual std::uint32_t getFriendNum() const { return m_FriendNum; }
    virtual void setFriendNum(std::uint32_t value) { m_FriendNum = value; }
    virtual std::uint32_t getCardNow() const { return m_CardNow; }
    virtual void setCardNow(std::uint32_t value) { m_CardNow = value; }
    virtual std::uint32_t getCardMax() const { return m_CardMax; }
    virtual void setCardMax(std::uint32_t value) { m_CardMax = value; }
    virtual std::uint32_t getActivityPoint() const { return m_ActivityPoint; }
    virtual void setActivityPoint(std::uint32_t value) { m_ActivityPoint = value; }
    // Both titles are numbers, whereas Honor below is a text.
    virtual std::uint32_t getTitle1() const { return m_Title1; }
    virtual void setTitle1(std::uint32_t value) { m_Title1 = value; }
    virtual std::uint32_t getTitle2() const { return m_Title2; }
    virtual void setTitle2(std::uint32_t value) { m_Title2 = value; }
    virtual std::uint32_t getFriendMax() const { return m_FriendMax; }
    virtual void setFriendMax(std::uint32_t value) { m_FriendMax = value; }
    virtual std::uint32_t getVictoryNum() const { return m_VictoryNum; }
    virtual void setVictoryNum(std::uint32_t value) { m_VictoryNum = value; }
    virtual std::uint32_t getLoseNum() const { return m_LoseNum; }
    virtual void setLoseNum(std::uint32_t value) { m_LoseNum = value; }
    virtual std::uint32_t getCodeID() const { return m_CodeID; }
    virtual void setCodeID(std::uint32_t value) { m_CodeID = value; }
    // Null on a blank record; createWithBlock puts a string here whatever the block holds.
    virtual plat::String* getHonor() const { return m_Honor; }
    virtual void setHonor(plat::String* value) { m_Honor = value; }
    // Check for null before iterating, since a reply without an equipment list leaves it unset.
    // The values that createWithBlock stores are EquipmentInfoData records.
    virtual plat::Dictionary* getDtEquipments() const { return m_DtEquipments; }
    virtual void setDtEquipments(plat::Dictionary* value) { m_DtEquipments = value; }

protected:
    // Protected, so that outside code gets its records from the two static factories, which also
    // run init.
    FriendDetailBlockData() = default;
    bool init();

private:
    // These initialisers are the whole starting state, as init adds nothing to them; a new number
    // needs its own.
    std::uint32_t m_Level = 0;
    std::uint32_t m_ExpNow = 0;
    std::uint32_t m_BodyNow = 0;
    std::uint32_t m_bodyMax = 0;
    std::uint32_t m_FightNow = 0;
    std::uint32_t m_FightMax = 0;
    std::uint32_t m_IconID = 0;
    std::uint32_t m_CoinToday = 0;
    std::uint32_t m_FriendNum = 0;
    std::uint32_t m_CardNow = 0;
    std::uint32_t m_CardMax = 0;
    std::uint32_t m_ActivityPoint = 0;
    std::uint32_t m_Title1 = 0;
    std::uint32_t m_Title2 = 0;
    std::uint32_t m_FriendMax = 0;
    std::uint32_t m_VictoryNum = 0;
    std::uint32_t m_LoseNum = 0;
    std::uint32_t m_CodeID = 0;
    // The setters take raw pointers, and the record holds the objects through these two RefPtr
    // members.
    plat::RefPtr<plat::String> m_Honor;
    plat::RefPtr<plat::Dictionary> m_DtEquipments;
};
