// Dimension lists: every list operation on small lists with tagged entries.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "dft/descriptor/dims.h"
#include "service/test_hooks.h"

namespace {

// A list owning its entries, freed at the end of the test.
struct List {
  // Zeroed at the start, so a default-made List has no entries and a null array: a destination
  // with nothing to reuse.
  nuo_dft_dims d{};
  List() = default;
  List(std::initializer_list<nuo_dft_dim> entries) {
    // A constructor cannot hold an ASSERT, so a failed allocation is only recorded here. Since
    // this allocates, build every List before arming an allocation failure.
    EXPECT_EQ(nuo_dft_dims_alloc(&d, static_cast<int32_t>(entries.size()), nullptr), 0);
    int i = 0;
    for (const auto &e : entries) d.entries[i++] = e;
  }
  ~List() { nuo_dft_dims_free(&d); }
  std::vector<nuo_dft_dim> items() const { return std::vector<nuo_dft_dim>(d.entries, d.entries + d.count); }
};

void expect_entry(const nuo_dft_dim &e, nuo_dft_dim want, int index) {
  EXPECT_EQ(e.n, want.n) << index;
  EXPECT_EQ(e.in, want.in) << index;
  EXPECT_EQ(e.out, want.out) << index;
  EXPECT_EQ(e.word3, want.word3) << index;
  EXPECT_EQ(e.word4, want.word4) << index;
}

void expect_list(const List &l, std::initializer_list<nuo_dft_dim> want) {
  // A wrong count stops here, before the loop can index past the array. It ends only this helper;
  // the calling test carries on.
  ASSERT_EQ(l.d.count, static_cast<int32_t>(want.size()));
  int i = 0;
  for (const auto &w : want) {
    expect_entry(l.d.entries[i], w, i);
    ++i;
  }
}

TEST(DftDims, CopyIntoLargerListReusesItsArray) {
  List src{{2, 1, 1, 0, 0}, {3, 2, 2, 0, 0}, {4, 6, 6, 0, 0}};
  List dst{{9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}};
  nuo_dft_dim *before = dst.d.entries;
  NuoTestHooksReset reset;
  nuo_test_alloc_fail(0, -1);  // any allocation would fail the copy
  EXPECT_EQ(nuo_dft_dims_copy(&dst.d, &src.d, 0, nullptr), 0);
  nuo_test_alloc_reset();
  EXPECT_EQ(dst.d.entries, before);
  expect_list(dst, {{2, 1, 1, 0, 0}, {3, 2, 2, 0, 0}, {4, 6, 6, 0, 0}});
}

TEST(DftDims, CopyInPlaceOptionSetsOutputToInput) {
  List src{{8, 2, 5, 11, 12}};
  List dst;
  EXPECT_EQ(nuo_dft_dims_copy(&dst.d, &src.d, 1, nullptr), 0);
  // With the option set, output stride 5 becomes the input stride 2, while words 3 and 4 (11 and
  // 12) are carried over. The second copy brings the 5 back, which shows that the source was not
  // altered.
  expect_list(dst, {{8, 2, 2, 11, 12}});
  EXPECT_EQ(nuo_dft_dims_copy(&dst.d, &src.d, 0, nullptr), 0);
  expect_list(dst, {{8, 2, 5, 11, 12}});
}

TEST(DftDims, FailedCopyLeavesTheDestination) {
  List src{{2, 1, 1, 0, 0}, {3, 2, 2, 0, 0}};
  List dst{{7, 1, 1, 0, 0}};
  nuo_dft_dim *before = dst.d.entries;
  NuoTestHooksReset reset;
  // Two entries do not fit the one-entry destination, so the copy needs a new array and meets the
  // failure. The old array must not be given up before the new one is there.
  nuo_test_alloc_fail(0, 1);
  EXPECT_EQ(nuo_dft_dims_copy(&dst.d, &src.d, 0, nullptr), 1);
  EXPECT_EQ(dst.d.entries, before);
  expect_list(dst, {{7, 1, 1, 0, 0}});
}

TEST(DftDims, FailedAllocationLeavesAnEmptyList) {
  List l{{5, 1, 1, 0, 0}};
  NuoTestHooksReset reset;
  nuo_test_alloc_fail(0, 1);
  // Unlike a failed copy, a failed allocation does not keep the old entry: the list ends with
  // count 0 and a null array.
  EXPECT_EQ(nuo_dft_dims_alloc(&l.d, 3, nullptr), 1);
  EXPECT_EQ(l.d.count, 0);
  EXPECT_EQ(l.d.entries, nullptr);

  List a{{1, 1, 1, 0, 0}}, b{{2, 1, 1, 0, 0}};
  List cat;
  // Armed again only now, because the constructors of a and b allocate too and expect success.
  nuo_test_alloc_fail(0, 1);
  EXPECT_EQ(nuo_dft_dims_concat(&cat.d, &a.d, &b.d, nullptr), 1);
  EXPECT_EQ(cat.d.count, 0);
  EXPECT_EQ(cat.d.entries, nullptr);
}

TEST(DftDims, SortByInputStrideIsTheExchangeSort) {
  // Entries A, B, C, D with strides 5, 3, 5, 1 (word 3 names the entry).
  List l{{1, 5, 0, 'A', 0}, {1, 3, 0, 'B', 0}, {1, 5, 0, 'C', 0}, {1, 1, 0, 'D', 0}};
  nuo_dft_dims_sort(&l.d);
  // C comes before A although both have stride 5 and A was first; a stable sort would give D, B,
  // A, C. Comparing each place with the later ones and swapping on a strictly smaller stride goes
  // from A B C D to B A C D, D A C B and D B C A.
  const char order[] = {'D', 'B', 'C', 'A'};
  const int64_t strides[] = {1, 3, 5, 5};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(l.d.entries[i].word3, order[i]) << i;
    EXPECT_EQ(l.d.entries[i].in, strides[i]) << i;
  }
}

TEST(DftDims, DropUnitLengths) {
  List a{{1, 1, 1, 'a', 0}, {4, 1, 1, 'b', 0}, {1, 4, 4, 'c', 0}};
  nuo_dft_dims_normalise(&a.d);
  expect_list(a, {{4, 1, 1, 'b', 0}});
  // When every length is 1, the first entry stays, so the list does not become empty.
  List b{{1, 1, 1, 'a', 0}, {1, 1, 1, 'b', 0}};
  nuo_dft_dims_normalise(&b.d);
  expect_list(b, {{1, 1, 1, 'a', 0}});
  // The 3 and the 5 are contiguous (3 * 1 = 3) but stay apart: this call drops unit lengths and
  // does not merge.
  List c{{3, 1, 1, 0, 0}, {1, 3, 3, 0, 0}, {5, 3, 3, 0, 0}};
  nuo_dft_dims_normalise(&c.d);
  expect_list(c, {{3, 1, 1, 0, 0}, {5, 3, 3, 0, 0}});
}

TEST(DftDims, MergeContiguousEntries) {
  // Entries merge when length times stride gives the next stride on both sides: 4 * 1 = 4, so the
  // result is 4 * 8 = 32 with the strides and words 3 and 4 of the first entry.
  List a{{4, 1, 1, 7, 8}, {8, 4, 4, 0, 0}};
  nuo_dft_dims_normalise2(&a.d);
  expect_list(a, {{32, 1, 1, 7, 8}});
  // The input side fits (4 * 1 = 4) but the output stride is 5, so nothing merges.
  List b{{4, 1, 1, 0, 0}, {8, 4, 5, 0, 0}};
  nuo_dft_dims_normalise2(&b.d);
  expect_list(b, {{4, 1, 1, 0, 0}, {8, 4, 5, 0, 0}});
  // A merged entry can merge again: 2 and 3 give 6 at stride 1, and 6 * 1 matches the last stride,
  // giving 30.
  List c{{2, 1, 1, 0, 0}, {3, 2, 2, 0, 0}, {5, 6, 6, 0, 0}};
  nuo_dft_dims_normalise2(&c.d);
  expect_list(c, {{30, 1, 1, 0, 0}});
}

TEST(DftDims, ConcatenateReusesALargeEnoughList) {
  List a{{2, 1, 1, 0, 0}, {3, 2, 2, 0, 0}}, b{{5, 6, 6, 0, 0}};
  List dst{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
  nuo_dft_dim *before = dst.d.entries;
  EXPECT_EQ(nuo_dft_dims_concat(&dst.d, &a.d, &b.d, nullptr), 0);
  EXPECT_EQ(dst.d.entries, before);
  expect_list(dst, {{2, 1, 1, 0, 0}, {3, 2, 2, 0, 0}, {5, 6, 6, 0, 0}});
  // Starts without an array, so this call has to allocate for the 2 + 1 entries.
  List grown;
  EXPECT_EQ(nuo_dft_dims_concat(&grown.d, &a.d, &b.d, nullptr), 0);
  expect_list(grown, {{2, 1, 1, 0, 0}, {3, 2, 2, 0, 0}, {5, 6, 6, 0, 0}});
}

TEST(DftDims, MeasuringPassOnlyCounts) {
  nuo_dft_hook_arena counting{0, nullptr, 0};
  nuo_dft_context ctx{&counting, nullptr, nullptr, 1};
  nuo_dft_dims l{};
  EXPECT_EQ(nuo_dft_dims_alloc(&l, 3, &ctx), 1);  // no array to go on with
  EXPECT_EQ(counting.top, 128u);                  // 120 bytes rounded to 64
  EXPECT_EQ(l.entries, nullptr);
  List kept{{1, 1, 1, 0, 0}, {2, 1, 1, 0, 0}};
  nuo_dft_dim *before = kept.d.entries;
  // The list already has room for two entries, so the call succeeds with its array kept, yet the
  // space is still counted: 2 * 40 = 80 bytes round to 128, taking the top from 128 to 256.
  EXPECT_EQ(nuo_dft_dims_alloc(&kept.d, 2, &ctx), 0);
  EXPECT_EQ(kept.d.entries, before);
  EXPECT_EQ(counting.top, 256u);
}

TEST(DftDims, ArenaEntriesAreNeverHandedToTheSystem) {
  alignas(64) static unsigned char buffer[1024];
  nuo_dft_hook_arena arena{reinterpret_cast<uint64_t>(buffer), buffer, reinterpret_cast<uint64_t>(buffer) + 1024};
  nuo_dft_context ctx{&arena, nullptr, nullptr, 0};
  nuo_dft_dims l{};
  ASSERT_EQ(nuo_dft_dims_alloc(&l, 2, &ctx), 0);
  // The buffer is aligned to 64, so the first array starts exactly at its beginning.
  EXPECT_EQ(static_cast<void *>(l.entries), static_cast<void *>(buffer));
  List bigger{{1, 1, 1, 0, 0}, {2, 1, 1, 0, 0}, {3, 2, 2, 0, 0}};
  ASSERT_EQ(nuo_dft_dims_copy(&l, &bigger.d, 0, nullptr), 0);  // replaces the arena array
  EXPECT_EQ(l.in_arena, 0);
  // The array now comes from the system, and l is a plain struct without a destructor, so it is
  // freed by hand.
  nuo_dft_dims_free(&l);
  nuo_dft_dims l2{};
  ASSERT_EQ(nuo_dft_dims_alloc(&l2, 1, &ctx), 0);
  nuo_dft_dims_free(&l2);  // must not free into the static buffer
  EXPECT_EQ(l2.count, 0);
  nuo_dft_dims_free(nullptr);
}

}  // namespace
