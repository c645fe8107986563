#pragma once

#include "Classes/Proto/MessageForward.h"
#include "data/player/FragmentsData.h"
#include "data/player/FriendsData.h"
#include "data/player/TasksInfoData.h"
#include "data/player/TutorialSteps.h"
#include "data/player/UserActivityData.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserEquipmentData.h"
#include "data/player/UserFightData.h"
#include "data/player/UserMailData.h"
#include "data/player/UserMallData.h"
#include "data/player/UserPictureData.h"
#include "data/player/UserProductData.h"
#include "data/player/UserRaffleData.h"
#include "data/player/UserStageData.h"
#include "data/player/UserTalkData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <cstdint>
#include <string>

// The logged-in player: identity and login data, level and experience, the AP
// (stamina) and BC (power) bars with their restore stamps, the counters and
// flags of the home screen, mirrors of a few device settings, the tutorial
// state and one record per feature. The reply parsers write it, every screen
// reads it.
//
// Server stamps count seconds at UTC+8, 28800 s ahead of the device clock
// (plat::Clock, which tests replace). AP restores one point per 180 s, BC one
// per 60 s; only updateAP and updateBC move the bars between replies.
//
// `init` reads "tutorialForGrailwick", "sortTypeForGrailwick", "pushForGrailwick",
// "pushBossForGrailwick" and "sortTypeForEquip" from the settings store (the
// two push flags are stored inverted: true means off) and writes no key.
//
// Main thread only.
class UserData : public plat::Object {
public:
    static UserData* create();
    // The player state, made (and its settings read) on the first call.
    static UserData* sharedUserData();
    // Test hook: drops the singleton, so that the next sharedUserData() makes a
    // new one and reads the settings again.
    static void resetSharedUserData();

    // Account types (the user type): a named account with a password of its
    // own; a device-bound or channel account, whose password is the build's
    // device-account password.
    static constexpr int kNamedAccount = 1;
    static constexpr int kDeviceAccount = 2;

    // The server clock: server stamps are the device clock + 28800 s.
    static constexpr int kServerTimeOffset = 28800;
    static constexpr int kStaminaRestoreSeconds = 180;
    static constexpr int kPowerRestoreSeconds = 60;
    // Now on the server clock.
    [[nodiscard]] static std::int64_t getServerTime();

    virtual int getLoginFinish() const { return m_LoginFinish; }
    virtual void setLoginFinish(int value) { m_LoginFinish = value; }
    virtual std::uint32_t getUserID() const { return m_UserID; }
    virtual void setUserID(std::uint32_t value) { m_UserID = value; }
    virtual int getCodeID() const { return m_CodeID; }
    virtual void setCodeID(int value) { m_CodeID = value; }
    virtual plat::String* getNickname() const { return m_Nickname; }
    virtual void setNickname(plat::String* value) { m_Nickname = value; }
    virtual int getServerZone() const { return m_ServerZone; }
    virtual void setServerZone(int value) { m_ServerZone = value; }
    virtual plat::String* getServerName() const { return m_ServerName; }
    virtual void setServerName(plat::String* value) { m_ServerName = value; }
    virtual plat::String* getAccount() const { return m_Account; }
    virtual void setAccount(plat::String* value) { m_Account = value; }
    virtual plat::String* getPassword() const { return m_Password; }
    virtual void setPassword(plat::String* value) { m_Password = value; }
    virtual int getUserType() const { return m_UserType; }
    virtual void setUserType(int value) { m_UserType = value; }
    virtual bool getIsOvicModfiy() const { return m_IsOvicModfiy; }
    virtual void setIsOvicModfiy(bool value) { m_IsOvicModfiy = value; }
    virtual bool getIsJQLogin() const { return m_IsJQLogin; }
    virtual void setIsJQLogin(bool value) { m_IsJQLogin = value; }
    virtual int getLevel() const { return m_Level; }
    virtual void setLevel(int value) { m_Level = value; }
    virtual int getExp() const { return m_Exp; }
    virtual void setExp(int value) { m_Exp = value; }
    virtual int getStamina() const { return m_Stamina; }
    virtual void setStamina(int value) { m_Stamina = value; }
    virtual int getPower() const { return m_Power; }
    virtual void setPower(int value) { m_Power = value; }
    virtual int getMaxStamina() const { return m_MaxStamina; }
    virtual void setMaxStamina(int value) { m_MaxStamina = value; }
    virtual int getMaxPower() const { return m_MaxPower; }
    virtual void setMaxPower(int value) { m_MaxPower = value; }
    virtual int getStaminaTime() const { return m_StaminaTime; }
    virtual void setStaminaTime(int value) { m_StaminaTime = value; }
    virtual int getPowerTime() const { return m_PowerTime; }
    virtual void setPowerTime(int value) { m_PowerTime = value; }
    virtual plat::String* getIconID() const { return m_IconID; }
    virtual void setIconID(plat::String* value) { m_IconID = value; }
    virtual int getMaxCost() const { return m_MaxCost; }
    virtual void setMaxCost(int value) { m_MaxCost = value; }
    virtual int getMaxCardNum() const { return m_MaxCardNum; }
    virtual void setMaxCardNum(int value) { m_MaxCardNum = value; }
    virtual int getCardNum() const { return m_CardNum; }
    virtual void setCardNum(int value) { m_CardNum = value; }
    virtual int getCoinToday() const { return m_CoinToday; }
    virtual void setCoinToday(int value) { m_CoinToday = value; }
    virtual std::string getHonor() const { return m_Honor; }
    virtual void setHonor(const std::string& value) { m_Honor = value; }
    virtual UserPictureData* getPicData() const { return m_PicData; }
    virtual void setPicData(UserPictureData* value) { m_PicData = value; }
    virtual FriendsData* getFriendData() const { return m_FriendData; }
    virtual void setFriendData(FriendsData* value) { m_FriendData = value; }
    virtual UserProductData* getProductData() const { return m_ProductData; }
    virtual void setProductData(UserProductData* value) { m_ProductData = value; }
    virtual UserActivityData* getActivityData() const { return m_ActivityData; }
    virtual void setActivityData(UserActivityData* value) { m_ActivityData = value; }
    virtual UserMailData* getMailData() const { return m_MailData; }
    virtual void setMailData(UserMailData* value) { m_MailData = value; }
    virtual UserBattleData* getBattleData() const { return m_BattleData; }
    virtual void setBattleData(UserBattleData* value) { m_BattleData = value; }
    virtual UserBehemothData* getBehemothData() const { return m_BehemothData; }
    virtual void setBehemothData(UserBehemothData* value) { m_BehemothData = value; }
    virtual UserFightData* getFightData() const { return m_FightData; }
    virtual void setFightData(UserFightData* value) { m_FightData = value; }
    virtual UserRaffleData* getRaffleData() const { return m_RaffleData; }
    virtual void setRaffleData(UserRaffleData* value) { m_RaffleData = value; }
    virtual UserMallData* getMallData() const { return m_MallData; }
    virtual void setMallData(UserMallData* value) { m_MallData = value; }
    virtual bool getIsHasBehemoth() const { return m_IsHasBehemoth; }
    virtual void setIsHasBehemoth(bool value) { m_IsHasBehemoth = value; }
    virtual bool getIsHasMail() const { return m_IsHasMail; }
    virtual void setIsHasMail(bool value) { m_IsHasMail = value; }
    virtual int getNewMailNum() const { return m_NewMailNum; }
    virtual void setNewMailNum(int value) { m_NewMailNum = value; }
    virtual int getFriendRequNum() const { return m_FriendRequNum; }
    virtual void setFriendRequNum(int value) { m_FriendRequNum = value; }
    virtual bool getIsBossCanGet() const { return m_IsBossCanGet; }
    virtual void setIsBossCanGet(bool value) { m_IsBossCanGet = value; }
    virtual int getInviteNum() const { return m_InviteNum; }
    virtual void setInviteNum(int value) { m_InviteNum = value; }
    virtual plat::String* getMacAddress() const { return m_MacAddress; }
    virtual void setMacAddress(plat::String* value) { m_MacAddress = value; }
    virtual plat::String* getDeviceToken() const { return m_DeviceToken; }
    virtual void setDeviceToken(plat::String* value) { m_DeviceToken = value; }
    virtual FragmentsData* getFragmentData() const { return m_FragmentData; }
    virtual void setFragmentData(FragmentsData* value) { m_FragmentData = value; }
    virtual plat::Dictionary* getDtGetFragmentData() const { return m_DtGetFragmentData; }
    virtual void setDtGetFragmentData(plat::Dictionary* value) { m_DtGetFragmentData = value; }
    virtual UserTalkData* getTalkData() const { return m_TalkData; }
    virtual void setTalkData(UserTalkData* value) { m_TalkData = value; }
    virtual TasksInfoData* getTaskInfoData() const { return m_TaskInfoData; }
    virtual void setTaskInfoData(TasksInfoData* value) { m_TaskInfoData = value; }
    virtual bool getIsLevelUp() const { return m_IsLevelUp; }
    virtual void setIsLevelUp(bool value) { m_IsLevelUp = value; }
    virtual int getBeforeMaxStamina() const { return m_BeforeMaxStamina; }
    virtual void setBeforeMaxStamina(int value) { m_BeforeMaxStamina = value; }
    virtual int getBeforeMaxPower() const { return m_BeforeMaxPower; }
    virtual void setBeforeMaxPower(int value) { m_BeforeMaxPower = value; }
    virtual int getBeforeMaxCost() const { return m_BeforeMaxCost; }
    virtual void setBeforeMaxCost(int value) { m_BeforeMaxCost = value; }
    virtual int getBeforeMaxFriendNum() const { return m_BeforeMaxFriendNum; }
    virtual void setBeforeMaxFriendNum(int value) { m_BeforeMaxFriendNum = value; }
    virtual bool getIsNewUser() const { return m_IsNewUser; }
    virtual void setIsNewUser(bool value) { m_IsNewUser = value; }
    virtual int getNewStep() const { return m_NewStep; }
    virtual void setNewStep(int value) { m_NewStep = value; }
    virtual int getSubStep() const { return m_SubStep; }
    virtual void setSubStep(int value) { m_SubStep = value; }
    virtual int getSortType() const { return m_SortType; }
    virtual void setSortType(int value) { m_SortType = value; }
    virtual int getSortTypeEquip() const { return m_SortTypeEquip; }
    virtual void setSortTypeEquip(int value) { m_SortTypeEquip = value; }
    virtual bool getIsCanPushPoint() const { return m_IsCanPushPoint; }
    virtual void setIsCanPushPoint(bool value) { m_IsCanPushPoint = value; }
    virtual bool getIsCanPushBoss() const { return m_IsCanPushBoss; }
    virtual void setIsCanPushBoss(bool value) { m_IsCanPushBoss = value; }
    virtual bool getIsCanPush() const { return m_IsCanPush; }
    virtual void setIsCanPush(bool value) { m_IsCanPush = value; }
    virtual int getSignInDay() const { return m_SignInDay; }
    virtual void setSignInDay(int value) { m_SignInDay = value; }
    virtual plat::String* getSignInReward() const { return m_SignInReward; }
    virtual void setSignInReward(plat::String* value) { m_SignInReward = value; }
    virtual bool getIsBoard() const { return m_IsBoard; }
    virtual void setIsBoard(bool value) { m_IsBoard = value; }
    virtual plat::String* getBulletin_() const { return m_Bulletin_; }
    virtual void setBulletin_(plat::String* value) { m_Bulletin_ = value; }
    virtual plat::String* getBackgroundIcon() const { return m_BackgroundIcon; }
    virtual void setBackgroundIcon(plat::String* value) { m_BackgroundIcon = value; }
    virtual bool getIsNeedFragmentTutorial() const { return m_IsNeedFragmentTutorial; }
    virtual void setIsNeedFragmentTutorial(bool value) { m_IsNeedFragmentTutorial = value; }
    virtual plat::Dictionary* getDtComposeData() const { return m_DtComposeData; }
    virtual void setDtComposeData(plat::Dictionary* value) { m_DtComposeData = value; }
    virtual UserEquipmentData* getEquipmentData() const { return m_EquipmentData; }
    virtual void setEquipmentData(UserEquipmentData* value) { m_EquipmentData = value; }
    virtual UserStageData* getStageData() const { return m_StageData; }
    virtual void setStageData(UserStageData* value) { m_StageData = value; }
    virtual bool getIsOtherTutorial() const { return m_IsOtherTutorial; }
    virtual void setIsOtherTutorial(bool value) { m_IsOtherTutorial = value; }
    virtual int getEquipTutorialStep() const { return m_EquipTutorialStep; }
    virtual void setEquipTutorialStep(int value) { m_EquipTutorialStep = value; }
    virtual bool getIsShopEnable() const { return m_IsShopEnable; }
    virtual void setIsShopEnable(bool value) { m_IsShopEnable = value; }

    // Regenerate the bars: each whole restore period since the stamp adds a
    // point, up to the maximum (a bar above its maximum drops to it); the stamp
    // moves on by the periods used, keeping the part of a point already earned.
    // Less than one period since the stamp (or a stamp in the future) changes
    // nothing. The clock keeps running while a bar is full.
    void updateAP();
    void updateBC();
    // Seconds until the bar is full; below 1 means full.
    [[nodiscard]] int restoreTimeForAP() const;
    [[nodiscard]] int restoreTimeForBC() const;

    // Level-up bookkeeping of the fight and explore replies, called before their
    // new maxima are stored: IsLevelUp = levelUp; on a level-up the level rises by
    // one and the AP, BC, cost and friend maxima are kept as the "before" values.
    void applyLevelUp(bool levelUp);
    // Boss rewards collected: an empty list empties DtGetFragmentData; otherwise
    // the fragments are added to it (made when absent), replacing those with
    // the same id.
    void addGetFragmentsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::fragment_info_block>& blocks);

    // First-run tutorial: what the server would have sent, made locally. None
    // of it is stored on the device; a new player's login starts at step 1.
    //
    // The new player's collection: cards "4" (type 26) and "3" (type 116)
    // replace every owned card; the troop is ["4"], which also leads it.
    void initCardForNewUser();
    // Moves to `step` with sub-step 0 and makes the step's data: 2 and 31 the
    // scripted fights (from the tutorial table's "remark_content"), 6 the
    // tutorial chapter, 11 the tutorial raffle and its card "2", 29 the PvP
    // record with its one opponent. The current step again changes nothing.
    void updateStepForNewUser(int step);
    // One scripted exploration, only at step 8: the next sub-step, the stage's
    // progress at 20 per sub-step, one AP and one experience spent, one cash
    // gained, the AP clock restarted; card "1" (type 9) at sub-step 2, 10
    // activity points at sub-step 3.
    void updateForNewUser();
    // The scripted annex: the main card as it was goes to the before-annex
    // list, then rises to level 2 with 0 experience; both selections end.
    void updateAnnexInfoForNewUser();

protected:
    UserData() = default;
    bool init();
    void readSettings();

private:
    int m_LoginFinish = -1;
    std::uint32_t m_UserID = 0;
    int m_CodeID = 0;
    plat::RefPtr<plat::String> m_Nickname;
    int m_ServerZone = 0;
    plat::RefPtr<plat::String> m_ServerName;
    plat::RefPtr<plat::String> m_Account;
    plat::RefPtr<plat::String> m_Password;
    int m_UserType = 1;
    bool m_IsOvicModfiy = false;
    bool m_IsJQLogin = false;
    int m_Level = 1;
    int m_Exp = 0;
    int m_Stamina = 0;
    int m_Power = 0;
    int m_MaxStamina = 0;
    int m_MaxPower = 0;
    int m_StaminaTime = 0;
    int m_PowerTime = 0;
    plat::RefPtr<plat::String> m_IconID;
    int m_MaxCost = 50;
    int m_MaxCardNum = 0;
    int m_CardNum = 0;
    int m_CoinToday = 0;
    std::string m_Honor;
    plat::RefPtr<UserPictureData> m_PicData;
    plat::RefPtr<FriendsData> m_FriendData;
    plat::RefPtr<UserProductData> m_ProductData;
    plat::RefPtr<UserActivityData> m_ActivityData;
    plat::RefPtr<UserMailData> m_MailData;
    plat::RefPtr<UserBattleData> m_BattleData;
    plat::RefPtr<UserBehemothData> m_BehemothData;
    plat::RefPtr<UserFightData> m_FightData;
    plat::RefPtr<UserRaffleData> m_RaffleData;
    plat::RefPtr<UserMallData> m_MallData;
    bool m_IsHasBehemoth = false;
    bool m_IsHasMail = false;
    int m_NewMailNum = 0;
    int m_FriendRequNum = 0;
    bool m_IsBossCanGet = false;
    int m_InviteNum = 0;
    plat::RefPtr<plat::String> m_MacAddress;
    plat::RefPtr<plat::String> m_DeviceToken;
    plat::RefPtr<FragmentsData> m_FragmentData;
    plat::RefPtr<plat::Dictionary> m_DtGetFragmentData;
    plat::RefPtr<UserTalkData> m_TalkData;
    plat::RefPtr<TasksInfoData> m_TaskInfoData;
    bool m_IsLevelUp = false;
    int m_BeforeMaxStamina = 0;
    int m_BeforeMaxPower = 0;
    int m_BeforeMaxCost = 0;
    int m_BeforeMaxFriendNum = 0;
    bool m_IsNewUser = true;
    int m_NewStep = TutorialStep::kFirst;
    int m_SubStep = 0;
    int m_SortType = 0;
    int m_SortTypeEquip = 0;
    bool m_IsCanPushPoint = true;
    bool m_IsCanPushBoss = true;
    bool m_IsCanPush = true;
    int m_SignInDay = 0;
    plat::RefPtr<plat::String> m_SignInReward;
    bool m_IsBoard = false;
    plat::RefPtr<plat::String> m_Bulletin_;
    plat::RefPtr<plat::String> m_BackgroundIcon;
    bool m_IsNeedFragmentTutorial = false;
    plat::RefPtr<plat::Dictionary> m_DtComposeData;
    plat::RefPtr<UserEquipmentData> m_EquipmentData;
    plat::RefPtr<UserStageData> m_StageData;
    bool m_IsOtherTutorial = false;
    int m_EquipTutorialStep = 0;
    bool m_IsShopEnable = false;
};
