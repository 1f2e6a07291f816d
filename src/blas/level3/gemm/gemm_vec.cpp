// Multiply with inner dimension one: C := alpha*a*b' + beta*C from two strided
// vectors, without blocking, packing or work memory. t = b'(j)*alpha is formed
// once per column; each element is then beta*C + a'(i)*t (C not read when
// beta is 0, not scaled when beta is 1). alpha = 0 only scales C by beta
// (returns at once for beta 1) and reads neither vector. Complex routines
// conjugate a (b) unless transa (transb) is "N" or "T"; products are four
// rounded real products, one subtraction and one addition.
#include "blas/level3/gemm/gemm_util.h"
#include "blas/level3/gemm/gemm_variants.h"

using namespace nuo::gemm;

namespace {

inline bool conjugates(const char *t) { return !letter_is(*t, 'N') && !letter_is(*t, 'T'); }

// The update of one column part; the beta case is a template parameter so
// every loop is free of per-element tests.
template <class E, int BetaCase, bool Contig>
inline void column(int64_t m, const E *a, int64_t inca, bool conj, E t, E beta, E *c) {
  for (int64_t i = 0; i < m; ++i) {
    E x = Contig ? a[i] : a[i * inca];
    if constexpr (Elem<E>::complex)
      if (conj) x = conj_bits(x);
    const E p = mul(x, t);
    if constexpr (BetaCase == 0)
      c[i] = p;
    else if constexpr (BetaCase == 1)
      c[i] = add(c[i], p);
    else
      c[i] = add(mul(beta, c[i]), p);
  }
}

template <class E, int BetaCase>
void columns(int64_t m, int64_t n, E alpha, const E *a, int64_t inca, bool ca, const E *b,
             int64_t incb, bool cb, E beta, E *C, int64_t ldc) {
  for (int64_t j = 0; j < n; ++j) {
    E bj = b[j * incb];
    if constexpr (Elem<E>::complex)
      if (cb) bj = conj_bits(bj);
    const E t = mul(bj, alpha);
    if (inca == 1)
      column<E, BetaCase, true>(m, a, 1, ca, t, beta, C + j * ldc);
    else
      column<E, BetaCase, false>(m, a, inca, ca, t, beta, C + j * ldc);
  }
}

template <class E>
void gemm_vec(const char *transa, const char *transb, const nuo_int *pm, const nuo_int *pn,
              const E *palpha, const E *a, const nuo_int *pinca, const E *b, const nuo_int *pincb,
              const E *pbeta, E *C, const nuo_int *pldc) {
  const int64_t m = *pm, n = *pn, ldc = *pldc;
  if (m <= 0 || n <= 0) return;
  const E alpha = *palpha, beta = *pbeta;
  if (is_zero(alpha)) {
    if (is_one(beta)) return;
    const bool bz = is_zero(beta);
    for (int64_t j = 0; j < n; ++j) {
      E *c = C + j * ldc;
      if (bz)
        for (int64_t i = 0; i < m; ++i) c[i] = zero<E>();
      else
        for (int64_t i = 0; i < m; ++i) c[i] = mul(beta, c[i]);
    }
    return;
  }
  bool ca = false, cb = false;
  if constexpr (Elem<E>::complex) {
    ca = conjugates(transa);
    cb = conjugates(transb);
  }
  const int64_t inca = *pinca, incb = *pincb;
  if (is_zero(beta))
    columns<E, 0>(m, n, alpha, a, inca, ca, b, incb, cb, beta, C, ldc);
  else if (is_one(beta))
    columns<E, 1>(m, n, alpha, a, inca, ca, b, incb, cb, beta, C, ldc);
  else
    columns<E, 2>(m, n, alpha, a, inca, ca, b, incb, cb, beta, C, ldc);
}

}  // namespace

extern "C" {

#define NUO_GEMM_VEC_DEF(p, T, E)                                                            \
  void nuo_blas_##p##gemm_vec_internal(const char *transa, const char *transb,              \
                                       const nuo_int *m, const nuo_int *n, const T *alpha,  \
                                       const T *a, const nuo_int *inca, const T *b,         \
                                       const nuo_int *incb, const T *beta, T *c,            \
                                       const nuo_int *ldc) {                                \
    gemm_vec<E>(transa, transb, m, n, reinterpret_cast<const E *>(alpha),                   \
                reinterpret_cast<const E *>(a), inca, reinterpret_cast<const E *>(b), incb, \
                reinterpret_cast<const E *>(beta), reinterpret_cast<E *>(c), ldc);          \
  }
NUO_GEMM_VEC_DEF(s, float, float)
NUO_GEMM_VEC_DEF(d, double, double)
NUO_GEMM_VEC_DEF(c, nuo_complex8, Cx<float>)
NUO_GEMM_VEC_DEF(z, nuo_complex16, Cx<double>)
#undef NUO_GEMM_VEC_DEF

}  // extern "C"
