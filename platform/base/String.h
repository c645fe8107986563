#pragma once

#include "platform/base/Object.h"

#include <cstdint>
#include <string>

namespace plat {

// Text object kept in dictionaries and arrays: UTF-8 bytes, immutable once
// made, so one string can sit in several containers and a deep copy may share
// it.
//
// Conversions read the text the way the tables store numbers and flags (a
// JSON number becomes its text followed by a newline):
// - `intValue` reads leading digits like atoi ("12\n" -> 12, "" or "x" -> 0,
//   " -3" -> -3); a value beyond the int range clamps to INT_MIN or INT_MAX.
// - `floatValue` / `doubleValue` read a leading real like atof, without the
//   locale ("1.5\n" -> 1.5, "x" -> 0).
// - `boolValue` is false for "", "0" and "false" and for each of them
//   followed by one newline; any other text is true (case matters: "False" is
//   true, as is "0.0").
// `createWithFormat` sizes its result to the formatted text, so it never cuts
// a text (or a UTF-8 sequence) short.
class String : public Object {
public:
    static String* create(const char* text);  // null reads as ""
    static String* create(std::string text);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The decimal text of a number, as "%lld" writes it, without printf.
    static String* createWithNumber(std::int64_t number);

    [[nodiscard]] const std::string& getString() const { return m_text; }
    [[nodiscard]] const char* getCString() const { return m_text.c_str(); }
    // Length in bytes.
    [[nodiscard]] std::size_t length() const { return m_text.size(); }
    [[nodiscard]] bool empty() const { return m_text.empty(); }

    [[nodiscard]] int intValue() const;
    [[nodiscard]] float floatValue() const;
    [[nodiscard]] double doubleValue() const;
    [[nodiscard]] bool boolValue() const;

    // Byte-wise comparison like strcmp: negative, 0 or positive. Null reads as "".
    [[nodiscard]] int compare(const char* text) const;
    // True when `other` is a String with the same text.
    [[nodiscard]] bool isEqual(const Object* other) const;

private:
    explicit String(std::string text)
        : m_text(std::move(text))
    {
    }

    const std::string m_text;
};

}  // namespace plat
