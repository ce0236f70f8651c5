/*
 * Checks what dash, fill, hatch and parallel-line patterns store, how they treat bad arguments,
 * and whether they borrow or own the caller's arrays. The ownership tests change the source array
 * after construction and then look for the old values in the copies.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <korvo/renderer/patterns.h>

namespace {

using ::testing::ElementsAre;

std::vector<short> values_of(const KT_Dash_Pattern& pattern) {
  // The second value is the number of dashes; the total, that count and the closing -1 make up the
  // other three. For {12, 3, 4, 2, 6, -1} this is 3 + 3 = 6 values.
  return {pattern->values(), pattern->values() + pattern->values()[1] + 3};
}

template <class Data>
KT_Pointer<Data> clone_of(const KT_Handle<Data>& handle) {
  return static_cast<Data*>(handle->copy());
}

TEST(Dash_Pattern, HasTheLayoutOfTheBuiltInPatterns) {
  const short lengths[] = {4, 2, 6};
  // A total of zero or less is replaced by the sum of the dashes, 4 + 2 + 6 = 12, while 20 is kept
  // as given.
  EXPECT_THAT(values_of({3, lengths, 0}), ElementsAre(12, 3, 4, 2, 6, -1));
  EXPECT_THAT(values_of({3, lengths, -5}), ElementsAre(12, 3, 4, 2, 6, -1));
  EXPECT_THAT(values_of({3, lengths, 20}), ElementsAre(20, 3, 4, 2, 6, -1));
  EXPECT_THAT(values_of({-2, lengths, 0}), ElementsAre(0, 0, -1));
  EXPECT_THAT(values_of({3, nullptr, 0}), ElementsAre(0, 0, -1));

  const short long_lengths[] = {30000, 30000, 30000};
  // The sum of 90000 does not fit a short and wraps round to 24464.
  EXPECT_EQ(KT_Dash_Pattern(3, long_lengths, 0)->values()[0], 90000 - 65536);
}

TEST(Fill_Pattern, BorrowsOrCopiesItsBitsAndClonesOwnThem) {
  unsigned char bits[] = {1, 2, 3, 4};
  // Nine one-bit pixels need two bytes per row, so two rows use all four bytes.
  const KT_Fill_Pattern borrowed(9, 2, bits, false);
  const KT_Fill_Pattern copied(9, 2, bits, true);
  const auto clone = clone_of(borrowed);
  bits[3] = 99;

  EXPECT_EQ(borrowed->bytes_per_row, 2);
  EXPECT_EQ(borrowed->bits, bits);
  EXPECT_THAT(std::vector(copied->bits, copied->bits + 4), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(std::vector(clone->bits, clone->bits + 4), ElementsAre(1, 2, 3, 4));

  EXPECT_TRUE(KT_Fill_Pattern(8, -1, bits, true)->is_empty());
  EXPECT_TRUE(KT_Fill_Pattern(8, 8, nullptr, true)->is_empty());
}

TEST(Parallel_Line_Set, SumsItsDashesAndSurvivesSelfAssignment) {
  // Without dashes the period is 1, not 0.
  EXPECT_EQ(KT_Parallel_Line_Set(0, 0, 0, 1, 0, -3, nullptr).period, 1);

  const float lengths[] = {1.5f, 2};
  KT_Parallel_Line_Set set(1, 2, 3, 4, 5, 2, lengths);
  const KT_Parallel_Line_Set& same = set;
  set = same;
  EXPECT_EQ(set.spacing, 4);
  EXPECT_EQ(set.shift, 5);
  EXPECT_EQ(set.period, 3.5f);
  EXPECT_THAT(set.dashes, ElementsAre(1.5f, 2));
}

TEST(Hatch_Pattern, BorrowsOrCopiesItsFamiliesAndClonesOwnThem) {
  const float lengths[] = {1, 2};
  KT_Parallel_Line_Set families[] = {{0, 0, 0, 1, 0}, {0, 0, 1, 1, 0, 2, lengths}};
  const KT_Hatch_Pattern borrowed(2, families, false);
  const KT_Hatch_Pattern copied(2, families, true);
  const auto clone = clone_of(borrowed);
  families[1] = {};

  EXPECT_EQ(borrowed->families, families);
  EXPECT_THAT(copied->families[1].dashes, ElementsAre(1, 2));
  EXPECT_THAT(clone->families[1].dashes, ElementsAre(1, 2));
  EXPECT_EQ(KT_Hatch_Pattern(-1, families, true)->count, 0);
}

}  // namespace
