/*
 * Checks a dictionary with text keys that keeps insertion order, and the deep copy of nested
 * containers. Objects are reference counted: what create() returns lives until endFrame() unless
 * something holds it, so tests that cross a frame keep their dictionary in a RefPtr while others
 * use plain pointers within one frame. Probes that count their deaths, and the count of live
 * objects, show when references are let go. Lookups, order, revisions and copies are then checked
 * by small tables and by a long random run against a model.
 */
#include "platform/base/Array.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/DeepCopy.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "support/CapturedLog.h"
#include "support/DeathProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using plat::Array;
using plat::Dictionary;
using plat::Object;
using plat::RefPtr;

using testing_support::endFrame;
using Probe = testing_support::DeathProbe;

// Collects the keys by walking the entries, so it tests the iteration itself and not keys().
std::vector<std::string> keysOf(const Dictionary* dictionary)
{
    std::vector<std::string> keys;
    for (const Dictionary::Entry& entry : *dictionary)
        keys.push_back(entry.key);
    return keys;
}

// An absent key, or one whose object is not a String, reads as empty text, because valueForKey()
// gives an empty String instead of null.
std::string textFor(const Dictionary* dictionary, const std::string& key)
{
    return dictionary->valueForKey(key)->getString();
}

TEST(Dictionary, KeptObjectSurvivesTheFrameAndRemovedOneDiesAtOnce)
{
    int deaths = 0;
    RefPtr<Dictionary> dictionary = Dictionary::create();
    dictionary->setObject(Probe::create(&deaths), "a");
    dictionary->setObject(Probe::create(&deaths), "b");
    // After the frame the dictionary's references are the only ones left. That is why the removal
    // below raises the count at once, without another endFrame().
    endFrame();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(dictionary->count(), 2u);

    EXPECT_TRUE(dictionary->removeObjectForKey("a"));
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(dictionary->removeObjectForKey("a"));
    // Drops the last reference to the dictionary, which in turn releases "b".
    dictionary = nullptr;
    EXPECT_EQ(deaths, 2);
}

TEST(Dictionary, ReplacingAKeyReleasesTheOldObjectAndKeepsItsPlace)
{
    int deaths = 0;
    RefPtr<Dictionary> dictionary = Dictionary::create();
    dictionary->setObject(Probe::create(&deaths), "first");
    dictionary->setObject(plat::String::create("2"), "second");
    endFrame();
    // The old probe is held by the dictionary alone, so replacing it ends it immediately. The key
    // keeps its first place, unlike one that is removed and set again.
    dictionary->setObject(plat::String::create("1"), "first");
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(keysOf(dictionary), (std::vector<std::string> { "first", "second" }));
    EXPECT_EQ(textFor(dictionary, "first"), "1");

    // Setting the object a key already holds keeps it alive.
    Object* same = dictionary->objectForKey("second");
    // The dictionary holds the only reference here, so the incoming object has to be retained
    // before the old one is released; the other order would destroy it.
    dictionary->setObject(same, "second");
    EXPECT_EQ(textFor(dictionary, "second"), "2");
    endFrame();
}

TEST(Dictionary, AbsentKeysGiveNullOrAnEmptyValue)
{
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(plat::Integer::create(3), "number");
    // Misses and wrong kinds are ordinary results, so none of the lookups below may write a log
    // line.
    CapturedLog log;
    EXPECT_EQ(dictionary->objectForKey("missing"), nullptr);
    EXPECT_EQ(dictionary->objectForKey(7), nullptr);
    EXPECT_EQ(dictionary->objectForKey(""), nullptr);
    EXPECT_EQ(dictionary->objectForKeyAs<plat::String>("number"), nullptr);  // wrong kind
    EXPECT_NE(dictionary->objectForKeyAs<plat::Integer>("number"), nullptr);

    plat::String* value = dictionary->valueForKey("missing");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getString(), "");
    EXPECT_EQ(value->intValue(), 0);
    EXPECT_FALSE(value->boolValue());
    ASSERT_NE(dictionary->valueForKey("number"), nullptr);  // not a String: empty too
    EXPECT_EQ(dictionary->valueForKey("number")->getString(), "");
    EXPECT_EQ(dictionary->valueForKey(99)->getString(), "");
    EXPECT_EQ(log.count(), 0u) << log.text();
    endFrame();
}

TEST(Dictionary, IteratesInInsertionOrder)
{
    Dictionary* dictionary = Dictionary::create();
    // Neither sorted as text nor as numbers, so an ordering by key would show.
    for (const char* key : { "c", "a", "b", "10", "9" })
        dictionary->setObject(plat::String::create(key), key);
    EXPECT_EQ(keysOf(dictionary), (std::vector<std::string> { "c", "a", "b", "10", "9" }));

    dictionary->removeObjectForKey("a");
    dictionary->setObject(plat::String::create("again"), "a");  // a removed key comes back last
    EXPECT_EQ(dictionary->keys(), (std::vector<std::string> { "c", "b", "10", "9", "a" }));

    // allKeys() gives the same order as keys(), but as an Array of String objects.
    Array* keys = dictionary->allKeys();
    ASSERT_EQ(keys->count(), 5u);
    EXPECT_EQ(keys->objectAtIndexAs<plat::String>(0)->getString(), "c");
    EXPECT_EQ(keys->objectAtIndexAs<plat::String>(4)->getString(), "a");
    endFrame();
}

// Sets, replacements and removals in a seeded mix, past several growths of
// the index, checked after each step against a plain ordered model.
TEST(Dictionary, ManyKeysSetAndRemovedAgreeWithAPlainModel)
{
    RefPtr<Dictionary> dictionary(Dictionary::create());
    std::vector<std::pair<std::string, std::string>> model;  // key, value, in order
    // A fixed seed makes each run take the same steps, so a failure can be repeated.
    std::minstd_rand random(7);
    for (int step = 0; step < 4000; ++step) {
        // Short keys, ids and long ones that need their own text.
        const unsigned n = random() % 700;
        // The remainder picks the shape of the key: 6 gives "6", 7 gives "k7", and 8 gives forty
        // x's followed by "8". With 700 possible values over 4000 steps, keys come up again and
        // get replaced or removed.
        const std::string key = n % 3 == 0 ? std::to_string(n) : n % 3 == 1 ? "k" + std::to_string(n) : std::string(40, 'x') + std::to_string(n);
        auto at = std::find_if(model.begin(), model.end(), [&](const auto& kv) { return kv.first == key; });
        if (random() % 3 == 0) {
            // The result is compared before the model is changed, while the search result still
            // tells whether the key was present.
            EXPECT_EQ(dictionary->removeObjectForKey(key), at != model.end()) << key;
            if (at != model.end())
                model.erase(at);
        } else {
            const std::string value = "v" + std::to_string(step);
            dictionary->setObject(plat::String::create(value), key);
            // The model follows the dictionary's rule: a replaced value stays in its place and a
            // new key goes last.
            if (at != model.end())
                at->second = value;
            else
                model.emplace_back(key, value);
        }
        // The full comparison runs at every 97th step and at the last one; in between, only the
        // results of removals are checked.
        if (step % 97 == 0 || step == 3999) {
            ASSERT_EQ(dictionary->count(), model.size()) << step;
            std::size_t place = 0;
            for (const Dictionary::Entry& entry : *dictionary) {
                ASSERT_EQ(entry.key, model[place].first) << step;
                // The walk gives the order and this lookup goes by key, so the entries and the
                // index are both compared with the model.
                ASSERT_EQ(textFor(dictionary.get(), entry.key), model[place].second) << step;
                ++place;
            }
            EXPECT_EQ(dictionary->objectForKey("absent"), nullptr);
        }
        // Ends the frame at each step, so that replaced and removed strings do die while the run
        // goes on.
        endFrame();
    }
}

// What is derived from a dictionary's entries (a table's typed rows) is
// current as long as the revision is the one it was made at.
TEST(Dictionary, EveryChangeOfTheEntriesAndNoReadGivesANewRevision)
{
    RefPtr<Dictionary> dictionary = Dictionary::create();
    RefPtr<Dictionary> other = Dictionary::create();
    EXPECT_NE(dictionary->getRevision(), other->getRevision()) << "two dictionaries never share one";
    struct Row {
        const char* what;
        std::function<void()> act;
        bool changes;
    };
    // The rows run in order on one dictionary and build on each other: the null set counts as a
    // change because key 7 was added earlier. By the last row the dictionary is already empty, yet
    // removing everything still gives a new revision.
    const std::vector<Row> rows = {
        { "a new key", [&] { dictionary->setObject(plat::String::create("1"), "a"); }, true },
        { "a key replaced", [&] { dictionary->setObject(plat::String::create("2"), "a"); }, true },
        { "an integer key", [&] { dictionary->setObject(plat::String::create("3"), 7); }, true },
        { "reads", [&] {
              (void)dictionary->objectForKey("a");
              (void)dictionary->valueForKey(7);
              (void)dictionary->keys();
              (void)dictionary->entryForKey("a");
          }, false },
        { "an absent key removed", [&] { dictionary->removeObjectForKey("absent"); }, false },
        { "a key removed", [&] { dictionary->removeObjectForKey("a"); }, true },
        { "null set", [&] { dictionary->setObject(nullptr, 7); }, true },
        { "everything removed", [&] { dictionary->removeAllObjects(); }, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::uint64_t before = dictionary->getRevision();
        row.act();
        EXPECT_EQ(dictionary->getRevision() != before, row.changes);
        // The other dictionary is not touched, so its revision stays fixed and must not be reached
        // by any change here.
        EXPECT_NE(dictionary->getRevision(), other->getRevision());
    }
}

TEST(Dictionary, AnEntryGivesItsKeyAndObject)
{
    RefPtr<Dictionary> dictionary = Dictionary::create();
    plat::String* value = plat::String::create("x");
    dictionary->setObject(value, 12);
    // The object was stored under the integer 12 and is found by the text "12"; "012" below is a
    // different key, as keys are compared as text.
    const Dictionary::Entry* entry = dictionary->entryForKey("12");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->key, "12");
    EXPECT_EQ(entry->object.get(), value);
    EXPECT_EQ(dictionary->entryForKey("012"), nullptr);
    EXPECT_EQ(dictionary->entryForKey(""), nullptr);
}

TEST(Dictionary, IntegerKeysAreTheirDecimalText)
{
    struct Row {
        long long key;
        const char* text;
    };
    // The value 4000000000 is above the signed 32-bit maximum of 2147483647; narrowed to such an
    // int it would usually become -294967296 and the text would not match.
    const std::vector<Row> rows = {
        { 0, "0" },
        { 5, "5" },
        { -3, "-3" },
        { 4000000000LL, "4000000000" },  // an unsigned 32-bit uid
        { 12005, "12005" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Dictionary* dictionary = Dictionary::create();
        // Stored by number, looked up by text and removed by number, so both forms have to lead to
        // the same entry.
        dictionary->setObject(plat::String::create("v"), row.key);
        EXPECT_NE(dictionary->objectForKey(row.text), nullptr);
        EXPECT_EQ(dictionary->keys(), std::vector<std::string> { row.text });
        EXPECT_TRUE(dictionary->removeObjectForKey(row.key));
        EXPECT_TRUE(dictionary->empty());
    }
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(plat::String::create("x"), "12");
    unsigned int uid = 12;
    EXPECT_NE(dictionary->objectForKey(uid), nullptr);
    EXPECT_EQ(textFor(dictionary, "12"), "x");
    EXPECT_EQ(dictionary->objectForKey("012"), nullptr);  // no leading zeros
    endFrame();
}

TEST(Dictionary, SettingNullRemovesTheKey)
{
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(plat::String::create("x"), "a");
    dictionary->setObject(nullptr, "a");
    EXPECT_TRUE(dictionary->empty());
    // Setting null for a key that was never there does nothing and adds no entry.
    dictionary->setObject(nullptr, "never there");
    EXPECT_TRUE(dictionary->empty());
    endFrame();
}

TEST(Dictionary, RemoveAllReleasesEverything)
{
    int deaths = 0;
    RefPtr<Dictionary> dictionary = Dictionary::create();
    for (int i = 0; i < 4; ++i)
        dictionary->setObject(Probe::create(&deaths), i);
    endFrame();
    dictionary->removeAllObjects();
    EXPECT_EQ(deaths, 4);
    EXPECT_TRUE(dictionary->empty());
    EXPECT_EQ(dictionary->objectForKey(0), nullptr);
    // A dictionary that was emptied can be filled again, and its old keys do not come back.
    dictionary->setObject(plat::String::create("x"), 0);
    EXPECT_EQ(dictionary->keys(), std::vector<std::string> { "0" });
    endFrame();
}

TEST(Dictionary, ShallowCopySharesTheObjects)
{
    Dictionary* original = Dictionary::create();
    original->setObject(plat::String::create("1"), "b");
    original->setObject(Array::create(), "a");
    Dictionary* copy = Dictionary::createWithDictionary(original);
    EXPECT_EQ(keysOf(copy), (std::vector<std::string> { "b", "a" }));
    // The same pointer in both: only the list of entries is copied, so a change inside the shared
    // array would show in both dictionaries, while removing a key affects just one.
    EXPECT_EQ(copy->objectForKey("a"), original->objectForKey("a"));
    copy->removeObjectForKey("b");
    EXPECT_EQ(original->count(), 2u);
    EXPECT_TRUE(Dictionary::createWithDictionary(nullptr)->empty());
    endFrame();
}

TEST(Dictionary, ObjectWhoseDestructorUsesTheDictionaryIsSafe)
{
    // A record that, dying, looks at the dictionary it was removed from.
    struct Watcher : Object {
        explicit Watcher(Dictionary* owner)
            : owner(owner)
        {
        }
        // Runs inside removeObjectForKey(), when the last reference goes. The dictionary must have
        // finished taking the entry out by then, since this calls back into it.
        ~Watcher() override { seenCount = owner->count(); }
        // A plain pointer, because a counted one would form a cycle with the dictionary that holds
        // this object, and neither would be freed.
        Dictionary* owner;
        std::size_t seenCount = 99;
    };
    RefPtr<Dictionary> dictionary = Dictionary::create();
    // The temporary RefPtr ends with this statement, leaving the dictionary as the only holder, so
    // the removal below runs the destructor.
    dictionary->setObject(RefPtr<Watcher>(plat::adopt, new Watcher(dictionary)), "w");
    dictionary->setObject(plat::String::create("x"), "other");
    EXPECT_TRUE(dictionary->removeObjectForKey("w"));
    EXPECT_EQ(dictionary->count(), 1u);
    endFrame();
}

// { "list": [ "a", { "inner": "b" } ], "name": "n", "count": 3 }
Dictionary* makeTree()
{
    // Nothing here holds the root, so a caller that needs it past the frame must keep it in a
    // RefPtr.
    Dictionary* inner = Dictionary::create();
    inner->setObject(plat::String::create("b"), "inner");
    Array* list = Array::create();
    list->addObject(plat::String::create("a"));
    list->addObject(inner);
    Dictionary* root = Dictionary::create();
    root->setObject(list, "list");
    root->setObject(plat::String::create("n"), "name");
    root->setObject(plat::Integer::create(3), "count");
    return root;
}

TEST(DeepCopy, CopiesContainersAndSharesValues)
{
    Dictionary* original = makeTree();
    Dictionary* copy = original->deepCopy();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(keysOf(copy), keysOf(original));

    auto* originalList = original->objectForKeyAs<Array>("list");
    auto* copiedList = copy->objectForKeyAs<Array>("list");
    ASSERT_NE(copiedList, nullptr);
    EXPECT_NE(copiedList, originalList);
    // Containers must differ by pointer and values must be the same pointer. Sharing values is
    // fine as long as they are not changed in place, only replaced in their container.
    EXPECT_NE(copiedList->objectAtIndex(1), originalList->objectAtIndex(1));  // nested dictionary copied
    EXPECT_EQ(copiedList->objectAtIndex(0), originalList->objectAtIndex(0));  // immutable text shared
    EXPECT_EQ(copy->objectForKey("name"), original->objectForKey("name"));

    // Changing the copy at any level leaves the original alone.
    copiedList->objectAtIndexAs<Dictionary>(1)->setObject(plat::String::create("changed"), "inner");
    copiedList->removeObjectAtIndex(0);
    copy->removeObjectForKey("name");
    EXPECT_EQ(originalList->count(), 2u);
    EXPECT_EQ(textFor(originalList->objectAtIndexAs<Dictionary>(1), "inner"), "b");
    EXPECT_EQ(textFor(original, "name"), "n");

    Array* arrayCopy = originalList->deepCopy();
    EXPECT_EQ(arrayCopy->count(), 2u);
    EXPECT_NE(arrayCopy->objectAtIndex(1), originalList->objectAtIndex(1));
    endFrame();
}

TEST(DeepCopy, LeavesNoObjectBehind)
{
    // Clears what earlier tests left to the frame, so that the count taken next is a steady base.
    endFrame();
    std::size_t before = Object::liveCount();
    {
        RefPtr<Dictionary> original = makeTree();
        RefPtr<Dictionary> copy = original->deepCopy();
        // Within the block only the two RefPtrs keep the trees alive, so the count must still be
        // above the base here.
        endFrame();
        EXPECT_GT(Object::liveCount(), before);
    }
    endFrame();
    // An exact match means that each object made for the tree and its copy is gone; one reference
    // too many anywhere would leave the count higher.
    EXPECT_EQ(Object::liveCount(), before);
}

TEST(DeepCopy, NonContainersComeBackAsTheyAre)
{
    plat::String* text = plat::String::create("t");
    EXPECT_EQ(plat::deepCopyObject(text), text);
    EXPECT_EQ(plat::deepCopyObject(nullptr), nullptr);
    endFrame();
}

TEST(DeepCopy, StopsCopyingPastTheDepthLimit)
{
    // A chain of arrays deeper than the limit, and an array that holds itself.
    Array* outer = Array::create();
    Array* current = outer;
    // Adds ten levels more than the limit, so the copy is sure to reach it.
    for (std::size_t i = 0; i < plat::kMaxCopyDepth + 10; ++i) {
        Array* next = Array::create();
        current->addObject(next);
        current = next;
    }
    CapturedLog log;
    Array* copy = outer->deepCopy();
    // One line for the whole copy, however many levels lie beyond the limit.
    EXPECT_EQ(log.count(), 1u) << log.text();
    ASSERT_NE(copy, outer);

    Array* selfHolding = Array::create();
    selfHolding->addObject(selfHolding);
    // Drops the line of the first copy, so the next count belongs to the second one alone.
    log.clear();
    // Each level finds the same array again, so only the depth limit ends this copy.
    Array* selfCopy = selfHolding->deepCopy();
    EXPECT_EQ(log.count(), 1u);
    EXPECT_NE(selfCopy, selfHolding);
    selfHolding->removeAllObjects();  // break the cycle
    // The copy's innermost level shares the original, now empty.
    endFrame();
}

}  // namespace
