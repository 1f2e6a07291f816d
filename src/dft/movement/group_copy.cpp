// Transposing group copies: G neighbouring vectors of a strided layout to G
// contiguous buffered vectors and back, one unrolled instance per group size.
#include <cstdint>

#include "dft/movement/copy_core.h"
#include "dft/movement/movement.h"

using namespace nuo::dft::mv;

namespace {

// Complex groups: stride in units (U bytes each), items of 2 units.
template <int U, int G>
inline void cgather(const void *data, const int64_t *stride, const int64_t *m, void *buffer) {
  // A zero or negative line count returns before the buffer or the data is touched, so an empty
  // group is a no-op.
  if (*m <= 0) return;
  // The stride becomes bytes by U, not by the item size 2 * U, because it counts single reals. For
  // _c, a stride of 6 gives 24 bytes, three complex items; a caller holding a complex stride must
  // double it first, as paired_rows does.
  gather_trans<2 * U, G>(*m, static_cast<char *>(buffer), *m, static_cast<const char *>(data), *stride * U);
}
// Inverse of cgather. Counting in reals lets one complex item span two adjacent real rows: the
// real part lands in row 2k and the imaginary part in row 2k + 1, which is the layout paired_rows
// writes.
template <int U, int G>
inline void cscatter(void *data, const int64_t *stride, const int64_t *m, const void *buffer) {
  if (*m <= 0) return;
  // The pitch equals *m, so buffered vectors must lie back to back with no padding.
  scatter_trans<2 * U, G>(*m, static_cast<const char *>(buffer), *m, static_cast<char *>(data), *stride * U);
}
// Real groups: items of B bytes, stride in items, buffer pitch ld.
template <int B, int G>
inline void rgather(const void *data, const int64_t *stride, const int64_t *length, int64_t ld, void *buffer) {
  if (*length <= 0) return;
  // Unlike the complex groups, the pitch is separate from the length, so a vector can sit in a
  // longer slot. With 8 reals and ld = 10, vector 1 starts at item 10 and items 8 and 9 are
  // padding.
  gather_trans<B, G>(*length, static_cast<char *>(buffer), ld, static_cast<const char *>(data), *stride * B);
}
template <int B, int G>
inline void rscatter(void *data, const int64_t *stride, const int64_t *length, int64_t ld, const void *buffer) {
  if (*length <= 0) return;
  // Only the first *length items of each slot belong in the data; ld must match the pitch the
  // buffer was filled with.
  scatter_trans<B, G>(*length, static_cast<const char *>(buffer), ld, static_cast<char *>(data), *stride * B);
}

}  // namespace

extern "C" {

// P only forms the name, while U sets the real size in bytes, so the two must agree: 4 with c, 8
// with z.
#define NUO_CG(G, P, U)                                                                                     \
  void nuo_dft_tgather##G##_##P(const void *data, const int64_t *stride, const int64_t *m, void *buffer) {  \
    cgather<U, G>(data, stride, m, buffer);                                                                 \
  }                                                                                                         \
  void nuo_dft_tscatter##G##_##P(void *data, const int64_t *stride, const int64_t *m, const void *buffer) { \
    cscatter<U, G>(data, stride, m, buffer);                                                                \
  }
// Scatter-only form for widths whose gather side uses other routines, such as
// nuo_dft_gather2d_w4_z or a strided copy in paired_rows.
#define NUO_CS(G, P, U)                                                                                     \
  void nuo_dft_tscatter##G##_##P(void *data, const int64_t *stride, const int64_t *m, const void *buffer) { \
    cscatter<U, G>(data, stride, m, buffer);                                                                \
  }
// These instances must match the declarations in movement.h; a declared width without one fails at
// link time once it is called.
NUO_CG(16, c, 4)
NUO_CG(15, c, 4)
NUO_CG(14, c, 4)
NUO_CG(13, c, 4)
NUO_CG(12, c, 4)
NUO_CG(11, c, 4)
NUO_CG(10, c, 4)
NUO_CG(9, c, 4)
NUO_CG(8, c, 4)
NUO_CG(7, c, 4)
NUO_CG(6, c, 4)
NUO_CG(5, c, 4)
NUO_CG(4, c, 4)
NUO_CG(2, c, 4)
NUO_CS(1, c, 4)
NUO_CG(8, z, 8)
NUO_CG(7, z, 8)
NUO_CG(6, z, 8)
NUO_CG(5, z, 8)
NUO_CS(4, z, 8)
NUO_CS(2, z, 8)
NUO_CS(1, z, 8)
#undef NUO_CG
#undef NUO_CS

#define NUO_RG(G, P, B)                                                                                     \
  void nuo_dft_tgather##G##_##P(const void *data, const int64_t *stride, const int64_t *length, int64_t ld, \
                                void *buffer) {                                                             \
    rgather<B, G>(data, stride, length, ld, buffer);                                                        \
  }                                                                                                         \
  void nuo_dft_tscatter##G##_##P(void *data, const int64_t *stride, const int64_t *length, int64_t ld,      \
                                 const void *buffer) {                                                      \
    rscatter<B, G>(data, stride, length, ld, buffer);                                                       \
  }
NUO_RG(16, s, 4)
NUO_RG(15, s, 4)
NUO_RG(14, s, 4)
NUO_RG(13, s, 4)
NUO_RG(12, s, 4)
NUO_RG(11, s, 4)
NUO_RG(10, s, 4)
NUO_RG(9, s, 4)
NUO_RG(8, s, 4)
NUO_RG(7, s, 4)
NUO_RG(8, d, 8)
NUO_RG(7, d, 8)
NUO_RG(6, d, 8)
#undef NUO_RG

}  // extern "C"
