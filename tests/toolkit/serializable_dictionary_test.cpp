/*
 * Checks a dictionary that enumerates its entries in the order they were first inserted and stores
 * itself as two lists, keys and values. The first tests cover adding, lookup, removal and
 * duplicate keys, including keys whose hashes all collide. The later ones write it with
 * engine::ToJson and read it back with engine::FromJson. On reading, the lists are filled first
 * and OnAfterDeserialize rebuilds the entries from them, so those tests look at what happens when
 * the lists don't match or are absent.
 */
#include "toolkit/serializable_dictionary.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/json_reader.h"
#include "engine/content/json_writer.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Copies the keys in enumeration order, so a test can compare the whole order at once.
template <class K, class V>
std::vector<K> KeysOf(const SerializableDictionary<K, V>& dictionary) {
  std::vector<K> keys;
  for (const auto& [key, value] : dictionary)
    keys.push_back(key);
  return keys;
}

// Every key lands in the same bucket: lookups must still tell keys apart.
struct Colliding {
  int value = 0;
  [[nodiscard]] std::size_t Hash() const { return 42; }
  // With equal hashes, this comparison is all that separates two keys.
  bool operator==(const Colliding&) const = default;
  void reflect(engine::Visitor& v) { v("value", value); }
};

TEST(SerializableDictionary, EnumeratesInFirstInsertionOrder) {
  SerializableDictionary<std::string, int> dictionary;
  dictionary.Add("c", 1);
  dictionary["a"] = 2;
  dictionary.Set("b", 3);
  dictionary.Set("c", 10);  // existing keys keep their place
  // Indexing gives a reference to the stored value, so 2 becomes 7 in place.
  dictionary["a"] += 5;
  EXPECT_THAT(dictionary, ElementsAre(Pair("c", 10), Pair("a", 7), Pair("b", 3)));
  EXPECT_EQ(dictionary.size(), 3u);
}

TEST(SerializableDictionary, LooksUpKeysAcrossGrowth) {
  SerializableDictionary<int, int> dictionary;
  std::vector<int> order;
  for (int i = 0; i < 1000; ++i) {
    // 7919 shares no factor with 1000, so the 1000 keys are all different and cover -500 to 499 in
    // scattered order: i = 0 gives -500 and i = 1 gives 919 - 500 = 419. A repeated key would make
    // Add throw.
    const int key = (i * 7919) % 1000 - 500;
    dictionary.Add(key, i);
    order.push_back(key);
  }
  EXPECT_EQ(KeysOf(dictionary), order);
  for (int i = 0; i < 1000; ++i) {
    int value = -1;
    ASSERT_TRUE(dictionary.TryGetValue(order[i], value));
    EXPECT_EQ(value, i);
  }
  int untouched = -1;
  EXPECT_FALSE(dictionary.TryGetValue(100000, untouched));
  // A failed lookup leaves the caller's variable alone.
  EXPECT_EQ(untouched, -1);
  EXPECT_FALSE(dictionary.ContainsKey(100000));
  EXPECT_EQ(dictionary.Find(100000), nullptr);
}

TEST(SerializableDictionary, IndexingAMissingKeyAddsADefault) {
  SerializableDictionary<std::string, std::string> dictionary;
  // Reading through the index operator is enough to insert the key, so code that only wants to
  // look should use Find or TryGetValue.
  EXPECT_EQ(dictionary["new"], "");
  EXPECT_TRUE(dictionary.ContainsKey("new"));
  EXPECT_EQ(dictionary.size(), 1u);
}

TEST(SerializableDictionary, RemoveKeepsTheOrderOfTheRest) {
  SerializableDictionary<int, int> dictionary;
  for (int i = 0; i < 40; ++i)
    dictionary.Add(i, i * 10);
  for (int i = 0; i < 40; i += 3)
    EXPECT_TRUE(dictionary.Remove(i));
  // Key 0 went in the loop above, and removing it again reports false instead of throwing.
  EXPECT_FALSE(dictionary.Remove(0));
  std::vector<int> expected;
  for (int i = 0; i < 40; ++i) {
    if (i % 3 != 0)
      expected.push_back(i);
    EXPECT_EQ(dictionary.ContainsKey(i), i % 3 != 0) << i;
  }
  EXPECT_EQ(KeysOf(dictionary), expected);
  // Removal shifts the later entries forward, so each remaining key must still lead to its own
  // value and not to a neighbour's.
  for (const int key : expected)
    EXPECT_EQ(*dictionary.Find(key), key * 10);
  dictionary.Add(0, 1);  // a removed key comes back last
  EXPECT_EQ(KeysOf(dictionary).back(), 0);

  dictionary.Clear();
  EXPECT_TRUE(dictionary.empty());
  // Clear has to empty the lookup side as well as the entries, or old keys would still be found.
  EXPECT_FALSE(dictionary.ContainsKey(1));
  dictionary.Add(1, 1);
  EXPECT_EQ(dictionary.size(), 1u);
}

TEST(SerializableDictionary, KeysWithAHashMemberWorkEvenWhenAllCollide) {
  SerializableDictionary<Colliding, int> dictionary;
  for (int i = 0; i < 50; ++i)
    dictionary.Add(Colliding{i}, i);
  // Takes every second key out of the shared bucket; the odd ones must stay reachable past the
  // gaps.
  for (int i = 0; i < 50; i += 2)
    dictionary.Remove(Colliding{i});
  for (int i = 0; i < 50; ++i) {
    const int* value = dictionary.Find(Colliding{i});
    if (i % 2 == 0) {
      EXPECT_EQ(value, nullptr) << i;
    } else {
      ASSERT_NE(value, nullptr) << i;
      EXPECT_EQ(*value, i);
    }
  }
}

TEST(SerializableDictionary, AddingADuplicateKeyThrowsNamingTheKey) {
  // Tries to add the key with a default value and returns the exception text, or a fixed text when
  // nothing was thrown, so a missing exception shows up as a plain mismatch.
  const auto messageOf = [](auto& dictionary, const auto& key) -> std::string {
    try {
      dictionary.Add(key, {});
    } catch (const std::invalid_argument& error) {
      return error.what();
    }
    return "no exception";
  };
  SerializableDictionary<std::string, int> named;
  named.Add("coins", 1);
  EXPECT_EQ(messageOf(named, std::string("coins")),
            "An item with the same key has already been added. Key: coins");
  // The refused call carried the value 0, so a 1 here shows that the old entry was not
  // overwritten.
  EXPECT_EQ(named["coins"], 1) << "a refused Add changes nothing";

  SerializableDictionary<int, int> numbered;
  numbered.Add(7, 1);
  EXPECT_EQ(messageOf(numbered, 7), "An item with the same key has already been added. Key: 7");

  SerializableDictionary<Colliding, int> unnamed;
  unnamed.Add(Colliding{1}, 1);
  // Colliding has no text form to show, so the message ends without naming the key.
  EXPECT_EQ(messageOf(unnamed, Colliding{1}), "An item with the same key has already been added.");
}

TEST(SerializableDictionary, StoresItselfAsTwoParallelLists) {
  SerializableDictionary<std::string, int> dictionary;
  dictionary.Add("b", 2);
  dictionary.Add("a", 1);
  const std::string text = engine::ToJson(dictionary);
  // Position links the lists: the key at index 0 belongs to the value at index 0. Insertion order
  // is kept, so "b" comes before "a".
  EXPECT_EQ(text, R"({"keys":["b","a"],"values":[2,1]})");

  SerializableDictionary<std::string, int> read;
  // Reading replaces the content: this entry must be gone afterwards, not merged with the new
  // ones.
  read.Add("stale", 9);
  const engine::ReadResult result = engine::FromJson(text, read);
  ASSERT_TRUE(result.ok()) << result.Message();
  EXPECT_THAT(read, ElementsAre(Pair("b", 2), Pair("a", 1)));
}

TEST(SerializableDictionary, RefusesListsOfDifferentLengths) {
  SerializableDictionary<int, int> dictionary;
  // Fills the lists directly and calls the hook by hand, without a reader in between to catch the
  // exception.
  dictionary.keys = {1, 2, 3};
  dictionary.values = {10, 20};
  try {
    dictionary.OnAfterDeserialize();
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(),
                 "there are 3 keys and 2 values after deserialization. Make sure that both key "
                 "and value types are serializable.");
  }
  // The lengths are compared before entries are added, so a mismatch leaves no half-filled
  // dictionary.
  EXPECT_TRUE(dictionary.empty());
}

TEST(SerializableDictionary, ReadingDoesNotReuseListsFromAnEarlierWrite) {
  SerializableDictionary<int, int> dictionary;
  dictionary.Add(1, 10);
  (void)engine::ToJson(dictionary);  // leaves keys = [1] behind as scratch
  // The text has no "keys" member. If the leftover list [1] were still in place, it would pair up
  // with [5] and the read would wrongly succeed; 0 keys against 1 value must be reported instead.
  const engine::ReadResult result = engine::FromJson(R"({"values":[5]})", dictionary);
  // FromJson turns the exception from the hook into an entry in its error list, so the caller
  // checks the result and needs no catch.
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].message,
            "there are 0 keys and 1 values after deserialization. Make sure that both key and "
            "value types are serializable.");
}

TEST(SerializableDictionary, AbsentDictionaryIsLeftAsItIs) {
  struct Holder {
    SerializableDictionary<int, int> map;
    void reflect(engine::Visitor& v) { v("map", map); }
  } holder;
  holder.map.Add(3, 4);
  // When the member is absent from the text, the dictionary must not be cleared or rebuilt: the
  // entry 3 to 4 survives and no error is reported.
  ASSERT_TRUE(engine::FromJson("{}", holder).ok());
  EXPECT_THAT(holder.map, ElementsAre(Pair(3, 4)));
}

}  // namespace
}  // namespace toolkit
