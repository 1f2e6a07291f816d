// ?lasr: a sequence of real plane rotations applied to a general matrix,
// A := P*A (side L, P of order m) or A := A*P**T (side R, P of order n), with
// P = P(z-1)*...*P(1) for direct F and P(1)*...*P(z-1) for direct B; rotation
// k is (c(k), s(k)) and mixes rows (side L) or columns (side R) k and k+1
// (pivot V), 1 and k+1 (pivot T) or k and z (pivot B).
//
// The entry checks side (1), pivot (2), direct (3), m (4), n (5) and lda (9)
// as the standard interface does and reports the first bad one through xerbla,
// touching nothing. m = 0 or n = 0 returns. Side L goes to the kernel of its
// pivot and direction (lasr_kern.cpp); side R is computed here with the same
// element formulas (rotation.h), rotation by rotation, each one over whole
// columns (contiguous). Neither side skips an identity rotation.
#include "common/export.h"
#include "lapack/rotation/rotation.h"
#include "nuo/nuo_lapack.h"
#include "nuo/nuo_service.h"
#include "service/service.h"

namespace {

using namespace nuo::lapack;
using namespace nuo::lapack::rot;

template <class T>
using kern_fn = void (*)(const nuo_int *, const nuo_int *, const real_t<T> *, const real_t<T> *, api_t<T> *,
                         const nuo_int *);

// The six left kernels of one element type, by pivot (V, T, B) and direction
// (F, B).
template <class T>
struct kernels {
  kern_fn<T> k[3][2];
};
#define NUO_LASR_TABLE(p, T)                                                                         \
  const kernels<T> p##_kernels = {{{nuo_lapack_##p##lasr_kern_lvf, nuo_lapack_##p##lasr_kern_lvb}, \
                                   {nuo_lapack_##p##lasr_kern_ltf, nuo_lapack_##p##lasr_kern_ltb}, \
                                   {nuo_lapack_##p##lasr_kern_lbf, nuo_lapack_##p##lasr_kern_lbb}}};
NUO_LASR_TABLE(s, float)
NUO_LASR_TABLE(d, double)
NUO_LASR_TABLE(c, c8)
NUO_LASR_TABLE(z, c16)
#undef NUO_LASR_TABLE

// Side R: rotation k (0-based, k = 0 .. n-2) on the m rows of two columns.
template <class T>
void lasr_right(int piv, bool fwd, int64_t m, int64_t n, const real_t<T> *c, const real_t<T> *s, T *a,
                int64_t lda) {
  using R = real_t<T>;
  for (int64_t i = 0; i < n - 1; ++i) {
    const int64_t k = fwd ? i : n - 2 - i;
    const R ck = c[k], sk = s[k];
    if (piv == 0) {  // V: columns k, k+1
      T *lo = a + k * lda, *hi = lo + lda;
      for (int64_t r = 0; r < m; ++r) rot_vt(ck, sk, lo[r], hi[r]);
    } else if (piv == 1) {  // T: columns 1, k+2
      T *pv = a, *x = a + (k + 1) * lda;
      for (int64_t r = 0; r < m; ++r) rot_vt(ck, sk, pv[r], x[r]);
    } else {  // B: columns k+1, n
      T *x = a + k * lda, *pv = a + (n - 1) * lda;
      for (int64_t r = 0; r < m; ++r) rot_b(ck, sk, x[r], pv[r]);
    }
  }
}

template <class T>
void lasr(const char *name, const kernels<T> &kern, const char *side, const char *pivot, const char *direct,
          const nuo_int *m, const nuo_int *n, const real_t<T> *c, const real_t<T> *s, api_t<T> *a,
          const nuo_int *lda) {
  const bool left = lsame(side, "L", 1, 1) != 0;
  const int piv = lsame(pivot, "V", 1, 1) ? 0 : lsame(pivot, "T", 1, 1) ? 1 : lsame(pivot, "B", 1, 1) ? 2 : -1;
  const bool fwd = lsame(direct, "F", 1, 1) != 0;
  nuo_int info = 0;
  if (!left && !lsame(side, "R", 1, 1))
    info = 1;
  else if (piv < 0)
    info = 2;
  else if (!fwd && !lsame(direct, "B", 1, 1))
    info = 3;
  else if (*m < 0)
    info = 4;
  else if (*n < 0)
    info = 5;
  else if (*lda < (*m > 1 ? *m : 1))
    info = 9;
  if (info != 0) {
    nuo_serv_report_bad_argument(name, info);
    return;
  }
  if (*m == 0 || *n == 0) return;
  if (left)
    kern.k[piv][fwd ? 0 : 1](m, n, c, s, a, lda);
  else
    lasr_right<T>(piv, fwd, *m, *n, c, s, elems<T>(a), *lda);
}

}  // namespace

#define NUO_LASR(p, T, NAME)                                                                             \
  NUO_API void p##lasr(const char *side, const char *pivot, const char *direct, const nuo_int *m,       \
                       const nuo_int *n, const real_t<T> *c, const real_t<T> *s, api_t<T> *a,            \
                       const nuo_int *lda, int64_t, int64_t, int64_t) {                                  \
    lasr<T>(NAME, p##_kernels, side, pivot, direct, m, n, c, s, a, lda);                                 \
  }                                                                                                      \
  NUO_FORTRAN_ALIAS(p##lasr);

NUO_LASR(s, float, "SLASR")
NUO_LASR(d, double, "DLASR")
NUO_LASR(c, c8, "CLASR")
NUO_LASR(z, c16, "ZLASR")
