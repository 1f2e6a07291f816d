// Split-form passes of the double powers of two, forward set, 16-byte aligned arrays.
#include "dft/primitives/fft_split_passes.h"

namespace nuo::fftp::split {
template void passes<true, true>(int e, PassFn *out);
template void split_io<true, true>(int e, FirstSplitFn *first, LastSplitFn *last);
}  // namespace nuo::fftp::split
