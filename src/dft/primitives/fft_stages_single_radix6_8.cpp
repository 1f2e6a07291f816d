// Stage passes of radices 6, 7, 8 in single precision.
#define NUO_FFTP_SCHEDULE_PRESSURE 1  // see fft_stages.h
#include "dft/primitives/fft_stages.h"

using nuo::fftp::Stage;

NUO_FFTP_STAGES(float, 6)
NUO_FFTP_STAGES(float, 7)
NUO_FFTP_STAGES(float, 8)
