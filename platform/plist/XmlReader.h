#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// A small pull parser for the XML that property lists are written in.
//
// `next` walks the document one token at a time: the start of an element
// (with its attributes), text, the end of an element, then the end of the
// document -- or an error, after which it keeps answering Error. A
// self-closing element (<true/>) gives a start and an end.
//
// What it reads:
// - the XML declaration and other processing instructions, comments and one
//   DOCTYPE before the root element (an internal subset in brackets is
//   skipped, not read) are skipped; a UTF-8 byte order mark is skipped;
// - the entities &amp; &lt; &gt; &quot; &apos; and numeric &#N; / &#xH; in
//   text and attribute values, numeric ones written out as UTF-8; a numeric
//   entity must name a code point from 1 to 0x10FFFF outside the surrogates
//   (control characters are let through, so texts with them round-trip);
// - CDATA sections, as text;
// - line ends: CR LF and a lone CR read as LF, as XML requires.
// Text is returned in one piece per run between tags (comments inside it do
// not split it). Bytes are passed through as they are: the document is taken
// to be UTF-8 and nothing here cuts a multi-byte sequence.
//
// What it rejects (an Error with a message and a line number): a NUL byte
// anywhere (XML allows none, and texts read here end up as C strings), an
// unknown entity or a bare '&', mismatched or unclosed tags, text or a second element
// outside the root, a missing root, and elements nested deeper than the depth
// limit given at construction, which bounds the work and the memory that a
// hostile document can ask for.
class XmlReader {
public:
    enum class Token { StartElement, EndElement, Text, EndOfDocument, Error };
    using Attribute = std::pair<std::string, std::string>;

    explicit XmlReader(std::string_view document, std::size_t maxDepth = 256);

    Token next();

    // Name of the element just started or ended.
    [[nodiscard]] const std::string& name() const { return m_name; }
    // Attributes of the element just started, in document order.
    [[nodiscard]] const std::vector<Attribute>& attributes() const { return m_attributes; }
    // The decoded text of a Text token.
    [[nodiscard]] const std::string& text() const { return m_text; }
    // Number of elements open after the current token.
    [[nodiscard]] std::size_t depth() const { return m_open.size(); }

    [[nodiscard]] const std::string& errorMessage() const { return m_error; }
    // Line (from 1) of the error, or of the reader's position when no error.
    [[nodiscard]] std::size_t line() const;

private:
    Token fail(std::string message);
    bool startsWith(std::string_view prefix) const;
    bool skipPast(std::string_view terminator);
    bool skipDoctype();
    bool readCdata();
    bool readEntity(std::string& out);
    bool readName(std::string& out);
    Token readTag();
    Token readEndTag();
    void skipSpace();

    std::string_view m_document;
    std::size_t m_pos = 0;
    std::size_t m_maxDepth;
    std::vector<std::string> m_open;
    std::string m_name;
    std::string m_text;
    std::vector<Attribute> m_attributes;
    std::string m_error;
    std::size_t m_errorPos = 0;
    std::size_t m_firstNul;
    bool m_failed = false;
    bool m_pendingEnd = false;
    bool m_rootSeen = false;
    bool m_rootClosed = false;
};

}  // namespace plat
