// The zero-based general CSR times dense kernels: one row per exported name
// and its template instance (csr_mm_general.h). csr_mm_entries.cpp expands
// it. Internal header.
#pragma once

// Fifteen-argument form (first, last, m, n, k, alpha, val, indx, pntrb,
// pntre, b, ldb, c, ldc, beta).
#define NUO_SPARSE_CSR0_MM_LIST(X)                                 \
  X(nuo_sparse_ccsr_mm_model, (mm_model<0, false, 20, 12>))         \
  X(nuo_sparse_ccsr_mm_model_b0_conj, (mm_model<0, true, 36, 20>))  \
  X(nuo_sparse_ccsr_mm_cols8_plain, (mm_cols8<0, false>))           \
  X(nuo_sparse_ccsr_mm_cols8_conj, (mm_cols8<0, true>))
