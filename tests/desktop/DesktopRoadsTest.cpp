// The desktop host's program against the local test server: both login
// roads of the bundled scripts, and how a run ends when a step fails or a
// script is bad.
#include "platform/files/FileUtils.h"
#include "platform/graphics/Image.h"
#include "support/ChildProgram.h"
#include "support/LocalServerRun.h"
#include "support/ScratchFolder.h"
#include "support/XvfbDisplay.h"
#include "tools/respack/Picture.h"
#include "tools/testserver/GameWorld.h"
#include "tools/testserver/Profiles.h"
#include "tools/testserver/WorldState.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One finished run of the host. The status stays -1 when the pipe or the fork failed or a signal
// ended the program, so it can't be taken for an exit code, which is 0 to 255. The lines hold
// standard output and standard error in the order in which they reached the pipe.
struct HostRun {
    int status = -1;
    std::vector<std::string> lines;

    [[nodiscard]] bool has(const std::string& line) const
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The lines that begin with `prefix`, in order.
    [[nodiscard]] std::vector<std::string> starting(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }
    // The output as one piece, for failure messages and for searches that don't care where in a
    // line a word stands.
    [[nodiscard]] std::string text() const
    {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }
};

// Runs the host with the options; its standard output and error, line by line.
HostRun runHost(const std::vector<std::string>& options)
{
    // Both ends close on exec, while the copies dup2 makes in the child stay open. This matters
    // when two hosts are started from two threads: a host that inherited the other's write end
    // would hold that pipe open, and the read loop below would not end until both programs had.
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return {};
    std::vector<std::string> words = { GW_DESKTOP_EXECUTABLE };
    words.insert(words.end(), options.begin(), options.end());
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        testing_support::execProgram(words);
    }
    ::close(out[1]);
    std::string output;
    char buffer[4096];
    // Reads to the end of the output before waiting for the program. The other order could lock
    // up: a host that fills the pipe stops until somebody reads, and would never exit. The end (0)
    // can come only because the parent has closed its own write end above.
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0)
            break;
        output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    HostRun run;
    int status = 0;
    // The test of pid comes first because waitpid with the -1 of a failed fork would wait for any
    // child, possibly that of another thread.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        run.lines.push_back(line);
    return run;
}

std::string road(const char* name)
{
    return std::string(GW_SOURCE_DIR) + "/scripts/roads/" + name;
}

// A road's script with more steps after it.
std::string roadThen(const char* name, const std::string& steps)
{
    // The steps go straight behind the file's last byte, so a road used here must end with a line
    // break, or its last step and the first new one become one line. If the file can't be read,
    // the failed insertion blocks the steps too and the result is empty.
    std::ifstream file(road(name));
    std::stringstream text;
    text << file.rdbuf() << steps;
    return text.str();
}

// A node of a scene dump, by its name: its box in design points (origin
// bottom-left, as if its parents stood at the origin) and the picture it
// shows, its own or its first child's (a menu item's normal image).
struct DumpedNode {
    // Stays false when no line has the name, and also when the line is there but its position,
    // anchor and size can't be read.
    bool found = false;
    float left = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float percentage = 0.0f;
    std::string picture;

    // The design point at fractions of the box.
    [[nodiscard]] std::pair<float, float> at(float fx, float fy) const
    {
        // fy counts upwards from the bottom edge: with bottom 900 and height 40, 0.98 gives 939.2,
        // just under the top.
        return { left + fx * width, bottom + fy * height };
    }
};

// The space before the key keeps it from matching the end of a longer one. The 3 added to the
// key's length are that space, the equals sign and the opening quote, so for texture (7 letters)
// the value starts 10 characters after the match. A missing key gives an empty string.
std::string quotedValue(const std::string& line, const std::string& key)
{
    std::size_t at = line.find(" " + key + "=\"");
    if (at == std::string::npos)
        return {};
    at += key.size() + 3;
    return line.substr(at, line.find('"', at) - at);
}

// Stops at the first line with the name; later nodes of the same name are not considered. Callers
// check found before they use the box, since a line that can't be parsed ends the search as well.
DumpedNode findDumped(const std::vector<std::string>& lines, const std::string& name)
{
    DumpedNode node;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The quotes around the name make it an exact match: apBar doesn't find apBarFrame.
        if (line.find(" name=\"" + name + "\" ") == std::string::npos)
            continue;
        float x = 0, y = 0, ax = 0, ay = 0;
        std::size_t pos = line.find(" pos=(");
        if (pos == std::string::npos
            || std::sscanf(line.c_str() + pos, " pos=(%f,%f) anchor=(%f,%f) size=(%f,%f)", &x, &y, &ax, &ay,
                           &node.width, &node.height)
                != 6)
            return node;
        // The dump gives the anchor point, not the corner: x 320 with anchor 0.5 and width 100
        // starts at 270.
        node.left = x - ax * node.width;
        node.bottom = y - ay * node.height;
        // The 12 added below skips the searched text itself: a space, ten letters and the equals
        // sign. stof stops by itself at the first character after the number.
        std::size_t percentage = line.find(" percentage=");
        if (percentage != std::string::npos)
            node.percentage = std::stof(line.substr(percentage + 12));
        // The node's own line goes before the next one and the first key with a value wins, so a
        // child's picture is used only when the node has none itself. The last line of the output
        // has no successor and gets an empty string, which matches no key.
        for (const std::string& from : { line, i + 1 < lines.size() ? lines[i + 1] : std::string() }) {
            for (const char* key : { "frame", "texture", "sprite" })
                if (node.picture.empty())
                    node.picture = quotedValue(from, key);
        }
        // The picture's name without folder and extension: its label.
        node.picture = node.picture.substr(node.picture.rfind('/') + 1);
        // ui/bar.png has become bar.png above and becomes bar here. A name without a slash came
        // through whole, because npos + 1 is 0, and one without a dot stays whole here.
        node.picture = node.picture.substr(0, node.picture.find('.'));
        node.found = true;
        return node;
    }
    return node;
}

// The RGB of the frame at a design point (the frame is the design size).
unsigned rgbAt(const plat::Image& frame, std::pair<float, float> at)
{
    // Design points count from the bottom, image rows from the top: in a frame 960 high, y 939.2
    // is cut to 939 and read in row 20. The shift drops the lowest byte, alpha, and leaves red,
    // green and blue as one number to compare with a picture's colour.
    return frame.pixelAt(static_cast<int>(at.first), frame.getHeight() - 1 - static_cast<int>(at.second)) >> 8;
}

// The returning player's stored account, past the home screen's one-time tips.
constexpr const char* kVeteranPastTips =
    R"({"accoutForGrailwick":"veteran","passwordForGrailwick":"veteran-pass","macForGrailwick":false,)"
    R"("tutorialKeyFrist":true,"tutorialKeyEquip":true,"tutorialKeyStore1":true,)"
    R"("tutorialKeyStore2":true,"tutorialKeyStage":true})";

class DesktopRoads : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test has a server of its own, so what one road sells, buys or wins doesn't change
        // the counts of another.
        server = testing_support::LocalServerRun::start(testserver::Profile::Returning);
        ASSERT_NE(server, nullptr);
        ports = folder.write("ports.json", server->ports().json());
    }

    // The host on the server's ports with the folder's writable folder `name`.
    HostRun play(const std::string& name, std::vector<std::string> options)
    {
        // The name decides the device: settings, stored data and log all go by it, so a second
        // call with the same name goes on with what the first left behind. A new name is a fresh
        // install unless the test has put files there.
        std::vector<std::string> common = { "--ports-file", ports, "--writable", folder.file(name), "--log",
                                            folder.file(name + ".log") };
        options.insert(options.begin(), common.begin(), common.end());
        return runHost(options);
    }

    testing_support::ScratchFolder folder;
    std::unique_ptr<testing_support::LocalServerRun> server;
    std::string ports;
};

TEST_F(DesktopRoads, StoredNamedAccountReachesTheHomeScreen)
{
    // As an older build left it: the password in clear.
    folder.write("stored/settings.json",
                 R"({"accoutForGrailwick":"veteran","passwordForGrailwick":"veteran-pass","macForGrailwick":false})");
    // The settings above lie in stored/, the writable folder this name selects, so the host starts
    // with an account it can log in with; no registration screen may appear in the list.
    HostRun run = play("stored", { "--script", road("stored-account.txt") });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("stored.log");
    // The whole list is compared, so a screen too many, too few or out of order fails the test. A
    // screen line has the screen's number, or a dash where it has none, and then the class.
    EXPECT_EQ(run.starting("screen "),
              (std::vector<std::string> { "screen - LogoLayer", "screen - LoadingRsLayer", "screen 1001 MainMenuLayer" }))
        << run.text();
    // The login stored the password protected, never in clear.
    std::string settings = folder.read("stored/settings.json");
    // The account name has to remain. A clear veteran-pass would satisfy this search too, so only
    // the next one tells whether the password is still readable.
    EXPECT_NE(settings.find("veteran"), std::string::npos);
    EXPECT_EQ(settings.find("veteran-pass"), std::string::npos) << settings;
}

TEST_F(DesktopRoads, NewPlayerRegistersOnTheServerListAndPlaysTheWholeTutorial)
{
    // The uid is also the name under which the server keeps the new player; the session is the
    // text the searches at the end must not find.
    HostRun run = play("new", { "--script", road("new-player.txt"), "--channel-uid", "qv-newcomer", "--channel-session",
                            "session&1" });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("new.log");
    // Every return to MainMenuLayer comes directly after a talk on 1047. The number matters beside
    // the class: GuideBattleMainLayer comes first as 1043 and then as 1041, two steps that the
    // class alone wouldn't tell apart.
    const std::vector<std::string> expected = { "screen - LogoLayer", "screen - LoadingRsLayer",
                                          "screen 1007 UserNavigationLayer", "screen 1009 ServerListLayer",
                                          "screen 1047 GuideTalkView", "screen 1040 FightPlayerLayer",
                                          "screen 1030 FightResultLayer", "screen 1047 GuideTalkView",
                                          "screen 1047 GuideTalkView", "screen 1001 MainMenuLayer",
                                          "screen 1043 GuideBattleMainLayer", "screen 1041 GuideBattleMainLayer",
                                          "screen 1042 GuideSubBattleLayer2", "screen 1044 GuideCardInfoLayer",
                                          "screen 1042 GuideSubBattleLayer2", "screen 1047 GuideTalkView",
                                          "screen 1001 MainMenuLayer", "screen 1046 GuideRaffleMenuLayer",
                                          "screen 1044 GuideCardInfoLayer", "screen 1047 GuideTalkView",
                                          "screen 1001 MainMenuLayer", "screen 1023 CardSaleAnnexLayer",
                                          "screen 1045 GuideCardManageLayer", "screen 1023 CardSaleAnnexLayer",
                                          "screen 1045 GuideCardManageLayer", "screen 1023 CardSaleAnnexLayer",
                                          "screen 1044 GuideCardInfoLayer", "screen 1047 GuideTalkView",
                                          "screen 1001 MainMenuLayer", "screen 1004 CardMenuLayer",
                                          "screen 1025 CardTroopLayer", "screen 1045 GuideCardManageLayer",
                                          "screen 1025 CardTroopLayer", "screen 1047 GuideTalkView",
                                          "screen 1001 MainMenuLayer", "screen 1027 PVPInfoLayer",
                                          "screen 1048 GuidePVPListLayer", "screen 1040 FightPlayerLayer",
                                          "screen 1030 FightResultLayer", "screen 1047 GuideTalkView",
                                          "screen 1001 MainMenuLayer" };
    EXPECT_EQ(run.starting("screen "), expected) << run.text();
    EXPECT_EQ(run.text().find("screen not built"), std::string::npos) << run.text();
    // The game login after the last step told the server the tutorial is done.
    EXPECT_TRUE(server->world().withWorld([](testserver::World& world) {
        // The player is looked at inside the callback and only a bool leaves it, so no pointer
        // into the world is kept. An account that was never made gives null and so false, which
        // fails the test like an unfinished tutorial.
        const testserver::Player* player = world.findAccount("qv-newcomer");
        return player && player->tutorialDone;
    }));

    EXPECT_TRUE(run.has("host: object#1.quorvelLogin()")) << run.text();
    EXPECT_TRUE(run.has("host: channel login answers for qv-newcomer")) << run.text();
    // The session id is never printed or logged.
    EXPECT_EQ(run.text().find("session&1"), std::string::npos);
    EXPECT_EQ(folder.read("new.log").find("session&1"), std::string::npos);
    EXPECT_TRUE(folder.exists("new/data.zip"));
}

TEST_F(DesktopRoads, ATutorialBrokenOffStartsAgainFromItsFirstStep)
{
    // Both runs log in with this uid and both use the folder restart, so the second is the same
    // player on the same device against the same server.
    const std::vector<std::string> account = { "--channel-uid", "qv-restarted", "--channel-session", "s1" };
    std::vector<std::string> first = { "--script", road("tutorial-restart-1.txt") };
    first.insert(first.end(), account.begin(), account.end());
    HostRun broken = play("restart", first);
    ASSERT_EQ(broken.status, 0) << broken.text() << folder.read("restart.log");
    EXPECT_EQ(broken.starting("screen ").back(), "screen 1023 CardSaleAnnexLayer") << broken.text();
    std::vector<std::string> second = { "--script", road("tutorial-restart-2.txt") };
    second.insert(second.end(), account.begin(), account.end());
    HostRun again = play("restart", second);
    EXPECT_EQ(again.status, 0) << again.text() << folder.read("restart.log");
    // No registration this time: the character is there, its tutorial not
    // done, and the tutorial begins at its first talk.
    EXPECT_EQ(again.starting("screen "),
              (std::vector<std::string> { "screen - LogoLayer", "screen - LoadingRsLayer",
                                          "screen 1007 UserNavigationLayer", "screen 1047 GuideTalkView",
                                          "screen 1040 FightPlayerLayer", "screen 1030 FightResultLayer",
                                          "screen 1047 GuideTalkView" }))
        << again.text();
    // The lambda is true for both ways to be wrong, no character at all or a tutorial already
    // done, so EXPECT_FALSE demands a character whose tutorial is still open.
    EXPECT_FALSE(server->world().withWorld([](testserver::World& world) {
        const testserver::Player* player = world.findAccount("qv-restarted");
        return !player || player->tutorialDone;
    }));
}

TEST_F(DesktopRoads, TheArenaRoadDuelsSkipsAReplayAndFightsBackFromTheRecord)
{
    // With the tips marked as shown, none of them comes up over the home screen where the script
    // taps. Several roads below start from the same settings.
    folder.write("arena/settings.json",
                 kVeteranPastTips);
    HostRun run = play("arena", { "--script", road("arena.txt") });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("arena.log");
    const std::vector<std::string> duel = { "screen 1020 FightPlayerLayer", "screen 1030 FightResultLayer" };
    std::vector<std::string> expected = { "screen - LogoLayer", "screen - LoadingRsLayer", "screen 1001 MainMenuLayer",
                                          "screen 1027 PVPInfoLayer", "screen 1032 PVPListLayer" };
    // A duel from the list ends on the list again. With five screens up to the list, twice three
    // for the rounds, four on the way to PVPGradeLayer, two for its duel and one for the return,
    // the expected list has 18 entries.
    for (int round = 0; round < 2; ++round) {
        expected.insert(expected.end(), duel.begin(), duel.end());
        expected.push_back("screen 1032 PVPListLayer");
    }
    expected.insert(expected.end(), { "screen 1027 PVPInfoLayer", "screen 1001 MainMenuLayer",
                                      "screen 1003 FightMenuLayer", "screen 1034 PVPGradeLayer" });
    expected.insert(expected.end(), duel.begin(), duel.end());
    expected.push_back("screen 1034 PVPGradeLayer");
    EXPECT_EQ(run.starting("screen "), expected) << run.text();
    EXPECT_EQ(run.text().find("screen not built"), std::string::npos) << run.text();
}

TEST_F(DesktopRoads, TheCardsRoadEditsTheTroopThroughTheCardManagerAndSavesIt)
{
    folder.write("cards/settings.json",
                 kVeteranPastTips);
    HostRun run = play("cards", { "--script", road("cards.txt") });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("cards.log");
    // The editor goes back to the card menu only when the server took the troop.
    EXPECT_EQ(run.starting("screen "),
              (std::vector<std::string> { "screen - LogoLayer", "screen - LoadingRsLayer", "screen 1001 MainMenuLayer",
                                          "screen 1004 CardMenuLayer", "screen 1025 CardTroopLayer",
                                          "screen 1018 CardMangerLayer", "screen 1025 CardTroopLayer",
                                          "screen 1018 CardMangerLayer", "screen 1025 CardTroopLayer",
                                          "screen 1004 CardMenuLayer" }))
        << run.text();
    // The first leader (the Fire Knight) wears the amulet and the blade left
    // on a card sold since.
    const std::size_t worn = server->world().withWorld([](testserver::World& world) {
        const testserver::Player* player = world.findAccount(testserver::profiles::kReturningAccount);
        std::string leader;
        // Walks all cards and keeps the uid of the last one of type 26; the other cards leave the
        // value as it is.
        for (const auto& [uid, card] : player->cards)
            leader = card.type == 26 ? uid : leader;
        std::size_t count = 0;
        // A piece counts only when it has one of the two types and also sits on this leader; one
        // still tied to another card adds nothing.
        for (const auto& [uid, piece] : player->equipment)
            count += piece.cardUid == leader && (piece.type == 20006 || piece.type == 20001) ? 1 : 0;
        return count;
    });
    EXPECT_EQ(worn, 2u);
    // The order picked on the wheel is kept for the next start.
    EXPECT_NE(folder.read("cards/settings.json").find(R"("sortTypeForGrailwick" : "2")"), std::string::npos)
        << folder.read("cards/settings.json");
    EXPECT_EQ(run.text().find("screen not built"), std::string::npos) << run.text();
}

TEST_F(DesktopRoads, TheAnnexComposeRoadFeedsSellsComposesPagesTheCatalogueAndTradesShards)
{
    folder.write("workshop/settings.json",
                 kVeteranPastTips);
    // CardSaleAnnexLayer stands for two tabs, 1023 and 1024, so the number tells feeding from
    // selling. 1024 twice in a row is the tab opening anew after the sale. On the compose side,
    // 1051 goes to the card manager and back twice before the animation runs.
    HostRun run = play("workshop", { "--script", road("annex-compose.txt") });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("workshop.log");
    // The card info screen shows for a feed and a compose the server took;
    // the sale tab opens again for a sale it took; each shard animation
    // plays for a trade it took.
    EXPECT_EQ(run.starting("screen "),
              (std::vector<std::string> {
                  "screen - LogoLayer",           "screen - LoadingRsLayer",           "screen 1001 MainMenuLayer",
                  "screen 1023 CardSaleAnnexLayer", "screen 1018 CardMangerLayer",      "screen 1023 CardSaleAnnexLayer",
                  "screen 1018 CardMangerLayer",   "screen 1023 CardSaleAnnexLayer",   "screen 1026 CardInfoLayer",
                  "screen 1023 CardSaleAnnexLayer", "screen 1018 CardMangerLayer",      "screen 1024 CardSaleAnnexLayer",
                  "screen 1024 CardSaleAnnexLayer", "screen 1001 MainMenuLayer",        "screen 1004 CardMenuLayer",
                  "screen 1051 CardComposeLayer",  "screen 1018 CardMangerLayer",      "screen 1051 CardComposeLayer",
                  "screen 1018 CardMangerLayer",   "screen 1051 CardComposeLayer",     "screen - CardComposeAniLayer",
                  "screen 1026 CardInfoLayer",     "screen 1051 CardComposeLayer",     "screen 1004 CardMenuLayer",
                  "screen 1011 IllustrationLayer", "screen 1026 CardInfoLayer",        "screen 1011 IllustrationLayer",
                  "screen 1004 CardMenuLayer",     "screen 1001 MainMenuLayer",        "screen 1054 FragmentLayer",
                  "screen - FragmentComposeAniLayer", "screen 1054 FragmentLayer",     "screen - FragmentComposeAniLayer",
                  "screen 1054 FragmentLayer" }))
        << run.text();
    EXPECT_EQ(run.text().find("screen not built"), std::string::npos) << run.text();
}

TEST_F(DesktopRoads, TheEquipmentRoadLevelsAnItemUpAndSellsCommonAndRarePieces)
{
    folder.write("bag/settings.json",
                 kVeteranPastTips);
    // A lambda because the count is needed before and after the run. It asks the server's world
    // and not the host's output, so a sale counts only when the server has carried it out.
    const auto pieces = [this] {
        return server->world().withWorld([](testserver::World& world) {
            return world.findAccount(testserver::profiles::kReturningAccount)->equipment.size();
        });
    };
    const std::size_t before = pieces();
    HostRun run = play("bag", { "--script", road("equipment.txt") });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("bag.log");
    // Levelling and selling all happen on EquipmentManagerLayer, so the screens alone don't show
    // them. The exit status covers the script's steps, and the piece count and the stored order
    // are checked below.
    EXPECT_EQ(run.starting("screen "),
              (std::vector<std::string> { "screen - LogoLayer", "screen - LoadingRsLayer", "screen 1001 MainMenuLayer",
                                          "screen 1060 EquipmentManagerLayer", "screen 1001 MainMenuLayer" }))
        << run.text();
    // Two weapons sold at once, then the rare amulet after its confirmation.
    EXPECT_EQ(pieces(), before - 3);
    // Each order in turn, the last one kept.
    EXPECT_NE(folder.read("bag/settings.json").find(R"("sortTypeForEquip" : "5")"), std::string::npos)
        << folder.read("bag/settings.json");
    EXPECT_EQ(run.text().find("screen not built"), std::string::npos) << run.text();
}

TEST_F(DesktopRoads, TheShopRoadUsesAnItemAndBuysInTheMall)
{
    folder.write("shop/settings.json",
                 kVeteranPastTips);
    const auto items = [this] {
        return server->world().withWorld([](testserver::World& world) {
            const testserver::Player* player = world.findAccount(testserver::profiles::kReturningAccount);
            // An item the player doesn't own may have no entry, so a missing id counts as 0 and
            // the later comparison still works.
            const auto count = [player](int id) {
                const auto found = player->items.find(id);
                return found == player->items.end() ? 0 : found->second;
            };
            return std::make_pair(count(5009), player->soul);
        });
    };
    const auto before = items();
    HostRun run = play("shop", { "--script", road("shop.txt") });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("shop.log");
    EXPECT_EQ(run.starting("screen "),
              (std::vector<std::string> { "screen - LogoLayer", "screen - LoadingRsLayer", "screen 1001 MainMenuLayer",
                                          "screen 1002 OtherMenuLayer", "screen 1036 ItemListLayer",
                                          "screen 1002 OtherMenuLayer", "screen 1001 MainMenuLayer",
                                          "screen 1037 MallListLayer", "screen 1001 MainMenuLayer" }))
        << run.text();
    const auto after = items();
    // One tonic drunk, two bought; soul paid for the glow and the tonics.
    EXPECT_EQ(after.first, before.first - 1 + 2);
    // Only the direction is checked, so the test doesn't depend on the prices in the mall.
    EXPECT_LT(after.second, before.second);
    EXPECT_EQ(run.text().find("screen not built"), std::string::npos) << run.text();
}

TEST_F(DesktopRoads, TheStoreRoadBuysAGoodAndRefreshesTheStore)
{
    folder.write("store/settings.json",
                 kVeteranPastTips);
    // The purchase changes no screen, so the list has no trace of it; a failed step there would
    // show in the exit status.
    HostRun run = play("store", { "--script", road("store.txt") });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("store.log");
    // The store opens again only for a refresh the server took.
    EXPECT_EQ(run.starting("screen "),
              (std::vector<std::string> { "screen - LogoLayer", "screen - LoadingRsLayer", "screen 1001 MainMenuLayer",
                                          "screen 1061 StoreEquipmentLayer", "screen 1061 StoreEquipmentLayer",
                                          "screen 1001 MainMenuLayer" }))
        << run.text();
    EXPECT_EQ(run.text().find("screen not built"), std::string::npos) << run.text();
}

TEST_F(DesktopRoads, TheRaffleRoadDrawsCardsEquipmentAndTheChest)
{
    folder.write("raffle/settings.json",
                 kVeteranPastTips);
    // Four values in a fixed order: cards, pieces of equipment, items with id 5999 and soul. The
    // comparisons at the end address them by position, so the order can't be changed here alone.
    const auto holdings = [this] {
        return server->world().withWorld([](testserver::World& world) {
            const testserver::Player* player = world.findAccount(testserver::profiles::kReturningAccount);
            const auto keys = player->items.find(5999);
            return std::make_tuple(player->cards.size(), player->equipment.size(),
                                   keys == player->items.end() ? 0 : keys->second, player->soul);
        });
    };
    const auto before = holdings();
    HostRun run = play("raffle", { "--script", road("raffle.txt") });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("raffle.log");
    // Two coin draws and ten soul draws, each card shown before its result;
    // the equipment draws and the chest stay on the pot.
    const std::vector<std::string> screens = run.starting("screen ");
    ASSERT_GE(screens.size(), 4u) << run.text();
    EXPECT_EQ(std::vector<std::string>(screens.begin(), screens.begin() + 9),
              (std::vector<std::string> { "screen - LogoLayer", "screen - LoadingRsLayer", "screen 1001 MainMenuLayer",
                                          "screen 1005 RaffleMenuLayer", "screen 1026 CardInfoLayer",
                                          "screen 1052 RaffleResultLayer", "screen 1026 CardInfoLayer",
                                          "screen 1052 RaffleResultLayer", "screen 1005 RaffleMenuLayer" }))
        << run.text();
    // The screens between the opening and this last one aren't compared one by one; what the draws
    // brought is checked on the server's side.
    EXPECT_EQ(screens.back(), "screen 1001 MainMenuLayer") << run.text();
    const auto after = holdings();
    // Twelve cards drawn (some may be fed into cards of their type); one
    // piece of equipment at least; one key used; soul paid.
    EXPECT_GT(std::get<0>(after), std::get<0>(before));
    EXPECT_GT(std::get<1>(after), std::get<1>(before));
    EXPECT_EQ(std::get<2>(after), std::get<2>(before) - 1);
    EXPECT_LT(std::get<3>(after), std::get<3>(before));
    EXPECT_EQ(run.text().find("screen not built"), std::string::npos) << run.text();
}

TEST_F(DesktopRoads, TheSocialRoadMeetsFriendsTakesMailAndPagesTheRankings)
{
    folder.write("social/settings.json",
                 kVeteranPastTips);
    const auto state = [this] {
        return server->world().withWorld([](testserver::World& world) {
            const testserver::Player* player = world.findAccount(testserver::profiles::kReturningAccount);
            return std::make_pair(player->requestsIn.size(), player->mail.size());
        });
    };
    HostRun run = play("social", { "--script", road("social.txt") });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("social.log");
    const std::vector<std::string> screens = run.starting("screen ");
    // The size is asserted before the first six are cut out: an iterator past the end of a shorter
    // list would be undefined behaviour, not a failed test.
    ASSERT_GE(screens.size(), 6u) << run.text();
    EXPECT_EQ(std::vector<std::string>(screens.begin(), screens.begin() + 6),
              (std::vector<std::string> { "screen - LogoLayer", "screen - LoadingRsLayer", "screen 1001 MainMenuLayer",
                                          "screen 1002 OtherMenuLayer", "screen 1017 FriendLayer",
                                          "screen 1033 UserInfoLayer" }))
        << run.text();
    // These three are looked for anywhere in the list, in no fixed order and with any number of
    // screens between them.
    for (const char* shown : { "screen 1031 MailListLayer", "screen 1035 RankListLayer", "screen 1020 FightPlayerLayer" })
        EXPECT_NE(std::find(screens.begin(), screens.end(), shown), screens.end()) << shown << run.text();
    const auto [requests, waiting] = state();
    EXPECT_EQ(requests, 0u) << "one accepted, one rejected";
    EXPECT_EQ(waiting, 0u) << "every attachment taken";
    EXPECT_EQ(run.text().find("screen not built"), std::string::npos) << run.text();
}

TEST_F(DesktopRoads, TheCampaignRoadExploresAStageToItsClearAndGoesOnToTheNext)
{
    folder.write("campaign/settings.json",
                 kVeteranPastTips);
    // Everything found on the stage leads back to SubBattleLayer2, which is why 1014 stands in the
    // list six times: five for the stage that is cleared and one for the next.
    HostRun run = play("campaign", { "--script", road("campaign.txt") });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("campaign.log");
    // The card's info screen, the fragment's pop-up (whose hint leads to the
    // shard screen) and the found boss's open on the way; the finish box
    // after the clear opens the tower, whose back leads home.
    EXPECT_EQ(run.starting("screen "),
              (std::vector<std::string> { "screen - LogoLayer", "screen - LoadingRsLayer", "screen 1001 MainMenuLayer",
                                          "screen 1003 FightMenuLayer", "screen 1001 MainMenuLayer",
                                          "screen 1012 BattleMainLayer", "screen 1013 BattleMainLayer",
                                          "screen 1014 SubBattleLayer2", "screen 1026 CardInfoLayer",
                                          "screen 1014 SubBattleLayer2", "screen 1055 FragmentInfoLayer",
                                          "screen 1014 SubBattleLayer2", "screen 1054 FragmentLayer",
                                          "screen 1014 SubBattleLayer2", "screen 1029 BossInfoLayer",
                                          "screen 1014 SubBattleLayer2", "screen 1016 TowerMainLayer",
                                          "screen 1001 MainMenuLayer", "screen 1012 BattleMainLayer",
                                          "screen 1013 BattleMainLayer", "screen 1014 SubBattleLayer2" }))
        << run.text();
    EXPECT_EQ(run.text().find("screen not built"), std::string::npos) << run.text();
}

TEST_F(DesktopRoads, TheBossesRoadFightsWakesABehemothReadsALogAndCollectsTheRewards)
{
    folder.write("bosses/settings.json",
                 kVeteranPastTips);
    HostRun run = play("bosses", { "--script", road("bosses.txt") });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("bosses.log");
    const std::vector<std::string> fight = { "screen 1020 FightPlayerLayer", "screen 1030 FightResultLayer" };
    std::vector<std::string> expected = { "screen - LogoLayer", "screen - LoadingRsLayer", "screen 1001 MainMenuLayer",
                                          "screen 1003 FightMenuLayer", "screen 1021 BossListLayer",
                                          "screen 1029 BossInfoLayer" };
    // The first fight returns to the boss's info, the second goes on to WakenBossLayer; apart from
    // that both are the same pair. The full list has 6 + 2 + 5 + 2 + 4 = 19 entries.
    expected.insert(expected.end(), fight.begin(), fight.end());
    expected.insert(expected.end(), { "screen 1029 BossInfoLayer", "screen 1038 BossLogLayer", "screen 1029 BossInfoLayer",
                                      "screen 1021 BossListLayer", "screen 1029 BossInfoLayer" });
    expected.insert(expected.end(), fight.begin(), fight.end());
    expected.insert(expected.end(), { "screen 1053 WakenBossLayer", "screen 1029 BossInfoLayer",
                                      "screen 1021 BossListLayer", "screen 1003 FightMenuLayer" });
    EXPECT_EQ(run.starting("screen "), expected) << run.text();
}

TEST_F(DesktopRoads, TheTowerRoadTellsTheStoriesAroundAFirstWinThenAStageRunEnds)
{
    folder.write("tower/settings.json",
                 kVeteranPastTips);
    // The story on 1050 stands before the tower fight and again after its result. The stage fight
    // further down uses the same FightPlayerLayer but goes from 1020 straight to 1030, with no
    // story and no card between, and 1058 is reached a second time before the road turns home.
    HostRun run = play("tower", { "--script", road("tower-stages.txt") });
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("tower.log");
    // The won card's info comes on the way to the result.
    EXPECT_EQ(run.starting("screen "),
              (std::vector<std::string> { "screen - LogoLayer", "screen - LoadingRsLayer", "screen 1001 MainMenuLayer",
                                          "screen 1016 TowerMainLayer", "screen 1028 BossInfoLayer",
                                          "screen 1050 TowerTalkView", "screen 1020 FightPlayerLayer",
                                          "screen 1026 CardInfoLayer", "screen 1030 FightResultLayer",
                                          "screen 1050 TowerTalkView", "screen 1016 TowerMainLayer",
                                          "screen 1001 MainMenuLayer", "screen 1057 StageMainLayer",
                                          "screen 1058 StageSubLayer", "screen 1020 FightPlayerLayer",
                                          "screen 1030 FightResultLayer", "screen 1057 StageMainLayer",
                                          "screen 1058 StageSubLayer", "screen 1057 StageMainLayer",
                                          "screen 1001 MainMenuLayer" }))
        << run.text();
}

TEST_F(DesktopRoads, HeadlessRunPicturesEveryScreenAndAnswersTheHostCalls)
{
    folder.write("steps.txt", "expect class LoadingRsLayer\n"
                              "background\n"
                              "wait 0.5\n"
                              "foreground\n"
                              "screenshot " + folder.file("step.png") + "\n");
    // No step closes the app, so the run goes on to its limit of 200 frames and the dump shows
    // what is on the screen then. The height of 1136 differs from the 960 that other runs get
    // without the option, so the size check below shows that --frame-size reaches the pictures.
    HostRun run = play("pictures", { "--script", folder.file("steps.txt"), "--frames", "200", "--screenshots",
                                     folder.file("shots"), "--frame-size", "640x1136", "--dump" });
    EXPECT_EQ(run.status, 0) << run.text();
    // The background step schedules the daily reminder (both bars are full);
    // the foreground step removes it.
    std::vector<std::string> calls = run.starting("host: ");
    // The count is asserted because the next lines take the calls by index.
    ASSERT_EQ(calls.size(), 4u) << run.text();
    EXPECT_EQ(calls[0], "host: object#1.StartNotifitionService()");
    EXPECT_EQ(calls[1], "host: object#1.canPushNotification(true)");
    EXPECT_EQ(calls[2].rfind("host: pushMessage(\"Come back for your daily reward!\", ", 0), 0u) << calls[2];
    EXPECT_EQ(calls[3], "host: object#1.removeNotification()");
    // The scene dump at the end.
    EXPECT_NE(run.text().find("LoadingRsLayer"), std::string::npos);
    EXPECT_TRUE(run.has("grailwick: 200 frames, 2 screens")) << run.text();

    // One picture per screen and the script's own, each of the frame size.
    for (const char* name : { "shots/001-LogoLayer.png", "shots/002-LoadingRsLayer.png", "step.png" }) {
        // The host numbers its own pictures in the order of the screens and adds the class, so 001
        // and 002 match the two screens of the summary.
        SCOPED_TRACE(name);
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(plat::FileUtils::readFile(folder.file(name), bytes));
        plat::Image image;
        ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size()));
        EXPECT_EQ(image.getWidth(), 640);
        EXPECT_EQ(image.getHeight(), 1136);
    }
}

TEST_F(DesktopRoads, WindowShowsTheGameAndItsScreenshotIsTheWindowsFrame)
{
    testing_support::XvfbDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << "no X server for the window: " << display.error();
    // No sound card needed. Under a sanitizer the X and GL driver libraries
    // SDL loads leave allocations behind at exit that are not the game's:
    // the headless runs check the game's own.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    // The picture is taken after 20 frames, inside the limit of 30, so it shows LogoLayer, the one
    // screen this run gets to. The variables set above reach the host because a forked program
    // inherits the environment; they are removed after the run so that later hosts don't get them
    // as well.
    folder.write("window.txt", "expect class LogoLayer\nframes 20\nscreenshot " + folder.file("window.png") + "\n");
    HostRun run = play("window", { "--window", "--frames", "30", "--script", folder.file("window.txt") });
    ::unsetenv("LSAN_OPTIONS");
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(run.status, 0) << run.text();
    EXPECT_TRUE(run.has("screen - LogoLayer")) << run.text();
    EXPECT_TRUE(run.has("grailwick: 30 frames, 1 screens")) << run.text();
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(plat::FileUtils::readFile(folder.file("window.png"), bytes));
    plat::Image image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(image.getWidth(), 640);
    EXPECT_EQ(image.getHeight(), 960);
}

TEST_F(DesktopRoads, HomeScreenshotShowsTheStatusBarWhereTheSceneDumpSaysItIs)
{
    folder.write("stored/settings.json",
                 R"({"accoutForGrailwick":"veteran","passwordForGrailwick":"veteran-pass","macForGrailwick":false})");
    // The daily sign-in covers the home screen on this account: closed as a
    // player does, with a tap once its stamp has played. The picture and the
    // dump come from the same frame.
    folder.write("home.txt", roadThen("stored-account.txt", "wait 4\n"
                                                            "tap 320,480\n"
                                                            "frames 2\n"
                                                            "screenshot " + folder.file("home.png") + "\n"
                                                            "dump\n"));
    HostRun run = play("stored", { "--script", folder.file("home.txt") });
    // Everything from here on reads this run's picture and dump, so the conditions are asserted
    // and the test stops at the first that doesn't hold.
    ASSERT_EQ(run.status, 0) << run.text() << folder.read("stored.log");
    ASSERT_TRUE(run.has("screen 1001 MainMenuLayer")) << run.text();
    ASSERT_EQ(run.text().find("SignInLayer"), std::string::npos) << "the sign-in is still up\n" << run.text();

    std::vector<unsigned char> bytes;
    ASSERT_TRUE(plat::FileUtils::readFile(folder.file("home.png"), bytes));
    plat::Image frame;
    ASSERT_TRUE(frame.initWithImageData(bytes.data(), bytes.size()));
    // rgbAt() takes design points as pixels, which works only at this size.
    ASSERT_EQ(frame.getWidth(), 640);
    ASSERT_EQ(frame.getHeight(), 960);

    // Points of the status bar's pictures clear of their labels and of the
    // labels above them: a twentieth in from the left (a picture's own label
    // starts a tenth in) and half way up, or an eighth down from the top.
    // The two recover buttons are hollow hit areas over the bars: their top
    // border shows, in the picture's dark colour.
    struct Row {
        const char* node;
        // Both are fractions of the node's box, fy counted from the bottom, so 0.98 lies on the
        // top border of a button.
        float fx;
        float fy;
        bool hollow = false;
    };
    const std::vector<Row> rows = {
        { "cashPanel", 0.05f, 0.5f },  { "soulPanel", 0.05f, 0.5f },        { "cardPanel", 0.05f, 0.5f },
        { "friendPanel", 0.05f, 0.5f }, { "apButton", 0.5f, 0.98f, true }, { "bcButton", 0.5f, 0.98f, true },
        { "apBar", 0.05f, 0.5f },      { "bcBar", 0.05f, 0.5f },
    };
    // Keyed by picture, not by node, so two nodes with the same picture leave one entry and don't
    // count as a clash in the check below.
    std::map<std::string, unsigned> colours;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.node);
        DumpedNode node = findDumped(run.lines, row.node);
        ASSERT_TRUE(node.found);
        ASSERT_FALSE(node.picture.empty());
        // The expected colour is worked out from the picture's label, so the test needs no list of
        // colours and follows when a node gets another picture.
        unsigned colour = Picture::colourFor(node.picture);
        // Halves the three channels in one go. The shift moves the lowest bit of one channel into
        // the top of the next, and the mask takes it out again: 0x0101ff becomes 0x0080ff and then
        // 0x00007f.
        if (row.hollow)
            colour = (colour >> 1) & 0x7f7f7fu;
        EXPECT_EQ(rgbAt(frame, node.at(row.fx, row.fy)), colour) << node.picture;
        colours[node.picture] = colour;
    }
    // Each picture its own colour, or the points would not tell them apart.
    std::set<unsigned> distinct;
    for (const auto& [picture, colour] : colours)
        EXPECT_TRUE(distinct.insert(colour).second) << picture;

    // The bars are filled as far as the dump says, the button showing past it.
    for (const char* name : { "apBar", "bcBar" }) {
        SCOPED_TRACE(name);
        DumpedNode bar = findDumped(run.lines, name);
        ASSERT_GT(bar.percentage, 10.0f);
        unsigned colour = Picture::colourFor(bar.picture);
        float filled = bar.percentage / 100.0f;
        // At 50 percent the two points are at 0.47 and 0.53 of the width, one on each side of the
        // fill's end. The minimum of 10 percent above keeps the left one inside the bar.
        EXPECT_EQ(rgbAt(frame, bar.at(filled - 0.03f, 0.5f)), colour) << bar.percentage;
        // From 0.97 on, the second point would lie on or past the bar's right edge, so a nearly
        // full bar is checked from the inside only.
        if (filled < 0.97f) {
            EXPECT_NE(rgbAt(frame, bar.at(filled + 0.03f, 0.5f)), colour) << bar.percentage;
        }
    }
}

// The scene dumps a run printed, each as its lines.
std::vector<std::string> dumpsOf(const HostRun& run)
{
    std::vector<std::string> dumps;
    for (const std::string& line : run.lines) {
        // A line that begins with this word opens a new dump. Lines before the first are dropped;
        // later ones go to the latest dump, other output of the host included. A search that
        // expects a word to be missing from the last dump therefore covers the rest of the run
        // too.
        if (line.rfind("Scene ", 0) == 0)
            dumps.emplace_back();
        if (!dumps.empty())
            dumps.back() += line + "\n";
    }
    return dumps;
}

TEST_F(DesktopRoads, WindowTakesMouseKeysTextMinimisingAndClosingThroughSdlsEventQueue)
{
    testing_support::XvfbDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << "no X server for the window: " << display.error();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    // In a window every tap is a left click, "back" the Escape key, "type"
    // text input, background and foreground the window minimised and
    // restored, "close" the window closed: all through SDL's queue. The
    // time limit only keeps a run that never closes from hanging the test.
    folder.write("stored/settings.json",
                 R"({"accoutForGrailwick":"veteran","passwordForGrailwick":"veteran-pass","macForGrailwick":false})");
    // The dump comes right after the typing and before the window is minimised, so it shows the
    // field with its new text.
    folder.write("newcomer.txt", "expect class LogoLayer\n"
                                 "expect class LoadingRsLayer\n"
                                       "tap start\n"
                                       "expect screen 1007\n"
                                       "tap login\n"
                                       "expect screen 1009 within 60\n"
                                       "tap nickname\n"
                                       "type Zed\n"
                                       "dump\n"
                                       "background\n"
                                       "wait 0.5\n"
                                       "foreground\n"
                                       "close\n");
    // The road ends on the home screen. The first dump is to show the question the back key brings
    // up, the second that cancel has closed it; the checks below go by this order.
    folder.write("veteran.txt", roadThen("stored-account.txt", "back\n"
                                                               "dump\n"
                                                               "tap cancel\n"
                                                               "dump\n"
                                                               "close\n"));
    // Thirty seconds are 1800 frames at 60 a second. That number comes back in the check on the
    // last summary line, so the two have to be changed together.
    const std::vector<std::string> window = { "--window", "--seconds", "30" };
    auto options = [&](const char* script, std::vector<std::string> more) {
        more.insert(more.end(), { "--script", folder.file(script) });
        more.insert(more.end(), window.begin(), window.end());
        return more;
    };
    // Both windows at once, to keep the test short.
    auto newcomer = std::async(std::launch::async, [&] {
        // Runs on a thread of its own. The two runs have different names and so different folders
        // and logs; they share the server, the ports file and the display.
        return play("newcomer", options("newcomer.txt", { "--channel-uid", "qv-window", "--channel-session", "w1" }));
    });
    HostRun veteran = play("stored", options("veteran.txt", {}));
    // Waits for the second host. The environment belongs to the whole process, so the variables
    // may be removed only once neither thread has a host left to start.
    HostRun run = newcomer.get();
    ::unsetenv("LSAN_OPTIONS");
    ::unsetenv("SDL_AUDIODRIVER");

    // Clicks on the start prompt and the login button; text into the field
    // the click on it attached; minimising and restoring ran the app's
    // background and foreground steps; closing ended the run.
    EXPECT_EQ(run.status, 0) << run.text() << folder.read("newcomer.log");
    EXPECT_TRUE(run.has("screen 1009 ServerListLayer")) << run.text();
    std::vector<std::string> dumps = dumpsOf(run);
    ASSERT_EQ(dumps.size(), 1u) << run.text();
    // BoldEmber is what the field held before; the typed Zed has been added at its end, not put in
    // its place.
    EXPECT_NE(dumps[0].find("text=\"BoldEmberZed\""), std::string::npos) << dumps[0];
    // The longer prefix leaves out the host's other lines, such as pushMessage and the channel
    // login's answer.
    std::vector<std::string> calls = run.starting("host: object#1.");
    EXPECT_EQ(calls, (std::vector<std::string> { "host: object#1.quorvelLogin()",
                                                 "host: object#1.StartNotifitionService()",
                                                 "host: object#1.canPushNotification(true)",
                                                 "host: object#1.removeNotification()" }))
        << run.text();
    std::vector<std::string> last = run.starting("grailwick: ");
    ASSERT_FALSE(last.empty());
    // At the time limit the run would have 30 * 60 = 1800 frames and the four screens up to
    // ServerListLayer: LogoLayer, LoadingRsLayer, 1007 and 1009.
    EXPECT_NE(last.back(), "grailwick: 1800 frames, 4 screens") << "the window never closed";

    // The back key on the home screen asks whether to leave; a click on the
    // box's cancel button closes it.
    EXPECT_EQ(veteran.status, 0) << veteran.text() << folder.read("stored.log");
    EXPECT_TRUE(veteran.has("screen 1001 MainMenuLayer")) << veteran.text();
    dumps = dumpsOf(veteran);
    ASSERT_EQ(dumps.size(), 2u) << veteran.text();
    EXPECT_NE(dumps[0].find("text=\"Leave the game?\""), std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[1].find("PopBox"), std::string::npos) << dumps[1];
}

// The step lines of a written script (its comment lines left out).
std::vector<std::string> stepsOf(const std::string& text)
{
    // Leaving out the comment lines lets two written scripts be compared by their steps alone,
    // whatever their headings say.
    std::vector<std::string> steps;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#')
            steps.push_back(line);
    return steps;
}

// The home screen's one-time tips shown on this device before.
constexpr const char* kTipsSeen = R"({"tutorialKeyFrist":true,"tutorialKeyEquip":true,"tutorialKeyStore1":true,)"
                                  R"("tutorialKeyStore2":true,"tutorialKeyStage":true})";

TEST_F(DesktopRoads, ARandomRunsWrittenScriptReplaysToTheSameScreens)
{
    // Six steps, the number cut from the front of the written script further down; another step
    // here needs the 6 there changed too.
    const std::string login = "expect class LogoLayer\nexpect class LoadingRsLayer\ntap start\nexpect screen 1007\n"
                              "tap login\nexpect screen 1001 within 60\n";
    folder.write("login.txt", login);
    const std::vector<std::string> channel = { "--channel-uid", "qv-veteran", "--channel-session", "s1" };
    auto withChannel = [&](std::vector<std::string> options) {
        options.insert(options.end(), channel.begin(), channel.end());
        return options;
    };
    folder.write("random/settings.json", kTipsSeen);
    // The seed fixes the choice of steps and the 40 their number; what was played goes to
    // played.txt, the login included. The exit status isn't checked against 0, because the replay
    // is only required to end with the same one.
    HostRun random = play("random", withChannel({ "--script", folder.file("login.txt"), "--random-play", "2016",
                                                  "--random-steps", "40", "--write-script", folder.file("played.txt") }));
    const std::vector<std::string> played = stepsOf(folder.read("played.txt"));
    EXPECT_EQ(folder.read("played.txt").rfind("# the steps of a grailwick run (random play, seed 2016, 40 steps)\n", 0), 0u);
    // Asserted also because the next line takes six steps from the front.
    ASSERT_GT(played.size(), 40u) << "the login, then 40 steps with their pauses";
    EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + 6), stepsOf(login));
    // The login script waits for four screens, LogoLayer, LoadingRsLayer, 1007 and 1001, so six
    // means that more were opened.
    EXPECT_GE(random.starting("screen ").size(), 6u) << "past the home screen" << random.text();

    // The written script on a fresh server and device plays the same way.
    auto fresh = testing_support::LocalServerRun::start(testserver::Profile::Returning);
    ASSERT_NE(fresh, nullptr);
    // The random run may have changed the first server's world, and the replay needs the state
    // that run began with. It therefore gets a new server with its own ports file and a new
    // writable folder.
    const std::string freshPorts = folder.write("fresh-ports.json", fresh->ports().json());
    folder.write("replay/settings.json", kTipsSeen);
    // Calls runHost() and not play(), which would put in the ports of the server already used.
    HostRun replay = runHost(withChannel({ "--ports-file", freshPorts, "--writable", folder.file("replay"), "--log",
                                           folder.file("replay.log"), "--script", folder.file("played.txt"),
                                           "--checks", "--write-script", folder.file("replayed.txt") }));
    EXPECT_EQ(replay.status, random.status) << replay.text();
    EXPECT_EQ(replay.starting("screen "), random.starting("screen ")) << random.text() << replay.text();
    EXPECT_EQ(replay.starting("check: "), random.starting("check: "));
    // Writing the replayed steps has to give the same steps again, so a written script loses
    // nothing on its way through the host.
    EXPECT_EQ(stepsOf(folder.read("replayed.txt")), played);
}

TEST_F(DesktopRoads, ChecksWaitThirtyOneSecondsPastTheLastStepAndTheHeartbeatCountsTheFrames)
{
    folder.write("checked.txt", "expect class LogoLayer\nframes 10\n");
    HostRun run = play("checked", { "--script", folder.file("checked.txt"), "--checks", "--heartbeat",
                                    folder.file("beat") });
    EXPECT_EQ(run.status, 0) << run.text();
    EXPECT_TRUE(run.starting("check: ").empty()) << run.text();
    // 10 frames for the script and 31 * 60 = 1860 for the wait. The second screen comes up without
    // a step asking for it.
    EXPECT_TRUE(run.has("grailwick: 1870 frames, 2 screens")) << run.text();
    EXPECT_FALSE(folder.read("beat").empty());

    // Closed, the app shows nothing to check.
    folder.write("closed.txt", "expect class LogoLayer\nframes 10\nclose\n");
    // Here the 1860 frames are missing: with close as the last step the run ends at frame 10,
    // still on its first screen, although --checks is given.
    run = play("closed", { "--script", folder.file("closed.txt"), "--checks" });
    EXPECT_EQ(run.status, 0) << run.text();
    EXPECT_TRUE(run.has("grailwick: 10 frames, 1 screens")) << run.text();
}

TEST_F(DesktopRoads, CloseEndsAHeadlessRunAndNoStepAfterItIsPlayed)
{
    folder.write("close.txt", "expect class LogoLayer\nframes 3\nclose\n");
    // 600 is only the upper limit; close ends the run after the third frame, and that counts as a
    // success.
    HostRun run = play("close", { "--script", folder.file("close.txt"), "--frames", "600" });
    EXPECT_EQ(run.status, 0) << run.text();
    EXPECT_TRUE(run.has("grailwick: 3 frames, 1 screens")) << run.text();

    folder.write("after.txt", "expect class LogoLayer\nclose\nframes 3\n");
    // A step left over after close is an error and not passed over: the status is 1 and the
    // message names the script, the line (3) and the step.
    run = play("after", { "--script", folder.file("after.txt") });
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.has("stopped: " + folder.file("after.txt") + ":3: frames 3: the run ended before this step was done"))
        << run.text();
}

TEST_F(DesktopRoads, AFailedStepEndsTheRunNamingItsLine)
{
    // Within 1 means one second: the step gives up after 60 frames, the number in the summary
    // below. The step behind it isn't played.
    folder.write("short.txt", "expect class LogoLayer\nexpect screen 1001 within 1\nback\n");
    HostRun run = play("short", { "--script", folder.file("short.txt") });
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.has("stopped: " + folder.file("short.txt")
                        + ":2: expect screen 1001 within 1: the screen showing is - LogoLayer"))
        << run.text();
    EXPECT_TRUE(run.has("grailwick: 60 frames, 1 screens")) << run.text();

    folder.write("bad.txt", "expect class LogoLayer\ntap\n");
    run = play("bad", { "--script", folder.file("bad.txt") });
    // 2 stands for a script or an option that can't be read, 1 for a step that failed while the
    // script was playing.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.has("grailwick: " + folder.file("bad.txt")
                        + ":2: \"tap\" needs X,Y, a node name or \"path\" and a tag path"))
        << run.text();
    // The first line of the script is valid, yet no screen was shown: the whole script is read
    // before any of it is played.
    EXPECT_TRUE(run.starting("screen ").empty());

    // Goes without play(), because the option is refused before a server would be needed.
    run = runHost({ "--frames", "x" });
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.has("grailwick: --frames needs a whole number of frames (got \"x\")")) << run.text();
}

}  // namespace
