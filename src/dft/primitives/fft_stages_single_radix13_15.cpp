// Stage passes of radices 13, 15 in single precision.
#include "dft/primitives/fft_stages.h"

using nuo::fftp::Stage;

NUO_FFTP_STAGES(float, 13)
NUO_FFTP_STAGES(float, 15)
