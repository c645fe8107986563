/*
 * Walks a request's message tree by protobuf reflection, checking at each step that the expected
 * block is present and stands alone. walkRequest handles the envelope, walkGame the game block,
 * walkBlock the nested wrappers and walkLeaf the block where the path ends. They share one Walk,
 * which collects the name, the first problem met and the fields descended through. describeRequest
 * returns just the shape; makeFailureReply runs the same walk on the reply and, once it passes,
 * follows the recorded path again with mutable access to rewrite the leaf.
 */
#include "RequestShape.h"

#include "protocol_block.pb.h"

#include <google/protobuf/descriptor.h>

namespace testserver {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

bool endsWith(const std::string& text, const std::string& tail)
{
    // The size test must come first: with a shorter text the subtraction would wrap around and
    // compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string stripped(std::string name)
{
    // Both cuts are optional and independent: "game_friend_block" becomes "friend", while
    // "card_compose_block" loses just its ending and becomes "card_compose".
    if (name.rfind("game_", 0) == 0)
        name.erase(0, 5);
    if (endsWith(name, "_block"))
        name.erase(name.size() - 6);
    return name;
}

// Repeated message fields do not count as blocks. They take no place in the numbering that
// walkBlock uses, and HasField, which onlyBlock calls on each block, may not be used on them.
bool isBlock(const FieldDescriptor* field)
{
    return field->type() == FieldDescriptor::TYPE_MESSAGE && !field->is_repeated();
}

// Gives the first match in declaration order, or null. Callers use null as an answer: walkBlock
// takes a block without a "_failure" body for a wrapper, not a leaf.
const FieldDescriptor* bodyEndingIn(const Descriptor* descriptor, const std::string& tail)
{
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (isBlock(field) && endsWith(field->name(), tail))
            return field;
    }
    return nullptr;
}

// Keeps the declaration order of the message, on which walkBlock relies when it uses a type number
// as an index.
std::vector<const FieldDescriptor*> blocksOf(const Descriptor* descriptor)
{
    std::vector<const FieldDescriptor*> blocks;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        if (isBlock(descriptor->field(i)))
            blocks.push_back(descriptor->field(i));
    }
    return blocks;
}

// A message without an enum field called "type" gives 0, a number that selects no sub-block in
// walkBlock.
int typeOf(const Message& message)
{
    const FieldDescriptor* type = message.GetDescriptor()->FindFieldByName("type");
    if (!type || type->type() != FieldDescriptor::TYPE_ENUM)
        return 0;
    return message.GetReflection()->GetEnumValue(message, type);
}

// The empty result for a missing type never ends in "_REQUEST", so walkLeaf reports such a leaf as
// not being a request.
std::string typeName(const Message& message)
{
    const FieldDescriptor* type = message.GetDescriptor()->FindFieldByName("type");
    if (!type || type->type() != FieldDescriptor::TYPE_ENUM)
        return std::string();
    return message.GetReflection()->GetEnum(message, type)->name();
}

// The game_block field that carries the feature of a type; 0 for the types
// whose request carries no block.
int featureField(int type)
{
    // The table cannot be replaced by a sum: up to type 17 the field number is the type plus 2 (4
    // gives 6), from 19 on it is the type plus 4 (19 gives 23), and types such as 2, 11 and 18
    // have no entry.
    switch (type) {
    case 1: return 3;
    case 4: return 6;
    case 5: return 7;
    case 6: return 8;
    case 7: return 9;
    case 8: return 10;
    case 9: return 11;
    case 10: return 12;
    case 12: return 14;
    case 13: return 15;
    case 14: return 16;
    case 16: return 18;
    case 17: return 19;
    case 19: return 23;
    case 20: return 24;
    case 21: return 25;
    case 23: return 27;
    case 24: return 28;
    case 25: return 29;
    default: return 0;
    }
}

// What one walk gathers. The path holds field descriptors rather than message pointers, so it can
// be followed again through the same message for writing.
struct Walk {
    RequestShape shape;
    // From the envelope down to the leaf.
    std::vector<const FieldDescriptor*> path;
    // Set on reaching a leaf, before the leaf is checked, so it does not by itself mean that the
    // request is well formed.
    bool hasLeaf = false;
};

// True when no block of `message` but `keep` is present.
bool onlyBlock(const Message& message, const FieldDescriptor* keep, Walk& walk)
{
    for (const FieldDescriptor* field : blocksOf(message.GetDescriptor())) {
        // A null `keep` equals no field, so then a single present block is enough to fail. The
        // first one found is reported.
        if (field != keep && message.GetReflection()->HasField(message, field)) {
            walk.shape.problem = message.GetDescriptor()->name() + " also carries " + field->name();
            return false;
        }
    }
    return true;
}

// Names the request and checks the leaf's type and body. The name is set before the checks, so a
// malformed leaf is still reported under its name.
void walkLeaf(const Message& leaf, Walk& walk)
{
    const Descriptor* descriptor = leaf.GetDescriptor();
    const Reflection* reflection = leaf.GetReflection();
    walk.hasLeaf = true;
    walk.shape.name = stripped(descriptor->name());
    const FieldDescriptor* requestBody = bodyEndingIn(descriptor, "_request");
    // Entering the compose screen shares its block with composing but has a type that does not end
    // in "_REQUEST". Clearing requestBody drops the demand for a body and makes the last check
    // refuse one.
    bool enter = descriptor->name() == "card_compose_block" && typeName(leaf) == "MSG_COMPOSE_ENTER";
    if (enter) {
        walk.shape.name = "card_compose_enter";
        requestBody = nullptr;
    } else if (!endsWith(typeName(leaf), "_REQUEST")) {
        walk.shape.problem = descriptor->name() + " has the type " + typeName(leaf) + ", not a request";
        return;
    }
    if (requestBody && !reflection->HasField(leaf, requestBody)) {
        walk.shape.problem = descriptor->name() + " lacks its " + requestBody->name();
        return;
    }
    // With no request body declared, requestBody is null and the leaf may hold no block. The
    // result is not needed, as onlyBlock has already stored the problem.
    onlyBlock(leaf, requestBody, walk);
}

// Goes down one level per call until it meets a leaf, a block whose type alone is the request, or
// a problem. The leaf test comes first because a leaf's type tells request from reply and is not
// an index into its blocks.
void walkBlock(const Message& block, Walk& walk)
{
    const Descriptor* descriptor = block.GetDescriptor();
    if (bodyEndingIn(descriptor, "_failure")) {
        walkLeaf(block, walk);
        return;
    }
    int type = typeOf(block);
    const Reflection* reflection = block.GetReflection();
    std::vector<const FieldDescriptor*> blocks = blocksOf(descriptor);
    // Tested before the type is used as an index, since for these two pairs the number stands for
    // a request without a sub-block.
    bool bare = (descriptor->name() == "player_battle_block" && type == 1)
        || (descriptor->name() == "gateway_block" && type == 2);
    if (bare) {
        // The chapter list and the server list: the type alone asks.
        walk.shape.name = descriptor->name() == "gateway_block" ? "serverlist" : "battle_list";
        onlyBlock(block, nullptr, walk);
        return;
    }
    // The friend search does not follow the numbering rule, so its block is looked up by name.
    bool search = descriptor->name() == "game_friend_block" && type == 7;
    const FieldDescriptor* target = nullptr;
    if (search)
        target = descriptor->FindFieldByName("mfriend_result_block");
    else if (type >= 1 && static_cast<std::size_t>(type) <= blocks.size())
        target = blocks[static_cast<std::size_t>(type - 1)];
    if (!target) {
        walk.shape.problem = descriptor->name() + " has the type " + std::to_string(type) + " that names no block";
        return;
    }
    if (!reflection->HasField(block, target)) {
        walk.shape.problem = descriptor->name() + " lacks its " + target->name();
        return;
    }
    if (!onlyBlock(block, target, walk))
        return;
    // Pushed before the recursion so that the path stays in order from the envelope downwards.
    walk.path.push_back(target);
    walkBlock(reflection->GetMessage(block, target), walk);
    // Runs after the recursion because the inner walk sets a name of its own, which is replaced
    // here. A problem found further down is kept, together with its name.
    if (search && walk.shape.wellFormed()) {
        walk.shape.name = "friend_search";
        if (typeOf(reflection->GetMessage(block, target)) != 1)
            walk.shape.problem = "the friend search asks with a sent-requests list";
    }
}

// The switch names the types that may come without a feature block; for the others the name comes
// from walkBlock further down. The time-out type stops at once, since it is not something a client
// asks.
void walkGame(const google::protobuf::game_block& game, Walk& walk)
{
    const Descriptor* descriptor = game.GetDescriptor();
    switch (game.type()) {
    case google::protobuf::game_block::MSG_LOGIN_GAME:
        walk.shape.name = "login_game";
        break;
    case google::protobuf::game_block::MSG_ENTER_ILLUSTRATION:
        walk.shape.name = "illustration";
        break;
    case google::protobuf::game_block::MSG_GAMESERVER_MAINUI:
        walk.shape.name = "mainui";
        break;
    case google::protobuf::game_block::MSG_GAMESERVER_TIMEOUT:
        walk.shape.name = "timeout";
        walk.shape.problem = "the time-out notice is a reply";
        return;
    default:
        break;
    }
    int number = featureField(game.type());
    const FieldDescriptor* feature = number ? descriptor->FindFieldByNumber(number) : nullptr;
    // For a type without a feature this passes null, so a login that carries a feature block is
    // refused but keeps its name "login_game".
    if (!onlyBlock(game, feature, walk))
        return;
    if (!feature)
        return;
    if (!game.GetReflection()->HasField(game, feature)) {
        // The walk cannot reach a leaf here, so the name comes from the declared type of the
        // absent field: game_friend_block gives "friend".
        walk.shape.name = stripped(feature->message_type()->name());
        walk.shape.problem = "game_block lacks its " + feature->name();
        return;
    }
    walk.path.push_back(feature);
    walkBlock(game.GetReflection()->GetMessage(game, feature), walk);
}

// In both accepted cases presence is tested first, then that no other block is there, and then the
// field is pushed, so the path starts at the envelope itself.
Walk walkRequest(const google::protobuf::protocol_block& request)
{
    Walk walk;
    const Descriptor* descriptor = request.GetDescriptor();
    switch (request.type()) {
    case google::protobuf::protocol_block::PROTOCOL_TYPE_GATEWAYSERVER: {
        const FieldDescriptor* gateway = descriptor->FindFieldByName("mgateway_block");
        if (!request.has_mgateway_block()) {
            walk.shape.name = "gateway";
            walk.shape.problem = "the envelope lacks its mgateway_block";
        } else if (onlyBlock(request, gateway, walk)) {
            walk.path.push_back(gateway);
            walkBlock(request.mgateway_block(), walk);
        }
        break;
    }
    case google::protobuf::protocol_block::PROTOCOL_TYPE_GAMESERVER: {
        const FieldDescriptor* game = descriptor->FindFieldByName("mgame_block");
        if (!request.has_mgame_block()) {
            walk.shape.name = "game";
            walk.shape.problem = "the envelope lacks its mgame_block";
        } else if (onlyBlock(request, game, walk)) {
            walk.path.push_back(game);
            walkGame(request.mgame_block(), walk);
        }
        break;
    }
    default:
        walk.shape.name = "envelope";
        walk.shape.problem = "envelope type " + std::to_string(request.type()) + " is not a request";
        break;
    }
    return walk;
}

// Fills a failure body field by field. Entries in `fields` that match no uint32 field are skipped
// silently, and of two entries with the same name the later one wins.
void fillFailure(Message& failure, std::uint32_t code, const std::vector<std::pair<std::string, std::uint32_t>>& fields)
{
    const Descriptor* descriptor = failure.GetDescriptor();
    const Reflection* reflection = failure.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->name() == "error_code") {
            // The code takes precedence: an "error_code" entry in `fields` is never looked at. The
            // field has to be a uint32, as its type is not tested first.
            reflection->SetUInt32(&failure, field, code);
            continue;
        }
        bool named = false;
        for (const auto& [name, value] : fields) {
            if (name == field->name() && field->type() == FieldDescriptor::TYPE_UINT32) {
                reflection->SetUInt32(&failure, field, value);
                named = true;
            }
        }
        // Optional fields that nobody named stay unset. Required ones are set explicitly even to
        // zero or empty, because protobuf treats a message with an unset required field as
        // incomplete.
        if (named || !field->is_required())
            continue;
        if (field->type() == FieldDescriptor::TYPE_UINT32)
            reflection->SetUInt32(&failure, field, 0);
        else if (field->type() == FieldDescriptor::TYPE_BOOL)
            reflection->SetBool(&failure, field, false);
        else if (field->type() == FieldDescriptor::TYPE_STRING)
            reflection->SetString(&failure, field, std::string());
    }
}

}  // namespace

RequestShape describeRequest(const google::protobuf::protocol_block& request)
{
    return walkRequest(request).shape;
}

bool makeFailureReply(google::protobuf::protocol_block& reply, std::uint32_t code,
                      const std::vector<std::pair<std::string, std::uint32_t>>& fields)
{
    Walk walk = walkRequest(reply);
    // Both tests come before the first write, which is what leaves `reply` untouched when the
    // result is false.
    if (!walk.shape.wellFormed() || !walk.hasLeaf)
        return false;
    if (walk.shape.name == "friend_search") {
        // The search answers in the friend-list block.
        auto* friends = reply.mutable_mgame_block()->mutable_mgame_friend_block();
        // The result block must go, since the answer is placed in its sibling. The friend block's
        // own type is left as the request had it.
        friends->clear_mfriend_result_block();
        auto* list = friends->mutable_mfriend_list_block();
        list->set_type(google::protobuf::friend_list_block::MSG_FRIEND_LIST_FAILURE);
        fillFailure(*list->mutable_mfriend_list_failure(), code, fields);
        return true;
    }
    Message* leaf = &reply;
    // The walk found each of these blocks present, so MutableMessage hands back the existing ones
    // and their contents survive.
    for (const FieldDescriptor* field : walk.path)
        leaf = leaf->GetReflection()->MutableMessage(leaf, field);
    const Descriptor* descriptor = leaf->GetDescriptor();
    const Reflection* reflection = leaf->GetReflection();
    // Cannot be null here: walkLeaf accepts a leaf only by the name of its enum type.
    const FieldDescriptor* type = descriptor->FindFieldByName("type");
    const google::protobuf::EnumDescriptor* values = type->enum_type();
    for (int i = 0; i < values->value_count(); ++i) {
        if (endsWith(values->value(i)->name(), "_FAILURE"))
            reflection->SetEnum(leaf, type, values->value(i));
    }
    // Found for certain, because having this body is what made walkBlock treat the block as a
    // leaf.
    const FieldDescriptor* failure = bodyEndingIn(descriptor, "_failure");
    for (const FieldDescriptor* field : blocksOf(descriptor)) {
        // Clears message blocks only, so plain fields and repeated ones keep the values from the
        // request.
        if (field != failure)
            reflection->ClearField(leaf, field);
    }
    fillFailure(*reflection->MutableMessage(leaf, failure), code, fields);
    return true;
}

}  // namespace testserver
