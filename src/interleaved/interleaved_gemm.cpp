// Interleaved multiply C := alpha*op(A)*op(B) + beta*C for every matrix of a
// batch. The ways a call takes:
//  1. The exported entry checks the three leading dimensions against the
//     stored extent of their operands (positions 9, 11, 14) and reports the
//     first bad one through xerbla, touching nothing.
//  2. Row-major calls become the column-major product of the transposes on
//     the same memory: m with n, A with B (arrays, leading dimensions and
//     operations) exchange.
//  3. Every pack of the array is processed, ceil(nm / L) of them: a partly
//     filled last pack is computed as well (its free lanes hold the identity
//     pattern of pack, and their results reach no matrix).
//  4. Per element: beta step (0 stores +0, 1 leaves C, otherwise beta*C),
//     then the k terms in the fixed order of the precision:
//     - real, L > 1, k >= 8: eight partial sums (sigma_0 starts from C), the
//       double combination ((s0+s2)+(s4+s6))+((s1+s3)+(s5+s7)), the single
//       one ((s0+s4)+(s2+s6))+((s1+s5)+(s3+s7)), then the k mod 8 tail;
//     - real, otherwise: C + t_0 + t_1 + ..., t_l = (alpha*x_l)*y_l;
//     - complex, L > 1: C := C + alpha*(x_l*y_l), one term at a time;
//     - complex, L = 1: four (single) or two (double) partial sums apart from
//       C, combined and completed by the tail, then added to C once.
//  The lanes are the vector dimension: one 128-bit vector holds the same
//  element of two (double) or four (single) matrices, so every lane follows
//  the scalar recipe exactly.
#include <type_traits>
#include <utility>

#include "common/export.h"
#include "interleaved/interleaved.h"
#include "interleaved/vec.h"
#include "service/service.h"

namespace {

using namespace nuo_interleaved;

struct Geometry {
  int64_t m, n, k;
  bool ta, tb, ca, cb;  // transposed, conjugated (complex only)
  int64_t lda, ldb, ldc;
  int64_t sa, sb, sc;  // pack strides in element positions
};

// ---- Real data ----------------------------------------------------------------

// Vector road for 1 <= k <= kRowMax: row i of alpha*op(A) is formed once per
// pack and lane group and serves every column j. Each term is still
// (alpha*a)*b rounded twice, so the bits are those of the element recipe.
constexpr int64_t kRowMax = 64;

// The k terms of one lane group added to s in the fixed order: eight partial
// sums (the first starting from s) over 8*floor(k/8) terms, their combination
// for the precision, then the tail one by one. `ta(l)` gives the vector
// alpha*A'(i, l) (formed per call or taken from a row formed in advance),
// multiplied here by B'(l, j) at b + l*bstep.
template <class V, class A>
[[gnu::always_inline]] inline V dot_terms(V s, A ta, const typename std::remove_reference_t<decltype(V{}[0])> *b,
                                          int64_t k, int64_t k8, int64_t bstep) {
  using R = std::remove_cv_t<std::remove_reference_t<decltype(V{}[0])>>;
  int64_t l = 0;
  if (k8 > 0) {
    const V z = vsplat<R>(R(0));
    V s0 = s, s1 = z, s2 = z, s3 = z, s4 = z, s5 = z, s6 = z, s7 = z;
    for (; l < k8; l += 8) {
      const R *bl = b + l * bstep;
      s0 = s0 + ta(l) * vload(bl);
      s1 = s1 + ta(l + 1) * vload(bl + bstep);
      s2 = s2 + ta(l + 2) * vload(bl + 2 * bstep);
      s3 = s3 + ta(l + 3) * vload(bl + 3 * bstep);
      s4 = s4 + ta(l + 4) * vload(bl + 4 * bstep);
      s5 = s5 + ta(l + 5) * vload(bl + 5 * bstep);
      s6 = s6 + ta(l + 6) * vload(bl + 6 * bstep);
      s7 = s7 + ta(l + 7) * vload(bl + 7 * bstep);
    }
    if constexpr (sizeof(R) == 8)
      s = ((s0 + s2) + (s4 + s6)) + ((s1 + s3) + (s5 + s7));
    else
      s = ((s0 + s4) + (s2 + s6)) + ((s1 + s5) + (s3 + s7));
  }
  for (; l < k; ++l) s = s + ta(l) * vload(b + l * bstep);
  return s;
}

template <class R, int L>
void vector_rows(const Geometry &g, R alpha, const R *A, const R *B, R beta, R *C, int64_t P) {
  using V = typename Vec<R>::v;
  constexpr int W = Vec<R>::W;
  // Locals, so that the stores to C do not force the geometry to be reloaded.
  const int64_t m = g.m, n = g.n, k = g.k, k8 = k >= 8 ? 8 * (k / 8) : 0;
  const int64_t lda = g.lda, ldb = g.ldb, ldc = g.ldc, sa = g.sa, sb = g.sb, sc = g.sc;
  const bool ta_ = g.ta, tb_ = g.tb;
  const int64_t astep = (ta_ ? 1 : lda) * L, bstep = (tb_ ? ldb : 1) * L;
  const int64_t arow = ta_ ? lda : 1, bcol = tb_ ? 1 : ldb;
  const V va = vsplat<R>(alpha), vb = vsplat<R>(beta);
  const int bmode = beta == R(0) ? 0 : beta == R(1) ? 1 : 2;
  V ta[kRowMax];
  for (int64_t p = 0; p < P; ++p)
    for (int64_t i = 0; i < m; ++i)
      for (int off = 0; off < L; off += W) {
        const R *a0 = A + (p * sa + i * arow) * L + off;
        for (int64_t l = 0; l < k; ++l) ta[l] = va * vload(a0 + l * astep);
        R *c = C + (p * sc + i) * L + off;
        const R *b0 = B + p * sb * L + off;
        for (int64_t j = 0; j < n; ++j, c += ldc * L, b0 += bcol * L) {
          V s;
          if (bmode == 0)
            s = vsplat<R>(R(0));
          else if (bmode == 1)
            s = vload(c);
          else
            s = vb * vload(c);
          vstore(c, dot_terms<V>(s, [&](int64_t l) { return ta[l]; }, b0, k, k8, bstep));
        }
      }
}

template <class R, int L>
void real_packs(const Geometry &g, R alpha, const R *A, const R *B, R beta, R *C, int64_t P) {
  using V = typename Vec<R>::v;
  constexpr int W = L >= Vec<R>::W ? Vec<R>::W : 1;
  constexpr int G = L / W;
  const int64_t k = g.k, k8 = L > 1 && k >= 8 ? 8 * (k / 8) : 0;
  const int64_t astep = (g.ta ? 1 : g.lda) * L, bstep = (g.tb ? g.ldb : 1) * L;
  if constexpr (W > 1) {
    if (k >= 1 && k <= kRowMax) {
      vector_rows<R, L>(g, alpha, A, B, beta, C, P);
      return;
    }
  }
  for (int64_t p = 0; p < P; ++p)
    for (int64_t j = 0; j < g.n; ++j)
      for (int64_t i = 0; i < g.m; ++i) {
        R *c = C + (p * g.sc + j * g.ldc + i) * L;
        const R *a0 = A + (p * g.sa + (g.ta ? i * g.lda : i)) * L;
        const R *b0 = B + (p * g.sb + (g.tb ? j : j * g.ldb)) * L;
        if constexpr (W == 1) {
          if (beta == R(0)) {
            for (int q = 0; q < L; ++q) c[q] = R(0);
          } else if (!(beta == R(1))) {
            for (int q = 0; q < L; ++q) c[q] = beta * c[q];
          }
          if (k < 1) continue;
          for (int q = 0; q < L; ++q) {
            R s = c[q];
            for (int64_t l = 0; l < k; ++l) s = s + (alpha * a0[l * astep + q]) * b0[l * bstep + q];
            c[q] = s;
          }
        } else {
          const V va = vsplat<R>(alpha);
          for (int gq = 0; gq < G; ++gq) {
            const int off = gq * W;
            // Beta step in the vector (no scalar store before the load).
            V s = beta == R(0) ? vsplat<R>(R(0)) : vload(c + off);
            if (!(beta == R(0)) && !(beta == R(1))) s = vsplat<R>(beta) * s;
            if (k < 1) {
              vstore(c + off, s);
              continue;
            }
            const R *ag = a0 + off;
            s = dot_terms<V>(s, [&](int64_t l) { return va * vload(ag + l * astep); }, b0 + off, k, k8, bstep);
            vstore(c + off, s);
          }
        }
      }
}

// ---- Complex data -------------------------------------------------------------

// Complex product (xr + i xi)(yr + i yi): four rounded products, then the
// difference and the sum.
template <class T>
inline void cmul(T xr, T xi, T yr, T yi, T &zr, T &zi) {
  zr = xr * yr - xi * yi;
  zi = xi * yr + xr * yi;
}

template <class R, int L>
void complex_packs(const Geometry &g, const R alpha[2], const R *A, const R *B, const R beta[2], R *C,
                   int64_t P) {
  using V = typename Vec<R>::v;
  constexpr int W = L >= Vec<R>::W ? Vec<R>::W : 1;
  const int64_t k = g.k;
  const int64_t astep = (g.ta ? 1 : g.lda) * 2 * L, bstep = (g.tb ? g.ldb : 1) * 2 * L;
  const bool bzero = beta[0] == R(0) && beta[1] == R(0), bone = beta[0] == R(1) && beta[1] == R(0);
  for (int64_t p = 0; p < P; ++p)
    for (int64_t j = 0; j < g.n; ++j)
      for (int64_t i = 0; i < g.m; ++i) {
        R *c = C + (p * g.sc + j * g.ldc + i) * 2 * L;
        const R *a0 = A + (p * g.sa + (g.ta ? i * g.lda : i)) * 2 * L;
        const R *b0 = B + (p * g.sb + (g.tb ? j : j * g.ldb)) * 2 * L;
        if (bzero) {
          for (int q = 0; q < 2 * L; ++q) c[q] = R(0);
        } else if (!bone) {
          for (int q = 0; q < L; ++q) {
            R zr, zi;
            cmul(beta[0], beta[1], c[q], c[L + q], zr, zi);
            c[q] = zr;
            c[L + q] = zi;
          }
        }
        if (k < 1) continue;
        if constexpr (L == 1) {
          // Partial sums apart from C: four in single, two in double.
          constexpr int NS = sizeof(R) == 4 ? 4 : 2;
          R sr[NS] = {}, si[NS] = {};
          const int64_t kp = NS * (k / NS);
          R tr_tot = R(0), ti_tot = R(0);
          int64_t l = 0;
          auto term = [&](int64_t l, R &tr, R &ti) {
            const R *x = a0 + l * astep, *y = b0 + l * bstep;
            const R xi = g.ca ? -x[1] : x[1], yi = g.cb ? -y[1] : y[1];
            R pr, pi;
            cmul(x[0], xi, y[0], yi, pr, pi);
            cmul(alpha[0], alpha[1], pr, pi, tr, ti);
          };
          if (kp > 0) {
            for (; l < kp; ++l) {
              R tr, ti;
              term(l, tr, ti);
              sr[l % NS] = sr[l % NS] + tr;
              si[l % NS] = si[l % NS] + ti;
            }
            if constexpr (NS == 4) {
              tr_tot = (sr[0] + sr[2]) + (sr[1] + sr[3]);
              ti_tot = (si[0] + si[2]) + (si[1] + si[3]);
            } else {
              tr_tot = sr[0] + sr[1];
              ti_tot = si[0] + si[1];
            }
          }
          for (; l < k; ++l) {
            R tr, ti;
            term(l, tr, ti);
            tr_tot = tr_tot + tr;
            ti_tot = ti_tot + ti;
          }
          c[0] = c[0] + tr_tot;
          c[1] = c[1] + ti_tot;
        } else {
          const V ar = vsplat<R>(alpha[0]), ai = vsplat<R>(alpha[1]);
          for (int off = 0; off < L; off += W) {
            V cr = vload(c + off), ci = vload(c + L + off);
            for (int64_t l = 0; l < k; ++l) {
              const R *x = a0 + l * astep + off, *y = b0 + l * bstep + off;
              const V xr = vload(x), yr = vload(y);
              V xi = vload(x + L), yi = vload(y + L);
              if (g.ca) xi = -xi;
              if (g.cb) yi = -yi;
              V pr, pi, tr, ti;
              cmul(xr, xi, yr, yi, pr, pi);
              cmul(ar, ai, pr, pi, tr, ti);
              cr = cr + tr;
              ci = ci + ti;
            }
            vstore(c + off, cr);
            vstore(c + L + off, ci);
          }
        }
      }
}

// ---- Frame --------------------------------------------------------------------

// Leading dimension checks of the exported entries: the first bad position.
int64_t check_ld(int32_t layout, bool ta, bool tb, int64_t m, int64_t n, int64_t k, int64_t ldap, int64_t ldbp,
                 int64_t ldcp) {
  const bool row = layout == 101;
  auto at_least = [](int64_t x) { return x < 1 ? int64_t(1) : x; };
  const int64_t need_a = row ? (ta ? m : k) : (ta ? k : m);
  const int64_t need_b = row ? (tb ? k : n) : (tb ? n : k);
  const int64_t need_c = row ? n : m;
  if (ldap < at_least(need_a)) return 9;
  if (ldbp < at_least(need_b)) return 11;
  if (ldcp < at_least(need_c)) return 14;
  return 0;
}

template <class E, class S>
void gemm(const char *name, int32_t layout, int32_t transa, int32_t transb, int64_t m, int64_t n, int64_t k,
          S alpha, const E *ap, int64_t ldap, const E *bp, int64_t ldbp, S beta, E *cp, int64_t ldcp,
          int32_t format, int64_t nm) {
  using R = typename Traits<E>::R;
  constexpr bool cplx = Traits<E>::kComplex;
  Geometry g{};
  g.ta = (transa & ~1) == 112;
  g.tb = (transb & ~1) == 112;
  g.ca = cplx && transa == 113;
  g.cb = cplx && transb == 113;
  if (const int64_t bad = check_ld(layout, g.ta, g.tb, m, n, k, ldap, ldbp, ldcp)) {
    nuo_serv_report_bad_argument(name, bad);
    return;
  }
  const R *A = reinterpret_cast<const R *>(ap);
  const R *B = reinterpret_cast<const R *>(bp);
  g.m = m, g.n = n, g.k = k, g.lda = ldap, g.ldb = ldbp, g.ldc = ldcp;
  if (layout == 101) {
    std::swap(g.m, g.n);
    std::swap(A, B);
    std::swap(g.lda, g.ldb);
    std::swap(g.ta, g.tb);
    std::swap(g.ca, g.cb);
  }
  const int64_t L = compute_lanes(format, Traits<E>::kSingle);
  const int64_t P = pack_count(nm, L);
  if (P < 1 || g.m < 1 || g.n < 1) return;
  g.sa = g.lda * (g.ta ? g.m : g.k);
  g.sb = g.ldb * (g.tb ? g.k : g.n);
  g.sc = g.ldc * g.n;
  R *C = reinterpret_cast<R *>(cp);
  if constexpr (cplx) {
    const R al[2] = {alpha.real, alpha.imag}, be[2] = {beta.real, beta.imag};
    switch (L) {
      case 1: complex_packs<R, 1>(g, al, A, B, be, C, P); break;
      case 2: complex_packs<R, 2>(g, al, A, B, be, C, P); break;
      case 4: complex_packs<R, 4>(g, al, A, B, be, C, P); break;
      case 8: complex_packs<R, 8>(g, al, A, B, be, C, P); break;
      default: complex_packs<R, 16>(g, al, A, B, be, C, P); break;
    }
  } else {
    switch (L) {
      case 1: real_packs<R, 1>(g, alpha, A, B, beta, C, P); break;
      case 2: real_packs<R, 2>(g, alpha, A, B, beta, C, P); break;
      case 4: real_packs<R, 4>(g, alpha, A, B, beta, C, P); break;
      case 8: real_packs<R, 8>(g, alpha, A, B, beta, C, P); break;
      default: real_packs<R, 16>(g, alpha, A, B, beta, C, P); break;
    }
  }
}

}  // namespace

#define NUO_INTERLEAVED_GEMM_ENTRY(x, NAME, T)                                                                 \
  NUO_API void nuo_interleaved_##x##gemm(int32_t layout, int32_t transa, int32_t transb, int64_t m, int64_t n, \
                                         int64_t k, T alpha, const T *ap, int64_t ldap, const T *bp,          \
                                         int64_t ldbp, T beta, T *cp, int64_t ldcp, int32_t format,           \
                                         int64_t nm) {                                                         \
    gemm<T, T>(NAME, layout, transa, transb, m, n, k, alpha, ap, ldap, bp, ldbp, beta, cp, ldcp, format, nm);  \
  }
NUO_INTERLEAVED_GEMM_ENTRY(s, "NUO_INTERLEAVED_SGEMM", float)
NUO_INTERLEAVED_GEMM_ENTRY(d, "NUO_INTERLEAVED_DGEMM", double)
NUO_INTERLEAVED_GEMM_ENTRY(c, "NUO_INTERLEAVED_CGEMM", nuo_complex8)
NUO_INTERLEAVED_GEMM_ENTRY(z, "NUO_INTERLEAVED_ZGEMM", nuo_complex16)
