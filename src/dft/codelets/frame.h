// Loop frames of the untwiddled butterflies: the argument checks and the
// point offsets that every member forms before its loop, then one call of the
// radix's generated body, which runs the groups. Included by the generated
// member entries only.
#pragma once

#include <cstdint>

#include "dft/codelets/codelets.h"

namespace nuo_dft_frame {

// In place: group i starts at data[index + i*group_step]; results replace it.
template <int R>
inline int64_t run_inplace(nuo_dft_bfly_body_z body, const nuo_dft_ipnode_z *ctx, double *data,
                           int64_t index, int64_t count) {
  if (count <= 0) return 0;
  int64_t off[R];
  const int64_t stride = ctx->point_stride;
  for (int k = 0; k < R; ++k) off[k] = 2 * k * stride;
  double *base = data + 2 * index;
  const int64_t step = 2 * ctx->group_step;
  body(base, base, off, off, step, step, count);
  return 0;
}

// Out of place: input groups as above, results at output[out_index +
// i*output_step + k*output_point_stride].
template <int R>
inline int64_t run_outplace(nuo_dft_bfly_body_z body, const nuo_dft_opnode_z *ctx, double *output,
                            const double *input, int64_t in_index, int64_t count,
                            int64_t out_index) {
  if (count <= 0) return 0;
  int64_t in_off[R], out_off[R];
  const int64_t in_stride = ctx->point_stride, out_stride = ctx->output_point_stride;
  for (int k = 0; k < R; ++k) {
    in_off[k] = 2 * k * in_stride;
    out_off[k] = 2 * k * out_stride;
  }
  body(input + 2 * in_index, output + 2 * out_index, in_off, out_off, 2 * ctx->group_step,
       2 * ctx->output_step, count);
  return 0;
}

}  // namespace nuo_dft_frame
