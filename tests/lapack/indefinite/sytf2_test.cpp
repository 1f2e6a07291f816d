// Bunch-Kaufman kernels and the ?sytf2 entries:
// - A rebuilt from the factors and ipiv (published layout and coding) in long
//   double, for both kernels of both precisions;
// - every kernel against a scalar model bit for bit (sequential first-index
//   searches, the documented update and rounding order, and the same calls of
//   dscal, sscal and ssyr), across the switches at orders 44/45 and 59/60;
// - the pivot choice (ties across and within the search lanes, NaN entries and
//   diagonals, the alpha tests, 2x2 blocks with and without interchange), the
//   zero-pivot rule of info, and the entries' choice of kernel.
#include <cmath>
#include <string>

#include "blas/level1/level1.h"
#include "blas/level2/level2.h"
#include "lapack/indefinite/indefinite.h"
#include "lapack/lapack_test_util.h"

namespace {

using namespace lapack_test;

template <class T>
using Kern = void (*)(const char *, const nuo_int *, T *, const nuo_int *, nuo_int *, nuo_int *, int64_t);

// A symmetric matrix in an lda x n array, 1-based access; the other strict
// triangle and the rows beyond n hold markers.
template <class T>
struct Sym {
  int64_t n, lda;
  bool upper;
  std::vector<T> a;
  T &operator()(int64_t i, int64_t j) { return a[(i - 1) + (j - 1) * lda]; }
  // The stored element of the symmetric entry (i, j).
  T &s(int64_t i, int64_t j) { return (upper ? i <= j : i >= j) ? (*this)(i, j) : (*this)(j, i); }
};

template <class T>
Sym<T> make_sym(int64_t n, bool upper) {
  Sym<T> m{n, n + 2, upper, {}};
  m.a.assign(m.lda * n, T(-555));
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i)
      if (upper ? i <= j : i >= j) m(i, j) = 0;
  return m;
}
// Random entries in [-1, 1); zero_diagonal forces 2x2 pivots.
template <class T>
Sym<T> random_sym(int64_t n, bool upper, uint64_t seed, bool zero_diagonal = false) {
  Sym<T> m = make_sym<T>(n, upper);
  std::mt19937_64 g(seed);
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = j; i <= n; ++i) m.s(i, j) = (zero_diagonal && i == j) ? T(0) : random_value<T>(g);
  return m;
}

template <class T>
nuo_int run(Kern<T> fn, Sym<T> &m, std::vector<nuo_int> &ipiv, nuo_int info = 0) {
  const nuo_int n = m.n, lda = m.lda;
  ipiv.assign(m.n + 1, -999);
  fn(m.upper ? "U" : "L", &n, m.a.data(), &lda, ipiv.data(), &info, 1);
  return info;
}

// ---- scalar model ---------------------------------------------------------------

template <class T>
void first_max(int64_t cnt, const T *v, int64_t inc, T *mx, int64_t *at) {
  *mx = 0;
  *at = 0;
  for (int64_t i = 0; i < cnt; ++i)
    if (std::fabs(v[i * inc]) > *mx) *mx = std::fabs(v[i * inc]), *at = i;
}
template <class T>
T max_abs(T m, int64_t cnt, const T *v, int64_t inc) {
  for (int64_t i = 0; i < cnt; ++i) m = std::fabs(v[i * inc]) > m ? std::fabs(v[i * inc]) : m;
  return m;
}

// The 1x1 update and scaling of each precision and triangle; x is the pivot
// column's off-diagonal part (m entries), b the first element of the block it
// updates.
template <class T>
void one_by_one(bool upper, int64_t n, int64_t m, T r1, T *b, int64_t lda, T *x) {
  auto plain = [&](int64_t j) {
    const T c = r1 * x[j];
    for (int64_t i = upper ? 0 : j; i < (upper ? j + 1 : m); ++i) b[i + j * lda] -= x[i] * c;
  };
  if constexpr (std::is_same_v<T, double>) {
    for (int64_t j = 0; j < m; ++j) plain(j);
    if (!upper && n >= 45) {
      nuo_l1_dscal(m, r1, x, 1);
    } else {
      for (int64_t i = 0; i < m; ++i) x[i] = r1 * x[i];
    }
  } else if (upper) {
    int64_t j = 0;
    for (; j + 4 <= m; j += 4)
      for (int64_t q = j; q < j + 4; ++q) {
        for (int64_t i = 0; i < j; ++i) b[i + q * lda] -= x[q] * (r1 * x[i]);
        for (int64_t i = j; i <= q; ++i) b[i + q * lda] -= x[i] * (r1 * x[q]);
      }
    for (; j < m; ++j) plain(j);
    nuo_l1_sscal(m, r1, x, 1);
  } else {
    if (n >= 60) {
      const nuo_int mm = m, one = 1, ld = lda;
      const float al = -r1;
      nuo_blas_ssyr_internal("L", &mm, &al, x, &one, b, &ld, 1);
    } else {
      for (int64_t j = 0; j < m; ++j) plain(j);
    }
    for (int64_t i = 0; i < m; ++i) x[i] = r1 * x[i];
  }
}

template <class T>
void swap_el(T &a, T &b) {
  const T t = a;
  a = b;
  b = t;
}

template <class T>
void model(Sym<T> &A, std::vector<nuo_int> &ipiv, nuo_int *info) {
  const int64_t n = A.n, lda = A.lda;
  const T alpha = static_cast<T>((1 + std::sqrt(17.0L)) / 8);
  ipiv.assign(n + 1, -999);
  const bool up = A.upper;
  int64_t k = up ? n : 1;
  while (up ? k >= 1 : k <= n) {
    const T absakk = std::fabs(A(k, k));
    T colmax = 0;
    int64_t imax = 0, off = 0;
    if (up && k > 1) first_max(k - 1, &A(1, k), 1, &colmax, &off), imax = off + 1;
    if (!up && k < n) first_max(n - k, &A(k + 1, k), 1, &colmax, &off), imax = k + 1 + off;
    int64_t kp = k, kstep = 1;
    if (!(absakk > colmax) && colmax == 0) {
      if (*info == 0) *info = k;
      ipiv[k - 1] = k;
      k += up ? -1 : 1;
      continue;
    }
    if (!(absakk >= alpha * colmax)) {
      T rowmax = up ? max_abs(max_abs(T(0), k - imax, &A(imax, imax + 1), lda), imax - 1, &A(1, imax), 1)
                    : max_abs(max_abs(T(0), imax - k, &A(imax, k), lda), n - imax, &A(imax + 1, imax), 1);
      if (absakk >= (alpha * colmax) * (colmax / rowmax)) {
        kp = k;
      } else if (std::fabs(A(imax, imax)) >= rowmax * alpha) {
        kp = imax;
      } else {
        kp = imax, kstep = 2;
      }
    }
    const int64_t kk = up ? k - kstep + 1 : k + kstep - 1;
    if (kp != kk) {
      if (up) {
        for (int64_t i = 1; i < kp; ++i) swap_el(A(i, kk), A(i, kp));
        for (int64_t j = kp + 1; j < kk; ++j) swap_el(A(j, kk), A(kp, j));
      } else {
        for (int64_t i = kp + 1; i <= n; ++i) swap_el(A(i, kk), A(i, kp));
        for (int64_t j = kk + 1; j < kp; ++j) swap_el(A(j, kk), A(kp, j));
      }
      swap_el(A(kk, kk), A(kp, kp));
      if (kstep == 2) swap_el(up ? A(k - 1, k) : A(k + 1, k), A(kp, k));
    }
    if (kstep == 1) {
      if (up && k > 1) one_by_one(true, n, k - 1, T(1) / A(k, k), &A(1, 1), lda, &A(1, k));
      if (!up && k < n) one_by_one(false, n, n - k, T(1) / A(k, k), &A(k + 1, k + 1), lda, &A(k + 1, k));
      ipiv[k - 1] = kp;
    } else {
      const int64_t c1 = up ? k - 1 : k, c2 = up ? k : k + 1;
      const T d1 = A(c1, c1), d2 = A(c2, c2), b = up ? A(c1, c2) : A(c2, c1);
      const T e2 = d2 / b, e1 = d1 / b, r = T(1) / (d1 * e2 - b);
      const int64_t jlo = up ? 1 : k + 2, jhi = up ? k - 2 : n;
      for (int64_t jj = jlo; jj <= jhi; ++jj) {
        const int64_t j = up ? jhi - (jj - jlo) : jj;  // upper: descending
        const T w1 = (e2 * A(j, c1) - A(j, c2)) * r, w2 = (e1 * A(j, c2) - A(j, c1)) * r;
        for (int64_t i = up ? 1 : j; i <= (up ? j : n); ++i) A(i, j) = (A(i, j) - A(i, c1) * w1) - A(i, c2) * w2;
        A(j, c1) = w1;
        A(j, c2) = w2;
      }
      ipiv[k - 1] = -kp;
      ipiv[(up ? k - 1 : k + 1) - 1] = -kp;
    }
    k += up ? -kstep : kstep;
  }
}

// ---- rebuilding A from the factors ---------------------------------------------------

// P*A*P^T = ... in long double: M starts as D and takes, from the last step
// back to the first, M := P_k (U_k M U_k^T) P_k^T (lower: L_k).
template <class T>
std::vector<LD> rebuild(Sym<T> &f, const std::vector<nuo_int> &ipiv) {
  const int64_t n = f.n;
  struct Step {
    int64_t k, s, kp;
  };
  std::vector<Step> steps;
  for (int64_t k = f.upper ? n : 1; f.upper ? k >= 1 : k <= n;) {
    const nuo_int p = ipiv[k - 1];
    const int64_t s = p > 0 ? 1 : 2;
    steps.push_back({k, s, p > 0 ? p : -p});
    k += f.upper ? -s : s;
  }
  std::vector<LD> M(n * n, 0);
  auto at = [&](int64_t i, int64_t j) -> LD & { return M[(i - 1) + (j - 1) * n]; };
  for (const Step &st : steps) {
    const int64_t c1 = f.upper ? st.k - st.s + 1 : st.k, c2 = c1 + st.s - 1;
    for (int64_t j = c1; j <= c2; ++j)
      for (int64_t i = c1; i <= c2; ++i) at(i, j) = f.s(i, j);
  }
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const int64_t c1 = f.upper ? it->k - it->s + 1 : it->k, c2 = c1 + it->s - 1;
    const int64_t lo = f.upper ? 1 : c2 + 1, hi = f.upper ? c1 - 1 : n;
    // T = I with the multipliers V in rows lo..hi of columns c1..c2:
    // M := T M T^T, rows then columns (V's rows and columns are disjoint
    // from c1..c2, so both passes work in place).
    for (int64_t i = lo; i <= hi; ++i)
      for (int64_t c = c1; c <= c2; ++c) {
        const LD v = f(i, c);
        for (int64_t j = 1; j <= n; ++j) at(i, j) += v * at(c, j);
      }
    for (int64_t j = lo; j <= hi; ++j)
      for (int64_t c = c1; c <= c2; ++c) {
        const LD v = f(j, c);
        for (int64_t i = 1; i <= n; ++i) at(i, j) += at(i, c) * v;
      }
    const int64_t swap_with = f.upper ? c1 : c2;  // k for 1x1, k-1 (k+1) for 2x2
    const int64_t kp = it->kp;
    if (kp != swap_with) {
      for (int64_t j = 1; j <= n; ++j) std::swap(at(swap_with, j), at(kp, j));
      for (int64_t i = 1; i <= n; ++i) std::swap(at(i, swap_with), at(i, kp));
    }
  }
  return M;
}

template <class T>
void expect_rebuilt(const Sym<T> &in, Sym<T> &f, const std::vector<nuo_int> &ipiv, const std::string &what) {
  Sym<T> a = in;
  const std::vector<LD> M = rebuild(f, ipiv);
  LD worst = 0;
  for (int64_t j = 1; j <= in.n; ++j)
    for (int64_t i = 1; i <= in.n; ++i) worst = std::max(worst, std::fabs(M[(i - 1) + (j - 1) * in.n] - a.s(i, j)));
  EXPECT_LE(worst, 200 * in.n * elem<T>::eps) << what;
}

template <class T>
struct Kernels {
  Kern<T> lower, upper, entry;
};
Kernels<double> kernels(double) { return {nuo_lapack_dsytf2_lower, nuo_lapack_dsytf2_upper, dsytf2}; }
Kernels<float> kernels(float) { return {nuo_lapack_ssytf2_lower, nuo_lapack_ssytf2_upper, ssytf2_}; }

const int64_t kOrders[] = {1, 2, 3, 4, 7, 8, 13, 44, 45, 59, 60};

template <class T>
void rebuild_and_model_bits() {
  const Kernels<T> k = kernels(T());
  for (bool upper : {false, true})
    for (bool zero_diag : {false, true})
      for (int64_t n : kOrders) {
        if (zero_diag && n == 1) continue;
        const std::string what = std::string(elem<T>::letter) + (upper ? " U n=" : " L n=") + std::to_string(n) +
                                 (zero_diag ? " zero diagonal" : "");
        const Sym<T> in = random_sym<T>(n, upper, 40 + n, zero_diag);
        Sym<T> got = in, want = in, via_entry = in;
        std::vector<nuo_int> ipiv, wpiv, epiv;
        EXPECT_EQ(run(upper ? k.upper : k.lower, got, ipiv), 0) << what;
        nuo_int winfo = 0;
        model(want, wpiv, &winfo);
        EXPECT_EQ(winfo, 0) << what;
        EXPECT_TRUE(same_bits(got.a, want.a)) << what;
        EXPECT_EQ(ipiv, wpiv) << what;
        EXPECT_EQ(run(k.entry, via_entry, epiv, 77), 0) << what;
        EXPECT_TRUE(same_bits(got.a, via_entry.a)) << what;
        EXPECT_EQ(ipiv, epiv) << what;
        expect_rebuilt(in, got, ipiv, what);
      }
}

TEST(Sytf2, RebuildsAAndMatchesTheModelAcrossTheSwitches) {
  rebuild_and_model_bits<double>();
  rebuild_and_model_bits<float>();
}

// ---- pivot choice ----------------------------------------------------------------------

// The first step of a lower factorisation of order 10 (4 * identity apart from
// the cases' entries: A(1,1), the first column's off-diagonal part by offset,
// and changes to row/column imax); the upper kernel gets the mirror image
// (i -> 11 - i), so its first step makes the mirrored choice.
struct PivotCase {
  const char *what;
  double a11;
  std::vector<std::pair<int, double>> col;    // (offset below the diagonal, value)
  std::vector<std::pair<int, double>> extra;  // (row, column) in the lower triangle: value
  nuo_int ipiv1;  // the first ipiv entry (lower numbering); a 2x2 block repeats it
  nuo_int info;  // lower numbering; -1: not checked (NaN spreads into later steps)
  // Ties do not mirror (the first index wins in both kernels): the upper
  // kernel's own first ipiv entry, 0 for the mirror image of ipiv1.
  nuo_int upper_ipiv1 = 0;
};

template <class T>
void pivot_choice(const PivotCase &c, bool upper) {
  const int64_t n = 10;
  const T nan = std::numeric_limits<T>::quiet_NaN();
  Sym<T> m = make_sym<T>(n, upper);
  auto put = [&](int64_t i, int64_t j, double v) {  // lower numbering
    const T x = std::isnan(v) ? nan : T(v);
    if (upper) {
      m.s(n + 1 - i, n + 1 - j) = x;
    } else {
      m.s(i, j) = x;
    }
  };
  for (int64_t i = 1; i <= n; ++i) put(i, i, 4);
  put(1, 1, c.a11);
  for (auto [off, v] : c.col) put(2 + off, 1, v);
  for (auto [pos, v] : c.extra) put(pos / 100, pos % 100, v);
  std::vector<nuo_int> ipiv;
  const Kernels<T> k = kernels(T());
  const nuo_int info = run(upper ? k.upper : k.lower, m, ipiv);
  const std::string what = std::string(c.what) + (upper ? " upper " : " lower ") + elem<T>::letter;
  auto mirror = [&](nuo_int p) { return upper ? (p > 0 ? n + 1 - p : -(n + 1 + p)) : p; };
  EXPECT_EQ(ipiv[upper ? n - 1 : 0], upper && c.upper_ipiv1 ? c.upper_ipiv1 : mirror(c.ipiv1)) << what;
  if (c.ipiv1 < 0) {
    EXPECT_EQ(ipiv[upper ? n - 2 : 1], mirror(c.ipiv1)) << what;
  }
  if (c.info >= 0) {
    EXPECT_EQ(info, c.info == 0 ? 0 : (upper ? n + 1 - c.info : c.info)) << what;
  }
}

TEST(Sytf2, PivotChoiceFollowsTheFirstMaximumAndTheAlphaTests) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Rows of column 1 are 2 + offset; offsets 0..7 run in the four lanes, 8 in
  // the tail. "extra" entries are given as row*100 + column.
  const PivotCase cases[] = {
      // Upper offsets are 8 - the lower ones: (5, 4), (7, 4), (7, 3), (6, 0).
      {"tie across lanes (offsets 3 and 4)", 0, {{3, 1}, {4, -1}}, {}, 5, 0, 5},
      {"tie across lanes, later lane first (offsets 1 and 4)", 0, {{4, 1}, {1, 1}}, {}, 3, 0, 5},
      {"tie within a lane (offsets 1 and 5)", 0, {{5, 1}, {1, -1}}, {}, 3, 0, 4},
      {"tie between lanes and tail (offsets 2 and 8)", 0, {{8, 1}, {2, 1}}, {}, 4, 0, 1},
      {"larger value in the tail (offset 8)", 0, {{8, 2}, {2, 1}}, {}, 10, 0},
      {"NaN in the column is never chosen", 0, {{0, nan}, {2, 0.5}}, {}, 4, -1},
      {"NaN diagonal, zero column: zero pivot", nan, {}, {}, 1, 1},
      {"zero column: zero pivot", 0, {}, {}, 1, 1},
      {"NaN diagonal, nonzero column: 1x1 at imax", nan, {{0, 1}}, {}, 2, 2},
      {"absakk >= alpha*colmax: 1x1 at k", 0.65, {{3, 1}}, {}, 1, 0},
      {"absakk < alpha*colmax, large imax diagonal: 1x1 at imax", 0.63, {{3, 1}}, {}, 5, 0},
      {"rowmax test keeps k", 0.5, {{0, 1}}, {{302, 4}, {202, 0}}, 1, 0},
      {"2x2 without interchange", 0, {{0, 1}}, {{202, 0}}, -2, 0},
      {"2x2 with interchange", 0, {{2, 1}}, {{404, 0}}, -4, 0},
  };
  for (const PivotCase &c : cases)
    for (bool upper : {false, true}) {
      pivot_choice<double>(c, upper);
      pivot_choice<float>(c, upper);
    }
}

// ---- info and ipiv rules -------------------------------------------------------------------

template <class T>
void zero_pivot_rules() {
  const Kernels<T> k = kernels(T());
  for (bool upper : {false, true}) {
    const Kern<T> fn = upper ? k.upper : k.lower;
    std::vector<nuo_int> ipiv;
    // A zero matrix: every step a zero pivot, A unchanged; the first one met
    // is reported, an info already set stays.
    for (nuo_int info0 : {nuo_int(0), nuo_int(9)}) {
      const Sym<T> zero = make_sym<T>(4, upper);
      Sym<T> m = zero;
      EXPECT_EQ(run(fn, m, ipiv, info0), info0 ? info0 : (upper ? 4 : 1));
      EXPECT_EQ(ipiv, (std::vector<nuo_int>{1, 2, 3, 4, -999}));
      EXPECT_TRUE(same_bits(m.a, zero.a));
    }
    // A zero pivot between regular ones does not stop the factorisation.
    Sym<T> d = make_sym<T>(3, upper);
    d(1, 1) = 2, d(3, 3) = 5;
    EXPECT_EQ(run(fn, d, ipiv), 2);
    EXPECT_EQ(ipiv, (std::vector<nuo_int>{1, 2, 3, -999}));
    // [[0, 1], [1, 0]]: one 2x2 block, no interchange, A unchanged.
    Sym<T> e = make_sym<T>(2, upper);
    e.s(2, 1) = 1;
    const Sym<T> e0 = e;
    EXPECT_EQ(run(fn, e, ipiv), 0);
    EXPECT_EQ(ipiv[0], upper ? -1 : -2);
    EXPECT_EQ(ipiv[1], upper ? -1 : -2);
    EXPECT_TRUE(same_bits(e.a, e0.a));
    // n = 1.
    Sym<T> one = make_sym<T>(1, upper);
    EXPECT_EQ(run(fn, one, ipiv), 1);
    EXPECT_EQ(ipiv[0], 1);
    one(1, 1) = -3;
    EXPECT_EQ(run(fn, one, ipiv), 0);
    EXPECT_EQ(ipiv[0], 1);
    EXPECT_EQ(one(1, 1), T(-3));
    // n <= 0 touches nothing.
    nuo_int info = 5, piv = 42;
    const nuo_int zero_n = 0, lda = 1;
    T x = 7;
    fn("L", &zero_n, &x, &lda, &piv, &info, 1);
    EXPECT_EQ(info, 5);
    EXPECT_EQ(piv, 42);
    EXPECT_EQ(x, T(7));
  }
  // The entries start from info = 0 whatever the caller passed.
  Sym<T> z = make_sym<T>(3, false);
  std::vector<nuo_int> ipiv;
  EXPECT_EQ(run(k.entry, z, ipiv, 9), 1);
}

TEST(Sytf2, ZeroPivotsIpivCodingAndInfo) {
  zero_pivot_rules<double>();
  zero_pivot_rules<float>();
}

}  // namespace
