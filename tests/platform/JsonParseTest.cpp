/*
 * Checks how plat::parseJson reports success and failure through three results at once: the
 * returned flag, the error text and the root value. Most cases run in both dialects, since some
 * texts are readable in one and refused in the other. The nesting cases are derived from
 * plat::kJsonMaxDepth, so they move with that limit.
 */
#include "platform/base/JsonParse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::JsonDialect;

// `depth` arrays, one inside the other.
std::string nestedArrays(unsigned depth)
{
    // A depth of 2 gives "[[]]"; the innermost array is empty.
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonParse, ReadsAnObjectInEitherDialect)
{
    for (JsonDialect dialect : { JsonDialect::Lenient, JsonDialect::Strict }) {
        SCOPED_TRACE(dialect == JsonDialect::Strict ? "strict" : "lenient");
        Json::Value root;
        // Starts non-empty, so the check below shows that a successful parse clears an old error.
        std::string error = "left over";
        ASSERT_TRUE(plat::parseJson(R"({"a": [1, {"b": "c"}], "d": true})", root, error, dialect));
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(root["a"][1]["b"].asString(), "c");
        EXPECT_TRUE(root["d"].asBool());
    }
}

// Hostile or damaged texts fail with a reason and a null root; none of them
// may throw (jsoncpp throws past its stack limit). The last rows read only
// in the lenient dialect.
TEST(JsonParse, BadTextFailsWithAReasonInsteadOfThrowing)
{
    struct Row {
        const char* what;
        std::string text;
        // Speaks for the lenient dialect only; strict has to refuse every row.
        bool lenientReads;
    };
    const std::vector<Row> rows = {
        { "empty", "", false },
        { "cut short", R"({"a": [1, 2)", false },
        { "a thousand arrays in a member", "{\"a\":" + std::string(1000, '['), false },
        { "a thousand closed arrays", nestedArrays(1000), false },
        { "a thousand objects", [] {
              std::string text;
              // Each level needs its own member name, so this text is built in a loop: two levels
              // would read {"a":{"a":1}}.
              for (int i = 0; i < 1000; ++i)
                  text += "{\"a\":";
              return text + "1" + std::string(1000, '}');
          }(),
          false },
        { "one level past the limit", nestedArrays(plat::kJsonMaxDepth + 1), false },
        { "a number as the root", "12", true },
        { "text after the root", "{\"a\": 1} tail", true },
        { "a repeated member", R"({"a": 1, "a": 2})", true },
    };
    for (const Row& row : rows) {
        for (JsonDialect dialect : { JsonDialect::Lenient, JsonDialect::Strict }) {
            SCOPED_TRACE(std::string(row.what) + (dialect == JsonDialect::Strict ? ", strict" : ", lenient"));
            Json::Value root;
            std::string error;
            bool parsed = false;
            // Assigning inside the macro keeps the result for the checks below; after a throw,
            // parsed would still be false.
            EXPECT_NO_THROW(parsed = plat::parseJson(row.text, root, error, dialect));
            if (dialect == JsonDialect::Lenient && row.lenientReads) {
                EXPECT_TRUE(parsed) << error;
                continue;
            }
            EXPECT_FALSE(parsed);
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(root.isNull());
        }
    }
}

TEST(JsonParse, NestingUpToTheLimitIsRead)
{
    Json::Value root;
    std::string error;
    // Together with the row one level deeper above, this pins the limit exactly.
    ASSERT_TRUE(plat::parseJson(nestedArrays(plat::kJsonMaxDepth), root, error)) << error;
    EXPECT_TRUE(root.isArray());
}

}  // namespace
