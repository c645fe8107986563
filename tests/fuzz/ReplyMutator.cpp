/*
 * Turns serialized bytes into a message tree, changes it in a few random places and writes it back
 * as bytes. For each change the whole tree is listed as sites and one is picked; its field then
 * loses, gains or repeats content, or has a value replaced by a hostile number or text. Fields are
 * reached through descriptors and reflection, so a new schema field needs no code here unless its
 * kind is new. One seeded generator is passed through every step, so adding or reordering a draw
 * changes what a given seed produces.
 */
#include "ReplyMutator.h"

#include "protocol_block.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace reply_mutator {

namespace {

namespace pb = google::protobuf;

// Borrowed pointers: the message belongs to the reply's tree and the field to its descriptor. A
// change may free the message, so a site is good for one change only.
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
        // Listed before the checks below, so an unset submessage is a site too and can be created.
        // A repeated field is one site, however many elements it has.
        sites.push_back({ message, field });
        // Bounds the recursion for nested message types. The root is depth 0, so messages down to
        // depth 17 have their fields listed and nothing deeper is entered.
        if (field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE || depth > 16)
            continue;
        if (field->is_repeated()) {
            for (int k = 0; k < reflection->FieldSize(*message, field); ++k)
                collectSites(reflection->MutableRepeatedMessage(message, field, k), sites, depth + 1);
        } else if (reflection->HasField(*message, field)) {
            // Reached only for a submessage that is present: MutableMessage would create an absent
            // one, and merely listing the sites would then alter the reply.
            collectSites(reflection->MutableMessage(message, field), sites, depth + 1);
        }
    }
}

// value + delta as the type wraps it, so one more than the highest is the
// lowest and one less than the lowest the highest.
template <class T>
T shifted(T value, int delta)
{
    if constexpr (std::is_integral_v<T>) {
        using Unsigned = std::make_unsigned_t<T>;
        // Signed overflow is undefined, so the sum is done unsigned: 2147483647 + 1 becomes
        // 2147483648, which turns back into -2147483648. A delta of -1 converts to the highest
        // unsigned value, and adding that subtracts one.
        return static_cast<T>(static_cast<Unsigned>(static_cast<Unsigned>(value) + static_cast<Unsigned>(delta)));
    } else {
        // Floating types do not wrap, and a large value may not move at all: 16777216 + 1 as a
        // float stays 16777216.
        return value + static_cast<T>(delta);
    }
}

template <class T>
T hostileNumber(std::minstd_rand& random, T value)
{
    using Limits = std::numeric_limits<T>;
    switch (random() % 9) {
    case 0: return T(0);
    case 1: return Limits::is_signed ? T(-1) : Limits::max();
    // lowest, not min: for a floating type min is the smallest positive normal number.
    case 2: return Limits::lowest();
    case 3: return Limits::max();
    case 4: return shifted(value, 1);
    case 5: return shifted(value, -1);
    case 6:
        // A number that is the highest int once the client reads it as one;
        // for a float, not a number.
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(std::numeric_limits<std::int32_t>::max());
        else
            return Limits::quiet_NaN();
    // The lowest int in the field's own type: -2147483648 in an int64 but 2147483648 in a uint32.
    // A floating field gets negative infinity.
    case 7:
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(std::numeric_limits<std::int32_t>::lowest());
        else
            return -Limits::infinity();
    // The generator yields 1 to 2147483646, so this case gives neither zero nor a negative number.
    default: return T(random());
    }
}

std::string hostileText(std::minstd_rand& random, const std::string& value)
{
    switch (random() % 5) {
    case 0: return std::string();
    // 1000 to 3999 characters.
    case 1: return std::string(1000 + random() % 3000, 'W');
    // The bytes FF and FE occur nowhere in UTF-8, and C3 opens a two-byte sequence that is cut off
    // here.
    case 2: return value + "\xff\xfe\xc3";
    // These three bytes would encode the surrogate U+D800, which UTF-8 forbids.
    case 3: return "\xed\xa0\x80" + value;
    default: {
        // An empty text becomes one character first, as the next line takes a remainder by the
        // length.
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
// Reflection has separately named calls for each number type, so the names are pasted in by macro.
// The expansion is a complete if and else, and the break written after each use runs on both
// paths.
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
        // Half the draws pick a declared value by its position; the others take 0 to 99999, which
        // may still hit a declared one.
        const int number = random() % 2 ? type->value(static_cast<int>(random() % type->value_count()))->number()
                                        : static_cast<int>(random() % 100000);
        // Set by number, as an undeclared one has no value descriptor to pass.
        if (repeated)
            r->SetRepeatedEnumValue(message, field, index, number);
        else
            r->SetEnumValue(message, field, number);
        break;
    }
    // Covers bytes fields as well as strings, since both have this C++ type.
    case pb::FieldDescriptor::CPPTYPE_STRING:
        if (repeated)
            r->SetRepeatedString(message, field, index,
                                 hostileText(random, r->GetRepeatedString(*message, field, index)));
        else
            r->SetString(message, field, hostileText(random, r->GetString(*message, field)));
        break;
    // A message has no value of its own; mutateSite adds, drops or copies it instead.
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
            // A toggle: a present submessage goes with all it holds, an absent one appears empty.
            if (r->HasField(*message, field))
                r->ClearField(message, field);
            else
                r->MutableMessage(message, field);
        } else if (random() % 8 == 0) {
            // One time in eight the field is unset, so readers also meet its default.
            r->ClearField(message, field);
        } else {
            mutateValue(random, message, field, 0);
        }
        return;
    }
    const int size = r->FieldSize(*message, field);
    // An empty field can only grow: copying needs a first element, and the last case takes a
    // remainder by the size or removes an element.
    switch (size == 0 ? 2 : random() % 4) {
    case 0:
        r->ClearField(message, field);
        break;
    // Adds 16 to 215 copies, and a message is copied with its whole subtree. A 100-byte element
    // can thus add over 21,500 bytes, and mutateMessage discards the result if it passes the size
    // limit.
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
            // The element is added with a plain value first, because mutateValue can only change
            // one that exists.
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
            // The size is read again to reach the new element; `size` still holds the count before
            // it was added.
            mutateValue(random, message, field, r->FieldSize(*message, field) - 1);
        }
        break;
    default:
        // For messages only the last element is dropped; the fields inside the elements are sites
        // of their own.
        if (!isMessage)
            mutateValue(random, message, field, static_cast<int>(random() % static_cast<unsigned>(size)));
        else
            r->RemoveLast(message, field);
        break;
    }
}

}  // namespace

std::size_t mutateMessage(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed)
{
    std::minstd_rand random(seed);
    pb::protocol_block reply;
    // The partial parse accepts a reply without its required fields, which an earlier mutation may
    // have removed.
    if (!reply.ParsePartialFromArray(data, static_cast<int>(size)))
        return 0;
    // Up to three changes, each on the tree as the last one left it.
    for (int changes = 1 + static_cast<int>(random() % 3); changes > 0; --changes) {
        std::vector<Site> sites;
        // Listed afresh for every change, since the one before may have freed messages that old
        // sites point to.
        collectSites(&reply, sites, 0);
        if (sites.empty())
            break;
        // The draw is even over sites, so a long list of submessages attracts more changes than a
        // lone field.
        mutateSite(random, sites[random() % sites.size()]);
    }
    std::string bytes;
    // Partial again, as a change may have cleared a required field. A reply emptied of everything
    // also returns 0, because a size of zero already means failure.
    if (!reply.SerializePartialToString(&bytes) || bytes.size() > maxSize || bytes.empty())
        return 0;
    // Written only now that the size is known to fit, so every earlier return leaves the caller's
    // bytes as they were.
    std::copy(bytes.begin(), bytes.end(), data);
    return bytes.size();
}

}  // namespace reply_mutator
