// Symmetric and Hermitian matrix-vector multiply y := alpha*A*x + beta*y on one
// stored triangle, and the column-range products.
//
// The triangle is walked once, four columns at a time: every stored
// off-diagonal element A(i,j) feeds t_j*A(i,j) into y(i) and op(A(i,j))*x(i)
// into the running sum of column j (op the conjugate for Hermitian data), which
// is multiplied by alpha and added to y(j) when the column is done. The routines
// differ only in the order of the four terms added to one y(i), the lane sums
// the column sums are kept in (which fixes their rounding) and the order of the
// terms inside the 4x4 diagonal block; each is described by a Scheme below.
#include <emmintrin.h>
#include <xmmintrin.h>

#include <cstring>
#include <type_traits>

#include "blas/level2/l2_common.h"
#include "blas/level2/l2_cx_simd.h"
#include "blas/level2/level2.h"
#include "common/export.h"
#include "nuo/nuo_blas2.h"
#include "service/service.h"

namespace nuo::l2 {
namespace {

// How y(j+k) of an upper group receives its diagonal-block terms.
enum UpperBlock {
  kRightThenDiag,      // t_m*A(j+k,j+m) for m > k, then the diagonal term, then alpha*s_k
  kDiagThenRight,      // the diagonal term first, then m > k, then alpha*s_k
  kDiagThenRightExc0,  // as kDiagThenRight, but y(j) takes its right terms before the diagonal
};

template <class T, bool Herm, int U0, int U1, int U2, int U3, int L0, int L1, int L2, int L3, int Lout,
          int Lsingle, int Bsingle, UpperBlock Up>
struct Scheme {
  using type = T;
  static constexpr bool herm = Herm;
  static constexpr int up[4] = {U0, U1, U2, U3};  // term order of a row above a group
  static constexpr int lo[4] = {L0, L1, L2, L3};  // term order of a row below a group
  static constexpr int lout = Lout;                // lanes of the sums over rows outside a group
  static constexpr int lsingle = Lsingle;          // lanes of a single column's sum
  static constexpr int bsingle = Bsingle;          // rows per step of a single column's sum
  static constexpr UpperBlock upblock = Up;
};

// Strided view of a vector: element i (0-based logical) at p[i*inc].
template <class T>
struct Vec {
  T *p;
  int64_t inc;
  T &operator()(int64_t i) const { return p[i * inc]; }
};

template <class S>
struct Core {
  using T = typename S::type;
  using R = typename real_of<T>::type;

  static T op(T a) {
    if constexpr (S::herm) return conj(a);
    else return a;
  }
  // t times the diagonal element (its real part only for Hermitian data).
  static T diag(T t, T a) {
    if constexpr (S::herm) return mul_real(t, re_of(a));
    else return t * a;
  }

  // Rows [i0, i0 + r) outside a group of columns j..j+3 (above it or below it):
  // y(i) receives the four terms in the scheme's order for those rows, s[k] the column sums. The first `lead` rows run
  // singly; whole steps of Lout rows go to lane sums (lane 0 holding the
  // running sum) when at least lead + Lout rows are there; leftover rows after
  // the lanes are combined.
  template <bool Above>
  static void outside(int64_t i0, int64_t r, const T *c0, int64_t lda, const T *t, Vec<const T> x, Vec<T> y,
                      T *s, int64_t lead) {
    constexpr int L = S::lout;
    constexpr int o0 = Above ? S::up[0] : S::lo[0], o1 = Above ? S::up[1] : S::lo[1];
    constexpr int o2 = Above ? S::up[2] : S::lo[2], o3 = Above ? S::up[3] : S::lo[3];
    const T *c[4] = {c0, c0 + lda, c0 + 2 * lda, c0 + 3 * lda};
    auto row = [&](int64_t i, T *acc) {
      const T xi = x(i);
      T v = y(i);
      v = v + t[o0] * c[o0][i];
      v = v + t[o1] * c[o1][i];
      v = v + t[o2] * c[o2][i];
      v = v + t[o3] * c[o3][i];
      y(i) = v;
      for (int k = 0; k < 4; ++k) acc[k] = acc[k] + op(c[k][i]) * xi;
    };
    int64_t i = i0;
    const int64_t end = i0 + r;
    if constexpr (std::is_same_v<T, c16> && L == 1 && S::herm) {
      // One row at a time, each complex value in one vector: the same terms
      // in the same order as row(); any stride.
      using namespace simd;
      const double *cc[4] = {reinterpret_cast<const double *>(c[0]), reinterpret_cast<const double *>(c[1]),
                             reinterpret_cast<const double *>(c[2]), reinterpret_cast<const double *>(c[3])};
      __m128d tr[4], ti[4], acc[4];
      for (int k = 0; k < 4; ++k) {
        tr[k] = _mm_set1_pd(t[k].re);
        ti[k] = _mm_set1_pd(t[k].im);
        acc[k] = _mm_loadu_pd(&s[k].re);
      }
      for (; i < end; ++i) {
        const int64_t e = 2 * i;
        const __m128d xv = _mm_loadu_pd(&x(i).re);
        const __m128d xs = zneg(zswap(xv));
        double *yp = &y(i).re;
        __m128d v = _mm_loadu_pd(yp);
        v = _mm_add_pd(v, zmul_bcast(_mm_loadu_pd(cc[o0] + e), tr[o0], ti[o0]));
        v = _mm_add_pd(v, zmul_bcast(_mm_loadu_pd(cc[o1] + e), tr[o1], ti[o1]));
        v = _mm_add_pd(v, zmul_bcast(_mm_loadu_pd(cc[o2] + e), tr[o2], ti[o2]));
        v = _mm_add_pd(v, zmul_bcast(_mm_loadu_pd(cc[o3] + e), tr[o3], ti[o3]));
        _mm_storeu_pd(yp, v);
        for (int k = 0; k < 4; ++k) acc[k] = _mm_add_pd(acc[k], zmul_dup(xv, xs, cc[k] + e));
      }
      for (int k = 0; k < 4; ++k) _mm_storeu_pd(&s[k].re, acc[k]);
      (void)lead;
      return;
    }
    if (r >= lead + L) {
      for (; i < i0 + lead; ++i) row(i, s);
      if constexpr (std::is_same_v<T, c8> && L == 2 && S::herm) {
        if (x.inc == 1 && y.inc == 1) {
          // Two rows per vector: the low half is lane 0, the high half lane 1.
          using namespace simd;
          const float *xp = &x.p[0].re;
          float *yp = &y.p[0].re;
          const float *cc[4] = {&c[0][0].re, &c[1][0].re, &c[2][0].re, &c[3][0].re};
          __m128 acc[4], tr[4], ti[4];
          for (int k = 0; k < 4; ++k) {
            acc[k] = _mm_setr_ps(s[k].re, s[k].im, 0.0f, 0.0f);
            tr[k] = _mm_set1_ps(t[k].re);
            ti[k] = _mm_set1_ps(t[k].im);
          }
          const __m128 sign = _mm_set1_ps(-0.0f);
          const int64_t vend = i + (end - i) / 2 * 2;
          for (; i < vend; i += 2) {
            const __m128 xv = _mm_loadu_ps(xp + 2 * i);
            const __m128 xs = _mm_xor_ps(_mm_shuffle_ps(xv, xv, _MM_SHUFFLE(2, 3, 0, 1)), sign);
            const __m128 av[4] = {_mm_loadu_ps(cc[0] + 2 * i), _mm_loadu_ps(cc[1] + 2 * i),
                                  _mm_loadu_ps(cc[2] + 2 * i), _mm_loadu_ps(cc[3] + 2 * i)};
            __m128 yv = _mm_loadu_ps(yp + 2 * i);
            yv = _mm_add_ps(yv, cmul_bcast(av[o0], tr[o0], ti[o0]));
            yv = _mm_add_ps(yv, cmul_bcast(av[o1], tr[o1], ti[o1]));
            yv = _mm_add_ps(yv, cmul_bcast(av[o2], tr[o2], ti[o2]));
            yv = _mm_add_ps(yv, cmul_bcast(av[o3], tr[o3], ti[o3]));
            _mm_storeu_ps(yp + 2 * i, yv);
            for (int k = 0; k < 4; ++k) acc[k] = _mm_add_ps(acc[k], cmul_dup(xv, xs, av[k]));
          }
          for (int k = 0; k < 4; ++k) {
            alignas(16) float l[4];
            _mm_store_ps(l, acc[k]);
            s[k] = c8{l[0], l[1]} + c8{l[2], l[3]};
          }
          for (; i < end; ++i) row(i, s);
          return;
        }
      }
      if constexpr (std::is_same_v<T, double> && L == 2) {
        if (x.inc == 1 && y.inc == 1) {
          // The same two lanes in one 128-bit vector per column.
          const double *xp = x.p, *cc[4] = {c[0], c[1], c[2], c[3]};
          double *yp = y.p;
          __m128d acc[4], tv[4];
          for (int k = 0; k < 4; ++k) {
            acc[k] = _mm_set_sd(s[k]);
            tv[k] = _mm_set1_pd(t[k]);
          }
          const int64_t vend = i + (end - i) / 2 * 2;
          for (; i < vend; i += 2) {
            const __m128d xv = _mm_loadu_pd(xp + i);
            const __m128d a0 = _mm_loadu_pd(cc[0] + i), a1 = _mm_loadu_pd(cc[1] + i);
            const __m128d a2 = _mm_loadu_pd(cc[2] + i), a3 = _mm_loadu_pd(cc[3] + i);
            const __m128d av[4] = {a0, a1, a2, a3};
            __m128d yv = _mm_loadu_pd(yp + i);
            yv = _mm_add_pd(yv, _mm_mul_pd(tv[o0], av[o0]));
            yv = _mm_add_pd(yv, _mm_mul_pd(tv[o1], av[o1]));
            yv = _mm_add_pd(yv, _mm_mul_pd(tv[o2], av[o2]));
            yv = _mm_add_pd(yv, _mm_mul_pd(tv[o3], av[o3]));
            _mm_storeu_pd(yp + i, yv);
            acc[0] = _mm_add_pd(acc[0], _mm_mul_pd(a0, xv));
            acc[1] = _mm_add_pd(acc[1], _mm_mul_pd(a1, xv));
            acc[2] = _mm_add_pd(acc[2], _mm_mul_pd(a2, xv));
            acc[3] = _mm_add_pd(acc[3], _mm_mul_pd(a3, xv));
          }
          for (int k = 0; k < 4; ++k)
            s[k] = _mm_cvtsd_f64(acc[k]) + _mm_cvtsd_f64(_mm_unpackhi_pd(acc[k], acc[k]));
          for (; i < end; ++i) row(i, s);
          return;
        }
      }
      if constexpr (std::is_same_v<T, float> && L == 4) {
        if (x.inc == 1 && y.inc == 1) {
          // The same four lanes in one 128-bit vector per column.
          const float *xp = x.p, *cc[4] = {c[0], c[1], c[2], c[3]};
          float *yp = y.p;
          __m128 acc[4], tv[4];
          for (int k = 0; k < 4; ++k) {
            acc[k] = _mm_set_ss(s[k]);
            tv[k] = _mm_set1_ps(t[k]);
          }
          const int64_t vend = i + (end - i) / 4 * 4;
          for (; i < vend; i += 4) {
            const __m128 xv = _mm_loadu_ps(xp + i);
            const __m128 av[4] = {_mm_loadu_ps(cc[0] + i), _mm_loadu_ps(cc[1] + i), _mm_loadu_ps(cc[2] + i),
                                  _mm_loadu_ps(cc[3] + i)};
            __m128 yv = _mm_loadu_ps(yp + i);
            yv = _mm_add_ps(yv, _mm_mul_ps(tv[o0], av[o0]));
            yv = _mm_add_ps(yv, _mm_mul_ps(tv[o1], av[o1]));
            yv = _mm_add_ps(yv, _mm_mul_ps(tv[o2], av[o2]));
            yv = _mm_add_ps(yv, _mm_mul_ps(tv[o3], av[o3]));
            _mm_storeu_ps(yp + i, yv);
            for (int k = 0; k < 4; ++k) acc[k] = _mm_add_ps(acc[k], _mm_mul_ps(av[k], xv));
          }
          for (int k = 0; k < 4; ++k) {
            alignas(16) float l[4];
            _mm_store_ps(l, acc[k]);
            s[k] = (l[0] + l[2]) + (l[1] + l[3]);
          }
          for (; i < end; ++i) row(i, s);
          return;
        }
      }
      T acc[L][4];
      for (int k = 0; k < 4; ++k) {
        acc[0][k] = s[k];
        for (int l = 1; l < L; ++l) acc[l][k] = T{};
      }
      const int64_t vend = i + (end - i) / L * L;
      for (; i < vend; i += L)
        for (int l = 0; l < L; ++l) row(i + l, acc[l]);
      for (int k = 0; k < 4; ++k) {
        T lanes[L];
        for (int l = 0; l < L; ++l) lanes[l] = acc[l][k];
        s[k] = combine_lanes<L>(lanes);
      }
    }
    for (; i < end; ++i) row(i, s);
  }

  // Rows [i0, i0 + r) of a single column c: y(i) += t*c(i); returns the sum of
  // op(c(i))*x(i) from 0 in steps of Bsingle rows over Lsingle lanes.
  static T single(int64_t i0, int64_t r, const T *c, T t, Vec<const T> x, Vec<T> y, int64_t lead) {
    constexpr int L = S::lsingle, B = S::bsingle;
    T s{};
    int64_t i = i0;
    const int64_t end = i0 + r;
    if constexpr (std::is_same_v<T, c16> && L == 1 && B == 1 && S::herm) {
      // Row by row as below, each complex value in one vector; any stride.
      using namespace simd;
      const double *cp = reinterpret_cast<const double *>(c);
      const __m128d tr = _mm_set1_pd(t.re), ti = _mm_set1_pd(t.im);
      __m128d acc = _mm_setzero_pd();
      for (; i < end; ++i) {
        const __m128d xv = _mm_loadu_pd(&x(i).re);
        double *yp = &y(i).re;
        _mm_storeu_pd(yp, _mm_add_pd(_mm_loadu_pd(yp), zmul_bcast(_mm_loadu_pd(cp + 2 * i), tr, ti)));
        acc = _mm_add_pd(acc, zmul_dup(xv, zneg(zswap(xv)), cp + 2 * i));
      }
      _mm_storeu_pd(&s.re, acc);
      (void)lead;
      return s;
    }
    auto row = [&](int64_t k, T &acc) {
      y(k) = y(k) + t * c[k];
      acc = acc + op(c[k]) * x(k);
    };
    if (r >= lead + B && r > B - 1) {
      for (; i < i0 + lead; ++i) row(i, s);
      if constexpr (std::is_same_v<T, c8> && L == 2 && B % 2 == 0 && S::herm) {
        if (x.inc == 1 && y.inc == 1) {
          // Two rows per vector: row l of a step lands in half l mod 2.
          using namespace simd;
          const float *xp = &x.p[0].re, *cp = &c[0].re;
          float *yp = &y.p[0].re;
          const __m128 tr = _mm_set1_ps(t.re), ti = _mm_set1_ps(t.im), sign = _mm_set1_ps(-0.0f);
          __m128 acc = _mm_setr_ps(s.re, s.im, 0.0f, 0.0f);
          const int64_t vend = i + (end - i) / B * B;
          for (; i < vend; i += 2) {
            const __m128 xv = _mm_loadu_ps(xp + 2 * i);
            const __m128 xs = _mm_xor_ps(_mm_shuffle_ps(xv, xv, _MM_SHUFFLE(2, 3, 0, 1)), sign);
            const __m128 av = _mm_loadu_ps(cp + 2 * i);
            _mm_storeu_ps(yp + 2 * i, _mm_add_ps(_mm_loadu_ps(yp + 2 * i), cmul_bcast(av, tr, ti)));
            acc = _mm_add_ps(acc, cmul_dup(xv, xs, av));
          }
          alignas(16) float l[4];
          _mm_store_ps(l, acc);
          s = c8{l[0], l[1]} + c8{l[2], l[3]};
          for (; i < end; ++i) row(i, s);
          return s;
        }
      }
      T acc[L];
      acc[0] = s;
      for (int l = 1; l < L; ++l) acc[l] = T{};
      const int64_t vend = i + (end - i) / B * B;
      for (; i < vend; i += B)
        for (int l = 0; l < B; ++l) row(i + l, acc[l % L]);
      s = combine_lanes<L>(acc);
    }
    for (; i < end; ++i) row(i, s);
    return s;
  }

  // Columns j1..j2 (0-based, inclusive) of the stored triangle of order n.
  // peel: rows run singly until the first y of a stretch is 16-byte aligned.
  static void run(bool upper, int64_t n, int64_t j1, int64_t j2, T alpha, const T *a, int64_t lda,
                  Vec<const T> x, Vec<T> y, bool peel) {
    auto A = [&](int64_t i, int64_t j) -> const T & { return a[i + j * lda]; };
    auto col = [&](int64_t j) { return a + j * lda; };
    const int64_t len = j2 - j1 + 1;
    const int64_t g = len > 0 ? len - len % 4 : 0;
    auto lead_for = [&](int64_t i0, int64_t r) { return peel ? lead_rows(&y(i0), r) : int64_t{0}; };
    if (upper) {
      for (int64_t j = j1; j < j1 + g; j += 4) {
        T t[4], s[4];
        for (int k = 0; k < 4; ++k) t[k] = alpha * x(j + k);
        s[0] = T{};
        s[1] = op(A(j, j + 1)) * x(j);
        s[2] = op(A(j, j + 2)) * x(j) + op(A(j + 1, j + 2)) * x(j + 1);
        s[3] = (op(A(j, j + 3)) * x(j) + op(A(j + 1, j + 3)) * x(j + 1)) + op(A(j + 2, j + 3)) * x(j + 2);
        outside<true>(0, j, col(j), lda, t, x, y, s, j > 0 ? lead_for(0, j) : 0);
        for (int k = 0; k < 4; ++k) {
          T v = y(j + k);
          const bool diag_first = S::upblock == kDiagThenRight || (S::upblock == kDiagThenRightExc0 && k > 0);
          if (diag_first) v = v + diag(t[k], A(j + k, j + k));
          for (int mm = k + 1; mm < 4; ++mm) v = v + t[mm] * A(j + k, j + mm);
          if (!diag_first) v = v + diag(t[k], A(j + k, j + k));
          v = v + alpha * s[k];
          y(j + k) = v;
        }
      }
      for (int64_t j = j1 + g; j <= j2; ++j) {
        const T t = alpha * x(j);
        const T s = single(0, j, col(j), t, x, y, j > 0 ? lead_for(0, j) : 0);
        y(j) = (y(j) + diag(t, A(j, j))) + alpha * s;
      }
    } else {
      for (int64_t j = j1; j < j1 + g; j += 4) {
        T t[4], s[4];
        for (int k = 0; k < 4; ++k) t[k] = alpha * x(j + k);
        for (int k = 0; k < 4; ++k) {
          T v = y(j + k);
          for (int mm = 0; mm < k; ++mm) v = v + t[mm] * A(j + k, j + mm);
          v = v + diag(t[k], A(j + k, j + k));
          y(j + k) = v;
        }
        s[0] = (op(A(j + 1, j)) * x(j + 1) + op(A(j + 2, j)) * x(j + 2)) + op(A(j + 3, j)) * x(j + 3);
        s[1] = op(A(j + 2, j + 1)) * x(j + 2) + op(A(j + 3, j + 1)) * x(j + 3);
        s[2] = op(A(j + 3, j + 2)) * x(j + 3);
        s[3] = T{};
        const int64_t r = n - j - 4;
        if (r > 0) outside<false>(j + 4, r, col(j), lda, t, x, y, s, lead_for(j + 4, r));
        for (int k = 0; k < 4; ++k) y(j + k) = y(j + k) + alpha * s[k];
      }
      for (int64_t j = j1 + g; j <= j2; ++j) {
        const T t = alpha * x(j);
        y(j) = y(j) + diag(t, A(j, j));
        const int64_t r = n - j - 1;
        T s{};
        if (r > 0) s = single(j + 1, r, col(j), t, x, y, lead_for(j + 1, r));
        y(j) = y(j) + alpha * s;
      }
    }
  }
};

// Quick returns, beta pass, then the unit-stride or the strided scheme.
template <class SU, class SS>
void symv(const char *uplo, int64_t n, typename SU::type alpha, const typename SU::type *a, int64_t lda,
          const typename SU::type *x, int64_t incx, typename SU::type beta, typename SU::type *y,
          int64_t incy, bool peel) {
  using T = typename SU::type;
  if (n == 0) return;
  if (is_zero(alpha) && is_one(beta)) return;
  beta_pass(n, beta, y, incy);
  if (is_zero(alpha)) return;
  if (n < 1) return;
  const bool upper = is_upper(uplo);
  Vec<const T> xv{x + vstart(n, incx), incx};
  Vec<T> yv{y + vstart(n, incy), incy};
  if (incx == 1 && incy == 1)
    Core<SU>::run(upper, n, 0, n - 1, alpha, a, lda, xv, yv, peel);
  else
    Core<SS>::run(upper, n, 0, n - 1, alpha, a, lda, xv, yv, false);
}

// Schemes: template arguments are <type, Hermitian, upper row order, lower row
// order, lanes outside a group, single-column lanes, rows per single step, upper block>.
using DsymvUnit = Scheme<double, false, 2, 3, 0, 1, 0, 1, 2, 3, 2, 4, 8, kRightThenDiag>;
using DsymvStrided = Scheme<double, false, 3, 2, 1, 0, 3, 2, 1, 0, 1, 2, 2, kRightThenDiag>;
using SsymvUnit = Scheme<float, false, 0, 1, 2, 3, 0, 1, 2, 3, 4, 8, 8, kRightThenDiag>;
using SsymvStrided = Scheme<float, false, 3, 2, 1, 0, 3, 2, 1, 0, 1, 2, 2, kRightThenDiag>;
using SsymvKernelUnit = Scheme<float, false, 0, 1, 2, 3, 0, 1, 2, 3, 4, 8, 8, kDiagThenRightExc0>;
using SsymvKernelStrided = Scheme<float, false, 3, 2, 1, 0, 3, 2, 1, 0, 1, 2, 2, kDiagThenRight>;
using ChemvUnit = Scheme<c8, true, 0, 1, 2, 3, 0, 1, 2, 3, 2, 2, 4, kRightThenDiag>;
using ChemvStrided = Scheme<c8, true, 0, 1, 2, 3, 0, 1, 2, 3, 2, 1, 1, kRightThenDiag>;
using ZhemvUnit = Scheme<c16, true, 3, 2, 1, 0, 3, 2, 1, 0, 1, 1, 1, kDiagThenRightExc0>;
using ZhemvStrided = Scheme<c16, true, 3, 2, 1, 0, 3, 2, 1, 0, 1, 1, 1, kDiagThenRight>;
using DsymvCols = DsymvUnit;
using SsymvCols = Scheme<float, false, 2, 3, 0, 1, 0, 1, 2, 3, 4, 8, 8, kRightThenDiag>;

// Column range j1..j2 (1-based), unit strides, no beta: init 1 clears the rows
// the range can touch first.
template <class S>
void symv_cols(const char *uplo, int64_t n, int64_t j1, int64_t j2, const typename S::type *alpha,
               const typename S::type *a, int64_t lda, const typename S::type *x, int64_t init,
               typename S::type *y) {
  using T = typename S::type;
  const bool upper = is_upper(uplo);
  if (upper) {
    if (init == 1 && j2 > 0) std::memset(y, 0, static_cast<size_t>(j2) * sizeof(T));
  } else {
    if (init == 1 && n >= j1) std::memset(y + (j1 - 1), 0, static_cast<size_t>(n - j1 + 1) * sizeof(T));
  }
  if (j2 < j1) return;
  Core<S>::run(upper, n, j1 - 1, j2 - 1, *alpha, a, lda, Vec<const T>{x, 1}, Vec<T>{y, 1}, false);
}

}  // namespace
}  // namespace nuo::l2

using namespace nuo::l2;

extern "C" {

void nuo_blas_dsymv_internal(const char *uplo, const nuo_int *n, const double *alpha, const double *a,
                             const nuo_int *lda, const double *x, const nuo_int *incx, const double *beta,
                             double *y, const nuo_int *incy, int64_t) {
  symv<DsymvUnit, DsymvStrided>(uplo, *n, *alpha, a, *lda, x, *incx, *beta, y, *incy, false);
}

void nuo_blas_ssymv_kernel(const char *uplo, const nuo_int *n, const float *alpha, const float *a,
                           const nuo_int *lda, const float *x, const nuo_int *incx, const float *beta,
                           float *y, const nuo_int *incy, int64_t) {
  symv<SsymvKernelUnit, SsymvKernelStrided>(uplo, *n, *alpha, a, *lda, x, *incx, *beta, y, *incy, false);
}

void nuo_blas_ssymv_internal(const char *uplo, const nuo_int *n, const float *alpha, const float *a,
                             const nuo_int *lda, const float *x, const nuo_int *incx, const float *beta,
                             float *y, const nuo_int *incy, int64_t) {
  if (*n == 0) return;
  if (*alpha == 0.0f && *beta == 1.0f) return;
  if (nuo_serv_mode_query(1) != 1) {
    nuo_blas_ssymv_kernel(uplo, n, alpha, a, lda, x, incx, beta, y, incy, 1);
    return;
  }
  symv<SsymvUnit, SsymvStrided>(uplo, *n, *alpha, a, *lda, x, *incx, *beta, y, *incy, true);
}

void nuo_blas_chemv_internal(const char *uplo, const nuo_int *n, const nuo_complex8 *alpha,
                             const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *x,
                             const nuo_int *incx, const nuo_complex8 *beta, nuo_complex8 *y,
                             const nuo_int *incy, int64_t) {
  symv<ChemvUnit, ChemvStrided>(uplo, *n, *reinterpret_cast<const c8 *>(alpha),
                                reinterpret_cast<const c8 *>(a), *lda, reinterpret_cast<const c8 *>(x), *incx,
                                *reinterpret_cast<const c8 *>(beta), reinterpret_cast<c8 *>(y), *incy, false);
}

void nuo_blas_zhemv_internal(const char *uplo, const nuo_int *n, const nuo_complex16 *alpha,
                             const nuo_complex16 *a, const nuo_int *lda, const nuo_complex16 *x,
                             const nuo_int *incx, const nuo_complex16 *beta, nuo_complex16 *y,
                             const nuo_int *incy, int64_t) {
  symv<ZhemvUnit, ZhemvStrided>(uplo, *n, *reinterpret_cast<const c16 *>(alpha),
                                reinterpret_cast<const c16 *>(a), *lda, reinterpret_cast<const c16 *>(x),
                                *incx, *reinterpret_cast<const c16 *>(beta), reinterpret_cast<c16 *>(y),
                                *incy, false);
}

}  // extern "C"

NUO_API void nuo_blas_dsymv_cols(const char *uplo, const nuo_int *n, const nuo_int *j1, const nuo_int *j2,
                                 const double *alpha, const double *a, const nuo_int *lda, const double *x,
                                 const nuo_int *init, double *y) {
  symv_cols<DsymvCols>(uplo, *n, *j1, *j2, alpha, a, *lda, x, *init, y);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_dsymv_cols);

NUO_API void nuo_blas_ssymv_cols(const char *uplo, const nuo_int *n, const nuo_int *j1, const nuo_int *j2,
                                 const float *alpha, const float *a, const nuo_int *lda, const float *x,
                                 const nuo_int *init, float *y) {
  symv_cols<SsymvCols>(uplo, *n, *j1, *j2, alpha, a, *lda, x, *init, y);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_ssymv_cols);
