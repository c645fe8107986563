// The names and texts the local test server sends fit the places their
// screens give them, at the size the screens draw them in the sample pack's
// fonts: the room between a label and the next one, or the picture they sit
// on.
#include "WorldFixture.h"

#include "support/PackMeasure.h"
#include "tools/respack/GameTables.h"
#include "tools/testserver/GameContent.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testserver::GameContent;
using testserver::Player;
using testserver::World;

using SampleTexts = WorldFixture;

struct Fit {
    std::string what;
    std::string text;
    std::string font;
    float size;
    float room;
};

void expectFits(const testing_support::PackMeasure& pack, const std::vector<Fit>& fits)
{
    ASSERT_FALSE(fits.empty());
    for (const Fit& fit : fits) {
        SCOPED_TRACE(fit.what + ": \"" + fit.text + "\"");
        const float width = pack.width(fit.font, fit.size, fit.text);
        ASSERT_GT(width, 0.0f) << "the font " << fit.font;
        EXPECT_LE(width, fit.room);
    }
}

TEST_F(SampleTexts, ServerNamesFitTheirRows)
{
    const testing_support::PackMeasure pack(GW_RESPACK_DIR);
    std::vector<Fit> fits;

    // A behemoth's name from x 222 of its row, its level from x 396: every
    // card type may be found as one.
    const GameTables tables;
    for (const auto& [file, table] : tables.tables()) {
        if (file != "mondata.json")
            continue;
        for (const std::string& key : table.getMemberNames())
            fits.push_back({ "behemoth", table[key]["name"].asString(), "Helvetica-Bold", 24.0f, 396.0f - 222.0f - 6.0f });
    }

    // A player's name from x 222 of the friends', the opponents' and the
    // rankings' rows, up to the level that ends at x 428 (friends,
    // opponents) or begins at x 396 (rankings).
    const std::string friendLevel = pack.text("font/Friend_strings.xml", "levelFlag");
    withWorld([&](World& world) {
        for (const auto& [uid, player] : world.players) {
            if (player.nickname.empty())
                continue;
            const float level = pack.width("Helvetica-Bold", 22.0f, std::to_string(player.level) + friendLevel);
            fits.push_back({ "friend", player.nickname, "Helvetica-Bold", 22.0f, 428.0f - level - 222.0f - 6.0f });
            fits.push_back({ "ranking", player.nickname, "Helvetica-Bold", 22.0f, 396.0f - 222.0f - 6.0f });
        }
        return 0;
    });
    expectFits(pack, fits);
}

TEST_F(SampleTexts, ServerTextsFitThePicturesTheyLieOn)
{
    const testing_support::PackMeasure pack(GW_RESPACK_DIR);
    const GameContent& content = m_run->world().content();
    std::vector<Fit> fits;

    // A raffle row's words, with the level stones or the keys after them,
    // centred on its button.
    const float button = static_cast<float>(
        std::min(pack.frame("raffle/raffleui.plist", "ri_sbt.png").first, pack.frame("raffle/raffleui.plist", "ri_gbt.png").first));
    for (const GameContent::Raffle& raffle : content.raffles()) {
        if (raffle.icon.empty())
            continue;
        const std::string stones = raffle.caption + pack.text("font/raffle_strings.xml", "raffleButton01") + "13"
            + pack.text("font/raffle_strings.xml", "raffleButton02");
        const std::string keys = raffle.caption + pack.text("font/raffle_strings.xml", "baoxiang2") + "13"
            + pack.text("font/raffle_strings.xml", "baoxiang3");
        for (const std::string& text : { stones, keys })
            fits.push_back({ "raffle row", text, "Helvetica-Bold", 28.0f, button - 8.0f });
    }

    // A chapter's name, centred at x 124 of its row, on the chapter picture
    // from x 0.
    const float picture = static_cast<float>(pack.frame("battle/battlemain.plist", "stageshort-10001.png").first);
    for (const GameContent::Chapter& chapter : content.chapters())
        fits.push_back({ "chapter", chapter.name, "MINIZBHJ.ttf", 40.0f, 2.0f * std::min(124.0f, picture - 124.0f) - 8.0f });

    // The day's troop rule, centred at x 212 of its bar, clear of the rule's
    // icon from x -8.
    const float bar = static_cast<float>(pack.frame("stage/dungeonrush.plist", "dr_restrictionbar.png").first);
    const float icon = static_cast<float>(pack.frame("stage/dungeonrush.plist", "dr_restriction.png").first) - 8.0f;
    for (const GameContent::Rule& rule : content.rules())
        fits.push_back({ "troop rule", rule.description, "MINIZBHJ.ttf", 24.0f,
                         2.0f * std::min(212.0f - icon - 4.0f, bar - 212.0f - 4.0f) });

    // A store's goods named centred at x 68 of their 138-point tile: the
    // equipment, items and fragments the stores sell.
    const GameTables tables;
    for (const GameContent::Store* store : { content.store(1), content.store(2), content.store(3) }) {
        ASSERT_NE(store, nullptr);
        for (const GameContent::Offer& offer : store->offers) {
            std::string name;
            if (const GameContent::Fragment* fragment = content.fragment(offer.itemId))
                name = fragment->name;
            for (const auto& [file, table] : tables.tables()) {
                if ((file == "equipment.json" || file == "item.json") && table.isMember(std::to_string(offer.itemId)))
                    name = table[std::to_string(offer.itemId)]["name"].asString();
            }
            fits.push_back({ "store goods " + std::to_string(offer.itemId), name, "MINIZBHJ.ttf", 22.0f, 2.0f * 68.0f - 4.0f });
        }
    }

    // A locked floor's tip, centred at x 240 of its row, clear of the lock
    // from x -2.
    const float lock = static_cast<float>(pack.frame("info/towerlist.plist", "tl_close.png").first) - 2.0f;
    for (const GameContent::TowerFloor& floor : content.floors())
        fits.push_back({ "floor tip", pack.text("font/Tower_strings.xml", "itemTipwrods02") + floor.tip, "MINIZBHJ.ttf",
                         28.0f, 2.0f * (240.0f - lock - 6.0f) });
    expectFits(pack, fits);
}

}  // namespace
