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
  const __m128d v15 = _mm_shuffle_pd(v7, v7, 1);
  const __m128d v16 = _mm_mul_pd(v15, P(6));
  const __m128d v17 = _mm_shuffle_pd(v8, v8, 1);
  const __m128d v18 = _mm_mul_pd(v17, P(5));
  const __m128d v19 = _mm_add_pd(v16, v18);
  const __m128d v20 = _mm_sub_pd(v14, v19);
  _mm_storeu_pd(y + (mirror ? 8 : 2), _mm_mul_pd(v20, scale));
  const __m128d v21 = _mm_add_pd(v14, v19);
  _mm_storeu_pd(y + (mirror ? 2 : 8), _mm_mul_pd(v21, scale));
  const __m128d v22 = _mm_mul_pd(v5, P(4));
  const __m128d v23 = _mm_mul_pd(v6, P(3));
  const __m128d v24 = _mm_sub_pd(v23, v22);
  const __m128d v25 = _mm_add_pd(v0, v24);
  const __m128d v26 = _mm_mul_pd(v15, P(5));
  const __m128d v27 = _mm_mul_pd(v17, P(6));
  const __m128d v28 = _mm_sub_pd(v26, v27);
  const __m128d v29 = _mm_sub_pd(v25, v28);
  _mm_storeu_pd(y + (mirror ? 6 : 4), _mm_mul_pd(v29, scale));
  const __m128d v30 = _mm_add_pd(v25, v28);
  _mm_storeu_pd(y + (mirror ? 4 : 6), _mm_mul_pd(v30, scale));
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
  const __m128d v9 = _mm_add_pd(v1, v5);
  const __m128d v10 = _mm_add_pd(v2, v6);
  const __m128d v11 = _mm_add_pd(v3, v7);
  const __m128d v12 = _mm_sub_pd(v0, v4);
  const __m128d v13 = _mm_sub_pd(v1, v5);
  const __m128d v14 = _mm_sub_pd(v2, v6);
  const __m128d v15 = _mm_sub_pd(v3, v7);
  const __m128d v16 = _mm_add_pd(v8, v10);
  const __m128d v17 = _mm_add_pd(v9, v11);
  const __m128d v18 = _mm_add_pd(v16, v17);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v18, scale));
  const __m128d v19 = _mm_sub_pd(v16, v17);
  _mm_storeu_pd(y + 8, _mm_mul_pd(v19, scale));
  const __m128d v20 = _mm_sub_pd(v8, v10);
  const __m128d v21 = _mm_sub_pd(v9, v11);
  const __m128d v22 = _mm_shuffle_pd(v21, v21, 1);
  const __m128d v23 = _mm_xor_pd(v22, P(2));
  const __m128d v24 = _mm_sub_pd(v20, v23);
  _mm_storeu_pd(y + (mirror ? 12 : 4), _mm_mul_pd(v24, scale));
  const __m128d v25 = _mm_add_pd(v20, v23);
  _mm_storeu_pd(y + (mirror ? 4 : 12), _mm_mul_pd(v25, scale));
  const __m128d v26 = _mm_sub_pd(v13, v15);
  const __m128d v27 = _mm_mul_pd(v26, P(13));
  const __m128d v28 = _mm_add_pd(v13, v15);
  const __m128d v29 = _mm_mul_pd(v28, P(13));
  const __m128d v30 = _mm_add_pd(v12, v27);
  const __m128d v31 = _mm_add_pd(v14, v29);
  const __m128d v32 = _mm_shuffle_pd(v31, v31, 1);
  const __m128d v33 = _mm_xor_pd(v32, P(2));
  const __m128d v34 = _mm_sub_pd(v30, v33);
  _mm_storeu_pd(y + (mirror ? 14 : 2), _mm_mul_pd(v34, scale));
  const __m128d v35 = _mm_add_pd(v30, v33);
  _mm_storeu_pd(y + (mirror ? 2 : 14), _mm_mul_pd(v35, scale));
  const __m128d v36 = _mm_sub_pd(v12, v27);
  const __m128d v37 = _mm_sub_pd(v29, v14);
  const __m128d v38 = _mm_shuffle_pd(v37, v37, 1);
  const __m128d v39 = _mm_xor_pd(v38, P(2));
  const __m128d v40 = _mm_sub_pd(v36, v39);
  _mm_storeu_pd(y + (mirror ? 10 : 6), _mm_mul_pd(v40, scale));
  const __m128d v41 = _mm_add_pd(v36, v39);
  _mm_storeu_pd(y + (mirror ? 6 : 10), _mm_mul_pd(v41, scale));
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
  const __m128d v10 = _mm_add_pd(v0, v9);
  const __m128d v11 = _mm_mul_pd(v9, P(0));
  const __m128d v12 = _mm_sub_pd(v0, v11);
  const __m128d v13 = _mm_sub_pd(v3, v6);
  const __m128d v14 = _mm_mul_pd(v13, P(14));
  const __m128d v15 = _mm_add_pd(v4, v7);
  const __m128d v16 = _mm_add_pd(v1, v15);
  const __m128d v17 = _mm_mul_pd(v15, P(0));
  const __m128d v18 = _mm_sub_pd(v1, v17);
  const __m128d v19 = _mm_sub_pd(v4, v7);
  const __m128d v20 = _mm_mul_pd(v19, P(14));
  const __m128d v21 = _mm_add_pd(v5, v8);
  const __m128d v22 = _mm_add_pd(v2, v21);
  const __m128d v23 = _mm_mul_pd(v21, P(0));
  const __m128d v24 = _mm_sub_pd(v2, v23);
  const __m128d v25 = _mm_sub_pd(v5, v8);
  const __m128d v26 = _mm_mul_pd(v25, P(14));
  const __m128d v27 = _mm_mul_pd(v18, P(15));
  const __m128d v28 = _mm_mul_pd(v20, P(16));
  const __m128d v29 = _mm_sub_pd(v27, v28);
  const __m128d v30 = _mm_mul_pd(v18, P(16));
  const __m128d v31 = _mm_mul_pd(v20, P(15));
  const __m128d v32 = _mm_add_pd(v30, v31);
  const __m128d v33 = _mm_mul_pd(v24, P(17));
  const __m128d v34 = _mm_mul_pd(v26, P(18));
  const __m128d v35 = _mm_sub_pd(v33, v34);
  const __m128d v36 = _mm_mul_pd(v24, P(18));
  const __m128d v37 = _mm_mul_pd(v26, P(17));
  const __m128d v38 = _mm_add_pd(v36, v37);
  const __m128d v39 = _mm_add_pd(v16, v22);
  const __m128d v40 = _mm_add_pd(v10, v39);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v40, scale));
  const __m128d v41 = _mm_mul_pd(v39, P(0));
  const __m128d v42 = _mm_sub_pd(v10, v41);
  const __m128d v43 = _mm_sub_pd(v16, v22);
  const __m128d v44 = _mm_shuffle_pd(v43, v43, 1);
  const __m128d v45 = _mm_mul_pd(v44, P(1));
  const __m128d v46 = _mm_sub_pd(v42, v45);
  _mm_storeu_pd(y + (mirror ? 12 : 6), _mm_mul_pd(v46, scale));
  const __m128d v47 = _mm_add_pd(v42, v45);
  _mm_storeu_pd(y + (mirror ? 6 : 12), _mm_mul_pd(v47, scale));
  const __m128d v48 = _mm_add_pd(v29, v35);
  const __m128d v49 = _mm_add_pd(v32, v38);
  const __m128d v50 = _mm_add_pd(v12, v48);
  const __m128d v51 = _mm_add_pd(v14, v49);
  const __m128d v52 = _mm_shuffle_pd(v51, v51, 1);
  const __m128d v53 = _mm_xor_pd(v52, P(2));
  const __m128d v54 = _mm_sub_pd(v50, v53);
  _mm_storeu_pd(y + (mirror ? 16 : 2), _mm_mul_pd(v54, scale));
  const __m128d v55 = _mm_add_pd(v50, v53);
  _mm_storeu_pd(y + (mirror ? 2 : 16), _mm_mul_pd(v55, scale));
  const __m128d v56 = _mm_mul_pd(v48, P(0));
  const __m128d v57 = _mm_sub_pd(v12, v56);
  const __m128d v58 = _mm_mul_pd(v49, P(0));
  const __m128d v59 = _mm_sub_pd(v14, v58);
  const __m128d v60 = _mm_sub_pd(v32, v38);
  const __m128d v61 = _mm_mul_pd(v60, P(14));
  const __m128d v62 = _mm_sub_pd(v29, v35);
  const __m128d v63 = _mm_mul_pd(v62, P(14));
  const __m128d v64 = _mm_sub_pd(v57, v61);
  const __m128d v65 = _mm_add_pd(v59, v63);
  const __m128d v66 = _mm_shuffle_pd(v65, v65, 1);
  const __m128d v67 = _mm_xor_pd(v66, P(2));
  const __m128d v68 = _mm_sub_pd(v64, v67);
  _mm_storeu_pd(y + (mirror ? 10 : 8), _mm_mul_pd(v68, scale));
  const __m128d v69 = _mm_add_pd(v64, v67);
  _mm_storeu_pd(y + (mirror ? 8 : 10), _mm_mul_pd(v69, scale));
  const __m128d v70 = _mm_add_pd(v57, v61);
  const __m128d v71 = _mm_sub_pd(v59, v63);
  const __m128d v72 = _mm_shuffle_pd(v71, v71, 1);
  const __m128d v73 = _mm_xor_pd(v72, P(2));
  const __m128d v74 = _mm_sub_pd(v70, v73);
  _mm_storeu_pd(y + (mirror ? 4 : 14), _mm_mul_pd(v74, scale));
  const __m128d v75 = _mm_add_pd(v70, v73);
  _mm_storeu_pd(y + (mirror ? 14 : 4), _mm_mul_pd(v75, scale));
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
  const __m128d v15 = _mm_mul_pd(v14, P(19));
  const __m128d v16 = _mm_sub_pd(v0, v15);
  const __m128d v17 = _mm_sub_pd(v10, v11);
  const __m128d v18 = _mm_mul_pd(v17, P(22));
  const __m128d v19 = _mm_add_pd(v0, v14);
  const __m128d v20 = _mm_add_pd(v16, v18);
  const __m128d v21 = _mm_sub_pd(v16, v18);
  const __m128d v22 = _mm_mul_pd(v12, P(20));
  const __m128d v23 = _mm_mul_pd(v13, P(21));
  const __m128d v24 = _mm_add_pd(v22, v23);
  const __m128d v25 = _mm_mul_pd(v12, P(21));
  const __m128d v26 = _mm_mul_pd(v13, P(20));
  const __m128d v27 = _mm_sub_pd(v25, v26);
  const __m128d v28 = _mm_add_pd(v3, v7);
  const __m128d v29 = _mm_add_pd(v1, v9);
  const __m128d v30 = _mm_sub_pd(v7, v3);
  const __m128d v31 = _mm_sub_pd(v9, v1);
  const __m128d v32 = _mm_add_pd(v28, v29);
  const __m128d v33 = _mm_mul_pd(v32, P(19));
  const __m128d v34 = _mm_sub_pd(v5, v33);
  const __m128d v35 = _mm_sub_pd(v28, v29);
  const __m128d v36 = _mm_mul_pd(v35, P(22));
  const __m128d v37 = _mm_add_pd(v5, v32);
  const __m128d v38 = _mm_add_pd(v34, v36);
  const __m128d v39 = _mm_sub_pd(v34, v36);
  const __m128d v40 = _mm_mul_pd(v30, P(20));
  const __m128d v41 = _mm_mul_pd(v31, P(21));
  const __m128d v42 = _mm_add_pd(v40, v41);
  const __m128d v43 = _mm_mul_pd(v30, P(21));
  const __m128d v44 = _mm_mul_pd(v31, P(20));
  const __m128d v45 = _mm_sub_pd(v43, v44);
  const __m128d v46 = _mm_add_pd(v19, v37);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v46, scale));
  const __m128d v47 = _mm_sub_pd(v19, v37);
  _mm_storeu_pd(y + 10, _mm_mul_pd(v47, scale));
  const __m128d v48 = _mm_add_pd(v20, v38);
  const __m128d v49 = _mm_add_pd(v24, v42);
  const __m128d v50 = _mm_shuffle_pd(v49, v49, 1);
  const __m128d v51 = _mm_xor_pd(v50, P(2));
  const __m128d v52 = _mm_sub_pd(v48, v51);
  _mm_storeu_pd(y + (mirror ? 8 : 12), _mm_mul_pd(v52, scale));
  const __m128d v53 = _mm_add_pd(v48, v51);
  _mm_storeu_pd(y + (mirror ? 12 : 8), _mm_mul_pd(v53, scale));
  const __m128d v54 = _mm_sub_pd(v20, v38);
  const __m128d v55 = _mm_sub_pd(v24, v42);
  const __m128d v56 = _mm_shuffle_pd(v55, v55, 1);
  const __m128d v57 = _mm_xor_pd(v56, P(2));
  const __m128d v58 = _mm_sub_pd(v54, v57);
  _mm_storeu_pd(y + (mirror ? 18 : 2), _mm_mul_pd(v58, scale));
  const __m128d v59 = _mm_add_pd(v54, v57);
  _mm_storeu_pd(y + (mirror ? 2 : 18), _mm_mul_pd(v59, scale));
  const __m128d v60 = _mm_add_pd(v21, v39);
  const __m128d v61 = _mm_add_pd(v27, v45);
  const __m128d v62 = _mm_shuffle_pd(v61, v61, 1);
  const __m128d v63 = _mm_xor_pd(v62, P(2));
  const __m128d v64 = _mm_sub_pd(v60, v63);
  _mm_storeu_pd(y + (mirror ? 16 : 4), _mm_mul_pd(v64, scale));
  const __m128d v65 = _mm_add_pd(v60, v63);
  _mm_storeu_pd(y + (mirror ? 4 : 16), _mm_mul_pd(v65, scale));
  const __m128d v66 = _mm_sub_pd(v21, v39);
  const __m128d v67 = _mm_sub_pd(v27, v45);
  const __m128d v68 = _mm_shuffle_pd(v67, v67, 1);
  const __m128d v69 = _mm_xor_pd(v68, P(2));
  const __m128d v70 = _mm_sub_pd(v66, v69);
  _mm_storeu_pd(y + (mirror ? 6 : 14), _mm_mul_pd(v70, scale));
  const __m128d v71 = _mm_add_pd(v66, v69);
  _mm_storeu_pd(y + (mirror ? 14 : 6), _mm_mul_pd(v71, scale));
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
  const __m128d v13 = _mm_add_pd(v0, v12);
  const __m128d v14 = _mm_mul_pd(v12, P(0));
  const __m128d v15 = _mm_sub_pd(v0, v14);
  const __m128d v16 = _mm_sub_pd(v4, v8);
  const __m128d v17 = _mm_mul_pd(v16, P(14));
  const __m128d v18 = _mm_add_pd(v7, v11);
  const __m128d v19 = _mm_add_pd(v3, v18);
  const __m128d v20 = _mm_mul_pd(v18, P(0));
  const __m128d v21 = _mm_sub_pd(v3, v20);
  const __m128d v22 = _mm_sub_pd(v7, v11);
  const __m128d v23 = _mm_mul_pd(v22, P(14));
  const __m128d v24 = _mm_add_pd(v2, v10);
  const __m128d v25 = _mm_add_pd(v6, v24);
  const __m128d v26 = _mm_mul_pd(v24, P(0));
  const __m128d v27 = _mm_sub_pd(v6, v26);
  const __m128d v28 = _mm_sub_pd(v10, v2);
  const __m128d v29 = _mm_mul_pd(v28, P(14));
  const __m128d v30 = _mm_add_pd(v1, v5);
  const __m128d v31 = _mm_add_pd(v9, v30);
  const __m128d v32 = _mm_mul_pd(v30, P(0));
  const __m128d v33 = _mm_sub_pd(v9, v32);
  const __m128d v34 = _mm_sub_pd(v1, v5);
  const __m128d v35 = _mm_mul_pd(v34, P(14));
  const __m128d v36 = _mm_add_pd(v13, v25);
  const __m128d v37 = _mm_add_pd(v19, v31);
  const __m128d v38 = _mm_add_pd(v36, v37);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v38, scale));
  const __m128d v39 = _mm_sub_pd(v36, v37);
  _mm_storeu_pd(y + 12, _mm_mul_pd(v39, scale));
  const __m128d v40 = _mm_sub_pd(v13, v25);
  const __m128d v41 = _mm_sub_pd(v19, v31);
  const __m128d v42 = _mm_shuffle_pd(v41, v41, 1);
  const __m128d v43 = _mm_xor_pd(v42, P(2));
  const __m128d v44 = _mm_sub_pd(v40, v43);
  _mm_storeu_pd(y + (mirror ? 6 : 18), _mm_mul_pd(v44, scale));
  const __m128d v45 = _mm_add_pd(v40, v43);
  _mm_storeu_pd(y + (mirror ? 18 : 6), _mm_mul_pd(v45, scale));
  const __m128d v46 = _mm_add_pd(v15, v27);
  const __m128d v47 = _mm_add_pd(v21, v33);
  const __m128d v48 = _mm_sub_pd(v15, v27);
  const __m128d v49 = _mm_sub_pd(v21, v33);
  const __m128d v50 = _mm_add_pd(v17, v29);
  const __m128d v51 = _mm_add_pd(v23, v35);
  const __m128d v52 = _mm_sub_pd(v17, v29);
  const __m128d v53 = _mm_sub_pd(v23, v35);
  const __m128d v54 = _mm_add_pd(v46, v47);
  const __m128d v55 = _mm_add_pd(v50, v51);
  const __m128d v56 = _mm_shuffle_pd(v55, v55, 1);
  const __m128d v57 = _mm_xor_pd(v56, P(2));
  const __m128d v58 = _mm_sub_pd(v54, v57);
  _mm_storeu_pd(y + (mirror ? 16 : 8), _mm_mul_pd(v58, scale));
  const __m128d v59 = _mm_add_pd(v54, v57);
  _mm_storeu_pd(y + (mirror ? 8 : 16), _mm_mul_pd(v59, scale));
  const __m128d v60 = _mm_sub_pd(v46, v47);
  const __m128d v61 = _mm_sub_pd(v50, v51);
  const __m128d v62 = _mm_shuffle_pd(v61, v61, 1);
  const __m128d v63 = _mm_xor_pd(v62, P(2));
  const __m128d v64 = _mm_sub_pd(v60, v63);
  _mm_storeu_pd(y + (mirror ? 4 : 20), _mm_mul_pd(v64, scale));
  const __m128d v65 = _mm_add_pd(v60, v63);
  _mm_storeu_pd(y + (mirror ? 20 : 4), _mm_mul_pd(v65, scale));
  const __m128d v66 = _mm_sub_pd(v48, v53);
  const __m128d v67 = _mm_add_pd(v49, v52);
  const __m128d v68 = _mm_shuffle_pd(v67, v67, 1);
  const __m128d v69 = _mm_xor_pd(v68, P(2));
  const __m128d v70 = _mm_sub_pd(v66, v69);
  _mm_storeu_pd(y + (mirror ? 22 : 2), _mm_mul_pd(v70, scale));
  const __m128d v71 = _mm_add_pd(v66, v69);
  _mm_storeu_pd(y + (mirror ? 2 : 22), _mm_mul_pd(v71, scale));
  const __m128d v72 = _mm_add_pd(v48, v53);
  const __m128d v73 = _mm_sub_pd(v52, v49);
  const __m128d v74 = _mm_shuffle_pd(v73, v73, 1);
  const __m128d v75 = _mm_xor_pd(v74, P(2));
  const __m128d v76 = _mm_sub_pd(v72, v75);
  _mm_storeu_pd(y + (mirror ? 10 : 14), _mm_mul_pd(v76, scale));
  const __m128d v77 = _mm_add_pd(v72, v75);
  _mm_storeu_pd(y + (mirror ? 14 : 10), _mm_mul_pd(v77, scale));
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
  const __m128d v14 = _mm_add_pd(v1, v13);
  const __m128d v15 = _mm_mul_pd(v13, P(0));
  const __m128d v16 = _mm_sub_pd(v1, v15);
  const __m128d v17 = _mm_sub_pd(v3, v9);
  const __m128d v18 = _mm_mul_pd(v17, P(14));
  const __m128d v19 = _mm_add_pd(v7, v11);
  const __m128d v20 = _mm_add_pd(v8, v19);
  const __m128d v21 = _mm_mul_pd(v19, P(0));
  const __m128d v22 = _mm_sub_pd(v8, v21);
  const __m128d v23 = _mm_sub_pd(v11, v7);
  const __m128d v24 = _mm_mul_pd(v23, P(14));
  const __m128d v25 = _mm_add_pd(v4, v10);
  const __m128d v26 = _mm_add_pd(v12, v25);
  const __m128d v27 = _mm_mul_pd(v25, P(0));
  const __m128d v28 = _mm_sub_pd(v12, v27);
  const __m128d v29 = _mm_sub_pd(v10, v4);
  const __m128d v30 = _mm_mul_pd(v29, P(14));
  const __m128d v31 = _mm_add_pd(v2, v6);
  const __m128d v32 = _mm_add_pd(v5, v31);
  const __m128d v33 = _mm_mul_pd(v31, P(0));
  const __m128d v34 = _mm_sub_pd(v5, v33);
  const __m128d v35 = _mm_sub_pd(v2, v6);
  const __m128d v36 = _mm_mul_pd(v35, P(14));
  const __m128d v37 = _mm_add_pd(v14, v26);
  const __m128d v38 = _mm_add_pd(v20, v32);
  const __m128d v39 = _mm_add_pd(v37, v38);
  const __m128d v40 = _mm_sub_pd(v37, v38);
  const __m128d v41 = _mm_sub_pd(v14, v26);
  const __m128d v42 = _mm_sub_pd(v20, v32);
  const __m128d v43 = _mm_add_pd(v16, v28);
  const __m128d v44 = _mm_add_pd(v22, v34);
  const __m128d v45 = _mm_add_pd(v43, v44);
  const __m128d v46 = _mm_sub_pd(v43, v44);
  const __m128d v47 = _mm_sub_pd(v16, v28);
  const __m128d v48 = _mm_sub_pd(v22, v34);
  const __m128d v49 = _mm_add_pd(v18, v30);
  const __m128d v50 = _mm_add_pd(v24, v36);
  const __m128d v51 = _mm_add_pd(v49, v50);
  const __m128d v52 = _mm_sub_pd(v49, v50);
  const __m128d v53 = _mm_sub_pd(v18, v30);
  const __m128d v54 = _mm_sub_pd(v24, v36);
  const __m128d v55 = _mm_sub_pd(v47, v54);
  const __m128d v56 = _mm_add_pd(v48, v53);
  const __m128d v57 = _mm_add_pd(v47, v54);
  const __m128d v58 = _mm_sub_pd(v48, v53);
  const __m128d v59 = _mm_add_pd(v0, v39);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v59, scale));
  const __m128d v60 = _mm_mul_pd(v39, P(33));
  const __m128d v61 = _mm_sub_pd(v0, v60);
  const __m128d v62 = _mm_mul_pd(v40, P(44));
  const __m128d v63 = _mm_add_pd(v61, v62);
  const __m128d v64 = _mm_sub_pd(v61, v62);
  const __m128d v65 = _mm_mul_pd(v45, P(36));
  const __m128d v66 = _mm_mul_pd(v51, P(42));
  const __m128d v67 = _mm_add_pd(v65, v66);
  const __m128d v68 = _mm_mul_pd(v45, P(42));
  const __m128d v69 = _mm_mul_pd(v51, P(36));
  const __m128d v70 = _mm_sub_pd(v68, v69);
  const __m128d v71 = _mm_mul_pd(v46, P(35));
  const __m128d v72 = _mm_mul_pd(v52, P(41));
  const __m128d v73 = _mm_sub_pd(v71, v72);
  const __m128d v74 = _mm_mul_pd(v46, P(41));
  const __m128d v75 = _mm_mul_pd(v52, P(35));
  const __m128d v76 = _mm_add_pd(v74, v75);
  const __m128d v77 = _mm_add_pd(v67, v73);
  const __m128d v78 = _mm_sub_pd(v67, v73);
  const __m128d v79 = _mm_sub_pd(v70, v76);
  const __m128d v80 = _mm_mul_pd(v79, P(14));
  const __m128d v81 = _mm_add_pd(v70, v76);
  const __m128d v82 = _mm_mul_pd(v81, P(14));
  const __m128d v83 = _mm_add_pd(v63, v77);
  const __m128d v84 = _mm_mul_pd(v77, P(0));
  const __m128d v85 = _mm_sub_pd(v63, v84);
  const __m128d v86 = _mm_add_pd(v80, v85);
  const __m128d v87 = _mm_sub_pd(v85, v80);
  const __m128d v88 = _mm_add_pd(v64, v78);
  const __m128d v89 = _mm_mul_pd(v78, P(0));
  const __m128d v90 = _mm_sub_pd(v64, v89);
  const __m128d v91 = _mm_add_pd(v82, v90);
  const __m128d v92 = _mm_sub_pd(v90, v82);
  const __m128d v93 = _mm_mul_pd(v42, P(38));
  const __m128d v94 = _mm_mul_pd(v41, P(39));
  const __m128d v95 = _mm_sub_pd(v93, v94);
  const __m128d v96 = _mm_mul_pd(v41, P(38));
  const __m128d v97 = _mm_mul_pd(v42, P(39));
  const __m128d v98 = _mm_add_pd(v96, v97);
  const __m128d v99 = _mm_mul_pd(v56, P(34));
  const __m128d v100 = _mm_mul_pd(v55, P(40));
  const __m128d v101 = _mm_add_pd(v99, v100);
  const __m128d v102 = _mm_mul_pd(v55, P(34));
  const __m128d v103 = _mm_mul_pd(v56, P(40));
  const __m128d v104 = _mm_sub_pd(v102, v103);
  const __m128d v105 = _mm_mul_pd(v57, P(43));
  const __m128d v106 = _mm_mul_pd(v58, P(37));
  const __m128d v107 = _mm_add_pd(v105, v106);
  const __m128d v108 = _mm_mul_pd(v58, P(43));
  const __m128d v109 = _mm_mul_pd(v57, P(37));
  const __m128d v110 = _mm_sub_pd(v108, v109);
  const __m128d v111 = _mm_add_pd(v101, v107);
  const __m128d v112 = _mm_add_pd(v104, v110);
  const __m128d v113 = _mm_sub_pd(v107, v101);
  const __m128d v114 = _mm_add_pd(v95, v113);
  const __m128d v115 = _mm_mul_pd(v113, P(0));
  const __m128d v116 = _mm_sub_pd(v95, v115);
  const __m128d v117 = _mm_sub_pd(v110, v104);
  const __m128d v118 = _mm_mul_pd(v117, P(14));
  const __m128d v119 = _mm_add_pd(v116, v118);
  const __m128d v120 = _mm_sub_pd(v116, v118);
  const __m128d v121 = _mm_mul_pd(v111, P(14));
  const __m128d v122 = _mm_mul_pd(v112, P(0));
  const __m128d v123 = _mm_add_pd(v121, v122);
  const __m128d v124 = _mm_mul_pd(v111, P(45));
  const __m128d v125 = _mm_mul_pd(v112, P(46));
  const __m128d v126 = _mm_sub_pd(v125, v124);
  const __m128d v127 = _mm_mul_pd(v123, P(0));
  const __m128d v128 = _mm_sub_pd(v98, v127);
  const __m128d v129 = _mm_add_pd(v98, v123);
  const __m128d v130 = _mm_sub_pd(v126, v128);
  const __m128d v131 = _mm_add_pd(v126, v128);
  const __m128d v132 = _mm_shuffle_pd(v114, v114, 1);
  const __m128d v133 = _mm_xor_pd(v132, P(2));
  const __m128d v134 = _mm_add_pd(v83, v133);
  _mm_storeu_pd(y + (mirror ? 24 : 2), _mm_mul_pd(v134, scale));
  const __m128d v135 = _mm_sub_pd(v83, v133);
  _mm_storeu_pd(y + (mirror ? 2 : 24), _mm_mul_pd(v135, scale));
  const __m128d v136 = _mm_shuffle_pd(v119, v119, 1);
  const __m128d v137 = _mm_xor_pd(v136, P(2));
  const __m128d v138 = _mm_add_pd(v86, v137);
  _mm_storeu_pd(y + (mirror ? 20 : 6), _mm_mul_pd(v138, scale));
  const __m128d v139 = _mm_sub_pd(v86, v137);
  _mm_storeu_pd(y + (mirror ? 6 : 20), _mm_mul_pd(v139, scale));
  const __m128d v140 = _mm_shuffle_pd(v120, v120, 1);
  const __m128d v141 = _mm_xor_pd(v140, P(2));
  const __m128d v142 = _mm_add_pd(v87, v141);
  _mm_storeu_pd(y + (mirror ? 8 : 18), _mm_mul_pd(v142, scale));
  const __m128d v143 = _mm_sub_pd(v87, v141);
  _mm_storeu_pd(y + (mirror ? 18 : 8), _mm_mul_pd(v143, scale));
  const __m128d v144 = _mm_shuffle_pd(v129, v129, 1);
  const __m128d v145 = _mm_xor_pd(v144, P(2));
  const __m128d v146 = _mm_sub_pd(v91, v145);
  _mm_storeu_pd(y + (mirror ? 22 : 4), _mm_mul_pd(v146, scale));
  const __m128d v147 = _mm_add_pd(v91, v145);
  _mm_storeu_pd(y + (mirror ? 4 : 22), _mm_mul_pd(v147, scale));
  const __m128d v148 = _mm_shuffle_pd(v130, v130, 1);
  const __m128d v149 = _mm_xor_pd(v148, P(2));
  const __m128d v150 = _mm_add_pd(v88, v149);
  _mm_storeu_pd(y + (mirror ? 16 : 10), _mm_mul_pd(v150, scale));
  const __m128d v151 = _mm_sub_pd(v88, v149);
  _mm_storeu_pd(y + (mirror ? 10 : 16), _mm_mul_pd(v151, scale));
  const __m128d v152 = _mm_shuffle_pd(v131, v131, 1);
  const __m128d v153 = _mm_xor_pd(v152, P(2));
  const __m128d v154 = _mm_sub_pd(v92, v153);
  _mm_storeu_pd(y + (mirror ? 14 : 12), _mm_mul_pd(v154, scale));
  const __m128d v155 = _mm_add_pd(v92, v153);
  _mm_storeu_pd(y + (mirror ? 12 : 14), _mm_mul_pd(v155, scale));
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
  const __m128d v20 = _mm_mul_pd(v15, P(3));
  const __m128d v21 = _mm_mul_pd(v17, P(20));
  const __m128d v22 = _mm_mul_pd(v16, P(4));
  const __m128d v23 = _mm_sub_pd(v20, v22);
  const __m128d v24 = _mm_mul_pd(v18, P(21));
  const __m128d v25 = _mm_add_pd(v21, v24);
  const __m128d v26 = _mm_add_pd(v0, v23);
  const __m128d v27 = _mm_mul_pd(v15, P(4));
  const __m128d v28 = _mm_mul_pd(v17, P(21));
  const __m128d v29 = _mm_mul_pd(v16, P(3));
  const __m128d v30 = _mm_sub_pd(v29, v27);
  const __m128d v31 = _mm_mul_pd(v18, P(20));
  const __m128d v32 = _mm_sub_pd(v28, v31);
  const __m128d v33 = _mm_add_pd(v0, v30);
  const __m128d v34 = _mm_add_pd(v0, v19);
  const __m128d v35 = _mm_add_pd(v2, v8);
  const __m128d v36 = _mm_add_pd(v11, v14);
  const __m128d v37 = _mm_sub_pd(v8, v2);
  const __m128d v38 = _mm_sub_pd(v11, v14);
  const __m128d v39 = _mm_add_pd(v35, v36);
  const __m128d v40 = _mm_mul_pd(v35, P(3));
  const __m128d v41 = _mm_mul_pd(v37, P(20));
  const __m128d v42 = _mm_mul_pd(v36, P(4));
  const __m128d v43 = _mm_sub_pd(v40, v42);
  const __m128d v44 = _mm_mul_pd(v38, P(21));
  const __m128d v45 = _mm_add_pd(v41, v44);
  const __m128d v46 = _mm_add_pd(v5, v43);
  const __m128d v47 = _mm_mul_pd(v35, P(4));
  const __m128d v48 = _mm_mul_pd(v37, P(21));
  const __m128d v49 = _mm_mul_pd(v36, P(3));
  const __m128d v50 = _mm_sub_pd(v49, v47);
  const __m128d v51 = _mm_mul_pd(v38, P(20));
  const __m128d v52 = _mm_sub_pd(v48, v51);
  const __m128d v53 = _mm_add_pd(v5, v50);
  const __m128d v54 = _mm_add_pd(v5, v39);
  const __m128d v55 = _mm_add_pd(v7, v13);
  const __m128d v56 = _mm_add_pd(v1, v4);
  const __m128d v57 = _mm_sub_pd(v13, v7);
  const __m128d v58 = _mm_sub_pd(v1, v4);
  const __m128d v59 = _mm_add_pd(v55, v56);
  const __m128d v60 = _mm_mul_pd(v55, P(3));
  const __m128d v61 = _mm_mul_pd(v57, P(20));
  const __m128d v62 = _mm_mul_pd(v56, P(4));
  const __m128d v63 = _mm_sub_pd(v60, v62);
  const __m128d v64 = _mm_mul_pd(v58, P(21));
  const __m128d v65 = _mm_add_pd(v61, v64);
  const __m128d v66 = _mm_add_pd(v10, v63);
  const __m128d v67 = _mm_mul_pd(v55, P(4));
  const __m128d v68 = _mm_mul_pd(v57, P(21));
  const __m128d v69 = _mm_mul_pd(v56, P(3));
  const __m128d v70 = _mm_sub_pd(v69, v67);
  const __m128d v71 = _mm_mul_pd(v58, P(20));
  const __m128d v72 = _mm_sub_pd(v68, v71);
  const __m128d v73 = _mm_add_pd(v10, v70);
  const __m128d v74 = _mm_add_pd(v10, v59);
  const __m128d v75 = _mm_add_pd(v54, v74);
  const __m128d v76 = _mm_add_pd(v34, v75);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v76, scale));
  const __m128d v77 = _mm_mul_pd(v75, P(0));
  const __m128d v78 = _mm_sub_pd(v34, v77);
  const __m128d v79 = _mm_sub_pd(v54, v74);
  const __m128d v80 = _mm_shuffle_pd(v79, v79, 1);
  const __m128d v81 = _mm_mul_pd(v80, P(1));
  const __m128d v82 = _mm_sub_pd(v78, v81);
  _mm_storeu_pd(y + (mirror ? 10 : 20), _mm_mul_pd(v82, scale));
  const __m128d v83 = _mm_add_pd(v78, v81);
  _mm_storeu_pd(y + (mirror ? 20 : 10), _mm_mul_pd(v83, scale));
  const __m128d v84 = _mm_add_pd(v46, v66);
  const __m128d v85 = _mm_add_pd(v45, v65);
  const __m128d v86 = _mm_add_pd(v26, v84);
  const __m128d v87 = _mm_add_pd(v25, v85);
  const __m128d v88 = _mm_shuffle_pd(v87, v87, 1);
  const __m128d v89 = _mm_xor_pd(v88, P(2));
  const __m128d v90 = _mm_sub_pd(v86, v89);
  _mm_storeu_pd(y + (mirror ? 18 : 12), _mm_mul_pd(v90, scale));
  const __m128d v91 = _mm_add_pd(v86, v89);
  _mm_storeu_pd(y + (mirror ? 12 : 18), _mm_mul_pd(v91, scale));
  const __m128d v92 = _mm_mul_pd(v84, P(0));
  const __m128d v93 = _mm_sub_pd(v26, v92);
  const __m128d v94 = _mm_mul_pd(v85, P(0));
  const __m128d v95 = _mm_sub_pd(v25, v94);
  const __m128d v96 = _mm_sub_pd(v45, v65);
  const __m128d v97 = _mm_mul_pd(v96, P(14));
  const __m128d v98 = _mm_sub_pd(v46, v66);
  const __m128d v99 = _mm_mul_pd(v98, P(14));
  const __m128d v100 = _mm_sub_pd(v93, v97);
  const __m128d v101 = _mm_add_pd(v95, v99);
  const __m128d v102 = _mm_shuffle_pd(v101, v101, 1);
  const __m128d v103 = _mm_xor_pd(v102, P(2));
  const __m128d v104 = _mm_sub_pd(v100, v103);
  _mm_storeu_pd(y + (mirror ? 28 : 2), _mm_mul_pd(v104, scale));
  const __m128d v105 = _mm_add_pd(v100, v103);
  _mm_storeu_pd(y + (mirror ? 2 : 28), _mm_mul_pd(v105, scale));
  const __m128d v106 = _mm_add_pd(v93, v97);
  const __m128d v107 = _mm_sub_pd(v95, v99);
  const __m128d v108 = _mm_shuffle_pd(v107, v107, 1);
  const __m128d v109 = _mm_xor_pd(v108, P(2));
  const __m128d v110 = _mm_sub_pd(v106, v109);
  _mm_storeu_pd(y + (mirror ? 8 : 22), _mm_mul_pd(v110, scale));
  const __m128d v111 = _mm_add_pd(v106, v109);
  _mm_storeu_pd(y + (mirror ? 22 : 8), _mm_mul_pd(v111, scale));
  const __m128d v112 = _mm_add_pd(v53, v73);
  const __m128d v113 = _mm_add_pd(v52, v72);
  const __m128d v114 = _mm_add_pd(v33, v112);
  const __m128d v115 = _mm_add_pd(v32, v113);
  const __m128d v116 = _mm_shuffle_pd(v115, v115, 1);
  const __m128d v117 = _mm_xor_pd(v116, P(2));
  const __m128d v118 = _mm_sub_pd(v114, v117);
  _mm_storeu_pd(y + (mirror ? 6 : 24), _mm_mul_pd(v118, scale));
  const __m128d v119 = _mm_add_pd(v114, v117);
  _mm_storeu_pd(y + (mirror ? 24 : 6), _mm_mul_pd(v119, scale));
  const __m128d v120 = _mm_mul_pd(v112, P(0));
  const __m128d v121 = _mm_sub_pd(v33, v120);
  const __m128d v122 = _mm_mul_pd(v113, P(0));
  const __m128d v123 = _mm_sub_pd(v32, v122);
  const __m128d v124 = _mm_sub_pd(v52, v72);
  const __m128d v125 = _mm_mul_pd(v124, P(14));
  const __m128d v126 = _mm_sub_pd(v53, v73);
  const __m128d v127 = _mm_mul_pd(v126, P(14));
  const __m128d v128 = _mm_sub_pd(v121, v125);
  const __m128d v129 = _mm_add_pd(v123, v127);
  const __m128d v130 = _mm_shuffle_pd(v129, v129, 1);
  const __m128d v131 = _mm_xor_pd(v130, P(2));
  const __m128d v132 = _mm_sub_pd(v128, v131);
  _mm_storeu_pd(y + (mirror ? 16 : 14), _mm_mul_pd(v132, scale));
  const __m128d v133 = _mm_add_pd(v128, v131);
  _mm_storeu_pd(y + (mirror ? 14 : 16), _mm_mul_pd(v133, scale));
  const __m128d v134 = _mm_add_pd(v121, v125);
  const __m128d v135 = _mm_sub_pd(v123, v127);
  const __m128d v136 = _mm_shuffle_pd(v135, v135, 1);
  const __m128d v137 = _mm_xor_pd(v136, P(2));
  const __m128d v138 = _mm_sub_pd(v134, v137);
  _mm_storeu_pd(y + (mirror ? 26 : 4), _mm_mul_pd(v138, scale));
  const __m128d v139 = _mm_add_pd(v134, v137);
  _mm_storeu_pd(y + (mirror ? 4 : 26), _mm_mul_pd(v139, scale));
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
  const __m128d v17 = _mm_add_pd(v1, v9);
  const __m128d v18 = _mm_add_pd(v2, v10);
  const __m128d v19 = _mm_add_pd(v3, v11);
  const __m128d v20 = _mm_add_pd(v4, v12);
  const __m128d v21 = _mm_add_pd(v5, v13);
  const __m128d v22 = _mm_add_pd(v6, v14);
  const __m128d v23 = _mm_add_pd(v7, v15);
  const __m128d v24 = _mm_sub_pd(v0, v8);
  const __m128d v25 = _mm_sub_pd(v1, v9);
  const __m128d v26 = _mm_sub_pd(v2, v10);
  const __m128d v27 = _mm_sub_pd(v3, v11);
  const __m128d v28 = _mm_sub_pd(v4, v12);
  const __m128d v29 = _mm_sub_pd(v5, v13);
  const __m128d v30 = _mm_sub_pd(v6, v14);
  const __m128d v31 = _mm_sub_pd(v7, v15);
  const __m128d v32 = _mm_add_pd(v16, v20);
  const __m128d v33 = _mm_add_pd(v17, v21);
  const __m128d v34 = _mm_add_pd(v18, v22);
  const __m128d v35 = _mm_add_pd(v19, v23);
  const __m128d v36 = _mm_sub_pd(v16, v20);
  const __m128d v37 = _mm_sub_pd(v17, v21);
  const __m128d v38 = _mm_sub_pd(v18, v22);
  const __m128d v39 = _mm_sub_pd(v19, v23);
  const __m128d v40 = _mm_add_pd(v32, v34);
  const __m128d v41 = _mm_add_pd(v33, v35);
  const __m128d v42 = _mm_add_pd(v40, v41);
  _mm_storeu_pd(y + 0, _mm_mul_pd(v42, scale));
  const __m128d v43 = _mm_sub_pd(v40, v41);
  _mm_storeu_pd(y + 16, _mm_mul_pd(v43, scale));
  const __m128d v44 = _mm_sub_pd(v32, v34);
  const __m128d v45 = _mm_sub_pd(v33, v35);
  const __m128d v46 = _mm_shuffle_pd(v45, v45, 1);
  const __m128d v47 = _mm_xor_pd(v46, P(2));
  const __m128d v48 = _mm_sub_pd(v44, v47);
  _mm_storeu_pd(y + (mirror ? 24 : 8), _mm_mul_pd(v48, scale));
  const __m128d v49 = _mm_add_pd(v44, v47);
  _mm_storeu_pd(y + (mirror ? 8 : 24), _mm_mul_pd(v49, scale));
  const __m128d v50 = _mm_sub_pd(v37, v39);
  const __m128d v51 = _mm_mul_pd(v50, P(13));
  const __m128d v52 = _mm_add_pd(v37, v39);
  const __m128d v53 = _mm_mul_pd(v52, P(13));
  const __m128d v54 = _mm_add_pd(v36, v51);
  const __m128d v55 = _mm_add_pd(v38, v53);
  const __m128d v56 = _mm_shuffle_pd(v55, v55, 1);
  const __m128d v57 = _mm_xor_pd(v56, P(2));
  const __m128d v58 = _mm_sub_pd(v54, v57);
  _mm_storeu_pd(y + (mirror ? 28 : 4), _mm_mul_pd(v58, scale));
  const __m128d v59 = _mm_add_pd(v54, v57);
  _mm_storeu_pd(y + (mirror ? 4 : 28), _mm_mul_pd(v59, scale));
  const __m128d v60 = _mm_sub_pd(v36, v51);
  const __m128d v61 = _mm_sub_pd(v53, v38);
  const __m128d v62 = _mm_shuffle_pd(v61, v61, 1);
  const __m128d v63 = _mm_xor_pd(v62, P(2));
  const __m128d v64 = _mm_sub_pd(v60, v63);
  _mm_storeu_pd(y + (mirror ? 20 : 12), _mm_mul_pd(v64, scale));
  const __m128d v65 = _mm_add_pd(v60, v63);
  _mm_storeu_pd(y + (mirror ? 12 : 20), _mm_mul_pd(v65, scale));
  const __m128d v66 = _mm_mul_pd(v25, P(47));
  const __m128d v67 = _mm_mul_pd(v29, P(48));
  const __m128d v68 = _mm_sub_pd(v66, v67);
  const __m128d v69 = _mm_mul_pd(v27, P(48));
  const __m128d v70 = _mm_mul_pd(v31, P(47));
  const __m128d v71 = _mm_sub_pd(v69, v70);
  const __m128d v72 = _mm_mul_pd(v25, P(48));
  const __m128d v73 = _mm_mul_pd(v29, P(47));
  const __m128d v74 = _mm_add_pd(v72, v73);
  const __m128d v75 = _mm_mul_pd(v27, P(47));
  const __m128d v76 = _mm_mul_pd(v31, P(48));
  const __m128d v77 = _mm_add_pd(v75, v76);
  const __m128d v78 = _mm_sub_pd(v26, v30);
  const __m128d v79 = _mm_mul_pd(v78, P(13));
  const __m128d v80 = _mm_add_pd(v26, v30);
  const __m128d v81 = _mm_mul_pd(v80, P(13));
  const __m128d v82 = _mm_add_pd(v24, v79);
  const __m128d v83 = _mm_add_pd(v28, v81);
  const __m128d v84 = _mm_add_pd(v68, v71);
  const __m128d v85 = _mm_add_pd(v74, v77);
  const __m128d v86 = _mm_add_pd(v82, v84);
  const __m128d v87 = _mm_add_pd(v83, v85);
  const __m128d v88 = _mm_shuffle_pd(v87, v87, 1);
  const __m128d v89 = _mm_xor_pd(v88, P(2));
  const __m128d v90 = _mm_sub_pd(v86, v89);
  _mm_storeu_pd(y + (mirror ? 30 : 2), _mm_mul_pd(v90, scale));
  const __m128d v91 = _mm_add_pd(v86, v89);
  _mm_storeu_pd(y + (mirror ? 2 : 30), _mm_mul_pd(v91, scale));
  const __m128d v92 = _mm_sub_pd(v82, v84);
  const __m128d v93 = _mm_sub_pd(v85, v83);
  const __m128d v94 = _mm_shuffle_pd(v93, v93, 1);
  const __m128d v95 = _mm_xor_pd(v94, P(2));
  const __m128d v96 = _mm_sub_pd(v92, v95);
  _mm_storeu_pd(y + (mirror ? 18 : 14), _mm_mul_pd(v96, scale));
  const __m128d v97 = _mm_add_pd(v92, v95);
  _mm_storeu_pd(y + (mirror ? 14 : 18), _mm_mul_pd(v97, scale));
  const __m128d v98 = _mm_sub_pd(v24, v79);
  const __m128d v99 = _mm_sub_pd(v81, v28);
  const __m128d v100 = _mm_sub_pd(v74, v77);
  const __m128d v101 = _mm_sub_pd(v68, v71);
  const __m128d v102 = _mm_add_pd(v98, v100);
  const __m128d v103 = _mm_add_pd(v99, v101);
  const __m128d v104 = _mm_shuffle_pd(v103, v103, 1);
  const __m128d v105 = _mm_xor_pd(v104, P(2));
  const __m128d v106 = _mm_sub_pd(v102, v105);
  _mm_storeu_pd(y + (mirror ? 26 : 6), _mm_mul_pd(v106, scale));
  const __m128d v107 = _mm_add_pd(v102, v105);
  _mm_storeu_pd(y + (mirror ? 6 : 26), _mm_mul_pd(v107, scale));
  const __m128d v108 = _mm_sub_pd(v98, v100);
  const __m128d v109 = _mm_sub_pd(v101, v99);
  const __m128d v110 = _mm_shuffle_pd(v109, v109, 1);
  const __m128d v111 = _mm_xor_pd(v110, P(2));
  const __m128d v112 = _mm_sub_pd(v108, v111);
  _mm_storeu_pd(y + (mirror ? 22 : 10), _mm_mul_pd(v112, scale));
  const __m128d v113 = _mm_add_pd(v108, v111);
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
