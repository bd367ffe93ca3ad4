/*
 * Checks ResourceIds, which hands out numeric ids, and ResourceTable<T>, which stores a value
 * under an id and an owner pointer. find needs both the id and the matching owner. take_owned_by
 * removes one owner's entries and returns them in insertion order, and take removes an entry by id
 * alone.
 */
#include "host/services/resource_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::services::ResourceIds;
using host::services::ResourceTable;

// Only the addresses of these two ints are used, as two distinct owner keys.
int main_window, widget_window;

TEST(ResourceTable, AWindowSeesOnlyItsOwn) {
  ResourceIds ids;
  ResourceTable<std::string> table;
  const uint32_t a = ids.next(), b = ids.next();
  table.insert(a, &main_window, "a");
  table.insert(b, &widget_window, "b");
  ASSERT_NE(table.find(a, &main_window), nullptr);
  EXPECT_EQ(*table.find(a, &main_window), "a");
  EXPECT_EQ(table.find(a, &widget_window), nullptr);
  // An id that was never inserted gives nullptr, the same as a wrong owner.
  EXPECT_EQ(table.find(99, &main_window), nullptr);
  EXPECT_NE(a, b);
}

TEST(ResourceTable, TakingByOwnerLeavesTheOthers) {
  ResourceIds ids;
  ResourceTable<std::string> table;
  table.insert(ids.next(), &main_window, "a");
  table.insert(ids.next(), &widget_window, "b");
  table.insert(ids.next(), &main_window, "c");
  auto gone = table.take_owned_by(&main_window);
  ASSERT_EQ(gone.size(), 2u);
  EXPECT_EQ(gone[0].second, "a");
  EXPECT_EQ(gone[1].second, "c");
  EXPECT_EQ(table.size(), 1u);
  // A fresh ResourceIds gave 1, 2 and 3 here, so id 1 ("a") is already gone and id 2 still holds
  // "b".
  EXPECT_EQ(table.take(1), std::nullopt);
  EXPECT_EQ(table.take(2), "b");
  EXPECT_EQ(table.size(), 0u);
}

// Taking a value out does not return its id to ResourceIds for reuse.
TEST(ResourceIds, NeverReused) {
  ResourceIds ids;
  ResourceTable<int> table;
  const uint32_t first = ids.next();
  table.insert(first, &main_window, 1);
  (void)table.take(first);
  EXPECT_NE(ids.next(), first);
}

}  // namespace
