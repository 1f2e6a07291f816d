// Bounded copies and the trigonometric and logarithm wrappers.
#include <cmath>
#include <cstring>

#include "service/service.h"

namespace {
// sin(pi*x) and cos(pi*x) with the argument reduced exactly: x - 2*round(x/2)
// is exact in binary floating point, and the quarter-turn symmetries keep
// multiples of a half turn exact (sin(pi) is 0, not 1.2e-16).
template <typename T>
void sincos_half_turns(T x, T *s, T *c) {
  if (!std::isfinite(x)) {
    *s = *c = std::numeric_limits<T>::quiet_NaN();
    return;
  }
  T r = x - T(2) * std::nearbyint(x * T(0.5));  // r in [-1, 1]
  T sign_s = T(1), sign_c = T(1);
  if (r < T(0)) {
    r = -r;
    sign_s = T(-1);
  }
  if (r > T(0.5)) {  // sin(pi - a) = sin a, cos(pi - a) = -cos a
    r = T(1) - r;
    sign_c = T(-1);
  }
  T sv, cv;
  if (r == T(0.5)) {
    sv = T(1);
    cv = T(0);
  } else if (r > T(0.25)) {  // swap through the quarter turn for accuracy
    const T a = static_cast<T>(M_PI) * (T(0.5) - r);
    sv = std::cos(a);
    cv = std::sin(a);
  } else {
    const T a = static_cast<T>(M_PI) * r;
    sv = std::sin(a);
    cv = std::cos(a);
  }
  *s = sign_s * sv;
  *c = sign_c * cv;
}
}  // namespace

extern "C" {

int nuo_serv_copy_bounded(void *dst, int64_t capacity, const void *src, int64_t count) {
  if (count < 0 || count > capacity || (count > 0 && (dst == nullptr || src == nullptr))) return 34;
  if (count > 0) std::memcpy(dst, src, static_cast<size_t>(count));
  return 0;
}

int nuo_serv_copy_bounded2(void *dst, int64_t capacity, const void *src, int64_t count) {
  if (count < 0 || count > capacity || (count > 0 && (dst == nullptr || src == nullptr))) return 34;
  if (count > 0) std::memmove(dst, src, static_cast<size_t>(count));
  return 0;
}

void nuo_serv_sincos(double x, double *s, double *c) { sincos_half_turns(x, s, c); }
void nuo_serv_sincosf(float x, float *s, float *c) { sincos_half_turns(x, s, c); }

double nuo_serv_sin(double x) { return std::sin(x); }
double nuo_serv_cos(double x) { return std::cos(x); }
double nuo_serv_dft_sin(double x) { return std::sin(x); }
double nuo_serv_dft_cos(double x) { return std::cos(x); }
float nuo_serv_dft_sinf(float x) { return std::sin(x); }
float nuo_serv_dft_cosf(float x) { return std::cos(x); }
double nuo_serv_log(double x) { return std::log(x); }

}  // extern "C"
