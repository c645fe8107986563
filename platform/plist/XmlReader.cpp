/*
 * Splits an XML document into start tags, end tags and runs of text, one for each call of next().
 * A single position moves forward through the borrowed document, and a stack of open element names
 * checks that tags match and limits the nesting. Comments, processing instructions and the DOCTYPE
 * are passed over, while entities and CDATA are decoded into the text around them. The first
 * failure is kept with its position, and later calls to next() just repeat the error.
 */
#include "platform/plist/XmlReader.h"

#include <algorithm>
#include <cstdint>

namespace plat {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNameStart(char c)
{
    // Any byte from 0x80 up is accepted, so names in UTF-8 pass without being decoded; only the
    // ASCII characters are checked.
    auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80;
}

bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

void appendUtf8(std::string& out, std::uint32_t codePoint)
{
    // Each continuation byte carries six bits below the marker 0x80. For example 0x20AC takes the
    // three-byte branch and gives E2 82 AC. readEntity has already limited the range, so four
    // bytes suffice.
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Appends `raw` with CR LF and lone CR turned into LF.
void appendNormalised(std::string& out, std::string_view raw)
{
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\r') {
            out += raw[i];
            continue;
        }
        out += '\n';
        // The LF of a CR LF pair is skipped because the CR has already produced the newline:
        // "a\r\nb\rc" becomes "a\nb\nc".
        if (i + 1 < raw.size() && raw[i + 1] == '\n')
            ++i;
    }
}

}  // namespace

// The document is only viewed, so its buffer must outlive the reader. The search for a NUL is made
// once here, and next() acts on the result.
XmlReader::XmlReader(std::string_view document, std::size_t maxDepth)
    : m_document(document)
    , m_maxDepth(maxDepth)
    , m_firstNul(document.find('\0'))
{
    // A UTF-8 byte order mark is three bytes long and would otherwise count as text outside the
    // root element.
    if (startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

std::size_t XmlReader::line() const
{
    // Counts the newlines from the start on each call, which suits its use in error messages.
    // After a failure the position is the one saved by fail().
    std::size_t end = std::min(m_failed ? m_errorPos : m_pos, m_document.size());
    return 1 + static_cast<std::size_t>(std::count(m_document.begin(), m_document.begin() + end, '\n'));
}

XmlReader::Token XmlReader::fail(std::string message)
{
    // Later failures keep the first message and position, so callers may pass an error up without
    // caring whether it was already reported.
    if (!m_failed) {
        m_failed = true;
        m_error = std::move(message);
        m_errorPos = m_pos;
    }
    return Token::Error;
}

bool XmlReader::startsWith(std::string_view prefix) const
{
    // The position is clamped because substr throws when it starts beyond the end.
    return m_document.substr(std::min(m_pos, m_document.size())).substr(0, prefix.size()) == prefix;
}

bool XmlReader::skipPast(std::string_view terminator)
{
    // When the terminator is not found the position stays put, so the error names the line where
    // the comment or instruction began.
    std::size_t found = m_document.find(terminator, m_pos);
    if (found == std::string_view::npos)
        return false;
    m_pos = found + terminator.size();
    return true;
}

void XmlReader::skipSpace()
{
    while (m_pos < m_document.size() && isSpace(m_document[m_pos]))
        ++m_pos;
}

bool XmlReader::skipDoctype()
{
    // Quoted literals may hold '>' and the internal subset '[...]' may hold
    // whole declarations: only a '>' outside both ends the DOCTYPE.
    int brackets = 0;
    // In <!DOCTYPE a [<!ENTITY b "x>y">]> the first '>' is hidden by the quotes and the second by
    // the bracket; the third ends it. The declarations are discarded, so an entity declared there
    // stays unknown to readEntity.
    char quote = 0;
    for (; m_pos < m_document.size(); ++m_pos) {
        char c = m_document[m_pos];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            // Held at zero, because a negative count from a stray ']' would keep a later '>' from
            // ending the DOCTYPE.
            brackets = std::max(0, brackets - 1);
        } else if (c == '>' && brackets == 0) {
            ++m_pos;
            return true;
        }
    }
    return false;
}

bool XmlReader::readCdata()
{
    std::size_t start = m_pos + 9;  // past "<![CDATA["
    std::size_t end = m_document.find("]]>", start);
    if (end == std::string_view::npos)
        return false;
    // Appended to the current text without decoding entities: "&amp;" inside CDATA stays five
    // characters.
    appendNormalised(m_text, m_document.substr(start, end - start));
    m_pos = end + 3;
    return true;
}

bool XmlReader::readEntity(std::string& out)
{
    // m_pos is at '&'. Entities are short: look for ';' in the next few bytes.
    std::size_t end = m_document.find(';', m_pos + 1);
    // The longest reference accepted below, "#x" and eight digits, puts ';' eleven bytes after
    // '&', so the limit of 12 cuts off no valid one.
    if (end == std::string_view::npos || end - m_pos > 12) {
        fail("'&' that starts no entity");
        return false;
    }
    std::string_view name = m_document.substr(m_pos + 1, end - m_pos - 1);
    if (name == "amp") {
        out += '&';
    } else if (name == "lt") {
        out += '<';
    } else if (name == "gt") {
        out += '>';
    } else if (name == "quot") {
        out += '"';
    } else if (name == "apos") {
        out += '\'';
    } else if (name.size() >= 2 && name[0] == '#') {
        bool hex = name[1] == 'x';
        std::string_view digits = name.substr(hex ? 2 : 1);
        // Eight hex digits fill exactly 32 bits, so the sum below cannot overflow.
        if (digits.empty() || digits.size() > 8) {
            fail("bad character reference &" + std::string(name) + ";");
            return false;
        }
        std::uint32_t codePoint = 0;
        for (char c : digits) {
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                digit = -1;
            if (digit < 0) {
                fail("bad character reference &" + std::string(name) + ";");
                return false;
            }
            // For "&#x41;" the digits give 4 and then 4 * 16 + 1 = 65, the letter A.
            codePoint = codePoint * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        }
        // Zero, values beyond the last Unicode code point and the surrogate range are refused, as
        // none of them is a character that UTF-8 may hold.
        if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            fail("character reference &" + std::string(name) + "; names no character");
            return false;
        }
        appendUtf8(out, codePoint);
    } else {
        fail("unknown entity &" + std::string(name) + ";");
        return false;
    }
    m_pos = end + 1;
    return true;
}

bool XmlReader::readName(std::string& out)
{
    // On failure neither the position nor `out` has changed.
    std::size_t start = m_pos;
    if (m_pos >= m_document.size() || !isNameStart(m_document[m_pos]))
        return false;
    while (m_pos < m_document.size() && isNameChar(m_document[m_pos]))
        ++m_pos;
    out.assign(m_document.substr(start, m_pos - start));
    return true;
}

XmlReader::Token XmlReader::readEndTag()
{
    m_pos += 2;  // past "</"
    std::string name;
    if (!readName(name))
        return fail("end tag without a name");
    skipSpace();
    if (m_pos >= m_document.size() || m_document[m_pos] != '>')
        return fail("unclosed end tag </" + name);
    // The stack must be tested for empty before its back is compared.
    if (m_open.empty())
        return fail("</" + name + "> closes nothing");
    if (m_open.back() != name)
        return fail("</" + name + "> closes <" + m_open.back() + ">");
    ++m_pos;
    m_open.pop_back();
    // From here on readTag refuses another element, while comments and white space may still
    // follow.
    if (m_open.empty())
        m_rootClosed = true;
    m_name = std::move(name);
    return Token::EndElement;
}

XmlReader::Token XmlReader::readTag()
{
    ++m_pos;  // past '<'
    std::string name;
    if (!readName(name))
        return fail("'<' that starts no tag");
    if (m_rootClosed)
        return fail("element <" + name + "> after the root element");
    // Tested before the push, so exactly m_maxDepth elements may be open at once.
    if (m_open.size() >= m_maxDepth)
        return fail("elements nested deeper than " + std::to_string(m_maxDepth) + " levels");
    m_attributes.clear();
    bool selfClosing = false;
    for (;;) {
        std::size_t before = m_pos;
        skipSpace();
        if (m_pos >= m_document.size())
            return fail("unclosed tag <" + name);
        char c = m_document[m_pos];
        if (c == '>') {
            ++m_pos;
            break;
        }
        if (c == '/') {
            if (!startsWith("/>"))
                return fail("stray '/' in tag <" + name + ">");
            m_pos += 2;
            selfClosing = true;
            break;
        }
        std::string attribute;
        // An unmoved position means that no white space came before the attribute, so <a
        // b="1"c="2"> fails at c.
        if (m_pos == before || !readName(attribute))
            return fail("bad attribute in tag <" + name + ">");
        skipSpace();
        if (m_pos >= m_document.size() || m_document[m_pos] != '=')
            return fail("attribute " + attribute + " without a value");
        ++m_pos;
        skipSpace();
        if (m_pos >= m_document.size() || (m_document[m_pos] != '"' && m_document[m_pos] != '\''))
            return fail("attribute " + attribute + " without a quoted value");
        char quote = m_document[m_pos++];
        std::string value;
        for (;;) {
            if (m_pos >= m_document.size())
                return fail("unclosed attribute value in tag <" + name + ">");
            char v = m_document[m_pos];
            if (v == quote) {
                ++m_pos;
                break;
            }
            if (v == '<')
                return fail("'<' in an attribute value");
            if (v == '&') {
                if (!readEntity(value))
                    return Token::Error;
                continue;
            }
            // Only the quote that opened the value can end it; the other kind is ordinary text, as
            // in "it's".
            std::size_t runEnd = m_document.find_first_of(std::string_view(quote == '"' ? "\"<&" : "'<&"), m_pos);
            if (runEnd == std::string_view::npos)
                runEnd = m_document.size();
            appendNormalised(value, m_document.substr(m_pos, runEnd - m_pos));
            m_pos = runEnd;
        }
        m_attributes.emplace_back(std::move(attribute), std::move(value));
    }
    m_rootSeen = true;
    m_open.push_back(name);
    // A self-closing tag is pushed like any other, and the next call of next() pops it as an end
    // tag. Callers thus see <dict/> just as they see <dict></dict>.
    m_pendingEnd = selfClosing;
    m_name = std::move(name);
    return Token::StartElement;
}

XmlReader::Token XmlReader::next()
{
    if (m_failed)
        return Token::Error;
    // Refused before anything is read: a key "a" and a key "a\0" would
    // otherwise be two keys here and one wherever the text is a C string.
    if (m_firstNul != std::string_view::npos) {
        // Moved to the NUL so that line() reports where it stands.
        m_pos = m_firstNul;
        return fail("NUL byte in the document");
    }
    // Answered before the text is cleared or anything more is read, since this end tag takes up no
    // characters of its own.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_name = m_open.back();
        m_open.pop_back();
        if (m_open.empty())
            m_rootClosed = true;
        return Token::EndElement;
    }
    // Text gathers across comments, instructions and CDATA until a tag comes, so "a<!-- x -->b" is
    // one token "ab".
    m_text.clear();
    for (;;) {
        if (m_pos >= m_document.size()) {
            // Reaching the end is a success only when each element is closed and a root was seen.
            // It consumes nothing, so further calls give the same token.
            if (!m_open.empty())
                return fail("unclosed <" + m_open.back() + ">");
            if (!m_rootSeen)
                return fail("no root element");
            return Token::EndOfDocument;
        }
        char c = m_document[m_pos];
        if (c == '<') {
            if (startsWith("<!--")) {
                if (!skipPast("-->"))
                    return fail("unclosed comment");
                continue;
            }
            if (startsWith("<?")) {
                if (!skipPast("?>"))
                    return fail("unclosed processing instruction");
                continue;
            }
            if (startsWith("<![CDATA[")) {
                if (m_open.empty())
                    return fail("CDATA outside the root element");
                if (!readCdata())
                    return fail("unclosed CDATA section");
                continue;
            }
            if (startsWith("<!DOCTYPE")) {
                if (m_rootSeen)
                    return fail("DOCTYPE after the root element started");
                if (!skipDoctype())
                    return fail("unclosed DOCTYPE");
                continue;
            }
            if (startsWith("<!"))
                return fail("unknown markup declaration");
            // A tag: hand out the text before it first.
            if (!m_text.empty())
                return Token::Text;
            // When text was handed out instead, the position stayed at '<', and the next call
            // comes here with the text cleared.
            return startsWith("</") ? readEndTag() : readTag();
        }
        // Outside the root only white space may stand. An entity there fails as well, because '&'
        // is tested further down.
        if (m_open.empty()) {
            if (!isSpace(c))
                return fail("text outside the root element");
            ++m_pos;
            continue;
        }
        if (c == '&') {
            if (!readEntity(m_text))
                return Token::Error;
            continue;
        }
        std::size_t runEnd = m_document.find_first_of("<&", m_pos);
        if (runEnd == std::string_view::npos)
            runEnd = m_document.size();
        appendNormalised(m_text, m_document.substr(m_pos, runEnd - m_pos));
        m_pos = runEnd;
    }
}

}  // namespace plat
