// Products of two CSR matrices into a dense matrix (row range as stored, and
// transposed over the whole matrix): against an exact emulation of the fixed
// order, the long-double product, untouched rows and duplicate columns.
#include <cmath>
#include <limits>

#include "csr_ops_fixture.h"

namespace {

using namespace csr_ops_test;

// Multiplies two small CSR matrices into a column-major dense block and compares the block with a
// replay of the same additions, bit for bit, and with a long-double product within a tolerance.
// Each block starts full of NaN, so a cell that should have been cleared, or one that should have
// been left alone, shows up in the comparison. Row pointers and columns count from 1 in both
// matrices, hence the - 1 at each access. The two entry points differ in which row of B an entry
// of A meets: the row named by its column, or, when transposed, the row it stands in.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Column-major dense block, ld rows, filled with NaN canaries.
std::vector<c8> nan_dense(int64_t ld, int64_t n) { return std::vector<c8>(static_cast<size_t>(ld * n), c8{kNaN, kNaN}); }

TEST(CsrMultiplyDense, RowRangeMatchesTheEmulation) {
  // Unsorted rows, repeated columns in A and in B, empty rows.
  const csr a = random_csr(9, 7, 0.35, 81, false, true, {3});
  const csr b = random_csr(7, 6, 0.4, 82, false, true, {5});
  // Three spare rows below the product must keep their NaN in each column.
  const int64_t n = b.cols, ldc = a.rows + 3;
  // The value -4 checks that any nonzero flag conjugates, not just 1.
  for (int64_t conj : {0, 1, -4}) {
    // The ranges count from 1 and include both ends; {5, 4} is empty and must leave the whole
    // block as it was.
    for (auto range : {std::pair<int64_t, int64_t>{1, 9}, {3, 3}, {2, 6}, {5, 4}}) {
      const int64_t first = range.first, last = range.second;
      std::vector<c8> c = nan_dense(ldc, n);
      nuo_sparse_ccsr_multiply_dense(&conj, &first, &last, &n, a.v(), a.col.data(), a.ptr.data(), b.v(),
                                     b.col.data(), b.ptr.data(), nc(c), &ldc);
      // Emulation: rows cleared to +0, then each product added in order.
      std::vector<c8> want = nan_dense(ldc, n);
      // Clearing comes before any product, and only for the swept rows. A swept row with no
      // entries in A therefore ends as zeros, while the rows outside the range stay NaN.
      for (int64_t i = first; i <= last; ++i)
        for (int64_t j = 0; j < n; ++j) want[(i - 1) + j * ldc] = {0.0f, 0.0f};
      for (int64_t i = first; i <= last; ++i)
        for (int64_t p = a.ptr[i - 1]; p < a.ptr[i]; ++p) {
          const c8 av = conj ? cj(a.val[p - 1]) : a.val[p - 1];
          // The column of the entry in A picks the row of B to be scaled and added.
          const int64_t r = a.col[p - 1];
          for (int64_t q = b.ptr[r - 1]; q < b.ptr[r]; ++q) {
            // Column-major position: row i = 3 and column 2 with ldc = 12 give 2 + 1 * 12 = 14.
            c8 &e = want[(i - 1) + (b.col[q - 1] - 1) * ldc];
            e = e + av * b.val[q - 1];
          }
        }
      EXPECT_TRUE(bits_equal(c, want)) << "conj " << conj << " rows " << first << "..." << last;
    }
  }
  // Against the long-double product over all rows.
  const int64_t conj = 0, first = 1, last = a.rows;
  std::vector<c8> c = nan_dense(ldc, n);
  nuo_sparse_ccsr_multiply_dense(&conj, &first, &last, &n, a.v(), a.col.data(), a.ptr.data(), b.v(), b.col.data(),
                                 b.ptr.data(), nc(c), &ldc);
  const std::vector<cl> want = dense_mul(dense(a), dense(b), a.rows, a.cols, n);
  std::vector<cl> got(want.size());
  // The reference product is row-major with n columns, so the block is rearranged and its spare
  // rows are left out.
  for (int64_t i = 0; i < a.rows; ++i)
    for (int64_t j = 0; j < n; ++j) got[i * n + j] = cl(c[i + j * ldc].re, c[i + j * ldc].im);
  EXPECT_TRUE(dense_near(got, want, 1e-5L));
}

TEST(CsrMultiplyDense, ConjugationOfRealValuesChangesNothing) {
  csr a = random_csr(6, 5, 0.5, 83);
  // With imaginary parts of zero, conjugation can change only the sign of a zero.
  for (auto &v : a.val) v.im = 0.0f;
  const csr b = random_csr(5, 4, 0.5, 84);
  // The range covers all rows and ldc leaves no spare ones, so no NaN remains; a leftover NaN
  // would fail the equality tests below, as it is unequal to itself.
  const int64_t n = 4, ldc = 6, first = 1, last = 6;
  std::vector<c8> c0 = nan_dense(ldc, n), c1 = nan_dense(ldc, n);
  const int64_t f0 = 0, f1 = 1;
  nuo_sparse_ccsr_multiply_dense(&f0, &first, &last, &n, a.v(), a.col.data(), a.ptr.data(), b.v(), b.col.data(),
                                 b.ptr.data(), nc(c0), &ldc);
  nuo_sparse_ccsr_multiply_dense(&f1, &first, &last, &n, a.v(), a.col.data(), a.ptr.data(), b.v(), b.col.data(),
                                 b.ptr.data(), nc(c1), &ldc);
  // Equal as values (a zero imaginary part may change sign).
  for (size_t i = 0; i < c0.size(); ++i) {
    EXPECT_EQ(c0[i].re, c1[i].re);
    EXPECT_EQ(c0[i].im, c1[i].im);
  }
}

TEST(CsrMultiplyDense, TransposedMatchesTheEmulation) {
  const csr a = random_csr(9, 7, 0.35, 85, false, true, {2});  // ma x mc
  const csr b = random_csr(9, 5, 0.4, 86, false, true, {4});   // ma x n
  // The product has one row for each column of A, so ldc is measured against mc, here 7 + 2 = 9.
  const int64_t ma = a.rows, mc = a.cols, n = b.cols, ldc = mc + 2;
  for (int64_t conj : {0, 1}) {
    std::vector<c8> c = nan_dense(ldc, n);
    nuo_sparse_ccsr_multiply_dense_t(&conj, &ma, &mc, &n, a.v(), a.col.data(), a.ptr.data(), b.v(), b.col.data(),
                                     b.ptr.data(), nc(c), &ldc);
    std::vector<c8> want = nan_dense(ldc, n);
    // All mc rows are cleared, even those whose column in A is empty.
    for (int64_t i = 0; i < mc; ++i)
      for (int64_t j = 0; j < n; ++j) want[i + j * ldc] = {0.0f, 0.0f};
    for (int64_t i = 1; i <= ma; ++i)
      for (int64_t p = a.ptr[i - 1]; p < a.ptr[i]; ++p) {
        const c8 av = conj ? cj(a.val[p - 1]) : a.val[p - 1];
        // Entries of row i in A meet only entries of the same row i in B, and the column in A
        // becomes the row of the result. An entry of A in column 3 and one of B in column 2 meet
        // at 2 + 1 * 9 = 11.
        for (int64_t q = b.ptr[i - 1]; q < b.ptr[i]; ++q) {
          c8 &e = want[(a.col[p - 1] - 1) + (b.col[q - 1] - 1) * ldc];
          e = e + av * b.val[q - 1];
        }
      }
    EXPECT_TRUE(bits_equal(c, want)) << "conj " << conj;
    // The long-double A^T*B (A^H*B).
    const std::vector<cl> ad = dense(a);
    std::vector<cl> at(static_cast<size_t>(mc * ma));
    // Writes the transpose, conjugated when the flag is set, in row-major order with ma columns,
    // as the left factor of the reference product.
    for (int64_t i = 0; i < ma; ++i)
      for (int64_t j = 0; j < mc; ++j) at[j * ma + i] = conj ? std::conj(ad[i * mc + j]) : ad[i * mc + j];
    const std::vector<cl> w = dense_mul(at, dense(b), mc, ma, n);
    std::vector<cl> got(w.size());
    for (int64_t i = 0; i < mc; ++i)
      for (int64_t j = 0; j < n; ++j) got[i * n + j] = cl(c[i + j * ldc].re, c[i + j * ldc].im);
    EXPECT_TRUE(dense_near(got, w, 1e-5L));
  }
  // No rows or columns: nothing written, not even zeros.
  const int64_t zero = 0, conj = 0;
  // The first call has no rows or columns in A, the second no columns in the result. Unlike an
  // empty row of a normal call, neither may clear anything.
  std::vector<c8> c = nan_dense(ldc, n);
  nuo_sparse_ccsr_multiply_dense_t(&conj, &zero, &zero, &n, a.v(), a.col.data(), a.ptr.data(), b.v(), b.col.data(),
                                   b.ptr.data(), nc(c), &ldc);
  nuo_sparse_ccsr_multiply_dense_t(&conj, &zero, &mc, &zero, a.v(), a.col.data(), a.ptr.data(), b.v(),
                                   b.col.data(), b.ptr.data(), nc(c), &ldc);
  for (auto v : c) EXPECT_TRUE(std::isnan(v.re));
}

TEST(CsrMultiplyDense, DuplicateColumnsAddTwice) {
  // A = [2], B row 1 lists column 2 twice.
  std::vector<c8> av = {{2.0f, 0.0f}}, bv = {{1.0f, 1.0f}, {3.0f, 0.0f}};
  std::vector<int64_t> acol = {1}, aptr = {1, 2}, bcol = {2, 2}, bptr = {1, 3};
  const int64_t conj = 0, one = 1, n = 2, ldc = 1;
  std::vector<c8> c = nan_dense(1, 2);
  nuo_sparse_ccsr_multiply_dense(&conj, &one, &one, &n, nc(av), acol.data(), aptr.data(), nc(bv), bcol.data(),
                                 bptr.data(), nc(c), &ldc);
  // No entry of B lies in column 1, so the cell holds the zero from the clearing.
  EXPECT_TRUE(same_bits(c[0], c8{0.0f, 0.0f}));
  // The two products are 2 * (1, 1) = (2, 2) and 2 * (3, 0) = (6, 0), which add up to (8, 2);
  // keeping just one of the duplicates would miss this.
  EXPECT_TRUE(same_bits(c[1], c8{8.0f, 2.0f}));
  // The block is refilled so that the transposed call cannot pass on results left by the first
  // one. A is 1 x 1, so the expected product is the same.
  c = nan_dense(1, 2);
  nuo_sparse_ccsr_multiply_dense_t(&conj, &one, &one, &n, nc(av), acol.data(), aptr.data(), nc(bv), bcol.data(),
                                   bptr.data(), nc(c), &ldc);
  EXPECT_TRUE(same_bits(c[1], c8{8.0f, 2.0f}));
}

}  // namespace
