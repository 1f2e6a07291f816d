// Plane rotations: Givens and modified-Givens generation, application to
// vector pairs, and the complex magnitude |re| + |im|. All arithmetic in the
// routine's precision, each product and sum rounded on its own.
#include <cmath>

#include "blas/level1/level1.h"
#include "blas/level1/simd.h"

namespace nuo::l1 {
namespace {

template <class T>
void rotg(T *ap, T *bp, T *cp, T *sp) {
  const T a = *ap, b = *bp;
  T roe = b;
  if (std::fabs(a) > std::fabs(b)) roe = a;
  const T scale = std::fabs(a) + std::fabs(b);
  T c, s, r, z;
  if (scale == T(0)) {
    c = 1;
    s = 0;
    r = 0;
    z = 0;
  } else {
    const T qa = a / scale, qb = b / scale;
    r = scale * std::sqrt(qa * qa + qb * qb);
    if (roe < T(0)) r = -r;
    c = a / r;
    s = b / r;
    z = 1;
    if (std::fabs(a) > std::fabs(b)) z = s;
    if (std::fabs(b) >= std::fabs(a) && c != T(0)) z = T(1) / c;
  }
  *cp = c;
  *sp = s;
  *ap = r;
  *bp = z;
}

template <class C>
void rotg_complex(C *ca, const C *cb, typename RealOf<C>::type *c, C *s) {
  using R = typename RealOf<C>::type;
  const R ar = ca->real, ai = ca->imag, br = cb->real, bi = cb->imag;
  const R absa = std::sqrt(ar * ar + ai * ai);  // unscaled on purpose
  const R absb = std::sqrt(br * br + bi * bi);
  if (absa == R(0)) {
    *c = 0;
    s->real = 1;
    s->imag = 0;
    ca->real = br;
    ca->imag = bi;
    return;
  }
  const R scale = absa + absb;
  const R u0 = ar / scale, u1 = ai / scale, u2 = br / scale, u3 = bi / scale;
  const R norm = scale * std::sqrt(((u0 * u0 + u1 * u1) + u2 * u2) + u3 * u3);
  const R alr = ar / absa, ali = ai / absa;
  *c = absa / norm;
  s->real = (br * alr + bi * ali) / norm;
  s->imag = (br * ali - bi * alr) / norm;
  ca->real = norm * alr;
  ca->imag = norm * ali;
}

// Modified Givens generation. Rescaling constants: gam = 4096, gamsq = gam^2
// and rgamsq = 2^-24 exactly (1/gam is exact as well).
//
// Non-finite weights: the rescaling loops below would never end for an
// infinite weight (an infinite value stays above gamsq whatever it is
// multiplied by), so each loop also stops once its weight is no longer
// finite. An infinite or NaN weight thus gets exactly one pass, like a NaN in
// the plain algorithm, and reaches the caller with flag -1 and the H of that
// pass. A non-positive u in the flag 0 form (rounding when |q1| is within an
// ulp of |q2| with d2 < 0) would make the weights infinite or negative; it
// takes the zeroing exit, and so does a negative d1 after the update (possible
// only when q2 underflowed to -0 and slipped past the sign test), whose
// upward rescaling would never reach the range either.
template <class T>
void rotmg(T *d1p, T *d2p, T *x1p, T y1, T *param) {
  const T gam = 4096, rgam = T(1) / T(4096), gamsq = T(16777216), rgamsq = T(1) / T(16777216);
  T d1 = *d1p, d2 = *d2p, x1 = *x1p;
  T flag, h11 = 0, h12 = 0, h21 = 0, h22 = 0;
  auto zero_exit = [&] {
    param[0] = -1;
    param[1] = param[2] = param[3] = param[4] = 0;
    *d1p = 0;
    *d2p = 0;
    *x1p = 0;
  };
  if (d1 < T(0)) return zero_exit();
  const T p2 = d2 * y1;
  if (p2 == T(0)) {
    param[0] = -2;
    return;
  }
  const T p1 = d1 * x1, q2 = p2 * y1, q1 = p1 * x1;
  if (std::fabs(q1) > std::fabs(q2)) {
    const T t = y1 / p1;
    h21 = -(d1 * t);
    h12 = t * d2;
    const T u = T(1) - h21 * h12;
    if (u <= T(0)) return zero_exit();
    const T w = T(1) / u;
    x1 = x1 * u;
    d1 = d1 * w;
    d2 = w * d2;
    flag = 0;
  } else {
    if (q2 < T(0)) return zero_exit();
    const T t = x1 / p2;
    h11 = d1 * t;
    h22 = d2 * t;
    const T u = h11 * h22 + T(1);
    const T w = T(1) / u;
    const T nd1 = d2 * w, nd2 = w * d1;
    d1 = nd1;
    d2 = nd2;
    x1 = y1 * u;
    flag = 1;
  }
  if (d1 < T(0)) return zero_exit();
  auto fix_h = [&] {
    if (flag == T(0)) {
      h11 = 1;
      h22 = 1;
    } else if (flag == T(1)) {
      h21 = -1;
      h12 = 1;
    }
    flag = -1;
  };
  if (!(d1 == T(0) || (rgamsq < d1 && d1 < gamsq))) {
    fix_h();
    if (d1 >= gamsq) {
      do {
        d1 = d1 * rgamsq;
        x1 = x1 * gam;
        h11 = h11 * gam;
        h12 = h12 * gam;
      } while (d1 >= gamsq && std::isfinite(d1));
    } else {
      do {
        d1 = d1 * gamsq;
        x1 = x1 * rgam;
        h11 = h11 * rgam;
        h12 = h12 * rgam;
      } while (d1 <= rgamsq && std::isfinite(d1));
    }
  }
  *d1p = d1;
  *x1p = x1;
  if (!(d2 == T(0) || (rgamsq < std::fabs(d2) && std::fabs(d2) < gamsq))) {
    fix_h();
    if (std::fabs(d2) >= gamsq) {
      do {
        d2 = d2 * rgamsq;
        h21 = h21 * gam;
        h22 = h22 * gam;
      } while (std::fabs(d2) >= gamsq && std::isfinite(d2));
    } else {
      do {
        d2 = d2 * gamsq;
        h21 = h21 * rgam;
        h22 = h22 * rgam;
      } while (std::fabs(d2) <= rgamsq && std::isfinite(d2));
    }
  }
  *d2p = d2;
  if (flag < T(0)) {
    param[1] = h11;
    param[2] = h21;
    param[3] = h12;
    param[4] = h22;
  } else if (flag == T(0)) {
    param[2] = h21;
    param[3] = h12;
  } else {
    param[1] = h11;
    param[4] = h22;
  }
  param[0] = flag;
}

// x := c*x + s*y, y := c*y - s*x on n reals with unit stride; vectors once y
// is 16-byte aligned (the same values as the element loop).
template <class T>
void rot_unit(int64_t n, T *x, T *y, T c, T s) {
  using S = Simd<T>;
  constexpr int L = S::L;
  auto one = [&](int64_t k) {
    const T xi = x[k], yi = y[k];
    x[k] = c * xi + s * yi;
    y[k] = c * yi - s * xi;
  };
  const typename S::V vc = S::set1(c), vs = S::set1(s);
  auto vec = [&](int64_t k) {
    const typename S::V xv = S::loadu(x + k), yv = S::load(y + k);
    S::storeu(x + k, S::add(S::mul(vc, xv), S::mul(vs, yv)));
    S::store(y + k, S::sub(S::mul(vc, yv), S::mul(vs, xv)));
  };
  int64_t i = lead_to_16(y, n);
  for (int64_t k = 0; k < i; ++k) one(k);
  for (; i + 8 * L <= n; i += 8 * L)
    for (int k = 0; k < 8 * L; k += L) vec(i + k);
  for (; i + L <= n; i += L) vec(i);
  for (; i < n; ++i) one(i);
}

template <class T>
void rot_walk(int64_t n, T *x, int64_t incx, T *y, int64_t incy, T c, T s, int w) {
  int64_t ix = walk_start(n, incx), iy = walk_start(n, incy);
  for (int64_t i = 0; i < n; ++i, ix += incx, iy += incy)
    for (int p = 0; p < w; ++p) {
      T *xp = x + w * ix + p, *yp = y + w * iy + p;
      const T xi = *xp, yi = *yp;
      *xp = c * xi + s * yi;
      *yp = c * yi - s * xi;
    }
}

template <class T>
void rot(int64_t n, T *x, int64_t incx, T *y, int64_t incy, T c, T s) {
  if (n < 1) return;
  if (incx == 1 && incy == 1 && aligned_to(x, sizeof(T)) && aligned_to(y, sizeof(T)))
    rot_unit(n, x, y, c, s);
  else
    rot_walk(n, x, incx, y, incy, c, s, 1);
}

void zdrot_impl(int64_t n, double *x, int64_t incx, double *y, int64_t incy, double c, double s) {
  if (n <= 0) return;
  // Real and imaginary parts rotate alike: the unit case is a real rotation of 2n values.
  if (incx == 1 && incy == 1)
    rot_unit(2 * n, x, y, c, s);
  else
    rot_walk(n, x, incx, y, incy, c, s, 2);
}

template <class T>
void rotm(int64_t n, T *x, int64_t incx, T *y, int64_t incy, const T *param) {
  const T flag = param[0];
  if (n <= 0 || flag + T(2) == T(0)) return;
  using S = Simd<T>;
  using V = typename S::V;
  T h11, h12, h21, h22;
  int form;  // 0: full H, 1: unit diagonal, 2: unit off-diagonal
  if (flag < T(0)) {
    form = 0;
    h11 = param[1], h21 = param[2], h12 = param[3], h22 = param[4];
  } else if (flag == T(0)) {
    form = 1;
    h11 = h22 = 0;
    h21 = param[2], h12 = param[3];
  } else {
    form = 2;
    h12 = h21 = 0;
    h11 = param[1], h22 = param[4];
  }
  auto one = [&](T *xp, T *yp) {
    const T w = *xp, z = *yp;
    if (form == 0) {
      *xp = h11 * w + h12 * z;
      *yp = h21 * w + h22 * z;
    } else if (form == 1) {
      *xp = w + h12 * z;
      *yp = h21 * w + z;
    } else {
      *xp = h11 * w + z;
      *yp = h22 * z - w;
    }
  };
  if (incx == 1 && incy == 1 && aligned_to(x, sizeof(T)) && aligned_to(y, sizeof(T))) {
    const V v11 = S::set1(h11), v12 = S::set1(h12), v21 = S::set1(h21), v22 = S::set1(h22);
    auto vec = [&](int64_t k) {
      const V w = S::loadu(x + k), z = S::load(y + k);
      if (form == 0) {
        S::storeu(x + k, S::add(S::mul(v11, w), S::mul(v12, z)));
        S::store(y + k, S::add(S::mul(v21, w), S::mul(v22, z)));
      } else if (form == 1) {
        S::storeu(x + k, S::add(w, S::mul(v12, z)));
        S::store(y + k, S::add(S::mul(v21, w), z));
      } else {
        S::storeu(x + k, S::add(S::mul(v11, w), z));
        S::store(y + k, S::sub(S::mul(v22, z), w));
      }
    };
    int64_t i = lead_to_16(y, n);
    for (int64_t k = 0; k < i; ++k) one(x + k, y + k);
    for (; i + 4 * S::L <= n; i += 4 * S::L)
      for (int k = 0; k < 4 * S::L; k += S::L) vec(i + k);
    for (; i + S::L <= n; i += S::L) vec(i);
    for (; i < n; ++i) one(x + i, y + i);
    return;
  }
  int64_t ix = walk_start(n, incx), iy = walk_start(n, incy);
  for (int64_t i = 0; i < n; ++i, ix += incx, iy += incy) one(x + ix, y + iy);
}

}  // namespace
}  // namespace nuo::l1

using namespace nuo::l1;

extern "C" {
void nuo_l1_srotg(float *a, float *b, float *c, float *s) { rotg(a, b, c, s); }
void nuo_l1_drotg(double *a, double *b, double *c, double *s) { rotg(a, b, c, s); }
void nuo_l1_crotg(nuo_complex8 *ca, const nuo_complex8 *cb, float *c, nuo_complex8 *s) { rotg_complex(ca, cb, c, s); }
void nuo_l1_zrotg(nuo_complex16 *ca, const nuo_complex16 *cb, double *c, nuo_complex16 *s) {
  rotg_complex(ca, cb, c, s);
}
void nuo_l1_srotmg(float *d1, float *d2, float *x1, float y1, float param[5]) { rotmg(d1, d2, x1, y1, param); }
void nuo_l1_drotmg(double *d1, double *d2, double *x1, double y1, double param[5]) { rotmg(d1, d2, x1, y1, param); }
void nuo_l1_srot(int64_t n, float *x, int64_t incx, float *y, int64_t incy, float c, float s) {
  rot(n, x, incx, y, incy, c, s);
}
void nuo_l1_drot(int64_t n, double *x, int64_t incx, double *y, int64_t incy, double c, double s) {
  rot(n, x, incx, y, incy, c, s);
}
void nuo_l1_zdrot(int64_t n, nuo_complex16 *x, int64_t incx, nuo_complex16 *y, int64_t incy, double c, double s) {
  zdrot_impl(n, reinterpret_cast<double *>(x), incx, reinterpret_cast<double *>(y), incy, c, s);
}
void nuo_l1_srotm(int64_t n, float *x, int64_t incx, float *y, int64_t incy, const float param[5]) {
  rotm(n, x, incx, y, incy, param);
}
void nuo_l1_drotm(int64_t n, double *x, int64_t incx, double *y, int64_t incy, const double param[5]) {
  rotm(n, x, incx, y, incy, param);
}
float nuo_l1_scabs1(nuo_complex8 z) { return std::fabs(z.real) + std::fabs(z.imag); }
double nuo_l1_dcabs1(nuo_complex16 z) { return std::fabs(z.real) + std::fabs(z.imag); }
}
