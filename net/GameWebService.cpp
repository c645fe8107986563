/*
 * Runs the HTTP steps that come before the socket login. A channel login starts with the session
 * check; an error_code of 0 there leads to the login-URL lookup with kind 3, while another kind
 * can enter at the lookup directly. The lookup's reply supplies the gateway for the transport, and
 * connectToServer then sends the login chosen by m_type, which must therefore hold the kind until
 * the reply arrives. Replies are read twice: into a retained dictionary for their texts, and again
 * from the raw body where a strict number is needed.
 */
#include "net/GameWebService.h"

#include "BuildConfig.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "data/player/UserData.h"
#include "net/GameNetConnect.h"
#include "net/GameParseNavigation.h"
#include "net/LoadingService.h"
#include "net/ODSocket.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/JsonParse.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/network/FormEncoding.h"
#include "platform/network/HttpClient.h"
#include "platform/network/HttpResponse.h"

#include <json/writer.h>

namespace {

constexpr const char* kLoginUrlPath = "/Login/LoginURLServlet";
constexpr const char* kCheckSessionPath = "/verify/QuorvelCheckSession";
constexpr int kNamedLogin = 2;
constexpr int kChannelLogin = 3;

GameWebService* s_shared = nullptr;

// The value as the JSON writer styles it, followed by a line break.
std::string styledText(const Json::Value& value)
{
    // The number 5 comes out as "5\n" and true as "true\n"; the indentation shows only when an
    // object or array is styled.
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    return Json::writeString(builder, value) + "\n";
}

bool isScalar(const Json::Value& value)
{
    return value.isNull() || value.isNumeric() || value.isBool();
}

const char* textOf(const plat::String* text)
{
    // The pointer belongs to the String, so it is valid only while that object lives and keeps its
    // text.
    return text ? text->getCString() : nullptr;
}

// A member of a JSON reply read as a number: a JSON integer in int range,
// or a text of digits only that fits an int; anything else is no number.
bool readNumber(const std::string& body, const char* name, int& value)
{
    // The raw body is parsed again because parseJsonData stores the integer 8080 as "8080\n", and
    // the line break would fail the digits-only rule of readTypedNumber.
    Json::Value root;
    std::string error;
    if (!plat::parseJson(body, root, error) || !root.isObject() || !root.isMember(name))
        return false;
    const Json::Value& member = root[name];
    if (member.isString())
        return LoadingService::readTypedNumber(member.asCString(), value);
    // isInt alone also accepts a real without a fraction, such as 8080.0, so the type is tested
    // too. isInt then keeps out integers beyond the int range, such as 3000000000.
    if ((member.type() == Json::intValue || member.type() == Json::uintValue) && member.isInt()) {
        value = member.asInt();
        return true;
    }
    return false;
}

}  // namespace

GameWebService* GameWebService::sharedWebService()
{
    if (!s_shared)
        s_shared = new GameWebService;
    return s_shared;
}

void GameWebService::purge()
{
    if (!s_shared)
        return;
    GameWebService* old = s_shared;
    // Cleared before the release, so a sharedWebService call made during the teardown builds a new
    // object instead of returning the old one.
    s_shared = nullptr;
    // Requests are cancelled before this reference is given up, so that no later reply calls into
    // the old object.
    plat::HttpClient::getInstance().cancelAllForTarget(old);
    old->release();
}

GameWebService::GameWebService()
    : m_loginHost(BuildConfig::kLoginServer)
    , m_loginPort(BuildConfig::kLoginUrlPort)
    , m_verifyHost(BuildConfig::kVerifyServer)
    , m_verifyPort(BuildConfig::kVerifyPort)
{
}

void GameWebService::setLoginServer(const std::string& host, int port)
{
    // URLs are built afresh for each request, so a new server applies from the next request on and
    // does not affect one already sent.
    m_loginHost = host;
    m_loginPort = port;
}

void GameWebService::setVerifyServer(const std::string& host, int port)
{
    m_verifyHost = host;
    m_verifyPort = port;
}

std::string GameWebService::getLoginUrl() const
{
    return "http://" + m_loginHost + ":" + std::to_string(m_loginPort) + kLoginUrlPath;
}

std::string GameWebService::getVerifyUrl() const
{
    return "http://" + m_verifyHost + ":" + std::to_string(m_verifyPort) + kCheckSessionPath;
}

void GameWebService::send(plat::HttpRequest* request)
{
    plat::HttpClient::getInstance().send(request);
}

void GameWebService::showFailure()
{
    GameParseNavigation* texts = GameParseNavigation::shareGameParseNavigation();
    SceneMgr::shareSceneMgr()->showPopBox(texts->textForKey("parseError"), texts->textForKey("webserviceError0"), false,
                                          false, nullptr, PopBoxTag::kParseNotice);
}

// --- The login-URL lookup -------------------------------------------------------------

void GameWebService::requestForLoginURL(int zone, int kind)
{
    SceneMgr::shareSceneMgr()->showLoading();
    // The kind is kept in the object because the reply callback has no parameter for it. A second
    // lookup started before the reply replaces it, and connectToServer uses the latest value.
    m_type = kind;
    getNetData(getLoginUrl(), "serverZone=" + std::to_string(zone), this, &GameWebService::RequestForLoginURLDidFinish);
}

void GameWebService::RequestForLoginURLDidFinish(plat::HttpClient*, plat::HttpResponse* response)
{
    // Hidden before any test, so every early return below leaves the overlay closed.
    SceneMgr::shareSceneMgr()->hideLoading();
    if (!response)
        return;
    if (!response->isSucceed()) {
        showFailure();
        return;
    }
    plat::Dictionary* reply = parseJsonData(response->getResponseData());
    const auto* address = reply->objectForKeyAs<plat::String>("LoginURL");
    const auto* portText = reply->objectForKeyAs<plat::String>("LoginPort");
    // A port sent as 8080 or "8080" is stored as a String and counts as named; a real or a boolean
    // is not stored, so portText stays null.
    const bool named = address && portText;
    // Copied because address points into the dictionary, which is released before the gateway is
    // used.
    const std::string gateway = address ? address->getString() : std::string();
    int port = 0;
    const bool numbered = readNumber(response->getResponseData(), "LoginPort", port);
    reply->release();
    if (!named || !numbered || !ODSocket::isServerAddress(gateway, port)) {
        plat::log("wmr-----------the login-URL reply names no gateway to connect to");
        showFailure();
        return;
    }
    plat::log("ip = %s, port = %d", gateway.c_str(), port);
    // Address and port are both stored before connectToServer runs, since the login request goes
    // to the gateway the transport holds at that moment.
    GameNetConnect* transport = GameNetConnect::sharedGameNetConnect();
    transport->setGatewayUrl(gateway);
    transport->setGatewayPort(port);
    connectToServer();
}

void GameWebService::connectToServer()
{
    UserData* user = UserData::sharedUserData();
    // A kind other than 2 or 3, including the initial 0, sends nothing, although the new gateway
    // stays stored.
    switch (m_type) {
    case kNamedLogin:
        LoadingService::LoginWithName(textOf(user->getAccount()), textOf(user->getPassword()), user->getUserType());
        break;
    case kChannelLogin: {
        const char* account = textOf(user->getAccount());
        // The %s format needs a real string, so a null account is logged as empty text.
        plat::log("GameWebService::connectToServer() uid=:%s,type=%d", account ? account : "", user->getUserType());
        LoadingService::LoginWithMac(account, user->getUserType());
        break;
    }
    default:
        break;
    }
}

// --- The channel session check -----------------------------------------------------------

void GameWebService::RequestPayServerForCheckQVUid(const char* uid, const char* session)
{
    // A std::string cannot be built from a null pointer, so a null uid goes out as an empty field;
    // the session gets the same treatment below.
    const std::string channelUid = uid ? uid : "";
    plat::log("wmr-----------check the channel session of uid %s", channelUid.c_str());
    SceneMgr::shareSceneMgr()->showLoading();
    // Form encoding keeps a character such as & inside a value from being read as the start of the
    // next field.
    const std::string body = plat::formBody({ { "uid", channelUid }, { "sessionid", session ? session : "" } });
    getNetData(getVerifyUrl(), body, this, &GameWebService::RequestPayServerForCheckQVUidDidFinish);
    plat::log("wmr-----------the channel session check is sent");
}

void GameWebService::RequestPayServerForCheckQVUidDidFinish(plat::HttpClient*, plat::HttpResponse* response)
{
    SceneMgr::shareSceneMgr()->hideLoading();
    if (!response) {
        plat::log("wmr-----------the channel session check has no response");
        return;
    }
    if (!response->isSucceed()) {
        showFailure();
        return;
    }
    const std::string& body = response->getResponseData();
    plat::log("wmr-----check---status----->%s", body.c_str());
    // This dictionary serves only the log line; whether the session is valid is decided from the
    // raw body.
    plat::Dictionary* reply = parseJsonData(body);
    const auto* code = reply->objectForKeyAs<plat::String>("error_code");
    const auto* message = reply->objectForKeyAs<plat::String>("error_msg");
    plat::log("wmr-----------error_code = %s, error_msg = %s", code ? code->getCString() : "(none)",
              message ? message->getCString() : "(none)");
    // Only an explicit 0 is a valid session: a reply without the code is not.
    int number = -1;
    // Both 0 and "0" pass. False, null and 0.0 are no numbers to readNumber, so they count as not
    // valid.
    const bool valid = readNumber(body, "error_code", number) && number == 0;
    reply->release();
    // The lookup asks for zone 1 and shows the overlay again. A refused session ends with a log
    // line only, without the pop box that a failed request gets.
    if (valid)
        requestForLoginURL(1, kChannelLogin);
    else
        plat::log("wmr-----------the channel session is not valid");
}

// --- JSON replies ---------------------------------------------------------------------------

namespace {

// Calls JsonToDict2 for object elements, which calls back here for their arrays, so objects and
// arrays that alternate are followed to any depth. The service is passed in because JsonToDict2 is
// a member function.
plat::Array* arrayOf(const Json::Value& value, GameWebService& service)
{
    // The capacity counts every element, but skipped ones leave the result shorter and shift the
    // later indexes: [1,[2],"a"] gives "1\n" and "a".
    plat::Array* array = plat::Array::createWithCapacity(value.size());
    for (const Json::Value& element : value) {
        if (element.isString())
            array->addObject(plat::String::create(element.asString()));
        else if (element.isObject())
            array->addObject(service.JsonToDict2(element));
        else if (isScalar(element))
            array->addObject(plat::String::create(styledText(element)));
        // an array inside an array is skipped
    }
    return array;
}

}  // namespace

plat::Dictionary* GameWebService::parseJsonData(const std::string& text)
{
    plat::Dictionary* dictionary = plat::Dictionary::create();
    // The extra reference is the caller's, and it is taken before parsing so that the empty result
    // of a failed parse must be released in the same way.
    dictionary->retain();
    Json::Value root;
    std::string error;
    if (!plat::parseJson(text, root, error) || !root.isObject())
        return dictionary;
    for (const std::string& name : root.getMemberNames()) {
        const Json::Value& member = root[name];
        switch (member.type()) {
        case Json::intValue:
        case Json::uintValue:
            // An integer outside the int range, such as 3000000000, is dropped rather than cut
            // down, so its key is absent.
            if (member.isInt())
                dictionary->setObject(plat::String::create(styledText(member)), name);
            break;
        case Json::stringValue:
            dictionary->setObject(plat::String::create(member.asString()), name);
            break;
        case Json::arrayValue:
            dictionary->setObject(arrayOf(member, *this), name);
            break;
        case Json::objectValue:
            dictionary->setObject(JsonToDict2(member), name);
            break;
        default:  // null, real, boolean
            break;
        }
    }
    return dictionary;
}

plat::Dictionary* GameWebService::JsonToDict2(const Json::Value& value)
{
    if (!value.isObject())
        return nullptr;
    plat::Dictionary* dictionary = plat::Dictionary::create();
    for (const std::string& name : value.getMemberNames()) {
        const Json::Value& member = value[name];
        if (member.isString()) {
            dictionary->setObject(plat::String::create(member.asString()), name);
        } else if (member.isObject()) {
            // The second level is handled in place, not by recursion, which limits the depth: in
            // {"a":{"b":{"c":1}}}, a becomes a dictionary but b is kept as JSON text. An array at
            // this level still goes through arrayOf, where its objects become dictionaries again.
            plat::Dictionary* inner = plat::Dictionary::create();
            for (const std::string& innerName : member.getMemberNames()) {
                const Json::Value& innerMember = member[innerName];
                if (innerMember.isString())
                    inner->setObject(plat::String::create(innerMember.asString()), innerName);
                else if (innerMember.isArray())
                    inner->setObject(arrayOf(innerMember, *this), innerName);
                else if (!innerMember.isNull())
                    inner->setObject(plat::String::create(styledText(innerMember)), innerName);
            }
            dictionary->setObject(inner, name);
        } else if (member.isArray()) {
            dictionary->setObject(arrayOf(member, *this), name);
        } else {
            // Null lands here and is stored as "null\n", unlike one level down, where it is left
            // out. Reals and booleans, which parseJsonData drops, are kept as text.
            dictionary->setObject(plat::String::create(styledText(member)), name);
        }
    }
    return dictionary;
}
