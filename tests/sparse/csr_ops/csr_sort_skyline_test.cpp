// Row sort, skyline kernels, the dense update and the scalar routines.
#include <pthread.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "csr_ops_fixture.h"

namespace {

using namespace csr_ops_test;

// Marks padding rows and diagonal slots that must not be read. NaN spreads through arithmetic, and
// dense_near tests !(difference <= bound), which holds for NaN, so a kernel that touches such a
// slot fails the comparison.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---- row sort -----------------------------------------------------------------------------

TEST(CsrSortRows, ValuesMoveWithTheirColumns) {
  // Rows: reversed, shuffled with repeats, one entry, empty, sorted.
  std::vector<int64_t> col = {9, 7, 5, 3, 1, 4, 2, 4, 8, 2, 6, 5, 1, 2, 3, 4};
  std::vector<int64_t> ptr = {1, 6, 12, 13, 13, 17};
  std::vector<c8> val;
  // The real part repeats the column and the imaginary part keeps the starting slot: entry 0 is
  // (9, 0), entry 1 is (7, 1). After the sort one shows where a value belongs, the other where it
  // came from.
  for (size_t i = 0; i < col.size(); ++i) val.push_back({float(col[i]), float(i)});  // value names its entry
  const std::vector<c8> val0 = val;
  const int64_t first = 1, last = 5;
  nuo_sparse_csr_sort_rows(&first, &last, ptr.data(), col.data(), nc(val));
  EXPECT_EQ(col, (std::vector<int64_t>{1, 3, 5, 7, 9, 2, 2, 4, 4, 6, 8, 5, 1, 2, 3, 4}));
  for (size_t i = 0; i < col.size(); ++i) EXPECT_EQ(val[i].re, float(col[i])) << i;  // moved with the column
  // The sorted row was not touched (the values name their original slots).
  for (size_t i = 12; i < 16; ++i) EXPECT_TRUE(same_bits(val[i], val0[i]));
  // Each original entry appears once.
  std::vector<float> tags;
  // Row 2 holds columns 2 and 4 twice each, so the real parts alone could not show one entry
  // copied over its twin. The tags 0 to 15 must all come back; their order among equal columns is
  // left open.
  for (auto v : val) tags.push_back(v.im);
  std::sort(tags.begin(), tags.end());
  for (size_t i = 0; i < tags.size(); ++i) EXPECT_EQ(tags[i], float(i));
}

TEST(CsrSortRows, PointerBasesAndRanges) {
  // Zero-based pointers with first = 1 sort the same entries as one-based.
  std::vector<int64_t> col1 = {3, 1, 2, 6, 5, 4}, col0 = col1;
  std::vector<int64_t> ptr1 = {1, 4, 7}, ptr0 = {0, 3, 6};
  std::vector<c8> v1(6), v0;
  for (int i = 0; i < 6; ++i) v1[i] = {float(col1[i]), 0};
  v0 = v1;
  const int64_t first = 1, last = 2;
  nuo_sparse_csr_sort_rows(&first, &last, ptr1.data(), col1.data(), nc(v1));
  nuo_sparse_csr_sort_rows(&first, &last, ptr0.data(), col0.data(), nc(v0));
  EXPECT_EQ(col1, (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(col0, col1);
  EXPECT_TRUE(bits_equal(v0, v1));
  // With first > 1 no adjustment: row 2 of ptr {0, 3, 6} is positions 3 ... 5.
  std::vector<int64_t> col = {9, 9, 3, 2, 1, 9};
  std::vector<c8> v(6, c8{0, 0});
  // Positions 3 to 5 hold 3, 2, 1. Had the zero base been corrected here too, positions 4 to 6
  // with 2, 1, 9 would be sorted and the 3 would stay in front, so the expected array tells the
  // two readings apart.
  const int64_t f2 = 2, l2 = 2;
  nuo_sparse_csr_sort_rows(&f2, &l2, ptr0.data(), col.data(), nc(v));
  EXPECT_EQ(col, (std::vector<int64_t>{9, 9, 1, 2, 3, 9}));
  // last < first does nothing; the range sort alone.
  const int64_t l0 = 0;
  nuo_sparse_csr_sort_rows(&first, &l0, ptr1.data(), col.data(), nc(v));
  EXPECT_EQ(col, (std::vector<int64_t>{9, 9, 1, 2, 3, 9}));
  const int64_t lo = 1, hi = 6;
  nuo_sparse_sort_range(col.data(), &lo, &hi, nc(v));
  EXPECT_EQ(col, (std::vector<int64_t>{1, 2, 3, 9, 9, 9}));
}

// A row of n columns in an order that makes the middle-position pivot peel
// one value off per partition for the first `levels` partitions, each time
// leaving the large part first: nested calls would pile up `levels` deep.
std::vector<int64_t> adversarial_row(int64_t n, int64_t levels) {
  // slot[p] is the original position of the entry now standing at p, and key[s] is the column
  // given to original position s. Replaying the partitions on slot while handing out keys from n
  // downwards yields the starting order. For n = 4 and levels = 2 the middle is position 2 both
  // times: key 4 goes to original slot 2, key 3 to slot 4, and the row is 1, 4, 2, 3. levels must
  // not exceed n, and index 0 is unused in both arrays.
  std::vector<int64_t> slot(static_cast<size_t>(n + 1)), key(static_cast<size_t>(n + 1), 0);
  for (int64_t p = 1; p <= n; ++p) slot[p] = p;
  int64_t lo = 1, hi = n, next = n;
  for (int64_t d = 0; d < levels; ++d) {
    // This has to be the middle that the sort itself picks, since the order is hostile to that
    // pivot choice only. With another formula the row would still be a valid permutation but would
    // no longer force lopsided partitions.
    const int64_t mid = lo + (hi - lo) / 2;
    key[slot[mid]] = next--;        // the largest value left becomes the pivot
    std::swap(slot[mid], slot[hi]);  // the one exchange of this partition
    --hi;                            // the rest (all smaller) is the left part
  }
  // What the peeled levels left over gets the keys 1 to n - levels, so the whole row is a
  // permutation of 1 to n.
  for (int64_t p = lo; p <= hi; ++p) key[slot[p]] = p - lo + 1;  // ascending: balanced from here
  return std::vector<int64_t>(key.begin() + 1, key.end());
}

struct sort_job {
  std::vector<int64_t> col, ptr;
  std::vector<c8> val;
};

void *sort_on_thread(void *arg) {
  auto *job = static_cast<sort_job *>(arg);
  const int64_t first = 1, last = 1;
  nuo_sparse_csr_sort_rows(&first, &last, job->ptr.data(), job->col.data(), nc(job->val));
  return nullptr;
}

TEST(CsrSortRows, AdversarialMillionEntryRowOnASmallStack) {
  const int64_t n = 1000000;
  sort_job job;
  // On a 64 KiB stack, 1000 nested calls would have about 65 bytes each, so a sort that nests once
  // per lopsided partition would overflow it.
  job.col = adversarial_row(n, 1000);
  job.ptr = {1, n + 1};
  job.val.resize(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) job.val[i] = {float(job.col[i]), 0.0f};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // pthread_attr_setstacksize refuses sizes below PTHREAD_STACK_MIN, so the 64 KiB is raised to
  // that minimum where the minimum is larger.
  const size_t stack = std::max<size_t>(64 * 1024, static_cast<size_t>(PTHREAD_STACK_MIN));
  ASSERT_EQ(pthread_attr_setstacksize(&attr, stack), 0);
  pthread_t t;
  ASSERT_EQ(pthread_create(&t, &attr, sort_on_thread, &job), 0);
  pthread_join(t, nullptr);
  pthread_attr_destroy(&attr);
  // The row holds each of 1 to n once, so index i must end up with i + 1. Float is exact for
  // integers up to 2^24 = 16777216, so a million columns stay distinct as value tags.
  for (int64_t i = 0; i < n; ++i) {
    ASSERT_EQ(job.col[i], i + 1);
    ASSERT_EQ(job.val[i].re, float(i + 1));
  }
}

// ---- skyline kernels ------------------------------------------------------------------

// A skyline triangle of order m: segment lengths from `lens`, values with
// full mantissas, a dominant diagonal; sky_ptr counted from `base`.
struct skyline {
  int64_t m;
  std::vector<c8> val;
  std::vector<int64_t> ptr;
  // Rows lie one after another, each a run of adjacent columns ending on the diagonal, which is
  // why the last value of a row gets the added 4. Lengths 1, 2, 1, 4 with base 1 give ptr = 1, 2,
  // 4, 5, 9. A length must be at least 1, so that the row has a diagonal slot, and at most the row
  // number.
  skyline(const std::vector<int64_t> &lens, int64_t base, uint64_t seed) : m(static_cast<int64_t>(lens.size())) {
    std::mt19937_64 g(seed);
    ptr.push_back(base);
    for (int64_t i = 0; i < m; ++i) {
      for (int64_t q = 0; q < lens[i]; ++q) {
        c8 v = value<c8>(g);
        if (q + 1 == lens[i]) v = {v.re + 4.0f, v.im};
        val.push_back(v);
      }
      ptr.push_back(ptr.back() + lens[i]);
    }
  }
  int64_t len(int64_t i) const { return ptr[i] - ptr[i - 1]; }  // row i from 1
  // Dense L (row-major m x m), the diagonal left out when !diag.
  std::vector<cl> lower(bool diag) const {
    std::vector<cl> d(static_cast<size_t>(m * m));
    for (int64_t i = 1; i <= m; ++i) {
      // f is the first column of the row and o the zero-based index of its first value;
      // subtracting ptr[0] removes the base. In kLens row 5 has length 3, so f = 5 - 3 + 1 = 3 and
      // o = 1 + 2 + 1 + 4 = 8: val[8] to val[10] are columns 3, 4 and 5.
      const int64_t L = len(i), f = i - L + 1, o = ptr[i - 1] - ptr[0];
      for (int64_t q = 0; q < L; ++q) {
        const int64_t c = f + q;
        if (c == i && !diag) continue;
        d[(i - 1) * m + (c - 1)] = cl(val[o + q].re, val[o + q].im);
      }
    }
    return d;
  }
  // The diagonal slots set to NaN (for runs that must not read them).
  void poison_diagonal() {
    for (int64_t i = 1; i <= m; ++i) val[ptr[i] - ptr[0] - 1] = {kNaN, kNaN};
  }
};

std::vector<cl> transposed(const std::vector<cl> &a, int64_t m) {
  std::vector<cl> t(a.size());
  for (int64_t i = 0; i < m; ++i)
    for (int64_t j = 0; j < m; ++j) t[j * m + i] = a[i * m + j];
  return t;
}

// c (ldc x ncols, column-major, rows m) += alpha*T*b for row-major T (m x m).
std::vector<cl> apply(const std::vector<cl> &t, int64_t m, int64_t ncols, cl alpha, const std::vector<c8> &b,
                      int64_t ldb, const std::vector<c8> &c, int64_t ldc) {
  // The result is packed, m rows per column without the ldc padding, the same layout block_of
  // produces, so dense_near can compare the two and never meets the NaN padding.
  std::vector<cl> out(static_cast<size_t>(m * ncols));
  for (int64_t j = 0; j < ncols; ++j)
    for (int64_t i = 0; i < m; ++i) {
      cl s = 0;
      for (int64_t l = 0; l < m; ++l) s += t[i * m + l] * cl(b[l + j * ldb].re, b[l + j * ldb].im);
      out[i + j * m] = cl(c[i + j * ldc].re, c[i + j * ldc].im) + alpha * s;
    }
  return out;
}

std::vector<cl> block_of(const std::vector<c8> &c, int64_t m, int64_t ncols, int64_t ldc) {
  std::vector<cl> out(static_cast<size_t>(m * ncols));
  for (int64_t j = 0; j < ncols; ++j)
    for (int64_t i = 0; i < m; ++i) out[i + j * m] = cl(c[i + j * ldc].re, c[i + j * ldc].im);
  return out;
}

bool pad_rows_untouched(const std::vector<c8> &c, int64_t m, int64_t ncols, int64_t ldc) {
  for (int64_t j = 0; j < ncols; ++j)
    for (int64_t i = m; i < ldc; ++i)
      if (!std::isnan(c[i + j * ldc].re)) return false;
  return true;
}

// Ten rows with 34 stored values. Rows of length 1 hold nothing but their diagonal, while rows 2,
// 4, 6 and 9 are as long as their row number and reach back to column 1.
const std::vector<int64_t> kLens = {1, 2, 1, 4, 3, 6, 1, 2, 9, 5};  // segment lengths, L(i) <= i

struct orient {
  int64_t a, b;
  bool row_mode;
};
// In these pairs row_mode is true when a and b are both zero or both nonzero, and false when just
// one is zero. The values 2, -1 and 3 check that zero against nonzero decides, not the number
// itself.
const orient kOrients[] = {{0, 0, true}, {1, 1, true}, {2, -1, true}, {1, 0, false}, {0, 3, false}};

TEST(Skyline, TriangularAndAntisymmetricProducts) {
  const int64_t ncols = 3, ldb = 12, ldc = 11;
  for (int64_t base : {0, 1, 7}) {
    skyline s(kLens, base, 71 + base);
    const int64_t m = s.m;
    std::mt19937_64 g(5);
    std::vector<c8> b(static_cast<size_t>(ldb * ncols)), c0(static_cast<size_t>(ldc * ncols));
    for (auto &v : b) v = value<c8>(g);
    for (int64_t j = 0; j < ncols; ++j)
      for (int64_t i = 0; i < ldc; ++i) c0[i + j * ldc] = i < m ? value<c8>(g) : c8{kNaN, kNaN};
    const c8 alpha{0.75f, -0.5f};
    const cl al(alpha.re, alpha.im);
    for (const orient &o : kOrients) {
      for (int64_t diag : {0, 1}) {
        skyline sd = s;
        // With diag = 0 the dense reference has zeros on the diagonal, so the kernel must skip
        // these slots. Only the copy is poisoned; s keeps its real diagonal for the diag = 1 pass.
        if (!diag) sd.poison_diagonal();
        const std::vector<cl> L = s.lower(diag != 0);
        std::vector<c8> c = c0;
        const nuo_complex8 a8 = to8(alpha);
        nuo_sparse_csky_mm_tri(&o.a, nullptr, &m, &ncols, &o.b, &diag, &a8, nc(sd.val), sd.ptr.data(), nc(b), &ldb,
                               nc(c), &ldc);
        const std::vector<cl> want = apply(o.row_mode ? L : transposed(L, m), m, ncols, al, b, ldb, c0, ldc);
        EXPECT_TRUE(dense_near(block_of(c, m, ncols, ldc), want, 1e-5L)) << base << " " << o.a << o.b << diag;
        EXPECT_TRUE(pad_rows_untouched(c, m, ncols, ldc));
      }
      // Anti-symmetric: alpha*(L0 - L0^T) in row mode, the opposite in column mode.
      skyline sd = s;
      sd.poison_diagonal();
      const std::vector<cl> L0 = s.lower(false), L0t = transposed(L0, m);
      std::vector<cl> k(L0.size());
      // The diagonal cancels in the difference, so the stored one, poisoned above, takes no part.
      // Changing the mode transposes the matrix, which for an antisymmetric one means flipping its
      // sign.
      for (size_t q = 0; q < k.size(); ++q) k[q] = o.row_mode ? L0[q] - L0t[q] : L0t[q] - L0[q];
      std::vector<c8> c = c0;
      const nuo_complex8 a8 = to8(alpha);
      nuo_sparse_csky_mm_antisym(&o.a, nullptr, &m, &ncols, &o.b, &a8, nc(sd.val), sd.ptr.data(), nc(b), &ldb,
                                 nc(c), &ldc);
      EXPECT_TRUE(dense_near(block_of(c, m, ncols, ldc), apply(k, m, ncols, al, b, ldb, c0, ldc), 1e-5L));
      EXPECT_TRUE(pad_rows_untouched(c, m, ncols, ldc));
    }
    // Empty shapes do nothing.
    std::vector<c8> c = c0;
    const int64_t zero = 0, one = 1, diag = 1;
    const nuo_complex8 a8 = to8(alpha);
    nuo_sparse_csky_mm_tri(&one, nullptr, &zero, &ncols, &one, &diag, &a8, nc(s.val), s.ptr.data(), nc(b), &ldb,
                           nc(c), &ldc);
    nuo_sparse_csky_mm_sym(nullptr, &m, &zero, &diag, &a8, nc(s.val), s.ptr.data(), nc(b), &ldb, nc(c), &ldc);
    EXPECT_TRUE(bits_equal(c, c0));
  }
}

TEST(Skyline, SymmetricProduct) {
  const int64_t ncols = 2, ldb = 10, ldc = 10;
  skyline s(kLens, 1, 81);
  const int64_t m = s.m;
  std::mt19937_64 g(6);
  std::vector<c8> b(static_cast<size_t>(ldb * ncols)), c0(static_cast<size_t>(ldc * ncols));
  for (auto &v : b) v = value<c8>(g);
  for (auto &v : c0) v = value<c8>(g);
  const c8 alpha{-1.25f, 0.5f};
  for (int64_t diag : {0, 1}) {
    skyline sd = s;
    if (!diag) sd.poison_diagonal();
    const std::vector<cl> L = s.lower(diag != 0), L0t = transposed(s.lower(false), m);
    std::vector<cl> t(L.size());
    // The mirrored part leaves out the diagonal so that each diagonal value counts once; adding L
    // and its full transpose would double it. For diag = 0 L has none either and t is zero there.
    for (size_t q = 0; q < t.size(); ++q) t[q] = L[q] + L0t[q];
    std::vector<c8> c = c0;
    const nuo_complex8 a8 = to8(alpha);
    nuo_sparse_csky_mm_sym(nullptr, &m, &ncols, &diag, &a8, nc(sd.val), sd.ptr.data(), nc(b), &ldb, nc(c), &ldc);
    EXPECT_TRUE(dense_near(block_of(c, m, ncols, ldc),
                           apply(t, m, ncols, cl(alpha.re, alpha.im), b, ldb, c0, ldc), 1e-5L));
  }
}

TEST(Skyline, TriangularSolveBothModes) {
  for (int64_t base : {0, 1}) {
    skyline s(kLens, base, 91);
    const int64_t m = s.m;
    std::mt19937_64 g(7);
    std::vector<c8> x0(static_cast<size_t>(m));
    for (auto &v : x0) v = value<c8>(g);
    for (const orient &o : kOrients) {
      for (int64_t diag : {0, 1}) {
        skyline sd = s;
        if (!diag) sd.poison_diagonal();
        std::vector<c8> x = x0;
        nuo_sparse_csky_sv_tri(&o.a, nullptr, &o.b, &diag, &m, nc(sd.val), sd.ptr.data(), nc(x));
        // op(L)*z must give back x0; the unit diagonal when diag = 0.
        std::vector<cl> L = s.lower(diag != 0);
        // A left-out diagonal counts as ones in the solve, unlike in the products, where it
        // contributes nothing. lower(false) leaves zeros there, so the ones are put in before
        // multiplying back.
        if (!diag)
          for (int64_t i = 0; i < m; ++i) L[i * m + i] = 1;
        const std::vector<cl> T = o.row_mode ? L : transposed(L, m);
        std::vector<cl> back(static_cast<size_t>(m)), want(static_cast<size_t>(m));
        for (int64_t i = 0; i < m; ++i) {
          for (int64_t l = 0; l < m; ++l) back[i] += T[i * m + l] * cl(x[l].re, x[l].im);
          want[i] = cl(x0[i].re, x0[i].im);
        }
        EXPECT_TRUE(dense_near(back, want, 1e-5L)) << base << " " << o.a << o.b << diag;
      }
    }
    // n = 0 does nothing.
    std::vector<c8> x = x0;
    const int64_t zero = 0, one = 1;
    nuo_sparse_csky_sv_tri(&one, nullptr, &one, &one, &zero, nc(s.val), s.ptr.data(), nc(x));
    EXPECT_TRUE(bits_equal(x, x0));
  }
  // One row: the quotient formed in double and rounded once.
  std::vector<c8> v = {{3.0f, 1.0f}};
  // 1 / (3 + i) = (3 - i) / (9 + 1), hence 0.3 and -0.1. The second solve, in column mode, must
  // give the same because a 1 x 1 matrix is its own transpose.
  std::vector<int64_t> p = {1, 2};
  std::vector<c8> x = {{1.0f, 0.0f}};
  const int64_t one = 1, zero = 0;
  nuo_sparse_csky_sv_tri(&one, nullptr, &one, &one, &one, nc(v), p.data(), nc(x));
  EXPECT_EQ(x[0].re, static_cast<float>(3.0 / 10.0));
  EXPECT_EQ(x[0].im, static_cast<float>(-1.0 / 10.0));
  x = {{1.0f, 0.0f}};
  nuo_sparse_csky_sv_tri(&one, nullptr, &zero, &one, &one, nc(v), p.data(), nc(x));
  EXPECT_EQ(x[0].re, static_cast<float>(3.0 / 10.0));
}

// ---- dense update and scalar routines -------------------------------------------------

TEST(DenseUpdate, EmulationAndZeroBetaOverwritesNaN) {
  const int64_t n = 3;
  for (int64_t m : {1, 2, 3, 7, 8, 9, 12, 13, 17, 20}) {
    const int64_t ldc = m + 2, lda = m + 1;
    std::mt19937_64 g(static_cast<uint64_t>(m));
    std::vector<c8> a(static_cast<size_t>(lda * n)), c0(static_cast<size_t>(ldc * n));
    for (auto &v : a) v = value<c8>(g);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < ldc; ++i) c0[i + j * ldc] = i < m ? value<c8>(g) : c8{kNaN, kNaN};
    // (0, 1) has a zero real part and still has to multiply, so a test for zero must look at both
    // parts. A NaN beta is not zero either. want starts as c0, so the comparison covers the
    // padding rows too.
    for (c8 beta : {c8{0.75f, -1.5f}, c8{0.0f, 1.0f}, c8{1.0f, 0.0f}, c8{kNaN, 0.0f}}) {
      std::vector<c8> c = c0;
      const nuo_complex8 b8 = to8(beta);
      nuo_sparse_cscale_dense(&m, &n, nc(c), &ldc, nc(a), &lda, &b8);
      std::vector<c8> want = c0;
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < m; ++i) want[i + j * ldc] = beta * c0[i + j * ldc] + a[i + j * lda];
      EXPECT_TRUE(bits_equal(c, want)) << "m " << m;
    }
    // beta = 0 and -0: a copy, NaN in c overwritten.
    for (c8 beta : {c8{0.0f, 0.0f}, c8{-0.0f, -0.0f}}) {
      // Multiplying would keep the NaN, since 0 * NaN is NaN, so only a plain copy of a gives the
      // expected bits.
      std::vector<c8> c(c0.size(), c8{kNaN, kNaN});
      const nuo_complex8 b8 = to8(beta);
      nuo_sparse_cscale_dense(&m, &n, nc(c), &ldc, nc(a), &lda, &b8);
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < ldc; ++i) {
          if (i < m)
            EXPECT_TRUE(same_bits(c[i + j * ldc], a[i + j * lda]));
          else
            EXPECT_TRUE(std::isnan(c[i + j * ldc].re));
        }
    }
  }
  // Empty shapes touch nothing.
  std::vector<c8> c(4, c8{kNaN, kNaN}), a(4, c8{1, 1});
  const int64_t zero = 0, two = 2;
  const nuo_complex8 b8{0, 0};
  nuo_sparse_cscale_dense(&zero, &two, nc(c), &two, nc(a), &two, &b8);
  nuo_sparse_cscale_dense(&two, &zero, nc(c), &two, nc(a), &two, &b8);
  for (auto v : c) EXPECT_TRUE(std::isnan(v.re));
}

// Allows comparison by representation, since under == a NaN equals nothing and -0 equals 0. T may
// have at most eight bytes. On a little-endian machine a float fills the low four and the rest
// stay zero, which the 32-bit masks below rely on.
template <class T>
uint64_t bits_of(T v) {
  uint64_t b = 0;
  std::memcpy(&b, &v, sizeof v);
  return b;
}

TEST(ScalarOps, OneNegateIsNonzero) {
  float s = 5;
  double d = 5;
  nuo_complex8 c{5, 5};
  nuo_complex16 z{5, 5};
  nuo_sparse_one_s(&s);
  nuo_sparse_one_d(&d);
  nuo_sparse_one_c(&c);
  nuo_sparse_one_z(&z);
  EXPECT_EQ(s, 1.0f);
  EXPECT_EQ(d, 1.0);
  EXPECT_TRUE(c.real == 1.0f && c.imag == 0.0f && !std::signbit(c.imag));
  EXPECT_TRUE(z.real == 1.0 && z.imag == 0.0 && !std::signbit(z.imag));

  // Negation flips the sign bit of zeros and NaNs too, payload kept.
  const float qf = std::numeric_limits<float>::quiet_NaN();
  const double qd = std::numeric_limits<double>::quiet_NaN();
  for (float v : {0.0f, -0.0f, 2.5f, qf, -std::numeric_limits<float>::infinity()}) {
    float x = v;
    nuo_sparse_negate_s(&x);
    // Bit 31 is the sign of a float and the only bit that may change. Zero must become -0, which
    // computing 0 - x would not give.
    EXPECT_EQ(bits_of(x), bits_of(v) ^ 0x80000000u);
    nuo_complex8 cv{v, -v};
    nuo_sparse_negate_c(&cv);
    EXPECT_EQ(bits_of(cv.real), bits_of(v) ^ 0x80000000u);
    EXPECT_EQ(bits_of(cv.imag), bits_of(-v) ^ 0x80000000u);
  }
  for (double v : {0.0, -0.0, 2.5, qd}) {
    double x = v;
    nuo_sparse_negate_d(&x);
    EXPECT_EQ(bits_of(x), bits_of(v) ^ 0x8000000000000000ull);
    nuo_complex16 zv{v, v};
    nuo_sparse_negate_z(&zv);
    EXPECT_EQ(bits_of(zv.real), bits_of(v) ^ 0x8000000000000000ull);
    EXPECT_EQ(bits_of(zv.imag), bits_of(v) ^ 0x8000000000000000ull);
  }

  // want applies to the complex routines. The real ones see re alone, so for (0, -2) they must
  // give 0 where the complex ones give 1.
  struct nz_case {
    double re, im;
    nuo_int want;
  };
  const nz_case cases[] = {{0.0, 0.0, 0}, {-0.0, -0.0, 0}, {1e-30, 0.0, 1}, {qd, 0.0, 1},
                           {0.0, -2.0, 1}, {0.0, qd, 1}};
  for (const auto &k : cases) {
    nuo_int f = -1;
    const float sf = static_cast<float>(k.re);
    nuo_sparse_is_nonzero_s(&sf, &f);
    EXPECT_EQ(f, k.re != 0.0 || std::isnan(k.re) ? 1 : 0);
    const double sd = k.re;
    nuo_sparse_is_nonzero_d(&sd, &f);
    EXPECT_EQ(f, k.re != 0.0 || std::isnan(k.re) ? 1 : 0);
    const nuo_complex8 cv{static_cast<float>(k.re), static_cast<float>(k.im)};
    nuo_sparse_is_nonzero_c(&cv, &f);
    EXPECT_EQ(f, k.want);
    const nuo_complex16 zv{k.re, k.im};
    nuo_sparse_is_nonzero_z(&zv, &f);
    EXPECT_EQ(f, k.want);
  }
}

}  // namespace
