/* Trigonometric transforms of length n, double (_d) and single (_s) precision,
   in the Fortran convention: every argument by address, 64-bit integers, the
   outcome in the status word `stat` and in ipar[6].

   A transform lives in three caller-owned objects: ipar (at least 11
   integers), dpar (at least 5n/2 + 2 reals of the routine's precision) and a
   handle slot. Call init, optionally change ipar/dpar switches, commit, then
   forward and backward any number of times on arrays of n + 1 values, then
   free. ipar: [0] n, [1] error messages (0 none, > 0 console, < 0 message
   file), [2] warning messages (same), [5] kind 0..5, [6] state/status (0
   ready), [7] tables and descriptor at commit (nonzero) or check only (0),
   [8] message set (nonzero set A, 0 set B), [9] threads of the transform
   descriptor, [10] raw mode (nonzero: no boundary checks, no scaling).
   dpar[0] is the tolerance of the boundary checks; the tables start at
   dpar[2].

   Kinds: 0 sine (f[1..n-1]; f[0], f[n] expected 0), 1 cosine (f[0..n]),
   2 staggered cosine (f[0..n-1]), 3 staggered sine (f[1..n]), 4 and 5 the
   second staggered cosine and sine (f[0..n-1]).

   Accuracy (normwise, relative to the exact sums, u the unit roundoff of
   the routine's precision): kinds 0 to 3 unfold through running sums and
   their error grows like n u; kinds 4 and 5 rotate around one Fourier
   transform without running sums or divisions and stay within a small
   multiple of log2(n) u, forward and backward, even and odd n. Their tables
   hold each sine and cosine rounded once from its own angle.

   Constants of this library: the tolerance factor (init sets dpar[0] to n
   times it) is 1e-10 in double and 1e-5 in single precision; the backward
   transform scales by 1/2 and the forward one by 1/n, so that for every kind
   backward(forward(f)) = f on the values the kind works on.

   Status values: 0 success; 1, 10, 11 commit warnings (data, parameter,
   both; clear ipar[6] before computing); -100 invalid n or kind; -200 a zero
   table divisor (forward kinds 2 and 3, after a change to dpar); -1000 a
   failure of the transform descriptor interface; -10000 a call with ipar[6]
   nonzero, or a forward call with n = 0.

   A commit never releases a descriptor the handle already holds: call free
   before committing again with ipar[7] nonzero.

   Messages to the message file go to "nuo_tt_messages.txt" in the working
   directory, opened for appending at each report. */
#ifndef NUO_TT_H
#define NUO_TT_H

#include "nuo_dft.h"
#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

#define NUO_TT_DECL(name, args) void name args; void name##_ args;

NUO_TT_DECL(nuo_tt_init_d, (const nuo_int *n, const nuo_int *kind, nuo_int *ipar, double *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_init_s, (const nuo_int *n, const nuo_int *kind, nuo_int *ipar, float *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_commit_d, (const double *f, nuo_dft_handle *handle, nuo_int *ipar, double *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_commit_s, (const float *f, nuo_dft_handle *handle, nuo_int *ipar, float *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_commit2_d, (const double *f, nuo_dft_handle *handle, nuo_int *ipar, double *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_commit2_s, (const float *f, nuo_dft_handle *handle, nuo_int *ipar, float *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_forward_d, (double *f, nuo_dft_handle *handle, nuo_int *ipar, const double *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_forward_s, (float *f, nuo_dft_handle *handle, nuo_int *ipar, const float *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_backward_d, (double *f, nuo_dft_handle *handle, nuo_int *ipar, const double *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_backward_s, (float *f, nuo_dft_handle *handle, nuo_int *ipar, const float *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_forward2_d, (double *f, nuo_dft_handle *handle, nuo_int *ipar, const double *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_forward2_s, (float *f, nuo_dft_handle *handle, nuo_int *ipar, const float *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_backward2_d, (double *f, nuo_dft_handle *handle, nuo_int *ipar, const double *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_backward2_s, (float *f, nuo_dft_handle *handle, nuo_int *ipar, const float *dpar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_free, (nuo_dft_handle *handle, nuo_int *ipar, nuo_int *stat))
NUO_TT_DECL(nuo_tt_free2, (nuo_dft_handle *handle, nuo_int *ipar, nuo_int *stat))

#undef NUO_TT_DECL

NUO_EXTERN_C_END

#endif
