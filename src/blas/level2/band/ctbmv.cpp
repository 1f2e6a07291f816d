// Complex triangular band multiply x := op(A)*x (ctbmv, ztbmv), op(A) = A, A^T
// or A^H, in place.
//
// The entries route by option and size:
//   ctbmv: the band kernel for every upper case, for lower "N" with n < 64 and
//          for any lower case with n > 1000 and k > 500; otherwise its own
//          column loop;
//   ztbmv: the band kernel when n < 128 or for upper "N"; otherwise its own
//          column loop.
// The own loops hand each column to the complex axpy kernel (lower "N",
// descending columns, then the diagonal product) or to the level-1 dot
// products (transposed forms: x(j) := dot + diagonal term). Letters are
// classified with bit 5 cleared: "U" upper, "N"/"T" no transpose/transpose,
// anything else conjugate transpose, "N" non-unit diagonal.
//
// The band kernels (nuo_blas_ctbmv_kernel, nuo_blas_ztbmv_kernel) compare
// letters in both cases and run twelve loops, triangle x {no transpose,
// transposed} x {incx = 1, other}:
//   no transpose: column sweeps (upper ascending, lower descending); the
//     contiguous lower loop takes its full columns in descending pairs, each
//     shared row receiving the lower column's product first;
//   transposed: one sum per column seeded by the diagonal term; contiguous
//     loops take full columns in pairs (both sums formed before either is
//     stored) with the lane sums of the table below; strided loops add the
//     rows from the diagonal outward two at a time (the two products of a pair
//     summed first), the single kernel keeping alternate groups of pairs in
//     two partial sums.
//   Sums of the contiguous transposed loops:
//     complex float: pairs two complex lanes over four-row steps; single
//       columns two lanes over eight-row steps, then two lanes over two-row
//       steps from the combined sum, then the last row;
//     complex double: pairs one running sum; single columns four sums over
//       four-row steps combined ((s0 + s1) + s2) + s3.
// No element of x is compared with zero.
#include "blas/level1/level1.h"
#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"

namespace {

using namespace nuo::bp;

template <class R>
struct Cb {
  using T = cx<R>;
  const T *a;
  int64_t lda, k;
  bool upper;
  const T *col(int64_t j) const { return upper ? a + j * lda + k - j : a + j * lda - j; }
};

// ((s0 + s1) + s2) + s3 for four lane sums.
template <class T>
inline T seq4(const T *l) {
  return ((l[0] + l[1]) + l[2]) + l[3];
}

template <class R>
cx<R> lanes_seq4(cx<R> s, int64_t m, const cx<R> *a, const cx<R> *x, bool cj) {
  using T = cx<R>;
  int64_t i = 0;
  if (m >= 4) {
    T acc[4] = {s, T{}, T{}, T{}};
    const int64_t end = m / 4 * 4;
    for (; i < end; i += 4)
      for (int q = 0; q < 4; ++q) acc[q] = acc[q] + (cj ? conj(a[i + q]) : a[i + q]) * x[i + q];
    s = seq4(acc);
  }
  for (; i < m; ++i) s = s + (cj ? conj(a[i]) : a[i]) * x[i];
  return s;
}

// Contiguous transposed column sums (rows ascending, a and x aligned on the
// first row), seeded by d.
template <class R>
cx<R> tsum_pair(cx<R> d, int64_t m, const cx<R> *a, const cx<R> *x, bool cj) {
  auto term = [&](int64_t p) { return (cj ? conj(a[p]) : a[p]) * x[p]; };
  if constexpr (std::is_same_v<R, float>) {
    return lane_scheme<4, C2, false>(d, m, term);
  } else {
    for (int64_t p = 0; p < m; ++p) d = d + term(p);
    return d;
  }
}
template <class R>
cx<R> tsum_single(cx<R> d, int64_t m, const cx<R> *a, const cx<R> *x, bool cj) {
  auto term = [&](int64_t p) { return (cj ? conj(a[p]) : a[p]) * x[p]; };
  if constexpr (std::is_same_v<R, float>) {
    const int64_t m8 = m / 8 * 8;
    const cx<R> s = lane_scheme<8, C2, false>(d, m8, term);
    return lane_scheme<2, C2, false>(s, m - m8, [&](int64_t p) { return term(m8 + p); });
  } else {
    return lanes_seq4(d, m, a, x, cj);
  }
}

template <class R>
void tbmv_kernel(bool upper, int op, bool nounit, int64_t n, int64_t k, const cx<R> *a, int64_t lda, cx<R> *x,
                 int64_t incx) {
  using T = cx<R>;
  const Cb<R> A{a, lda, k, upper};
  const bool unit = incx == 1, cj = op == 2;
  T *xv = x + kx0(n, incx);
  auto X = [&](int64_t i) -> T & { return xv[i * incx]; };
  auto opa = [&](T v) { return cj ? conj(v) : v; };
  auto dterm = [&](int64_t j) { return nounit ? opa(A.col(j)[j]) * X(j) : X(j); };
  if (op == 0) {
    if (upper) {
      for (int64_t j = 0; j < n; ++j) {
        const T *c = A.col(j);
        const T t = X(j);
        for (int64_t i = imax(0, j - k); i < j; ++i) X(i) = X(i) + t * c[i];
        if (nounit) X(j) = X(j) * c[j];
      }
      return;
    }
    if (!unit) {
      for (int64_t j = n - 1; j >= 0; --j) {
        const T *c = A.col(j);
        const T t = X(j);
        for (int64_t i = imin(n - 1, j + k); i > j; --i) X(i) = X(i) + t * c[i];
        if (nounit) X(j) = X(j) * c[j];
      }
      return;
    }
    auto single = [&](int64_t j) {
      const T *c = A.col(j);
      const T t = x[j];
      for (int64_t i = j + 1; i <= imin(n - 1, j + k); ++i) x[i] = x[i] + t * c[i];
      if (nounit) x[j] = x[j] * c[j];
    };
    for (int64_t j = n - 1; j >= imax(n - k, 0); --j) single(j);
    int64_t j = n - k - 1;  // the higher column of the pair (j-1, j)
    for (; j >= 1; j -= 2) {
      const T *c0 = A.col(j - 1), *c1 = A.col(j);
      const T u = x[j - 1], v = x[j];
      if (nounit) {
        x[j - 1] = u * c0[j - 1];
        x[j] = v * c1[j];
      }
      for (int64_t i = j + 1; i <= j + k - 1; ++i) x[i] = (x[i] + u * c0[i]) + v * c1[i];
      if (k >= 1) {
        x[j + k] = x[j + k] + v * c1[j + k];
        x[j] = x[j] + u * c0[j];
      }
    }
    if (j == 0) single(0);
    return;
  }
  // Transposed.
  if (!unit) {
    auto column = [&](int64_t j) {
      const T *c = A.col(j);
      const int64_t m = upper ? j - imax(0, j - k) : imin(n - 1, j + k) - j;
      const int64_t dir = upper ? -1 : 1;
      auto p = [&](int64_t q) {  // q-th row from the diagonal outward
        const int64_t i = j + dir * (q + 1);
        return opa(c[i]) * X(i);
      };
      const int64_t pairs = m / 2;
      T s = dterm(j);
      int64_t q = 0;
      if constexpr (std::is_same_v<R, float>) {
        T h0 = s, h1{};
        for (; q + 4 <= pairs; q += 4) {
          h0 = h0 + (p(2 * q) + p(2 * q + 1));
          h1 = h1 + (p(2 * q + 2) + p(2 * q + 3));
          h0 = h0 + (p(2 * q + 4) + p(2 * q + 5));
          h1 = h1 + (p(2 * q + 6) + p(2 * q + 7));
        }
        s = h0 + h1;
      }
      for (; q < pairs; ++q) s = s + (p(2 * q) + p(2 * q + 1));
      if (m % 2 == 1) s = s + p(m - 1);
      X(j) = s;
    };
    if (upper)
      for (int64_t j = n - 1; j >= 0; --j) column(j);
    else
      for (int64_t j = 0; j < n; ++j) column(j);
    return;
  }
  auto single = [&](int64_t j) {
    const T *c = A.col(j);
    const int64_t r0 = upper ? imax(0, j - k) : j + 1;
    const int64_t m = upper ? j - r0 : imin(n - 1, j + k) - j;
    x[j] = tsum_single<R>(dterm(j), m, c + r0, x + r0, cj);
  };
  if (upper) {
    int64_t j = n - 1;  // pairs (j-1, j) over the full columns
    for (; j - 1 >= k; j -= 2) {
      const T *c0 = A.col(j - 1), *c1 = A.col(j);
      const T s0 = tsum_pair<R>(dterm(j - 1), k, c0 + j - 1 - k, x + j - 1 - k, cj);
      const T s1 = tsum_pair<R>(dterm(j), k, c1 + j - k, x + j - k, cj);
      x[j - 1] = s0;
      x[j] = s1;
    }
    for (; j >= 0; --j) single(j);
    return;
  }
  int64_t j = 0;
  for (; j + 2 <= n - k; j += 2) {
    const T *c0 = A.col(j), *c1 = A.col(j + 1);
    const T s0 = tsum_pair<R>(dterm(j), k, c0 + j + 1, x + j + 1, cj);
    const T s1 = tsum_pair<R>(dterm(j + 1), k, c1 + j + 2, x + j + 2, cj);
    x[j] = s0;
    x[j + 1] = s1;
  }
  for (; j < n; ++j) single(j);
}

inline char up5(const char *c) { return static_cast<char>(*c & ~0x20); }

inline void l1_axpy(const nuo_int *n, const c8 *alpha, const c8 *x, const nuo_int *incx, c8 *y,
                    const nuo_int *incy) {
  nuo_blas_caxpy_kernel(n, reinterpret_cast<const nuo_complex8 *>(alpha), reinterpret_cast<const nuo_complex8 *>(x),
                        incx, reinterpret_cast<nuo_complex8 *>(y), incy);
}
inline void l1_axpy(const nuo_int *n, const c16 *alpha, const c16 *x, const nuo_int *incx, c16 *y,
                    const nuo_int *incy) {
  nuo_blas_zaxpy_kernel(n, reinterpret_cast<const nuo_complex16 *>(alpha),
                        reinterpret_cast<const nuo_complex16 *>(x), incx, reinterpret_cast<nuo_complex16 *>(y), incy);
}
inline c8 l1_dot(bool cj, int64_t n, const c8 *a, const c8 *x, int64_t incx) {
  const auto *pa = reinterpret_cast<const nuo_complex8 *>(a);
  const auto *px = reinterpret_cast<const nuo_complex8 *>(x);
  const nuo_complex8 r = cj ? nuo_l1_cdotc(n, pa, 1, px, incx) : nuo_l1_cdotu(n, pa, 1, px, incx);
  return {r.real, r.imag};
}
inline c16 l1_dot(bool cj, int64_t n, const c16 *a, const c16 *x, int64_t incx) {
  const auto *pa = reinterpret_cast<const nuo_complex16 *>(a);
  const auto *px = reinterpret_cast<const nuo_complex16 *>(x);
  const nuo_complex16 r = cj ? nuo_l1_zdotc(n, pa, 1, px, incx) : nuo_l1_zdotu(n, pa, 1, px, incx);
  return {r.real, r.imag};
}

// The entries' own column loops.
template <class R>
void own_loop(bool upper, int op, bool nounit, const nuo_int *pn, int64_t k, const cx<R> *a, int64_t lda, cx<R> *x,
              const nuo_int *pincx) {
  using T = cx<R>;
  const int64_t n = *pn, incx = *pincx;
  const int64_t kx = kx0(n, incx);
  static const nuo_int kOne = 1;
  const nuo_int *inc = incx == 1 ? &kOne : pincx;
  auto at = [&](int64_t i) { return x + kx + i * incx; };  // address of x(i)
  // Lowest address of the slice x(i0..i0+len-1).
  auto slice = [&](int64_t i0, int64_t len) { return incx < 0 ? at(i0 + len - 1) : at(i0); };
  if (op == 0) {  // lower, no transpose
    for (int64_t j = n - 1; j >= 0; --j) {
      const nuo_int len = imin(n - 1 - j, k);
      const T *c = a + j * lda;
      l1_axpy(&len, at(j), c + 1, &kOne, slice(j + 1, len), inc);
      if (nounit) {
        const T xv = *at(j), d = c[0];
        *at(j) = {xv.re * d.re - xv.im * d.im, xv.im * d.re + xv.re * d.im};
      }
    }
    return;
  }
  const bool cj = op == 2;
  auto temp = [&](int64_t j, T d) {
    const T xv = *at(j);
    if (!nounit) return xv;
    if (cj) return T{d.re * xv.re + d.im * xv.im, d.re * xv.im - d.im * xv.re};
    return T{d.re * xv.re - d.im * xv.im, d.im * xv.re + d.re * xv.im};
  };
  if (!upper) {
    for (int64_t j = 0; j < n; ++j) {
      const int64_t len = imin(n - 1 - j, k);
      const T *c = a + j * lda;
      const T t = temp(j, c[0]);
      const T dot = l1_dot(cj, len, c + 1, slice(j + 1, len), incx == 1 ? 1 : incx);
      *at(j) = dot + t;
    }
    return;
  }
  for (int64_t j = n - 1; j >= 0; --j) {
    const int64_t len = imin(k, j);
    const T *c = a + j * lda;
    const T t = temp(j, c[k]);
    const T dot = l1_dot(cj, len, c + k - len, slice(j - len, len), incx == 1 ? 1 : incx);
    *at(j) = dot + t;
  }
}

template <class R>
bool bad_sizes(const nuo_int *n, const nuo_int *k) {
  return *n <= 0 || *k < 0;
}

}  // namespace

#define NUO_CTBMV_KERNEL(name, R, A)                                                                          \
  extern "C" void name(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *k, \
                       const A *a, const nuo_int *lda, A *x, const nuo_int *incx, int64_t, int64_t, int64_t) {   \
    if (*n == 0 || bad_sizes<R>(n, k)) return;                                                               \
    const int op = is_letter(trans, 'N') ? 0 : is_letter(trans, 'T') ? 1 : 2;                                \
    tbmv_kernel<R>(is_letter(uplo, 'U'), op, is_letter(diag, 'N'), *n, *k, E(a), *lda, E(x), *incx);          \
  }
NUO_CTBMV_KERNEL(nuo_blas_ctbmv_kernel, float, nuo_complex8)
NUO_CTBMV_KERNEL(nuo_blas_ztbmv_kernel, double, nuo_complex16)

extern "C" void nuo_blas_ctbmv_internal(const char *uplo, const char *trans, const char *diag, const nuo_int *n,
                                        const nuo_int *k, const nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *x,
                                        const nuo_int *incx, int64_t, int64_t, int64_t) {
  if (*n == 0 || bad_sizes<float>(n, k)) return;
  const bool upper = up5(uplo) == 'U';
  const int op = up5(trans) == 'N' ? 0 : up5(trans) == 'T' ? 1 : 2;
  const bool big = *n > 1000 && *k > 500;
  if (upper || big || (op == 0 && *n < 64)) {
    nuo_blas_ctbmv_kernel(uplo, trans, diag, n, k, a, lda, x, incx, 1, 1, 1);
    return;
  }
  own_loop<float>(false, op, up5(diag) == 'N', n, *k, E(a), *lda, E(x), incx);
}

extern "C" void nuo_blas_ztbmv_internal(const char *uplo, const char *trans, const char *diag, const nuo_int *n,
                                        const nuo_int *k, const nuo_complex16 *a, const nuo_int *lda,
                                        nuo_complex16 *x, const nuo_int *incx, int64_t, int64_t, int64_t) {
  if (*n == 0 || bad_sizes<double>(n, k)) return;
  const bool upper = up5(uplo) == 'U';
  const int op = up5(trans) == 'N' ? 0 : up5(trans) == 'T' ? 1 : 2;
  if (*n < 128 || (upper && op == 0)) {
    nuo_blas_ztbmv_kernel(uplo, trans, diag, n, k, a, lda, x, incx, 1, 1, 1);
    return;
  }
  own_loop<double>(upper, op, up5(diag) == 'N', n, *k, E(a), *lda, E(x), incx);
}
