// Stage passes of radices 2, 3, 4, 5 in double precision.
#define NUO_FFTP_SCHEDULE_PRESSURE 1  // see fft_stages.h
#include "dft/primitives/fft_stages.h"

using nuo::fftp::Stage;

NUO_FFTP_STAGES(double, 2)
NUO_FFTP_STAGES(double, 3)
NUO_FFTP_STAGES(double, 4)
NUO_FFTP_STAGES(double, 5)
