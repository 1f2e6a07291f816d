// Eigenvalue and mesh tables of the solver's commits and the scaling of the
// right-hand side by the square of a step. Each routine is written once over
// the real type; the single-precision forms compute every product and angle
// in float and take the sine in double, rounded to float.
#include "service/service.h"
#include "tt_pde/pde.h"

namespace {

using namespace nuo_pde;

// The tables and the nuo_pde_sin entries take their sine here, so their values agree for equal
// arguments.
template <class R>
R table_sin(R x) {
  return static_cast<R>(nuo_serv_sin(static_cast<double>(x)));
}

// equal and periodic step the angle by i, mixed by the odd numbers 2i + 1; each kind has its own
// angle constant.
enum class Angle { equal, mixed, periodic };

// Fills t[0] to t[n] with (sin(theta) * kK * h2 / h)^2 + kK * w + q * h2^2. The size n counts
// intervals, so t needs n + 1 places. The tests that return kTable come before t is touched.
template <class R, Angle A>
void eigen(const nuo_int *n, const R *h, const R *h2, const R *q, R *t, const R *w, nuo_int *stat) {
  if (A != Angle::mixed && *n == 0) {
    *stat = kTable;
    return;
  }
  const double angle = A == Angle::equal ? kAngleEqual : A == Angle::mixed ? kAngleMixed : kAnglePeriodic;
  const R delta = static_cast<R>(angle) / static_cast<R>(*n);
  if (*h == R(0)) {
    *stat = kTable;
    return;
  }
  const R g = (static_cast<R>(kK) * *h2) / *h;
  const R base = static_cast<R>(kK) * *w + (*q * *h2) * *h2;
  for (int64_t i = 0; i <= *n; ++i) {
    // With n = 4 the multipliers of delta are 1, 3, 5, 7, 9 for mixed and 0, 1, 2, 3, 4 otherwise.
    // At multiplier 0 the sine term vanishes and t[0] equals base.
    const R theta = A == Angle::mixed ? static_cast<R>(2 * i + 1) * delta : static_cast<R>(i) * delta;
    const R e = table_sin(theta) * g;
    t[i] = e * e + base;
  }
  *stat = 0;
}

// Works in place, so a second call scales again. A step of 0.5 gives s = 0.25 and turns a value of
// 8 into 2.
template <class R>
void scale_grid(int64_t count, R h, R *f) {
  const R s = h * h;
  for (int64_t i = 0; i < count; ++i) f[i] = f[i] * s;
}

// Sines at n + 1 evenly spaced points from a to b: a = 0, b = 2, n = 4 gives the angles 0, 0.5, 1,
// 1.5, 2. There is no stat, so the caller must ensure that n is not zero.
template <class R>
void mesh_sin(const nuo_int *n, const R *a, const R *b, R *t) {
  const R delta = (*b - *a) / static_cast<R>(*n);
  // Each angle comes from i directly, not from adding delta step by step, so rounding does not
  // build up along the table.
  for (int64_t i = 0; i <= *n; ++i) t[i] = table_sin(static_cast<R>(i) * delta + *a);
}

// Like eigen but without a shift: q is not in the entries, and t[0] is 0 because the sine is 0
// there. The two exported forms differ in the angle and factor they pass.
template <class R>
void eigen_sph(const nuo_int *n, const R *h, const R *h2, R *t, nuo_int *stat, double angle, double factor) {
  if (*n == 0) {
    *stat = kTable;
    return;
  }
  const R delta = static_cast<R>(angle) / static_cast<R>(*n);
  if (*h == R(0)) {
    *stat = kTable;
    return;
  }
  const R g = (static_cast<R>(factor) * *h2) / *h;
  for (int64_t i = 0; i <= *n; ++i) {
    const R e = table_sin(static_cast<R>(i) * delta) * g;
    t[i] = e * e;
  }
  *stat = 0;
}

// Changes f and q in place, so a repeated call would scale both again. h is only tested for zero;
// the scaling uses h2. With h2 = 0.5 and wt[j] = 0.5, row j is multiplied by 0.125 and q by 0.25.
template <class R>
void scale_sph(const nuo_int *n1, const nuo_int *n2, const R *h, const R *h2, R *q, const R *wt, R *f,
               nuo_int *stat) {
  // Tested before anything changes, so a failed call leaves q and f as they were.
  if (*h == R(0)) {
    *stat = kTable;
    return;
  }
  const R s = *h2 * *h2;
  *q = *q * s;
  const int64_t row = *n1 + 1;
  for (int64_t j = 0; j <= *n2; ++j) {
    const R c = wt[j] * s;
    for (int64_t i = 0; i < row; ++i) f[j * row + i] = f[j * row + i] * c;
  }
  *stat = 0;
}

// Unshifted single tables: theta from the integer i + r (2i + 1 + 2r), r read
// anew for every entry.
template <Angle A>
void eigen2(const nuo_int *n, const float *h, float *t, const nuo_int *r, nuo_int *stat) {
  if (*n == 0) {
    *stat = kTable;
    return;
  }
  const double angle = A == Angle::equal ? kAngle2Equal : A == Angle::mixed ? kAngle2Mixed : kAngle2Periodic;
  const float delta = static_cast<float>(angle) / static_cast<float>(*n);
  for (int64_t i = 0; i <= *n; ++i) {
    // The periodic form keeps m = i and does not read r, which may then be null. With i = 1 and r
    // = 2, equal gives 3 and mixed gives 2 + 1 + 4 = 7, which is 2(i + r) + 1.
    int64_t m = i;
    if (A == Angle::equal) m = i + *r;
    if (A == Angle::mixed) m = 2 * i + 1 + 2 * *r;
    float e = table_sin(static_cast<float>(m) * delta) * static_cast<float>(kFactor2);
    // Kept as a step of its own: folding the factor and h into one constant, as eigen does with g,
    // could round differently.
    e = e / *h;
    t[i] = e * e;
  }
  *stat = 0;
}

}  // namespace

extern "C" {

// Defines the entries of one real type under its suffix. The 2-D and 3-D scaling forms have no
// failure case and count both boundary planes: n1 = 4 and n2 = 3 give 5 * 4 = 20 values.
#define NUO_PDE_TABLES(R, s)                                                                                 \
  void nuo_pde_eigen_equal_##s(const nuo_int *n, const R *h, const R *h2, const R *q, R *t, const R *w,      \
                               nuo_int *stat) {                                                              \
    eigen<R, Angle::equal>(n, h, h2, q, t, w, stat);                                                         \
  }                                                                                                          \
  void nuo_pde_eigen_mixed_##s(const nuo_int *n, const R *h, const R *h2, const R *q, R *t, const R *w,      \
                               nuo_int *stat) {                                                              \
    eigen<R, Angle::mixed>(n, h, h2, q, t, w, stat);                                                         \
  }                                                                                                          \
  void nuo_pde_eigen_periodic_##s(const nuo_int *n, const R *h, const R *h2, const R *q, R *t, const R *w,   \
                                  nuo_int *stat) {                                                           \
    eigen<R, Angle::periodic>(n, h, h2, q, t, w, stat);                                                      \
  }                                                                                                          \
  void nuo_pde_scale_2d_##s(const nuo_int *n1, const nuo_int *n2, const R *h, R *f, nuo_int *stat) {         \
    scale_grid<R>((*n1 + 1) * (*n2 + 1), *h, f);                                                             \
    *stat = 0;                                                                                               \
  }                                                                                                          \
  void nuo_pde_scale_3d_##s(const nuo_int *n1, const nuo_int *n2, const nuo_int *n3, const R *h, R *f,       \
                            nuo_int *stat) {                                                                 \
    scale_grid<R>((*n1 + 1) * (*n2 + 1) * (*n3 + 1), *h, f);                                                 \
    *stat = 0;                                                                                               \
  }                                                                                                          \
  void nuo_pde_mesh_sin_##s(const nuo_int *n, const R *a, const R *b, R *t) { mesh_sin<R>(n, a, b, t); }    \
  void nuo_pde_eigen_sph_##s(const nuo_int *n, const R *h, const R *h2, R *t, nuo_int *stat) {               \
    eigen_sph<R>(n, h, h2, t, stat, kAngleSph, kFactorSph);                                                  \
  }                                                                                                          \
  void nuo_pde_eigen_sph2_##s(const nuo_int *n, const R *h, const R *h2, R *t, nuo_int *stat) {              \
    eigen_sph<R>(n, h, h2, t, stat, kAngleSph2, kFactorSph2);                                                \
  }                                                                                                          \
  void nuo_pde_scale_sph_##s(const nuo_int *n1, const nuo_int *n2, const R *h, const R *h2, R *q,            \
                             const R *wt, R *f, nuo_int *stat) {                                             \
    scale_sph<R>(n1, n2, h, h2, q, wt, f, stat);                                                             \
  }                                                                                                          \
  R nuo_pde_sin_##s(R x) { return table_sin<R>(x); }
NUO_PDE_TABLES(double, d)
NUO_PDE_TABLES(float, s)
#undef NUO_PDE_TABLES

void nuo_pde_eigen2_equal_s(const nuo_int *n, const float *h, float *t, const nuo_int *r, nuo_int *stat) {
  eigen2<Angle::equal>(n, h, t, r, stat);
}
void nuo_pde_eigen2_mixed_s(const nuo_int *n, const float *h, float *t, const nuo_int *r, nuo_int *stat) {
  eigen2<Angle::mixed>(n, h, t, r, stat);
}
// Takes no r, since the periodic angle has no offset.
void nuo_pde_eigen2_periodic_s(const nuo_int *n, const float *h, float *t, nuo_int *stat) {
  eigen2<Angle::periodic>(n, h, t, nullptr, stat);
}

}  // extern "C"
