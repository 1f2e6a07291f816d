// The exported zero-based triangular and whole-matrix diagonal CSR times
// dense kernels: thin instances over the list of csr_mm_sym_list.h.
#include "sparse/csr0/csr_mm_twopass.h"
#include "sparse/csr0/csr_mm_whole_export.h"
#include "sparse/csr0/csr_mm_sym_list.h"

NUO_SPARSE_CSR0_MM_TRI_LIST(NUO_CSR_MM_ENTRY)
NUO_SPARSE_CSR0_MM_DIAG_LIST(NUO_CSR_MM_WHOLE_ENTRY)
