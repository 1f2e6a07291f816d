// The one-based general CSR times dense kernels: one row per exported name
// and its template instance (csr0/csr_mm_general.h). csr_mm_entries.cpp
// expands it. Internal header.
#pragma once

#define NUO_SPARSE_CSR1_MM_LIST(X)                                 \
  X(nuo_sparse_ccsr_mm_model_b1_n, (mm_model<1, false, 20, 12>))    \
  X(nuo_sparse_ccsr_mm_model_b1_conj, (mm_model<1, true, 36, 20>))  \
  X(nuo_sparse_ccsr_mm_cols8_b1_n, (mm_cols8<1, false>))            \
  X(nuo_sparse_ccsr_mm_cols8_b1_conj, (mm_cols8<1, true>))
