/* Fast Helmholtz/Poisson solver on uniform grids, double (_d) and single (_s)
   precision, in the Fortran convention (every argument by address, 64-bit
   integers, a text argument's length by value after all other arguments).

   Problem: -Lap u + q u = f with a constant q, discretised by the standard
   second-order differences (five points in 2-D, seven in 3-D) on the nodes
   of a grid with nx (ny, nz) intervals; f and the solution hold all nodes,
   x fastest: node (i, j, k) is element i + j(nx+1) + k(nx+1)(ny+1).
   Boundary conditions per side, given as letters in BCtype (ax, bx, ay, by
   [, az, bz]): 'D'/'d' Dirichlet (the boundary array holds u), 'N'/'n'
   Neumann (the boundary array holds the derivative along the outward normal;
   the ghost node gives the side's row (2u_0 - 2u_1)/h^2 = f_0 + 2g/h, with
   g at a side's two end nodes taken as the mean of the end value and its
   neighbour), 'P'/'p' periodic (both sides of a direction; node n is the
   image of node 0).

   Life of a problem: the caller sets ipar[3..5] (the Cartesian problems
   read ipar[4] and ipar[5]; the sphere's init sets ipar[5]); init fills
   ipar[0..2], [12..14], [15] (0: no tables yet), [23], [24], the boundary
   codes [6..11] of the Cartesian problems, [122..124] of the single 3-D
   problem, and dpar[0..4]; change switches;
   commit (checks, steps, transforms, tables; scales f and folds the
   boundary data into it); solve (any number of times; a new f needs a commit
   with ipar[0] = 9 first); free. A commit does not free the transforms of an
   earlier commit: call the free routine, and write the extents back into
   dpar[0..2] (the commit turned them into steps), before committing the
   tables again. A commit that would build the tables while an earlier
   commit's are in place (ipar[15] nonzero: no free since) returns -10000
   with the wrong-state message and changes nothing but stat and ipar[0].
   ipar need not be zeroed before init (ipar[3..5] aside).

   ipar: [0] state/status, [1] error messages (0 none, > 0 console, < 0 the
   file "nuo_pde_messages.txt"), [2] warnings (same), [5] problem flags
   (2-D at most 15, 3-D at most 63), [6..11] boundary codes 0 D, 1 N, 2 P,
   -1 unknown letter, [12..14] nx, ny, nz, [15..28] 1-based first/last dpar
   positions of the tables and transform areas, [23] message set (nonzero
   set A), [24] transform threads, [40..119] the transforms' parameter blocks.
   The state word on entry to a commit: 0 all stages, 9 scale and fold a new
   f with the earlier tables, 999 nothing; digits 9 skip stages (units:
   tables, tens: boundary folding, hundreds: scaling).

   dpar length needed (T(n) = 3n/2, H(n) = 3n/4, truncated; n/2 for the
   halves of a periodic axis):
     2-D, x not periodic:  nx + 8 + T(nx)
     2-D, x periodic:      nx + ny + 11 + 2 H(nx)
     3-D: E = nx + ny + 9 + T(nx) (x not periodic) or nx + ny + 9 + 2 H(nx)
          (x periodic); then E + 2 + T(ny) (y not periodic) or
          E + 2 + 2 H(ny) (y periodic).
   A transformed axis needs at least 2 intervals (4 when periodic; a periodic
   axis needs an even number of intervals: the solve refuses an odd one).

   Design of the constants: the second difference factor K = 2 (so the first
   table entry is K*w at q = 0 and the singularity tests see a vanishing q);
   table angles A_e = pi/2 (sine and cosine), A_m = pi/4 (staggered cosine),
   A_p = pi (periodic); spherical tables A_s = pi/2, C_s = 2, A_s2 = pi,
   C_s2 = 2; unshifted tables A_2e = pi/2, A_2m = pi/4, A_2p = pi, B_2 = 2.
   Neumann flux factor C_N = 2; Neumann row factor C_H = 1/2 (the folded
   rows of a Neumann side are halved, which makes them symmetric). Axis
   transforms: sine for D-D, cosine for N-N, staggered cosine for mixed sides
   (for D-N the line is read backwards), and for a periodic axis a sine and
   a cosine of half length (the even and odd parts). The two-handle sphere's
   variant tolerance tau is 1e-10 (double) and 1e-4 (single), the full theta
   range ends at Theta = pi.

   Sphere (longitude phi fastest, colatitude theta, 0 <= at < bt <= pi): the
   commits set up the phi transform (the sine transform with one handle, so
   u = 0 on the sides phi = ap and phi = bp; the two half-length transforms
   of a periodic phi with two handles), tabulate sin(theta) at the nodes and
   scale f by htheta^2 sin(theta_j) and q by htheta^2. The solve takes the
   finite-volume form of -Lap u + q u = f on the cells around the nodes:
   row j reads
     -s(j+1/2)(u(j+1) - u(j)) + s(j-1/2)(u(j) - u(j-1))
       - htheta^2/(s(j) hphi^2) (u(i+1) - 2u(i) + u(i-1)) + q htheta^2 s(j) u
       = htheta^2 s(j) f,        s(x) = sin(theta at x),
   with zero flux across the theta ends (half cells: the end rows' own terms
   and right-hand side halved; a node at a pole on such an end carries only
   the phi mean). Two handles on the full range [0, pi] (ipar[5] = 0): the
   end rows are the poles, one value each, obeying the balance of the polar
   cap of radius htheta/2,
     -s(1/2)(mean of u on ring 1 - u_pole) + q a u_pole = a f_pole,
     a = htheta (1 - cos(htheta/2)),
   where f_pole is taken as the mean of f on the neighbouring ring (the
   scaling leaves zero on a pole row). Two handles with q = 0 (|q htheta^2|
   below dpar[4]) make the problem singular: the solution is returned with
   zero mean and status 1.

   Variable x mesh (nuo_pde_commit_3d2_s, nuo_pde_solve_3d2_s; single
   precision, initialised by nuo_pde_init_3d_s): xmesh[i] is the width h_i of
   the x interval i (i = 0 .. nx-1, as given to the initialisation; the widths
   should add up to bx - ax); the commit stores their reciprocals at
   dpar[ipar[120]] (one more, a copy of the last) and the transforms act
   along z (handle1) and y (handle2). The x operator is the finite-volume
   form of the non-uniform second difference,
     -u''(x_i) ~ [ (u_i - u_(i-1))/h_(i-1) - (u_(i+1) - u_i)/h_i ] / m_i,
     m_i = (h_(i-1) + h_i)/2,
   a Neumann end using the mirrored ghost (cell h/2), a periodic x wrapping
   around. This commit has no scaling stage and folds the boundary data for
   the equation multiplied by hz^2: pass f multiplied by hz^2 = ((bz - az)/nz)^2.
   The data of the x faces are folded with the uniform step hx = (bx - ax)/nx,
   which is exact when the two intervals next to a Dirichlet x face (the one
   next to a Neumann x face) have that width; zero data fold nothing, so any
   mesh is then exact. With ipar[4] != 0 (set before the initialisation) f
   and the boundary arrays hold only the unknown nodes: a Dirichlet face's
   value is folded into the stored node next to it and the solve writes no
   boundary values.

   Status values: 0 success; 1 success with a warning (q < 0, singular
   problem whose mean was removed); -2 a table could not be computed; -100
   invalid input or a failed solve phase; -1000 a transform failure; -10000
   wrong state on entry; -99999 while a routine runs. */
#ifndef NUO_PDE_H
#define NUO_PDE_H

#include "nuo_dft.h"
#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

#define NUO_PDE_DECL(name, args) void name args; void name##_ args;

NUO_PDE_DECL(nuo_pde_init_2d_d, (const double *ax, const double *bx, const double *ay, const double *by,
                                 const nuo_int *nx, const nuo_int *ny, const char *bctype, const double *q,
                                 nuo_int *ipar, double *dpar, nuo_int *stat, nuo_int bctype_len))
NUO_PDE_DECL(nuo_pde_init_2d_s, (const float *ax, const float *bx, const float *ay, const float *by,
                                 const nuo_int *nx, const nuo_int *ny, const char *bctype, const float *q,
                                 nuo_int *ipar, float *dpar, nuo_int *stat, nuo_int bctype_len))
NUO_PDE_DECL(nuo_pde_init_3d_d, (const double *ax, const double *bx, const double *ay, const double *by,
                                 const double *az, const double *bz, const nuo_int *nx, const nuo_int *ny,
                                 const nuo_int *nz, const char *bctype, const double *q, nuo_int *ipar,
                                 double *dpar, nuo_int *stat, nuo_int bctype_len))
NUO_PDE_DECL(nuo_pde_init_3d_s, (const float *ax, const float *bx, const float *ay, const float *by,
                                 const float *az, const float *bz, const nuo_int *nx, const nuo_int *ny,
                                 const nuo_int *nz, const char *bctype, const float *q, nuo_int *ipar, float *dpar,
                                 nuo_int *stat, nuo_int bctype_len))
NUO_PDE_DECL(nuo_pde_init_3d_s_fixlen, (const float *ax, const float *bx, const float *ay, const float *by,
                                        const float *az, const float *bz, const nuo_int *nx, const nuo_int *ny,
                                        const nuo_int *nz, const char *bctype, const float *q, nuo_int *ipar,
                                        float *dpar, nuo_int *stat))
NUO_PDE_DECL(nuo_pde_init_sph_d, (const double *ap, const double *bp, const double *at, const double *bt,
                                  const nuo_int *np, const nuo_int *nt, const double *q, nuo_int *ipar,
                                  double *dpar, nuo_int *stat))
NUO_PDE_DECL(nuo_pde_init_sph_s, (const float *ap, const float *bp, const float *at, const float *bt,
                                  const nuo_int *np, const nuo_int *nt, const float *q, nuo_int *ipar, float *dpar,
                                  nuo_int *stat))
NUO_PDE_DECL(nuo_pde_init_sph2_d, (const double *ap, const double *bp, const double *at, const double *bt,
                                   const nuo_int *np, const nuo_int *nt, const double *q, nuo_int *ipar,
                                   double *dpar, nuo_int *stat))
NUO_PDE_DECL(nuo_pde_init_sph2_s, (const float *ap, const float *bp, const float *at, const float *bt,
                                   const nuo_int *np, const nuo_int *nt, const float *q, nuo_int *ipar, float *dpar,
                                   nuo_int *stat))

NUO_PDE_DECL(nuo_pde_commit_2d_d, (double *f, const double *bd_ax, const double *bd_bx, const double *bd_ay,
                                   const double *bd_by, nuo_dft_handle *xhandle, nuo_int *ipar, double *dpar,
                                   nuo_int *stat))
NUO_PDE_DECL(nuo_pde_commit_2d_s, (float *f, const float *bd_ax, const float *bd_bx, const float *bd_ay,
                                   const float *bd_by, nuo_dft_handle *xhandle, nuo_int *ipar, float *dpar,
                                   nuo_int *stat))
NUO_PDE_DECL(nuo_pde_commit_3d_d, (double *f, const double *bd_ax, const double *bd_bx, const double *bd_ay,
                                   const double *bd_by, const double *bd_az, const double *bd_bz,
                                   nuo_dft_handle *xhandle, nuo_dft_handle *yhandle, nuo_int *ipar, double *dpar,
                                   nuo_int *stat))
NUO_PDE_DECL(nuo_pde_commit_3d_s, (float *f, const float *bd_ax, const float *bd_bx, const float *bd_ay,
                                   const float *bd_by, const float *bd_az, const float *bd_bz,
                                   nuo_dft_handle *xhandle, nuo_dft_handle *yhandle, nuo_int *ipar, float *dpar,
                                   nuo_int *stat))

NUO_PDE_DECL(nuo_pde_commit_3d2_s, (float *f, const float *bd_ax, const float *bd_bx, const float *bd_ay,
                                    const float *bd_by, const float *bd_az, const float *bd_bz,
                                    nuo_dft_handle *handle1, nuo_dft_handle *handle2, nuo_int *ipar, float *dpar,
                                    const float *xmesh, nuo_int *stat))

NUO_PDE_DECL(nuo_pde_commit_sph_d, (double *f, nuo_dft_handle *handle, nuo_int *ipar, double *dpar, nuo_int *stat))
NUO_PDE_DECL(nuo_pde_commit_sph_s, (float *f, nuo_dft_handle *handle, nuo_int *ipar, float *dpar, nuo_int *stat))
NUO_PDE_DECL(nuo_pde_commit_sph2_d, (double *f, nuo_dft_handle *handle1, nuo_dft_handle *handle2, nuo_int *ipar,
                                     double *dpar, nuo_int *stat))
NUO_PDE_DECL(nuo_pde_commit_sph2_s, (float *f, nuo_dft_handle *handle1, nuo_dft_handle *handle2, nuo_int *ipar,
                                     float *dpar, nuo_int *stat))

NUO_PDE_DECL(nuo_pde_solve_2d_d, (double *f, const double *bd_ax, const double *bd_bx, const double *bd_ay,
                                  const double *bd_by, nuo_dft_handle *xhandle, nuo_int *ipar, double *dpar,
                                  nuo_int *stat))
NUO_PDE_DECL(nuo_pde_solve_2d_s, (float *f, const float *bd_ax, const float *bd_bx, const float *bd_ay,
                                  const float *bd_by, nuo_dft_handle *xhandle, nuo_int *ipar, float *dpar,
                                  nuo_int *stat))
NUO_PDE_DECL(nuo_pde_solve_3d_d, (double *f, const double *bd_ax, const double *bd_bx, const double *bd_ay,
                                  const double *bd_by, const double *bd_az, const double *bd_bz,
                                  nuo_dft_handle *handle1, nuo_dft_handle *handle2, nuo_int *ipar, double *dpar,
                                  nuo_int *stat))
NUO_PDE_DECL(nuo_pde_solve_3d_s, (float *f, const float *bd_ax, const float *bd_bx, const float *bd_ay,
                                  const float *bd_by, const float *bd_az, const float *bd_bz,
                                  nuo_dft_handle *handle1, nuo_dft_handle *handle2, nuo_int *ipar, float *dpar,
                                  nuo_int *stat))
NUO_PDE_DECL(nuo_pde_solve_3d2_s, (float *f, const float *bd_ax, const float *bd_bx, const float *bd_ay,
                                   const float *bd_by, const float *bd_az, const float *bd_bz,
                                   nuo_dft_handle *handle1, nuo_dft_handle *handle2, nuo_int *ipar, float *dpar,
                                   nuo_int *stat))
NUO_PDE_DECL(nuo_pde_solve_sph_d, (double *f, nuo_dft_handle *handle, nuo_int *ipar, double *dpar, nuo_int *stat))
NUO_PDE_DECL(nuo_pde_solve_sph_s, (float *f, nuo_dft_handle *handle, nuo_int *ipar, float *dpar, nuo_int *stat))
NUO_PDE_DECL(nuo_pde_solve_sph2_d, (double *f, nuo_dft_handle *handle1, nuo_dft_handle *handle2, nuo_int *ipar,
                                    double *dpar, nuo_int *stat))
NUO_PDE_DECL(nuo_pde_solve_sph2_s, (float *f, nuo_dft_handle *handle1, nuo_dft_handle *handle2, nuo_int *ipar,
                                    float *dpar, nuo_int *stat))

NUO_PDE_DECL(nuo_pde_free_2d, (nuo_dft_handle *handle, nuo_int *ipar, nuo_int *stat))
NUO_PDE_DECL(nuo_pde_free_3d, (nuo_dft_handle *handle1, nuo_dft_handle *handle2, nuo_int *ipar, nuo_int *stat))
NUO_PDE_DECL(nuo_pde_free_sph, (nuo_dft_handle *handle, nuo_int *ipar, nuo_int *stat))
NUO_PDE_DECL(nuo_pde_free_sph2, (nuo_dft_handle *handle1, nuo_dft_handle *handle2, nuo_int *ipar, nuo_int *stat))

#undef NUO_PDE_DECL

NUO_EXTERN_C_END

#endif
