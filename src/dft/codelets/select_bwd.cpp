// Backward size-class selectors of the small complete transforms.
#include "dft/codelets/codelets_bwd.h"

namespace {

int64_t select(nuo_dft_smallnode_z *node, const nuo_dft_small_codelet_z *table) {
  // n - 2 as an unsigned number: lengths below 2 wrap above 126.
  const uint64_t index = static_cast<uint64_t>(node->length) - 2u;
  int64_t cls = 0;
  if (index <= 126)
    for (int c = 1; c <= NUO_DFT_LEAF_CLASSES; ++c)
      if (nuo_dft_leaf_length_of_class[c] == node->length && table[c]) cls = c;
  node->size_class = cls;
  if (cls == 0) return 7;
  node->codelet = table[cls];
  return 0;
}

}  // namespace

extern "C" int64_t nuo_dft_complete_zb_es_select(nuo_dft_smallnode_z *node) {
  return select(node, nuo_dft_complete_zb_es_table);
}

extern "C" int64_t nuo_dft_zcomplete_bv_select(nuo_dft_smallnode_z *node) {
  return select(node, nuo_dft_zcomplete_bv_table);
}
