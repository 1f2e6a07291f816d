// Left-side rotation kernels of the ?lasr family: one template over the
// element type, the pivot and the direction; the 24 exported kernels are its
// instances (rotation.h gives their contract).
//
// Columns are independent, so the rotation loop runs inside the column loop:
// a block of W adjacent columns receives all m-1 rotations, in the variant's
// order, before the next block starts, and within one rotation the W columns
// are updated one after another with the same c(k), s(k). The element every
// next rotation reuses (the pivot row of T and B, the running row of V) stays
// in a local across the rotation loop and is stored once per column; no other
// element is read twice. Every element therefore sees exactly the operation
// sequence of the per-column formula, whatever W is: the widths are for speed.
//
// In double the columns of a block go two to a vector (each lane one column,
// the same operations as the scalar code).
//
// Block widths, each taken while at least that many columns remain, then the
// next smaller one:
//   double real, single complex:  8, 4, 2, 1
//   single real:                  16, 4, then 2, 1 (T, B) or 1 (V)
//   double complex:               4, then 2, 1 (T, B) or 1 (V)
#include <emmintrin.h>

#include <type_traits>

#include "lapack/rotation/rotation.h"

namespace {

using namespace nuo::lapack;
using namespace nuo::lapack::rot;

enum class pivot { variable, top, bottom };

// Two double columns in the lanes of one vector: the same products, sums and
// differences as two scalar elements, lane by lane, so the bits of the
// per-column formula stay.
struct d2 {
  __m128d v;
};
inline d2 scale(d2 x, double r) { return {_mm_mul_pd(x.v, _mm_set1_pd(r))}; }
inline d2 operator+(d2 x, d2 y) { return {_mm_add_pd(x.v, y.v)}; }
inline d2 operator-(d2 x, d2 y) { return {_mm_sub_pd(x.v, y.v)}; }

// Element r of lane group w of the block at a: column w itself, or for d2
// columns 2w and 2w+1.
template <class E, class T>
inline E get(const T *a, int64_t lda, int w, int64_t r) {
  if constexpr (std::is_same_v<E, d2>) {
    const double *p = a + 2 * w * lda + r;
    return {_mm_loadh_pd(_mm_load_sd(p), p + lda)};
  } else {
    return a[w * lda + r];
  }
}
template <class E, class T>
inline void put(T *a, int64_t lda, int w, int64_t r, E x) {
  if constexpr (std::is_same_v<E, d2>) {
    double *p = a + 2 * w * lda + r;
    _mm_storel_pd(p, x.v);
    _mm_storeh_pd(p + lda, x.v);
  } else {
    a[w * lda + r] = x;
  }
}

// All m-1 rotations (m >= 2) on the W columns starting at a, in NW lane
// groups of type E (double with W even: W / 2 column pairs).
template <class T, pivot P, bool FWD, int W>
inline void rotate_block(int64_t m, const real_t<T> *c, const real_t<T> *s, T *a, int64_t lda) {
  using R = real_t<T>;
  constexpr bool pairs = std::is_same_v<T, double> && W % 2 == 0;
  using E = std::conditional_t<pairs, d2, T>;
  constexpr int NW = pairs ? W / 2 : W;
  if constexpr (P == pivot::variable) {
    // Rotation k mixes rows k and k+1 (0-based k = 0 .. m-2). Forward: row k
    // is final after rotation k, row k+1 runs on; backward: row k+1 is final,
    // row k runs on.
    E run[NW];
#pragma GCC unroll 16
    for (int w = 0; w < NW; ++w) run[w] = get<E>(a, lda, w, FWD ? 0 : m - 1);
    for (int64_t i = 0; i < m - 1; ++i) {
      const int64_t k = FWD ? i : m - 2 - i;
      const R ck = c[k], sk = s[k];
#pragma GCC unroll 16
      for (int w = 0; w < NW; ++w) {
        if constexpr (FWD) {
          E lo = run[w], hi = get<E>(a, lda, w, k + 1);
          rot_vt(ck, sk, lo, hi);
          put(a, lda, w, k, lo);
          run[w] = hi;
        } else {
          E lo = get<E>(a, lda, w, k), hi = run[w];
          rot_vt(ck, sk, lo, hi);
          put(a, lda, w, k + 1, hi);
          run[w] = lo;
        }
      }
    }
#pragma GCC unroll 16
    for (int w = 0; w < NW; ++w) put(a, lda, w, FWD ? m - 1 : 0, run[w]);
  } else {
    // The pivot row (row 1 for T, row m for B) meets every rotation.
    const int64_t prow = P == pivot::top ? 0 : m - 1;
    E pv[NW];
#pragma GCC unroll 16
    for (int w = 0; w < NW; ++w) pv[w] = get<E>(a, lda, w, prow);
    for (int64_t i = 0; i < m - 1; ++i) {
      const int64_t k = FWD ? i : m - 2 - i;  // rotation index (0-based)
      const R ck = c[k], sk = s[k];
      // T: rotation k mixes rows 1 and k+2 (1-based); B: rows k+1 and m.
      const int64_t row = P == pivot::top ? k + 1 : k;
#pragma GCC unroll 16
      for (int w = 0; w < NW; ++w) {
        E x = get<E>(a, lda, w, row);
        if constexpr (P == pivot::top)
          rot_vt(ck, sk, pv[w], x);
        else
          rot_b(ck, sk, x, pv[w]);
        put(a, lda, w, row, x);
      }
    }
#pragma GCC unroll 16
    for (int w = 0; w < NW; ++w) put(a, lda, w, prow, pv[w]);
  }
}

// Walks the columns with the widths W0 > W1 > ...: each taken while at least
// that many columns remain.
template <class T, pivot P, bool FWD, int... Ws>
struct walk {
  static void run(int64_t m, int64_t n, const real_t<T> *c, const real_t<T> *s, T *a, int64_t lda) {
    int64_t j = 0;
    (
        [&] {
          for (; n - j >= Ws; j += Ws) rotate_block<T, P, FWD, Ws>(m, c, s, a + j * lda, lda);
        }(),
        ...);
  }
};

// The column widths of each element type and pivot.
template <class T, pivot P, bool FWD>
struct widths;
template <pivot P, bool FWD>
struct widths<double, P, FWD> : walk<double, P, FWD, 8, 4, 2, 1> {};
template <pivot P, bool FWD>
struct widths<c8, P, FWD> : walk<c8, P, FWD, 8, 4, 2, 1> {};
template <bool FWD>
struct widths<float, pivot::variable, FWD> : walk<float, pivot::variable, FWD, 16, 4, 1> {};
template <pivot P, bool FWD>
struct widths<float, P, FWD> : walk<float, P, FWD, 16, 4, 2, 1> {};
template <bool FWD>
struct widths<c16, pivot::variable, FWD> : walk<c16, pivot::variable, FWD, 4, 1> {};
template <pivot P, bool FWD>
struct widths<c16, P, FWD> : walk<c16, P, FWD, 4, 2, 1> {};

template <class T, pivot P, bool FWD>
void lasr_left(const nuo_int *m, const nuo_int *n, const real_t<T> *c, const real_t<T> *s, api_t<T> *a,
               const nuo_int *lda) {
  if (*m < 2 || *n < 1) return;
  widths<T, P, FWD>::run(*m, *n, c, s, elems<T>(a), *lda);
}

}  // namespace

#define NUO_LASR_KERN(p, T, code, P, FWD)                                                                  \
  extern "C" void nuo_lapack_##p##lasr_kern_##code(const nuo_int *m, const nuo_int *n, const real_t<T> *c, \
                                                   const real_t<T> *s, api_t<T> *a, const nuo_int *lda) {  \
    lasr_left<T, pivot::P, FWD>(m, n, c, s, a, lda);                                                       \
  }
#define NUO_LASR_KERNS(p, T)                  \
  NUO_LASR_KERN(p, T, lbb, bottom, false)     \
  NUO_LASR_KERN(p, T, lbf, bottom, true)      \
  NUO_LASR_KERN(p, T, ltb, top, false)        \
  NUO_LASR_KERN(p, T, ltf, top, true)         \
  NUO_LASR_KERN(p, T, lvb, variable, false)   \
  NUO_LASR_KERN(p, T, lvf, variable, true)

NUO_LASR_KERNS(s, float)
NUO_LASR_KERNS(d, double)
NUO_LASR_KERNS(c, c8)
NUO_LASR_KERNS(z, c16)
