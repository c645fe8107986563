#include "ReplyFixture.h"

#include "BuildConfig.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "data/player/UserData.h"
#include "net/GameParseNavigation.h"
#include "net/RC4Encrypt.h"
#include "support/RecordingScreens.h"

#include <gtest/gtest.h>

using namespace google::protobuf;

void ReplyFixture::SetUp()
{
    ScreenFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    testing_support::registerRecordingScreens(ScreenRegistry::shared(), journal);
    openScreen([] { SceneMgr::goMainMenuUI(); });
    parser = GameParseNavigation::shareGameParseNavigation();
    user = UserData::sharedUserData();
    journal.clear();
    clearLog();
}

void ReplyFixture::reply(const game_block& block)
{
    protocol_block envelope;
    envelope.set_type(protocol_block::PROTOCOL_TYPE_GAMESERVER);
    envelope.set_game_version(BuildConfig::kGameVersion);
    *envelope.mutable_mgame_block() = block;
    ASSERT_TRUE(envelope.IsInitialized()) << "the reply misses " << envelope.InitializationErrorString();
    const std::string plain = envelope.SerializeAsString();
    std::string body(plain.size() + 1, '\0');
    RC4Encrypt::rc4(kKey, reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()),
                    reinterpret_cast<unsigned char*>(body.data()));
    scenes->showLoading();
    scenes->canNotTouch();
    parser->ParseRevResult(body.data(), static_cast<int>(plain.size()));
    // The screen change it booked takes effect.
    step();
}

void ReplyFixture::showScreen(const std::function<void()>& entry)
{
    openScreen(entry);
    journal.clear();
}

ReplyFixture::Lines ReplyFixture::takeJournal()
{
    Lines lines;
    for (const std::string& line : journal) {
        if (line.find(" destroyed") == std::string::npos)
            lines.push_back(line);
    }
    journal.clear();
    return lines;
}

void ReplyFixture::expectOverlayGone()
{
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(scenes->getLoadingCount(), 0);
    EXPECT_FALSE(touchBlocked());
}

void ReplyFixture::expectFailures(const std::vector<FailureRow>& rows, const std::function<void()>& unchanged)
{
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.name);
        showScreen(row.screen ? row.screen : [] { SceneMgr::goMainMenuUI(); });
        const int screen = currentScreen();
        reply(row.reply);
        Lines journal = takeJournal();
        EXPECT_EQ(journal, row.journal);
        if (row.message.empty()) {
            expectNoPopBox();
        } else {
            expectPopBox(row.title, row.message, PopBoxTag::kParseNotice);
            tapAt({ 5, 5 });
        }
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

std::string ReplyFixture::text(const char* key)
{
    // A key missing from the pack would make a notice and its expectation
    // agree on an empty text.
    std::string found = textOf("font/gameParse_strings.xml", key);
    EXPECT_FALSE(found.empty()) << "the sample pack has no text under " << key;
    return found;
}

card_info_block ReplyFixture::card(const std::string& uid, unsigned type, unsigned level)
{
    card_info_block block;
    block.set_cardid(uid);
    block.set_cardtype(type);
    block.set_level_now(level);
    block.set_cardexp(level * 10);
    block.set_skill_level(1);
    block.set_level_max(40);
    block.set_find_time(1403000000);
    return block;
}

fragment_info_block ReplyFixture::fragment(unsigned id, unsigned count, unsigned icon)
{
    fragment_info_block block;
    block.set_fragment_id(id);
    block.set_fragment_num(count);
    block.set_fragment_name("Shard " + std::to_string(id));
    block.set_fragment_icon(icon);
    return block;
}

explore_subbattle_behemoth ReplyFixture::foundBoss(const std::string& uid, unsigned hpNow)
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

boss_base_info_block ReplyFixture::listedBoss(const std::string& uid, unsigned status)
{
    boss_base_info_block block;
    block.set_boss_uid(uid);
    block.set_boss_type(116);
    block.set_boss_level(8);
    block.set_find_time(1403080000);
    block.set_find_name("Scout");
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
