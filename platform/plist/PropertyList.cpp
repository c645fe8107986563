/*
 * Converts between XML property lists and object trees. For reading, the document goes as one
 * buffer to a builder, which pulls tokens from XmlReader and hangs each value on the innermost
 * open container, or makes it the root. For writing, a recursive walk appends to one string, which
 * reaches a file only once it is complete. The first failure in either direction ends the work,
 * and the partial result is dropped; the typed readers then put an empty container in place of the
 * null.
 */
#include "platform/plist/PropertyList.h"

#include "platform/base/Array.h"
#include "platform/base/Bool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Float.h"
#include "platform/base/Integer.h"
#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/base/String.h"
#include "platform/plist/XmlReader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace plat {

namespace {

bool isBlank(std::string_view text)
{
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

// Data text is usually wrapped and indented to suit its place in the document; dropping the white
// space makes the stored text independent of that layout.
std::string withoutSpace(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            out += c;
    }
    return out;
}

bool readWholeFile(const std::string& path, std::string& out)
{
    // Binary mode passes the bytes on unchanged, leaving line endings to XmlReader. An empty file
    // counts as read here, since only the output stream notes that nothing was copied; the reader
    // then reports the absent root element.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream contents;
    contents << file.rdbuf();
    if (file.bad())
        return false;
    out = contents.str();
    return true;
}

// Builds the object tree from the reader's tokens with an explicit stack, so
// the depth of the document costs no native stack.
class Builder {
public:
    // The document and the source name are borrowed, not copied, so both must outlive the builder.
    Builder(std::string_view xml, const std::string& sourceName)
        : m_reader(xml, PropertyList::kMaxDepth)
        , m_source(sourceName)
    {
    }

    Object* build();

private:
    // One open container: exactly one of the two pointers is set. `hasKey` is kept apart from
    // `key` because an empty <key> is a valid key.
    struct Level {
        Dictionary* dictionary = nullptr;
        Array* array = nullptr;
        std::string key;
        bool hasKey = false;
    };

    bool fail(const std::string& message);
    bool readLeafText(const std::string& element, std::string& text);
    bool attach(Object* value);
    Object* makeLeaf(const std::string& element, const std::string& text);

    XmlReader m_reader;
    const std::string& m_source;
    RefPtr<Object> m_root;
    std::vector<Level> m_levels;
    bool m_failed = false;
};

// Logs the first failure only, so a read that fails several calls deep still gives one line. The
// false return lets callers fail and leave in one statement.
bool Builder::fail(const std::string& message)
{
    if (!m_failed) {
        m_failed = true;
        log("plist %s: line %zu: %s", m_source.c_str(), m_reader.line(), message.c_str());
    }
    return false;
}

// Consumes everything up to the leaf's own end tag, so build() never sees that tag. An empty
// element gives no Text token and leaves `text` empty. The element name is passed in because the
// reader's current name is already that of the nested tag when one turns up.
bool Builder::readLeafText(const std::string& element, std::string& text)
{
    for (;;) {
        switch (m_reader.next()) {
        case XmlReader::Token::Text:
            text += m_reader.text();
            break;
        case XmlReader::Token::EndElement:
            return true;
        case XmlReader::Token::StartElement:
            return fail("<" + m_reader.name() + "> inside <" + element + ">");
        case XmlReader::Token::EndOfDocument:
        case XmlReader::Token::Error:
            return fail(m_reader.errorMessage());
        }
    }
}

bool Builder::attach(Object* value)
{
    // With no container open the value is the root, and there can be one: a second value beside it
    // inside <plist> fails here.
    if (m_levels.empty()) {
        if (m_root)
            return fail("more than one root value");
        m_root = value;
        return true;
    }
    Level& level = m_levels.back();
    if (level.dictionary) {
        if (!level.hasKey)
            return fail("value without a <key> in <dict>");
        level.dictionary->setObject(value, level.key);
        // The key is used up, so the next value in this dictionary needs a <key> of its own.
        level.hasKey = false;
    } else {
        level.array->addObject(value);
    }
    return true;
}

// Null means that the failure has already been logged, so the caller just gives up.
Object* Builder::makeLeaf(const std::string& element, const std::string& text)
{
    if (element == "string" || element == "date")
        return String::create(text);
    if (element == "data")
        return String::create(withoutSpace(text));
    if (element == "integer")
        return Integer::create(readLeadingInteger(text));
    if (element == "real")
        return Float::create(readLeadingReal(text));
    if (element == "true" || element == "false") {
        if (!isBlank(text)) {
            fail("text inside <" + element + ">");
            return nullptr;
        }
        return Bool::create(element == "true");
    }
    fail("unknown element <" + element + ">");
    return nullptr;
}

// Start tags drive the loop: <plist> is only noted, <key> is stored on the open level, containers
// push a level, and any other element is read whole as a leaf. Attributes are ignored.
Object* Builder::build()
{
    bool plistSeen = false;
    for (;;) {
        XmlReader::Token token = m_reader.next();
        if (token == XmlReader::Token::Error) {
            fail(m_reader.errorMessage());
            return nullptr;
        }
        if (token == XmlReader::Token::EndOfDocument)
            break;
        if (token == XmlReader::Token::Text) {
            if (!isBlank(m_reader.text())) {
                fail("text between values");
                return nullptr;
            }
            continue;
        }
        // Copied because readLeafText moves the reader on, while the name is still needed for the
        // messages and for makeLeaf.
        const std::string name = m_reader.name();
        if (token == XmlReader::Token::EndElement) {
            // The reader has matched the tags; only containers end here.
            if (name == "dict" || name == "array") {
                // A level is open here, because the reader has matched this end tag to a start tag
                // that pushed one. For an array `hasKey` is false throughout.
                if (m_levels.back().hasKey) {
                    fail("<key> without a value in <dict>");
                    return nullptr;
                }
                m_levels.pop_back();
            }
            continue;
        }
        if (name == "plist") {
            // <plist> pushes no level, so the value inside it still arrives as the root. It may
            // appear once, outside any container and before any value.
            if (plistSeen || !m_levels.empty() || m_root) {
                fail("misplaced <plist>");
                return nullptr;
            }
            plistSeen = true;
            continue;
        }
        if (name == "key") {
            if (m_levels.empty() || !m_levels.back().dictionary) {
                fail("<key> outside a <dict>");
                return nullptr;
            }
            if (m_levels.back().hasKey) {
                fail("<key> after a <key>");
                return nullptr;
            }
            std::string key;
            if (!readLeafText(name, key))
                return nullptr;
            m_levels.back().key = std::move(key);
            m_levels.back().hasKey = true;
            continue;
        }
        if (name == "dict" || name == "array") {
            Level level;
            Object* container;
            if (name == "dict")
                container = level.dictionary = Dictionary::create();
            else
                container = level.array = Array::create();
            // Attached before its level is pushed, while the back of the stack is still the
            // parent; the other order would put the container into itself.
            if (!attach(container))
                return nullptr;
            m_levels.push_back(std::move(level));
            continue;
        }
        std::string text;
        if (!readLeafText(name, text))
            return nullptr;
        Object* leaf = makeLeaf(name, text);
        if (!leaf || !attach(leaf))
            return nullptr;
    }
    if (!m_root) {
        fail("no value in the document");
        return nullptr;
    }
    // The builder's own reference ends with the builder; after that the autorelease pool keeps the
    // tree alive until the caller retains it.
    return m_root.get();
}

// ---------------------------------------------------------------------------
// Writer

void appendEscaped(std::string& out, const std::string& text)
{
    // A carriage return is written as "&#13;", because the reader turns a raw one into a newline
    // but leaves a character reference as it is. Bytes are compared unsigned, so those of
    // multi-byte UTF-8 characters are not taken for control characters. Quotes need no escape in
    // element text.
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (u < 0x20 && c != '\t' && c != '\n')
            out += "&#" + std::to_string(u) + ";";
        else
            out += c;
    }
}

std::string realText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "+infinity" : "-infinity";
    // Without a precision to_chars gives the shortest text that reads back to the same double, so
    // 0.1 becomes "0.1" and not a long expansion. At most 24 characters are needed.
    char buffer[64];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

class Writer {
public:
    bool write(const Object* root)
    {
        m_out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                "<plist version=\"1.0\">\n";
        // An unknown object inside a container is skipped, but at the root nothing would be left
        // to write, so the call fails. A null root fails the same way.
        if (!isWritable(root)) {
            log("plist write: the root is not a property list value");
            return false;
        }
        if (!writeValue(root, 0))
            return false;
        m_out += "</plist>\n";
        if (m_skipped > 0)
            log("plist write: %zu objects of unknown kinds left out", m_skipped);
        return true;
    }

    std::string& output() { return m_out; }

private:
    // Must name the same kinds as the branches of writeValue: a kind accepted here without a
    // branch there would leave a <key> with no value.
    static bool isWritable(const Object* object)
    {
        return dynamic_cast<const Dictionary*>(object) || dynamic_cast<const Array*>(object)
            || dynamic_cast<const String*>(object) || dynamic_cast<const Integer*>(object)
            || dynamic_cast<const Float*>(object) || dynamic_cast<const Bool*>(object);
    }

    void indent(std::size_t level) { m_out.append(level, '\t'); }

    static bool fitsXml(const std::string& text)
    {
        // Escaping is no way out, since the reader rejects "&#0;" as well.
        if (text.find('\0') == std::string::npos)
            return true;
        log("plist write: a key or text holds a NUL byte");
        return false;
    }

    // level 0 is the root value, written at element depth 2 (inside <plist>).
    bool writeValue(const Object* object, std::size_t level)
    {
        // Keeps the output within what the reader accepts. With kMaxDepth 256 the deepest level
        // written is 254, since 254 + 2 is 256; level 255 fails. It also ends the recursion when a
        // container holds itself.
        if (level + 2 > PropertyList::kMaxDepth) {
            log("plist write: values nested deeper than %zu levels", PropertyList::kMaxDepth - 1);
            return false;
        }
        indent(level);
        if (const auto* dictionary = dynamic_cast<const Dictionary*>(object)) {
            if (dictionary->empty()) {
                m_out += "<dict/>\n";
                return true;
            }
            m_out += "<dict>\n";
            for (const Dictionary::Entry& entry : *dictionary) {
                // Tested before the key is written, so that key and value are left out together.
                if (!isWritable(entry.object)) {
                    ++m_skipped;
                    continue;
                }
                if (!fitsXml(entry.key))
                    return false;
                indent(level + 1);
                m_out += "<key>";
                appendEscaped(m_out, entry.key);
                m_out += "</key>\n";
                if (!writeValue(entry.object, level + 1))
                    return false;
            }
            indent(level);
            m_out += "</dict>\n";
        } else if (const auto* array = dynamic_cast<const Array*>(object)) {
            if (array->empty()) {
                m_out += "<array/>\n";
                return true;
            }
            m_out += "<array>\n";
            for (const Object* element : *array) {
                if (!isWritable(element)) {
                    ++m_skipped;
                    continue;
                }
                if (!writeValue(element, level + 1))
                    return false;
            }
            indent(level);
            m_out += "</array>\n";
        } else if (const auto* string = dynamic_cast<const String*>(object)) {
            if (!fitsXml(string->getString()))
                return false;
            m_out += "<string>";
            appendEscaped(m_out, string->getString());
            m_out += "</string>\n";
        } else if (const auto* integer = dynamic_cast<const Integer*>(object)) {
            m_out += "<integer>" + std::to_string(integer->getValue()) + "</integer>\n";
        } else if (const auto* real = dynamic_cast<const Float*>(object)) {
            m_out += "<real>" + realText(real->getValue()) + "</real>\n";
        } else if (const auto* flag = dynamic_cast<const Bool*>(object)) {
            m_out += flag->getValue() ? "<true/>\n" : "<false/>\n";
        }
        return true;
    }

    std::string m_out;
    std::size_t m_skipped = 0;
};

}  // namespace

Object* PropertyList::readData(std::string_view xml, const std::string& sourceName)
{
    Builder builder(xml, sourceName);
    return builder.build();
}

Object* PropertyList::readFile(const std::string& path)
{
    std::string contents;
    if (!readWholeFile(path, contents)) {
        log("plist %s: cannot read the file", path.c_str());
        return nullptr;
    }
    return readData(contents, path);
}

namespace {

// A null root has been logged by the read that failed, so only a root of another kind adds a line
// here. Either way the caller gets a container and never null.
template <class T>
T* asContainer(Object* root, const std::string& sourceName, const char* kind)
{
    if (auto* container = dynamic_cast<T*>(root))
        return container;
    if (root)
        log("plist %s: the root is not %s", sourceName.c_str(), kind);
    return T::create();
}

}  // namespace

Dictionary* PropertyList::dictionaryFromData(std::string_view xml, const std::string& sourceName)
{
    return asContainer<Dictionary>(readData(xml, sourceName), sourceName, "a dictionary");
}

Dictionary* PropertyList::dictionaryFromFile(const std::string& path)
{
    return asContainer<Dictionary>(readFile(path), path, "a dictionary");
}

Array* PropertyList::arrayFromData(std::string_view xml, const std::string& sourceName)
{
    return asContainer<Array>(readData(xml, sourceName), sourceName, "an array");
}

Array* PropertyList::arrayFromFile(const std::string& path)
{
    return asContainer<Array>(readFile(path), path, "an array");
}

std::string PropertyList::write(const Object* root)
{
    Writer writer;
    if (!writer.write(root))
        return std::string();
    return std::move(writer.output());
}

bool PropertyList::writeFile(const Object* root, const std::string& path)
{
    std::string document = write(root);
    // A successful document holds at least the XML header, so empty can only mean failure. Testing
    // this before the file is opened matters: opening truncates it, and a failed conversion must
    // leave the old contents alone.
    if (document.empty())
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(document.data(), static_cast<std::streamsize>(document.size()));
    // Closing flushes the buffered bytes, so an error such as a full disk may show only now; the
    // stream is therefore tested after it.
    if (file)
        file.close();
    if (!file) {
        log("plist %s: cannot write the file", path.c_str());
        return false;
    }
    return true;
}

}  // namespace plat
