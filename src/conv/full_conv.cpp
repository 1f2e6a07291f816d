// Full linear convolution of two contiguous real vectors: all na + nb - 1
// values, by one of two roads.
//  - Direct: the direct convolution routine (the shorter input reversed,
//    groups of four outputs sharing their loads). Exact order, O(na*nb).
//  - Transform: the one-dimensional road of the transform method (real
//    transforms of power-of-two lengths; when one input is much longer than
//    the other it is cut into sections whose results are added).
// The automatic choice takes the transform road once the shorter input reaches
// kTransformFrom values (set from bench/conv_1d_bench.cpp, the full
// convolution cases: with na = nb the roads break even between 256 and 512);
// below it the direct road is faster.
#include <algorithm>

#include "conv/conv.h"

namespace {

constexpr int32_t kTransformFrom = 384;

int32_t transform_road(const double *a, int32_t na, const double *b, int32_t nb, double *out) {
  const int32_t one = 1, zero = 0, n = na + nb - 1;
  return nuo_cc_fft_conv_d(1, a, &na, &one, b, &nb, &one, out, &n, &one, &zero, &one);
}
int32_t transform_road(const float *a, int32_t na, const float *b, int32_t nb, float *out) {
  const int32_t one = 1, zero = 0, n = na + nb - 1;
  return nuo_cc_fft_conv_s(1, a, &na, &one, b, &nb, &one, out, &n, &one, &zero, &one);
}

template <class T, class Conv>
int32_t full_conv(const T *a, int32_t na, const T *b, int32_t nb, T *out, int32_t road, Conv conv) {
  if (a == nullptr || b == nullptr || out == nullptr || na < 1 || nb < 1) return 1;
  const int64_t n = int64_t(na) + int64_t(nb) - 1;
  if (n > INT32_MAX) return 1;  // more values than one call can request
  if (road == 0) road = std::min(na, nb) >= kTransformFrom ? 2 : 1;
  if (road == 2) return transform_road(a, na, b, nb, out);
  // Nonzero (-2001) when the reversed copy cannot be had.
  return conv(a, 1, b, 1, out, 1, na, nb, 0, int32_t(n), 1);
}

}  // namespace

extern "C" {

int32_t nuo_cc_full_conv_road_d(const double *a, int32_t na, const double *b, int32_t nb,
                                double *out, int32_t road) {
  return full_conv(a, na, b, nb, out, road, nuo_cc_conv_1d_d);
}
int32_t nuo_cc_full_conv_road_s(const float *a, int32_t na, const float *b, int32_t nb, float *out,
                                int32_t road) {
  return full_conv(a, na, b, nb, out, road, nuo_cc_conv_1d_s);
}
int32_t nuo_cc_full_conv_d(const double *a, int32_t na, const double *b, int32_t nb, double *out) {
  return nuo_cc_full_conv_road_d(a, na, b, nb, out, 0);
}
int32_t nuo_cc_full_conv_s(const float *a, int32_t na, const float *b, int32_t nb, float *out) {
  return nuo_cc_full_conv_road_s(a, na, b, nb, out, 0);
}

}  // extern "C"
