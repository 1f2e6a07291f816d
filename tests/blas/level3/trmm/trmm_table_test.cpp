// dtrmm and strmm (unchecked entries) over the sixteen option cases against
// the long-double reference; NaN in the unread parts of A and in the rows of
// B beyond m has no effect and stays; alpha 0; the unbuffered double path.
#include <gtest/gtest.h>

#include <string>

#include "blas/level3/trmm/trmm.h"
#include "blas/level3/trmm/trmm_test_util.h"
#include "service/test_hooks.h"

namespace {

using namespace trmm_test;

// The element size picks the entry: 8 bytes goes to dtrmm, anything else to strmm. The test has to
// be `if constexpr`, because the discarded call would not compile with the other pointer type.
template <class T>
void run_internal(const char *s, const char *u, const char *t, const char *d, const nuo_int *m,
                  const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda, T *b,
                  const nuo_int *ldb) {
  if constexpr (sizeof(T) == 8)
    nuo_blas_dtrmm_internal(s, u, t, d, m, n, alpha, a, lda, b, ldb);
  else
    nuo_blas_strmm_internal(s, u, t, d, m, n, alpha, a, lda, b, ldb);
}

// One call checked against the reference; returns the number of bad elements.
template <class T>
int check_case(const Case &c, nuo_int m, nuo_int n, T alpha, std::mt19937 &rng,
               const std::string &where) {
  const nuo_int k = c.side == 'L' ? m : n;
  // Both leading dimensions exceed what is needed, so B has three padding rows per column (m = 9
  // gives ldb = 12) that make_b leaves as NaN and the loop at the end inspects.
  const nuo_int lda = k + 2, ldb = m + 3;
  const std::vector<T> a = make_a<T>(c, k, lda, rng);
  std::vector<T> b = make_b<T>(m, n, ldb, rng);
  std::vector<long double> ref, bound;
  // The reference is taken before the call, since the routine overwrites b in place and the
  // original values are gone afterwards.
  reference<T>(c, m, n, alpha, a.data(), lda, b.data(), ldb, ref, bound);
  const char s[2] = {c.side, 0}, u[2] = {c.uplo, 0}, t[2] = {c.trans, 0}, d[2] = {c.diag, 0};
  run_internal<T>(s, u, t, d, &m, &n, &alpha, a.data(), &lda, b.data(), &ldb);
  int bad = 0;
  for (nuo_int j = 0; j < n; ++j) {
    for (nuo_int i = 0; i < m; ++i) {
      const long double got = b[i + j * ldb];
      const long double err = std::fabs(got - ref[i + j * m]);
      // The comparison is negated on purpose: if NaN leaks in from an unread part of A, err is
      // NaN, `err <= bound` is false and the element counts as bad. Writing `err > bound` would
      // let it pass.
      if (!(err <= bound[i + j * m])) {
        if (bad < 3)
          ADD_FAILURE() << where << " " << c.side << c.uplo << c.trans << c.diag << " m=" << m
                        << " n=" << n << " (" << i << "," << j << ") got " << (double)got
                        << " want " << (double)ref[i + j * m];
        ++bad;
      }
    }
    for (nuo_int i = m; i < ldb; ++i)
      if (!std::isnan(b[i + j * ldb])) {
        if (bad < 3) ADD_FAILURE() << where << " row " << i << " beyond m written";
        ++bad;
      }
  }
  return bad;
}

struct Size {
  nuo_int m, n;
};

// Twelve lengths are each paired with 13 in both directions, the eight up to 65 also give squares,
// and two oblong shapes follow: 24 + 8 + 2 = 34 sizes for each option case.
std::vector<Size> sizes() {
  const nuo_int list[] = {1, 8, 9, 16, 17, 63, 64, 65, 128, 255, 256, 300};
  std::vector<Size> v;
  for (nuo_int s : list) {
    v.push_back({s, 13});
    v.push_back({13, s});
    if (s <= 65) v.push_back({s, s});
  }
  v.push_back({300, 37});
  v.push_back({37, 300});
  return v;
}

template <class T>
void table() {
  std::mt19937 rng(20);
  int idx = 0;
  for (const Case &c : all_cases())
    for (const Size &sz : sizes()) {
      // idx runs on across the cases. With 34 sizes per case and 34 % 3 = 1, the sizes that get
      // alpha 1 shift by one from case to case, so a size is not tied to one alpha.
      const T alpha = (idx++ % 3 == 0) ? T(1) : T(-0.75);
      EXPECT_EQ(check_case<T>(c, sz.m, sz.n, alpha, rng, "table"), 0);
    }
}

TEST(TrmmTable, Double) { table<double>(); }
TEST(TrmmTable, Single) { table<float>(); }

// Column strips beyond 1000 on the left and the widest right blocks.
template <class T>
void wide() {
  std::mt19937 rng(21);
  for (const Case &c : all_cases()) {
    // On the left A has order 70 and B has 1100 columns; on the right A itself has order 1100, so
    // B is kept to five rows to limit the work.
    const nuo_int m = c.side == 'L' ? 70 : 5;
    EXPECT_EQ(check_case<T>(c, m, 1100, T(0.5), rng, "wide"), 0);
  }
}
TEST(TrmmTable, WideDouble) { wide<double>(); }
TEST(TrmmTable, WideSingle) { wide<float>(); }

template <class T>
void alpha_zero() {
  for (const Case &c : all_cases()) {
    const nuo_int m = 9, n = 11, ldb = 12;
    // B starts as NaN throughout. Multiplying by zero would keep the NaN, so the check passes only
    // if zeros are stored, and same_bits also demands +0 rather than -0.
    std::vector<T> b(ldb * n, std::numeric_limits<T>::quiet_NaN());
    const T alpha = 0;
    const char s[2] = {c.side, 0}, u[2] = {c.uplo, 0}, t[2] = {c.trans, 0}, d[2] = {c.diag, 0};
    const nuo_int lda = 20;
    run_internal<T>(s, u, t, d, &m, &n, &alpha, static_cast<const T *>(nullptr), &lda, b.data(),
                    &ldb);
    for (nuo_int j = 0; j < n; ++j) {
      for (nuo_int i = 0; i < m; ++i) EXPECT_TRUE(same_bits(b[i + j * ldb], T(0)));
      for (nuo_int i = m; i < ldb; ++i) EXPECT_TRUE(std::isnan(b[i + j * ldb]));
    }
  }
}
TEST(TrmmTable, AlphaZeroClearsWithoutReadingA) {
  alpha_zero<double>();
  alpha_zero<float>();
}

template <class T>
void empty() {
  for (const Case &c : all_cases())
    for (nuo_int mm : {0, -1, 3})
      for (nuo_int nn : {0, -2, 3}) {
        // Of the nine combinations only 3 by 3 is a real product and is skipped. The other eight
        // have a zero or negative dimension, and must return with A null and alpha 2 without
        // changing the 16 values of b.
        if (mm > 0 && nn > 0) continue;
        std::vector<T> b(16, T(7));
        const T alpha = 2;
        const nuo_int ld = 4;
        const char s[2] = {c.side, 0}, u[2] = {c.uplo, 0}, t[2] = {c.trans, 0},
                   d[2] = {c.diag, 0};
        run_internal<T>(s, u, t, d, &mm, &nn, &alpha, static_cast<const T *>(nullptr), &ld,
                        b.data(), &ld);
        for (T x : b) EXPECT_EQ(x, T(7));
      }
}
TEST(TrmmTable, EmptyLeavesBUntouched) {
  empty<double>();
  empty<float>();
}

// Lower-case letters and transa C behave as upper case and T.
TEST(TrmmTable, LettersFoldAndCMeansT) {
  std::mt19937 rng(22);
  for (const Case &c : all_cases()) {
    if (c.trans != 'T') continue;
    const nuo_int m = 37, n = 29, k = c.side == 'L' ? m : n, lda = k, ldb = m;
    const auto a = make_a<double>(c, k, lda, rng);
    const auto b0 = make_b<double>(m, n, ldb, rng);
    auto b1 = b0, b2 = b0;
    const double alpha = 1.5;
    const char s[2] = {c.side, 0}, u[2] = {c.uplo, 0}, d[2] = {c.diag, 0};
    // Setting bit 0x20 turns an ASCII capital into its small letter, for example 'L' (0x4C) into
    // 'l' (0x6C).
    const char sl[2] = {char(c.side | 0x20), 0}, ul[2] = {char(c.uplo | 0x20), 0},
               dl[2] = {char(c.diag | 0x20), 0};
    nuo_blas_dtrmm_internal(s, u, "T", d, &m, &n, &alpha, a.data(), &lda, b1.data(), &ldb);
    nuo_blas_dtrmm_internal(sl, ul, "c", dl, &m, &n, &alpha, a.data(), &lda, b2.data(), &ldb);
    // Both calls start from copies of b0 and should take the same path, so the results must agree
    // bit for bit and no error bound is used.
    for (size_t i = 0; i < b1.size(); ++i) EXPECT_TRUE(same_bits(b1[i], b2[i]));
  }
}

// No buffer: the frame not ready, or the allocation refused.
TEST(TrmmTable, UnbufferedDouble) {
  std::mt19937 rng(23);
  for (int mode = 0; mode < 2; ++mode) {
    // Declared inside the loop, so the object of one mode is destroyed before the next mode sets
    // its own hook.
    NuoTestHooksReset reset;
    if (mode == 0)
      nuo_test_force_frame_ready(1, 0);
    else
      nuo_test_alloc_fail(0, -1);
    for (const Case &c : all_cases()) {
      // The bound is the same as in the table test: losing the buffer may change the order of
      // operations, but not the accuracy asked for.
      EXPECT_EQ(check_case<double>(c, 70, 41, -0.75, rng, "nobuf"), 0);
      EXPECT_EQ(check_case<double>(c, 23, 9, 1.0, rng, "nobuf"), 0);
    }
  }
}

}  // namespace
