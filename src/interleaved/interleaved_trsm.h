// The solve template of the interleaved triangular solves (one instance per
// precision in interleaved_trsm_<x>.cpp). Interleaved triangular solves op(A)*X = alpha*B and X*op(A) = alpha*B for
// every pair of two batches, real and complex. The ways a call takes:
//  1. Lane count from the format (one lane for no format); row-major data are
//     read as the column-major transposes: M = n, N = m, A on the left for side
//     142, lower for uplo 121.
//  2. Every pack is processed, ceil(nm / L) of them, the partly filled last one
//     included (free lanes hold the identity pattern of pack).
//  3. alpha = 0 stores +0 into B without reading A, before the options are
//     looked at; alpha = 1 leaves B; otherwise B := alpha*B.
//  4. transa 111, 112 (and 113: the conjugate transpose for complex data, the
//     transpose for real data, as the interleaved multiply reads it) with diag
//     131 or 132 select one of the sixteen loop nests of solve<>; any other
//     option ends the call with B scaled.
// Every lane runs plain substitution in the fixed order of its case; lanes are
// the innermost loop. Diagonal arithmetic:
//  - double, and every one-lane call: correctly rounded b / a (left) or 1 / a
//    times the column (right);
//  - single lanes of formats 181-183: r = (z + z) - (a*z)*z from the packed
//    reciprocal estimate z, four lanes at a time;
//  - complex: through D = ar^2 + ai^2; where D overflows or underflows (is
//    infinite, zero or subnormal) for a finite nonzero a, that lane divides by
//    the squared modulus of a scaled by a power of two instead, so a large or
//    tiny diagonal element gives its finite quotient rather than 0 or NaN.
#pragma once

#include <smmintrin.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "common/export.h"
#include "interleaved/interleaved.h"

namespace nuo_interleaved_trsm {

using namespace nuo_interleaved;

// r ~ 1/a for four single lanes: the packed estimate refined by one Newton step.
inline void recip_est4(const float *a, float *r) {
  const __m128 va = _mm_loadu_ps(a);
  const __m128 z = _mm_rcp_ps(va);
  const __m128 v = _mm_sub_ps(_mm_add_ps(z, z), _mm_mul_ps(_mm_mul_ps(va, z), z));
  _mm_storeu_ps(r, v);
}

template <class R>
inline bool needs_scaling(R ar, R ai, R d) {
  const bool finite_a = std::isfinite(ar) && std::isfinite(ai);
  const bool nonzero_a = ar != R(0) || ai != R(0);
  return finite_a && nonzero_a && !(d >= std::numeric_limits<R>::min() && d <= std::numeric_limits<R>::max());
}

// a scaled by a power of two s into [1, 2) in its larger part: a = a' / s.
template <class R>
inline void scale_pow2(R &ar, R &ai, R &s) {
  const R big = std::fabs(ar) > std::fabs(ai) ? std::fabs(ar) : std::fabs(ai);
  const int e = std::ilogb(big);
  ar = std::scalbn(ar, -e);
  ai = std::scalbn(ai, -e);
  s = std::scalbn(R(1), -e);
}

// Lane operations on element positions (L reals, or L real parts then L
// imaginary parts).
template <class E, int L, bool Conj>
struct Lanes {
  using R = typename Traits<E>::R;
  static constexpr bool kC = Traits<E>::kComplex;
  static constexpr bool kEst = Traits<E>::kSingle && L >= 4;  // estimate path
  static constexpr int kPos = kC ? 2 * L : L;                  // reals per element position

  // b := b - x*e (e conjugated for Conj).
  static void sub_mul(R *b, const R *x, const R *e) {
    if constexpr (!kC) {
      for (int l = 0; l < L; ++l) b[l] = b[l] - x[l] * e[l];
    } else {
      for (int l = 0; l < L; ++l) {
        const R xr = x[l], xi = x[L + l], er = e[l], ei = e[L + l];
        R tr, ti;
        if (Conj) {
          tr = xr * er + xi * ei;
          ti = xi * er - xr * ei;
        } else {
          tr = xr * er - xi * ei;
          ti = xr * ei + xi * er;
        }
        b[l] = b[l] - tr;
        b[L + l] = b[L + l] - ti;
      }
    }
  }

  // b := b / a (left side, diag 131).
  static void divide(R *b, const R *a) {
    if constexpr (!kC) {
      if constexpr (kEst) {
        for (int l = 0; l < L; l += 4) {
          float r[4];
          recip_est4(a + l, r);
          for (int q = 0; q < 4; ++q) b[l + q] = b[l + q] * r[q];
        }
      } else {
        for (int l = 0; l < L; ++l) b[l] = b[l] / a[l];
      }
    } else {
      R d[L], rd[L];
      for (int l = 0; l < L; ++l) d[l] = a[l] * a[l] + a[L + l] * a[L + l];
      if constexpr (kEst)
        for (int l = 0; l < L; l += 4) recip_est4(d + l, rd + l);
      for (int l = 0; l < L; ++l) {
        R ar = a[l], ai = a[L + l];
        const R br = b[l], bi = b[L + l];
        if (needs_scaling(ar, ai, d[l])) {
          R s;
          scale_pow2(ar, ai, s);
          const R dd = ar * ar + ai * ai;
          const R nr = Conj ? br * ar - bi * ai : br * ar + bi * ai;
          const R ni = Conj ? bi * ar + br * ai : bi * ar - br * ai;
          b[l] = (nr / dd) * s;
          b[L + l] = (ni / dd) * s;
          continue;
        }
        const R nr = Conj ? br * ar - bi * ai : br * ar + bi * ai;
        const R ni = Conj ? bi * ar + br * ai : bi * ar - br * ai;
        if constexpr (kEst) {
          b[l] = nr * rd[l];
          b[L + l] = ni * rd[l];
        } else {
          b[l] = nr / d[l];
          b[L + l] = ni / d[l];
        }
      }
    }
  }

  // inv := 1 / a (right side, diag 131), kPos reals.
  static void reciprocal(const R *a, R *inv) {
    if constexpr (!kC) {
      if constexpr (kEst) {
        for (int l = 0; l < L; l += 4) recip_est4(a + l, inv + l);
      } else {
        for (int l = 0; l < L; ++l) inv[l] = R(1) / a[l];
      }
    } else {
      R d[L], rd[L];
      for (int l = 0; l < L; ++l) d[l] = a[l] * a[l] + a[L + l] * a[L + l];
      if constexpr (kEst)
        for (int l = 0; l < L; l += 4) recip_est4(d + l, rd + l);
      for (int l = 0; l < L; ++l) {
        R ar = a[l], ai = a[L + l];
        if (needs_scaling(ar, ai, d[l])) {
          R s;
          scale_pow2(ar, ai, s);
          const R dd = ar * ar + ai * ai;
          inv[l] = (ar / dd) * s;
          inv[L + l] = ((Conj ? ai : -ai) / dd) * s;
          continue;
        }
        const R ni = Conj ? ai : -ai;
        if constexpr (kEst) {
          inv[l] = ar * rd[l];
          inv[L + l] = ni * rd[l];
        } else {
          inv[l] = ar / d[l];
          inv[L + l] = ni / d[l];
        }
      }
    }
  }

  // b := b * inv.
  static void scale(R *b, const R *inv) {
    if constexpr (!kC) {
      for (int l = 0; l < L; ++l) b[l] = b[l] * inv[l];
    } else {
      for (int l = 0; l < L; ++l) {
        const R br = b[l], bi = b[L + l], vr = inv[l], vi = inv[L + l];
        b[l] = vr * br - vi * bi;
        b[L + l] = bi * vr + br * vi;
      }
    }
  }
};

struct View {
  int64_t M, N, K, lda, ldb, sa, sb;
};

// One loop nest per case (side, triangle, transposition, unit diagonal) of the
// column-major view; Conj (complex, transa 113) conjugates the elements of A.
template <class E, int L, bool Left, bool Lower, bool Trans, bool Unit, bool Conj>
void solve(const View &v, const typename Traits<E>::R *A, typename Traits<E>::R *B, int64_t P) {
  using Op = Lanes<E, L, Conj>;
  using R = typename Traits<E>::R;
  constexpr int Q = Op::kPos;
  const int64_t M = v.M, N = v.N;
  for (int64_t p = 0; p < P; ++p) {
    const R *a = A + p * v.sa * Q;
    R *b = B + p * v.sb * Q;
    auto at = [&](int64_t i, int64_t k) { return a + (k * v.lda + i) * Q; };
    auto bt = [&](int64_t i, int64_t j) { return b + (j * v.ldb + i) * Q; };
    if constexpr (Left) {
      constexpr bool fwd = Lower != Trans;
      for (int64_t j = 0; j < N; ++j)
        for (int64_t s = 0; s < M; ++s) {
          const int64_t k = fwd ? s : M - 1 - s;
          R *bk = bt(k, j);
          if constexpr (!Unit) Op::divide(bk, at(k, k));
          const int64_t i0 = fwd ? k + 1 : 0, i1 = fwd ? M : k;
          for (int64_t i = i0; i < i1; ++i) Op::sub_mul(bt(i, j), bk, Trans ? at(k, i) : at(i, k));
        }
    } else {
      R inv[Q];
      // Forward over j: upper 111 and lower 112; backward otherwise.
      constexpr bool fwd = Lower == Trans;
      for (int64_t s = 0; s < N; ++s) {
        const int64_t j = fwd ? s : N - 1 - s;
        const int64_t k0 = Lower ? j + 1 : 0, k1 = Lower ? N : j;
        if constexpr (!Trans) {
          for (int64_t k = k0; k < k1; ++k) {
            const R *e = at(k, j);
            for (int64_t i = 0; i < M; ++i) Op::sub_mul(bt(i, j), bt(i, k), e);
          }
        }
        if constexpr (!Unit) {
          Op::reciprocal(at(j, j), inv);
          for (int64_t i = 0; i < M; ++i) Op::scale(bt(i, j), inv);
        }
        if constexpr (Trans) {
          for (int64_t k = k0; k < k1; ++k) {
            const R *e = at(k, j);
            for (int64_t i = 0; i < M; ++i) Op::sub_mul(bt(i, k), bt(i, j), e);
          }
        }
      }
    }
  }
}

template <class E, int L, bool Left, bool Lower, bool Trans>
void solve_unit(bool unit, bool conj, const View &v, const typename Traits<E>::R *A, typename Traits<E>::R *B,
                int64_t P) {
  if (conj) {
    if (unit)
      solve<E, L, Left, Lower, Trans, true, true>(v, A, B, P);
    else
      solve<E, L, Left, Lower, Trans, false, true>(v, A, B, P);
  } else {
    if (unit)
      solve<E, L, Left, Lower, Trans, true, false>(v, A, B, P);
    else
      solve<E, L, Left, Lower, Trans, false, false>(v, A, B, P);
  }
}

template <class E, int L>
void dispatch(bool left, bool lower, bool trans, bool unit, bool conj, const View &v,
              const typename Traits<E>::R *A, typename Traits<E>::R *B, int64_t P) {
  if (left) {
    if (lower)
      trans ? solve_unit<E, L, true, true, true>(unit, conj, v, A, B, P)
            : solve_unit<E, L, true, true, false>(unit, conj, v, A, B, P);
    else
      trans ? solve_unit<E, L, true, false, true>(unit, conj, v, A, B, P)
            : solve_unit<E, L, true, false, false>(unit, conj, v, A, B, P);
  } else {
    if (lower)
      trans ? solve_unit<E, L, false, true, true>(unit, conj, v, A, B, P)
            : solve_unit<E, L, false, true, false>(unit, conj, v, A, B, P);
    else
      trans ? solve_unit<E, L, false, false, true>(unit, conj, v, A, B, P)
            : solve_unit<E, L, false, false, false>(unit, conj, v, A, B, P);
  }
}

template <class E>
void trsm(int32_t layout, int32_t side, int32_t uplo, int32_t transa, int32_t diag, int64_t m, int64_t n,
          const typename Traits<E>::R alpha[2], const E *ap, int64_t ldap, E *bp, int64_t ldbp, int32_t format,
          int64_t nm) {
  using R = typename Traits<E>::R;
  constexpr bool cplx = Traits<E>::kComplex;
  constexpr int C = cplx ? 2 : 1;
  const int64_t L = compute_lanes(format, Traits<E>::kSingle);
  const bool row = layout == 101;
  View v{};
  v.M = row ? n : m;
  v.N = row ? m : n;
  const bool left = row ? side == 142 : side == 141;
  const bool lower = row ? uplo == 121 : uplo == 122;
  if (nm <= 0 || m <= 0 || n <= 0) return;
  const int64_t P = pack_count(nm, L);
  v.K = left ? v.M : v.N;
  v.lda = ldap;
  v.ldb = ldbp;
  v.sa = v.K * ldap;
  v.sb = v.N * ldbp;
  R *B = reinterpret_cast<R *>(bp);
  const R *A = reinterpret_cast<const R *>(ap);
  const int64_t Q = C * L;  // reals per element position
  // Alpha steps, on the M x N part of every pack.
  const bool azero = alpha[0] == R(0) && (!cplx || alpha[1] == R(0));
  const bool aone = alpha[0] == R(1) && (!cplx || alpha[1] == R(0));
  if (azero || !aone) {
    for (int64_t p = 0; p < P; ++p)
      for (int64_t j = 0; j < v.N; ++j)
        for (int64_t i = 0; i < v.M; ++i) {
          R *b = B + (p * v.sb + j * ldbp + i) * Q;
          if (azero) {
            for (int64_t q = 0; q < Q; ++q) b[q] = R(0);
          } else if (!cplx) {
            for (int64_t q = 0; q < Q; ++q) b[q] = alpha[0] * b[q];
          } else {
            for (int64_t l = 0; l < L; ++l) {
              const R br = b[l], bi = b[L + l];
              b[l] = alpha[0] * br - bi * alpha[1];
              b[L + l] = br * alpha[1] + bi * alpha[0];
            }
          }
        }
    if (azero) return;
  }
  if ((transa != 111 && transa != 112 && transa != 113) || (diag != 131 && diag != 132)) return;
  const bool trans = transa != 111, unit = diag == 132, conj = cplx && transa == 113;
  // Lane counts of the precision only: 1, 2, 4, 8 (double) or 1, 4, 8, 16
  // (single). The two widest are instantiated in interleaved_trsm_<x>_wide.cpp.
  constexpr int W1 = Traits<E>::kSingle ? 4 : 2, W2 = 2 * W1, W3 = 4 * W1;
  switch (L) {
    case 1: dispatch<E, 1>(left, lower, trans, unit, conj, v, A, B, P); break;
    case W1: dispatch<E, W1>(left, lower, trans, unit, conj, v, A, B, P); break;
    case W2: dispatch<E, W2>(left, lower, trans, unit, conj, v, A, B, P); break;
    default: dispatch<E, W3>(left, lower, trans, unit, conj, v, A, B, P); break;
  }
}

// The widest two lane counts of a precision, compiled apart to keep each
// translation unit small.
#define NUO_TRSM_DISPATCH_INSTANCE(PREFIX, E, L)                                                           \
  PREFIX template void dispatch<E, L>(bool, bool, bool, bool, bool, const View &,                         \
                                      const typename Traits<E>::R *, typename Traits<E>::R *, int64_t);

}  // namespace nuo_interleaved_trsm
