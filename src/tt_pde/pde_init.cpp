// Initialisations of the solver: sizes, boundary codes from the boundary
// letters, extents, q, the tolerance and the defaults of the switches.
#include <cmath>

#include "common/export.h"
#include "service/service.h"
#include "tt_pde/pde.h"

namespace {

using namespace nuo_pde;

// Fills ipar and dpar from the sizes, interval ends, boundary letters and q, so that a commit can
// start from them. The exported functions unpack their pointer arguments and choose the tolerance,
// init_cart() or init_sph() stores the problem, and finish() sets what both share. Nothing is
// refused here: sizes and extents are stored as they come and an unknown letter becomes -1, which
// the commit then reports. ipar[0] holds kRunning until finish() sets it to 0, the word for a full
// commit.
nuo_int code_of(const char *bctype, nuo_int i, nuo_int len) {
  // Each constant lists two letters with the same meaning. The comparison is exact, so a further
  // spelling would have to be listed too.
  auto any = [&](const char (&letters)[2]) {
    return nuo_pde_bc_letter(bctype, &letters[0], i, len, 1) != 0 ||
           nuo_pde_bc_letter(bctype, &letters[1], i, len, 1) != 0;
  };
  if (any(kLetterD)) return 0;
  if (any(kLetterN)) return 1;
  if (any(kLetterP)) return 2;
  return -1;
}

// Has to be the last step of an initialisation, since it declares the problem ready by setting
// both the status and the state word to 0.
template <class R>
void finish(nuo_int *ipar, R *dpar, R q, R tol, nuo_int *stat) {
  ipar[23] = 1;
  dpar[3] = q;
  dpar[4] = tol;
  // No tables yet: a commit refuses to build them over an earlier commit's
  // (ipar[15] is their place once built; the free routines clear it).
  ipar[15] = 0;
  nuo_pde_init_service(&ipar[24], stat);
  *stat = 0;
  ipar[0] = 0;
}

// ext holds a low and a high end for each axis in turn. reduce requires dims = 3, because it reads
// n[2].
template <class R>
void init_cart(int dims, const R *ext, const nuo_int *n, const char *bctype, nuo_int len, R q, nuo_int *ipar,
               R *dpar, nuo_int *stat, R tol, bool reduce) {
  for (int d = 0; d < dims; ++d) ipar[12 + d] = n[d];
  *stat = kRunning;
  ipar[0] = kRunning;
  ipar[1] = ipar[2] = 1;
  // i counts from 1 like the letter positions, so the first letter lands in ipar[6]. The order is
  // low and high side of x, then y, then z.
  for (nuo_int i = 1; i <= 2 * dims; ++i) ipar[5 + i] = code_of(bctype, i, len);
  if (reduce) {
    // Keeps the full sizes, from which the variable-mesh commit takes its steps and transform
    // lengths.
    ipar[122] = n[0];
    ipar[123] = n[1];
    ipar[124] = n[2];
    // ipar[4] is read and not set here, so the caller chooses the storage before this call and
    // must not change it before the commit, which reads it again.
    if (ipar[4] != 0) {
      for (int d = 0; d < 3; ++d) {
        // From 8 intervals, two Dirichlet sides leave 6, a mixed pair 7, two Neumann sides 8 and a
        // periodic pair 7. f then stores one node more than that, for example the 7 inner nodes
        // between two Dirichlet sides.
        if (ipar[6 + 2 * d] != 1) ipar[12 + d] -= 1;
        if (ipar[7 + 2 * d] == 0) ipar[12 + d] -= 1;
      }
    }
  }
  // These are extents; the commit divides them by the sizes. Ends 1 and 3 give 2, which 8
  // intervals later turn into 0.25.
  for (int d = 0; d < dims; ++d) dpar[d] = ext[2 * d + 1] - ext[2 * d];
  finish(ipar, dpar, q, tol, stat);
}

template <class R>
void init_sph(R ap, R bp, R at, R bt, nuo_int np, nuo_int nt, R q, nuo_int *ipar, R *dpar, nuo_int *stat, R tol,
              bool two, R tau) {
  *stat = kRunning;
  ipar[0] = kRunning;
  ipar[1] = ipar[2] = 1;
  // With two handles the flag is 0 only if at lies within tau of 0 and bt within tau of
  // kThetaFull; moving either end further away gives 1. The one-handle sphere has 1 in every case.
  if (two)
    ipar[5] = (std::fabs(at) > tau || std::fabs(static_cast<R>(kThetaFull) - bt) > tau) ? 1 : 0;
  else
    ipar[5] = 1;
  ipar[12] = np;
  ipar[13] = nt;
  dpar[0] = bp - ap;
  dpar[1] = bt - at;
  // Kept because the commit works out the last theta again as dpar[2] + dpar[1].
  dpar[2] = at;
  finish(ipar, dpar, q, tol, stat);
}

}  // namespace

extern "C" {

// i is 1-based. The length arguments are not consulted, so the text needs a letter for each side:
// 4 in 2-D and 6 in 3-D.
nuo_int nuo_pde_bc_letter(const char *text, const char *letter, nuo_int i, nuo_int, nuo_int) {
  return text[i - 1] == letter[0] ? 1 : 0;
}

// Arguments come by address for Fortran callers, except len, the string length that Fortran
// compilers pass by value at the end.
NUO_API void nuo_pde_init_2d_d(const double *ax, const double *bx, const double *ay, const double *by,
                               const nuo_int *nx, const nuo_int *ny, const char *bctype, const double *q,
                               nuo_int *ipar, double *dpar, nuo_int *stat, nuo_int len) {
  const double ext[4] = {*ax, *bx, *ay, *by};
  const nuo_int n[2] = {*nx, *ny};
  init_cart<double>(2, ext, n, bctype, len, *q, ipar, dpar, stat, kTolD, false);
}
NUO_FORTRAN_ALIAS(nuo_pde_init_2d_d);

NUO_API void nuo_pde_init_2d_s(const float *ax, const float *bx, const float *ay, const float *by, const nuo_int *nx,
                               const nuo_int *ny, const char *bctype, const float *q, nuo_int *ipar, float *dpar,
                               nuo_int *stat, nuo_int len) {
  const float ext[4] = {*ax, *bx, *ay, *by};
  const nuo_int n[2] = {*nx, *ny};
  init_cart<float>(2, ext, n, bctype, len, *q, ipar, dpar, stat, kTolS, false);
}
NUO_FORTRAN_ALIAS(nuo_pde_init_2d_s);

NUO_API void nuo_pde_init_3d_d(const double *ax, const double *bx, const double *ay, const double *by,
                               const double *az, const double *bz, const nuo_int *nx, const nuo_int *ny,
                               const nuo_int *nz, const char *bctype, const double *q, nuo_int *ipar, double *dpar,
                               nuo_int *stat, nuo_int len) {
  const double ext[6] = {*ax, *bx, *ay, *by, *az, *bz};
  const nuo_int n[3] = {*nx, *ny, *nz};
  init_cart<double>(3, ext, n, bctype, len, *q, ipar, dpar, stat, kTolD, false);
}
NUO_FORTRAN_ALIAS(nuo_pde_init_3d_d);

// The only initialisation that asks for reduce, since the variable-mesh commit exists in single
// precision alone and reads the full sizes stored by it.
NUO_API void nuo_pde_init_3d_s(const float *ax, const float *bx, const float *ay, const float *by, const float *az,
                               const float *bz, const nuo_int *nx, const nuo_int *ny, const nuo_int *nz,
                               const char *bctype, const float *q, nuo_int *ipar, float *dpar, nuo_int *stat,
                               nuo_int len) {
  const float ext[6] = {*ax, *bx, *ay, *by, *az, *bz};
  const nuo_int n[3] = {*nx, *ny, *nz};
  init_cart<float>(3, ext, n, bctype, len, *q, ipar, dpar, stat, kTol3dS, true);
}
NUO_FORTRAN_ALIAS(nuo_pde_init_3d_s);

// For callers that pass no string length: it supplies 6, one letter for each side of the box.
NUO_API void nuo_pde_init_3d_s_fixlen(const float *ax, const float *bx, const float *ay, const float *by,
                                      const float *az, const float *bz, const nuo_int *nx, const nuo_int *ny,
                                      const nuo_int *nz, const char *bctype, const float *q, nuo_int *ipar,
                                      float *dpar, nuo_int *stat) {
  nuo_pde_init_3d_s(ax, bx, ay, by, az, bz, nx, ny, nz, bctype, q, ipar, dpar, stat, 6);
}
NUO_FORTRAN_ALIAS(nuo_pde_init_3d_s_fixlen);

// With two = false the tau argument has no effect.
NUO_API void nuo_pde_init_sph_d(const double *ap, const double *bp, const double *at, const double *bt,
                                const nuo_int *np, const nuo_int *nt, const double *q, nuo_int *ipar, double *dpar,
                                nuo_int *stat) {
  init_sph<double>(*ap, *bp, *at, *bt, *np, *nt, *q, ipar, dpar, stat, kTolD, false, kTauD);
}
NUO_FORTRAN_ALIAS(nuo_pde_init_sph_d);
NUO_API void nuo_pde_init_sph_s(const float *ap, const float *bp, const float *at, const float *bt,
                                const nuo_int *np, const nuo_int *nt, const float *q, nuo_int *ipar, float *dpar,
                                nuo_int *stat) {
  init_sph<float>(*ap, *bp, *at, *bt, *np, *nt, *q, ipar, dpar, stat, kTolS, false, kTauS);
}
NUO_FORTRAN_ALIAS(nuo_pde_init_sph_s);
// Prepares the periodic sphere, whose commit takes two handles and requires an even np; np is not
// checked until then.
NUO_API void nuo_pde_init_sph2_d(const double *ap, const double *bp, const double *at, const double *bt,
                                 const nuo_int *np, const nuo_int *nt, const double *q, nuo_int *ipar, double *dpar,
                                 nuo_int *stat) {
  init_sph<double>(*ap, *bp, *at, *bt, *np, *nt, *q, ipar, dpar, stat, kTauD, true, kTauD);
}
NUO_FORTRAN_ALIAS(nuo_pde_init_sph2_d);
NUO_API void nuo_pde_init_sph2_s(const float *ap, const float *bp, const float *at, const float *bt,
                                 const nuo_int *np, const nuo_int *nt, const float *q, nuo_int *ipar, float *dpar,
                                 nuo_int *stat) {
  init_sph<float>(*ap, *bp, *at, *bt, *np, *nt, *q, ipar, dpar, stat, kTauS, true, kTauS);
}
NUO_FORTRAN_ALIAS(nuo_pde_init_sph2_s);

}  // extern "C"
