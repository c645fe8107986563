#pragma once

// The table of serialized examples: each row builds one message, and the
// test writes it and expects exactly the row's bytes, then reads those bytes
// back and expects the same message.
//
// A group of rows lives in its own source file next to this header:
//
//   const std::vector<HexExampleRow> kRows = {
//       hexRow<gateway_block>("ServerListOnly",
//           [](gateway_block& m) { m.set_type(gateway_block::MSG_SERVERLIST); },
//           "08 02"),
//   };
//   INSTANTIATE_TEST_SUITE_P(Gateway, HexExample, ::testing::ValuesIn(kRows));
//
// The row's name is what PrintTo shows, so CTest lists the row as
// "proto.Gateway/HexExample.<test>/ServerListOnly": keep names unique within
// one instantiation.

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

struct HexExampleRow {
    std::string name;  // letters and digits: it names the row in CTest
    std::function<std::unique_ptr<google::protobuf::Message>()> build;
    std::string hex;  // bytes as two-digit hex, spaces between: "08 01 12 00"
};

// A row whose message is a fresh M filled by `fill`.
template <class M, class Fill>
HexExampleRow hexRow(std::string name, Fill fill, std::string hex)
{
    auto build = [fill]() -> std::unique_ptr<google::protobuf::Message> {
        auto message = std::make_unique<M>();
        fill(*message);
        return message;
    };
    return {std::move(name), std::move(build), std::move(hex)};
}

class HexExample : public ::testing::TestWithParam<HexExampleRow> { };

void PrintTo(const HexExampleRow& row, std::ostream* out);

// "08 01" <-> "\x08\x01". fromHex ignores spaces and fails the current test
// on anything else that is not a pair of hex digits.
std::string fromHex(const std::string& hex);
std::string toHex(const std::string& bytes);
