#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

class Array;
class Dictionary;
class Object;

// Reads and writes XML property lists as containers.
//
// Element to object: <dict> Dictionary (keys in document order; a repeated
// key keeps its first place and takes the last value), <array> Array,
// <string> String, <integer> Integer, <real> Float, <true/> and <false/>
// Bool; <date> and <data> are kept as Strings of their text (data without its
// white space, not decoded). <integer> and <real> read their text like the
// string conversions: leading number, 0 when there is none. <real> also takes
// "nan" and "+infinity" / "-infinity". The root may be wrapped in <plist> or
// be a value element itself; the reader returns the root value.
//
// Failure: a missing file, an XML fault (see XmlReader), an unknown element,
// a <key> without a value (or a value without a <key>) in a dict, text
// between values, a NUL byte, or nesting deeper than kMaxDepth elements (the <plist>
// element counts) makes the whole read fail with one log line naming the
// source and the line: the `read...` functions give null, the typed
// `...From...` functions an empty container (also when the root is of the
// other kind), so that string tables missing a file show no text rather than
// crash. Results are handed to the autorelease pool.
//
// Files are read as plain paths; resolving a resource name to a path is the
// caller's business.
//
// Writer: the same XML, tab-indented, with the XML declaration and the plist
// DOCTYPE. Dictionary, Array, String, Integer, Float and Bool are written;
// any other object (and its key) is left out with one log line per write.
// Texts are escaped (& < > and control characters other than tab and
// newline as character references), so that write -> read gives back the
// same values. A key or text holding a NUL byte cannot be written (XML has
// no way to hold one): the write fails with one log line. Reals are written in the
// shortest form that reads back to the same double. `writeFile` writes the
// file in place; atomic replacement is the caller's (write a temporary file
// and rename it).
class PropertyList {
public:
    static constexpr std::size_t kMaxDepth = 256;

    [[nodiscard]] static Object* readData(std::string_view xml, const std::string& sourceName = "(buffer)");
    [[nodiscard]] static Object* readFile(const std::string& path);

    [[nodiscard]] static Dictionary* dictionaryFromData(std::string_view xml,
                                                        const std::string& sourceName = "(buffer)");
    [[nodiscard]] static Dictionary* dictionaryFromFile(const std::string& path);
    [[nodiscard]] static Array* arrayFromData(std::string_view xml, const std::string& sourceName = "(buffer)");
    [[nodiscard]] static Array* arrayFromFile(const std::string& path);

    // The document for root, or "" (one log line) when root is null, is not
    // a value the writer knows, or nests deeper than the reader would read.
    [[nodiscard]] static std::string write(const Object* root);
    // Whether the whole document was written.
    static bool writeFile(const Object* root, const std::string& path);
};

}  // namespace plat
