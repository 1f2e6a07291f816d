// Direct triangle-only multiply kernels: C := alpha*op(A)*op(B) + beta*C on
// one triangle of C, element by element, without work memory, for when the
// triangle-only driver cannot get its work block. One template serves the
// four precisions.
//
// Two forms, by transa:
//   "N"    axpy form: scale the column part by beta, then for each depth l add
//          A(:, l) * (alpha * op(B)(l, j)) to it;
//   other  dot form: rows of a column part in pairs sharing one pass over the
//          op(B) column, an odd last row alone; C := beta*C + alpha*s, or
//          alpha*s without reading C when beta is 0.
// A lone row of the transposing (not conjugating) dot cases sums with four
// partial sums over l mod 4 combined as ((s0 + s1) + s2) + s3, then the
// remaining k mod 4 terms; every other sum runs in increasing l.
#include "blas/level3/gemm/gemm_util.h"
#include "blas/level3/gemm/gemm_variants.h"
#include "nuo/nuo_service.h"

using namespace nuo::gemm;

namespace {

template <class E>
void tri_kernel(const char *uplo, const char *transa, const char *transb, const nuo_int *pn,
                const nuo_int *pk, const E *palpha, const E *A, const nuo_int *plda,
                const E *B, const nuo_int *pldb, const E *pbeta, E *C, const nuo_int *pldc) {
  constexpr bool complex = Elem<E>::complex;
  const bool upper = lsame(uplo, "U", 1, 1) != 0;
  const int64_t n = *pn, k = *pk, lda = *plda, ldb = *pldb, ldc = *pldc;
  if (n <= 0) return;
  const E alpha = *palpha, beta = *pbeta;
  const bool beta_one = is_one(beta), beta_zero = is_zero(beta);
  if (beta_one && (is_zero(alpha) || k == 0)) return;
  auto row_lo = [&](int64_t j) { return upper ? int64_t(0) : j; };
  auto row_hi = [&](int64_t j) { return upper ? j + 1 : n; };  // exclusive
  auto scale_part = [&](int64_t j) {
    E *c = C + j * ldc;
    if (beta_zero) {
      for (int64_t i = row_lo(j); i < row_hi(j); ++i) c[i] = zero<E>();
    } else if (!beta_one) {
      for (int64_t i = row_lo(j); i < row_hi(j); ++i) c[i] = mul(beta, c[i]);
    }
  };
  if (is_zero(alpha)) {
    for (int64_t j = 0; j < n; ++j) scale_part(j);
    return;
  }
  // Operation codes: 0 "N", 1 "T", 2 conjugate transpose.
  int opa, opb;
  if constexpr (complex) {
    opb = lsame(transb, "N", 1, 1) ? 0 : lsame(transb, "T", 1, 1) ? 1 : 2;
    opa = lsame(transa, "N", 1, 1) ? 0 : lsame(transa, "T", 1, 1) ? 1 : 2;
  } else {
    auto code = [](const char *t) {
      if (lsame(t, "N", 1, 1)) return 0;
      if (lsame(t, "T", 1, 1) || lsame(t, "C", 1, 1)) return 1;
      return -1;
    };
    opb = code(transb);
    if (opb < 0) return;
    opa = code(transa);
    if (opa < 0) return;
  }
  auto bval = [&](int64_t l, int64_t j) {
    E x = opb == 0 ? B[l + j * ldb] : B[j + l * ldb];
    if constexpr (complex)
      if (opb == 2) x = conj_bits(x);
    return x;
  };
  auto aval = [&](int64_t i, int64_t l) {  // op(A)(i, l) for the dot form
    E x = A[l + i * lda];
    if constexpr (complex)
      if (opa == 2) x = conj_bits(x);
    return x;
  };

  if (opa == 0) {
    for (int64_t j = 0; j < n; ++j) {
      scale_part(j);
      E *c = C + j * ldc;
      const int64_t lo = row_lo(j), hi = row_hi(j);
      for (int64_t l = 0; l < k; ++l) {
        const E t = mul(alpha, bval(l, j));
        const E *a = A + l * lda;
        for (int64_t i = lo; i < hi; ++i) c[i] = add(c[i], mul(a[i], t));
      }
    }
    return;
  }

  auto store = [&](E *c, E s) {
    if (beta_zero) {
      if constexpr (complex)
        *c = mul(alpha, s);
      else
        *c = (E(0) + s) * alpha;  // the part is cleared, s added, then scaled
    } else {
      *c = add(mul(beta, *c), mul(alpha, s));
    }
  };
  const bool split_lone = opa == 1 && opb != 2;
  for (int64_t j = 0; j < n; ++j) {
    E *c = C + j * ldc;
    const int64_t lo = row_lo(j), hi = row_hi(j);
    int64_t i = lo;
    for (; i + 1 < hi; i += 2) {
      E s0 = zero<E>(), s1 = zero<E>();
      for (int64_t l = 0; l < k; ++l) {
        const E b = bval(l, j);
        s0 = add(s0, mul(aval(i, l), b));
        s1 = add(s1, mul(aval(i + 1, l), b));
      }
      store(c + i, s0);
      store(c + i + 1, s1);
    }
    if (i < hi) {
      E s = zero<E>();
      int64_t l = 0;
      if (split_lone && k >= 4) {
        E p[4] = {zero<E>(), zero<E>(), zero<E>(), zero<E>()};
        const int64_t k4 = k / 4 * 4;
        for (; l < k4; l += 4)
          for (int r = 0; r < 4; ++r) p[r] = add(p[r], mul(aval(i, l + r), bval(l + r, j)));
        s = add(add(add(p[0], p[1]), p[2]), p[3]);
      }
      for (; l < k; ++l) s = add(s, mul(aval(i, l), bval(l, j)));
      store(c + i, s);
    }
  }
}

}  // namespace

extern "C" {

#define NUO_TRI_KERNEL_DEF(p, T, E)                                                         \
  void nuo_blas_##p##gemm_tri_kernel(const char *uplo, const char *transa,                 \
                                     const char *transb, const nuo_int *n, const nuo_int *k, \
                                     const T *alpha, const T *a, const nuo_int *lda,       \
                                     const T *b, const nuo_int *ldb, const T *beta, T *c,  \
                                     const nuo_int *ldc) {                                 \
    tri_kernel<E>(uplo, transa, transb, n, k, reinterpret_cast<const E *>(alpha),          \
                  reinterpret_cast<const E *>(a), lda, reinterpret_cast<const E *>(b), ldb, \
                  reinterpret_cast<const E *>(beta), reinterpret_cast<E *>(c), ldc);       \
  }
NUO_TRI_KERNEL_DEF(s, float, float)
NUO_TRI_KERNEL_DEF(d, double, double)
NUO_TRI_KERNEL_DEF(c, nuo_complex8, Cx<float>)
NUO_TRI_KERNEL_DEF(z, nuo_complex16, Cx<double>)
#undef NUO_TRI_KERNEL_DEF

}  // extern "C"
