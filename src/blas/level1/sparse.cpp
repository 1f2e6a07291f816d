// Sparse level-1 routines: a sparse vector (values x(1..nz) at 1-based
// positions indx) against a dense vector y. Positions are used unchecked;
// pairs are handled in order i = 1..nz, one pair completely before the next,
// so repeated positions see the earlier updates.
#include "blas/level1/level1.h"
#include "blas/level1/simd.h"

namespace nuo::l1 {
namespace {

// Running complex sum for the dot routines. Kept as a plain aggregate so term and plus can return
// it from a brace list; cdoti and zdoti convert it to the public element type only on return.
template <class R>
struct Cx {
  R re, im;
};

template <class T>
void axpyi_real(int64_t nz, T a, const T *x, const int64_t *indx, T *y) {
  // A zero factor of either sign leaves y untouched, so a NaN or infinity in x does not reach y in
  // that case. A NaN factor compares unequal to zero and goes through the loop.
  if (nz <= 0 || a == T(0)) return;
  int64_t i = 0;
  for (; i + 2 <= nz; i += 2) {  // two pairs per step, still strictly in order
    // The first store must come before the second load, because both positions may be equal. With
    // y(p) = 1, a = 2 and x = 3, 4 at the same p, the steps give 7 and then 15; loading both
    // values up front would lose the first update.
    T *y0 = y + (indx[i] - 1);
    *y0 = *y0 + a * x[i];
    T *y1 = y + (indx[i + 1] - 1);
    *y1 = *y1 + a * x[i + 1];
  }
  if (i < nz) y[indx[i] - 1] = y[indx[i] - 1] + a * x[i];
}

template <class C>
void axpyi_complex(int64_t nz, C a, const C *x, const int64_t *indx, C *y) {
  using R = typename RealOf<C>::type;
  const R ar = a.real, ai = a.imag;
  // Both parts of the factor must be zero to skip the work; a purely real or purely imaginary
  // factor still takes the full complex product.
  if (nz <= 0 || (ar == R(0) && ai == R(0))) return;
  for (int64_t i = 0; i < nz; ++i) {
    const R xr = x[i].real, xi = x[i].imag;
    C &e = y[indx[i] - 1];
    // The product part is formed completely before it is added to e. Regrouping as (e + ar*xr) -
    // ai*xi would round differently.
    e.real = e.real + (ar * xr - ai * xi);
    e.imag = e.imag + (ar * xi + ai * xr);
  }
}

// Real dots: eight partial sums over whole blocks of 8, then the rest one by one.
template <class T>
T doti_real(int64_t nz, const T *x, const int64_t *indx, const T *y) {
  if (nz <= 0) return T(0);
  T s = T(0);
  int64_t i = 0;
  // Fewer than 8 pairs bypass the partial sums, and the tail loop adds them left to right from
  // zero. With nz = 19, two blocks cover 0..15 and the tail takes 16..18.
  if (nz >= 8) {
    T p[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (; i + 8 <= nz; i += 8)
      for (int k = 0; k < 8; ++k) p[k] += x[i + k] * y[indx[i + k] - 1];
    // The order of combination depends on the precision and fixes the last bits of the result.
    // Doubles add the even-numbered sums and the odd-numbered sums separately, then join the two.
    if constexpr (sizeof(T) == 8) {
      s = ((p[0] + p[2]) + (p[4] + p[6])) + ((p[1] + p[3]) + (p[5] + p[7]));
    } else {
      // Singles first join sums four apart, as if two four-lane vectors were added, then lanes 0
      // and 2, 1 and 3, and finally the two halves.
      const T v0 = p[0] + p[4], v1 = p[1] + p[5], v2 = p[2] + p[6], v3 = p[3] + p[7];
      s = (v0 + v2) + (v1 + v3);
    }
  }
  for (; i < nz; ++i) s += x[i] * y[indx[i] - 1];
  return s;
}

// One product x*y, or conj(x)*y when Conj is set; y is never conjugated. For x = 1+2i and y = 3+4i
// the plain form gives -5+10i and the conjugated one 11-2i.
template <bool Conj, class C>
inline Cx<typename RealOf<C>::type> term(const C &x, const C &y) {
  const auto xr = x.real, xi = x.imag, yr = y.real, yi = y.imag;
  if (Conj) return {xr * yr + xi * yi, xr * yi - xi * yr};
  return {xr * yr - xi * yi, xr * yi + xi * yr};
}

template <class R>
inline void acc(Cx<R> &s, Cx<R> t) {
  s.re += t.re;
  s.im += t.im;
}

template <class R>
inline Cx<R> plus(Cx<R> a, Cx<R> b) { return {a.re + b.re, a.im + b.im}; }

// cdotci / cdotui: blocks of 8 into two alternating sums, then the rest in
// pairs into two sums (the first starting from the block total), then the odd last.
template <bool Conj>
nuo_complex8 cdoti(int64_t nz, const nuo_complex8 *x, const int64_t *indx, const nuo_complex8 *y) {
  if (nz <= 0) return {0.0f, 0.0f};
  Cx<float> s = {0.0f, 0.0f};
  int64_t i = 0;
  if (nz >= 8) {
    Cx<float> q0 = {0.0f, 0.0f}, q1 = {0.0f, 0.0f};
    for (; i + 8 <= nz; i += 8)
      for (int k = 0; k < 8; k += 2) {
        // Even offsets go to q0 and odd ones to q1, so each sum takes four terms per block.
        acc(q0, term<Conj>(x[i + k], y[indx[i + k] - 1]));
        acc(q1, term<Conj>(x[i + k + 1], y[indx[i + k + 1] - 1]));
      }
    s = plus(q0, q1);
  }
  if (nz - i >= 2) {
    // q0 carries the block total on while q1 restarts at zero, so the pair terms are not first
    // summed on their own. With nz = 13, the block takes 0..7, this loop 8..11, and the last line
    // adds 12.
    Cx<float> q0 = s, q1 = {0.0f, 0.0f};
    for (; i + 2 <= nz; i += 2) {
      acc(q0, term<Conj>(x[i], y[indx[i] - 1]));
      acc(q1, term<Conj>(x[i + 1], y[indx[i + 1] - 1]));
    }
    s = plus(q0, q1);
  }
  if (i < nz) acc(s, term<Conj>(x[i], y[indx[i] - 1]));
  return {s.re, s.im};
}

// zdotci: blocks of 4 into two alternating sums; zdotui: blocks of 4 into four
// sums combined left to right; then the rest one at a time.
template <bool Conj>
nuo_complex16 zdoti(int64_t nz, const nuo_complex16 *x, const int64_t *indx, const nuo_complex16 *y) {
  if (nz <= 0) return {0.0, 0.0};
  Cx<double> s = {0.0, 0.0};
  int64_t i = 0;
  if (nz >= 4) {
    // All four sums start at zero; the conjugated form uses just the first two, since k % 2 picks
    // the slot.
    Cx<double> q[4] = {};
    for (; i + 4 <= nz; i += 4)
      for (int k = 0; k < 4; ++k) acc(q[Conj ? k % 2 : k], term<Conj>(x[i + k], y[indx[i + k] - 1]));
    // The two groupings round differently, so the conjugated and plain forms cannot share one
    // combination.
    s = Conj ? plus(q[0], q[1]) : plus(plus(plus(q[0], q[1]), q[2]), q[3]);
  }
  for (; i < nz; ++i) acc(s, term<Conj>(x[i], y[indx[i] - 1]));
  return {s.re, s.im};
}

// Gathers y at the listed positions into contiguous x. A repeated position simply copies the same
// element again.
template <class T>
void gthr(int64_t nz, const T *y, T *x, const int64_t *indx) {
  if (nz <= 0) return;
  int64_t i = 0;
  for (; i + 2 <= nz; i += 2) {
    x[i] = y[indx[i] - 1];
    x[i + 1] = y[indx[i + 1] - 1];
  }
  if (i < nz) x[i] = y[indx[i] - 1];
}

// Gathers like gthr but clears each source element right after reading it. A repeated position
// therefore yields its value once and zero afterwards: y = 5, 7 with indx = 2, 2 gives x = 7, 0
// and y = 5, 0.
template <class T>
void gthrz(int64_t nz, T *y, T *x, const int64_t *indx) {
  if (nz <= 0) return;
  for (int64_t i = 0; i < nz; ++i) {
    T &e = y[indx[i] - 1];
    x[i] = e;
    e = T{};  // positive zero (both parts for complex)
  }
}

// Scatters x into y, leaving unlisted elements alone. The stores must stay in order, because the
// last value wins at a repeated position.
template <class T>
void sctr(int64_t nz, const T *x, const int64_t *indx, T *y) {
  if (nz <= 0) return;
  int64_t i = 0;
  for (; i + 2 <= nz; i += 2) {
    y[indx[i] - 1] = x[i];
    y[indx[i + 1] - 1] = x[i + 1];
  }
  if (i < nz) y[indx[i] - 1] = x[i];
}

template <class T>
void roti(int64_t nz, T *x, const int64_t *indx, T *y, T c, T s) {
  if (nz <= 0) return;
  // The identity rotation returns early, which also keeps an infinity in one vector from turning
  // into a NaN in the other through 0 * inf.
  if (c == T(1) && s == T(0)) return;
  for (int64_t i = 0; i < nz; ++i) {
    T &e = y[indx[i] - 1];
    // Both old values are saved before either store, since each result needs both. With c = 0 and
    // s = 1, the pair 3, 5 becomes 5, -3.
    const T xi = x[i], yi = e;
    x[i] = xi * c + s * yi;
    e = c * yi - s * xi;
  }
}

}  // namespace
}  // namespace nuo::l1

using namespace nuo::l1;

extern "C" {
// The C entry points add no checks of their own; the pointer types select the template instance,
// and an nz of zero or less is handled inside it.
void nuo_l1_saxpyi(int64_t nz, float a, const float *x, const int64_t *indx, float *y) { axpyi_real(nz, a, x, indx, y); }
void nuo_l1_daxpyi(int64_t nz, double a, const double *x, const int64_t *indx, double *y) {
  axpyi_real(nz, a, x, indx, y);
}
void nuo_l1_caxpyi(int64_t nz, nuo_complex8 a, const nuo_complex8 *x, const int64_t *indx, nuo_complex8 *y) {
  axpyi_complex(nz, a, x, indx, y);
}
void nuo_l1_zaxpyi(int64_t nz, nuo_complex16 a, const nuo_complex16 *x, const int64_t *indx, nuo_complex16 *y) {
  axpyi_complex(nz, a, x, indx, y);
}
float nuo_l1_sdoti(int64_t nz, const float *x, const int64_t *indx, const float *y) { return doti_real(nz, x, indx, y); }
double nuo_l1_ddoti(int64_t nz, const double *x, const int64_t *indx, const double *y) {
  return doti_real(nz, x, indx, y);
}
// The template flag true conjugates x; the cdotui and zdotui entries pass false.
nuo_complex8 nuo_l1_cdotci(int64_t nz, const nuo_complex8 *x, const int64_t *indx, const nuo_complex8 *y) {
  return cdoti<true>(nz, x, indx, y);
}
nuo_complex8 nuo_l1_cdotui(int64_t nz, const nuo_complex8 *x, const int64_t *indx, const nuo_complex8 *y) {
  return cdoti<false>(nz, x, indx, y);
}
nuo_complex16 nuo_l1_zdotci(int64_t nz, const nuo_complex16 *x, const int64_t *indx, const nuo_complex16 *y) {
  return zdoti<true>(nz, x, indx, y);
}
nuo_complex16 nuo_l1_zdotui(int64_t nz, const nuo_complex16 *x, const int64_t *indx, const nuo_complex16 *y) {
  return zdoti<false>(nz, x, indx, y);
}
// The gather entries take y before x, while the scatter entries take x, indx and then y.
void nuo_l1_sgthr(int64_t nz, const float *y, float *x, const int64_t *indx) { gthr(nz, y, x, indx); }
void nuo_l1_dgthr(int64_t nz, const double *y, double *x, const int64_t *indx) { gthr(nz, y, x, indx); }
void nuo_l1_cgthr(int64_t nz, const nuo_complex8 *y, nuo_complex8 *x, const int64_t *indx) { gthr(nz, y, x, indx); }
void nuo_l1_zgthr(int64_t nz, const nuo_complex16 *y, nuo_complex16 *x, const int64_t *indx) { gthr(nz, y, x, indx); }
void nuo_l1_sgthrz(int64_t nz, float *y, float *x, const int64_t *indx) { gthrz(nz, y, x, indx); }
void nuo_l1_dgthrz(int64_t nz, double *y, double *x, const int64_t *indx) { gthrz(nz, y, x, indx); }
void nuo_l1_cgthrz(int64_t nz, nuo_complex8 *y, nuo_complex8 *x, const int64_t *indx) { gthrz(nz, y, x, indx); }
void nuo_l1_zgthrz(int64_t nz, nuo_complex16 *y, nuo_complex16 *x, const int64_t *indx) { gthrz(nz, y, x, indx); }
void nuo_l1_ssctr(int64_t nz, const float *x, const int64_t *indx, float *y) { sctr(nz, x, indx, y); }
void nuo_l1_dsctr(int64_t nz, const double *x, const int64_t *indx, double *y) { sctr(nz, x, indx, y); }
void nuo_l1_csctr(int64_t nz, const nuo_complex8 *x, const int64_t *indx, nuo_complex8 *y) { sctr(nz, x, indx, y); }
void nuo_l1_zsctr(int64_t nz, const nuo_complex16 *x, const int64_t *indx, nuo_complex16 *y) { sctr(nz, x, indx, y); }
void nuo_l1_sroti(int64_t nz, float *x, const int64_t *indx, float *y, float c, float s) { roti(nz, x, indx, y, c, s); }
void nuo_l1_droti(int64_t nz, double *x, const int64_t *indx, double *y, double c, double s) {
  roti(nz, x, indx, y, c, s);
}
}
