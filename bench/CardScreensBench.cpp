// The card manager and the equipment bag at 100, 1,000 and 5,000 cards or
// pieces: opening each, each sort order picked, and the bag's sell mode
// switched on and off, on the sample pack's tables.
//
// Each baseline is the same operation of the same screen on a screenful of
// cards or pieces (the screen's fixed part and its visible cells, by the
// screen's own code) plus, over plain structs with the same keys and ties,
// the listing and sort of all n; so a ratio is the screen's own cost per
// card or piece against plain code's, on top of a shared fixed part.
// Only the operation is timed (manual timing): what leads to it (another
// screen, another order) is left out.
#include "BenchSupport.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserEquipmentData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/TableLoading.h"
#include "platform/app/Director.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/files/FileUtils.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "screens/ScreenList.h"
#include "screens/cards/CardMangerLayer.h"
#include "screens/equipment/EquipmentManagerLayer.h"
#include "tests/support/SeasonedPlayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A screenful: the carousel shows five cards around the centred one, the
// bag six rows.
constexpr int kScreenfulCards = 7;
constexpr int kScreenfulPieces = 7;
// The view type that lists every owned card (the annex's main card, with
// no material picked).
constexpr int kAllCards = 2;

// A seeded sequence, so that every run sorts the same lists.
class Seeded {
public:
    explicit Seeded(std::uint32_t seed) : m_state(seed) { }
    std::uint32_t next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    int below(int limit) { return static_cast<int>(next() % static_cast<std::uint32_t>(limit)); }

private:
    std::uint32_t m_state;
};

// The tables and folders once for the run, the real screens, and the
// player past the tutorial. False without the pack.
bool setUpWorld()
{
    static const bool ready = [] {
        plat::FileUtils& files = plat::FileUtils::getInstance();
        files.setPackageFolder(GW_RESPACK_DIR "/");
        files.setWritableFolder(bench::scratchFolder());
        if (bench::scratchFolder().empty() || !PackageFiles::copyData("data.zip") || loadTablesFromArchive() <= 0)
            return false;
        for (const char* archive : { "sbg.zip", "headicon.zip", "monpic.zip", "itemicon.zip" }) {
            if (!PackageFiles::copyData(archive))
                return false;
        }
        return true;
    }();
    if (!ready)
        return false;
    plat::setLogDiscarded(true);
    testing_support::makeSeasonedHomePlayer();
    ScreenRegistry::shared().clear();
    registerAllScreens(ScreenRegistry::shared());
    // The screen the lists are opened from, at no cost.
    ScreenRegistry::shared().cardMenu = [] { return static_cast<plat::Layer*>(plat::Layer::create()); };
    plat::Director& director = plat::Director::getInstance();
    director.reset();
    director.setFrameSize(640.0f, 960.0f);
    director.setDesignResolutionSize(640.0f, 960.0f, plat::ResolutionPolicy::ShowAll);
    director.runWithScene(plat::Scene::create());
    return true;
}

// Steps a few frames and lets go of what the last step left.
void settle()
{
    for (int frame = 0; frame < 3; ++frame)
        plat::Director::getInstance().stepFrame();
    plat::AutoreleasePool::getInstance().drain();
}

// Leaves the list screen for another, the way the player would.
void leave()
{
    SceneMgr::goCardMenuUI();
    settle();
}

template <class Screen>
Screen* running()
{
    plat::Director& director = plat::Director::getInstance();
    plat::Scene* scene = director.getRunningScene();
    if (!scene)
        return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<Screen*>(child.get()))
            return screen;
    }
    return nullptr;
}

// Calls of measuredWork in this run.
long s_measuredCalls = 0;

// Out of line, so that an instruction count takes in the measured work
// alone: valgrind --tool=callgrind --toggle-collect='*measuredWork*'
// (bench/instructions.sh), divided by the `calls` counter.
template <class Work>
__attribute__((noinline)) void measuredWork(Work& work)
{
    ++s_measuredCalls;
    work();
}

// Time of `work` alone, `prepare` left out; one round first, unmeasured,
// so that what the first round alone does (pictures decoded, sheets read)
// stays out.
template <class Prepare, class Work>
void measure(benchmark::State& state, Prepare prepare, Work work)
{
    prepare();
    work();
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        measuredWork(work);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["calls"] = static_cast<double>(s_measuredCalls);
}

// --- Plain structs ---------------------------------------------------------

struct PlainSpirit {
    long long cost = 0;
    long long rare = 0;
    long long atk = 0;
    long long hp = 0;
    long long atkUp1 = 0;
    long long atkUp2 = 0;
    long long hpUp1 = 0;
    long long hpUp2 = 0;
    long long levelMax1 = 0;
};

struct PlainCard {
    std::string uid;
    int type = 0;
    int level = 1;
    std::int32_t findTime = 0;
};

long long field(const plat::Dictionary* entry, const char* name)
{
    return entry->valueForKey(name)->intValue();
}

// The spirit table as plain structs, read once.
std::unordered_map<int, PlainSpirit> plainSpirits()
{
    std::unordered_map<int, PlainSpirit> spirits;
    const plat::Dictionary* table = BaseData::shareBaseData()->getdtSpiritDatas();
    for (const plat::Dictionary::Entry& entry : *table) {
        const auto* row = dynamic_cast<const plat::Dictionary*>(entry.object.get());
        if (!row)
            continue;
        spirits[std::stoi(entry.key)] = { field(row, "cost"),     field(row, "rare"),     field(row, "atk"),
                                          field(row, "hp"),       field(row, "atk_up_1"), field(row, "atk_up_2"),
                                          field(row, "hp_up_1"),  field(row, "hp_up_2"),  field(row, "level_max_1") };
    }
    return spirits;
}

long long grown(long long base, long long firstUp, long long secondUp, long long firstCap, int level)
{
    if (level < firstCap)
        return base + firstUp * (level - 1LL);
    return base + firstUp * (firstCap - 1) + secondUp * (level - firstCap);
}

long long clamped(long long value)
{
    return std::clamp<long long>(value, INT_MIN, INT_MAX);
}

// The key of an order of the card lists and whether it runs downwards.
long long cardKey(int order, const PlainCard& card, const PlainSpirit* spirit)
{
    switch (order) {
    case 0:
    case 1:
        return spirit ? spirit->cost : 0;
    case 2:
    case 3:
        return spirit ? spirit->rare : 0;
    case 4:
        return card.findTime;
    case 5:
    case 6:
        return spirit ? clamped(grown(spirit->atk, spirit->atkUp1, spirit->atkUp2, spirit->levelMax1, card.level)) : -1;
    default:
        return spirit ? clamped(grown(spirit->hp, spirit->hpUp1, spirit->hpUp2, spirit->levelMax1, card.level)) : -1;
    }
}

// A plain list keyed for a sort: its key, the tie (the smaller first) and
// the uid of what it lists.
struct PlainKeyed {
    long long key;
    int tie;
    const std::string* uid;
};

// Sorts `keyed` by key (descending or not), the smaller tie first on a
// tie and entries alike in both in their order (a stable sort, as the
// screens'), and gives their uids.
std::vector<std::string> plainSortedUids(std::vector<PlainKeyed>& keyed, bool descending)
{
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const PlainKeyed& a, const PlainKeyed& b) {
        if (a.key != b.key)
            return descending ? a.key > b.key : a.key < b.key;
        return a.tie < b.tie;
    });
    std::vector<std::string> uids;
    uids.reserve(keyed.size());
    for (const PlainKeyed& entry : keyed)
        uids.push_back(*entry.uid);
    return uids;
}

bool cardDescending(int order)
{
    return order == 1 || order == 2 || order == 4 || order == 6 || order == 8;
}

// What plain code does for the card list: every owned card listed (the
// newest received first), its key computed, sorted by key with the smaller
// type first on a tie and cards alike in both in their order (a stable
// sort, as the screen's), the uids kept.
std::vector<std::string> plainCardList(const std::vector<PlainCard>& cards,
                                       const std::unordered_map<int, PlainSpirit>& spirits, int order)
{
    std::vector<PlainKeyed> keyed;
    keyed.reserve(cards.size());
    for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
        const auto spirit = spirits.find(card->type);
        keyed.push_back({ cardKey(order, *card, spirit == spirits.end() ? nullptr : &spirit->second), card->type,
                          &card->uid });
    }
    return plainSortedUids(keyed, cardDescending(order));
}

// --- The card manager ----------------------------------------------------------

// n cards of the pack's card types at seeded levels and find times.
std::vector<PlainCard> seededCards(int n)
{
    std::vector<int> types;
    for (const plat::Dictionary::Entry& entry : *BaseData::shareBaseData()->getdtSpiritDatas())
        types.push_back(std::stoi(entry.key));
    Seeded seeded(static_cast<std::uint32_t>(n) * 7919u + 17u);
    std::vector<PlainCard> plain;
    for (int i = 0; i < n; ++i) {
        PlainCard card;
        card.uid = std::to_string(100000 + i);
        card.type = types[static_cast<std::size_t>(seeded.below(static_cast<int>(types.size())))];
        card.level = 1 + seeded.below(60);
        card.findTime = 1400000000 + seeded.below(86400 * 30);
        plain.push_back(std::move(card));
    }
    return plain;
}

// The cards as the player's records.
void installCards(const std::vector<PlainCard>& plain)
{
    UserPictureData* record = UserPictureData::create();
    record->setDtCards(plat::Dictionary::createWithCapacity(plain.size()));
    for (const PlainCard& card : plain) {
        CardData* owned = CardData::create();
        owned->setUiD(plat::String::create(card.uid));
        owned->setTypeID(card.type);
        owned->setLevel(card.level);
        owned->setMaxLevel(60);
        owned->setFindTime(card.findTime);
        record->getDtCards()->setObject(owned, card.uid);
    }
    UserData::sharedUserData()->setPicData(record);
}

std::vector<PlainCard> makeCards(int n)
{
    std::vector<PlainCard> plain = seededCards(n);
    installCards(plain);
    return plain;
}

// The screenfuls the screen shows of the cards in the orders: the first
// cards of each order's list, in the cards' own order, so that the
// baseline's screen shows what the measured one shows before and after the
// operation.
std::vector<PlainCard> screenfulOf(const std::vector<PlainCard>& cards,
                                   const std::unordered_map<int, PlainSpirit>& spirits, std::vector<int> orders)
{
    std::set<std::string> shown;
    for (const int order : orders) {
        const std::vector<std::string> list = plainCardList(cards, spirits, order);
        shown.insert(list.begin(), list.begin() + std::min<std::size_t>(list.size(), kScreenfulCards));
    }
    std::vector<PlainCard> first;
    for (const PlainCard& card : cards) {
        if (shown.count(card.uid))
            first.push_back(card);
    }
    return first;
}

bool openCardManager(const std::vector<PlainCard>& cards, int order)
{
    if (!setUpWorld())
        return false;
    installCards(cards);
    UserData::sharedUserData()->setSortType(order);
    SceneMgr::goCardMangerUIWithType(kAllCards);
    settle();
    return running<CardMangerLayer>() != nullptr;
}

constexpr int kOpeningCardOrder = 0;

void CardManagerOpen(benchmark::State& state)
{
    if (!setUpWorld()) {
        state.SkipWithError("no sample pack");
        return;
    }
    makeCards(static_cast<int>(state.range(0)));
    UserData::sharedUserData()->setSortType(kOpeningCardOrder);
    measure(state, leave, [] { SceneMgr::goCardMangerUIWithType(kAllCards); });
    leave();
}
BENCHMARK(CardManagerOpen)->Apply(bench::listSizes)->UseManualTime()->Unit(benchmark::kMillisecond);

void CardManagerOpen_Baseline(benchmark::State& state)
{
    if (!setUpWorld()) {
        state.SkipWithError("no sample pack");
        return;
    }
    const std::unordered_map<int, PlainSpirit> spirits = plainSpirits();
    const std::vector<PlainCard> plain = seededCards(static_cast<int>(state.range(0)));
    installCards(screenfulOf(plain, spirits, { kOpeningCardOrder }));
    UserData::sharedUserData()->setSortType(kOpeningCardOrder);
    measure(state, leave, [&] {
        SceneMgr::goCardMangerUIWithType(kAllCards);
        benchmark::DoNotOptimize(plainCardList(plain, spirits, kOpeningCardOrder).data());
    });
    leave();
}
BENCHMARK(CardManagerOpen_Baseline)->Apply(bench::listSizes)->UseManualTime()->Unit(benchmark::kMillisecond);

// A pick of order `order` on the sort picker, from the order after it.
void CardManagerSort(benchmark::State& state, int order)
{
    if (!setUpWorld() || !openCardManager(seededCards(static_cast<int>(state.range(0))), (order + 1) % 9)) {
        state.SkipWithError("the card manager did not open");
        return;
    }
    CardMangerLayer* screen = running<CardMangerLayer>();
    measure(
        state, [&] { screen->PickerSelectRow((order + 1) % 9); }, [&] { screen->PickerSelectRow(order); });
    leave();
}

void CardManagerSort_Baseline(benchmark::State& state, int order)
{
    if (!setUpWorld()) {
        state.SkipWithError("no sample pack");
        return;
    }
    const std::unordered_map<int, PlainSpirit> spirits = plainSpirits();
    const std::vector<PlainCard> plain = seededCards(static_cast<int>(state.range(0)));
    if (!openCardManager(screenfulOf(plain, spirits, { order, (order + 1) % 9 }), (order + 1) % 9)) {
        state.SkipWithError("the card manager did not open");
        return;
    }
    CardMangerLayer* screen = running<CardMangerLayer>();
    measure(
        state, [&] { screen->PickerSelectRow((order + 1) % 9); },
        [&] {
            screen->PickerSelectRow(order);
            benchmark::DoNotOptimize(plainCardList(plain, spirits, order).data());
        });
    leave();
}

// --- The equipment bag ---------------------------------------------------------

struct PlainEquipment {
    long long type = 0;
    long long rare = 0;
    long long atk = 0;
    long long atkUp = 0;
    long long def = 0;
    long long defUp = 0;
    long long hp = 0;
    long long hpUp = 0;
};

struct PlainPiece {
    std::string uid;
    int id = 0;
    int level = 1;
    std::uint32_t findTime = 0;
    std::string card;  // "" when unattached
};

std::unordered_map<int, PlainEquipment> plainEquipment()
{
    std::unordered_map<int, PlainEquipment> table;
    for (const plat::Dictionary::Entry& entry : *BaseData::shareBaseData()->getdtEquipmentDatas()) {
        const auto* row = dynamic_cast<const plat::Dictionary*>(entry.object.get());
        if (!row)
            continue;
        table[std::stoi(entry.key)] = { field(row, "type"),  field(row, "rare"), field(row, "atk"),
                                        field(row, "atk_up"), field(row, "def"), field(row, "def_up"),
                                        field(row, "hp"),    field(row, "hp_up") };
    }
    return table;
}

constexpr int kWeapon = 1;
constexpr int kOwnedCards = 100;

// What plain code does for the bag's list: the pieces of the kind (those on
// a card left out in sell mode), keyed by the order (6: worn first, then
// rarity down; sell mode: rarity up), the smaller equipment id first on a
// tie and pieces alike in both in their order (a stable sort), the uids
// kept.
std::vector<std::string> plainBagList(const std::vector<PlainPiece>& pieces,
                                      const std::unordered_map<int, PlainEquipment>& table, int order, bool sell)
{
    std::vector<PlainKeyed> keyed;
    keyed.reserve(pieces.size());
    bool descending = false;
    for (const PlainPiece& piece : pieces) {
        const auto row = table.find(piece.id);
        const PlainEquipment plain = row == table.end() ? PlainEquipment() : row->second;
        if (plain.type != kWeapon || (sell && !piece.card.empty()))
            continue;
        long long key = 0;
        switch (sell ? 1 : order) {
        case 0:
            key = piece.findTime;
            descending = true;
            break;
        case 1:
        case 2:
            key = plain.rare;
            descending = order == 2 && !sell;
            break;
        case 3:
        case 4:
            key = piece.level;
            descending = order == 4;
            break;
        case 5:
            key = plain.atk + plain.atkUp * (piece.level - 1LL);
            descending = true;
            break;
        default:
            key = (piece.card.empty() ? 0 : 100) + plain.rare;
            descending = true;
            break;
        }
        keyed.push_back({ key, piece.id, &piece.uid });
    }
    return plainSortedUids(keyed, descending);
}

// n pieces of the pack's equipment at seeded levels and find times, one in
// four on one of the player's cards.
std::vector<PlainPiece> seededPieces(int n)
{
    std::vector<int> ids;
    for (const plat::Dictionary::Entry& entry : *BaseData::shareBaseData()->getdtEquipmentDatas())
        ids.push_back(std::stoi(entry.key));
    Seeded seeded(static_cast<std::uint32_t>(n) * 104729u + 3u);
    std::vector<PlainPiece> plain;
    for (int i = 0; i < n; ++i) {
        PlainPiece piece;
        piece.uid = std::to_string(500000 + i);
        // Every third piece a weapon, so that the weapon tab lists a third.
        piece.id = i % 3 == 0 ? 20001 + seeded.below(2)
                              : ids[static_cast<std::size_t>(seeded.below(static_cast<int>(ids.size())))];
        piece.level = 1 + seeded.below(30);
        piece.findTime = 1400000000u + static_cast<std::uint32_t>(seeded.below(86400 * 30));
        if (seeded.below(4) == 0)
            piece.card = std::to_string(1 + seeded.below(kOwnedCards));
        plain.push_back(std::move(piece));
    }
    return plain;
}

// The pieces as the player's records, with the cards they are worn by; the
// bag's capacity `capacity`.
void installPieces(const std::vector<PlainPiece>& plain, int capacity)
{
    UserPictureData* cards = UserPictureData::create();
    cards->setDtCards(plat::Dictionary::create());
    for (int i = 0; i < kOwnedCards; ++i) {
        CardData* card = CardData::create();
        card->setUiD(plat::String::createWithNumber(1 + i));
        card->setTypeID(1);
        cards->getDtCards()->setObject(card, 1 + i);
    }
    UserData::sharedUserData()->setPicData(cards);
    UserEquipmentData* bag = UserEquipmentData::create();
    bag->setDtEquipData(plat::Dictionary::createWithCapacity(plain.size()));
    bag->setMaxCount(capacity);
    bag->setMaxLevel(30);
    for (const PlainPiece& piece : plain) {
        EquipmentInfoData* item = EquipmentInfoData::create();
        item->setEquipUid(static_cast<std::uint32_t>(std::stoul(piece.uid)));
        item->setEquipId(piece.id);
        item->setLevel(piece.level);
        item->setFindTime(piece.findTime);
        if (!piece.card.empty())
            item->setCardUid(plat::String::create(piece.card));
        bag->getDtEquipData()->setObject(item, piece.uid);
    }
    UserData::sharedUserData()->setEquipmentData(bag);
}

std::vector<PlainPiece> makePieces(int n)
{
    std::vector<PlainPiece> plain = seededPieces(n);
    installPieces(plain, n);
    return plain;
}

// The screenfuls the bag shows of the pieces in the orders (with whether
// in sell mode), as for the cards.
std::vector<PlainPiece> screenfulOf(const std::vector<PlainPiece>& pieces,
                                    const std::unordered_map<int, PlainEquipment>& table,
                                    std::vector<std::pair<int, bool>> orders)
{
    std::set<std::string> shown;
    for (const auto& [order, sell] : orders) {
        const std::vector<std::string> list = plainBagList(pieces, table, order, sell);
        shown.insert(list.begin(), list.begin() + std::min<std::size_t>(list.size(), kScreenfulPieces));
    }
    std::vector<PlainPiece> first;
    for (const PlainPiece& piece : pieces) {
        if (shown.count(piece.uid))
            first.push_back(piece);
    }
    return first;
}

// The bag opens on the weapons, in its opening order.
constexpr int kBagOpeningOrder = 6;

EquipmentManagerLayer* openBag(const std::vector<PlainPiece>& pieces, int capacity)
{
    if (!setUpWorld())
        return nullptr;
    installPieces(pieces, capacity);
    SceneMgr::goEquipmentManagerUI(kWeapon);
    settle();
    return running<EquipmentManagerLayer>();
}

void EquipmentBagOpen(benchmark::State& state)
{
    if (!setUpWorld()) {
        state.SkipWithError("no sample pack");
        return;
    }
    makePieces(static_cast<int>(state.range(0)));
    measure(state, leave, [] { SceneMgr::goEquipmentManagerUI(kWeapon); });
    leave();
}
BENCHMARK(EquipmentBagOpen)->Apply(bench::listSizes)->UseManualTime()->Unit(benchmark::kMillisecond);

void EquipmentBagOpen_Baseline(benchmark::State& state)
{
    if (!setUpWorld()) {
        state.SkipWithError("no sample pack");
        return;
    }
    const std::unordered_map<int, PlainEquipment> table = plainEquipment();
    const int n = static_cast<int>(state.range(0));
    const std::vector<PlainPiece> plain = seededPieces(n);
    installPieces(screenfulOf(plain, table, { { kBagOpeningOrder, false } }), n);
    measure(state, leave, [&] {
        SceneMgr::goEquipmentManagerUI(kWeapon);
        benchmark::DoNotOptimize(plainBagList(plain, table, kBagOpeningOrder, false).data());
    });
    leave();
}
BENCHMARK(EquipmentBagOpen_Baseline)->Apply(bench::listSizes)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int kBagOrders = 6;

// A pick of order `order`, from the order after it (row 0 sorts again
// whatever the order was).
void EquipmentBagSort(benchmark::State& state, int order)
{
    const int n = static_cast<int>(state.range(0));
    EquipmentManagerLayer* screen = setUpWorld() ? openBag(seededPieces(n), n) : nullptr;
    if (!screen) {
        state.SkipWithError("the equipment bag did not open");
        return;
    }
    measure(
        state, [&] { screen->PickerSelectRow((order + 1) % kBagOrders); }, [&] { screen->PickerSelectRow(order); });
    leave();
}

void EquipmentBagSort_Baseline(benchmark::State& state, int order)
{
    if (!setUpWorld()) {
        state.SkipWithError("no sample pack");
        return;
    }
    const std::unordered_map<int, PlainEquipment> table = plainEquipment();
    const int n = static_cast<int>(state.range(0));
    const std::vector<PlainPiece> plain = seededPieces(n);
    EquipmentManagerLayer* screen
        = openBag(screenfulOf(plain, table, { { order, false }, { (order + 1) % kBagOrders, false } }), n);
    if (!screen) {
        state.SkipWithError("the equipment bag did not open");
        return;
    }
    measure(
        state, [&] { screen->PickerSelectRow((order + 1) % kBagOrders); },
        [&] {
            screen->PickerSelectRow(order);
            benchmark::DoNotOptimize(plainBagList(plain, table, order, false).data());
        });
    leave();
}

// Sell mode on (from off) and off again (from on).
void EquipmentBagSell(benchmark::State& state, bool on)
{
    const int n = static_cast<int>(state.range(0));
    EquipmentManagerLayer* screen = setUpWorld() ? openBag(seededPieces(n), n) : nullptr;
    if (!screen) {
        state.SkipWithError("the equipment bag did not open");
        return;
    }
    const auto to = [screen](bool sell) {
        if (sell)
            screen->onSellClick(nullptr);
        else
            screen->onCancelClick(nullptr);
    };
    measure(state, [&] { to(!on); }, [&] { to(on); });
    leave();
}

void EquipmentBagSell_Baseline(benchmark::State& state, bool on)
{
    if (!setUpWorld()) {
        state.SkipWithError("no sample pack");
        return;
    }
    const std::unordered_map<int, PlainEquipment> table = plainEquipment();
    const int n = static_cast<int>(state.range(0));
    const std::vector<PlainPiece> plain = seededPieces(n);
    EquipmentManagerLayer* screen
        = openBag(screenfulOf(plain, table, { { kBagOpeningOrder, false }, { kBagOpeningOrder, true } }), n);
    if (!screen) {
        state.SkipWithError("the equipment bag did not open");
        return;
    }
    const auto to = [screen](bool sell) {
        if (sell)
            screen->onSellClick(nullptr);
        else
            screen->onCancelClick(nullptr);
    };
    measure(state, [&] { to(!on); }, [&] {
        to(on);
        benchmark::DoNotOptimize(plainBagList(plain, table, kBagOpeningOrder, on).data());
    });
    leave();
}

// The nine card orders and the six bag orders, each under its own name so
// that ratios.py gives the growth of each.
const bool kRegistered = [] {
    const char* const cardOrders[] = { "CostUp", "CostDown", "RareDown", "RareUp", "Newest",
                                       "AtkUp",  "AtkDown",  "HpUp",     "HpDown" };
    for (int order = 0; order < 9; ++order) {
        const std::string name = std::string("CardManagerSort") + cardOrders[order];
        benchmark::RegisterBenchmark(name.c_str(), CardManagerSort, order)
            ->Apply(bench::listSizes)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "_Baseline").c_str(), CardManagerSort_Baseline, order)
            ->Apply(bench::listSizes)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    const char* const bagOrders[] = { "Newest", "RareUp", "RareDown", "LevelUp", "LevelDown", "MainStat" };
    for (int order = 0; order < kBagOrders; ++order) {
        const std::string name = std::string("EquipmentBagSort") + bagOrders[order];
        benchmark::RegisterBenchmark(name.c_str(), EquipmentBagSort, order)
            ->Apply(bench::listSizes)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "_Baseline").c_str(), EquipmentBagSort_Baseline, order)
            ->Apply(bench::listSizes)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    for (const bool on : { true, false }) {
        const std::string name = on ? "EquipmentBagSellOn" : "EquipmentBagSellOff";
        benchmark::RegisterBenchmark(name.c_str(), EquipmentBagSell, on)
            ->Apply(bench::listSizes)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "_Baseline").c_str(), EquipmentBagSell_Baseline, on)
            ->Apply(bench::listSizes)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
