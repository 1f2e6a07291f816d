// Split-form passes of the double powers of two, forward set, unaligned arrays.
#include "dft/primitives/fft_split_passes.h"

namespace nuo::fftp::split {
template void passes<true, false>(int e, PassFn *out);
template void split_io<true, false>(int e, FirstSplitFn *first, LastSplitFn *last);
}  // namespace nuo::fftp::split
