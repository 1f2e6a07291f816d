// Written by scripts/dftgen/codelets.py; do not edit.
// Complex single codelets of the lengths 1 to 8: counted, two-vector and
// contiguous forms, and their second names.
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "dft/codelets/codelet_c.h"

#define NUO_CODELET_INLINE static inline __attribute__((always_inline))

namespace {

// One 16-byte unit (element k of two adjacent vectors) or one 8-byte element
// in the lower lanes, the upper lanes zero; stores write the same width.
template <bool Two>
inline __m128 ld(const float *p) {
  if (Two) return _mm_loadu_ps(p);
  double d;
  std::memcpy(&d, p, 8);
  return _mm_castpd_ps(_mm_set_sd(d));
}
template <bool Two>
inline void st(float *p, __m128 v) {
  if (Two) {
    _mm_storeu_ps(p, v);
  } else {
    const double d = _mm_cvtsd_f64(_mm_castps_pd(v));
    std::memcpy(p, &d, 8);
  }
}

// 0 four-lane additions, 0 multiplications, 0 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_1(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  st<Two>(out + 2 * 0 * os, v0);
}

// 2 four-lane additions, 0 multiplications, 0 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_2(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = _mm_add_ps(v0, v1);
  const __m128 v3 = _mm_sub_ps(v0, v1);
  st<Two>(out + 2 * 0 * os, v2);
  st<Two>(out + 2 * 1 * os, v3);
}

// 6 four-lane additions, 2 multiplications, 1 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_fwd_3(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(-0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f, 0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = _mm_add_ps(v1, v2);
  const __m128 v4 = _mm_sub_ps(v1, v2);
  const __m128 v5 = _mm_shuffle_ps(v4, v4, 0xB1);
  const __m128 v6 = _mm_add_ps(v3, v0);
  const __m128 v7 = _mm_mul_ps(v3, k0);
  const __m128 v8 = _mm_mul_ps(v5, k1);
  const __m128 v9 = _mm_add_ps(v7, v0);
  const __m128 v10 = _mm_add_ps(v9, v8);
  const __m128 v11 = _mm_sub_ps(v9, v8);
  st<Two>(out + 2 * 0 * os, v6);
  st<Two>(out + 2 * 1 * os, v10);
  st<Two>(out + 2 * 2 * os, v11);
}

// 6 four-lane additions, 2 multiplications, 1 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_bwd_3(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(-0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f, 0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = _mm_add_ps(v1, v2);
  const __m128 v4 = _mm_sub_ps(v1, v2);
  const __m128 v5 = _mm_shuffle_ps(v4, v4, 0xB1);
  const __m128 v6 = _mm_add_ps(v3, v0);
  const __m128 v7 = _mm_mul_ps(v3, k0);
  const __m128 v8 = _mm_mul_ps(v5, k1);
  const __m128 v9 = _mm_add_ps(v7, v0);
  const __m128 v10 = _mm_sub_ps(v9, v8);
  const __m128 v11 = _mm_add_ps(v9, v8);
  st<Two>(out + 2 * 0 * os, v6);
  st<Two>(out + 2 * 1 * os, v10);
  st<Two>(out + 2 * 2 * os, v11);
}

// 8 four-lane additions, 0 multiplications, 1 exchanges, 1 masks.
template <bool Two>
NUO_CODELET_INLINE void body_fwd_4(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(-0x0.0p+0f, 0x0.0p+0f, -0x0.0p+0f, 0x0.0p+0f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = _mm_add_ps(v0, v2);
  const __m128 v5 = _mm_sub_ps(v0, v2);
  const __m128 v6 = _mm_add_ps(v1, v3);
  const __m128 v7 = _mm_sub_ps(v1, v3);
  const __m128 v8 = _mm_xor_ps(v7, k0);
  const __m128 v9 = _mm_shuffle_ps(v8, v8, 0xB1);
  const __m128 v10 = _mm_add_ps(v4, v6);
  const __m128 v11 = _mm_add_ps(v5, v9);
  const __m128 v12 = _mm_sub_ps(v4, v6);
  const __m128 v13 = _mm_sub_ps(v5, v9);
  st<Two>(out + 2 * 0 * os, v10);
  st<Two>(out + 2 * 1 * os, v11);
  st<Two>(out + 2 * 2 * os, v12);
  st<Two>(out + 2 * 3 * os, v13);
}

// 8 four-lane additions, 0 multiplications, 1 exchanges, 1 masks.
template <bool Two>
NUO_CODELET_INLINE void body_bwd_4(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(-0x0.0p+0f, 0x0.0p+0f, -0x0.0p+0f, 0x0.0p+0f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = _mm_add_ps(v0, v2);
  const __m128 v5 = _mm_sub_ps(v0, v2);
  const __m128 v6 = _mm_add_ps(v1, v3);
  const __m128 v7 = _mm_sub_ps(v1, v3);
  const __m128 v8 = _mm_xor_ps(v7, k0);
  const __m128 v9 = _mm_shuffle_ps(v8, v8, 0xB1);
  const __m128 v10 = _mm_add_ps(v4, v6);
  const __m128 v11 = _mm_sub_ps(v5, v9);
  const __m128 v12 = _mm_sub_ps(v4, v6);
  const __m128 v13 = _mm_add_ps(v5, v9);
  st<Two>(out + 2 * 0 * os, v10);
  st<Two>(out + 2 * 1 * os, v11);
  st<Two>(out + 2 * 2 * os, v12);
  st<Two>(out + 2 * 3 * os, v13);
}

// 16 four-lane additions, 8 multiplications, 2 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_fwd_5(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(0x1.3c6ef40000000p-2f, 0x1.3c6ef40000000p-2f, 0x1.3c6ef40000000p-2f, 0x1.3c6ef40000000p-2f);
  const __m128 k1 = _mm_setr_ps(0x1.e6f0e20000000p-1f, -0x1.e6f0e20000000p-1f, 0x1.e6f0e20000000p-1f, -0x1.e6f0e20000000p-1f);
  const __m128 k2 = _mm_setr_ps(-0x1.9e377a0000000p-1f, -0x1.9e377a0000000p-1f, -0x1.9e377a0000000p-1f, -0x1.9e377a0000000p-1f);
  const __m128 k3 = _mm_setr_ps(0x1.2cf2300000000p-1f, -0x1.2cf2300000000p-1f, 0x1.2cf2300000000p-1f, -0x1.2cf2300000000p-1f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = _mm_add_ps(v1, v4);
  const __m128 v6 = _mm_add_ps(v2, v3);
  const __m128 v7 = _mm_sub_ps(v1, v4);
  const __m128 v8 = _mm_sub_ps(v2, v3);
  const __m128 v9 = _mm_shuffle_ps(v7, v7, 0xB1);
  const __m128 v10 = _mm_shuffle_ps(v8, v8, 0xB1);
  const __m128 v11 = _mm_add_ps(v5, v6);
  const __m128 v12 = _mm_add_ps(v11, v0);
  const __m128 v13 = _mm_mul_ps(v5, k0);
  const __m128 v14 = _mm_mul_ps(v9, k1);
  const __m128 v15 = _mm_mul_ps(v6, k2);
  const __m128 v16 = _mm_add_ps(v13, v15);
  const __m128 v17 = _mm_mul_ps(v10, k3);
  const __m128 v18 = _mm_add_ps(v14, v17);
  const __m128 v19 = _mm_add_ps(v16, v0);
  const __m128 v20 = _mm_add_ps(v19, v18);
  const __m128 v21 = _mm_sub_ps(v19, v18);
  const __m128 v22 = _mm_mul_ps(v5, k2);
  const __m128 v23 = _mm_mul_ps(v9, k3);
  const __m128 v24 = _mm_mul_ps(v6, k0);
  const __m128 v25 = _mm_add_ps(v22, v24);
  const __m128 v26 = _mm_mul_ps(v10, k1);
  const __m128 v27 = _mm_sub_ps(v23, v26);
  const __m128 v28 = _mm_add_ps(v25, v0);
  const __m128 v29 = _mm_add_ps(v28, v27);
  const __m128 v30 = _mm_sub_ps(v28, v27);
  st<Two>(out + 2 * 0 * os, v12);
  st<Two>(out + 2 * 1 * os, v20);
  st<Two>(out + 2 * 2 * os, v29);
  st<Two>(out + 2 * 3 * os, v30);
  st<Two>(out + 2 * 4 * os, v21);
}

// 16 four-lane additions, 8 multiplications, 2 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_bwd_5(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(0x1.3c6ef40000000p-2f, 0x1.3c6ef40000000p-2f, 0x1.3c6ef40000000p-2f, 0x1.3c6ef40000000p-2f);
  const __m128 k1 = _mm_setr_ps(0x1.e6f0e20000000p-1f, -0x1.e6f0e20000000p-1f, 0x1.e6f0e20000000p-1f, -0x1.e6f0e20000000p-1f);
  const __m128 k2 = _mm_setr_ps(-0x1.9e377a0000000p-1f, -0x1.9e377a0000000p-1f, -0x1.9e377a0000000p-1f, -0x1.9e377a0000000p-1f);
  const __m128 k3 = _mm_setr_ps(0x1.2cf2300000000p-1f, -0x1.2cf2300000000p-1f, 0x1.2cf2300000000p-1f, -0x1.2cf2300000000p-1f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = _mm_add_ps(v1, v4);
  const __m128 v6 = _mm_add_ps(v2, v3);
  const __m128 v7 = _mm_sub_ps(v1, v4);
  const __m128 v8 = _mm_sub_ps(v2, v3);
  const __m128 v9 = _mm_shuffle_ps(v7, v7, 0xB1);
  const __m128 v10 = _mm_shuffle_ps(v8, v8, 0xB1);
  const __m128 v11 = _mm_add_ps(v5, v6);
  const __m128 v12 = _mm_add_ps(v11, v0);
  const __m128 v13 = _mm_mul_ps(v5, k0);
  const __m128 v14 = _mm_mul_ps(v9, k1);
  const __m128 v15 = _mm_mul_ps(v6, k2);
  const __m128 v16 = _mm_add_ps(v13, v15);
  const __m128 v17 = _mm_mul_ps(v10, k3);
  const __m128 v18 = _mm_add_ps(v14, v17);
  const __m128 v19 = _mm_add_ps(v16, v0);
  const __m128 v20 = _mm_sub_ps(v19, v18);
  const __m128 v21 = _mm_add_ps(v19, v18);
  const __m128 v22 = _mm_mul_ps(v5, k2);
  const __m128 v23 = _mm_mul_ps(v9, k3);
  const __m128 v24 = _mm_mul_ps(v6, k0);
  const __m128 v25 = _mm_add_ps(v22, v24);
  const __m128 v26 = _mm_mul_ps(v10, k1);
  const __m128 v27 = _mm_sub_ps(v23, v26);
  const __m128 v28 = _mm_add_ps(v25, v0);
  const __m128 v29 = _mm_sub_ps(v28, v27);
  const __m128 v30 = _mm_add_ps(v28, v27);
  st<Two>(out + 2 * 0 * os, v12);
  st<Two>(out + 2 * 1 * os, v20);
  st<Two>(out + 2 * 2 * os, v29);
  st<Two>(out + 2 * 3 * os, v30);
  st<Two>(out + 2 * 4 * os, v21);
}

// 18 four-lane additions, 4 multiplications, 2 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_fwd_6(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(-0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f, 0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = _mm_add_ps(v2, v4);
  const __m128 v7 = _mm_sub_ps(v2, v4);
  const __m128 v8 = _mm_shuffle_ps(v7, v7, 0xB1);
  const __m128 v9 = _mm_add_ps(v6, v0);
  const __m128 v10 = _mm_mul_ps(v6, k0);
  const __m128 v11 = _mm_mul_ps(v8, k1);
  const __m128 v12 = _mm_add_ps(v10, v0);
  const __m128 v13 = _mm_add_ps(v12, v11);
  const __m128 v14 = _mm_sub_ps(v12, v11);
  const __m128 v15 = _mm_add_ps(v5, v1);
  const __m128 v16 = _mm_sub_ps(v5, v1);
  const __m128 v17 = _mm_shuffle_ps(v16, v16, 0xB1);
  const __m128 v18 = _mm_add_ps(v15, v3);
  const __m128 v19 = _mm_mul_ps(v15, k0);
  const __m128 v20 = _mm_mul_ps(v17, k1);
  const __m128 v21 = _mm_add_ps(v19, v3);
  const __m128 v22 = _mm_add_ps(v21, v20);
  const __m128 v23 = _mm_sub_ps(v21, v20);
  const __m128 v24 = _mm_add_ps(v9, v18);
  const __m128 v25 = _mm_sub_ps(v9, v18);
  const __m128 v26 = _mm_add_ps(v13, v22);
  const __m128 v27 = _mm_sub_ps(v13, v22);
  const __m128 v28 = _mm_add_ps(v14, v23);
  const __m128 v29 = _mm_sub_ps(v14, v23);
  st<Two>(out + 2 * 0 * os, v24);
  st<Two>(out + 2 * 1 * os, v27);
  st<Two>(out + 2 * 2 * os, v28);
  st<Two>(out + 2 * 3 * os, v25);
  st<Two>(out + 2 * 4 * os, v26);
  st<Two>(out + 2 * 5 * os, v29);
}

// 18 four-lane additions, 4 multiplications, 2 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_bwd_6(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(-0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f, 0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = _mm_add_ps(v2, v4);
  const __m128 v7 = _mm_sub_ps(v2, v4);
  const __m128 v8 = _mm_shuffle_ps(v7, v7, 0xB1);
  const __m128 v9 = _mm_add_ps(v6, v0);
  const __m128 v10 = _mm_mul_ps(v6, k0);
  const __m128 v11 = _mm_mul_ps(v8, k1);
  const __m128 v12 = _mm_add_ps(v10, v0);
  const __m128 v13 = _mm_sub_ps(v12, v11);
  const __m128 v14 = _mm_add_ps(v12, v11);
  const __m128 v15 = _mm_add_ps(v5, v1);
  const __m128 v16 = _mm_sub_ps(v5, v1);
  const __m128 v17 = _mm_shuffle_ps(v16, v16, 0xB1);
  const __m128 v18 = _mm_add_ps(v15, v3);
  const __m128 v19 = _mm_mul_ps(v15, k0);
  const __m128 v20 = _mm_mul_ps(v17, k1);
  const __m128 v21 = _mm_add_ps(v19, v3);
  const __m128 v22 = _mm_sub_ps(v21, v20);
  const __m128 v23 = _mm_add_ps(v21, v20);
  const __m128 v24 = _mm_add_ps(v9, v18);
  const __m128 v25 = _mm_sub_ps(v9, v18);
  const __m128 v26 = _mm_add_ps(v13, v22);
  const __m128 v27 = _mm_sub_ps(v13, v22);
  const __m128 v28 = _mm_add_ps(v14, v23);
  const __m128 v29 = _mm_sub_ps(v14, v23);
  st<Two>(out + 2 * 0 * os, v24);
  st<Two>(out + 2 * 1 * os, v27);
  st<Two>(out + 2 * 2 * os, v28);
  st<Two>(out + 2 * 3 * os, v25);
  st<Two>(out + 2 * 4 * os, v26);
  st<Two>(out + 2 * 5 * os, v29);
}

// 30 four-lane additions, 18 multiplications, 3 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_fwd_7(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(0x1.3f3a0e0000000p-1f, 0x1.3f3a0e0000000p-1f, 0x1.3f3a0e0000000p-1f, 0x1.3f3a0e0000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.904c380000000p-1f, -0x1.904c380000000p-1f, 0x1.904c380000000p-1f, -0x1.904c380000000p-1f);
  const __m128 k2 = _mm_setr_ps(-0x1.c7b90e0000000p-3f, -0x1.c7b90e0000000p-3f, -0x1.c7b90e0000000p-3f, -0x1.c7b90e0000000p-3f);
  const __m128 k3 = _mm_setr_ps(0x1.f329c00000000p-1f, -0x1.f329c00000000p-1f, 0x1.f329c00000000p-1f, -0x1.f329c00000000p-1f);
  const __m128 k4 = _mm_setr_ps(-0x1.cd4bca0000000p-1f, -0x1.cd4bca0000000p-1f, -0x1.cd4bca0000000p-1f, -0x1.cd4bca0000000p-1f);
  const __m128 k5 = _mm_setr_ps(0x1.bc4c040000000p-2f, -0x1.bc4c040000000p-2f, 0x1.bc4c040000000p-2f, -0x1.bc4c040000000p-2f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = _mm_add_ps(v1, v6);
  const __m128 v8 = _mm_add_ps(v2, v5);
  const __m128 v9 = _mm_add_ps(v3, v4);
  const __m128 v10 = _mm_sub_ps(v1, v6);
  const __m128 v11 = _mm_sub_ps(v2, v5);
  const __m128 v12 = _mm_sub_ps(v3, v4);
  const __m128 v13 = _mm_shuffle_ps(v10, v10, 0xB1);
  const __m128 v14 = _mm_shuffle_ps(v11, v11, 0xB1);
  const __m128 v15 = _mm_shuffle_ps(v12, v12, 0xB1);
  const __m128 v16 = _mm_add_ps(v7, v8);
  const __m128 v17 = _mm_add_ps(v16, v9);
  const __m128 v18 = _mm_add_ps(v17, v0);
  const __m128 v19 = _mm_mul_ps(v7, k0);
  const __m128 v20 = _mm_mul_ps(v13, k1);
  const __m128 v21 = _mm_mul_ps(v8, k2);
  const __m128 v22 = _mm_add_ps(v19, v21);
  const __m128 v23 = _mm_mul_ps(v14, k3);
  const __m128 v24 = _mm_add_ps(v20, v23);
  const __m128 v25 = _mm_mul_ps(v9, k4);
  const __m128 v26 = _mm_add_ps(v22, v25);
  const __m128 v27 = _mm_mul_ps(v15, k5);
  const __m128 v28 = _mm_add_ps(v24, v27);
  const __m128 v29 = _mm_add_ps(v26, v0);
  const __m128 v30 = _mm_add_ps(v29, v28);
  const __m128 v31 = _mm_sub_ps(v29, v28);
  const __m128 v32 = _mm_mul_ps(v7, k2);
  const __m128 v33 = _mm_mul_ps(v13, k3);
  const __m128 v34 = _mm_mul_ps(v8, k4);
  const __m128 v35 = _mm_add_ps(v32, v34);
  const __m128 v36 = _mm_mul_ps(v14, k5);
  const __m128 v37 = _mm_sub_ps(v33, v36);
  const __m128 v38 = _mm_mul_ps(v9, k0);
  const __m128 v39 = _mm_add_ps(v35, v38);
  const __m128 v40 = _mm_mul_ps(v15, k1);
  const __m128 v41 = _mm_sub_ps(v37, v40);
  const __m128 v42 = _mm_add_ps(v39, v0);
  const __m128 v43 = _mm_add_ps(v42, v41);
  const __m128 v44 = _mm_sub_ps(v42, v41);
  const __m128 v45 = _mm_mul_ps(v7, k4);
  const __m128 v46 = _mm_mul_ps(v13, k5);
  const __m128 v47 = _mm_mul_ps(v8, k0);
  const __m128 v48 = _mm_add_ps(v45, v47);
  const __m128 v49 = _mm_mul_ps(v14, k1);
  const __m128 v50 = _mm_sub_ps(v46, v49);
  const __m128 v51 = _mm_mul_ps(v9, k2);
  const __m128 v52 = _mm_add_ps(v48, v51);
  const __m128 v53 = _mm_mul_ps(v15, k3);
  const __m128 v54 = _mm_add_ps(v50, v53);
  const __m128 v55 = _mm_add_ps(v52, v0);
  const __m128 v56 = _mm_add_ps(v55, v54);
  const __m128 v57 = _mm_sub_ps(v55, v54);
  st<Two>(out + 2 * 0 * os, v18);
  st<Two>(out + 2 * 1 * os, v30);
  st<Two>(out + 2 * 2 * os, v43);
  st<Two>(out + 2 * 3 * os, v56);
  st<Two>(out + 2 * 4 * os, v57);
  st<Two>(out + 2 * 5 * os, v44);
  st<Two>(out + 2 * 6 * os, v31);
}

// 30 four-lane additions, 18 multiplications, 3 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_bwd_7(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(0x1.3f3a0e0000000p-1f, 0x1.3f3a0e0000000p-1f, 0x1.3f3a0e0000000p-1f, 0x1.3f3a0e0000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.904c380000000p-1f, -0x1.904c380000000p-1f, 0x1.904c380000000p-1f, -0x1.904c380000000p-1f);
  const __m128 k2 = _mm_setr_ps(-0x1.c7b90e0000000p-3f, -0x1.c7b90e0000000p-3f, -0x1.c7b90e0000000p-3f, -0x1.c7b90e0000000p-3f);
  const __m128 k3 = _mm_setr_ps(0x1.f329c00000000p-1f, -0x1.f329c00000000p-1f, 0x1.f329c00000000p-1f, -0x1.f329c00000000p-1f);
  const __m128 k4 = _mm_setr_ps(-0x1.cd4bca0000000p-1f, -0x1.cd4bca0000000p-1f, -0x1.cd4bca0000000p-1f, -0x1.cd4bca0000000p-1f);
  const __m128 k5 = _mm_setr_ps(0x1.bc4c040000000p-2f, -0x1.bc4c040000000p-2f, 0x1.bc4c040000000p-2f, -0x1.bc4c040000000p-2f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = _mm_add_ps(v1, v6);
  const __m128 v8 = _mm_add_ps(v2, v5);
  const __m128 v9 = _mm_add_ps(v3, v4);
  const __m128 v10 = _mm_sub_ps(v1, v6);
  const __m128 v11 = _mm_sub_ps(v2, v5);
  const __m128 v12 = _mm_sub_ps(v3, v4);
  const __m128 v13 = _mm_shuffle_ps(v10, v10, 0xB1);
  const __m128 v14 = _mm_shuffle_ps(v11, v11, 0xB1);
  const __m128 v15 = _mm_shuffle_ps(v12, v12, 0xB1);
  const __m128 v16 = _mm_add_ps(v7, v8);
  const __m128 v17 = _mm_add_ps(v16, v9);
  const __m128 v18 = _mm_add_ps(v17, v0);
  const __m128 v19 = _mm_mul_ps(v7, k0);
  const __m128 v20 = _mm_mul_ps(v13, k1);
  const __m128 v21 = _mm_mul_ps(v8, k2);
  const __m128 v22 = _mm_add_ps(v19, v21);
  const __m128 v23 = _mm_mul_ps(v14, k3);
  const __m128 v24 = _mm_add_ps(v20, v23);
  const __m128 v25 = _mm_mul_ps(v9, k4);
  const __m128 v26 = _mm_add_ps(v22, v25);
  const __m128 v27 = _mm_mul_ps(v15, k5);
  const __m128 v28 = _mm_add_ps(v24, v27);
  const __m128 v29 = _mm_add_ps(v26, v0);
  const __m128 v30 = _mm_sub_ps(v29, v28);
  const __m128 v31 = _mm_add_ps(v29, v28);
  const __m128 v32 = _mm_mul_ps(v7, k2);
  const __m128 v33 = _mm_mul_ps(v13, k3);
  const __m128 v34 = _mm_mul_ps(v8, k4);
  const __m128 v35 = _mm_add_ps(v32, v34);
  const __m128 v36 = _mm_mul_ps(v14, k5);
  const __m128 v37 = _mm_sub_ps(v33, v36);
  const __m128 v38 = _mm_mul_ps(v9, k0);
  const __m128 v39 = _mm_add_ps(v35, v38);
  const __m128 v40 = _mm_mul_ps(v15, k1);
  const __m128 v41 = _mm_sub_ps(v37, v40);
  const __m128 v42 = _mm_add_ps(v39, v0);
  const __m128 v43 = _mm_sub_ps(v42, v41);
  const __m128 v44 = _mm_add_ps(v42, v41);
  const __m128 v45 = _mm_mul_ps(v7, k4);
  const __m128 v46 = _mm_mul_ps(v13, k5);
  const __m128 v47 = _mm_mul_ps(v8, k0);
  const __m128 v48 = _mm_add_ps(v45, v47);
  const __m128 v49 = _mm_mul_ps(v14, k1);
  const __m128 v50 = _mm_sub_ps(v46, v49);
  const __m128 v51 = _mm_mul_ps(v9, k2);
  const __m128 v52 = _mm_add_ps(v48, v51);
  const __m128 v53 = _mm_mul_ps(v15, k3);
  const __m128 v54 = _mm_add_ps(v50, v53);
  const __m128 v55 = _mm_add_ps(v52, v0);
  const __m128 v56 = _mm_sub_ps(v55, v54);
  const __m128 v57 = _mm_add_ps(v55, v54);
  st<Two>(out + 2 * 0 * os, v18);
  st<Two>(out + 2 * 1 * os, v30);
  st<Two>(out + 2 * 2 * os, v43);
  st<Two>(out + 2 * 3 * os, v56);
  st<Two>(out + 2 * 4 * os, v57);
  st<Two>(out + 2 * 5 * os, v44);
  st<Two>(out + 2 * 6 * os, v31);
}

// 26 four-lane additions, 2 multiplications, 3 exchanges, 3 masks.
template <bool Two>
NUO_CODELET_INLINE void body_fwd_8(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(-0x0.0p+0f, 0x0.0p+0f, -0x0.0p+0f, 0x0.0p+0f);
  const __m128 k1 = _mm_setr_ps(0x1.6a09e60000000p-1f, 0x1.6a09e60000000p-1f, 0x1.6a09e60000000p-1f, 0x1.6a09e60000000p-1f);
  const __m128 k2 = _mm_setr_ps(0x0.0p+0f, -0x0.0p+0f, 0x0.0p+0f, -0x0.0p+0f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = ld<Two>(in + 2 * 7 * is);
  const __m128 v8 = _mm_add_ps(v0, v4);
  const __m128 v9 = _mm_add_ps(v1, v5);
  const __m128 v10 = _mm_add_ps(v2, v6);
  const __m128 v11 = _mm_add_ps(v3, v7);
  const __m128 v12 = _mm_sub_ps(v0, v4);
  const __m128 v13 = _mm_sub_ps(v1, v5);
  const __m128 v14 = _mm_sub_ps(v2, v6);
  const __m128 v15 = _mm_sub_ps(v3, v7);
  const __m128 v16 = _mm_add_ps(v8, v10);
  const __m128 v17 = _mm_sub_ps(v8, v10);
  const __m128 v18 = _mm_add_ps(v9, v11);
  const __m128 v19 = _mm_sub_ps(v9, v11);
  const __m128 v20 = _mm_xor_ps(v19, k0);
  const __m128 v21 = _mm_shuffle_ps(v20, v20, 0xB1);
  const __m128 v22 = _mm_add_ps(v16, v18);
  const __m128 v23 = _mm_add_ps(v17, v21);
  const __m128 v24 = _mm_sub_ps(v16, v18);
  const __m128 v25 = _mm_sub_ps(v17, v21);
  const __m128 v26 = _mm_mul_ps(v13, k1);
  const __m128 v27 = _mm_mul_ps(v15, k1);
  const __m128 v28 = _mm_sub_ps(v26, v27);
  const __m128 v29 = _mm_add_ps(v26, v27);
  const __m128 v30 = _mm_add_ps(v12, v28);
  const __m128 v31 = _mm_sub_ps(v12, v28);
  const __m128 v32 = _mm_add_ps(v14, v29);
  const __m128 v33 = _mm_xor_ps(v32, k0);
  const __m128 v34 = _mm_shuffle_ps(v33, v33, 0xB1);
  const __m128 v35 = _mm_sub_ps(v14, v29);
  const __m128 v36 = _mm_xor_ps(v35, k2);
  const __m128 v37 = _mm_shuffle_ps(v36, v36, 0xB1);
  const __m128 v38 = _mm_add_ps(v30, v34);
  const __m128 v39 = _mm_sub_ps(v30, v34);
  const __m128 v40 = _mm_add_ps(v31, v37);
  const __m128 v41 = _mm_sub_ps(v31, v37);
  st<Two>(out + 2 * 0 * os, v22);
  st<Two>(out + 2 * 1 * os, v38);
  st<Two>(out + 2 * 2 * os, v23);
  st<Two>(out + 2 * 3 * os, v40);
  st<Two>(out + 2 * 4 * os, v24);
  st<Two>(out + 2 * 5 * os, v41);
  st<Two>(out + 2 * 6 * os, v25);
  st<Two>(out + 2 * 7 * os, v39);
}

// 26 four-lane additions, 2 multiplications, 3 exchanges, 3 masks.
template <bool Two>
NUO_CODELET_INLINE void body_bwd_8(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(-0x0.0p+0f, 0x0.0p+0f, -0x0.0p+0f, 0x0.0p+0f);
  const __m128 k1 = _mm_setr_ps(0x1.6a09e60000000p-1f, 0x1.6a09e60000000p-1f, 0x1.6a09e60000000p-1f, 0x1.6a09e60000000p-1f);
  const __m128 k2 = _mm_setr_ps(0x0.0p+0f, -0x0.0p+0f, 0x0.0p+0f, -0x0.0p+0f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = ld<Two>(in + 2 * 7 * is);
  const __m128 v8 = _mm_add_ps(v0, v4);
  const __m128 v9 = _mm_add_ps(v1, v5);
  const __m128 v10 = _mm_add_ps(v2, v6);
  const __m128 v11 = _mm_add_ps(v3, v7);
  const __m128 v12 = _mm_sub_ps(v0, v4);
  const __m128 v13 = _mm_sub_ps(v1, v5);
  const __m128 v14 = _mm_sub_ps(v2, v6);
  const __m128 v15 = _mm_sub_ps(v3, v7);
  const __m128 v16 = _mm_add_ps(v8, v10);
  const __m128 v17 = _mm_sub_ps(v8, v10);
  const __m128 v18 = _mm_add_ps(v9, v11);
  const __m128 v19 = _mm_sub_ps(v9, v11);
  const __m128 v20 = _mm_xor_ps(v19, k0);
  const __m128 v21 = _mm_shuffle_ps(v20, v20, 0xB1);
  const __m128 v22 = _mm_add_ps(v16, v18);
  const __m128 v23 = _mm_sub_ps(v17, v21);
  const __m128 v24 = _mm_sub_ps(v16, v18);
  const __m128 v25 = _mm_add_ps(v17, v21);
  const __m128 v26 = _mm_mul_ps(v13, k1);
  const __m128 v27 = _mm_mul_ps(v15, k1);
  const __m128 v28 = _mm_sub_ps(v26, v27);
  const __m128 v29 = _mm_add_ps(v26, v27);
  const __m128 v30 = _mm_add_ps(v12, v28);
  const __m128 v31 = _mm_sub_ps(v12, v28);
  const __m128 v32 = _mm_add_ps(v14, v29);
  const __m128 v33 = _mm_xor_ps(v32, k2);
  const __m128 v34 = _mm_shuffle_ps(v33, v33, 0xB1);
  const __m128 v35 = _mm_sub_ps(v14, v29);
  const __m128 v36 = _mm_xor_ps(v35, k0);
  const __m128 v37 = _mm_shuffle_ps(v36, v36, 0xB1);
  const __m128 v38 = _mm_add_ps(v30, v34);
  const __m128 v39 = _mm_sub_ps(v30, v34);
  const __m128 v40 = _mm_add_ps(v31, v37);
  const __m128 v41 = _mm_sub_ps(v31, v37);
  st<Two>(out + 2 * 0 * os, v22);
  st<Two>(out + 2 * 1 * os, v38);
  st<Two>(out + 2 * 2 * os, v23);
  st<Two>(out + 2 * 3 * os, v40);
  st<Two>(out + 2 * 4 * os, v24);
  st<Two>(out + 2 * 5 * os, v41);
  st<Two>(out + 2 * 6 * os, v25);
  st<Two>(out + 2 * 7 * os, v39);
}

}  // namespace

extern "C" {

// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_1(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_1<true>(in, is, out, os);
  else if (count == 1)
    body_1<false>(in, is, out, os);
}
void nuo_dft_cpair_1_s(const float *in, int64_t is, float *out, int64_t os) { body_1<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_1(const float *in, float *out) { body_1<false>(in, 1, out, 1); }
void nuo_dft_ccol_1_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_1")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_2(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_2<true>(in, is, out, os);
  else if (count == 1)
    body_2<false>(in, is, out, os);
}
void nuo_dft_codelet_c_2(const float *in, int64_t is, float *out, int64_t os) { body_2<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_2(const float *in, float *out) { body_2<false>(in, 1, out, 1); }
void nuo_dft_ccol_2_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_2")));
void nuo_dft_cpair_2_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_2")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_fwd_3(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_fwd_3<true>(in, is, out, os);
  else if (count == 1)
    body_fwd_3<false>(in, is, out, os);
}
void nuo_dft_codelet_c_fwd_3(const float *in, int64_t is, float *out, int64_t os) { body_fwd_3<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_fwd_3(const float *in, float *out) { body_fwd_3<false>(in, 1, out, 1); }
void nuo_dft_ccol_fwd3_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_fwd_3")));
void nuo_dft_cpair_fwd3_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_fwd_3")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_bwd_3(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_bwd_3<true>(in, is, out, os);
  else if (count == 1)
    body_bwd_3<false>(in, is, out, os);
}
void nuo_dft_codelet_c_bwd_3(const float *in, int64_t is, float *out, int64_t os) { body_bwd_3<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_bwd_3(const float *in, float *out) { body_bwd_3<false>(in, 1, out, 1); }
void nuo_dft_ccol_bwd3_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_bwd_3")));
void nuo_dft_cpair_bwd3_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_bwd_3")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_fwd_4(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_fwd_4<true>(in, is, out, os);
  else if (count == 1)
    body_fwd_4<false>(in, is, out, os);
}
void nuo_dft_codelet_c_fwd_4(const float *in, int64_t is, float *out, int64_t os) { body_fwd_4<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_fwd_4(const float *in, float *out) { body_fwd_4<false>(in, 1, out, 1); }
void nuo_dft_ccol_fwd4_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_fwd_4")));
void nuo_dft_cpair_fwd4_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_fwd_4")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_bwd_4(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_bwd_4<true>(in, is, out, os);
  else if (count == 1)
    body_bwd_4<false>(in, is, out, os);
}
void nuo_dft_codelet_c_bwd_4(const float *in, int64_t is, float *out, int64_t os) { body_bwd_4<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_bwd_4(const float *in, float *out) { body_bwd_4<false>(in, 1, out, 1); }
void nuo_dft_ccol_bwd4_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_bwd_4")));
void nuo_dft_cpair_bwd4_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_bwd_4")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_fwd_5(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_fwd_5<true>(in, is, out, os);
  else if (count == 1)
    body_fwd_5<false>(in, is, out, os);
}
void nuo_dft_codelet_c_fwd_5(const float *in, int64_t is, float *out, int64_t os) { body_fwd_5<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_fwd_5(const float *in, float *out) { body_fwd_5<false>(in, 1, out, 1); }
void nuo_dft_ccol_fwd5_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_fwd_5")));
void nuo_dft_cpair_fwd5_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_fwd_5")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_bwd_5(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_bwd_5<true>(in, is, out, os);
  else if (count == 1)
    body_bwd_5<false>(in, is, out, os);
}
void nuo_dft_codelet_c_bwd_5(const float *in, int64_t is, float *out, int64_t os) { body_bwd_5<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_bwd_5(const float *in, float *out) { body_bwd_5<false>(in, 1, out, 1); }
void nuo_dft_ccol_bwd5_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_bwd_5")));
void nuo_dft_cpair_bwd5_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_bwd_5")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_fwd_6(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_fwd_6<true>(in, is, out, os);
  else if (count == 1)
    body_fwd_6<false>(in, is, out, os);
}
void nuo_dft_codelet_c_fwd_6(const float *in, int64_t is, float *out, int64_t os) { body_fwd_6<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_fwd_6(const float *in, float *out) { body_fwd_6<false>(in, 1, out, 1); }
void nuo_dft_ccol_fwd6_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_fwd_6")));
void nuo_dft_cpair_fwd6_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_fwd_6")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_bwd_6(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_bwd_6<true>(in, is, out, os);
  else if (count == 1)
    body_bwd_6<false>(in, is, out, os);
}
void nuo_dft_codelet_c_bwd_6(const float *in, int64_t is, float *out, int64_t os) { body_bwd_6<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_bwd_6(const float *in, float *out) { body_bwd_6<false>(in, 1, out, 1); }
void nuo_dft_ccol_bwd6_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_bwd_6")));
void nuo_dft_cpair_bwd6_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_bwd_6")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_fwd_7(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_fwd_7<true>(in, is, out, os);
  else if (count == 1)
    body_fwd_7<false>(in, is, out, os);
}
void nuo_dft_codelet_c_fwd_7(const float *in, int64_t is, float *out, int64_t os) { body_fwd_7<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_fwd_7(const float *in, float *out) { body_fwd_7<false>(in, 1, out, 1); }
void nuo_dft_ccol_fwd7_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_fwd_7")));
void nuo_dft_cpair_fwd7_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_fwd_7")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_bwd_7(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_bwd_7<true>(in, is, out, os);
  else if (count == 1)
    body_bwd_7<false>(in, is, out, os);
}
void nuo_dft_codelet_c_bwd_7(const float *in, int64_t is, float *out, int64_t os) { body_bwd_7<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_bwd_7(const float *in, float *out) { body_bwd_7<false>(in, 1, out, 1); }
void nuo_dft_ccol_bwd7_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_bwd_7")));
void nuo_dft_cpair_bwd7_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_bwd_7")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_fwd_8(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_fwd_8<true>(in, is, out, os);
  else if (count == 1)
    body_fwd_8<false>(in, is, out, os);
}
void nuo_dft_codelet_c_fwd_8(const float *in, int64_t is, float *out, int64_t os) { body_fwd_8<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_fwd_8(const float *in, float *out) { body_fwd_8<false>(in, 1, out, 1); }
void nuo_dft_ccol_fwd8_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_fwd_8")));
void nuo_dft_cpair_fwd8_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_fwd_8")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_bwd_8(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_bwd_8<true>(in, is, out, os);
  else if (count == 1)
    body_bwd_8<false>(in, is, out, os);
}
void nuo_dft_codelet_c_bwd_8(const float *in, int64_t is, float *out, int64_t os) { body_bwd_8<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_bwd_8(const float *in, float *out) { body_bwd_8<false>(in, 1, out, 1); }
void nuo_dft_ccol_bwd8_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_bwd_8")));
void nuo_dft_cpair_bwd8_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_bwd_8")));

}  // extern "C"
