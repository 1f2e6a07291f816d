// Stage passes of radices 13, 15 in double precision.
#include "dft/primitives/fft_stages.h"

using nuo::fftp::Stage;

NUO_FFTP_STAGES(double, 13)
NUO_FFTP_STAGES(double, 15)
