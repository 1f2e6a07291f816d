// The exported zero-based symmetric, Hermitian and skew CSR times dense
// kernels: thin instances over the list of csr_mm_sym_list.h.
#include "sparse/csr0/csr_mm_mirror.h"
#include "sparse/csr0/csr_mv_export.h"
#include "sparse/csr0/csr_mm_sym_list.h"

NUO_SPARSE_CSR0_MM_MIRROR_LIST(NUO_CSR_MM_ENTRY)
