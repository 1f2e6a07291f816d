// Stage passes of radices 9, 10 in double precision.
#include "dft/primitives/fft_stages.h"

using nuo::fftp::Stage;

NUO_FFTP_STAGES(double, 9)
NUO_FFTP_STAGES(double, 10)
