// Reflectors of order two and three applied from the right to n short rows
// held in two or three contiguous vectors: row i = (x(i), y(i)[, z(i)]) becomes
// row*H, H = I - tau*v*v**H, v = (1, vy[, vz]). Per row, in this order:
//   s := vy*y(i) + x(i)   [+ vz*z(i)]
//   w := tau*s
//   x(i) := x(i) - w;  y(i) := y(i) - w*conj(vy);  [z(i) := z(i) - w*conj(vz)]
// The main loop takes the rows of one 128-bit step together (4 single real,
// 2 double real or single complex, 1 double complex), the rest one at a time
// by the same formulas; rows are independent, so the step changes no bit. The
// increments are never read.
#include <cstdint>

#include "common/export.h"
#include "lapack/lapack_scalar.h"
#include "nuo/nuo_lapack.h"

namespace {

using namespace nuo::lapack;

template <class T>
constexpr int rows_per_step = static_cast<int>(16 / sizeof(T)) < 1 ? 1 : static_cast<int>(16 / sizeof(T));

template <class T, bool THREE>
void larf_rows(int64_t n, T *x, T *y, T *z, const T *tau_, const T *vy_, const T *vz_) {
  if (n < 1) return;
  const T tau = *tau_, vy = *vy_, vz = THREE ? *vz_ : T{};
  const T cy = conj(vy), cz = conj(vz);
  auto row = [&](int64_t i) {
    T s = vy * y[i] + x[i];
    if constexpr (THREE) s = s + vz * z[i];
    const T w = tau * s;
    x[i] = x[i] - w;
    y[i] = y[i] - w * cy;
    if constexpr (THREE) z[i] = z[i] - w * cz;
  };
  constexpr int R = rows_per_step<T>;
  int64_t i = 0;
  for (; n - i >= R; i += R)
    for (int k = 0; k < R; ++k) row(i + k);
  for (; i < n; ++i) row(i);
}

}  // namespace

#define NUO_LARF_ENTRIES(p, T)                                                                                    \
  NUO_API void nuo_lapack_##p##larf2_kern(const nuo_int *n, api_t<T> *x, const nuo_int *, api_t<T> *y,           \
                                          const nuo_int *, const api_t<T> *tau, const api_t<T> *vy) {             \
    larf_rows<T, false>(*n, elems<T>(x), elems<T>(y), nullptr, elems<T>(tau), elems<T>(vy), nullptr);            \
  }                                                                                                               \
  NUO_FORTRAN_ALIAS(nuo_lapack_##p##larf2_kern);                                                                  \
  NUO_API void nuo_lapack_##p##larf3_kern(const nuo_int *n, api_t<T> *x, const nuo_int *, api_t<T> *y,           \
                                          const nuo_int *, api_t<T> *z, const nuo_int *, const api_t<T> *tau,    \
                                          const api_t<T> *vy, const api_t<T> *vz) {                              \
    larf_rows<T, true>(*n, elems<T>(x), elems<T>(y), elems<T>(z), elems<T>(tau), elems<T>(vy), elems<T>(vz));    \
  }                                                                                                               \
  NUO_FORTRAN_ALIAS(nuo_lapack_##p##larf3_kern);

NUO_LARF_ENTRIES(s, float)
NUO_LARF_ENTRIES(d, double)
NUO_LARF_ENTRIES(c, c8)
NUO_LARF_ENTRIES(z, c16)
