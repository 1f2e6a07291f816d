// The exported zero-based CSR matrix-vector kernels: thin instances over the
// list of csr_mv_list.h, and their member table.
#include "sparse/csr0/csr_mv_export.h"
#include "sparse/csr0/csr_mv_list.h"

#define NUO_CSR0_RANGE(...) NUO_CSR_MV_RANGE_ENTRY(b0, __VA_ARGS__)
#define NUO_CSR0_WHOLE(...) NUO_CSR_MV_WHOLE_ENTRY(b0, __VA_ARGS__)
NUO_SPARSE_CSR0_MV_LIST(NUO_CSR0_RANGE)
NUO_SPARSE_CSR0_MV_WHOLE_LIST(NUO_CSR0_WHOLE)

#define NUO_CSR0_RANGE_ROW(sfx, ...) NUO_CSR_MV_ROW(0, b0, sfx, __VA_ARGS__, nuo_sparse_ccsr_mv_b0_##sfx, nullptr)
#define NUO_CSR0_WHOLE_ROW(sfx, ...) NUO_CSR_MV_ROW(0, b0, sfx, __VA_ARGS__, nullptr, nuo_sparse_ccsr_mv_b0_##sfx)

namespace nuo::sparse::csr {
const mv_member mv_members_b0[kMvMembersPerBase] = {NUO_SPARSE_CSR0_MV_LIST(NUO_CSR0_RANGE_ROW)
                                                        NUO_SPARSE_CSR0_MV_WHOLE_LIST(NUO_CSR0_WHOLE_ROW)};
}  // namespace nuo::sparse::csr
