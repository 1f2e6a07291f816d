// Stage passes of radix 15 in single precision.
#include "dft/primitives/fft_stages.h"

using nuo::fftp::Stage;

NUO_FFTP_STAGES(float, 15)
