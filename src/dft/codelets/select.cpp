// Member lookup for the node classes: by radix class, set and series.
#include "dft/codelets/codelets.h"

extern "C" const nuo_dft_bfly_member_z *nuo_dft_bfly_z_find(int32_t radix_class, int32_t backward,
                                                            int32_t series) {
  if (radix_class < 1 || radix_class > NUO_DFT_RADIX_CLASSES || series < 1 || series > 4)
    return nullptr;
  // The backward set has no radix 2: its nodes run the forward member.
  if (radix_class == 1) backward = 0;
  const int32_t radix = nuo_dft_radix_of_class[radix_class];
  for (const nuo_dft_bfly_member_z &m : nuo_dft_bfly_z_members)
    if (m.radix == radix && m.backward == (backward != 0) && m.series == series) return &m;
  return nullptr;
}
