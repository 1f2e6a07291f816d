// Internal routines of the matrix copy and transposition family: the kernels
// behind the public entries of include/nuo/nuo_matcopy.h, and the threaded
// square transposition's block kernels. Internal header, not installed.
#pragma once

#include <cstdint>

#include "nuo/nuo_matcopy.h"

extern "C" {

// ---- In-place kernels: (n, alpha, AB) contiguous n x n; otherwise (lines,
// len, alpha, AB, lda, ldb). Element e of line l moves to l*ldb + e, or to
// e*ldb + l when transposing.
#define NUO_MC_IP_DECL(x, T)                                                                              \
  void nuo_matcopy_ip_scale_contig_##x(uint64_t n, T alpha, T *ab);                                        \
  void nuo_matcopy_ip_relayout_##x(uint64_t lines, uint64_t len, T alpha, T *ab, uint64_t lda, uint64_t ldb); \
  void nuo_matcopy_ip_cycles_##x(uint64_t lines, uint64_t len, T alpha, T *ab, uint64_t lda, uint64_t ldb);
NUO_MC_IP_DECL(c, nuo_complex8)
NUO_MC_IP_DECL(d, double)
NUO_MC_IP_DECL(s, float)
NUO_MC_IP_DECL(z, nuo_complex16)
#undef NUO_MC_IP_DECL

#define NUO_MC_IP_CONJ_DECL(x, T)                                                                                  \
  void nuo_matcopy_ip_conj_contig_##x(uint64_t n, T alpha, T *ab);                                                 \
  void nuo_matcopy_ip_conjtrans_contig_##x(uint64_t n, T alpha, T *ab);                                            \
  void nuo_matcopy_ip_relayout_conj_##x(uint64_t lines, uint64_t len, T alpha, T *ab, uint64_t lda, uint64_t ldb); \
  void nuo_matcopy_ip_cycles_conj_##x(uint64_t lines, uint64_t len, T alpha, T *ab, uint64_t lda, uint64_t ldb);
NUO_MC_IP_CONJ_DECL(c, nuo_complex8)
NUO_MC_IP_CONJ_DECL(z, nuo_complex16)
#undef NUO_MC_IP_CONJ_DECL

// ---- Square in-place transposition AB := alpha * AB^T (n x n, lines ld apart).
void nuo_matcopy_square_c(uint64_t n, nuo_complex8 alpha, nuo_complex8 *ab, uint64_t ld);
void nuo_matcopy_square_d(uint64_t n, double alpha, double *ab, uint64_t ld);
void nuo_matcopy_square_s(uint64_t n, float alpha, float *ab, uint64_t ld);
void nuo_matcopy_square_z(uint64_t n, nuo_complex16 alpha, nuo_complex16 *ab, uint64_t ld);
// Serial tiled transposition by element size (always 0), its core on the
// leading size s, and the 4-byte double tile pair.
int32_t nuo_transpose_tiles_4(void *ab, uint64_t n, uint64_t ld);
int32_t nuo_transpose_tiles_8(void *ab, uint64_t n, uint64_t ld);
int32_t nuo_transpose_tiles_16(void *ab, uint64_t n, uint64_t ld);
void nuo_transpose_tiles_core_4(void *ab, uint64_t s, uint64_t ld);
void nuo_transpose_tiles_core_8(void *ab, uint64_t s, uint64_t ld);
void nuo_transpose_tiles_core_16(void *ab, uint64_t s, uint64_t ld);
void nuo_transpose_two_pairs_4(void *lower1, void *upper1, void *lower2, void *upper2, uint64_t ld);

// Block kernels of the threaded square transposition: thread ithr of nthr
// transposes its blocks of the leading part (whole 64-byte tiles).
typedef void (*nuo_transpose_block_kernel)(uint64_t n, void *ab, uint64_t ld, int32_t ithr, int32_t nthr);
void nuo_transpose_block_kernel_c(uint64_t n, void *ab, uint64_t ld, int32_t ithr, int32_t nthr);
void nuo_transpose_block_kernel_d(uint64_t n, void *ab, uint64_t ld, int32_t ithr, int32_t nthr);
void nuo_transpose_block_kernel_s(uint64_t n, void *ab, uint64_t ld, int32_t ithr, int32_t nthr);
void nuo_transpose_block_kernel_z(uint64_t n, void *ab, uint64_t ld, int32_t ithr, int32_t nthr);

// ---- Out-of-place kernels (m lines of n elements; element j of line i at
// A[i*lda + j*stridea]; B[i*ldb + j*strideb], or B[j*ldb + i*strideb] when
// transposing).
#define NUO_MC_OOP_DECL(x, T)                                                                                  \
  void nuo_matcopy_oop_copy_##x(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda, uint64_t stridea, \
                                T *b, uint64_t ldb, uint64_t strideb);                                         \
  void nuo_matcopy_oop_trans_##x(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda, uint64_t stridea, \
                                 T *b, uint64_t ldb, uint64_t strideb);                                        \
  void nuo_matcopy_oop_trans_rec_##x(uint64_t m, uint64_t n, const T *a, uint64_t lda, uint64_t stridea, T *b, \
                                     uint64_t ldb, uint64_t strideb);                                          \
  void nuo_matcopy_oop_trans_rec_scaled_##x(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda,         \
                                            uint64_t stridea, T *b, uint64_t ldb, uint64_t strideb);
NUO_MC_OOP_DECL(c, nuo_complex8)
NUO_MC_OOP_DECL(d, double)
NUO_MC_OOP_DECL(s, float)
NUO_MC_OOP_DECL(z, nuo_complex16)
#undef NUO_MC_OOP_DECL
#define NUO_MC_OOP_CONJ_DECL(x, T)                                                                               \
  void nuo_matcopy_oop_conj_##x(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda, uint64_t stridea,    \
                                T *b, uint64_t ldb, uint64_t strideb);                                           \
  void nuo_matcopy_oop_conjtrans_##x(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda,                 \
                                     uint64_t stridea, T *b, uint64_t ldb, uint64_t strideb);                    \
  void nuo_matcopy_oop_conjtrans_rec_##x(uint64_t m, uint64_t n, const T *a, uint64_t lda, uint64_t stridea,    \
                                         T *b, uint64_t ldb, uint64_t strideb);                                  \
  void nuo_matcopy_oop_conjtrans_rec_scaled_##x(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda,      \
                                                uint64_t stridea, T *b, uint64_t ldb, uint64_t strideb);
NUO_MC_OOP_CONJ_DECL(c, nuo_complex8)
NUO_MC_OOP_CONJ_DECL(z, nuo_complex16)
#undef NUO_MC_OOP_CONJ_DECL
void nuo_matcopy_oop_trans4_z(const nuo_complex16 *a, nuo_complex16 *b, uint64_t lda, uint64_t ldb, uint64_t m);

// The bounded byte copy of the contiguous alpha-equal-to-one copy: the service
// layer's bounded copy (nothing copied for a null pointer or count > capacity).
void nuo_matcopy_copy_bounded(void *dst, uint64_t capacity, const void *src, uint64_t count);

// ---- Scaled add kernels: C[i*ldc + j] := sx*x(i, j) + sy*y(i, j) over m
// lines of n elements; the two letters name how X and Y are read.
#define NUO_MC_ADD_DECL(name, x, T)                                                                              \
  void nuo_matadd_pair_##name##_##x(uint64_t m, uint64_t n, T sx, const T *xm, uint64_t ldx, T sy, const T *ym, \
                                    uint64_t ldy, T *c, uint64_t ldc);
#define NUO_MC_ADD_REAL(x, T) NUO_MC_ADD_DECL(nn, x, T) NUO_MC_ADD_DECL(nt, x, T) NUO_MC_ADD_DECL(tt, x, T)
#define NUO_MC_ADD_COMPLEX(x, T)                                                                         \
  NUO_MC_ADD_REAL(x, T)                                                                                  \
  NUO_MC_ADD_DECL(rn, x, T) NUO_MC_ADD_DECL(rr, x, T) NUO_MC_ADD_DECL(rt, x, T) NUO_MC_ADD_DECL(nc, x, T) \
  NUO_MC_ADD_DECL(rc, x, T) NUO_MC_ADD_DECL(tc, x, T) NUO_MC_ADD_DECL(cc, x, T)
NUO_MC_ADD_COMPLEX(c, nuo_complex8)
NUO_MC_ADD_REAL(d, double)
NUO_MC_ADD_REAL(s, float)
NUO_MC_ADD_COMPLEX(z, nuo_complex16)
#undef NUO_MC_ADD_COMPLEX
#undef NUO_MC_ADD_REAL
#undef NUO_MC_ADD_DECL
// C := sx*C + sy*Y^T in place (C is the non-transposed operand, ldc = ldx).
void nuo_matadd_pair_nt_inplace_c(uint64_t m, uint64_t n, nuo_complex8 sx, nuo_complex8 *c, uint64_t ldc,
                                  nuo_complex8 sy, const nuo_complex8 *y, uint64_t ldy);
void nuo_matadd_pair_nt_inplace_d(uint64_t m, uint64_t n, double sx, double *c, uint64_t ldc, double sy,
                                  const double *y, uint64_t ldy);
void nuo_matadd_pair_nt_inplace_s(uint64_t m, uint64_t n, float sx, float *c, uint64_t ldc, float sy,
                                  const float *y, uint64_t ldy);
void nuo_matadd_pair_nt_inplace_z(uint64_t m, uint64_t n, nuo_complex16 sx, nuo_complex16 *c, uint64_t ldc,
                                  nuo_complex16 sy, const nuo_complex16 *y, uint64_t ldy);

}  // extern "C"
