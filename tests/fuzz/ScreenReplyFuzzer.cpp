// libFuzzer target for the screens the rich replies open: each input is one
// play. Its first byte picks the play (the table in plays()); the rest is
// the body of a reply frame of that play's kind, mutated as a message most
// of the time (ReplyMutator.h). From the fuzz world (FuzzWorld.h) a play
// dispatches the unmutated answers that bring the player to where the reply
// comes (the boss list before a boss's info, the pot before a draw), then
// the input's reply; opens the screen the reply's records feed when the
// reply opens none itself; plays the screen through (a fight through its
// replay, the cards it won and its result; a draw through its animation);
// then taps every visible button and list row of what shows, one after the
// other, and presses the back key.
//
// GW_FUZZ_GROUP=<group> keeps the plays of one group (campaign, fight,
// cards, raffle, mail, rankings, friends, boss, tower, stage, equipment): an
// input of another play takes the one of the group its first byte picks
// among them. GW_FUZZ_TRACE=1 writes the screens each play reaches to
// standard error. GW_FUZZ_SEEDS=<folder> writes the seeds (every play with
// each of its replies of the reply corpus) into the folder and ends; that is
// how the checked-in corpus is made:
//   GW_FUZZ_SEEDS=tests/fuzz/corpus/screenreply build-fuzz/tests/fuzz/fuzz_screenreply

#include "FuzzWorld.h"
#include "ReplyMutator.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "platform/app/Director.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchInjector.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/scroll/TableViewCell.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using plat::Point;

// Frames of a twentieth of a second: the animations end in fewer frames.
constexpr float kStep = 1.0f / 20.0f;
// Taps on the buttons and rows of the screen at the end of a play.
constexpr int kTapLimit = 48;

void steps(int count)
{
    for (int i = 0; i < count; ++i)
        plat::Director::getInstance().step(kStep);
}

int currentScreen()
{
    return SceneMgr::shareSceneMgr()->getCurUIIndex();
}

bool shownWhole(const plat::Node* node)
{
    for (const plat::Node* at = node; at; at = at->getParent()) {
        if (!at->isVisible())
            return false;
    }
    return true;
}

// Where the buttons and rows of the running scene can be touched.
std::vector<Point> touchPoints()
{
    std::vector<Point> points;
    plat::Scene* scene = plat::Director::getInstance().getRunningScene();
    if (!scene)
        return points;
    const auto touchable = [](const plat::Node* node) {
        if (const auto* item = dynamic_cast<const plat::MenuItem*>(node))
            return item->isEnabled() && shownWhole(item);
        return dynamic_cast<const plat::TableViewCell*>(node) != nullptr && shownWhole(node);
    };
    for (plat::Node* node : plat::SceneInspector::findAll(scene, touchable)) {
        const Point at = plat::TouchInjector::worldCentreOf(node);
        if (at.x >= 0.0f && at.x <= 640.0f && at.y >= 0.0f && at.y <= 960.0f)
            points.push_back(at);
    }
    return points;
}

// GW_FUZZ_TRACE=1: each play writes the screens it reached to standard error.
bool tracing()
{
    static const bool on = std::getenv("GW_FUZZ_TRACE") != nullptr;
    return on;
}

void trace(const char* what)
{
    if (tracing())
        std::fprintf(stderr, "  %s: screen %d, %zu touch points\n", what, currentScreen(), touchPoints().size());
}

// Frames until `done` holds or `limit` frames have run, with a touch in the
// middle of the screen every tenth frame while `touch` holds.
void playUntil(const std::function<bool()>& done, const std::function<bool()>& touch, int limit)
{
    plat::TouchInjector finger;
    int shown = currentScreen();
    for (int frame = 0; frame < limit && !done(); ++frame) {
        plat::Director::getInstance().step(kStep);
        if (touch() && frame % 10 == 0)
            finger.tap(Point(320.0f, 480.0f));
        if (tracing() && currentScreen() != shown) {
            shown = currentScreen();
            std::fprintf(stderr, "    frame %d: screen %d\n", frame, shown);
        }
    }
}

void tapEverything()
{
    plat::TouchInjector finger;
    const std::vector<Point> points = touchPoints();
    for (std::size_t i = 0; i < points.size() && static_cast<int>(i) < kTapLimit; ++i) {
        finger.tap(points[i]);
        steps(3);
    }
    plat::KeypadDispatcher::getInstance().dispatchBackKey();
    steps(12);
}

// The screens between a fight's start and the screen it leaves for.
bool inFight(int screen)
{
    switch (screen) {
    case ScreenId::kFightPlayer:
    case ScreenId::kCardInfo:
    case ScreenId::kFightResult:
    case ScreenId::kTowerTalk:
    case ScreenId::kWakenBoss:
        return true;
    default:
        return false;
    }
}

// A fight replayed to its end: every round, the won cards' reveals (a touch
// now and then moves them on), the result counted up and touched away, until
// the screen after the result (or, for a result that asks the server where
// to go, a while on the result).
void playFight()
{
    int resultFrames = 0;
    playUntil(
        [&resultFrames] {
            const int screen = currentScreen();
            if (screen == ScreenId::kFightResult)
                ++resultFrames;
            return !inFight(screen) || resultFrames > 60 || (resultFrames > 0 && screen != ScreenId::kFightResult);
        },
        [] { return currentScreen() != ScreenId::kFightPlayer; }, 6000);
}

// A draw on the pot: its animation, the drawn cards' reveals touched away, on
// to the draw's result.
void playDraw()
{
    playUntil([] { return currentScreen() == ScreenId::kRaffleResult; },
              [] { return currentScreen() == ScreenId::kCardInfo; }, 600);
}

struct Play {
    const char* name;
    const char* group;
    // Unmutated answers of the reply corpus, dispatched first.
    std::vector<const char*> before;
    // The replies of the corpus that seed the input.
    std::vector<const char*> seeds;
    // After the input's reply: the screen it feeds when it opens none, or how
    // the screen plays.
    std::function<void()> then;
};

// New plays go at the end: the corpus's first bytes name plays by their
// place in the table.
const std::vector<Play>& plays()
{
    static const std::vector<Play> list = {
        { "campaign.chapters", "campaign", {}, { "battle_list" }, nullptr },
        { "campaign.stages", "campaign", { "battle_list" }, { "bigbattle_info" }, nullptr },
        { "fight.boss", "fight", { "boss_enter", "boss_info" }, { "boss_fight" }, playFight },
        { "fight.tower", "fight", { "tower_enter", "tower_boss_info" }, { "tower_fight" }, playFight },
        { "fight.pvp", "fight", { "pvp_enter", "pvp_list" }, { "pvp_fight" }, playFight },
        { "fight.stage", "fight", { "stage_enter", "stage_battle" }, { "stage_fight" }, playFight },
        { "cards.annexMain", "cards", {}, { "login_game" }, [] { SceneMgr::goCardMangerUIWithType(2); } },
        { "cards.annexMaterials", "cards", {}, { "login_game" }, [] { SceneMgr::goCardMangerUIWithType(3); } },
        { "cards.sale", "cards", {}, { "login_game" }, [] { SceneMgr::goCardMangerUIWithType(4); } },
        { "cards.troopSlot", "cards", {}, { "login_game" }, [] { SceneMgr::goCardMangerUIWithType(5); } },
        { "cards.composeSlot", "cards", {}, { "login_game" }, [] { SceneMgr::goCardMangerUIWithType(6); } },
        { "raffle.draw", "raffle", { "raffle_enter" }, { "raffle_gacha" }, playDraw },
        { "raffle.result", "raffle", { "raffle_enter" }, { "raffle_gacha" }, [] { SceneMgr::goRaffleResultUI(); } },
        { "mail.mail", "mail", {}, { "mail_list" }, nullptr },
        { "mail.take", "mail", { "mail_list" }, { "mail_get", "mail_get_all" }, nullptr },
        { "mail.messages", "mail", {}, { "talk_list" }, nullptr },
        { "mail.talk", "mail", { "talk_list" }, { "talk_get", "talk_send" }, nullptr },
        { "rankings", "rankings", {}, { "top10" }, nullptr },
        { "friends.lists", "friends", {}, { "friend_list", "friend_search" }, nullptr },
        { "friends.requests", "friends", { "friend_list" }, { "friend_requ_list" }, nullptr },
        { "friends.detail", "friends", { "friend_list" }, { "friend_detail_info" }, nullptr },
        { "boss.list", "boss", {}, { "boss_enter" }, nullptr },
        { "boss.rewards", "boss", { "boss_enter" }, { "boss_get" }, nullptr },
        { "boss.info", "boss", { "boss_enter" }, { "boss_info" }, nullptr },
        { "tower.floors", "tower", {}, { "tower_enter" }, nullptr },
        { "tower.boss", "tower", { "tower_enter" }, { "tower_boss_info" }, nullptr },
        { "stage.select", "stage", {}, { "stage_enter" }, nullptr },
        { "stage.run", "stage", { "stage_enter" }, { "stage_battle" }, nullptr },
        { "equipment.enter", "equipment", {}, { "equipment_enter" }, nullptr },
        { "equipment.bag", "equipment", {}, { "login_game" }, [] { SceneMgr::goEquipmentManagerUI(1); } },
    };
    return list;
}

// The plays an input may take: all, or those of GW_FUZZ_GROUP.
const std::vector<const Play*>& playable()
{
    static const std::vector<const Play*> chosen = [] {
        const char* group = std::getenv("GW_FUZZ_GROUP");
        std::vector<const Play*> found;
        for (const Play& play : plays()) {
            if (!group || std::string(group) == play.group)
                found.push_back(&play);
        }
        if (found.empty()) {
            std::fprintf(stderr, "GW_FUZZ_GROUP=%s names no group of plays\n", group);
            std::exit(2);
        }
        return found;
    }();
    return chosen;
}

void writeSeeds(const std::string& folder)
{
    const std::vector<Play>& list = plays();
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (const char* seed : list[i].seeds) {
            const std::string& reply = fuzz_world::corpusReply(seed);
            if (reply.empty()) {
                std::fprintf(stderr, "the reply corpus has no %s\n", seed);
                std::exit(1);
            }
            std::ofstream out(folder + "/" + list[i].name + "." + seed, std::ios::binary);
            out.put(static_cast<char>(i));
            out << reply;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("GW_FUZZ_SEEDS")) {
        writeSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    std::minstd_rand random(seed);
    if (size < 2 || maxSize < 2)
        return LLVMFuzzerMutate(data, size, maxSize);
    // Now and then another play for the same reply.
    if (random() % 16 == 0) {
        data[0] = static_cast<std::uint8_t>(random());
        return size;
    }
    if (random() % 4 != 0) {
        if (const std::size_t mutated = reply_mutator::mutateMessage(data + 1, size - 1, maxSize - 1, seed + 1))
            return mutated + 1;
    }
    return LLVMFuzzerMutate(data + 1, size - 1, maxSize - 1) + 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::vector<const Play*>& chosen = playable();
    const Play& play = *chosen[data[0] % chosen.size()];
    fuzz_world::setUp();
    for (const char* before : play.before) {
        fuzz_world::dispatch(fuzz_world::corpusReply(before));
        steps(2);
    }
    fuzz_world::dispatch(data + 1, size - 1);
    steps(12);
    trace(play.name);
    if (play.then) {
        play.then();
        steps(12);
        trace("then");
    }
    tapEverything();
    trace("tapped");
    fuzz_world::tearDown();
    return 0;
}
