#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Reading of the system's own text formats (the fight log, picture codes).
//
// Splitting follows one rule: every occurrence of the separator splits and
// empty pieces are dropped, so "##" splits like "#". The pieces are views into
// the text and live as long as it does.
//
// Numbers are read with a checked conversion: surrounding ASCII white space is
// allowed, then an optional sign and at least one decimal digit, and nothing
// else; the value must fit an int. Anything else is not a number, so a caller
// can reject the text instead of reading garbage or overflowing.
class FightLogText {
public:
    // The pieces of a text one after another, as split gives them, without
    // building a list.
    class Pieces {
    public:
        Pieces(std::string_view text, char separator)
            : m_rest(text)
            , m_separator(separator)
        {
        }
        // The next piece; false when none is left.
        bool next(std::string_view& piece);

    private:
        std::string_view m_rest;
        char m_separator;
    };

    [[nodiscard]] static std::vector<std::string_view> split(std::string_view text, char separator);

    // True and the value when `piece` is a whole decimal int; false (value
    // untouched) otherwise.
    [[nodiscard]] static bool readInt(std::string_view piece, int& value);

    // Splits `text` at `separator` and reads every piece as a number. False
    // (values cleared) when any piece is not a number.
    [[nodiscard]] static bool readInts(std::string_view text, char separator, std::vector<int>& values);

    // The same in one pass and without allocating: every piece must be a
    // number; the first `capacity` go to `values` and `count` is the number
    // of pieces. False (the contents of `values` and `count` unspecified)
    // when a piece is not a number.
    [[nodiscard]] static bool readInts(std::string_view text, char separator, int* values, std::size_t capacity,
                                       std::size_t& count);

    FightLogText() = delete;
};
