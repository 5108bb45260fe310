/*
 * Checks the index rules of an array cloned from one template element: slot 0 exists from the
 * start and cannot be loaded or unloaded, indexes may have gaps, and the upper bound follows the
 * highest loaded slot.
 */
#include "display/element_array.h"

#include <gtest/gtest.h>

namespace melira {
namespace {

struct Dot {
  int x = 0;
  bool Visible = false;
};

TEST(ElementArray, LoadCopiesTheHiddenTemplateAndAllowsGaps) {
  // The template goes in visible, so the hidden slots 0 and 3 show that the array clears Visible
  // itself.
  ElementArray<Dot> dots(Dot{7, true});
  EXPECT_EQ(dots.UpperBound(), 0);
  EXPECT_FALSE(dots[0].Visible);
  ASSERT_TRUE(dots.Load(3));
  EXPECT_EQ(dots.UpperBound(), 3);
  EXPECT_FALSE(dots.IsLoaded(2));
  EXPECT_EQ(dots[3].x, 7);
  EXPECT_FALSE(dots[3].Visible);
}

TEST(ElementArray, RefusesWhatWouldBreakTheArray) {
  ElementArray<Dot> dots(Dot{});
  ASSERT_TRUE(dots.Load(1));
  dots[1].x = 5;
  EXPECT_FALSE(dots.Load(1));
  EXPECT_EQ(dots[1].x, 5) << "a refused load must not reset the element";
  EXPECT_FALSE(dots.Load(0));
  EXPECT_FALSE(dots.Load(-1));
  EXPECT_FALSE(dots.Unload(0));
  EXPECT_FALSE(dots.Unload(2));
  EXPECT_EQ(dots.UpperBound(), 1);
}

TEST(ElementArray, UnloadingTheTopLowersTheUpperBoundPastGaps) {
  ElementArray<Dot> dots(Dot{});
  ASSERT_TRUE(dots.Load(1));
  ASSERT_TRUE(dots.Load(4));
  ASSERT_TRUE(dots.Unload(4));
  EXPECT_EQ(dots.UpperBound(), 1);
  ASSERT_TRUE(dots.Unload(1));
  EXPECT_EQ(dots.UpperBound(), 0);
}

}  // namespace
}  // namespace melira
