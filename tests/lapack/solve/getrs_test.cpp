// Solves with LU factors (sgetrs, dgetrs, cgetrs, zgetrs): argument checks
// through xerbla, residuals of the solution against the factored matrix
// rebuilt in long double, and bit-for-bit agreement of the order kernels and
// the general loops with a scalar model of their step sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "lapack/lapack_test_util.h"
#include "lapack/solve/getrs.h"
#include "nuo/nuo_lapack.h"

namespace {
struct Report {
  std::string name;
  int64_t pos = 0, len = 0;
  int count = 0;
};
Report g_report;
}  // namespace

extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  g_report.name.assign(srname, static_cast<size_t>(len));
  g_report.pos = *info;
  g_report.len = len;
  ++g_report.count;
}

namespace {

using namespace lapack_test;


// The exported entries of element type E: plain name, underscore name.
template <class E>
struct entries;
#define NUO_GETRS_ENTRIES(E, s, S)                                                                   \
  template <>                                                                                        \
  struct entries<E> {                                                                                \
    static constexpr const char *six = S;                                                            \
    static void call(bool underscore, const char *t, nuo_int n, nuo_int nrhs, const E *a, nuo_int lda, \
                     const nuo_int *ipiv, E *b, nuo_int ldb, nuo_int *info) {                        \
      (underscore ? s##_ : s)(t, &n, &nrhs, a, &lda, ipiv, b, &ldb, info, 1);                        \
    }                                                                                                \
  };
NUO_GETRS_ENTRIES(float, sgetrs, "SGETRS")
NUO_GETRS_ENTRIES(double, dgetrs, "DGETRS")
NUO_GETRS_ENTRIES(nuo_complex8, cgetrs, "CGETRS")
NUO_GETRS_ENTRIES(nuo_complex16, zgetrs, "ZGETRS")
#undef NUO_GETRS_ENTRIES

// The internal element type of E (same layout).
template <class E>
using internal_t = std::conditional_t<
    std::is_same_v<E, nuo_complex8>, nuo::lapack::c8,
    std::conditional_t<std::is_same_v<E, nuo_complex16>, nuo::lapack::c16, E>>;

template <class E>
void run_loops(char trans, int64_t n, int64_t nrhs, const E *a, int64_t lda, const nuo_int *ipiv, E *b,
               int64_t ldb) {
  using T = internal_t<E>;
  nuo::lapack::solve::getrs_loops<T>(trans, n, nrhs, reinterpret_cast<const T *>(a), lda, ipiv,
                                     reinterpret_cast<T *>(b), ldb);
}

// ---- argument checks ----------------------------------------------------------------

struct CheckRow {
  const char *trans;
  nuo_int n, nrhs, lda, ldb;
  int64_t pos;  // 0: valid, nothing reported
};
const CheckRow kChecks[] = {
    {"X", 2, 1, 2, 2, 1},  {"x", -1, -1, 0, 0, 1}, {"N", -1, 1, 1, 1, 2}, {"t", -1, -1, 0, 0, 2},
    {"C", 2, -1, 2, 2, 3}, {"c", 2, -1, 1, 1, 3},   {"N", 0, 1, 0, 1, 5},  {"T", 3, 1, 2, 3, 5},
    {"n", 0, 0, 1, 0, 8},  {"T", 3, 2, 3, 2, 8},    {"N", 0, 0, 1, 1, 0},  {"t", 3, 0, 3, 3, 0},
    {"C", 0, 4, 1, 1, 0},
};

template <class E>
void check_arguments() {
  std::mt19937_64 g(1);
  const std::vector<E> a = random_vector<E>(g, 9);
  const std::vector<nuo_int> ipiv = {1, 2, 3};
  for (const CheckRow &r : kChecks) {
    for (bool underscore : {false, true}) {
      std::vector<E> b = random_vector<E>(g, 9);
      const std::vector<E> b0 = b, a0 = a;
      g_report = Report{};
      nuo_int info = 77;
      entries<E>::call(underscore, r.trans, r.n, r.nrhs, a.data(), r.lda, ipiv.data(), b.data(), r.ldb, &info);
      SCOPED_TRACE(std::string(entries<E>::six) + (underscore ? "_ " : " ") + r.trans + " pos " +
                   std::to_string(r.pos));
      EXPECT_EQ(info, -r.pos);
      EXPECT_EQ(g_report.count, r.pos != 0 ? 1 : 0);
      if (r.pos != 0) {
        EXPECT_EQ(g_report.name, entries<E>::six);
        EXPECT_EQ(g_report.pos, r.pos);
      }
      EXPECT_TRUE(same_bits(b, b0));
      EXPECT_TRUE(same_bits(a, a0));
    }
  }
}

TEST(Getrs, FirstBadArgumentReachesXerblaAndNothingIsTouched) {
  check_arguments<float>();
  check_arguments<double>();
  check_arguments<nuo_complex8>();
  check_arguments<nuo_complex16>();
}

// ---- fixtures -----------------------------------------------------------------------

// Factors of a well-conditioned matrix: multipliers in [-1/2, 1/2), U's
// diagonal of modulus in [1, 2], its off-diagonal in [-1/2, 1/2); ipiv(i) in
// [i, n]. lda = n + 3, ldb = n + 2 so that padding is never touched.
template <class E>
struct Problem {
  int64_t n, nrhs, lda, ldb;
  std::vector<E> a, b;
  std::vector<nuo_int> ipiv;
  Problem(std::mt19937_64 &g, int64_t n_, int64_t nrhs_) : n(n_), nrhs(nrhs_), lda(n_ + 3), ldb(n_ + 2) {
    a = random_vector<E>(g, lda * n, -0.5, 0.5);
    for (int64_t i = 0; i < n; ++i) {
      std::uniform_real_distribution<double> m(1.0, 2.0), ph(0.0, 6.283);
      const double r = m(g), t = elem<E>::complex ? ph(g) : (g() & 1 ? 0.0 : 3.14159265358979);
      a[i + i * lda] = make<E>(r * std::cos(t), r * std::sin(t));
    }
    b = random_vector<E>(g, ldb * (nrhs > 0 ? nrhs : 1));
    ipiv.resize(n);
    for (int64_t i = 0; i < n; ++i) ipiv[i] = i + 1 + static_cast<nuo_int>(g() % (n - i));
  }
};

// ---- residuals ------------------------------------------------------------------------

// op(A) with A = P*L*U rebuilt in long double (P the product of the
// interchanges of ipiv in order).
template <class E>
std::vector<CLD> rebuild(const Problem<E> &p) {
  const int64_t n = p.n;
  std::vector<CLD> lu(n * n);
  for (int64_t i = 0; i < n; ++i)
    for (int64_t j = 0; j < n; ++j) {
      CLD s = 0;
      for (int64_t k = 0; k <= std::min(i, j); ++k) {
        const CLD l = k == i ? CLD(1) : ld(p.a[i + k * p.lda]);
        s += l * ld(p.a[k + j * p.lda]);
      }
      lu[i + j * n] = s;
    }
  for (int64_t i = n - 1; i >= 0; --i) {  // A = P1*P2*...*Pn*L*U
    const int64_t q = p.ipiv[i] - 1;
    if (q != i)
      for (int64_t j = 0; j < n; ++j) std::swap(lu[i + j * n], lu[q + j * n]);
  }
  return lu;
}

template <class E>
void check_residuals() {
  std::mt19937_64 g(11);
  const LD eps = elem<E>::eps;
  for (int64_t n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 16}) {
    for (int64_t nrhs = 0; nrhs <= 5; ++nrhs) {
      for (const char *trans : {"N", "T", "C", "n", "t", "c"}) {
        Problem<E> p(g, n, nrhs);
        const std::vector<CLD> A = rebuild(p);
        std::vector<E> x = p.b;
        nuo_int info = 5;
        entries<E>::call(nrhs % 2 == 1, trans, n, nrhs, p.a.data(), p.lda, p.ipiv.data(), x.data(), p.ldb, &info);
        ASSERT_EQ(info, 0);
        const char t = static_cast<char>(*trans & ~0x20);
        for (int64_t j = 0; j < nrhs; ++j) {
          LD xmax = 0;
          for (int64_t i = 0; i < n; ++i) xmax = std::max(xmax, std::abs(ld(x[i + j * p.ldb])));
          for (int64_t i = 0; i < n; ++i) {
            CLD r = -ld(p.b[i + j * p.ldb]);
            for (int64_t k = 0; k < n; ++k) {
              CLD aik = t == 'N' ? A[i + k * n] : A[k + i * n];
              if (t == 'C') aik = std::conj(aik);
              r += aik * ld(x[k + j * p.ldb]);
            }
            EXPECT_LE(std::abs(r), 16 * n * eps * (4 * n * xmax + 1))
                << elem<E>::letter << " n " << n << " trans " << trans << " (" << i << ", " << j << ")";
          }
          for (int64_t i = n; i < p.ldb; ++i) EXPECT_TRUE(same_bits(x[i + j * p.ldb], p.b[i + j * p.ldb]));
        }
      }
    }
  }
}

TEST(Getrs, ResidualsAgainstTheFactoredMatrixInLongDouble) {
  check_residuals<float>();
  check_residuals<double>();
  check_residuals<nuo_complex8>();
  check_residuals<nuo_complex16>();
}

// ---- scalar model of the step sequence ---------------------------------------------

// Division by a diagonal element: double complex by the x87 reciprocal form.
template <class E>
E div_model(E x, E u) {
  if constexpr (std::is_same_v<E, nuo_complex16>) {
    const LD ur = u.real, ui = u.imag, xr = x.real, xi = x.imag;
    const LD t = 1.0L / (ur * ur + ui * ui);
    return {static_cast<double>((xr * ur + xi * ui) * t), static_cast<double>((xi * ur - xr * ui) * t)};
  } else {
    return quot(x, u);
  }
}

// s - sum op(a_k)*x_k: one by one (kernels), or in the association of the
// general loops of each precision.
template <class E>
E dot_model(E s, const std::vector<E> &p, bool general, bool conj_form) {
  const size_t m = p.size();
  size_t k = 0;
  if (general) {
    if constexpr (std::is_same_v<E, float>) {
      if (m >= 8) {
        float l0[4] = {s, 0, 0, 0}, l1[4] = {0, 0, 0, 0};
        for (; k + 8 <= m; k += 8)
          for (int q = 0; q < 4; ++q) {
            l0[q] = l0[q] - p[k + q];
            l1[q] = l1[q] - p[k + 4 + q];
          }
        float v[4];
        for (int q = 0; q < 4; ++q) v[q] = l0[q] + l1[q];
        s = (v[0] + v[2]) + (v[1] + v[3]);
      }
    } else if constexpr (std::is_same_v<E, double>) {
      if (m >= 8) {
        double r[4][2] = {{s, 0}, {0, 0}, {0, 0}, {0, 0}};
        for (; k + 8 <= m; k += 8)
          for (int q = 0; q < 4; ++q)
            for (int l = 0; l < 2; ++l) r[q][l] = r[q][l] - p[k + 2 * q + l];
        double v[2];
        for (int l = 0; l < 2; ++l) v[l] = (r[0][l] + r[1][l]) + (r[2][l] + r[3][l]);
        s = v[0] + v[1];
      }
    } else if constexpr (std::is_same_v<E, nuo_complex8>) {
      if (m >= 2) {
        E r0 = s, r1{0, 0};
        for (; k + 2 <= m; k += 2) {  // steps of eight are four steps of two
          r0 = sub(r0, p[k]);
          r1 = sub(r1, p[k + 1]);
        }
        s = add(r0, r1);
      }
    } else {
      if (!conj_form && m >= 4) {
        E r[4] = {s, {0, 0}, {0, 0}, {0, 0}};
        for (; k + 4 <= m; k += 4)
          for (int q = 0; q < 4; ++q) r[q] = sub(r[q], p[k + q]);
        s = add(add(add(r[0], r[1]), r[2]), r[3]);
      }
    }
  }
  for (; k < m; ++k) s = sub(s, p[k]);
  return s;
}

template <class E>
void swap_model(std::vector<E> &b, int64_t ldb, int64_t nrhs, int64_t i, int64_t q) {
  for (int64_t j = 0; j < nrhs; ++j) std::swap(b[i + j * ldb], b[q + j * ldb]);
}

template <class E>
void model(char t, bool general, const Problem<E> &p, std::vector<E> &b) {
  const int64_t n = p.n, lda = p.lda, ldb = p.ldb;
  const bool conj_form = t == 'C' && elem<E>::complex;
  auto A = [&](int64_t i, int64_t k) { return conj_form ? cj(p.a[i + k * lda]) : p.a[i + k * lda]; };
  if (t == 'N')
    for (int64_t i = 0; i < n; ++i)
      if (p.ipiv[i] - 1 != i) swap_model(b, ldb, p.nrhs, i, p.ipiv[i] - 1);
  for (int64_t j = 0; j < p.nrhs; ++j) {
    E *x = b.data() + j * ldb;
    if (t == 'N') {
      for (int64_t k = 0; k < n - 1; ++k)
        for (int64_t i = k + 1; i < n; ++i) x[i] = sub(x[i], mul(A(i, k), x[k]));
      for (int64_t k = n - 1; k >= 0; --k) {
        x[k] = div_model(x[k], A(k, k));
        for (int64_t i = 0; i < k; ++i) x[i] = sub(x[i], mul(A(i, k), x[k]));
      }
    } else {
      for (int64_t i = 0; i < n; ++i) {
        std::vector<E> prods;
        for (int64_t k = 0; k < i; ++k) prods.push_back(mul(A(k, i), x[k]));
        x[i] = div_model(dot_model(x[i], prods, general, conj_form), A(i, i));
      }
      for (int64_t i = n - 2; i >= 0; --i) {
        std::vector<E> prods;
        for (int64_t k = i + 1; k < n; ++k) prods.push_back(mul(A(k, i), x[k]));
        x[i] = dot_model(x[i], prods, general, conj_form);
      }
    }
  }
  if (t != 'N')
    for (int64_t i = n - 1; i >= 0; --i)
      if (p.ipiv[i] - 1 != i) swap_model(b, ldb, p.nrhs, i, p.ipiv[i] - 1);
}

template <class E>
void check_model() {
  std::mt19937_64 g(23);
  for (int64_t n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 16, 19}) {
    for (char t : {'N', 'T', 'C'}) {
      const int64_t nrhs = 5;  // lane groups of 2 and 4 columns and single ones
      Problem<E> p(g, n, nrhs);
      // The driver: kernels up to order 7, general loops from 8.
      std::vector<E> want = p.b, got = p.b;
      model(t, n >= 8, p, want);
      nuo_int info = 1;
      entries<E>::call(false, std::string(1, t).c_str(), n, nrhs, p.a.data(), p.lda, p.ipiv.data(), got.data(),
                       p.ldb, &info);
      EXPECT_TRUE(same_bits(got, want)) << elem<E>::letter << " driver n " << n << " trans " << t;
      // The general loops at every order.
      std::vector<E> loops = p.b, want_loops = p.b;
      model(t, true, p, want_loops);
      const char tt = !elem<E>::complex && t == 'C' ? 'T' : t;
      run_loops(tt, n, nrhs, p.a.data(), p.lda, p.ipiv.data(), loops.data(), p.ldb);
      EXPECT_TRUE(same_bits(loops, want_loops)) << elem<E>::letter << " loops n " << n << " trans " << t;
    }
  }
}

TEST(Getrs, KernelsAndLoopsFollowTheirStepSequenceBitForBit) {
  check_model<float>();
  check_model<double>();
  check_model<nuo_complex8>();
  check_model<nuo_complex16>();
}

// The x87 reciprocal form of zgetrs differs from a true extended quotient in
// roughly one rounded part in two thousand: many columns of one solve show it.
TEST(Getrs, DoubleComplexDividesThroughTheReciprocal) {
  std::mt19937_64 g(31);
  for (int64_t n : {1, 8}) {
    for (char t : {'N', 'C'}) {
      Problem<nuo_complex16> p(g, n, 1500);
      std::vector<nuo_complex16> want = p.b, got = p.b;
      model(t, n >= 8, p, want);
      nuo_int info = 1;
      const char tr[2] = {t, 0};
      zgetrs(tr, &p.n, &p.nrhs, p.a.data(), &p.lda, p.ipiv.data(), got.data(), &p.ldb, &info, 1);
      EXPECT_TRUE(same_bits(got, want)) << n << t;
    }
  }
}

// ---- small fixtures ---------------------------------------------------------------------

// L = I, U = diag(1, 2), ipiv = (2, 2): 'N' exchanges rows 1 and 2 before the
// solves, 'T' after them, so the divisor each value meets differs. Exact.
template <class E>
void check_interchange_side() {
  for (int64_t n : {2, 9}) {
    std::vector<E> a(n * n, make<E>(0));
    for (int64_t i = 0; i < n; ++i) a[i + i * n] = make<E>(i == 1 ? 2 : 1);
    std::vector<nuo_int> ipiv(n);
    for (int64_t i = 0; i < n; ++i) ipiv[i] = i + 1;
    ipiv[0] = 2;
    const E b1 = make<E>(8, 4), b2 = make<E>(16, -32);
    for (char t : {'N', 'T'}) {
      std::vector<E> b(n, make<E>(0));
      b[0] = b1;
      b[1] = b2;
      nuo_int info = 1;
      entries<E>::call(true, std::string(1, t).c_str(), n, 1, a.data(), n, ipiv.data(), b.data(), n, &info);
      // 'N': x = (b2/1, b1/2); 'T': (b1/1, b2/2) exchanged = (b2/2, b1/1).
      const E x1 = t == 'N' ? b2 : rdiv(b2, typename elem<E>::real(2));
      const E x2 = t == 'N' ? rdiv(b1, typename elem<E>::real(2)) : b1;
      EXPECT_TRUE(same_bits(b[0], x1) && same_bits(b[1], x2)) << elem<E>::letter << " n " << n << " " << t;
    }
  }
}

TEST(Getrs, InterchangesComeBeforeNAndAfterT) {
  check_interchange_side<float>();
  check_interchange_side<double>();
  check_interchange_side<nuo_complex8>();
  check_interchange_side<nuo_complex16>();
}

// The single complex quotient in double: a diagonal element whose squared
// modulus overflows single precision still divides correctly, in the kernel
// and in the general loops.
TEST(Getrs, SingleComplexHugeDiagonalStaysFinite) {
  for (int64_t n : {1, 8}) {
    for (char t : {'N', 'T', 'C'}) {
      std::vector<nuo_complex8> a(n * n, nuo_complex8{0, 0});
      for (int64_t i = 0; i < n; ++i) a[i + i * n] = {1e30f, 1e30f};
      std::vector<nuo_int> ipiv(n);
      for (int64_t i = 0; i < n; ++i) ipiv[i] = i + 1;
      std::vector<nuo_complex8> b(n, nuo_complex8{2e30f, 0});
      const nuo_int nn = n, one = 1;
      nuo_int info = 1;
      const char tr[2] = {t, 0};
      cgetrs(tr, &nn, &one, a.data(), &nn, ipiv.data(), b.data(), &nn, &info, 1);
      EXPECT_EQ(info, 0);
      const float im = t == 'C' ? 1.0f : -1.0f;  // 2/(1+i) = 1 - i, 2/(1-i) = 1 + i
      for (int64_t i = 0; i < n; ++i) {
        EXPECT_NEAR(b[i].real, 1.0f, 1e-6f) << n << t;
        EXPECT_NEAR(b[i].imag, im, 1e-6f) << n << t;
      }
    }
  }
}

// A zero on U's diagonal is not detected: info = 0, infinities or NaN in B.
// The real routines take 'C' as 'T' with the same bits.
TEST(Getrs, ZeroDiagonalPropagatesAndRealCIsT) {
  for (int64_t n : {3, 10}) {
    std::mt19937_64 g(5);
    Problem<double> p(g, n, 2);
    p.a[1 + 1 * p.lda] = 0;
    std::vector<double> x = p.b;
    nuo_int info = 1;
    dgetrs("N", &p.n, &p.nrhs, p.a.data(), &p.lda, p.ipiv.data(), x.data(), &p.ldb, &info, 1);
    EXPECT_EQ(info, 0);
    bool bad = false;
    for (int64_t i = 0; i < n; ++i) bad = bad || !std::isfinite(x[i]);
    EXPECT_TRUE(bad) << n;
    Problem<double> q(g, n, 3);
    std::vector<double> xt = q.b, xc = q.b;
    dgetrs("T", &q.n, &q.nrhs, q.a.data(), &q.lda, q.ipiv.data(), xt.data(), &q.ldb, &info, 1);
    dgetrs_("c", &q.n, &q.nrhs, q.a.data(), &q.lda, q.ipiv.data(), xc.data(), &q.ldb, &info, 1);
    EXPECT_TRUE(same_bits(xt, xc)) << n;
  }
}

}  // namespace
