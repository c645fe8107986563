// Completeness of the replies: one missing required field anywhere in the
// tree, list elements included, loses the whole reply; optional fields and
// lists may be left out. The optional fields are the ones listed below;
// every other singular field of these messages is required.

#include "proto/SampleMessages.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/stubs/logging.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace google::protobuf;

// Keys are the names shortName returns, with nested messages joined by dots, and must match
// exactly. A field missing from this set is expected to break the parse when dropped, so making a
// field optional in the schema means adding it here. Repeated fields need no entry: they are
// recognised from their descriptor.
const std::set<std::string> kOptionalFields = {
    "protocol_block.mgateway_block",
    "protocol_block.mgame_block",
    "gateway_block.mlogin_block",
    "gateway_block.mserverlist_block",
    "login_block.mlogin_request",
    "login_block.mlogin_response_failure",
    "login_block.mlogin_response_success",
    "login_block.login_request.password",
    "login_block.login_response_success.game_servers",
    "game_block.account_uid",
    "game_block.mnew_player_block",
    "game_block.mplayer_block",
    "game_block.device_token",
    "game_block.is_tutorial",
    "game_block.is_levelmaxup",
    "new_player_block.mnew_player_request",
    "new_player_block.mnew_player_success",
    "new_player_block.mnew_player_failure",
    "new_player_block.new_player_request.code_id",
    "new_player_block.new_player_success.account_id",
    "player_block.month_day",
    "player_block.month_reward",
    "player_block.bulletin",
    "player_block.background_icon",
    "player_block.enable_wbd_shop",
    "player_block.nickname",
    "player_block.serverZone",
    "player_block.serverName",
    "player_info_block.equipment_max_lv",
    "player_cardlist_block.iconid",
    "card_info_block.multi_num",
    "card_info_block.multi_start_time",
    "card_info_block.multi_end_time",
    "euipment_info_block.card_uid",
    "card_result_block.mcard_info_block",
    "friend_detail_block.mcard_equipment_block",
};

std::string shortName(const FieldDescriptor* field)
{
    const std::string prefix = "google.protobuf.";
    std::string name = field->full_name();
    // A name without the prefix is returned whole. For example,
    // google.protobuf.player_block.nickname becomes player_block.nickname, the form used in
    // kOptionalFields.
    return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
}

// One field in a message tree: the steps down to it (index -1 for a
// singular field, the element for a repeated one).
struct Step {
    // Descriptors belong to the generated pool and not to a message, so a path collected from one
    // message can be applied to a copy of it.
    const FieldDescriptor* field;
    int index;
};
using Path = std::vector<Step>;

std::string describe(const Path& path)
{
    // Each step names its containing message too, as in "protocol_block.mgateway_block >
    // gateway_block.mlogin_block", so a failed case can be found from its trace alone.
    std::string text;
    for (const Step& step : path) {
        if (!text.empty())
            text += " > ";
        text += shortName(step.field);
        if (step.index >= 0)
            text += "[" + std::to_string(step.index) + "]";
    }
    return text;
}

// Every present field of the tree (a repeated field once as a whole, then
// every field inside each of its message elements).
void collectFields(const Message& message, Path& prefix, std::vector<Path>& out)
{
    const Reflection* reflection = message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // ListFields returns only set singular fields and non-empty lists. What a sample leaves unset
    // therefore yields no path, and no drop is tried for it.
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        // `prefix` is one vector shared by the whole recursion. The push here and the pop at the
        // end of the loop must stay paired, or later siblings would get wrong paths.
        prefix.push_back({field, -1});
        // The path is copied before the loop below changes the index, so the recorded entry keeps
        // -1 and stands for the whole list. With two elements, the result is one path for the
        // list, then those inside [0], then those inside [1].
        out.push_back(prefix);
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
                    prefix.back().index = i;
                    collectFields(reflection->GetRepeatedMessage(message, field, i), prefix, out);
                }
            } else {
                collectFields(reflection->GetMessage(message, field), prefix, out);
            }
        }
        prefix.pop_back();
    }
}

void clearAt(Message& root, const Path& path)
{
    Message* message = &root;
    // Stops one step short, at the message that holds the last field. Writing i + 1 < size avoids
    // the unsigned wrap that size - 1 would give for an empty path, but the last line still needs
    // at least one step.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Reflection* reflection = message->GetReflection();
        // The root must have the shape the path was collected from: a missing singular block would
        // be created silently, and a missing list element would be an index out of range.
        message = path[i].index >= 0
            ? reflection->MutableRepeatedMessage(message, path[i].field, path[i].index)
            : reflection->MutableMessage(message, path[i].field);
    }
    message->GetReflection()->ClearField(message, path.back().field);
}

void expectEachFieldDroppedInTurn(const Message& complete)
{
    // The starting message has to be complete, otherwise dropping an optional field would fail for
    // an unrelated reason. A failed ASSERT_ leaves only this function, so the caller goes on with
    // its next message.
    ASSERT_TRUE(complete.IsInitialized()) << complete.InitializationErrorString();
    std::vector<Path> paths;
    Path prefix;
    collectFields(complete, prefix, paths);
    ASSERT_FALSE(paths.empty());
    LogSilencer quiet;  // the runtime logs every refused parse
    for (const Path& path : paths) {
        SCOPED_TRACE(describe(path));
        const FieldDescriptor* field = path.back().field;
        // Judged by the last field alone. Dropping an optional block takes its required fields
        // along without harm: they are needed only while the block is present. So dropping
        // mgame_block must parse, while dropping the envelope's game_version must not.
        const bool mayBeLeftOut = field->is_repeated() || kOptionalFields.count(shortName(field)) > 0;

        std::unique_ptr<Message> reply(complete.New());
        // Every round starts from a fresh copy, so exactly one field is missing at a time.
        reply->CopyFrom(complete);
        clearAt(*reply, path);
        const std::string bytes = samples::bytesOf(*reply);

        std::unique_ptr<Message> received(complete.New());
        EXPECT_EQ(received->ParseFromString(bytes), mayBeLeftOut);
        // Accepting the same bytes without the required-field check shows that they are well
        // formed, and that a refusal above is due only to the missing field.
        EXPECT_TRUE(received->ParsePartialFromString(bytes));
    }
}

struct CompleteMessage {
    const char* name;
    std::function<std::unique_ptr<Message>()> build;
};

// M is deduced from the return type of the sample function, which must take no arguments. Samples
// that need an error code, such as loginFailureReply(1002), are wrapped in a lambda instead.
template <class M>
std::function<std::unique_ptr<Message>()> make(M (*build)())
{
    return [build] { return std::unique_ptr<Message>(new M(build())); };
}

TEST(MessageCompleteness, AnyMissingRequiredFieldLosesTheWholeMessage)
{
    const std::vector<CompleteMessage> cases = {
        {"login-game reply", make(samples::loginGameReply)},
        {"gateway login request", make(samples::namedLoginRequest)},
        {"gateway login success", make(samples::loginSuccessReply)},
        {"gateway login failure", [] { return std::unique_ptr<Message>(new protocol_block(samples::loginFailureReply(1002))); }},
        {"server list", make(samples::serverListReply)},
        {"nickname registration", make(samples::registrationRequest)},
        {"registration success", make(samples::registrationSuccessReply)},
        {"registration failure", [] { return std::unique_ptr<Message>(new protocol_block(samples::registrationFailureReply(1100))); }},
        {"card result", make(samples::cardResult)},
        {"friend detail page", make(samples::friendDetail)},
        {"item", make(samples::item)},
        {"fragment", make(samples::fragment)},
    };
    for (const CompleteMessage& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary message lives until the call returns, which is long enough because the
        // paths are built and used inside it.
        expectEachFieldDroppedInTurn(*c.build());
    }
}

TEST(MessageCompleteness, SampleRepliesSetEveryDeclaredField)
{
    // Guards the test above: a field the samples never set is never dropped.
    std::set<const FieldDescriptor*> seen;
    // Filled inside a lambda called on the spot, because a braced list would have to copy its
    // unique_ptr elements. These are the same twelve samples as in the test above; a sample added
    // to one list belongs in the other too.
    const std::vector<std::unique_ptr<Message>> replies = [] {
        std::vector<std::unique_ptr<Message>> all;
        all.emplace_back(new protocol_block(samples::loginGameReply()));
        all.emplace_back(new protocol_block(samples::namedLoginRequest()));
        all.emplace_back(new protocol_block(samples::loginSuccessReply()));
        all.emplace_back(new protocol_block(samples::loginFailureReply(1002)));
        all.emplace_back(new protocol_block(samples::serverListReply()));
        all.emplace_back(new protocol_block(samples::registrationRequest()));
        all.emplace_back(new protocol_block(samples::registrationSuccessReply()));
        all.emplace_back(new protocol_block(samples::registrationFailureReply(1100)));
        all.emplace_back(new card_result_block(samples::cardResult()));
        all.emplace_back(new friend_detail_block(samples::friendDetail()));
        all.emplace_back(new item_block(samples::item()));
        all.emplace_back(new fragment_info_block(samples::fragment()));
        return all;
    }();
    for (const auto& reply : replies) {
        std::vector<Path> paths;
        Path prefix;
        collectFields(*reply, prefix, paths);
        // Only the last field is needed, since every field on the way down has a shorter path of
        // its own. Descriptor pointers are unique per field, so the set merges finds from
        // different samples.
        for (const Path& path : paths)
            seen.insert(path.back().field);
    }
    // The envelope, gateway, login, game and new-player blocks themselves are not in this list, so
    // an unset field directly in one of them is not reported. A new message type is checked only
    // once it is added here.
    const std::vector<const Descriptor*> covered = {
        player_block::descriptor(), player_info_block::descriptor(), player_res_block::descriptor(),
        player_props_block::descriptor(), player_cardlist_block::descriptor(),
        activity_info_block::descriptor(), card_info_block::descriptor(),
        euipment_info_block::descriptor(), card_equipment_block::descriptor(),
        card_result_block::descriptor(), item_block::descriptor(), fragment_info_block::descriptor(),
        friend_detail_block::descriptor(), server_address::descriptor(), serverlist_block::descriptor(),
        login_block_login_request::descriptor(), login_block_login_response_failure::descriptor(),
        login_block_login_response_success::descriptor(),
        new_player_block_new_player_request::descriptor(),
        new_player_block_new_player_success::descriptor(),
        new_player_block_new_player_failure::descriptor(),
    };
    for (const Descriptor* message : covered) {
        // One sample setting the field anywhere is enough; the samples need not be complete
        // individually.
        for (int i = 0; i < message->field_count(); ++i)
            EXPECT_TRUE(seen.count(message->field(i))) << shortName(message->field(i)) << " never set";
    }
}

}  // namespace
