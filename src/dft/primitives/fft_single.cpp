// Single-precision signal-processing transform entries.
#include "dft/primitives/fft_api.h"

NUO_FFTP_EXPORTS(float, s)
