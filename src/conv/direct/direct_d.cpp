// Direct method instances of the d data group.
#include "conv/direct/entries.h"

// Expands to the kernel, correlation and convolution entries for double data, then instantiates
// the gather for all four element types that the six groups use, not just this group's.
NUO_CC_DIRECT_DEFINE(d, nuo::cc::group_d)

// The gather instances, one per element size.
template void nuo::cc::nuo_cc_direct_pack<double>(double *, const double *, int32_t, const int32_t *,
                                                  const int32_t *, int32_t);
// Serves both the s and sd groups, since both read float elements.
template void nuo::cc::nuo_cc_direct_pack<float>(float *, const float *, int32_t, const int32_t *,
                                                 const int32_t *, int32_t);
template void nuo::cc::nuo_cc_direct_pack<nuo_complex16>(nuo_complex16 *, const nuo_complex16 *, int32_t,
                                                         const int32_t *, const int32_t *, int32_t);
// Shared by the c and cz groups.
template void nuo::cc::nuo_cc_direct_pack<nuo_complex8>(nuo_complex8 *, const nuo_complex8 *, int32_t,
                                                        const int32_t *, const int32_t *, int32_t);
