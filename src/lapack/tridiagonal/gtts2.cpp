// Solve with the LU factors of a tridiagonal matrix (A = P*L*U, interchanges of
// adjacent rows, U with two superdiagonals), in four precisions.
//
// Ways a call can take:
//   1. n = 0 or nrhs < 1: nothing, no memory asked for.
//   2. nrhs >= 4 and the scratch block obtained (reciprocal path): r(i) =
//      1/d(i) (1/conj(d(i)) for the conjugate transpose) formed once; the
//      remainder columns 4q+1 .. nrhs are solved one at a time, then columns
//      1 .. 4q in groups of four; every division by a diagonal element becomes a
//      multiplication by its reciprocal, except, for complex data without
//      transposition, row n-1 of the remainder columns, which divides.
//   3. Otherwise (plain path): true divisions, columns in ascending order in
//      the groupings of the table below.
// Columns never interact: a grouping decides which columns share the loads of
// the factors, never a result bit.
//
//            itrans = 0                                  transposed
//   s        one at a time (groups of four after         one at a time
//            a refused scratch request)
//   d, c     pairs while two remain, then the last       one at a time
//   z        one at a time                               one at a time
//
// Complex quotients and reciprocals follow the shared quotient policy (double
// for single complex, x87 for double complex, rounded on store).
#include <cstdint>

#include "common/export.h"
#include "lapack/lapack_scalar.h"
#include "nuo/nuo_lapack.h"
#include "service/service.h"

namespace {

using namespace nuo::lapack;

enum Form { kNone, kTrans, kConj };

template <class T>
struct plain_groups;
template <>
struct plain_groups<float> {
  static constexpr int none = 1, none_refused = 4;
};
template <>
struct plain_groups<double> {
  static constexpr int none = 2, none_refused = 2;
};
template <>
struct plain_groups<c8> {
  static constexpr int none = 2, none_refused = 2;
};
template <>
struct plain_groups<c16> {
  static constexpr int none = 1, none_refused = 1;
};

struct Factors {
  int64_t n;
  const void *dl, *d, *du, *du2;
  const nuo_int *ipiv;
};

// The per-column sequences on W columns from b (columns ldb apart).
// RECIP: multiply by r(i) instead of dividing by d(i); DIV_N1: row n-1 of the
// untransposed solve divides even on the reciprocal path.
template <class T, Form F, int W, bool RECIP, bool DIV_N1 = false>
void solve_columns(const Factors &f, const T *r, T *b, int64_t ldb) {
  constexpr bool C = F == kConj;
  const int64_t n = f.n;
  const T *dl = static_cast<const T *>(f.dl), *d = static_cast<const T *>(f.d);
  const T *du = static_cast<const T *>(f.du), *du2 = static_cast<const T *>(f.du2);
  const nuo_int *ipiv = f.ipiv;
  auto B = [=](int c, int64_t i) -> T & { return b[c * ldb + (i - 1)]; };
  // v "divided" by the diagonal element of row i (conjugated under C).
  auto over = [&](T v, int64_t i) -> T {
    if constexpr (RECIP) {
      return v * r[i - 1];
    } else {
      return quotient(v, conj_if<C>(d[i - 1]));
    }
  };
  if constexpr (F == kNone) {
    for (int64_t i = 1; i <= n - 1; ++i) {
      const T l = dl[i - 1];
      if (ipiv[i - 1] == i) {
        for (int c = 0; c < W; ++c) B(c, i + 1) = B(c, i + 1) - l * B(c, i);
      } else {
        for (int c = 0; c < W; ++c) {
          const T temp = B(c, i);
          B(c, i) = B(c, i + 1);
          B(c, i + 1) = temp - l * B(c, i);
        }
      }
    }
    for (int c = 0; c < W; ++c) B(c, n) = over(B(c, n), n);
    if (n > 1) {
      const T u = du[n - 2];
      for (int c = 0; c < W; ++c) {
        const T v = B(c, n - 1) - u * B(c, n);
        if constexpr (DIV_N1) {
          B(c, n - 1) = quotient(v, d[n - 2]);
        } else {
          B(c, n - 1) = over(v, n - 1);
        }
      }
    }
    for (int64_t i = n - 2; i >= 1; --i) {
      const T u = du[i - 1], u2 = du2[i - 1];
      for (int c = 0; c < W; ++c) B(c, i) = over((B(c, i) - u * B(c, i + 1)) - u2 * B(c, i + 2), i);
    }
  } else {
    for (int c = 0; c < W; ++c) B(c, 1) = over(B(c, 1), 1);
    if (n > 1) {
      const T u = conj_if<C>(du[0]);
      for (int c = 0; c < W; ++c) B(c, 2) = over(B(c, 2) - u * B(c, 1), 2);
    }
    for (int64_t i = 3; i <= n; ++i) {
      const T u = conj_if<C>(du[i - 2]), u2 = conj_if<C>(du2[i - 3]);
      for (int c = 0; c < W; ++c) B(c, i) = over((B(c, i) - u * B(c, i - 1)) - u2 * B(c, i - 2), i);
    }
    for (int64_t i = n - 1; i >= 1; --i) {
      const T l = conj_if<C>(dl[i - 1]);
      if (ipiv[i - 1] == i) {
        for (int c = 0; c < W; ++c) B(c, i) = B(c, i) - l * B(c, i + 1);
      } else {
        for (int c = 0; c < W; ++c) {
          const T temp = B(c, i + 1);
          B(c, i + 1) = B(c, i) - l * temp;
          B(c, i) = temp;
        }
      }
    }
  }
}

// Columns [j, nrhs) in passes of W while W remain, then one at a time.
template <class T, Form F, int W, bool RECIP>
int64_t in_passes(const Factors &f, const T *r, T *b, int64_t ldb, int64_t j, int64_t nrhs) {
  for (; nrhs - j >= W; j += W) solve_columns<T, F, W, RECIP>(f, r, b + j * ldb, ldb);
  return j;
}

template <class T, Form F>
void solve(const Factors &f, int64_t nrhs, T *b, int64_t ldb) {
  const int64_t n = f.n;
  const T *d = static_cast<const T *>(f.d);
  bool refused = false;
  if (nrhs >= 4) {
    T *r = static_cast<T *>(nuo_serv_scratch_malloc(n * static_cast<int64_t>(sizeof(T)), 128));
    if (r != nullptr) {
      for (int64_t i = 0; i < n; ++i) r[i] = reciprocal(conj_if<F == kConj>(d[i]));
      const int64_t full = nrhs / 4 * 4;
      constexpr bool div_n1 = scalar<T>::complex && F == kNone;
      for (int64_t j = full; j < nrhs; ++j) solve_columns<T, F, 1, true, div_n1>(f, r, b + j * ldb, ldb);
      in_passes<T, F, 4, true>(f, r, b, ldb, 0, full);
      nuo_serv_scratch_free(r);
      return;
    }
    refused = true;
  }
  int64_t j = 0;
  if constexpr (F == kNone) {
    if (refused) {
      j = in_passes<T, F, plain_groups<T>::none_refused, false>(f, nullptr, b, ldb, j, nrhs);
    } else {
      j = in_passes<T, F, plain_groups<T>::none, false>(f, nullptr, b, ldb, j, nrhs);
    }
  }
  in_passes<T, F, 1, false>(f, nullptr, b, ldb, j, nrhs);
}

template <class T>
void gtts2(int64_t itrans, int64_t n, int64_t nrhs, const api_t<T> *dl, const api_t<T> *d, const api_t<T> *du,
           const api_t<T> *du2, const nuo_int *ipiv, api_t<T> *b, int64_t ldb) {
  if (n <= 0 || nrhs < 1) return;
  const Factors f{n, dl, d, du, du2, ipiv};
  T *x = elems<T>(b);
  if (itrans == 0)
    solve<T, kNone>(f, nrhs, x, ldb);
  else if (!scalar<T>::complex || itrans == 1)
    solve<T, kTrans>(f, nrhs, x, ldb);
  else
    solve<T, kConj>(f, nrhs, x, ldb);
}

}  // namespace

#define NUO_GTTS2_ENTRY(name, T)                                                                                 \
  NUO_API void name(const nuo_int *itrans, const nuo_int *n, const nuo_int *nrhs, const api_t<T> *dl,           \
                    const api_t<T> *d, const api_t<T> *du, const api_t<T> *du2, const nuo_int *ipiv, api_t<T> *b, \
                    const nuo_int *ldb) {                                                                        \
    gtts2<T>(*itrans, *n, *nrhs, dl, d, du, du2, ipiv, b, *ldb);                                                 \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(name);

NUO_GTTS2_ENTRY(sgtts2, float)
NUO_GTTS2_ENTRY(dgtts2, double)
NUO_GTTS2_ENTRY(cgtts2, c8)
NUO_GTTS2_ENTRY(zgtts2, c16)
