// Split-form passes of the double powers of two, backward set.
#include "dft/primitives/fft_split_passes.h"

namespace nuo::fftp::split {
template void passes<false, false>(int e, PassFn *out);
template void passes<false, true>(int e, PassFn *out);
}  // namespace nuo::fftp::split
