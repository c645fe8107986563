/*
 * Feeds JSON text to the game's own converter, so that tests get tables built the way the game
 * builds them.
 */
#include "support/JsonTable.h"

#include "Classes/utility/UnzipFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace testing_support {

plat::Dictionary* tableFromJson(const std::string& json)
{
    // One byte more than the text, for the terminating zero: "{}" takes three bytes.
    auto buffer = std::make_unique<unsigned char[]>(json.size() + 1);
    std::memcpy(buffer.get(), json.data(), json.size() + 1);
    plat::Dictionary* dict = UnzipFile::JsonToDict(std::move(buffer));
    EXPECT_NE(dict, nullptr) << json;
    return dict;
}

}  // namespace testing_support
