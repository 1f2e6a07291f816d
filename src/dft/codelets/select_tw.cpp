// Selectors of the forward twiddled butterflies: one per family (form and
// series), all by the same steps over the 63-entry class table.
#include "dft/codelets/codelets_tw.h"

namespace {

int64_t select(nuo_dft_stage_z *stage, int family) {
  // r - 2 as an unsigned number: radices below 2 wrap above 62 (formed in
  // unsigned arithmetic, so the most negative radix does not overflow).
  const uint64_t index = static_cast<uint64_t>(stage->radix) - 2u;
  int64_t cls = 0;
  if (index <= 62) cls = nuo_dft_radix_class_table[index];
  stage->radix_class = cls;
  if (cls == 0) return 7;
  stage->kernel = nuo_dft_bfly_tw_z_family[family][cls - 1];
  return 0;
}

}  // namespace

extern "C" {

const int8_t nuo_dft_radix_class_table[63] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 0, 0, 0, 16, 0, 0,  // 2 .. 22
    0,  0,  17, 0,  0,  0,  0,  0,  0,  18, 0,  0,  0,  0,  0,  0, 0, 0, 0,  0, 0,  // 23 .. 43
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0, 0,  0, 19,  // 44 .. 64
};

int64_t nuo_dft_kernel_select_ip(nuo_dft_stage_z *s) { return select(s, 0); }
int64_t nuo_dft_kernel_select_ip1(nuo_dft_stage_z *s) { return select(s, 1); }
int64_t nuo_dft_kernel_select_op(nuo_dft_stage_z *s) { return select(s, 2); }
int64_t nuo_dft_kernel_select_op1(nuo_dft_stage_z *s) { return select(s, 3); }
int64_t nuo_dft_kernel_select2_ip(nuo_dft_stage_z *s) { return select(s, 4); }
int64_t nuo_dft_kernel_select2_ip1(nuo_dft_stage_z *s) { return select(s, 5); }
int64_t nuo_dft_kernel_select2_op(nuo_dft_stage_z *s) { return select(s, 6); }
int64_t nuo_dft_kernel_select2_op1(nuo_dft_stage_z *s) { return select(s, 7); }

}  // extern "C"
