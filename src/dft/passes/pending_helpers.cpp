// Two-dimensional helpers the plane and slice walkers hand their planes to:
// the double slice passes run the rank-two runners of the complex-double
// methods on each slice (same arguments).
#include "dft/backend/backend.h"
#include "dft/passes/passes.h"

extern "C" {

int32_t nuo_dft_rank2_d(void *in, void *out, const int64_t *isa, const int64_t *isb, const int64_t *osa,
                        const int64_t *osb, nuo_dft_vector_fn fa, nuo_dft_vector_fn fb, nuo_dft_descriptor *d,
                        void *user) {
  return nuo_dft_rank2_z(in, out, isa, isb, osa, osb, fa, fb, d, user);
}
int32_t nuo_dft_rank2_ip_d(void *data, const int64_t *sa, const int64_t *sb, nuo_dft_vector_fn fa,
                           nuo_dft_vector_fn fb, nuo_dft_descriptor *d, void *user) {
  return nuo_dft_rank2_ip_z(data, sa, sb, fa, fb, d, user);
}
}  // extern "C"
