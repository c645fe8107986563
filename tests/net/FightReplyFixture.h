#pragma once

#include "ReplyFixture.h"

#include "protocol_block.pb.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class UserData;

// The reply fixture for the campaign, tower, boss, PvP, ranking and stage-mode
// replies: the home screen is current when a test starts, every reply is
// followed by one frame (the screen it booked comes), and the failure maps
// are checked as one table.
//
//     reply(fight_blocks::bossFight(outcome));
//     EXPECT_EQ(takeJournal(), (Lines { "open fightPlayer()" }));
class FightReplyFixture : public ReplyFixture {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override;

    // The game_block as the body of one reply, then one frame. The test fails
    // when the block misses a required field, which would have the dispatcher
    // drop it.
    void reply(const google::protobuf::game_block& block);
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
    // A boss found or awakened, fought for at `hpNow` of 900.
    static google::protobuf::explore_subbattle_behemoth foundBoss(const std::string& uid, unsigned hpNow = 900);
    // A listed boss of that status.
    static google::protobuf::boss_base_info_block listedBoss(const std::string& uid, unsigned status);

protected:
    UserData* user = nullptr;
};
