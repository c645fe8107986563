/*
 * Converts between bytes and readable hex, and runs the one parameterized test behind the rows of
 * HexExample. The test checks both directions: building and writing must give the row's bytes, and
 * reading those bytes must give the built message.
 */
#include "proto/HexExampleTable.h"

#include "net/MessageBytes.h"

#include <google/protobuf/util/message_differencer.h>

#include <cctype>

void PrintTo(const HexExampleRow& row, std::ostream* out)
{
    *out << row.name;
}

std::string fromHex(const std::string& hex)
{
    std::string bytes;
    // Holds the first digit of a pair, or -1 between pairs. Spaces are skipped even inside a pair.
    int high = -1;
    for (char c : hex) {
        if (c == ' ')
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            ADD_FAILURE() << "not a hex digit in \"" << hex << "\"";
            return bytes;
        }
        // Lower case works too: c becomes C, then 2 + 10 = 12.
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    if (high >= 0)
        ADD_FAILURE() << "odd number of hex digits in \"" << hex << "\"";
    return bytes;
}

std::string toHex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // Unsigned, so that b >> 4 stays within 0 to 15 as an index.
    for (unsigned char b : bytes) {
        if (!hex.empty())
            hex.push_back(' ');
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    return hex;
}

TEST_P(HexExample, WritesExactlyTheGivenBytesAndReadsThemBack)
{
    const HexExampleRow& row = GetParam();
    const std::unique_ptr<google::protobuf::Message> built = row.build();
    ASSERT_TRUE(built);
    const std::string expected = fromHex(row.hex);

    std::string written;
    ASSERT_TRUE(serializeMessage(*built, written));
    // Compared as hex so that a mismatch prints legibly.
    EXPECT_EQ(toHex(written), toHex(expected));
    EXPECT_EQ(built->ByteSizeLong(), expected.size());

    // Some examples are fragments or requests without every required field:
    // read them partially and compare the fields, unknown ones included.
    std::unique_ptr<google::protobuf::Message> read(built->New());
    ASSERT_TRUE(read->ParsePartialFromString(expected));
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*built, *read))
        << "built:\n" << built->DebugString() << "read:\n" << read->DebugString();
    EXPECT_EQ(read->IsInitialized(), built->IsInitialized());
}
