// Split-form passes of the double powers of two, forward set.
#include "dft/primitives/fft_split_passes.h"

namespace nuo::fftp::split {
template void passes<true, false>(int e, PassFn *out);
template void passes<true, true>(int e, PassFn *out);
}  // namespace nuo::fftp::split
