// Whole transforms of single complex vectors of lengths 2 and 4, installed as
// the vector callbacks of a single complex dimension record of such a length
// with unit strides, and the strided float scaling routine of the single
// one-dimensional path.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"

extern "C" {

// (source, destination, record, work): one contiguous vector of n complex
// floats; y_k = sum_j (s x_j) exp(-+2 pi i jk/n), the record's float scale s of
// the direction multiplied into the inputs first unless it compares equal to
// 1 (a NaN scale is applied). Every input is loaded before the first store, so
// source may equal destination. The work buffer is not touched; result 0.
// nuo_dft_ccodelet_c_{f,b}{2,4} are the same routines under the selectors' names.
int32_t nuo_dft_complex_small_fwd2_s(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_complex_small_bwd2_s(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_complex_small_fwd4_s(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_complex_small_bwd4_s(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_ccodelet_c_f2(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_ccodelet_c_f4(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_ccodelet_c_b2(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_ccodelet_c_b4(void *in, void *out, nuo_dft_descriptor *record, void *work);

// x[i * incx] := alpha * x[i * incx] for i = 0 .. n - 1 (floats; a negative
// incx walks down from x, the start is not moved). n <= 0 does nothing;
// incx = 0 scales x[0] once, as every element is scaled exactly once.
void nuo_dft_scale_strided_s(const int64_t *n, const float *alpha, float *x, const int64_t *incx);

}  // extern "C"
