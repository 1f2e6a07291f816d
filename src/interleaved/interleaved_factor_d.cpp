// Interleaved LU without pivoting, the inverse from its factors and the
// Householder QR, one precision: the instances of the factorisation templates.
#include "interleaved/interleaved_factor.h"

NUO_INTERLEAVED_FACTOR_ENTRIES(d, D, double, double)
