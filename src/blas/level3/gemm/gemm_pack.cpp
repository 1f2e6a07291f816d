// Panel packers: copy a block of op(A) or op(B) into the packed panel layout
// the compute kernels read. A goes into row panels of R rows (depth-major, R
// values per depth position; full single-real panels in the row order 0, 2,
// 1, 3), B into column panels of N columns with the last columns in
// sub-panels; the depth is padded with zeros to a multiple of 4. The frame's
// A packers multiply by alpha, conjugation is applied when an element is read.
#include <xmmintrin.h>
#include <emmintrin.h>

#include <type_traits>

#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_util.h"
#include "blas/level3/gemm/gemm_variants.h"

using namespace nuo::gemm;

namespace {

// Depth positions copied per sweep over the panels. Sweeping a few depth
// positions across all panels reads an operand stored across the panels
// (columns of A, rows of op(B) = B^T) in order, so the prefetchers follow
// it, and hands each panel whole cache lines; a panel-by-panel walk touches
// a new line at a stride of ld for every depth position instead.
constexpr int64_t kPackDepthStep = 16;

// Calls body(p, t) for every panel p < panels and depth position t < k,
// kPackDepthStep positions at a time across all panels.
template <class Body>
inline void across_panels(int64_t k, int64_t panels, Body body) {
  for (int64_t t0 = 0; t0 < k; t0 += kPackDepthStep) {
    const int64_t t1 = t0 + kPackDepthStep < k ? t0 + kPackDepthStep : k;
    for (int64_t p = 0; p < panels; ++p)
      for (int64_t t = t0; t < t1; ++t) body(p, t);
  }
}

// Row position inside a full single-real panel.
constexpr int kPerm4[4] = {0, 2, 1, 3};

// Writes the packed A block; get(i, t) yields the (scaled) value of row i,
// depth t.
template <class E, int R, bool Perm, class Get>
inline void pack_a_gen(int64_t m, int64_t k, E *dest, int64_t stride, Get get,
                       bool full_done = false) {
  if (m < 1 || k < 1) return;
  const int64_t k4 = round4(k);
  const int64_t full = m / R;
  if (!full_done)
    across_panels(k, full, [&](int64_t p, int64_t t) {
      E *dt = dest + p * stride + R * t;
      for (int q = 0; q < R; ++q) dt[Perm ? kPerm4[q] : q] = get(p * R + q, t);
    });
  for (int64_t p = 0; p < full; ++p) {
    E *d = dest + p * stride;
    for (int64_t t = k; t < k4; ++t)
      for (int q = 0; q < R; ++q) d[R * t + q] = zero<E>();
  }
  const int64_t rem = m - full * R;
  if (rem > 0) {
    E *d = dest + full * stride;
    const int64_t i0 = full * R;
    for (int64_t t = 0; t < k; ++t)
      for (int q = 0; q < R; ++q) d[R * t + q] = q < rem ? get(i0 + q, t) : zero<E>();
    for (int64_t t = k; t < k4; ++t)
      for (int q = 0; q < R; ++q) d[R * t + q] = zero<E>();
  }
}

// One depth-major sub-panel of width w holding `live` columns from c0.
template <class E, class Get>
inline void pack_b_sub(int64_t k, int64_t k4, E *d, int w, int64_t live, int64_t c0, Get get) {
  for (int64_t t = 0; t < k; ++t)
    for (int j = 0; j < w; ++j) d[w * t + j] = j < live ? get(t, c0 + j) : zero<E>();
  for (int64_t t = k; t < k4; ++t)
    for (int j = 0; j < w; ++j) d[w * t + j] = zero<E>();
}

// Writes the packed B block; get(t, j) yields op(B)(t, j). Real layouts put
// the last n mod N columns into sub-panels of width 4 and 2 (widths made
// even), complex layouts into one sub-panel of exact width.
template <class E, int N, bool RealTail, class Get>
inline void pack_b_gen(int64_t k, int64_t n, E *dest, int64_t stride, Get get,
                       bool full_done = false) {
  if (k < 1 || n < 1) return;
  const int64_t k4 = round4(k);
  const int64_t full = n / N;
  for (int64_t q = 0; q < full; ++q) {
    E *d = dest + q * stride;
    const int64_t j0 = q * N;
    for (int64_t t = 0; t < k && !full_done; ++t) {
      E *dt = d + N * t;
      for (int j = 0; j < N; ++j) dt[j] = get(t, j0 + j);
    }
    for (int64_t t = k; t < k4; ++t)
      for (int j = 0; j < N; ++j) d[N * t + j] = zero<E>();
  }
  const int64_t r = n - full * N;
  if (r == 0) return;
  E *slot = dest + full * stride;
  const int64_t c0 = full * N;
  if constexpr (RealTail) {
    if (r >= 3) {
      pack_b_sub(k, k4, slot, 4, r < 4 ? r : 4, c0, get);
      if (r >= 5) pack_b_sub(k, k4, slot + 4 * k4, r <= 6 ? 2 : 4, r - 4, c0 + 4, get);
    } else {
      pack_b_sub(k, k4, slot, 2, r, c0, get);
    }
  } else {
    switch (r) {
      case 1: pack_b_sub(k, k4, slot, 1, 1, c0, get); break;
      case 2: pack_b_sub(k, k4, slot, 2, 2, c0, get); break;
      default: pack_b_sub(k, k4, slot, 3, 3, c0, get); break;
    }
  }
}

enum Op { kN, kT, kC };

// Vector copies of the whole panels of the double-real layout (the generic
// code then writes the tail panels and the zero padding). Every value is
// the same single rounded product or plain copy as in the generic code.
template <Op op>
void d_pack_a_full(int64_t m, int64_t k, const double *s, int64_t ld, double *dest,
                   int64_t stride, double alpha) {
  const __m128d al = _mm_set1_pd(alpha);
  if (op == kN) {
    across_panels(k, m / 2, [&](int64_t p, int64_t t) {
      _mm_storeu_pd(dest + p * stride + 2 * t, _mm_mul_pd(_mm_loadu_pd(s + 2 * p + t * ld), al));
    });
    return;
  }
  for (int64_t p = 0; p < m / 2; ++p) {
    double *d = dest + p * stride;
    const double *c0 = s + 2 * p * ld, *c1 = c0 + ld;
    int64_t t = 0;
    for (; t + 2 <= k; t += 2) {
      const __m128d x = _mm_loadu_pd(c0 + t), y = _mm_loadu_pd(c1 + t);
      _mm_storeu_pd(d + 2 * t, _mm_mul_pd(_mm_unpacklo_pd(x, y), al));
      _mm_storeu_pd(d + 2 * t + 2, _mm_mul_pd(_mm_unpackhi_pd(x, y), al));
    }
    for (; t < k; ++t) _mm_storeu_pd(d + 2 * t, _mm_mul_pd(_mm_set_pd(c1[t], c0[t]), al));
  }
}

template <Op op>
void d_pack_b_full(int64_t k, int64_t n, const double *s, int64_t ld, double *dest,
                   int64_t stride) {
  if (op == kT) {
    // Rows of op(B) lie along B's columns: swept across the panels.
    across_panels(k, n / 8, [&](int64_t q, int64_t t) {
      double *d = dest + q * stride + 8 * t;
      const double *r = s + 8 * q + t * ld;
      for (int j = 0; j < 8; j += 2) _mm_storeu_pd(d + j, _mm_loadu_pd(r + j));
    });
    return;
  }
  for (int64_t q = 0; q < n / 8; ++q) {
    double *d = dest + q * stride;
    if (op == kN) {
      const double *c = s + 8 * q * ld;
      int64_t t = 0;
      for (; t + 2 <= k; t += 2)
        for (int j = 0; j < 8; j += 2) {
          const __m128d x = _mm_loadu_pd(c + t + j * ld), y = _mm_loadu_pd(c + t + (j + 1) * ld);
          _mm_storeu_pd(d + 8 * t + j, _mm_unpacklo_pd(x, y));
          _mm_storeu_pd(d + 8 * t + 8 + j, _mm_unpackhi_pd(x, y));
        }
      for (; t < k; ++t)
        for (int j = 0; j < 8; ++j) d[8 * t + j] = c[t + j * ld];
    }
  }
}

// The same for the single-real layout: full A panels in the row order 0, 2,
// 1, 3 (4x4 tiles transposed in registers for T), full B panels of eight.
template <Op op>
void s_pack_a_full(int64_t m, int64_t k, const float *s, int64_t ld, float *dest, int64_t stride,
                   float alpha) {
  const __m128 al = _mm_set1_ps(alpha);
  auto put = [&](float *d, __m128 x) {
    _mm_storeu_ps(d, _mm_mul_ps(_mm_shuffle_ps(x, x, _MM_SHUFFLE(3, 1, 2, 0)), al));
  };
  if (op == kN) {
    across_panels(k, m / 4, [&](int64_t p, int64_t t) {
      put(dest + p * stride + 4 * t, _mm_loadu_ps(s + 4 * p + t * ld));
    });
    return;
  }
  for (int64_t p = 0; p < m / 4; ++p) {
    float *d = dest + p * stride;
    const float *c0 = s + 4 * p * ld, *c1 = c0 + ld, *c2 = c1 + ld, *c3 = c2 + ld;
    int64_t t = 0;
    for (; t + 4 <= k; t += 4) {
      __m128 r0 = _mm_loadu_ps(c0 + t), r1 = _mm_loadu_ps(c1 + t), r2 = _mm_loadu_ps(c2 + t),
             r3 = _mm_loadu_ps(c3 + t);
      _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
      put(d + 4 * t, r0);
      put(d + 4 * t + 4, r1);
      put(d + 4 * t + 8, r2);
      put(d + 4 * t + 12, r3);
    }
    for (; t < k; ++t) put(d + 4 * t, _mm_setr_ps(c0[t], c1[t], c2[t], c3[t]));
  }
}

template <Op op>
void s_pack_b_full(int64_t k, int64_t n, const float *s, int64_t ld, float *dest, int64_t stride) {
  if (op == kT) {
    across_panels(k, n / 8, [&](int64_t q, int64_t t) {
      float *d = dest + q * stride + 8 * t;
      const float *r = s + 8 * q + t * ld;
      _mm_storeu_ps(d, _mm_loadu_ps(r));
      _mm_storeu_ps(d + 4, _mm_loadu_ps(r + 4));
    });
    return;
  }
  for (int64_t q = 0; q < n / 8; ++q) {
    float *d = dest + q * stride;
    if (op == kN) {
      const float *c = s + 8 * q * ld;
      int64_t t = 0;
      for (; t + 4 <= k; t += 4)
        for (int h = 0; h < 8; h += 4) {
          __m128 r0 = _mm_loadu_ps(c + t + h * ld), r1 = _mm_loadu_ps(c + t + (h + 1) * ld),
                 r2 = _mm_loadu_ps(c + t + (h + 2) * ld), r3 = _mm_loadu_ps(c + t + (h + 3) * ld);
          _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
          _mm_storeu_ps(d + 8 * t + h, r0);
          _mm_storeu_ps(d + 8 * t + 8 + h, r1);
          _mm_storeu_ps(d + 8 * t + 16 + h, r2);
          _mm_storeu_ps(d + 8 * t + 24 + h, r3);
        }
      for (; t < k; ++t)
        for (int j = 0; j < 8; ++j) d[8 * t + j] = c[t + j * ld];
    }
  }
}

template <class E, int R, bool Perm, Op op>
void pack_a(const nuo_int *rows, const nuo_int *depth, const void *src, const nuo_int *ld,
            void *dest, const nuo_int *panel, const void *alpha) {
  const E *s = static_cast<const E *>(src);
  const int64_t l = *ld;
  const E al = *static_cast<const E *>(alpha);
  auto get = [s, l, al](int64_t i, int64_t t) {
    E x = op == kN ? s[i + t * l] : s[t + i * l];
    if constexpr (op == kC) x = conj_bits(x);
    return mul(x, al);
  };
  bool full_done = false;
  if constexpr (std::is_same_v<E, double> && R == 2 && op != kC) {
    if (*rows >= 1 && *depth >= 1) {
      d_pack_a_full<op>(*rows, *depth, s, l, static_cast<double *>(dest), *panel, al);
      full_done = true;
    }
  } else if constexpr (std::is_same_v<E, float> && R == 4 && Perm && op != kC) {
    if (*rows >= 1 && *depth >= 1) {
      s_pack_a_full<op>(*rows, *depth, s, l, static_cast<float *>(dest), *panel, al);
      full_done = true;
    }
  }
  pack_a_gen<E, R, Perm>(*rows, *depth, static_cast<E *>(dest), *panel, get, full_done);
}

template <class E, int N, bool RealTail, Op op>
void pack_b(const nuo_int *depth, const nuo_int *cols, const void *src, const nuo_int *ld,
            void *dest, const nuo_int *panel, const void *) {
  const E *s = static_cast<const E *>(src);
  const int64_t l = *ld;
  auto get = [s, l](int64_t t, int64_t j) {
    E x = op == kN ? s[t + j * l] : s[j + t * l];
    if constexpr (op == kC) x = conj_bits(x);
    return x;
  };
  bool full_done = false;
  if constexpr (std::is_same_v<E, double> && N == 8 && op != kC) {
    if (*depth >= 1 && *cols >= 1) {
      d_pack_b_full<op>(*depth, *cols, s, l, static_cast<double *>(dest), *panel);
      full_done = true;
    }
  } else if constexpr (std::is_same_v<E, float> && N == 8 && op != kC) {
    if (*depth >= 1 && *cols >= 1) {
      s_pack_b_full<op>(*depth, *cols, s, l, static_cast<float *>(dest), *panel);
      full_done = true;
    }
  }
  pack_b_gen<E, N, RealTail>(*depth, *cols, static_cast<E *>(dest), *panel, get, full_done);
}

// Format-code A packer: real A unscaled, N or (any other letter) T.
template <class R, int Rows, bool Perm>
int32_t rc_pack_a(int32_t format, const char *op, const nuo_int *rows, const nuo_int *cols,
                  const void *src, const nuo_int *ld, void *handle, const nuo_int *panel) {
  const int64_t m = *rows, k = *cols, l = *ld, stride = *panel;
  if (format != NUO_GEMM_FORMAT_PANELS) return 1;
  R *dest = *static_cast<R *const *>(handle);
  const R *s = static_cast<const R *>(src);
  if (letter_is(*op, 'N'))
    pack_a_gen<R, Rows, Perm>(m, k, dest, stride, [s, l](int64_t i, int64_t t) { return s[i + t * l]; });
  else
    pack_a_gen<R, Rows, Perm>(m, k, dest, stride, [s, l](int64_t i, int64_t t) { return s[t + i * l]; });
  return 0;
}

// Format-code B packer: complex B times complex alpha into two real planes.
// The source's leading dimension counts reals.
template <class R>
int32_t rc_pack_b(int32_t format, const char *op, const nuo_int *rows, const nuo_int *cols,
                  const void *src, const nuo_int *ld, void *handle, const nuo_int *panel,
                  const void *alpha) {
  const int64_t k = *rows, n = *cols, l = *ld, stride = *panel;
  if (format != NUO_GEMM_FORMAT_PANELS) return 1;
  R *const *planes = static_cast<R *const *>(handle);
  const R *s = static_cast<const R *>(src);
  const Cx<R> al = *static_cast<const Cx<R> *>(alpha);
  const bool unit = al.re == 1 && al.im == 0;
  const int mode = letter_is(*op, 'N') ? 0 : letter_is(*op, 'T') ? 1 : 2;
  auto value = [=](int64_t t, int64_t j) {
    Cx<R> x = mode == 0 ? Cx<R>{s[2 * t + j * l], s[2 * t + 1 + j * l]}
                        : Cx<R>{s[2 * j + t * l], s[2 * j + 1 + t * l]};
    if (mode == 2) x = conj_bits(x);
    return unit ? x : cmul(al, x);
  };
  pack_b_gen<R, 8, true>(k, n, planes[0], stride, [&](int64_t t, int64_t j) { return value(t, j).re; });
  pack_b_gen<R, 8, true>(k, n, planes[1], stride, [&](int64_t t, int64_t j) { return value(t, j).im; });
  return 0;
}

// Split packer (code 256): a complex block, leading dimension counted in
// reals, into three real planes (real parts; imaginary parts, negated for a
// conjugating letter; their sums) in the frame's packed-A or packed-B layout,
// without alpha. dest holds the three plane addresses.
template <class R, bool IsA, int W, bool Perm>
int32_t split_pack(int32_t format, const char *op, const nuo_int *rows, const nuo_int *cols,
                   const void *src, const nuo_int *ld, void *dest, const nuo_int *panel) {
  if (format != 256) return 1;
  const int64_t r = *rows, c = *cols, l = *ld, stride = *panel;
  R *const *planes = static_cast<R *const *>(dest);
  const R *s = static_cast<const R *>(src);
  const int mode = letter_is(*op, 'N') ? 0 : letter_is(*op, 'T') ? 1 : 2;
  // Element (x, y) of the block of op(X): row x, column y.
  auto value = [=](int64_t x, int64_t y) {
    Cx<R> v = mode == 0 ? Cx<R>{s[2 * x + y * l], s[2 * x + 1 + y * l]}
                        : Cx<R>{s[2 * y + x * l], s[2 * y + 1 + x * l]};
    if (mode == 2) v = conj_bits(v);
    return v;
  };
  auto re = [&](int64_t x, int64_t y) { return value(x, y).re; };
  auto im = [&](int64_t x, int64_t y) { return value(x, y).im; };
  auto sum = [&](int64_t x, int64_t y) {
    const Cx<R> v = value(x, y);
    return v.re + v.im;
  };
  if constexpr (IsA) {
    pack_a_gen<R, W, Perm>(r, c, planes[0], stride, re);
    pack_a_gen<R, W, Perm>(r, c, planes[1], stride, im);
    pack_a_gen<R, W, Perm>(r, c, planes[2], stride, sum);
  } else {
    pack_b_gen<R, W, true>(r, c, planes[0], stride, re);
    pack_b_gen<R, W, true>(r, c, planes[1], stride, im);
    pack_b_gen<R, W, true>(r, c, planes[2], stride, sum);
  }
  return 0;
}

using Z = Cx<double>;
using C = Cx<float>;

}  // namespace

extern "C" {

#define NUO_PACK_DEF(name, impl)                                                           \
  void name(const nuo_int *rows, const nuo_int *cols, const void *src, const nuo_int *ld, \
            void *dest, const nuo_int *panel, const void *alpha) {                        \
    impl(rows, cols, src, ld, dest, panel, alpha);                                        \
  }

NUO_PACK_DEF(nuo_blas_dgemm_copy_an, (pack_a<double, 2, false, kN>))
NUO_PACK_DEF(nuo_blas_dgemm_copy_at, (pack_a<double, 2, false, kT>))
NUO_PACK_DEF(nuo_blas_dgemm_copy_bn, (pack_b<double, 8, true, kN>))
NUO_PACK_DEF(nuo_blas_dgemm_copy_bt, (pack_b<double, 8, true, kT>))
NUO_PACK_DEF(nuo_blas_zgemm_copy_an, (pack_a<Z, 1, false, kN>))
NUO_PACK_DEF(nuo_blas_zgemm_copy_at, (pack_a<Z, 1, false, kT>))
NUO_PACK_DEF(nuo_blas_zgemm_copy_ac, (pack_a<Z, 1, false, kC>))
NUO_PACK_DEF(nuo_blas_zgemm_copy_bn, (pack_b<Z, 4, false, kN>))
NUO_PACK_DEF(nuo_blas_zgemm_copy_bt, (pack_b<Z, 4, false, kT>))
NUO_PACK_DEF(nuo_blas_zgemm_copy_bc, (pack_b<Z, 4, false, kC>))
NUO_PACK_DEF(nuo_blas_sgemm_pack_a_n, (pack_a<float, 4, true, kN>))
NUO_PACK_DEF(nuo_blas_sgemm_pack_a_t, (pack_a<float, 4, true, kT>))
NUO_PACK_DEF(nuo_blas_sgemm_pack_b_n, (pack_b<float, 8, true, kN>))
NUO_PACK_DEF(nuo_blas_sgemm_pack_b_t, (pack_b<float, 8, true, kT>))
NUO_PACK_DEF(nuo_blas_cgemm_pack_a_n, (pack_a<C, 2, false, kN>))
NUO_PACK_DEF(nuo_blas_cgemm_pack_a_t, (pack_a<C, 2, false, kT>))
NUO_PACK_DEF(nuo_blas_cgemm_pack_a_c, (pack_a<C, 2, false, kC>))
NUO_PACK_DEF(nuo_blas_cgemm_pack_b_n, (pack_b<C, 4, false, kN>))
NUO_PACK_DEF(nuo_blas_cgemm_pack_b_t, (pack_b<C, 4, false, kT>))
NUO_PACK_DEF(nuo_blas_cgemm_pack_b_c, (pack_b<C, 4, false, kC>))
#undef NUO_PACK_DEF

int32_t nuo_blas_dgemm_rc_pack_a(int32_t format, const char *op, const void *, const void *,
                                 const void *, const nuo_int *rows, const nuo_int *cols,
                                 const void *src, const nuo_int *ld, void *dest,
                                 const nuo_int *panel, const void *) {
  return rc_pack_a<double, 2, false>(format, op, rows, cols, src, ld, dest, panel);
}
int32_t nuo_blas_sgemm_rc_pack_a(int32_t format, const char *op, const void *, const void *,
                                 const void *, const nuo_int *rows, const nuo_int *cols,
                                 const void *src, const nuo_int *ld, void *dest,
                                 const nuo_int *panel, const void *) {
  return rc_pack_a<float, 4, true>(format, op, rows, cols, src, ld, dest, panel);
}
int32_t nuo_blas_dgemm_rc_pack_b(int32_t format, const char *op, const void *, const void *,
                                 const void *, const nuo_int *rows, const nuo_int *cols,
                                 const void *src, const nuo_int *ld, void *dest,
                                 const nuo_int *panel, const void *alpha) {
  return rc_pack_b<double>(format, op, rows, cols, src, ld, dest, panel, alpha);
}
int32_t nuo_blas_sgemm_rc_pack_b(int32_t format, const char *op, const void *, const void *,
                                 const void *, const nuo_int *rows, const nuo_int *cols,
                                 const void *src, const nuo_int *ld, void *dest,
                                 const nuo_int *panel, const void *alpha) {
  return rc_pack_b<float>(format, op, rows, cols, src, ld, dest, panel, alpha);
}

#define NUO_PACK3_DEF(name, impl)                                                            \
  int32_t name(int32_t format, const char *op, const void *, const void *, const void *,    \
               const nuo_int *rows, const nuo_int *cols, const void *src, const nuo_int *ld, \
               void *dest, const nuo_int *panel, const void *) {                             \
    return impl(format, op, rows, cols, src, ld, dest, panel);                               \
  }
NUO_PACK3_DEF(nuo_blas_dgemm_pack3_a, (split_pack<double, true, 2, false>))
NUO_PACK3_DEF(nuo_blas_dgemm_pack3_b, (split_pack<double, false, 8, false>))
NUO_PACK3_DEF(nuo_blas_sgemm_pack3_a, (split_pack<float, true, 4, true>))
NUO_PACK3_DEF(nuo_blas_sgemm_pack3_b, (split_pack<float, false, 8, false>))
#undef NUO_PACK3_DEF

}  // extern "C"
