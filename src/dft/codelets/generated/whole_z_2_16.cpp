// Written by scripts/dftgen/whole.py; do not edit.
// Whole-transform routines of the lengths 2 to 16, forward and backward.
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "dft/codelets/whole_z.h"
#include "dft/descriptor/descriptor.h"

namespace {

// This file's own constants (twiddle factors, kernels), 16-byte pairs.
alignas(16) const double kOwn[16][2] = {
    {-0x1.491b7523c161dp-1, 0x1.491b7523c161dp-1},
    {-0x1.f838b8c811c17p-1, 0x1.f838b8c811c17p-1},
    {0x1.e11f642522d1cp-1, 0x1.e11f642522d1cp-1},
    {-0x1.5e3a8748a0bf5p-2, 0x1.5e3a8748a0bf5p-2},
    {0x1.0665ca247fdbap-2, 0x1.0665ca247fdbap-2},
    {-0x1.4150460cb959ap-3, 0x1.4150460cb959ap-3},
    {0x1.08756968f6ed4p-2, 0x1.08756968f6ed4p-2},
    {-0x1.3a7b673d6e91ep-3, 0x1.3a7b673d6e91ep-3},
    {0x1.2678d87f60797p-2, 0x1.2678d87f60797p-2},
    {-0x1.64a2c7675b5d5p-4, 0x1.64a2c7675b5d5p-4},
    {0x1.36e60cab2d064p-4, 0x1.36e60cab2d064p-4},
    {-0x1.29b1c7d2009cap-2, 0x1.29b1c7d2009cap-2},
    {0x1.3371c1c9e25a7p-2, 0x1.3371c1c9e25a7p-2},
    {-0x1.7c14599eac08dp-7, 0x1.7c14599eac08dp-7},
    {-0x1.87de2a6aea963p-2, 0x1.87de2a6aea963p-2},
    {-0x1.d906bcf328d46p-1, 0x1.d906bcf328d46p-1},
};

inline __m128d P(int i) { return _mm_load_pd(nuo_dft_zsmall_pool[i]); }
inline __m128d K(int i) { return _mm_load_pd(kOwn[i]); }

// The bodies read x and write y as separate arrays (each output is stored as
// soon as it is formed). When the output overlaps the input, the body works
// from a copy of the input, so that every input value is read before the first
// output is written, whatever the overlap.
typedef void (*Body)(const double *__restrict, double *__restrict, __m128d, bool);
template <int N>
inline void run(Body body, void *in, void *out, __m128d scale, bool mirror) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(in), b = reinterpret_cast<uintptr_t>(out);
  if (a < b + 16 * N && b < a + 16 * N) {
    alignas(16) double copy[2 * N];
    std::memcpy(copy, in, sizeof copy);
    body(copy, static_cast<double *>(out), scale, mirror);
  } else {
    body(static_cast<const double *>(in), static_cast<double *>(out), scale, mirror);
  }
}

__attribute__((noinline)) void body2(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_add_pd(v0, v1);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v2, scale));
  const __m128d v3 = _mm_sub_pd(v0, v1);
  _mm_storeu_pd(y + 2, _mm_mul_pd(v3, scale));
}

__attribute__((noinline)) void body3(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_add_pd(v1, v2);
  const __m128d v4 = _mm_sub_pd(v1, v2);
  const __m128d v5 = _mm_add_pd(v0, v3);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v5, scale));
  const __m128d v6 = _mm_mul_pd(v3, P(0));
  const __m128d v7 = _mm_sub_pd(v0, v6);
  const __m128d v8 = _mm_shuffle_pd(v4, v4, 1);
  const __m128d v9 = _mm_mul_pd(v8, P(1));
  const __m128d v10 = _mm_sub_pd(v7, v9);
  _mm_storeu_pd(y + (mirror ? 4 : 2), _mm_mul_pd(v10, scale));
  const __m128d v11 = _mm_add_pd(v7, v9);
  _mm_storeu_pd(y + (mirror ? 2 : 4), _mm_mul_pd(v11, scale));
}

__attribute__((noinline)) void body4(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_add_pd(v0, v2);
  const __m128d v5 = _mm_add_pd(v1, v3);
  const __m128d v6 = _mm_sub_pd(v0, v2);
  const __m128d v7 = _mm_sub_pd(v1, v3);
  const __m128d v8 = _mm_shuffle_pd(v7, v7, 1);
  const __m128d v9 = _mm_xor_pd(v8, P(2));
  const __m128d v10 = _mm_add_pd(v4, v5);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v10, scale));
  const __m128d v11 = _mm_sub_pd(v6, v9);
  _mm_storeu_pd(y + (mirror ? 6 : 2), _mm_mul_pd(v11, scale));
  const __m128d v12 = _mm_sub_pd(v4, v5);
  _mm_storeu_pd(y + 4, _mm_mul_pd(v12, scale));
  const __m128d v13 = _mm_add_pd(v6, v9);
  _mm_storeu_pd(y + (mirror ? 2 : 6), _mm_mul_pd(v13, scale));
}

__attribute__((noinline)) void body5(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_loadu_pd(x + 8);
  const __m128d v5 = _mm_add_pd(v1, v4);
  const __m128d v6 = _mm_add_pd(v2, v3);
  const __m128d v7 = _mm_sub_pd(v1, v4);
  const __m128d v8 = _mm_sub_pd(v2, v3);
  const __m128d v9 = _mm_add_pd(v5, v6);
  const __m128d v10 = _mm_add_pd(v0, v9);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v10, scale));
  const __m128d v11 = _mm_mul_pd(v5, P(3));
  const __m128d v12 = _mm_mul_pd(v6, P(4));
  const __m128d v13 = _mm_sub_pd(v11, v12);
  const __m128d v14 = _mm_add_pd(v0, v13);
  const __m128d v15 = _mm_mul_pd(v7, P(20));
  const __m128d v16 = _mm_mul_pd(v8, P(21));
  const __m128d v17 = _mm_add_pd(v15, v16);
  const __m128d v18 = _mm_shuffle_pd(v17, v17, 1);
  const __m128d v19 = _mm_xor_pd(v18, P(2));
  const __m128d v20 = _mm_sub_pd(v14, v19);
  _mm_storeu_pd(y + (mirror ? 8 : 2), _mm_mul_pd(v20, scale));
  const __m128d v21 = _mm_add_pd(v14, v19);
  _mm_storeu_pd(y + (mirror ? 2 : 8), _mm_mul_pd(v21, scale));
  const __m128d v22 = _mm_mul_pd(v5, P(4));
  const __m128d v23 = _mm_mul_pd(v6, P(3));
  const __m128d v24 = _mm_sub_pd(v23, v22);
  const __m128d v25 = _mm_add_pd(v0, v24);
  const __m128d v26 = _mm_mul_pd(v7, P(21));
  const __m128d v27 = _mm_mul_pd(v8, P(20));
  const __m128d v28 = _mm_sub_pd(v26, v27);
  const __m128d v29 = _mm_shuffle_pd(v28, v28, 1);
  const __m128d v30 = _mm_xor_pd(v29, P(2));
  const __m128d v31 = _mm_sub_pd(v25, v30);
  _mm_storeu_pd(y + (mirror ? 6 : 4), _mm_mul_pd(v31, scale));
  const __m128d v32 = _mm_add_pd(v25, v30);
  _mm_storeu_pd(y + (mirror ? 4 : 6), _mm_mul_pd(v32, scale));
}

__attribute__((noinline)) void body6(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_loadu_pd(x + 8);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_add_pd(v0, v3);
  const __m128d v7 = _mm_sub_pd(v0, v3);
  const __m128d v8 = _mm_add_pd(v2, v5);
  const __m128d v9 = _mm_sub_pd(v2, v5);
  const __m128d v10 = _mm_add_pd(v1, v4);
  const __m128d v11 = _mm_sub_pd(v4, v1);
  const __m128d v12 = _mm_add_pd(v8, v10);
  const __m128d v13 = _mm_sub_pd(v8, v10);
  const __m128d v14 = _mm_add_pd(v6, v12);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v14, scale));
  const __m128d v15 = _mm_mul_pd(v12, P(0));
  const __m128d v16 = _mm_sub_pd(v6, v15);
  const __m128d v17 = _mm_shuffle_pd(v13, v13, 1);
  const __m128d v18 = _mm_mul_pd(v17, P(1));
  const __m128d v19 = _mm_sub_pd(v16, v18);
  _mm_storeu_pd(y + (mirror ? 4 : 8), _mm_mul_pd(v19, scale));
  const __m128d v20 = _mm_add_pd(v16, v18);
  _mm_storeu_pd(y + (mirror ? 8 : 4), _mm_mul_pd(v20, scale));
  const __m128d v21 = _mm_add_pd(v9, v11);
  const __m128d v22 = _mm_sub_pd(v9, v11);
  const __m128d v23 = _mm_add_pd(v7, v21);
  _mm_storeu_pd(y + 6, _mm_mul_pd(v23, scale));
  const __m128d v24 = _mm_mul_pd(v21, P(0));
  const __m128d v25 = _mm_sub_pd(v7, v24);
  const __m128d v26 = _mm_shuffle_pd(v22, v22, 1);
  const __m128d v27 = _mm_mul_pd(v26, P(1));
  const __m128d v28 = _mm_sub_pd(v25, v27);
  _mm_storeu_pd(y + (mirror ? 10 : 2), _mm_mul_pd(v28, scale));
  const __m128d v29 = _mm_add_pd(v25, v27);
  _mm_storeu_pd(y + (mirror ? 2 : 10), _mm_mul_pd(v29, scale));
}

__attribute__((noinline)) void body7(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_loadu_pd(x + 8);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_loadu_pd(x + 12);
  const __m128d v7 = _mm_add_pd(v1, v6);
  const __m128d v8 = _mm_add_pd(v2, v5);
  const __m128d v9 = _mm_add_pd(v3, v4);
  const __m128d v10 = _mm_sub_pd(v1, v6);
  const __m128d v11 = _mm_sub_pd(v2, v5);
  const __m128d v12 = _mm_sub_pd(v3, v4);
  const __m128d v13 = _mm_add_pd(v7, v8);
  const __m128d v14 = _mm_add_pd(v9, v13);
  const __m128d v15 = _mm_add_pd(v0, v14);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v15, scale));
  const __m128d v16 = _mm_mul_pd(v7, P(7));
  const __m128d v17 = _mm_mul_pd(v8, P(8));
  const __m128d v18 = _mm_sub_pd(v16, v17);
  const __m128d v19 = _mm_mul_pd(v9, P(9));
  const __m128d v20 = _mm_sub_pd(v18, v19);
  const __m128d v21 = _mm_add_pd(v0, v20);
  const __m128d v22 = _mm_mul_pd(v10, P(11));
  const __m128d v23 = _mm_mul_pd(v11, P(10));
  const __m128d v24 = _mm_add_pd(v22, v23);
  const __m128d v25 = _mm_mul_pd(v12, P(12));
  const __m128d v26 = _mm_add_pd(v24, v25);
  const __m128d v27 = _mm_shuffle_pd(v26, v26, 1);
  const __m128d v28 = _mm_xor_pd(v27, P(2));
  const __m128d v29 = _mm_sub_pd(v21, v28);
  _mm_storeu_pd(y + (mirror ? 12 : 2), _mm_mul_pd(v29, scale));
  const __m128d v30 = _mm_add_pd(v21, v28);
  _mm_storeu_pd(y + (mirror ? 2 : 12), _mm_mul_pd(v30, scale));
  const __m128d v31 = _mm_mul_pd(v7, P(8));
  const __m128d v32 = _mm_mul_pd(v8, P(9));
  const __m128d v33 = _mm_add_pd(v31, v32);
  const __m128d v34 = _mm_mul_pd(v9, P(7));
  const __m128d v35 = _mm_sub_pd(v34, v33);
  const __m128d v36 = _mm_add_pd(v0, v35);
  const __m128d v37 = _mm_mul_pd(v10, P(10));
  const __m128d v38 = _mm_mul_pd(v11, P(12));
  const __m128d v39 = _mm_sub_pd(v37, v38);
  const __m128d v40 = _mm_mul_pd(v12, P(11));
  const __m128d v41 = _mm_sub_pd(v39, v40);
  const __m128d v42 = _mm_shuffle_pd(v41, v41, 1);
  const __m128d v43 = _mm_xor_pd(v42, P(2));
  const __m128d v44 = _mm_sub_pd(v36, v43);
  _mm_storeu_pd(y + (mirror ? 10 : 4), _mm_mul_pd(v44, scale));
  const __m128d v45 = _mm_add_pd(v36, v43);
  _mm_storeu_pd(y + (mirror ? 4 : 10), _mm_mul_pd(v45, scale));
  const __m128d v46 = _mm_mul_pd(v7, P(9));
  const __m128d v47 = _mm_mul_pd(v8, P(7));
  const __m128d v48 = _mm_sub_pd(v47, v46);
  const __m128d v49 = _mm_mul_pd(v9, P(8));
  const __m128d v50 = _mm_sub_pd(v48, v49);
  const __m128d v51 = _mm_add_pd(v0, v50);
  const __m128d v52 = _mm_mul_pd(v10, P(12));
  const __m128d v53 = _mm_mul_pd(v11, P(11));
  const __m128d v54 = _mm_sub_pd(v52, v53);
  const __m128d v55 = _mm_mul_pd(v12, P(10));
  const __m128d v56 = _mm_add_pd(v54, v55);
  const __m128d v57 = _mm_shuffle_pd(v56, v56, 1);
  const __m128d v58 = _mm_xor_pd(v57, P(2));
  const __m128d v59 = _mm_sub_pd(v51, v58);
  _mm_storeu_pd(y + (mirror ? 8 : 6), _mm_mul_pd(v59, scale));
  const __m128d v60 = _mm_add_pd(v51, v58);
  _mm_storeu_pd(y + (mirror ? 6 : 8), _mm_mul_pd(v60, scale));
}

__attribute__((noinline)) void body8(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_loadu_pd(x + 8);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_loadu_pd(x + 12);
  const __m128d v7 = _mm_loadu_pd(x + 14);
  const __m128d v8 = _mm_add_pd(v0, v4);
  const __m128d v9 = _mm_add_pd(v2, v6);
  const __m128d v10 = _mm_sub_pd(v0, v4);
  const __m128d v11 = _mm_sub_pd(v2, v6);
  const __m128d v12 = _mm_shuffle_pd(v11, v11, 1);
  const __m128d v13 = _mm_xor_pd(v12, P(2));
  const __m128d v14 = _mm_add_pd(v8, v9);
  const __m128d v15 = _mm_sub_pd(v10, v13);
  const __m128d v16 = _mm_sub_pd(v8, v9);
  const __m128d v17 = _mm_add_pd(v10, v13);
  const __m128d v18 = _mm_add_pd(v1, v5);
  const __m128d v19 = _mm_sub_pd(v1, v5);
  const __m128d v20 = _mm_add_pd(v3, v7);
  const __m128d v21 = _mm_sub_pd(v3, v7);
  const __m128d v22 = _mm_add_pd(v18, v20);
  const __m128d v23 = _mm_sub_pd(v18, v20);
  const __m128d v24 = _mm_shuffle_pd(v23, v23, 1);
  const __m128d v25 = _mm_xor_pd(v24, P(2));
  const __m128d v26 = _mm_add_pd(v14, v22);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v26, scale));
  const __m128d v27 = _mm_sub_pd(v14, v22);
  _mm_storeu_pd(y + 8, _mm_mul_pd(v27, scale));
  const __m128d v28 = _mm_sub_pd(v16, v25);
  _mm_storeu_pd(y + (mirror ? 12 : 4), _mm_mul_pd(v28, scale));
  const __m128d v29 = _mm_add_pd(v16, v25);
  _mm_storeu_pd(y + (mirror ? 4 : 12), _mm_mul_pd(v29, scale));
  const __m128d v30 = _mm_shuffle_pd(v19, v19, 1);
  const __m128d v31 = _mm_xor_pd(v30, P(2));
  const __m128d v32 = _mm_sub_pd(v19, v31);
  const __m128d v33 = _mm_mul_pd(v32, P(13));
  const __m128d v34 = _mm_shuffle_pd(v21, v21, 1);
  const __m128d v35 = _mm_xor_pd(v34, P(2));
  const __m128d v36 = _mm_add_pd(v21, v35);
  const __m128d v37 = _mm_mul_pd(v36, P(13));
  const __m128d v38 = _mm_sub_pd(v33, v37);
  const __m128d v39 = _mm_add_pd(v33, v37);
  const __m128d v40 = _mm_shuffle_pd(v39, v39, 1);
  const __m128d v41 = _mm_xor_pd(v40, P(2));
  const __m128d v42 = _mm_add_pd(v15, v38);
  _mm_storeu_pd(y + (mirror ? 14 : 2), _mm_mul_pd(v42, scale));
  const __m128d v43 = _mm_sub_pd(v15, v38);
  _mm_storeu_pd(y + (mirror ? 6 : 10), _mm_mul_pd(v43, scale));
  const __m128d v44 = _mm_sub_pd(v17, v41);
  _mm_storeu_pd(y + (mirror ? 10 : 6), _mm_mul_pd(v44, scale));
  const __m128d v45 = _mm_add_pd(v17, v41);
  _mm_storeu_pd(y + (mirror ? 2 : 14), _mm_mul_pd(v45, scale));
}

__attribute__((noinline)) void body9(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_loadu_pd(x + 8);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_loadu_pd(x + 12);
  const __m128d v7 = _mm_loadu_pd(x + 14);
  const __m128d v8 = _mm_loadu_pd(x + 16);
  const __m128d v9 = _mm_add_pd(v3, v6);
  const __m128d v10 = _mm_sub_pd(v3, v6);
  const __m128d v11 = _mm_add_pd(v0, v9);
  const __m128d v12 = _mm_mul_pd(v9, P(0));
  const __m128d v13 = _mm_sub_pd(v0, v12);
  const __m128d v14 = _mm_shuffle_pd(v10, v10, 1);
  const __m128d v15 = _mm_mul_pd(v14, P(1));
  const __m128d v16 = _mm_sub_pd(v13, v15);
  const __m128d v17 = _mm_add_pd(v13, v15);
  const __m128d v18 = _mm_add_pd(v4, v7);
  const __m128d v19 = _mm_sub_pd(v4, v7);
  const __m128d v20 = _mm_add_pd(v1, v18);
  const __m128d v21 = _mm_mul_pd(v18, P(0));
  const __m128d v22 = _mm_sub_pd(v1, v21);
  const __m128d v23 = _mm_shuffle_pd(v19, v19, 1);
  const __m128d v24 = _mm_mul_pd(v23, P(1));
  const __m128d v25 = _mm_sub_pd(v22, v24);
  const __m128d v26 = _mm_add_pd(v22, v24);
  const __m128d v27 = _mm_mul_pd(v25, P(15));
  const __m128d v28 = _mm_shuffle_pd(v25, v25, 1);
  const __m128d v29 = _mm_mul_pd(v28, K(0));
  const __m128d v30 = _mm_sub_pd(v27, v29);
  const __m128d v31 = _mm_mul_pd(v26, P(17));
  const __m128d v32 = _mm_shuffle_pd(v26, v26, 1);
  const __m128d v33 = _mm_mul_pd(v32, K(1));
  const __m128d v34 = _mm_sub_pd(v31, v33);
  const __m128d v35 = _mm_add_pd(v5, v8);
  const __m128d v36 = _mm_sub_pd(v5, v8);
  const __m128d v37 = _mm_add_pd(v2, v35);
  const __m128d v38 = _mm_mul_pd(v35, P(0));
  const __m128d v39 = _mm_sub_pd(v2, v38);
  const __m128d v40 = _mm_shuffle_pd(v36, v36, 1);
  const __m128d v41 = _mm_mul_pd(v40, P(1));
  const __m128d v42 = _mm_sub_pd(v39, v41);
  const __m128d v43 = _mm_add_pd(v39, v41);
  const __m128d v44 = _mm_mul_pd(v42, P(17));
  const __m128d v45 = _mm_shuffle_pd(v42, v42, 1);
  const __m128d v46 = _mm_mul_pd(v45, K(1));
  const __m128d v47 = _mm_sub_pd(v44, v46);
  const __m128d v48 = _mm_mul_pd(v43, K(2));
  const __m128d v49 = _mm_shuffle_pd(v43, v43, 1);
  const __m128d v50 = _mm_mul_pd(v49, K(3));
  const __m128d v51 = _mm_add_pd(v48, v50);
  const __m128d v52 = _mm_add_pd(v20, v37);
  const __m128d v53 = _mm_sub_pd(v20, v37);
  const __m128d v54 = _mm_add_pd(v11, v52);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v54, scale));
  const __m128d v55 = _mm_mul_pd(v52, P(0));
  const __m128d v56 = _mm_sub_pd(v11, v55);
  const __m128d v57 = _mm_shuffle_pd(v53, v53, 1);
  const __m128d v58 = _mm_mul_pd(v57, P(1));
  const __m128d v59 = _mm_sub_pd(v56, v58);
  _mm_storeu_pd(y + (mirror ? 12 : 6), _mm_mul_pd(v59, scale));
  const __m128d v60 = _mm_add_pd(v56, v58);
  _mm_storeu_pd(y + (mirror ? 6 : 12), _mm_mul_pd(v60, scale));
  const __m128d v61 = _mm_add_pd(v30, v47);
  const __m128d v62 = _mm_sub_pd(v30, v47);
  const __m128d v63 = _mm_add_pd(v16, v61);
  _mm_storeu_pd(y + (mirror ? 16 : 2), _mm_mul_pd(v63, scale));
  const __m128d v64 = _mm_mul_pd(v61, P(0));
  const __m128d v65 = _mm_sub_pd(v16, v64);
  const __m128d v66 = _mm_shuffle_pd(v62, v62, 1);
  const __m128d v67 = _mm_mul_pd(v66, P(1));
  const __m128d v68 = _mm_sub_pd(v65, v67);
  _mm_storeu_pd(y + (mirror ? 10 : 8), _mm_mul_pd(v68, scale));
  const __m128d v69 = _mm_add_pd(v65, v67);
  _mm_storeu_pd(y + (mirror ? 4 : 14), _mm_mul_pd(v69, scale));
  const __m128d v70 = _mm_sub_pd(v34, v51);
  const __m128d v71 = _mm_add_pd(v34, v51);
  const __m128d v72 = _mm_add_pd(v17, v70);
  _mm_storeu_pd(y + (mirror ? 14 : 4), _mm_mul_pd(v72, scale));
  const __m128d v73 = _mm_mul_pd(v70, P(0));
  const __m128d v74 = _mm_sub_pd(v17, v73);
  const __m128d v75 = _mm_shuffle_pd(v71, v71, 1);
  const __m128d v76 = _mm_mul_pd(v75, P(1));
  const __m128d v77 = _mm_sub_pd(v74, v76);
  _mm_storeu_pd(y + (mirror ? 8 : 10), _mm_mul_pd(v77, scale));
  const __m128d v78 = _mm_add_pd(v74, v76);
  _mm_storeu_pd(y + (mirror ? 2 : 16), _mm_mul_pd(v78, scale));
}

__attribute__((noinline)) void body10(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_loadu_pd(x + 8);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_loadu_pd(x + 12);
  const __m128d v7 = _mm_loadu_pd(x + 14);
  const __m128d v8 = _mm_loadu_pd(x + 16);
  const __m128d v9 = _mm_loadu_pd(x + 18);
  const __m128d v10 = _mm_add_pd(v2, v8);
  const __m128d v11 = _mm_add_pd(v4, v6);
  const __m128d v12 = _mm_sub_pd(v2, v8);
  const __m128d v13 = _mm_sub_pd(v4, v6);
  const __m128d v14 = _mm_add_pd(v10, v11);
  const __m128d v15 = _mm_add_pd(v0, v14);
  const __m128d v16 = _mm_mul_pd(v14, P(19));
  const __m128d v17 = _mm_sub_pd(v0, v16);
  const __m128d v18 = _mm_sub_pd(v10, v11);
  const __m128d v19 = _mm_mul_pd(v18, P(22));
  const __m128d v20 = _mm_add_pd(v17, v19);
  const __m128d v21 = _mm_sub_pd(v17, v19);
  const __m128d v22 = _mm_mul_pd(v12, P(20));
  const __m128d v23 = _mm_mul_pd(v13, P(21));
  const __m128d v24 = _mm_add_pd(v22, v23);
  const __m128d v25 = _mm_mul_pd(v12, P(21));
  const __m128d v26 = _mm_mul_pd(v13, P(20));
  const __m128d v27 = _mm_sub_pd(v25, v26);
  const __m128d v28 = _mm_shuffle_pd(v24, v24, 1);
  const __m128d v29 = _mm_xor_pd(v28, P(2));
  const __m128d v30 = _mm_shuffle_pd(v27, v27, 1);
  const __m128d v31 = _mm_xor_pd(v30, P(2));
  const __m128d v32 = _mm_sub_pd(v20, v29);
  const __m128d v33 = _mm_sub_pd(v21, v31);
  const __m128d v34 = _mm_add_pd(v21, v31);
  const __m128d v35 = _mm_add_pd(v20, v29);
  const __m128d v36 = _mm_add_pd(v3, v7);
  const __m128d v37 = _mm_add_pd(v1, v9);
  const __m128d v38 = _mm_sub_pd(v7, v3);
  const __m128d v39 = _mm_sub_pd(v9, v1);
  const __m128d v40 = _mm_add_pd(v36, v37);
  const __m128d v41 = _mm_add_pd(v5, v40);
  const __m128d v42 = _mm_mul_pd(v40, P(19));
  const __m128d v43 = _mm_sub_pd(v5, v42);
  const __m128d v44 = _mm_sub_pd(v36, v37);
  const __m128d v45 = _mm_mul_pd(v44, P(22));
  const __m128d v46 = _mm_add_pd(v43, v45);
  const __m128d v47 = _mm_sub_pd(v43, v45);
  const __m128d v48 = _mm_mul_pd(v38, P(20));
  const __m128d v49 = _mm_mul_pd(v39, P(21));
  const __m128d v50 = _mm_add_pd(v48, v49);
  const __m128d v51 = _mm_mul_pd(v38, P(21));
  const __m128d v52 = _mm_mul_pd(v39, P(20));
  const __m128d v53 = _mm_sub_pd(v51, v52);
  const __m128d v54 = _mm_shuffle_pd(v50, v50, 1);
  const __m128d v55 = _mm_xor_pd(v54, P(2));
  const __m128d v56 = _mm_shuffle_pd(v53, v53, 1);
  const __m128d v57 = _mm_xor_pd(v56, P(2));
  const __m128d v58 = _mm_sub_pd(v46, v55);
  const __m128d v59 = _mm_sub_pd(v47, v57);
  const __m128d v60 = _mm_add_pd(v47, v57);
  const __m128d v61 = _mm_add_pd(v46, v55);
  const __m128d v62 = _mm_add_pd(v15, v41);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v62, scale));
  const __m128d v63 = _mm_sub_pd(v15, v41);
  _mm_storeu_pd(y + 10, _mm_mul_pd(v63, scale));
  const __m128d v64 = _mm_add_pd(v32, v58);
  _mm_storeu_pd(y + (mirror ? 8 : 12), _mm_mul_pd(v64, scale));
  const __m128d v65 = _mm_sub_pd(v32, v58);
  _mm_storeu_pd(y + (mirror ? 18 : 2), _mm_mul_pd(v65, scale));
  const __m128d v66 = _mm_add_pd(v33, v59);
  _mm_storeu_pd(y + (mirror ? 16 : 4), _mm_mul_pd(v66, scale));
  const __m128d v67 = _mm_sub_pd(v33, v59);
  _mm_storeu_pd(y + (mirror ? 6 : 14), _mm_mul_pd(v67, scale));
  const __m128d v68 = _mm_add_pd(v34, v60);
  _mm_storeu_pd(y + (mirror ? 4 : 16), _mm_mul_pd(v68, scale));
  const __m128d v69 = _mm_sub_pd(v34, v60);
  _mm_storeu_pd(y + (mirror ? 14 : 6), _mm_mul_pd(v69, scale));
  const __m128d v70 = _mm_add_pd(v35, v61);
  _mm_storeu_pd(y + (mirror ? 12 : 8), _mm_mul_pd(v70, scale));
  const __m128d v71 = _mm_sub_pd(v35, v61);
  _mm_storeu_pd(y + (mirror ? 2 : 18), _mm_mul_pd(v71, scale));
}

__attribute__((noinline)) void body11(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_loadu_pd(x + 8);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_loadu_pd(x + 12);
  const __m128d v7 = _mm_loadu_pd(x + 14);
  const __m128d v8 = _mm_loadu_pd(x + 16);
  const __m128d v9 = _mm_loadu_pd(x + 18);
  const __m128d v10 = _mm_loadu_pd(x + 20);
  const __m128d v11 = _mm_add_pd(v1, v10);
  const __m128d v12 = _mm_add_pd(v2, v9);
  const __m128d v13 = _mm_add_pd(v3, v8);
  const __m128d v14 = _mm_add_pd(v4, v7);
  const __m128d v15 = _mm_add_pd(v5, v6);
  const __m128d v16 = _mm_sub_pd(v1, v10);
  const __m128d v17 = _mm_sub_pd(v2, v9);
  const __m128d v18 = _mm_sub_pd(v3, v8);
  const __m128d v19 = _mm_sub_pd(v4, v7);
  const __m128d v20 = _mm_sub_pd(v5, v6);
  const __m128d v21 = _mm_add_pd(v11, v12);
  const __m128d v22 = _mm_add_pd(v13, v21);
  const __m128d v23 = _mm_add_pd(v14, v22);
  const __m128d v24 = _mm_add_pd(v15, v23);
  const __m128d v25 = _mm_add_pd(v0, v24);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v25, scale));
  const __m128d v26 = _mm_mul_pd(v11, P(23));
  const __m128d v27 = _mm_mul_pd(v12, P(27));
  const __m128d v28 = _mm_add_pd(v26, v27);
  const __m128d v29 = _mm_mul_pd(v13, P(25));
  const __m128d v30 = _mm_sub_pd(v28, v29);
  const __m128d v31 = _mm_mul_pd(v14, P(26));
  const __m128d v32 = _mm_sub_pd(v30, v31);
  const __m128d v33 = _mm_mul_pd(v15, P(24));
  const __m128d v34 = _mm_sub_pd(v32, v33);
  const __m128d v35 = _mm_add_pd(v0, v34);
  const __m128d v36 = _mm_mul_pd(v16, P(29));
  const __m128d v37 = _mm_mul_pd(v17, P(32));
  const __m128d v38 = _mm_add_pd(v36, v37);
  const __m128d v39 = _mm_mul_pd(v18, P(30));
  const __m128d v40 = _mm_add_pd(v38, v39);
  const __m128d v41 = _mm_mul_pd(v19, P(31));
  const __m128d v42 = _mm_add_pd(v40, v41);
  const __m128d v43 = _mm_mul_pd(v20, P(28));
  const __m128d v44 = _mm_add_pd(v42, v43);
  const __m128d v45 = _mm_shuffle_pd(v44, v44, 1);
  const __m128d v46 = _mm_xor_pd(v45, P(2));
  const __m128d v47 = _mm_sub_pd(v35, v46);
  _mm_storeu_pd(y + (mirror ? 20 : 2), _mm_mul_pd(v47, scale));
  const __m128d v48 = _mm_add_pd(v35, v46);
  _mm_storeu_pd(y + (mirror ? 2 : 20), _mm_mul_pd(v48, scale));
  const __m128d v49 = _mm_mul_pd(v11, P(27));
  const __m128d v50 = _mm_mul_pd(v12, P(26));
  const __m128d v51 = _mm_sub_pd(v49, v50);
  const __m128d v52 = _mm_mul_pd(v13, P(24));
  const __m128d v53 = _mm_sub_pd(v51, v52);
  const __m128d v54 = _mm_mul_pd(v14, P(25));
  const __m128d v55 = _mm_sub_pd(v53, v54);
  const __m128d v56 = _mm_mul_pd(v15, P(23));
  const __m128d v57 = _mm_add_pd(v55, v56);
  const __m128d v58 = _mm_add_pd(v0, v57);
  const __m128d v59 = _mm_mul_pd(v16, P(32));
  const __m128d v60 = _mm_mul_pd(v17, P(31));
  const __m128d v61 = _mm_add_pd(v59, v60);
  const __m128d v62 = _mm_mul_pd(v18, P(28));
  const __m128d v63 = _mm_sub_pd(v61, v62);
  const __m128d v64 = _mm_mul_pd(v19, P(30));
  const __m128d v65 = _mm_sub_pd(v63, v64);
  const __m128d v66 = _mm_mul_pd(v20, P(29));
  const __m128d v67 = _mm_sub_pd(v65, v66);
  const __m128d v68 = _mm_shuffle_pd(v67, v67, 1);
  const __m128d v69 = _mm_xor_pd(v68, P(2));
  const __m128d v70 = _mm_sub_pd(v58, v69);
  _mm_storeu_pd(y + (mirror ? 18 : 4), _mm_mul_pd(v70, scale));
  const __m128d v71 = _mm_add_pd(v58, v69);
  _mm_storeu_pd(y + (mirror ? 4 : 18), _mm_mul_pd(v71, scale));
  const __m128d v72 = _mm_mul_pd(v11, P(25));
  const __m128d v73 = _mm_mul_pd(v12, P(24));
  const __m128d v74 = _mm_add_pd(v72, v73);
  const __m128d v75 = _mm_mul_pd(v13, P(27));
  const __m128d v76 = _mm_sub_pd(v75, v74);
  const __m128d v77 = _mm_mul_pd(v14, P(23));
  const __m128d v78 = _mm_add_pd(v76, v77);
  const __m128d v79 = _mm_mul_pd(v15, P(26));
  const __m128d v80 = _mm_sub_pd(v78, v79);
  const __m128d v81 = _mm_add_pd(v0, v80);
  const __m128d v82 = _mm_mul_pd(v16, P(30));
  const __m128d v83 = _mm_mul_pd(v17, P(28));
  const __m128d v84 = _mm_sub_pd(v82, v83);
  const __m128d v85 = _mm_mul_pd(v18, P(32));
  const __m128d v86 = _mm_sub_pd(v84, v85);
  const __m128d v87 = _mm_mul_pd(v19, P(29));
  const __m128d v88 = _mm_add_pd(v86, v87);
  const __m128d v89 = _mm_mul_pd(v20, P(31));
  const __m128d v90 = _mm_add_pd(v88, v89);
  const __m128d v91 = _mm_shuffle_pd(v90, v90, 1);
  const __m128d v92 = _mm_xor_pd(v91, P(2));
  const __m128d v93 = _mm_sub_pd(v81, v92);
  _mm_storeu_pd(y + (mirror ? 16 : 6), _mm_mul_pd(v93, scale));
  const __m128d v94 = _mm_add_pd(v81, v92);
  _mm_storeu_pd(y + (mirror ? 6 : 16), _mm_mul_pd(v94, scale));
  const __m128d v95 = _mm_mul_pd(v11, P(26));
  const __m128d v96 = _mm_mul_pd(v12, P(25));
  const __m128d v97 = _mm_add_pd(v95, v96);
  const __m128d v98 = _mm_mul_pd(v13, P(23));
  const __m128d v99 = _mm_sub_pd(v98, v97);
  const __m128d v100 = _mm_mul_pd(v14, P(24));
  const __m128d v101 = _mm_sub_pd(v99, v100);
  const __m128d v102 = _mm_mul_pd(v15, P(27));
  const __m128d v103 = _mm_add_pd(v101, v102);
  const __m128d v104 = _mm_add_pd(v0, v103);
  const __m128d v105 = _mm_mul_pd(v16, P(31));
  const __m128d v106 = _mm_mul_pd(v17, P(30));
  const __m128d v107 = _mm_sub_pd(v105, v106);
  const __m128d v108 = _mm_mul_pd(v18, P(29));
  const __m128d v109 = _mm_add_pd(v107, v108);
  const __m128d v110 = _mm_mul_pd(v19, P(28));
  const __m128d v111 = _mm_add_pd(v109, v110);
  const __m128d v112 = _mm_mul_pd(v20, P(32));
  const __m128d v113 = _mm_sub_pd(v111, v112);
  const __m128d v114 = _mm_shuffle_pd(v113, v113, 1);
  const __m128d v115 = _mm_xor_pd(v114, P(2));
  const __m128d v116 = _mm_sub_pd(v104, v115);
  _mm_storeu_pd(y + (mirror ? 14 : 8), _mm_mul_pd(v116, scale));
  const __m128d v117 = _mm_add_pd(v104, v115);
  _mm_storeu_pd(y + (mirror ? 8 : 14), _mm_mul_pd(v117, scale));
  const __m128d v118 = _mm_mul_pd(v11, P(24));
  const __m128d v119 = _mm_mul_pd(v12, P(23));
  const __m128d v120 = _mm_sub_pd(v119, v118);
  const __m128d v121 = _mm_mul_pd(v13, P(26));
  const __m128d v122 = _mm_sub_pd(v120, v121);
  const __m128d v123 = _mm_mul_pd(v14, P(27));
  const __m128d v124 = _mm_add_pd(v122, v123);
  const __m128d v125 = _mm_mul_pd(v15, P(25));
  const __m128d v126 = _mm_sub_pd(v124, v125);
  const __m128d v127 = _mm_add_pd(v0, v126);
  const __m128d v128 = _mm_mul_pd(v16, P(28));
  const __m128d v129 = _mm_mul_pd(v17, P(29));
  const __m128d v130 = _mm_sub_pd(v128, v129);
  const __m128d v131 = _mm_mul_pd(v18, P(31));
  const __m128d v132 = _mm_add_pd(v130, v131);
  const __m128d v133 = _mm_mul_pd(v19, P(32));
  const __m128d v134 = _mm_sub_pd(v132, v133);
  const __m128d v135 = _mm_mul_pd(v20, P(30));
  const __m128d v136 = _mm_add_pd(v134, v135);
  const __m128d v137 = _mm_shuffle_pd(v136, v136, 1);
  const __m128d v138 = _mm_xor_pd(v137, P(2));
  const __m128d v139 = _mm_sub_pd(v127, v138);
  _mm_storeu_pd(y + (mirror ? 12 : 10), _mm_mul_pd(v139, scale));
  const __m128d v140 = _mm_add_pd(v127, v138);
  _mm_storeu_pd(y + (mirror ? 10 : 12), _mm_mul_pd(v140, scale));
}

__attribute__((noinline)) void body12(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_loadu_pd(x + 8);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_loadu_pd(x + 12);
  const __m128d v7 = _mm_loadu_pd(x + 14);
  const __m128d v8 = _mm_loadu_pd(x + 16);
  const __m128d v9 = _mm_loadu_pd(x + 18);
  const __m128d v10 = _mm_loadu_pd(x + 20);
  const __m128d v11 = _mm_loadu_pd(x + 22);
  const __m128d v12 = _mm_add_pd(v4, v8);
  const __m128d v13 = _mm_sub_pd(v4, v8);
  const __m128d v14 = _mm_add_pd(v0, v12);
  const __m128d v15 = _mm_mul_pd(v12, P(0));
  const __m128d v16 = _mm_sub_pd(v0, v15);
  const __m128d v17 = _mm_shuffle_pd(v13, v13, 1);
  const __m128d v18 = _mm_mul_pd(v17, P(1));
  const __m128d v19 = _mm_sub_pd(v16, v18);
  const __m128d v20 = _mm_add_pd(v16, v18);
  const __m128d v21 = _mm_add_pd(v7, v11);
  const __m128d v22 = _mm_sub_pd(v7, v11);
  const __m128d v23 = _mm_add_pd(v3, v21);
  const __m128d v24 = _mm_mul_pd(v21, P(0));
  const __m128d v25 = _mm_sub_pd(v3, v24);
  const __m128d v26 = _mm_shuffle_pd(v22, v22, 1);
  const __m128d v27 = _mm_mul_pd(v26, P(1));
  const __m128d v28 = _mm_sub_pd(v25, v27);
  const __m128d v29 = _mm_add_pd(v25, v27);
  const __m128d v30 = _mm_add_pd(v2, v10);
  const __m128d v31 = _mm_sub_pd(v10, v2);
  const __m128d v32 = _mm_add_pd(v6, v30);
  const __m128d v33 = _mm_mul_pd(v30, P(0));
  const __m128d v34 = _mm_sub_pd(v6, v33);
  const __m128d v35 = _mm_shuffle_pd(v31, v31, 1);
  const __m128d v36 = _mm_mul_pd(v35, P(1));
  const __m128d v37 = _mm_sub_pd(v34, v36);
  const __m128d v38 = _mm_add_pd(v34, v36);
  const __m128d v39 = _mm_add_pd(v1, v5);
  const __m128d v40 = _mm_sub_pd(v1, v5);
  const __m128d v41 = _mm_add_pd(v9, v39);
  const __m128d v42 = _mm_mul_pd(v39, P(0));
  const __m128d v43 = _mm_sub_pd(v9, v42);
  const __m128d v44 = _mm_shuffle_pd(v40, v40, 1);
  const __m128d v45 = _mm_mul_pd(v44, P(1));
  const __m128d v46 = _mm_sub_pd(v43, v45);
  const __m128d v47 = _mm_add_pd(v43, v45);
  const __m128d v48 = _mm_add_pd(v14, v32);
  const __m128d v49 = _mm_add_pd(v23, v41);
  const __m128d v50 = _mm_sub_pd(v14, v32);
  const __m128d v51 = _mm_sub_pd(v23, v41);
  const __m128d v52 = _mm_shuffle_pd(v51, v51, 1);
  const __m128d v53 = _mm_xor_pd(v52, P(2));
  const __m128d v54 = _mm_add_pd(v48, v49);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v54, scale));
  const __m128d v55 = _mm_sub_pd(v50, v53);
  _mm_storeu_pd(y + (mirror ? 6 : 18), _mm_mul_pd(v55, scale));
  const __m128d v56 = _mm_sub_pd(v48, v49);
  _mm_storeu_pd(y + 12, _mm_mul_pd(v56, scale));
  const __m128d v57 = _mm_add_pd(v50, v53);
  _mm_storeu_pd(y + (mirror ? 18 : 6), _mm_mul_pd(v57, scale));
  const __m128d v58 = _mm_add_pd(v19, v37);
  const __m128d v59 = _mm_add_pd(v28, v46);
  const __m128d v60 = _mm_sub_pd(v19, v37);
  const __m128d v61 = _mm_sub_pd(v28, v46);
  const __m128d v62 = _mm_shuffle_pd(v61, v61, 1);
  const __m128d v63 = _mm_xor_pd(v62, P(2));
  const __m128d v64 = _mm_add_pd(v58, v59);
  _mm_storeu_pd(y + (mirror ? 16 : 8), _mm_mul_pd(v64, scale));
  const __m128d v65 = _mm_sub_pd(v60, v63);
  _mm_storeu_pd(y + (mirror ? 22 : 2), _mm_mul_pd(v65, scale));
  const __m128d v66 = _mm_sub_pd(v58, v59);
  _mm_storeu_pd(y + (mirror ? 4 : 20), _mm_mul_pd(v66, scale));
  const __m128d v67 = _mm_add_pd(v60, v63);
  _mm_storeu_pd(y + (mirror ? 10 : 14), _mm_mul_pd(v67, scale));
  const __m128d v68 = _mm_add_pd(v20, v38);
  const __m128d v69 = _mm_add_pd(v29, v47);
  const __m128d v70 = _mm_sub_pd(v20, v38);
  const __m128d v71 = _mm_sub_pd(v29, v47);
  const __m128d v72 = _mm_shuffle_pd(v71, v71, 1);
  const __m128d v73 = _mm_xor_pd(v72, P(2));
  const __m128d v74 = _mm_add_pd(v68, v69);
  _mm_storeu_pd(y + (mirror ? 8 : 16), _mm_mul_pd(v74, scale));
  const __m128d v75 = _mm_sub_pd(v70, v73);
  _mm_storeu_pd(y + (mirror ? 14 : 10), _mm_mul_pd(v75, scale));
  const __m128d v76 = _mm_sub_pd(v68, v69);
  _mm_storeu_pd(y + (mirror ? 20 : 4), _mm_mul_pd(v76, scale));
  const __m128d v77 = _mm_add_pd(v70, v73);
  _mm_storeu_pd(y + (mirror ? 2 : 22), _mm_mul_pd(v77, scale));
}

__attribute__((noinline)) void body13(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_loadu_pd(x + 8);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_loadu_pd(x + 12);
  const __m128d v7 = _mm_loadu_pd(x + 14);
  const __m128d v8 = _mm_loadu_pd(x + 16);
  const __m128d v9 = _mm_loadu_pd(x + 18);
  const __m128d v10 = _mm_loadu_pd(x + 20);
  const __m128d v11 = _mm_loadu_pd(x + 22);
  const __m128d v12 = _mm_loadu_pd(x + 24);
  const __m128d v13 = _mm_add_pd(v3, v9);
  const __m128d v14 = _mm_sub_pd(v3, v9);
  const __m128d v15 = _mm_add_pd(v1, v13);
  const __m128d v16 = _mm_mul_pd(v13, P(0));
  const __m128d v17 = _mm_sub_pd(v1, v16);
  const __m128d v18 = _mm_shuffle_pd(v14, v14, 1);
  const __m128d v19 = _mm_mul_pd(v18, P(1));
  const __m128d v20 = _mm_add_pd(v17, v19);
  const __m128d v21 = _mm_sub_pd(v17, v19);
  const __m128d v22 = _mm_add_pd(v7, v11);
  const __m128d v23 = _mm_sub_pd(v11, v7);
  const __m128d v24 = _mm_add_pd(v8, v22);
  const __m128d v25 = _mm_mul_pd(v22, P(0));
  const __m128d v26 = _mm_sub_pd(v8, v25);
  const __m128d v27 = _mm_shuffle_pd(v23, v23, 1);
  const __m128d v28 = _mm_mul_pd(v27, P(1));
  const __m128d v29 = _mm_add_pd(v26, v28);
  const __m128d v30 = _mm_sub_pd(v26, v28);
  const __m128d v31 = _mm_add_pd(v4, v10);
  const __m128d v32 = _mm_sub_pd(v10, v4);
  const __m128d v33 = _mm_add_pd(v12, v31);
  const __m128d v34 = _mm_mul_pd(v31, P(0));
  const __m128d v35 = _mm_sub_pd(v12, v34);
  const __m128d v36 = _mm_shuffle_pd(v32, v32, 1);
  const __m128d v37 = _mm_mul_pd(v36, P(1));
  const __m128d v38 = _mm_add_pd(v35, v37);
  const __m128d v39 = _mm_sub_pd(v35, v37);
  const __m128d v40 = _mm_add_pd(v2, v6);
  const __m128d v41 = _mm_sub_pd(v2, v6);
  const __m128d v42 = _mm_add_pd(v5, v40);
  const __m128d v43 = _mm_mul_pd(v40, P(0));
  const __m128d v44 = _mm_sub_pd(v5, v43);
  const __m128d v45 = _mm_shuffle_pd(v41, v41, 1);
  const __m128d v46 = _mm_mul_pd(v45, P(1));
  const __m128d v47 = _mm_add_pd(v44, v46);
  const __m128d v48 = _mm_sub_pd(v44, v46);
  const __m128d v49 = _mm_add_pd(v15, v33);
  const __m128d v50 = _mm_add_pd(v24, v42);
  const __m128d v51 = _mm_sub_pd(v15, v33);
  const __m128d v52 = _mm_sub_pd(v24, v42);
  const __m128d v53 = _mm_shuffle_pd(v52, v52, 1);
  const __m128d v54 = _mm_xor_pd(v53, P(2));
  const __m128d v55 = _mm_add_pd(v49, v50);
  const __m128d v56 = _mm_add_pd(v51, v54);
  const __m128d v57 = _mm_sub_pd(v49, v50);
  const __m128d v58 = _mm_sub_pd(v51, v54);
  const __m128d v59 = _mm_add_pd(v20, v38);
  const __m128d v60 = _mm_add_pd(v29, v47);
  const __m128d v61 = _mm_sub_pd(v20, v38);
  const __m128d v62 = _mm_sub_pd(v29, v47);
  const __m128d v63 = _mm_shuffle_pd(v62, v62, 1);
  const __m128d v64 = _mm_xor_pd(v63, P(2));
  const __m128d v65 = _mm_add_pd(v59, v60);
  const __m128d v66 = _mm_add_pd(v61, v64);
  const __m128d v67 = _mm_sub_pd(v59, v60);
  const __m128d v68 = _mm_sub_pd(v61, v64);
  const __m128d v69 = _mm_add_pd(v21, v39);
  const __m128d v70 = _mm_add_pd(v30, v48);
  const __m128d v71 = _mm_sub_pd(v21, v39);
  const __m128d v72 = _mm_sub_pd(v30, v48);
  const __m128d v73 = _mm_shuffle_pd(v72, v72, 1);
  const __m128d v74 = _mm_xor_pd(v73, P(2));
  const __m128d v75 = _mm_add_pd(v69, v70);
  const __m128d v76 = _mm_add_pd(v71, v74);
  const __m128d v77 = _mm_sub_pd(v69, v70);
  const __m128d v78 = _mm_sub_pd(v71, v74);
  const __m128d v79 = _mm_mul_pd(v55, P(33));
  const __m128d v80 = _mm_sub_pd(v0, v79);
  const __m128d v81 = _mm_mul_pd(v66, K(4));
  const __m128d v82 = _mm_shuffle_pd(v66, v66, 1);
  const __m128d v83 = _mm_mul_pd(v82, K(5));
  const __m128d v84 = _mm_add_pd(v81, v83);
  const __m128d v85 = _mm_mul_pd(v77, K(6));
  const __m128d v86 = _mm_shuffle_pd(v77, v77, 1);
  const __m128d v87 = _mm_mul_pd(v86, K(7));
  const __m128d v88 = _mm_sub_pd(v85, v87);
  const __m128d v89 = _mm_mul_pd(v58, K(8));
  const __m128d v90 = _mm_shuffle_pd(v58, v58, 1);
  const __m128d v91 = _mm_mul_pd(v90, K(9));
  const __m128d v92 = _mm_add_pd(v89, v91);
  const __m128d v93 = _mm_mul_pd(v65, K(10));
  const __m128d v94 = _mm_shuffle_pd(v65, v65, 1);
  const __m128d v95 = _mm_mul_pd(v94, K(11));
  const __m128d v96 = _mm_sub_pd(v93, v95);
  const __m128d v97 = _mm_mul_pd(v76, K(12));
  const __m128d v98 = _mm_shuffle_pd(v76, v76, 1);
  const __m128d v99 = _mm_mul_pd(v98, K(13));
  const __m128d v100 = _mm_add_pd(v97, v99);
  const __m128d v101 = _mm_mul_pd(v57, P(44));
  const __m128d v102 = _mm_mul_pd(v68, K(12));
  const __m128d v103 = _mm_shuffle_pd(v68, v68, 1);
  const __m128d v104 = _mm_mul_pd(v103, K(13));
  const __m128d v105 = _mm_sub_pd(v104, v102);
  const __m128d v106 = _mm_mul_pd(v75, K(10));
  const __m128d v107 = _mm_shuffle_pd(v75, v75, 1);
  const __m128d v108 = _mm_mul_pd(v107, K(11));
  const __m128d v109 = _mm_add_pd(v106, v108);
  const __m128d v110 = _mm_mul_pd(v56, K(8));
  const __m128d v111 = _mm_shuffle_pd(v56, v56, 1);
  const __m128d v112 = _mm_mul_pd(v111, K(9));
  const __m128d v113 = _mm_sub_pd(v110, v112);
  const __m128d v114 = _mm_mul_pd(v67, K(6));
  const __m128d v115 = _mm_shuffle_pd(v67, v67, 1);
  const __m128d v116 = _mm_mul_pd(v115, K(7));
  const __m128d v117 = _mm_add_pd(v114, v116);
  const __m128d v118 = _mm_mul_pd(v78, K(4));
  const __m128d v119 = _mm_shuffle_pd(v78, v78, 1);
  const __m128d v120 = _mm_mul_pd(v119, K(5));
  const __m128d v121 = _mm_sub_pd(v118, v120);
  const __m128d v122 = _mm_add_pd(v96, v109);
  const __m128d v123 = _mm_sub_pd(v96, v109);
  const __m128d v124 = _mm_add_pd(v80, v122);
  const __m128d v125 = _mm_mul_pd(v122, P(0));
  const __m128d v126 = _mm_sub_pd(v80, v125);
  const __m128d v127 = _mm_shuffle_pd(v123, v123, 1);
  const __m128d v128 = _mm_mul_pd(v127, P(1));
  const __m128d v129 = _mm_sub_pd(v126, v128);
  const __m128d v130 = _mm_add_pd(v126, v128);
  const __m128d v131 = _mm_add_pd(v105, v121);
  const __m128d v132 = _mm_sub_pd(v105, v121);
  const __m128d v133 = _mm_sub_pd(v131, v92);
  const __m128d v134 = _mm_mul_pd(v131, P(0));
  const __m128d v135 = _mm_add_pd(v92, v134);
  const __m128d v136 = _mm_shuffle_pd(v132, v132, 1);
  const __m128d v137 = _mm_mul_pd(v136, P(1));
  const __m128d v138 = _mm_add_pd(v135, v137);
  const __m128d v139 = _mm_sub_pd(v137, v135);
  const __m128d v140 = _mm_add_pd(v88, v117);
  const __m128d v141 = _mm_sub_pd(v117, v88);
  const __m128d v142 = _mm_add_pd(v101, v140);
  const __m128d v143 = _mm_mul_pd(v140, P(0));
  const __m128d v144 = _mm_sub_pd(v101, v143);
  const __m128d v145 = _mm_shuffle_pd(v141, v141, 1);
  const __m128d v146 = _mm_mul_pd(v145, P(1));
  const __m128d v147 = _mm_sub_pd(v144, v146);
  const __m128d v148 = _mm_add_pd(v144, v146);
  const __m128d v149 = _mm_sub_pd(v100, v84);
  const __m128d v150 = _mm_add_pd(v84, v100);
  const __m128d v151 = _mm_add_pd(v113, v149);
  const __m128d v152 = _mm_mul_pd(v149, P(0));
  const __m128d v153 = _mm_sub_pd(v113, v152);
  const __m128d v154 = _mm_shuffle_pd(v150, v150, 1);
  const __m128d v155 = _mm_mul_pd(v154, P(1));
  const __m128d v156 = _mm_add_pd(v153, v155);
  const __m128d v157 = _mm_sub_pd(v153, v155);
  const __m128d v158 = _mm_add_pd(v124, v142);
  const __m128d v159 = _mm_add_pd(v133, v151);
  const __m128d v160 = _mm_sub_pd(v124, v142);
  const __m128d v161 = _mm_sub_pd(v133, v151);
  const __m128d v162 = _mm_shuffle_pd(v161, v161, 1);
  const __m128d v163 = _mm_xor_pd(v162, P(2));
  const __m128d v164 = _mm_add_pd(v158, v159);
  _mm_storeu_pd(y + (mirror ? 24 : 2), _mm_mul_pd(v164, scale));
  const __m128d v165 = _mm_sub_pd(v160, v163);
  _mm_storeu_pd(y + (mirror ? 10 : 16), _mm_mul_pd(v165, scale));
  const __m128d v166 = _mm_sub_pd(v158, v159);
  _mm_storeu_pd(y + (mirror ? 2 : 24), _mm_mul_pd(v166, scale));
  const __m128d v167 = _mm_add_pd(v160, v163);
  _mm_storeu_pd(y + (mirror ? 16 : 10), _mm_mul_pd(v167, scale));
  const __m128d v168 = _mm_add_pd(v129, v147);
  const __m128d v169 = _mm_sub_pd(v156, v138);
  const __m128d v170 = _mm_sub_pd(v129, v147);
  const __m128d v171 = _mm_add_pd(v138, v156);
  const __m128d v172 = _mm_shuffle_pd(v171, v171, 1);
  const __m128d v173 = _mm_xor_pd(v172, P(2));
  const __m128d v174 = _mm_add_pd(v168, v169);
  _mm_storeu_pd(y + (mirror ? 8 : 18), _mm_mul_pd(v174, scale));
  const __m128d v175 = _mm_add_pd(v170, v173);
  _mm_storeu_pd(y + (mirror ? 12 : 14), _mm_mul_pd(v175, scale));
  const __m128d v176 = _mm_sub_pd(v168, v169);
  _mm_storeu_pd(y + (mirror ? 18 : 8), _mm_mul_pd(v176, scale));
  const __m128d v177 = _mm_sub_pd(v170, v173);
  _mm_storeu_pd(y + (mirror ? 14 : 12), _mm_mul_pd(v177, scale));
  const __m128d v178 = _mm_add_pd(v130, v148);
  const __m128d v179 = _mm_add_pd(v139, v157);
  const __m128d v180 = _mm_sub_pd(v130, v148);
  const __m128d v181 = _mm_sub_pd(v139, v157);
  const __m128d v182 = _mm_shuffle_pd(v181, v181, 1);
  const __m128d v183 = _mm_xor_pd(v182, P(2));
  const __m128d v184 = _mm_add_pd(v178, v179);
  _mm_storeu_pd(y + (mirror ? 20 : 6), _mm_mul_pd(v184, scale));
  const __m128d v185 = _mm_sub_pd(v180, v183);
  _mm_storeu_pd(y + (mirror ? 4 : 22), _mm_mul_pd(v185, scale));
  const __m128d v186 = _mm_sub_pd(v178, v179);
  _mm_storeu_pd(y + (mirror ? 6 : 20), _mm_mul_pd(v186, scale));
  const __m128d v187 = _mm_add_pd(v180, v183);
  _mm_storeu_pd(y + (mirror ? 22 : 4), _mm_mul_pd(v187, scale));
  const __m128d v188 = _mm_add_pd(v0, v55);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v188, scale));
}

__attribute__((noinline)) void body14(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_loadu_pd(x + 8);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_loadu_pd(x + 12);
  const __m128d v7 = _mm_loadu_pd(x + 14);
  const __m128d v8 = _mm_loadu_pd(x + 16);
  const __m128d v9 = _mm_loadu_pd(x + 18);
  const __m128d v10 = _mm_loadu_pd(x + 20);
  const __m128d v11 = _mm_loadu_pd(x + 22);
  const __m128d v12 = _mm_loadu_pd(x + 24);
  const __m128d v13 = _mm_loadu_pd(x + 26);
  const __m128d v14 = _mm_add_pd(v0, v7);
  const __m128d v15 = _mm_sub_pd(v0, v7);
  const __m128d v16 = _mm_add_pd(v2, v9);
  const __m128d v17 = _mm_sub_pd(v2, v9);
  const __m128d v18 = _mm_add_pd(v4, v11);
  const __m128d v19 = _mm_sub_pd(v4, v11);
  const __m128d v20 = _mm_add_pd(v6, v13);
  const __m128d v21 = _mm_sub_pd(v6, v13);
  const __m128d v22 = _mm_add_pd(v1, v8);
  const __m128d v23 = _mm_sub_pd(v8, v1);
  const __m128d v24 = _mm_add_pd(v3, v10);
  const __m128d v25 = _mm_sub_pd(v10, v3);
  const __m128d v26 = _mm_add_pd(v5, v12);
  const __m128d v27 = _mm_sub_pd(v12, v5);
  const __m128d v28 = _mm_add_pd(v16, v26);
  const __m128d v29 = _mm_add_pd(v18, v24);
  const __m128d v30 = _mm_add_pd(v20, v22);
  const __m128d v31 = _mm_sub_pd(v16, v26);
  const __m128d v32 = _mm_sub_pd(v18, v24);
  const __m128d v33 = _mm_sub_pd(v20, v22);
  const __m128d v34 = _mm_add_pd(v28, v29);
  const __m128d v35 = _mm_add_pd(v30, v34);
  const __m128d v36 = _mm_add_pd(v14, v35);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v36, scale));
  const __m128d v37 = _mm_mul_pd(v28, P(7));
  const __m128d v38 = _mm_mul_pd(v29, P(8));
  const __m128d v39 = _mm_sub_pd(v37, v38);
  const __m128d v40 = _mm_mul_pd(v30, P(9));
  const __m128d v41 = _mm_sub_pd(v39, v40);
  const __m128d v42 = _mm_add_pd(v14, v41);
  const __m128d v43 = _mm_mul_pd(v31, P(11));
  const __m128d v44 = _mm_mul_pd(v32, P(10));
  const __m128d v45 = _mm_add_pd(v43, v44);
  const __m128d v46 = _mm_mul_pd(v33, P(12));
  const __m128d v47 = _mm_add_pd(v45, v46);
  const __m128d v48 = _mm_shuffle_pd(v47, v47, 1);
  const __m128d v49 = _mm_xor_pd(v48, P(2));
  const __m128d v50 = _mm_sub_pd(v42, v49);
  _mm_storeu_pd(y + (mirror ? 12 : 16), _mm_mul_pd(v50, scale));
  const __m128d v51 = _mm_add_pd(v42, v49);
  _mm_storeu_pd(y + (mirror ? 16 : 12), _mm_mul_pd(v51, scale));
  const __m128d v52 = _mm_mul_pd(v28, P(8));
  const __m128d v53 = _mm_mul_pd(v29, P(9));
  const __m128d v54 = _mm_add_pd(v52, v53);
  const __m128d v55 = _mm_mul_pd(v30, P(7));
  const __m128d v56 = _mm_sub_pd(v55, v54);
  const __m128d v57 = _mm_add_pd(v14, v56);
  const __m128d v58 = _mm_mul_pd(v31, P(10));
  const __m128d v59 = _mm_mul_pd(v32, P(12));
  const __m128d v60 = _mm_sub_pd(v58, v59);
  const __m128d v61 = _mm_mul_pd(v33, P(11));
  const __m128d v62 = _mm_sub_pd(v60, v61);
  const __m128d v63 = _mm_shuffle_pd(v62, v62, 1);
  const __m128d v64 = _mm_xor_pd(v63, P(2));
  const __m128d v65 = _mm_sub_pd(v57, v64);
  _mm_storeu_pd(y + (mirror ? 24 : 4), _mm_mul_pd(v65, scale));
  const __m128d v66 = _mm_add_pd(v57, v64);
  _mm_storeu_pd(y + (mirror ? 4 : 24), _mm_mul_pd(v66, scale));
  const __m128d v67 = _mm_mul_pd(v28, P(9));
  const __m128d v68 = _mm_mul_pd(v29, P(7));
  const __m128d v69 = _mm_sub_pd(v68, v67);
  const __m128d v70 = _mm_mul_pd(v30, P(8));
  const __m128d v71 = _mm_sub_pd(v69, v70);
  const __m128d v72 = _mm_add_pd(v14, v71);
  const __m128d v73 = _mm_mul_pd(v31, P(12));
  const __m128d v74 = _mm_mul_pd(v32, P(11));
  const __m128d v75 = _mm_sub_pd(v73, v74);
  const __m128d v76 = _mm_mul_pd(v33, P(10));
  const __m128d v77 = _mm_add_pd(v75, v76);
  const __m128d v78 = _mm_shuffle_pd(v77, v77, 1);
  const __m128d v79 = _mm_xor_pd(v78, P(2));
  const __m128d v80 = _mm_sub_pd(v72, v79);
  _mm_storeu_pd(y + (mirror ? 8 : 20), _mm_mul_pd(v80, scale));
  const __m128d v81 = _mm_add_pd(v72, v79);
  _mm_storeu_pd(y + (mirror ? 20 : 8), _mm_mul_pd(v81, scale));
  const __m128d v82 = _mm_add_pd(v17, v27);
  const __m128d v83 = _mm_add_pd(v19, v25);
  const __m128d v84 = _mm_add_pd(v21, v23);
  const __m128d v85 = _mm_sub_pd(v17, v27);
  const __m128d v86 = _mm_sub_pd(v19, v25);
  const __m128d v87 = _mm_sub_pd(v21, v23);
  const __m128d v88 = _mm_add_pd(v82, v83);
  const __m128d v89 = _mm_add_pd(v84, v88);
  const __m128d v90 = _mm_add_pd(v15, v89);
  _mm_storeu_pd(y + 14, _mm_mul_pd(v90, scale));
  const __m128d v91 = _mm_mul_pd(v82, P(7));
  const __m128d v92 = _mm_mul_pd(v83, P(8));
  const __m128d v93 = _mm_sub_pd(v91, v92);
  const __m128d v94 = _mm_mul_pd(v84, P(9));
  const __m128d v95 = _mm_sub_pd(v93, v94);
  const __m128d v96 = _mm_add_pd(v15, v95);
  const __m128d v97 = _mm_mul_pd(v85, P(11));
  const __m128d v98 = _mm_mul_pd(v86, P(10));
  const __m128d v99 = _mm_add_pd(v97, v98);
  const __m128d v100 = _mm_mul_pd(v87, P(12));
  const __m128d v101 = _mm_add_pd(v99, v100);
  const __m128d v102 = _mm_shuffle_pd(v101, v101, 1);
  const __m128d v103 = _mm_xor_pd(v102, P(2));
  const __m128d v104 = _mm_sub_pd(v96, v103);
  _mm_storeu_pd(y + (mirror ? 26 : 2), _mm_mul_pd(v104, scale));
  const __m128d v105 = _mm_add_pd(v96, v103);
  _mm_storeu_pd(y + (mirror ? 2 : 26), _mm_mul_pd(v105, scale));
  const __m128d v106 = _mm_mul_pd(v82, P(8));
  const __m128d v107 = _mm_mul_pd(v83, P(9));
  const __m128d v108 = _mm_add_pd(v106, v107);
  const __m128d v109 = _mm_mul_pd(v84, P(7));
  const __m128d v110 = _mm_sub_pd(v109, v108);
  const __m128d v111 = _mm_add_pd(v15, v110);
  const __m128d v112 = _mm_mul_pd(v85, P(10));
  const __m128d v113 = _mm_mul_pd(v86, P(12));
  const __m128d v114 = _mm_sub_pd(v112, v113);
  const __m128d v115 = _mm_mul_pd(v87, P(11));
  const __m128d v116 = _mm_sub_pd(v114, v115);
  const __m128d v117 = _mm_shuffle_pd(v116, v116, 1);
  const __m128d v118 = _mm_xor_pd(v117, P(2));
  const __m128d v119 = _mm_sub_pd(v111, v118);
  _mm_storeu_pd(y + (mirror ? 10 : 18), _mm_mul_pd(v119, scale));
  const __m128d v120 = _mm_add_pd(v111, v118);
  _mm_storeu_pd(y + (mirror ? 18 : 10), _mm_mul_pd(v120, scale));
  const __m128d v121 = _mm_mul_pd(v82, P(9));
  const __m128d v122 = _mm_mul_pd(v83, P(7));
  const __m128d v123 = _mm_sub_pd(v122, v121);
  const __m128d v124 = _mm_mul_pd(v84, P(8));
  const __m128d v125 = _mm_sub_pd(v123, v124);
  const __m128d v126 = _mm_add_pd(v15, v125);
  const __m128d v127 = _mm_mul_pd(v85, P(12));
  const __m128d v128 = _mm_mul_pd(v86, P(11));
  const __m128d v129 = _mm_sub_pd(v127, v128);
  const __m128d v130 = _mm_mul_pd(v87, P(10));
  const __m128d v131 = _mm_add_pd(v129, v130);
  const __m128d v132 = _mm_shuffle_pd(v131, v131, 1);
  const __m128d v133 = _mm_xor_pd(v132, P(2));
  const __m128d v134 = _mm_sub_pd(v126, v133);
  _mm_storeu_pd(y + (mirror ? 22 : 6), _mm_mul_pd(v134, scale));
  const __m128d v135 = _mm_add_pd(v126, v133);
  _mm_storeu_pd(y + (mirror ? 6 : 22), _mm_mul_pd(v135, scale));
}

__attribute__((noinline)) void body15(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_loadu_pd(x + 8);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_loadu_pd(x + 12);
  const __m128d v7 = _mm_loadu_pd(x + 14);
  const __m128d v8 = _mm_loadu_pd(x + 16);
  const __m128d v9 = _mm_loadu_pd(x + 18);
  const __m128d v10 = _mm_loadu_pd(x + 20);
  const __m128d v11 = _mm_loadu_pd(x + 22);
  const __m128d v12 = _mm_loadu_pd(x + 24);
  const __m128d v13 = _mm_loadu_pd(x + 26);
  const __m128d v14 = _mm_loadu_pd(x + 28);
  const __m128d v15 = _mm_add_pd(v3, v12);
  const __m128d v16 = _mm_add_pd(v6, v9);
  const __m128d v17 = _mm_sub_pd(v3, v12);
  const __m128d v18 = _mm_sub_pd(v6, v9);
  const __m128d v19 = _mm_add_pd(v15, v16);
  const __m128d v20 = _mm_add_pd(v0, v19);
  const __m128d v21 = _mm_mul_pd(v15, P(3));
  const __m128d v22 = _mm_mul_pd(v16, P(4));
  const __m128d v23 = _mm_sub_pd(v21, v22);
  const __m128d v24 = _mm_add_pd(v0, v23);
  const __m128d v25 = _mm_mul_pd(v17, P(20));
  const __m128d v26 = _mm_mul_pd(v18, P(21));
  const __m128d v27 = _mm_add_pd(v25, v26);
  const __m128d v28 = _mm_shuffle_pd(v27, v27, 1);
  const __m128d v29 = _mm_xor_pd(v28, P(2));
  const __m128d v30 = _mm_sub_pd(v24, v29);
  const __m128d v31 = _mm_add_pd(v24, v29);
  const __m128d v32 = _mm_mul_pd(v15, P(4));
  const __m128d v33 = _mm_mul_pd(v16, P(3));
  const __m128d v34 = _mm_sub_pd(v33, v32);
  const __m128d v35 = _mm_add_pd(v0, v34);
  const __m128d v36 = _mm_mul_pd(v17, P(21));
  const __m128d v37 = _mm_mul_pd(v18, P(20));
  const __m128d v38 = _mm_sub_pd(v36, v37);
  const __m128d v39 = _mm_shuffle_pd(v38, v38, 1);
  const __m128d v40 = _mm_xor_pd(v39, P(2));
  const __m128d v41 = _mm_sub_pd(v35, v40);
  const __m128d v42 = _mm_add_pd(v35, v40);
  const __m128d v43 = _mm_add_pd(v2, v8);
  const __m128d v44 = _mm_add_pd(v11, v14);
  const __m128d v45 = _mm_sub_pd(v8, v2);
  const __m128d v46 = _mm_sub_pd(v11, v14);
  const __m128d v47 = _mm_add_pd(v43, v44);
  const __m128d v48 = _mm_add_pd(v5, v47);
  const __m128d v49 = _mm_mul_pd(v43, P(3));
  const __m128d v50 = _mm_mul_pd(v44, P(4));
  const __m128d v51 = _mm_sub_pd(v49, v50);
  const __m128d v52 = _mm_add_pd(v5, v51);
  const __m128d v53 = _mm_mul_pd(v45, P(20));
  const __m128d v54 = _mm_mul_pd(v46, P(21));
  const __m128d v55 = _mm_add_pd(v53, v54);
  const __m128d v56 = _mm_shuffle_pd(v55, v55, 1);
  const __m128d v57 = _mm_xor_pd(v56, P(2));
  const __m128d v58 = _mm_sub_pd(v52, v57);
  const __m128d v59 = _mm_add_pd(v52, v57);
  const __m128d v60 = _mm_mul_pd(v43, P(4));
  const __m128d v61 = _mm_mul_pd(v44, P(3));
  const __m128d v62 = _mm_sub_pd(v61, v60);
  const __m128d v63 = _mm_add_pd(v5, v62);
  const __m128d v64 = _mm_mul_pd(v45, P(21));
  const __m128d v65 = _mm_mul_pd(v46, P(20));
  const __m128d v66 = _mm_sub_pd(v64, v65);
  const __m128d v67 = _mm_shuffle_pd(v66, v66, 1);
  const __m128d v68 = _mm_xor_pd(v67, P(2));
  const __m128d v69 = _mm_sub_pd(v63, v68);
  const __m128d v70 = _mm_add_pd(v63, v68);
  const __m128d v71 = _mm_add_pd(v7, v13);
  const __m128d v72 = _mm_add_pd(v1, v4);
  const __m128d v73 = _mm_sub_pd(v13, v7);
  const __m128d v74 = _mm_sub_pd(v1, v4);
  const __m128d v75 = _mm_add_pd(v71, v72);
  const __m128d v76 = _mm_add_pd(v10, v75);
  const __m128d v77 = _mm_mul_pd(v71, P(3));
  const __m128d v78 = _mm_mul_pd(v72, P(4));
  const __m128d v79 = _mm_sub_pd(v77, v78);
  const __m128d v80 = _mm_add_pd(v10, v79);
  const __m128d v81 = _mm_mul_pd(v73, P(20));
  const __m128d v82 = _mm_mul_pd(v74, P(21));
  const __m128d v83 = _mm_add_pd(v81, v82);
  const __m128d v84 = _mm_shuffle_pd(v83, v83, 1);
  const __m128d v85 = _mm_xor_pd(v84, P(2));
  const __m128d v86 = _mm_sub_pd(v80, v85);
  const __m128d v87 = _mm_add_pd(v80, v85);
  const __m128d v88 = _mm_mul_pd(v71, P(4));
  const __m128d v89 = _mm_mul_pd(v72, P(3));
  const __m128d v90 = _mm_sub_pd(v89, v88);
  const __m128d v91 = _mm_add_pd(v10, v90);
  const __m128d v92 = _mm_mul_pd(v73, P(21));
  const __m128d v93 = _mm_mul_pd(v74, P(20));
  const __m128d v94 = _mm_sub_pd(v92, v93);
  const __m128d v95 = _mm_shuffle_pd(v94, v94, 1);
  const __m128d v96 = _mm_xor_pd(v95, P(2));
  const __m128d v97 = _mm_sub_pd(v91, v96);
  const __m128d v98 = _mm_add_pd(v91, v96);
  const __m128d v99 = _mm_add_pd(v48, v76);
  const __m128d v100 = _mm_sub_pd(v48, v76);
  const __m128d v101 = _mm_add_pd(v20, v99);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v101, scale));
  const __m128d v102 = _mm_mul_pd(v99, P(0));
  const __m128d v103 = _mm_sub_pd(v20, v102);
  const __m128d v104 = _mm_shuffle_pd(v100, v100, 1);
  const __m128d v105 = _mm_mul_pd(v104, P(1));
  const __m128d v106 = _mm_sub_pd(v103, v105);
  _mm_storeu_pd(y + (mirror ? 10 : 20), _mm_mul_pd(v106, scale));
  const __m128d v107 = _mm_add_pd(v103, v105);
  _mm_storeu_pd(y + (mirror ? 20 : 10), _mm_mul_pd(v107, scale));
  const __m128d v108 = _mm_add_pd(v58, v86);
  const __m128d v109 = _mm_sub_pd(v58, v86);
  const __m128d v110 = _mm_add_pd(v30, v108);
  _mm_storeu_pd(y + (mirror ? 18 : 12), _mm_mul_pd(v110, scale));
  const __m128d v111 = _mm_mul_pd(v108, P(0));
  const __m128d v112 = _mm_sub_pd(v30, v111);
  const __m128d v113 = _mm_shuffle_pd(v109, v109, 1);
  const __m128d v114 = _mm_mul_pd(v113, P(1));
  const __m128d v115 = _mm_sub_pd(v112, v114);
  _mm_storeu_pd(y + (mirror ? 28 : 2), _mm_mul_pd(v115, scale));
  const __m128d v116 = _mm_add_pd(v112, v114);
  _mm_storeu_pd(y + (mirror ? 8 : 22), _mm_mul_pd(v116, scale));
  const __m128d v117 = _mm_add_pd(v69, v97);
  const __m128d v118 = _mm_sub_pd(v69, v97);
  const __m128d v119 = _mm_add_pd(v41, v117);
  _mm_storeu_pd(y + (mirror ? 6 : 24), _mm_mul_pd(v119, scale));
  const __m128d v120 = _mm_mul_pd(v117, P(0));
  const __m128d v121 = _mm_sub_pd(v41, v120);
  const __m128d v122 = _mm_shuffle_pd(v118, v118, 1);
  const __m128d v123 = _mm_mul_pd(v122, P(1));
  const __m128d v124 = _mm_sub_pd(v121, v123);
  _mm_storeu_pd(y + (mirror ? 16 : 14), _mm_mul_pd(v124, scale));
  const __m128d v125 = _mm_add_pd(v121, v123);
  _mm_storeu_pd(y + (mirror ? 26 : 4), _mm_mul_pd(v125, scale));
  const __m128d v126 = _mm_add_pd(v70, v98);
  const __m128d v127 = _mm_sub_pd(v70, v98);
  const __m128d v128 = _mm_add_pd(v42, v126);
  _mm_storeu_pd(y + (mirror ? 24 : 6), _mm_mul_pd(v128, scale));
  const __m128d v129 = _mm_mul_pd(v126, P(0));
  const __m128d v130 = _mm_sub_pd(v42, v129);
  const __m128d v131 = _mm_shuffle_pd(v127, v127, 1);
  const __m128d v132 = _mm_mul_pd(v131, P(1));
  const __m128d v133 = _mm_sub_pd(v130, v132);
  _mm_storeu_pd(y + (mirror ? 4 : 26), _mm_mul_pd(v133, scale));
  const __m128d v134 = _mm_add_pd(v130, v132);
  _mm_storeu_pd(y + (mirror ? 14 : 16), _mm_mul_pd(v134, scale));
  const __m128d v135 = _mm_add_pd(v59, v87);
  const __m128d v136 = _mm_sub_pd(v59, v87);
  const __m128d v137 = _mm_add_pd(v31, v135);
  _mm_storeu_pd(y + (mirror ? 12 : 18), _mm_mul_pd(v137, scale));
  const __m128d v138 = _mm_mul_pd(v135, P(0));
  const __m128d v139 = _mm_sub_pd(v31, v138);
  const __m128d v140 = _mm_shuffle_pd(v136, v136, 1);
  const __m128d v141 = _mm_mul_pd(v140, P(1));
  const __m128d v142 = _mm_sub_pd(v139, v141);
  _mm_storeu_pd(y + (mirror ? 22 : 8), _mm_mul_pd(v142, scale));
  const __m128d v143 = _mm_add_pd(v139, v141);
  _mm_storeu_pd(y + (mirror ? 2 : 28), _mm_mul_pd(v143, scale));
}

__attribute__((noinline)) void body16(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 2);
  const __m128d v2 = _mm_loadu_pd(x + 4);
  const __m128d v3 = _mm_loadu_pd(x + 6);
  const __m128d v4 = _mm_loadu_pd(x + 8);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_loadu_pd(x + 12);
  const __m128d v7 = _mm_loadu_pd(x + 14);
  const __m128d v8 = _mm_loadu_pd(x + 16);
  const __m128d v9 = _mm_loadu_pd(x + 18);
  const __m128d v10 = _mm_loadu_pd(x + 20);
  const __m128d v11 = _mm_loadu_pd(x + 22);
  const __m128d v12 = _mm_loadu_pd(x + 24);
  const __m128d v13 = _mm_loadu_pd(x + 26);
  const __m128d v14 = _mm_loadu_pd(x + 28);
  const __m128d v15 = _mm_loadu_pd(x + 30);
  const __m128d v16 = _mm_add_pd(v0, v8);
  const __m128d v17 = _mm_add_pd(v4, v12);
  const __m128d v18 = _mm_sub_pd(v0, v8);
  const __m128d v19 = _mm_sub_pd(v4, v12);
  const __m128d v20 = _mm_shuffle_pd(v19, v19, 1);
  const __m128d v21 = _mm_xor_pd(v20, P(2));
  const __m128d v22 = _mm_add_pd(v16, v17);
  const __m128d v23 = _mm_sub_pd(v18, v21);
  const __m128d v24 = _mm_sub_pd(v16, v17);
  const __m128d v25 = _mm_add_pd(v18, v21);
  const __m128d v26 = _mm_add_pd(v2, v10);
  const __m128d v27 = _mm_sub_pd(v2, v10);
  const __m128d v28 = _mm_add_pd(v6, v14);
  const __m128d v29 = _mm_sub_pd(v6, v14);
  const __m128d v30 = _mm_add_pd(v26, v28);
  const __m128d v31 = _mm_sub_pd(v26, v28);
  const __m128d v32 = _mm_shuffle_pd(v31, v31, 1);
  const __m128d v33 = _mm_xor_pd(v32, P(2));
  const __m128d v34 = _mm_add_pd(v22, v30);
  const __m128d v35 = _mm_sub_pd(v22, v30);
  const __m128d v36 = _mm_sub_pd(v24, v33);
  const __m128d v37 = _mm_add_pd(v24, v33);
  const __m128d v38 = _mm_shuffle_pd(v27, v27, 1);
  const __m128d v39 = _mm_xor_pd(v38, P(2));
  const __m128d v40 = _mm_sub_pd(v27, v39);
  const __m128d v41 = _mm_mul_pd(v40, P(13));
  const __m128d v42 = _mm_shuffle_pd(v29, v29, 1);
  const __m128d v43 = _mm_xor_pd(v42, P(2));
  const __m128d v44 = _mm_add_pd(v29, v43);
  const __m128d v45 = _mm_mul_pd(v44, P(13));
  const __m128d v46 = _mm_sub_pd(v41, v45);
  const __m128d v47 = _mm_add_pd(v41, v45);
  const __m128d v48 = _mm_shuffle_pd(v47, v47, 1);
  const __m128d v49 = _mm_xor_pd(v48, P(2));
  const __m128d v50 = _mm_add_pd(v23, v46);
  const __m128d v51 = _mm_sub_pd(v23, v46);
  const __m128d v52 = _mm_sub_pd(v25, v49);
  const __m128d v53 = _mm_add_pd(v25, v49);
  const __m128d v54 = _mm_add_pd(v1, v9);
  const __m128d v55 = _mm_add_pd(v5, v13);
  const __m128d v56 = _mm_sub_pd(v1, v9);
  const __m128d v57 = _mm_sub_pd(v5, v13);
  const __m128d v58 = _mm_shuffle_pd(v57, v57, 1);
  const __m128d v59 = _mm_xor_pd(v58, P(2));
  const __m128d v60 = _mm_add_pd(v54, v55);
  const __m128d v61 = _mm_sub_pd(v56, v59);
  const __m128d v62 = _mm_sub_pd(v54, v55);
  const __m128d v63 = _mm_add_pd(v56, v59);
  const __m128d v64 = _mm_add_pd(v3, v11);
  const __m128d v65 = _mm_add_pd(v7, v15);
  const __m128d v66 = _mm_sub_pd(v3, v11);
  const __m128d v67 = _mm_sub_pd(v7, v15);
  const __m128d v68 = _mm_shuffle_pd(v67, v67, 1);
  const __m128d v69 = _mm_xor_pd(v68, P(2));
  const __m128d v70 = _mm_add_pd(v64, v65);
  const __m128d v71 = _mm_sub_pd(v66, v69);
  const __m128d v72 = _mm_sub_pd(v64, v65);
  const __m128d v73 = _mm_add_pd(v66, v69);
  const __m128d v74 = _mm_add_pd(v60, v70);
  const __m128d v75 = _mm_sub_pd(v60, v70);
  const __m128d v76 = _mm_shuffle_pd(v75, v75, 1);
  const __m128d v77 = _mm_xor_pd(v76, P(2));
  const __m128d v78 = _mm_add_pd(v34, v74);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v78, scale));
  const __m128d v79 = _mm_sub_pd(v34, v74);
  _mm_storeu_pd(y + 16, _mm_mul_pd(v79, scale));
  const __m128d v80 = _mm_sub_pd(v35, v77);
  _mm_storeu_pd(y + (mirror ? 24 : 8), _mm_mul_pd(v80, scale));
  const __m128d v81 = _mm_add_pd(v35, v77);
  _mm_storeu_pd(y + (mirror ? 8 : 24), _mm_mul_pd(v81, scale));
  const __m128d v82 = _mm_mul_pd(v61, P(47));
  const __m128d v83 = _mm_shuffle_pd(v61, v61, 1);
  const __m128d v84 = _mm_mul_pd(v83, K(14));
  const __m128d v85 = _mm_sub_pd(v82, v84);
  const __m128d v86 = _mm_mul_pd(v71, P(48));
  const __m128d v87 = _mm_shuffle_pd(v71, v71, 1);
  const __m128d v88 = _mm_mul_pd(v87, K(15));
  const __m128d v89 = _mm_sub_pd(v86, v88);
  const __m128d v90 = _mm_add_pd(v85, v89);
  const __m128d v91 = _mm_sub_pd(v85, v89);
  const __m128d v92 = _mm_shuffle_pd(v91, v91, 1);
  const __m128d v93 = _mm_xor_pd(v92, P(2));
  const __m128d v94 = _mm_add_pd(v50, v90);
  _mm_storeu_pd(y + (mirror ? 30 : 2), _mm_mul_pd(v94, scale));
  const __m128d v95 = _mm_sub_pd(v50, v90);
  _mm_storeu_pd(y + (mirror ? 14 : 18), _mm_mul_pd(v95, scale));
  const __m128d v96 = _mm_sub_pd(v51, v93);
  _mm_storeu_pd(y + (mirror ? 22 : 10), _mm_mul_pd(v96, scale));
  const __m128d v97 = _mm_add_pd(v51, v93);
  _mm_storeu_pd(y + (mirror ? 6 : 26), _mm_mul_pd(v97, scale));
  const __m128d v98 = _mm_shuffle_pd(v62, v62, 1);
  const __m128d v99 = _mm_xor_pd(v98, P(2));
  const __m128d v100 = _mm_sub_pd(v62, v99);
  const __m128d v101 = _mm_mul_pd(v100, P(13));
  const __m128d v102 = _mm_shuffle_pd(v72, v72, 1);
  const __m128d v103 = _mm_xor_pd(v102, P(2));
  const __m128d v104 = _mm_add_pd(v72, v103);
  const __m128d v105 = _mm_mul_pd(v104, P(13));
  const __m128d v106 = _mm_sub_pd(v101, v105);
  const __m128d v107 = _mm_add_pd(v101, v105);
  const __m128d v108 = _mm_shuffle_pd(v107, v107, 1);
  const __m128d v109 = _mm_xor_pd(v108, P(2));
  const __m128d v110 = _mm_add_pd(v36, v106);
  _mm_storeu_pd(y + (mirror ? 28 : 4), _mm_mul_pd(v110, scale));
  const __m128d v111 = _mm_sub_pd(v36, v106);
  _mm_storeu_pd(y + (mirror ? 12 : 20), _mm_mul_pd(v111, scale));
  const __m128d v112 = _mm_sub_pd(v37, v109);
  _mm_storeu_pd(y + (mirror ? 20 : 12), _mm_mul_pd(v112, scale));
  const __m128d v113 = _mm_add_pd(v37, v109);
  _mm_storeu_pd(y + (mirror ? 4 : 28), _mm_mul_pd(v113, scale));
  const __m128d v114 = _mm_mul_pd(v63, P(48));
  const __m128d v115 = _mm_shuffle_pd(v63, v63, 1);
  const __m128d v116 = _mm_mul_pd(v115, K(15));
  const __m128d v117 = _mm_sub_pd(v114, v116);
  const __m128d v118 = _mm_mul_pd(v73, P(47));
  const __m128d v119 = _mm_shuffle_pd(v73, v73, 1);
  const __m128d v120 = _mm_mul_pd(v119, K(14));
  const __m128d v121 = _mm_sub_pd(v120, v118);
  const __m128d v122 = _mm_add_pd(v117, v121);
  const __m128d v123 = _mm_sub_pd(v117, v121);
  const __m128d v124 = _mm_shuffle_pd(v123, v123, 1);
  const __m128d v125 = _mm_xor_pd(v124, P(2));
  const __m128d v126 = _mm_add_pd(v52, v122);
  _mm_storeu_pd(y + (mirror ? 26 : 6), _mm_mul_pd(v126, scale));
  const __m128d v127 = _mm_sub_pd(v52, v122);
  _mm_storeu_pd(y + (mirror ? 10 : 22), _mm_mul_pd(v127, scale));
  const __m128d v128 = _mm_sub_pd(v53, v125);
  _mm_storeu_pd(y + (mirror ? 18 : 14), _mm_mul_pd(v128, scale));
  const __m128d v129 = _mm_add_pd(v53, v125);
  _mm_storeu_pd(y + (mirror ? 2 : 30), _mm_mul_pd(v129, scale));
}

}  // namespace

extern "C" {

int32_t nuo_dft_zsmall_f2(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<2>(body2, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b2(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<2>(body2, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f3(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<3>(body3, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b3(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<3>(body3, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f4(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<4>(body4, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b4(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<4>(body4, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f5(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<5>(body5, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b5(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<5>(body5, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f6(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<6>(body6, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b6(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<6>(body6, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f7(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<7>(body7, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b7(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<7>(body7, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f8(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<8>(body8, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b8(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<8>(body8, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f9(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<9>(body9, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b9(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<9>(body9, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f10(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<10>(body10, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b10(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<10>(body10, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f11(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<11>(body11, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b11(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<11>(body11, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f12(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<12>(body12, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b12(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<12>(body12, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f13(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<13>(body13, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b13(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<13>(body13, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f14(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<14>(body14, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b14(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<14>(body14, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f15(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<15>(body15, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b15(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<15>(body15, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

int32_t nuo_dft_zsmall_f16(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<16>(body16, in, out, _mm_load1_pd(&record->committed_forward_scale), false);
  return 0;
}

int32_t nuo_dft_zsmall_b16(void *in, void *out, nuo_dft_descriptor *record, void *) {
  run<16>(body16, in, out, _mm_load1_pd(&record->committed_backward_scale), true);
  return 0;
}

}  // extern "C"
