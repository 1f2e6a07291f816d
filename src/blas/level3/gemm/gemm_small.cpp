// Small unpacked multiplies: C := alpha*op(A)*op(B) + beta*C straight from the
// caller's arrays, for problems too small for packing and as the fallback of
// the blocked drivers. No scratch, no frame, no fused multiply-add.
#include <pmmintrin.h>
#include <smmintrin.h>

#include <type_traits>

#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_util.h"

using namespace nuo::gemm;

namespace {

// Vector lanes of the real members: four single or two double rows of one
// column per vector. Each lane is one element of C and sees the scalar code's
// operations in the scalar code's order.
template <class R>
struct Lanes;
// Loads and stores are the unaligned kind, so a column may start at any element address. The
// multiply and the add in madd round separately, as in the scalar remainder loop.
template <>
struct Lanes<double> {
  using V = __m128d;
  static constexpr int L = 2;
  static V load(const double *p) { return _mm_loadu_pd(p); }
  static void store(double *p, V v) { _mm_storeu_pd(p, v); }
  static V bcast(double x) { return _mm_set1_pd(x); }
  static V madd(V s, V a, V t) { return _mm_add_pd(s, _mm_mul_pd(a, t)); }
};
// Same contract with four rows per vector; real_small derives its row steps from L, so L must
// equal the number of elements that load and store move.
template <>
struct Lanes<float> {
  using V = __m128;
  static constexpr int L = 4;
  static V load(const float *p) { return _mm_loadu_ps(p); }
  static void store(float *p, V v) { _mm_storeu_ps(p, v); }
  static V bcast(float x) { return _mm_set1_ps(x); }
  static V madd(V s, V a, V t) { return _mm_add_ps(s, _mm_mul_ps(a, t)); }
};

// Real members. Update form (transa N): per column, the beta pass, then for
// increasing l the term A(i, l)*(alpha*op(B)(l, j)) is added to C(i, j).
// Dot form (any other transa): s = sum over increasing l of A(l, i)*op(B)(l, j)
// from zero, then C = alpha*s (beta zero) or C*beta + s*alpha.
template <class R>
void real_small(const char *transa, const char *transb, const nuo_int *pm, const nuo_int *pn,
                const nuo_int *pk, const R *palpha, const R *a, const nuo_int *plda, const R *b,
                const nuo_int *pldb, const R *pbeta, R *c, const nuo_int *pldc) {
  // Sizes are widened to 64 bits first, so index products such as j * ldc are formed in int64_t.
  const int64_t m = *pm, n = *pn, k = *pk, lda = *plda, ldb = *pldb, ldc = *pldc;
  // A depth k of zero or less is let through: the update form then does only its beta pass, and
  // the dot form finishes with sums of zero.
  if (m <= 0 || n <= 0) return;
  const R alpha = *palpha, beta = *pbeta;
  // Any transb letter but N reads B transposed; real data needs no separate conjugating case.
  const bool bn = letter_is(*transb, 'N');
  auto opb = [&](int64_t l, int64_t j) { return bn ? b[l + j * ldb] : b[j + l * ldb]; };
  if (letter_is(*transa, 'N')) {
    for (int64_t j = 0; j < n; ++j) {
      R *cj = c + j * ldc;
      // Beta zero stores zeros instead of multiplying, so a NaN or unset value already in C does
      // not survive.
      if (beta == 0) {
        for (int64_t i = 0; i < m; ++i) cj[i] = R(0);
      } else if (!(beta == 1)) {
        // A NaN beta also lands here, because the test is "not equal to one", and so it spreads to
        // the column.
        for (int64_t i = 0; i < m; ++i) cj[i] = cj[i] * beta;
      }
      // Depth in chunks of kChunk positions (a multiple of four, so that the
      // four-term blocks fall where they would without chunks): the scaled
      // B values of a chunk are formed once, then each run of rows keeps its
      // sums in registers over the whole chunk.
      constexpr int64_t kChunk = 64;
      using LV = Lanes<R>;
      // Holds alpha*op(B)(l0 + u, j) for the current chunk and column; only the first lc entries
      // are set.
      R tb[kChunk];
      // Between chunks the partial sums rest in C, which costs no precision, so the chunk length
      // does not alter the result. With k = 150 the chunks are 64, 64 and 22 deep.
      for (int64_t l0 = 0; l0 < k; l0 += kChunk) {
        const int64_t lc = k - l0 < kChunk ? k - l0 : kChunk;
        // Zero products are not skipped, so a NaN or infinity in A still reaches C when alpha or
        // the B value is zero.
        for (int64_t u = 0; u < lc; ++u) tb[u] = alpha * opb(l0 + u, j);
        // The chunk depth rounded down to a multiple of four, for example 22 gives 20; only the
        // single-vector loop below uses it.
        const int64_t l4 = lc & ~int64_t(3);
        const R *ac = a + l0 * lda;
        // The row index i runs on through the four loops below. For doubles (L = 2) and m = 15
        // they take 8, 4, 2 and 1 rows.
        int64_t i = 0;
        // Four, then two runs of rows at a time: independent chains of sums.
        for (; i + 4 * LV::L <= m; i += 4 * LV::L) {
          typename LV::V s0 = LV::load(cj + i), s1 = LV::load(cj + i + LV::L);
          typename LV::V s2 = LV::load(cj + i + 2 * LV::L), s3 = LV::load(cj + i + 3 * LV::L);
          const R *ai = ac + i;
          // Each register adds its own rows' terms in increasing u; the chains are interleaved but
          // not mixed, so every element gets the order of the scalar loop.
          for (int64_t u = 0; u < lc; ++u) {
            const typename LV::V t = LV::bcast(tb[u]);
            const R *au = ai + u * lda;
            s0 = LV::madd(s0, LV::load(au), t);
            s1 = LV::madd(s1, LV::load(au + LV::L), t);
            s2 = LV::madd(s2, LV::load(au + 2 * LV::L), t);
            s3 = LV::madd(s3, LV::load(au + 3 * LV::L), t);
          }
          LV::store(cj + i, s0);
          LV::store(cj + i + LV::L, s1);
          LV::store(cj + i + 2 * LV::L, s2);
          LV::store(cj + i + 3 * LV::L, s3);
        }
        // Runs at most once, since fewer than 4 * L rows are left; the same holds for the
        // single-vector loop after it.
        for (; i + 2 * LV::L <= m; i += 2 * LV::L) {
          typename LV::V s = LV::load(cj + i), q = LV::load(cj + i + LV::L);
          const R *ai = ac + i;
          for (int64_t u = 0; u < lc; ++u) {
            const typename LV::V t = LV::bcast(tb[u]);
            s = LV::madd(s, LV::load(ai + u * lda), t);
            q = LV::madd(q, LV::load(ai + u * lda + LV::L), t);
          }
          LV::store(cj + i, s);
          LV::store(cj + i + LV::L, q);
        }
        for (; i + LV::L <= m; i += LV::L) {
          typename LV::V s = LV::load(cj + i);
          const R *ai = ac + i;
          int64_t u = 0;
          // Unrolled by four, yet each term still goes into the one sum s in turn. Splitting s
          // into partial sums here would change the rounding against the wider runs.
          for (; u < l4; u += 4) {
            s = LV::madd(s, LV::load(ai + u * lda), LV::bcast(tb[u]));
            s = LV::madd(s, LV::load(ai + (u + 1) * lda), LV::bcast(tb[u + 1]));
            s = LV::madd(s, LV::load(ai + (u + 2) * lda), LV::bcast(tb[u + 2]));
            s = LV::madd(s, LV::load(ai + (u + 3) * lda), LV::bcast(tb[u + 3]));
          }
          for (; u < lc; ++u) s = LV::madd(s, LV::load(ai + u * lda), LV::bcast(tb[u]));
          LV::store(cj + i, s);
        }
        // Fewer than L rows remain; a vector load here would run past row m - 1.
        for (; i < m; ++i) {
          R s = cj[i];
          for (int64_t u = 0; u < lc; ++u) s = s + ac[i + u * lda] * tb[u];
          cj[i] = s;
        }
      }
    }
    return;
  }
  // Dot form: row i of op(A) is column i of A, so the inner loops read A contiguously.
  for (int64_t j = 0; j < n; ++j) {
    R *cj = c + j * ldc;
    // Alpha scales the finished sum here, whereas the update form folds it into B, so the two
    // forms can round differently. With beta zero the old C value is not read.
    auto finish = [&](int64_t i, R s) {
      cj[i] = beta == 0 ? alpha * s : cj[i] * beta + s * alpha;
    };
    int64_t i = 0;
    // Four rows per pass: four independent sums share the loads of op(B).
    for (; i + 4 <= m; i += 4) {
      const R *a0 = a + i * lda, *a1 = a0 + lda, *a2 = a1 + lda, *a3 = a2 + lda;
      R s0 = 0, s1 = 0, s2 = 0, s3 = 0;
      for (int64_t l = 0; l < k; ++l) {
        // One B value serves four rows, which matters most when op(B) is a transpose and each step
        // strides by ldb.
        const R bv = opb(l, j);
        s0 = s0 + a0[l] * bv;
        s1 = s1 + a1[l] * bv;
        s2 = s2 + a2[l] * bv;
        s3 = s3 + a3[l] * bv;
      }
      finish(i, s0);
      finish(i + 1, s1);
      finish(i + 2, s2);
      finish(i + 3, s3);
    }
    // The last one to three rows, summed in the same order as the groups of four.
    for (; i < m; ++i) {
      const R *a0 = a + i * lda;
      R s = 0;
      for (int64_t l = 0; l < k; ++l) s = s + a0[l] * opb(l, j);
      finish(i, s);
    }
  }
}

// Vector rows of the column-update form with transa N: C(i, j) gets the
// terms t_u*A(i, l0 + u) of one block in the member's order. Each term is
// x = t.re*(ar, ai), y = t.im*(ai, ar), addsub(x, y), the complex product of
// the scalar code; double complex takes one row per vector, single complex
// two. Returns the first row left to the scalar code.
template <class R, bool Z>
int64_t update_rows_vec(int64_t m, int bs, const Cx<R> *t, const Cx<R> *a, int64_t lda, Cx<R> *c) {
  // Needs bs no larger than 8, the size of the broadcast arrays, and a pointing at column l0 of an
  // untransposed A.
  if constexpr (std::is_same_v<R, double>) {
    __m128d tr[8], ti[8];
    for (int u = 0; u < bs; ++u) {
      tr[u] = _mm_set1_pd(t[u].re);
      ti[u] = _mm_set1_pd(t[u].im);
    }
    // For t = 2+3i and A = 4+5i: x = (8, 10), y = 3*(5, 4) = (15, 12), and addsub subtracts in the
    // low lane and adds in the high one, giving (-7, 22).
    auto term = [&](int u, int64_t i) {
      const __m128d av = _mm_loadu_pd(&a[i + u * lda].re);
      const __m128d as = _mm_shuffle_pd(av, av, 1);
      return _mm_addsub_pd(_mm_mul_pd(tr[u], av), _mm_mul_pd(ti[u], as));
    };
    for (int64_t i = 0; i < m; ++i) {
      __m128d s = _mm_loadu_pd(&c[i].re);
      // A full block of eight adds its first four terms to C one by one, sums the last four apart
      // in q, then adds q. This grouping fixes the rounding, so a plain loop over all eight would
      // give other bits.
      if (Z && bs == 8) {
        for (int u = 0; u < 4; ++u) s = _mm_add_pd(s, term(u, i));
        __m128d q = term(4, i);
        for (int u = 5; u < 8; ++u) q = _mm_add_pd(q, term(u, i));
        s = _mm_add_pd(s, q);
      } else {
        for (int u = 0; u < bs; ++u) s = _mm_add_pd(s, term(u, i));
      }
      _mm_storeu_pd(&c[i].re, s);
    }
    // One row fits each vector, so no row is left for the caller's scalar loop.
    return m;
  } else {
    static_assert(!Z, "single complex adds its terms one at a time");
    __m128 tr[8], ti[8];
    for (int u = 0; u < bs; ++u) {
      tr[u] = _mm_set1_ps(t[u].re);
      ti[u] = _mm_set1_ps(t[u].im);
    }
    int64_t i = 0;
    for (; i + 2 <= m; i += 2) {
      __m128 s = _mm_loadu_ps(&c[i].re);
      for (int u = 0; u < bs; ++u) {
        const __m128 av = _mm_loadu_ps(&a[i + u * lda].re);
        // Swaps the parts within each of the two elements: (r0, i0, r1, i1) becomes (i0, r0, i1,
        // r1).
        const __m128 as = _mm_shuffle_ps(av, av, _MM_SHUFFLE(2, 3, 0, 1));
        s = _mm_add_ps(s, _mm_addsub_ps(_mm_mul_ps(tr[u], av), _mm_mul_ps(ti[u], as)));
      }
      _mm_storeu_ps(&c[i].re, s);
    }
    // With m = 7 this returns 6, and the caller computes row 6 itself.
    return i;
  }
}

// Complex members. Z selects the double-complex accumulation orders.
template <class R, bool Z>
void cplx_small(const char *transa, const char *transb, const nuo_int *pm, const nuo_int *pn,
                const nuo_int *pk, const Cx<R> *palpha, const Cx<R> *a, const nuo_int *plda,
                const Cx<R> *b, const nuo_int *pldb, const Cx<R> *pbeta, Cx<R> *c,
                const nuo_int *pldc) {
  using E = Cx<R>;
  const int64_t m = *pm, n = *pn, k = *pk, lda = *plda, ldb = *pldb, ldc = *pldc;
  // Only n is tested here; m below one is caught per column in the update form and by the row
  // loops in the dot form.
  if (n < 1) return;
  // Any letter other than N and T counts as conjugate transpose, for A as well as B.
  const bool an = letter_is(*transa, 'N'), at = letter_is(*transa, 'T');
  const bool bn = letter_is(*transb, 'N'), bt = letter_is(*transb, 'T');
  const bool bconj = !bn && !bt;
  const E alpha = *palpha, beta = *pbeta;
  auto opb = [&](int64_t l, int64_t j) {
    if (bn) return b[l + j * ldb];
    const E x = b[j + l * ldb];
    return bt ? x : conj_bits(x);
  };
  auto opa = [&](int64_t i, int64_t l) {
    if (an) return a[i + l * lda];
    const E x = a[l + i * lda];
    return at ? x : conj_bits(x);
  };
  // The update form serves transa N with any B, and transa T with a conjugated B. All other pairs
  // take the dot form, which has its own summation orders.
  if (an || (at && bconj)) {
    // Column-update form.
    for (int64_t j = 0; j < n; ++j) {
      E *cj = c + j * ldc;
      if (m < 1) continue;
      if (is_zero(beta)) {
        for (int64_t i = 0; i < m; ++i) cj[i] = E{0, 0};
      } else if (!is_one(beta)) {
        for (int64_t i = 0; i < m; ++i) cj[i] = cmul(beta, cj[i]);
      }
      // Adds bs consecutive depth terms to column j. The calls below pass 8, 4, 2 or 1, so t[8] is
      // large enough.
      auto block = [&](int64_t l0, int bs) {
        E t[8];
        for (int u = 0; u < bs; ++u) t[u] = cmul(alpha, opb(l0 + u, j));
        int64_t i = 0;
        // Restricted to transa N because the vector code indexes A directly, without transposing
        // or conjugating.
        if (an) i = update_rows_vec<R, Z>(m, bs, t, a + l0 * lda, lda, cj);
        // Takes the odd last row of single complex, and every row when A is transposed.
        for (; i < m; ++i) {
          E s = cj[i];
          if (Z && bs == 8) {
            for (int u = 0; u < 4; ++u) s = cadd(s, cmul(t[u], opa(i, l0 + u)));
            E q = cmul(t[4], opa(i, l0 + 4));
            for (int u = 5; u < 8; ++u) q = cadd(q, cmul(t[u], opa(i, l0 + u)));
            s = cadd(s, q);
          } else {
            for (int u = 0; u < bs; ++u) s = cadd(s, cmul(t[u], opa(i, l0 + u)));
          }
          cj[i] = s;
        }
      };
      // With transa N, k = 23 splits into blocks of 8, 8, 4, 2 and 1; with transa T only pairs and
      // a last single are used, so k = 5 gives 2, 2, 1. For double complex the split is part of
      // the result, because blocks of eight group their terms differently.
      int64_t l = 0;
      if (an) {
        for (; l + 8 <= k; l += 8) block(l, 8);
        if (k - l >= 4) {
          block(l, 4);
          l += 4;
        }
      }
      for (; l + 2 <= k; l += 2) block(l, 2);
      if (l < k) block(l, 1);
    }
    return;
  }
  // Dot-product form.
  auto term = [&](int64_t i, int64_t l, int64_t j) { return cmul(opa(i, l), opb(l, j)); };
  auto finish = [&](E *cij, E s) {
    *cij = is_zero(beta) ? cmul(alpha, s) : cadd(cmul(beta, *cij), cmul(alpha, s));
  };
  const E z0{0, 0};
  for (int64_t j = 0; j < n; ++j) {
    E *cj = c + j * ldc;
    int64_t i = 0;
    // Rows go in pairs, and an odd m leaves its last row to the code below. That row may be summed
    // in a different order, so the two paths cannot be merged without changing bits.
    for (; i + 1 < m; i += 2) {
      E s[2];
      for (int r = 0; r < 2; ++r) {
        if (Z) {
          E v = z0;
          for (int64_t l = 0; l < k; ++l) v = cadd(v, term(i + r, l, j));
          s[r] = v;
        } else {
          // Single complex keeps separate sums for even and odd depths up to a multiple of four,
          // joins them, then adds the last terms singly. For k = 7: (t0+t2) + (t1+t3), then t4,
          // t5, t6.
          E e = z0, o = z0;
          const int64_t k4 = 4 * (k / 4);
          for (int64_t l = 0; l < k4; l += 2) {
            e = cadd(e, term(i + r, l, j));
            o = cadd(o, term(i + r, l + 1, j));
          }
          E v = cadd(e, o);
          for (int64_t l = k4; l < k; ++l) v = cadd(v, term(i + r, l, j));
          s[r] = v;
        }
      }
      finish(cj + i, s[0]);
      finish(cj + i + 1, s[1]);
    }
    if (i < m) {
      E v = z0;
      if (!Z) {
        E e = z0, o = z0;
        // The last row uses the even and odd sums up to a multiple of eight, not four as in the
        // paired rows.
        const int64_t k8 = 8 * (k / 8);
        for (int64_t l = 0; l < k8; l += 2) {
          e = cadd(e, term(i, l, j));
          o = cadd(o, term(i, l + 1, j));
        }
        v = cadd(e, o);
        const int64_t r = k - k8;
        int64_t l = k8;
        // The remainder restarts the pair of sums, with the total so far seeding the even one. For
        // k = 13, e takes v, t8 and t10, o takes t9 and t11, and t12 is added after they join.
        if (r >= 2) {
          e = v;
          o = z0;
          for (; l + 2 <= k; l += 2) {
            e = cadd(e, term(i, l, j));
            o = cadd(o, term(i, l + 1, j));
          }
          v = cadd(e, o);
        }
        // True only for odd k, when one term has no partner.
        if (l < k) v = cadd(v, term(i, l, j));
      } else if (at) {
        // Double complex with transa T: four sums by depth modulo four, joined left to right
        // before the tail. For k = 6: ((t0+t1)+t2)+t3, then t4, then t5.
        E p[4] = {z0, z0, z0, z0};
        const int64_t k4 = 4 * (k / 4);
        for (int64_t l = 0; l < k4; l += 4)
          for (int q = 0; q < 4; ++q) p[q] = cadd(p[q], term(i, l + q, j));
        v = cadd(cadd(cadd(p[0], p[1]), p[2]), p[3]);
        for (int64_t l = k4; l < k; ++l) v = cadd(v, term(i, l, j));
      } else {
        // Conjugated A in double complex uses one running sum, as the paired rows do.
        for (int64_t l = 0; l < k; ++l) v = cadd(v, term(i, l, j));
      }
      finish(cj + i, v);
    }
  }
}

}  // namespace

extern "C" {

void nuo_blas_dgemm_small(const char *transa, const char *transb, const nuo_int *m,
                          const nuo_int *n, const nuo_int *k, const double *alpha,
                          const double *a, const nuo_int *lda, const double *b,
                          const nuo_int *ldb, const double *beta, double *c,
                          const nuo_int *ldc) {
  // Scalars arrive by pointer and are read once inside real_small, before C is written.
  real_small<double>(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}

void nuo_blas_sgemm_small(const char *transa, const char *transb, const nuo_int *m,
                          const nuo_int *n, const nuo_int *k, const float *alpha, const float *a,
                          const nuo_int *lda, const float *b, const nuo_int *ldb,
                          const float *beta, float *c, const nuo_int *ldc) {
  real_small<float>(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}

void nuo_blas_cgemm_small(const char *transa, const char *transb, const nuo_int *m,
                          const nuo_int *n, const nuo_int *k, const nuo_complex8 *alpha,
                          const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *b,
                          const nuo_int *ldb, const nuo_complex8 *beta, nuo_complex8 *c,
                          const nuo_int *ldc) {
  using E = Cx<float>;
  // The casts rely on the public complex type having the layout of Cx<float>, with the imaginary
  // part directly after the real one, as the vector loads through &a[..].re also need.
  cplx_small<float, false>(transa, transb, m, n, k, reinterpret_cast<const E *>(alpha),
                           reinterpret_cast<const E *>(a), lda, reinterpret_cast<const E *>(b),
                           ldb, reinterpret_cast<const E *>(beta), reinterpret_cast<E *>(c), ldc);
}

void nuo_blas_zgemm_small(const char *transa, const char *transb, const nuo_int *m,
                          const nuo_int *n, const nuo_int *k, const nuo_complex16 *alpha,
                          const nuo_complex16 *a, const nuo_int *lda, const nuo_complex16 *b,
                          const nuo_int *ldb, const nuo_complex16 *beta, nuo_complex16 *c,
                          const nuo_int *ldc) {
  using E = Cx<double>;
  // The true argument selects the double-complex orders: eight-term blocks with a separate half,
  // and four sums for the odd last row with transa T.
  cplx_small<double, true>(transa, transb, m, n, k, reinterpret_cast<const E *>(alpha),
                           reinterpret_cast<const E *>(a), lda, reinterpret_cast<const E *>(b),
                           ldb, reinterpret_cast<const E *>(beta), reinterpret_cast<E *>(c), ldc);
}

}  // extern "C"
