// Operand packing for later multiplies: alpha*op(X) stored once as a plain
// column-major matrix (op(A): m x k, op(B): k x n) with the caller's leading
// dimension, so that later multiplies take it with "N" and no alpha; and the
// size query for a buffer that holds it.
//
// The plain kernel walks destination columns in groups of four, then two,
// then one; rows in blocks of 8 (double) or 16 (single), then the remainders.
// The transposing kernel moves register tiles in cache blocks and finishes the
// edges element by element. Every stored value is the one product alpha*x, so
// the order fixes no bits.
#include <emmintrin.h>
#include <xmmintrin.h>

#include "blas/level3/gemm/gemm_util.h"
#include "blas/level3/gemm/gemm_variants.h"

using namespace nuo::gemm;

namespace {

// Transposing store of alpha*src: destination (i, j) = alpha * src[j + i*ld].
// Square register tiles (2x2 doubles, 4x4 floats) are read as rows of the
// source and written as rows of the destination, walked in cache blocks of
// kBlock x kBlock so that both sides stay in the first-level cache. Covers
// rows 0 .. R-1 and columns 0 .. C-1 rounded down to the tile width and returns
// R; the caller finishes the rest.
constexpr int64_t kBlock = 32;

inline void tile(const double *s, int64_t ld, __m128d va, double *d, int64_t ldd) {
  const __m128d r0 = _mm_loadu_pd(s), r1 = _mm_loadu_pd(s + ld);
  _mm_storeu_pd(d, _mm_mul_pd(va, _mm_unpacklo_pd(r0, r1)));
  _mm_storeu_pd(d + ldd, _mm_mul_pd(va, _mm_unpackhi_pd(r0, r1)));
}
inline void tile(const float *s, int64_t ld, __m128 va, float *d, int64_t ldd) {
  __m128 r0 = _mm_loadu_ps(s), r1 = _mm_loadu_ps(s + ld), r2 = _mm_loadu_ps(s + 2 * ld),
         r3 = _mm_loadu_ps(s + 3 * ld);
  _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
  _mm_storeu_ps(d, _mm_mul_ps(va, r0));
  _mm_storeu_ps(d + ldd, _mm_mul_ps(va, r1));
  _mm_storeu_ps(d + 2 * ldd, _mm_mul_ps(va, r2));
  _mm_storeu_ps(d + 3 * ldd, _mm_mul_ps(va, r3));
}

template <class T>
int64_t transpose_tiles(int64_t rows, int64_t cols, const T *src, int64_t ld, T alpha, T *dest,
                        int64_t ldd) {
  constexpr int64_t W = 16 / sizeof(T);
  const int64_t R = rows / W * W, C = cols / W * W;
  if (R == 0 || C == 0) return 0;
  for (int64_t jb = 0; jb < C; jb += kBlock) {
    const int64_t je = jb + kBlock < C ? jb + kBlock : C;
    for (int64_t ib = 0; ib < R; ib += kBlock) {
      const int64_t ie = ib + kBlock < R ? ib + kBlock : R;
      for (int64_t j = jb; j < je; j += W)
        for (int64_t i = ib; i < ie; i += W) {
          if constexpr (sizeof(T) == 8)
            tile(src + j + i * ld, ld, _mm_set1_pd(alpha), dest + i + j * ldd, ldd);
          else
            tile(src + j + i * ld, ld, _mm_set1_ps(alpha), dest + i + j * ldd, ldd);
        }
    }
  }
  // Columns C .. cols-1 of the tiled rows.
  for (int64_t j = C; j < cols; ++j)
    for (int64_t i = 0; i < R; ++i) dest[i + j * ldd] = alpha * src[j + i * ld];
  return R;
}

template <class T, bool Trans>
void pack_kernel(int64_t rows, int64_t cols, const T *src, int64_t ld, T alpha, T *dest,
                 int64_t ldd) {
  constexpr int64_t RB = 16 / sizeof(T) * 4;  // 8 doubles, 16 floats
  auto at = [&](int64_t i, int64_t j) { return Trans ? src[j + i * ld] : src[i + j * ld]; };
  int64_t tiled_rows = 0;
  if constexpr (Trans) tiled_rows = transpose_tiles(rows, cols, src, ld, alpha, dest, ldd);
  int64_t j = 0;
  auto group = [&](int64_t j0, int w) {
    int64_t i = 0;
    if constexpr (Trans) {
      // Whole tiles went through the register transposes; the row remainder
      // below the last tile of this column group is done here.
      i = tiled_rows;
    } else {
      for (int q = 0; q < w; ++q) {
        const T *s = src + (j0 + q) * ld;
        T *d = dest + (j0 + q) * ldd;
        for (int64_t ii = 0; ii + RB <= rows; ii += RB)
          for (int64_t r = 0; r < RB; ++r) d[ii + r] = alpha * s[ii + r];
      }
      i = rows / RB * RB;
    }
    for (; i < rows; ++i)
      for (int q = 0; q < w; ++q) dest[i + (j0 + q) * ldd] = alpha * at(i, j0 + q);
  };
  for (; j + 4 <= cols; j += 4) group(j, 4);
  if (cols & 2) {
    group(j, 2);
    j += 2;
  }
  if (cols & 1) group(j, 1);
}

template <class T>
void pack_entry(const char *identifier, const char *trans, const nuo_int *m, const nuo_int *n,
                const nuo_int *k, const T *alpha, const T *src, const nuo_int *ld, T *dest,
                const nuo_int *ldd, void (*plain)(const nuo_int *, const nuo_int *, const T *,
                                                  const nuo_int *, const T *, T *, const nuo_int *),
                void (*transposing)(const nuo_int *, const nuo_int *, const T *, const nuo_int *,
                                    const T *, T *, const nuo_int *)) {
  const bool left = (*identifier & ~0x20) == 'A';
  const bool notrans = (*trans & ~0x20) == 'N';
  const nuo_int *rows = left ? m : k;
  const nuo_int *cols = left ? k : n;
  const nuo_int ldd_copy = *ldd;
  (notrans ? plain : transposing)(rows, cols, src, ld, alpha, dest, &ldd_copy);
}

template <int64_t Round, int64_t Pad, int64_t Elem>
int64_t pack_bytes(const char *identifier, const nuo_int *m, const nuo_int *n,
                   const nuo_int *k) {
  const int64_t x = (*identifier & ~0x20) == 'A' ? *m : *n;
  auto r = [](int64_t v) { return (v + Round - 1) & ~(Round - 1); };
  return (r(x) + Pad) * Elem * (r(*k) + Pad) + 4096 + 4194432;
}

}  // namespace

extern "C" {

#define NUO_OPPACK_KERNEL_DEF(name, T, trans)                                                 \
  void name(const nuo_int *rows, const nuo_int *cols, const T *src, const nuo_int *ld,       \
            const T *alpha, T *dest, const nuo_int *ldd) {                                   \
    pack_kernel<T, trans>(*rows, *cols, src, *ld, *alpha, dest, *ldd);                       \
  }
NUO_OPPACK_KERNEL_DEF(nuo_blas_dgemm_pack_n, double, false)
NUO_OPPACK_KERNEL_DEF(nuo_blas_dgemm_pack_t, double, true)
NUO_OPPACK_KERNEL_DEF(nuo_blas_sgemm_pack_n, float, false)
NUO_OPPACK_KERNEL_DEF(nuo_blas_sgemm_pack_t, float, true)
#undef NUO_OPPACK_KERNEL_DEF

void nuo_blas_dgemm_pack_internal(const char *identifier, const char *trans, const nuo_int *m,
                                  const nuo_int *n, const nuo_int *k, const double *alpha,
                                  const double *src, const nuo_int *ld, double *dest,
                                  const nuo_int *ldd) {
  pack_entry<double>(identifier, trans, m, n, k, alpha, src, ld, dest, ldd,
                     nuo_blas_dgemm_pack_n, nuo_blas_dgemm_pack_t);
}
void nuo_blas_sgemm_pack_internal(const char *identifier, const char *trans, const nuo_int *m,
                                  const nuo_int *n, const nuo_int *k, const float *alpha,
                                  const float *src, const nuo_int *ld, float *dest,
                                  const nuo_int *ldd) {
  pack_entry<float>(identifier, trans, m, n, k, alpha, src, ld, dest, ldd,
                    nuo_blas_sgemm_pack_n, nuo_blas_sgemm_pack_t);
}
int64_t nuo_blas_dgemm_pack_bytes_internal(const char *identifier, const nuo_int *m,
                                           const nuo_int *n, const nuo_int *k) {
  return pack_bytes<256, 64, 8>(identifier, m, n, k);
}
int64_t nuo_blas_sgemm_pack_bytes_internal(const char *identifier, const nuo_int *m,
                                           const nuo_int *n, const nuo_int *k) {
  return pack_bytes<512, 128, 4>(identifier, m, n, k);
}

}  // extern "C"
