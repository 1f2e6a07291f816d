// Direct forms of the short lengths in single precision.
#include "dft/primitives/fft_direct.h"

namespace nuo::fftp {
template void direct_forms<float>(int64_t n, DirectFn<float> *fn);
}  // namespace nuo::fftp
