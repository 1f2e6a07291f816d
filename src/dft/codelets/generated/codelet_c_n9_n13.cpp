// Written by scripts/dftgen/codelets.py; do not edit.
// Complex single codelets of the lengths 9 to 13: counted, two-vector and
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

// 40 four-lane additions, 20 multiplications, 10 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_fwd_9(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(-0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f, 0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f);
  const __m128 k2 = _mm_setr_ps(0x1.8836fa0000000p-1f, 0x1.8836fa0000000p-1f, 0x1.8836fa0000000p-1f, 0x1.8836fa0000000p-1f);
  const __m128 k3 = _mm_setr_ps(0x1.491b760000000p-1f, -0x1.491b760000000p-1f, 0x1.491b760000000p-1f, -0x1.491b760000000p-1f);
  const __m128 k4 = _mm_setr_ps(0x1.63a1a80000000p-3f, 0x1.63a1a80000000p-3f, 0x1.63a1a80000000p-3f, 0x1.63a1a80000000p-3f);
  const __m128 k5 = _mm_setr_ps(0x1.f838b80000000p-1f, -0x1.f838b80000000p-1f, 0x1.f838b80000000p-1f, -0x1.f838b80000000p-1f);
  const __m128 k6 = _mm_setr_ps(-0x1.e11f640000000p-1f, -0x1.e11f640000000p-1f, -0x1.e11f640000000p-1f, -0x1.e11f640000000p-1f);
  const __m128 k7 = _mm_setr_ps(0x1.5e3a880000000p-2f, -0x1.5e3a880000000p-2f, 0x1.5e3a880000000p-2f, -0x1.5e3a880000000p-2f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = ld<Two>(in + 2 * 7 * is);
  const __m128 v8 = ld<Two>(in + 2 * 8 * is);
  const __m128 v9 = _mm_add_ps(v3, v6);
  const __m128 v10 = _mm_sub_ps(v3, v6);
  const __m128 v11 = _mm_shuffle_ps(v10, v10, 0xB1);
  const __m128 v12 = _mm_add_ps(v9, v0);
  const __m128 v13 = _mm_mul_ps(v9, k0);
  const __m128 v14 = _mm_mul_ps(v11, k1);
  const __m128 v15 = _mm_add_ps(v13, v0);
  const __m128 v16 = _mm_add_ps(v15, v14);
  const __m128 v17 = _mm_sub_ps(v15, v14);
  const __m128 v18 = _mm_add_ps(v4, v7);
  const __m128 v19 = _mm_sub_ps(v4, v7);
  const __m128 v20 = _mm_shuffle_ps(v19, v19, 0xB1);
  const __m128 v21 = _mm_add_ps(v18, v1);
  const __m128 v22 = _mm_mul_ps(v18, k0);
  const __m128 v23 = _mm_mul_ps(v20, k1);
  const __m128 v24 = _mm_add_ps(v22, v1);
  const __m128 v25 = _mm_add_ps(v24, v23);
  const __m128 v26 = _mm_sub_ps(v24, v23);
  const __m128 v27 = _mm_add_ps(v5, v8);
  const __m128 v28 = _mm_sub_ps(v5, v8);
  const __m128 v29 = _mm_shuffle_ps(v28, v28, 0xB1);
  const __m128 v30 = _mm_add_ps(v27, v2);
  const __m128 v31 = _mm_mul_ps(v27, k0);
  const __m128 v32 = _mm_mul_ps(v29, k1);
  const __m128 v33 = _mm_add_ps(v31, v2);
  const __m128 v34 = _mm_add_ps(v33, v32);
  const __m128 v35 = _mm_sub_ps(v33, v32);
  const __m128 v36 = _mm_add_ps(v21, v30);
  const __m128 v37 = _mm_sub_ps(v21, v30);
  const __m128 v38 = _mm_shuffle_ps(v37, v37, 0xB1);
  const __m128 v39 = _mm_add_ps(v36, v12);
  const __m128 v40 = _mm_mul_ps(v36, k0);
  const __m128 v41 = _mm_mul_ps(v38, k1);
  const __m128 v42 = _mm_add_ps(v40, v12);
  const __m128 v43 = _mm_add_ps(v42, v41);
  const __m128 v44 = _mm_sub_ps(v42, v41);
  const __m128 v45 = _mm_mul_ps(v25, k2);
  const __m128 v46 = _mm_shuffle_ps(v25, v25, 0xB1);
  const __m128 v47 = _mm_mul_ps(v46, k3);
  const __m128 v48 = _mm_add_ps(v45, v47);
  const __m128 v49 = _mm_mul_ps(v34, k4);
  const __m128 v50 = _mm_shuffle_ps(v34, v34, 0xB1);
  const __m128 v51 = _mm_mul_ps(v50, k5);
  const __m128 v52 = _mm_add_ps(v49, v51);
  const __m128 v53 = _mm_add_ps(v48, v52);
  const __m128 v54 = _mm_sub_ps(v48, v52);
  const __m128 v55 = _mm_shuffle_ps(v54, v54, 0xB1);
  const __m128 v56 = _mm_add_ps(v53, v16);
  const __m128 v57 = _mm_mul_ps(v53, k0);
  const __m128 v58 = _mm_mul_ps(v55, k1);
  const __m128 v59 = _mm_add_ps(v57, v16);
  const __m128 v60 = _mm_add_ps(v59, v58);
  const __m128 v61 = _mm_sub_ps(v59, v58);
  const __m128 v62 = _mm_mul_ps(v26, k4);
  const __m128 v63 = _mm_shuffle_ps(v26, v26, 0xB1);
  const __m128 v64 = _mm_mul_ps(v63, k5);
  const __m128 v65 = _mm_add_ps(v62, v64);
  const __m128 v66 = _mm_mul_ps(v35, k6);
  const __m128 v67 = _mm_shuffle_ps(v35, v35, 0xB1);
  const __m128 v68 = _mm_mul_ps(v67, k7);
  const __m128 v69 = _mm_add_ps(v66, v68);
  const __m128 v70 = _mm_add_ps(v65, v69);
  const __m128 v71 = _mm_sub_ps(v65, v69);
  const __m128 v72 = _mm_shuffle_ps(v71, v71, 0xB1);
  const __m128 v73 = _mm_add_ps(v70, v17);
  const __m128 v74 = _mm_mul_ps(v70, k0);
  const __m128 v75 = _mm_mul_ps(v72, k1);
  const __m128 v76 = _mm_add_ps(v74, v17);
  const __m128 v77 = _mm_add_ps(v76, v75);
  const __m128 v78 = _mm_sub_ps(v76, v75);
  st<Two>(out + 2 * 0 * os, v39);
  st<Two>(out + 2 * 1 * os, v56);
  st<Two>(out + 2 * 2 * os, v73);
  st<Two>(out + 2 * 3 * os, v43);
  st<Two>(out + 2 * 4 * os, v60);
  st<Two>(out + 2 * 5 * os, v77);
  st<Two>(out + 2 * 6 * os, v44);
  st<Two>(out + 2 * 7 * os, v61);
  st<Two>(out + 2 * 8 * os, v78);
}

// 40 four-lane additions, 20 multiplications, 10 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_bwd_9(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(-0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f, 0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f);
  const __m128 k2 = _mm_setr_ps(0x1.8836fa0000000p-1f, 0x1.8836fa0000000p-1f, 0x1.8836fa0000000p-1f, 0x1.8836fa0000000p-1f);
  const __m128 k3 = _mm_setr_ps(-0x1.491b760000000p-1f, 0x1.491b760000000p-1f, -0x1.491b760000000p-1f, 0x1.491b760000000p-1f);
  const __m128 k4 = _mm_setr_ps(0x1.63a1a80000000p-3f, 0x1.63a1a80000000p-3f, 0x1.63a1a80000000p-3f, 0x1.63a1a80000000p-3f);
  const __m128 k5 = _mm_setr_ps(-0x1.f838b80000000p-1f, 0x1.f838b80000000p-1f, -0x1.f838b80000000p-1f, 0x1.f838b80000000p-1f);
  const __m128 k6 = _mm_setr_ps(-0x1.e11f640000000p-1f, -0x1.e11f640000000p-1f, -0x1.e11f640000000p-1f, -0x1.e11f640000000p-1f);
  const __m128 k7 = _mm_setr_ps(-0x1.5e3a880000000p-2f, 0x1.5e3a880000000p-2f, -0x1.5e3a880000000p-2f, 0x1.5e3a880000000p-2f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = ld<Two>(in + 2 * 7 * is);
  const __m128 v8 = ld<Two>(in + 2 * 8 * is);
  const __m128 v9 = _mm_add_ps(v3, v6);
  const __m128 v10 = _mm_sub_ps(v3, v6);
  const __m128 v11 = _mm_shuffle_ps(v10, v10, 0xB1);
  const __m128 v12 = _mm_add_ps(v9, v0);
  const __m128 v13 = _mm_mul_ps(v9, k0);
  const __m128 v14 = _mm_mul_ps(v11, k1);
  const __m128 v15 = _mm_add_ps(v13, v0);
  const __m128 v16 = _mm_sub_ps(v15, v14);
  const __m128 v17 = _mm_add_ps(v15, v14);
  const __m128 v18 = _mm_add_ps(v4, v7);
  const __m128 v19 = _mm_sub_ps(v4, v7);
  const __m128 v20 = _mm_shuffle_ps(v19, v19, 0xB1);
  const __m128 v21 = _mm_add_ps(v18, v1);
  const __m128 v22 = _mm_mul_ps(v18, k0);
  const __m128 v23 = _mm_mul_ps(v20, k1);
  const __m128 v24 = _mm_add_ps(v22, v1);
  const __m128 v25 = _mm_sub_ps(v24, v23);
  const __m128 v26 = _mm_add_ps(v24, v23);
  const __m128 v27 = _mm_add_ps(v5, v8);
  const __m128 v28 = _mm_sub_ps(v5, v8);
  const __m128 v29 = _mm_shuffle_ps(v28, v28, 0xB1);
  const __m128 v30 = _mm_add_ps(v27, v2);
  const __m128 v31 = _mm_mul_ps(v27, k0);
  const __m128 v32 = _mm_mul_ps(v29, k1);
  const __m128 v33 = _mm_add_ps(v31, v2);
  const __m128 v34 = _mm_sub_ps(v33, v32);
  const __m128 v35 = _mm_add_ps(v33, v32);
  const __m128 v36 = _mm_add_ps(v21, v30);
  const __m128 v37 = _mm_sub_ps(v21, v30);
  const __m128 v38 = _mm_shuffle_ps(v37, v37, 0xB1);
  const __m128 v39 = _mm_add_ps(v36, v12);
  const __m128 v40 = _mm_mul_ps(v36, k0);
  const __m128 v41 = _mm_mul_ps(v38, k1);
  const __m128 v42 = _mm_add_ps(v40, v12);
  const __m128 v43 = _mm_sub_ps(v42, v41);
  const __m128 v44 = _mm_add_ps(v42, v41);
  const __m128 v45 = _mm_mul_ps(v25, k2);
  const __m128 v46 = _mm_shuffle_ps(v25, v25, 0xB1);
  const __m128 v47 = _mm_mul_ps(v46, k3);
  const __m128 v48 = _mm_add_ps(v45, v47);
  const __m128 v49 = _mm_mul_ps(v34, k4);
  const __m128 v50 = _mm_shuffle_ps(v34, v34, 0xB1);
  const __m128 v51 = _mm_mul_ps(v50, k5);
  const __m128 v52 = _mm_add_ps(v49, v51);
  const __m128 v53 = _mm_add_ps(v48, v52);
  const __m128 v54 = _mm_sub_ps(v48, v52);
  const __m128 v55 = _mm_shuffle_ps(v54, v54, 0xB1);
  const __m128 v56 = _mm_add_ps(v53, v16);
  const __m128 v57 = _mm_mul_ps(v53, k0);
  const __m128 v58 = _mm_mul_ps(v55, k1);
  const __m128 v59 = _mm_add_ps(v57, v16);
  const __m128 v60 = _mm_sub_ps(v59, v58);
  const __m128 v61 = _mm_add_ps(v59, v58);
  const __m128 v62 = _mm_mul_ps(v26, k4);
  const __m128 v63 = _mm_shuffle_ps(v26, v26, 0xB1);
  const __m128 v64 = _mm_mul_ps(v63, k5);
  const __m128 v65 = _mm_add_ps(v62, v64);
  const __m128 v66 = _mm_mul_ps(v35, k6);
  const __m128 v67 = _mm_shuffle_ps(v35, v35, 0xB1);
  const __m128 v68 = _mm_mul_ps(v67, k7);
  const __m128 v69 = _mm_add_ps(v66, v68);
  const __m128 v70 = _mm_add_ps(v65, v69);
  const __m128 v71 = _mm_sub_ps(v65, v69);
  const __m128 v72 = _mm_shuffle_ps(v71, v71, 0xB1);
  const __m128 v73 = _mm_add_ps(v70, v17);
  const __m128 v74 = _mm_mul_ps(v70, k0);
  const __m128 v75 = _mm_mul_ps(v72, k1);
  const __m128 v76 = _mm_add_ps(v74, v17);
  const __m128 v77 = _mm_sub_ps(v76, v75);
  const __m128 v78 = _mm_add_ps(v76, v75);
  st<Two>(out + 2 * 0 * os, v39);
  st<Two>(out + 2 * 1 * os, v56);
  st<Two>(out + 2 * 2 * os, v73);
  st<Two>(out + 2 * 3 * os, v43);
  st<Two>(out + 2 * 4 * os, v60);
  st<Two>(out + 2 * 5 * os, v77);
  st<Two>(out + 2 * 6 * os, v44);
  st<Two>(out + 2 * 7 * os, v61);
  st<Two>(out + 2 * 8 * os, v78);
}

// 42 four-lane additions, 16 multiplications, 4 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_fwd_10(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(0x1.3c6ef40000000p-2f, 0x1.3c6ef40000000p-2f, 0x1.3c6ef40000000p-2f, 0x1.3c6ef40000000p-2f);
  const __m128 k1 = _mm_setr_ps(0x1.e6f0e20000000p-1f, -0x1.e6f0e20000000p-1f, 0x1.e6f0e20000000p-1f, -0x1.e6f0e20000000p-1f);
  const __m128 k2 = _mm_setr_ps(-0x1.9e377a0000000p-1f, -0x1.9e377a0000000p-1f, -0x1.9e377a0000000p-1f, -0x1.9e377a0000000p-1f);
  const __m128 k3 = _mm_setr_ps(0x1.2cf2300000000p-1f, -0x1.2cf2300000000p-1f, 0x1.2cf2300000000p-1f, -0x1.2cf2300000000p-1f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = ld<Two>(in + 2 * 7 * is);
  const __m128 v8 = ld<Two>(in + 2 * 8 * is);
  const __m128 v9 = ld<Two>(in + 2 * 9 * is);
  const __m128 v10 = _mm_add_ps(v2, v8);
  const __m128 v11 = _mm_add_ps(v4, v6);
  const __m128 v12 = _mm_sub_ps(v2, v8);
  const __m128 v13 = _mm_sub_ps(v4, v6);
  const __m128 v14 = _mm_shuffle_ps(v12, v12, 0xB1);
  const __m128 v15 = _mm_shuffle_ps(v13, v13, 0xB1);
  const __m128 v16 = _mm_add_ps(v10, v11);
  const __m128 v17 = _mm_add_ps(v16, v0);
  const __m128 v18 = _mm_mul_ps(v10, k0);
  const __m128 v19 = _mm_mul_ps(v14, k1);
  const __m128 v20 = _mm_mul_ps(v11, k2);
  const __m128 v21 = _mm_add_ps(v18, v20);
  const __m128 v22 = _mm_mul_ps(v15, k3);
  const __m128 v23 = _mm_add_ps(v19, v22);
  const __m128 v24 = _mm_add_ps(v21, v0);
  const __m128 v25 = _mm_add_ps(v24, v23);
  const __m128 v26 = _mm_sub_ps(v24, v23);
  const __m128 v27 = _mm_mul_ps(v10, k2);
  const __m128 v28 = _mm_mul_ps(v14, k3);
  const __m128 v29 = _mm_mul_ps(v11, k0);
  const __m128 v30 = _mm_add_ps(v27, v29);
  const __m128 v31 = _mm_mul_ps(v15, k1);
  const __m128 v32 = _mm_sub_ps(v28, v31);
  const __m128 v33 = _mm_add_ps(v30, v0);
  const __m128 v34 = _mm_add_ps(v33, v32);
  const __m128 v35 = _mm_sub_ps(v33, v32);
  const __m128 v36 = _mm_add_ps(v7, v3);
  const __m128 v37 = _mm_add_ps(v9, v1);
  const __m128 v38 = _mm_sub_ps(v7, v3);
  const __m128 v39 = _mm_sub_ps(v9, v1);
  const __m128 v40 = _mm_shuffle_ps(v38, v38, 0xB1);
  const __m128 v41 = _mm_shuffle_ps(v39, v39, 0xB1);
  const __m128 v42 = _mm_add_ps(v36, v37);
  const __m128 v43 = _mm_add_ps(v42, v5);
  const __m128 v44 = _mm_mul_ps(v36, k0);
  const __m128 v45 = _mm_mul_ps(v40, k1);
  const __m128 v46 = _mm_mul_ps(v37, k2);
  const __m128 v47 = _mm_add_ps(v44, v46);
  const __m128 v48 = _mm_mul_ps(v41, k3);
  const __m128 v49 = _mm_add_ps(v45, v48);
  const __m128 v50 = _mm_add_ps(v47, v5);
  const __m128 v51 = _mm_add_ps(v50, v49);
  const __m128 v52 = _mm_sub_ps(v50, v49);
  const __m128 v53 = _mm_mul_ps(v36, k2);
  const __m128 v54 = _mm_mul_ps(v40, k3);
  const __m128 v55 = _mm_mul_ps(v37, k0);
  const __m128 v56 = _mm_add_ps(v53, v55);
  const __m128 v57 = _mm_mul_ps(v41, k1);
  const __m128 v58 = _mm_sub_ps(v54, v57);
  const __m128 v59 = _mm_add_ps(v56, v5);
  const __m128 v60 = _mm_add_ps(v59, v58);
  const __m128 v61 = _mm_sub_ps(v59, v58);
  const __m128 v62 = _mm_add_ps(v17, v43);
  const __m128 v63 = _mm_sub_ps(v17, v43);
  const __m128 v64 = _mm_add_ps(v25, v51);
  const __m128 v65 = _mm_sub_ps(v25, v51);
  const __m128 v66 = _mm_add_ps(v34, v60);
  const __m128 v67 = _mm_sub_ps(v34, v60);
  const __m128 v68 = _mm_add_ps(v35, v61);
  const __m128 v69 = _mm_sub_ps(v35, v61);
  const __m128 v70 = _mm_add_ps(v26, v52);
  const __m128 v71 = _mm_sub_ps(v26, v52);
  st<Two>(out + 2 * 0 * os, v62);
  st<Two>(out + 2 * 1 * os, v65);
  st<Two>(out + 2 * 2 * os, v66);
  st<Two>(out + 2 * 3 * os, v69);
  st<Two>(out + 2 * 4 * os, v70);
  st<Two>(out + 2 * 5 * os, v63);
  st<Two>(out + 2 * 6 * os, v64);
  st<Two>(out + 2 * 7 * os, v67);
  st<Two>(out + 2 * 8 * os, v68);
  st<Two>(out + 2 * 9 * os, v71);
}

// 42 four-lane additions, 16 multiplications, 4 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_bwd_10(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(0x1.3c6ef40000000p-2f, 0x1.3c6ef40000000p-2f, 0x1.3c6ef40000000p-2f, 0x1.3c6ef40000000p-2f);
  const __m128 k1 = _mm_setr_ps(0x1.e6f0e20000000p-1f, -0x1.e6f0e20000000p-1f, 0x1.e6f0e20000000p-1f, -0x1.e6f0e20000000p-1f);
  const __m128 k2 = _mm_setr_ps(-0x1.9e377a0000000p-1f, -0x1.9e377a0000000p-1f, -0x1.9e377a0000000p-1f, -0x1.9e377a0000000p-1f);
  const __m128 k3 = _mm_setr_ps(0x1.2cf2300000000p-1f, -0x1.2cf2300000000p-1f, 0x1.2cf2300000000p-1f, -0x1.2cf2300000000p-1f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = ld<Two>(in + 2 * 7 * is);
  const __m128 v8 = ld<Two>(in + 2 * 8 * is);
  const __m128 v9 = ld<Two>(in + 2 * 9 * is);
  const __m128 v10 = _mm_add_ps(v2, v8);
  const __m128 v11 = _mm_add_ps(v4, v6);
  const __m128 v12 = _mm_sub_ps(v2, v8);
  const __m128 v13 = _mm_sub_ps(v4, v6);
  const __m128 v14 = _mm_shuffle_ps(v12, v12, 0xB1);
  const __m128 v15 = _mm_shuffle_ps(v13, v13, 0xB1);
  const __m128 v16 = _mm_add_ps(v10, v11);
  const __m128 v17 = _mm_add_ps(v16, v0);
  const __m128 v18 = _mm_mul_ps(v10, k0);
  const __m128 v19 = _mm_mul_ps(v14, k1);
  const __m128 v20 = _mm_mul_ps(v11, k2);
  const __m128 v21 = _mm_add_ps(v18, v20);
  const __m128 v22 = _mm_mul_ps(v15, k3);
  const __m128 v23 = _mm_add_ps(v19, v22);
  const __m128 v24 = _mm_add_ps(v21, v0);
  const __m128 v25 = _mm_sub_ps(v24, v23);
  const __m128 v26 = _mm_add_ps(v24, v23);
  const __m128 v27 = _mm_mul_ps(v10, k2);
  const __m128 v28 = _mm_mul_ps(v14, k3);
  const __m128 v29 = _mm_mul_ps(v11, k0);
  const __m128 v30 = _mm_add_ps(v27, v29);
  const __m128 v31 = _mm_mul_ps(v15, k1);
  const __m128 v32 = _mm_sub_ps(v28, v31);
  const __m128 v33 = _mm_add_ps(v30, v0);
  const __m128 v34 = _mm_sub_ps(v33, v32);
  const __m128 v35 = _mm_add_ps(v33, v32);
  const __m128 v36 = _mm_add_ps(v7, v3);
  const __m128 v37 = _mm_add_ps(v9, v1);
  const __m128 v38 = _mm_sub_ps(v7, v3);
  const __m128 v39 = _mm_sub_ps(v9, v1);
  const __m128 v40 = _mm_shuffle_ps(v38, v38, 0xB1);
  const __m128 v41 = _mm_shuffle_ps(v39, v39, 0xB1);
  const __m128 v42 = _mm_add_ps(v36, v37);
  const __m128 v43 = _mm_add_ps(v42, v5);
  const __m128 v44 = _mm_mul_ps(v36, k0);
  const __m128 v45 = _mm_mul_ps(v40, k1);
  const __m128 v46 = _mm_mul_ps(v37, k2);
  const __m128 v47 = _mm_add_ps(v44, v46);
  const __m128 v48 = _mm_mul_ps(v41, k3);
  const __m128 v49 = _mm_add_ps(v45, v48);
  const __m128 v50 = _mm_add_ps(v47, v5);
  const __m128 v51 = _mm_sub_ps(v50, v49);
  const __m128 v52 = _mm_add_ps(v50, v49);
  const __m128 v53 = _mm_mul_ps(v36, k2);
  const __m128 v54 = _mm_mul_ps(v40, k3);
  const __m128 v55 = _mm_mul_ps(v37, k0);
  const __m128 v56 = _mm_add_ps(v53, v55);
  const __m128 v57 = _mm_mul_ps(v41, k1);
  const __m128 v58 = _mm_sub_ps(v54, v57);
  const __m128 v59 = _mm_add_ps(v56, v5);
  const __m128 v60 = _mm_sub_ps(v59, v58);
  const __m128 v61 = _mm_add_ps(v59, v58);
  const __m128 v62 = _mm_add_ps(v17, v43);
  const __m128 v63 = _mm_sub_ps(v17, v43);
  const __m128 v64 = _mm_add_ps(v25, v51);
  const __m128 v65 = _mm_sub_ps(v25, v51);
  const __m128 v66 = _mm_add_ps(v34, v60);
  const __m128 v67 = _mm_sub_ps(v34, v60);
  const __m128 v68 = _mm_add_ps(v35, v61);
  const __m128 v69 = _mm_sub_ps(v35, v61);
  const __m128 v70 = _mm_add_ps(v26, v52);
  const __m128 v71 = _mm_sub_ps(v26, v52);
  st<Two>(out + 2 * 0 * os, v62);
  st<Two>(out + 2 * 1 * os, v65);
  st<Two>(out + 2 * 2 * os, v66);
  st<Two>(out + 2 * 3 * os, v69);
  st<Two>(out + 2 * 4 * os, v70);
  st<Two>(out + 2 * 5 * os, v63);
  st<Two>(out + 2 * 6 * os, v64);
  st<Two>(out + 2 * 7 * os, v67);
  st<Two>(out + 2 * 8 * os, v68);
  st<Two>(out + 2 * 9 * os, v71);
}

// 70 four-lane additions, 50 multiplications, 5 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_fwd_11(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(0x1.aeb8c80000000p-1f, 0x1.aeb8c80000000p-1f, 0x1.aeb8c80000000p-1f, 0x1.aeb8c80000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.14cee00000000p-1f, -0x1.14cee00000000p-1f, 0x1.14cee00000000p-1f, -0x1.14cee00000000p-1f);
  const __m128 k2 = _mm_setr_ps(0x1.a9628e0000000p-2f, 0x1.a9628e0000000p-2f, 0x1.a9628e0000000p-2f, 0x1.a9628e0000000p-2f);
  const __m128 k3 = _mm_setr_ps(0x1.d1bb480000000p-1f, -0x1.d1bb480000000p-1f, 0x1.d1bb480000000p-1f, -0x1.d1bb480000000p-1f);
  const __m128 k4 = _mm_setr_ps(-0x1.2375f60000000p-3f, -0x1.2375f60000000p-3f, -0x1.2375f60000000p-3f, -0x1.2375f60000000p-3f);
  const __m128 k5 = _mm_setr_ps(0x1.fac9e00000000p-1f, -0x1.fac9e00000000p-1f, 0x1.fac9e00000000p-1f, -0x1.fac9e00000000p-1f);
  const __m128 k6 = _mm_setr_ps(-0x1.4f49e80000000p-1f, -0x1.4f49e80000000p-1f, -0x1.4f49e80000000p-1f, -0x1.4f49e80000000p-1f);
  const __m128 k7 = _mm_setr_ps(0x1.82f19c0000000p-1f, -0x1.82f19c0000000p-1f, 0x1.82f19c0000000p-1f, -0x1.82f19c0000000p-1f);
  const __m128 k8 = _mm_setr_ps(-0x1.eb42aa0000000p-1f, -0x1.eb42aa0000000p-1f, -0x1.eb42aa0000000p-1f, -0x1.eb42aa0000000p-1f);
  const __m128 k9 = _mm_setr_ps(0x1.207e800000000p-2f, -0x1.207e800000000p-2f, 0x1.207e800000000p-2f, -0x1.207e800000000p-2f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = ld<Two>(in + 2 * 7 * is);
  const __m128 v8 = ld<Two>(in + 2 * 8 * is);
  const __m128 v9 = ld<Two>(in + 2 * 9 * is);
  const __m128 v10 = ld<Two>(in + 2 * 10 * is);
  const __m128 v11 = _mm_add_ps(v1, v10);
  const __m128 v12 = _mm_add_ps(v2, v9);
  const __m128 v13 = _mm_add_ps(v3, v8);
  const __m128 v14 = _mm_add_ps(v4, v7);
  const __m128 v15 = _mm_add_ps(v5, v6);
  const __m128 v16 = _mm_sub_ps(v1, v10);
  const __m128 v17 = _mm_sub_ps(v2, v9);
  const __m128 v18 = _mm_sub_ps(v3, v8);
  const __m128 v19 = _mm_sub_ps(v4, v7);
  const __m128 v20 = _mm_sub_ps(v5, v6);
  const __m128 v21 = _mm_shuffle_ps(v16, v16, 0xB1);
  const __m128 v22 = _mm_shuffle_ps(v17, v17, 0xB1);
  const __m128 v23 = _mm_shuffle_ps(v18, v18, 0xB1);
  const __m128 v24 = _mm_shuffle_ps(v19, v19, 0xB1);
  const __m128 v25 = _mm_shuffle_ps(v20, v20, 0xB1);
  const __m128 v26 = _mm_add_ps(v11, v12);
  const __m128 v27 = _mm_add_ps(v26, v13);
  const __m128 v28 = _mm_add_ps(v27, v14);
  const __m128 v29 = _mm_add_ps(v28, v15);
  const __m128 v30 = _mm_add_ps(v29, v0);
  const __m128 v31 = _mm_mul_ps(v11, k0);
  const __m128 v32 = _mm_mul_ps(v21, k1);
  const __m128 v33 = _mm_mul_ps(v12, k2);
  const __m128 v34 = _mm_add_ps(v31, v33);
  const __m128 v35 = _mm_mul_ps(v22, k3);
  const __m128 v36 = _mm_add_ps(v32, v35);
  const __m128 v37 = _mm_mul_ps(v13, k4);
  const __m128 v38 = _mm_add_ps(v34, v37);
  const __m128 v39 = _mm_mul_ps(v23, k5);
  const __m128 v40 = _mm_add_ps(v36, v39);
  const __m128 v41 = _mm_mul_ps(v14, k6);
  const __m128 v42 = _mm_add_ps(v38, v41);
  const __m128 v43 = _mm_mul_ps(v24, k7);
  const __m128 v44 = _mm_add_ps(v40, v43);
  const __m128 v45 = _mm_mul_ps(v15, k8);
  const __m128 v46 = _mm_add_ps(v42, v45);
  const __m128 v47 = _mm_mul_ps(v25, k9);
  const __m128 v48 = _mm_add_ps(v44, v47);
  const __m128 v49 = _mm_add_ps(v46, v0);
  const __m128 v50 = _mm_add_ps(v49, v48);
  const __m128 v51 = _mm_sub_ps(v49, v48);
  const __m128 v52 = _mm_mul_ps(v11, k2);
  const __m128 v53 = _mm_mul_ps(v21, k3);
  const __m128 v54 = _mm_mul_ps(v12, k6);
  const __m128 v55 = _mm_add_ps(v52, v54);
  const __m128 v56 = _mm_mul_ps(v22, k7);
  const __m128 v57 = _mm_add_ps(v53, v56);
  const __m128 v58 = _mm_mul_ps(v13, k8);
  const __m128 v59 = _mm_add_ps(v55, v58);
  const __m128 v60 = _mm_mul_ps(v23, k9);
  const __m128 v61 = _mm_sub_ps(v57, v60);
  const __m128 v62 = _mm_mul_ps(v14, k4);
  const __m128 v63 = _mm_add_ps(v59, v62);
  const __m128 v64 = _mm_mul_ps(v24, k5);
  const __m128 v65 = _mm_sub_ps(v61, v64);
  const __m128 v66 = _mm_mul_ps(v15, k0);
  const __m128 v67 = _mm_add_ps(v63, v66);
  const __m128 v68 = _mm_mul_ps(v25, k1);
  const __m128 v69 = _mm_sub_ps(v65, v68);
  const __m128 v70 = _mm_add_ps(v67, v0);
  const __m128 v71 = _mm_add_ps(v70, v69);
  const __m128 v72 = _mm_sub_ps(v70, v69);
  const __m128 v73 = _mm_mul_ps(v11, k4);
  const __m128 v74 = _mm_mul_ps(v21, k5);
  const __m128 v75 = _mm_mul_ps(v12, k8);
  const __m128 v76 = _mm_add_ps(v73, v75);
  const __m128 v77 = _mm_mul_ps(v22, k9);
  const __m128 v78 = _mm_sub_ps(v74, v77);
  const __m128 v79 = _mm_mul_ps(v13, k2);
  const __m128 v80 = _mm_add_ps(v76, v79);
  const __m128 v81 = _mm_mul_ps(v23, k3);
  const __m128 v82 = _mm_sub_ps(v78, v81);
  const __m128 v83 = _mm_mul_ps(v14, k0);
  const __m128 v84 = _mm_add_ps(v80, v83);
  const __m128 v85 = _mm_mul_ps(v24, k1);
  const __m128 v86 = _mm_add_ps(v82, v85);
  const __m128 v87 = _mm_mul_ps(v15, k6);
  const __m128 v88 = _mm_add_ps(v84, v87);
  const __m128 v89 = _mm_mul_ps(v25, k7);
  const __m128 v90 = _mm_add_ps(v86, v89);
  const __m128 v91 = _mm_add_ps(v88, v0);
  const __m128 v92 = _mm_add_ps(v91, v90);
  const __m128 v93 = _mm_sub_ps(v91, v90);
  const __m128 v94 = _mm_mul_ps(v11, k6);
  const __m128 v95 = _mm_mul_ps(v21, k7);
  const __m128 v96 = _mm_mul_ps(v12, k4);
  const __m128 v97 = _mm_add_ps(v94, v96);
  const __m128 v98 = _mm_mul_ps(v22, k5);
  const __m128 v99 = _mm_sub_ps(v95, v98);
  const __m128 v100 = _mm_mul_ps(v13, k0);
  const __m128 v101 = _mm_add_ps(v97, v100);
  const __m128 v102 = _mm_mul_ps(v23, k1);
  const __m128 v103 = _mm_add_ps(v99, v102);
  const __m128 v104 = _mm_mul_ps(v14, k8);
  const __m128 v105 = _mm_add_ps(v101, v104);
  const __m128 v106 = _mm_mul_ps(v24, k9);
  const __m128 v107 = _mm_add_ps(v103, v106);
  const __m128 v108 = _mm_mul_ps(v15, k2);
  const __m128 v109 = _mm_add_ps(v105, v108);
  const __m128 v110 = _mm_mul_ps(v25, k3);
  const __m128 v111 = _mm_sub_ps(v107, v110);
  const __m128 v112 = _mm_add_ps(v109, v0);
  const __m128 v113 = _mm_add_ps(v112, v111);
  const __m128 v114 = _mm_sub_ps(v112, v111);
  const __m128 v115 = _mm_mul_ps(v11, k8);
  const __m128 v116 = _mm_mul_ps(v21, k9);
  const __m128 v117 = _mm_mul_ps(v12, k0);
  const __m128 v118 = _mm_add_ps(v115, v117);
  const __m128 v119 = _mm_mul_ps(v22, k1);
  const __m128 v120 = _mm_sub_ps(v116, v119);
  const __m128 v121 = _mm_mul_ps(v13, k6);
  const __m128 v122 = _mm_add_ps(v118, v121);
  const __m128 v123 = _mm_mul_ps(v23, k7);
  const __m128 v124 = _mm_add_ps(v120, v123);
  const __m128 v125 = _mm_mul_ps(v14, k2);
  const __m128 v126 = _mm_add_ps(v122, v125);
  const __m128 v127 = _mm_mul_ps(v24, k3);
  const __m128 v128 = _mm_sub_ps(v124, v127);
  const __m128 v129 = _mm_mul_ps(v15, k4);
  const __m128 v130 = _mm_add_ps(v126, v129);
  const __m128 v131 = _mm_mul_ps(v25, k5);
  const __m128 v132 = _mm_add_ps(v128, v131);
  const __m128 v133 = _mm_add_ps(v130, v0);
  const __m128 v134 = _mm_add_ps(v133, v132);
  const __m128 v135 = _mm_sub_ps(v133, v132);
  st<Two>(out + 2 * 0 * os, v30);
  st<Two>(out + 2 * 1 * os, v50);
  st<Two>(out + 2 * 2 * os, v71);
  st<Two>(out + 2 * 3 * os, v92);
  st<Two>(out + 2 * 4 * os, v113);
  st<Two>(out + 2 * 5 * os, v134);
  st<Two>(out + 2 * 6 * os, v135);
  st<Two>(out + 2 * 7 * os, v114);
  st<Two>(out + 2 * 8 * os, v93);
  st<Two>(out + 2 * 9 * os, v72);
  st<Two>(out + 2 * 10 * os, v51);
}

// 70 four-lane additions, 50 multiplications, 5 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_bwd_11(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(0x1.aeb8c80000000p-1f, 0x1.aeb8c80000000p-1f, 0x1.aeb8c80000000p-1f, 0x1.aeb8c80000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.14cee00000000p-1f, -0x1.14cee00000000p-1f, 0x1.14cee00000000p-1f, -0x1.14cee00000000p-1f);
  const __m128 k2 = _mm_setr_ps(0x1.a9628e0000000p-2f, 0x1.a9628e0000000p-2f, 0x1.a9628e0000000p-2f, 0x1.a9628e0000000p-2f);
  const __m128 k3 = _mm_setr_ps(0x1.d1bb480000000p-1f, -0x1.d1bb480000000p-1f, 0x1.d1bb480000000p-1f, -0x1.d1bb480000000p-1f);
  const __m128 k4 = _mm_setr_ps(-0x1.2375f60000000p-3f, -0x1.2375f60000000p-3f, -0x1.2375f60000000p-3f, -0x1.2375f60000000p-3f);
  const __m128 k5 = _mm_setr_ps(0x1.fac9e00000000p-1f, -0x1.fac9e00000000p-1f, 0x1.fac9e00000000p-1f, -0x1.fac9e00000000p-1f);
  const __m128 k6 = _mm_setr_ps(-0x1.4f49e80000000p-1f, -0x1.4f49e80000000p-1f, -0x1.4f49e80000000p-1f, -0x1.4f49e80000000p-1f);
  const __m128 k7 = _mm_setr_ps(0x1.82f19c0000000p-1f, -0x1.82f19c0000000p-1f, 0x1.82f19c0000000p-1f, -0x1.82f19c0000000p-1f);
  const __m128 k8 = _mm_setr_ps(-0x1.eb42aa0000000p-1f, -0x1.eb42aa0000000p-1f, -0x1.eb42aa0000000p-1f, -0x1.eb42aa0000000p-1f);
  const __m128 k9 = _mm_setr_ps(0x1.207e800000000p-2f, -0x1.207e800000000p-2f, 0x1.207e800000000p-2f, -0x1.207e800000000p-2f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = ld<Two>(in + 2 * 7 * is);
  const __m128 v8 = ld<Two>(in + 2 * 8 * is);
  const __m128 v9 = ld<Two>(in + 2 * 9 * is);
  const __m128 v10 = ld<Two>(in + 2 * 10 * is);
  const __m128 v11 = _mm_add_ps(v1, v10);
  const __m128 v12 = _mm_add_ps(v2, v9);
  const __m128 v13 = _mm_add_ps(v3, v8);
  const __m128 v14 = _mm_add_ps(v4, v7);
  const __m128 v15 = _mm_add_ps(v5, v6);
  const __m128 v16 = _mm_sub_ps(v1, v10);
  const __m128 v17 = _mm_sub_ps(v2, v9);
  const __m128 v18 = _mm_sub_ps(v3, v8);
  const __m128 v19 = _mm_sub_ps(v4, v7);
  const __m128 v20 = _mm_sub_ps(v5, v6);
  const __m128 v21 = _mm_shuffle_ps(v16, v16, 0xB1);
  const __m128 v22 = _mm_shuffle_ps(v17, v17, 0xB1);
  const __m128 v23 = _mm_shuffle_ps(v18, v18, 0xB1);
  const __m128 v24 = _mm_shuffle_ps(v19, v19, 0xB1);
  const __m128 v25 = _mm_shuffle_ps(v20, v20, 0xB1);
  const __m128 v26 = _mm_add_ps(v11, v12);
  const __m128 v27 = _mm_add_ps(v26, v13);
  const __m128 v28 = _mm_add_ps(v27, v14);
  const __m128 v29 = _mm_add_ps(v28, v15);
  const __m128 v30 = _mm_add_ps(v29, v0);
  const __m128 v31 = _mm_mul_ps(v11, k0);
  const __m128 v32 = _mm_mul_ps(v21, k1);
  const __m128 v33 = _mm_mul_ps(v12, k2);
  const __m128 v34 = _mm_add_ps(v31, v33);
  const __m128 v35 = _mm_mul_ps(v22, k3);
  const __m128 v36 = _mm_add_ps(v32, v35);
  const __m128 v37 = _mm_mul_ps(v13, k4);
  const __m128 v38 = _mm_add_ps(v34, v37);
  const __m128 v39 = _mm_mul_ps(v23, k5);
  const __m128 v40 = _mm_add_ps(v36, v39);
  const __m128 v41 = _mm_mul_ps(v14, k6);
  const __m128 v42 = _mm_add_ps(v38, v41);
  const __m128 v43 = _mm_mul_ps(v24, k7);
  const __m128 v44 = _mm_add_ps(v40, v43);
  const __m128 v45 = _mm_mul_ps(v15, k8);
  const __m128 v46 = _mm_add_ps(v42, v45);
  const __m128 v47 = _mm_mul_ps(v25, k9);
  const __m128 v48 = _mm_add_ps(v44, v47);
  const __m128 v49 = _mm_add_ps(v46, v0);
  const __m128 v50 = _mm_sub_ps(v49, v48);
  const __m128 v51 = _mm_add_ps(v49, v48);
  const __m128 v52 = _mm_mul_ps(v11, k2);
  const __m128 v53 = _mm_mul_ps(v21, k3);
  const __m128 v54 = _mm_mul_ps(v12, k6);
  const __m128 v55 = _mm_add_ps(v52, v54);
  const __m128 v56 = _mm_mul_ps(v22, k7);
  const __m128 v57 = _mm_add_ps(v53, v56);
  const __m128 v58 = _mm_mul_ps(v13, k8);
  const __m128 v59 = _mm_add_ps(v55, v58);
  const __m128 v60 = _mm_mul_ps(v23, k9);
  const __m128 v61 = _mm_sub_ps(v57, v60);
  const __m128 v62 = _mm_mul_ps(v14, k4);
  const __m128 v63 = _mm_add_ps(v59, v62);
  const __m128 v64 = _mm_mul_ps(v24, k5);
  const __m128 v65 = _mm_sub_ps(v61, v64);
  const __m128 v66 = _mm_mul_ps(v15, k0);
  const __m128 v67 = _mm_add_ps(v63, v66);
  const __m128 v68 = _mm_mul_ps(v25, k1);
  const __m128 v69 = _mm_sub_ps(v65, v68);
  const __m128 v70 = _mm_add_ps(v67, v0);
  const __m128 v71 = _mm_sub_ps(v70, v69);
  const __m128 v72 = _mm_add_ps(v70, v69);
  const __m128 v73 = _mm_mul_ps(v11, k4);
  const __m128 v74 = _mm_mul_ps(v21, k5);
  const __m128 v75 = _mm_mul_ps(v12, k8);
  const __m128 v76 = _mm_add_ps(v73, v75);
  const __m128 v77 = _mm_mul_ps(v22, k9);
  const __m128 v78 = _mm_sub_ps(v74, v77);
  const __m128 v79 = _mm_mul_ps(v13, k2);
  const __m128 v80 = _mm_add_ps(v76, v79);
  const __m128 v81 = _mm_mul_ps(v23, k3);
  const __m128 v82 = _mm_sub_ps(v78, v81);
  const __m128 v83 = _mm_mul_ps(v14, k0);
  const __m128 v84 = _mm_add_ps(v80, v83);
  const __m128 v85 = _mm_mul_ps(v24, k1);
  const __m128 v86 = _mm_add_ps(v82, v85);
  const __m128 v87 = _mm_mul_ps(v15, k6);
  const __m128 v88 = _mm_add_ps(v84, v87);
  const __m128 v89 = _mm_mul_ps(v25, k7);
  const __m128 v90 = _mm_add_ps(v86, v89);
  const __m128 v91 = _mm_add_ps(v88, v0);
  const __m128 v92 = _mm_sub_ps(v91, v90);
  const __m128 v93 = _mm_add_ps(v91, v90);
  const __m128 v94 = _mm_mul_ps(v11, k6);
  const __m128 v95 = _mm_mul_ps(v21, k7);
  const __m128 v96 = _mm_mul_ps(v12, k4);
  const __m128 v97 = _mm_add_ps(v94, v96);
  const __m128 v98 = _mm_mul_ps(v22, k5);
  const __m128 v99 = _mm_sub_ps(v95, v98);
  const __m128 v100 = _mm_mul_ps(v13, k0);
  const __m128 v101 = _mm_add_ps(v97, v100);
  const __m128 v102 = _mm_mul_ps(v23, k1);
  const __m128 v103 = _mm_add_ps(v99, v102);
  const __m128 v104 = _mm_mul_ps(v14, k8);
  const __m128 v105 = _mm_add_ps(v101, v104);
  const __m128 v106 = _mm_mul_ps(v24, k9);
  const __m128 v107 = _mm_add_ps(v103, v106);
  const __m128 v108 = _mm_mul_ps(v15, k2);
  const __m128 v109 = _mm_add_ps(v105, v108);
  const __m128 v110 = _mm_mul_ps(v25, k3);
  const __m128 v111 = _mm_sub_ps(v107, v110);
  const __m128 v112 = _mm_add_ps(v109, v0);
  const __m128 v113 = _mm_sub_ps(v112, v111);
  const __m128 v114 = _mm_add_ps(v112, v111);
  const __m128 v115 = _mm_mul_ps(v11, k8);
  const __m128 v116 = _mm_mul_ps(v21, k9);
  const __m128 v117 = _mm_mul_ps(v12, k0);
  const __m128 v118 = _mm_add_ps(v115, v117);
  const __m128 v119 = _mm_mul_ps(v22, k1);
  const __m128 v120 = _mm_sub_ps(v116, v119);
  const __m128 v121 = _mm_mul_ps(v13, k6);
  const __m128 v122 = _mm_add_ps(v118, v121);
  const __m128 v123 = _mm_mul_ps(v23, k7);
  const __m128 v124 = _mm_add_ps(v120, v123);
  const __m128 v125 = _mm_mul_ps(v14, k2);
  const __m128 v126 = _mm_add_ps(v122, v125);
  const __m128 v127 = _mm_mul_ps(v24, k3);
  const __m128 v128 = _mm_sub_ps(v124, v127);
  const __m128 v129 = _mm_mul_ps(v15, k4);
  const __m128 v130 = _mm_add_ps(v126, v129);
  const __m128 v131 = _mm_mul_ps(v25, k5);
  const __m128 v132 = _mm_add_ps(v128, v131);
  const __m128 v133 = _mm_add_ps(v130, v0);
  const __m128 v134 = _mm_sub_ps(v133, v132);
  const __m128 v135 = _mm_add_ps(v133, v132);
  st<Two>(out + 2 * 0 * os, v30);
  st<Two>(out + 2 * 1 * os, v50);
  st<Two>(out + 2 * 2 * os, v71);
  st<Two>(out + 2 * 3 * os, v92);
  st<Two>(out + 2 * 4 * os, v113);
  st<Two>(out + 2 * 5 * os, v134);
  st<Two>(out + 2 * 6 * os, v135);
  st<Two>(out + 2 * 7 * os, v114);
  st<Two>(out + 2 * 8 * os, v93);
  st<Two>(out + 2 * 9 * os, v72);
  st<Two>(out + 2 * 10 * os, v51);
}

// 48 four-lane additions, 8 multiplications, 7 exchanges, 3 masks.
template <bool Two>
NUO_CODELET_INLINE void body_fwd_12(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(-0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f, 0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f);
  const __m128 k2 = _mm_setr_ps(-0x0.0p+0f, 0x0.0p+0f, -0x0.0p+0f, 0x0.0p+0f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = ld<Two>(in + 2 * 7 * is);
  const __m128 v8 = ld<Two>(in + 2 * 8 * is);
  const __m128 v9 = ld<Two>(in + 2 * 9 * is);
  const __m128 v10 = ld<Two>(in + 2 * 10 * is);
  const __m128 v11 = ld<Two>(in + 2 * 11 * is);
  const __m128 v12 = _mm_add_ps(v4, v8);
  const __m128 v13 = _mm_sub_ps(v4, v8);
  const __m128 v14 = _mm_shuffle_ps(v13, v13, 0xB1);
  const __m128 v15 = _mm_add_ps(v12, v0);
  const __m128 v16 = _mm_mul_ps(v12, k0);
  const __m128 v17 = _mm_mul_ps(v14, k1);
  const __m128 v18 = _mm_add_ps(v16, v0);
  const __m128 v19 = _mm_add_ps(v18, v17);
  const __m128 v20 = _mm_sub_ps(v18, v17);
  const __m128 v21 = _mm_add_ps(v7, v11);
  const __m128 v22 = _mm_sub_ps(v7, v11);
  const __m128 v23 = _mm_shuffle_ps(v22, v22, 0xB1);
  const __m128 v24 = _mm_add_ps(v21, v3);
  const __m128 v25 = _mm_mul_ps(v21, k0);
  const __m128 v26 = _mm_mul_ps(v23, k1);
  const __m128 v27 = _mm_add_ps(v25, v3);
  const __m128 v28 = _mm_add_ps(v27, v26);
  const __m128 v29 = _mm_sub_ps(v27, v26);
  const __m128 v30 = _mm_add_ps(v10, v2);
  const __m128 v31 = _mm_sub_ps(v10, v2);
  const __m128 v32 = _mm_shuffle_ps(v31, v31, 0xB1);
  const __m128 v33 = _mm_add_ps(v30, v6);
  const __m128 v34 = _mm_mul_ps(v30, k0);
  const __m128 v35 = _mm_mul_ps(v32, k1);
  const __m128 v36 = _mm_add_ps(v34, v6);
  const __m128 v37 = _mm_add_ps(v36, v35);
  const __m128 v38 = _mm_sub_ps(v36, v35);
  const __m128 v39 = _mm_add_ps(v1, v5);
  const __m128 v40 = _mm_sub_ps(v1, v5);
  const __m128 v41 = _mm_shuffle_ps(v40, v40, 0xB1);
  const __m128 v42 = _mm_add_ps(v39, v9);
  const __m128 v43 = _mm_mul_ps(v39, k0);
  const __m128 v44 = _mm_mul_ps(v41, k1);
  const __m128 v45 = _mm_add_ps(v43, v9);
  const __m128 v46 = _mm_add_ps(v45, v44);
  const __m128 v47 = _mm_sub_ps(v45, v44);
  const __m128 v48 = _mm_add_ps(v15, v33);
  const __m128 v49 = _mm_sub_ps(v15, v33);
  const __m128 v50 = _mm_add_ps(v24, v42);
  const __m128 v51 = _mm_sub_ps(v24, v42);
  const __m128 v52 = _mm_xor_ps(v51, k2);
  const __m128 v53 = _mm_shuffle_ps(v52, v52, 0xB1);
  const __m128 v54 = _mm_add_ps(v48, v50);
  const __m128 v55 = _mm_add_ps(v49, v53);
  const __m128 v56 = _mm_sub_ps(v48, v50);
  const __m128 v57 = _mm_sub_ps(v49, v53);
  const __m128 v58 = _mm_add_ps(v19, v37);
  const __m128 v59 = _mm_sub_ps(v19, v37);
  const __m128 v60 = _mm_add_ps(v28, v46);
  const __m128 v61 = _mm_sub_ps(v28, v46);
  const __m128 v62 = _mm_xor_ps(v61, k2);
  const __m128 v63 = _mm_shuffle_ps(v62, v62, 0xB1);
  const __m128 v64 = _mm_add_ps(v58, v60);
  const __m128 v65 = _mm_add_ps(v59, v63);
  const __m128 v66 = _mm_sub_ps(v58, v60);
  const __m128 v67 = _mm_sub_ps(v59, v63);
  const __m128 v68 = _mm_add_ps(v20, v38);
  const __m128 v69 = _mm_sub_ps(v20, v38);
  const __m128 v70 = _mm_add_ps(v29, v47);
  const __m128 v71 = _mm_sub_ps(v29, v47);
  const __m128 v72 = _mm_xor_ps(v71, k2);
  const __m128 v73 = _mm_shuffle_ps(v72, v72, 0xB1);
  const __m128 v74 = _mm_add_ps(v68, v70);
  const __m128 v75 = _mm_add_ps(v69, v73);
  const __m128 v76 = _mm_sub_ps(v68, v70);
  const __m128 v77 = _mm_sub_ps(v69, v73);
  st<Two>(out + 2 * 0 * os, v54);
  st<Two>(out + 2 * 1 * os, v65);
  st<Two>(out + 2 * 2 * os, v76);
  st<Two>(out + 2 * 3 * os, v57);
  st<Two>(out + 2 * 4 * os, v64);
  st<Two>(out + 2 * 5 * os, v75);
  st<Two>(out + 2 * 6 * os, v56);
  st<Two>(out + 2 * 7 * os, v67);
  st<Two>(out + 2 * 8 * os, v74);
  st<Two>(out + 2 * 9 * os, v55);
  st<Two>(out + 2 * 10 * os, v66);
  st<Two>(out + 2 * 11 * os, v77);
}

// 48 four-lane additions, 8 multiplications, 7 exchanges, 3 masks.
template <bool Two>
NUO_CODELET_INLINE void body_bwd_12(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(-0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f, -0x1.0000000000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f, 0x1.bb67ae0000000p-1f, -0x1.bb67ae0000000p-1f);
  const __m128 k2 = _mm_setr_ps(-0x0.0p+0f, 0x0.0p+0f, -0x0.0p+0f, 0x0.0p+0f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = ld<Two>(in + 2 * 7 * is);
  const __m128 v8 = ld<Two>(in + 2 * 8 * is);
  const __m128 v9 = ld<Two>(in + 2 * 9 * is);
  const __m128 v10 = ld<Two>(in + 2 * 10 * is);
  const __m128 v11 = ld<Two>(in + 2 * 11 * is);
  const __m128 v12 = _mm_add_ps(v4, v8);
  const __m128 v13 = _mm_sub_ps(v4, v8);
  const __m128 v14 = _mm_shuffle_ps(v13, v13, 0xB1);
  const __m128 v15 = _mm_add_ps(v12, v0);
  const __m128 v16 = _mm_mul_ps(v12, k0);
  const __m128 v17 = _mm_mul_ps(v14, k1);
  const __m128 v18 = _mm_add_ps(v16, v0);
  const __m128 v19 = _mm_sub_ps(v18, v17);
  const __m128 v20 = _mm_add_ps(v18, v17);
  const __m128 v21 = _mm_add_ps(v7, v11);
  const __m128 v22 = _mm_sub_ps(v7, v11);
  const __m128 v23 = _mm_shuffle_ps(v22, v22, 0xB1);
  const __m128 v24 = _mm_add_ps(v21, v3);
  const __m128 v25 = _mm_mul_ps(v21, k0);
  const __m128 v26 = _mm_mul_ps(v23, k1);
  const __m128 v27 = _mm_add_ps(v25, v3);
  const __m128 v28 = _mm_sub_ps(v27, v26);
  const __m128 v29 = _mm_add_ps(v27, v26);
  const __m128 v30 = _mm_add_ps(v10, v2);
  const __m128 v31 = _mm_sub_ps(v10, v2);
  const __m128 v32 = _mm_shuffle_ps(v31, v31, 0xB1);
  const __m128 v33 = _mm_add_ps(v30, v6);
  const __m128 v34 = _mm_mul_ps(v30, k0);
  const __m128 v35 = _mm_mul_ps(v32, k1);
  const __m128 v36 = _mm_add_ps(v34, v6);
  const __m128 v37 = _mm_sub_ps(v36, v35);
  const __m128 v38 = _mm_add_ps(v36, v35);
  const __m128 v39 = _mm_add_ps(v1, v5);
  const __m128 v40 = _mm_sub_ps(v1, v5);
  const __m128 v41 = _mm_shuffle_ps(v40, v40, 0xB1);
  const __m128 v42 = _mm_add_ps(v39, v9);
  const __m128 v43 = _mm_mul_ps(v39, k0);
  const __m128 v44 = _mm_mul_ps(v41, k1);
  const __m128 v45 = _mm_add_ps(v43, v9);
  const __m128 v46 = _mm_sub_ps(v45, v44);
  const __m128 v47 = _mm_add_ps(v45, v44);
  const __m128 v48 = _mm_add_ps(v15, v33);
  const __m128 v49 = _mm_sub_ps(v15, v33);
  const __m128 v50 = _mm_add_ps(v24, v42);
  const __m128 v51 = _mm_sub_ps(v24, v42);
  const __m128 v52 = _mm_xor_ps(v51, k2);
  const __m128 v53 = _mm_shuffle_ps(v52, v52, 0xB1);
  const __m128 v54 = _mm_add_ps(v48, v50);
  const __m128 v55 = _mm_sub_ps(v49, v53);
  const __m128 v56 = _mm_sub_ps(v48, v50);
  const __m128 v57 = _mm_add_ps(v49, v53);
  const __m128 v58 = _mm_add_ps(v19, v37);
  const __m128 v59 = _mm_sub_ps(v19, v37);
  const __m128 v60 = _mm_add_ps(v28, v46);
  const __m128 v61 = _mm_sub_ps(v28, v46);
  const __m128 v62 = _mm_xor_ps(v61, k2);
  const __m128 v63 = _mm_shuffle_ps(v62, v62, 0xB1);
  const __m128 v64 = _mm_add_ps(v58, v60);
  const __m128 v65 = _mm_sub_ps(v59, v63);
  const __m128 v66 = _mm_sub_ps(v58, v60);
  const __m128 v67 = _mm_add_ps(v59, v63);
  const __m128 v68 = _mm_add_ps(v20, v38);
  const __m128 v69 = _mm_sub_ps(v20, v38);
  const __m128 v70 = _mm_add_ps(v29, v47);
  const __m128 v71 = _mm_sub_ps(v29, v47);
  const __m128 v72 = _mm_xor_ps(v71, k2);
  const __m128 v73 = _mm_shuffle_ps(v72, v72, 0xB1);
  const __m128 v74 = _mm_add_ps(v68, v70);
  const __m128 v75 = _mm_sub_ps(v69, v73);
  const __m128 v76 = _mm_sub_ps(v68, v70);
  const __m128 v77 = _mm_add_ps(v69, v73);
  st<Two>(out + 2 * 0 * os, v54);
  st<Two>(out + 2 * 1 * os, v65);
  st<Two>(out + 2 * 2 * os, v76);
  st<Two>(out + 2 * 3 * os, v57);
  st<Two>(out + 2 * 4 * os, v64);
  st<Two>(out + 2 * 5 * os, v75);
  st<Two>(out + 2 * 6 * os, v56);
  st<Two>(out + 2 * 7 * os, v67);
  st<Two>(out + 2 * 8 * os, v74);
  st<Two>(out + 2 * 9 * os, v55);
  st<Two>(out + 2 * 10 * os, v66);
  st<Two>(out + 2 * 11 * os, v77);
}

// 96 four-lane additions, 72 multiplications, 6 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_fwd_13(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(0x1.c55a7e0000000p-1f, 0x1.c55a7e0000000p-1f, 0x1.c55a7e0000000p-1f, 0x1.c55a7e0000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.dbe0640000000p-2f, -0x1.dbe0640000000p-2f, 0x1.dbe0640000000p-2f, -0x1.dbe0640000000p-2f);
  const __m128 k2 = _mm_setr_ps(0x1.22d9620000000p-1f, 0x1.22d9620000000p-1f, 0x1.22d9620000000p-1f, 0x1.22d9620000000p-1f);
  const __m128 k3 = _mm_setr_ps(0x1.a55e240000000p-1f, -0x1.a55e240000000p-1f, 0x1.a55e240000000p-1f, -0x1.a55e240000000p-1f);
  const __m128 k4 = _mm_setr_ps(0x1.edb7de0000000p-4f, 0x1.edb7de0000000p-4f, 0x1.edb7de0000000p-4f, 0x1.edb7de0000000p-4f);
  const __m128 k5 = _mm_setr_ps(0x1.fc44560000000p-1f, -0x1.fc44560000000p-1f, 0x1.fc44560000000p-1f, -0x1.fc44560000000p-1f);
  const __m128 k6 = _mm_setr_ps(-0x1.6b1d8c0000000p-2f, -0x1.6b1d8c0000000p-2f, -0x1.6b1d8c0000000p-2f, -0x1.6b1d8c0000000p-2f);
  const __m128 k7 = _mm_setr_ps(0x1.deba720000000p-1f, -0x1.deba720000000p-1f, 0x1.deba720000000p-1f, -0x1.deba720000000p-1f);
  const __m128 k8 = _mm_setr_ps(-0x1.7f3cce0000000p-1f, -0x1.7f3cce0000000p-1f, -0x1.7f3cce0000000p-1f, -0x1.7f3cce0000000p-1f);
  const __m128 k9 = _mm_setr_ps(0x1.5384d00000000p-1f, -0x1.5384d00000000p-1f, 0x1.5384d00000000p-1f, -0x1.5384d00000000p-1f);
  const __m128 k10 = _mm_setr_ps(-0x1.f11f4a0000000p-1f, -0x1.f11f4a0000000p-1f, -0x1.f11f4a0000000p-1f, -0x1.f11f4a0000000p-1f);
  const __m128 k11 = _mm_setr_ps(0x1.ea1e540000000p-3f, -0x1.ea1e540000000p-3f, 0x1.ea1e540000000p-3f, -0x1.ea1e540000000p-3f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = ld<Two>(in + 2 * 7 * is);
  const __m128 v8 = ld<Two>(in + 2 * 8 * is);
  const __m128 v9 = ld<Two>(in + 2 * 9 * is);
  const __m128 v10 = ld<Two>(in + 2 * 10 * is);
  const __m128 v11 = ld<Two>(in + 2 * 11 * is);
  const __m128 v12 = ld<Two>(in + 2 * 12 * is);
  const __m128 v13 = _mm_add_ps(v1, v12);
  const __m128 v14 = _mm_add_ps(v2, v11);
  const __m128 v15 = _mm_add_ps(v3, v10);
  const __m128 v16 = _mm_add_ps(v4, v9);
  const __m128 v17 = _mm_add_ps(v5, v8);
  const __m128 v18 = _mm_add_ps(v6, v7);
  const __m128 v19 = _mm_sub_ps(v1, v12);
  const __m128 v20 = _mm_sub_ps(v2, v11);
  const __m128 v21 = _mm_sub_ps(v3, v10);
  const __m128 v22 = _mm_sub_ps(v4, v9);
  const __m128 v23 = _mm_sub_ps(v5, v8);
  const __m128 v24 = _mm_sub_ps(v6, v7);
  const __m128 v25 = _mm_shuffle_ps(v19, v19, 0xB1);
  const __m128 v26 = _mm_shuffle_ps(v20, v20, 0xB1);
  const __m128 v27 = _mm_shuffle_ps(v21, v21, 0xB1);
  const __m128 v28 = _mm_shuffle_ps(v22, v22, 0xB1);
  const __m128 v29 = _mm_shuffle_ps(v23, v23, 0xB1);
  const __m128 v30 = _mm_shuffle_ps(v24, v24, 0xB1);
  const __m128 v31 = _mm_add_ps(v13, v14);
  const __m128 v32 = _mm_add_ps(v31, v15);
  const __m128 v33 = _mm_add_ps(v32, v16);
  const __m128 v34 = _mm_add_ps(v33, v17);
  const __m128 v35 = _mm_add_ps(v34, v18);
  const __m128 v36 = _mm_add_ps(v35, v0);
  const __m128 v37 = _mm_mul_ps(v13, k0);
  const __m128 v38 = _mm_mul_ps(v25, k1);
  const __m128 v39 = _mm_mul_ps(v14, k2);
  const __m128 v40 = _mm_add_ps(v37, v39);
  const __m128 v41 = _mm_mul_ps(v26, k3);
  const __m128 v42 = _mm_add_ps(v38, v41);
  const __m128 v43 = _mm_mul_ps(v15, k4);
  const __m128 v44 = _mm_add_ps(v40, v43);
  const __m128 v45 = _mm_mul_ps(v27, k5);
  const __m128 v46 = _mm_add_ps(v42, v45);
  const __m128 v47 = _mm_mul_ps(v16, k6);
  const __m128 v48 = _mm_add_ps(v44, v47);
  const __m128 v49 = _mm_mul_ps(v28, k7);
  const __m128 v50 = _mm_add_ps(v46, v49);
  const __m128 v51 = _mm_mul_ps(v17, k8);
  const __m128 v52 = _mm_add_ps(v48, v51);
  const __m128 v53 = _mm_mul_ps(v29, k9);
  const __m128 v54 = _mm_add_ps(v50, v53);
  const __m128 v55 = _mm_mul_ps(v18, k10);
  const __m128 v56 = _mm_add_ps(v52, v55);
  const __m128 v57 = _mm_mul_ps(v30, k11);
  const __m128 v58 = _mm_add_ps(v54, v57);
  const __m128 v59 = _mm_add_ps(v56, v0);
  const __m128 v60 = _mm_add_ps(v59, v58);
  const __m128 v61 = _mm_sub_ps(v59, v58);
  const __m128 v62 = _mm_mul_ps(v13, k2);
  const __m128 v63 = _mm_mul_ps(v25, k3);
  const __m128 v64 = _mm_mul_ps(v14, k6);
  const __m128 v65 = _mm_add_ps(v62, v64);
  const __m128 v66 = _mm_mul_ps(v26, k7);
  const __m128 v67 = _mm_add_ps(v63, v66);
  const __m128 v68 = _mm_mul_ps(v15, k10);
  const __m128 v69 = _mm_add_ps(v65, v68);
  const __m128 v70 = _mm_mul_ps(v27, k11);
  const __m128 v71 = _mm_add_ps(v67, v70);
  const __m128 v72 = _mm_mul_ps(v16, k8);
  const __m128 v73 = _mm_add_ps(v69, v72);
  const __m128 v74 = _mm_mul_ps(v28, k9);
  const __m128 v75 = _mm_sub_ps(v71, v74);
  const __m128 v76 = _mm_mul_ps(v17, k4);
  const __m128 v77 = _mm_add_ps(v73, v76);
  const __m128 v78 = _mm_mul_ps(v29, k5);
  const __m128 v79 = _mm_sub_ps(v75, v78);
  const __m128 v80 = _mm_mul_ps(v18, k0);
  const __m128 v81 = _mm_add_ps(v77, v80);
  const __m128 v82 = _mm_mul_ps(v30, k1);
  const __m128 v83 = _mm_sub_ps(v79, v82);
  const __m128 v84 = _mm_add_ps(v81, v0);
  const __m128 v85 = _mm_add_ps(v84, v83);
  const __m128 v86 = _mm_sub_ps(v84, v83);
  const __m128 v87 = _mm_mul_ps(v13, k4);
  const __m128 v88 = _mm_mul_ps(v25, k5);
  const __m128 v89 = _mm_mul_ps(v14, k10);
  const __m128 v90 = _mm_add_ps(v87, v89);
  const __m128 v91 = _mm_mul_ps(v26, k11);
  const __m128 v92 = _mm_add_ps(v88, v91);
  const __m128 v93 = _mm_mul_ps(v15, k6);
  const __m128 v94 = _mm_add_ps(v90, v93);
  const __m128 v95 = _mm_mul_ps(v27, k7);
  const __m128 v96 = _mm_sub_ps(v92, v95);
  const __m128 v97 = _mm_mul_ps(v16, k0);
  const __m128 v98 = _mm_add_ps(v94, v97);
  const __m128 v99 = _mm_mul_ps(v28, k1);
  const __m128 v100 = _mm_sub_ps(v96, v99);
  const __m128 v101 = _mm_mul_ps(v17, k2);
  const __m128 v102 = _mm_add_ps(v98, v101);
  const __m128 v103 = _mm_mul_ps(v29, k3);
  const __m128 v104 = _mm_add_ps(v100, v103);
  const __m128 v105 = _mm_mul_ps(v18, k8);
  const __m128 v106 = _mm_add_ps(v102, v105);
  const __m128 v107 = _mm_mul_ps(v30, k9);
  const __m128 v108 = _mm_add_ps(v104, v107);
  const __m128 v109 = _mm_add_ps(v106, v0);
  const __m128 v110 = _mm_add_ps(v109, v108);
  const __m128 v111 = _mm_sub_ps(v109, v108);
  const __m128 v112 = _mm_mul_ps(v13, k6);
  const __m128 v113 = _mm_mul_ps(v25, k7);
  const __m128 v114 = _mm_mul_ps(v14, k8);
  const __m128 v115 = _mm_add_ps(v112, v114);
  const __m128 v116 = _mm_mul_ps(v26, k9);
  const __m128 v117 = _mm_sub_ps(v113, v116);
  const __m128 v118 = _mm_mul_ps(v15, k0);
  const __m128 v119 = _mm_add_ps(v115, v118);
  const __m128 v120 = _mm_mul_ps(v27, k1);
  const __m128 v121 = _mm_sub_ps(v117, v120);
  const __m128 v122 = _mm_mul_ps(v16, k4);
  const __m128 v123 = _mm_add_ps(v119, v122);
  const __m128 v124 = _mm_mul_ps(v28, k5);
  const __m128 v125 = _mm_add_ps(v121, v124);
  const __m128 v126 = _mm_mul_ps(v17, k10);
  const __m128 v127 = _mm_add_ps(v123, v126);
  const __m128 v128 = _mm_mul_ps(v29, k11);
  const __m128 v129 = _mm_sub_ps(v125, v128);
  const __m128 v130 = _mm_mul_ps(v18, k2);
  const __m128 v131 = _mm_add_ps(v127, v130);
  const __m128 v132 = _mm_mul_ps(v30, k3);
  const __m128 v133 = _mm_sub_ps(v129, v132);
  const __m128 v134 = _mm_add_ps(v131, v0);
  const __m128 v135 = _mm_add_ps(v134, v133);
  const __m128 v136 = _mm_sub_ps(v134, v133);
  const __m128 v137 = _mm_mul_ps(v13, k8);
  const __m128 v138 = _mm_mul_ps(v25, k9);
  const __m128 v139 = _mm_mul_ps(v14, k4);
  const __m128 v140 = _mm_add_ps(v137, v139);
  const __m128 v141 = _mm_mul_ps(v26, k5);
  const __m128 v142 = _mm_sub_ps(v138, v141);
  const __m128 v143 = _mm_mul_ps(v15, k2);
  const __m128 v144 = _mm_add_ps(v140, v143);
  const __m128 v145 = _mm_mul_ps(v27, k3);
  const __m128 v146 = _mm_add_ps(v142, v145);
  const __m128 v147 = _mm_mul_ps(v16, k10);
  const __m128 v148 = _mm_add_ps(v144, v147);
  const __m128 v149 = _mm_mul_ps(v28, k11);
  const __m128 v150 = _mm_sub_ps(v146, v149);
  const __m128 v151 = _mm_mul_ps(v17, k0);
  const __m128 v152 = _mm_add_ps(v148, v151);
  const __m128 v153 = _mm_mul_ps(v29, k1);
  const __m128 v154 = _mm_sub_ps(v150, v153);
  const __m128 v155 = _mm_mul_ps(v18, k6);
  const __m128 v156 = _mm_add_ps(v152, v155);
  const __m128 v157 = _mm_mul_ps(v30, k7);
  const __m128 v158 = _mm_add_ps(v154, v157);
  const __m128 v159 = _mm_add_ps(v156, v0);
  const __m128 v160 = _mm_add_ps(v159, v158);
  const __m128 v161 = _mm_sub_ps(v159, v158);
  const __m128 v162 = _mm_mul_ps(v13, k10);
  const __m128 v163 = _mm_mul_ps(v25, k11);
  const __m128 v164 = _mm_mul_ps(v14, k0);
  const __m128 v165 = _mm_add_ps(v162, v164);
  const __m128 v166 = _mm_mul_ps(v26, k1);
  const __m128 v167 = _mm_sub_ps(v163, v166);
  const __m128 v168 = _mm_mul_ps(v15, k8);
  const __m128 v169 = _mm_add_ps(v165, v168);
  const __m128 v170 = _mm_mul_ps(v27, k9);
  const __m128 v171 = _mm_add_ps(v167, v170);
  const __m128 v172 = _mm_mul_ps(v16, k2);
  const __m128 v173 = _mm_add_ps(v169, v172);
  const __m128 v174 = _mm_mul_ps(v28, k3);
  const __m128 v175 = _mm_sub_ps(v171, v174);
  const __m128 v176 = _mm_mul_ps(v17, k6);
  const __m128 v177 = _mm_add_ps(v173, v176);
  const __m128 v178 = _mm_mul_ps(v29, k7);
  const __m128 v179 = _mm_add_ps(v175, v178);
  const __m128 v180 = _mm_mul_ps(v18, k4);
  const __m128 v181 = _mm_add_ps(v177, v180);
  const __m128 v182 = _mm_mul_ps(v30, k5);
  const __m128 v183 = _mm_sub_ps(v179, v182);
  const __m128 v184 = _mm_add_ps(v181, v0);
  const __m128 v185 = _mm_add_ps(v184, v183);
  const __m128 v186 = _mm_sub_ps(v184, v183);
  st<Two>(out + 2 * 0 * os, v36);
  st<Two>(out + 2 * 1 * os, v60);
  st<Two>(out + 2 * 2 * os, v85);
  st<Two>(out + 2 * 3 * os, v110);
  st<Two>(out + 2 * 4 * os, v135);
  st<Two>(out + 2 * 5 * os, v160);
  st<Two>(out + 2 * 6 * os, v185);
  st<Two>(out + 2 * 7 * os, v186);
  st<Two>(out + 2 * 8 * os, v161);
  st<Two>(out + 2 * 9 * os, v136);
  st<Two>(out + 2 * 10 * os, v111);
  st<Two>(out + 2 * 11 * os, v86);
  st<Two>(out + 2 * 12 * os, v61);
}

// 96 four-lane additions, 72 multiplications, 6 exchanges, 0 masks.
template <bool Two>
NUO_CODELET_INLINE void body_bwd_13(const float *in, int64_t is, float *out, int64_t os) {
  const __m128 k0 = _mm_setr_ps(0x1.c55a7e0000000p-1f, 0x1.c55a7e0000000p-1f, 0x1.c55a7e0000000p-1f, 0x1.c55a7e0000000p-1f);
  const __m128 k1 = _mm_setr_ps(0x1.dbe0640000000p-2f, -0x1.dbe0640000000p-2f, 0x1.dbe0640000000p-2f, -0x1.dbe0640000000p-2f);
  const __m128 k2 = _mm_setr_ps(0x1.22d9620000000p-1f, 0x1.22d9620000000p-1f, 0x1.22d9620000000p-1f, 0x1.22d9620000000p-1f);
  const __m128 k3 = _mm_setr_ps(0x1.a55e240000000p-1f, -0x1.a55e240000000p-1f, 0x1.a55e240000000p-1f, -0x1.a55e240000000p-1f);
  const __m128 k4 = _mm_setr_ps(0x1.edb7de0000000p-4f, 0x1.edb7de0000000p-4f, 0x1.edb7de0000000p-4f, 0x1.edb7de0000000p-4f);
  const __m128 k5 = _mm_setr_ps(0x1.fc44560000000p-1f, -0x1.fc44560000000p-1f, 0x1.fc44560000000p-1f, -0x1.fc44560000000p-1f);
  const __m128 k6 = _mm_setr_ps(-0x1.6b1d8c0000000p-2f, -0x1.6b1d8c0000000p-2f, -0x1.6b1d8c0000000p-2f, -0x1.6b1d8c0000000p-2f);
  const __m128 k7 = _mm_setr_ps(0x1.deba720000000p-1f, -0x1.deba720000000p-1f, 0x1.deba720000000p-1f, -0x1.deba720000000p-1f);
  const __m128 k8 = _mm_setr_ps(-0x1.7f3cce0000000p-1f, -0x1.7f3cce0000000p-1f, -0x1.7f3cce0000000p-1f, -0x1.7f3cce0000000p-1f);
  const __m128 k9 = _mm_setr_ps(0x1.5384d00000000p-1f, -0x1.5384d00000000p-1f, 0x1.5384d00000000p-1f, -0x1.5384d00000000p-1f);
  const __m128 k10 = _mm_setr_ps(-0x1.f11f4a0000000p-1f, -0x1.f11f4a0000000p-1f, -0x1.f11f4a0000000p-1f, -0x1.f11f4a0000000p-1f);
  const __m128 k11 = _mm_setr_ps(0x1.ea1e540000000p-3f, -0x1.ea1e540000000p-3f, 0x1.ea1e540000000p-3f, -0x1.ea1e540000000p-3f);
  const __m128 v0 = ld<Two>(in + 2 * 0 * is);
  const __m128 v1 = ld<Two>(in + 2 * 1 * is);
  const __m128 v2 = ld<Two>(in + 2 * 2 * is);
  const __m128 v3 = ld<Two>(in + 2 * 3 * is);
  const __m128 v4 = ld<Two>(in + 2 * 4 * is);
  const __m128 v5 = ld<Two>(in + 2 * 5 * is);
  const __m128 v6 = ld<Two>(in + 2 * 6 * is);
  const __m128 v7 = ld<Two>(in + 2 * 7 * is);
  const __m128 v8 = ld<Two>(in + 2 * 8 * is);
  const __m128 v9 = ld<Two>(in + 2 * 9 * is);
  const __m128 v10 = ld<Two>(in + 2 * 10 * is);
  const __m128 v11 = ld<Two>(in + 2 * 11 * is);
  const __m128 v12 = ld<Two>(in + 2 * 12 * is);
  const __m128 v13 = _mm_add_ps(v1, v12);
  const __m128 v14 = _mm_add_ps(v2, v11);
  const __m128 v15 = _mm_add_ps(v3, v10);
  const __m128 v16 = _mm_add_ps(v4, v9);
  const __m128 v17 = _mm_add_ps(v5, v8);
  const __m128 v18 = _mm_add_ps(v6, v7);
  const __m128 v19 = _mm_sub_ps(v1, v12);
  const __m128 v20 = _mm_sub_ps(v2, v11);
  const __m128 v21 = _mm_sub_ps(v3, v10);
  const __m128 v22 = _mm_sub_ps(v4, v9);
  const __m128 v23 = _mm_sub_ps(v5, v8);
  const __m128 v24 = _mm_sub_ps(v6, v7);
  const __m128 v25 = _mm_shuffle_ps(v19, v19, 0xB1);
  const __m128 v26 = _mm_shuffle_ps(v20, v20, 0xB1);
  const __m128 v27 = _mm_shuffle_ps(v21, v21, 0xB1);
  const __m128 v28 = _mm_shuffle_ps(v22, v22, 0xB1);
  const __m128 v29 = _mm_shuffle_ps(v23, v23, 0xB1);
  const __m128 v30 = _mm_shuffle_ps(v24, v24, 0xB1);
  const __m128 v31 = _mm_add_ps(v13, v14);
  const __m128 v32 = _mm_add_ps(v31, v15);
  const __m128 v33 = _mm_add_ps(v32, v16);
  const __m128 v34 = _mm_add_ps(v33, v17);
  const __m128 v35 = _mm_add_ps(v34, v18);
  const __m128 v36 = _mm_add_ps(v35, v0);
  const __m128 v37 = _mm_mul_ps(v13, k0);
  const __m128 v38 = _mm_mul_ps(v25, k1);
  const __m128 v39 = _mm_mul_ps(v14, k2);
  const __m128 v40 = _mm_add_ps(v37, v39);
  const __m128 v41 = _mm_mul_ps(v26, k3);
  const __m128 v42 = _mm_add_ps(v38, v41);
  const __m128 v43 = _mm_mul_ps(v15, k4);
  const __m128 v44 = _mm_add_ps(v40, v43);
  const __m128 v45 = _mm_mul_ps(v27, k5);
  const __m128 v46 = _mm_add_ps(v42, v45);
  const __m128 v47 = _mm_mul_ps(v16, k6);
  const __m128 v48 = _mm_add_ps(v44, v47);
  const __m128 v49 = _mm_mul_ps(v28, k7);
  const __m128 v50 = _mm_add_ps(v46, v49);
  const __m128 v51 = _mm_mul_ps(v17, k8);
  const __m128 v52 = _mm_add_ps(v48, v51);
  const __m128 v53 = _mm_mul_ps(v29, k9);
  const __m128 v54 = _mm_add_ps(v50, v53);
  const __m128 v55 = _mm_mul_ps(v18, k10);
  const __m128 v56 = _mm_add_ps(v52, v55);
  const __m128 v57 = _mm_mul_ps(v30, k11);
  const __m128 v58 = _mm_add_ps(v54, v57);
  const __m128 v59 = _mm_add_ps(v56, v0);
  const __m128 v60 = _mm_sub_ps(v59, v58);
  const __m128 v61 = _mm_add_ps(v59, v58);
  const __m128 v62 = _mm_mul_ps(v13, k2);
  const __m128 v63 = _mm_mul_ps(v25, k3);
  const __m128 v64 = _mm_mul_ps(v14, k6);
  const __m128 v65 = _mm_add_ps(v62, v64);
  const __m128 v66 = _mm_mul_ps(v26, k7);
  const __m128 v67 = _mm_add_ps(v63, v66);
  const __m128 v68 = _mm_mul_ps(v15, k10);
  const __m128 v69 = _mm_add_ps(v65, v68);
  const __m128 v70 = _mm_mul_ps(v27, k11);
  const __m128 v71 = _mm_add_ps(v67, v70);
  const __m128 v72 = _mm_mul_ps(v16, k8);
  const __m128 v73 = _mm_add_ps(v69, v72);
  const __m128 v74 = _mm_mul_ps(v28, k9);
  const __m128 v75 = _mm_sub_ps(v71, v74);
  const __m128 v76 = _mm_mul_ps(v17, k4);
  const __m128 v77 = _mm_add_ps(v73, v76);
  const __m128 v78 = _mm_mul_ps(v29, k5);
  const __m128 v79 = _mm_sub_ps(v75, v78);
  const __m128 v80 = _mm_mul_ps(v18, k0);
  const __m128 v81 = _mm_add_ps(v77, v80);
  const __m128 v82 = _mm_mul_ps(v30, k1);
  const __m128 v83 = _mm_sub_ps(v79, v82);
  const __m128 v84 = _mm_add_ps(v81, v0);
  const __m128 v85 = _mm_sub_ps(v84, v83);
  const __m128 v86 = _mm_add_ps(v84, v83);
  const __m128 v87 = _mm_mul_ps(v13, k4);
  const __m128 v88 = _mm_mul_ps(v25, k5);
  const __m128 v89 = _mm_mul_ps(v14, k10);
  const __m128 v90 = _mm_add_ps(v87, v89);
  const __m128 v91 = _mm_mul_ps(v26, k11);
  const __m128 v92 = _mm_add_ps(v88, v91);
  const __m128 v93 = _mm_mul_ps(v15, k6);
  const __m128 v94 = _mm_add_ps(v90, v93);
  const __m128 v95 = _mm_mul_ps(v27, k7);
  const __m128 v96 = _mm_sub_ps(v92, v95);
  const __m128 v97 = _mm_mul_ps(v16, k0);
  const __m128 v98 = _mm_add_ps(v94, v97);
  const __m128 v99 = _mm_mul_ps(v28, k1);
  const __m128 v100 = _mm_sub_ps(v96, v99);
  const __m128 v101 = _mm_mul_ps(v17, k2);
  const __m128 v102 = _mm_add_ps(v98, v101);
  const __m128 v103 = _mm_mul_ps(v29, k3);
  const __m128 v104 = _mm_add_ps(v100, v103);
  const __m128 v105 = _mm_mul_ps(v18, k8);
  const __m128 v106 = _mm_add_ps(v102, v105);
  const __m128 v107 = _mm_mul_ps(v30, k9);
  const __m128 v108 = _mm_add_ps(v104, v107);
  const __m128 v109 = _mm_add_ps(v106, v0);
  const __m128 v110 = _mm_sub_ps(v109, v108);
  const __m128 v111 = _mm_add_ps(v109, v108);
  const __m128 v112 = _mm_mul_ps(v13, k6);
  const __m128 v113 = _mm_mul_ps(v25, k7);
  const __m128 v114 = _mm_mul_ps(v14, k8);
  const __m128 v115 = _mm_add_ps(v112, v114);
  const __m128 v116 = _mm_mul_ps(v26, k9);
  const __m128 v117 = _mm_sub_ps(v113, v116);
  const __m128 v118 = _mm_mul_ps(v15, k0);
  const __m128 v119 = _mm_add_ps(v115, v118);
  const __m128 v120 = _mm_mul_ps(v27, k1);
  const __m128 v121 = _mm_sub_ps(v117, v120);
  const __m128 v122 = _mm_mul_ps(v16, k4);
  const __m128 v123 = _mm_add_ps(v119, v122);
  const __m128 v124 = _mm_mul_ps(v28, k5);
  const __m128 v125 = _mm_add_ps(v121, v124);
  const __m128 v126 = _mm_mul_ps(v17, k10);
  const __m128 v127 = _mm_add_ps(v123, v126);
  const __m128 v128 = _mm_mul_ps(v29, k11);
  const __m128 v129 = _mm_sub_ps(v125, v128);
  const __m128 v130 = _mm_mul_ps(v18, k2);
  const __m128 v131 = _mm_add_ps(v127, v130);
  const __m128 v132 = _mm_mul_ps(v30, k3);
  const __m128 v133 = _mm_sub_ps(v129, v132);
  const __m128 v134 = _mm_add_ps(v131, v0);
  const __m128 v135 = _mm_sub_ps(v134, v133);
  const __m128 v136 = _mm_add_ps(v134, v133);
  const __m128 v137 = _mm_mul_ps(v13, k8);
  const __m128 v138 = _mm_mul_ps(v25, k9);
  const __m128 v139 = _mm_mul_ps(v14, k4);
  const __m128 v140 = _mm_add_ps(v137, v139);
  const __m128 v141 = _mm_mul_ps(v26, k5);
  const __m128 v142 = _mm_sub_ps(v138, v141);
  const __m128 v143 = _mm_mul_ps(v15, k2);
  const __m128 v144 = _mm_add_ps(v140, v143);
  const __m128 v145 = _mm_mul_ps(v27, k3);
  const __m128 v146 = _mm_add_ps(v142, v145);
  const __m128 v147 = _mm_mul_ps(v16, k10);
  const __m128 v148 = _mm_add_ps(v144, v147);
  const __m128 v149 = _mm_mul_ps(v28, k11);
  const __m128 v150 = _mm_sub_ps(v146, v149);
  const __m128 v151 = _mm_mul_ps(v17, k0);
  const __m128 v152 = _mm_add_ps(v148, v151);
  const __m128 v153 = _mm_mul_ps(v29, k1);
  const __m128 v154 = _mm_sub_ps(v150, v153);
  const __m128 v155 = _mm_mul_ps(v18, k6);
  const __m128 v156 = _mm_add_ps(v152, v155);
  const __m128 v157 = _mm_mul_ps(v30, k7);
  const __m128 v158 = _mm_add_ps(v154, v157);
  const __m128 v159 = _mm_add_ps(v156, v0);
  const __m128 v160 = _mm_sub_ps(v159, v158);
  const __m128 v161 = _mm_add_ps(v159, v158);
  const __m128 v162 = _mm_mul_ps(v13, k10);
  const __m128 v163 = _mm_mul_ps(v25, k11);
  const __m128 v164 = _mm_mul_ps(v14, k0);
  const __m128 v165 = _mm_add_ps(v162, v164);
  const __m128 v166 = _mm_mul_ps(v26, k1);
  const __m128 v167 = _mm_sub_ps(v163, v166);
  const __m128 v168 = _mm_mul_ps(v15, k8);
  const __m128 v169 = _mm_add_ps(v165, v168);
  const __m128 v170 = _mm_mul_ps(v27, k9);
  const __m128 v171 = _mm_add_ps(v167, v170);
  const __m128 v172 = _mm_mul_ps(v16, k2);
  const __m128 v173 = _mm_add_ps(v169, v172);
  const __m128 v174 = _mm_mul_ps(v28, k3);
  const __m128 v175 = _mm_sub_ps(v171, v174);
  const __m128 v176 = _mm_mul_ps(v17, k6);
  const __m128 v177 = _mm_add_ps(v173, v176);
  const __m128 v178 = _mm_mul_ps(v29, k7);
  const __m128 v179 = _mm_add_ps(v175, v178);
  const __m128 v180 = _mm_mul_ps(v18, k4);
  const __m128 v181 = _mm_add_ps(v177, v180);
  const __m128 v182 = _mm_mul_ps(v30, k5);
  const __m128 v183 = _mm_sub_ps(v179, v182);
  const __m128 v184 = _mm_add_ps(v181, v0);
  const __m128 v185 = _mm_sub_ps(v184, v183);
  const __m128 v186 = _mm_add_ps(v184, v183);
  st<Two>(out + 2 * 0 * os, v36);
  st<Two>(out + 2 * 1 * os, v60);
  st<Two>(out + 2 * 2 * os, v85);
  st<Two>(out + 2 * 3 * os, v110);
  st<Two>(out + 2 * 4 * os, v135);
  st<Two>(out + 2 * 5 * os, v160);
  st<Two>(out + 2 * 6 * os, v185);
  st<Two>(out + 2 * 7 * os, v186);
  st<Two>(out + 2 * 8 * os, v161);
  st<Two>(out + 2 * 9 * os, v136);
  st<Two>(out + 2 * 10 * os, v111);
  st<Two>(out + 2 * 11 * os, v86);
  st<Two>(out + 2 * 12 * os, v61);
}

}  // namespace

extern "C" {

// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_fwd_9(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_fwd_9<true>(in, is, out, os);
  else if (count == 1)
    body_fwd_9<false>(in, is, out, os);
}
void nuo_dft_codelet_c_fwd_9(const float *in, int64_t is, float *out, int64_t os) { body_fwd_9<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_fwd_9(const float *in, float *out) { body_fwd_9<false>(in, 1, out, 1); }
void nuo_dft_ccol_fwd9_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_fwd_9")));
void nuo_dft_cpair_fwd9_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_fwd_9")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_bwd_9(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_bwd_9<true>(in, is, out, os);
  else if (count == 1)
    body_bwd_9<false>(in, is, out, os);
}
void nuo_dft_codelet_c_bwd_9(const float *in, int64_t is, float *out, int64_t os) { body_bwd_9<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_bwd_9(const float *in, float *out) { body_bwd_9<false>(in, 1, out, 1); }
void nuo_dft_ccol_bwd9_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_bwd_9")));
void nuo_dft_cpair_bwd9_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_bwd_9")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_fwd_10(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_fwd_10<true>(in, is, out, os);
  else if (count == 1)
    body_fwd_10<false>(in, is, out, os);
}
void nuo_dft_codelet_c_fwd_10(const float *in, int64_t is, float *out, int64_t os) { body_fwd_10<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_fwd_10(const float *in, float *out) { body_fwd_10<false>(in, 1, out, 1); }
void nuo_dft_ccol_fwd10_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_fwd_10")));
void nuo_dft_cpair_fwd10_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_fwd_10")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_bwd_10(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_bwd_10<true>(in, is, out, os);
  else if (count == 1)
    body_bwd_10<false>(in, is, out, os);
}
void nuo_dft_codelet_c_bwd_10(const float *in, int64_t is, float *out, int64_t os) { body_bwd_10<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_bwd_10(const float *in, float *out) { body_bwd_10<false>(in, 1, out, 1); }
void nuo_dft_ccol_bwd10_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_bwd_10")));
void nuo_dft_cpair_bwd10_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_bwd_10")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_fwd_11(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_fwd_11<true>(in, is, out, os);
  else if (count == 1)
    body_fwd_11<false>(in, is, out, os);
}
void nuo_dft_codelet_c_fwd_11(const float *in, int64_t is, float *out, int64_t os) { body_fwd_11<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_fwd_11(const float *in, float *out) { body_fwd_11<false>(in, 1, out, 1); }
void nuo_dft_ccol_fwd11_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_fwd_11")));
void nuo_dft_cpair_fwd11_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_fwd_11")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_bwd_11(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_bwd_11<true>(in, is, out, os);
  else if (count == 1)
    body_bwd_11<false>(in, is, out, os);
}
void nuo_dft_codelet_c_bwd_11(const float *in, int64_t is, float *out, int64_t os) { body_bwd_11<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_bwd_11(const float *in, float *out) { body_bwd_11<false>(in, 1, out, 1); }
void nuo_dft_ccol_bwd11_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_bwd_11")));
void nuo_dft_cpair_bwd11_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_bwd_11")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_fwd_12(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_fwd_12<true>(in, is, out, os);
  else if (count == 1)
    body_fwd_12<false>(in, is, out, os);
}
void nuo_dft_codelet_c_fwd_12(const float *in, int64_t is, float *out, int64_t os) { body_fwd_12<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_fwd_12(const float *in, float *out) { body_fwd_12<false>(in, 1, out, 1); }
void nuo_dft_ccol_fwd12_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_fwd_12")));
void nuo_dft_cpair_fwd12_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_fwd_12")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_bwd_12(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_bwd_12<true>(in, is, out, os);
  else if (count == 1)
    body_bwd_12<false>(in, is, out, os);
}
void nuo_dft_codelet_c_bwd_12(const float *in, int64_t is, float *out, int64_t os) { body_bwd_12<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_bwd_12(const float *in, float *out) { body_bwd_12<false>(in, 1, out, 1); }
void nuo_dft_ccol_bwd12_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_bwd_12")));
void nuo_dft_cpair_bwd12_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_bwd_12")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_fwd_13(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_fwd_13<true>(in, is, out, os);
  else if (count == 1)
    body_fwd_13<false>(in, is, out, os);
}
void nuo_dft_codelet_c_fwd_13(const float *in, int64_t is, float *out, int64_t os) { body_fwd_13<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_fwd_13(const float *in, float *out) { body_fwd_13<false>(in, 1, out, 1); }
void nuo_dft_ccol_fwd13_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_fwd_13")));
void nuo_dft_cpair_fwd13_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_fwd_13")));
// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.
void nuo_dft_codelet_c_multi_bwd_13(const float *in, int64_t is, float *out, int64_t os, int64_t count) {
  if (count >= 2)
    body_bwd_13<true>(in, is, out, os);
  else if (count == 1)
    body_bwd_13<false>(in, is, out, os);
}
void nuo_dft_codelet_c_bwd_13(const float *in, int64_t is, float *out, int64_t os) { body_bwd_13<true>(in, is, out, os); }
void nuo_dft_codelet_c_unit_bwd_13(const float *in, float *out) { body_bwd_13<false>(in, 1, out, 1); }
void nuo_dft_ccol_bwd13_s(const float *in, int64_t is, float *out, int64_t os, int64_t count) __attribute__((alias("nuo_dft_codelet_c_multi_bwd_13")));
void nuo_dft_cpair_bwd13_s(const float *in, int64_t is, float *out, int64_t os) __attribute__((alias("nuo_dft_codelet_c_bwd_13")));

}  // extern "C"
