// Option-letter comparison and machine constants.
#include <cfloat>
#include <cmath>
#include <limits>

#include "common/export.h"
#include "service/service.h"

namespace {
inline char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

template <typename T>
T lamch(char c) {
  using L = std::numeric_limits<T>;
  const T eps = L::epsilon() * T(0.5);  // rounding arithmetic: half an ulp of 1
  T sfmin = L::min();
  const T small = T(1) / L::max();
  if (small >= sfmin) sfmin = small * (T(1) + eps);
  switch (upper(c)) {
    case 'E': return eps;
    case 'S': return sfmin;
    case 'B': return T(L::radix);
    case 'P': return eps * T(L::radix);
    case 'N': return T(L::digits);
    case 'R': return T(1);
    case 'M': return T(L::min_exponent);
    case 'U': return L::min();
    case 'L': return T(L::max_exponent);
    case 'O': return L::max();
    default: return T(0);
  }
}

template <typename T>
void labad(T *small, T *large) {
  // Only machines with an exponent range far wider than IEEE need the square
  // roots; on IEEE arithmetic the values stay as they are.
  if (std::log10(*large) > T(2000)) {
    *small = std::sqrt(*small);
    *large = std::sqrt(*large);
  }
}
}  // namespace

NUO_API nuo_int lsame(const char *ca, const char *cb, int64_t, int64_t) {
  return upper(*ca) == upper(*cb) ? 1 : 0;
}
NUO_FORTRAN_ALIAS(lsame);

NUO_API float slamch(const char *cmach, int64_t) { return lamch<float>(*cmach); }
NUO_FORTRAN_ALIAS(slamch);
NUO_API double dlamch(const char *cmach, int64_t) { return lamch<double>(*cmach); }
NUO_FORTRAN_ALIAS(dlamch);
NUO_API void slabad(float *small, float *large) { labad(small, large); }
NUO_FORTRAN_ALIAS(slabad);
NUO_API void dlabad(double *small, double *large) { labad(small, large); }
NUO_FORTRAN_ALIAS(dlabad);
