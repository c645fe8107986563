/*
 * Builds the player record with its feature records, owns the shared instance and restores the AP
 * and BC bars from the clock. Both bars use the same two helpers, restoreBar and timeToFull, and
 * differ only in their fields and seconds per point. The helpers work on plain values; updateAP
 * and updateBC write the result back, while the restoreTime methods only read. Bar stamps are
 * compared with getServerTime(), so they must be on the server clock.
 */
#include "data/player/UserData.h"

#include "data/player/FragmentInfo.h"
#include "platform/base/Clock.h"
#include "platform/base/NumberText.h"
#include "platform/settings/SettingsStore.h"
#include "game_block.pb.h"

#include <climits>

UserData* UserData::create()
{
    auto* record = new UserData;
    return plat::finishCreate(record, record->init());
}

bool UserData::init()
{
    // Raffle, stage and compose data are not made here and stay null until something sets them.
    m_PicData = UserPictureData::create();
    m_FriendData = FriendsData::create();
    m_ProductData = UserProductData::create();
    m_ActivityData = UserActivityData::create();
    m_MailData = UserMailData::create();
    m_BattleData = UserBattleData::create();
    m_BehemothData = UserBehemothData::create();
    m_FightData = UserFightData::create();
    m_MallData = UserMallData::create();
    m_FragmentData = FragmentsData::create();
    m_DtGetFragmentData = plat::Dictionary::create();
    m_TalkData = UserTalkData::create();
    m_TaskInfoData = TasksInfoData::create();
    m_EquipmentData = UserEquipmentData::create();
    readSettings();
    return true;
}

namespace {

UserData* s_sharedUserData = nullptr;

int decimalSetting(const std::string& text)
{
    // The 64-bit value is clamped, not cut, to int: 3000000000 becomes 2147483647.
    const std::int64_t value = plat::readLeadingInteger(text);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// When `changed` is false, the other two fields are just zeros and not the bar's current values,
// so callers must not store them.
struct RestoredBar {
    bool changed = false;
    int points = 0;
    int stamp = 0;
};

// One bar at server time `now`: whole periods since `stamp` become points,
// capped at `maxPoints`; the stamp keeps the unused part of a period.
RestoredBar restoreBar(int points, int maxPoints, int stamp, int secondsPerPoint, std::int64_t now)
{
    RestoredBar bar;
    // A stamp later than `now` makes this negative, which the next test also treats as no change.
    const std::int64_t elapsed = now - stamp;
    if (elapsed < secondsPerPoint)
        return bar;
    std::int64_t restored = points + elapsed / secondsPerPoint;
    if (restored > maxPoints)
        restored = maxPoints;
    bar.changed = true;
    bar.points = static_cast<int>(restored);
    // With 7 of 10 points, stamp 1000, 180 s per point and now 1400, 400 s have passed: 2 points
    // and 40 s over. The bar becomes 9 and the stamp 1360. With a maximum of 8 the bar stops at 8,
    // but the stamp is still 1360, so time spent full is not saved up.
    bar.stamp = static_cast<int>(now - elapsed % secondsPerPoint);
    return bar;
}

// Computed in 64 bits and wrapped to 32, as the 32-bit formula would.
int timeToFull(int points, int maxPoints, int stamp, int secondsPerPoint, std::int64_t now)
{
    // With 7 of 10 points, stamp 1000, 180 s per point and now 1100, this gives 3 * 180 + 1000 -
    // 1100 = 440: 80 s to the next point and 360 s for the two after it.
    const std::int64_t seconds = (static_cast<std::int64_t>(maxPoints) - points) * secondsPerPoint + stamp - now;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds)));
}

}  // namespace

UserData* UserData::sharedUserData()
{
    if (!s_sharedUserData) {
        s_sharedUserData = create();
        // This is the singleton's own reference, given back in resetSharedUserData.
        s_sharedUserData->retain();
    }
    return s_sharedUserData;
}

void UserData::resetSharedUserData()
{
    if (s_sharedUserData)
        s_sharedUserData->release();
    s_sharedUserData = nullptr;
}

std::int64_t UserData::getServerTime()
{
    return plat::Clock::now() + kServerTimeOffset;
}

void UserData::readSettings()
{
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    // A missing key reads as false, so a device with no stored settings counts as a new user with
    // both push options on.
    setIsNewUser(!settings.getBool("tutorialForGrailwick", false));
    setSortType(decimalSetting(settings.getText("sortTypeForGrailwick")));
    setIsCanPush(!settings.getBool("pushForGrailwick", false));
    setIsCanPushBoss(!settings.getBool("pushBossForGrailwick", false));
    setSortTypeEquip(decimalSetting(settings.getText("sortTypeForEquip")));
}

void UserData::updateAP()
{
    const RestoredBar bar = restoreBar(getStamina(), getMaxStamina(), getStaminaTime(), kStaminaRestoreSeconds, getServerTime());
    if (!bar.changed)
        return;
    setStamina(bar.points);
    setStaminaTime(bar.stamp);
}

void UserData::updateBC()
{
    const RestoredBar bar = restoreBar(getPower(), getMaxPower(), getPowerTime(), kPowerRestoreSeconds, getServerTime());
    if (!bar.changed)
        return;
    setPower(bar.points);
    setPowerTime(bar.stamp);
}

int UserData::restoreTimeForAP() const
{
    return timeToFull(getStamina(), getMaxStamina(), getStaminaTime(), kStaminaRestoreSeconds, getServerTime());
}

int UserData::restoreTimeForBC() const
{
    return timeToFull(getPower(), getMaxPower(), getPowerTime(), kPowerRestoreSeconds, getServerTime());
}

void UserData::applyLevelUp(bool levelUp)
{
    // The flag is written on each call, so a reply without a level-up clears the earlier one; the
    // "before" values then stay as they were.
    setIsLevelUp(levelUp);
    if (!levelUp)
        return;
    // A level from the server at the highest int stays there.
    if (getLevel() < INT_MAX)
        setLevel(getLevel() + 1);
    // These copies are only right while the old maxima are still stored; taken after the reply's
    // new ones, "before" and "after" would be equal.
    setBeforeMaxStamina(getMaxStamina());
    setBeforeMaxPower(getMaxPower());
    setBeforeMaxCost(getMaxCost());
    FriendsData* friends = getFriendData();
    setBeforeMaxFriendNum(friends ? friends->getFriendsMaxNum() : 0);
}

void UserData::addGetFragmentsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::fragment_info_block>& blocks)
{
    if (!m_DtGetFragmentData)
        m_DtGetFragmentData = plat::Dictionary::create();
    if (blocks.empty()) {
        // Emptied, not set to null, so after this method the dictionary exists in either case.
        m_DtGetFragmentData->removeAllObjects();
        return;
    }
    FragmentInfo::addBlocksToDictionary(blocks, m_DtGetFragmentData);
}
