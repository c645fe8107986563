/*
 * Checks the RC4 cipher against known key, plaintext and ciphertext triples, then its behaviour
 * across calls, in place and on refused input. A local helper runs the cipher into a fresh string
 * of the input's size, and most results are compared as hex text. The in-place test uses that
 * helper's separate output as its reference.
 */
#include "net/RC4Encrypt.h"

#include "support/HexText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::hexOf;

std::string rc4(const std::string& key, const std::string& input)
{
    std::string output(input.size(), '\0');
    EXPECT_TRUE(RC4Encrypt::rc4(key, reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()),
                                reinterpret_cast<unsigned char*>(output.data())));
    return output;
}

}  // namespace

TEST(RC4Encrypt, MatchesThePublishedVectors)
{
    struct Row {
        std::string key;
        std::string plain;
        std::string cipherHex;
    };
    // Hex text has two digits per byte, so the five bytes of "pedia" give ten digits.
    const std::vector<Row> rows = {
        { "Key", "Plaintext", "bbf316e8d940af0ad3" },
        { "Wiki", "pedia", "1021bf0420" },
        { "Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333" },
        // A 40-bit binary key: the keystream itself, from its first byte.
        { std::string("\x01\x02\x03\x04\x05"), std::string(16, '\0'), "b2396305f03dc027ccc3524a0a1118a8" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.plain);
        EXPECT_EQ(hexOf(rc4(row.key, row.plain)), row.cipherHex);
    }
}

TEST(RC4Encrypt, TextKeyIsUsedAsItsCharacterCodesAndEachMessageStartsAfresh)
{
    const std::string key = "7f3a9c0e5b1d2468";
    const std::string plain = "\x08\x01\x12\x02\x08\x02\x20\xca\xa4\xcd\x09";
    std::string once = rc4(key, plain);
    EXPECT_EQ(hexOf(once), "63ea9c803b5406e8ae80b7");
    EXPECT_EQ(rc4(key, plain), once) << "no state carries over between messages";
    // RC4 XORs the input with a keystream that depends only on the key, so a second pass cancels
    // the first.
    EXPECT_EQ(rc4(key, once), plain) << "deciphering is the same operation";
}

TEST(RC4Encrypt, WorksInPlace)
{
    std::string text = "in place";
    auto* bytes = reinterpret_cast<unsigned char*>(text.data());
    // Input and output are the same memory, so each byte must be read before it is overwritten.
    ASSERT_TRUE(RC4Encrypt::rc4("Key", bytes, static_cast<int>(text.size()), bytes));
    EXPECT_EQ(text, rc4("Key", "in place"));
}

TEST(RC4Encrypt, RefusesAnEmptyKeyOrANegativeLengthAndLeavesTheOutputAlone)
{
    unsigned char input[3] = { 1, 2, 3 };
    // The nines would reveal a write by a refused call. A zero length is not refused: it succeeds
    // with nothing to encipher.
    unsigned char output[3] = { 9, 9, 9 };
    EXPECT_FALSE(RC4Encrypt::rc4("", input, 3, output));
    EXPECT_FALSE(RC4Encrypt::rc4("Key", input, -1, output));
    EXPECT_EQ(output[0], 9);
    EXPECT_TRUE(RC4Encrypt::rc4("Key", input, 0, output));
}
