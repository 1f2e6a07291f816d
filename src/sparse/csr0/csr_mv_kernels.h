// The single-complex CSR matrix-vector kernels of both index bases, each
// shape written once as a template; csr0/csr_mv_entries.cpp and
// csr1/csr_mv_entries.cpp export the thin instances their lists name.
// Internal header: tests instantiate other thresholds and blockings here.
//
// Conventions (sparse/common/sparse_common.h): rows found relative to
// pntrb[0]; column indices counted from Base (the column of position p is
// indx[p] - Base, from 0); x and y contiguous, element j (from 1) at j - 1.
// Every product is the single-precision complex product; Cj/Md/Mm/G/H/Dg say
// where a stored value is conjugated (sign flip of its imaginary part).
//
// Shapes:
//   gather       rows first..last: a row value s(r), then y(r) := beta*y(r) +
//                alpha*s(r) (alpha*s(r) when beta is zero, y(r) not read);
//                writes nothing else. Row values: the general row sums
//                (row_sum8: even and odd positions apart in blocks of eight
//                and then in pairs, each stage folded; row_sum2: even and odd
//                positions apart over all pairs, folded once, then the odd
//                last), or one running sum in storage order over the entries
//                of a triangle (triangular kernels, unit ones starting at x(r)).
//   scatter      y := beta*y over m elements, then for every row of the range
//                t = alpha*x(r) and y(c) += v*t entry by entry; the unroll
//                depth follows the average row length (thresholds C1, C2)
//                and never changes the order.
//   full_row     y := beta*y over m; per row D = row_sum8 over all entries,
//                y(r) += alpha*D; then a pass that mirrors the entries inside
//                the triangle (y(c) +/-= Mm(v)*(alpha*x(r))) and sums the
//                others as S += x(c)*(alpha*Md(v)); y(r) -= S (then +
//                alpha*x(r) with a unit diagonal). Entries outside the
//                triangle are added and taken back, so they cancel only up
//                to rounding, and a NaN there reaches y(r).
//   blocked      y := beta*y over m; per row W = -row_sum8, the entries
//                inside the triangle mirrored, those beyond it summed into W,
//                diagonal entries left in; y(r) -= alpha*W. Rows walked in
//                blocks of BlockRows (invisible in the results). The same
//                cancellation caveat as full_row.
//   mirror       y := beta*y over m; per row t = alpha*x(r), s = 0 (x(r)
//                with a unit diagonal); entries inside the triangle: y(j) +=
//                t*G(v), then s += H(v)*x(j); diagonal entries (non-unit):
//                s += Dg(v)*x(r); others skipped unread; y(r) += alpha*s.
//                Relative: x and y addressed from row first (element j at
//                j - first), the pre-scale over m elements from the pointer
//                passed -- the caller passes vectors and m that fit.
//   whole        y := beta*y over k, then every row of the matrix: non-unit
//                triangular y(j) += op(v)*(alpha*x(i)); unit triangular
//                y(j) += x(i)*(alpha*op(v)) and after the row y(i) +=
//                alpha*x(i); diagonal y(i) += x(i)*(alpha*op(v)); the
//                identity through the level-1 axpy.
#pragma once

#include <cstdint>

#include "blas/level1/level1.h"
#include "sparse/common/sparse_common.h"

namespace nuo::sparse::csr {

enum class Tri { lower, upper };

// Strictly inside the triangle: column c below (lower) or above (upper) row i.
template <Tri T>
inline bool strict(int64_t c, int64_t i) {
  return T == Tri::lower ? c < i : c > i;
}

inline __m128 lo_only(__m128 v) { return _mm_castpd_ps(_mm_move_sd(_mm_setzero_pd(), _mm_castps_pd(v))); }
// lo + hi, in the low half.
inline __m128 fold(__m128 v) { return _mm_add_ps(v, _mm_movehl_ps(v, v)); }

// Products x(col(p)) * op(val[p]) of positions p and p + 1, one per half.
template <int Base, bool Cj>
inline __m128 pair_product(const cf *val, const int64_t *indx, int64_t p, const cf *x) {
  const __m128 xv = _mm_loadh_pi(ld1(x + (indx[p] - Base)), reinterpret_cast<const __m64 *>(x + (indx[p + 1] - Base)));
  return mul(xv, vconj_if<Cj>(ld2(val + p)));
}
template <int Base, bool Cj>
inline __m128 one_product(const cf *val, const int64_t *indx, int64_t p, const cf *x) {
  return mul(ld1(x + (indx[p] - Base)), vconj_if<Cj>(ld1(val + p)));
}

// Row sum over positions [b, e): even and odd positions apart within blocks
// of eight (folded after the blocks), then within pairs starting from that
// sum (folded again), then the odd last product.
template <int Base, bool Cj>
inline __m128 row_sum8(const cf *val, const int64_t *indx, int64_t b, int64_t e, const cf *x) {
  const int64_t n = e - b, nb = n & ~int64_t(7);
  __m128 s = _mm_setzero_ps();
  int64_t p = b;
  if (n >= 8) {
    __m128 acc = _mm_setzero_ps();
    for (; p < b + nb; p += 8) {
      acc = _mm_add_ps(acc, pair_product<Base, Cj>(val, indx, p, x));
      acc = _mm_add_ps(acc, pair_product<Base, Cj>(val, indx, p + 2, x));
      acc = _mm_add_ps(acc, pair_product<Base, Cj>(val, indx, p + 4, x));
      acc = _mm_add_ps(acc, pair_product<Base, Cj>(val, indx, p + 6, x));
    }
    s = lo_only(fold(acc));
  }
  if (n - nb >= 2) {
    __m128 acc = s;
    for (; p + 1 < e; p += 2) acc = _mm_add_ps(acc, pair_product<Base, Cj>(val, indx, p, x));
    s = lo_only(fold(acc));
  }
  if ((n - nb) & 1) s = _mm_add_ps(s, one_product<Base, Cj>(val, indx, e - 1, x));
  return s;
}

// Row sum over positions [b, e): even and odd positions apart over all pairs,
// folded once, then the odd last product.
template <int Base, bool Cj>
inline __m128 row_sum2(const cf *val, const int64_t *indx, int64_t b, int64_t e, const cf *x) {
  __m128 acc = _mm_setzero_ps();
  int64_t p = b;
  for (; p + 1 < e; p += 2) acc = _mm_add_ps(acc, pair_product<Base, Cj>(val, indx, p, x));
  __m128 s = lo_only(fold(acc));
  if (p < e) s = _mm_add_ps(s, one_product<Base, Cj>(val, indx, p, x));
  return s;
}

// ---- row values of the gather kernels ----------------------------------------------

template <int Base, bool Cj, bool Sum8>
struct general_row {
  static __m128 value(const cf *val, const int64_t *indx, int64_t b, int64_t e, const cf *x, int64_t) {
    if constexpr (Sum8) {
      return row_sum8<Base, Cj>(val, indx, b, e, x);
    } else {
      return row_sum2<Base, Cj>(val, indx, b, e, x);
    }
  }
};

// One running sum in storage order over the entries of the triangle (the
// diagonal included unless Unit), starting at x(i) for a unit diagonal; four
// entries a step, each with its own test.
template <int Base, Tri T, bool Unit, bool Cj>
struct triangle_row {
  static __m128 value(const cf *val, const int64_t *indx, int64_t b, int64_t e, const cf *x, int64_t i) {
    __m128 f = Unit ? ld1(x + i) : _mm_setzero_ps();
    auto step = [&](int64_t p) {
      const int64_t c = indx[p] - Base;
      if (strict<T>(c, i) || (!Unit && c == i)) f = _mm_add_ps(f, mul(ld1(x + c), vconj_if<Cj>(ld1(val + p))));
    };
    int64_t p = b;
    for (; p + 4 <= e; p += 4) {
      step(p);
      step(p + 1);
      step(p + 2);
      step(p + 3);
    }
    for (; p < e; ++p) step(p);
    return f;
  }
};

// ---- shapes ---------------------------------------------------------------------------

template <class Row>
void gather(const int64_t *first, const int64_t *last, const void *, const int64_t *, const cf *alpha,
            const cf *val, const int64_t *indx, const int64_t *pntrb, const int64_t *pntre, const cf *x, cf *y,
            const cf *beta) {
  const int64_t f = *first, l = *last;
  if (l < f) return;
  const bool bz = beta_is_zero(*beta);
  const split a(*alpha), bt(*beta);
  const csr_rows rows(pntrb, pntre);
  for (int64_t r = f; r <= l; ++r) {
    const int64_t i = r - 1;
    const __m128 s = Row::value(val, indx, rows.begin(i), rows.end(i), x, i);
    __m128 out = mul(a, s);
    if (!bz) out = _mm_add_ps(mul(bt, ld1(y + i)), out);
    st1(y + i, out);
  }
}

// Scatter of rows first..last into y at their columns (transposed products).
template <int Base, bool Cj, int C1x2 = 6, int C2x2 = 16>
void scatter(const int64_t *first, const int64_t *last, const void *, const int64_t *m, const cf *alpha,
             const cf *val, const int64_t *indx, const int64_t *pntrb, const int64_t *pntre, const cf *x, cf *y,
             const cf *beta) {
  prescale(*m, *beta, y);
  const int64_t f = *first, l = *last;
  if (l < f) return;
  // Average row length of the range, in double; C1 = C1x2/2, C2 = C2x2/2.
  const double avg = static_cast<double>(pntre[l - 1] - pntrb[f - 1]) / static_cast<double>(l - f + 1);
  const int depth = avg < C1x2 / 2.0 ? 1 : (avg < C2x2 / 2.0 ? 2 : 4);
  const split a(*alpha);
  const csr_rows rows(pntrb, pntre);
  auto upd = [&](int64_t p, __m128 t) {
    cf *yc = y + (indx[p] - Base);
    st1(yc, _mm_add_ps(ld1(yc), mul(vconj_if<Cj>(ld1(val + p)), t)));
  };
  for (int64_t r = f; r <= l; ++r) {
    const int64_t i = r - 1, b = rows.begin(i), e = rows.end(i);
    const __m128 t = mul(a, ld1(x + i));
    int64_t p = b;
    if (depth == 4) {
      for (; p + 4 <= e; p += 4) {
        upd(p, t);
        upd(p + 1, t);
        upd(p + 2, t);
        upd(p + 3, t);
      }
    } else if (depth == 2) {
      for (; p + 2 <= e; p += 2) {
        upd(p, t);
        upd(p + 1, t);
      }
    }
    for (; p < e; ++p) upd(p, t);
  }
}

template <int Base, Tri T, bool Md, bool Mm, bool Minus, bool Unit>
void full_row(const int64_t *first, const int64_t *last, const void *, const int64_t *m, const cf *alpha,
              const cf *val, const int64_t *indx, const int64_t *pntrb, const int64_t *pntre, const cf *x, cf *y,
              const cf *beta) {
  prescale(*m, *beta, y);
  const int64_t f = *first, l = *last;
  if (l < f) return;
  const split a(*alpha);
  const csr_rows rows(pntrb, pntre);
  for (int64_t r = f; r <= l; ++r) {
    const int64_t i = r - 1, b = rows.begin(i), e = rows.end(i);
    const __m128 d = row_sum8<Base, Md>(val, indx, b, e, x);
    __m128 yi = _mm_add_ps(ld1(y + i), mul(a, d));
    st1(y + i, yi);
    const __m128 ax = mul(a, ld1(x + i));
    __m128 s = _mm_setzero_ps();
    for (int64_t p = b; p < e; ++p) {
      const int64_t c = indx[p] - Base;
      const __m128 v = ld1(val + p);
      if (strict<T>(c, i)) {
        const __m128 q = mul(vconj_if<Mm>(v), ax);
        st1(y + c, Minus ? _mm_sub_ps(ld1(y + c), q) : _mm_add_ps(ld1(y + c), q));
      } else {
        s = _mm_add_ps(s, mul(ld1(x + c), mul(a, vconj_if<Md>(v))));
      }
    }
    yi = _mm_sub_ps(yi, s);
    if constexpr (Unit) yi = _mm_add_ps(yi, ax);
    st1(y + i, yi);
  }
}

template <int Base, Tri T, bool Md, bool Mm, int64_t BlockRows = 20000>
void blocked(const int64_t *first, const int64_t *last, const void *, const int64_t *m, const cf *alpha,
             const cf *val, const int64_t *indx, const int64_t *pntrb, const int64_t *pntre, const cf *x, cf *y,
             const cf *beta) {
  prescale(*m, *beta, y);
  const int64_t f = *first, l = *last;
  if (l < f) return;
  const split a(*alpha);
  const csr_rows rows(pntrb, pntre);
  auto row = [&](int64_t i) {
    const int64_t b = rows.begin(i), e = rows.end(i);
    __m128 w = vneg(row_sum8<Base, Md>(val, indx, b, e, x));
    const __m128 ax = mul(a, ld1(x + i));
    for (int64_t p = b; p < e; ++p) {
      const int64_t c = indx[p] - Base;
      const __m128 v = ld1(val + p);
      if (strict<T>(c, i)) {
        st1(y + c, _mm_add_ps(ld1(y + c), mul(vconj_if<Mm>(v), ax)));
      } else if (c != i) {
        w = _mm_add_ps(w, mul(ld1(x + c), vconj_if<Md>(v)));
      }
    }
    st1(y + i, _mm_sub_ps(ld1(y + i), mul(a, w)));
  };
  // nb blocks of BlockRows rows, the last one running to `last`.
  const int64_t nrows = l - f + 1;
  const int64_t nb = nrows / (nrows < BlockRows ? nrows : BlockRows);
  for (int64_t k = 0; k < nb; ++k) {
    const int64_t r0 = f + BlockRows * k, r1 = k + 1 < nb ? r0 + BlockRows - 1 : l;
    for (int64_t r = r0; r <= r1; ++r) row(r - 1);
  }
}

template <int Base, Tri T, bool G, bool H, bool Dg, bool Unit, bool Relative>
void mirror(const int64_t *first, const int64_t *last, const void *, const int64_t *m, const cf *alpha,
            const cf *val, const int64_t *indx, const int64_t *pntrb, const int64_t *pntre, const cf *x, cf *y,
            const cf *beta) {
  prescale(*m, *beta, y);
  const int64_t f = *first, l = *last;
  if (l < f) return;
  const int64_t off = Relative ? f : 1;  // element of row or column j (from 1) at j - off
  const split a(*alpha);
  const csr_rows rows(pntrb, pntre);
  for (int64_t r = f; r <= l; ++r) {
    const __m128 xr = ld1(x + (r - off));
    const __m128 t = mul(a, xr);
    __m128 s = Unit ? xr : _mm_setzero_ps();
    for (int64_t p = rows.begin(r - 1), e = rows.end(r - 1); p < e; ++p) {
      const int64_t j = indx[p] - Base + 1;
      if (strict<T>(j, r)) {
        const __m128 v = ld1(val + p);
        cf *yj = y + (j - off);
        st1(yj, _mm_add_ps(ld1(yj), mul(t, vconj_if<G>(v))));
        s = _mm_add_ps(s, mul(vconj_if<H>(v), ld1(x + (j - off))));
      } else if (!Unit && j == r) {
        s = _mm_add_ps(s, mul(vconj_if<Dg>(ld1(val + p)), xr));
      }
    }
    cf *yr = y + (r - off);
    st1(yr, _mm_add_ps(ld1(yr), mul(a, s)));
  }
}

// ---- whole-matrix kernels -------------------------------------------------------------

enum class Whole { tri, diag, identity };

template <int Base, Whole K, Tri T, bool Unit, bool Cj>
void whole(const int64_t *m_p, const int64_t *k_p, const cf *alpha, const cf *val, const int64_t *indx,
           const int64_t *pntrb, const int64_t *pntre, const cf *x, cf *y, const cf *beta) {
  scale_run(y, *k_p, *beta);
  if constexpr (K == Whole::identity) {
    nuo_l1_caxpy(*m_p, *reinterpret_cast<const nuo_complex8 *>(alpha), reinterpret_cast<const nuo_complex8 *>(x), 1,
                 reinterpret_cast<nuo_complex8 *>(y), 1);
  } else {
    const int64_t m = *m_p;
    if (m < 1) return;
    const split a(*alpha);
    const csr_rows rows(pntrb, pntre);
    for (int64_t i = 0; i < m; ++i) {
      const __m128 xi = ld1(x + i);
      const __m128 t = mul(a, xi);
      for (int64_t p = rows.begin(i), e = rows.end(i); p < e; ++p) {
        const int64_t j = indx[p] - Base;
        if constexpr (K == Whole::diag) {
          if (j == i) st1(y + i, _mm_add_ps(ld1(y + i), mul(xi, mul(a, vconj_if<Cj>(ld1(val + p))))));
        } else if constexpr (Unit) {
          if (strict<T>(j, i)) st1(y + j, _mm_add_ps(ld1(y + j), mul(xi, mul(a, vconj_if<Cj>(ld1(val + p))))));
        } else {
          if (j == i || strict<T>(j, i)) st1(y + j, _mm_add_ps(ld1(y + j), mul(vconj_if<Cj>(ld1(val + p)), t)));
        }
      }
      if constexpr (K == Whole::tri && Unit) st1(y + i, _mm_add_ps(ld1(y + i), t));
    }
  }
}

}  // namespace nuo::sparse::csr
