// Full linear convolution of two contiguous real vectors: all na + nb - 1
// values, by one of two roads.
//  - Direct: the direct convolution routine (the shorter input reversed,
//    groups of four outputs sharing their loads). Exact order, O(na*nb).
//  - Transform: real forward transforms of both inputs zero-padded to a length
//    L >= na + nb - 1 whose factors are 2, 3 and 5, the product of the half
//    spectra, one backward transform scaled by 1/L. When the longer input is
//    much longer than the shorter one, it is cut into sections that each take
//    one transform of a shorter length, the shorter input's spectrum computed
//    once, and the sections' results added where they overlap (overlap-add).
// The automatic choice takes the transform road once the shorter input reaches
// kTransformFrom values (set from bench/conv_1d_bench.cpp, the full
// convolution cases: with na = nb the roads break even between 256 and 512 in
// both precisions); below it the direct road is faster.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "conv/conv.h"
#include "nuo/nuo_dft.h"
#include "service/service.h"

namespace {

constexpr int32_t kTransformFrom = 384;

// Smallest L >= n whose only prime factors are 2, 3 and 5.
int64_t good_length(int64_t n) {
  for (int64_t L = n;; ++L) {
    int64_t r = L;
    for (int64_t p : {2, 3, 5})
      while (r % p == 0) r /= p;
    if (r == 1) return L;
  }
}

template <class T>
struct Dft;
template <>
struct Dft<double> {
  static nuo_dft_status create(nuo_dft_handle *h, int64_t L) {
    return nuo_dft_api_create_d_1d(h, NUO_DFT_REAL, L);
  }
};
template <>
struct Dft<float> {
  static nuo_dft_status create(nuo_dft_handle *h, int64_t L) {
    return nuo_dft_api_create_s_1d(h, NUO_DFT_REAL, L);
  }
};

bool ok(nuo_dft_status st) { return nuo_dft_api_error_class(st, NUO_DFT_CLASS_OK) != 0; }

// A committed in-place real transform of length L: the real side holds L
// values (2*(L/2+1) reals of room), the other side L/2+1 interleaved complex
// values; the backward transform is scaled by 1/L.
template <class T>
nuo_dft_handle make_plan(int64_t L) {
  nuo_dft_handle h = nullptr;
  if (!ok(Dft<T>::create(&h, L))) {
    nuo_dft_api_free(&h);
    return nullptr;
  }
  if (!ok(nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, int(NUO_DFT_COMPLEX_COMPLEX))) ||
      !ok(nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, int(NUO_DFT_INPLACE))) ||
      !ok(nuo_dft_api_set_value(h, NUO_DFT_BACKWARD_SCALE, 1.0 / double(L))) ||
      !ok(nuo_dft_api_commit(h))) {
    nuo_dft_api_free(&h);
    return nullptr;
  }
  return h;
}

// p := p * q over G complex values (interleaved), each product in four
// rounded products, one subtraction and one addition.
template <class T>
void multiply_spectra(T *p, const T *q, int64_t G) {
  for (int64_t k = 0; k < G; ++k) {
    const T pr = p[2 * k], pi = p[2 * k + 1], qr = q[2 * k], qi = q[2 * k + 1];
    const T rr = pr * qr, ii = pi * qi, ri = pr * qi, ir = pi * qr;
    p[2 * k] = rr - ii;
    p[2 * k + 1] = ri + ir;
  }
}

template <class T>
int32_t transform_road(const T *a, int32_t na, const T *b, int32_t nb, T *out) {
  if (na > nb) {  // a: the shorter input
    std::swap(a, b);
    std::swap(na, nb);
  }
  const int64_t n = int64_t(na) + nb - 1;
  // Section length: one transform over everything, unless sections of
  // about eight times the shorter input need a clearly shorter transform.
  int64_t L = good_length(n);
  int64_t step = nb;  // values of b per section
  const int64_t Ls = good_length(8 * int64_t(na));
  if (2 * Ls < L) {
    L = Ls;
    step = L - na + 1;
  }
  const int64_t G = L / 2 + 1;
  nuo_dft_handle h = make_plan<T>(L);
  if (h == nullptr) return 1;
  T *A = static_cast<T *>(nuo_serv_malloc(2 * G * int64_t(sizeof(T)), 128));
  T *B = A ? static_cast<T *>(nuo_serv_malloc(2 * G * int64_t(sizeof(T)), 128)) : nullptr;
  int32_t status = 1;
  if (B != nullptr) {
    status = 0;
    std::memset(A, 0, size_t(2 * G) * sizeof(T));
    std::memcpy(A, a, size_t(na) * sizeof(T));
    if (!ok(nuo_dft_api_compute_forward(h, A))) status = 1;
    if (step < nb) std::memset(out, 0, size_t(n) * sizeof(T));
    for (int64_t s0 = 0; status == 0 && s0 < nb; s0 += step) {
      const int64_t len = std::min<int64_t>(step, nb - s0);
      std::memset(B, 0, size_t(2 * G) * sizeof(T));
      std::memcpy(B, b + s0, size_t(len) * sizeof(T));
      if (!ok(nuo_dft_api_compute_forward(h, B))) {
        status = 1;
        break;
      }
      multiply_spectra(B, A, G);
      if (!ok(nuo_dft_api_compute_backward(h, B))) {
        status = 1;
        break;
      }
      const int64_t m = len + na - 1;  // values this section contributes
      if (step >= nb) {
        std::memcpy(out, B, size_t(m) * sizeof(T));
      } else {
        for (int64_t i = 0; i < m; ++i) out[s0 + i] = out[s0 + i] + B[i];
      }
    }
  }
  if (B != nullptr) nuo_serv_free(B);
  if (A != nullptr) nuo_serv_free(A);
  nuo_dft_api_free(&h);
  return status;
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
