// Single left-side solve kernels op(A)*X = B for one diagonal block (alpha
// never read). Columns go in groups of four, then one at a time; rows are
// solved two per step in the kernel's order, an odd row left over last.
//
// Column-update kernels (nu from the bottom, nl from the top): a pair step
// divides the first row, removes it from the second, divides that, then
// updates every row beyond the pair as (b - b_p*a_ip) - b_q*a_iq, four rows
// per step then one by one (nu with a unit diagonal subtracts the two terms
// the other way round in its four-row steps). The one-column path is the
// plain substitution, eight rows per step.
//
// Inner-product kernels (tu from the top, tl from the bottom): each row of a
// pair is its element minus a sum over the rows solved before the pair, in
// four-lane (Q0 starts at the element, term k into Q((k - k0) mod 4),
// (Q0 + Q2) + (Q1 + Q3)) or eight-lane (((P0+P4)+(P2+P6)) + ((P1+P5)+(P3+P7)))
// partial sums or one by one, then the pair's cross term and the divisions.
#include "blas/level3/trmm/trmm_simd.h"
#include "blas/level3/trsm/trsm.h"

namespace {

using nuo::trmm::Simd;
using nuo::trmm::v4f;
using S4 = Simd<float>;

inline float lanes4(v4f q) { return (q[0] + q[2]) + (q[1] + q[3]); }

enum class Sum { Four, Eight, Seq };

// t - sum_{k<s} x[k]*y[k] by the given grouping.
inline float sub_sum(Sum g, float t, nuo_int s, const float *x, const float *y) {
  nuo_int k = 0;
  if (g == Sum::Four && s >= 4) {
    v4f q = {t, 0.0f, 0.0f, 0.0f};
    for (; k + 4 <= s; k += 4) q = q - S4::load(x + k) * S4::load(y + k);
    t = lanes4(q);
  } else if (g == Sum::Eight && s >= 8) {
    v4f lo = {t, 0.0f, 0.0f, 0.0f}, hi = {0.0f, 0.0f, 0.0f, 0.0f};
    for (; k + 8 <= s; k += 8) {
      lo = lo - S4::load(x + k) * S4::load(y + k);
      hi = hi - S4::load(x + k + 4) * S4::load(y + k + 4);
    }
    t = lanes4(lo + hi);
  }
  for (; k < s; ++k) t = t - x[k] * y[k];
  return t;
}

struct Args {
  bool unit;
  nuo_int m, n, lda, ldb;
  const float *a;
  float *b;
  float A(nuo_int i, nuo_int j) const { return a[i + j * lda]; }
  const float *Acol(nuo_int i, nuo_int j) const { return a + i + j * lda; }
  float *Bp(nuo_int i, nuo_int j) const { return b + i + j * ldb; }
};

// Rows [r0, r0+h) of four columns: (b - bp*ap) - bq*aq, or with the two
// terms swapped in the four-row steps when `swap4`.
inline void pair_update(const Args &g, nuo_int r0, nuo_int h, nuo_int c, nuo_int p, nuo_int q,
                        const float bp[4], const float bq[4], bool swap4) {
  const float *ap = g.Acol(r0, p), *aq = g.Acol(r0, q);
  nuo_int i = 0;
  for (; i + 4 <= h; i += 4) {
    const v4f vp = S4::load(ap + i), vq = S4::load(aq + i);
    for (int u = 0; u < 4; ++u) {
      float *y = g.Bp(r0 + i, c + u);
      const v4f tp = S4::splat(bp[u]) * vp, tq = S4::splat(bq[u]) * vq;
      S4::store(y, swap4 ? (S4::load(y) - tq) - tp : (S4::load(y) - tp) - tq);
    }
  }
  for (; i < h; ++i)
    for (int u = 0; u < 4; ++u) {
      float *y = g.Bp(r0 + i, c + u);
      *y = (*y - bp[u] * ap[i]) - bq[u] * aq[i];
    }
}

// One column: b[i] -= bk*x[i] over h rows, eight per step.
inline void col_update(nuo_int h, float bk, const float *x, float *y) {
  const v4f v = S4::splat(bk);
  nuo_int i = 0;
  for (; i + 8 <= h; i += 8) {
    S4::store(y + i, S4::load(y + i) - v * S4::load(x + i));
    S4::store(y + i + 4, S4::load(y + i + 4) - v * S4::load(x + i + 4));
  }
  for (; i < h; ++i) y[i] = y[i] - bk * x[i];
}

// Column-update kernels. Upper: pairs (k, k-1) from the bottom, rows beyond
// 0..k-2, row 0 left over; lower: pairs (j, j+1) from the top, rows beyond
// j+2..m-1, row m-1 left over.
template <bool Upper>
void left_update(const Args &g) {
  const nuo_int m = g.m, n = g.n;
  nuo_int c = 0;
  for (; c + 4 <= n; c += 4) {
    nuo_int steps = m / 2;
    for (nuo_int s = 0; s < steps; ++s) {
      const nuo_int p = Upper ? m - 1 - 2 * s : 2 * s, q = Upper ? p - 1 : p + 1;
      float bp[4], bq[4];
      for (int u = 0; u < 4; ++u) {
        float xp = *g.Bp(p, c + u);
        if (!g.unit) xp = xp / g.A(p, p);
        float xq = *g.Bp(q, c + u) - xp * g.A(q, p);
        if (!g.unit) xq = xq / g.A(q, q);
        *g.Bp(p, c + u) = xp;
        *g.Bp(q, c + u) = xq;
        bp[u] = xp;
        bq[u] = xq;
      }
      if (Upper)
        pair_update(g, 0, p - 1, c, p, q, bp, bq, g.unit);
      else
        pair_update(g, p + 2, m - p - 2, c, p, q, bp, bq, false);
    }
    if (m % 2 == 1 && !g.unit) {
      const nuo_int r = Upper ? 0 : m - 1;
      for (int u = 0; u < 4; ++u) *g.Bp(r, c + u) = *g.Bp(r, c + u) / g.A(r, r);
    }
  }
  for (; c < n; ++c) {
    float *bc = g.Bp(0, c);
    for (nuo_int s = 0; s < m; ++s) {
      const nuo_int k = Upper ? m - 1 - s : s;
      if (!g.unit) bc[k] = bc[k] / g.A(k, k);
      if (Upper)
        col_update(k, bc[k], g.Acol(0, k), bc);
      else
        col_update(m - k - 1, bc[k], g.Acol(k + 1, k), bc + k + 1);
    }
  }
}

// Inner-product kernels. Upper (A^T lower): pairs (i, i+1) from the top,
// solved rows R = 0..i-1, row m-1 left over; lower (A^T upper): pairs
// (i, i-1) from the bottom, R = i+1..m-1, row 0 left over.
template <bool Upper>
void left_inner(const Args &g) {
  const nuo_int m = g.m, n = g.n;
  auto solve_col = [&](nuo_int c, bool group) {
    float *bc = g.Bp(0, c);
    const nuo_int steps = m / 2;
    for (nuo_int s = 0; s < steps; ++s) {
      const nuo_int p = Upper ? 2 * s : m - 1 - 2 * s, q = Upper ? p + 1 : p - 1;
      const nuo_int r0 = Upper ? 0 : p + 1, cnt = Upper ? p : m - 1 - p;
      const float sp = sub_sum(Sum::Four, bc[p], cnt, g.Acol(r0, p), bc + r0);
      const float sq = sub_sum(Sum::Four, bc[q], cnt, g.Acol(r0, q), bc + r0);
      float xp = g.unit ? sp : sp / g.A(p, p);
      float xq = sq - xp * g.A(p, q);
      if (!g.unit) xq = xq / g.A(q, q);
      bc[p] = xp;
      bc[q] = xq;
    }
    if (m % 2 == 1) {
      const nuo_int r = Upper ? m - 1 : 0, r0 = Upper ? 0 : 1;
      Sum rule = Sum::Four;
      if (!group) rule = (Upper || !g.unit) ? Sum::Eight : Sum::Seq;
      float t = sub_sum(rule, bc[r], m - 1, g.Acol(r0, r), bc + r0);
      if (!g.unit) t = t / g.A(r, r);
      bc[r] = t;
    }
  };
  nuo_int c = 0;
  for (; c + 4 <= n; c += 4)
    for (int u = 0; u < 4; ++u) solve_col(c + u, true);
  for (; c < n; ++c) solve_col(c, false);
}

template <void (*K)(const Args &)>
void run(const char *diag, const nuo_int *m, const nuo_int *n, const float *a,
         const nuo_int *lda, float *b, const nuo_int *ldb) {
  if (*m < 1 || *n < 1) return;
  const Args g{*diag == 'U' || *diag == 'u', *m, *n, *lda, *ldb, a, b};
  K(g);
}

}  // namespace

#define NUO_STRSM_LEFT_KERNEL(name, body)                                                   \
  extern "C" void name(const char *diag, const nuo_int *m, const nuo_int *n, const float *, \
                       const float *a, const nuo_int *lda, float *b, const nuo_int *ldb) {  \
    run<body>(diag, m, n, a, lda, b, ldb);                                                  \
  }
NUO_STRSM_LEFT_KERNEL(nuo_blas_strsm_left_nu, left_update<true>)
NUO_STRSM_LEFT_KERNEL(nuo_blas_strsm_left_nl, left_update<false>)
NUO_STRSM_LEFT_KERNEL(nuo_blas_strsm_left_tu, left_inner<true>)
NUO_STRSM_LEFT_KERNEL(nuo_blas_strsm_left_tl, left_inner<false>)
