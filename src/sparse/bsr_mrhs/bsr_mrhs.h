// Conventions of the multi-column BSR product kernels (single complex, double,
// single), shared by the sources of src/sparse/bsr_mrhs/. Internal header.
//
// Each kernel adds alpha times a product of part of a square BSR matrix A with
// a dense X of nrhs columns into Y, over a range of block rows:
//   - block row i (from 0) holds the blocks at positions
//     row_begin[i] - row_begin[0] ... row_end[i] - row_begin[0] - 1, counted
//     from the pointers `values` and `block_col` (already advanced to the
//     range); block k has block column c = block_col[k] - index_base and
//     occupies values[k*lb*lb ...], element (t, u) at t*lb + u (by rows);
//   - X and Y by rows: element (r, j) at x[r*ldx + j], y[r*ldy + j]; with
//     nrhs = 1 (the vector path) x[r], y[r], ldx and ldy not read;
//   - a range r0 ... of a larger matrix is handed over with the arrays, x and
//     y advanced and index_base raised by r0, so block columns and triangle
//     tests keep the numbering of the whole matrix (a raised index_base may
//     make c negative: such a block addresses rows before x and y, which the
//     caller advanced);
//   - options are matched by exact value; every other value selects the
//     alternative the kernel names;
//   - Y is only added to (never scaled or cleared); alpha is never tested;
//     block_rows < 1 returns at once, block_size or nrhs < 1 writes nothing;
//   - every product and sum is rounded on its own (no fused multiply-add);
//     the complex product is (ar*br - ai*bi, ar*bi + ai*br); conjugation
//     flips the sign of the imaginary part.
// The sums that regroup additions are member policies by element type:
//   column sums (start w):   c  stretches: head of 8k (two running values,
//                               even/odd, the first starting at w), a middle
//                               of even length (the same), one last term;
//                            d  eight running values from 8 terms on,
//                               joined ((0+2)+(4+6))+((1+3)+(5+7)), tail one
//                               by one; s the same joined
//                               ((0+4)+(2+6))+((1+5)+(3+7));
//   row sums (start 0):      c  two running values from 4 terms on;
//                            d  four running values from 8 on,
//                               (0+2)+(1+3); s eight, joined as its columns.
// The triangular kernel's dot sums are the column sums of its member.
#pragma once

#include <cstdint>
#include <type_traits>

#include "sparse/common/sparse_common.h"

namespace nuo::sparse::bsrm {

using nuo::sparse::cf;

template <class E>
inline constexpr bool is_cx = std::is_same_v<E, cf>;

template <class E>
inline E zero() {
  if constexpr (is_cx<E>) {
    return cf{0.0f, 0.0f};
  } else {
    return E(0);
  }
}

template <class E>
inline E cj(E a) {
  if constexpr (is_cx<E>) {
    return sconj(a);
  } else {
    return a;
  }
}

template <class E, bool C>
inline E cj_if(E a) {
  if constexpr (C) {
    return cj(a);
  } else {
    return a;
  }
}

// The frame of one call.
template <class E>
struct frame {
  int64_t nb, nrhs, lb;
  E alpha;
  const E *val;
  const int64_t *bcol, *rb, *re;
  const E *x;
  int64_t ldx;
  E *y;
  int64_t ldy;
  int64_t base;
  int64_t begin(int64_t i) const { return rb[i] - rb[0]; }
  int64_t end(int64_t i) const { return re[i] - rb[0]; }
  int64_t col(int64_t k) const { return bcol[k] - base; }
  const E *block(int64_t k) const { return val + k * lb * lb; }
  // Row r of X and Y (element j at [j]).
  const E *xr(int64_t r) const { return x + r * ldx; }
  E *yr(int64_t r) const { return y + r * ldy; }
};

template <class E>
inline frame<E> make_frame(const int64_t *block_rows, const int64_t *nrhs, const int64_t *block_size, const E *alpha,
                           const E *values, const int64_t *block_col, const int64_t *row_begin,
                           const int64_t *row_end, const E *x, const int64_t *ldx, E *y, const int64_t *ldy,
                           const int64_t *index_base) {
  const int64_t n = *nrhs;
  return frame<E>{*block_rows, n,    *block_size, *alpha, values, block_col, row_begin, row_end,
                  x,           n == 1 ? 1 : *ldx, y, n == 1 ? 1 : *ldy, *index_base};
}

// 128-bit operations of one element type: load and store of W elements, a
// factor prepared once, its product with a vector, addition and subtraction.
// Each lane's arithmetic is the element's own (one rounded product, one
// rounded sum), so the vector width changes no result.
template <class E>
struct lanes;
template <>
struct lanes<double> {
  using V = __m128d;
  using F = __m128d;
  static constexpr int64_t W = 2;
  static V load(const double *p) { return _mm_loadu_pd(p); }
  static void store(double *p, V v) { _mm_storeu_pd(p, v); }
  static F factor(double f) { return _mm_set1_pd(f); }
  static V times(F f, V x) { return _mm_mul_pd(f, x); }
  template <bool Sub>
  static V acc(V a, V b) { return Sub ? _mm_sub_pd(a, b) : _mm_add_pd(a, b); }
};
template <>
struct lanes<float> {
  using V = __m128;
  using F = __m128;
  static constexpr int64_t W = 4;
  static V load(const float *p) { return _mm_loadu_ps(p); }
  static void store(float *p, V v) { _mm_storeu_ps(p, v); }
  static F factor(float f) { return _mm_set1_ps(f); }
  static V times(F f, V x) { return _mm_mul_ps(f, x); }
  template <bool Sub>
  static V acc(V a, V b) { return Sub ? _mm_sub_ps(a, b) : _mm_add_ps(a, b); }
};
template <>
struct lanes<cf> {
  using V = __m128;
  using F = split;
  static constexpr int64_t W = 2;
  static V load(const cf *p) { return ld2(p); }
  static void store(cf *p, V v) { st2(p, v); }
  static F factor(cf f) { return split(f); }
  static V times(const F &f, V x) { return mul(f, x); }
  template <bool Sub>
  static V acc(V a, V b) { return Sub ? _mm_sub_ps(a, b) : _mm_add_ps(a, b); }
};

// Y(r, :) += f * X(s, :) (Sub: -=) over nrhs columns: every element takes one
// rounded product and one rounded sum, so the vector widths (four vectors a
// step, then vectors, then single elements) change no result.
template <class E, bool Sub = false>
inline void axpy_row(int64_t n, E f, const E *xs, E *yr) {
  using L = lanes<E>;
  using V = typename L::V;
  constexpr int64_t W = L::W;
  const auto fv = L::factor(f);
  int64_t j = 0;
  for (; j + 4 * W <= n; j += 4 * W) {
    const V p0 = L::times(fv, L::load(xs + j)), p1 = L::times(fv, L::load(xs + j + W));
    const V p2 = L::times(fv, L::load(xs + j + 2 * W)), p3 = L::times(fv, L::load(xs + j + 3 * W));
    L::store(yr + j, L::template acc<Sub>(L::load(yr + j), p0));
    L::store(yr + j + W, L::template acc<Sub>(L::load(yr + j + W), p1));
    L::store(yr + j + 2 * W, L::template acc<Sub>(L::load(yr + j + 2 * W), p2));
    L::store(yr + j + 3 * W, L::template acc<Sub>(L::load(yr + j + 3 * W), p3));
  }
  for (; j + W <= n; j += W) L::store(yr + j, L::template acc<Sub>(L::load(yr + j), L::times(fv, L::load(xs + j))));
  for (; j < n; ++j) yr[j] = Sub ? yr[j] - f * xs[j] : yr[j] + f * xs[j];
}

// Y(r, :) += f[0]*X0(:) + f[1]*X1(:) + ... + f[m-1]*X(m-1)(:) (Sub: -=), the
// rows Xu at x0 + u*ldx, added to each element one after the other in u
// order: the bits of m calls of axpy_row, with the row of Y kept in
// registers across the m terms (four vectors a step, then two, then one,
// then single elements).
template <class E, bool Sub = false>
inline void row_update(int64_t n, int64_t m, const E *f, const E *x0, int64_t ldx, E *yr) {
  using L = lanes<E>;
  using V = typename L::V;
  constexpr int64_t W = L::W;
  auto op = [](V a, V b) { return L::template acc<Sub>(a, b); };
  int64_t j = 0;
  for (; j + 4 * W <= n; j += 4 * W) {
    V y0 = L::load(yr + j), y1 = L::load(yr + j + W), y2 = L::load(yr + j + 2 * W), y3 = L::load(yr + j + 3 * W);
    for (int64_t u = 0; u < m; ++u) {
      const auto fv = L::factor(f[u]);
      const E *xu = x0 + u * ldx + j;
      y0 = op(y0, L::times(fv, L::load(xu)));
      y1 = op(y1, L::times(fv, L::load(xu + W)));
      y2 = op(y2, L::times(fv, L::load(xu + 2 * W)));
      y3 = op(y3, L::times(fv, L::load(xu + 3 * W)));
    }
    L::store(yr + j, y0);
    L::store(yr + j + W, y1);
    L::store(yr + j + 2 * W, y2);
    L::store(yr + j + 3 * W, y3);
  }
  for (; j + 2 * W <= n; j += 2 * W) {
    V y0 = L::load(yr + j), y1 = L::load(yr + j + W);
    for (int64_t u = 0; u < m; ++u) {
      const auto fv = L::factor(f[u]);
      const E *xu = x0 + u * ldx + j;
      y0 = op(y0, L::times(fv, L::load(xu)));
      y1 = op(y1, L::times(fv, L::load(xu + W)));
    }
    L::store(yr + j, y0);
    L::store(yr + j + W, y1);
  }
  for (; j + W <= n; j += W) {
    V y0 = L::load(yr + j);
    for (int64_t u = 0; u < m; ++u) y0 = op(y0, L::times(L::factor(f[u]), L::load(x0 + u * ldx + j)));
    L::store(yr + j, y0);
  }
  for (; j < n; ++j) {
    E v = yr[j];
    for (int64_t u = 0; u < m; ++u) v = Sub ? v - f[u] * x0[u * ldx + j] : v + f[u] * x0[u * ldx + j];
    yr[j] = v;
  }
}

// A whole block applied on the general path: for each target row a (in
// order), Y(ya + a) +/-= sum over b (in order) of fac(a, b) * X(xb + b), the
// factors formed in runs of up to 16 (the order of the additions per element
// is b ascending whatever the runs).
template <class E, bool Sub = false, class Fac>
inline void block_update(const frame<E> &F, int64_t ya, int64_t xb, Fac fac) {
  const int64_t lb = F.lb;
  E f[16];
  for (int64_t a = 0; a < lb; ++a)
    for (int64_t b0 = 0; b0 < lb; b0 += 16) {
      const int64_t m = lb - b0 < 16 ? lb - b0 : 16;
      for (int64_t b = 0; b < m; ++b) f[b] = fac(a, b0 + b);
      row_update<E, Sub>(F.nrhs, m, f, F.xr(xb + b0), F.ldx, F.yr(ya + a));
    }
}

// Column sum: w plus (Sub: minus) the terms p(0) ... p(n-1) in the member's
// grouping.
template <class E, bool Sub, class P>
inline E col_sum(E w, int64_t n, P p) {
  auto acc = [](E s, E t) {
    if constexpr (Sub) {
      return s - t;
    } else {
      return s + t;
    }
  };
  int64_t q = 0;
  if constexpr (is_cx<E>) {
    const int64_t G = n / 8 * 8;
    if (G > 0) {
      E e = w, o = zero<E>();
      for (; q < G; q += 2) {
        e = acc(e, p(q));
        o = acc(o, p(q + 1));
      }
      w = e + o;
    }
    const int64_t H = (n - G) / 2 * 2;
    if (H > 0) {
      E e = w, o = zero<E>();
      for (; q < G + H; q += 2) {
        e = acc(e, p(q));
        o = acc(o, p(q + 1));
      }
      w = e + o;
    }
  } else {
    const int64_t h = n / 8 * 8;
    if (h > 0) {
      E s[8] = {w, zero<E>(), zero<E>(), zero<E>(), zero<E>(), zero<E>(), zero<E>(), zero<E>()};
      for (; q < h; q += 8)
        for (int l = 0; l < 8; ++l) s[l] = acc(s[l], p(q + l));
      if constexpr (std::is_same_v<E, double>) {
        w = ((s[0] + s[2]) + (s[4] + s[6])) + ((s[1] + s[3]) + (s[5] + s[7]));
      } else {
        w = ((s[0] + s[4]) + (s[2] + s[6])) + ((s[1] + s[5]) + (s[3] + s[7]));
      }
    }
  }
  for (; q < n; ++q) w = acc(w, p(q));
  return w;
}

// Row sum of q(0) ... q(n-1), starting from 0, in the member's grouping.
template <class E, class Q>
inline E row_sum(int64_t n, Q qf) {
  E r = zero<E>();
  int64_t m = 0;
  if constexpr (is_cx<E>) {
    const int64_t h = n >= 4 ? n / 4 * 4 : 0;
    if (h > 0) {
      E t0 = zero<E>(), t1 = zero<E>();
      for (; m < h; m += 2) {
        t0 = t0 + qf(m);
        t1 = t1 + qf(m + 1);
      }
      r = t0 + t1;
    }
  } else if constexpr (std::is_same_v<E, double>) {
    const int64_t h = n >= 8 ? n / 8 * 8 : 0;
    if (h > 0) {
      E t[4] = {0, 0, 0, 0};
      for (; m < h; m += 4)
        for (int l = 0; l < 4; ++l) t[l] = t[l] + qf(m + l);
      r = (t[0] + t[2]) + (t[1] + t[3]);
    }
  } else {
    const int64_t h = n >= 8 ? n / 8 * 8 : 0;
    if (h > 0) {
      E t[8] = {0, 0, 0, 0, 0, 0, 0, 0};
      for (; m < h; m += 8)
        for (int l = 0; l < 8; ++l) t[l] = t[l] + qf(m + l);
      r = ((t[0] + t[4]) + (t[2] + t[6])) + ((t[1] + t[5]) + (t[3] + t[7]));
    }
  }
  for (; m < n; ++m) r = r + qf(m);
  return r;
}

// ---- the kernels (one template per kind) ---------------------------------------------

template <class E>
void diag_kernel(int64_t diag, const frame<E> &F);
template <class E>
void gen_kernel(int64_t op, const frame<E> &F);
template <class E>
void skew_kernel(int64_t lower, const frame<E> &F);
template <class E, bool Herm>
void symherm_kernel(int64_t op, int64_t lower, int64_t diag, const frame<E> &F);
template <class E>
void tri_kernel(int64_t no_trans, int64_t lower, int64_t diag, const frame<E> &F);

}  // namespace nuo::sparse::bsrm

// Export helpers: the fourteen- and sixteen-argument forms.
#define NUO_BSRM_ARGS13(E)                                                                                    \
  const nuo_int *block_rows, const nuo_int *nrhs, const nuo_int *block_size, const E *alpha, const E *values, \
      const nuo_int *block_col, const nuo_int *row_begin, const nuo_int *row_end, const E *x, const nuo_int *ldx, \
      E *y, const nuo_int *ldy, const nuo_int *index_base
#define NUO_BSRM_FRAME(IE)                                                                                        \
  nuo::sparse::bsrm::make_frame<IE>(block_rows, nrhs, block_size, reinterpret_cast<const IE *>(alpha),            \
                                    reinterpret_cast<const IE *>(values), block_col, row_begin, row_end,          \
                                    reinterpret_cast<const IE *>(x), ldx, reinterpret_cast<IE *>(y), ldy, index_base)
