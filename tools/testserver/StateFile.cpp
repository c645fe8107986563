/*
 * Turns the whole world into one JSON document and back, and keeps it in a file. Saving runs from
 * toJson through the writers of the single records to writeFileAtomically. Loading parses the
 * file, and fromJson checks format and text before the readers rebuild the records. Writers and
 * readers form pairs that must agree on member names. A load builds a separate World and moves it
 * into place only when all of it was read, so a failure leaves the caller's world alone.
 */
#include "StateFile.h"

#include "WorldState.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace testserver {

namespace {

// Written by toJson and demanded by fromJson. A document without the member is refused as well: a
// missing value is null, for which isInt is false, whereas asInt alone would read it as 0.
constexpr int kFormat = 1;

// The one cast to 64 bits serves every number type the sets hold. The numbers come out in
// ascending order.
template <typename Number>
Json::Value numberSet(const std::set<Number>& values)
{
    Json::Value array(Json::arrayValue);
    for (Number value : values)
        array.append(static_cast<Json::UInt64>(value));
    return array;
}

// Replaces what the set held. A missing member arrives as null, over which the loop does nothing,
// so the set ends up empty.
template <typename Number>
void readNumberSet(const Json::Value& array, std::set<Number>& values)
{
    values.clear();
    // asUInt64 throws on text and on a negative number; fromJson catches that and refuses the
    // document.
    for (const Json::Value& value : array)
        values.insert(static_cast<Number>(value.asUInt64()));
}

// JSON member names are text, so the key 12 with the value 3 becomes a member named "12" with the
// number 3.
template <typename Key>
Json::Value numberMap(const std::map<Key, int>& values)
{
    Json::Value object(Json::objectValue);
    for (const auto& [key, value] : values)
        object[std::to_string(key)] = value;
    return object;
}

// Undoes numberMap. The names may come in text order, with 10 before 2, but the std::map sorts
// them as numbers again.
template <typename Key>
void readNumberMap(const Json::Value& object, std::map<Key, int>& values)
{
    values.clear();
    // stoll throws on a name that does not begin with a number or does not fit, which also ends in
    // a refusal by fromJson.
    for (const std::string& key : object.getMemberNames())
        values[static_cast<Key>(std::stoll(key))] = object[key].asInt();
}

// Its counterpart is the loop over used_codes in readPlayer.
Json::Value stringSet(const std::set<std::string>& values)
{
    Json::Value array(Json::arrayValue);
    for (const std::string& value : values)
        array.append(value);
    return array;
}

// Writes only the uids of the card's equipment. The pieces themselves are in the player's
// equipment list, where card_uid points back to the card; both ends of the link are saved as they
// stand.
Json::Value cardJson(const OwnedCard& card)
{
    Json::Value value(Json::objectValue);
    value["uid"] = card.uid;
    value["type"] = card.type;
    value["level"] = card.level;
    value["exp"] = card.exp;
    value["skill_level"] = card.skillLevel;
    value["level_max"] = card.levelMax;
    value["find_time"] = card.findTime;
    Json::Value equipment(Json::arrayValue);
    for (std::uint32_t uid : card.equipment)
        equipment.append(uid);
    value["equipment"] = equipment;
    return value;
}

// Reads the names that cardJson writes. A missing member gives 0 or empty text, without an error.
OwnedCard readCard(const Json::Value& value)
{
    OwnedCard card;
    card.uid = value["uid"].asString();
    card.type = value["type"].asInt();
    card.level = value["level"].asInt();
    card.exp = value["exp"].asInt();
    card.skillLevel = value["skill_level"].asInt();
    card.levelMax = value["level_max"].asInt();
    card.findTime = value["find_time"].asUInt();
    for (const Json::Value& uid : value["equipment"])
        card.equipment.push_back(uid.asUInt());
    return card;
}

// The counterpart of readPlayer: a new field of Player needs a line in both, or it is lost between
// a save and the next load. The names belong to the file format and may differ from the fields, as
// "from" does for fromUid; renaming one makes existing files read as if the member were missing.
Json::Value playerJson(const Player& player)
{
    Json::Value value(Json::objectValue);
    value["uid"] = player.uid;
    value["account"] = player.account;
    value["account_type"] = player.accountType;
    value["password_digest"] = player.passwordDigest;
    value["blocked"] = player.blocked;
    value["rival"] = player.rival;
    value["refuses_friends"] = player.refusesFriends;
    value["nickname"] = player.nickname;
    value["code_id"] = player.codeId;
    value["invites"] = player.invites;
    value["tutorial_done"] = player.tutorialDone;
    value["last_login"] = player.lastLogin;
    value["level"] = player.level;
    value["exp"] = player.exp;
    value["body_now"] = player.bodyNow;
    value["body_max"] = player.bodyMax;
    value["body_last"] = player.bodyLast;
    value["fight_now"] = player.fightNow;
    value["fight_max"] = player.fightMax;
    value["fight_last"] = player.fightLast;
    value["cash"] = player.cash;
    value["coin"] = player.coin;
    value["soul"] = player.soul;
    value["soullamp_plus"] = player.soullampPlus;
    value["soullamp"] = player.soullamp;
    value["first_use"] = player.firstUse;
    value["soullamp_effect"] = player.soullampEffect;
    value["items"] = numberMap(player.items);
    value["coin_today"] = player.coinToday;
    value["coin_day"] = player.coinDay;
    value["card_max"] = player.cardMax;
    value["friend_max"] = player.friendMax;
    value["cost_max"] = player.costMax;
    value["equipment_max"] = player.equipmentMax;
    value["honor"] = player.honor;

    // An array without the map's keys is enough, since each card carries its uid and readPlayer
    // takes the key from there. Equipment is handled in the same way.
    Json::Value cards(Json::arrayValue);
    for (const auto& entry : player.cards)
        cards.append(cardJson(entry.second));
    value["cards"] = cards;
    // An array, so the troop comes back in the same order.
    Json::Value troop(Json::arrayValue);
    for (const std::string& uid : player.troop)
        troop.append(uid);
    value["troop"] = troop;
    value["icon_card"] = player.iconCard;
    Json::Value equipment(Json::arrayValue);
    for (const auto& [uid, piece] : player.equipment) {
        Json::Value item(Json::objectValue);
        item["uid"] = piece.uid;
        item["type"] = piece.type;
        item["level"] = piece.level;
        item["time"] = piece.time;
        item["card_uid"] = piece.cardUid;
        equipment.append(item);
    }
    value["equipment"] = equipment;
    value["seen_types"] = numberMap(player.seenTypes);

    // The record written for a stage holds no id, so the id becomes the member name, unlike cards
    // and equipment.
    Json::Value stages(Json::objectValue);
    for (const auto& [id, stage] : player.stages) {
        Json::Value item(Json::objectValue);
        item["progress"] = stage.progress;
        item["found"] = numberSet(stage.found);
        stages[std::to_string(id)] = item;
    }
    value["stages"] = stages;
    value["explore_steps"] = player.exploreSteps;
    value["tower_floor"] = player.towerFloor;
    value["tower_beaten"] = numberSet(player.towerBeaten);
    value["door_progress"] = player.doorProgress;
    value["sky_progress"] = player.skyProgress;
    value["stage_mode"] = player.stageMode;
    value["stage_attempts"] = player.stageAttempts;
    value["stage_day"] = player.stageDay;

    value["victories"] = player.victories;
    value["losses"] = player.losses;
    // Written in stored order, and readPlayer appends them in that order again.
    Json::Value grades(Json::arrayValue);
    for (const GradeEntry& entry : player.grades) {
        Json::Value item(Json::objectValue);
        item["opponent"] = entry.opponentUid;
        item["time"] = entry.time;
        item["won"] = entry.won;
        grades.append(item);
    }
    value["grades"] = grades;
    // numberMap takes int values only, while these times are read back as unsigned, hence a loop
    // of its own.
    Json::Value duels(Json::objectValue);
    for (const auto& [uid, time] : player.lastDuel)
        duels[std::to_string(uid)] = time;
    value["last_duel"] = duels;

    // Each player's sets are saved separately, so a friendship or an open request stands in the
    // records of both players.
    value["friends"] = numberSet(player.friends);
    value["requests_in"] = numberSet(player.requestsIn);
    value["requests_out"] = numberSet(player.requestsOut);
    value["friend_deletion_day"] = player.friendDeletionDay;

    // The order matters, because taking all mail begins at the front of this list.
    Json::Value mail(Json::arrayValue);
    for (const Mail& entry : player.mail) {
        Json::Value item(Json::objectValue);
        item["id"] = entry.id;
        item["title"] = entry.title;
        item["text"] = entry.text;
        item["item_id"] = entry.itemId;
        item["item_num"] = entry.itemNum;
        item["time"] = entry.time;
        mail.append(item);
    }
    value["mail"] = mail;
    // Keeps the sender's uid and the got mark too, which the reply that lists messages does not
    // carry.
    Json::Value talk(Json::arrayValue);
    for (const TalkMessage& entry : player.talk) {
        Json::Value item(Json::objectValue);
        item["id"] = entry.id;
        item["from"] = entry.fromUid;
        item["nickname"] = entry.nickname;
        item["text"] = entry.text;
        item["time"] = entry.time;
        item["flag"] = entry.flag;
        item["got"] = entry.got;
        talk.append(item);
    }
    value["talk"] = talk;
    value["tasks_done"] = numberSet(player.tasksDone);
    value["fragments"] = numberMap(player.fragments);
    value["events"] = numberMap(player.events);
    value["used_codes"] = stringSet(player.usedCodes);
    value["raffle_draws"] = player.raffleDraws;
    value["daily_draws"] = player.dailyDraws;
    value["draw_day"] = player.drawDay;
    // Keyed by member name like the stages, with the sold slots as an array of numbers.
    Json::Value stores(Json::objectValue);
    for (const auto& [type, store] : player.stores) {
        Json::Value item(Json::objectValue);
        item["day"] = store.day;
        item["refreshes_left"] = store.refreshesLeft;
        item["sold"] = numberSet(store.soldSlots);
        stores[std::to_string(type)] = item;
    }
    value["stores"] = stores;
    value["sign_in_day"] = player.signInDay;
    value["sign_in_server_day"] = player.signInServerDay;
    return value;
}

// Builds a player from the document alone. A missing member reads as null, which converts to 0,
// false or empty text, so an absent card_max gives 0 and not whatever a new Player starts with. A
// value that cannot be converted throws, and fromJson then gives up the whole load.
Player readPlayer(const Json::Value& value)
{
    Player player;
    player.uid = value["uid"].asUInt();
    player.account = value["account"].asString();
    player.accountType = value["account_type"].asInt();
    player.passwordDigest = value["password_digest"].asString();
    player.blocked = value["blocked"].asBool();
    player.rival = value["rival"].asBool();
    player.refusesFriends = value["refuses_friends"].asBool();
    player.nickname = value["nickname"].asString();
    player.codeId = value["code_id"].asUInt();
    player.invites = value["invites"].asInt();
    player.tutorialDone = value["tutorial_done"].asBool();
    player.lastLogin = value["last_login"].asUInt();
    player.level = value["level"].asInt();
    player.exp = value["exp"].asInt();
    player.bodyNow = value["body_now"].asInt();
    player.bodyMax = value["body_max"].asInt();
    player.bodyLast = value["body_last"].asUInt();
    player.fightNow = value["fight_now"].asInt();
    player.fightMax = value["fight_max"].asInt();
    player.fightLast = value["fight_last"].asUInt();
    player.cash = value["cash"].asUInt();
    player.coin = value["coin"].asUInt();
    player.soul = value["soul"].asUInt();
    player.soullampPlus = value["soullamp_plus"].asUInt();
    player.soullamp = value["soullamp"].asUInt();
    player.firstUse = value["first_use"].asBool();
    player.soullampEffect = value["soullamp_effect"].asUInt();
    // readNumberMap clears the map first, so entries that a new Player might start with do not mix
    // with those of the document.
    readNumberMap(value["items"], player.items);
    player.coinToday = value["coin_today"].asInt();
    player.coinDay = value["coin_day"].asInt();
    player.cardMax = value["card_max"].asInt();
    player.friendMax = value["friend_max"].asInt();
    player.costMax = value["cost_max"].asInt();
    player.equipmentMax = value["equipment_max"].asInt();
    player.honor = value["honor"].asString();

    // Taking the key from the card itself means that key and uid cannot disagree. Of two cards
    // with the same uid the later one stays.
    for (const Json::Value& item : value["cards"]) {
        OwnedCard card = readCard(item);
        player.cards[card.uid] = card;
    }
    for (const Json::Value& uid : value["troop"])
        player.troop.push_back(uid.asString());
    player.iconCard = value["icon_card"].asString();
    for (const Json::Value& item : value["equipment"]) {
        OwnedEquipment piece;
        piece.uid = item["uid"].asUInt();
        piece.type = item["type"].asInt();
        piece.level = item["level"].asInt();
        piece.time = item["time"].asUInt();
        piece.cardUid = item["card_uid"].asString();
        player.equipment[piece.uid] = piece;
    }
    readNumberMap(value["seen_types"], player.seenTypes);

    // For a null value getMemberNames returns an empty list, so a document without stages gives a
    // player without stages.
    const Json::Value& stages = value["stages"];
    for (const std::string& key : stages.getMemberNames()) {
        // operator[] creates the entry, and the reference lets it be filled in place.
        StageState& stage = player.stages[std::stoi(key)];
        stage.progress = stages[key]["progress"].asInt();
        readNumberSet(stages[key]["found"], stage.found);
    }
    player.exploreSteps = value["explore_steps"].asInt();
    player.towerFloor = value["tower_floor"].asInt();
    readNumberSet(value["tower_beaten"], player.towerBeaten);
    player.doorProgress = value["door_progress"].asInt();
    player.skyProgress = value["sky_progress"].asInt();
    player.stageMode = value["stage_mode"].asInt();
    player.stageAttempts = value["stage_attempts"].asInt();
    player.stageDay = value["stage_day"].asInt();

    player.victories = value["victories"].asInt();
    player.losses = value["losses"].asInt();
    // The braces fill GradeEntry by position, so opponent, time and won must follow the order of
    // its fields.
    for (const Json::Value& item : value["grades"])
        player.grades.push_back({ item["opponent"].asUInt(), item["time"].asUInt(), item["won"].asBool() });
    const Json::Value& duels = value["last_duel"];
    // The names are uids, which are unsigned, hence stoul and the cast to 32 bits.
    for (const std::string& key : duels.getMemberNames())
        player.lastDuel[static_cast<std::uint32_t>(std::stoul(key))] = duels[key].asUInt();

    // These are taken as written and not compared with the other players, who may not have been
    // read yet.
    readNumberSet(value["friends"], player.friends);
    readNumberSet(value["requests_in"], player.requestsIn);
    readNumberSet(value["requests_out"], player.requestsOut);
    player.friendDeletionDay = value["friend_deletion_day"].asInt();

    // Appended in file order, which keeps the order in which taking all will hand them out.
    for (const Json::Value& item : value["mail"]) {
        Mail mail;
        mail.id = item["id"].asString();
        mail.title = item["title"].asString();
        mail.text = item["text"].asString();
        mail.itemId = item["item_id"].asInt();
        mail.itemNum = item["item_num"].asInt();
        mail.time = item["time"].asUInt();
        player.mail.push_back(mail);
    }
    for (const Json::Value& item : value["talk"]) {
        TalkMessage message;
        message.id = item["id"].asUInt();
        message.fromUid = item["from"].asUInt();
        message.nickname = item["nickname"].asString();
        message.text = item["text"].asString();
        message.time = item["time"].asUInt();
        message.flag = item["flag"].asUInt();
        message.got = item["got"].asBool();
        player.talk.push_back(message);
    }
    readNumberSet(value["tasks_done"], player.tasksDone);
    readNumberMap(value["fragments"], player.fragments);
    readNumberMap(value["events"], player.events);
    // These are texts, so readNumberSet cannot serve. A code that is repeated in the file is
    // stored once.
    for (const Json::Value& code : value["used_codes"])
        player.usedCodes.insert(code.asString());
    player.raffleDraws = value["raffle_draws"].asInt();
    player.dailyDraws = value["daily_draws"].asInt();
    player.drawDay = value["draw_day"].asInt();
    const Json::Value& stores = value["stores"];
    // Follows the same steps as the stages: create the entry by its number, then fill it through
    // the reference.
    for (const std::string& key : stores.getMemberNames()) {
        StoreState& store = player.stores[std::stoi(key)];
        store.day = stores[key]["day"].asInt();
        store.refreshesLeft = stores[key]["refreshes_left"].asInt();
        readNumberSet(stores[key]["sold"], store.soldSlots);
    }
    player.signInDay = value["sign_in_day"].asInt();
    player.signInServerDay = value["sign_in_server_day"].asInt();
    return player;
}

// The counterpart of readBoss, under the same rule as for players: both must use the same member
// names. Attacks are keyed by uid as text, and each holds its damage and rounds.
Json::Value bossJson(const Boss& boss)
{
    Json::Value value(Json::objectValue);
    value["uid"] = boss.uid;
    value["type"] = boss.type;
    value["level"] = boss.level;
    value["find_time"] = boss.findTime;
    value["finder"] = boss.finderUid;
    value["find_scene"] = boss.findScene;
    value["hp_now"] = boss.hpNow;
    value["hp_max"] = boss.hpMax;
    value["cost"] = boss.cost;
    value["rest_minutes"] = boss.restMinutes;
    Json::Value attacks(Json::objectValue);
    for (const auto& [uid, attack] : boss.attacks) {
        Json::Value item(Json::objectValue);
        item["damage"] = attack.damage;
        item["rounds"] = attack.rounds;
        attacks[std::to_string(uid)] = item;
    }
    value["attacks"] = attacks;
    value["looted"] = numberSet(boss.looted);
    value["awakened"] = boss.awakened;
    return value;
}

// A boss's uid is text, unlike a player's, and fromJson uses it as the key in the world's bosses.
Boss readBoss(const Json::Value& value)
{
    Boss boss;
    boss.uid = value["uid"].asString();
    boss.type = value["type"].asInt();
    boss.level = value["level"].asInt();
    boss.findTime = value["find_time"].asUInt();
    boss.finderUid = value["finder"].asUInt();
    boss.findScene = value["find_scene"].asInt();
    boss.hpNow = value["hp_now"].asInt();
    boss.hpMax = value["hp_max"].asInt();
    boss.cost = value["cost"].asInt();
    boss.restMinutes = value["rest_minutes"].asInt();
    const Json::Value& attacks = value["attacks"];
    // Filled by position, so damage and rounds must follow the order in which the attack record
    // declares them.
    for (const std::string& key : attacks.getMemberNames())
        boss.attacks[static_cast<std::uint32_t>(std::stoul(key))] = { attacks[key]["damage"].asInt(),
                                                                       attacks[key]["rounds"].asInt() };
    readNumberSet(value["looted"], boss.looted);
    boss.awakened = value["awakened"].asBool();
    return boss;
}

// Member names and texts, all of them: the writer would change any that is
// not UTF-8, so such a file could not come back as it was.
bool allTextIsUtf8(const Json::Value& value)
{
    // Text ends the descent. Numbers, booleans and null hold no text and fall through to the true
    // at the end.
    if (value.isString())
        return isUtf8(value.asString());
    if (value.isObject()) {
        // The name is tested before the value under it, and the first bad text ends the whole
        // search.
        for (const std::string& name : value.getMemberNames()) {
            if (!isUtf8(name) || !allTextIsUtf8(value[name]))
                return false;
        }
    } else if (value.isArray()) {
        // Elements have no names, so only the values are followed down.
        for (const Json::Value& item : value) {
            if (!allTextIsUtf8(item))
                return false;
        }
    }
    return true;
}

}  // namespace

namespace state {

// Players and bosses go into arrays because each record holds its own uid, from which fromJson
// makes the key again.
Json::Value toJson(const World& world)
{
    Json::Value value(Json::objectValue);
    value["format"] = kFormat;
    Json::Value players(Json::arrayValue);
    for (const auto& entry : world.players)
        players.append(playerJson(entry.second));
    value["players"] = players;
    Json::Value bosses(Json::arrayValue);
    for (const auto& entry : world.bosses)
        bosses.append(bossJson(entry.second));
    value["bosses"] = bosses;
    // Key and session are both text, so this map becomes an object without any conversion.
    Json::Value sessions(Json::objectValue);
    for (const auto& [uid, session] : world.channelSessions)
        sessions[uid] = session;
    value["channel_sessions"] = sessions;
    // The id counters belong to the state: if they began anew after a load, new ids could repeat
    // those of stored records.
    Json::Value next(Json::objectValue);
    next["player"] = world.nextPlayerUid;
    // The cast picks the 64-bit constructor of Json::Value. This counter is read back with
    // asUInt64, the others with asUInt.
    next["card"] = static_cast<Json::UInt64>(world.nextCardUid);
    next["equipment"] = world.nextEquipmentUid;
    next["boss"] = world.nextBossUid;
    next["mail"] = world.nextMailId;
    next["talk"] = world.nextTalkId;
    next["code"] = world.nextCodeId;
    value["next"] = next;
    return value;
}

// Checks the format, then the text, then reads the records. On false the reason is in error, if
// one was given, and world has not been changed.
bool fromJson(const Json::Value& value, World& world, std::string* error)
{
    // Lets each refusal be a single return; error may be null when the caller wants no reason.
    auto fail = [&](const std::string& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Every read below converts; a value of the wrong kind is refused here
    // or by the conversions' exceptions, never taken as something else.
    if (!value.isObject() || !value["format"].isInt() || value["format"].asInt() != kFormat)
        return fail("not a state file of format " + std::to_string(kFormat));
    // Covers the whole document before any record is read, so the readers need not test their
    // texts one by one.
    if (!allTextIsUtf8(value))
        return fail("holds text that is not UTF-8");
    // All reading goes into this separate World, so an exception half way leaves nothing of the
    // document in the caller's.
    World read;
    try {
        // If a uid appears twice, the later record replaces the earlier one.
        for (const Json::Value& item : value["players"]) {
            Player player = readPlayer(item);
            read.players[player.uid] = player;
        }
        for (const Json::Value& item : value["bosses"]) {
            Boss boss = readBoss(item);
            read.bosses[boss.uid] = boss;
        }
        const Json::Value& sessions = value["channel_sessions"];
        for (const std::string& key : sessions.getMemberNames())
            read.channelSessions[key] = sessions[key].asString();
        const Json::Value& next = value["next"];
        read.nextPlayerUid = next["player"].asUInt();
        read.nextCardUid = next["card"].asUInt64();
        read.nextEquipmentUid = next["equipment"].asUInt();
        read.nextBossUid = next["boss"].asUInt();
        read.nextMailId = next["mail"].asUInt();
        read.nextTalkId = next["talk"].asUInt();
        read.nextCodeId = next["code"].asUInt();
    } catch (const std::exception& exception) {
        // The conversions of Json::Value and those of std::stoi and its kin both report by
        // exceptions derived from std::exception, so one handler serves them all.
        return fail(std::string("malformed state: ") + exception.what());
    }
    // Replaces the old world as a whole. Pointers to its players or bosses must not be used after
    // this.
    world = std::move(read);
    return true;
}

// Makes the complete text in memory before writeFileAtomically is called, so a failure in building
// it cannot touch the file.
bool save(const World& world, const std::string& path, std::string* error)
{
    Json::StreamWriterBuilder builder;
    // One space per level, which puts members on lines of their own at little cost in size.
    builder["indentation"] = " ";
    return writeFileAtomically(path, Json::writeString(builder, toJson(world)) + "\n", error);
}

// Opens, parses and converts, giving a reason for whichever step fails. The world changes only if
// all three succeed.
bool load(const std::string& path, World& world, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    Json::CharReaderBuilder builder;
    Json::Value value;
    std::string problem;
    // The parser's own explanation lands in problem and is passed on after the path.
    if (!Json::parseFromStream(builder, file, &value, &problem)) {
        if (error)
            *error = path + " is not JSON: " + problem;
        return false;
    }
    // fromJson has set the reason whenever it returns false, so the path can simply be put in
    // front of it.
    if (!fromJson(value, world, error)) {
        if (error)
            *error = path + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace state

// Writes a temporary file beside the target and then renames it over the target, so a reader finds
// the old content or the new, not a part of it. If a step fails, the temporary file is removed and
// the target stays as it was.
bool writeFileAtomically(const std::string& path, const std::string& text, std::string* error)
{
    // The process id keeps two processes from writing to the same temporary file: for state.json
    // and process 4242 the name is state.json.tmp4242. It lies in the target's directory because
    // rename does not work across file systems.
    std::string temporary = path + ".tmp" + std::to_string(::getpid());
    {
        // The inner block closes the stream before the rename, and truncating drops anything left
        // under this name.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Pushes the buffered text out now, so that a full disk shows in the test below and does
        // not go unseen when the destructor closes the file.
        file.flush();
        if (!file) {
            if (error)
                *error = "cannot write " + temporary;
            std::remove(temporary.c_str());
            return false;
        }
    }
    // On POSIX, rename replaces an existing target in one step, so the old file need not be
    // deleted first.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error)
            *error = "cannot rename " + temporary + " to " + path;
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace testserver
