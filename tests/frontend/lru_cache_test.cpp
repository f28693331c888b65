#include "frontend/util/lru_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace frontend {
namespace {

TEST(LruCache, TrimDropsTheLeastRecentlyUsed) {
  LruCache<std::string, int> cache;
  cache.insert("a", 1);
  cache.insert("b", 2);
  cache.insert("c", 3);
  ASSERT_NE(cache.find("a"), nullptr);  // a is now the most recent
  cache.trim(2);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.find("b"), nullptr);
  EXPECT_EQ(*cache.find("a"), 1);
  EXPECT_EQ(*cache.find("c"), 3);
}

TEST(LruCache, EntriesStayPutUntilTrimmed) {
  LruCache<int, std::unique_ptr<int>> cache;
  int* first = cache.insert(1, std::make_unique<int>(10)).get();
  for (int i = 2; i < 100; ++i) cache.insert(i, std::make_unique<int>(i));
  EXPECT_EQ(cache.find(1)->get(), first) << "growing does not move or drop entries";
  cache.trim(10);
  EXPECT_EQ(cache.size(), 10u);
  EXPECT_NE(cache.find(1), nullptr) << "it was used last";
}

TEST(LruCache, InsertReplacesAnExistingKey) {
  LruCache<int, int> cache;
  cache.insert(1, 1);
  cache.insert(1, 2);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(*cache.find(1), 2);
}

}  // namespace
}  // namespace frontend
