// Stage passes of radix 15 in single precision.
#define NUO_FFTP_SCHEDULE_PRESSURE 1  // see fft_stages.h
#include "dft/primitives/fft_stages.h"

using nuo::fftp::Stage;

NUO_FFTP_STAGES(float, 15)
