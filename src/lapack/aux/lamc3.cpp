// The sum a + b of two values passed by address, formed and stored in the
// working precision. Kept in a file of its own and never inlined, so that a
// caller's lamc3(x, x) - x really doubles x and subtracts: the optimiser of the
// caller cannot see through the call and fold the expression back to x.
#include "common/export.h"

NUO_API __attribute__((noinline)) double dlamc3(const double *a, const double *b) { return *a + *b; }
NUO_FORTRAN_ALIAS(dlamc3);
NUO_API __attribute__((noinline)) float slamc3(const float *a, const float *b) { return *a + *b; }
NUO_FORTRAN_ALIAS(slamc3);
