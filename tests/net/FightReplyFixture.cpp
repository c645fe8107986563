/*
 * Puts the home screen up, sends a reply and lets one frame pass, then checks what the reply left
 * behind. The failure table builds on the same reply step and runs its rows one after another on a
 * single fixture, so each row closes its own notice and sets its own screen. Two builders supply
 * boss records with fixed values for the tests to compare against.
 */
#include "FightReplyFixture.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "data/player/UserData.h"

#include <gtest/gtest.h>

using namespace google::protobuf;

void FightReplyFixture::SetUp()
{
    ReplyFixture::SetUp();
    // A skip or fatal failure in the base set-up also keeps the test body from running, so user
    // may stay null here.
    if (IsSkipped() || HasFatalFailure())
        return;
    onScreen([] { SceneMgr::goMainMenuUI(); });
    user = UserData::sharedUserData();
}

void FightReplyFixture::reply(const game_block& block)
{
    // The qualified name is needed: an unqualified call would find this method again and recurse
    // without end.
    ReplyFixture::reply(block);
    // The screen change it booked takes effect.
    step();
}

std::string FightReplyFixture::text(const char* key)
{
    // A key missing from the pack would make a notice and its expectation
    // agree on an empty text.
    std::string found = ReplyFixture::text(key);
    // EXPECT rather than ASSERT, because the fatal form returns without a value and needs a void
    // function.
    EXPECT_FALSE(found.empty()) << "the sample pack has no text under " << key;
    return found;
}

void FightReplyFixture::expectFailures(const std::vector<FailureRow>& rows, const std::function<void()>& unchanged)
{
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Set anew for each row, so a screen opened by the row before does not carry over.
        onScreen(row.screen ? row.screen : [] { SceneMgr::goMainMenuUI(); });
        const int screen = currentScreen();
        reply(row.reply);
        Lines journal = takeJournal();
        EXPECT_EQ(journal, row.journal);
        if (row.message.empty()) {
            expectNoPopBox();
        } else {
            // The box has to be closed before the next row, whose own check may be that no box is
            // showing.
            expectPopBox(row.title, row.message, PopBoxTag::kParseNotice);
            tapAt({ 5, 5 });
        }
        // rfind with position 0 is a prefix test: "open fightPlayer()" counts, a line with "open "
        // further in does not.
        bool opens = false;
        for (const std::string& line : journal)
            opens = opens || line.rfind("open ", 0) == 0;
        if (!opens) {
            EXPECT_EQ(currentScreen(), screen);
        }
        unchanged();
        expectOverlayGone();
        step();
    }
}

// Carries no status, finder icon or scene, so a stored record must take those from elsewhere.
explore_subbattle_behemoth FightReplyFixture::foundBoss(const std::string& uid, unsigned hpNow)
{
    explore_subbattle_behemoth block;
    block.set_behemothid(uid);
    block.set_behemoth_type(26);
    block.set_level(12);
    block.set_find_time(1403090000);
    block.set_hp_now(hpNow);
    block.set_hp_max(900);
    block.set_cost(3);
    block.set_find_name("Finder");
    block.set_beast_name("Cinder Maw");
    block.set_beast_image_path("26_2");
    block.set_elemnt(1);
    block.set_rare_lv(4);
    block.set_rest_time(120);
    return block;
}

boss_base_info_block FightReplyFixture::listedBoss(const std::string& uid, unsigned status)
{
    boss_base_info_block block;
    block.set_boss_uid(uid);
    block.set_boss_type(116);
    block.set_boss_level(8);
    block.set_find_time(1403080000);
    block.set_find_name("Scout");
    // The number has to be one of the enum's values; the generated setter asserts that in debug
    // builds.
    block.set_status(static_cast<boss_base_info_block::Status>(status));
    block.set_find_icon(50026);
    block.set_find_scene(3);
    block.set_beast_name("Reef Titan");
    block.set_beast_image_path("116_3");
    block.set_elemnt(3);
    block.set_rare_lv(3);
    block.set_rest_time(60);
    return block;
}
