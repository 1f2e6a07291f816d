// The dense update c := beta*c + a and the scalar routines (store one,
// negate, test for nonzero) of the four element types, one template each.
#include <cstring>
#include <type_traits>

#include "common/export.h"
#include "nuo/nuo_sparse_csr_ops.h"
#include "sparse/common/sparse_common.h"

namespace {

using nuo::sparse::cf;
namespace sp = nuo::sparse;

// Real and complex element types seen as their parts.
template <class T>
struct parts {
  using real = T;
  static constexpr int count = 1;
};
template <>
struct parts<nuo_complex8> {
  using real = float;
  static constexpr int count = 2;
};
template <>
struct parts<nuo_complex16> {
  using real = double;
  static constexpr int count = 2;
};

template <class T>
void one(T *p) {
  using R = typename parts<T>::real;
  R v[parts<T>::count] = {};
  v[0] = R(1);
  std::memcpy(p, v, sizeof(T));
}

// Exclusive-or of every sign bit: -0, infinities and NaN payloads flip too.
template <class T>
void negate(T *p) {
  using R = typename parts<T>::real;
  using U = std::conditional_t<sizeof(R) == 4, uint32_t, uint64_t>;
  constexpr U sign = U(1) << (8 * sizeof(R) - 1);
  U w[parts<T>::count];
  std::memcpy(w, p, sizeof(T));
  for (U &x : w) x ^= sign;
  std::memcpy(p, w, sizeof(T));
}

template <class T>
void is_nonzero(const T *p, nuo_int *flag) {
  using R = typename parts<T>::real;
  R v[parts<T>::count];
  std::memcpy(v, p, sizeof(T));
  nuo_int f = 0;
  for (R x : v)
    if (x != R(0)) f = 1;  // NaN compares unequal
  *flag = f;
}

}  // namespace

#define NUO_SPARSE_SCALAR_OPS(sfx, T)                                                                        \
  NUO_API void nuo_sparse_one_##sfx(T *p) { one(p); }                                                       \
  NUO_FORTRAN_ALIAS(nuo_sparse_one_##sfx);                                                                  \
  NUO_API void nuo_sparse_negate_##sfx(T *p) { negate(p); }                                                 \
  NUO_FORTRAN_ALIAS(nuo_sparse_negate_##sfx);                                                               \
  NUO_API void nuo_sparse_is_nonzero_##sfx(const T *p, nuo_int *flag) { is_nonzero(p, flag); }              \
  NUO_FORTRAN_ALIAS(nuo_sparse_is_nonzero_##sfx);

NUO_SPARSE_SCALAR_OPS(s, float)
NUO_SPARSE_SCALAR_OPS(d, double)
NUO_SPARSE_SCALAR_OPS(c, nuo_complex8)
NUO_SPARSE_SCALAR_OPS(z, nuo_complex16)

NUO_API void nuo_sparse_cscale_dense(const nuo_int *m, const nuo_int *n, nuo_complex8 *c, const nuo_int *ldc,
                                     const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *beta) {
  const int64_t rows = *m, cols = *n, lc = *ldc, la = *lda;
  if (rows < 1 || cols < 1) return;
  const cf bt{beta->real, beta->imag};
  if (sp::beta_is_zero(bt)) {
    // A copy that never reads c: a block move for columns of more than 12.
    for (int64_t j = 0; j < cols; ++j) {
      nuo_complex8 *cj = c + j * lc;
      const nuo_complex8 *aj = a + j * la;
      if (rows > 12) {
        std::memmove(cj, aj, static_cast<size_t>(rows) * sizeof(nuo_complex8));
      } else {
        for (int64_t i = 0; i < rows; ++i) cj[i] = aj[i];
      }
    }
    return;
  }
  // beta*c formed first, then a added: eight a step, pairs, then one.
  const sp::split b(bt);
  for (int64_t j = 0; j < cols; ++j) {
    cf *cj = reinterpret_cast<cf *>(c + j * lc);
    const cf *aj = reinterpret_cast<const cf *>(a + j * la);
    int64_t i = 0;
    for (; i + 8 <= rows; i += 8) {
      const __m128 p0 = sp::mul(b, sp::ld2(cj + i)), p1 = sp::mul(b, sp::ld2(cj + i + 2));
      const __m128 p2 = sp::mul(b, sp::ld2(cj + i + 4)), p3 = sp::mul(b, sp::ld2(cj + i + 6));
      sp::st2(cj + i, _mm_add_ps(p0, sp::ld2(aj + i)));
      sp::st2(cj + i + 2, _mm_add_ps(p1, sp::ld2(aj + i + 2)));
      sp::st2(cj + i + 4, _mm_add_ps(p2, sp::ld2(aj + i + 4)));
      sp::st2(cj + i + 6, _mm_add_ps(p3, sp::ld2(aj + i + 6)));
    }
    for (; i + 2 <= rows; i += 2) sp::st2(cj + i, _mm_add_ps(sp::mul(b, sp::ld2(cj + i)), sp::ld2(aj + i)));
    if (i < rows) sp::st1(cj + i, _mm_add_ps(sp::mul(b, sp::ld1(cj + i)), sp::ld1(aj + i)));
  }
}
NUO_FORTRAN_ALIAS(nuo_sparse_cscale_dense);
