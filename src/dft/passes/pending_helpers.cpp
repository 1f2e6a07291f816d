// Two-dimensional helpers the plane and slice walkers hand their planes to,
// standing in until the rank-two runners exist: each declines with status 7
// and touches nothing, so a walker reports the failure instead of a result it
// did not compute. Remove each definition when its real helper is added.
#include "dft/passes/passes.h"

extern "C" {

int32_t nuo_dft_rank2_d(void *, void *, const int64_t *, const int64_t *, const int64_t *, const int64_t *,
                        nuo_dft_vector_fn, nuo_dft_vector_fn, nuo_dft_descriptor *, void *) {
  return 7;
}
int32_t nuo_dft_rank2_ip_d(void *, const int64_t *, const int64_t *, nuo_dft_vector_fn, nuo_dft_vector_fn,
                           nuo_dft_descriptor *, void *) {
  return 7;
}
}  // extern "C"
