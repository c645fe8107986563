// Malformed replies: parsing answers false and nothing breaks.

#include "proto/HexExampleTable.h"
#include "proto/SampleMessages.h"

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using namespace google::protobuf;

TEST(BadInput, MalformedBytesFailEvenAPartialParse)
{
    struct Case {
        const char* name;
        const char* hex;
    };
    // The hex reads as tag, then value; a tag is field number times 8 plus wire type. So 0C is
    // field 1 with wire type 4 (end group), 0B opens a group, and 0E and 0F use the undefined
    // types 6 and 7. In the cut sub-message the outer length 6 leaves two bytes for an inner
    // length of 4.
    const std::vector<Case> cases = {
        {"tag without its value", "08"},
        {"varint cut inside", "08 01 20 CA A4"},
        {"length beyond the input", "08 01 12 05 08 02"},
        {"length far beyond the input", "08 01 12 FF FF FF FF 07"},
        {"tag with no length after it", "08 01 20 CA A4 CD 09 12"},
        {"stray end-group tag", "08 01 0C 20 CA A4 CD 09"},
        {"group that never ends", "08 01 0B 08 01"},
        {"wire type 6", "08 01 0E 20 CA A4 CD 09"},
        {"wire type 7", "08 01 0F 20 CA A4 CD 09"},
        {"field number 0", "00 08 01 20 CA A4 CD 09"},
        {"varint of eleven bytes", "08 FF FF FF FF FF FF FF FF FF FF 01 20 01"},
        {"sub-message cut inside", "08 01 12 06 08 01 12 04 08 E9 07 20 CA A4 CD 09"},
        {"fixed32 cut inside", "08 01 2D 01 02"},
    };
    LogSilencer quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = fromHex(c.hex);
        protocol_block reply;
        EXPECT_FALSE(reply.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        // A partial parse ignores missing required fields, so a failure here can come from the
        // bytes alone.
        EXPECT_FALSE(reply.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())));
    }
}

TEST(BadInput, EveryTruncationOfAReplyFails)
{
    // game_version is written last, so no proper prefix of an envelope is complete.
    const std::vector<std::function<protocol_block()>> replies = {
        samples::loginGameReply, samples::serverListReply, samples::loginSuccessReply};
    LogSilencer quiet;
    for (const auto& build : replies) {
        const std::string bytes = samples::bytesOf(build());
        // Starts at 0, so the empty input is tried too, and stops one short of the full message.
        for (size_t length = 0; length < bytes.size(); ++length) {
            protocol_block reply;
            EXPECT_FALSE(reply.ParseFromArray(bytes.data(), static_cast<int>(length))) << length << " bytes";
        }
    }
}

// A small deterministic generator (LCG), so every run mutates the same way.
class Mutator {
public:
    explicit Mutator(uint32_t seed)
        : m_state(seed)
    {
    }

    // Returns a value from 0 to bound - 1; bound must not be 0, since it is a divisor.
    uint32_t next(uint32_t bound)
    {
        m_state = m_state * 1664525u + 1013904223u;
        // The state wraps modulo 2^32, which gives its low bits short cycles: the lowest just
        // alternates. Dropping eight bits keeps small bounds such as 8 from repeating in step.
        return (m_state >> 8) % bound;
    }

    // Takes the bytes by value and applies one to four edits to the copy, so the caller's original
    // stays intact for the next round.
    std::string mutate(std::string bytes)
    {
        const uint32_t edits = 1 + next(4);
        for (uint32_t e = 0; e < edits; ++e) {
            // Picked anew for each edit because the size may have changed. An empty string skips
            // the draw, as next(0) would divide by zero.
            const uint32_t at = bytes.empty() ? 0 : next(static_cast<uint32_t>(bytes.size()));
            switch (next(5)) {
            case 0:  // flip one bit
                if (!bytes.empty())
                    bytes[at] = static_cast<char>(bytes[at] ^ (1 << next(8)));
                break;
            case 1:  // overwrite a byte
                if (!bytes.empty())
                    bytes[at] = static_cast<char>(next(256));
                break;
            case 2:  // insert a byte
                // With an empty string at is 0, so this edit can make it grow again.
                bytes.insert(bytes.begin() + at, static_cast<char>(next(256)));
                break;
            case 3:  // delete a byte
                if (!bytes.empty())
                    bytes.erase(bytes.begin() + at);
                break;
            default:  // cut the tail
                // at is below the size, so a non-empty string loses at least one byte: 10 bytes
                // with at 3 keep the first 3.
                bytes.resize(at);
                break;
            }
        }
        return bytes;
    }

private:
    uint32_t m_state;
};

// Whatever parses must be a sound message: it writes and reads back equal.
void expectSoundIfParsed(const std::string& bytes)
{
    protocol_block reply;
    // Rejecting the input is a valid outcome; just accepted input has to survive the round trip.
    if (!reply.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        return;
    const std::string written = samples::bytesOf(reply);
    protocol_block again;
    ASSERT_TRUE(again.ParseFromString(written));
    EXPECT_TRUE(util::MessageDifferencer::Equals(reply, again));
}

TEST(BadInput, MutatedRepliesParseSoundlyOrFail)
{
    const std::vector<std::string> originals = {
        samples::bytesOf(samples::loginGameReply()),
        samples::bytesOf(samples::serverListReply()),
        samples::bytesOf(samples::loginSuccessReply()),
        samples::bytesOf(samples::registrationRequest()),
    };
    // One generator runs through all originals, so adding or reordering them changes the mutations
    // of those that follow.
    Mutator mutator(20140618);
    LogSilencer quiet;
    for (const std::string& original : originals) {
        for (int round = 0; round < 2000; ++round) {
            const std::string mutated = mutator.mutate(original);
            // Prints the failing input in the form fromHex reads, ready to become a case of its
            // own.
            SCOPED_TRACE(toHex(mutated));
            expectSoundIfParsed(mutated);
            // A failed ASSERT inside expectSoundIfParsed leaves that function alone, so the loop
            // has to stop itself.
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(BadInput, RandomGarbageParsesSoundlyOrFails)
{
    Mutator random(7);
    LogSilencer quiet;
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 63, so empty input occurs as well.
        std::string garbage(random.next(64), '\0');
        for (char& b : garbage)
            b = static_cast<char>(random.next(256));
        SCOPED_TRACE(toHex(garbage));
        expectSoundIfParsed(garbage);
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
