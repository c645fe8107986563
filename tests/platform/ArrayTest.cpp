/*
 * Checks the array's order, bounds handling, sorting and, above all, its ownership: it retains
 * what it holds and releases it on removal or on its own death. Death-counting probes and
 * reference counts show the ownership, while short strings, one letter per element, show the
 * order. Arrays from create are borrowed, so tests that go on using one after endFrame hold it in
 * a RefPtr; the others call endFrame last.
 */
#include "platform/base/Array.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Integer.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "support/CapturedLog.h"
#include "support/DeathProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using plat::Array;
using plat::Object;
using plat::RefPtr;

using testing_support::endFrame;
using Probe = testing_support::DeathProbe;

// An array of Strings made from the characters of `letters`.
Array* arrayOf(const std::string& letters)
{
    // The result has no owner here, so a caller must finish with it before endFrame or retain it.
    Array* array = Array::create();
    for (char c : letters)
        array->addObject(plat::String::create(std::string(1, c)));
    return array;
}

// The texts of an array of Strings, joined ("abc").
std::string textsOf(const Array* array)
{
    std::string out;
    for (Object* object : *array) {
        // An element of another type turns into "?", so it shows up as a text mismatch in the
        // failing check.
        auto* string = dynamic_cast<plat::String*>(object);
        out += string ? string->getString() : "?";
    }
    return out;
}

// After endFrame the array is the only owner of the three probes, so the death count goes up by
// one at the very moment of each removal.
TEST(Array, KeptObjectSurvivesTheFrameAndRemovedOnesDieAtOnce)
{
    int deaths = 0;
    RefPtr<Array> array = Array::create();
    array->addObject(Probe::create(&deaths));
    array->addObject(Probe::create(&deaths));
    array->addObject(Probe::create(&deaths));
    endFrame();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(array->count(), 3u);

    EXPECT_TRUE(array->removeObjectAtIndex(0));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(array->removeObject(array->objectAtIndex(0)));
    EXPECT_EQ(deaths, 2);
    array = nullptr;  // the array dies and releases what it still holds
    EXPECT_EQ(deaths, 3);
}

// The array retains once per slot: the RefPtr and two slots make 3, and emptying the array gives
// back exactly two of them.
TEST(Array, ObjectRetainedElsewhereOutlivesItsRemoval)
{
    int deaths = 0;
    RefPtr<Array> array = Array::create();
    RefPtr<Probe> kept = Probe::create(&deaths);
    array->addObject(kept);
    array->addObject(kept);  // held twice
    endFrame();
    EXPECT_EQ(kept->getReferenceCount(), 3u);
    array->removeAllObjects();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

// A failed access must leave the contents alone and log one line, not more. Every row gets a new
// array of three, so index 3 is the first one past the end.
TEST(Array, OutOfRangeAccessGivesNullAndLogsOneLine)
{
    struct Row {
        const char* operation;
        bool (*run)(Array* array);  // true when the call reported success
    };
    const std::vector<Row> rows = {
        { "objectAtIndex(count)", [](Array* a) { return a->objectAtIndex(3) != nullptr; } },
        { "objectAtIndex(-1)", [](Array* a) { return a->objectAtIndex(static_cast<std::size_t>(-1)) != nullptr; } },
        { "removeObjectAtIndex", [](Array* a) { return a->removeObjectAtIndex(3); } },
        { "replaceObjectAtIndex", [](Array* a) { return a->replaceObjectAtIndex(9, plat::String::create("z")); } },
        { "exchangeObjectAtIndex", [](Array* a) { return a->exchangeObjectAtIndex(0, 3); } },
        { "insertObject past the end",
          [](Array* a) {
              // Position 3 would be a valid append, so 4 is the first position that must be
              // refused. The call's outcome is read from the count.
              a->insertObject(plat::String::create("z"), 4);
              return a->count() != 3;
          } },
        { "addObject(null)",
          [](Array* a) {
              a->addObject(nullptr);
              return a->count() != 3;
          } },
        { "objectAtIndexAs past the end", [](Array* a) { return a->objectAtIndexAs<plat::String>(7) != nullptr; } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        Array* array = arrayOf("abc");
        // Starts capturing after the array is built, so that only lines from the operation itself
        // are counted.
        CapturedLog log;
        EXPECT_FALSE(row.run(array));
        EXPECT_EQ(log.count(), 1u) << log.text();
        EXPECT_EQ(textsOf(array), "abc");
    }
    endFrame();
}

// Asking an empty array for its last object, or searching it for null, is an ordinary question and
// logs nothing. Asking for index 0 is an out-of-range access and logs one line.
TEST(Array, EmptyArrayEdges)
{
    Array* array = Array::create();
    CapturedLog log;
    EXPECT_EQ(array->lastObject(), nullptr);
    EXPECT_FALSE(array->removeLastObject());
    EXPECT_FALSE(array->removeObject(nullptr));
    EXPECT_EQ(array->indexOfObject(nullptr), Array::npos);
    array->reverseObjects();
    array->sort([](Object*, Object*) { return true; });
    EXPECT_EQ(log.count(), 0u) << log.text();
    EXPECT_EQ(array->objectAtIndex(0), nullptr);
    EXPECT_EQ(log.count(), 1u);
    endFrame();
}

// Indices refer to the array as it stands at each call: "bd" becomes "abd", so "c" goes in at 2,
// and "e" at the count is an append.
TEST(Array, InsertReplaceAndRemoveKeepTheOrder)
{
    Array* array = arrayOf("bd");
    array->insertObject(plat::String::create("a"), 0);
    array->insertObject(plat::String::create("c"), 2);
    array->insertObject(plat::String::create("e"), array->count());  // append
    EXPECT_EQ(textsOf(array), "abcde");

    EXPECT_TRUE(array->replaceObjectAtIndex(1, plat::String::create("B")));
    EXPECT_EQ(textsOf(array), "aBcde");
    EXPECT_TRUE(array->removeObjectAtIndex(4));
    EXPECT_TRUE(array->removeLastObject());
    EXPECT_EQ(textsOf(array), "aBc");
    EXPECT_TRUE(array->exchangeObjectAtIndex(0, 2));
    EXPECT_EQ(textsOf(array), "cBa");
    endFrame();
}

// The same object may sit in several slots. Removing it from "aba" takes the one at index 0,
// leaving "ba" with the other at index 1.
TEST(Array, RemoveObjectTakesOnlyTheFirstOccurrence)
{
    Array* array = arrayOf("ab");
    Object* a = array->objectAtIndex(0);
    array->addObject(a);
    EXPECT_EQ(textsOf(array), "aba");
    EXPECT_TRUE(array->removeObject(a));
    EXPECT_EQ(textsOf(array), "ba");
    EXPECT_EQ(array->indexOfObject(a), 1u);
    EXPECT_TRUE(array->containsObject(a));
    EXPECT_TRUE(array->removeObject(a));
    EXPECT_FALSE(array->containsObject(a));
    endFrame();
}

// A second string with the same text is a different object, so it is not found.
TEST(Array, IndexOfComparesIdentityNotText)
{
    Array* array = arrayOf("a");
    EXPECT_EQ(array->indexOfObject(plat::String::create("a")), Array::npos);
    EXPECT_EQ(array->indexOfObject(array->objectAtIndex(0)), 0u);
    endFrame();
}

// Odd and even lengths are both tried, since with an odd one the middle element has to stay where
// it is.
TEST(Array, ReverseObjects)
{
    Array* odd = arrayOf("abcde");
    odd->reverseObjects();
    EXPECT_EQ(textsOf(odd), "edcba");
    Array* even = arrayOf("ab");
    even->reverseObjects();
    EXPECT_EQ(textsOf(even), "ba");
    endFrame();
}

// The source grows while it is being read, so the copy must stop at the original two elements. A
// null source adds nothing, and creating from null gives an empty array, not null.
TEST(Array, AddObjectsFromItselfDoublesIt)
{
    Array* array = arrayOf("ab");
    array->addObjectsFromArray(array);
    EXPECT_EQ(textsOf(array), "abab");
    array->addObjectsFromArray(nullptr);
    EXPECT_EQ(array->count(), 4u);
    EXPECT_EQ(textsOf(Array::createWithArray(array)), "abab");
    EXPECT_EQ(Array::createWithArray(nullptr)->count(), 0u);
    endFrame();
}

// Strings "<key><tag>": sorted by the key digit only.
bool byKeyDigit(Object* first, Object* second)
{
    // The casts are unchecked, so this may only be used on arrays that hold nothing but Strings.
    // It compares one character, so keys must be single digits.
    return static_cast<plat::String*>(first)->getString()[0] < static_cast<plat::String*>(second)->getString()[0];
}

std::vector<std::string> pairsOf(const Array* array)
{
    std::vector<std::string> out;
    for (Object* object : *array)
        out.push_back(static_cast<plat::String*>(object)->getString());
    return out;
}

// The sort must be stable: "1a", "1b" and "1c" have equal keys and keep their order. This holds
// for descending order too, because swapping the arguments still reports equal keys as not less,
// so "3a" stays ahead of "3b".
TEST(Array, SortOrdersByTheComparatorAndKeepsEqualsInPlace)
{
    Array* array = Array::create();
    for (const char* text : { "3a", "1a", "3b", "2a", "1b", "2b", "1c" })
        array->addObject(plat::String::create(text));
    array->sort(byKeyDigit);
    EXPECT_EQ(pairsOf(array), (std::vector<std::string> { "1a", "1b", "1c", "2a", "2b", "3a", "3b" }));

    // Descending, as the card lists sort.
    array->sort([](Object* first, Object* second) { return byKeyDigit(second, first); });
    EXPECT_EQ(pairsOf(array), (std::vector<std::string> { "3a", "3b", "2a", "2b", "1a", "1b", "1c" }));
    endFrame();
}

// These comparators break the strict weak ordering that std::sort requires, where the result would
// be undefined. The array's sort may return any order here, but must neither lose nor duplicate an
// object.
TEST(Array, SortWithABrokenComparatorKeepsEveryObject)
{
    struct Row {
        const char* name;
        Array::Comparator comparator;
    };
    // Captured by reference, so copies of the comparator share one sequence. The fixed start makes
    // the coin flips repeat from run to run.
    unsigned state = 12345;
    const std::vector<Row> rows = {
        { "always true", [](Object*, Object*) { return true; } },
        { "less or equal",
          [](Object* a, Object* b) {
              return static_cast<plat::Integer*>(a)->getValue() <= static_cast<plat::Integer*>(b)->getValue();
          } },
        { "coin flip",
          [&state](Object*, Object*) {
              state = state * 1103515245u + 12345u;
              return (state >> 16) & 1u;
          } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Array* array = Array::create();
        std::vector<Object*> before;
        for (int i = 0; i < 100; ++i) {
            // Only seven values for 100 objects, so equal pairs are common and "less or equal"
            // claims both orders for them.
            array->addObject(plat::Integer::create(i % 7));
            before.push_back(array->lastObject());
        }
        array->sort(row.comparator);
        std::vector<Object*> after(array->begin(), array->end());
        ASSERT_EQ(after.size(), before.size());
        // Ordering both lists by address removes the sorted order from the comparison, leaving
        // only the question of whether the same objects are present.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
    }
    endFrame();
}

// Sorting and reversing must leave each count at 1: a lost reference would show as a death, an
// extra one as a probe that outlives the array.
TEST(Array, SortRetainsAcrossTheReorder)
{
    // Objects held by the array alone must survive being moved about.
    int deaths = 0;
    RefPtr<Array> array = Array::create();
    for (int i = 0; i < 5; ++i)
        array->addObject(Probe::create(&deaths));
    endFrame();
    array->reverseObjects();
    // std::greater gives a consistent total order even for pointers to unrelated objects, which
    // the plain operator does not promise.
    array->sort([](Object* a, Object* b) { return std::greater<Object*>()(a, b); });
    EXPECT_EQ(deaths, 0);
    for (Object* object : *array)
        EXPECT_EQ(object->getReferenceCount(), 1u);
    array = nullptr;
    EXPECT_EQ(deaths, 5);
}

// Asking for the wrong type gives null for an object that is present, so callers must test the
// result before using it.
TEST(Array, ObjectAtIndexAsChecksTheType)
{
    Array* array = arrayOf("a");
    array->addObject(plat::Integer::create(4));
    EXPECT_NE(array->objectAtIndexAs<plat::String>(0), nullptr);
    EXPECT_EQ(array->objectAtIndexAs<plat::Integer>(0), nullptr);
    ASSERT_NE(array->objectAtIndexAs<plat::Integer>(1), nullptr);
    EXPECT_EQ(array->objectAtIndexAs<plat::Integer>(1)->getValue(), 4);
    endFrame();
}

}  // namespace
