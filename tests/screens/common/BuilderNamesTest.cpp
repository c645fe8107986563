/*
 * Keeps the table of builder names in step with LoadingService's header and with the requests the
 * client sends. The first test reads the header as text and compares the names found there with
 * the table in both directions, so a builder added or removed on one side shows up. The second
 * builds the whole request catalogue and checks that each shape the table names occurs in it.
 */
#include "support/BuilderNames.h"
#include "support/RequestCatalogue.h"
#include "tools/testserver/RequestShape.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// Every builder LoadingService declares, read from its header.
std::set<std::string> declaredBuilders()
{
    // A file that cannot be opened leaves the text empty; the count asserted by the first test
    // catches that, since an empty set would pass much of the comparison.
    std::ifstream header(std::string(GW_SOURCE_DIR) + "/net/LoadingService.h");
    std::stringstream text;
    text << header.rdbuf();
    const std::string source = text.str();
    std::set<std::string> names;
    const std::string declaration = "static void ";
    const auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = source.find(declaration); at != std::string::npos; at = source.find(declaration, at + 1)) {
        std::size_t end = at + declaration.size();
        while (end < source.size() && isNameChar(source[end]))
            ++end;
        const std::string name = source.substr(at + declaration.size(), end - at - declaration.size());
        // A name not directly followed by "(" is no function declaration.
        if (end >= source.size() || source[end] != '(')
            continue;
        // LoadingService's other static functions are told apart by their names alone. A builder
        // with a new kind of prefix is missed until the prefix is added here.
        for (const char* prefix : { "Request", "request", "Login", "Register", "Loading", "Accept", "Reject", "Add", "Del" })
            if (name.rfind(prefix, 0) == 0)
                names.insert(name);
    }
    return names;
}

TEST(BuilderNames, EveryBuilderOfLoadingServiceHasAName)
{
    const std::set<std::string> declared = declaredBuilders();
    ASSERT_GT(declared.size(), 60u) << "the header was not read";
    std::set<std::string> named;
    for (const auto& [shape, builder] : builder_names::byShape())
        named.insert(builder);
    // Builders that share a shape cannot each have an entry by shape, so they name the builder
    // they resemble, which must be in the table.
    for (const auto& [builder, same] : builder_names::sameShapeAs()) {
        EXPECT_TRUE(named.count(same)) << builder << " has the shape of " << same << ", which the table lacks";
        named.insert(builder);
    }
    for (const std::string& builder : declared)
        EXPECT_TRUE(named.count(builder)) << "LoadingService::" << builder << " has no shape in support/BuilderNames";
    for (const std::string& builder : named)
        EXPECT_TRUE(declared.count(builder)) << builder << " is named but LoadingService declares no such builder";
}

TEST(BuilderNames, EveryShapeNamedIsOneTheClientSends)
{
    std::set<std::string> sent;
    for (const catalogue::Entry& entry : catalogue::everyRequest(catalogue::Ids {}))
        sent.insert(testserver::describeRequest(entry.request).name);
    for (const auto& [shape, builder] : builder_names::byShape())
        EXPECT_TRUE(sent.count(shape)) << shape << " (" << builder << ") is no request shape the client sends";
    EXPECT_EQ(builder_names::builderOf("boss_enter"), "RequestForBossList");
    // A shape without an entry comes back unchanged.
    EXPECT_EQ(builder_names::builderOf("friend_result_cancel"), "friend_result_cancel");
}

}  // namespace
