/*
 * Carries the game through launch, background and foreground by driving shared managers; it keeps
 * no state of its own here. Going to the background and coming back mirror each other: the frame
 * loop stops and starts, the music pauses and resumes, and scheduled notifications are removed
 * again. The notification delays come from the player's bar timers at the moment of scheduling.
 */
#include "app/AppDelegate.h"

#include "app/NotificationManager.h"
#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "platform/app/Director.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Random.h"

namespace {

constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 960.0f;
constexpr double kFrameInterval = 1.0 / 60.0;

// Indexes into the notification texts.
constexpr int kTextAPFull = 0;
constexpr int kTextBCFullEven = 1;
constexpr int kTextBCFullOdd = 2;
constexpr int kTextDaily = 5;
constexpr const char* kTag = "123";

}  // namespace

AppDelegate::~AppDelegate()
{
    plat::AudioEngine::getInstance().end();
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // The director draws into the frame the host gives it (offscreen or its
    // window), so there is no view to attach, and this platform has no
    // statistics display to switch off.
    plat::Director& director = plat::Director::getInstance();
    // Resolution and frame interval are set before the logo screen opens, so the first scene
    // already has them.
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, plat::ResolutionPolicy::ShowAll);
    director.setFrameInterval(kFrameInterval);
    SceneMgr::goLogoUI();
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    plat::Director::getInstance().stopFrameLoop();
    plat::AudioEngine::getInstance().pauseBackgroundMusic();

    NotificationManager* notifications = NotificationManager::getNotificationManager();
    // Without the player's consent the host is told so and nothing is scheduled.
    if (!UserData::sharedUserData()->getIsCanPush()) {
        notifications->canPushNotification(false);
        return;
    }
    // The service is started and pushing switched on before the three requests are made.
    notifications->StartNotifitionService();
    notifications->canPushNotification(true);
    AddNotificationForApp(kNotifyAPFull);
    AddNotificationForApp(kNotifyBCFull);
    AddNotificationForApp(kNotifyDaily);
}

void AppDelegate::applicationWillEnterForeground()
{
    plat::Director::getInstance().startFrameLoop();

    // The background step paused the music: paused music counts as playing.
    plat::AudioEngine& audio = plat::AudioEngine::getInstance();
    // When music is neither playing nor paused there is nothing to resume, so it is started
    // instead.
    if (audio.isBackgroundMusicPlaying() || audio.isBackgroundMusicPaused())
        audio.resumeBackgroundMusic();
    else
        SoundMgr::sharedSoundMgr()->playBGMPalvo();

    // Tests the same setting that let the background step schedule them.
    if (UserData::sharedUserData()->getIsCanPush())
        NotificationManager::getNotificationManager()->RemoveNotification();
}

void AppDelegate::AddNotificationForApp(int kind)
{
    UserData* user = UserData::sharedUserData();
    NotificationManager* notifications = NotificationManager::getNotificationManager();
    switch (kind) {
    case kNotifyAPFull: {
        int seconds = user->restoreTimeForAP();
        // Both tests are needed: a full bar or a time of 0 schedules nothing, while stamina 30 of
        // 50 with 600 seconds left gives a message due in 600 seconds.
        if (user->getStamina() < user->getMaxStamina() && seconds > 0)
            notifications->notificationWithMessage(kTextAPFull, seconds, 0, kTag);
        break;
    }
    case kNotifyBCFull: {
        int seconds = user->restoreTimeForBC();
        if (user->getPower() < user->getMaxPower() && seconds > 0) {
            // A draw of 4 picks text 1 and a draw of 7 text 2. The draw happens only when a
            // message will be sent, so otherwise the random sequence does not move.
            int text = plat::lrand48() % 2 == 0 ? kTextBCFullEven : kTextBCFullOdd;
            notifications->notificationWithMessage(text, seconds, 0, kTag);
        }
        break;
    }
    case kNotifyDaily:
        // Depends on no bar: it is due 86400 seconds, 24 hours, after this call, and has an id of
        // its own where the bar messages pass 0.
        notifications->notificationWithMessage(kTextDaily, kDailyDelay, kDailyId, kTag);
        break;
    default:
        break;
    }
}
