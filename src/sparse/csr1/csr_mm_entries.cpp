// The exported one-based CSR times dense kernels (general, and the transposed scatter kernels): thin instances
// over the list of csr_mm_list.h.
#include "sparse/csr0/csr_mm_general.h"
#include "sparse/csr0/csr_mm_scatter.h"
#include "sparse/csr0/csr_mv_export.h"
#include "sparse/csr1/csr_mm_list.h"

NUO_SPARSE_CSR1_MM_LIST(NUO_CSR_MM_ENTRY)
NUO_SPARSE_CSR1_MM_SCATTER_LIST(NUO_CSR_MM_ENTRY)
