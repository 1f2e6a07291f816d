// Transposed CSR products (block-wise and dense-block) and their block
// routines: against the product with an explicitly (conjugate-)transposed A,
// the request protocol bit for bit, block splits, the two-pass form, capacity
// overflow and refused work memory.
#include "csr_ops_fixture.h"

extern "C" {
// Arguments go by pointer, scalars included. The cursor array is read and advanced by the routine,
// so successive calls must take the column blocks from left to right.
void nuo_sparse_ccsr_gather_cols(const int64_t *, const int64_t *, const int64_t *, const int64_t *,
                                 const int64_t *, const int64_t *, int64_t *, int64_t *, int64_t *, int64_t *,
                                 const int64_t *);
// The last argument is a cursor with one position per row of A, which carries the state from one
// block of result rows to the next.
void nuo_sparse_ccsr_tmm_block(const int64_t *, const int64_t *, const int64_t *, const int64_t *,
                               const int64_t *, const nuo_complex8 *, const int64_t *, const int64_t *,
                               const nuo_complex8 *, const int64_t *, const int64_t *, nuo_complex8 *, int64_t *);
// This form takes no conjugation flag, because conjugating A does not move any entry. Here the
// cursor comes before the output, the reverse of the value routine.
void nuo_sparse_ccsr_tmm_block_pattern(const int64_t *, const int64_t *, const int64_t *, const int64_t *,
                                       const nuo_complex8 *, const int64_t *, const int64_t *,
                                       const nuo_complex8 *, const int64_t *, const int64_t *, int64_t *,
                                       int64_t *);
}

namespace {

using namespace csr_ops_test;

// The defaults ask for a one-pass fill in the product's own column order: sort 4 lies outside 0 to
// 3, the values for which the tests expect ascending columns. A capacity of 0 has no room for
// entries, so a request 0 call must set it first.
struct tp_args {
  int64_t conj = 0, request = 0, sort = 4, block = 4, capacity = 0, pass_hint = 1;
};

// The outcome of one call. pass_hint is the value after the call, since the routine may lower it,
// and guards tells whether the memory around the output arrays stayed untouched.
struct tp_result {
  csr c;
  int64_t status, pass_hint;
  bool guards;
};

// nuo_sparse_ccsr_multiply_trans with one request into fresh arrays (c_ptr
// preset for request 2).
tp_result call_trans(const csr &a, const csr &b, tp_args x, int64_t slots, const std::vector<int64_t> *ptr = nullptr) {
  // C is the product of A transposed and B, so it has as many rows as A has columns. slots is the
  // real room and may differ from the capacity told to the routine.
  out_csr o(a.cols, slots);
  if (ptr != nullptr) o.c.ptr = *ptr;
  // A value the tests never expect, so a call that leaves status unwritten fails the check.
  int64_t status = -99;
  const int64_t m = a.rows, k = a.cols, n = b.cols;
  nuo_sparse_ccsr_multiply_trans(&x.conj, &m, &k, &n, &x.request, &x.sort, &x.block, a.v(), a.col.data(),
                                 a.ptr.data(), b.v(), b.col.data(), b.ptr.data(), o.c.v(), o.c.col.data(),
                                 o.c.ptr.data(), &x.capacity, &x.pass_hint, &status);
  o.c.cols = n;
  // After a count, a failure or an unknown request, the raw arrays are returned instead. That lets
  // tests look at pointers which were left unfinished or never written.
  const bool filled = status == 0 && (x.request == 0 || x.request == 2);
  return {filled ? o.result() : o.c, status, x.pass_hint, o.guards_intact()};
}

// Counts then fill.
tp_result trans_three_step(const csr &a, const csr &b, tp_args x) {
  // x is a copy, so changing the request here does not reach the caller's arguments.
  x.request = 1;
  tp_result counts = call_trans(a, b, x, 0);
  EXPECT_EQ(counts.status, 0);
  x.request = 2;
  // Pointers are one-based, so the last one minus 1 is the entry count: {1, 3, 3, 6} gives 5
  // slots. The room is exact, which puts an extra write into the guards.
  return call_trans(a, b, x, counts.c.ptr.back() - 1, &counts.c.ptr);
}

TEST(CsrMultiplyTrans, EqualsTheProductOfTheExplicitTranspose) {
  // A (m x k) with empty rows and a block of empty columns (5, 6).
  csr a = random_csr(14, 10, 0.3, 41, true, false, {3});
  {
    // Rebuilds A without columns 5 and 6, so rows 5 and 6 of the product are empty. Just the end
    // of each row is pushed, which relies on a new csr already holding the leading pointer 1.
    csr f;
    f.rows = a.rows;
    f.cols = a.cols;
    for (int64_t i = 1; i <= a.rows; ++i) {
      for (int64_t p = a.ptr[i - 1]; p < a.ptr[i]; ++p)
        if (a.col[p - 1] != 5 && a.col[p - 1] != 6) {
          f.col.push_back(a.col[p - 1]);
          f.val.push_back(a.val[p - 1]);
        }
      f.ptr.push_back(static_cast<int64_t>(f.col.size()) + 1);
    }
    a = f;
  }
  const csr b = random_csr(14, 9, 0.3, 42, false, true, {6});
  // Only the value 1 conjugates; 2 and -1 must behave like 0.
  for (int64_t conj : {0, 1, 2, -1}) {
    const csr want = product_emulated(transpose(a, conj == 1), b);
    const csr want_sorted = sorted_rows(want);
    // Covers non-positive sizes, sizes that do not divide the 10 rows of C, the exact size 10 and
    // one beyond it. The result must not depend on the choice.
    for (int64_t block : {-2, 0, 1, 2, 3, 4, 10, 25}) {
      for (int64_t sort : {-1, 0, 1, 2, 3, 4}) {
        tp_args x;
        x.conj = conj;
        x.block = block;
        x.sort = sort;
        // Capacity equals the exact entry count, so a completely full output must still be
        // accepted.
        x.capacity = want.nnz();
        // Sort values 0 to 3 must give ascending columns; -1 and 4 must keep the order in which
        // the product creates them.
        const csr &w = (sort >= 0 && sort <= 3) ? want_sorted : want;
        const tp_result one = call_trans(a, b, x, want.nnz());
        ASSERT_EQ(one.status, 0);
        EXPECT_TRUE(one.guards);
        EXPECT_TRUE(same_csr(one.c, w)) << "conj " << conj << " block " << block << " sort " << sort;
        const tp_result three = trans_three_step(a, b, x);
        EXPECT_EQ(three.status, 0);
        EXPECT_TRUE(same_csr(three.c, w)) << "conj " << conj << " block " << block << " sort " << sort;
      }
    }
  }
  // Against the long-double product.
  const tp_result r = call_trans(a, b, tp_args{1, 0, 0, 3, 1000, 1}, 1000);
  csr c = r.c;
  c.cols = b.cols;
  std::vector<cl> at(static_cast<size_t>(a.cols * a.rows));
  const std::vector<cl> ad = dense(a);
  // Both arrays are stored by rows. With A 14 x 10, zero-based element (2, 3) moves from ad[23] to
  // at[44], conjugated.
  for (int64_t i = 0; i < a.rows; ++i)
    for (int64_t j = 0; j < a.cols; ++j) at[j * a.rows + i] = std::conj(ad[i * a.cols + j]);
  EXPECT_TRUE(dense_near(dense(c), dense_mul(at, dense(b), a.cols, a.rows, b.cols), 1e-5L));
}

TEST(CsrMultiplyTrans, BlocksPassHintAndOverflowWithinTheBlock) {
  // k = 10, block = 4: blocks 1 ... 4 and 5 ... 10; one entry per row of C.
  csr a;
  a.rows = 10;
  a.cols = 10;
  for (int64_t i = 1; i <= 10; ++i) {
    // A is an anti-diagonal, so row r of C comes from row 11 - r of A and B alone and has exactly
    // one entry. A capacity of c therefore overflows at row c + 1.
    a.col.push_back(11 - i);
    a.val.push_back({float(i), 1.0f});
    a.ptr.push_back(i + 1);
  }
  csr b;
  b.rows = 10;
  b.cols = 3;
  for (int64_t i = 1; i <= 10; ++i) {
    b.col.push_back(i % 3 + 1);
    b.val.push_back({1.0f, float(i)});
    b.ptr.push_back(i + 1);
  }
  tp_args x;
  x.block = 4;
  // Deliberately far above the number of blocks, to show the hint being lowered to that number.
  x.pass_hint = 100;
  x.capacity = 10;
  tp_result r = call_trans(a, b, x, 10);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.pass_hint, 2);  // two blocks
  // Row 9 overflows: row 5 of the second block (4 + 6, not 4 + 4 + 2).
  x.capacity = 8;
  r = call_trans(a, b, x, 8);
  // The status counts rows within the block: the second block starts at row 5, so row 9 gives 9 -
  // 5 + 1 = 5.
  EXPECT_EQ(r.status, 5);
  EXPECT_TRUE(r.guards);
  EXPECT_EQ(r.c.ptr[8], 9);    // rows up to 8 complete
  EXPECT_EQ(r.c.ptr[9], -9);   // row 9 unfinished
  x.capacity = 3;              // row 4: the last of the first block
  r = call_trans(a, b, x, 3);
  EXPECT_EQ(r.status, 4);
  // A hint already small stays; block > k gives one block.
  x.capacity = 10;
  x.pass_hint = 1;
  EXPECT_EQ(call_trans(a, b, x, 10).pass_hint, 1);
  x.block = 50;
  x.pass_hint = 7;
  EXPECT_EQ(call_trans(a, b, x, 10).pass_hint, 1);
  // Unknown requests compute nothing.
  x.request = 5;
  r = call_trans(a, b, x, 10);
  EXPECT_EQ(r.status, 0);
  // The 11 pointers still hold -9, the preset of the fixture, so status 0 here does not mean that
  // a result was written.
  EXPECT_EQ(r.c.ptr, std::vector<int64_t>(11, -9));
}

TEST(CsrMultiplyTrans, TwoPassFormChecksTheCapacity) {
  // More than 8000 rows of A and a hint of at least 4 choose two passes.
  const csr a = random_csr(8001, 12, 0.1, 43);
  const csr b = random_csr(8001, 5, 0.02, 44, false, true);
  const csr want = product_emulated(transpose(a, false), b);
  // Keeps the three reduced capacities below distinct and makes the overflow cases meaningful; C
  // can hold at most 12 x 5 = 60 entries.
  ASSERT_GT(want.nnz(), 6);
  tp_args x;
  x.block = 2;
  x.sort = 4;
  x.capacity = want.nnz();
  // A hint of 1 is below the limit of 4 and forces the one-pass form, which serves as the
  // reference for the two-pass runs.
  x.pass_hint = 1;
  const tp_result single = call_trans(a, b, x, want.nnz());
  ASSERT_EQ(single.status, 0);
  EXPECT_TRUE(same_csr(single.c, want));
  x.pass_hint = 9;
  const tp_result two = call_trans(a, b, x, want.nnz());
  // 12 rows of C in blocks of 2 make 6 blocks, so the hint of 9 drops to 6, still enough for two
  // passes.
  EXPECT_EQ(two.pass_hint, 6);
  ASSERT_EQ(two.status, 0);
  EXPECT_TRUE(same_csr(two.c, want));
  // Too small: the same status as one pass, nothing past the capacity, the
  // complete rows in place.
  for (int64_t cap : {int64_t{0}, want.nnz() / 2, want.nnz() - 1}) {
    x.capacity = cap;
    x.pass_hint = 1;
    const tp_result s1 = call_trans(a, b, x, cap);
    x.pass_hint = 9;
    const tp_result s2 = call_trans(a, b, x, cap);
    EXPECT_GT(s2.status, 0);
    EXPECT_EQ(s2.status, s1.status) << cap;
    EXPECT_TRUE(s2.guards);
    // Finds the first row that does not fit. With pointers {1, 3, 6, 8} and capacity 4, row 1 ends
    // at entry 2 and row 2 at 5, so row is 2 and entries 1 and 2 are compared. The loop ends
    // because cap is below the total count.
    int64_t row = 1;
    while (want.ptr[row] - 1 <= cap) ++row;
    for (int64_t p = 1; p < want.ptr[row - 1]; ++p) {
      EXPECT_EQ(s2.c.col[p - 1], want.col[p - 1]);
      EXPECT_TRUE(same_bits(s2.c.val[p - 1], want.val[p - 1]));
    }
  }
}

TEST(CsrMultiplyTrans, RefusedWorkMemory) {
  const csr a = random_csr(9, 8, 0.35, 45);
  const csr b = random_csr(9, 6, 0.35, 46);
  const csr want = sorted_rows(product_emulated(transpose(a, false), b));
  for (int64_t req : {0, 1, 2}) {
    out_csr o(a.cols, want.nnz());
    // Request 2 reads the row pointers as input, so they must describe the finished product. The
    // same preset is harmless for the other requests.
    o.c.ptr = want.ptr;
    const std::vector<int64_t> ptr0 = want.ptr;
    int64_t status = -99, hint = 1;
    const int64_t conj = 0, m = a.rows, k = a.cols, n = b.cols, sort = 0, block = 3, cap = want.nnz();
    bool saw_value_array = false;
    each_allocation_failing(
        [&] {
          // Each run starts from fresh values; otherwise a status or pointers left by the previous
          // refusal could hide a run that reported nothing.
          status = -99;
          hint = 1;
          o.c.ptr = ptr0;
          nuo_sparse_ccsr_multiply_trans(&conj, &m, &k, &n, &req, &sort, &block, a.v(), a.col.data(), a.ptr.data(),
                                         b.v(), b.col.data(), b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(),
                                         &cap, &hint, &status);
        },
        [&](int64_t i, int64_t count) {
          EXPECT_TRUE(status == -1 || status == -3) << "request " << req << " allocation " << i << " of " << count
                                                    << ": status " << status;
          if (status == -3) saw_value_array = true;
        });
    // Status -3 must turn up for the two requests that compute values and must not for request 1,
    // which only counts.
    EXPECT_EQ(saw_value_array, req != 1);
  }
}

// ---- dense-block form ----------------------------------------------------------------

// The explicit product with exact zeros dropped, rows in ascending columns.
csr drop_zeros(const csr &c) {
  // Keeps the order of its input, so the ascending columns come from callers passing sorted rows.
  // The comparison with 0.0f also drops negative zeros, and an element goes only if both parts are
  // zero.
  csr d;
  d.rows = c.rows;
  d.cols = c.cols;
  for (int64_t i = 1; i <= c.rows; ++i) {
    for (int64_t p = c.ptr[i - 1]; p < c.ptr[i]; ++p)
      if (c.val[p - 1].re != 0.0f || c.val[p - 1].im != 0.0f) {
        d.col.push_back(c.col[p - 1]);
        d.val.push_back(c.val[p - 1]);
      }
    d.ptr.push_back(static_cast<int64_t>(d.col.size()) + 1);
  }
  return d;
}

// Capacity stays a pointer so that a test can pass null. This form has no pass hint, and the
// result carries 0 in that place.
tp_result call_dense(const csr &a, const csr &b, int64_t conj, int64_t request, int64_t block, int64_t slots,
                     const int64_t *capacity, const std::vector<int64_t> *ptr = nullptr) {
  out_csr o(a.cols, slots);
  if (ptr != nullptr) o.c.ptr = *ptr;
  int64_t status = -99;
  const int64_t m = a.rows, k = a.cols, n = b.cols;
  nuo_sparse_ccsr_multiply_trans_dense(&conj, &m, &k, &n, &request, &block, a.v(), a.col.data(), a.ptr.data(),
                                       b.v(), b.col.data(), b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(),
                                       capacity, &status);
  return {(status == 0 && request != 1) ? o.result() : o.c, status, 0, o.guards_intact()};
}

TEST(CsrMultiplyTransDense, DropsExactZerosAndKeepsThemInThePattern) {
  // A with two columns whose products with B cancel in one element.
  csr a = random_csr(11, 10, 0.3, 51, true, false, {2});
  const csr b = random_csr(11, 7, 0.35, 52, false, false, {5});
  // Row 1 of A (cols 1, 2) and row 1 of B: make C(1, c) cancel by two rows
  // of A with opposite values over equal rows of B.
  csr a2 = a, b2 = b;
  {
    // Rows 1 and 2 of A: only column 1, values v and -v; rows 1 and 2 of B equal.
    a2 = csr{};
    a2.rows = a.rows;
    a2.cols = a.cols;
    b2 = csr{};
    b2.rows = b.rows;
    b2.cols = b.cols;
    for (int64_t i = 1; i <= a.rows; ++i) {
      if (i <= 2) {
        a2.col.push_back(1);
        // Opposite values over equal rows of B cancel exactly: with b = 2 the sum goes 3 + 1i,
        // then 0. Conjugation keeps the two values opposite, so this holds for both settings of
        // conj.
        a2.val.push_back(i == 1 ? c8{1.5f, 0.5f} : c8{-1.5f, -0.5f});
      } else {
        for (int64_t p = a.ptr[i - 1]; p < a.ptr[i]; ++p) {
          a2.col.push_back(a.col[p - 1]);
          a2.val.push_back(a.val[p - 1]);
        }
      }
      a2.ptr.push_back(static_cast<int64_t>(a2.col.size()) + 1);
      // Row 2 of B is a copy of row 1, which the cancellation needs.
      const int64_t src = i == 2 ? 1 : i;
      for (int64_t p = b.ptr[src - 1]; p < b.ptr[src]; ++p) {
        b2.col.push_back(b.col[p - 1]);
        b2.val.push_back(b.val[p - 1]);
      }
      b2.ptr.push_back(static_cast<int64_t>(b2.col.size()) + 1);
    }
  }
  for (int64_t conj : {0, 1}) {
    const csr full = product_emulated(transpose(a2, conj == 1), b2);
    const csr want = drop_zeros(sorted_rows(full));
    // Later rows of A may also hit column 1 and fill an element again, so the test first makes
    // sure that at least one zero is left.
    ASSERT_LT(want.nnz(), full.nnz());  // something cancelled
    for (int64_t block : {-1, 0, 1, 3, 4, 10, 40}) {
      // The capacity counts only the nonzero entries, so cancelled elements must not use up room.
      const int64_t cap = want.nnz();
      const tp_result one = call_dense(a2, b2, conj, 0, block, cap, &cap);
      ASSERT_EQ(one.status, 0);
      EXPECT_TRUE(one.guards);
      EXPECT_TRUE(same_csr(one.c, want)) << "block " << block;
      // Pattern path: counts of the structural product, zeros included.
      const tp_result counts = call_dense(a2, b2, conj, 1, block, 0, nullptr);
      EXPECT_EQ(counts.status, 0);
      // Counting sees the structure and not the values, so these pointers are an upper bound for
      // the fill, longer than the final rows wherever something cancelled.
      EXPECT_EQ(counts.c.ptr, full.ptr) << "block " << block;
      // Request 2 into those (longer) rows writes its own pointers.
      const tp_result fill = call_dense(a2, b2, conj, 2, block, full.nnz(), nullptr, &counts.c.ptr);
      EXPECT_EQ(fill.status, 0);
      EXPECT_TRUE(same_csr(fill.c, want)) << "block " << block;
    }
  }
  // Overflow: one more than the row being built; a null capacity counts as 0.
  const csr want = drop_zeros(sorted_rows(product_emulated(transpose(a2, false), b2)));
  for (int64_t cap : {int64_t{0}, want.nnz() / 2, want.nnz() - 1}) {
    const tp_result r = call_dense(a2, b2, 0, 0, 4, cap, &cap);
    int64_t row = 1;
    while (want.ptr[row] - 1 <= cap) ++row;
    // Here the status counts from the first row of C and not within the block, and adds 1: an
    // overflow in row 1 gives 2.
    EXPECT_EQ(r.status, row + 1);
    EXPECT_TRUE(r.guards);
  }
  // Empty rows fit even into capacity 0, so the overflow comes at the first row that has an entry.
  int64_t first_row = 1;
  while (want.ptr[first_row] == want.ptr[first_row - 1]) ++first_row;
  EXPECT_EQ(call_dense(a2, b2, 0, 0, 4, 0, nullptr).status, first_row + 1);
}

TEST(CsrMultiplyTransDense, RefusedWorkMemory) {
  const csr a = random_csr(7, 6, 0.4, 53);
  const csr b = random_csr(7, 5, 0.4, 54);
  for (int64_t req : {0, 1, 2}) {
    // C has at most 6 x 5 = 30 entries, so 100 slots rule out an overflow status and leave the
    // refused allocation as the cause.
    out_csr o(a.cols, 100);
    int64_t status = -99;
    const int64_t conj = 0, m = a.rows, k = a.cols, n = b.cols, block = 4, cap = 100;
    each_allocation_failing(
        [&] {
          status = -99;
          nuo_sparse_ccsr_multiply_trans_dense(&conj, &m, &k, &n, &req, &block, a.v(), a.col.data(), a.ptr.data(),
                                               b.v(), b.col.data(), b.ptr.data(), o.c.v(), o.c.col.data(),
                                               o.c.ptr.data(), &cap, &status);
        },
        [&](int64_t i, int64_t count) {
          // Each request makes exactly two allocations, and refusing either one gives the same
          // status, unlike the block-wise product with its separate -3.
          EXPECT_EQ(count, 2);
          EXPECT_EQ(status, -1) << "allocation " << i;
        });
  }
}

// ---- block routines --------------------------------------------------------------------

TEST(CsrBlockRoutines, GatherColumnsWithTheCursorReused) {
  const csr b = random_csr(9, 11, 0.35, 61, true, true, {4});  // ascending, a repeated column
  const int64_t n = b.rows, block = 4;
  // One start position per row of B; the final pointer is left out because it starts no row.
  std::vector<int64_t> cursor(b.ptr.begin(), b.ptr.end() - 1);
  for (int64_t count_only : {0, 1}) {
    // The copy is made once per mode and then shared by the blocks, so each call continues where
    // the last one stopped. This is why the columns of B must ascend.
    std::vector<int64_t> cur = cursor;
    for (int64_t first = 1; first <= b.cols; first += block) {
      // 11 columns in blocks of 4 leave a last block of 3, while the arrays keep the row length of
      // 4.
      const int64_t len = std::min(block, b.cols - first + 1);
      std::vector<int64_t> idx(static_cast<size_t>(n * block), -5), pos(static_cast<size_t>(n * block), -5),
          cnt(static_cast<size_t>(block), -5);
      nuo_sparse_ccsr_gather_cols(&count_only, &n, &first, &len, b.col.data(), b.ptr.data(), cur.data(), idx.data(),
                                  count_only ? nullptr : pos.data(), cnt.data(), &block);
      for (int64_t t = 0; t < len; ++t) {
        // Direct: entries of column first + t in ascending row order.
        std::vector<std::pair<int64_t, int64_t>> want;
        for (int64_t i = 1; i <= n; ++i)
          for (int64_t p = b.ptr[i - 1]; p < b.ptr[i]; ++p)
            if (b.col[p - 1] == first + t) want.push_back({i, p});
        ASSERT_EQ(cnt[t], static_cast<int64_t>(want.size())) << first + t;
        for (size_t l = 0; l < want.size(); ++l) {
          // Entry l of column t sits at l * block + t, so entries of one column lie block apart.
          // Row indices are checked in count-only mode too; only the positions are left out there.
          EXPECT_EQ(idx[l * block + t], want[l].first);
          if (!count_only) {
            EXPECT_EQ(pos[l * block + t], want[l].second);
          }
        }
      }
    }
  }
}

TEST(CsrBlockRoutines, TransposedBlocksAgainstTheDenseProduct) {
  const csr a = random_csr(10, 9, 0.35, 62, true, false, {2});
  const csr b = random_csr(10, 6, 0.4, 63, false, true, {7});
  const std::vector<cl> ad = dense(a), bd = dense(b);
  for (int64_t conj : {0, 1}) {
    std::vector<cl> at(static_cast<size_t>(a.cols * a.rows));
    for (int64_t i = 0; i < a.rows; ++i)
      for (int64_t j = 0; j < a.cols; ++j)
        at[j * a.rows + i] = conj ? std::conj(ad[i * a.cols + j]) : ad[i * a.cols + j];
    const std::vector<cl> want = dense_mul(at, bd, a.cols, a.rows, b.cols);
    const int64_t m = a.rows, block = 4, n = b.cols;
    // Each routine gets its own cursor over the rows of A, since both walk the same blocks and
    // would otherwise skip what the other has consumed.
    std::vector<int64_t> cursor(a.ptr.begin(), a.ptr.end() - 1), pcursor = cursor;
    for (int64_t r0 = 1; r0 <= a.cols; r0 += block) {
      const int64_t r1 = std::min(a.cols, r0 + block - 1);
      // Starts from zeros, so elements without any contribution can be compared as well.
      std::vector<c8> blk(static_cast<size_t>(n * block), c8{0, 0});
      std::vector<int64_t> pat(static_cast<size_t>(n * block), 0);
      nuo_sparse_ccsr_tmm_block(&conj, &m, &block, &r0, &r1, a.v(), a.col.data(), a.ptr.data(), b.v(), b.col.data(),
                                b.ptr.data(), nc(blk), cursor.data());
      nuo_sparse_ccsr_tmm_block_pattern(&m, &block, &r0, &r1, a.v(), a.col.data(), a.ptr.data(), b.v(),
                                        b.col.data(), b.ptr.data(), pcursor.data(), pat.data());
      for (int64_t r = r0; r <= r1; ++r)
        for (int64_t c = 1; c <= n; ++c) {
          // The block is stored by columns with block as the column length: r = 6, c = 2 with r0 =
          // 5 is at 1 * 4 + 1 = 5. The reference is stored by rows over the whole result.
          const c8 g = blk[(c - 1) * block + (r - r0)];
          const cl w = want[(r - 1) * n + (c - 1)];
          // The added 1 makes the limit absolute for small elements and relative for large ones,
          // so a reference value of zero still allows rounding.
          EXPECT_LE(std::abs(cl(g.re, g.im) - w), 1e-5L * (1 + std::abs(w))) << r << "," << c;
          // An entry of the structural product: some i with A(i, r) and B(i, c).
          bool structural = false;
          for (int64_t i = 1; i <= a.rows; ++i) {
            bool in_a = false, in_b = false;
            for (int64_t p = a.ptr[i - 1]; p < a.ptr[i]; ++p) in_a |= a.col[p - 1] == r;
            for (int64_t p = b.ptr[i - 1]; p < b.ptr[i]; ++p) in_b |= b.col[p - 1] == c;
            structural |= in_a && in_b;
          }
          // The pattern holds a flag and not a count: several matching rows of A and B still give
          // 1.
          EXPECT_EQ(pat[(c - 1) * block + (r - r0)], structural ? 1 : 0) << r << "," << c;
        }
    }
  }
}

}  // namespace
