#include "core/class_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Item : ClassPooledObject {
  void OnGet(const std::any& arg) override { gets.push_back(std::any_cast<std::string>(arg)); }
  void OnRecycle() override { ++recycles; }
  std::vector<std::string> gets;
  int recycles = 0;
};

TEST(ClassPool, HandsOutTheLongestWaitingAndListsEachObjectOnce) {
  using Pool = ClassPooledManager<Item>;
  auto a = Pool::Get(std::string("a"));
  auto b = Pool::Get(std::string("b"));
  auto c = Pool::Get(std::string("c"));
  EXPECT_TRUE(a->isFresh);
  EXPECT_EQ(a->gets, std::vector<std::string>{"a"});

  Pool::Recycle(a);
  Pool::Recycle(a);  // already in the list
  Pool::Recycle(b);
  Pool::Recycle(c);
  Pool::Recycle(nullptr);
  EXPECT_EQ(Pool::FreeCount(), 3u);
  EXPECT_EQ(a->recycles, 1);
  EXPECT_TRUE(a->isRecycled);

  // Back in the order they were recycled, flags as they were, OnGet with the new argument.
  EXPECT_EQ(Pool::Get(std::string("x")), a);
  EXPECT_FALSE(a->isRecycled);
  EXPECT_TRUE(a->isFresh);
  EXPECT_EQ(a->gets, (std::vector<std::string>{"a", "x"}));
  EXPECT_EQ(Pool::Get(std::string("y")), b);
  EXPECT_EQ(Pool::Get(std::string("z")), c);
  EXPECT_EQ(Pool::FreeCount(), 0u);

  // A reused object keeps the fresh flag it had; the pool never clears it.
  a->isFresh = false;
  Pool::Recycle(a);
  auto again = Pool::Get(std::string("w"));
  EXPECT_EQ(again, a);
  EXPECT_FALSE(again->isFresh);
}

}  // namespace
