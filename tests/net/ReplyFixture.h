#pragma once

#include "support/ScreenFixture.h"

#include "protocol_block.pb.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class GameParseNavigation;
class UserData;

// Replies handed to the dispatcher the way the network pump hands them:
// enciphered, with the loading overlay up and touches blocked, every screen a
// recording stand-in that writes to `journal`. The home screen is current when
// a test starts.
//
//     reply(bossFight(...));
//     EXPECT_EQ(takeJournal(), (Lines { "open fightPlayer()" }));
class ReplyFixture : public ScreenFixture {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override;

    // The game_block as the body of one reply, then one frame. The test fails
    // when the block misses a required field, which would have the dispatcher
    // drop it.
    void reply(const google::protobuf::game_block& block);
    // Opens a screen (any SceneMgr entry) and forgets what the journal said of it.
    void showScreen(const std::function<void()>& entry);
    // What the journal wrote since the last call, screens destroyed left out.
    Lines takeJournal();
    // The reply ended: no spinner, no blocker.
    void expectOverlayGone();
    // A text of the dispatcher's string table; the test fails when it is missing.
    static std::string text(const char* key);

    // A failure reply and what it must end in.
    struct FailureRow {
        const char* name;
        std::function<void()> screen;  // the screen showing when it comes; null: the home screen
        google::protobuf::game_block reply;
        std::optional<std::string> title;
        std::string message;  // empty: no notice
        Lines journal = {};  // the hooks it runs and the screens or alerts it opens
    };
    // Each reply on its screen: the journal, the notice (closed again) and,
    // unless it opens a screen, the screen id as they were; `unchanged`
    // checks the records a failure must leave alone.
    void expectFailures(const std::vector<FailureRow>& rows, const std::function<void()>& unchanged);

public:
    // --- Reply pieces, every required field set ----------------------------------
    // A game_block of `type` whose feature wrapper (reached through `wrapper`)
    // carries `operation`, then what `fill` adds.
    template <class Wrapper>
    static google::protobuf::game_block
    replyOf(google::protobuf::game_block::Type type, Wrapper* (google::protobuf::game_block::*wrapper)(),
            decltype(std::declval<Wrapper>().type()) operation, const std::function<void(Wrapper&)>& fill)
    {
        google::protobuf::game_block block;
        block.set_type(type);
        Wrapper* feature = (block.*wrapper)();
        feature->set_type(operation);
        fill(*feature);
        return block;
    }
    static google::protobuf::card_info_block card(const std::string& uid, unsigned type, unsigned level);
    static google::protobuf::fragment_info_block fragment(unsigned id, unsigned count, unsigned icon);
    // A boss found or awakened, fought for at `hpNow` of 900.
    static google::protobuf::explore_subbattle_behemoth foundBoss(const std::string& uid, unsigned hpNow = 900);
    // A listed boss of that status.
    static google::protobuf::boss_base_info_block listedBoss(const std::string& uid, unsigned status);

protected:
    GameParseNavigation* parser = nullptr;
    UserData* user = nullptr;
    Lines journal;
};
