// Exported names of the small real Jacobi SVD (gesvd_jacobi.h): the by-value
// routines and their pointer entries _f77.
#include "common/export.h"
#include "lapack/small/gesvd_jacobi.h"
#include "nuo/nuo_lapack.h"

namespace sm = nuo::lapack::small;

// Turns one kernel template into two callable forms for a given real type: one takes its scalars
// by value, the other takes each scalar behind a pointer, as Fortran callers pass them. The
// by-value form runs the kernel with N = 0, which reads its sizes at run time; the pointer form
// goes through gesvd_jacobi_entry, which picks a fixed-order kernel for square orders 1 to 4. The
// scalar pointers are read without a test, so they must not be null. The kernel's sweep count is
// dropped, and info is set to 0 after the call.
#define NUO_JACOBI_ENTRIES(p, R)                                                                              \
  NUO_API void nuo_lapack_##p##gesvd_jacobi_small(char jobu, char jobvt, nuo_int m, nuo_int n, R *a,          \
                                                  nuo_int lda, R *s, nuo_int ncolu, R *u, nuo_int ldu,        \
                                                  nuo_int nrowvt, R *vt, nuo_int ldvt, nuo_int *info) {       \
    sm::gesvd_jacobi<R, 0>({jobu, jobvt, m, n, a, lda, s, ncolu, u, ldu, nrowvt, vt, ldvt});                  \
    *info = 0;                                                                                                \
  }                                                                                                           \
  NUO_API void nuo_lapack_##p##gesvd_jacobi_small_f77(                                                        \
      const char *jobu, const char *jobvt, const nuo_int *m, const nuo_int *n, R *a, const nuo_int *lda, R *s, \
      const nuo_int *ncolu, R *u, const nuo_int *ldu, const nuo_int *nrowvt, R *vt, const nuo_int *ldvt,      \
      const void *, const void *, nuo_int *info) {                                                            \
    sm::gesvd_jacobi_entry<R>({*jobu, *jobvt, *m, *n, a, *lda, s, *ncolu, u, *ldu, *nrowvt, vt, *ldvt});      \
    *info = 0;                                                                                                \
  }                                                                                                           \
  NUO_FORTRAN_ALIAS(nuo_lapack_##p##gesvd_jacobi_small_f77);

// The first argument is pasted into the names, so d gives nuo_lapack_dgesvd_jacobi_small and its
// _f77 form; the second sets the type of a, s, u and vt together.
NUO_JACOBI_ENTRIES(d, double)
NUO_JACOBI_ENTRIES(s, float)
