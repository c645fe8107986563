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

plat::Dictionary* dictionaryOf(Texts texts)
{
    plat::Dictionary* table = plat::Dictionary::create();
    for (const auto& [key, text] : texts)
        table->setObject(plat::String::create(text), key);
    return table;
}

plat::Array* arrayOf(std::initializer_list<const char*> texts)
{
    plat::Array* array = plat::Array::create();
    for (const char* text : texts)
        array->addObject(plat::String::create(text));
    return array;
}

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

bool StringTables::writeTexts(const std::string& folder, const char* name, Texts texts)
{
    return writeTable(folder, name, dictionaryOf(texts));
}

bool StringTables::write(const std::string& folder)
{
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
    });

    plat::Dictionary* pushMessages = plat::Dictionary::create();
    pushMessages->setObject(arrayOf({
                                "Your stamina is full!",
                                "Your power is full!",
                                "Power restored: time to fight!",
                                "A boss has appeared!",
                                "Your friend needs help!",
                                "Come back for your daily reward!",
                            }),
                            "PushMsgArray");

    // The tutorial's chapter and stage names and its PvP opponent.
    plat::Dictionary* guide = dictionaryOf({
        {"title1", "Whispering Vale"},
        {"title2", "Vale Gate"},
    });
    plat::Dictionary* pvp = dictionaryOf({
        {"user", "Sparring Rival"},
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

    return writeTable(folder, "font/strings.xml", strings)
        && writeTable(folder, "font/cardfull_strings.xml", cardFull)
        && writeTable(folder, "font/setting_strings.xml", setting)
        && writeTable(folder, "font/gameParse_strings.xml", gameParse)
        && writeTable(folder, "font/pushMsg_strings.xml", pushMessages)
        && writeTable(folder, "font/guide_strings.xml", guide)
        && writeTable(folder, "font/pvp_strings.xml", pvp);
}
