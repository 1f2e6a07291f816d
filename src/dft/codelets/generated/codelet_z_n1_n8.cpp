// Written by scripts/dftgen/codelets.py; do not edit.
// Complex double codelets of the lengths 1 to 8: strided and contiguous forms.
#include <emmintrin.h>

#include <cstdint>

#include "dft/codelets/codelet_z.h"

#define NUO_CODELET_INLINE static inline __attribute__((always_inline))

// 0 two-lane additions, 0 multiplications, 0 exchanges, 0 masks.
NUO_CODELET_INLINE void body_1(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  _mm_storeu_pd(out + 2 * 0 * os, v0);
}

// 2 two-lane additions, 0 multiplications, 0 exchanges, 0 masks.
NUO_CODELET_INLINE void body_2(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  _mm_storeu_pd(out + 2 * 0 * os, v2);
  _mm_storeu_pd(out + 2 * 1 * os, v3);
}

// 6 two-lane additions, 2 multiplications, 1 exchanges, 0 masks.
NUO_CODELET_INLINE void body_fwd_3(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d k0 = _mm_set_pd(-0x1.0000000000000p-1, -0x1.0000000000000p-1);
  const __m128d k1 = _mm_set_pd(-0x1.bb67ae8584caap-1, 0x1.bb67ae8584caap-1);
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_loadu_pd(in + 2 * 2 * is);
  const __m128d v3 = _mm_add_pd(v1, v2);
  const __m128d v4 = _mm_sub_pd(v1, v2);
  const __m128d v5 = _mm_shuffle_pd(v4, v4, 1);
  const __m128d v6 = _mm_add_pd(v3, v0);
  const __m128d v7 = _mm_mul_pd(v3, k0);
  const __m128d v8 = _mm_mul_pd(v5, k1);
  const __m128d v9 = _mm_add_pd(v7, v0);
  const __m128d v10 = _mm_add_pd(v9, v8);
  const __m128d v11 = _mm_sub_pd(v9, v8);
  _mm_storeu_pd(out + 2 * 0 * os, v6);
  _mm_storeu_pd(out + 2 * 1 * os, v10);
  _mm_storeu_pd(out + 2 * 2 * os, v11);
}

// 6 two-lane additions, 2 multiplications, 1 exchanges, 0 masks.
NUO_CODELET_INLINE void body_bwd_3(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d k0 = _mm_set_pd(-0x1.0000000000000p-1, -0x1.0000000000000p-1);
  const __m128d k1 = _mm_set_pd(-0x1.bb67ae8584caap-1, 0x1.bb67ae8584caap-1);
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_loadu_pd(in + 2 * 2 * is);
  const __m128d v3 = _mm_add_pd(v1, v2);
  const __m128d v4 = _mm_sub_pd(v1, v2);
  const __m128d v5 = _mm_shuffle_pd(v4, v4, 1);
  const __m128d v6 = _mm_add_pd(v3, v0);
  const __m128d v7 = _mm_mul_pd(v3, k0);
  const __m128d v8 = _mm_mul_pd(v5, k1);
  const __m128d v9 = _mm_add_pd(v7, v0);
  const __m128d v10 = _mm_sub_pd(v9, v8);
  const __m128d v11 = _mm_add_pd(v9, v8);
  _mm_storeu_pd(out + 2 * 0 * os, v6);
  _mm_storeu_pd(out + 2 * 1 * os, v10);
  _mm_storeu_pd(out + 2 * 2 * os, v11);
}

// 8 two-lane additions, 0 multiplications, 1 exchanges, 1 masks.
NUO_CODELET_INLINE void body_fwd_4(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d k0 = _mm_set_pd(0x0.0p+0, -0x0p+0);
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_loadu_pd(in + 2 * 2 * is);
  const __m128d v3 = _mm_loadu_pd(in + 2 * 3 * is);
  const __m128d v4 = _mm_add_pd(v0, v2);
  const __m128d v5 = _mm_sub_pd(v0, v2);
  const __m128d v6 = _mm_add_pd(v1, v3);
  const __m128d v7 = _mm_sub_pd(v1, v3);
  const __m128d v8 = _mm_xor_pd(v7, k0);
  const __m128d v9 = _mm_shuffle_pd(v8, v8, 1);
  const __m128d v10 = _mm_add_pd(v4, v6);
  const __m128d v11 = _mm_add_pd(v5, v9);
  const __m128d v12 = _mm_sub_pd(v4, v6);
  const __m128d v13 = _mm_sub_pd(v5, v9);
  _mm_storeu_pd(out + 2 * 0 * os, v10);
  _mm_storeu_pd(out + 2 * 1 * os, v11);
  _mm_storeu_pd(out + 2 * 2 * os, v12);
  _mm_storeu_pd(out + 2 * 3 * os, v13);
}

// 8 two-lane additions, 0 multiplications, 1 exchanges, 1 masks.
NUO_CODELET_INLINE void body_bwd_4(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d k0 = _mm_set_pd(0x0.0p+0, -0x0p+0);
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_loadu_pd(in + 2 * 2 * is);
  const __m128d v3 = _mm_loadu_pd(in + 2 * 3 * is);
  const __m128d v4 = _mm_add_pd(v0, v2);
  const __m128d v5 = _mm_sub_pd(v0, v2);
  const __m128d v6 = _mm_add_pd(v1, v3);
  const __m128d v7 = _mm_sub_pd(v1, v3);
  const __m128d v8 = _mm_xor_pd(v7, k0);
  const __m128d v9 = _mm_shuffle_pd(v8, v8, 1);
  const __m128d v10 = _mm_add_pd(v4, v6);
  const __m128d v11 = _mm_sub_pd(v5, v9);
  const __m128d v12 = _mm_sub_pd(v4, v6);
  const __m128d v13 = _mm_add_pd(v5, v9);
  _mm_storeu_pd(out + 2 * 0 * os, v10);
  _mm_storeu_pd(out + 2 * 1 * os, v11);
  _mm_storeu_pd(out + 2 * 2 * os, v12);
  _mm_storeu_pd(out + 2 * 3 * os, v13);
}

// 16 two-lane additions, 8 multiplications, 2 exchanges, 0 masks.
NUO_CODELET_INLINE void body_fwd_5(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d k0 = _mm_set_pd(0x1.3c6ef372fe950p-2, 0x1.3c6ef372fe950p-2);
  const __m128d k1 = _mm_set_pd(-0x1.e6f0e134454ffp-1, 0x1.e6f0e134454ffp-1);
  const __m128d k2 = _mm_set_pd(-0x1.9e3779b97f4a8p-1, -0x1.9e3779b97f4a8p-1);
  const __m128d k3 = _mm_set_pd(-0x1.2cf2304755a5ep-1, 0x1.2cf2304755a5ep-1);
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_loadu_pd(in + 2 * 2 * is);
  const __m128d v3 = _mm_loadu_pd(in + 2 * 3 * is);
  const __m128d v4 = _mm_loadu_pd(in + 2 * 4 * is);
  const __m128d v5 = _mm_add_pd(v1, v4);
  const __m128d v6 = _mm_add_pd(v2, v3);
  const __m128d v7 = _mm_sub_pd(v1, v4);
  const __m128d v8 = _mm_sub_pd(v2, v3);
  const __m128d v9 = _mm_shuffle_pd(v7, v7, 1);
  const __m128d v10 = _mm_shuffle_pd(v8, v8, 1);
  const __m128d v11 = _mm_add_pd(v5, v6);
  const __m128d v12 = _mm_add_pd(v11, v0);
  const __m128d v13 = _mm_mul_pd(v5, k0);
  const __m128d v14 = _mm_mul_pd(v9, k1);
  const __m128d v15 = _mm_mul_pd(v6, k2);
  const __m128d v16 = _mm_add_pd(v13, v15);
  const __m128d v17 = _mm_mul_pd(v10, k3);
  const __m128d v18 = _mm_add_pd(v14, v17);
  const __m128d v19 = _mm_add_pd(v16, v0);
  const __m128d v20 = _mm_add_pd(v19, v18);
  const __m128d v21 = _mm_sub_pd(v19, v18);
  const __m128d v22 = _mm_mul_pd(v5, k2);
  const __m128d v23 = _mm_mul_pd(v9, k3);
  const __m128d v24 = _mm_mul_pd(v6, k0);
  const __m128d v25 = _mm_add_pd(v22, v24);
  const __m128d v26 = _mm_mul_pd(v10, k1);
  const __m128d v27 = _mm_sub_pd(v23, v26);
  const __m128d v28 = _mm_add_pd(v25, v0);
  const __m128d v29 = _mm_add_pd(v28, v27);
  const __m128d v30 = _mm_sub_pd(v28, v27);
  _mm_storeu_pd(out + 2 * 0 * os, v12);
  _mm_storeu_pd(out + 2 * 1 * os, v20);
  _mm_storeu_pd(out + 2 * 2 * os, v29);
  _mm_storeu_pd(out + 2 * 3 * os, v30);
  _mm_storeu_pd(out + 2 * 4 * os, v21);
}

// 16 two-lane additions, 8 multiplications, 2 exchanges, 0 masks.
NUO_CODELET_INLINE void body_bwd_5(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d k0 = _mm_set_pd(0x1.3c6ef372fe950p-2, 0x1.3c6ef372fe950p-2);
  const __m128d k1 = _mm_set_pd(-0x1.e6f0e134454ffp-1, 0x1.e6f0e134454ffp-1);
  const __m128d k2 = _mm_set_pd(-0x1.9e3779b97f4a8p-1, -0x1.9e3779b97f4a8p-1);
  const __m128d k3 = _mm_set_pd(-0x1.2cf2304755a5ep-1, 0x1.2cf2304755a5ep-1);
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_loadu_pd(in + 2 * 2 * is);
  const __m128d v3 = _mm_loadu_pd(in + 2 * 3 * is);
  const __m128d v4 = _mm_loadu_pd(in + 2 * 4 * is);
  const __m128d v5 = _mm_add_pd(v1, v4);
  const __m128d v6 = _mm_add_pd(v2, v3);
  const __m128d v7 = _mm_sub_pd(v1, v4);
  const __m128d v8 = _mm_sub_pd(v2, v3);
  const __m128d v9 = _mm_shuffle_pd(v7, v7, 1);
  const __m128d v10 = _mm_shuffle_pd(v8, v8, 1);
  const __m128d v11 = _mm_add_pd(v5, v6);
  const __m128d v12 = _mm_add_pd(v11, v0);
  const __m128d v13 = _mm_mul_pd(v5, k0);
  const __m128d v14 = _mm_mul_pd(v9, k1);
  const __m128d v15 = _mm_mul_pd(v6, k2);
  const __m128d v16 = _mm_add_pd(v13, v15);
  const __m128d v17 = _mm_mul_pd(v10, k3);
  const __m128d v18 = _mm_add_pd(v14, v17);
  const __m128d v19 = _mm_add_pd(v16, v0);
  const __m128d v20 = _mm_sub_pd(v19, v18);
  const __m128d v21 = _mm_add_pd(v19, v18);
  const __m128d v22 = _mm_mul_pd(v5, k2);
  const __m128d v23 = _mm_mul_pd(v9, k3);
  const __m128d v24 = _mm_mul_pd(v6, k0);
  const __m128d v25 = _mm_add_pd(v22, v24);
  const __m128d v26 = _mm_mul_pd(v10, k1);
  const __m128d v27 = _mm_sub_pd(v23, v26);
  const __m128d v28 = _mm_add_pd(v25, v0);
  const __m128d v29 = _mm_sub_pd(v28, v27);
  const __m128d v30 = _mm_add_pd(v28, v27);
  _mm_storeu_pd(out + 2 * 0 * os, v12);
  _mm_storeu_pd(out + 2 * 1 * os, v20);
  _mm_storeu_pd(out + 2 * 2 * os, v29);
  _mm_storeu_pd(out + 2 * 3 * os, v30);
  _mm_storeu_pd(out + 2 * 4 * os, v21);
}

// 18 two-lane additions, 4 multiplications, 2 exchanges, 0 masks.
NUO_CODELET_INLINE void body_fwd_6(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d k0 = _mm_set_pd(-0x1.0000000000000p-1, -0x1.0000000000000p-1);
  const __m128d k1 = _mm_set_pd(-0x1.bb67ae8584caap-1, 0x1.bb67ae8584caap-1);
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_loadu_pd(in + 2 * 2 * is);
  const __m128d v3 = _mm_loadu_pd(in + 2 * 3 * is);
  const __m128d v4 = _mm_loadu_pd(in + 2 * 4 * is);
  const __m128d v5 = _mm_loadu_pd(in + 2 * 5 * is);
  const __m128d v6 = _mm_add_pd(v2, v4);
  const __m128d v7 = _mm_sub_pd(v2, v4);
  const __m128d v8 = _mm_shuffle_pd(v7, v7, 1);
  const __m128d v9 = _mm_add_pd(v6, v0);
  const __m128d v10 = _mm_mul_pd(v6, k0);
  const __m128d v11 = _mm_mul_pd(v8, k1);
  const __m128d v12 = _mm_add_pd(v10, v0);
  const __m128d v13 = _mm_add_pd(v12, v11);
  const __m128d v14 = _mm_sub_pd(v12, v11);
  const __m128d v15 = _mm_add_pd(v5, v1);
  const __m128d v16 = _mm_sub_pd(v5, v1);
  const __m128d v17 = _mm_shuffle_pd(v16, v16, 1);
  const __m128d v18 = _mm_add_pd(v15, v3);
  const __m128d v19 = _mm_mul_pd(v15, k0);
  const __m128d v20 = _mm_mul_pd(v17, k1);
  const __m128d v21 = _mm_add_pd(v19, v3);
  const __m128d v22 = _mm_add_pd(v21, v20);
  const __m128d v23 = _mm_sub_pd(v21, v20);
  const __m128d v24 = _mm_add_pd(v9, v18);
  const __m128d v25 = _mm_sub_pd(v9, v18);
  const __m128d v26 = _mm_add_pd(v13, v22);
  const __m128d v27 = _mm_sub_pd(v13, v22);
  const __m128d v28 = _mm_add_pd(v14, v23);
  const __m128d v29 = _mm_sub_pd(v14, v23);
  _mm_storeu_pd(out + 2 * 0 * os, v24);
  _mm_storeu_pd(out + 2 * 1 * os, v27);
  _mm_storeu_pd(out + 2 * 2 * os, v28);
  _mm_storeu_pd(out + 2 * 3 * os, v25);
  _mm_storeu_pd(out + 2 * 4 * os, v26);
  _mm_storeu_pd(out + 2 * 5 * os, v29);
}

// 18 two-lane additions, 4 multiplications, 2 exchanges, 0 masks.
NUO_CODELET_INLINE void body_bwd_6(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d k0 = _mm_set_pd(-0x1.0000000000000p-1, -0x1.0000000000000p-1);
  const __m128d k1 = _mm_set_pd(-0x1.bb67ae8584caap-1, 0x1.bb67ae8584caap-1);
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_loadu_pd(in + 2 * 2 * is);
  const __m128d v3 = _mm_loadu_pd(in + 2 * 3 * is);
  const __m128d v4 = _mm_loadu_pd(in + 2 * 4 * is);
  const __m128d v5 = _mm_loadu_pd(in + 2 * 5 * is);
  const __m128d v6 = _mm_add_pd(v2, v4);
  const __m128d v7 = _mm_sub_pd(v2, v4);
  const __m128d v8 = _mm_shuffle_pd(v7, v7, 1);
  const __m128d v9 = _mm_add_pd(v6, v0);
  const __m128d v10 = _mm_mul_pd(v6, k0);
  const __m128d v11 = _mm_mul_pd(v8, k1);
  const __m128d v12 = _mm_add_pd(v10, v0);
  const __m128d v13 = _mm_sub_pd(v12, v11);
  const __m128d v14 = _mm_add_pd(v12, v11);
  const __m128d v15 = _mm_add_pd(v5, v1);
  const __m128d v16 = _mm_sub_pd(v5, v1);
  const __m128d v17 = _mm_shuffle_pd(v16, v16, 1);
  const __m128d v18 = _mm_add_pd(v15, v3);
  const __m128d v19 = _mm_mul_pd(v15, k0);
  const __m128d v20 = _mm_mul_pd(v17, k1);
  const __m128d v21 = _mm_add_pd(v19, v3);
  const __m128d v22 = _mm_sub_pd(v21, v20);
  const __m128d v23 = _mm_add_pd(v21, v20);
  const __m128d v24 = _mm_add_pd(v9, v18);
  const __m128d v25 = _mm_sub_pd(v9, v18);
  const __m128d v26 = _mm_add_pd(v13, v22);
  const __m128d v27 = _mm_sub_pd(v13, v22);
  const __m128d v28 = _mm_add_pd(v14, v23);
  const __m128d v29 = _mm_sub_pd(v14, v23);
  _mm_storeu_pd(out + 2 * 0 * os, v24);
  _mm_storeu_pd(out + 2 * 1 * os, v27);
  _mm_storeu_pd(out + 2 * 2 * os, v28);
  _mm_storeu_pd(out + 2 * 3 * os, v25);
  _mm_storeu_pd(out + 2 * 4 * os, v26);
  _mm_storeu_pd(out + 2 * 5 * os, v29);
}

// 30 two-lane additions, 18 multiplications, 3 exchanges, 0 masks.
NUO_CODELET_INLINE void body_fwd_7(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d k0 = _mm_set_pd(0x1.3f3a0e28bedd1p-1, 0x1.3f3a0e28bedd1p-1);
  const __m128d k1 = _mm_set_pd(-0x1.904c37505de4bp-1, 0x1.904c37505de4bp-1);
  const __m128d k2 = _mm_set_pd(-0x1.c7b90e3024582p-3, -0x1.c7b90e3024582p-3);
  const __m128d k3 = _mm_set_pd(-0x1.f329c0558e969p-1, 0x1.f329c0558e969p-1);
  const __m128d k4 = _mm_set_pd(-0x1.cd4bca9cb5c71p-1, -0x1.cd4bca9cb5c71p-1);
  const __m128d k5 = _mm_set_pd(-0x1.bc4c04d71abc1p-2, 0x1.bc4c04d71abc1p-2);
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_loadu_pd(in + 2 * 2 * is);
  const __m128d v3 = _mm_loadu_pd(in + 2 * 3 * is);
  const __m128d v4 = _mm_loadu_pd(in + 2 * 4 * is);
  const __m128d v5 = _mm_loadu_pd(in + 2 * 5 * is);
  const __m128d v6 = _mm_loadu_pd(in + 2 * 6 * is);
  const __m128d v7 = _mm_add_pd(v1, v6);
  const __m128d v8 = _mm_add_pd(v2, v5);
  const __m128d v9 = _mm_add_pd(v3, v4);
  const __m128d v10 = _mm_sub_pd(v1, v6);
  const __m128d v11 = _mm_sub_pd(v2, v5);
  const __m128d v12 = _mm_sub_pd(v3, v4);
  const __m128d v13 = _mm_shuffle_pd(v10, v10, 1);
  const __m128d v14 = _mm_shuffle_pd(v11, v11, 1);
  const __m128d v15 = _mm_shuffle_pd(v12, v12, 1);
  const __m128d v16 = _mm_add_pd(v7, v8);
  const __m128d v17 = _mm_add_pd(v16, v9);
  const __m128d v18 = _mm_add_pd(v17, v0);
  const __m128d v19 = _mm_mul_pd(v7, k0);
  const __m128d v20 = _mm_mul_pd(v13, k1);
  const __m128d v21 = _mm_mul_pd(v8, k2);
  const __m128d v22 = _mm_add_pd(v19, v21);
  const __m128d v23 = _mm_mul_pd(v14, k3);
  const __m128d v24 = _mm_add_pd(v20, v23);
  const __m128d v25 = _mm_mul_pd(v9, k4);
  const __m128d v26 = _mm_add_pd(v22, v25);
  const __m128d v27 = _mm_mul_pd(v15, k5);
  const __m128d v28 = _mm_add_pd(v24, v27);
  const __m128d v29 = _mm_add_pd(v26, v0);
  const __m128d v30 = _mm_add_pd(v29, v28);
  const __m128d v31 = _mm_sub_pd(v29, v28);
  const __m128d v32 = _mm_mul_pd(v7, k2);
  const __m128d v33 = _mm_mul_pd(v13, k3);
  const __m128d v34 = _mm_mul_pd(v8, k4);
  const __m128d v35 = _mm_add_pd(v32, v34);
  const __m128d v36 = _mm_mul_pd(v14, k5);
  const __m128d v37 = _mm_sub_pd(v33, v36);
  const __m128d v38 = _mm_mul_pd(v9, k0);
  const __m128d v39 = _mm_add_pd(v35, v38);
  const __m128d v40 = _mm_mul_pd(v15, k1);
  const __m128d v41 = _mm_sub_pd(v37, v40);
  const __m128d v42 = _mm_add_pd(v39, v0);
  const __m128d v43 = _mm_add_pd(v42, v41);
  const __m128d v44 = _mm_sub_pd(v42, v41);
  const __m128d v45 = _mm_mul_pd(v7, k4);
  const __m128d v46 = _mm_mul_pd(v13, k5);
  const __m128d v47 = _mm_mul_pd(v8, k0);
  const __m128d v48 = _mm_add_pd(v45, v47);
  const __m128d v49 = _mm_mul_pd(v14, k1);
  const __m128d v50 = _mm_sub_pd(v46, v49);
  const __m128d v51 = _mm_mul_pd(v9, k2);
  const __m128d v52 = _mm_add_pd(v48, v51);
  const __m128d v53 = _mm_mul_pd(v15, k3);
  const __m128d v54 = _mm_add_pd(v50, v53);
  const __m128d v55 = _mm_add_pd(v52, v0);
  const __m128d v56 = _mm_add_pd(v55, v54);
  const __m128d v57 = _mm_sub_pd(v55, v54);
  _mm_storeu_pd(out + 2 * 0 * os, v18);
  _mm_storeu_pd(out + 2 * 1 * os, v30);
  _mm_storeu_pd(out + 2 * 2 * os, v43);
  _mm_storeu_pd(out + 2 * 3 * os, v56);
  _mm_storeu_pd(out + 2 * 4 * os, v57);
  _mm_storeu_pd(out + 2 * 5 * os, v44);
  _mm_storeu_pd(out + 2 * 6 * os, v31);
}

// 30 two-lane additions, 18 multiplications, 3 exchanges, 0 masks.
NUO_CODELET_INLINE void body_bwd_7(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d k0 = _mm_set_pd(0x1.3f3a0e28bedd1p-1, 0x1.3f3a0e28bedd1p-1);
  const __m128d k1 = _mm_set_pd(-0x1.904c37505de4bp-1, 0x1.904c37505de4bp-1);
  const __m128d k2 = _mm_set_pd(-0x1.c7b90e3024582p-3, -0x1.c7b90e3024582p-3);
  const __m128d k3 = _mm_set_pd(-0x1.f329c0558e969p-1, 0x1.f329c0558e969p-1);
  const __m128d k4 = _mm_set_pd(-0x1.cd4bca9cb5c71p-1, -0x1.cd4bca9cb5c71p-1);
  const __m128d k5 = _mm_set_pd(-0x1.bc4c04d71abc1p-2, 0x1.bc4c04d71abc1p-2);
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_loadu_pd(in + 2 * 2 * is);
  const __m128d v3 = _mm_loadu_pd(in + 2 * 3 * is);
  const __m128d v4 = _mm_loadu_pd(in + 2 * 4 * is);
  const __m128d v5 = _mm_loadu_pd(in + 2 * 5 * is);
  const __m128d v6 = _mm_loadu_pd(in + 2 * 6 * is);
  const __m128d v7 = _mm_add_pd(v1, v6);
  const __m128d v8 = _mm_add_pd(v2, v5);
  const __m128d v9 = _mm_add_pd(v3, v4);
  const __m128d v10 = _mm_sub_pd(v1, v6);
  const __m128d v11 = _mm_sub_pd(v2, v5);
  const __m128d v12 = _mm_sub_pd(v3, v4);
  const __m128d v13 = _mm_shuffle_pd(v10, v10, 1);
  const __m128d v14 = _mm_shuffle_pd(v11, v11, 1);
  const __m128d v15 = _mm_shuffle_pd(v12, v12, 1);
  const __m128d v16 = _mm_add_pd(v7, v8);
  const __m128d v17 = _mm_add_pd(v16, v9);
  const __m128d v18 = _mm_add_pd(v17, v0);
  const __m128d v19 = _mm_mul_pd(v7, k0);
  const __m128d v20 = _mm_mul_pd(v13, k1);
  const __m128d v21 = _mm_mul_pd(v8, k2);
  const __m128d v22 = _mm_add_pd(v19, v21);
  const __m128d v23 = _mm_mul_pd(v14, k3);
  const __m128d v24 = _mm_add_pd(v20, v23);
  const __m128d v25 = _mm_mul_pd(v9, k4);
  const __m128d v26 = _mm_add_pd(v22, v25);
  const __m128d v27 = _mm_mul_pd(v15, k5);
  const __m128d v28 = _mm_add_pd(v24, v27);
  const __m128d v29 = _mm_add_pd(v26, v0);
  const __m128d v30 = _mm_sub_pd(v29, v28);
  const __m128d v31 = _mm_add_pd(v29, v28);
  const __m128d v32 = _mm_mul_pd(v7, k2);
  const __m128d v33 = _mm_mul_pd(v13, k3);
  const __m128d v34 = _mm_mul_pd(v8, k4);
  const __m128d v35 = _mm_add_pd(v32, v34);
  const __m128d v36 = _mm_mul_pd(v14, k5);
  const __m128d v37 = _mm_sub_pd(v33, v36);
  const __m128d v38 = _mm_mul_pd(v9, k0);
  const __m128d v39 = _mm_add_pd(v35, v38);
  const __m128d v40 = _mm_mul_pd(v15, k1);
  const __m128d v41 = _mm_sub_pd(v37, v40);
  const __m128d v42 = _mm_add_pd(v39, v0);
  const __m128d v43 = _mm_sub_pd(v42, v41);
  const __m128d v44 = _mm_add_pd(v42, v41);
  const __m128d v45 = _mm_mul_pd(v7, k4);
  const __m128d v46 = _mm_mul_pd(v13, k5);
  const __m128d v47 = _mm_mul_pd(v8, k0);
  const __m128d v48 = _mm_add_pd(v45, v47);
  const __m128d v49 = _mm_mul_pd(v14, k1);
  const __m128d v50 = _mm_sub_pd(v46, v49);
  const __m128d v51 = _mm_mul_pd(v9, k2);
  const __m128d v52 = _mm_add_pd(v48, v51);
  const __m128d v53 = _mm_mul_pd(v15, k3);
  const __m128d v54 = _mm_add_pd(v50, v53);
  const __m128d v55 = _mm_add_pd(v52, v0);
  const __m128d v56 = _mm_sub_pd(v55, v54);
  const __m128d v57 = _mm_add_pd(v55, v54);
  _mm_storeu_pd(out + 2 * 0 * os, v18);
  _mm_storeu_pd(out + 2 * 1 * os, v30);
  _mm_storeu_pd(out + 2 * 2 * os, v43);
  _mm_storeu_pd(out + 2 * 3 * os, v56);
  _mm_storeu_pd(out + 2 * 4 * os, v57);
  _mm_storeu_pd(out + 2 * 5 * os, v44);
  _mm_storeu_pd(out + 2 * 6 * os, v31);
}

// 26 two-lane additions, 2 multiplications, 3 exchanges, 3 masks.
NUO_CODELET_INLINE void body_fwd_8(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d k0 = _mm_set_pd(0x0.0p+0, -0x0p+0);
  const __m128d k1 = _mm_set_pd(0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bcdp-1);
  const __m128d k2 = _mm_set_pd(-0x0p+0, 0x0.0p+0);
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_loadu_pd(in + 2 * 2 * is);
  const __m128d v3 = _mm_loadu_pd(in + 2 * 3 * is);
  const __m128d v4 = _mm_loadu_pd(in + 2 * 4 * is);
  const __m128d v5 = _mm_loadu_pd(in + 2 * 5 * is);
  const __m128d v6 = _mm_loadu_pd(in + 2 * 6 * is);
  const __m128d v7 = _mm_loadu_pd(in + 2 * 7 * is);
  const __m128d v8 = _mm_add_pd(v0, v4);
  const __m128d v9 = _mm_add_pd(v1, v5);
  const __m128d v10 = _mm_add_pd(v2, v6);
  const __m128d v11 = _mm_add_pd(v3, v7);
  const __m128d v12 = _mm_sub_pd(v0, v4);
  const __m128d v13 = _mm_sub_pd(v1, v5);
  const __m128d v14 = _mm_sub_pd(v2, v6);
  const __m128d v15 = _mm_sub_pd(v3, v7);
  const __m128d v16 = _mm_add_pd(v8, v10);
  const __m128d v17 = _mm_sub_pd(v8, v10);
  const __m128d v18 = _mm_add_pd(v9, v11);
  const __m128d v19 = _mm_sub_pd(v9, v11);
  const __m128d v20 = _mm_xor_pd(v19, k0);
  const __m128d v21 = _mm_shuffle_pd(v20, v20, 1);
  const __m128d v22 = _mm_add_pd(v16, v18);
  const __m128d v23 = _mm_add_pd(v17, v21);
  const __m128d v24 = _mm_sub_pd(v16, v18);
  const __m128d v25 = _mm_sub_pd(v17, v21);
  const __m128d v26 = _mm_mul_pd(v13, k1);
  const __m128d v27 = _mm_mul_pd(v15, k1);
  const __m128d v28 = _mm_sub_pd(v26, v27);
  const __m128d v29 = _mm_add_pd(v26, v27);
  const __m128d v30 = _mm_add_pd(v12, v28);
  const __m128d v31 = _mm_sub_pd(v12, v28);
  const __m128d v32 = _mm_add_pd(v14, v29);
  const __m128d v33 = _mm_xor_pd(v32, k0);
  const __m128d v34 = _mm_shuffle_pd(v33, v33, 1);
  const __m128d v35 = _mm_sub_pd(v14, v29);
  const __m128d v36 = _mm_xor_pd(v35, k2);
  const __m128d v37 = _mm_shuffle_pd(v36, v36, 1);
  const __m128d v38 = _mm_add_pd(v30, v34);
  const __m128d v39 = _mm_sub_pd(v30, v34);
  const __m128d v40 = _mm_add_pd(v31, v37);
  const __m128d v41 = _mm_sub_pd(v31, v37);
  _mm_storeu_pd(out + 2 * 0 * os, v22);
  _mm_storeu_pd(out + 2 * 1 * os, v38);
  _mm_storeu_pd(out + 2 * 2 * os, v23);
  _mm_storeu_pd(out + 2 * 3 * os, v40);
  _mm_storeu_pd(out + 2 * 4 * os, v24);
  _mm_storeu_pd(out + 2 * 5 * os, v41);
  _mm_storeu_pd(out + 2 * 6 * os, v25);
  _mm_storeu_pd(out + 2 * 7 * os, v39);
}

// 26 two-lane additions, 2 multiplications, 3 exchanges, 3 masks.
NUO_CODELET_INLINE void body_bwd_8(const double *in, int64_t is, double *out, int64_t os) {
  const __m128d k0 = _mm_set_pd(0x0.0p+0, -0x0p+0);
  const __m128d k1 = _mm_set_pd(0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bcdp-1);
  const __m128d k2 = _mm_set_pd(-0x0p+0, 0x0.0p+0);
  const __m128d v0 = _mm_loadu_pd(in + 2 * 0 * is);
  const __m128d v1 = _mm_loadu_pd(in + 2 * 1 * is);
  const __m128d v2 = _mm_loadu_pd(in + 2 * 2 * is);
  const __m128d v3 = _mm_loadu_pd(in + 2 * 3 * is);
  const __m128d v4 = _mm_loadu_pd(in + 2 * 4 * is);
  const __m128d v5 = _mm_loadu_pd(in + 2 * 5 * is);
  const __m128d v6 = _mm_loadu_pd(in + 2 * 6 * is);
  const __m128d v7 = _mm_loadu_pd(in + 2 * 7 * is);
  const __m128d v8 = _mm_add_pd(v0, v4);
  const __m128d v9 = _mm_add_pd(v1, v5);
  const __m128d v10 = _mm_add_pd(v2, v6);
  const __m128d v11 = _mm_add_pd(v3, v7);
  const __m128d v12 = _mm_sub_pd(v0, v4);
  const __m128d v13 = _mm_sub_pd(v1, v5);
  const __m128d v14 = _mm_sub_pd(v2, v6);
  const __m128d v15 = _mm_sub_pd(v3, v7);
  const __m128d v16 = _mm_add_pd(v8, v10);
  const __m128d v17 = _mm_sub_pd(v8, v10);
  const __m128d v18 = _mm_add_pd(v9, v11);
  const __m128d v19 = _mm_sub_pd(v9, v11);
  const __m128d v20 = _mm_xor_pd(v19, k0);
  const __m128d v21 = _mm_shuffle_pd(v20, v20, 1);
  const __m128d v22 = _mm_add_pd(v16, v18);
  const __m128d v23 = _mm_sub_pd(v17, v21);
  const __m128d v24 = _mm_sub_pd(v16, v18);
  const __m128d v25 = _mm_add_pd(v17, v21);
  const __m128d v26 = _mm_mul_pd(v13, k1);
  const __m128d v27 = _mm_mul_pd(v15, k1);
  const __m128d v28 = _mm_sub_pd(v26, v27);
  const __m128d v29 = _mm_add_pd(v26, v27);
  const __m128d v30 = _mm_add_pd(v12, v28);
  const __m128d v31 = _mm_sub_pd(v12, v28);
  const __m128d v32 = _mm_add_pd(v14, v29);
  const __m128d v33 = _mm_xor_pd(v32, k2);
  const __m128d v34 = _mm_shuffle_pd(v33, v33, 1);
  const __m128d v35 = _mm_sub_pd(v14, v29);
  const __m128d v36 = _mm_xor_pd(v35, k0);
  const __m128d v37 = _mm_shuffle_pd(v36, v36, 1);
  const __m128d v38 = _mm_add_pd(v30, v34);
  const __m128d v39 = _mm_sub_pd(v30, v34);
  const __m128d v40 = _mm_add_pd(v31, v37);
  const __m128d v41 = _mm_sub_pd(v31, v37);
  _mm_storeu_pd(out + 2 * 0 * os, v22);
  _mm_storeu_pd(out + 2 * 1 * os, v38);
  _mm_storeu_pd(out + 2 * 2 * os, v23);
  _mm_storeu_pd(out + 2 * 3 * os, v40);
  _mm_storeu_pd(out + 2 * 4 * os, v24);
  _mm_storeu_pd(out + 2 * 5 * os, v41);
  _mm_storeu_pd(out + 2 * 6 * os, v25);
  _mm_storeu_pd(out + 2 * 7 * os, v39);
}

extern "C" {

void nuo_dft_codelet_z_1(const double *in, int64_t is, double *out, int64_t os) {
  body_1(in, is, out, os);
}
void nuo_dft_codelet_z_unit_1(const double *in, double *out) { body_1(in, 1, out, 1); }
void nuo_dft_codelet_z_2(const double *in, int64_t is, double *out, int64_t os) {
  body_2(in, is, out, os);
}
void nuo_dft_codelet_z_unit_2(const double *in, double *out) { body_2(in, 1, out, 1); }
void nuo_dft_codelet_z_fwd_3(const double *in, int64_t is, double *out, int64_t os) {
  body_fwd_3(in, is, out, os);
}
void nuo_dft_codelet_z_unit_fwd_3(const double *in, double *out) { body_fwd_3(in, 1, out, 1); }
void nuo_dft_codelet_z_bwd_3(const double *in, int64_t is, double *out, int64_t os) {
  body_bwd_3(in, is, out, os);
}
void nuo_dft_codelet_z_unit_bwd_3(const double *in, double *out) { body_bwd_3(in, 1, out, 1); }
void nuo_dft_codelet_z_fwd_4(const double *in, int64_t is, double *out, int64_t os) {
  body_fwd_4(in, is, out, os);
}
void nuo_dft_codelet_z_unit_fwd_4(const double *in, double *out) { body_fwd_4(in, 1, out, 1); }
void nuo_dft_codelet_z_bwd_4(const double *in, int64_t is, double *out, int64_t os) {
  body_bwd_4(in, is, out, os);
}
void nuo_dft_codelet_z_unit_bwd_4(const double *in, double *out) { body_bwd_4(in, 1, out, 1); }
void nuo_dft_codelet_z_fwd_5(const double *in, int64_t is, double *out, int64_t os) {
  body_fwd_5(in, is, out, os);
}
void nuo_dft_codelet_z_unit_fwd_5(const double *in, double *out) { body_fwd_5(in, 1, out, 1); }
void nuo_dft_codelet_z_bwd_5(const double *in, int64_t is, double *out, int64_t os) {
  body_bwd_5(in, is, out, os);
}
void nuo_dft_codelet_z_unit_bwd_5(const double *in, double *out) { body_bwd_5(in, 1, out, 1); }
void nuo_dft_codelet_z_fwd_6(const double *in, int64_t is, double *out, int64_t os) {
  body_fwd_6(in, is, out, os);
}
void nuo_dft_codelet_z_unit_fwd_6(const double *in, double *out) { body_fwd_6(in, 1, out, 1); }
void nuo_dft_codelet_z_bwd_6(const double *in, int64_t is, double *out, int64_t os) {
  body_bwd_6(in, is, out, os);
}
void nuo_dft_codelet_z_unit_bwd_6(const double *in, double *out) { body_bwd_6(in, 1, out, 1); }
void nuo_dft_codelet_z_fwd_7(const double *in, int64_t is, double *out, int64_t os) {
  body_fwd_7(in, is, out, os);
}
void nuo_dft_codelet_z_unit_fwd_7(const double *in, double *out) { body_fwd_7(in, 1, out, 1); }
void nuo_dft_codelet_z_bwd_7(const double *in, int64_t is, double *out, int64_t os) {
  body_bwd_7(in, is, out, os);
}
void nuo_dft_codelet_z_unit_bwd_7(const double *in, double *out) { body_bwd_7(in, 1, out, 1); }
void nuo_dft_codelet_z_fwd_8(const double *in, int64_t is, double *out, int64_t os) {
  body_fwd_8(in, is, out, os);
}
void nuo_dft_codelet_z_unit_fwd_8(const double *in, double *out) { body_fwd_8(in, 1, out, 1); }
void nuo_dft_codelet_z_bwd_8(const double *in, int64_t is, double *out, int64_t os) {
  body_bwd_8(in, is, out, os);
}
void nuo_dft_codelet_z_unit_bwd_8(const double *in, double *out) { body_bwd_8(in, 1, out, 1); }

}  // extern "C"
