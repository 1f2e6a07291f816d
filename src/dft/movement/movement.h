// Transform data movement: block gathers and scatters between strided layouts
// and contiguous work buffers, split-complex copies, strided copies and
// scalings, and transposing group copies. All sizes, steps and distances are
// signed 64-bit counts of items (never bytes) unless a routine says units.
// Copies move bit patterns only and do no arithmetic.
// Internal header: not installed.
#pragma once

#include <cstdint>

extern "C" {

// ---- Block gather and scatter ----------------------------------------------------
// gather:  dst[j*ld + i] = src[i*inc_i + j*inc_j]  for 0 <= i < m, 0 <= j < n
// scatter: dst[i*inc_i + j*inc_j] = src[j*ld + i]
// 8-byte items (complex single; the _plain pair also serves double reals).
void nuo_dft_gather2d_c(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc_i, int64_t inc_j);
void nuo_dft_scatter2d_c(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc_i, int64_t inc_j);
void nuo_dft_gather2d_c_plain(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc_i,
                              int64_t inc_j);
void nuo_dft_scatter2d_c_plain(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc_i,
                               int64_t inc_j);
// 16-byte items (complex double).
void nuo_dft_gather2d_z(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc_i, int64_t inc_j);
void nuo_dft_scatter2d_z(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc_i, int64_t inc_j);
// 4-byte items (single reals).
void nuo_dft_gather2d_s(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc_i, int64_t inc_j);
void nuo_dft_scatter2d_s(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc_i, int64_t inc_j);

// Fixed-width forms: exactly w adjacent columns, ld = m, inc_j = 1; any alignment.
// gather (src, &inc, &m, dst): dst[j*m + i] = src[i*inc + j]
// scatter (dst, &inc, &m, src): dst[i*inc + j] = src[j*m + i]
void nuo_dft_gather2d_w8_c(const void *src, const int64_t *inc, const int64_t *m, void *dst);
void nuo_dft_gather2d_w16_c(const void *src, const int64_t *inc, const int64_t *m, void *dst);
void nuo_dft_scatter2d_w8_c(void *dst, const int64_t *inc, const int64_t *m, const void *src);
void nuo_dft_scatter2d_w16_c(void *dst, const int64_t *inc, const int64_t *m, const void *src);
void nuo_dft_gather2d_w2_z(const void *src, const int64_t *inc, const int64_t *m, void *dst);
void nuo_dft_gather2d_w4_z(const void *src, const int64_t *inc, const int64_t *m, void *dst);
void nuo_dft_gather2d_w8_z(const void *src, const int64_t *inc, const int64_t *m, void *dst);
void nuo_dft_scatter2d_w4_z(void *dst, const int64_t *inc, const int64_t *m, const void *src);
void nuo_dft_scatter2d_w8_z(void *dst, const int64_t *inc, const int64_t *m, const void *src);

// ---- Split-complex gather and scatter ------------------------------------------------
// The block copies applied to a real array and an imaginary array with one layout.
void nuo_dft_split_gather_d(int64_t m, int64_t n, void *re_dst, void *im_dst, int64_t ld, const void *re_src,
                            const void *im_src, int64_t inc_i, int64_t inc_j);
void nuo_dft_split_scatter_d(int64_t m, int64_t n, const void *re_src, const void *im_src, int64_t ld, void *re_dst,
                             void *im_dst, int64_t inc_i, int64_t inc_j);
void nuo_dft_split_gather_s(int64_t m, int64_t n, void *re_dst, void *im_dst, int64_t ld, const void *re_src,
                            const void *im_src, int64_t inc_i, int64_t inc_j);
void nuo_dft_split_scatter_s(int64_t m, int64_t n, const void *re_src, const void *im_src, int64_t ld, void *re_dst,
                             void *im_dst, int64_t inc_i, int64_t inc_j);

// ---- Strided vector copy and scale ------------------------------------------------
// y[i*incy] = x[i*incx], i < n; nothing when n <= 0 or an increment is 0.
// Element i is at i*inc from the given address (no start adjustment).
void nuo_dft_copy_strided_s(const int64_t *n, const void *x, const int64_t *incx, void *y, const int64_t *incy);
void nuo_dft_copy_strided_c(const int64_t *n, const void *x, const int64_t *incx, void *y, const int64_t *incy);
void nuo_dft_copy_strided_z(const int64_t *n, const void *x, const int64_t *incx, void *y, const int64_t *incy);
// Both parts of the complex item x[i*incx] multiplied by alpha, i < n, ascending.
void nuo_dft_scale_strided_cs(const int64_t *n, const float *alpha, void *x, const int64_t *incx);
void nuo_dft_scale_strided_zd(const int64_t *n, const double *alpha, void *x, const int64_t *incx);

// ---- Transposing group copies of complex vectors ------------------------------------
// A group of G neighbouring complex items in each of m element lines `stride`
// units apart (units: floats for _c, doubles for _z); item k of line i is the
// pair of units at data + i*stride + 2k. Buffered vector k holds items
// k*m .. k*m + m - 1. Gathers: buffer[k*m + i] = item k of line i.
#define NUO_DFT_TGROUP_DECL(G, P)                                                                         \
  void nuo_dft_tgather##G##_##P(const void *data, const int64_t *stride, const int64_t *m, void *buffer); \
  void nuo_dft_tscatter##G##_##P(void *data, const int64_t *stride, const int64_t *m, const void *buffer);
#define NUO_DFT_TSCATTER_DECL(G, P) \
  void nuo_dft_tscatter##G##_##P(void *data, const int64_t *stride, const int64_t *m, const void *buffer);
#define NUO_DFT_TGATHER_DECL(G, P) \
  void nuo_dft_tgather##G##_##P(const void *data, const int64_t *stride, const int64_t *m, void *buffer);
NUO_DFT_TGROUP_DECL(16, c)
NUO_DFT_TGROUP_DECL(15, c)
NUO_DFT_TGROUP_DECL(14, c)
NUO_DFT_TGROUP_DECL(13, c)
NUO_DFT_TGROUP_DECL(12, c)
NUO_DFT_TGROUP_DECL(11, c)
NUO_DFT_TGROUP_DECL(10, c)
NUO_DFT_TGROUP_DECL(9, c)
NUO_DFT_TGROUP_DECL(8, c)
NUO_DFT_TGROUP_DECL(7, c)
NUO_DFT_TGROUP_DECL(6, c)
NUO_DFT_TGROUP_DECL(5, c)
NUO_DFT_TGROUP_DECL(4, c)
NUO_DFT_TGROUP_DECL(2, c)
NUO_DFT_TSCATTER_DECL(1, c)
NUO_DFT_TGROUP_DECL(8, z)
NUO_DFT_TGROUP_DECL(7, z)
NUO_DFT_TGROUP_DECL(6, z)
NUO_DFT_TGROUP_DECL(5, z)
NUO_DFT_TSCATTER_DECL(4, z)
NUO_DFT_TSCATTER_DECL(2, z)
NUO_DFT_TSCATTER_DECL(1, z)
#undef NUO_DFT_TGROUP_DECL
#undef NUO_DFT_TSCATTER_DECL
#undef NUO_DFT_TGATHER_DECL

// ---- Transposing group copies of real vectors -----------------------------------
// G adjacent real vectors (items: floats for _s, doubles for _d), element k of
// vector j at data[k*stride + j]; buffered vector j starts at item j*ld.
// gather: buffer[j*ld + k] = data[k*stride + j]; scatter: the inverse.
#define NUO_DFT_RGROUP_DECL(G, P)                                                                           \
  void nuo_dft_tgather##G##_##P(const void *data, const int64_t *stride, const int64_t *length, int64_t ld, \
                                void *buffer);                                                              \
  void nuo_dft_tscatter##G##_##P(void *data, const int64_t *stride, const int64_t *length, int64_t ld,      \
                                 const void *buffer);
NUO_DFT_RGROUP_DECL(16, s)
NUO_DFT_RGROUP_DECL(15, s)
NUO_DFT_RGROUP_DECL(14, s)
NUO_DFT_RGROUP_DECL(13, s)
NUO_DFT_RGROUP_DECL(12, s)
NUO_DFT_RGROUP_DECL(11, s)
NUO_DFT_RGROUP_DECL(10, s)
NUO_DFT_RGROUP_DECL(9, s)
NUO_DFT_RGROUP_DECL(8, s)
NUO_DFT_RGROUP_DECL(7, s)
NUO_DFT_RGROUP_DECL(8, d)
NUO_DFT_RGROUP_DECL(7, d)
NUO_DFT_RGROUP_DECL(6, d)
#undef NUO_DFT_RGROUP_DECL

}  // extern "C"
