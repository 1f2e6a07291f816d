// Split-form passes of the double powers of two, backward set, 16-byte aligned arrays.
#include "dft/primitives/fft_split_passes.h"

namespace nuo::fftp::split {
template void passes<false, true>(int e, PassFn *out);
template void split_io<false, true>(int e, FirstSplitFn *first, LastSplitFn *last);
}  // namespace nuo::fftp::split
