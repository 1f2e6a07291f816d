// Multi-dimensional direct kernel and strided gather, one template over the
// data group. The kernel walks the outputs with dimension 0 fastest and takes
// dimension 1 in blocks of four: the rows common to the four overlap boxes are
// summed with every x element read once for four products; the rows below and
// above them, and single outputs, go through the group's inner sum.
#pragma once

#include <smmintrin.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "conv/direct/groups.h"

namespace nuo::cc {

// Offset of index 0 in every dimension under the negative-stride rule.
inline int64_t base_offset(int32_t dims, const int32_t *shape, const int32_t *stride) {
  int64_t b = 0;
  for (int32_t k = 0; k < dims; ++k)
    if (stride[k] < 0) b += int64_t(shape[k] - 1) * -int64_t(stride[k]);
  return b;
}

// Calls f(xoff, yoff) once per slab (one choice of the indices of dimensions
// 2 and up within [lo, hi]); the offsets start at x0, y0 for the lower corner.
template <class F>
inline void walk_slabs(int32_t dims, const int32_t *lo, const int32_t *hi, const int32_t *xst,
                       const int32_t *yst, int64_t x0, int64_t y0, F &&f) {
  int32_t i[7];
  for (int32_t k = 2; k < dims; ++k) i[k] = lo[k];
  int64_t xo = x0, yo = y0;
  for (;;) {
    f(xo, yo);
    int32_t k = 2;
    for (; k < dims; ++k) {
      if (i[k] < hi[k]) {
        ++i[k];
        xo += xst[k];
        yo += yst[k];
        break;
      }
      xo -= int64_t(xst[k]) * (hi[k] - lo[k]);
      yo -= int64_t(yst[k]) * (hi[k] - lo[k]);
      i[k] = lo[k];
    }
    if (k >= dims) return;
  }
}

// Lanes of the vector road of the common rows: outputs j0 .. j0 + W - 1 of a
// block are summed side by side, each lane doing exactly the additions of its
// own output in the same order, so the results are those of the scalar road.
// The vector register of a W-lane block (2: double, 4: single). Spelled as
// specialisations rather than a conditional type so that the vector types are
// never template arguments (which would drop their alignment attributes).
template <int W>
struct vec_reg {
  using type = __m128;
};
template <>
struct vec_reg<2> {
  using type = __m128d;
};

template <class G>
constexpr int vec_lanes() {
  if constexpr (std::is_same_v<G, group_d>) return 2;
  if constexpr (std::is_same_v<G, group_s>) return 4;
  return 0;
}

// acc[m] += x[i] * y_m[i + lane] over one row of n elements, m = 0..3.
inline void common_row_vec(const double *xr, const double *const *yr, int32_t n, __m128d *acc) {
  for (int32_t i = 0; i < n; ++i) {
    const __m128d xv = _mm_set1_pd(xr[i]);
    acc[0] = _mm_add_pd(acc[0], _mm_mul_pd(xv, _mm_loadu_pd(yr[0] + i)));
    acc[1] = _mm_add_pd(acc[1], _mm_mul_pd(xv, _mm_loadu_pd(yr[1] + i)));
    acc[2] = _mm_add_pd(acc[2], _mm_mul_pd(xv, _mm_loadu_pd(yr[2] + i)));
    acc[3] = _mm_add_pd(acc[3], _mm_mul_pd(xv, _mm_loadu_pd(yr[3] + i)));
  }
}
inline void common_row_vec(const float *xr, const float *const *yr, int32_t n, __m128 *acc) {
  for (int32_t i = 0; i < n; ++i) {
    const __m128 xv = _mm_set1_ps(xr[i]);
    acc[0] = _mm_add_ps(acc[0], _mm_mul_ps(xv, _mm_loadu_ps(yr[0] + i)));
    acc[1] = _mm_add_ps(acc[1], _mm_mul_ps(xv, _mm_loadu_ps(yr[1] + i)));
    acc[2] = _mm_add_ps(acc[2], _mm_mul_ps(xv, _mm_loadu_ps(yr[2] + i)));
    acc[3] = _mm_add_ps(acc[3], _mm_mul_ps(xv, _mm_loadu_ps(yr[3] + i)));
  }
}

template <class G>
int32_t direct_kernel(int32_t dims, const typename G::E *x, const int32_t *xshape, const int32_t *xstride,
                      const typename G::E *y, const int32_t *yshape, const int32_t *ystride,
                      typename G::E *z, const int32_t *zshape, const int32_t *zstride, const int32_t *start,
                      const int32_t *dec) {
  using A = typename G::A;
  using E = typename G::E;
  if (dims < 2 || dims > 7) return NUO_CC_BAD_DIMS;
  const int64_t xb = base_offset(dims, xshape, xstride);
  const int64_t yb = base_offset(dims, yshape, ystride);
  const int64_t zb = base_offset(dims, zshape, zstride);
  int32_t j[7] = {};
  int32_t p[7] = {}, lo[7] = {}, hi[7] = {};
  const bool unit = xstride[0] == 1 && ystride[0] == 1;
  const int64_t xs0 = xstride[0], ys0 = ystride[0], xs1 = xstride[1], ys1 = ystride[1];

  // Bounds of every dimension but 1 and the slab-corner offsets (dims 0, 2+).
  auto bounds = [&](int64_t &x0, int64_t &y0) {
    x0 = xb;
    y0 = yb;
    for (int32_t k = 0; k < dims; ++k) {
      p[k] = start[k] + dec[k] * j[k];
      lo[k] = std::max(0, -p[k]);
      hi[k] = std::min(yshape[k] - 1 - p[k], xshape[k] - 1);
      if (k == 1) continue;
      x0 += int64_t(xstride[k]) * lo[k];
      y0 += int64_t(ystride[k]) * (int64_t(lo[k]) + p[k]);
    }
  };
  auto zoff = [&]() {
    int64_t o = zb;
    for (int32_t k = 0; k < dims; ++k) o += int64_t(zstride[k]) * j[k];
    return o;
  };
  // Inner sum over rows r0..r1 of dimension 1 for position p1, slab by slab.
  auto edge = [&](A &s, int64_t x0, int64_t y0, int32_t r0, int32_t r1, int32_t p1) {
    const nuo_cc_dot_extent e{hi[0] - lo[0], r1 - r0};
    walk_slabs(dims, lo, hi, xstride, ystride, x0, y0, [&](int64_t xo, int64_t yo) {
      s += G::dot(x + xo + xs1 * r0, xstride, y + yo + ys1 * (int64_t(r0) + p1), ystride, &e);
    });
  };

  // Vector road: unit strides in dimension 0 and decimation 1 there, so the
  // W outputs read W neighbouring y elements.
  const bool vec_ok = unit && dec[0] == 1;
  // The W outputs from j0 share their dimension-0 bounds (then all bounds).
  auto block_lanes = [&](int W) {
    const int32_t pl = p[0] + (W - 1);
    return std::max(0, -pl) == lo[0] && std::min(yshape[0] - 1 - pl, xshape[0] - 1) == hi[0];
  };
  auto block_vec = [&](int64_t x0, int64_t y0) {
    if constexpr (vec_lanes<G>() > 0) {
      constexpr int W = vec_lanes<G>();
      using V = typename vec_reg<W>::type;
      int32_t p1[4], lo1[4], hi1[4];
      int32_t L = 0, H = 0;
      for (int m = 0; m < 4; ++m) {
        p1[m] = p[1] + m * dec[1];
        lo1[m] = std::max(0, -p1[m]);
        hi1[m] = std::min(yshape[1] - 1 - p1[m], xshape[1] - 1);
        L = m == 0 ? lo1[m] : std::max(L, lo1[m]);
        H = m == 0 ? hi1[m] : std::min(H, hi1[m]);
      }
      alignas(16) A s[4][W] = {};
      if (L <= H) {
        V acc[4];
        for (int m = 0; m < 4; ++m) acc[m] = V{};
        const int32_t n0 = hi[0] - lo[0] + 1;
        walk_slabs(dims, lo, hi, xstride, ystride, x0, y0, [&](int64_t xo, int64_t yo) {
          for (int32_t r = L; r <= H; ++r) {
            const E *yr[4];
            for (int m = 0; m < 4; ++m) yr[m] = y + yo + ys1 * (int64_t(r) + p1[m]);
            common_row_vec(x + xo + xs1 * r, yr, n0, acc);
          }
        });
        for (int m = 0; m < 4; ++m) {
          if constexpr (W == 2) _mm_store_pd(s[m], acc[m]);
          else _mm_store_ps(s[m], acc[m]);
        }
        for (int l = 0; l < W; ++l)
          for (int m = 0; m < 4; ++m) {
            if (lo1[m] < L) edge(s[m][l], x0, y0 + l * ys0, lo1[m], L - 1, p1[m]);
            if (hi1[m] > H) edge(s[m][l], x0, y0 + l * ys0, H + 1, hi1[m], p1[m]);
          }
      } else {
        for (int l = 0; l < W; ++l)
          for (int m = 0; m < 4; ++m) edge(s[m][l], x0, y0 + l * ys0, lo1[m], hi1[m], p1[m]);
      }
      const int64_t zo = zoff();
      for (int l = 0; l < W; ++l)
        for (int m = 0; m < 4; ++m) G::store(z[zo + int64_t(l) * zstride[0] + int64_t(m) * zstride[1]], s[m][l]);
    }
  };

  for (;;) {
    int32_t j1 = 0;
    for (; j1 + 3 < zshape[1]; j1 += 4) {
      for (int32_t j0 = 0; j0 < zshape[0]; ++j0) {
        j[0] = j0;
        j[1] = j1;
        int64_t x0, y0;
        bounds(x0, y0);
        if constexpr (vec_lanes<G>() > 0) {
          constexpr int W = vec_lanes<G>();
          if (vec_ok && j0 + W <= zshape[0] && block_lanes(W)) {
            block_vec(x0, y0);
            j0 += W - 1;
            continue;
          }
        }
        int32_t p1[4], lo1[4], hi1[4];
        int32_t L = 0, H = 0;
        for (int m = 0; m < 4; ++m) {
          p1[m] = p[1] + m * dec[1];
          lo1[m] = std::max(0, -p1[m]);
          hi1[m] = std::min(yshape[1] - 1 - p1[m], xshape[1] - 1);
          L = m == 0 ? lo1[m] : std::max(L, lo1[m]);
          H = m == 0 ? hi1[m] : std::min(H, hi1[m]);
        }
        A s[4] = {G::zero(), G::zero(), G::zero(), G::zero()};
        if (L <= H) {
          const int32_t n0 = hi[0] - lo[0] + 1;
          walk_slabs(dims, lo, hi, xstride, ystride, x0, y0, [&](int64_t xo, int64_t yo) {
            for (int32_t r = L; r <= H; ++r) {
              const E *xr = x + xo + xs1 * r;
              const E *y0r = y + yo + ys1 * (int64_t(r) + p1[0]);
              const E *y1r = y + yo + ys1 * (int64_t(r) + p1[1]);
              const E *y2r = y + yo + ys1 * (int64_t(r) + p1[2]);
              const E *y3r = y + yo + ys1 * (int64_t(r) + p1[3]);
              if (unit) {
                for (int32_t i = 0; i < n0; ++i) {
                  const E xv = xr[i];
                  s[0] += G::prod(xv, y0r[i]);
                  s[1] += G::prod(xv, y1r[i]);
                  s[2] += G::prod(xv, y2r[i]);
                  s[3] += G::prod(xv, y3r[i]);
                }
              } else {
                for (int32_t i = 0; i < n0; ++i) {
                  const E xv = xr[i * xs0];
                  const int64_t yi = i * ys0;
                  s[0] += G::prod(xv, y0r[yi]);
                  s[1] += G::prod(xv, y1r[yi]);
                  s[2] += G::prod(xv, y2r[yi]);
                  s[3] += G::prod(xv, y3r[yi]);
                }
              }
            }
          });
          for (int m = 0; m < 4; ++m) {
            if (lo1[m] < L) edge(s[m], x0, y0, lo1[m], L - 1, p1[m]);
            if (hi1[m] > H) edge(s[m], x0, y0, H + 1, hi1[m], p1[m]);
          }
        } else {
          for (int m = 0; m < 4; ++m) edge(s[m], x0, y0, lo1[m], hi1[m], p1[m]);
        }
        const int64_t zo = zoff();
        for (int m = 0; m < 4; ++m) G::store(z[zo + int64_t(m) * zstride[1]], s[m]);
      }
    }
    for (; j1 < zshape[1]; ++j1) {
      for (int32_t j0 = 0; j0 < zshape[0]; ++j0) {
        j[0] = j0;
        j[1] = j1;
        int64_t x0, y0;
        bounds(x0, y0);
        A s = G::zero();
        edge(s, x0, y0, lo[1], hi[1], p[1]);
        G::store(z[zoff()], s);
      }
    }
    // Odometer over dimensions 2 and up.
    int32_t k = 2;
    for (; k < dims; ++k) {
      if (++j[k] < zshape[k]) break;
      j[k] = 0;
    }
    if (k >= dims) return NUO_CC_OK;
  }
}

// Fixed loop nest of R dimensions (outermost R-1), innermost unrolled by four.
template <int R, class E>
inline void pack_nest(E *dst, int64_t &d, int64_t step, const E *src, int64_t pos, const int32_t *shape,
                      const int32_t *stride) {
  if constexpr (R == 1) {
    const int32_t n = shape[0];
    const int64_t s = stride[0];
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
      const E e0 = src[pos], e1 = src[pos + s], e2 = src[pos + 2 * s], e3 = src[pos + 3 * s];
      dst[d] = e0;
      dst[d + step] = e1;
      dst[d + 2 * step] = e2;
      dst[d + 3 * step] = e3;
      d += 4 * step;
      pos += 4 * s;
    }
    for (; i < n; ++i, pos += s, d += step) dst[d] = src[pos];
  } else {
    for (int32_t i = 0; i < shape[R - 1]; ++i, pos += stride[R - 1])
      pack_nest<R - 1>(dst, d, step, src, pos, shape, stride);
  }
}

template <class E>
void nuo_cc_direct_pack(E *dst, const E *src, int32_t dims, const int32_t *shape, const int32_t *stride,
                        int32_t reverse) {
  if (dims < 1 || dims > 7) return;
  int64_t P = 1;
  for (int32_t k = 0; k < dims; ++k) {
    if (shape[k] < 1) return;
    P *= shape[k];
  }
  const int64_t b = base_offset(dims, shape, stride);
  int64_t d = reverse ? P - 1 : 0;
  const int64_t step = reverse ? -1 : 1;
  switch (dims) {
    case 1: pack_nest<1>(dst, d, step, src, b, shape, stride); break;
    case 2: pack_nest<2>(dst, d, step, src, b, shape, stride); break;
    case 3: pack_nest<3>(dst, d, step, src, b, shape, stride); break;
    case 4: pack_nest<4>(dst, d, step, src, b, shape, stride); break;
    case 5: pack_nest<5>(dst, d, step, src, b, shape, stride); break;
    case 6: pack_nest<6>(dst, d, step, src, b, shape, stride); break;
    default: pack_nest<7>(dst, d, step, src, b, shape, stride); break;
  }
}

}  // namespace nuo::cc
