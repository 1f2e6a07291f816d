// Selectors of the backward twiddled butterflies: one per group, by the same
// steps over the class table as the forward selectors.
#include "dft/codelets/codelets_twb.h"

namespace {

int64_t select(nuo_dft_stage_z *stage, int group) {
  // r - 2 as an unsigned number: radices below 2 wrap above 62.
  const uint64_t index = static_cast<uint64_t>(stage->radix) - 2u;
  int64_t cls = 0;
  if (index <= 62) cls = nuo_dft_radix_class_table[index];
  stage->radix_class = cls;
  if (cls == 0) return 7;
  stage->kernel = nuo_dft_bfly_twb_z_family[group][cls - 1];
  return 0;
}

}  // namespace

extern "C" {

int64_t nuo_dft_bfly_tw_z_b_ipi_select(nuo_dft_stage_z *s) { return select(s, 0); }
int64_t nuo_dft_bfly_tw_z_b_ips_select(nuo_dft_stage_z *s) { return select(s, 1); }
int64_t nuo_dft_bfly_tw_z_b_opi_select(nuo_dft_stage_z *s) { return select(s, 2); }
int64_t nuo_dft_bfly_tw_z_b_ops_select(nuo_dft_stage_z *s) { return select(s, 3); }
int64_t nuo_dft_bfly_tw_z_b_ipi2_select(nuo_dft_stage_z *s) { return select(s, 4); }
int64_t nuo_dft_bfly_tw_z_b_ips2_select(nuo_dft_stage_z *s) { return select(s, 5); }
int64_t nuo_dft_bfly_tw_z_b_opi2_select(nuo_dft_stage_z *s) { return select(s, 6); }
int64_t nuo_dft_bfly_tw_z_b_ops2_select(nuo_dft_stage_z *s) { return select(s, 7); }

}  // extern "C"
