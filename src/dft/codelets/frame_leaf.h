// Loop frames of the forward small complete transforms, one per layout: the
// count check, the element offsets and steps of the layout, then one call of
// the length's generated body (which runs the vectors in order, each read
// completely before its first store). Included by the generated entries only.
#pragma once

#include <cstdint>

#include "dft/codelets/codelets_leaf.h"

namespace nuo_dft_frame {

// Layout 1: vector h at index + h, element j at + j * input_stride.
template <int N>
inline int64_t leaf_adjacent(nuo_dft_bfly_body_z body, const void *node, double *out,
                             const double *in, int64_t index, int64_t count, int64_t out_index) {
  if (count <= 0) return 0;
  const auto *nd = static_cast<const nuo_dft_smallnode_z *>(node);
  int64_t ioff[N], ooff[N];
  for (int j = 0; j < N; ++j) {
    ioff[j] = 2 * j * nd->input_stride;
    ooff[j] = 2 * j * nd->output_stride;
  }
  body(in + 2 * index, out + 2 * out_index, ioff, ooff, 2, 2, count);
  return 0;
}

// Layout 2: vector h at index + h * input_stride, element j at + j. The body
// is the length's contiguous variant: the same operations with the elements
// at fixed displacements (it reads no offset array).
template <int N>
inline int64_t leaf_contiguous(nuo_dft_bfly_body_z body, const void *node, double *out,
                               const double *in, int64_t index, int64_t count,
                               int64_t out_index) {
  if (count <= 0) return 0;
  const auto *nd = static_cast<const nuo_dft_smallnode_z *>(node);
  body(in + 2 * index, out + 2 * out_index, nullptr, nullptr, 2 * nd->input_stride,
       2 * nd->output_stride, count);
  return 0;
}

}  // namespace nuo_dft_frame
