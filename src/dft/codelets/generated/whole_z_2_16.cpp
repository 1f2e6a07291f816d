// Written by scripts/dftgen/whole.py; do not edit.
// Whole-transform routines of the lengths 2 to 16, forward and backward.
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "dft/codelets/whole_z.h"
#include "dft/descriptor/descriptor.h"

namespace {

// This file's own constants (twiddle factors, kernels), 16-byte pairs.
alignas(16) const double kOwn[1][2] = {
    {0x0p+0, 0x0p+0},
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
  const __m128d v0 = _mm_loadu_pd(x + 2);
  const __m128d v1 = _mm_loadu_pd(x + 4);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_shuffle_pd(v3, v3, 1);
  const __m128d v5 = _mm_mul_pd(v4, P(1));
  const __m128d v6 = _mm_loadu_pd(x + 0);
  const __m128d v7 = _mm_add_pd(v6, v2);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v7, scale));
  const __m128d v8 = _mm_mul_pd(v2, P(0));
  const __m128d v9 = _mm_sub_pd(v6, v8);
  const __m128d v10 = _mm_sub_pd(v9, v5);
  _mm_storeu_pd(y + (mirror ? 4 : 2), _mm_mul_pd(v10, scale));
  const __m128d v11 = _mm_add_pd(v9, v5);
  _mm_storeu_pd(y + (mirror ? 2 : 4), _mm_mul_pd(v11, scale));
}

__attribute__((noinline)) void body4(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 4);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_loadu_pd(x + 2);
  const __m128d v5 = _mm_loadu_pd(x + 6);
  const __m128d v6 = _mm_add_pd(v4, v5);
  const __m128d v7 = _mm_sub_pd(v4, v5);
  const __m128d v8 = _mm_shuffle_pd(v7, v7, 1);
  const __m128d v9 = _mm_xor_pd(v8, P(2));
  const __m128d v10 = _mm_add_pd(v2, v6);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v10, scale));
  const __m128d v11 = _mm_sub_pd(v2, v6);
  _mm_storeu_pd(y + 4, _mm_mul_pd(v11, scale));
  const __m128d v12 = _mm_sub_pd(v3, v9);
  _mm_storeu_pd(y + (mirror ? 6 : 2), _mm_mul_pd(v12, scale));
  const __m128d v13 = _mm_add_pd(v3, v9);
  _mm_storeu_pd(y + (mirror ? 2 : 6), _mm_mul_pd(v13, scale));
}

__attribute__((noinline)) void body5(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 2);
  const __m128d v1 = _mm_loadu_pd(x + 8);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_shuffle_pd(v3, v3, 1);
  const __m128d v5 = _mm_mul_pd(v2, P(3));
  const __m128d v6 = _mm_mul_pd(v4, P(6));
  const __m128d v7 = _mm_mul_pd(v4, P(5));
  const __m128d v8 = _mm_mul_pd(v2, P(4));
  const __m128d v9 = _mm_loadu_pd(x + 4);
  const __m128d v10 = _mm_loadu_pd(x + 6);
  const __m128d v11 = _mm_add_pd(v9, v10);
  const __m128d v12 = _mm_sub_pd(v9, v10);
  const __m128d v13 = _mm_add_pd(v2, v11);
  const __m128d v14 = _mm_loadu_pd(x + 0);
  const __m128d v15 = _mm_add_pd(v14, v13);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v15, scale));
  const __m128d v16 = _mm_shuffle_pd(v12, v12, 1);
  const __m128d v17 = _mm_mul_pd(v11, P(4));
  const __m128d v18 = _mm_sub_pd(v5, v17);
  const __m128d v19 = _mm_add_pd(v14, v18);
  const __m128d v20 = _mm_mul_pd(v11, P(3));
  const __m128d v21 = _mm_sub_pd(v20, v8);
  const __m128d v22 = _mm_add_pd(v14, v21);
  const __m128d v23 = _mm_mul_pd(v16, P(5));
  const __m128d v24 = _mm_add_pd(v6, v23);
  const __m128d v25 = _mm_sub_pd(v19, v24);
  _mm_storeu_pd(y + (mirror ? 8 : 2), _mm_mul_pd(v25, scale));
  const __m128d v26 = _mm_add_pd(v19, v24);
  _mm_storeu_pd(y + (mirror ? 2 : 8), _mm_mul_pd(v26, scale));
  const __m128d v27 = _mm_mul_pd(v16, P(6));
  const __m128d v28 = _mm_sub_pd(v7, v27);
  const __m128d v29 = _mm_sub_pd(v22, v28);
  _mm_storeu_pd(y + (mirror ? 6 : 4), _mm_mul_pd(v29, scale));
  const __m128d v30 = _mm_add_pd(v22, v28);
  _mm_storeu_pd(y + (mirror ? 4 : 6), _mm_mul_pd(v30, scale));
}

__attribute__((noinline)) void body6(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 6);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_loadu_pd(x + 4);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_add_pd(v4, v5);
  const __m128d v7 = _mm_sub_pd(v4, v5);
  const __m128d v8 = _mm_loadu_pd(x + 2);
  const __m128d v9 = _mm_loadu_pd(x + 8);
  const __m128d v10 = _mm_add_pd(v8, v9);
  const __m128d v11 = _mm_sub_pd(v9, v8);
  const __m128d v12 = _mm_add_pd(v6, v10);
  const __m128d v13 = _mm_sub_pd(v6, v10);
  const __m128d v14 = _mm_add_pd(v2, v12);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v14, scale));
  const __m128d v15 = _mm_mul_pd(v12, P(0));
  const __m128d v16 = _mm_sub_pd(v2, v15);
  const __m128d v17 = _mm_shuffle_pd(v13, v13, 1);
  const __m128d v18 = _mm_mul_pd(v17, P(1));
  const __m128d v19 = _mm_sub_pd(v16, v18);
  _mm_storeu_pd(y + (mirror ? 4 : 8), _mm_mul_pd(v19, scale));
  const __m128d v20 = _mm_add_pd(v16, v18);
  _mm_storeu_pd(y + (mirror ? 8 : 4), _mm_mul_pd(v20, scale));
  const __m128d v21 = _mm_add_pd(v7, v11);
  const __m128d v22 = _mm_sub_pd(v7, v11);
  const __m128d v23 = _mm_add_pd(v3, v21);
  _mm_storeu_pd(y + 6, _mm_mul_pd(v23, scale));
  const __m128d v24 = _mm_mul_pd(v21, P(0));
  const __m128d v25 = _mm_sub_pd(v3, v24);
  const __m128d v26 = _mm_shuffle_pd(v22, v22, 1);
  const __m128d v27 = _mm_mul_pd(v26, P(1));
  const __m128d v28 = _mm_sub_pd(v25, v27);
  _mm_storeu_pd(y + (mirror ? 10 : 2), _mm_mul_pd(v28, scale));
  const __m128d v29 = _mm_add_pd(v25, v27);
  _mm_storeu_pd(y + (mirror ? 2 : 10), _mm_mul_pd(v29, scale));
}

__attribute__((noinline)) void body7(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 2);
  const __m128d v1 = _mm_loadu_pd(x + 12);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_mul_pd(v2, P(7));
  const __m128d v5 = _mm_mul_pd(v3, P(11));
  const __m128d v6 = _mm_mul_pd(v2, P(8));
  const __m128d v7 = _mm_mul_pd(v3, P(10));
  const __m128d v8 = _mm_mul_pd(v3, P(12));
  const __m128d v9 = _mm_mul_pd(v2, P(9));
  const __m128d v10 = _mm_loadu_pd(x + 4);
  const __m128d v11 = _mm_loadu_pd(x + 10);
  const __m128d v12 = _mm_add_pd(v10, v11);
  const __m128d v13 = _mm_sub_pd(v10, v11);
  const __m128d v14 = _mm_add_pd(v2, v12);
  const __m128d v15 = _mm_mul_pd(v12, P(8));
  const __m128d v16 = _mm_sub_pd(v4, v15);
  const __m128d v17 = _mm_mul_pd(v13, P(10));
  const __m128d v18 = _mm_add_pd(v5, v17);
  const __m128d v19 = _mm_mul_pd(v12, P(9));
  const __m128d v20 = _mm_add_pd(v6, v19);
  const __m128d v21 = _mm_mul_pd(v12, P(7));
  const __m128d v22 = _mm_sub_pd(v21, v9);
  const __m128d v23 = _mm_mul_pd(v13, P(12));
  const __m128d v24 = _mm_sub_pd(v7, v23);
  const __m128d v25 = _mm_mul_pd(v13, P(11));
  const __m128d v26 = _mm_sub_pd(v8, v25);
  const __m128d v27 = _mm_loadu_pd(x + 6);
  const __m128d v28 = _mm_loadu_pd(x + 8);
  const __m128d v29 = _mm_add_pd(v27, v28);
  const __m128d v30 = _mm_sub_pd(v27, v28);
  const __m128d v31 = _mm_add_pd(v29, v14);
  const __m128d v32 = _mm_loadu_pd(x + 0);
  const __m128d v33 = _mm_add_pd(v32, v31);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v33, scale));
  const __m128d v34 = _mm_mul_pd(v29, P(9));
  const __m128d v35 = _mm_sub_pd(v16, v34);
  const __m128d v36 = _mm_add_pd(v32, v35);
  const __m128d v37 = _mm_mul_pd(v30, P(12));
  const __m128d v38 = _mm_add_pd(v18, v37);
  const __m128d v39 = _mm_shuffle_pd(v38, v38, 1);
  const __m128d v40 = _mm_xor_pd(v39, P(2));
  const __m128d v41 = _mm_sub_pd(v36, v40);
  _mm_storeu_pd(y + (mirror ? 12 : 2), _mm_mul_pd(v41, scale));
  const __m128d v42 = _mm_add_pd(v36, v40);
  _mm_storeu_pd(y + (mirror ? 2 : 12), _mm_mul_pd(v42, scale));
  const __m128d v43 = _mm_mul_pd(v29, P(7));
  const __m128d v44 = _mm_sub_pd(v43, v20);
  const __m128d v45 = _mm_add_pd(v32, v44);
  const __m128d v46 = _mm_mul_pd(v29, P(8));
  const __m128d v47 = _mm_sub_pd(v22, v46);
  const __m128d v48 = _mm_add_pd(v32, v47);
  const __m128d v49 = _mm_mul_pd(v30, P(11));
  const __m128d v50 = _mm_sub_pd(v24, v49);
  const __m128d v51 = _mm_shuffle_pd(v50, v50, 1);
  const __m128d v52 = _mm_xor_pd(v51, P(2));
  const __m128d v53 = _mm_sub_pd(v45, v52);
  _mm_storeu_pd(y + (mirror ? 10 : 4), _mm_mul_pd(v53, scale));
  const __m128d v54 = _mm_add_pd(v45, v52);
  _mm_storeu_pd(y + (mirror ? 4 : 10), _mm_mul_pd(v54, scale));
  const __m128d v55 = _mm_mul_pd(v30, P(10));
  const __m128d v56 = _mm_add_pd(v26, v55);
  const __m128d v57 = _mm_shuffle_pd(v56, v56, 1);
  const __m128d v58 = _mm_xor_pd(v57, P(2));
  const __m128d v59 = _mm_sub_pd(v48, v58);
  _mm_storeu_pd(y + (mirror ? 8 : 6), _mm_mul_pd(v59, scale));
  const __m128d v60 = _mm_add_pd(v48, v58);
  _mm_storeu_pd(y + (mirror ? 6 : 8), _mm_mul_pd(v60, scale));
}

__attribute__((noinline)) void body8(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 8);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_loadu_pd(x + 2);
  const __m128d v5 = _mm_loadu_pd(x + 10);
  const __m128d v6 = _mm_add_pd(v4, v5);
  const __m128d v7 = _mm_sub_pd(v4, v5);
  const __m128d v8 = _mm_loadu_pd(x + 4);
  const __m128d v9 = _mm_loadu_pd(x + 12);
  const __m128d v10 = _mm_add_pd(v8, v9);
  const __m128d v11 = _mm_sub_pd(v8, v9);
  const __m128d v12 = _mm_add_pd(v2, v10);
  const __m128d v13 = _mm_sub_pd(v2, v10);
  const __m128d v14 = _mm_loadu_pd(x + 6);
  const __m128d v15 = _mm_loadu_pd(x + 14);
  const __m128d v16 = _mm_add_pd(v14, v15);
  const __m128d v17 = _mm_sub_pd(v14, v15);
  const __m128d v18 = _mm_add_pd(v6, v16);
  const __m128d v19 = _mm_sub_pd(v6, v16);
  const __m128d v20 = _mm_add_pd(v12, v18);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v20, scale));
  const __m128d v21 = _mm_sub_pd(v12, v18);
  _mm_storeu_pd(y + 8, _mm_mul_pd(v21, scale));
  const __m128d v22 = _mm_shuffle_pd(v19, v19, 1);
  const __m128d v23 = _mm_xor_pd(v22, P(2));
  const __m128d v24 = _mm_sub_pd(v13, v23);
  _mm_storeu_pd(y + (mirror ? 12 : 4), _mm_mul_pd(v24, scale));
  const __m128d v25 = _mm_add_pd(v13, v23);
  _mm_storeu_pd(y + (mirror ? 4 : 12), _mm_mul_pd(v25, scale));
  const __m128d v26 = _mm_sub_pd(v7, v17);
  const __m128d v27 = _mm_add_pd(v7, v17);
  const __m128d v28 = _mm_mul_pd(v26, P(13));
  const __m128d v29 = _mm_mul_pd(v27, P(13));
  const __m128d v30 = _mm_add_pd(v3, v28);
  const __m128d v31 = _mm_sub_pd(v3, v28);
  const __m128d v32 = _mm_add_pd(v11, v29);
  const __m128d v33 = _mm_sub_pd(v29, v11);
  const __m128d v34 = _mm_shuffle_pd(v32, v32, 1);
  const __m128d v35 = _mm_xor_pd(v34, P(2));
  const __m128d v36 = _mm_sub_pd(v30, v35);
  _mm_storeu_pd(y + (mirror ? 14 : 2), _mm_mul_pd(v36, scale));
  const __m128d v37 = _mm_add_pd(v30, v35);
  _mm_storeu_pd(y + (mirror ? 2 : 14), _mm_mul_pd(v37, scale));
  const __m128d v38 = _mm_shuffle_pd(v33, v33, 1);
  const __m128d v39 = _mm_xor_pd(v38, P(2));
  const __m128d v40 = _mm_sub_pd(v31, v39);
  _mm_storeu_pd(y + (mirror ? 10 : 6), _mm_mul_pd(v40, scale));
  const __m128d v41 = _mm_add_pd(v31, v39);
  _mm_storeu_pd(y + (mirror ? 6 : 10), _mm_mul_pd(v41, scale));
}

__attribute__((noinline)) void body9(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 6);
  const __m128d v1 = _mm_loadu_pd(x + 12);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_mul_pd(v3, P(14));
  const __m128d v5 = _mm_mul_pd(v2, P(0));
  const __m128d v6 = _mm_loadu_pd(x + 0);
  const __m128d v7 = _mm_add_pd(v6, v2);
  const __m128d v8 = _mm_sub_pd(v6, v5);
  const __m128d v9 = _mm_loadu_pd(x + 8);
  const __m128d v10 = _mm_loadu_pd(x + 14);
  const __m128d v11 = _mm_add_pd(v9, v10);
  const __m128d v12 = _mm_sub_pd(v9, v10);
  const __m128d v13 = _mm_mul_pd(v12, P(14));
  const __m128d v14 = _mm_mul_pd(v11, P(0));
  const __m128d v15 = _mm_loadu_pd(x + 2);
  const __m128d v16 = _mm_add_pd(v15, v11);
  const __m128d v17 = _mm_sub_pd(v15, v14);
  const __m128d v18 = _mm_mul_pd(v17, P(15));
  const __m128d v19 = _mm_mul_pd(v17, P(16));
  const __m128d v20 = _mm_mul_pd(v13, P(16));
  const __m128d v21 = _mm_sub_pd(v18, v20);
  const __m128d v22 = _mm_mul_pd(v13, P(15));
  const __m128d v23 = _mm_add_pd(v19, v22);
  const __m128d v24 = _mm_loadu_pd(x + 10);
  const __m128d v25 = _mm_loadu_pd(x + 16);
  const __m128d v26 = _mm_add_pd(v24, v25);
  const __m128d v27 = _mm_sub_pd(v24, v25);
  const __m128d v28 = _mm_mul_pd(v27, P(14));
  const __m128d v29 = _mm_mul_pd(v26, P(0));
  const __m128d v30 = _mm_loadu_pd(x + 4);
  const __m128d v31 = _mm_add_pd(v30, v26);
  const __m128d v32 = _mm_sub_pd(v30, v29);
  const __m128d v33 = _mm_mul_pd(v32, P(17));
  const __m128d v34 = _mm_mul_pd(v32, P(18));
  const __m128d v35 = _mm_mul_pd(v28, P(18));
  const __m128d v36 = _mm_sub_pd(v33, v35);
  const __m128d v37 = _mm_mul_pd(v28, P(17));
  const __m128d v38 = _mm_add_pd(v34, v37);
  const __m128d v39 = _mm_add_pd(v16, v31);
  const __m128d v40 = _mm_sub_pd(v16, v31);
  const __m128d v41 = _mm_add_pd(v7, v39);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v41, scale));
  const __m128d v42 = _mm_mul_pd(v39, P(0));
  const __m128d v43 = _mm_sub_pd(v7, v42);
  const __m128d v44 = _mm_shuffle_pd(v40, v40, 1);
  const __m128d v45 = _mm_mul_pd(v44, P(1));
  const __m128d v46 = _mm_sub_pd(v43, v45);
  _mm_storeu_pd(y + (mirror ? 12 : 6), _mm_mul_pd(v46, scale));
  const __m128d v47 = _mm_add_pd(v43, v45);
  _mm_storeu_pd(y + (mirror ? 6 : 12), _mm_mul_pd(v47, scale));
  const __m128d v48 = _mm_add_pd(v21, v36);
  const __m128d v49 = _mm_sub_pd(v21, v36);
  const __m128d v50 = _mm_mul_pd(v49, P(14));
  const __m128d v51 = _mm_add_pd(v23, v38);
  const __m128d v52 = _mm_sub_pd(v23, v38);
  const __m128d v53 = _mm_mul_pd(v52, P(14));
  const __m128d v54 = _mm_add_pd(v8, v48);
  const __m128d v55 = _mm_mul_pd(v48, P(0));
  const __m128d v56 = _mm_sub_pd(v8, v55);
  const __m128d v57 = _mm_add_pd(v4, v51);
  const __m128d v58 = _mm_shuffle_pd(v57, v57, 1);
  const __m128d v59 = _mm_xor_pd(v58, P(2));
  const __m128d v60 = _mm_sub_pd(v54, v59);
  _mm_storeu_pd(y + (mirror ? 16 : 2), _mm_mul_pd(v60, scale));
  const __m128d v61 = _mm_add_pd(v54, v59);
  _mm_storeu_pd(y + (mirror ? 2 : 16), _mm_mul_pd(v61, scale));
  const __m128d v62 = _mm_mul_pd(v51, P(0));
  const __m128d v63 = _mm_sub_pd(v4, v62);
  const __m128d v64 = _mm_sub_pd(v56, v53);
  const __m128d v65 = _mm_add_pd(v56, v53);
  const __m128d v66 = _mm_add_pd(v63, v50);
  const __m128d v67 = _mm_sub_pd(v63, v50);
  const __m128d v68 = _mm_shuffle_pd(v66, v66, 1);
  const __m128d v69 = _mm_xor_pd(v68, P(2));
  const __m128d v70 = _mm_sub_pd(v64, v69);
  _mm_storeu_pd(y + (mirror ? 10 : 8), _mm_mul_pd(v70, scale));
  const __m128d v71 = _mm_add_pd(v64, v69);
  _mm_storeu_pd(y + (mirror ? 8 : 10), _mm_mul_pd(v71, scale));
  const __m128d v72 = _mm_shuffle_pd(v67, v67, 1);
  const __m128d v73 = _mm_xor_pd(v72, P(2));
  const __m128d v74 = _mm_sub_pd(v65, v73);
  _mm_storeu_pd(y + (mirror ? 4 : 14), _mm_mul_pd(v74, scale));
  const __m128d v75 = _mm_add_pd(v65, v73);
  _mm_storeu_pd(y + (mirror ? 14 : 4), _mm_mul_pd(v75, scale));
}

__attribute__((noinline)) void body10(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 4);
  const __m128d v1 = _mm_loadu_pd(x + 16);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_mul_pd(v3, P(20));
  const __m128d v5 = _mm_mul_pd(v3, P(21));
  const __m128d v6 = _mm_loadu_pd(x + 8);
  const __m128d v7 = _mm_loadu_pd(x + 12);
  const __m128d v8 = _mm_add_pd(v6, v7);
  const __m128d v9 = _mm_sub_pd(v6, v7);
  const __m128d v10 = _mm_add_pd(v2, v8);
  const __m128d v11 = _mm_sub_pd(v2, v8);
  const __m128d v12 = _mm_mul_pd(v11, P(22));
  const __m128d v13 = _mm_mul_pd(v10, P(19));
  const __m128d v14 = _mm_loadu_pd(x + 0);
  const __m128d v15 = _mm_sub_pd(v14, v13);
  const __m128d v16 = _mm_add_pd(v14, v10);
  const __m128d v17 = _mm_add_pd(v15, v12);
  const __m128d v18 = _mm_sub_pd(v15, v12);
  const __m128d v19 = _mm_mul_pd(v9, P(21));
  const __m128d v20 = _mm_add_pd(v4, v19);
  const __m128d v21 = _mm_mul_pd(v9, P(20));
  const __m128d v22 = _mm_sub_pd(v5, v21);
  const __m128d v23 = _mm_loadu_pd(x + 6);
  const __m128d v24 = _mm_loadu_pd(x + 14);
  const __m128d v25 = _mm_add_pd(v23, v24);
  const __m128d v26 = _mm_sub_pd(v24, v23);
  const __m128d v27 = _mm_mul_pd(v26, P(20));
  const __m128d v28 = _mm_mul_pd(v26, P(21));
  const __m128d v29 = _mm_loadu_pd(x + 2);
  const __m128d v30 = _mm_loadu_pd(x + 18);
  const __m128d v31 = _mm_add_pd(v29, v30);
  const __m128d v32 = _mm_sub_pd(v30, v29);
  const __m128d v33 = _mm_add_pd(v25, v31);
  const __m128d v34 = _mm_sub_pd(v25, v31);
  const __m128d v35 = _mm_mul_pd(v34, P(22));
  const __m128d v36 = _mm_mul_pd(v33, P(19));
  const __m128d v37 = _mm_loadu_pd(x + 10);
  const __m128d v38 = _mm_sub_pd(v37, v36);
  const __m128d v39 = _mm_add_pd(v37, v33);
  const __m128d v40 = _mm_add_pd(v16, v39);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v40, scale));
  const __m128d v41 = _mm_sub_pd(v16, v39);
  _mm_storeu_pd(y + 10, _mm_mul_pd(v41, scale));
  const __m128d v42 = _mm_add_pd(v38, v35);
  const __m128d v43 = _mm_sub_pd(v38, v35);
  const __m128d v44 = _mm_mul_pd(v32, P(21));
  const __m128d v45 = _mm_add_pd(v27, v44);
  const __m128d v46 = _mm_mul_pd(v32, P(20));
  const __m128d v47 = _mm_sub_pd(v28, v46);
  const __m128d v48 = _mm_add_pd(v17, v42);
  const __m128d v49 = _mm_sub_pd(v17, v42);
  const __m128d v50 = _mm_add_pd(v20, v45);
  const __m128d v51 = _mm_sub_pd(v20, v45);
  const __m128d v52 = _mm_shuffle_pd(v50, v50, 1);
  const __m128d v53 = _mm_xor_pd(v52, P(2));
  const __m128d v54 = _mm_sub_pd(v48, v53);
  _mm_storeu_pd(y + (mirror ? 8 : 12), _mm_mul_pd(v54, scale));
  const __m128d v55 = _mm_add_pd(v48, v53);
  _mm_storeu_pd(y + (mirror ? 12 : 8), _mm_mul_pd(v55, scale));
  const __m128d v56 = _mm_shuffle_pd(v51, v51, 1);
  const __m128d v57 = _mm_xor_pd(v56, P(2));
  const __m128d v58 = _mm_sub_pd(v49, v57);
  _mm_storeu_pd(y + (mirror ? 18 : 2), _mm_mul_pd(v58, scale));
  const __m128d v59 = _mm_add_pd(v49, v57);
  _mm_storeu_pd(y + (mirror ? 2 : 18), _mm_mul_pd(v59, scale));
  const __m128d v60 = _mm_add_pd(v18, v43);
  const __m128d v61 = _mm_sub_pd(v18, v43);
  const __m128d v62 = _mm_add_pd(v22, v47);
  const __m128d v63 = _mm_sub_pd(v22, v47);
  const __m128d v64 = _mm_shuffle_pd(v62, v62, 1);
  const __m128d v65 = _mm_xor_pd(v64, P(2));
  const __m128d v66 = _mm_sub_pd(v60, v65);
  _mm_storeu_pd(y + (mirror ? 16 : 4), _mm_mul_pd(v66, scale));
  const __m128d v67 = _mm_add_pd(v60, v65);
  _mm_storeu_pd(y + (mirror ? 4 : 16), _mm_mul_pd(v67, scale));
  const __m128d v68 = _mm_shuffle_pd(v63, v63, 1);
  const __m128d v69 = _mm_xor_pd(v68, P(2));
  const __m128d v70 = _mm_sub_pd(v61, v69);
  _mm_storeu_pd(y + (mirror ? 6 : 14), _mm_mul_pd(v70, scale));
  const __m128d v71 = _mm_add_pd(v61, v69);
  _mm_storeu_pd(y + (mirror ? 14 : 6), _mm_mul_pd(v71, scale));
}

__attribute__((noinline)) void body11(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 2);
  const __m128d v1 = _mm_loadu_pd(x + 20);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_mul_pd(v2, P(23));
  const __m128d v5 = _mm_mul_pd(v3, P(29));
  const __m128d v6 = _mm_mul_pd(v2, P(27));
  const __m128d v7 = _mm_mul_pd(v3, P(32));
  const __m128d v8 = _mm_mul_pd(v2, P(25));
  const __m128d v9 = _mm_mul_pd(v3, P(30));
  const __m128d v10 = _mm_mul_pd(v2, P(26));
  const __m128d v11 = _mm_mul_pd(v3, P(31));
  const __m128d v12 = _mm_mul_pd(v3, P(28));
  const __m128d v13 = _mm_mul_pd(v2, P(24));
  const __m128d v14 = _mm_loadu_pd(x + 4);
  const __m128d v15 = _mm_loadu_pd(x + 18);
  const __m128d v16 = _mm_add_pd(v14, v15);
  const __m128d v17 = _mm_sub_pd(v14, v15);
  const __m128d v18 = _mm_add_pd(v2, v16);
  const __m128d v19 = _mm_mul_pd(v16, P(27));
  const __m128d v20 = _mm_add_pd(v4, v19);
  const __m128d v21 = _mm_mul_pd(v17, P(32));
  const __m128d v22 = _mm_add_pd(v5, v21);
  const __m128d v23 = _mm_mul_pd(v16, P(26));
  const __m128d v24 = _mm_sub_pd(v6, v23);
  const __m128d v25 = _mm_mul_pd(v17, P(31));
  const __m128d v26 = _mm_add_pd(v7, v25);
  const __m128d v27 = _mm_mul_pd(v16, P(24));
  const __m128d v28 = _mm_add_pd(v8, v27);
  const __m128d v29 = _mm_mul_pd(v17, P(28));
  const __m128d v30 = _mm_sub_pd(v9, v29);
  const __m128d v31 = _mm_mul_pd(v16, P(25));
  const __m128d v32 = _mm_add_pd(v10, v31);
  const __m128d v33 = _mm_mul_pd(v16, P(23));
  const __m128d v34 = _mm_sub_pd(v33, v13);
  const __m128d v35 = _mm_mul_pd(v17, P(30));
  const __m128d v36 = _mm_sub_pd(v11, v35);
  const __m128d v37 = _mm_mul_pd(v17, P(29));
  const __m128d v38 = _mm_sub_pd(v12, v37);
  const __m128d v39 = _mm_loadu_pd(x + 6);
  const __m128d v40 = _mm_loadu_pd(x + 16);
  const __m128d v41 = _mm_add_pd(v39, v40);
  const __m128d v42 = _mm_sub_pd(v39, v40);
  const __m128d v43 = _mm_add_pd(v41, v18);
  const __m128d v44 = _mm_mul_pd(v41, P(25));
  const __m128d v45 = _mm_sub_pd(v20, v44);
  const __m128d v46 = _mm_mul_pd(v42, P(30));
  const __m128d v47 = _mm_add_pd(v22, v46);
  const __m128d v48 = _mm_mul_pd(v41, P(24));
  const __m128d v49 = _mm_sub_pd(v24, v48);
  const __m128d v50 = _mm_mul_pd(v42, P(28));
  const __m128d v51 = _mm_sub_pd(v26, v50);
  const __m128d v52 = _mm_mul_pd(v41, P(27));
  const __m128d v53 = _mm_sub_pd(v52, v28);
  const __m128d v54 = _mm_mul_pd(v42, P(32));
  const __m128d v55 = _mm_sub_pd(v30, v54);
  const __m128d v56 = _mm_mul_pd(v41, P(23));
  const __m128d v57 = _mm_sub_pd(v56, v32);
  const __m128d v58 = _mm_mul_pd(v41, P(26));
  const __m128d v59 = _mm_sub_pd(v34, v58);
  const __m128d v60 = _mm_mul_pd(v42, P(29));
  const __m128d v61 = _mm_add_pd(v36, v60);
  const __m128d v62 = _mm_mul_pd(v42, P(31));
  const __m128d v63 = _mm_add_pd(v38, v62);
  const __m128d v64 = _mm_loadu_pd(x + 8);
  const __m128d v65 = _mm_loadu_pd(x + 14);
  const __m128d v66 = _mm_add_pd(v64, v65);
  const __m128d v67 = _mm_sub_pd(v64, v65);
  const __m128d v68 = _mm_add_pd(v66, v43);
  const __m128d v69 = _mm_mul_pd(v66, P(26));
  const __m128d v70 = _mm_sub_pd(v45, v69);
  const __m128d v71 = _mm_mul_pd(v67, P(31));
  const __m128d v72 = _mm_add_pd(v47, v71);
  const __m128d v73 = _mm_mul_pd(v66, P(25));
  const __m128d v74 = _mm_sub_pd(v49, v73);
  const __m128d v75 = _mm_mul_pd(v67, P(30));
  const __m128d v76 = _mm_sub_pd(v51, v75);
  const __m128d v77 = _mm_mul_pd(v66, P(23));
  const __m128d v78 = _mm_add_pd(v53, v77);
  const __m128d v79 = _mm_mul_pd(v67, P(29));
  const __m128d v80 = _mm_add_pd(v55, v79);
  const __m128d v81 = _mm_mul_pd(v66, P(24));
  const __m128d v82 = _mm_sub_pd(v57, v81);
  const __m128d v83 = _mm_mul_pd(v66, P(27));
  const __m128d v84 = _mm_add_pd(v59, v83);
  const __m128d v85 = _mm_mul_pd(v67, P(28));
  const __m128d v86 = _mm_add_pd(v61, v85);
  const __m128d v87 = _mm_mul_pd(v67, P(32));
  const __m128d v88 = _mm_sub_pd(v63, v87);
  const __m128d v89 = _mm_loadu_pd(x + 10);
  const __m128d v90 = _mm_loadu_pd(x + 12);
  const __m128d v91 = _mm_add_pd(v89, v90);
  const __m128d v92 = _mm_sub_pd(v89, v90);
  const __m128d v93 = _mm_add_pd(v91, v68);
  const __m128d v94 = _mm_loadu_pd(x + 0);
  const __m128d v95 = _mm_add_pd(v94, v93);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v95, scale));
  const __m128d v96 = _mm_mul_pd(v91, P(24));
  const __m128d v97 = _mm_sub_pd(v70, v96);
  const __m128d v98 = _mm_add_pd(v94, v97);
  const __m128d v99 = _mm_mul_pd(v92, P(28));
  const __m128d v100 = _mm_add_pd(v72, v99);
  const __m128d v101 = _mm_shuffle_pd(v100, v100, 1);
  const __m128d v102 = _mm_xor_pd(v101, P(2));
  const __m128d v103 = _mm_sub_pd(v98, v102);
  _mm_storeu_pd(y + (mirror ? 20 : 2), _mm_mul_pd(v103, scale));
  const __m128d v104 = _mm_add_pd(v98, v102);
  _mm_storeu_pd(y + (mirror ? 2 : 20), _mm_mul_pd(v104, scale));
  const __m128d v105 = _mm_mul_pd(v91, P(23));
  const __m128d v106 = _mm_add_pd(v74, v105);
  const __m128d v107 = _mm_add_pd(v94, v106);
  const __m128d v108 = _mm_mul_pd(v92, P(29));
  const __m128d v109 = _mm_sub_pd(v76, v108);
  const __m128d v110 = _mm_shuffle_pd(v109, v109, 1);
  const __m128d v111 = _mm_xor_pd(v110, P(2));
  const __m128d v112 = _mm_sub_pd(v107, v111);
  _mm_storeu_pd(y + (mirror ? 18 : 4), _mm_mul_pd(v112, scale));
  const __m128d v113 = _mm_add_pd(v107, v111);
  _mm_storeu_pd(y + (mirror ? 4 : 18), _mm_mul_pd(v113, scale));
  const __m128d v114 = _mm_mul_pd(v91, P(26));
  const __m128d v115 = _mm_sub_pd(v78, v114);
  const __m128d v116 = _mm_add_pd(v94, v115);
  const __m128d v117 = _mm_mul_pd(v92, P(31));
  const __m128d v118 = _mm_add_pd(v80, v117);
  const __m128d v119 = _mm_shuffle_pd(v118, v118, 1);
  const __m128d v120 = _mm_xor_pd(v119, P(2));
  const __m128d v121 = _mm_sub_pd(v116, v120);
  _mm_storeu_pd(y + (mirror ? 16 : 6), _mm_mul_pd(v121, scale));
  const __m128d v122 = _mm_add_pd(v116, v120);
  _mm_storeu_pd(y + (mirror ? 6 : 16), _mm_mul_pd(v122, scale));
  const __m128d v123 = _mm_mul_pd(v91, P(27));
  const __m128d v124 = _mm_add_pd(v82, v123);
  const __m128d v125 = _mm_add_pd(v94, v124);
  const __m128d v126 = _mm_mul_pd(v91, P(25));
  const __m128d v127 = _mm_sub_pd(v84, v126);
  const __m128d v128 = _mm_add_pd(v94, v127);
  const __m128d v129 = _mm_mul_pd(v92, P(32));
  const __m128d v130 = _mm_sub_pd(v86, v129);
  const __m128d v131 = _mm_shuffle_pd(v130, v130, 1);
  const __m128d v132 = _mm_xor_pd(v131, P(2));
  const __m128d v133 = _mm_sub_pd(v125, v132);
  _mm_storeu_pd(y + (mirror ? 14 : 8), _mm_mul_pd(v133, scale));
  const __m128d v134 = _mm_add_pd(v125, v132);
  _mm_storeu_pd(y + (mirror ? 8 : 14), _mm_mul_pd(v134, scale));
  const __m128d v135 = _mm_mul_pd(v92, P(30));
  const __m128d v136 = _mm_add_pd(v88, v135);
  const __m128d v137 = _mm_shuffle_pd(v136, v136, 1);
  const __m128d v138 = _mm_xor_pd(v137, P(2));
  const __m128d v139 = _mm_sub_pd(v128, v138);
  _mm_storeu_pd(y + (mirror ? 12 : 10), _mm_mul_pd(v139, scale));
  const __m128d v140 = _mm_add_pd(v128, v138);
  _mm_storeu_pd(y + (mirror ? 10 : 12), _mm_mul_pd(v140, scale));
}

__attribute__((noinline)) void body12(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 8);
  const __m128d v1 = _mm_loadu_pd(x + 16);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_mul_pd(v3, P(14));
  const __m128d v5 = _mm_mul_pd(v2, P(0));
  const __m128d v6 = _mm_loadu_pd(x + 0);
  const __m128d v7 = _mm_add_pd(v6, v2);
  const __m128d v8 = _mm_sub_pd(v6, v5);
  const __m128d v9 = _mm_loadu_pd(x + 14);
  const __m128d v10 = _mm_loadu_pd(x + 22);
  const __m128d v11 = _mm_add_pd(v9, v10);
  const __m128d v12 = _mm_sub_pd(v9, v10);
  const __m128d v13 = _mm_mul_pd(v12, P(14));
  const __m128d v14 = _mm_mul_pd(v11, P(0));
  const __m128d v15 = _mm_loadu_pd(x + 6);
  const __m128d v16 = _mm_add_pd(v15, v11);
  const __m128d v17 = _mm_sub_pd(v15, v14);
  const __m128d v18 = _mm_loadu_pd(x + 4);
  const __m128d v19 = _mm_loadu_pd(x + 20);
  const __m128d v20 = _mm_add_pd(v18, v19);
  const __m128d v21 = _mm_sub_pd(v19, v18);
  const __m128d v22 = _mm_mul_pd(v21, P(14));
  const __m128d v23 = _mm_mul_pd(v20, P(0));
  const __m128d v24 = _mm_loadu_pd(x + 12);
  const __m128d v25 = _mm_add_pd(v24, v20);
  const __m128d v26 = _mm_sub_pd(v24, v23);
  const __m128d v27 = _mm_add_pd(v7, v25);
  const __m128d v28 = _mm_sub_pd(v7, v25);
  const __m128d v29 = _mm_add_pd(v8, v26);
  const __m128d v30 = _mm_sub_pd(v8, v26);
  const __m128d v31 = _mm_add_pd(v4, v22);
  const __m128d v32 = _mm_sub_pd(v4, v22);
  const __m128d v33 = _mm_loadu_pd(x + 2);
  const __m128d v34 = _mm_loadu_pd(x + 10);
  const __m128d v35 = _mm_add_pd(v33, v34);
  const __m128d v36 = _mm_sub_pd(v33, v34);
  const __m128d v37 = _mm_mul_pd(v36, P(14));
  const __m128d v38 = _mm_mul_pd(v35, P(0));
  const __m128d v39 = _mm_loadu_pd(x + 18);
  const __m128d v40 = _mm_add_pd(v39, v35);
  const __m128d v41 = _mm_sub_pd(v39, v38);
  const __m128d v42 = _mm_add_pd(v16, v40);
  const __m128d v43 = _mm_sub_pd(v16, v40);
  const __m128d v44 = _mm_add_pd(v27, v42);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v44, scale));
  const __m128d v45 = _mm_sub_pd(v27, v42);
  _mm_storeu_pd(y + 12, _mm_mul_pd(v45, scale));
  const __m128d v46 = _mm_shuffle_pd(v43, v43, 1);
  const __m128d v47 = _mm_xor_pd(v46, P(2));
  const __m128d v48 = _mm_sub_pd(v28, v47);
  _mm_storeu_pd(y + (mirror ? 6 : 18), _mm_mul_pd(v48, scale));
  const __m128d v49 = _mm_add_pd(v28, v47);
  _mm_storeu_pd(y + (mirror ? 18 : 6), _mm_mul_pd(v49, scale));
  const __m128d v50 = _mm_add_pd(v17, v41);
  const __m128d v51 = _mm_sub_pd(v17, v41);
  const __m128d v52 = _mm_add_pd(v13, v37);
  const __m128d v53 = _mm_sub_pd(v13, v37);
  const __m128d v54 = _mm_add_pd(v29, v50);
  const __m128d v55 = _mm_sub_pd(v29, v50);
  const __m128d v56 = _mm_add_pd(v31, v52);
  const __m128d v57 = _mm_sub_pd(v31, v52);
  const __m128d v58 = _mm_shuffle_pd(v56, v56, 1);
  const __m128d v59 = _mm_xor_pd(v58, P(2));
  const __m128d v60 = _mm_sub_pd(v54, v59);
  _mm_storeu_pd(y + (mirror ? 16 : 8), _mm_mul_pd(v60, scale));
  const __m128d v61 = _mm_add_pd(v54, v59);
  _mm_storeu_pd(y + (mirror ? 8 : 16), _mm_mul_pd(v61, scale));
  const __m128d v62 = _mm_shuffle_pd(v57, v57, 1);
  const __m128d v63 = _mm_xor_pd(v62, P(2));
  const __m128d v64 = _mm_sub_pd(v55, v63);
  _mm_storeu_pd(y + (mirror ? 4 : 20), _mm_mul_pd(v64, scale));
  const __m128d v65 = _mm_add_pd(v55, v63);
  _mm_storeu_pd(y + (mirror ? 20 : 4), _mm_mul_pd(v65, scale));
  const __m128d v66 = _mm_sub_pd(v30, v53);
  const __m128d v67 = _mm_add_pd(v30, v53);
  const __m128d v68 = _mm_add_pd(v51, v32);
  const __m128d v69 = _mm_sub_pd(v32, v51);
  const __m128d v70 = _mm_shuffle_pd(v68, v68, 1);
  const __m128d v71 = _mm_xor_pd(v70, P(2));
  const __m128d v72 = _mm_sub_pd(v66, v71);
  _mm_storeu_pd(y + (mirror ? 22 : 2), _mm_mul_pd(v72, scale));
  const __m128d v73 = _mm_add_pd(v66, v71);
  _mm_storeu_pd(y + (mirror ? 2 : 22), _mm_mul_pd(v73, scale));
  const __m128d v74 = _mm_shuffle_pd(v69, v69, 1);
  const __m128d v75 = _mm_xor_pd(v74, P(2));
  const __m128d v76 = _mm_sub_pd(v67, v75);
  _mm_storeu_pd(y + (mirror ? 10 : 14), _mm_mul_pd(v76, scale));
  const __m128d v77 = _mm_add_pd(v67, v75);
  _mm_storeu_pd(y + (mirror ? 14 : 10), _mm_mul_pd(v77, scale));
}

__attribute__((noinline)) void body13(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 6);
  const __m128d v1 = _mm_loadu_pd(x + 18);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_mul_pd(v3, P(14));
  const __m128d v5 = _mm_mul_pd(v2, P(0));
  const __m128d v6 = _mm_loadu_pd(x + 2);
  const __m128d v7 = _mm_add_pd(v6, v2);
  const __m128d v8 = _mm_sub_pd(v6, v5);
  const __m128d v9 = _mm_loadu_pd(x + 14);
  const __m128d v10 = _mm_loadu_pd(x + 22);
  const __m128d v11 = _mm_add_pd(v9, v10);
  const __m128d v12 = _mm_sub_pd(v10, v9);
  const __m128d v13 = _mm_mul_pd(v12, P(14));
  const __m128d v14 = _mm_mul_pd(v11, P(0));
  const __m128d v15 = _mm_loadu_pd(x + 16);
  const __m128d v16 = _mm_add_pd(v15, v11);
  const __m128d v17 = _mm_sub_pd(v15, v14);
  const __m128d v18 = _mm_loadu_pd(x + 8);
  const __m128d v19 = _mm_loadu_pd(x + 20);
  const __m128d v20 = _mm_add_pd(v18, v19);
  const __m128d v21 = _mm_sub_pd(v19, v18);
  const __m128d v22 = _mm_mul_pd(v21, P(14));
  const __m128d v23 = _mm_mul_pd(v20, P(0));
  const __m128d v24 = _mm_loadu_pd(x + 24);
  const __m128d v25 = _mm_add_pd(v24, v20);
  const __m128d v26 = _mm_sub_pd(v24, v23);
  const __m128d v27 = _mm_add_pd(v7, v25);
  const __m128d v28 = _mm_sub_pd(v7, v25);
  const __m128d v29 = _mm_add_pd(v8, v26);
  const __m128d v30 = _mm_sub_pd(v8, v26);
  const __m128d v31 = _mm_add_pd(v4, v22);
  const __m128d v32 = _mm_sub_pd(v4, v22);
  const __m128d v33 = _mm_mul_pd(v28, P(39));
  const __m128d v34 = _mm_mul_pd(v28, P(38));
  const __m128d v35 = _mm_loadu_pd(x + 4);
  const __m128d v36 = _mm_loadu_pd(x + 12);
  const __m128d v37 = _mm_add_pd(v35, v36);
  const __m128d v38 = _mm_sub_pd(v35, v36);
  const __m128d v39 = _mm_mul_pd(v38, P(14));
  const __m128d v40 = _mm_mul_pd(v37, P(0));
  const __m128d v41 = _mm_loadu_pd(x + 10);
  const __m128d v42 = _mm_add_pd(v41, v37);
  const __m128d v43 = _mm_sub_pd(v41, v40);
  const __m128d v44 = _mm_add_pd(v16, v42);
  const __m128d v45 = _mm_sub_pd(v16, v42);
  const __m128d v46 = _mm_add_pd(v27, v44);
  const __m128d v47 = _mm_sub_pd(v27, v44);
  const __m128d v48 = _mm_mul_pd(v47, P(44));
  const __m128d v49 = _mm_add_pd(v17, v43);
  const __m128d v50 = _mm_sub_pd(v17, v43);
  const __m128d v51 = _mm_add_pd(v29, v49);
  const __m128d v52 = _mm_sub_pd(v29, v49);
  const __m128d v53 = _mm_add_pd(v13, v39);
  const __m128d v54 = _mm_sub_pd(v13, v39);
  const __m128d v55 = _mm_add_pd(v31, v53);
  const __m128d v56 = _mm_sub_pd(v31, v53);
  const __m128d v57 = _mm_sub_pd(v30, v54);
  const __m128d v58 = _mm_add_pd(v30, v54);
  const __m128d v59 = _mm_add_pd(v50, v32);
  const __m128d v60 = _mm_sub_pd(v50, v32);
  const __m128d v61 = _mm_loadu_pd(x + 0);
  const __m128d v62 = _mm_add_pd(v61, v46);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v62, scale));
  const __m128d v63 = _mm_mul_pd(v46, P(33));
  const __m128d v64 = _mm_sub_pd(v61, v63);
  const __m128d v65 = _mm_add_pd(v64, v48);
  const __m128d v66 = _mm_sub_pd(v64, v48);
  const __m128d v67 = _mm_mul_pd(v51, P(36));
  const __m128d v68 = _mm_mul_pd(v51, P(42));
  const __m128d v69 = _mm_mul_pd(v55, P(42));
  const __m128d v70 = _mm_add_pd(v67, v69);
  const __m128d v71 = _mm_mul_pd(v55, P(36));
  const __m128d v72 = _mm_sub_pd(v68, v71);
  const __m128d v73 = _mm_mul_pd(v52, P(35));
  const __m128d v74 = _mm_mul_pd(v52, P(41));
  const __m128d v75 = _mm_mul_pd(v56, P(41));
  const __m128d v76 = _mm_sub_pd(v73, v75);
  const __m128d v77 = _mm_mul_pd(v56, P(35));
  const __m128d v78 = _mm_add_pd(v74, v77);
  const __m128d v79 = _mm_add_pd(v70, v76);
  const __m128d v80 = _mm_sub_pd(v70, v76);
  const __m128d v81 = _mm_sub_pd(v72, v78);
  const __m128d v82 = _mm_add_pd(v72, v78);
  const __m128d v83 = _mm_mul_pd(v81, P(14));
  const __m128d v84 = _mm_mul_pd(v82, P(14));
  const __m128d v85 = _mm_add_pd(v65, v79);
  const __m128d v86 = _mm_mul_pd(v79, P(0));
  const __m128d v87 = _mm_sub_pd(v65, v86);
  const __m128d v88 = _mm_add_pd(v83, v87);
  const __m128d v89 = _mm_sub_pd(v87, v83);
  const __m128d v90 = _mm_add_pd(v66, v80);
  const __m128d v91 = _mm_mul_pd(v80, P(0));
  const __m128d v92 = _mm_sub_pd(v66, v91);
  const __m128d v93 = _mm_add_pd(v84, v92);
  const __m128d v94 = _mm_sub_pd(v92, v84);
  const __m128d v95 = _mm_mul_pd(v45, P(38));
  const __m128d v96 = _mm_sub_pd(v95, v33);
  const __m128d v97 = _mm_mul_pd(v45, P(39));
  const __m128d v98 = _mm_add_pd(v34, v97);
  const __m128d v99 = _mm_mul_pd(v59, P(34));
  const __m128d v100 = _mm_mul_pd(v59, P(40));
  const __m128d v101 = _mm_mul_pd(v57, P(40));
  const __m128d v102 = _mm_add_pd(v99, v101);
  const __m128d v103 = _mm_mul_pd(v57, P(34));
  const __m128d v104 = _mm_sub_pd(v103, v100);
  const __m128d v105 = _mm_mul_pd(v58, P(43));
  const __m128d v106 = _mm_mul_pd(v58, P(37));
  const __m128d v107 = _mm_mul_pd(v60, P(37));
  const __m128d v108 = _mm_add_pd(v105, v107);
  const __m128d v109 = _mm_mul_pd(v60, P(43));
  const __m128d v110 = _mm_sub_pd(v109, v106);
  const __m128d v111 = _mm_add_pd(v102, v108);
  const __m128d v112 = _mm_sub_pd(v108, v102);
  const __m128d v113 = _mm_add_pd(v104, v110);
  const __m128d v114 = _mm_sub_pd(v110, v104);
  const __m128d v115 = _mm_mul_pd(v114, P(14));
  const __m128d v116 = _mm_add_pd(v96, v112);
  const __m128d v117 = _mm_mul_pd(v112, P(0));
  const __m128d v118 = _mm_sub_pd(v96, v117);
  const __m128d v119 = _mm_shuffle_pd(v116, v116, 1);
  const __m128d v120 = _mm_xor_pd(v119, P(2));
  const __m128d v121 = _mm_add_pd(v85, v120);
  _mm_storeu_pd(y + (mirror ? 24 : 2), _mm_mul_pd(v121, scale));
  const __m128d v122 = _mm_sub_pd(v85, v120);
  _mm_storeu_pd(y + (mirror ? 2 : 24), _mm_mul_pd(v122, scale));
  const __m128d v123 = _mm_add_pd(v118, v115);
  const __m128d v124 = _mm_sub_pd(v118, v115);
  const __m128d v125 = _mm_shuffle_pd(v123, v123, 1);
  const __m128d v126 = _mm_xor_pd(v125, P(2));
  const __m128d v127 = _mm_add_pd(v88, v126);
  _mm_storeu_pd(y + (mirror ? 20 : 6), _mm_mul_pd(v127, scale));
  const __m128d v128 = _mm_sub_pd(v88, v126);
  _mm_storeu_pd(y + (mirror ? 6 : 20), _mm_mul_pd(v128, scale));
  const __m128d v129 = _mm_shuffle_pd(v124, v124, 1);
  const __m128d v130 = _mm_xor_pd(v129, P(2));
  const __m128d v131 = _mm_add_pd(v89, v130);
  _mm_storeu_pd(y + (mirror ? 8 : 18), _mm_mul_pd(v131, scale));
  const __m128d v132 = _mm_sub_pd(v89, v130);
  _mm_storeu_pd(y + (mirror ? 18 : 8), _mm_mul_pd(v132, scale));
  const __m128d v133 = _mm_mul_pd(v111, P(14));
  const __m128d v134 = _mm_mul_pd(v111, P(45));
  const __m128d v135 = _mm_mul_pd(v113, P(0));
  const __m128d v136 = _mm_add_pd(v133, v135);
  const __m128d v137 = _mm_mul_pd(v113, P(46));
  const __m128d v138 = _mm_sub_pd(v137, v134);
  const __m128d v139 = _mm_mul_pd(v136, P(0));
  const __m128d v140 = _mm_sub_pd(v98, v139);
  const __m128d v141 = _mm_add_pd(v98, v136);
  const __m128d v142 = _mm_shuffle_pd(v141, v141, 1);
  const __m128d v143 = _mm_xor_pd(v142, P(2));
  const __m128d v144 = _mm_sub_pd(v93, v143);
  _mm_storeu_pd(y + (mirror ? 22 : 4), _mm_mul_pd(v144, scale));
  const __m128d v145 = _mm_add_pd(v93, v143);
  _mm_storeu_pd(y + (mirror ? 4 : 22), _mm_mul_pd(v145, scale));
  const __m128d v146 = _mm_sub_pd(v138, v140);
  const __m128d v147 = _mm_add_pd(v138, v140);
  const __m128d v148 = _mm_shuffle_pd(v146, v146, 1);
  const __m128d v149 = _mm_xor_pd(v148, P(2));
  const __m128d v150 = _mm_add_pd(v90, v149);
  _mm_storeu_pd(y + (mirror ? 16 : 10), _mm_mul_pd(v150, scale));
  const __m128d v151 = _mm_sub_pd(v90, v149);
  _mm_storeu_pd(y + (mirror ? 10 : 16), _mm_mul_pd(v151, scale));
  const __m128d v152 = _mm_shuffle_pd(v147, v147, 1);
  const __m128d v153 = _mm_xor_pd(v152, P(2));
  const __m128d v154 = _mm_sub_pd(v94, v153);
  _mm_storeu_pd(y + (mirror ? 14 : 12), _mm_mul_pd(v154, scale));
  const __m128d v155 = _mm_add_pd(v94, v153);
  _mm_storeu_pd(y + (mirror ? 12 : 14), _mm_mul_pd(v155, scale));
}

__attribute__((noinline)) void body14(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 14);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_loadu_pd(x + 4);
  const __m128d v5 = _mm_loadu_pd(x + 18);
  const __m128d v6 = _mm_add_pd(v4, v5);
  const __m128d v7 = _mm_sub_pd(v4, v5);
  const __m128d v8 = _mm_loadu_pd(x + 8);
  const __m128d v9 = _mm_loadu_pd(x + 22);
  const __m128d v10 = _mm_add_pd(v8, v9);
  const __m128d v11 = _mm_sub_pd(v8, v9);
  const __m128d v12 = _mm_loadu_pd(x + 12);
  const __m128d v13 = _mm_loadu_pd(x + 26);
  const __m128d v14 = _mm_add_pd(v12, v13);
  const __m128d v15 = _mm_sub_pd(v12, v13);
  const __m128d v16 = _mm_loadu_pd(x + 2);
  const __m128d v17 = _mm_loadu_pd(x + 16);
  const __m128d v18 = _mm_add_pd(v16, v17);
  const __m128d v19 = _mm_sub_pd(v17, v16);
  const __m128d v20 = _mm_add_pd(v14, v18);
  const __m128d v21 = _mm_sub_pd(v14, v18);
  const __m128d v22 = _mm_mul_pd(v20, P(9));
  const __m128d v23 = _mm_mul_pd(v21, P(12));
  const __m128d v24 = _mm_mul_pd(v20, P(7));
  const __m128d v25 = _mm_mul_pd(v21, P(11));
  const __m128d v26 = _mm_mul_pd(v21, P(10));
  const __m128d v27 = _mm_mul_pd(v20, P(8));
  const __m128d v28 = _mm_add_pd(v15, v19);
  const __m128d v29 = _mm_sub_pd(v15, v19);
  const __m128d v30 = _mm_mul_pd(v28, P(9));
  const __m128d v31 = _mm_mul_pd(v29, P(12));
  const __m128d v32 = _mm_mul_pd(v28, P(7));
  const __m128d v33 = _mm_mul_pd(v29, P(11));
  const __m128d v34 = _mm_mul_pd(v29, P(10));
  const __m128d v35 = _mm_mul_pd(v28, P(8));
  const __m128d v36 = _mm_loadu_pd(x + 6);
  const __m128d v37 = _mm_loadu_pd(x + 20);
  const __m128d v38 = _mm_add_pd(v36, v37);
  const __m128d v39 = _mm_sub_pd(v37, v36);
  const __m128d v40 = _mm_add_pd(v10, v38);
  const __m128d v41 = _mm_sub_pd(v10, v38);
  const __m128d v42 = _mm_mul_pd(v40, P(8));
  const __m128d v43 = _mm_mul_pd(v41, P(10));
  const __m128d v44 = _mm_mul_pd(v40, P(9));
  const __m128d v45 = _mm_mul_pd(v41, P(12));
  const __m128d v46 = _mm_mul_pd(v41, P(11));
  const __m128d v47 = _mm_mul_pd(v40, P(7));
  const __m128d v48 = _mm_add_pd(v11, v39);
  const __m128d v49 = _mm_sub_pd(v11, v39);
  const __m128d v50 = _mm_mul_pd(v48, P(8));
  const __m128d v51 = _mm_mul_pd(v49, P(10));
  const __m128d v52 = _mm_mul_pd(v48, P(9));
  const __m128d v53 = _mm_mul_pd(v49, P(12));
  const __m128d v54 = _mm_mul_pd(v49, P(11));
  const __m128d v55 = _mm_mul_pd(v48, P(7));
  const __m128d v56 = _mm_loadu_pd(x + 10);
  const __m128d v57 = _mm_loadu_pd(x + 24);
  const __m128d v58 = _mm_add_pd(v56, v57);
  const __m128d v59 = _mm_sub_pd(v57, v56);
  const __m128d v60 = _mm_add_pd(v6, v58);
  const __m128d v61 = _mm_sub_pd(v6, v58);
  const __m128d v62 = _mm_add_pd(v60, v40);
  const __m128d v63 = _mm_add_pd(v20, v62);
  const __m128d v64 = _mm_add_pd(v2, v63);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v64, scale));
  const __m128d v65 = _mm_mul_pd(v60, P(7));
  const __m128d v66 = _mm_sub_pd(v65, v42);
  const __m128d v67 = _mm_sub_pd(v66, v22);
  const __m128d v68 = _mm_add_pd(v2, v67);
  const __m128d v69 = _mm_mul_pd(v61, P(11));
  const __m128d v70 = _mm_add_pd(v69, v43);
  const __m128d v71 = _mm_add_pd(v70, v23);
  const __m128d v72 = _mm_shuffle_pd(v71, v71, 1);
  const __m128d v73 = _mm_xor_pd(v72, P(2));
  const __m128d v74 = _mm_sub_pd(v68, v73);
  _mm_storeu_pd(y + (mirror ? 12 : 16), _mm_mul_pd(v74, scale));
  const __m128d v75 = _mm_add_pd(v68, v73);
  _mm_storeu_pd(y + (mirror ? 16 : 12), _mm_mul_pd(v75, scale));
  const __m128d v76 = _mm_mul_pd(v60, P(8));
  const __m128d v77 = _mm_add_pd(v76, v44);
  const __m128d v78 = _mm_sub_pd(v24, v77);
  const __m128d v79 = _mm_add_pd(v2, v78);
  const __m128d v80 = _mm_mul_pd(v60, P(9));
  const __m128d v81 = _mm_sub_pd(v47, v80);
  const __m128d v82 = _mm_sub_pd(v81, v27);
  const __m128d v83 = _mm_add_pd(v2, v82);
  const __m128d v84 = _mm_mul_pd(v61, P(10));
  const __m128d v85 = _mm_sub_pd(v84, v45);
  const __m128d v86 = _mm_sub_pd(v85, v25);
  const __m128d v87 = _mm_shuffle_pd(v86, v86, 1);
  const __m128d v88 = _mm_xor_pd(v87, P(2));
  const __m128d v89 = _mm_sub_pd(v79, v88);
  _mm_storeu_pd(y + (mirror ? 24 : 4), _mm_mul_pd(v89, scale));
  const __m128d v90 = _mm_add_pd(v79, v88);
  _mm_storeu_pd(y + (mirror ? 4 : 24), _mm_mul_pd(v90, scale));
  const __m128d v91 = _mm_mul_pd(v61, P(12));
  const __m128d v92 = _mm_sub_pd(v91, v46);
  const __m128d v93 = _mm_add_pd(v92, v26);
  const __m128d v94 = _mm_shuffle_pd(v93, v93, 1);
  const __m128d v95 = _mm_xor_pd(v94, P(2));
  const __m128d v96 = _mm_sub_pd(v83, v95);
  _mm_storeu_pd(y + (mirror ? 8 : 20), _mm_mul_pd(v96, scale));
  const __m128d v97 = _mm_add_pd(v83, v95);
  _mm_storeu_pd(y + (mirror ? 20 : 8), _mm_mul_pd(v97, scale));
  const __m128d v98 = _mm_add_pd(v7, v59);
  const __m128d v99 = _mm_sub_pd(v7, v59);
  const __m128d v100 = _mm_add_pd(v98, v48);
  const __m128d v101 = _mm_add_pd(v28, v100);
  const __m128d v102 = _mm_add_pd(v3, v101);
  _mm_storeu_pd(y + 14, _mm_mul_pd(v102, scale));
  const __m128d v103 = _mm_mul_pd(v98, P(7));
  const __m128d v104 = _mm_sub_pd(v103, v50);
  const __m128d v105 = _mm_sub_pd(v104, v30);
  const __m128d v106 = _mm_add_pd(v3, v105);
  const __m128d v107 = _mm_mul_pd(v99, P(11));
  const __m128d v108 = _mm_add_pd(v107, v51);
  const __m128d v109 = _mm_add_pd(v108, v31);
  const __m128d v110 = _mm_shuffle_pd(v109, v109, 1);
  const __m128d v111 = _mm_xor_pd(v110, P(2));
  const __m128d v112 = _mm_sub_pd(v106, v111);
  _mm_storeu_pd(y + (mirror ? 26 : 2), _mm_mul_pd(v112, scale));
  const __m128d v113 = _mm_add_pd(v106, v111);
  _mm_storeu_pd(y + (mirror ? 2 : 26), _mm_mul_pd(v113, scale));
  const __m128d v114 = _mm_mul_pd(v98, P(8));
  const __m128d v115 = _mm_add_pd(v114, v52);
  const __m128d v116 = _mm_sub_pd(v32, v115);
  const __m128d v117 = _mm_add_pd(v3, v116);
  const __m128d v118 = _mm_mul_pd(v98, P(9));
  const __m128d v119 = _mm_sub_pd(v55, v118);
  const __m128d v120 = _mm_sub_pd(v119, v35);
  const __m128d v121 = _mm_add_pd(v3, v120);
  const __m128d v122 = _mm_mul_pd(v99, P(10));
  const __m128d v123 = _mm_sub_pd(v122, v53);
  const __m128d v124 = _mm_sub_pd(v123, v33);
  const __m128d v125 = _mm_shuffle_pd(v124, v124, 1);
  const __m128d v126 = _mm_xor_pd(v125, P(2));
  const __m128d v127 = _mm_sub_pd(v117, v126);
  _mm_storeu_pd(y + (mirror ? 10 : 18), _mm_mul_pd(v127, scale));
  const __m128d v128 = _mm_add_pd(v117, v126);
  _mm_storeu_pd(y + (mirror ? 18 : 10), _mm_mul_pd(v128, scale));
  const __m128d v129 = _mm_mul_pd(v99, P(12));
  const __m128d v130 = _mm_sub_pd(v129, v54);
  const __m128d v131 = _mm_add_pd(v130, v34);
  const __m128d v132 = _mm_shuffle_pd(v131, v131, 1);
  const __m128d v133 = _mm_xor_pd(v132, P(2));
  const __m128d v134 = _mm_sub_pd(v121, v133);
  _mm_storeu_pd(y + (mirror ? 22 : 6), _mm_mul_pd(v134, scale));
  const __m128d v135 = _mm_add_pd(v121, v133);
  _mm_storeu_pd(y + (mirror ? 6 : 22), _mm_mul_pd(v135, scale));
}

__attribute__((noinline)) void body15(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 6);
  const __m128d v1 = _mm_loadu_pd(x + 24);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_mul_pd(v2, P(3));
  const __m128d v5 = _mm_mul_pd(v3, P(20));
  const __m128d v6 = _mm_mul_pd(v3, P(21));
  const __m128d v7 = _mm_mul_pd(v2, P(4));
  const __m128d v8 = _mm_loadu_pd(x + 12);
  const __m128d v9 = _mm_loadu_pd(x + 18);
  const __m128d v10 = _mm_add_pd(v8, v9);
  const __m128d v11 = _mm_sub_pd(v8, v9);
  const __m128d v12 = _mm_add_pd(v2, v10);
  const __m128d v13 = _mm_mul_pd(v10, P(4));
  const __m128d v14 = _mm_sub_pd(v4, v13);
  const __m128d v15 = _mm_mul_pd(v10, P(3));
  const __m128d v16 = _mm_sub_pd(v15, v7);
  const __m128d v17 = _mm_mul_pd(v11, P(21));
  const __m128d v18 = _mm_add_pd(v5, v17);
  const __m128d v19 = _mm_mul_pd(v11, P(20));
  const __m128d v20 = _mm_sub_pd(v6, v19);
  const __m128d v21 = _mm_loadu_pd(x + 0);
  const __m128d v22 = _mm_add_pd(v21, v14);
  const __m128d v23 = _mm_add_pd(v21, v16);
  const __m128d v24 = _mm_add_pd(v21, v12);
  const __m128d v25 = _mm_loadu_pd(x + 4);
  const __m128d v26 = _mm_loadu_pd(x + 16);
  const __m128d v27 = _mm_add_pd(v25, v26);
  const __m128d v28 = _mm_sub_pd(v26, v25);
  const __m128d v29 = _mm_mul_pd(v27, P(3));
  const __m128d v30 = _mm_mul_pd(v28, P(20));
  const __m128d v31 = _mm_mul_pd(v28, P(21));
  const __m128d v32 = _mm_mul_pd(v27, P(4));
  const __m128d v33 = _mm_loadu_pd(x + 22);
  const __m128d v34 = _mm_loadu_pd(x + 28);
  const __m128d v35 = _mm_add_pd(v33, v34);
  const __m128d v36 = _mm_sub_pd(v33, v34);
  const __m128d v37 = _mm_add_pd(v27, v35);
  const __m128d v38 = _mm_mul_pd(v35, P(4));
  const __m128d v39 = _mm_sub_pd(v29, v38);
  const __m128d v40 = _mm_mul_pd(v35, P(3));
  const __m128d v41 = _mm_sub_pd(v40, v32);
  const __m128d v42 = _mm_mul_pd(v36, P(21));
  const __m128d v43 = _mm_add_pd(v30, v42);
  const __m128d v44 = _mm_mul_pd(v36, P(20));
  const __m128d v45 = _mm_sub_pd(v31, v44);
  const __m128d v46 = _mm_loadu_pd(x + 10);
  const __m128d v47 = _mm_add_pd(v46, v39);
  const __m128d v48 = _mm_add_pd(v46, v41);
  const __m128d v49 = _mm_add_pd(v46, v37);
  const __m128d v50 = _mm_loadu_pd(x + 14);
  const __m128d v51 = _mm_loadu_pd(x + 26);
  const __m128d v52 = _mm_add_pd(v50, v51);
  const __m128d v53 = _mm_sub_pd(v51, v50);
  const __m128d v54 = _mm_mul_pd(v52, P(3));
  const __m128d v55 = _mm_mul_pd(v53, P(20));
  const __m128d v56 = _mm_mul_pd(v53, P(21));
  const __m128d v57 = _mm_mul_pd(v52, P(4));
  const __m128d v58 = _mm_loadu_pd(x + 2);
  const __m128d v59 = _mm_loadu_pd(x + 8);
  const __m128d v60 = _mm_add_pd(v58, v59);
  const __m128d v61 = _mm_sub_pd(v58, v59);
  const __m128d v62 = _mm_add_pd(v52, v60);
  const __m128d v63 = _mm_mul_pd(v60, P(4));
  const __m128d v64 = _mm_sub_pd(v54, v63);
  const __m128d v65 = _mm_mul_pd(v60, P(3));
  const __m128d v66 = _mm_sub_pd(v65, v57);
  const __m128d v67 = _mm_mul_pd(v61, P(21));
  const __m128d v68 = _mm_add_pd(v55, v67);
  const __m128d v69 = _mm_mul_pd(v61, P(20));
  const __m128d v70 = _mm_sub_pd(v56, v69);
  const __m128d v71 = _mm_loadu_pd(x + 20);
  const __m128d v72 = _mm_add_pd(v71, v64);
  const __m128d v73 = _mm_add_pd(v71, v66);
  const __m128d v74 = _mm_add_pd(v71, v62);
  const __m128d v75 = _mm_add_pd(v49, v74);
  const __m128d v76 = _mm_sub_pd(v49, v74);
  const __m128d v77 = _mm_add_pd(v24, v75);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v77, scale));
  const __m128d v78 = _mm_mul_pd(v75, P(0));
  const __m128d v79 = _mm_sub_pd(v24, v78);
  const __m128d v80 = _mm_shuffle_pd(v76, v76, 1);
  const __m128d v81 = _mm_mul_pd(v80, P(1));
  const __m128d v82 = _mm_sub_pd(v79, v81);
  _mm_storeu_pd(y + (mirror ? 10 : 20), _mm_mul_pd(v82, scale));
  const __m128d v83 = _mm_add_pd(v79, v81);
  _mm_storeu_pd(y + (mirror ? 20 : 10), _mm_mul_pd(v83, scale));
  const __m128d v84 = _mm_add_pd(v47, v72);
  const __m128d v85 = _mm_sub_pd(v47, v72);
  const __m128d v86 = _mm_mul_pd(v85, P(14));
  const __m128d v87 = _mm_add_pd(v43, v68);
  const __m128d v88 = _mm_sub_pd(v43, v68);
  const __m128d v89 = _mm_mul_pd(v88, P(14));
  const __m128d v90 = _mm_add_pd(v22, v84);
  const __m128d v91 = _mm_mul_pd(v84, P(0));
  const __m128d v92 = _mm_sub_pd(v22, v91);
  const __m128d v93 = _mm_add_pd(v18, v87);
  const __m128d v94 = _mm_shuffle_pd(v93, v93, 1);
  const __m128d v95 = _mm_xor_pd(v94, P(2));
  const __m128d v96 = _mm_sub_pd(v90, v95);
  _mm_storeu_pd(y + (mirror ? 18 : 12), _mm_mul_pd(v96, scale));
  const __m128d v97 = _mm_add_pd(v90, v95);
  _mm_storeu_pd(y + (mirror ? 12 : 18), _mm_mul_pd(v97, scale));
  const __m128d v98 = _mm_mul_pd(v87, P(0));
  const __m128d v99 = _mm_sub_pd(v18, v98);
  const __m128d v100 = _mm_sub_pd(v92, v89);
  const __m128d v101 = _mm_add_pd(v92, v89);
  const __m128d v102 = _mm_add_pd(v99, v86);
  const __m128d v103 = _mm_sub_pd(v99, v86);
  const __m128d v104 = _mm_shuffle_pd(v102, v102, 1);
  const __m128d v105 = _mm_xor_pd(v104, P(2));
  const __m128d v106 = _mm_sub_pd(v100, v105);
  _mm_storeu_pd(y + (mirror ? 28 : 2), _mm_mul_pd(v106, scale));
  const __m128d v107 = _mm_add_pd(v100, v105);
  _mm_storeu_pd(y + (mirror ? 2 : 28), _mm_mul_pd(v107, scale));
  const __m128d v108 = _mm_shuffle_pd(v103, v103, 1);
  const __m128d v109 = _mm_xor_pd(v108, P(2));
  const __m128d v110 = _mm_sub_pd(v101, v109);
  _mm_storeu_pd(y + (mirror ? 8 : 22), _mm_mul_pd(v110, scale));
  const __m128d v111 = _mm_add_pd(v101, v109);
  _mm_storeu_pd(y + (mirror ? 22 : 8), _mm_mul_pd(v111, scale));
  const __m128d v112 = _mm_add_pd(v48, v73);
  const __m128d v113 = _mm_sub_pd(v48, v73);
  const __m128d v114 = _mm_mul_pd(v113, P(14));
  const __m128d v115 = _mm_add_pd(v45, v70);
  const __m128d v116 = _mm_sub_pd(v45, v70);
  const __m128d v117 = _mm_mul_pd(v116, P(14));
  const __m128d v118 = _mm_add_pd(v23, v112);
  const __m128d v119 = _mm_mul_pd(v112, P(0));
  const __m128d v120 = _mm_sub_pd(v23, v119);
  const __m128d v121 = _mm_add_pd(v20, v115);
  const __m128d v122 = _mm_shuffle_pd(v121, v121, 1);
  const __m128d v123 = _mm_xor_pd(v122, P(2));
  const __m128d v124 = _mm_sub_pd(v118, v123);
  _mm_storeu_pd(y + (mirror ? 6 : 24), _mm_mul_pd(v124, scale));
  const __m128d v125 = _mm_add_pd(v118, v123);
  _mm_storeu_pd(y + (mirror ? 24 : 6), _mm_mul_pd(v125, scale));
  const __m128d v126 = _mm_mul_pd(v115, P(0));
  const __m128d v127 = _mm_sub_pd(v20, v126);
  const __m128d v128 = _mm_sub_pd(v120, v117);
  const __m128d v129 = _mm_add_pd(v120, v117);
  const __m128d v130 = _mm_add_pd(v127, v114);
  const __m128d v131 = _mm_sub_pd(v127, v114);
  const __m128d v132 = _mm_shuffle_pd(v130, v130, 1);
  const __m128d v133 = _mm_xor_pd(v132, P(2));
  const __m128d v134 = _mm_sub_pd(v128, v133);
  _mm_storeu_pd(y + (mirror ? 16 : 14), _mm_mul_pd(v134, scale));
  const __m128d v135 = _mm_add_pd(v128, v133);
  _mm_storeu_pd(y + (mirror ? 14 : 16), _mm_mul_pd(v135, scale));
  const __m128d v136 = _mm_shuffle_pd(v131, v131, 1);
  const __m128d v137 = _mm_xor_pd(v136, P(2));
  const __m128d v138 = _mm_sub_pd(v129, v137);
  _mm_storeu_pd(y + (mirror ? 26 : 4), _mm_mul_pd(v138, scale));
  const __m128d v139 = _mm_add_pd(v129, v137);
  _mm_storeu_pd(y + (mirror ? 4 : 26), _mm_mul_pd(v139, scale));
}

__attribute__((noinline)) void body16(const double *__restrict x, double *__restrict y, __m128d scale, bool mirror) {
  const __m128d v0 = _mm_loadu_pd(x + 0);
  const __m128d v1 = _mm_loadu_pd(x + 16);
  const __m128d v2 = _mm_add_pd(v0, v1);
  const __m128d v3 = _mm_sub_pd(v0, v1);
  const __m128d v4 = _mm_loadu_pd(x + 2);
  const __m128d v5 = _mm_loadu_pd(x + 18);
  const __m128d v6 = _mm_add_pd(v4, v5);
  const __m128d v7 = _mm_sub_pd(v4, v5);
  const __m128d v8 = _mm_mul_pd(v7, P(47));
  const __m128d v9 = _mm_mul_pd(v7, P(48));
  const __m128d v10 = _mm_loadu_pd(x + 4);
  const __m128d v11 = _mm_loadu_pd(x + 20);
  const __m128d v12 = _mm_add_pd(v10, v11);
  const __m128d v13 = _mm_sub_pd(v10, v11);
  const __m128d v14 = _mm_loadu_pd(x + 6);
  const __m128d v15 = _mm_loadu_pd(x + 22);
  const __m128d v16 = _mm_add_pd(v14, v15);
  const __m128d v17 = _mm_sub_pd(v14, v15);
  const __m128d v18 = _mm_mul_pd(v17, P(48));
  const __m128d v19 = _mm_mul_pd(v17, P(47));
  const __m128d v20 = _mm_loadu_pd(x + 8);
  const __m128d v21 = _mm_loadu_pd(x + 24);
  const __m128d v22 = _mm_add_pd(v20, v21);
  const __m128d v23 = _mm_sub_pd(v20, v21);
  const __m128d v24 = _mm_add_pd(v2, v22);
  const __m128d v25 = _mm_sub_pd(v2, v22);
  const __m128d v26 = _mm_loadu_pd(x + 10);
  const __m128d v27 = _mm_loadu_pd(x + 26);
  const __m128d v28 = _mm_add_pd(v26, v27);
  const __m128d v29 = _mm_sub_pd(v26, v27);
  const __m128d v30 = _mm_add_pd(v6, v28);
  const __m128d v31 = _mm_sub_pd(v6, v28);
  const __m128d v32 = _mm_mul_pd(v29, P(48));
  const __m128d v33 = _mm_sub_pd(v8, v32);
  const __m128d v34 = _mm_mul_pd(v29, P(47));
  const __m128d v35 = _mm_add_pd(v9, v34);
  const __m128d v36 = _mm_loadu_pd(x + 12);
  const __m128d v37 = _mm_loadu_pd(x + 28);
  const __m128d v38 = _mm_add_pd(v36, v37);
  const __m128d v39 = _mm_sub_pd(v36, v37);
  const __m128d v40 = _mm_add_pd(v12, v38);
  const __m128d v41 = _mm_sub_pd(v12, v38);
  const __m128d v42 = _mm_add_pd(v24, v40);
  const __m128d v43 = _mm_sub_pd(v24, v40);
  const __m128d v44 = _mm_sub_pd(v13, v39);
  const __m128d v45 = _mm_add_pd(v13, v39);
  const __m128d v46 = _mm_mul_pd(v44, P(13));
  const __m128d v47 = _mm_mul_pd(v45, P(13));
  const __m128d v48 = _mm_add_pd(v3, v46);
  const __m128d v49 = _mm_sub_pd(v3, v46);
  const __m128d v50 = _mm_add_pd(v23, v47);
  const __m128d v51 = _mm_sub_pd(v47, v23);
  const __m128d v52 = _mm_loadu_pd(x + 14);
  const __m128d v53 = _mm_loadu_pd(x + 30);
  const __m128d v54 = _mm_add_pd(v52, v53);
  const __m128d v55 = _mm_sub_pd(v52, v53);
  const __m128d v56 = _mm_add_pd(v16, v54);
  const __m128d v57 = _mm_sub_pd(v16, v54);
  const __m128d v58 = _mm_add_pd(v30, v56);
  const __m128d v59 = _mm_sub_pd(v30, v56);
  const __m128d v60 = _mm_add_pd(v42, v58);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v60, scale));
  const __m128d v61 = _mm_sub_pd(v42, v58);
  _mm_storeu_pd(y + 16, _mm_mul_pd(v61, scale));
  const __m128d v62 = _mm_shuffle_pd(v59, v59, 1);
  const __m128d v63 = _mm_xor_pd(v62, P(2));
  const __m128d v64 = _mm_sub_pd(v43, v63);
  _mm_storeu_pd(y + (mirror ? 24 : 8), _mm_mul_pd(v64, scale));
  const __m128d v65 = _mm_add_pd(v43, v63);
  _mm_storeu_pd(y + (mirror ? 8 : 24), _mm_mul_pd(v65, scale));
  const __m128d v66 = _mm_sub_pd(v31, v57);
  const __m128d v67 = _mm_add_pd(v31, v57);
  const __m128d v68 = _mm_mul_pd(v66, P(13));
  const __m128d v69 = _mm_mul_pd(v67, P(13));
  const __m128d v70 = _mm_add_pd(v25, v68);
  const __m128d v71 = _mm_sub_pd(v25, v68);
  const __m128d v72 = _mm_add_pd(v41, v69);
  const __m128d v73 = _mm_sub_pd(v69, v41);
  const __m128d v74 = _mm_shuffle_pd(v72, v72, 1);
  const __m128d v75 = _mm_xor_pd(v74, P(2));
  const __m128d v76 = _mm_sub_pd(v70, v75);
  _mm_storeu_pd(y + (mirror ? 28 : 4), _mm_mul_pd(v76, scale));
  const __m128d v77 = _mm_add_pd(v70, v75);
  _mm_storeu_pd(y + (mirror ? 4 : 28), _mm_mul_pd(v77, scale));
  const __m128d v78 = _mm_shuffle_pd(v73, v73, 1);
  const __m128d v79 = _mm_xor_pd(v78, P(2));
  const __m128d v80 = _mm_sub_pd(v71, v79);
  _mm_storeu_pd(y + (mirror ? 20 : 12), _mm_mul_pd(v80, scale));
  const __m128d v81 = _mm_add_pd(v71, v79);
  _mm_storeu_pd(y + (mirror ? 12 : 20), _mm_mul_pd(v81, scale));
  const __m128d v82 = _mm_mul_pd(v55, P(47));
  const __m128d v83 = _mm_sub_pd(v18, v82);
  const __m128d v84 = _mm_mul_pd(v55, P(48));
  const __m128d v85 = _mm_add_pd(v19, v84);
  const __m128d v86 = _mm_add_pd(v33, v83);
  const __m128d v87 = _mm_sub_pd(v33, v83);
  const __m128d v88 = _mm_add_pd(v35, v85);
  const __m128d v89 = _mm_sub_pd(v35, v85);
  const __m128d v90 = _mm_add_pd(v48, v86);
  const __m128d v91 = _mm_sub_pd(v48, v86);
  const __m128d v92 = _mm_add_pd(v50, v88);
  const __m128d v93 = _mm_sub_pd(v88, v50);
  const __m128d v94 = _mm_shuffle_pd(v92, v92, 1);
  const __m128d v95 = _mm_xor_pd(v94, P(2));
  const __m128d v96 = _mm_sub_pd(v90, v95);
  _mm_storeu_pd(y + (mirror ? 30 : 2), _mm_mul_pd(v96, scale));
  const __m128d v97 = _mm_add_pd(v90, v95);
  _mm_storeu_pd(y + (mirror ? 2 : 30), _mm_mul_pd(v97, scale));
  const __m128d v98 = _mm_shuffle_pd(v93, v93, 1);
  const __m128d v99 = _mm_xor_pd(v98, P(2));
  const __m128d v100 = _mm_sub_pd(v91, v99);
  _mm_storeu_pd(y + (mirror ? 18 : 14), _mm_mul_pd(v100, scale));
  const __m128d v101 = _mm_add_pd(v91, v99);
  _mm_storeu_pd(y + (mirror ? 14 : 18), _mm_mul_pd(v101, scale));
  const __m128d v102 = _mm_add_pd(v49, v89);
  const __m128d v103 = _mm_sub_pd(v49, v89);
  const __m128d v104 = _mm_add_pd(v51, v87);
  const __m128d v105 = _mm_sub_pd(v87, v51);
  const __m128d v106 = _mm_shuffle_pd(v104, v104, 1);
  const __m128d v107 = _mm_xor_pd(v106, P(2));
  const __m128d v108 = _mm_sub_pd(v102, v107);
  _mm_storeu_pd(y + (mirror ? 26 : 6), _mm_mul_pd(v108, scale));
  const __m128d v109 = _mm_add_pd(v102, v107);
  _mm_storeu_pd(y + (mirror ? 6 : 26), _mm_mul_pd(v109, scale));
  const __m128d v110 = _mm_shuffle_pd(v105, v105, 1);
  const __m128d v111 = _mm_xor_pd(v110, P(2));
  const __m128d v112 = _mm_sub_pd(v103, v111);
  _mm_storeu_pd(y + (mirror ? 22 : 10), _mm_mul_pd(v112, scale));
  const __m128d v113 = _mm_add_pd(v103, v111);
  _mm_storeu_pd(y + (mirror ? 10 : 22), _mm_mul_pd(v113, scale));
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
