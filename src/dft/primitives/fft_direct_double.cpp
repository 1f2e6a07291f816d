// Direct forms of the short lengths in double precision.
#include "dft/primitives/fft_direct.h"

namespace nuo::fftp {
template void direct_forms<double>(int64_t n, DirectFn<double> *fn);
}  // namespace nuo::fftp
