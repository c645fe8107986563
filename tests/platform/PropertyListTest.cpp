/*
 * Reads property lists from text and files, writes them back, and checks that bad input ends in an
 * empty result and one log line. The reader builds a tree of dictionaries, arrays and scalar
 * objects; readData and readFile give null on failure, while the dictionary and array forms give
 * an empty container. The writer is tested mostly by feeding its output to the reader. The trees
 * are released with the frame, so tests finish with endFrame, which also keeps their objects out
 * of the live count that one test compares.
 */
#include "platform/base/Array.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Bool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Float.h"
#include "platform/base/Integer.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/plist/PropertyList.h"
#include "support/CapturedLog.h"
#include "support/DeathProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using plat::Array;
using plat::Dictionary;
using plat::Object;
using plat::PropertyList;
using namespace std::string_literals;

using testing_support::endFrame;

// Every element kind, the way string tables and sprite sheets are written.
const char* const kEveryKind = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<!-- the mail screen's texts -->
<plist version="1.0">
<dict>
	<key>title</key>
	<string>Mail &amp; gifts &lt;3&gt; &quot;new&quot; &apos;x&apos;</string>
	<key>utf8</key>
	<string>中文 &#x4E2D;&#25991;</string>
	<key>multiline</key>
	<string>line one
line two</string>
	<key>empty</key>
	<string></string>
	<key>selfClosed</key>
	<string/>
	<key>cdata</key>
	<string><![CDATA[<b>bold</b>]]></string>
	<key>count</key>
	<integer>42</integer>
	<key>negative</key>
	<integer>-9000000000</integer>
	<key>ratio</key>
	<real>0.75</real>
	<key>on</key>
	<true/>
	<key>off</key>
	<false/>
	<key>when</key>
	<date>2014-06-18T12:00:00Z</date>
	<key>blob</key>
	<data>
	aGVs
	bG8=
	</data>
	<key>frames</key>
	<array>
		<string>{{0,0},{64,64}}</string>
		<dict>
			<key>rotated</key>
			<false/>
		</dict>
		<array/>
		<dict/>
	</array>
	<key>title</key>
	<string>repeated key: last value, first place</string>
</dict>
</plist>
)";

// A value that is not a String gives an empty text, so an empty result does not prove that the key
// holds one; tests that care look up the object as well.
std::string text(const Dictionary* dictionary, const std::string& key)
{
    return dictionary->valueForKey(key)->getString();
}

TEST(PropertyList, ReadsEveryElementKind)
{
    CapturedLog log;
    Dictionary* root = PropertyList::dictionaryFromData(kEveryKind);
    EXPECT_EQ(log.count(), 0u) << log.text();
    ASSERT_NE(root, nullptr);

    // Keys keep the order of their first appearance. The second "title" replaces the value but
    // leaves the key in first place, so there are 14 keys and not 15.
    EXPECT_EQ(root->keys(), (std::vector<std::string> { "title", "utf8", "multiline", "empty", "selfClosed", "cdata",
                                                         "count", "negative", "ratio", "on", "off", "when", "blob",
                                                         "frames" }));
    EXPECT_EQ(text(root, "title"), "repeated key: last value, first place");
    // Both character references, one hexadecimal and one decimal, become the same two characters
    // as the literal text.
    EXPECT_EQ(text(root, "utf8"), "中文 中文");
    EXPECT_EQ(text(root, "multiline"), "line one\nline two");
    // Looked up as an object first, because an absent string could not be told from an empty one
    // by its text.
    ASSERT_NE(root->objectForKeyAs<plat::String>("empty"), nullptr);
    EXPECT_EQ(text(root, "empty"), "");
    ASSERT_NE(root->objectForKeyAs<plat::String>("selfClosed"), nullptr);
    EXPECT_EQ(text(root, "cdata"), "<b>bold</b>");

    ASSERT_NE(root->objectForKeyAs<plat::Integer>("count"), nullptr);
    EXPECT_EQ(root->objectForKeyAs<plat::Integer>("count")->getValue(), 42);
    // Does not fit in 32 bits, so the value has to be read and kept as 64.
    EXPECT_EQ(root->objectForKeyAs<plat::Integer>("negative")->getValue(), -9000000000LL);
    ASSERT_NE(root->objectForKeyAs<plat::Float>("ratio"), nullptr);
    EXPECT_DOUBLE_EQ(root->objectForKeyAs<plat::Float>("ratio")->getValue(), 0.75);
    ASSERT_NE(root->objectForKeyAs<plat::Bool>("on"), nullptr);
    EXPECT_TRUE(root->objectForKeyAs<plat::Bool>("on")->getValue());
    EXPECT_FALSE(root->objectForKeyAs<plat::Bool>("off")->getValue());
    // Dates have no class of their own here and stay as text.
    EXPECT_EQ(text(root, "when"), "2014-06-18T12:00:00Z");
    // Data stays in its base64 form; only the line breaks and tabs around the pieces are dropped.
    EXPECT_EQ(text(root, "blob"), "aGVsbG8=");

    auto* frames = root->objectForKeyAs<Array>("frames");
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->count(), 4u);
    EXPECT_EQ(frames->objectAtIndexAs<plat::String>(0)->getString(), "{{0,0},{64,64}}");
    ASSERT_NE(frames->objectAtIndexAs<Dictionary>(1), nullptr);
    EXPECT_FALSE(frames->objectAtIndexAs<Dictionary>(1)->objectForKeyAs<plat::Bool>("rotated")->getValue());
    ASSERT_NE(frames->objectAtIndexAs<Array>(2), nullptr);
    EXPECT_TRUE(frames->objectAtIndexAs<Array>(2)->empty());
    ASSERT_NE(frames->objectAtIndexAs<Dictionary>(3), nullptr);
    endFrame();
}

// Shows both sides of ownership: one reference to the root holds the whole tree past the end of a
// frame, and giving it up frees every object.
TEST(PropertyList, ReadTreeSurvivesTheFrameWhenKeptAndLeavesNothingBehind)
{
    // Clears what earlier tests may have left for release, or it would go away later and upset the
    // comparison.
    endFrame();
    std::size_t before = Object::liveCount();
    {
        plat::RefPtr<Dictionary> kept = PropertyList::dictionaryFromData(kEveryKind);
        // Takes away the references that belong to the frame, so from here the tree lives through
        // kept alone.
        endFrame();
        EXPECT_EQ(text(kept, "count"), "");  // an Integer, not a String
        EXPECT_EQ(kept->objectForKeyAs<Array>("frames")->count(), 4u);
    }
    endFrame();
    EXPECT_EQ(Object::liveCount(), before);
}

// Surrounding blanks and a plus sign are accepted, text without a number gives 0, and an integer
// too large for 64 bits stops at the largest one.
TEST(PropertyList, NumbersReadTheirLeadingValue)
{
    struct Row {
        const char* element;
        double expected;
    };
    const std::vector<Row> rows = {
        { "<integer> 12 </integer>", 12 },
        { "<integer>+7</integer>", 7 },
        { "<integer>abc</integer>", 0 },
        { "<integer></integer>", 0 },
        { "<integer>99999999999999999999</integer>", static_cast<double>(INT64_MAX) },
        { "<real>-1.5e2</real>", -150 },
        { "<real>nan</real>", NAN },
        { "<real>+infinity</real>", INFINITY },
        { "<real>-infinity</real>", -INFINITY },
        { "<real>x</real>", 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        Array* array = PropertyList::arrayFromData(std::string("<plist><array>") + row.element + "</array></plist>");
        ASSERT_EQ(array->count(), 1u);
        double value = 0;
        // The element decides the class, Integer or Float; either is turned into a double so that
        // one column of expected values serves both.
        if (auto* integer = array->objectAtIndexAs<plat::Integer>(0))
            value = static_cast<double>(integer->getValue());
        else if (auto* real = array->objectAtIndexAs<plat::Float>(0))
            value = real->getValue();
        else
            FAIL() << "not a number";
        // NaN is not equal to itself, so EXPECT_EQ would fail even on the right result.
        if (std::isnan(row.expected))
            EXPECT_TRUE(std::isnan(value));
        else
            EXPECT_EQ(value, row.expected);
    }
    endFrame();
}

TEST(PropertyList, AcceptsARootWithoutThePlistElement)
{
    Dictionary* root = PropertyList::dictionaryFromData("<dict><key>a</key><string>b</string></dict>");
    EXPECT_EQ(text(root, "a"), "b");
    // A scalar may be the root too, but only readData can return it, as the other forms promise a
    // container.
    Object* scalar = PropertyList::readData("<plist><string>only</string></plist>");
    ASSERT_NE(dynamic_cast<plat::String*>(scalar), nullptr);
    EXPECT_EQ(static_cast<plat::String*>(scalar)->getString(), "only");
    endFrame();
}

// XML turns each CR LF into a single LF on reading, inside strings as well as between elements.
TEST(PropertyList, CrLfDocumentReadsLikeLf)
{
    Dictionary* root = PropertyList::dictionaryFromData("<plist>\r\n<dict>\r\n<key>k</key>\r\n<string>a\r\nb</string>\r\n"
                                                        "</dict>\r\n</plist>\r\n");
    EXPECT_EQ(text(root, "k"), "a\nb");
    endFrame();
}

// Failure is complete: in "unclosed tags" the pair a = x has been read before the input ends, yet
// nothing of it is returned.
TEST(PropertyList, MalformedInputGivesAnEmptyResultAndOneLogLine)
{
    struct Row {
        const char* name;
        std::string xml;
    };
    // Rows that contain a NUL give their length or use the s suffix; built from a plain C string,
    // they would end at that byte and test something else.
    const std::vector<Row> rows = {
        { "empty", "" },
        { "white space", "  \n\t " },
        { "garbage", "this is not xml at all" },
        { "binary", std::string("\x00\x01\xFF<", 4) },
        { "json", "{\"a\": 1}" },
        { "unclosed tags", "<plist><dict><key>a</key><string>x</string>" },
        { "cut mid element", "<plist><dict><key>a</key><string>x" },
        { "bad nesting", "<plist><dict><array></dict></array></plist>" },
        { "key without value", "<plist><dict><key>a</key></dict></plist>" },
        { "value without key", "<plist><dict><string>x</string></dict></plist>" },
        { "two keys in a row", "<plist><dict><key>a</key><key>b</key><string>x</string></dict></plist>" },
        { "key in an array", "<plist><array><key>a</key></array></plist>" },
        { "key at the top", "<plist><key>a</key></plist>" },
        { "text between values", "<plist><array>stray<string>x</string></array></plist>" },
        { "unknown element", "<plist><dict><key>a</key><color>red</color></dict></plist>" },
        { "element inside a string", "<plist><string>a<b/>c</string></plist>" },
        { "element inside a key", "<plist><dict><key>a<i/></key><true/></dict></plist>" },
        { "text inside true", "<plist><true>yes</true></plist>" },
        { "two root values", "<plist><string>a</string><string>b</string></plist>" },
        { "nested plist", "<plist><array><plist/></array></plist>" },
        { "empty plist", "<plist/>" },
        { "empty plist element", "<plist version=\"1.0\"></plist>" },
        { "unknown entity", "<plist><string>&copy;</string></plist>" },
        { "bare ampersand", "<plist><string>a & b</string></plist>" },
        { "content after the root", "<plist><dict/></plist><plist><dict/></plist>" },
        // Read with the NUL, "a\0" would be a key of its own that a write
        // and a read merge into "a".
        { "NUL in a key", "<plist><dict><key>a\0</key><true/></dict></plist>"s },
        { "NUL in a text", "<plist><string>x\0y</string></plist>"s },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            // Each way of reading has a log of its own, to show that the dictionary and array
            // forms do not add a second line to the reader's.
            CapturedLog log;
            EXPECT_EQ(PropertyList::readData(row.xml), nullptr);
            EXPECT_EQ(log.count(), 1u) << log.text();
        }
        {
            CapturedLog log;
            Dictionary* dictionary = PropertyList::dictionaryFromData(row.xml);
            // Callers may use these two forms without a null check, so even garbage has to give a
            // real container.
            ASSERT_NE(dictionary, nullptr);
            EXPECT_TRUE(dictionary->empty());
            EXPECT_EQ(log.count(), 1u) << log.text();
        }
        {
            CapturedLog log;
            Array* array = PropertyList::arrayFromData(row.xml);
            ASSERT_NE(array, nullptr);
            EXPECT_TRUE(array->empty());
            EXPECT_EQ(log.count(), 1u) << log.text();
        }
        endFrame();
    }
}

TEST(PropertyList, LogLineNamesTheSourceAndTheLine)
{
    CapturedLog log;
    EXPECT_EQ(PropertyList::readData("<plist>\n<dict>\n<key>a</key>\n<string>x</array>\n</dict>\n</plist>",
                                     "font/Mail_strings.xml"),
              nullptr);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("font/Mail_strings.xml"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("line 4"), std::string::npos) << log.lines()[0];
}

// Gives a well-formed document whose depth is levels + 1, because <plist> encloses the arrays.
std::string nestedArrays(std::size_t levels)
{
    std::string xml = "<plist>";
    for (std::size_t i = 0; i < levels; ++i)
        xml += "<array>";
    for (std::size_t i = 0; i < levels; ++i)
        xml += "</array>";
    return xml + "</plist>";
}

TEST(PropertyList, HugeNestingDepthFailsWithoutOverflowingTheStack)
{
    CapturedLog log;
    // The document is well formed, so depth is the only ground for refusing it. A reader that
    // called itself for each of the 500000 levels without a limit could run out of stack.
    EXPECT_EQ(PropertyList::readData(nestedArrays(500000)), nullptr);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("deeper"), std::string::npos) << log.lines()[0];
    endFrame();
}

TEST(PropertyList, NestingUpToTheCapIsRead)
{
    // <plist> counts as one of the kMaxDepth levels.
    CapturedLog log;
    // kMaxDepth - 1 arrays and <plist> reach the cap exactly; one more array goes past it. The
    // single log line therefore belongs to the second call.
    Object* deepest = PropertyList::readData(nestedArrays(PropertyList::kMaxDepth - 1));
    EXPECT_NE(deepest, nullptr);
    EXPECT_EQ(PropertyList::readData(nestedArrays(PropertyList::kMaxDepth)), nullptr);
    EXPECT_EQ(log.count(), 1u) << log.text();
    endFrame();
}

// The text itself is valid here; only the kind of its root is wrong. That counts as a failure with
// one log line, while the matching kind adds none.
TEST(PropertyList, RootOfTheOtherKindGivesAnEmptyContainer)
{
    CapturedLog log;
    EXPECT_TRUE(PropertyList::dictionaryFromData("<plist><array><string>a</string></array></plist>")->empty());
    EXPECT_EQ(log.count(), 1u);
    EXPECT_TRUE(PropertyList::arrayFromData("<plist><dict/></plist>")->empty());
    EXPECT_EQ(log.count(), 2u);
    EXPECT_EQ(PropertyList::arrayFromData("<plist><array><string>a</string></array></plist>")->count(), 1u);
    EXPECT_EQ(log.count(), 2u);
    endFrame();
}

// A file in the temporary folder, removed at the end of the test.
class TempFile {
public:
    // The process id keeps test runs side by side apart, and the test's name does so within a run.
    // GoogleTest knows the current test only while one is running, so an object must be made
    // inside a test.
    explicit TempFile(const std::string& stem)
        : m_path((std::filesystem::temp_directory_path()
                  / (stem + "-" + std::to_string(::getpid()) + "-"
                     + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".plist"))
                     .string())
    {
    }
    // The form of remove with an error code does not throw, and a file that was never written is
    // no error.
    ~TempFile()
    {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    // Binary mode keeps line ends as given. The stream is a temporary, so the file is flushed and
    // closed by the end of the statement and can be read at once.
    void write(const std::string& contents) const
    {
        std::ofstream(m_path, std::ios::binary) << contents;
    }
    [[nodiscard]] const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

TEST(PropertyList, ReadsFilesAndFailsSoftlyOnMissingOnes)
{
    TempFile file("strings");
    file.write(kEveryKind);
    CapturedLog log;
    // "count" is an Integer, so its text is empty here as well.
    EXPECT_EQ(text(PropertyList::dictionaryFromFile(file.path()), "count"), "");
    EXPECT_EQ(Dictionary::createWithContentsOfFile(file.path())->count(), 14u);
    EXPECT_EQ(log.count(), 0u) << log.text();

    // Nothing writes to this path. The log stays the same from here on, so each failing call has
    // to raise the count by exactly one.
    const std::string missing = file.path() + ".missing";
    EXPECT_EQ(PropertyList::readFile(missing), nullptr);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_TRUE(Dictionary::createWithContentsOfFile(missing)->empty());
    EXPECT_EQ(log.count(), 2u);
    EXPECT_TRUE(Array::createWithContentsOfFile(missing)->empty());
    EXPECT_EQ(log.count(), 3u);
    EXPECT_NE(log.lines()[0].find(missing), std::string::npos);
    // A folder exists but cannot be read as a list; it has to fail in the same way as a missing
    // file.
    EXPECT_TRUE(PropertyList::dictionaryFromFile(std::filesystem::temp_directory_path().string())->empty());
    EXPECT_EQ(log.count(), 4u) << log.text();
    endFrame();
}

// Every kind of value, with the texts that need escaping.
Dictionary* makeEveryValue()
{
    Array* list = Array::create();
    // Contains all the characters that XML reserves, and "]]>", which may not stand in plain text.
    list->addObject(plat::String::create("a<b&c>d ]]> \"q\" 'a'"));
    // A bare CR would come back as LF, so the writer has to write it in a way that survives
    // reading; the control character has to survive too.
    list->addObject(plat::String::create("tab\there\nnewline\rcr \x01 ctl"));
    list->addObject(plat::String::create("  leading and trailing  "));
    list->addObject(plat::String::create("中文"));
    list->addObject(plat::String::create(""));
    list->addObject(plat::Integer::create(INT64_MIN));
    list->addObject(plat::Integer::create(INT64_MAX));
    list->addObject(plat::Float::create(0.1));
    // The negative zero tests the sign, 1e300 and 5e-324 the ends of the range: the latter is the
    // smallest double above zero, and too few digits would change it.
    list->addObject(plat::Float::create(-0.0));
    list->addObject(plat::Float::create(1e300));
    list->addObject(plat::Float::create(5e-324));
    list->addObject(plat::Float::create(INFINITY));
    list->addObject(plat::Bool::create(true));
    list->addObject(plat::Bool::create(false));
    list->addObject(Array::create());
    list->addObject(Dictionary::create());
    Dictionary* root = Dictionary::create();
    // The keys are not in alphabetical order, so a writer that sorted them would be noticed.
    root->setObject(plat::String::create("z"), "z first");
    root->setObject(list, "list & <more>");
    root->setObject(plat::Integer::create(3), 3);
    // An empty key is still a key and must not be dropped.
    root->setObject(plat::String::create("empty key"), "");
    return root;
}

TEST(PropertyList, WriterOutputReadsBackToTheSameValues)
{
    Dictionary* original = makeEveryValue();
    CapturedLog log;
    std::string document = PropertyList::write(original);
    ASSERT_FALSE(document.empty());
    Dictionary* read = PropertyList::dictionaryFromData(document);
    EXPECT_EQ(log.count(), 0u) << log.text() << "\n" << document;

    // Compares the order as well as the names.
    EXPECT_EQ(read->keys(), original->keys());
    auto* list = read->objectForKeyAs<Array>("list & <more>");
    auto* originalList = original->objectForKeyAs<Array>("list & <more>");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), originalList->count());
    for (std::size_t i = 0; i < list->count(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        Object* got = list->objectAtIndex(i);
        Object* want = originalList->objectAtIndex(i);
        // The class of the original decides the branch. The copy's class is asserted before its
        // value is read, since the static_cast relies on it.
        if (auto* string = dynamic_cast<plat::String*>(want)) {
            ASSERT_NE(dynamic_cast<plat::String*>(got), nullptr);
            EXPECT_EQ(static_cast<plat::String*>(got)->getString(), string->getString());
        } else if (auto* integer = dynamic_cast<plat::Integer*>(want)) {
            ASSERT_NE(dynamic_cast<plat::Integer*>(got), nullptr);
            EXPECT_EQ(static_cast<plat::Integer*>(got)->getValue(), integer->getValue());
        } else if (auto* real = dynamic_cast<plat::Float*>(want)) {
            ASSERT_NE(dynamic_cast<plat::Float*>(got), nullptr);
            double value = static_cast<plat::Float*>(got)->getValue();
            EXPECT_EQ(value, real->getValue());
            // -0.0 == 0.0 is true, so a lost sign shows only through signbit.
            EXPECT_EQ(std::signbit(value), std::signbit(real->getValue()));
        } else if (auto* flag = dynamic_cast<plat::Bool*>(want)) {
            ASSERT_NE(dynamic_cast<plat::Bool*>(got), nullptr);
            EXPECT_EQ(static_cast<plat::Bool*>(got)->getValue(), flag->getValue());
        } else if (dynamic_cast<Array*>(want)) {
            EXPECT_NE(dynamic_cast<Array*>(got), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<Dictionary*>(got), nullptr);
        }
    }
    // Writing what was read gives the same document.
    EXPECT_EQ(PropertyList::write(read), document);
    endFrame();
}

// Kept apart from the other values because NaN would fail their comparison by equality.
TEST(PropertyList, WriterRoundTripsNotANumber)
{
    Array* array = Array::create();
    array->addObject(plat::Float::create(NAN));
    Array* read = PropertyList::arrayFromData(PropertyList::write(array));
    ASSERT_EQ(read->count(), 1u);
    ASSERT_NE(read->objectAtIndexAs<plat::Float>(0), nullptr);
    EXPECT_TRUE(std::isnan(read->objectAtIndexAs<plat::Float>(0)->getValue()));
    endFrame();
}

TEST(PropertyList, WriterFormatIsPlainPlistXml)
{
    Dictionary* root = Dictionary::create();
    root->setObject(plat::String::create("on"), "music");
    root->setObject(plat::Bool::create(true), "push");
    root->setObject(Array::create(), "none");
    // Keys come in the order they were set. Entries stand one tab in from their dictionary, the
    // root has no tab, and an empty array is written as one closed element.
    EXPECT_EQ(PropertyList::write(root),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>music</key>\n"
              "\t<string>on</string>\n"
              "\t<key>push</key>\n"
              "\t<true/>\n"
              "\t<key>none</key>\n"
              "\t<array/>\n"
              "</dict>\n"
              "</plist>\n");
    endFrame();
}

TEST(PropertyList, WriterLeavesOutObjectsItDoesNotKnow)
{
    struct Record : Object { };
    Dictionary* root = Dictionary::create();
    // adopt takes over the reference that new starts with; counting another would leave the record
    // alive for good.
    plat::RefPtr<Record> record(plat::adopt, new Record);
    root->setObject(record, "record");
    root->setObject(plat::String::create("kept"), "text");
    Array* list = Array::create();
    // The same record stands in the dictionary and in the list, yet one line is logged for the
    // whole write.
    list->addObject(root->objectForKey("record"));
    root->setObject(list, "list");

    CapturedLog log;
    Dictionary* read = PropertyList::dictionaryFromData(PropertyList::write(root));
    EXPECT_EQ(log.count(), 1u) << log.text();
    // The key goes together with its value: left alone, it would make the document one that the
    // reader refuses.
    EXPECT_EQ(read->keys(), (std::vector<std::string> { "text", "list" }));
    EXPECT_TRUE(read->objectForKeyAs<Array>("list")->empty());
    endFrame();
}

TEST(PropertyList, WriterRefusesWhatItCannotWrite)
{
    struct Record : Object { };
    CapturedLog log;
    // An empty string stands for failure, as no real document is empty.
    EXPECT_EQ(PropertyList::write(nullptr), "");
    EXPECT_EQ(log.count(), 1u);
    plat::RefPtr<Record> record(plat::adopt, new Record);
    // Inside a container an unknown object is left out, but as the root it leaves nothing to
    // write.
    EXPECT_EQ(PropertyList::write(record), "");
    EXPECT_EQ(log.count(), 2u);

    // Nesting the reader would refuse is not written either: with <plist>,
    // outer reaches one level past the cap, its first element exactly to it.
    Array* outer = Array::create();
    Array* current = outer;
    // Adds kMaxDepth - 1 arrays, each inside the one before, so together with outer there are
    // kMaxDepth of them.
    for (std::size_t i = 0; i < PropertyList::kMaxDepth - 1; ++i) {
        Array* next = Array::create();
        current->addObject(next);
        current = next;
    }
    EXPECT_EQ(PropertyList::write(outer), "");
    EXPECT_EQ(log.count(), 3u);
    // One array fewer, so the same tree without its outermost level has to be written and read
    // back with no further log line.
    Array* shallower = outer->objectAtIndexAs<Array>(0);
    EXPECT_NE(PropertyList::write(shallower), "");
    EXPECT_NE(PropertyList::readData(PropertyList::write(shallower)), nullptr);
    EXPECT_EQ(log.count(), 3u) << log.text();

    // XML cannot hold a NUL byte: dropping it would merge "a" and "a\0" and
    // turn "x\0y" into "xy".
    Dictionary* keys = Dictionary::create();
    keys->setObject(plat::Bool::create(true), "a");
    // A key of two characters, different from "a", so the dictionary holds two entries. The whole
    // document is refused, not just this entry.
    keys->setObject(plat::Bool::create(false), "a\0"s);
    EXPECT_EQ(PropertyList::write(keys), "");
    EXPECT_EQ(log.count(), 4u);
    Array* texts = Array::create();
    texts->addObject(plat::String::create("x\0y"s));
    EXPECT_EQ(PropertyList::write(texts), "");
    EXPECT_EQ(log.count(), 5u);
    endFrame();
}

// Covers the path through a file: what is read back must give the same document as the original.
TEST(PropertyList, WriteFileThenReadFile)
{
    TempFile file("settings");
    Dictionary* original = makeEveryValue();
    ASSERT_TRUE(PropertyList::writeFile(original, file.path()));
    Dictionary* read = PropertyList::dictionaryFromFile(file.path());
    EXPECT_EQ(PropertyList::write(read), PropertyList::write(original));

    CapturedLog log;
    // The folder in this path does not exist, so the file cannot be opened; the call has to report
    // that with false and one log line.
    EXPECT_FALSE(PropertyList::writeFile(original, file.path() + ".no-such-folder/x.plist"));
    EXPECT_EQ(log.count(), 1u);
    endFrame();
}

}  // namespace
