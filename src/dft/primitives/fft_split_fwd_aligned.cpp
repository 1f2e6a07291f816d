// Split-form passes of the double powers of two, forward set, 16-byte aligned arrays.
#include "dft/primitives/fft_split_passes.h"

namespace nuo::fftp::split {
template void passes<true, true>(int e, PassFn *out);
}  // namespace nuo::fftp::split
