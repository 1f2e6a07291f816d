// Direct method of the convolution and correlation tasks for two to seven
// dimensions: entries (argument checks, copy decisions, reversal for
// convolution), the strided gather, the multi-dimensional kernel with blocks of
// four outputs along dimension 1, and the inner sums of each data group.
//
// Arrays: `dims` extents and strides (32-bit, in elements), dimension 0
// fastest; element i lies at sum_k off_k, off_k = s_k*i_k for s_k >= 0 and
// |s_k|*(n_k-1-i_k) for s_k < 0. Internal header: not installed.
#pragma once

#include <cstdint>

#include "conv/conv.h"
#include "nuo/nuo_types.h"

namespace nuo::cc {

template <class T>
struct cx {
  T re, im;
};

// Extent pair of an inner sum: last element index of a run, last row index.
struct nuo_cc_dot_extent {
  int32_t last_elem;
  int32_t last_row;
};

// Inner sums: sum over rows r and elements j of a[r*sa[1] + j*sa[0]] *
// b[r*sb[1] + j*sb[0]] in the group's working precision and fixed order.
double nuo_cc_direct_dot_d(const double *a, const int32_t *sa, const double *b, const int32_t *sb,
                           const nuo_cc_dot_extent *e);
double nuo_cc_direct_dot_sd(const float *a, const int32_t *sa, const float *b, const int32_t *sb,
                            const nuo_cc_dot_extent *e);
float nuo_cc_direct_dot_s(const float *a, const int32_t *sa, const float *b, const int32_t *sb,
                          const nuo_cc_dot_extent *e);
cx<double> nuo_cc_direct_dot_z(const nuo_complex16 *a, const int32_t *sa, const nuo_complex16 *b,
                               const int32_t *sb, const nuo_cc_dot_extent *e);
cx<double> nuo_cc_direct_dot_cz(const nuo_complex8 *a, const int32_t *sa, const nuo_complex8 *b,
                                const int32_t *sb, const nuo_cc_dot_extent *e);
cx<float> nuo_cc_direct_dot_c(const nuo_complex8 *a, const int32_t *sa, const nuo_complex8 *b,
                              const int32_t *sb, const nuo_cc_dot_extent *e);

// Gather of an array of 1 to 7 dimensions into dst in natural layout
// (dimension 0 fastest); reverse != 0 stores it reversed along every
// dimension. dims outside 1..7 or an extent below 1 writes nothing.
template <class E>
void nuo_cc_direct_pack(E *dst, const E *src, int32_t dims, const int32_t *shape,
                        const int32_t *stride, int32_t reverse);

}  // namespace nuo::cc

// Multi-dimensional kernels (one per data group; correlation and convolution
// entries share them). Trust their arguments apart from dims; return 0, or
// -2301 for dims outside 2..7.
#define NUO_CC_DIRECT_DECL(sfx, E)                                                                 \
  int32_t nuo_cc_direct_kernel_##sfx(int32_t dims, const E *x, const int32_t *xshape,              \
                                     const int32_t *xstride, const E *y, const int32_t *yshape,    \
                                     const int32_t *ystride, E *z, const int32_t *zshape,          \
                                     const int32_t *zstride, const int32_t *start,                 \
                                     const int32_t *decimation);                                   \
  int32_t nuo_cc_direct_corr_##sfx(int32_t dims, const E *x, const int32_t *xshape,                \
                                   const int32_t *xstride, const E *y, const int32_t *yshape,      \
                                   const int32_t *ystride, E *z, const int32_t *zshape,            \
                                   const int32_t *zstride, const int32_t *start,                   \
                                   const int32_t *decimation);                                     \
  int32_t nuo_cc_direct_conv_##sfx(int32_t dims, const E *x, const int32_t *xshape,                \
                                   const int32_t *xstride, const E *y, const int32_t *yshape,      \
                                   const int32_t *ystride, E *z, const int32_t *zshape,            \
                                   const int32_t *zstride, const int32_t *start,                   \
                                   const int32_t *decimation);

extern "C" {
NUO_CC_DIRECT_DECL(d, double)
NUO_CC_DIRECT_DECL(sd, float)
NUO_CC_DIRECT_DECL(s, float)
NUO_CC_DIRECT_DECL(z, nuo_complex16)
NUO_CC_DIRECT_DECL(cz, nuo_complex8)
NUO_CC_DIRECT_DECL(c, nuo_complex8)
}
