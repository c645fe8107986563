#pragma once

#include "platform/app/Application.h"

// The application object: the game's entry point inside the engine.
//
// At launch it sets the design resolution (640 x 960, shown whole) and the
// frame interval (1/60 s) and opens the logo screen, which starts the chain
// of login screens. Going to the background it stops the frame loop and the
// music and, when the player allows notifications, has the host schedule
// one for the moment the AP bar will be full, one for the BC bar and a
// daily reminder; otherwise it tells the host that notifications are off.
// Coming back it restarts the frame loop and the music and removes the
// scheduled notifications.
//
// The host makes it before the frame loop starts; its destructor shuts the
// audio engine down. Main thread only.
class AppDelegate : public plat::Application {
public:
    // The notification kinds of AddNotificationForApp.
    static constexpr int kNotifyAPFull = 1;
    static constexpr int kNotifyBCFull = 2;
    static constexpr int kNotifyDaily = 3;
    // Delay and id of the daily reminder.
    static constexpr int kDailyDelay = 86400;
    static constexpr int kDailyId = 7;

    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Schedules one local notification: the AP bar full (only while it is
    // short and restoring), the BC bar full (likewise; one of two texts, by
    // the parity of a random draw) or the daily reminder. Any other kind, or
    // a kind whose text the table lacks, schedules nothing.
    void AddNotificationForApp(int kind);
};
