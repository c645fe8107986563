/*
 * Builds the client's text tables in memory and writes each as a property list under the given
 * folder. The small helpers turn literal lists into dictionaries and arrays of platform strings,
 * and writeTable puts one finished dictionary on disk. StringTables::write first builds its whole
 * set and then writes the files one after another, while writeTexts takes a single table from its
 * caller down the same path. No state is kept between calls; the keys, the order of array entries
 * and the file names are what the readers of these files depend on.
 */
#include "StringTables.h"

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/plist/PropertyList.h"

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <utility>

namespace fs = std::filesystem;

namespace {

using Texts = StringTables::Texts;

// Adds to a table that already exists, so one table can be filled from several lists. gameParse is
// made this way: dictionaryOf starts it and a second list is added afterwards.
void addTexts(plat::Dictionary* table, Texts texts)
{
    for (const auto& [key, text] : texts)
        table->setObject(plat::String::create(text), key);
}

// Gives a new table holding the texts. The caller can go on adding to it, which is how the tables
// below get their array entries beside the plain texts.
plat::Dictionary* dictionaryOf(Texts texts)
{
    plat::Dictionary* table = plat::Dictionary::create();
    addTexts(table, texts);
    return table;
}

// Keeps the order of the list, and that order carries meaning in several tables, where the
// position of a text stands for a sort type, an element or a rarity. Each entry is stored as a
// string, even one that looks like a number.
plat::Array* arrayOf(std::initializer_list<const char*> texts)
{
    plat::Array* array = plat::Array::create();
    for (const char* text : texts)
        array->addObject(plat::String::create(text));
    return array;
}

// The name is relative to the folder and may hold subfolders, as in "font/strings.xml"; the
// missing ones are created first. A failure to create them is not reported at that point but shows
// up when the file cannot be written, so the message names the full path of the table that was
// lost.
bool writeTable(const std::string& folder, const char* name, const plat::Dictionary* table)
{
    fs::path path = fs::path(folder) / name;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (!plat::PropertyList::writeFile(table, path.string())) {
        std::fprintf(stderr, "respack: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

// Lets other code write a table of plain key and text pairs without touching the platform classes.
// It creates folders and reports failure just as write does, through writeTable; tables that need
// arrays have to be built in write instead.
bool StringTables::writeTexts(const std::string& folder, const char* name, Texts texts)
{
    return writeTable(folder, name, dictionaryOf(texts));
}

// Many texts begin or end with a space because they are pieces of a longer line, such as "You met
// a level " and " traveller, ". Trimming them would run the words and the values between them
// together. The keys are identifiers and are not shown to the player: a text can be reworded
// freely, but a changed key no longer matches the code that asks for it.
bool StringTables::write(const std::string& folder)
{
    // The busy texts with a number are short labels for rising load, from "Smooth" at 0 to
    // "Crowded" at 2, while plain "busy" is a full sentence. They are separate entries, so a new
    // level needs its own numbered key.
    plat::Dictionary* strings = dictionaryOf({
        {"wickVersion", "Version"},
        {"busy0", "Smooth"},
        {"busy1", "Busy"},
        {"busy2", "Crowded"},
        {"busy", "The server is full, please pick another one."},
        {"nickHolder", "Enter a nickname"},
        {"codeHolder", "Enter a code"},
        {"error1", "Nickname refused"},
        {"error2", "Please choose another nickname."},
    });

    // Holds the first part of the notices; the addTexts call below puts the rest into the same
    // table, and both parts end up in font/gameParse_strings.xml. The keys do not follow one rule
    // for capitals, as in "cashNotenough" and "BossClose", so copy them letter for letter.
    plat::Dictionary* gameParse = dictionaryOf({
        {"parseError", "Notice"},
        {"parseErrorDesc", "Something went wrong. Please try again."},
        {"commonErrorTitle", "Error "},
        {"commonErrorServer", "The server is busy. Please try again later."},
        {"cashNotenough", "Not enough cash."},
        {"cardAnnexBan", "This card cannot be fed."},
        {"taskHasNo", "There is no such task."},
        {"taskNoExist", "The task does not exist."},
        {"taskHasDone", "The task is already done."},
        {"serverError0", "Cannot reach the server."},
        {"serverError1", "The server did not answer in time."},
        {"serverError2", "The connection was lost."},
        {"webserviceError0", "The web service did not answer."},
        {"TypeVersionerror", "A new version is out. Please update the game."},
        {"TypeServererror", "The server is under maintenance."},
        {"LoginError", "Wrong account or password."},
        {"LoginAccountBlack", "This account is blocked."},
        {"NewExist", "This account already has a character."},
        {"NicknameUsed", "This nickname is taken."},
        {"NicknameSensitive", "This nickname is not allowed."},
        // Bosses, PvP, the ranking, the tower, the campaign and the stage modes.
        {"BossClose", "This boss has left."},
        {"BossFightDead", "This boss has already fallen."},
        {"BossFightCardFull", "Your card box is full."},
        {"BossFightNoexist", "This boss cannot be found."},
        {"BossFightEscape", "This boss has escaped."},
        {"BossDropBonusNoexist", "There are no boss rewards to collect."},
        {"PVPnotOpen", "Duels are not open yet."},
        {"PvpRepeat", "You have just fought this player."},
        {"PvpNoRank", "There is no ranking yet."},
        {"ErrorTowerNo", "This floor of the tower is not open."},
        {"BigbattleNo", "This chapter is not open."},
        {"BigbattleBoss", "Beat the tower boss to open this chapter."},
        {"stageLevelUnenough", "Your level is too low for this stage."},
        {"stageTimeUnenough", "No attempts are left today."},
        {"stageRuleNotSupported", "Your troop does not keep this stage's rule."},
    });

    // The notices of the card, social, raffle, props, task, equipment and shop replies.
    addTexts(gameParse, {
        {"CardTroopNoexist", "A card of this troop is gone."},
        {"CardTroopOver", "The troop costs more than you can lead."},
        {"CardTroopRepeat", "A card stands twice in the troop."},
        {"CardTroopZero", "The troop needs at least one card."},
        {"CardSaleNoexist", "That card is no longer yours."},
        {"CardSaleCannot", "A card of the troop cannot be sold."},
        {"CardTrainLevelMax", "This card is at its top level."},
        {"CardAnnexMax", "Too many cards to feed at once."},
        {"cardEnlargeLack", "Not enough to enlarge the card box."},
        {"cardEnlargeMax", "The card box is as large as it gets."},
        {"EnlargeLackSoul", "Not enough soul to enlarge the card box."},
        {"composeCardLack", "There is nothing to compose yet."},
        {"friendListOther", "The friend list cannot be shown now."},
        {"FriendAddRefuse", "This player takes no friend requests."},
        {"FriendRequNoexist", "That friend request is gone."},
        {"FriendRequFull", "The friend list is full."},
        {"FriendAddSuccess", "Friend request sent."},
        {"FriendAddExist", "You are friends already."},
        {"FriendAddNoexist", "No player has this invite code."},
        {"FriendAddSelf", "That is your own invite code."},
        {"FriendAddRepeat", "You sent this player a request already."},
        {"FriendDelOneday", "You can remove one friend a day."},
        {"friendInfoNoexist", "This player cannot be found."},
        {"inviteCodeInvalid", "An invite code is a number. Please check it."},
        {"exchangeCodeSuccess", "Code accepted: your reward is in the mail."},
        {"exchangeCodeNoexist", "This code does not exist."},
        {"exchangeCodeUsed", "This code has been used."},
        {"MailGetNoexist", "This mail is gone."},
        {"MailGetCoinMax", "You hold as many coins as you can."},
        {"MailNoMail", "There is no mail."},
        {"MailFragmentMax", "You hold as many fragments as you can."},
        {"MailEquipmentMax", "The equipment bag is full."},
        {"MailMaxRecv", "Twenty mails taken; take all again for the rest."},
        {"MailRecvSuccess", "Every mail taken."},
        {"RaffleLackCoin", "Not enough coins to draw."},
        {"RaffleLackSoul", "Not enough soul to draw."},
        {"RaffleLackSoullampplus", "No draws left at the soul lamp."},
        {"raffleLackTimes", "No draws left today."},
        {"propsLackBody", "You have no stamina medicine."},
        {"propsFullBody", "Your stamina is full already."},
        {"propsLackFight", "You have no power medicine."},
        {"propsFullFight", "Your power is full already."},
        {"PVPnotOpen", "This is not open yet."},
        {"taskTitle", "Task"},
        {"taskDoneDesc", "Task done: your reward is in the mail."},
        {"mallError01", "The mall is closed for now."},
        {"equipShopTimes", "No refreshes left today."},
        {"equipShopSoulNotEnough", "Not enough soul to refresh."},
        {"equipShopClosed", "This store is closed."},
        {"equipShopExpired", "This store's time is over."},
        {"equipMallNoData", "This store has no goods."},
        {"equipMallItemOut", "Sold out."},
        {"equipMallPriceLack", "You cannot pay for this."},
        {"equipCardNoExist", "That card is no longer yours."},
        {"equipNoExist", "That equipment is no longer yours."},
        {"equipUpgradeCash", "Not enough cash for the level-up."},
        {"equipUpgradeEnough", "Not enough materials for the level-up."},
        {"equipUpgradeMaxLv", "This equipment is at its top level."},
        {"equipUpgradeLimited", "Your level holds this equipment back."},
        {"equipUpgradeAttachSale", "Equipment that a card wears cannot be sold."},
        {"equipUpgradeAttach", "Equipment that a card wears cannot be used."},
    });

    // The compose screen's failure notices.
    plat::Dictionary* compose = dictionaryOf({
        {"tipsTitle", "Compose"},
        {"tipsNotexist", "This formula does not exist."},
        {"tipsLevel", "The cards are not at the level the formula needs."},
        {"tipsLackCash", "Not enough cash to compose."},
        {"tipsLackCoin", "Not enough coins to compose."},
        {"tipsInusing", "A card of the troop cannot be composed."},
        {"composeErr01", "Fill every slot the formula asks for."},
        {"composeErr02", "Choose a formula first."},
    });

    // This table has no plain texts, so it starts empty instead of going through dictionaryOf. Its
    // whole content is the one array set next.
    plat::Dictionary* pushMessages = plat::Dictionary::create();
    // The messages are told apart only by their place in the array: 0 is full stamina, 1 full
    // power, 3 the boss and 5 the daily reward. Put a new message at the end, since one inserted
    // earlier shifts the numbers of those after it.
    pushMessages->setObject(arrayOf({
                                "Your stamina is full!",
                                "Your power is full!",
                                "Power restored: time to fight!",
                                "A boss has appeared!",
                                "Your friend needs help!",
                                "Come back for your daily reward!",
                            }),
                            "PushMsgArray");

    // The exploration screen: talk lines, step messages, boxes.
    plat::Dictionary* explore = dictionaryOf({
        {"lbExp_jingyan", "exp"},
        {"updateDesc01", "A spirit card answered your call!"},
        {"updateDesc02", "Something huge stirs nearby..."},
        {"updateDesc03", "A spring restores your stamina."},
        {"updateDesc04", "A shrine restores your power."},
        {"updateDesc05", "You gathered event points."},
        {"ResFragment", "You found a shard: "},
        {"RewardCard", "The card joins your collection."},
        {"RewardStrange01", "You met a level "},
        {"RewardStrange02", " traveller, "},
        {"RewardStrange03", ". Befriend them?"},
        {"strTitleA01", "Stamina tonics: "},
        {"strTitleA02", ""},
        {"strDescA01", "Stamina is full in "},
        {"strDescA02", ". Use a tonic now?"},
        {"strTitleB01", "Power tonics: "},
        {"strDescB01", "Power is full in "},
        {"afterFinish01", "Reward: "},
        {"afterFinish02", " x"},
        {"afterFinish03", " by mail"},
        {"activityFinish01", "Event stage cleared! Back to the chapter list?"},
        {"activityFinish02", "Stage cleared! Take on the tower now?"},
        {"fragmentTutorial", "You found a shard! Gather enough shards to compose a card. Open the shards now?"},
        {"PointClick01", "Event points"},
        {"PointClick02", "Explore event stages to gather points and win event prizes."},
    });
    // These three lines describe different states of a stage, in the order of progress: 0 while it
    // is still being explored, 1 when it is cleared and another follows, 2 when the last one is
    // cleared. Swapping them would announce the wrong state.
    explore->setObject(arrayOf({
                           "The path goes on. Tap explore!",
                           "This stage is cleared: the next one waits.",
                           "The last stage is cleared: the tower waits.",
                       }),
                       "normalTalkStringA");
    // Unlike the array above, these lines are mood texts that say nothing about progress, so their
    // order carries no meaning of its own.
    explore->setObject(arrayOf({
                           "The wind carries distant voices.",
                           "Footprints lead deeper in.",
                           "Something glints behind the rocks.",
                       }),
                       "normalTalkStringB");

    // The troop editor's effects: formation names and texts by element
    // (entry 0 the troop-size title), the troop-size HP bonus for 2-6 cards.
    plat::Dictionary* troop = dictionaryOf({
        {"shidan", "Lone fighter"},
        {"shidan2", "One card alone fights with all its heart."},
        {"shiruo", "Thin troop"},
        {"shiruo2", "Two cards: fill more slots to grow stronger."},
        {"xueliang", "Troop HP +"},
        {"tuoye", "Drag a card onto another slot to move it."},
        {"xiedai", "Put at least one card in the troop."},
        {"touxiang", "Choose a leader for the troop."},
    });
    // Entry 0 is the title for the troop size, which moves the elements up by one: Fire is 1 and
    // Dawn is 6. The equipment table's elemArray lists the same elements in the same order but
    // starts with Fire at 0, so an index from one array does not fit the other.
    troop->setObject(arrayOf({"Troop size", "Fire formation", "Water formation", "Earth formation", "Wind formation",
                              "Dusk formation", "Dawn formation"}),
                     "zhenName");
    // Runs parallel to zhenName, with seven entries each, so the description at 3 belongs to the
    // Earth formation at 3. The first entry has to stay, or every description would move to the
    // formation before its own.
    troop->setObject(arrayOf({"", "Four fire cards burn brighter.", "Four water cards flow as one.",
                              "Four earth cards stand firm.", "Four wind cards strike fast.",
                              "Four dusk cards hide in shadow.", "Four dawn cards shine together."}),
                     "zhenDesc");
    // Starts at two cards, so the position is the number of cards less 2: two cards find "5%" at 0
    // and six find "25%" at 4. A lone card has no entry. These are display texts with the percent
    // sign included, not numbers to calculate with.
    troop->setObject(arrayOf({"5%", "10%", "15%", "20%", "25%"}), "zhenLevel");

    // The card manager: the sort orders by sort type, the compose slots'
    // start texts ("-1" an empty slot) and the panel's words.
    plat::Dictionary* cardManage = dictionaryOf({
        {"gong", "ATK+"},
        {"hasSel", "Picked"},
        {"zhi", "/30"},
        {"pay", "Cost"},
        {"sale", "Value"},
        {"tupo", "Cap rises"},
        {"ci", "x"},
        {"ji", " lv"},
        {"multi1", "Bonus ends "},
        {"nian", "-"},
        {"yue", "-"},
        {"ri", " "},
        {"shi", ":00 UTC+8"},
    });
    // The position is the sort type, 0 to 8. The pairs do not all run the same way: cost, ATK and
    // HP put low before high, but rarity has high at 2 and low at 3. Reordering the captions would
    // label a sort with the wrong name.
    cardManage->setObject(arrayOf({"Cost: low first", "Cost: high first", "Rarity: high first", "Rarity: low first",
                                   "Newest first", "ATK: low first", "ATK: high first", "HP: low first",
                                   "HP: high first"}),
                          "sortArray");
    // One entry for each of five slots, all starting out empty. The marker is the text "-1", not
    // the number, because arrayOf makes strings, so it has to be compared or converted as text.
    cardManage->setObject(arrayOf({"-1", "-1", "-1", "-1", "-1"}), "composeArray");

    // The equipment screens: the six sort orders, the rarity words by rarity
    // 1-6 and the row's words.
    plat::Dictionary* equipment = dictionaryOf({
        {"ji", " lv"},
        {"atk", "ATK"},
        {"def", "DEF"},
        {"hp", "HP"},
        {"hasCard", "Worn"},
        {"equipmentNum", "Bag "},
        {"sellStoneNum01", "Picked "},
        {"sellStoneNum02", ", stones "},
        {"sellStoneNum03", ""},
        {"noSelTips", "Pick the equipment to sell first."},
        {"mallTipTitle", "Notice"},
        {"SellHasRare", "Rare equipment is among them. Sell anyway?"},
        {"cardLevelLow", "your level is too low"},
        {"equipLevelFull", "at its cap"},
        {"noNeedOther", "No materials needed"},
        {"ShopExpired", "This store's goods are over. New goods come soon."},
        {"mallBuyTip01", "Pay "},
        {"mallLingshi", " cash for "},
        {"mallYuanhun", " soul for "},
        {"mallTianming", " fate coins for "},
        {"refreshMall01", "Pay "},
        {"refreshMall02", " soul for new goods"},
        {"mallAM", "New goods at"},
        {"mallPM", "New goods at pm"},
        {"fragmentDec01", "A shard of a card."},
        {"fragmentDec02", "Trade shards for card "},
        {"fragmentDec03", "."},
        {"elementUse", " cards"},
    });
    // Element names from 0 for Fire to 5 for Dawn. Keep the order in step with the formation names
    // in the troop table, which lists the same elements after its title entry.
    equipment->setObject(arrayOf({"Fire", "Water", "Earth", "Wind", "Dusk", "Dawn"}), "elemArray");
    // Shares its key with the card manager's sortArray but lives in another file and has its own
    // numbering: "Newest first" is 0 here and 4 there. A sort type from one screen therefore means
    // something else on the other.
    equipment->setObject(arrayOf({"Newest first", "Rarity: low first", "Rarity: high first", "Level: low first",
                                  "Level: high first", "Main stat: high first"}),
                         "sortArray");
    // Rarity counts from 1 and the array from 0, so rarity 4 finds " IV" at position 3. The
    // leading space separates the numeral from the word it is put after.
    equipment->setObject(arrayOf({" I", " II", " III", " IV", " V", " VI"}), "rareArray");

    // The tutorial's chapter and stage names and its PvP opponent.
    plat::Dictionary* guide = dictionaryOf({
        {"title1", "Whispering Vale"},
        {"title2", "Vale Gate"},
    });
    // The PvP hub, opponent list and fight record, and the tutorial's rival.
    plat::Dictionary* pvp = dictionaryOf({
        {"user", "Old Sparrer"},
        {"pvpinfoTips", "Your duel troop"},
        {"pvpDay", "d "},
        {"pvpHour", "h "},
        {"pvpMin", "m"},
        {"timeEffectSoul", "Lamp glow "},
        {"pvpTitle01", "Soul lamp"},
        {"pvpDesc01", "Win duels to light the lamps."},
        {"pvpTitle02", "Lamp draws"},
        {"pvpDesc02", "Each draw takes a card from the lamp."},
        {"titlePowerMed01", "Power tonics: "},
        {"titlePowerMed02", " in the bag"},
        {"PowerMedDes", "Power is full in "},
        {"levelFlag", " lv"},
        {"friendNum", "Friends"},
        {"lbTimeFlag", "Cards"},
        {"fightTimeFlag", "Fought"},
    });

    // The sub-battle tips that SceneMgr shows.
    plat::Dictionary* setting = dictionaryOf({
        {"TipError", "Notice"},
        {"TipErrorDsc01", "This stage is closed for now."},
        {"TipErrorDsc02", "This stage cannot be entered now."},
        // The settings screen's captions and the exchange-code dialog.
        {"music", "Music"},
        {"effect", "Sound effects"},
        {"pushboss", "Boss notices"},
        {"localpush", "Reminders"},
        {"codeTitleStr", "Exchange code"},
    });

    // The card-full alert.
    plat::Dictionary* cardFull = dictionaryOf({
        {"title", "Card box full"},
        {"desc", "Your card box is full. Feed or sell cards, or enlarge the box."},
    });

    // The chain stops at the first table that fails: if the pvp table cannot be written, the six
    // before it are already on disk, the later ones are not tried, and the result is false. The
    // tables do not depend on one another, so the order here is free. A new table needs a line in
    // this chain as well, since building it above does not put it on disk.
    return writeTable(folder, "font/strings.xml", strings)
        && writeTable(folder, "font/cardfull_strings.xml", cardFull)
        && writeTable(folder, "font/setting_strings.xml", setting)
        && writeTable(folder, "font/gameParse_strings.xml", gameParse)
        && writeTable(folder, "font/pushMsg_strings.xml", pushMessages)
        && writeTable(folder, "font/guide_strings.xml", guide)
        && writeTable(folder, "font/pvp_strings.xml", pvp)
        && writeTable(folder, "font/SubBattle2_strings.xml", explore)
        && writeTable(folder, "font/cardtroop_strings.xml", troop)
        && writeTable(folder, "font/cardmanage_strings.xml", cardManage)
        && writeTable(folder, "font/equipment_strings.xml", equipment)
        && writeTable(folder, "font/cardcompse_strings.xml", compose);
}
