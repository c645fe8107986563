/*
 * Walks a reply by protobuf reflection through the sub-messages that are set until one declares a
 * failure body, then reports that block's type name and error code.
 */
#include "ReplyShape.h"

#include <google/protobuf/descriptor.h>

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool findLeaf(const Message& message, ReplyLeaf& leaf)
{
    const google::protobuf::Descriptor* descriptor = message.GetDescriptor();
    const google::protobuf::Reflection* reflection = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        // Looks at what the block declares, not at what is set, so a success block is recognized
        // by the failure body it could have carried.
        if (field->type() != FieldDescriptor::TYPE_MESSAGE || field->is_repeated() || !endsWith(field->name(), "_failure"))
            continue;
        const FieldDescriptor* type = descriptor->FindFieldByName("type");
        leaf.type = reflection->GetEnum(message, type)->name();
        // On success the body is unset and errorCode keeps its 0.
        if (reflection->HasField(message, field)) {
            const Message& failure = reflection->GetMessage(message, field);
            const FieldDescriptor* code = failure.GetDescriptor()->FindFieldByName("error_code");
            leaf.errorCode = failure.GetReflection()->GetUInt32(failure, code);
        }
        return true;
    }
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        // Unset fields must be skipped: reflection would return their default instance, and its
        // leaf is not part of the reply.
        if (field->type() == FieldDescriptor::TYPE_MESSAGE && !field->is_repeated() && reflection->HasField(message, field)
            && findLeaf(reflection->GetMessage(message, field), leaf))
            return true;
    }
    return false;
}

}  // namespace

bool ReplyLeaf::succeeded() const
{
    // MSG_COMPOSE_ENTER is a success without the usual suffix; the empty type of a reply without a
    // leaf is not.
    return endsWith(type, "_SUCCESS") || type == "MSG_COMPOSE_ENTER";
}

ReplyLeaf replyLeaf(const google::protobuf::protocol_block& reply)
{
    ReplyLeaf leaf;
    findLeaf(reply, leaf);
    return leaf;
}
