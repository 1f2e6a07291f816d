// Full linear convolution of two contiguous real vectors: every one of the
// na + nb - 1 values, through the direct convolution routine (the shorter
// input reversed, groups of four outputs sharing their loads).
//
// Only the direct road exists so far: a transform road for long inputs, with
// its crossover, belongs to the transform method of the convolution tasks.
#include "conv/conv.h"

namespace {

template <class T, class Conv>
int32_t full_conv(const T *a, int32_t na, const T *b, int32_t nb, T *out, Conv conv) {
  if (a == nullptr || b == nullptr || out == nullptr || na < 1 || nb < 1) return 1;
  const int64_t n = int64_t(na) + int64_t(nb) - 1;
  if (n > INT32_MAX) return 1;  // more values than one call can request
  // Nonzero (-2001) when the reversed copy cannot be had.
  return conv(a, 1, b, 1, out, 1, na, nb, 0, int32_t(n), 1);
}

}  // namespace

extern "C" {

int32_t nuo_cc_full_conv_d(const double *a, int32_t na, const double *b, int32_t nb, double *out) {
  return full_conv(a, na, b, nb, out, nuo_cc_conv_1d_d);
}

int32_t nuo_cc_full_conv_s(const float *a, int32_t na, const float *b, int32_t nb, float *out) {
  return full_conv(a, na, b, nb, out, nuo_cc_conv_1d_s);
}

}  // extern "C"
