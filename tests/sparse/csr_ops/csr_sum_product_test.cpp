// CSR sums (plain and with B transposed) and the row-by-row product: the
// request protocol bit for bit, capacity overflow, sort options, patterns
// under beta = 0 and cancellation, and refused work memory.
#include "csr_ops_fixture.h"

namespace {

using namespace csr_ops_test;

// ---- sums ---------------------------------------------------------------------------------

// A + beta*B emulated from sorted rows with distinct columns: the union of
// the patterns, a + beta*b where both hold the column.
csr sum_emulated(const csr &a, const csr &b, c8 beta) {
  // The map keeps each row in ascending column order, the order the sum is expected to produce
  // from sorted rows. Rows must have distinct columns: a repeat in A would replace the earlier
  // value instead of adding to it.
  csr c;
  c.rows = a.rows;
  c.cols = a.cols;
  for (int64_t q = 1; q <= a.rows; ++q) {
    std::map<int64_t, c8> row;
    std::map<int64_t, bool> in_a;
    for (int64_t k = a.ptr[q - 1]; k < a.ptr[q]; ++k) {
      row[a.col[k - 1]] = a.val[k - 1];
      in_a[a.col[k - 1]] = true;
    }
    for (int64_t l = b.ptr[q - 1]; l < b.ptr[q]; ++l) {
      const int64_t c0 = b.col[l - 1];
      // A column held by B alone takes beta*b as it is. Adding it to a zero would turn a result of
      // -0 into +0, and same_csr compares bits. The column is entered whatever beta is, so beta =
      // 0 does not shrink the pattern.
      row[c0] = in_a.count(c0) ? row[c0] + beta * b.val[l - 1] : beta * b.val[l - 1];
    }
    for (auto &e : row) {
      c.col.push_back(e.first);
      c.val.push_back(e.second);
    }
    c.ptr.push_back(static_cast<int64_t>(c.col.size()) + 1);
  }
  return c;
}

// status is 0 on success and a row number when the capacity runs out; the transposed sum also
// gives -1 when work memory is refused. After a failure c holds the raw output arrays, canaries
// included, so tests can see what was written.
struct add_result {
  csr c;
  int64_t status;
  bool guards;
};

// nuo_sparse_ccsr_add over all rows of a and b: request 0 with `capacity`
// slots, or counts, running sums and fill.
add_result run_add(csr a, csr b, c8 beta, bool three_step, int64_t sort, int64_t capacity) {
  // a and b are copies because a sort option reorders the operands in place, which must not reach
  // the caller's matrices.
  const int64_t first = 1, last = a.rows;
  int64_t status = -99;
  const nuo_complex8 bt = to8(beta);
  if (!three_step) {
    out_csr o(a.rows, capacity);
    const int64_t req = 0;
    nuo_sparse_ccsr_add(&first, &last, &req, &sort, a.v(), a.col.data(), a.ptr.data(), &bt, b.v(), b.col.data(),
                        b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(), &capacity, &status);
    // result() cuts the arrays by the last row pointer. After an overflow that pointer may still
    // be the canary -9, which would give a negative length, so the arrays are returned uncut.
    return {status == 0 ? o.result() : o.c, status, o.guards_intact()};
  }
  out_csr o(a.rows, 0);
  int64_t req = 1;
  nuo_sparse_ccsr_add(&first, &last, &req, &sort, a.v(), a.col.data(), a.ptr.data(), &bt, b.v(), b.col.data(),
                      b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(), nullptr, &status);
  EXPECT_EQ(status, 0);
  // Request 1 leaves the entry count of row q in ptr[q]. Setting ptr[0] to 1 and adding up turns
  // counts into one-based row starts: counts 2, 0, 3 become 1, 3, 3, 6, and the last value less 1
  // is the total of 5.
  o.c.ptr[0] = 1;
  for (int64_t q = 1; q <= a.rows; ++q) o.c.ptr[q] += o.c.ptr[q - 1];
  out_csr f(a.rows, o.c.ptr.back() - 1);
  f.c.ptr = o.c.ptr;
  // The fill works on the same copies a and b that request 1 was given, so operands sorted during
  // the count are still sorted here, although this call does not sort.
  req = 2;
  const int64_t no_sort = 3;  // request 2 never sorts
  nuo_sparse_ccsr_add(&first, &last, &req, &no_sort, a.v(), a.col.data(), a.ptr.data(), &bt, b.v(), b.col.data(),
                      b.ptr.data(), f.c.v(), f.c.col.data(), f.c.ptr.data(), nullptr, &status);
  return {f.result(), status, f.guards_intact()};
}

TEST(CsrAdd, OnePassAndCountFillEqualTheEmulation) {
  // Row 7 is empty in both operands, row 3 at least in A and row 9 at least in B, so the merge
  // also meets rows where one side or both have nothing.
  const csr a = random_csr(13, 11, 0.35, 1, true, false, {3, 7});
  const csr b = random_csr(13, 11, 0.35, 2, true, false, {7, 9});
  for (c8 beta : {c8{0.75f, -1.25f}, c8{1.0f, 0.0f}, c8{0.0f, 0.0f}}) {
    const csr want = sum_emulated(a, b, beta);
    const add_result one = run_add(a, b, beta, false, 0, want.nnz());
    EXPECT_EQ(one.status, 0);
    EXPECT_TRUE(one.guards);
    EXPECT_TRUE(same_csr(one.c, want));
    const add_result three = run_add(a, b, beta, true, 0, 0);
    EXPECT_EQ(three.status, 0);
    EXPECT_TRUE(three.guards);
    EXPECT_TRUE(same_csr(three.c, want));
  }
}

TEST(CsrAdd, BetaZeroKeepsTheUnionAndCancellationsStay) {
  csr a = random_csr(6, 8, 0.4, 3);
  csr b = random_csr(6, 8, 0.4, 4);
  // Row 2 of B cancels row 2 of A exactly (beta = -1, same pattern and values).
  const c8 beta{-1.0f, 0.0f};
  {
    csr a2 = a;
    // Make row 2 of A equal to row 2 of B.
    std::vector<int64_t> col;
    std::vector<c8> val;
    for (int64_t q = 1; q <= 6; ++q) {
      // Row 2 is taken from B and the others from A. As the replaced row may differ in length, the
      // row pointers are rebuilt from the running size of col, and ptr[0] stays 1.
      const csr &src = q == 2 ? b : a;
      for (int64_t p = src.ptr[q - 1]; p < src.ptr[q]; ++p) {
        col.push_back(src.col[p - 1]);
        val.push_back(src.val[p - 1]);
      }
      a2.ptr[q] = static_cast<int64_t>(col.size()) + 1;
    }
    a2.col = col;
    a2.val = val;
    a = a2;
  }
  // The result is 6 x 8 and can hold at most 48 entries, so a capacity of 200 cannot overflow.
  const add_result r = run_add(a, b, beta, false, 0, 200);
  ASSERT_EQ(r.status, 0);
  const int64_t n2 = b.ptr[2] - b.ptr[1];
  ASSERT_GT(n2, 0);
  // b - b gives zeros, and they must stay in the result as stored entries: the row is exactly as
  // long as the row of B, not empty.
  EXPECT_EQ(r.c.ptr[2] - r.c.ptr[1], n2);
  for (int64_t p = r.c.ptr[1]; p < r.c.ptr[2]; ++p) {
    EXPECT_EQ(r.c.val[p - 1].re, 0.0f);
    EXPECT_EQ(r.c.val[p - 1].im, 0.0f);
  }
  // beta = 0: the pattern is still the union.
  const add_result z = run_add(a, b, c8{0.0f, 0.0f}, false, 0, 200);
  ASSERT_EQ(z.status, 0);
  EXPECT_TRUE(same_csr(z.c, sum_emulated(a, b, c8{0.0f, 0.0f})));
  EXPECT_EQ(z.c.nnz(), sum_emulated(a, b, c8{1.0f, 0.0f}).nnz());
}

TEST(CsrAdd, CapacityExactSucceedsOneFewerReportsTheRow) {
  const csr a = random_csr(9, 7, 0.4, 5, true, false, {1});
  const csr b = random_csr(9, 7, 0.4, 6, true, false, {1});
  const c8 beta{0.5f, 0.25f};
  const csr want = sum_emulated(a, b, beta);
  EXPECT_EQ(run_add(a, b, beta, false, 0, want.nnz()).status, 0);
  // Every capacity below the need reports the row of the first entry that
  // does not fit and writes nothing past the capacity.
  for (int64_t cap = 0; cap < want.nnz(); ++cap) {
    const add_result r = run_add(a, b, beta, false, 0, cap);
    // want.ptr[row] - 1 is the number of entries up to the end of that row, so the loop stops at
    // the first row that does not fit. With row pointers 1, 1, 4, 6 a capacity of 3 still fits row
    // 2, and row 3 is reported. Row 1 is empty here, so even a capacity of 0 reports a later row.
    int64_t row = 1;
    while (want.ptr[row] - 1 <= cap) ++row;  // the row holding slot cap + 1
    EXPECT_EQ(r.status, row) << "capacity " << cap;
    EXPECT_TRUE(r.guards);
    for (int64_t p = 1; p <= cap; ++p) {
      // Entries of the failing row are not compared, since nothing is promised about a row that
      // was only partly written.
      if (p >= want.ptr[row - 1]) break;  // the completed rows are in place
      EXPECT_EQ(r.c.col[p - 1], want.col[p - 1]);
    }
    for (int64_t q = 1; q < row; ++q) EXPECT_EQ(r.c.ptr[q], want.ptr[q]);
    EXPECT_EQ(r.c.ptr[row], -9);  // the row's end pointer is not written
  }
}

TEST(CsrAdd, SortOptionsSortTheRowsRequestTwoNever) {
  const csr as = random_csr(8, 12, 0.45, 7);
  const csr bs = random_csr(8, 12, 0.45, 8);
  // The same rows shuffled.
  auto shuffled = [](csr m, uint64_t seed) {
    std::mt19937_64 g(seed);
    for (int64_t q = 1; q <= m.rows; ++q) {
      // ix lists the slots of the row and perm the same slots in random order. Column and value
      // are taken from the same old slot, so pairs stay together, and reading from a copy keeps
      // slots already overwritten from being read again.
      std::vector<size_t> ix;
      for (int64_t p = m.ptr[q - 1]; p < m.ptr[q]; ++p) ix.push_back(static_cast<size_t>(p - 1));
      std::vector<size_t> perm = ix;
      std::shuffle(perm.begin(), perm.end(), g);
      csr old = m;
      for (size_t t = 0; t < ix.size(); ++t) {
        m.col[ix[t]] = old.col[perm[t]];
        m.val[ix[t]] = old.val[perm[t]];
      }
    }
    return m;
  };
  const csr au = shuffled(as, 9), bu = shuffled(bs, 10);
  const c8 beta{2.0f, -0.5f};
  const csr want = sum_emulated(as, bs, beta);
  // Option 1 sorts A, option 2 sorts B and option 3 both. In each call the operand that the option
  // leaves out is already sorted, so the outcome equals the sum of the sorted matrices.
  EXPECT_TRUE(same_csr(run_add(au, bu, beta, false, 3, 500).c, want));
  EXPECT_TRUE(same_csr(run_add(au, bs, beta, false, 1, 500).c, want));
  EXPECT_TRUE(same_csr(run_add(as, bu, beta, false, 2, 500).c, want));
  EXPECT_TRUE(same_csr(run_add(au, bu, beta, true, 3, 0).c, want));
  // Request 2 with sort option 3 leaves unsorted operands as they are.
  csr a = au, b = bu;
  out_csr f(a.rows, want.nnz());
  f.c.ptr = want.ptr;
  const int64_t first = 1, last = a.rows, req = 2, sort = 3;
  int64_t status = -99;
  const nuo_complex8 bt = to8(beta);
  nuo_sparse_ccsr_add(&first, &last, &req, &sort, a.v(), a.col.data(), a.ptr.data(), &bt, b.v(), b.col.data(),
                      b.ptr.data(), f.c.v(), f.c.col.data(), f.c.ptr.data(), nullptr, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(a.col, au.col);
  EXPECT_EQ(b.col, bu.col);
  EXPECT_TRUE(bits_equal(a.val, au.val));
}

TEST(CsrAdd, RangesEmptyRangeAndUnknownRequest) {
  const csr a = random_csr(10, 6, 0.5, 11);
  const csr b = random_csr(10, 6, 0.5, 12);
  const c8 beta{1.5f, 0.5f};
  const csr want = sum_emulated(a, b, beta);
  // Rows 4 ... 7 with the pointer arrays passed from row 4 on (global
  // positions): request 0 numbers C from 1.
  {
    // Row 4 is element 3 of the pointer arrays, hence the + 3, while the pointers still index the
    // complete col and val arrays. The output has its own numbering, so o needs only four rows.
    const int64_t first = 4, last = 7, req = 0, sort = 0, cap = 100;
    int64_t status = -99;
    out_csr o(4, cap);
    const nuo_complex8 bt = to8(beta);
    csr ac = a, bc = b;
    nuo_sparse_ccsr_add(&first, &last, &req, &sort, ac.v(), ac.col.data(), ac.ptr.data() + 3, &bt, bc.v(),
                        bc.col.data(), bc.ptr.data() + 3, o.c.v(), o.c.col.data(), o.c.ptr.data(), &cap, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(o.c.ptr[0], 1);
    for (int64_t q = 0; q <= 4; ++q) EXPECT_EQ(o.c.ptr[q], want.ptr[3 + q] - want.ptr[3] + 1);
    for (int64_t p = 0; p < o.c.ptr[4] - 1; ++p) {
      // want.ptr[3] - 1 is the zero-based index of the first entry of row 4, so p = 0 compares
      // that entry with the first slot of the output.
      EXPECT_EQ(o.c.col[p], want.col[want.ptr[3] - 1 + p]);
      EXPECT_TRUE(same_bits(o.c.val[p], want.val[want.ptr[3] - 1 + p]));
    }
    // Overflow within the range reports the row counted from the range's
    // first row: room for rows 4 and 5 only, row 6 (the third) overflows.
    const int64_t short_cap = want.ptr[5] - want.ptr[3];
    // If row 6 were empty, the capacity would hold it as well and the status would not be 3, so
    // the random matrices have to give it an entry.
    ASSERT_GT(want.ptr[6], want.ptr[5]);
    out_csr s(4, short_cap);
    nuo_sparse_ccsr_add(&first, &last, &req, &sort, ac.v(), ac.col.data(), ac.ptr.data() + 3, &bt, bc.v(),
                        bc.col.data(), bc.ptr.data() + 3, s.c.v(), s.c.col.data(), s.c.ptr.data(), &short_cap,
                        &status);
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(s.guards_intact());
  }
  // last < first: request 0 still sets the first pointer, nothing else.
  for (int64_t req : {0, 1, 2, 7}) {
    const int64_t first = 5, last = 4, sort = 3, cap = 100;
    int64_t status = -99;
    out_csr o(2, cap);
    const nuo_complex8 bt = to8(beta);
    csr ac = a, bc = b;
    nuo_sparse_ccsr_add(&first, &last, &req, &sort, ac.v(), ac.col.data(), ac.ptr.data(), &bt, bc.v(),
                        bc.col.data(), bc.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(), &cap, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(o.c.ptr[0], req == 0 ? 1 : -9);
    EXPECT_EQ(o.c.ptr[1], -9);
    EXPECT_EQ(o.c.col[0], -7);
  }
  // An unknown request writes nothing over a real range.
  {
    const int64_t first = 1, last = 10, req = 3, sort = 3, cap = 100;
    int64_t status = -99;
    out_csr o(10, cap);
    const nuo_complex8 bt = to8(beta);
    csr ac = a, bc = b;
    nuo_sparse_ccsr_add(&first, &last, &req, &sort, ac.v(), ac.col.data(), ac.ptr.data(), &bt, bc.v(),
                        bc.col.data(), bc.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(), &cap, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(o.c.ptr, std::vector<int64_t>(11, -9));
  }
}

// ---- transposed sum ------------------------------------------------------------------------

struct trans_args {
  int64_t request, sort, block, capacity;
};

// nuo_sparse_ccsr_add_trans, one pass or count + fill.
add_result run_add_trans(csr a, csr b, c8 beta, bool three_step, int64_t sort, int64_t block, int64_t capacity) {
  // B is n x m, so its transpose has the shape of A: m counts the rows of A and of the result, n
  // the rows of B.
  const int64_t m = a.rows, n = b.rows;
  int64_t status = -99;
  const nuo_complex8 bt = to8(beta);
  if (!three_step) {
    out_csr o(m, capacity);
    const int64_t req = 0;
    nuo_sparse_ccsr_add_trans(nullptr, &m, &n, &req, &sort, a.v(), a.col.data(), a.ptr.data(), &bt, b.v(),
                              b.col.data(), b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(), &capacity,
                              &block, &status);
    return {status == 0 ? o.result() : o.c, status, o.guards_intact()};
  }
  out_csr o(m, 0);
  int64_t req = 1;
  nuo_sparse_ccsr_add_trans(nullptr, &m, &n, &req, &sort, a.v(), a.col.data(), a.ptr.data(), &bt, b.v(),
                            b.col.data(), b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(), nullptr, &block,
                            &status);
  // After a refused count there is nothing to add up, so the status is passed on before the
  // pointers are used. No fill was run, hence guards is simply true.
  if (status != 0) return {o.c, status, true};
  o.c.ptr[0] = 1;
  for (int64_t q = 1; q <= m; ++q) o.c.ptr[q] += o.c.ptr[q - 1];
  out_csr f(m, o.c.ptr.back() - 1);
  f.c.ptr = o.c.ptr;
  req = 2;
  nuo_sparse_ccsr_add_trans(nullptr, &m, &n, &req, &sort, a.v(), a.col.data(), a.ptr.data(), &bt, b.v(),
                            b.col.data(), b.ptr.data(), f.c.v(), f.c.col.data(), f.c.ptr.data(), nullptr, &block,
                            &status);
  return {f.result(), status, f.guards_intact()};
}

TEST(CsrAddTrans, EqualsTheSumWithAnExplicitTranspose) {
  const csr a = random_csr(11, 9, 0.35, 21, true, false, {2, 5});
  const csr b = random_csr(9, 11, 0.35, 22, true, false, {4});  // B is n x m
  // transpose lists each row in ascending order, as sum_emulated needs, and without conjugation,
  // since the routine adds the plain transpose.
  const csr bt = transpose(b, false);
  for (c8 beta : {c8{0.75f, -1.25f}, c8{0.0f, 0.0f}}) {
    const csr want = sum_emulated(a, bt, beta);
    // The result must not depend on block: below and at zero, 3 and 4, which do not divide the 11
    // rows, 11 itself, and 50, which is more than there are rows.
    for (int64_t block : {-3, 0, 1, 3, 4, 11, 50}) {
      const add_result one = run_add_trans(a, b, beta, false, 0, block, want.nnz());
      EXPECT_EQ(one.status, 0) << block;
      EXPECT_TRUE(one.guards);
      EXPECT_TRUE(same_csr(one.c, want)) << "block " << block;
      const add_result three = run_add_trans(a, b, beta, true, 0, block, 0);
      EXPECT_EQ(three.status, 0);
      EXPECT_TRUE(same_csr(three.c, want)) << "block " << block;
    }
  }
}

TEST(CsrAddTrans, SortsOverflowsAndRefusedMemory) {
  const csr as = random_csr(7, 10, 0.4, 23);
  const csr bs = random_csr(10, 7, 0.4, 24);
  const c8 beta{1.0f, 2.0f};
  const csr want = sum_emulated(as, transpose(bs, false), beta);
  // Reversed rows sort back under option 3.
  auto reversed = [](csr m) {
    // Row q occupies the zero-based range from ptr[q - 1] - 1 up to, but not including, ptr[q] -
    // 1. Columns and values are reversed over the same range so that the pairs stay matched.
    for (int64_t q = 1; q <= m.rows; ++q) {
      std::reverse(m.col.begin() + (m.ptr[q - 1] - 1), m.col.begin() + (m.ptr[q] - 1));
      std::reverse(m.val.begin() + (m.ptr[q - 1] - 1), m.val.begin() + (m.ptr[q] - 1));
    }
    return m;
  };
  EXPECT_TRUE(same_csr(run_add_trans(reversed(as), reversed(bs), beta, false, 3, 3, 500).c, want));
  EXPECT_TRUE(same_csr(run_add_trans(reversed(as), reversed(bs), beta, true, 3, 2, 0).c, want));
  // Overflow: the absolute row.
  for (int64_t cap : {int64_t{0}, want.ptr[3] - 1, want.nnz() - 1}) {
    const add_result r = run_add_trans(as, bs, beta, false, 0, 3, cap);
    int64_t row = 1;
    while (want.ptr[row] - 1 <= cap) ++row;
    EXPECT_EQ(r.status, row);
    EXPECT_TRUE(r.guards);
  }
  // Every work array refused in turn: -1, never success.
  for (int64_t req : {0, 1, 2}) {
    csr a = as, b = bs;
    out_csr o(a.rows, want.nnz());
    // Request 2 takes the row pointers as input, so finished ones have to be in place before the
    // fill. The status is reset in each run so that a call that sets none cannot pass with the
    // value of the run before.
    o.c.ptr = want.ptr;
    int64_t status = -99;
    const int64_t m = a.rows, n = b.rows, sort = 0, block = 3, cap = want.nnz();
    const nuo_complex8 bt = to8(beta);
    each_allocation_failing(
        [&] {
          status = -99;
          nuo_sparse_ccsr_add_trans(nullptr, &m, &n, &req, &sort, a.v(), a.col.data(), a.ptr.data(), &bt, b.v(),
                                    b.col.data(), b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(), &cap,
                                    &block, &status);
        },
        [&](int64_t i, int64_t count) {
          EXPECT_EQ(status, -1) << "request " << req << " allocation " << i << " of " << count;
        });
  }
}

// ---- product ---------------------------------------------------------------------------------

struct mul_result {
  csr c;
  int64_t status;
  bool guards;
};

// Rows first ... last of A*B, request 0 from `offset` with `capacity` (null
// when capacity < 0), or counts + fill.
mul_result run_multiply(const csr &a, const csr &b, bool three_step, int64_t capacity, int64_t first = 1,
                        int64_t last = -1) {
  // A negative last stands for the last row of A. The count and fill path adds up the counts of
  // all rows, so it needs the full range: a row that was not counted would bring its -9 into the
  // sum.
  if (last < 0) last = a.rows;
  const int64_t n = b.cols;
  int64_t status = -99;
  if (!three_step) {
    // A negative capacity means that a null pointer is passed instead of a number. No slots are
    // provided then, only the guard entries.
    out_csr o(a.rows, capacity < 0 ? 0 : capacity);
    const int64_t req = 0, offset = 0;
    nuo_sparse_ccsr_multiply(&first, &last, &n, &req, nullptr, a.v(), a.col.data(), a.ptr.data(), b.v(),
                             b.col.data(), b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(),
                             capacity < 0 ? nullptr : &capacity, &offset, nullptr, &status);
    return {status == 0 ? o.result() : o.c, status, o.guards_intact()};
  }
  out_csr o(a.rows, 0);
  int64_t req = 1;
  nuo_sparse_ccsr_multiply(&first, &last, &n, &req, nullptr, a.v(), a.col.data(), a.ptr.data(), b.v(),
                           b.col.data(), b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(), nullptr, nullptr,
                           nullptr, &status);
  EXPECT_EQ(status, 0);
  o.c.ptr[0] = 1;
  for (int64_t q = 1; q <= a.rows; ++q) o.c.ptr[q] += o.c.ptr[q - 1];
  out_csr f(a.rows, o.c.ptr.back() - 1);
  f.c.ptr = o.c.ptr;
  req = 2;
  nuo_sparse_ccsr_multiply(&first, &last, &n, &req, nullptr, a.v(), a.col.data(), a.ptr.data(), b.v(),
                           b.col.data(), b.ptr.data(), f.c.v(), f.c.col.data(), f.c.ptr.data(), nullptr, nullptr,
                           nullptr, &status);
  return {f.result(), status, f.guards_intact()};
}

TEST(CsrMultiply, RequestsEqualTheEmulationAndTheDenseProduct) {
  // Unsorted rows, repeated columns in B, empty rows in both.
  const csr a = random_csr(12, 9, 0.3, 31, false, true, {4});
  const csr b = random_csr(9, 10, 0.35, 32, false, true, {2, 6});
  // The columns of a product row come in the order they are first met, not sorted, and the float
  // sums depend on the order of addition. The emulation follows the same order, so the comparison
  // can be exact.
  const csr want = product_emulated(a, b);
  const mul_result one = run_multiply(a, b, false, want.nnz());
  EXPECT_EQ(one.status, 0);
  EXPECT_TRUE(one.guards);
  EXPECT_TRUE(same_csr(one.c, want));
  const mul_result three = run_multiply(a, b, true, 0);
  EXPECT_EQ(three.status, 0);
  EXPECT_TRUE(same_csr(three.c, want));
  // Against the long-double product; the marker must be clean between rows
  // for every row to come out right.
  csr c = one.c;
  // out_csr sets the row count only, so cols is still 0. dense() needs it for the size and for the
  // index of each entry.
  c.cols = b.cols;
  EXPECT_TRUE(dense_near(dense(c), dense_mul(dense(a), dense(b), a.rows, a.cols, b.cols), 1e-5L));
  // Unknown request codes fill.
  {
    // Unlike the sums, where an unknown request writes nothing, the product treats such a code as
    // a fill, so the row pointers have to be supplied as for request 2.
    const int64_t first = 1, last = a.rows, n = b.cols, req = 9;
    int64_t status = -99;
    out_csr f(a.rows, want.nnz());
    f.c.ptr = want.ptr;
    nuo_sparse_ccsr_multiply(&first, &last, &n, &req, nullptr, a.v(), a.col.data(), a.ptr.data(), b.v(),
                             b.col.data(), b.ptr.data(), f.c.v(), f.c.col.data(), f.c.ptr.data(), nullptr, nullptr,
                             nullptr, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(same_csr(f.result(), want));
  }
}

TEST(CsrMultiply, CancellationStaysAndEmptyRowsOfB) {
  // Row 1 of A: 1*B(1,:) + (-1)*B(2,:) with B(1,:) = B(2,:): stored zeros.
  csr a;
  a.rows = 3;
  a.cols = 3;
  // Row 1 gives (0.5 + i) - (0.5 + i) = 0 in column 2 and likewise in column 4, and both stay as
  // entries. Row 2 has no entries, and row 3 refers twice to the empty row 3 of B, so neither adds
  // anything.
  a.col = {1, 2, 3, 3};
  a.val = {{1, 0}, {-1, 0}, {2, 0}, {1, 1}};
  a.ptr = {1, 3, 3, 5};
  csr b;
  b.rows = 3;
  b.cols = 4;
  b.col = {2, 4, 2, 4};
  b.val = {{0.5f, 1}, {3, -2}, {0.5f, 1}, {3, -2}};
  b.ptr = {1, 3, 5, 5};  // row 3 empty
  const mul_result r = run_multiply(a, b, false, 10);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.c.ptr, (std::vector<int64_t>{1, 3, 3, 3}));  // rows 2 and 3 empty
  EXPECT_EQ(r.c.col, (std::vector<int64_t>{2, 4}));
  for (auto v : r.c.val) EXPECT_TRUE(v.re == 0.0f && v.im == 0.0f);
}

TEST(CsrMultiply, CapacityOffsetNullCapacityAndEmptyRange) {
  const csr a = random_csr(10, 8, 0.3, 33, false, false, {1, 2});
  const csr b = random_csr(8, 9, 0.3, 34, false, false, {});
  const csr want = product_emulated(a, b);
  EXPECT_EQ(run_multiply(a, b, false, want.nnz()).status, 0);
  for (int64_t cap = 0; cap < want.nnz(); ++cap) {
    const mul_result r = run_multiply(a, b, false, cap);
    int64_t row = 1;
    while (want.ptr[row] - 1 <= cap) ++row;
    EXPECT_EQ(r.status, row) << cap;
    EXPECT_TRUE(r.guards);
    EXPECT_EQ(r.c.ptr[row], -9);
  }
  // A null capacity: the first row that produces any entry (rows 1, 2 empty).
  int64_t first_row = 1;
  while (want.ptr[first_row] == want.ptr[first_row - 1]) ++first_row;
  EXPECT_EQ(run_multiply(a, b, false, -1).status, first_row);
  // Rows 4 ... 7 continuing after `offset` entries, rows numbered as the
  // caller does.
  {
    // The five entries assumed to stand before this range move the first new one to position 6, so
    // the pointer of row 4 is 6. Unlike in the sum, pointers are stored under the global row
    // number, which is why ptr[3] to ptr[7] are checked.
    const int64_t first = 4, last = 7, n = b.cols, req = 0, offset = 5, cap = 100;
    int64_t status = -99;
    out_csr o(a.rows, cap);
    nuo_sparse_ccsr_multiply(&first, &last, &n, &req, nullptr, a.v(), a.col.data(), a.ptr.data(), b.v(),
                             b.col.data(), b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(), &cap, &offset,
                             nullptr, &status);
    EXPECT_EQ(status, 0);
    for (int64_t r = 4; r <= 8; ++r) EXPECT_EQ(o.c.ptr[r - 1], want.ptr[r - 1] - want.ptr[3] + 6);
    for (int64_t p = want.ptr[3]; p < want.ptr[7]; ++p) {
      EXPECT_EQ(o.c.col[p - want.ptr[3] + 5], want.col[p - 1]);
      EXPECT_TRUE(same_bits(o.c.val[p - want.ptr[3] + 5], want.val[p - 1]));
    }
    // Index 4 is the last slot covered by the offset and ptr[2] belongs to row 3. Both lie just
    // before the output of this range and must keep their canaries.
    EXPECT_EQ(o.c.col[4], -7);
    EXPECT_EQ(o.c.ptr[2], -9);
  }
  // last < first: request 0 sets c_ptr(first) to offset + 1, nothing else.
  {
    const int64_t first = 3, last = 2, n = b.cols, req = 0, offset = 4, cap = 100;
    int64_t status = -99;
    out_csr o(a.rows, cap);
    nuo_sparse_ccsr_multiply(&first, &last, &n, &req, nullptr, a.v(), a.col.data(), a.ptr.data(), b.v(),
                             b.col.data(), b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(), &cap, &offset,
                             nullptr, &status);
    EXPECT_EQ(status, 0);
    std::vector<int64_t> ptr(static_cast<size_t>(a.rows + 1), -9);
    // Row 3 has its pointer at index 2, and offset + 1 = 4 + 1 = 5.
    ptr[2] = 5;
    EXPECT_EQ(o.c.ptr, ptr);
    EXPECT_TRUE(o.guards_intact());
    EXPECT_EQ(o.c.col[0], -7);
  }
}

TEST(CsrMultiply, RefusedMarkerArray) {
  const csr a = random_csr(5, 5, 0.5, 35);
  const csr b = random_csr(5, 5, 0.5, 36);
  for (int64_t req : {0, 1, 2}) {
    out_csr o(a.rows, 100);
    const int64_t first = 1, last = a.rows, n = b.cols, offset = 0, cap = 100;
    int64_t status = -99;
    if (req == 2) {  // filling needs the row pointers of a finished count
      out_csr counted(a.rows, 100);
      const int64_t zero = 0;
      nuo_sparse_ccsr_multiply(&first, &last, &n, &zero, nullptr, a.v(), a.col.data(), a.ptr.data(), b.v(),
                               b.col.data(), b.ptr.data(), counted.c.v(), counted.c.col.data(), counted.c.ptr.data(),
                               &cap, &offset, nullptr, &status);
      ASSERT_EQ(status, 0);
      o.c.ptr = counted.c.ptr;
    }
    const std::vector<int64_t> before = o.c.ptr;
    each_allocation_failing(
        [&] {
          status = -99;
          nuo_sparse_ccsr_multiply(&first, &last, &n, &req, nullptr, a.v(), a.col.data(), a.ptr.data(), b.v(),
                                   b.col.data(), b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(), &cap,
                                   &offset, nullptr, &status);
          // Putting the row pointers back after each run gives the next one the same input,
          // whatever the call did to them.
          if (req == 2) o.c.ptr = before;
        },
        [&](int64_t, int64_t count) {
          // The product makes a single scratch allocation per call, for every request. A second
          // one added to the routine would show up here.
          EXPECT_EQ(count, 1);
          EXPECT_EQ(status, -1);
        });
  }
  // Nothing is written when the marker is refused.
  out_csr o(a.rows, 100);
  const int64_t first = 1, last = a.rows, n = b.cols, req = 0, offset = 0, cap = 100;
  int64_t status = -99;
  // Makes the first allocation fail, and only that one. The reset after the call keeps the setting
  // from reaching later code.
  nuo_test_alloc_fail(0, 1);
  nuo_sparse_ccsr_multiply(&first, &last, &n, &req, nullptr, a.v(), a.col.data(), a.ptr.data(), b.v(), b.col.data(),
                           b.ptr.data(), o.c.v(), o.c.col.data(), o.c.ptr.data(), &cap, &offset, nullptr, &status);
  nuo_test_alloc_reset();
  EXPECT_EQ(status, -1);
  EXPECT_EQ(o.c.ptr, std::vector<int64_t>(static_cast<size_t>(a.rows + 1), -9));
  EXPECT_EQ(o.c.col[0], -7);
}

}  // namespace
