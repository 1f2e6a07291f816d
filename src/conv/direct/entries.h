// Entries of the direct method: checks in a fixed order, then the copy
// decisions. Correlation copies each scattered operand (a stride other than
// the natural one in dimensions 1 and up) when the work outweighs the copy;
// convolution always copies the operand with fewer elements reversed (x on a
// tie), lowers the starts by its extent minus one and runs the same kernel.
//
// Element counts are products of 32-bit extents: they are formed and compared
// in double (64-bit products overflow with many dimensions), and no buffer of
// more than 2^31 - 1 elements is gathered, since its natural strides must fit
// the kernel's 32-bit strides.
#pragma once

#include <cstdint>

#include "conv/direct/kernel.h"
#include "service/service.h"

namespace nuo::cc {

// Validates a task, decides which operands to gather into contiguous buffers, and hands the result
// to direct_kernel. Both correlation and convolution run direct_checks first, so the sizing and
// allocation after it can rely on positive extents and on at most seven dimensions. They then size
// the operands with count, take natural strides from scattered, and pass the kernel each buffer
// together with those strides, or the caller's array with its own. The buffers belong to one call
// and are released before it returns, also when a later allocation fails. The macro at the end
// turns these templates into the C entries of one data group.
constexpr int64_t kMaxGather = 0x7fffffff;

// Returns the first failure found, so the order of the tests decides which code a caller sees when
// several arguments are wrong. All tests of one dimension come before those of the next.
inline int32_t direct_checks(int32_t dims, const void *x, const void *y, const void *z, const int32_t *xshape,
                             const int32_t *yshape, const int32_t *zshape, const int32_t *zstride,
                             const int32_t *start, const int32_t *dec, bool conv) {
  if (dims < 2 || dims > 7) return NUO_CC_BAD_DIMS;
  if (!x) return NUO_CC_NULL_X;
  if (!y) return NUO_CC_NULL_Y;
  if (!z) return NUO_CC_NULL_Z;
  for (int32_t d = 0; d < dims; ++d) {
    if (xshape[d] < 1) return NUO_CC_BAD_NX;
    if (yshape[d] < 1) return NUO_CC_BAD_NY;
    if (zshape[d] < 1) return NUO_CC_BAD_NZ;
    if (zstride[d] == 0) return NUO_CC_BAD_INCZ;
    // First and last valid output index along the dimension. With extents 3 for x and 5 for y,
    // correlation allows -2 to 4 and convolution 0 to 6, seven positions either way.
    const int64_t lo = conv ? 0 : 1 - int64_t(xshape[d]);
    const int64_t hi = conv ? int64_t(xshape[d]) + yshape[d] - 2 : int64_t(yshape[d]) - 1;
    if (start[d] < lo || start[d] > hi) return NUO_CC_BAD_START;
    if (dec[d] < 1) return NUO_CC_BAD_DECIMATION;
    // Tests the index of the last output, in 64 bits. With hi = 6, start 0 and decimation 2, four
    // outputs end at 6 and pass, while five would end at 8 and fail.
    if (int64_t(start[d]) + (int64_t(zshape[d]) - 1) * dec[d] > hi) return NUO_CC_BAD_DECIMATION;
  }
  return NUO_CC_OK;
}

// Exact whenever the result is at most kMaxGather: extents are at least 1, so no partial product
// exceeds the final one. The callers can therefore cast such a count back to an integer for the
// buffer size.
inline double count(int32_t dims, const int32_t *shape) {
  double p = 1;
  for (int32_t k = 0; k < dims; ++k) p *= double(shape[k]);
  return p;
}

// Natural strides (only meaningful when the count fits 32 bits) and whether
// the given strides differ from them in dimensions 1 and up.
inline bool scattered(int32_t dims, const int32_t *shape, const int32_t *stride, int32_t *natural) {
  // For extents 4, 5, 6 the natural strides are 1, 4, 20. Dimension 0 is left out of the
  // comparison, so a step other than 1 there does not by itself make an operand scattered.
  int64_t s = 1;
  bool scat = false;
  for (int32_t k = 0; k < dims; ++k) {
    natural[k] = int32_t(s);
    if (k > 0 && int64_t(stride[k]) != s) scat = true;
    s *= shape[k];
    if (s > kMaxGather) s = int64_t(kMaxGather) + 1;  // saturate: no 32-bit stride equals it
  }
  return scat;
}

template <class G>
int32_t direct_corr(int32_t dims, const typename G::E *x, const int32_t *xshape, const int32_t *xstride,
                    const typename G::E *y, const int32_t *yshape, const int32_t *ystride, typename G::E *z,
                    const int32_t *zshape, const int32_t *zstride, const int32_t *start, const int32_t *dec) {
  using E = typename G::E;
  int32_t st = direct_checks(dims, x, y, z, xshape, yshape, zshape, zstride, start, dec, false);
  if (st != NUO_CC_OK) return st;
  const double px = count(dims, xshape), py = count(dims, yshape), pz = count(dims, zshape);
  int32_t nx[7], ny[7];
  // An operand too large to gather is treated as not scattered and is read in place; this also
  // keeps nx and ny from being used after the strides saturate.
  const bool sx = scattered(dims, xshape, xstride, nx) && px <= double(kMaxGather);
  const bool sy = scattered(dims, yshape, ystride, ny) && py <= double(kMaxGather);
  // Gathers only if px * pz is at least 2 * py and py * pz is at least 2 * px. With px = 1000 and
  // py = 10, pz = 100 gives 1000 < 2000 and runs in place, while pz = 200 reaches 2000 and allows
  // the copies.
  if (2 * py > px * pz || 2 * px > py * pz || (!sx && !sy))
    return direct_kernel<G>(dims, x, xshape, xstride, y, yshape, ystride, z, zshape, zstride, start, dec);
  // A null pointer also marks an operand that was not copied; the kernel call and the cleanup rely
  // on it.
  E *bx = nullptr, *by = nullptr;
  if (sx) {
    bx = static_cast<E *>(nuo_serv_malloc(int64_t(px) * int64_t(sizeof(E)), 128));
    if (!bx) return NUO_CC_NO_WORK_MEMORY;
    nuo_cc_direct_pack(bx, x, dims, xshape, xstride, 0);
  }
  if (sy) {
    by = static_cast<E *>(nuo_serv_malloc(int64_t(py) * int64_t(sizeof(E)), 128));
    if (!by) {
      if (bx) nuo_serv_free(bx);
      return NUO_CC_NO_WORK_MEMORY;
    }
    nuo_cc_direct_pack(by, y, dims, yshape, ystride, 0);
  }
  // Array and strides must switch together: the buffer has the natural layout, the caller's array
  // its own.
  st = direct_kernel<G>(dims, bx ? bx : x, xshape, bx ? nx : xstride, by ? by : y, yshape, by ? ny : ystride, z,
                        zshape, zstride, start, dec);
  if (by) nuo_serv_free(by);
  if (bx) nuo_serv_free(bx);
  return st;
}

template <class G>
int32_t direct_conv(int32_t dims, const typename G::E *x, const int32_t *xshape, const int32_t *xstride,
                    const typename G::E *y, const int32_t *yshape, const int32_t *ystride, typename G::E *z,
                    const int32_t *zshape, const int32_t *zstride, const int32_t *start, const int32_t *dec) {
  using E = typename G::E;
  int32_t st = direct_checks(dims, x, y, z, xshape, yshape, zshape, zstride, start, dec, true);
  if (st != NUO_CC_OK) return st;
  const double px = count(dims, xshape), py = count(dims, yshape), pz = count(dims, zshape);
  // Convolution is commutative, so either operand can be the reversed one; taking the smaller
  // keeps the mandatory copy short.
  const bool swap = px > py;
  const E *a = swap ? y : x;
  const int32_t *ash = swap ? yshape : xshape, *ast = swap ? ystride : xstride;
  const E *b = swap ? x : y;
  const int32_t *bsh = swap ? xshape : yshape, *bst = swap ? xstride : ystride;
  const double pa = swap ? py : px, pb = swap ? px : py;
  if (pa > double(kMaxGather)) return NUO_CC_NO_WORK_MEMORY;  // the reversed copy cannot be addressed
  int32_t na[7], nb[7];
  // Called just for the natural strides in na; the result is ignored because this operand is
  // copied in any case.
  scattered(dims, ash, ast, na);
  const bool sb = scattered(dims, bsh, bst, nb) && pb <= double(kMaxGather);
  E *ba = static_cast<E *>(nuo_serv_malloc(int64_t(pa) * int64_t(sizeof(E)), 128));
  if (!ba) return NUO_CC_NO_WORK_MEMORY;
  nuo_cc_direct_pack(ba, a, dims, ash, ast, 1);
  int32_t st2[7];
  // Reversal maps index i to ash[d] - 1 - i, which shifts the outputs by the same amount. With
  // extents 3 and 5, convolution indices 0 to 6 become -2 to 4, the range of a correlation.
  for (int32_t d = 0; d < dims; ++d) st2[d] = start[d] - (ash[d] - 1);
  E *bb = nullptr;
  // The copy of the larger operand is optional and made if the work exceeds twice its size: with
  // pa = 4 and pz = 100, pb = 100 is gathered (400 > 200) and pb = 200 is not.
  if (sb && pa * pz > 2 * pb) {
    bb = static_cast<E *>(nuo_serv_malloc(int64_t(pb) * int64_t(sizeof(E)), 128));
    if (!bb) {
      nuo_serv_free(ba);
      return NUO_CC_NO_WORK_MEMORY;
    }
    nuo_cc_direct_pack(bb, b, dims, bsh, bst, 0);
  }
  st = direct_kernel<G>(dims, ba, ash, na, bb ? bb : b, bsh, bb ? nb : bst, z, zshape, zstride, st2, dec);
  if (bb) nuo_serv_free(bb);
  nuo_serv_free(ba);
  return st;
}

}  // namespace nuo::cc

// The kernel entry calls direct_kernel without direct_checks, unlike the other two. Uses of the
// macro stand at global scope, so G has to be a fully qualified group type.
#define NUO_CC_DIRECT_DEFINE(sfx, G)                                                                   \
  extern "C" int32_t nuo_cc_direct_kernel_##sfx(                                                       \
      int32_t dims, const G::E *x, const int32_t *xshape, const int32_t *xstride, const G::E *y,       \
      const int32_t *yshape, const int32_t *ystride, G::E *z, const int32_t *zshape,                   \
      const int32_t *zstride, const int32_t *start, const int32_t *decimation) {                       \
    return nuo::cc::direct_kernel<G>(dims, x, xshape, xstride, y, yshape, ystride, z, zshape, zstride, \
                                     start, decimation);                                               \
  }                                                                                                    \
  extern "C" int32_t nuo_cc_direct_corr_##sfx(                                                         \
      int32_t dims, const G::E *x, const int32_t *xshape, const int32_t *xstride, const G::E *y,       \
      const int32_t *yshape, const int32_t *ystride, G::E *z, const int32_t *zshape,                   \
      const int32_t *zstride, const int32_t *start, const int32_t *decimation) {                       \
    return nuo::cc::direct_corr<G>(dims, x, xshape, xstride, y, yshape, ystride, z, zshape, zstride,   \
                                   start, decimation);                                                 \
  }                                                                                                    \
  extern "C" int32_t nuo_cc_direct_conv_##sfx(                                                         \
      int32_t dims, const G::E *x, const int32_t *xshape, const int32_t *xstride, const G::E *y,       \
      const int32_t *yshape, const int32_t *ystride, G::E *z, const int32_t *zshape,                   \
      const int32_t *zstride, const int32_t *start, const int32_t *decimation) {                       \
    return nuo::cc::direct_conv<G>(dims, x, xshape, xstride, y, yshape, ystride, z, zshape, zstride,   \
                                   start, decimation);                                                 \
  }
