// Aligned transposing gathers of complex single vectors for the transform
// passes: the same result as the unaligned transposing copies.
#include "dft/movement/copy_core.h"
#include "service/service.h"

extern "C" {

void nuo_serv_tgather16_aligned_c(const void *source, const int64_t *stride, const int64_t *m, void *buffer) {
  if (*m > 0)
    nuo::dft::mv::gather_trans<8, 16>(*m, static_cast<char *>(buffer), *m, static_cast<const char *>(source),
                                      *stride * 8);
}

void nuo_serv_tgather8_aligned_c(const void *source, const int64_t *stride, const int64_t *m, void *buffer) {
  if (*m > 0)
    nuo::dft::mv::gather_trans<8, 8>(*m, static_cast<char *>(buffer), *m, static_cast<const char *>(source),
                                     *stride * 8);
}

}  // extern "C"
