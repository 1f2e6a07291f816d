// Forward size-class selector of the small complete transforms (layout 1).
#include "dft/codelets/codelets_leaf.h"

extern "C" int64_t nuo_dft_leaf_z_f_adj_select(nuo_dft_smallnode_z *node) {
  // n - 2 as an unsigned number: lengths below 2 wrap above 126.
  const uint64_t index = static_cast<uint64_t>(node->length) - 2u;
  int64_t cls = 0;
  if (index <= 126)
    for (int c = 1; c <= NUO_DFT_LEAF_CLASSES; ++c)
      if (nuo_dft_leaf_length_of_class[c] == node->length && nuo_dft_leaf_z_f_adj_table[c]) cls = c;
  node->size_class = cls;
  if (cls == 0) return 7;
  node->codelet = nuo_dft_leaf_z_f_adj_table[cls];
  return 0;
}
