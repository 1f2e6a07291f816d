// Vector copy, swap and scaling in the four precisions. Only the real routines
// carry vector code; the complex ones hand their unit-stride case to the real
// routine of the same width on 2n reals.
#include "blas/level1/level1.h"
#include "blas/level1/simd.h"

namespace nuo::l1 {
namespace {

// Copies n elements. The vector path needs both pointers aligned to the element size, because
// peeling whole elements can only bring y to a 16-byte boundary if y starts on an element
// boundary. Other inputs, including increments of -1, take the strided loop. Each block is loaded
// in full before it is stored, so overlapping x and y can give a different result from the
// one-by-one loop.
template <class T>
void copy_real(int64_t n, const T *x, int64_t incx, T *y, int64_t incy) {
  if (n <= 0) return;
  if (incx == 1 && incy == 1 && aligned_to(x, sizeof(T)) && aligned_to(y, sizeof(T))) {
    using S = Simd<T>;
    constexpr int L = S::L;
    int64_t i = lead_to_16(y, n);
    for (int64_t k = 0; k < i; ++k) y[k] = x[k];
    // For floats (L = 4) with n = 71 and y 8 bytes past a 16-byte boundary, 2 elements are peeled,
    // two blocks of 32 reach i = 66, one single vector reaches 70, and the last element is copied
    // alone. Only y is brought to alignment, so x keeps unaligned loads.
    for (; i + 8 * L <= n; i += 8 * L) {
      typename S::V v0 = S::loadu(x + i), v1 = S::loadu(x + i + L), v2 = S::loadu(x + i + 2 * L),
                    v3 = S::loadu(x + i + 3 * L), v4 = S::loadu(x + i + 4 * L),
                    v5 = S::loadu(x + i + 5 * L), v6 = S::loadu(x + i + 6 * L),
                    v7 = S::loadu(x + i + 7 * L);
      S::store(y + i, v0);
      S::store(y + i + L, v1);
      S::store(y + i + 2 * L, v2);
      S::store(y + i + 3 * L, v3);
      S::store(y + i + 4 * L, v4);
      S::store(y + i + 5 * L, v5);
      S::store(y + i + 6 * L, v6);
      S::store(y + i + 7 * L, v7);
    }
    for (; i + L <= n; i += L) S::store(y + i, S::loadu(x + i));
    for (; i < n; ++i) y[i] = x[i];
    return;
  }
  int64_t ix = walk_start(n, incx), iy = walk_start(n, incy);
  for (int64_t i = 0; i < n; ++i, ix += incx, iy += incy) y[iy] = x[ix];
}

// Exchanges x and y in place. Increments of 1 and -1 together pair x[i] with y[n-1-i], so they
// need the strided walk. The fast path uses unaligned loads and stores, hence no alignment test
// and no peeling.
template <class T>
void swap_real(int64_t n, T *x, int64_t incx, T *y, int64_t incy) {
  if (n <= 0) return;
  // Both increments -1 exchange the same pairs as both +1.
  if (incx == incy && (incx == 1 || incx == -1)) {
    using S = Simd<T>;
    constexpr int L = S::L;
    int64_t i = 0;
    for (; i + 4 * L <= n; i += 4 * L) {
      // All eight vectors are read before the first store, because the stores to x overwrite
      // values that y still has to receive.
      typename S::V a0 = S::loadu(x + i), a1 = S::loadu(x + i + L), a2 = S::loadu(x + i + 2 * L),
                    a3 = S::loadu(x + i + 3 * L);
      typename S::V b0 = S::loadu(y + i), b1 = S::loadu(y + i + L), b2 = S::loadu(y + i + 2 * L),
                    b3 = S::loadu(y + i + 3 * L);
      S::storeu(x + i, b0);
      S::storeu(x + i + L, b1);
      S::storeu(x + i + 2 * L, b2);
      S::storeu(x + i + 3 * L, b3);
      S::storeu(y + i, a0);
      S::storeu(y + i + L, a1);
      S::storeu(y + i + 2 * L, a2);
      S::storeu(y + i + 3 * L, a3);
    }
    // There is no single-vector loop here, so up to 4 * L - 1 elements (15 floats or 7 doubles)
    // are exchanged one at a time.
    for (; i < n; ++i) {
      T t = x[i];
      x[i] = y[i];
      y[i] = t;
    }
    return;
  }
  int64_t ix = walk_start(n, incx), iy = walk_start(n, incy);
  for (int64_t i = 0; i < n; ++i, ix += incx, iy += incy) {
    T t = x[ix];
    x[ix] = y[iy];
    y[iy] = t;
  }
}

// Multiplies x in place. There is no shortcut for alpha 0 or 1: the products are always formed, so
// a NaN in x stays NaN when alpha is 0.
template <class T>
void scal_real(int64_t n, T alpha, T *x, int64_t incx) {
  if (n < 1) return;
  if (incx == 1 && aligned_to(x, sizeof(T))) {
    using S = Simd<T>;
    constexpr int L = S::L;
    const typename S::V a = S::set1(alpha);
    // Source and destination are the same address, so one peel lets both the loads and the stores
    // below use the aligned forms.
    int64_t i = lead_to_16(x, n);
    for (int64_t k = 0; k < i; ++k) x[k] = x[k] * alpha;
    for (; i + 8 * L <= n; i += 8 * L) {
      S::store(x + i, S::mul(S::load(x + i), a));
      S::store(x + i + L, S::mul(S::load(x + i + L), a));
      S::store(x + i + 2 * L, S::mul(S::load(x + i + 2 * L), a));
      S::store(x + i + 3 * L, S::mul(S::load(x + i + 3 * L), a));
      S::store(x + i + 4 * L, S::mul(S::load(x + i + 4 * L), a));
      S::store(x + i + 5 * L, S::mul(S::load(x + i + 5 * L), a));
      S::store(x + i + 6 * L, S::mul(S::load(x + i + 6 * L), a));
      S::store(x + i + 7 * L, S::mul(S::load(x + i + 7 * L), a));
    }
    for (; i + L <= n; i += L) S::store(x + i, S::mul(S::load(x + i), a));
    for (; i < n; ++i) x[i] = x[i] * alpha;
    return;
  }
  for (int64_t i = 0, ix = walk_start(n, incx); i < n; ++i, ix += incx) x[ix] = x[ix] * alpha;
}

template <class C>
void copy_complex(int64_t n, const C *x, int64_t incx, C *y, int64_t incy) {
  using R = typename RealOf<C>::type;
  if (n <= 0) return;
  // Two increments of -1 go to the element loop here, unlike in swap_complex, since copy_real has
  // no fast path for them.
  if (incx == 1 && incy == 1) {
    copy_real<R>(2 * n, reinterpret_cast<const R *>(x), 1, reinterpret_cast<R *>(y), 1);
    return;
  }
  int64_t ix = walk_start(n, incx), iy = walk_start(n, incy);
  for (int64_t i = 0; i < n; ++i, ix += incx, iy += incy) y[iy] = x[ix];
}

template <class C>
void swap_complex(int64_t n, C *x, int64_t incx, C *y, int64_t incy) {
  using R = typename RealOf<C>::type;
  if (n <= 0) return;
  // The increment is passed on unchanged with the doubled length; swap_real handles 1 and -1
  // alike, so its strided loop is not reached from here.
  if (incx == incy && (incx == 1 || incx == -1)) {
    // The reals pair up exactly as the complex elements do.
    swap_real<R>(2 * n, reinterpret_cast<R *>(x), incx, reinterpret_cast<R *>(y), incy);
    return;
  }
  int64_t ix = walk_start(n, incx), iy = walk_start(n, incy);
  for (int64_t i = 0; i < n; ++i, ix += incx, iy += incy) {
    C t = x[ix];
    x[ix] = y[iy];
    y[iy] = t;
  }
}

// (ar*xr - ai*xi, ar*xi + ai*xr): two rounded products and one rounded sum per part.
template <class R>
inline void cmul_scalar(R ar, R ai, R *e) {
  // Both parts are read before either is written, since the imaginary part needs the old real one.
  // With (ar, ai) = (1, 2) and e = (3, 4) the result is (-5, 10); rereading e[0] after its store
  // would give -6 for the imaginary part.
  const R xr = e[0], xi = e[1];
  e[0] = ar * xr - ai * xi;
  e[1] = ar * xi + ai * xr;
}

template <class C>
void scal_complex(int64_t n, C alpha, C *x, int64_t incx) {
  using R = typename RealOf<C>::type;
  using S = Simd<R>;
  if (n < 1) return;
  const R ar = alpha.real, ai = alpha.imag;
  R *p = reinterpret_cast<R *>(x);
  if (incx == 1 && aligned_to(x, 8)) {
    // x*(ar, ar) + swap(x)*(-ai, ai) gives the same bits as the scalar form:
    // (-ai)*xi == -(ai*xi) exactly and adding a negated value is subtracting it.
    constexpr int E = S::L / 2;  // complex elements per vector
    const typename S::V va = S::set1(ar), vb = S::pair(-ai, ai);
    auto step = [&](R *q) {
      typename S::V v = S::loadu(q);
      S::storeu(q, S::add(S::mul(v, va), S::mul(S::swap_pairs(v), vb)));
    };
    int64_t i = 0;
    // Either width makes a block of eight vectors: 16 elements at two per vector, or 8 at one per
    // vector.
    constexpr int64_t B = sizeof(R) == 4 ? 16 : 8;
    for (; i + B <= n; i += B)
      for (int64_t k = 0; k < B; k += E) step(p + 2 * (i + k));
    for (; i + E <= n; i += E) step(p + 2 * i);
    // Runs at most once for single precision, when n is odd, and not at all for double precision,
    // where E is 1.
    for (; i < n; ++i) cmul_scalar(ar, ai, p + 2 * i);
    return;
  }
  for (int64_t i = 0, ix = walk_start(n, incx); i < n; ++i, ix += incx) cmul_scalar(ar, ai, p + 2 * ix);
}

// Scales both parts by a real factor without the cross products of scal_complex. This matters for
// infinities: (inf, 1) times 2 gives (inf, 2), while a complex factor (2, 0) would add 0 * inf and
// turn the imaginary part into NaN.
template <class C>
void scal_complex_by_real(int64_t n, typename RealOf<C>::type alpha, C *x, int64_t incx) {
  using R = typename RealOf<C>::type;
  if (n <= 0) return;
  R *p = reinterpret_cast<R *>(x);
  if (incx == 1) {
    scal_real<R>(2 * n, alpha, p, 1);
    return;
  }
  // Walks from the first stored element with step |incx|: the same elements
  // with the same results as the backward walk.
  const int64_t step = 2 * (incx < 0 ? -incx : incx);
  // ix counts reals, so incx = -3 gives a step of 6. With incx = 0 the first element is scaled n
  // times.
  for (int64_t i = 0, ix = 0; i < n; ++i, ix += step) {
    p[ix] = p[ix] * alpha;
    p[ix + 1] = p[ix + 1] * alpha;
  }
}

}  // namespace
}  // namespace nuo::l1

using namespace nuo::l1;

extern "C" {
// The entries from here down do no checks of their own; the templates return early when n is not
// positive. The pointer types select the precision.
void nuo_l1_scopy(int64_t n, const float *x, int64_t incx, float *y, int64_t incy) { copy_real(n, x, incx, y, incy); }
void nuo_l1_dcopy(int64_t n, const double *x, int64_t incx, double *y, int64_t incy) { copy_real(n, x, incx, y, incy); }
void nuo_l1_ccopy(int64_t n, const nuo_complex8 *x, int64_t incx, nuo_complex8 *y, int64_t incy) {
  copy_complex(n, x, incx, y, incy);
}
void nuo_l1_zcopy(int64_t n, const nuo_complex16 *x, int64_t incx, nuo_complex16 *y, int64_t incy) {
  copy_complex(n, x, incx, y, incy);
}
void nuo_l1_sswap(int64_t n, float *x, int64_t incx, float *y, int64_t incy) { swap_real(n, x, incx, y, incy); }
void nuo_l1_dswap(int64_t n, double *x, int64_t incx, double *y, int64_t incy) { swap_real(n, x, incx, y, incy); }
void nuo_l1_cswap(int64_t n, nuo_complex8 *x, int64_t incx, nuo_complex8 *y, int64_t incy) {
  swap_complex(n, x, incx, y, incy);
}
void nuo_l1_zswap(int64_t n, nuo_complex16 *x, int64_t incx, nuo_complex16 *y, int64_t incy) {
  swap_complex(n, x, incx, y, incy);
}
void nuo_l1_sscal(int64_t n, float alpha, float *x, int64_t incx) { scal_real(n, alpha, x, incx); }
void nuo_l1_dscal(int64_t n, double alpha, double *x, int64_t incx) { scal_real(n, alpha, x, incx); }
void nuo_l1_cscal(int64_t n, nuo_complex8 alpha, nuo_complex8 *x, int64_t incx) { scal_complex(n, alpha, x, incx); }
void nuo_l1_zscal(int64_t n, nuo_complex16 alpha, nuo_complex16 *x, int64_t incx) { scal_complex(n, alpha, x, incx); }
// The element type is deduced from x alone, and the type of alpha follows from it through RealOf.
void nuo_l1_csscal(int64_t n, float alpha, nuo_complex8 *x, int64_t incx) { scal_complex_by_real(n, alpha, x, incx); }
void nuo_l1_zdscal(int64_t n, double alpha, nuo_complex16 *x, int64_t incx) { scal_complex_by_real(n, alpha, x, incx); }
}
