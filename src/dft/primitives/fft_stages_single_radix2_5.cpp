// Stage passes of radices 2, 3, 4, 5 in single precision.
#define NUO_FFTP_SCHEDULE_PRESSURE 1  // see fft_stages.h
#include "dft/primitives/fft_stages.h"

using nuo::fftp::Stage;

NUO_FFTP_STAGES(float, 2)
NUO_FFTP_STAGES(float, 3)
NUO_FFTP_STAGES(float, 4)
NUO_FFTP_STAGES(float, 5)
