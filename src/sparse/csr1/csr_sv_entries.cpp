// The exported one-based CSR solves: thin instances over csr0/csr_sv_list.h.
#include "sparse/csr0/csr_sv_export.h"

#define NUO_CSR1_SV_VEC(...) NUO_CSR_SV_VEC_ENTRY(1, __VA_ARGS__)
#define NUO_CSR1_SV_MULTI(...) NUO_CSR_SV_MULTI_ENTRY(1, __VA_ARGS__)
NUO_SPARSE_CSR_SV_VEC_LIST(NUO_CSR1_SV_VEC)
NUO_SPARSE_CSR_SV_MULTI_LIST(NUO_CSR1_SV_MULTI)
