// Stage passes of radices 11, 12 in double precision.
#include "dft/primitives/fft_stages.h"

using nuo::fftp::Stage;

NUO_FFTP_STAGES(double, 11)
NUO_FFTP_STAGES(double, 12)
