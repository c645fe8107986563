#include "net/LoadingService.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

TEST(LoadingService, HeaderIsTheLengthInFourBigEndianBytes)
{
    struct Row {
        int n;
        std::vector<unsigned char> bytes;
    };
    const std::vector<Row> rows = {
        { 0, { 0x00, 0x00, 0x00, 0x00 } },
        { 11, { 0x00, 0x00, 0x00, 0x0b } },
        { 1300, { 0x00, 0x00, 0x05, 0x14 } },
        { 0x01020304, { 0x01, 0x02, 0x03, 0x04 } },
        { INT_MAX, { 0x7f, 0xff, 0xff, 0xff } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.n);
        std::vector<unsigned char> header(4, 0xee);
        LoadingService::encode_header(header.data(), row.n);
        EXPECT_EQ(header, row.bytes);
    }
}
