// Compute wrappers, main kernels and edge kernels of the blocked multiply.
//
// Every element of C is formed in one fixed order: the accumulator starts at
// the element of C (or at zero when beta is zero) and the products
// A(i, t)*B(t, j) are added one after another in increasing t. Main kernels,
// edge kernels and the staged plain-B path all keep that order, so a block's
// result does not depend on which kernel handled a row or a column, nor on
// how the depth was cut into blocks. No fused multiply-add is used.
#include <pmmintrin.h>
#include <smmintrin.h>

#include <cstdint>

#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_util.h"

using namespace nuo::gemm;

namespace {

using Z = Cx<double>;
using C8 = Cx<float>;

inline bool aligned16(const void *p) { return (reinterpret_cast<uintptr_t>(p) & 15u) == 0; }

// The accumulators start from C, so a C tile that misses the caches would
// stall the first additions: the tile four row panels ahead (the next cache
// line of each column) is requested while the current tile is computed.
// Prefetches never fault, so addresses past the block are harmless.
template <class T>
inline void prefetch_c(const T *c, int64_t ldc_elems, int64_t cols) {
  const char *p = reinterpret_cast<const char *>(c);
  const int64_t step = ldc_elems * int64_t(sizeof(T));
  for (int64_t j = 0; j < cols; ++j) _mm_prefetch(p + j * step, _MM_HINT_T0);
}

// ---- Generic tile (edge rows, fallbacks) ---------------------------------------------
// rows x live block; A panel element (i, t) at a[R*t + i]; bget(t, j) reads B.
// Four columns go together so that four independent sums are in flight;
// each sum still takes its products in increasing t.
template <class E, int R, class BGet>
inline void tile_generic(int64_t rows, int64_t live, int64_t k, const E *a, BGet bget, E *c,
                         int64_t ldc, bool overwrite) {
  int64_t j = 0;
  for (; j + 4 <= live; j += 4) {
    for (int64_t i = 0; i < rows; ++i) {
      E acc[4];
      for (int u = 0; u < 4; ++u) acc[u] = overwrite ? zero<E>() : c[i + (j + u) * ldc];
      for (int64_t t = 0; t < k; ++t) {
        const E av = a[R * t + i];
        for (int u = 0; u < 4; ++u) acc[u] = add(acc[u], mul(av, bget(t, j + u)));
      }
      for (int u = 0; u < 4; ++u) c[i + (j + u) * ldc] = acc[u];
    }
  }
  for (; j < live; ++j) {
    E *cj = c + j * ldc;
    for (int64_t i = 0; i < rows; ++i) {
      E acc = overwrite ? zero<E>() : cj[i];
      for (int64_t t = 0; t < k; ++t) acc = add(acc, mul(a[R * t + i], bget(t, j)));
      cj[i] = acc;
    }
  }
}

// Walks the column layout of a packed real B block (panels of 8, then
// sub-panels of 4 and 2 of the last columns) and calls
// fn(width, live, panel pointer, first column) for each panel.
template <class R, class Fn>
inline void for_real_b_panels(int64_t n, int64_t k, const R *b, int64_t ldb, Fn fn) {
  const int64_t full = n / 8;
  for (int64_t q = 0; q < full; ++q) fn(8, 8, b + q * ldb, q * 8);
  const int64_t r = n - full * 8;
  if (r == 0) return;
  const R *slot = b + full * ldb;
  const int64_t c0 = full * 8;
  if (r >= 3) {
    fn(4, r < 4 ? r : 4, slot, c0);
    if (r >= 5) fn(r <= 6 ? 2 : 4, r - 4, slot + 4 * round4(k), c0 + 4);
  } else {
    fn(2, r, slot, c0);
  }
}

// The same for a packed complex B block (panels of 4, one exact-width tail).
template <class E, class Fn>
inline void for_cplx_b_panels(int64_t n, const E *b, int64_t ldb, Fn fn) {
  const int64_t full = n / 4;
  for (int64_t q = 0; q < full; ++q) fn(4, b + q * ldb, q * 4);
  const int64_t r = n - full * 4;
  if (r > 0) fn(int(r), b + full * ldb, full * 4);
}

// ---- Double real: 2 x W micro-kernel ------------------------------------------------
// acc[j] holds rows 0 and 1 of column j; the B value is broadcast with movddup.
template <int W, bool Ov, bool Al>
__attribute__((always_inline)) inline void d_micro(int64_t k, const double *a, const double *b, double *c, int64_t ldc,
                    int64_t live) {
  __m128d acc[W];
#pragma GCC unroll 8
  for (int j = 0; j < W; ++j) {
    if (Ov || j >= live)
      acc[j] = _mm_setzero_pd();
    else
      acc[j] = Al ? _mm_load_pd(c + j * ldc) : _mm_loadu_pd(c + j * ldc);
  }
  int64_t t = 0;
  for (; t + 4 <= k; t += 4) {
#pragma GCC unroll 4
    for (int u = 0; u < 4; ++u) {
      const __m128d av = _mm_loadu_pd(a + 2 * (t + u));
      const double *bt = b + W * (t + u);
#pragma GCC unroll 8
      for (int j = 0; j < W; ++j) acc[j] = _mm_add_pd(acc[j], _mm_mul_pd(av, _mm_loaddup_pd(bt + j)));
    }
  }
  for (; t < k; ++t) {
    const __m128d av = _mm_loadu_pd(a + 2 * t);
    const double *bt = b + W * t;
#pragma GCC unroll 8
    for (int j = 0; j < W; ++j) acc[j] = _mm_add_pd(acc[j], _mm_mul_pd(av, _mm_loaddup_pd(bt + j)));
  }
#pragma GCC unroll 8
  for (int j = 0; j < W; ++j) {
    if (j < live) {
      if (Al)
        _mm_store_pd(c + j * ldc, acc[j]);
      else
        _mm_storeu_pd(c + j * ldc, acc[j]);
    }
  }
}

template <bool Ov, bool Al>
void d_main_packed(int64_t m, int64_t n, int64_t k, const double *a, int64_t lda, const double *b,
                   int64_t ldb, double *c, int64_t ldc) {
  const int64_t np = m / 2;
  for_real_b_panels<double>(n, k, b, ldb, [&](int w, int64_t live, const double *bp, int64_t c0) {
    double *cc = c + c0 * ldc;
    if (w == 8)
      for (int64_t p = 0; p < np; ++p) {
        if (!Ov) prefetch_c(cc + 2 * (p + 4), ldc, 8);
        d_micro<8, Ov, Al>(k, a + p * lda, bp, cc + 2 * p, ldc, 8);
      }
    else if (w == 4)
      for (int64_t p = 0; p < np; ++p) d_micro<4, Ov, Al>(k, a + p * lda, bp, cc + 2 * p, ldc, live);
    else
      for (int64_t p = 0; p < np; ++p) d_micro<2, Ov, Al>(k, a + p * lda, bp, cc + 2 * p, ldc, live);
  });
}

// ---- Single real: 4 x W micro-kernel -------------------------------------------------
// A holds the rows of a depth position in the order 0, 2, 1, 3. For a column
// pair (2c, 2c+1) the B pair is loaded duplicated, (b0, b1, b0, b1); with a =
// (a0, a2, a1, a3) and a' = (a2, a0, a3, a1) the two accumulators hold
// (C0,2c C2,2c+1 C1,2c C3,2c+1) and (C2,2c C0,2c+1 C3,2c C1,2c+1).
template <int W, bool Ov, bool Al>
__attribute__((always_inline)) inline void s_micro(int64_t k, const float *a, const float *b, float *c, int64_t ldc,
                    int64_t live) {
  constexpr int P = W / 2;
  __m128 acc0[P], acc1[P];
#pragma GCC unroll 4
  for (int q = 0; q < P; ++q) {
    if (Ov || 2 * q >= live) {
      acc0[q] = _mm_setzero_ps();
      acc1[q] = _mm_setzero_ps();
    } else {
      const float *c0 = c + 2 * q * ldc;
      const __m128 x = Al ? _mm_load_ps(c0) : _mm_loadu_ps(c0);
      const __m128 y = 2 * q + 1 < live ? (Al ? _mm_load_ps(c0 + ldc) : _mm_loadu_ps(c0 + ldc))
                                        : _mm_setzero_ps();
      const __m128 u = _mm_shuffle_ps(x, y, _MM_SHUFFLE(3, 2, 1, 0));
      const __m128 v = _mm_shuffle_ps(x, y, _MM_SHUFFLE(1, 0, 3, 2));
      acc0[q] = _mm_shuffle_ps(u, u, _MM_SHUFFLE(3, 1, 2, 0));
      acc1[q] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 1, 2, 0));
    }
  }
  auto step = [&](int64_t t) __attribute__((always_inline)) {
    const __m128 av = _mm_loadu_ps(a + 4 * t);
    const __m128 as = _mm_shuffle_ps(av, av, _MM_SHUFFLE(2, 3, 0, 1));
    const float *bt = b + W * t;
#pragma GCC unroll 4
    for (int q = 0; q < P; ++q) {
      // Written out so that the broadcast pair is loaded once and copied
      // once, while a and a' stay in registers (the compiler otherwise
      // reloads a for every product, which makes the loop load-bound).
      __m128 x, y;
      __asm__("movddup %[b], %[x]\n\t"
              "movaps %[x], %[y]\n\t"
              "mulps %[av], %[x]\n\t"
              "mulps %[as], %[y]\n\t"
              "addps %[x], %[c0]\n\t"
              "addps %[y], %[c1]"
              : [x] "=&x"(x), [y] "=&x"(y), [c0] "+x"(acc0[q]), [c1] "+x"(acc1[q])
              : [b] "m"(*reinterpret_cast<const double *>(bt + 2 * q)), [av] "x"(av), [as] "x"(as));
    }
  };
  int64_t t = 0;
  for (; t + 4 <= k; t += 4) {
    step(t);
    step(t + 1);
    step(t + 2);
    step(t + 3);
  }
  for (; t < k; ++t) step(t);
#pragma GCC unroll 4
  for (int q = 0; q < P; ++q) {
    if (2 * q >= live) continue;
    float *c0 = c + 2 * q * ldc;
    const __m128 col0 = _mm_shuffle_ps(acc0[q], acc1[q], _MM_SHUFFLE(2, 0, 2, 0));
    if (Al)
      _mm_store_ps(c0, col0);
    else
      _mm_storeu_ps(c0, col0);
    if (2 * q + 1 < live) {
      const __m128 col1 = _mm_shuffle_ps(acc1[q], acc0[q], _MM_SHUFFLE(3, 1, 3, 1));
      if (Al)
        _mm_store_ps(c0 + ldc, col1);
      else
        _mm_storeu_ps(c0 + ldc, col1);
    }
  }
}

template <bool Ov, bool Al>
void s_main_packed(int64_t m, int64_t n, int64_t k, const float *a, int64_t lda, const float *b,
                   int64_t ldb, float *c, int64_t ldc) {
  const int64_t np = m / 4;
  for_real_b_panels<float>(n, k, b, ldb, [&](int w, int64_t live, const float *bp, int64_t c0) {
    float *cc = c + c0 * ldc;
    if (w == 8)
      for (int64_t p = 0; p < np; ++p) {
        if (!Ov) prefetch_c(cc + 4 * (p + 4), ldc, 8);
        s_micro<8, Ov, Al>(k, a + p * lda, bp, cc + 4 * p, ldc, 8);
      }
    else if (w == 4)
      for (int64_t p = 0; p < np; ++p) s_micro<4, Ov, Al>(k, a + p * lda, bp, cc + 4 * p, ldc, live);
    else
      for (int64_t p = 0; p < np; ++p) s_micro<2, Ov, Al>(k, a + p * lda, bp, cc + 4 * p, ldc, live);
  });
}

// ---- Real plain-B path ----------------------------------------------------------------
// B in the caller's storage: each group of eight columns (and the last
// columns) is staged in the work buffer in the packed layout and multiplied
// by the packed kernel over the exact depth, so the sums are those of the
// packed path. Without a work buffer the generic tile reads B in place.
template <class R, int Rows, class Micro, class Edge>
void real_main_plain(int64_t m, int64_t n, int64_t k, const R *a, int64_t lda, const R *b,
                     int64_t ldb, const char *transb, R *c, int64_t ldc, void *work, bool ov,
                     nuo_gemm_pack_fn pack_n, nuo_gemm_pack_fn pack_t, Micro micro, Edge edge) {
  const bool bn = letter_is(*transb, 'N');
  if (k < 1 || work == nullptr) {
    for (int64_t p = 0; p < m / Rows; ++p) {
      // Full single-real panels keep rows in the order 0, 2, 1, 3.
      for (int i = 0; i < Rows; ++i) {
        const int pos = Rows == 4 ? (i == 1 ? 2 : i == 2 ? 1 : i) : i;
        auto bget = [&](int64_t t, int64_t j) { return bn ? b[t + j * ldb] : b[j + t * ldb]; };
        tile_generic<R, Rows>(1, n, k, a + p * lda + pos, bget, c + Rows * p + i, ldc, ov);
      }
    }
    return;
  }
  R *w = static_cast<R *>(work);
  const nuo_int kk = k;
  const nuo_int stride = 8 * round4(k);
  for (int64_t j0 = 0; j0 < n; j0 += 8) {
    const nuo_int cols = n - j0 < 8 ? n - j0 : 8;
    const R *src = bn ? b + j0 * ldb : b + j0;
    (bn ? pack_n : pack_t)(&kk, &cols, src, &ldb, w, &stride, nullptr);
    micro(cols, w, stride, c + j0 * ldc);
    edge(cols, w, stride, j0);
  }
}

// ---- Double complex: 1 x W micro-kernel ----------------------------------------------
// acc[j] holds C(0, j); x = br*(ar, ai), y = bi*(ai, ar), addsub gives the
// complex product (ar*br - ai*bi, ai*br + ar*bi).
template <int W, bool Ov, bool Al>
__attribute__((always_inline)) inline void z_micro(int64_t k, const double *a, const double *b, double *c, int64_t ldc) {
  __m128d acc[W];
#pragma GCC unroll 4
  for (int j = 0; j < W; ++j)
    acc[j] = Ov ? _mm_setzero_pd() : (Al ? _mm_load_pd(c + 2 * j * ldc) : _mm_loadu_pd(c + 2 * j * ldc));
  auto step = [&](int64_t t) __attribute__((always_inline)) {
    const __m128d av = _mm_loadu_pd(a + 2 * t);
    const __m128d as = _mm_shuffle_pd(av, av, 1);
    const double *bt = b + 2 * W * t;
#pragma GCC unroll 4
    for (int j = 0; j < W; ++j) {
      // Each broadcast is loaded straight into the register it is multiplied
      // in; a and its swapped copy stay in registers.
      __m128d x, y;
      __asm__("movddup %[br], %[x]\n\t"
              "mulpd %[av], %[x]\n\t"
              "movddup %[bi], %[y]\n\t"
              "mulpd %[as], %[y]\n\t"
              "addsubpd %[y], %[x]\n\t"
              "addpd %[x], %[c]"
              : [x] "=&x"(x), [y] "=&x"(y), [c] "+x"(acc[j])
              : [br] "m"(bt[2 * j]), [bi] "m"(bt[2 * j + 1]), [av] "x"(av), [as] "x"(as));
    }
  };
  int64_t t = 0;
  for (; t + 4 <= k; t += 4) {
    step(t);
    step(t + 1);
    step(t + 2);
    step(t + 3);
  }
  for (; t < k; ++t) step(t);
#pragma GCC unroll 4
  for (int j = 0; j < W; ++j) {
    if (Al)
      _mm_store_pd(c + 2 * j * ldc, acc[j]);
    else
      _mm_storeu_pd(c + 2 * j * ldc, acc[j]);
  }
}

template <bool Al>
void z_main(int64_t m, int64_t n, int64_t k, const double *a, int64_t lda, const double *b,
            int64_t ldb, bool ov, double *c, int64_t ldc) {
  for_cplx_b_panels<double>(n, b, 2 * ldb, [&](int w, const double *bp, int64_t c0) {
    double *cc = c + 2 * c0 * ldc;
    auto run = [&](auto micro) {
      for (int64_t p = 0; p < m; ++p) {
        if (!ov) prefetch_c(cc + 2 * (p + 4), 2 * ldc, w);
        micro(k, a + 2 * p * lda, bp, cc + 2 * p, ldc);
      }
    };
    switch (w) {
      case 4: ov ? run(z_micro<4, true, Al>) : run(z_micro<4, false, Al>); break;
      case 3: ov ? run(z_micro<3, true, Al>) : run(z_micro<3, false, Al>); break;
      case 2: ov ? run(z_micro<2, true, Al>) : run(z_micro<2, false, Al>); break;
      default: ov ? run(z_micro<1, true, Al>) : run(z_micro<1, false, Al>); break;
    }
  });
}

// ---- Single complex: 2 x W micro-kernel ----------------------------------------------
// The B panel is expanded, a depth chunk at a time, into a stack buffer: for
// each depth position and column the real part and the imaginary part
// broadcast to four lanes. acc[j] holds rows 0 and 1 of column j; x = a*br,
// y = (ai, ar, ...)*bi, and addsub forms the products of both rows at once.
constexpr int64_t kCChunk = 128;

template <int W, bool Ov, bool Al>
__attribute__((always_inline)) inline void c_micro(int64_t k, const float *a, const float *bx, float *c, int64_t ldc) {
  __m128 acc[W];
#pragma GCC unroll 4
  for (int j = 0; j < W; ++j)
    acc[j] = Ov ? _mm_setzero_ps() : (Al ? _mm_load_ps(c + 2 * j * ldc) : _mm_loadu_ps(c + 2 * j * ldc));
  auto step = [&](int64_t t) __attribute__((always_inline)) {
    const __m128 av = _mm_loadu_ps(a + 4 * t);
    const __m128 as = _mm_shuffle_ps(av, av, _MM_SHUFFLE(2, 3, 0, 1));
    const float *bt = bx + 8 * W * t;
#pragma GCC unroll 4
    for (int j = 0; j < W; ++j) {
      __m128 x, y;
      __asm__("movaps %[br], %[x]\n\t"
              "mulps %[av], %[x]\n\t"
              "movaps %[bi], %[y]\n\t"
              "mulps %[as], %[y]\n\t"
              "addsubps %[y], %[x]\n\t"
              "addps %[x], %[c]"
              : [x] "=&x"(x), [y] "=&x"(y), [c] "+x"(acc[j])
              : [br] "m"(*reinterpret_cast<const __m128 *>(bt + 8 * j)),
                [bi] "m"(*reinterpret_cast<const __m128 *>(bt + 8 * j + 4)), [av] "x"(av),
                [as] "x"(as));
    }
  };
  int64_t t = 0;
  for (; t + 4 <= k; t += 4) {
    step(t);
    step(t + 1);
    step(t + 2);
    step(t + 3);
  }
  for (; t < k; ++t) step(t);
#pragma GCC unroll 4
  for (int j = 0; j < W; ++j) {
    if (Al)
      _mm_store_ps(c + 2 * j * ldc, acc[j]);
    else
      _mm_storeu_ps(c + 2 * j * ldc, acc[j]);
  }
}

// Expands depth positions [t0, t0 + kc) of a B panel of width w.
inline void c_expand(int64_t t0, int64_t kc, int w, const float *b, float *bx) {
  for (int64_t t = 0; t < kc; ++t)
    for (int j = 0; j < w; ++j) {
      const float *s = b + 2 * (w * (t0 + t) + j);
      float *d = bx + 8 * (w * t + j);
      _mm_store_ps(d, _mm_set1_ps(s[0]));
      _mm_store_ps(d + 4, _mm_set1_ps(s[1]));
    }
}

template <int W, bool Al>
void c_panel(int64_t np, int64_t k, const float *a, int64_t lda, const float *bp, bool ov,
             float *cc, int64_t ldc) {
  alignas(16) float bx[8 * 4 * kCChunk];
  if (k <= 0) {
    if (ov)
      for (int64_t p = 0; p < np; ++p) c_micro<W, true, Al>(0, a, bx, cc + 4 * p, ldc);
    return;
  }
  // Depth chunks accumulate onto C, which keeps the plain order of the sums.
  for (int64_t t0 = 0; t0 < k; t0 += kCChunk) {
    const int64_t kc = k - t0 < kCChunk ? k - t0 : kCChunk;
    c_expand(t0, kc, W, bp, bx);
    const bool first = ov && t0 == 0;
    for (int64_t p = 0; p < np; ++p) {
      if (!first) prefetch_c(cc + 4 * (p + 4), 2 * ldc, W);
      const float *ap = a + 2 * p * lda + 4 * t0;
      if (first)
        c_micro<W, true, Al>(kc, ap, bx, cc + 4 * p, ldc);
      else
        c_micro<W, false, Al>(kc, ap, bx, cc + 4 * p, ldc);
    }
  }
}

template <bool Al>
void c_main(int64_t m, int64_t n, int64_t k, const float *a, int64_t lda, const float *b,
            int64_t ldb, bool ov, float *c, int64_t ldc) {
  const int64_t np = m / 2;
  for_cplx_b_panels<float>(n, b, 2 * ldb, [&](int w, const float *bp, int64_t c0) {
    float *cc = c + 2 * c0 * ldc;
    switch (w) {
      case 4: c_panel<4, Al>(np, k, a, lda, bp, ov, cc, ldc); break;
      case 3: c_panel<3, Al>(np, k, a, lda, bp, ov, cc, ldc); break;
      case 2: c_panel<2, Al>(np, k, a, lda, bp, ov, cc, ldc); break;
      default: c_panel<1, Al>(np, k, a, lda, bp, ov, cc, ldc); break;
    }
  });
}

template <class R, int Rk>
void real_edge(const char *transb, int64_t m, int64_t n, int64_t k, const R *a, const R *b,
               int64_t ldb, bool ov, R *c, int64_t ldc, int32_t form);

// True when the compute wrapper's plain-B staging also serves the edge rows
// (they then read the staged panels instead of B in place).
inline bool edge_in_staging(int64_t mm, int64_t k, const void *work, int32_t form) {
  return mm != 0 && form != 2 && work != nullptr && k >= 1;
}

// ---- Real main-kernel dispatch -------------------------------------------------------
template <bool Ov, bool Al>
void d_main(const char *transb, int64_t m, int64_t n, int64_t k, const double *a, int64_t lda,
            const double *b, int64_t ldb, double *c, int64_t ldc, void *work, int32_t form, int64_t rem,
            const double *ae) {
  if (form == 2) {
    d_main_packed<Ov, Al>(m, n, k, a, lda, b, ldb, c, ldc);
    return;
  }
  real_main_plain<double, 2>(m, n, k, a, lda, b, ldb, transb, c, ldc, work, Ov,
                             nuo_blas_dgemm_copy_bn, nuo_blas_dgemm_copy_bt,
                             [&](int64_t cols, const double *w, int64_t stride, double *cc) {
                               d_main_packed<Ov, Al>(m, cols, k, a, lda, w, stride, cc, ldc);
                             },
                             [&](int64_t cols, const double *w, int64_t stride, int64_t j0) {
                               if (rem != 0)
                                 real_edge<double, 2>(transb, rem, cols, k, ae, w, stride, Ov,
                                                     c + m + j0 * ldc, ldc, 2);
                             });
}

template <bool Ov, bool Al>
void s_main(const char *transb, int64_t m, int64_t n, int64_t k, const float *a, int64_t lda,
            const float *b, int64_t ldb, float *c, int64_t ldc, void *work, int32_t form, int64_t rem,
            const float *ae) {
  if (form == 2) {
    s_main_packed<Ov, Al>(m, n, k, a, lda, b, ldb, c, ldc);
    return;
  }
  real_main_plain<float, 4>(m, n, k, a, lda, b, ldb, transb, c, ldc, work, Ov,
                            nuo_blas_sgemm_pack_b_n, nuo_blas_sgemm_pack_b_t,
                            [&](int64_t cols, const float *w, int64_t stride, float *cc) {
                              s_main_packed<Ov, Al>(m, cols, k, a, lda, w, stride, cc, ldc);
                            },
                            [&](int64_t cols, const float *w, int64_t stride, int64_t j0) {
                               if (rem != 0)
                                 real_edge<float, 4>(transb, rem, cols, k, ae, w, stride, Ov,
                                                     c + m + j0 * ldc, ldc, 2);
                             });
}

// ---- Edge kernels --------------------------------------------------------------------
// The last one to three rows of a real block: the vector runs along a row of C
// (four single or two double columns per vector), so each lane is one element
// of C and takes exactly the sums of the generic tile, C(i, j) + a(i, t)*b(t, j)
// for increasing t; all rows of the edge share the loads of B. Lanes past the
// last column are computed from zeros (or panel padding) and never stored.
template <class R>
struct EdgeVec;
template <>
struct EdgeVec<double> {
  using V = __m128d;
  static constexpr int L = 2;
  static V zero() { return _mm_setzero_pd(); }
  static V bcast(double x) { return _mm_set1_pd(x); }
  static V loadu(const double *p) { return _mm_loadu_pd(p); }
  static V load_low(const double *p, int cnt) { return cnt >= 2 ? _mm_loadu_pd(p) : _mm_load_sd(p); }
  static V madd(V acc, V a, V b) { return _mm_add_pd(acc, _mm_mul_pd(a, b)); }
  template <class Get>
  static V gather(int cnt, Get get) {
    return _mm_set_pd(cnt > 1 ? get(1) : 0.0, get(0));
  }
  static void scatter(V v, int cnt, double *c, int64_t ldc) {
    alignas(16) double x[2];
    _mm_store_pd(x, v);
    for (int u = 0; u < cnt; ++u) c[u * ldc] = x[u];
  }
};
template <>
struct EdgeVec<float> {
  using V = __m128;
  static constexpr int L = 4;
  static V zero() { return _mm_setzero_ps(); }
  static V bcast(float x) { return _mm_set1_ps(x); }
  static V loadu(const float *p) { return _mm_loadu_ps(p); }
  static V load_low(const float *p, int cnt) {
    return cnt >= 4 ? _mm_loadu_ps(p)
                    : _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double *>(p)));
  }
  static V madd(V acc, V a, V b) { return _mm_add_ps(acc, _mm_mul_ps(a, b)); }
  template <class Get>
  static V gather(int cnt, Get get) {
    return _mm_set_ps(cnt > 3 ? get(3) : 0.0f, cnt > 2 ? get(2) : 0.0f, cnt > 1 ? get(1) : 0.0f,
                      get(0));
  }
  static void scatter(V v, int cnt, float *c, int64_t ldc) {
    alignas(16) float x[4];
    _mm_store_ps(x, v);
    for (int u = 0; u < cnt; ++u) c[u * ldc] = x[u];
  }
};

// rows x cols tile; A panel element (i, t) at a[Rk*t + i]; bvec(t, j, cnt)
// returns B(t, j .. j + cnt - 1) in the low lanes.
template <class R, int Rk, int Rows, class BVec>
inline void edge_tile_vec(int64_t cols, int64_t k, const R *a, BVec bvec, R *c, int64_t ldc,
                          bool ov) {
  using EV = EdgeVec<R>;
  using V = typename EV::V;
  for (int64_t j = 0; j < cols; j += EV::L) {
    const int cnt = cols - j < EV::L ? int(cols - j) : EV::L;
    V acc[Rows];
    for (int i = 0; i < Rows; ++i)
      acc[i] = ov ? EV::zero() : EV::gather(cnt, [&](int u) { return c[i + (j + u) * ldc]; });
    for (int64_t t = 0; t < k; ++t) {
      const V bv = bvec(t, j, cnt);
      for (int i = 0; i < Rows; ++i) acc[i] = EV::madd(acc[i], EV::bcast(a[Rk * t + i]), bv);
    }
    for (int i = 0; i < Rows; ++i) EV::scatter(acc[i], cnt, c + i + j * ldc, ldc);
  }
}

template <class R, int Rk, class BVec>
inline void edge_rows_vec(int64_t rows, int64_t cols, int64_t k, const R *a, BVec bvec, R *c,
                          int64_t ldc, bool ov) {
  switch (rows) {
    case 1: edge_tile_vec<R, Rk, 1>(cols, k, a, bvec, c, ldc, ov); break;
    case 2: edge_tile_vec<R, Rk, 2>(cols, k, a, bvec, c, ldc, ov); break;
    default: edge_tile_vec<R, Rk, 3>(cols, k, a, bvec, c, ldc, ov); break;
  }
}

template <class R, int Rk>
void real_edge(const char *transb, int64_t m, int64_t n, int64_t k, const R *a, const R *b,
               int64_t ldb, bool ov, R *c, int64_t ldc, int32_t form) {
  using EV = EdgeVec<R>;
  if (m < 1 || n < 1 || m > 3) return;
  if (form == 2) {
    // Panel widths are 8, 4 or 2: a vector never reaches past its panel row
    // except for the two-wide single panels, which take a half load.
    for_real_b_panels<R>(n, k, b, ldb, [&](int w, int64_t live, const R *bp, int64_t c0) {
      edge_rows_vec<R, Rk>(
          m, live, k, a,
          [&](int64_t t, int64_t j, int) { return EV::load_low(bp + w * t + j, w - int(j)); },
          c + c0 * ldc, ldc, ov);
    });
  } else if (letter_is(*transb, 'N')) {
    edge_rows_vec<R, Rk>(
        m, n, k, a,
        [&](int64_t t, int64_t j, int cnt) {
          return EV::gather(cnt, [&](int u) { return b[t + (j + u) * ldb]; });
        },
        c, ldc, ov);
  } else {
    edge_rows_vec<R, Rk>(
        m, n, k, a,
        [&](int64_t t, int64_t j, int cnt) {
          const R *row = b + j + t * ldb;
          return cnt == EV::L ? EV::loadu(row) : EV::gather(cnt, [&](int u) { return row[u]; });
        },
        c, ldc, ov);
  }
}

template <class R, int Rk>
[[maybe_unused]] void real_edge_generic(const char *transb, int64_t m, int64_t n, int64_t k, const R *a, const R *b,
               int64_t ldb, bool ov, R *c, int64_t ldc, int32_t form) {
  if (m < 1 || n < 1 || m > 3) return;
  if (form == 2) {
    for_real_b_panels<R>(n, k, b, ldb, [&](int w, int64_t live, const R *bp, int64_t c0) {
      tile_generic<R, Rk>(m, live, k, a, [&](int64_t t, int64_t j) { return bp[w * t + j]; },
                          c + c0 * ldc, ldc, ov);
    });
  } else if (letter_is(*transb, 'N')) {
    tile_generic<R, Rk>(m, n, k, a, [&](int64_t t, int64_t j) { return b[t + j * ldb]; }, c, ldc, ov);
  } else {
    tile_generic<R, Rk>(m, n, k, a, [&](int64_t t, int64_t j) { return b[j + t * ldb]; }, c, ldc, ov);
  }
}

template <class E, int Rk>
void cplx_edge(int64_t m, int64_t n, int64_t k, const E *a, const E *b, int64_t ldb, bool ov,
               E *c, int64_t ldc, int32_t form) {
  if (n < 1 || m != 1 || form != 2) return;
  for_cplx_b_panels<E>(n, b, ldb, [&](int w, const E *bp, int64_t c0) {
    tile_generic<E, Rk>(1, w, k, a, [&](int64_t t, int64_t j) { return bp[w * t + j]; },
                        c + c0 * ldc, ldc, ov);
  });
}

}  // namespace

extern "C" {

// ---- Compute wrappers ------------------------------------------------------------------
void nuo_blas_dgemm_kernel_drv(const char *transa, const char *transb, const nuo_int *pm,
                               const nuo_int *pn, const nuo_int *pk, const void *alpha,
                               const void *A, const nuo_int *lda, const void *B,
                               const nuo_int *ldb, const void *beta, void *C,
                               const nuo_int *ldc, void *work, int32_t form) {
  const int64_t m = *pm, mm = m - (m % 2);
  const bool ov = *static_cast<const double *>(beta) == 0;
  const double *a = static_cast<const double *>(A);
  const double *b = static_cast<const double *>(B);
  double *c = static_cast<double *>(C);
  const bool staged_edge = edge_in_staging(mm, *pk, work, form);
  const int64_t staged_rem = staged_edge ? m - mm : 0;
  const double *ae = a + (mm / 2) * *lda;
  if (mm != 0) {
    const bool al = aligned16(c) && (*ldc % 2 == 0);
    const int64_t n = *pn, k = *pk;
    if (ov)
      al ? d_main<true, true>(transb, mm, n, k, a, *lda, b, *ldb, c, *ldc, work, form, staged_rem, ae)
         : d_main<true, false>(transb, mm, n, k, a, *lda, b, *ldb, c, *ldc, work, form, staged_rem, ae);
    else
      al ? d_main<false, true>(transb, mm, n, k, a, *lda, b, *ldb, c, *ldc, work, form, staged_rem, ae)
         : d_main<false, false>(transb, mm, n, k, a, *lda, b, *ldb, c, *ldc, work, form, staged_rem, ae);
  }
  if (m != mm && !staged_edge) {
    const nuo_int rem = m - mm;
    nuo_blas_dgemm_edge_kernel(transa, transb, &rem, pn, pk, alpha, ae, lda, B,
                               ldb, beta, c + mm, ldc, form);
  }
}

// The second code variant runs the same kernels.
void nuo_blas_dgemm_kernel_drv2(const char *transa, const char *transb, const nuo_int *pm,
                                const nuo_int *pn, const nuo_int *pk, const void *alpha,
                                const void *A, const nuo_int *lda, const void *B,
                                const nuo_int *ldb, const void *beta, void *C,
                                const nuo_int *ldc, void *work, int32_t form) {
  nuo_blas_dgemm_kernel_drv(transa, transb, pm, pn, pk, alpha, A, lda, B, ldb, beta, C, ldc,
                            work, form);
}

void nuo_blas_sgemm_kernel_drv(const char *transa, const char *transb, const nuo_int *pm,
                               const nuo_int *pn, const nuo_int *pk, const void *alpha,
                               const void *A, const nuo_int *lda, const void *B,
                               const nuo_int *ldb, const void *beta, void *C,
                               const nuo_int *ldc, void *work, int32_t form) {
  const int64_t m = *pm, mm = m - (m % 4);
  const bool ov = *static_cast<const float *>(beta) == 0;
  const float *a = static_cast<const float *>(A);
  const float *b = static_cast<const float *>(B);
  float *c = static_cast<float *>(C);
  const bool staged_edge = edge_in_staging(mm, *pk, work, form);
  const int64_t staged_rem = staged_edge ? m - mm : 0;
  const float *ae = a + (mm / 4) * *lda;
  if (mm != 0) {
    const bool al = aligned16(c) && (*ldc % 4 == 0);
    const int64_t n = *pn, k = *pk;
    if (ov)
      al ? s_main<true, true>(transb, mm, n, k, a, *lda, b, *ldb, c, *ldc, work, form, staged_rem, ae)
         : s_main<true, false>(transb, mm, n, k, a, *lda, b, *ldb, c, *ldc, work, form, staged_rem, ae);
    else
      al ? s_main<false, true>(transb, mm, n, k, a, *lda, b, *ldb, c, *ldc, work, form, staged_rem, ae)
         : s_main<false, false>(transb, mm, n, k, a, *lda, b, *ldb, c, *ldc, work, form, staged_rem, ae);
  }
  if (m != mm && !staged_edge) {
    const nuo_int rem = m - mm;
    nuo_blas_sgemm_edge_kernel(transa, transb, &rem, pn, pk, alpha, ae, lda, B,
                               ldb, beta, c + mm, ldc, form);
  }
}

void nuo_blas_zgemm_kernel_drv(const char *, const char *, const nuo_int *pm, const nuo_int *pn,
                               const nuo_int *pk, const void *, const void *A, const nuo_int *lda,
                               const void *B, const nuo_int *ldb, const void *beta, void *C,
                               const nuo_int *ldc, void *, int32_t form) {
  // Packed B only: the complex inner drivers never pass a plain B.
  if (form != 2 || *pm < 1) return;
  const Z bt = *static_cast<const Z *>(beta);
  const bool ov = is_zero(bt);
  const double *a = static_cast<const double *>(A);
  const double *b = static_cast<const double *>(B);
  double *c = static_cast<double *>(C);
  if (aligned16(c))
    z_main<true>(*pm, *pn, *pk, a, *lda, b, *ldb, ov, c, *ldc);
  else
    z_main<false>(*pm, *pn, *pk, a, *lda, b, *ldb, ov, c, *ldc);
}

void nuo_blas_cgemm_kernel_drv(const char *transa, const char *transb, const nuo_int *pm,
                               const nuo_int *pn, const nuo_int *pk, const void *alpha,
                               const void *A, const nuo_int *lda, const void *B,
                               const nuo_int *ldb, const void *beta, void *C,
                               const nuo_int *ldc, void *work, int32_t form) {
  if (form != 2) return;
  const int64_t m = *pm, mm = m - (m % 2);
  const C8 bt = *static_cast<const C8 *>(beta);
  const bool ov = is_zero(bt);
  const float *a = static_cast<const float *>(A);
  const float *b = static_cast<const float *>(B);
  float *c = static_cast<float *>(C);
  if (mm != 0) {
    if (aligned16(c) && *ldc % 2 == 0)
      c_main<true>(mm, *pn, *pk, a, *lda, b, *ldb, ov, c, *ldc);
    else
      c_main<false>(mm, *pn, *pk, a, *lda, b, *ldb, ov, c, *ldc);
  }
  if (m != mm) {
    const nuo_int rem = m - mm;
    nuo_blas_cgemm_edge_kernel(transa, transb, &rem, pn, pk, alpha, a + 2 * (mm / 2) * *lda, lda,
                               B, ldb, beta, c + 2 * mm, ldc, form);
  }
}

// ---- Edge kernels --------------------------------------------------------------------------
void nuo_blas_dgemm_edge_kernel(const char *, const char *transb, const nuo_int *m,
                                const nuo_int *n, const nuo_int *k, const void *, const void *A,
                                const nuo_int *, const void *B, const nuo_int *ldb,
                                const void *beta, void *C, const nuo_int *ldc, int32_t form) {
  if (*m != 1) return;
  real_edge<double, 2>(transb, *m, *n, *k, static_cast<const double *>(A),
                       static_cast<const double *>(B), *ldb,
                       *static_cast<const double *>(beta) == 0, static_cast<double *>(C), *ldc,
                       form);
}

void nuo_blas_sgemm_edge_kernel(const char *, const char *transb, const nuo_int *m,
                                const nuo_int *n, const nuo_int *k, const void *, const void *A,
                                const nuo_int *, const void *B, const nuo_int *ldb,
                                const void *beta, void *C, const nuo_int *ldc, int32_t form) {
  real_edge<float, 4>(transb, *m, *n, *k, static_cast<const float *>(A),
                      static_cast<const float *>(B), *ldb, *static_cast<const float *>(beta) == 0,
                      static_cast<float *>(C), *ldc, form);
}

void nuo_blas_cgemm_edge_kernel(const char *, const char *, const nuo_int *m, const nuo_int *n,
                                const nuo_int *k, const void *, const void *A, const nuo_int *,
                                const void *B, const nuo_int *ldb, const void *beta, void *C,
                                const nuo_int *ldc, int32_t form) {
  cplx_edge<C8, 2>(*m, *n, *k, static_cast<const C8 *>(A), static_cast<const C8 *>(B), *ldb,
                   is_zero(*static_cast<const C8 *>(beta)), static_cast<C8 *>(C), *ldc, form);
}

void nuo_blas_zgemm_edge_row(const char *, const char *, const nuo_int *m, const nuo_int *n,
                             const nuo_int *k, const void *, const void *A, const nuo_int *,
                             const void *B, const nuo_int *ldb, const void *beta, void *C,
                             const nuo_int *ldc, int32_t form) {
  cplx_edge<Z, 1>(*m, *n, *k, static_cast<const Z *>(A), static_cast<const Z *>(B), *ldb,
                  is_zero(*static_cast<const Z *>(beta)), static_cast<Z *>(C), *ldc, form);
}

}  // extern "C"
