// Each social and economy feature: the client's request and a server's success
// and failure replies travel through game_block and protocol_block and come
// back intact.

#include "proto/SocialSamples.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace socialsamples;

// game_block fields that are not feature blocks.
bool isEnvelopeField(int number) { return number == 1 || number == 2 || number == 17 || number == 21 || number == 22; }

// ListFields reports only fields that are set, so the result shows which feature blocks a fill
// touched. A fill that writes a second block by mistake makes the set too large.
std::set<int> featureFields(const pb::game_block& gb)
{
    std::vector<const pb::FieldDescriptor*> present;
    gb.GetReflection()->ListFields(gb, &present);
    std::set<int> numbers;
    for (const auto* field : present)
        if (!isEnvelopeField(field->number()))
            numbers.insert(field->number());
    return numbers;
}

TEST(SocialRoundTrip, RequestsAndRepliesComeBackIntact)
{
    // The pointer to member lets one loop body run all three fills of a row; `kind` only labels
    // failures.
    struct Leg {
        const char* kind;
        Fill Exchange::*fill;
    };
    const Leg legs[] = {{"request", &Exchange::request}, {"success", &Exchange::success}, {"failure", &Exchange::failure}};

    for (const Exchange& exchange : exchanges()) {
        for (const Leg& leg : legs) {
            const Fill& fill = exchange.*leg.fill;
            // The home screen row has no failure fill.
            if (!fill)
                continue;
            SCOPED_TRACE(std::string(exchange.name) + " " + leg.kind);

            const pb::protocol_block sent = envelope(exchange.type, fill);
            ASSERT_TRUE(sent.IsInitialized()) << sent.InitializationErrorString();
            const std::string bytes = bytesOf(sent);
            // The size must be that of the bare message, with no length prefix or other framing
            // added by bytesOf.
            ASSERT_EQ(bytes.size(), sent.ByteSizeLong());

            pb::protocol_block received;
            ASSERT_TRUE(received.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
            EXPECT_EQ(bytesOf(received), bytes);
            EXPECT_EQ(received.DebugString(), sent.DebugString());
            EXPECT_EQ(received.mgame_block().type(), exchange.type);

            // The home screen request sets only device_token, field 17, which featureFields
            // filters out, so its expected set is empty. Friend accept, by contrast, must give
            // exactly {8}.
            const bool carriesBlock = !(exchange.type == pb::game_block::MSG_GAMESERVER_MAINUI && leg.fill == &Exchange::request);
            EXPECT_EQ(featureFields(received.mgame_block()), carriesBlock ? std::set<int>{exchange.field} : std::set<int>{});
        }
    }
}

}  // namespace
