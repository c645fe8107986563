/*
 * Checks MD5 against known digests, then that piecewise input matches one-shot hashing and that
 * reading a digest freezes it.
 */
#include "net/MD5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MD5, MatchesTheReferenceDigests)
{
    struct Row {
        std::string text;
        const char* digest;
    };
    // Padding needs one byte plus an 8-byte length, so 55 bytes just fit a 64-byte block, while 56
    // spill into a second.
    const std::vector<Row> rows = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
          "57edf4a22be3c955ac49da2e2107b67a" },
        // Around the padding's block boundary.
        { std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65" },
        { std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218" },
        { std::string(63, 'a'), "b06521f39153d618550606be297466d5" },
        { std::string(64, 'a'), "014842d480b571495a4a0363793f7367" },
        { std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("length " + std::to_string(row.text.size()));
        EXPECT_EQ(MD5::hexDigest(row.text), row.digest);
    }
}

TEST(MD5, GivesTheSameDigestWhetherFedAtOnceOrInPieces)
{
    std::string text;
    // As 7 is coprime to 256, 300 steps yield every byte value, including zero.
    for (int i = 0; i < 300; ++i)
        text.push_back(static_cast<char>(i * 7));
    MD5 pieces;
    // Pieces start at 0, 1, 4, 11, 26, 57, 120 and 247, so some straddle 64-byte blocks; substr
    // trims the last to 53 bytes.
    for (std::size_t at = 0, size = 1; at < text.size(); at += size, size = size * 2 + 1)
        pieces.update(text.substr(at, size));
    EXPECT_EQ(pieces.toString(), MD5::hexDigest(text));
}

TEST(MD5, DigestIsFinalOnceRead)
{
    MD5 digest("abc");
    std::string first = digest.toString();
    // Input arriving after toString() must not change the result.
    digest.update("more");
    EXPECT_EQ(digest.toString(), first);
    // First byte of the "abc" digest, 9001....
    EXPECT_EQ(digest.digest()[0], 0x90);
}
