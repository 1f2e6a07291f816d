// Single left block kernels B := op(A)*B for one diagonal block (alpha is
// applied by the entry and never read here).
//
// Columns go in groups of four, then one at a time. Rows of the triangle go
// in pairs (p, p+1), plus one single row when m is odd; a pair reads its
// eight (or two) old values before writing.
//  - Untransposed kernels (nu, nl), update form: the pair's old values,
//    broadcast, are added into the rows they feed, four rows per step in the
//    group part and eight in the single-column part. Every element receives
//    its terms one at a time in the order of the one-row-at-a-time loop
//    (nu: increasing k, nl: decreasing k), so both parts agree bitwise.
//  - Transposed kernels (tu, tl), dot form: each new value is its diagonal
//    term (the old value itself for a unit diagonal), plus the pair's cross
//    term, plus the dot product S over the feeding rows. S: with at least
//    four feeding rows (group part) or eight (single-column part) four-lane
//    accumulators take the first whole steps, lane j the rows at positions
//    j, j+4, ...; in the single-column part the two four-lane halves of each
//    eight-row step are added lane by lane; lanes combine as
//    (l0 + l2) + (l1 + l3); the remaining rows are added one at a time in
//    increasing row order. New value: (diag + cross) + S.
#include "blas/level3/trmm/trmm.h"
#include "blas/level3/trmm/trmm_simd.h"

namespace {

using nuo::trmm::Simd;
using nuo::trmm::v4f;
using S4 = Simd<float>;

inline float combine(v4f v) { return (v[0] + v[2]) + (v[1] + v[3]); }

// Dot product over `count` rows by the single-column rule (8-row steps).
inline float dot8(nuo_int count, const float *x, const float *y, bool *any) {
  nuo_int k = 0;
  float s = 0.0f;
  *any = count > 0;
  if (count >= 8) {
    v4f lo = S4::load(x) * S4::load(y), hi = S4::load(x + 4) * S4::load(y + 4);
    for (k = 8; k + 8 <= count; k += 8) {
      lo = lo + S4::load(x + k) * S4::load(y + k);
      hi = hi + S4::load(x + k + 4) * S4::load(y + k + 4);
    }
    s = combine(lo + hi);
  } else if (count > 0) {
    s = x[0] * y[0];
    k = 1;
  }
  for (; k < count; ++k) s = s + x[k] * y[k];
  return s;
}

// y[0..count) += b*x[0..count): eight rows per step, then single rows.
inline void update8(nuo_int count, float b, const float *x, float *y) {
  const v4f bb = S4::splat(b);
  nuo_int i = 0;
  for (; i + 8 <= count; i += 8) {
    S4::store(y + i, S4::load(y + i) + bb * S4::load(x + i));
    S4::store(y + i + 4, S4::load(y + i + 4) + bb * S4::load(x + i + 4));
  }
  for (; i < count; ++i) y[i] = y[i] + b * x[i];
}

// Rows y[0..count) of four columns += b0*x0 then += b1*x1 (four rows per
// step, then single rows); x1 may be null for a single source row.
inline void update4x4(nuo_int count, const float *x0, const float *x1, const float b0[4],
                      const float b1[4], float *y, nuo_int ldb) {
  nuo_int i = 0;
  for (; i + 4 <= count; i += 4) {
    const v4f a0 = S4::load(x0 + i);
    const v4f a1 = x1 ? S4::load(x1 + i) : v4f{};
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) {
      float *yq = y + q * ldb + i;
      v4f v = S4::load(yq) + S4::splat(b0[q]) * a0;
      if (x1) v = v + S4::splat(b1[q]) * a1;
      S4::store(yq, v);
    }
  }
  for (; i < count; ++i)
    for (int q = 0; q < 4; ++q) {
      float v = y[q * ldb + i] + b0[q] * x0[i];
      if (x1) v = v + b1[q] * x1[i];
      y[q * ldb + i] = v;
    }
}

// Two dot products (columns x0, x1 of A) against four columns of B over
// `count` rows by the group rule (4-row steps); s0/s1 hold the sums.
inline void dots4x4(nuo_int count, const float *x0, const float *x1, const float *y,
                    nuo_int ldb, float s0[4], float s1[4]) {
  nuo_int k = 0;
  if (count >= 4) {
    v4f a0 = S4::load(x0), a1 = S4::load(x1);
    v4f acc0[4], acc1[4];
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) {
      const v4f bv = S4::load(y + q * ldb);
      acc0[q] = a0 * bv;
      acc1[q] = a1 * bv;
    }
    for (k = 4; k + 4 <= count; k += 4) {
      a0 = S4::load(x0 + k);
      a1 = S4::load(x1 + k);
#pragma GCC unroll 4
      for (int q = 0; q < 4; ++q) {
        const v4f bv = S4::load(y + q * ldb + k);
        acc0[q] = acc0[q] + a0 * bv;
        acc1[q] = acc1[q] + a1 * bv;
      }
    }
    for (int q = 0; q < 4; ++q) {
      s0[q] = combine(acc0[q]);
      s1[q] = combine(acc1[q]);
    }
  } else if (count > 0) {
    for (int q = 0; q < 4; ++q) {
      s0[q] = x0[0] * y[q * ldb];
      s1[q] = x1[0] * y[q * ldb];
    }
    k = 1;
  }
  for (; k < count; ++k)
    for (int q = 0; q < 4; ++q) {
      s0[q] = s0[q] + x0[k] * y[q * ldb + k];
      s1[q] = s1[q] + x1[k] * y[q * ldb + k];
    }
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

void left_nu(const Args &g) {
  const nuo_int m = g.m, n = g.n;
  nuo_int c = 0;
  for (; c + 4 <= n; c += 4) {
    nuo_int p = 0;
    for (; p + 1 < m; p += 2) {
      float b0[4], b1[4];
      for (int q = 0; q < 4; ++q) {
        b0[q] = *g.Bp(p, c + q);
        b1[q] = *g.Bp(p + 1, c + q);
      }
      update4x4(p, g.Acol(0, p), g.Acol(0, p + 1), b0, b1, g.Bp(0, c), g.ldb);
      for (int q = 0; q < 4; ++q) {
        const float d0 = g.unit ? b0[q] : g.A(p, p) * b0[q];
        *g.Bp(p, c + q) = d0 + g.A(p, p + 1) * b1[q];
        if (!g.unit) *g.Bp(p + 1, c + q) = g.A(p + 1, p + 1) * b1[q];
      }
    }
    if (p < m) {
      float b0[4];
      for (int q = 0; q < 4; ++q) b0[q] = *g.Bp(p, c + q);
      update4x4(p, g.Acol(0, p), nullptr, b0, b0, g.Bp(0, c), g.ldb);
      if (!g.unit)
        for (int q = 0; q < 4; ++q) *g.Bp(p, c + q) = g.A(p, p) * b0[q];
    }
  }
  for (; c < n; ++c) {
    for (nuo_int k = g.unit ? 1 : 0; k < m; ++k) {
      const float bk = *g.Bp(k, c);
      update8(k, bk, g.Acol(0, k), g.Bp(0, c));
      if (!g.unit) *g.Bp(k, c) = g.A(k, k) * bk;
    }
  }
}

void left_nl(const Args &g) {
  const nuo_int m = g.m, n = g.n;
  nuo_int c = 0;
  for (; c + 4 <= n; c += 4) {
    nuo_int p = m - 2;
    for (; p >= 0; p -= 2) {
      float b0[4], b1[4];
      for (int q = 0; q < 4; ++q) {
        b0[q] = *g.Bp(p, c + q);
        b1[q] = *g.Bp(p + 1, c + q);
      }
      // Rows below: the term of row p+1 first, then of row p.
      update4x4(m - p - 2, g.Acol(p + 2, p + 1), g.Acol(p + 2, p), b1, b0, g.Bp(p + 2, c), g.ldb);
      for (int q = 0; q < 4; ++q) {
        const float d1 = g.unit ? b1[q] : g.A(p + 1, p + 1) * b1[q];
        *g.Bp(p + 1, c + q) = d1 + g.A(p + 1, p) * b0[q];
        if (!g.unit) *g.Bp(p, c + q) = g.A(p, p) * b0[q];
      }
    }
    if (p == -1) {  // m odd: row 0 last
      float b0[4];
      for (int q = 0; q < 4; ++q) b0[q] = *g.Bp(0, c + q);
      update4x4(m - 1, g.Acol(1, 0), nullptr, b0, b0, g.Bp(1, c), g.ldb);
      if (!g.unit)
        for (int q = 0; q < 4; ++q) *g.Bp(0, c + q) = g.A(0, 0) * b0[q];
    }
  }
  for (; c < n; ++c) {
    for (nuo_int k = g.unit ? m - 2 : m - 1; k >= 0; --k) {
      const float bk = *g.Bp(k, c);
      update8(m - k - 1, bk, g.Acol(k + 1, k), g.Bp(k + 1, c));
      if (!g.unit) *g.Bp(k, c) = g.A(k, k) * bk;
    }
  }
}

// Dot form, pairs bottom up; row p+1 takes the cross term A(p, p+1)*b(p).
void left_tu(const Args &g) {
  const nuo_int m = g.m, n = g.n;
  nuo_int c = 0;
  for (; c + 4 <= n; c += 4) {
    nuo_int p = m - 2;
    for (; p >= 0; p -= 2) {
      float b0[4], b1[4], s0[4], s1[4];
      for (int q = 0; q < 4; ++q) {
        b0[q] = *g.Bp(p, c + q);
        b1[q] = *g.Bp(p + 1, c + q);
      }
      dots4x4(p, g.Acol(0, p), g.Acol(0, p + 1), g.Bp(0, c), g.ldb, s0, s1);
      for (int q = 0; q < 4; ++q) {
        float v0 = g.unit ? b0[q] : g.A(p, p) * b0[q];
        float v1 = (g.unit ? b1[q] : g.A(p + 1, p + 1) * b1[q]) + g.A(p, p + 1) * b0[q];
        if (p > 0) {
          v0 = v0 + s0[q];
          v1 = v1 + s1[q];
        }
        *g.Bp(p, c + q) = v0;
        *g.Bp(p + 1, c + q) = v1;
      }
    }
    if (p == -1 && !g.unit)
      for (int q = 0; q < 4; ++q) *g.Bp(0, c + q) = g.A(0, 0) * *g.Bp(0, c + q);
  }
  for (; c < n; ++c) {
    nuo_int p = m - 2;
    for (; p >= 0; p -= 2) {
      const float b0 = *g.Bp(p, c), b1 = *g.Bp(p + 1, c);
      bool any;
      const float s0 = dot8(p, g.Acol(0, p), g.Bp(0, c), &any);
      const float s1 = dot8(p, g.Acol(0, p + 1), g.Bp(0, c), &any);
      float v0 = g.unit ? b0 : g.A(p, p) * b0;
      float v1 = (g.unit ? b1 : g.A(p + 1, p + 1) * b1) + g.A(p, p + 1) * b0;
      if (any) {
        v0 = v0 + s0;
        v1 = v1 + s1;
      }
      *g.Bp(p, c) = v0;
      *g.Bp(p + 1, c) = v1;
    }
    if (p == -1 && !g.unit) *g.Bp(0, c) = g.A(0, 0) * *g.Bp(0, c);
  }
}

// Dot form, pairs top down; row p takes the cross term A(p+1, p)*b(p+1).
void left_tl(const Args &g) {
  const nuo_int m = g.m, n = g.n;
  nuo_int c = 0;
  for (; c + 4 <= n; c += 4) {
    nuo_int p = 0;
    for (; p + 1 < m; p += 2) {
      float b0[4], b1[4], s0[4], s1[4];
      for (int q = 0; q < 4; ++q) {
        b0[q] = *g.Bp(p, c + q);
        b1[q] = *g.Bp(p + 1, c + q);
      }
      const nuo_int cnt = m - p - 2;
      dots4x4(cnt, g.Acol(p + 2, p), g.Acol(p + 2, p + 1), g.Bp(p + 2, c), g.ldb, s0, s1);
      for (int q = 0; q < 4; ++q) {
        float v0 = (g.unit ? b0[q] : g.A(p, p) * b0[q]) + g.A(p + 1, p) * b1[q];
        float v1 = g.unit ? b1[q] : g.A(p + 1, p + 1) * b1[q];
        if (cnt > 0) {
          v0 = v0 + s0[q];
          v1 = v1 + s1[q];
        }
        *g.Bp(p, c + q) = v0;
        *g.Bp(p + 1, c + q) = v1;
      }
    }
    if (p < m && !g.unit)
      for (int q = 0; q < 4; ++q) *g.Bp(p, c + q) = g.A(p, p) * *g.Bp(p, c + q);
  }
  for (; c < n; ++c) {
    nuo_int p = 0;
    for (; p + 1 < m; p += 2) {
      const float b0 = *g.Bp(p, c), b1 = *g.Bp(p + 1, c);
      const nuo_int cnt = m - p - 2;
      bool any;
      const float s0 = dot8(cnt, g.Acol(p + 2, p), g.Bp(p + 2, c), &any);
      const float s1 = dot8(cnt, g.Acol(p + 2, p + 1), g.Bp(p + 2, c), &any);
      float v0 = (g.unit ? b0 : g.A(p, p) * b0) + g.A(p + 1, p) * b1;
      float v1 = g.unit ? b1 : g.A(p + 1, p + 1) * b1;
      if (any) {
        v0 = v0 + s0;
        v1 = v1 + s1;
      }
      *g.Bp(p, c) = v0;
      *g.Bp(p + 1, c) = v1;
    }
    if (p < m && !g.unit) *g.Bp(p, c) = g.A(p, p) * *g.Bp(p, c);
  }
}

template <void (*K)(const Args &)>
void run(const char *diag, const nuo_int *m, const nuo_int *n, const float *a,
         const nuo_int *lda, float *b, const nuo_int *ldb) {
  if (*n < 1 || *m < 1) return;
  const Args g{*diag == 'U' || *diag == 'u', *m, *n, *lda, *ldb, a, b};
  K(g);
}

}  // namespace

#define NUO_STRMM_LEFT_KERNEL(name, body)                                                   \
  extern "C" void name(const char *diag, const nuo_int *m, const nuo_int *n, const float *, \
                       const float *a, const nuo_int *lda, float *b, const nuo_int *ldb) {  \
    run<body>(diag, m, n, a, lda, b, ldb);                                                  \
  }
NUO_STRMM_LEFT_KERNEL(nuo_blas_strmm_left_nu, left_nu)
NUO_STRMM_LEFT_KERNEL(nuo_blas_strmm_left_nl, left_nl)
NUO_STRMM_LEFT_KERNEL(nuo_blas_strmm_left_tu, left_tu)
NUO_STRMM_LEFT_KERNEL(nuo_blas_strmm_left_tl, left_tl)
