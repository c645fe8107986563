/*
 * Checks who receives the back key when several handlers are registered: the one added last gets
 * it, and those below see nothing until it leaves. Each test builds its own dispatcher and one
 * shared log; a layer appends its name when the key arrives, so the log shows the receivers in
 * order. Handlers are also added and destroyed in the middle of a dispatch.
 */
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/KeypadHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class BackKeyLayer : public plat::KeypadHandler {
public:
    BackKeyLayer(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    void onKeyBack() override
    {
        // The name is logged first, because the hook may destroy this layer together with its
        // members.
        m_log.push_back(m_name);
        if (onBack)
            onBack();
    }
    std::function<void()> onBack;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(KeypadDispatcher, BackKeyGoesToTheTopmostHandlerOnly)
{
    plat::KeypadDispatcher keys;
    std::vector<std::string> log;
    BackKeyLayer screen("screen", log);
    BackKeyLayer popup("popup", log);
    keys.addHandler(&screen);
    keys.addHandler(&popup);

    EXPECT_TRUE(keys.dispatchBackKey());
    EXPECT_EQ(log, std::vector<std::string>({ "popup" }));

    keys.removeHandler(&popup);  // the pop-up leaves: the screen is on top again
    EXPECT_TRUE(keys.dispatchBackKey());
    EXPECT_EQ(log, std::vector<std::string>({ "popup", "screen" }));

    // The screen is still registered from the start of the test, so the add after this one is a
    // duplicate that has to move it above popup.
    keys.addHandler(&popup);
    keys.addHandler(&screen);  // entering again puts it on top
    keys.dispatchBackKey();
    EXPECT_EQ(log.back(), "screen");
    keys.removeAllHandlers();
}

TEST(KeypadDispatcher, BackKeyWithoutHandlersReachesNobody)
{
    plat::KeypadDispatcher keys;
    EXPECT_FALSE(keys.dispatchBackKey());
}

TEST(KeypadDispatcher, HandlerOpenedByTheBackKeyGetsOnlyTheNextKey)
{
    plat::KeypadDispatcher keys;
    std::vector<std::string> log;
    BackKeyLayer home("home", log);
    BackKeyLayer quitBox("quitBox", log);
    keys.addHandler(&home);
    // This adds a handler in the middle of a dispatch. If the same key went on to the new top,
    // quitBox would be logged twice.
    home.onBack = [&] { keys.addHandler(&quitBox); };

    keys.dispatchBackKey();
    keys.dispatchBackKey();
    EXPECT_EQ(log, std::vector<std::string>({ "home", "quitBox" }));
    keys.removeAllHandlers();
}

TEST(KeypadDispatcher, HandlerDestroyedWhileRegisteredIsForgotten)
{
    plat::KeypadDispatcher keys;
    std::vector<std::string> log;
    BackKeyLayer screen("screen", log);
    keys.addHandler(&screen);
    {
        // Goes out of scope without removeHandler, so its destruction alone must take it off the
        // dispatcher.
        BackKeyLayer popup("popup", log);
        keys.addHandler(&popup);
    }
    keys.dispatchBackKey();
    EXPECT_EQ(log, std::vector<std::string>({ "screen" }));

    // A handler that replaces the scene (destroying itself) during the key.
    auto leaving = std::make_unique<BackKeyLayer>("leaving", log);
    keys.addHandler(leaving.get());
    // The layer dies while its own onKeyBack is still running; the second key then falls to
    // screen.
    leaving->onBack = [&] { leaving.reset(); };
    keys.dispatchBackKey();
    keys.dispatchBackKey();
    EXPECT_EQ(log, std::vector<std::string>({ "screen", "leaving", "screen" }));
    keys.removeAllHandlers();
}

}  // namespace
