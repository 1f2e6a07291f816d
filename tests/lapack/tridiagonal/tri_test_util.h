// Helpers of the tridiagonal tests: the exported routines of one precision
// behind one name, diagonally dominant random systems, the long-double
// residual of op(A)*X = B for a tridiagonal A, and guard checks on B.
#pragma once

#include "lapack/lapack_test_util.h"

namespace tri_test {

using namespace lapack_test;

template <class E>
struct api;
#define TRI_TEST_API(E, p)                                                                                  \
  template <>                                                                                              \
  struct api<E> {                                                                                          \
    static constexpr auto gtsv_dd = nuo_lapack_##p##gtsv_dd;                                               \
    static constexpr auto gttrf_dd = nuo_lapack_##p##gttrf_dd;                                             \
    static void gttrs_dd(const char *t, int64_t n, int64_t nrhs, const E *dl, const E *d, const E *du, E *b, \
                         int64_t ldb, nuo_int *info) {                                                     \
      nuo_lapack_##p##gttrs_dd(t, &n, &nrhs, dl, d, du, b, &ldb, info, 1);                                 \
    }                                                                                                      \
    static void gtts2(int64_t itrans, int64_t n, int64_t nrhs, const E *dl, const E *d, const E *du,        \
                      const E *du2, const nuo_int *ipiv, E *b, int64_t ldb) {                              \
      p##gtts2(&itrans, &n, &nrhs, dl, d, du, du2, ipiv, b, &ldb);                                         \
    }                                                                                                      \
  };
TRI_TEST_API(float, s)
TRI_TEST_API(double, d)
TRI_TEST_API(nuo_complex8, c)
TRI_TEST_API(nuo_complex16, z)
#undef TRI_TEST_API

// A tridiagonal system: the three diagonals and B (ldb rows per column).
template <class E>
struct System {
  int64_t n = 0, nrhs = 0, ldb = 1;
  std::vector<E> dl, d, du, b;
};

// Strictly diagonally dominant by rows and columns when dominant is true.
template <class E>
System<E> random_system(std::mt19937_64 &g, int64_t n, int64_t nrhs, int64_t ldb, bool dominant = true) {
  System<E> s;
  s.n = n;
  s.nrhs = nrhs;
  s.ldb = ldb;
  s.dl = random_vector<E>(g, n > 1 ? n - 1 : 0);
  s.du = random_vector<E>(g, n > 1 ? n - 1 : 0);
  s.d = random_vector<E>(g, n);
  if (dominant)
    for (auto &x : s.d) x = from_ld<E>(ld(x) + CLD(ld(x).real() >= 0 ? 4 : -4, 0));
  s.b = random_vector<E>(g, ldb * (nrhs > 0 ? nrhs : 0) + 1);
  return s;
}

// max_i |op(A)*x - b|_i / (|A| |x| + |b|) over the columns, in units of eps;
// trans 'N', 'T' or 'C'. A from the original diagonals.
template <class E>
LD residual(char trans, const System<E> &a, const std::vector<E> &x, const std::vector<E> &b0) {
  const int64_t n = a.n;
  auto coef = [&](const E &v) { return trans == 'C' ? conj_ld(ld(v)) : ld(v); };
  LD anorm = 0;
  for (int64_t i = 0; i < n; ++i) {
    LD row = mag(ld(a.d[i]));
    if (i > 0) row += mag(ld(a.dl[i - 1])) + mag(ld(a.du[i - 1]));
    if (i + 1 < n) row += mag(ld(a.du[i])) + mag(ld(a.dl[i]));
    anorm = std::max(anorm, row);
  }
  LD worst = 0;
  for (int64_t j = 0; j < a.nrhs; ++j) {
    const E *xc = x.data() + j * a.ldb;
    const E *bc = b0.data() + j * a.ldb;
    LD xmax = 0, bmax = 0, rmax = 0;
    for (int64_t i = 0; i < n; ++i) {
      xmax = std::max(xmax, mag(ld(xc[i])));
      bmax = std::max(bmax, mag(ld(bc[i])));
    }
    for (int64_t i = 0; i < n; ++i) {
      CLD s = coef(a.d[i]) * ld(xc[i]);
      if (trans == 'N') {
        if (i > 0) s += ld(a.dl[i - 1]) * ld(xc[i - 1]);
        if (i + 1 < n) s += ld(a.du[i]) * ld(xc[i + 1]);
      } else {
        if (i > 0) s += coef(a.du[i - 1]) * ld(xc[i - 1]);
        if (i + 1 < n) s += coef(a.dl[i]) * ld(xc[i + 1]);
      }
      rmax = std::max(rmax, mag(s - ld(bc[i])));
    }
    const LD scale = anorm * xmax + bmax;
    if (scale > 0) worst = std::max(worst, rmax / scale / elem<E>::eps);
  }
  return worst;
}

// Rows n .. ldb-1 of every column, and everything after the last column,
// still hold the entry values.
template <class E>
bool outside_untouched(const System<E> &s, const std::vector<E> &after, const std::vector<E> &before) {
  for (int64_t k = 0; k < static_cast<int64_t>(after.size()); ++k) {
    const int64_t col = k / s.ldb, row = k % s.ldb;
    if (col < s.nrhs && row < s.n) continue;
    if (!same_bits(after[k], before[k])) return false;
  }
  return true;
}

}  // namespace tri_test
