// Small auxiliaries of the LAPACK layer: sign transfer (the Fortran SIGN
// intrinsic taken by reference), the rounding of an integer workspace length
// to the floating value a workspace query stores, and a constant.
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/export.h"

namespace {

template <class T, class U>
T flip_sign(T a) {
  U bits;
  std::memcpy(&bits, &a, sizeof bits);
  bits ^= U(1) << (8 * sizeof(U) - 1);
  std::memcpy(&a, &bits, sizeof bits);
  return a;
}

// Magnitude of a with the sign of b, decided by comparisons (in double): a
// NaN b counts as non-negative, and a zero a keeps its own sign bit.
template <class T, class U>
T sign_transfer(T a, T b) {
  const double ad = a, bd = b;
  if (bd < 0.0) return ad <= 0.0 ? a : flip_sign<T, U>(a);
  return (ad >= 0.0 || ad != ad) ? a : flip_sign<T, U>(a);
}

// The size as a value of T that truncates back to at least the size: when the
// conversion rounded down, the next representable value (bit pattern plus
// one). Clamped at the largest finite value.
template <class T, class U>
T roundup_lwork(int64_t lwork) {
  const T big = std::numeric_limits<T>::max();
  T x = T(lwork);
  if (x > big) return big;
  int64_t t;
  if (x >= T(9223372036854775808.0))
    t = std::numeric_limits<int64_t>::min();
  else
    t = int64_t(x);
  if (t < lwork) {
    U bits;
    std::memcpy(&bits, &x, sizeof bits);
    ++bits;
    std::memcpy(&x, &bits, sizeof bits);
  }
  return x > big ? big : x;
}

}  // namespace

NUO_API float nuo_lapack_sign_s(const float *a, const float *b) { return sign_transfer<float, uint32_t>(*a, *b); }
NUO_API double nuo_lapack_sign_d(const double *a, const double *b) {
  return sign_transfer<double, uint64_t>(*a, *b);
}

NUO_API float sroundup_lwork(const nuo_int *lwork) { return roundup_lwork<float, uint32_t>(*lwork); }
NUO_FORTRAN_ALIAS(sroundup_lwork);
NUO_API double droundup_lwork(const nuo_int *lwork) { return roundup_lwork<double, uint64_t>(*lwork); }
NUO_FORTRAN_ALIAS(droundup_lwork);

NUO_API nuo_int nuo_lapack_aux_const3(void) { return 3; }
