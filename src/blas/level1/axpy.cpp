// y := alpha*x + y and the scaled sums y := alpha*x + beta*y. The complex
// routines fix the order of their additions per path (see the per-routine
// comments); the real ones round alpha*x (and beta*y) before one addition, so
// every path gives the same bits.
#include "blas/level1/level1.h"
#include "blas/level1/simd.h"

namespace nuo::l1 {
namespace {

// Unit-stride real update: leading elements until y is 16-byte aligned, then
// blocks of 16 vectors, then single vectors, then the rest. `beta_mode`:
// 0 -> y = a*x + y; 1 -> y = a*x (y not read); 2 -> y = a*x + b*y.
template <class T, int Mode>
void real_unit(int64_t n, T alpha, const T *x, T beta, T *y) {
  using S = Simd<T>;
  constexpr int L = S::L;
  auto one = [&](int64_t k) {
    if constexpr (Mode == 0) y[k] = alpha * x[k] + y[k];
    else if constexpr (Mode == 1) y[k] = alpha * x[k];
    else y[k] = alpha * x[k] + beta * y[k];
  };
  const typename S::V va = S::set1(alpha), vb = S::set1(beta);
  auto vec = [&](int64_t k) {
    typename S::V ax = S::mul(va, S::loadu(x + k));
    if constexpr (Mode == 0) S::store(y + k, S::add(ax, S::load(y + k)));
    else if constexpr (Mode == 1) S::store(y + k, ax);
    else S::store(y + k, S::add(ax, S::mul(vb, S::load(y + k))));
  };
  int64_t i = lead_to_16(y, n);
  for (int64_t k = 0; k < i; ++k) one(k);
  for (; i + 16 * L <= n; i += 16 * L)
    for (int k = 0; k < 16 * L; k += L) vec(i + k);
  for (; i + L <= n; i += L) vec(i);
  for (; i < n; ++i) one(i);
}

template <class T, int Mode>
void real_strided(int64_t n, T alpha, const T *x, int64_t incx, T beta, T *y, int64_t incy) {
  int64_t ix = walk_start(n, incx), iy = walk_start(n, incy);
  for (int64_t i = 0; i < n; ++i, ix += incx, iy += incy) {
    if constexpr (Mode == 0) y[iy] = alpha * x[ix] + y[iy];
    else if constexpr (Mode == 1) y[iy] = alpha * x[ix];
    else y[iy] = alpha * x[ix] + beta * y[iy];
  }
}

template <class T, int Mode>
void real_update(int64_t n, T alpha, const T *x, int64_t incx, T beta, T *y, int64_t incy) {
  if (incx == 1 && incy == 1 && aligned_to(x, sizeof(T)) && aligned_to(y, sizeof(T)))
    real_unit<T, Mode>(n, alpha, x, beta, y);
  else
    real_strided<T, Mode>(n, alpha, x, incx, beta, y, incy);
}

template <class T>
void axpy_real(int64_t n, T alpha, const T *x, int64_t incx, T *y, int64_t incy) {
  if (n <= 0 || alpha == T(0)) return;
  real_update<T, 0>(n, alpha, x, incx, T(0), y, incy);
}

template <class T>
void axpy_scaled_real(int64_t n, T alpha, const T *x, int64_t incx, T beta, T *y, int64_t incy) {
  if (n <= 0) return;
  if (alpha == T(0) && beta == T(1)) return;
  if (beta == T(0))
    real_update<T, 1>(n, alpha, x, incx, beta, y, incy);
  else
    real_update<T, 2>(n, alpha, x, incx, beta, y, incy);
}

// ---- complex -----------------------------------------------------------------------
// Element orders (ar, ai = alpha; br, bi = beta):
//   axpy, every path:            (yr + ar*xr) - ai*xi,  (yi + ar*xi) + ai*xr
//   caxpy, unit path, odd last:  yr + (ar*xr - ai*xi),  yi + (ar*xi + ai*xr)
//   scaled, strided:             ((br*yr + ar*xr) - ai*xi) - bi*yi, ((br*yi + ar*xi) + ai*xr) + bi*yr
//   caxpy_scaled, unit:          ((ar*xr - ai*xi) + br*yr) - bi*yi, ((ar*xi + ai*xr) + br*yi) + bi*yr
//   zaxpy_scaled, unit:          (ar*xr - ai*xi) + (br*yr - bi*yi), (ar*xi + ai*xr) + (br*yi + bi*yr)
//   scaled with beta = 0:        ar*xr - ai*xi,  ar*xi + ai*xr
// Vector forms use x*(ar, ar) and swap(x)*(-ai, ai); (-ai)*xi is exactly
// -(ai*xi) and u + (-v) is exactly u - v, so they match the scalar forms.

template <class R>
inline void caxpy_elem(R ar, R ai, const R *x, R *y) {
  const R xr = x[0], xi = x[1];
  y[0] = (y[0] + ar * xr) - ai * xi;
  y[1] = (y[1] + ar * xi) + ai * xr;
}

template <class C>
void axpy_complex(int64_t n, C alpha, const C *xc, int64_t incx, C *yc, int64_t incy) {
  using R = typename RealOf<C>::type;
  using S = Simd<R>;
  if (n <= 0) return;
  const R ar = alpha.real, ai = alpha.imag;
  if (ar == R(0) && ai == R(0)) return;
  const R *x = reinterpret_cast<const R *>(xc);
  R *y = reinterpret_cast<R *>(yc);
  if (incx == 1 && incy == 1) {
    constexpr int E = S::L / 2;  // complex elements per vector
    constexpr int64_t B = sizeof(R) == 4 ? 32 : 16;
    const typename S::V va = S::set1(ar), vb = S::pair(-ai, ai);
    auto vec = [&](int64_t k) {
      typename S::V xv = S::loadu(x + 2 * k);
      typename S::V t = S::add(S::loadu(y + 2 * k), S::mul(xv, va));
      S::storeu(y + 2 * k, S::add(t, S::mul(S::swap_pairs(xv), vb)));
    };
    int64_t i = 0;
    for (; i + B <= n; i += B)
      for (int64_t k = 0; k < B; k += E) vec(i + k);
    for (; i + E <= n; i += E) vec(i);
    if (i < n) {
      if constexpr (sizeof(R) == 4) {
        const R xr = x[2 * i], xi = x[2 * i + 1];
        y[2 * i] = y[2 * i] + (ar * xr - ai * xi);
        y[2 * i + 1] = y[2 * i + 1] + (ar * xi + ai * xr);
      } else {
        caxpy_elem(ar, ai, x + 2 * i, y + 2 * i);
      }
    }
    return;
  }
  int64_t ix = walk_start(n, incx), iy = walk_start(n, incy);
  for (int64_t i = 0; i < n; ++i, ix += incx, iy += incy) caxpy_elem(ar, ai, x + 2 * ix, y + 2 * iy);
}

template <class C>
void axpy_scaled_complex(int64_t n, C alpha, const C *xc, int64_t incx, C beta, C *yc, int64_t incy) {
  using R = typename RealOf<C>::type;
  using S = Simd<R>;
  using V = typename S::V;
  if (n <= 0) return;
  const R ar = alpha.real, ai = alpha.imag, br = beta.real, bi = beta.imag;
  if (ar == R(0) && ai == R(0) && br == R(1) && bi == R(0)) return;
  const bool beta_zero = br == R(0) && bi == R(0);
  const R *x = reinterpret_cast<const R *>(xc);
  R *y = reinterpret_cast<R *>(yc);
  const V va = S::set1(ar), vai = S::pair(-ai, ai), vb = S::set1(br), vbi = S::pair(-bi, bi);
  auto ax_vec = [&](V xv) { return S::add(S::mul(xv, va), S::mul(S::swap_pairs(xv), vai)); };
  if (incx == 1 && incy == 1) {
    constexpr int E = S::L / 2;
    auto vec = [&](int64_t k) {
      const V xv = S::loadu(x + 2 * k);
      if (beta_zero) {
        S::storeu(y + 2 * k, ax_vec(xv));
        return;
      }
      const V yv = S::loadu(y + 2 * k);
      if constexpr (sizeof(R) == 4) {
        V t = S::add(ax_vec(xv), S::mul(yv, vb));
        S::storeu(y + 2 * k, S::add(t, S::mul(S::swap_pairs(yv), vbi)));
      } else {
        const V by = S::add(S::mul(yv, vb), S::mul(S::swap_pairs(yv), vbi));
        S::storeu(y + 2 * k, S::add(ax_vec(xv), by));
      }
    };
    auto one = [&](int64_t k) {
      const R xr = x[2 * k], xi = x[2 * k + 1];
      if (beta_zero) {
        y[2 * k] = ar * xr - ai * xi;
        y[2 * k + 1] = ar * xi + ai * xr;
        return;
      }
      const R yr = y[2 * k], yi = y[2 * k + 1];
      if constexpr (sizeof(R) == 4) {
        y[2 * k] = ((ar * xr - ai * xi) + br * yr) - bi * yi;
        y[2 * k + 1] = ((ar * xi + ai * xr) + br * yi) + bi * yr;
      } else {
        y[2 * k] = (ar * xr - ai * xi) + (br * yr - bi * yi);
        y[2 * k + 1] = (ar * xi + ai * xr) + (br * yi + bi * yr);
      }
    };
    int64_t i = 0;
    for (; i + 8 <= n; i += 8)
      for (int64_t k = 0; k < 8; k += E) vec(i + k);
    for (; i + E <= n; i += E) vec(i);
    for (; i < n; ++i) one(i);
    return;
  }
  int64_t ix = walk_start(n, incx), iy = walk_start(n, incy);
  for (int64_t i = 0; i < n; ++i, ix += incx, iy += incy) {
    const R xr = x[2 * ix], xi = x[2 * ix + 1];
    R *e = y + 2 * iy;
    if (beta_zero) {
      e[0] = ar * xr - ai * xi;
      e[1] = ar * xi + ai * xr;
    } else {
      const R yr = e[0], yi = e[1];
      e[0] = ((br * yr + ar * xr) - ai * xi) - bi * yi;
      e[1] = ((br * yi + ar * xi) + ai * xr) + bi * yr;
    }
  }
}

}  // namespace
}  // namespace nuo::l1

using namespace nuo::l1;

extern "C" {
void nuo_l1_saxpy(int64_t n, float alpha, const float *x, int64_t incx, float *y, int64_t incy) {
  axpy_real(n, alpha, x, incx, y, incy);
}
void nuo_l1_daxpy(int64_t n, double alpha, const double *x, int64_t incx, double *y, int64_t incy) {
  axpy_real(n, alpha, x, incx, y, incy);
}
void nuo_l1_caxpy(int64_t n, nuo_complex8 alpha, const nuo_complex8 *x, int64_t incx, nuo_complex8 *y,
                  int64_t incy) {
  axpy_complex(n, alpha, x, incx, y, incy);
}
void nuo_l1_zaxpy(int64_t n, nuo_complex16 alpha, const nuo_complex16 *x, int64_t incx, nuo_complex16 *y,
                  int64_t incy) {
  axpy_complex(n, alpha, x, incx, y, incy);
}
void nuo_l1_saxpy_scaled(int64_t n, float alpha, const float *x, int64_t incx, float beta, float *y,
                         int64_t incy) {
  axpy_scaled_real(n, alpha, x, incx, beta, y, incy);
}
void nuo_l1_daxpy_scaled(int64_t n, double alpha, const double *x, int64_t incx, double beta, double *y,
                         int64_t incy) {
  axpy_scaled_real(n, alpha, x, incx, beta, y, incy);
}
void nuo_l1_caxpy_scaled(int64_t n, nuo_complex8 alpha, const nuo_complex8 *x, int64_t incx,
                         nuo_complex8 beta, nuo_complex8 *y, int64_t incy) {
  axpy_scaled_complex(n, alpha, x, incx, beta, y, incy);
}
void nuo_l1_zaxpy_scaled(int64_t n, nuo_complex16 alpha, const nuo_complex16 *x, int64_t incx,
                         nuo_complex16 beta, nuo_complex16 *y, int64_t incy) {
  axpy_scaled_complex(n, alpha, x, incx, beta, y, incy);
}
}
