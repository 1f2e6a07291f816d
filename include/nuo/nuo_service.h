/* Error reporting, option letters and machine constants. */
#ifndef NUO_SERVICE_H
#define NUO_SERVICE_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

/* Reports a bad argument: prints one line naming the routine and the position
   of the bad argument to standard error and returns. An application replaces it
   by defining its own xerbla (C) or xerbla_ (Fortran). */
void xerbla(const char *srname, const nuo_int *info, int64_t srname_len);
void xerbla_(const char *srname, const nuo_int *info, int64_t srname_len);

/* Nonzero when the two option letters are the same letter regardless of case. */
nuo_int lsame(const char *ca, const char *cb, int64_t la, int64_t lb);
nuo_int lsame_(const char *ca, const char *cb, int64_t la, int64_t lb);

/* Machine constants: cmach selects E (eps), S (safe minimum), B (base),
   P (eps*base), N (digits), R (rounding), M (min exponent), U (underflow
   threshold), L (max exponent), O (overflow threshold). */
float slamch(const char *cmach, int64_t len);
float slamch_(const char *cmach, int64_t len);
double dlamch(const char *cmach, int64_t len);
double dlamch_(const char *cmach, int64_t len);
void slabad(float *small, float *large);
void slabad_(float *small, float *large);
void dlabad(double *small, double *large);
void dlabad_(double *small, double *large);

NUO_EXTERN_C_END

#endif
