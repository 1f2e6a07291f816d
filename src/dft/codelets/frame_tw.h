// Loop frames of the forward twiddled butterflies, one per form: the argument
// checks, the point offsets, where each factor of the first set lies (in which
// copy of a two-copy table), then one call of the radix's generated body.
// Included by the generated member entries only.
#pragma once

#include <cstdint>

#include "dft/codelets/codelets_tw.h"

namespace nuo_dft_frame {

// Distance in doubles from the first copy of a table to the second:
// m*(r-1)*32 bytes raised to a multiple of 256, from the stage's count m.
inline int64_t tw_copy_offset(int64_t m, int r) {
  const int64_t bytes = m * (r - 1) * 32;
  return ((bytes + 255) / 256 * 256) / 8;
}

// fp[j] (j = 1 .. R-1): W0 of factor j of the set starting at set0, read from
// the second copy where bit j of Second is set.
template <int R, uint64_t Second>
inline void tw_factors(const double *set0, int64_t m, const double **fp) {
  const int64_t copy = Second != 0 ? tw_copy_offset(m, R) : 0;
  fp[0] = nullptr;
  for (int j = 1; j < R; ++j) fp[j] = set0 + 4 * (j - 1) + (((Second >> j) & 1) ? copy : 0);
}

template <int R, uint64_t Second>
inline int64_t tw_ip(nuo_dft_bfly_tw_body_z body, const nuo_dft_stage_z *st, double *data,
                     int64_t index) {
  const int64_t m = st->iteration_count;
  if (m <= 0) return 0;
  int64_t off[R];
  for (int k = 0; k < R; ++k) off[k] = 2 * k * st->element_stride;
  const double *fp[R];
  tw_factors<R, Second>(st->twiddles, m, fp);
  double *base = data + 2 * index;
  const int64_t step = 2 * st->iteration_stride;
  body(base, base, off, off, step, step, m, fp, 4 * (R - 1));
  return 0;
}

template <int R, uint64_t Second>
inline int64_t tw_ip1(nuo_dft_bfly_tw_body_z body, const nuo_dft_stage_z *st, double *data,
                      int64_t index, int64_t count, int64_t set) {
  if (count <= 0) return 0;
  int64_t off[R];
  for (int k = 0; k < R; ++k) off[k] = 2 * k * st->element_stride;
  const double *fp[R];
  tw_factors<R, Second>(st->twiddles + set * 4 * (R - 1), st->iteration_count, fp);
  double *base = data + 2 * index;
  const int64_t step = 2 * st->iteration_stride;
  body(base, base, off, off, step, step, count, fp, 0);
  return 0;
}

template <int R, uint64_t Second>
inline int64_t tw_op(nuo_dft_bfly_tw_body_z body, const nuo_dft_stage_z *st, double *out,
                     const double *in, int64_t in_index, int64_t out_index) {
  const int64_t m = st->iteration_count;
  if (m <= 0) return 0;
  int64_t ioff[R], ooff[R];
  for (int k = 0; k < R; ++k) {
    ioff[k] = 2 * k * st->element_stride;
    ooff[k] = 2 * k * st->tail.op.output_element_stride;
  }
  const double *fp[R];
  tw_factors<R, Second>(st->twiddles, m, fp);
  body(in + 2 * in_index, out + 2 * out_index, ioff, ooff, 2 * st->iteration_stride,
       2 * st->tail.op.output_iteration_stride, m, fp, 4 * (R - 1));
  return 0;
}

template <int R, uint64_t Second>
inline int64_t tw_op1(nuo_dft_bfly_tw_body_z body, const nuo_dft_stage_z *st, double *out,
                      const double *in, int64_t in_index, int64_t count, int64_t out_index,
                      int64_t set) {
  if (count <= 0) return 0;
  int64_t ioff[R], ooff[R];
  for (int k = 0; k < R; ++k) {
    ioff[k] = 2 * k * st->element_stride;
    ooff[k] = 2 * k * st->tail.op.output_element_stride;
  }
  const double *fp[R];
  tw_factors<R, Second>(st->twiddles + set * 4 * (R - 1), st->iteration_count, fp);
  body(in + 2 * in_index, out + 2 * out_index, ioff, ooff, 2 * st->iteration_stride,
       2 * st->tail.op.output_iteration_stride, count, fp, 0);
  return 0;
}

}  // namespace nuo_dft_frame
