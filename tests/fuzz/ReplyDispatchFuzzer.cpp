// libFuzzer target for the reply dispatcher: the bytes are the body of one
// reply frame (a serialized protocol_block), enciphered as the transport
// hands it over and given to GameParseNavigation::ParseRevResult. The sample
// pack is the package folder and its tables are loaded, so notices find
// their texts and records their rows; a scene runs and every screen is
// registered (the home screen as a plain layer), so pop boxes and the
// screens a reply opens come up over the next frames. No request it sends leaves the process: worker threads never
// start. Each input starts from the tests' reset world with the returning
// player logged in (the game login's answer of the corpus), as most answers
// come to a player who holds cards, items and friends.
//
// The mutator works on the message most of the time: an input that parses
// as a protocol_block has one of its fields changed through reflection
// (numbers to 0, negative or huge; texts empty, long or not UTF-8; optional
// parts dropped or added; repeated fields emptied or made large) and is
// serialized again, so the dispatcher sees well-formed replies with hostile
// values; the rest of the time, and for inputs that do not parse, libFuzzer
// mutates the bytes.

#include "support/ReplyBody.h"
#include "support/TestWorld.h"

#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "data/tables/TableLoading.h"
#include "net/GameNetConnect.h"
#include "platform/app/Director.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "screens/ScreenList.h"

#include "protocol_block.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/stubs/logging.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int noThread(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}

// The answer as the transport hands it to the dispatcher.
void dispatch(const std::uint8_t* data, std::size_t size)
{
    testing_support::dispatchReply(std::string(reinterpret_cast<const char*>(data), size),
                                   GameNetConnect::sharedGameNetConnect()->getCipherKey());
}

const std::string& gameLogin()
{
    static const std::string answer = [] {
        std::ifstream in(GW_REPLY_CORPUS_DIR "/login_game", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return answer;
}

void setUpWorld()
{
    static const bool quiet = (google::protobuf::SetLogHandler(nullptr), true);
    (void)quiet;
    resetTestWorld();
    plat::setLogSink([](const std::string&) { });
    plat::FileUtils::getInstance().setPackageFolder(GW_RESPACK_DIR);
    loadTablesFromArchive();
    GameNetConnect* net = GameNetConnect::sharedGameNetConnect();
    net->setThreadStarter(noThread);
    net->setServerUrl("127.0.0.1");
    net->setServerPort(1);
    registerAllScreens(ScreenRegistry::shared());
    // The home screen decodes its sprite sheets whenever it opens, a tenth of
    // a second under the sanitizers; a plain layer stands in for it.
    ScreenRegistry::shared().mainMenu = []() -> plat::Layer* { return plat::Layer::create(); };
    plat::Director::getInstance().runWithScene(plat::Scene::create());
    const std::string& login = gameLogin();
    dispatch(reinterpret_cast<const std::uint8_t*>(login.data()), login.size());
    plat::Director::getInstance().step(kFrame);
}

// --- The message mutator ------------------------------------------------------------

namespace pb = google::protobuf;

struct Site {
    pb::Message* message;
    const pb::FieldDescriptor* field;
};

// Every field of the tree, set or not, with the message that holds it.
void collectSites(pb::Message* message, std::vector<Site>& sites, int depth)
{
    const pb::Descriptor* descriptor = message->GetDescriptor();
    const pb::Reflection* reflection = message->GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const pb::FieldDescriptor* field = descriptor->field(i);
        sites.push_back({ message, field });
        if (field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE || depth > 16)
            continue;
        if (field->is_repeated()) {
            for (int k = 0; k < reflection->FieldSize(*message, field); ++k)
                collectSites(reflection->MutableRepeatedMessage(message, field, k), sites, depth + 1);
        } else if (reflection->HasField(*message, field)) {
            collectSites(reflection->MutableMessage(message, field), sites, depth + 1);
        }
    }
}

template <class T>
T hostileNumber(std::minstd_rand& random, T value)
{
    using Limits = std::numeric_limits<T>;
    switch (random() % 7) {
    case 0: return T(0);
    case 1: return Limits::is_signed ? T(-1) : Limits::max();
    case 2: return Limits::lowest();
    case 3: return Limits::max();
    case 4: return T(value + T(1));
    case 5: return T(value - T(1));
    default: return T(random());
    }
}

std::string hostileText(std::minstd_rand& random, const std::string& value)
{
    switch (random() % 5) {
    case 0: return std::string();
    case 1: return std::string(1000 + random() % 3000, 'W');
    case 2: return value + "\xff\xfe\xc3";
    case 3: return "\xed\xa0\x80" + value;
    default: {
        std::string changed = value.empty() ? std::string("x") : value;
        changed[random() % changed.size()] = static_cast<char>(random());
        return changed;
    }
    }
}

// One value of a singular field, or of element `index` of a repeated one.
void mutateValue(std::minstd_rand& random, pb::Message* message, const pb::FieldDescriptor* field, int index)
{
    const pb::Reflection* r = message->GetReflection();
    const bool repeated = field->is_repeated();
#define GW_MUTATE(Type, Get, Set, SetRep, GetRep)                                                           \
    if (repeated)                                                                                           \
        r->SetRep(message, field, index, hostileNumber<Type>(random, r->GetRep(*message, field, index)));   \
    else                                                                                                    \
        r->Set(message, field, hostileNumber<Type>(random, r->Get(*message, field)));
    switch (field->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: GW_MUTATE(std::int32_t, GetInt32, SetInt32, SetRepeatedInt32, GetRepeatedInt32) break;
    case pb::FieldDescriptor::CPPTYPE_INT64: GW_MUTATE(std::int64_t, GetInt64, SetInt64, SetRepeatedInt64, GetRepeatedInt64) break;
    case pb::FieldDescriptor::CPPTYPE_UINT32: GW_MUTATE(std::uint32_t, GetUInt32, SetUInt32, SetRepeatedUInt32, GetRepeatedUInt32) break;
    case pb::FieldDescriptor::CPPTYPE_UINT64: GW_MUTATE(std::uint64_t, GetUInt64, SetUInt64, SetRepeatedUInt64, GetRepeatedUInt64) break;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: GW_MUTATE(double, GetDouble, SetDouble, SetRepeatedDouble, GetRepeatedDouble) break;
    case pb::FieldDescriptor::CPPTYPE_FLOAT: GW_MUTATE(float, GetFloat, SetFloat, SetRepeatedFloat, GetRepeatedFloat) break;
    case pb::FieldDescriptor::CPPTYPE_BOOL:
        if (repeated)
            r->SetRepeatedBool(message, field, index, !r->GetRepeatedBool(*message, field, index));
        else
            r->SetBool(message, field, !r->GetBool(*message, field));
        break;
    case pb::FieldDescriptor::CPPTYPE_ENUM: {
        // A declared value, or a number the enumeration does not declare.
        const pb::EnumDescriptor* type = field->enum_type();
        const int number = random() % 2 ? type->value(static_cast<int>(random() % type->value_count()))->number()
                                        : static_cast<int>(random() % 100000);
        if (repeated)
            r->SetRepeatedEnumValue(message, field, index, number);
        else
            r->SetEnumValue(message, field, number);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_STRING:
        if (repeated)
            r->SetRepeatedString(message, field, index,
                                 hostileText(random, r->GetRepeatedString(*message, field, index)));
        else
            r->SetString(message, field, hostileText(random, r->GetString(*message, field)));
        break;
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
        break;
    }
#undef GW_MUTATE
}

void mutateSite(std::minstd_rand& random, const Site& site)
{
    pb::Message* message = site.message;
    const pb::FieldDescriptor* field = site.field;
    const pb::Reflection* r = message->GetReflection();
    const bool isMessage = field->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE;
    if (!field->is_repeated()) {
        if (isMessage) {
            if (r->HasField(*message, field))
                r->ClearField(message, field);
            else
                r->MutableMessage(message, field);
        } else if (random() % 8 == 0) {
            r->ClearField(message, field);
        } else {
            mutateValue(random, message, field, 0);
        }
        return;
    }
    const int size = r->FieldSize(*message, field);
    switch (size == 0 ? 2 : random() % 4) {
    case 0:
        r->ClearField(message, field);
        break;
    case 1:
        // Many more of the same: copies of the first element.
        for (int k = 0, more = 16 + static_cast<int>(random() % 200); k < more; ++k) {
            switch (field->cpp_type()) {
            case pb::FieldDescriptor::CPPTYPE_MESSAGE: r->AddMessage(message, field)->CopyFrom(r->GetRepeatedMessage(*message, field, 0)); break;
            case pb::FieldDescriptor::CPPTYPE_INT32: r->AddInt32(message, field, r->GetRepeatedInt32(*message, field, 0)); break;
            case pb::FieldDescriptor::CPPTYPE_INT64: r->AddInt64(message, field, r->GetRepeatedInt64(*message, field, 0)); break;
            case pb::FieldDescriptor::CPPTYPE_UINT32: r->AddUInt32(message, field, r->GetRepeatedUInt32(*message, field, 0)); break;
            case pb::FieldDescriptor::CPPTYPE_UINT64: r->AddUInt64(message, field, r->GetRepeatedUInt64(*message, field, 0)); break;
            case pb::FieldDescriptor::CPPTYPE_DOUBLE: r->AddDouble(message, field, r->GetRepeatedDouble(*message, field, 0)); break;
            case pb::FieldDescriptor::CPPTYPE_FLOAT: r->AddFloat(message, field, r->GetRepeatedFloat(*message, field, 0)); break;
            case pb::FieldDescriptor::CPPTYPE_STRING: r->AddString(message, field, r->GetRepeatedString(*message, field, 0)); break;
            case pb::FieldDescriptor::CPPTYPE_BOOL: r->AddBool(message, field, r->GetRepeatedBool(*message, field, 0)); break;
            case pb::FieldDescriptor::CPPTYPE_ENUM: r->AddEnumValue(message, field, r->GetRepeatedEnumValue(*message, field, 0)); break;
            }
        }
        break;
    case 2:
        // One more: an empty message or a hostile value.
        if (isMessage) {
            r->AddMessage(message, field);
        } else {
            switch (field->cpp_type()) {
            case pb::FieldDescriptor::CPPTYPE_INT32: r->AddInt32(message, field, 0); break;
            case pb::FieldDescriptor::CPPTYPE_INT64: r->AddInt64(message, field, 0); break;
            case pb::FieldDescriptor::CPPTYPE_UINT32: r->AddUInt32(message, field, 0); break;
            case pb::FieldDescriptor::CPPTYPE_UINT64: r->AddUInt64(message, field, 0); break;
            case pb::FieldDescriptor::CPPTYPE_DOUBLE: r->AddDouble(message, field, 0); break;
            case pb::FieldDescriptor::CPPTYPE_FLOAT: r->AddFloat(message, field, 0); break;
            case pb::FieldDescriptor::CPPTYPE_BOOL: r->AddBool(message, field, false); break;
            case pb::FieldDescriptor::CPPTYPE_ENUM: r->AddEnumValue(message, field, field->enum_type()->value(0)->number()); break;
            case pb::FieldDescriptor::CPPTYPE_STRING: r->AddString(message, field, std::string()); break;
            default: break;
            }
            mutateValue(random, message, field, r->FieldSize(*message, field) - 1);
        }
        break;
    default:
        if (!isMessage)
            mutateValue(random, message, field, static_cast<int>(random() % static_cast<unsigned>(size)));
        else
            r->RemoveLast(message, field);
        break;
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    // GW_FUZZ_RAW=1 mutates bytes only, to compare the coverage of both.
    static const bool raw = std::getenv("GW_FUZZ_RAW") != nullptr;
    std::minstd_rand random(seed);
    google::protobuf::protocol_block reply;
    if (!raw && random() % 4 != 0 && reply.ParsePartialFromArray(data, static_cast<int>(size))) {
        // Up to three changes, each on the tree as the last one left it.
        for (int changes = 1 + static_cast<int>(random() % 3); changes > 0; --changes) {
            std::vector<Site> sites;
            collectSites(&reply, sites, 0);
            if (sites.empty())
                break;
            mutateSite(random, sites[random() % sites.size()]);
        }
        std::string bytes;
        if (reply.SerializePartialToString(&bytes) && bytes.size() <= maxSize && !bytes.empty()) {
            std::copy(bytes.begin(), bytes.end(), data);
            return bytes.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setUpWorld();
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    scenes->showLoading();
    scenes->canNotTouch();

    dispatch(data, size);
    for (int frame = 0; frame < 3; ++frame)
        plat::Director::getInstance().step(kFrame);
    plat::AutoreleasePool::getInstance().drain();
    return 0;
}
