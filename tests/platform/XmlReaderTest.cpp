/*
 * Runs XmlReader over literal documents and checks the tokens, attributes, depth, line number and
 * error messages that come back. Five of the tests go through tokensOf, which pulls next() until
 * the reader answers EndOfDocument or Error and turns the stream into strings that one assertion
 * can compare. The other three hold a reader themselves, because they look at what those strings
 * leave out: attributes, the line, or the answer after an error. name(), text() and errorMessage()
 * are read right after the token they describe, before next() moves on.
 */
#include "platform/plist/XmlReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::XmlReader;
using Token = XmlReader::Token;
using namespace std::string_literals;

// The tokens of a document as text: "<a>", "</a>", "'text'", "end" or
// "error: message".
std::vector<std::string> tokensOf(std::string_view document, std::size_t maxDepth = 256)
{
    XmlReader reader(document, maxDepth);
    std::vector<std::string> out;
    // The loop has no bound of its own and relies on the reader reaching an end or an error. The
    // list therefore always has a last entry, and that entry tells how the document ended.
    for (;;) {
        switch (reader.next()) {
        case Token::StartElement:
            out.push_back("<" + reader.name() + ">");
            break;
        case Token::EndElement:
            out.push_back("</" + reader.name() + ">");
            break;
        case Token::Text:
            out.push_back("'" + reader.text() + "'");
            break;
        case Token::EndOfDocument:
            out.push_back("end");
            return out;
        case Token::Error:
            out.push_back("error: " + reader.errorMessage());
            return out;
        }
    }
}

using Tokens = std::vector<std::string>;

TEST(XmlReader, SkipsTheDeclarationDoctypeCommentsAndInstructions)
{
    // The DOCTYPE hides a > in its quoted system id and a ]> in an entity value, so a scan that
    // stopped at the first > would take the rest for text. The comment inside element b must not
    // split the text: t and u arrive as one token. The self-closed c still yields a start and an
    // end.
    const char* document = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x>y.dtd\" [ <!ENTITY e \"]>\"> ]>\n"
                           "<!-- before -->\n"
                           "<a><?pi x?><b>t<!-- inside -->u</b><c/></a>\n"
                           "<!-- after -->\n";
    EXPECT_EQ(tokensOf(document), (Tokens { "<a>", "<b>", "'tu'", "</b>", "<c>", "</c>", "</a>", "end" }));
}

TEST(XmlReader, DecodesEntitiesCdataAndLineEnds)
{
    // Covers the five predefined entities, then decimal 65 (A), hex 42 (B), and two references
    // that need three and four UTF-8 bytes.
    EXPECT_EQ(tokensOf("<s>&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#x4E2D;&#x1F600;</s>"),
              (Tokens { "<s>", "'&<>\"'AB\xE4\xB8\xAD\xF0\x9F\x98\x80'", "</s>", "end" }));
    // Markup and entities inside CDATA stay literal, and the section joins the text on both sides
    // into one token.
    EXPECT_EQ(tokensOf("<s>a<![CDATA[<b>&amp;]]>c</s>"), (Tokens { "<s>", "'a<b>&amp;c'", "</s>", "end" }));
    // CR LF and a lone CR both become one LF, as XML requires.
    EXPECT_EQ(tokensOf("<s>a\r\nb\rc\n</s>"), (Tokens { "<s>", "'a\nb\nc\n'", "</s>", "end" }));
    // A CR written as a character reference is data, so line-end conversion must leave it alone.
    EXPECT_EQ(tokensOf("<s>&#13;</s>"), (Tokens { "<s>", "'\r'", "</s>", "end" }));
}

TEST(XmlReader, PassesUtf8Through)
{
    EXPECT_EQ(tokensOf("<s>\xE4\xB8\xAD\xE6\x96\x87</s>"), (Tokens { "<s>", "'\xE4\xB8\xAD\xE6\x96\x87'", "</s>", "end" }));
}

TEST(XmlReader, ReadsAttributes)
{
    // Mixes both quote styles, an entity in a value and a space before the closing >.
    XmlReader reader("<plist version=\"1.0\" other='a&amp;b' >x</plist>");
    ASSERT_EQ(reader.next(), Token::StartElement);
    ASSERT_EQ(reader.attributes().size(), 2u);
    EXPECT_EQ(reader.attributes()[0], (XmlReader::Attribute { "version", "1.0" }));
    EXPECT_EQ(reader.attributes()[1], (XmlReader::Attribute { "other", "a&b" }));
    // The element just opened already counts, so the root is at depth 1.
    EXPECT_EQ(reader.depth(), 1u);
}

TEST(XmlReader, RejectsMalformedDocuments)
{
    struct Row {
        const char* name;
        // A std::string because the last three documents contain a NUL byte: the s suffix keeps
        // the literal's full length, where a plain const char* would end at the NUL.
        std::string document;
        const char* message;  // part of the error message
    };
    const std::vector<Row> rows = {
        { "empty", "", "no root element" },
        { "only a comment", "<!-- x -->", "no root element" },
        { "text at the top", "hello", "outside the root" },
        { "unclosed element", "<a><b></b>", "unclosed <a>" },
        { "crossed tags", "<a><b></a></b>", "</a> closes <b>" },
        { "stray end tag", "</a>", "closes nothing" },
        { "second root", "<a/><b/>", "after the root" },
        { "text after the root", "<a/>x", "outside the root" },
        { "unknown entity", "<a>&nbsp;</a>", "unknown entity" },
        { "bare ampersand", "<a>fish & chips</a>", "starts no entity" },
        { "zero reference", "<a>&#0;</a>", "names no character" },
        { "surrogate reference", "<a>&#xD800;</a>", "names no character" },
        { "huge reference", "<a>&#x110000;</a>", "names no character" },
        { "bad digits", "<a>&#12a;</a>", "bad character reference" },
        { "cut inside a tag", "<a", "unclosed tag" },
        { "cut inside an end tag", "<a></a", "unclosed end tag" },
        { "unclosed comment", "<a><!-- x</a>", "unclosed comment" },
        { "unclosed cdata", "<a><![CDATA[x</a>", "unclosed CDATA" },
        { "cdata at the top", "<![CDATA[x]]><a/>", "CDATA outside" },
        { "unquoted attribute", "<a b=c/>", "quoted value" },
        { "attribute without value", "<a b/>", "without a value" },
        { "attribute glued to the name", "<a b='1'c='2'/>", "bad attribute" },
        { "lt in attribute", "<a b='<'/>", "'<' in an attribute" },
        { "lone lt", "<a>< b</a>", "starts no tag" },
        { "unknown declaration", "<!ELEMENT a ANY><a/>", "unknown markup" },
        { "NUL in a text", "<a>x\0y</a>"s, "NUL byte" },
        { "NUL in a name", "<a\0/>"s, "NUL byte" },
        { "NUL after the root", "<a/>\0"s, "NUL byte" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tokens tokens = tokensOf(row.document);
        ASSERT_FALSE(tokens.empty());
        // rfind from position 0 is a prefix test. A text token starts with a quote, so it cannot
        // pass for an error. Valid tokens may come before the fault, which is why just the last
        // entry is checked.
        EXPECT_EQ(tokens.back().rfind("error: ", 0), 0u) << tokens.back();
        EXPECT_NE(tokens.back().find(row.message), std::string::npos) << tokens.back();
    }
}

TEST(XmlReader, KeepsAnsweringErrorAfterAFault)
{
    // The mismatched end tag is the second token; the third call checks that the reader does not
    // resume after it.
    XmlReader reader("<a></b>");
    EXPECT_EQ(reader.next(), Token::StartElement);
    EXPECT_EQ(reader.next(), Token::Error);
    EXPECT_EQ(reader.next(), Token::Error);
}

TEST(XmlReader, CapsTheNestingDepth)
{
    auto nested = [](std::size_t levels) {
        std::string document;
        for (std::size_t i = 0; i < levels; ++i)
            document += "<a>";
        for (std::size_t i = 0; i < levels; ++i)
            document += "</a>";
        return document;
    };
    // Eight levels under a cap of 8 pass and nine fail, which pins the limit as inclusive.
    EXPECT_EQ(tokensOf(nested(8), 8).back(), "end");
    EXPECT_NE(tokensOf(nested(9), 8).back().find("deeper than 8"), std::string::npos);
    // Uses tokensOf's default cap of 256 on a document far deeper than that.
    EXPECT_NE(tokensOf(nested(200000)).back().find("deeper than 256"), std::string::npos);
}

TEST(XmlReader, ReportsTheLineOfTheFault)
{
    XmlReader reader("<a>\n<b>\n</c>\n</a>");
    Token token;
    // Stops at the end of the document as well, so a missed fault fails the next check instead of
    // looping on.
    while ((token = reader.next()) != Token::Error && token != Token::EndOfDocument) { }
    EXPECT_EQ(token, Token::Error);
    EXPECT_EQ(reader.line(), 3u);
}

}  // namespace
