// Interleaved Cholesky factorisations against a scalar model of the
// recurrence in every lane (bit for bit: double on both paths, single native
// with correctly rounded roots, single generic with the same estimate
// instructions); native equals generic in double with the class forced; both
// layouts and triangles; free lanes keep the identity; non-positive pivots
// stay in their lane; an unknown format gives info = -7, reported through
// xerbla, and touches nothing.
#include <cfloat>

#include "interleaved/il_report.h"
#include "interleaved/il_test_util.h"
#include "service/test_hooks.h"

namespace {

using namespace ilt;

// Arguments go by address. Double and complex double use the names with a trailing underscore and
// the other two the plain names, so both spellings get called.
template <class E>
void call(int32_t lay, int32_t uplo, int64_t n, E *ap, int64_t ldap, int64_t *info, int32_t f, int64_t nm) {
  if constexpr (std::is_same_v<E, float>) nuo_interleaved_spotrf(&lay, &uplo, &n, ap, &ldap, info, &f, &nm);
  if constexpr (std::is_same_v<E, double>) nuo_interleaved_dpotrf_(&lay, &uplo, &n, ap, &ldap, info, &f, &nm);
  if constexpr (std::is_same_v<E, nuo_complex8>) nuo_interleaved_cpotrf(&lay, &uplo, &n, ap, &ldap, info, &f, &nm);
  if constexpr (std::is_same_v<E, nuo_complex16>) nuo_interleaved_zpotrf_(&lay, &uplo, &n, ap, &ldap, info, &f, &nm);
}

// The recurrence on one lane, lower triangle of x (column-major n x n, pairs).
template <class R>
void model(int64_t n, std::vector<R> &xr, std::vector<R> &xi, bool cx, bool est, bool native) {
  // Column j is first reduced by the finished columns k < j, then its pivot is rooted, then the
  // rest is scaled. Everything happens in place, so the order of the loops matters.
  auto at = [&](int64_t i, int64_t j) { return j * n + i; };
  for (int64_t j = 0; j < n; ++j) {
    R dr = xr[at(j, j)], di = cx ? xi[at(j, j)] : R(0);
    for (int64_t k = 0; k < j; ++k) {
      const R vr = xr[at(j, k)], vi = cx ? xi[at(j, k)] : R(0);
      if (!cx) {
        dr = dr - vr * vr;
        continue;
      }
      dr = (dr - vr * vr) - vi * vi;
      // The imaginary part of a pivot is carried along, not forced to zero. Both forms would
      // return di in exact arithmetic, but the native one can round, while the generic one adds a
      // zero unless vr is infinite or NaN, where it gives NaN.
      if (native) {
        const R c = vr * vi;
        di = (di - c) + c;
      } else {
        di = di + (vr - vr) * vi;
      }
    }
    R s;
    if (est) {
      // One Newton step refines the estimated reciprocal root y: for dr = 4 and y = 0.5, t = 2 and
      // s = (2 * (1 - 3)) * -0.5 = 2. Below FLT_MIN y is set to 0, so that a zero pivot gives 0
      // and not zero times infinity. The negated comparison also catches NaN, which still reaches
      // s through t.
      float y = rsqrt_est(float(dr));
      if (!(std::fabs(float(dr)) >= FLT_MIN)) y = 0.0f;
      const float t = float(dr) * y;
      s = R((t * (t * y - 3.0f)) * -0.5f);
    } else {
      s = std::sqrt(dr);
    }
    xr[at(j, j)] = s;
    if (cx) xi[at(j, j)] = di;
    R rr, ri = 0;
    if (!cx) {
      // Only the real single generic path uses the reciprocal estimate; the complex branches below
      // divide even when the root was estimated.
      rr = est ? R(rcp_refined(float(s))) : R(1) / s;
    } else if (std::fabs(s) >= std::fabs(di)) {
      // Dividing by the larger part first avoids squaring both. For a pivot of 4 + 2i, q = 0.5 and
      // e = 5, which gives the reciprocal 0.2 - 0.1i.
      const R q = di / s, e = s + di * q;
      rr = R(1) / e, ri = (-q) / e;
    } else {
      const R q = s / di, e = di + s * q;
      rr = q / e, ri = R(-1) / e;
    }
    for (int64_t i = j + 1; i < n; ++i) {
      // Subtracts u times the conjugate of v for each earlier column. The two products are taken
      // off one after the other, since each step rounds on its own.
      R tr = xr[at(i, j)], ti = cx ? xi[at(i, j)] : R(0);
      for (int64_t k = 0; k < j; ++k) {
        const R ur = xr[at(i, k)], ui = cx ? xi[at(i, k)] : R(0), vr = xr[at(j, k)], vi = cx ? xi[at(j, k)] : R(0);
        if (!cx) {
          tr = tr - ur * vr;
        } else {
          tr = (tr - ur * vr) - ui * vi;
          ti = (ti - ui * vr) + ur * vi;
        }
      }
      // The column is multiplied by the reciprocal instead of being divided by the pivot, which
      // can differ in the last bit.
      if (!cx) {
        xr[at(i, j)] = tr * rr;
      } else {
        xr[at(i, j)] = rr * tr - ri * ti;
        xi[at(i, j)] = rr * ti + ri * tr;
      }
    }
  }
}

// Hermitian positive definite matrices in every lane (free lanes included),
// NaN in the other triangle and the gaps; upper triangle stored for uplo 121.
template <class E>
Batch<E> spd(std::mt19937_64 &g, bool col, int64_t n, int64_t ld, int64_t L, int64_t nm, bool upper) {
  using R = typename T<E>::R;
  Batch<E> b(col, n, n, ld, L, nm);
  // A routine that read the other triangle or a gap would spread NaN into its results.
  for (auto &x : b.v) x = R(NAN);
  std::uniform_real_distribution<double> d(-1, 1);
  for (int64_t t = 0; t < b.P * L; ++t)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = j; i < n; ++i) {
        // The diagonal is at least n. In the real types the off-diagonal entries of a row add up
        // to at most n - 1 in magnitude, so the matrix is strictly diagonally dominant: for n = 5,
        // at least 5 against at most 4.
        const R r = i == j ? R(n + 1 + d(g)) : R(d(g)), im = i == j ? R(0) : R(d(g));
        const int64_t a = upper ? j : i, c = upper ? i : j;
        b.re(t, a, c) = r;
        // The upper triangle holds the conjugate of the lower one, so both describe the same
        // matrix.
        if (b.C == 2) b.im(t, a, c) = upper && i != j ? -im : im;
      }
  return b;
}

template <class E>
class InterleavedPotrf : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(InterleavedPotrf, Types);

// Free lanes are filled with valid matrices as well, so all P * L lanes are compared with the
// model, not just the first nm.
TYPED_TEST(InterleavedPotrf, RecurrenceInEveryLaneBothPaths) {
  using E = TypeParam;
  using R = typename T<E>::R;
  constexpr bool cx = T<E>::cplx;
  std::mt19937_64 g(41);
  for (int32_t f : {181, 182, 183})
    for (int32_t lay : {101, 102})
      for (int32_t uplo : {121, 122})
        for (int64_t n : {1, 2, 5, 8}) {
          // With 2 * L - 1 matrices the second pack has one free lane, and ld = n + 1 leaves one
          // gap per column or row.
          const int64_t L = lanes(f, T<E>::single), nm = 2 * L - 1, ld = n + 1;
          const bool upper = uplo == 121;
          Batch<E> b = spd<E>(g, lay == 102, n, ld, L, nm, upper);
          const Batch<E> b0 = b;
          int64_t info = 99;
          call<E>(lay, uplo, n, b.data(), ld, &info, f, nm);
          EXPECT_EQ(info, 0);
          // The class is not forced here, so the expected path holds only where 181 is the native
          // format. It decides the model's root, reciprocal and pivot imaginary part.
          const bool native = f == 181;  // the class of this machine's test run is the 128-bit one
          const bool est = T<E>::single && !native;
          for (int64_t t = 0; t < b.P * L; ++t) {
            std::vector<R> xr(n * n), xi(n * n);
            Batch<E> &b0m = const_cast<Batch<E> &>(b0);
            for (int64_t j = 0; j < n; ++j)
              for (int64_t i = j; i < n; ++i) {
                const int64_t a = upper ? j : i, c = upper ? i : j;
                xr[j * n + i] = b0m.re(t, a, c);
                // The model works on a lower triangle only, so upper storage is conjugated on the
                // way in and again when compared. The diagonal is taken as it is.
                if (cx) xi[j * n + i] = upper && i != j ? -b0m.im(t, a, c) : b0m.im(t, a, c);
              }
            model<R>(n, xr, xi, cx, est, native);
            for (int64_t j = 0; j < n; ++j)
              for (int64_t i = j; i < n; ++i) {
                const int64_t a = upper ? j : i, c = upper ? i : j;
                ASSERT_TRUE(same(b.re(t, a, c), xr[j * n + i]))
                    << "f " << f << " lay " << lay << " uplo " << uplo << " n " << n << " t " << t << " (" << i
                    << "," << j << ") got " << b.re(t, a, c) << " want " << xr[j * n + i];
                if (cx) {
                  const R want = upper ? -xi[j * n + i] : xi[j * n + i];
                  if (i == j)
                    ASSERT_TRUE(same(b.im(t, a, c), xi[j * n + i])) << f << " " << uplo << " " << b.im(t, a, c) << " " << xi[j * n + i];
                  else
                    ASSERT_EQ(b.im(t, a, c), want);  // the conjugate, a zero maybe of the other sign
                }
              }
          }
          // The other triangle and the gaps keep their NaN bits.
          for (int64_t p = 0; p < b.P; ++p)
            for (int64_t o = 0; o < n; ++o)
              for (int64_t q = 0; q < ld; ++q) {
                const int64_t i = lay == 102 ? q : o, j = lay == 102 ? o : q;
                // Skips the stored triangle; what remains is the opposite triangle and, for q >=
                // n, the gaps.
                if (q < n && (upper ? i <= j : i >= j)) continue;
                for (int64_t w = 0; w < L * b.C; ++w) {
                  const size_t idx = size_t((p * b.S + o * ld + q) * L * b.C + w);
                  ASSERT_TRUE(same(b.v[idx], b0.v[idx]));
                }
              }
        }
}

// Three full packs hold the same matrices for each run, so any difference comes from the code path
// or the layout.
TYPED_TEST(InterleavedPotrf, NativeEqualsGenericAndLayoutsAgree) {
  using E = TypeParam;
  using R = typename T<E>::R;
  NuoTestHooksReset reset;
  std::mt19937_64 g(43);
  const int64_t n = 6, L = lanes(181, T<E>::single), nm = 3 * L;
  const Batch<E> a = spd<E>(g, true, n, n, L, nm, false);
  Batch<E> nat = a, gen = a;
  int64_t info;
  // Class 2 makes 181 native, while class 4 makes 182 native.
  nuo_test_force_cpu_class(1, 2);
  call<E>(102, 122, n, nat.data(), n, &info, 181, nm);
  nuo_test_force_cpu_class(1, 4);  // 181 is no longer native: generic path
  call<E>(102, 122, n, gen.data(), n, &info, 181, nm);
  nuo_test_force_cpu_class(0, 0);
  // The same matrices row-major, upper triangle: the transpose (conjugate).
  Batch<E> up(false, n, n, n, L, nm);
  for (auto &x : up.v) x = R(NAN);
  for (int64_t t = 0; t < nm; ++t)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = j; i < n; ++i) {
        // Row-major (j, i) and column-major (i, j) share the slot j * n + i, so only the sign of
        // the imaginary parts differs from a. That is why the real results can be compared bit for
        // bit with nat, provided this run takes the same path.
        up.re(t, j, i) = const_cast<Batch<E> &>(a).re(t, i, j);
        if (up.C == 2) up.im(t, j, i) = -const_cast<Batch<E> &>(a).im(t, i, j);
      }
  call<E>(101, 121, n, up.data(), n, &info, 181, nm);
  for (int64_t t = 0; t < nm; ++t)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = j; i < n; ++i) {
        // Double must agree to the bit. Single allows a tolerance because the generic path starts
        // from estimates.
        if (!T<E>::single) {
          ASSERT_TRUE(same(nat.re(t, i, j), gen.re(t, i, j)));
          if (nat.C == 2) {
            ASSERT_TRUE(same(nat.im(t, i, j), gen.im(t, i, j)));
          }
        } else {
          ASSERT_NEAR(nat.re(t, i, j), gen.re(t, i, j), 1e-5 * (1 + std::fabs(nat.re(t, i, j))));
        }
        ASSERT_TRUE(same(up.re(t, j, i), nat.re(t, i, j)));
        if (nat.C == 2) {
          ASSERT_EQ(up.im(t, j, i), -nat.im(t, i, j));
        }
      }
}

// Info stays 0 although a pivot fails, so a caller has to look for values that are not finite.
TYPED_TEST(InterleavedPotrf, FailuresStayInTheirLane) {
  using E = TypeParam;
  using R = typename T<E>::R;
  std::mt19937_64 g(47);
  const int64_t n = 4;
  for (R bad : {R(-1), R(0)})
    for (int32_t f : {181, 182}) {
      const int64_t Lf = lanes(f, T<E>::single);
      Batch<E> b = spd<E>(g, true, n, n, Lf, Lf, false);
      b.re(1, 0, 0) = bad;
      int64_t info = 5;
      call<E>(102, 122, n, b.data(), n, &info, f, Lf);
      EXPECT_EQ(info, 0);
      // Only the column below the pivot is checked, because the pivot itself can be finite: the
      // root of 0 is 0, and it is its reciprocal that spoils the column.
      for (int64_t i = 1; i < n; ++i) EXPECT_FALSE(std::isfinite(b.re(1, i, 0))) << bad << " " << f;
      for (int64_t t = 0; t < Lf; ++t) {
        if (t == 1) continue;
        for (int64_t j = 0; j < n; ++j)
          for (int64_t i = j; i < n; ++i) ASSERT_TRUE(std::isfinite(b.re(t, i, j)));
      }
    }
}

// All pointers share one matrix, 4 times the identity. With nm = L + 1 the second pack has one
// used lane and L - 1 free ones, which packing fills with the identity.
TYPED_TEST(InterleavedPotrf, FreeLanesAndQuickReturns) {
  using E = TypeParam;
  using R = typename T<E>::R;
  const int64_t n = 3, L = lanes(181, T<E>::single), nm = L + 1;
  std::vector<R> m0(n * n * (T<E>::cplx ? 2 : 1), R(0));
  for (int64_t i = 0; i < n; ++i) m0[(i * n + i) * (T<E>::cplx ? 2 : 1)] = R(4);
  std::vector<const E *> ptrs(nm, reinterpret_cast<const E *>(m0.data()));
  Batch<E> b(true, n, n, n, L, nm);
  if constexpr (std::is_same_v<E, float>) nuo_interleaved_sgepack(102, n, n, ptrs.data(), n, b.data(), n, 181, nm);
  if constexpr (std::is_same_v<E, double>) nuo_interleaved_dgepack(102, n, n, ptrs.data(), n, b.data(), n, 181, nm);
  if constexpr (std::is_same_v<E, nuo_complex8>) nuo_interleaved_cgepack(102, n, n, ptrs.data(), n, b.data(), n, 181, nm);
  if constexpr (std::is_same_v<E, nuo_complex16>) nuo_interleaved_zgepack(102, n, n, ptrs.data(), n, b.data(), n, 181, nm);
  const Batch<E> b0 = b;
  // Starts at 1 so that the first quick return has to store the zero itself.
  int64_t info = 1;
  // Quick returns: nothing read or written.
  // (An empty order with a count at the top of the integer range: the pack
  // count is formed without the sum nm + L - 1, which overflowed.)
  for (auto c : {std::pair<int64_t, int64_t>{0, nm}, {-1, nm}, {n, 0}, {n, -3}, {0, INT64_MAX}}) {
    call<E>(102, 122, c.first, b.data(), n, &info, 181, c.second);
    EXPECT_EQ(info, 0);
  }
  // Unknown formats: -7, reported once through xerbla at position 7.
  for (int32_t f : {0, 184, 180}) {
    // The format is the seventh argument, hence position 7 in the report and -7 in info.
    info = 0;
    g_report = {};
    call<E>(102, 122, n, b.data(), n, &info, f, nm);
    EXPECT_EQ(info, -7);
    EXPECT_EQ(g_report.count, 1);
    EXPECT_EQ(g_report.pos, 7);
    EXPECT_EQ(g_report.name, report_name<E>("POTRF"));
  }
  // Covers the quick returns and the unknown formats together; it must come before the real
  // factorisation below, which changes b.
  for (size_t q = 0; q < b.v.size(); ++q) ASSERT_TRUE(same(b.v[q], b0.v[q]));
  call<E>(102, 122, n, b.data(), n, &info, 181, nm);
  for (int64_t t = 0; t < b.P * L; ++t)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = j; i < n; ++i) {
        // The root of 4 is 2 in the used lanes and the identity is its own factor in the free
        // ones. ASSERT_EQ accepts a zero of either sign.
        const R want = t < nm ? (i == j ? R(2) : R(0)) : (i == j ? R(1) : R(0));
        ASSERT_EQ(b.re(t, i, j), want) << t;
      }
}

TEST(InterleavedPotrfComplex, WorkedExampleBothPathsAndTriangles) {
  for (int32_t f : {181, 182})
    for (int32_t uplo : {122, 121}) {
      const int64_t L = lanes(f, false);
      Batch<nuo_complex16> b(true, 2, 2, 2, L, 1);
      const int64_t i10 = uplo == 122 ? 1 : 0, j10 = uplo == 122 ? 0 : 1;
      b.re(0, 0, 0) = 16, b.im(0, 0, 0) = 2, b.re(0, i10, j10) = 5, b.re(0, 1, 1) = 10.25;
      int64_t info;
      // One matrix is factored and the other lanes hold zeros, so only lane 0 is examined.
      call<nuo_complex16>(102, uplo, 2, b.data(), 2, &info, f, 1);
      EXPECT_EQ(b.re(0, 0, 0), 4.0);
      EXPECT_EQ(b.im(0, 0, 0), 2.0);
      EXPECT_EQ(b.re(0, i10, j10), 1.0);
      EXPECT_EQ(b.im(0, i10, j10), -0.5);
      EXPECT_EQ(b.re(0, 1, 1), 3.0);
      EXPECT_EQ(b.im(0, 1, 1), 0.0);
    }
}

}  // namespace
