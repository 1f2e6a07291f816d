// Split-form passes of the double powers of two, backward set, unaligned arrays.
#include "dft/primitives/fft_split_passes.h"

namespace nuo::fftp::split {
template void passes<false, false>(int e, PassFn *out);
template void split_io<false, false>(int e, FirstSplitFn *first, LastSplitFn *last);
}  // namespace nuo::fftp::split
