// The triangular level table's start-level and recursion rules, and the
// multiply-frame test hooks the triangular families rely on.
#include <gtest/gtest.h>

#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/trmm/tri_level.h"
#include "service/test_hooks.h"

namespace {

// Fills the levels in list order and leaves the other fields zero. The list must not be longer
// than the level array.
nuo_blas_tri_table make_table(std::initializer_list<std::pair<nuo_int, nuo_int>> levels) {
  nuo_blas_tri_table t{};
  nuo_int i = 0;
  for (const auto &l : levels) {
    t.level[i].row_block = l.first;
    t.level[i].col_block = l.second;
    ++i;
  }
  // This is the index of the deepest level, not the count: three pairs give 2.
  t.last = i - 1;
  return t;
}

struct StartCase {
  nuo_int size;
  nuo_int start;
};

TEST(TriLevel, StartLeftMultiplyTable) {
  // The expected start is the level with the largest row block not above m. For m = 200, 256 is
  // too large and 128 fits, giving level 1. Below the smallest block no level fits, and the answer
  // is 0, not the deepest level.
  const nuo_blas_tri_table t = make_table({{256, 1000}, {128, 1000}, {64, 1000}});
  const StartCase cases[] = {{1, 0},   {9, 0},   {63, 0},  {64, 2},  {100, 2}, {127, 2},
                             {128, 1}, {200, 1}, {255, 1}, {256, 0}, {5000, 0}};
  for (const StartCase &c : cases)
    EXPECT_EQ(nuo_blas_tri_start_left(t.level, t.last, c.size), c.start) << "m = " << c.size;
}

TEST(TriLevel, StartRightMultiplyTable) {
  // The right side compares column blocks, and the size must be strictly greater: 64 stays at
  // level 2 and 65 moves to level 1. The row blocks are all -1, so they cannot tell the levels
  // apart.
  const nuo_blas_tri_table t = make_table({{-1, 256}, {-1, 64}, {-1, 16}});
  const StartCase cases[] = {{9, 0},  {16, 0},  {17, 2},  {64, 2},
                             {65, 1}, {256, 1}, {257, 0}, {4000, 0}};
  for (const StartCase &c : cases)
    EXPECT_EQ(nuo_blas_tri_start_right(t.level, t.last, c.size), c.start) << "n = " << c.size;
}

TEST(TriLevel, StartSolveTables) {
  // Two-level left table: equality admits the level.
  const nuo_blas_tri_table dl = make_table({{128, 1000}, {32, 1000}});
  // A size equal to a block gets that block's level, so 32 gives 1, while 31 falls below both
  // blocks and gives 0.
  const StartCase left[] = {{31, 0}, {32, 1}, {127, 1}, {128, 0}};
  for (const StartCase &c : left)
    EXPECT_EQ(nuo_blas_tri_start_left(dl.level, dl.last, c.size), c.start) << "m = " << c.size;
  // Four-level right table: strictly greater.
  const nuo_blas_tri_table cr = make_table({{-1, 128}, {-1, 64}, {-1, 16}, {-1, 8}});
  // Size 8 equals the smallest block without exceeding it, so it gives 0; size 9 is the first to
  // reach level 3.
  const StartCase right[] = {{8, 0},  {9, 3},  {16, 3},  {17, 2},
                             {64, 2}, {65, 1}, {128, 1}, {129, 0}};
  for (const StartCase &c : right)
    EXPECT_EQ(nuo_blas_tri_start_right(cr.level, cr.last, c.size), c.start) << "n = " << c.size;
}

TEST(TriLevel, StartRealSolveTables) {
  // Double right (first block 128 below n = 2000, 256 from there), single
  // left and single right.
  const nuo_blas_tri_table dr = make_table({{512, 128}, {512, 32}});
  // Sizes of 129 and above exceed the first block and start at level 0. Size 32 also gives 0, for
  // the opposite reason: it exceeds no block.
  const StartCase dright[] = {{32, 0}, {33, 1}, {128, 1}, {129, 0}, {1999, 0}};
  for (const StartCase &c : dright)
    EXPECT_EQ(nuo_blas_tri_start_right(dr.level, dr.last, c.size), c.start) << "n = " << c.size;
  // The larger first block moves the boundary: 256 is not above 256, so it starts at level 1,
  // although the table before it would send the same size to level 0.
  const nuo_blas_tri_table dr2 = make_table({{512, 256}, {512, 32}});
  EXPECT_EQ(nuo_blas_tri_start_right(dr2.level, dr2.last, 2000), 0);
  EXPECT_EQ(nuo_blas_tri_start_right(dr2.level, dr2.last, 256), 1);
  const nuo_blas_tri_table sl = make_table({{256, 1000}, {64, 1000}, {16, 1000}});
  const StartCase sleft[] = {{15, 0}, {16, 2}, {63, 2}, {64, 1}, {255, 1}, {256, 0}};
  for (const StartCase &c : sleft)
    EXPECT_EQ(nuo_blas_tri_start_left(sl.level, sl.last, c.size), c.start) << "m = " << c.size;
  const nuo_blas_tri_table sr = make_table({{-1, 128}, {-1, 64}, {-1, 16}});
  const StartCase sright[] = {{16, 0}, {17, 2}, {64, 2}, {65, 1}, {128, 1}, {129, 0}};
  for (const StartCase &c : sright)
    EXPECT_EQ(nuo_blas_tri_start_right(sr.level, sr.last, c.size), c.start) << "n = " << c.size;
}

TEST(TriLevel, RecursionRule) {
  // The expected result is 1 when the current level is the last one or the size is at most the
  // last level's block. From level 0 the limit is therefore 64, not the next level's 128: size 65
  // gives 0.
  const nuo_blas_tri_table l = make_table({{256, 1000}, {128, 1000}, {64, 1000}});
  EXPECT_EQ(nuo_blas_tri_bottom_left(l.level, 0, l.last, 63), 1);
  EXPECT_EQ(nuo_blas_tri_bottom_left(l.level, 0, l.last, 64), 1);
  EXPECT_EQ(nuo_blas_tri_bottom_left(l.level, 0, l.last, 65), 0);
  // The same size of 300 recurses from level 1 but stops at level 2, because there is no deeper
  // level to go to.
  EXPECT_EQ(nuo_blas_tri_bottom_left(l.level, 1, l.last, 300), 0);
  EXPECT_EQ(nuo_blas_tri_bottom_left(l.level, 2, l.last, 300), 1);
  const nuo_blas_tri_table r = make_table({{-1, 256}, {-1, 64}, {-1, 16}});
  // Here equality with the last column block also stops the recursion, so 16 gives 1 and 17 gives
  // 0.
  EXPECT_EQ(nuo_blas_tri_bottom_right(r.level, 0, r.last, 16), 1);
  EXPECT_EQ(nuo_blas_tri_bottom_right(r.level, 0, r.last, 17), 0);
  EXPECT_EQ(nuo_blas_tri_bottom_right(r.level, 2, r.last, 64), 1);
}

TEST(TriLevel, RecordKeepsNineWordsInOrder) {
  // The size check also guards the word at offset 32, which has no offset check of its own below.
  static_assert(sizeof(nuo_blas_tri_level) == 9 * 8);
  EXPECT_EQ(offsetof(nuo_blas_tri_level, row_block), 0u);
  EXPECT_EQ(offsetof(nuo_blas_tri_level, col_block), 8u);
  EXPECT_EQ(offsetof(nuo_blas_tri_level, loop_order), 16u);
  EXPECT_EQ(offsetof(nuo_blas_tri_level, tri_buffer), 24u);
  EXPECT_EQ(offsetof(nuo_blas_tri_level, panel_buffer), 40u);
  EXPECT_EQ(offsetof(nuo_blas_tri_level, pack_stride), 48u);
  EXPECT_EQ(offsetof(nuo_blas_tri_level, kernel_work), 56u);
  EXPECT_EQ(offsetof(nuo_blas_tri_level, side_left), 64u);
}

TEST(TriLevelHooks, FrameReadyAndFlagsForcedAndRestored) {
  nuo_gemm_frame f;
  nuo_gemm_frame_clear(&f);
  nuo_blas_dgemm_frame_init(&f);
  // The unforced flags are recorded at run time, so the restore checks further down do not depend
  // on a fixed flag value.
  const uint32_t real_d = f.flags;
  nuo_blas_sgemm_frame_init(&f);
  const uint32_t real_s = f.flags;
  EXPECT_EQ(nuo_gemm_frame_ready(), 1);
  {
    // The guard lives until the closing brace, and its end restores both hooks. The checks after
    // the block rely on that.
    NuoTestHooksReset reset;
    nuo_test_force_frame_ready(1, 0);
    nuo_test_force_gemm_flags(1, 0x40);
    EXPECT_EQ(nuo_gemm_frame_ready(), 0);
    nuo_blas_dgemm_frame_init(&f);
    // The forced word replaces the whole flag value, and it does so for both precisions.
    EXPECT_EQ(f.flags, 0x40u);
    nuo_blas_sgemm_frame_init(&f);
    EXPECT_EQ(f.flags, 0x40u);
  }
  EXPECT_EQ(nuo_gemm_frame_ready(), 1);
  nuo_blas_dgemm_frame_init(&f);
  EXPECT_EQ(f.flags, real_d);
  nuo_blas_sgemm_frame_init(&f);
  EXPECT_EQ(f.flags, real_s);
}

}  // namespace
