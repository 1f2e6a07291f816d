// The exported one-based CSR matrix-vector kernels: thin instances over the
// list of csr_mv_list.h, and their member table.
#include "sparse/csr0/csr_mv_export.h"
#include "sparse/csr1/csr_mv_list.h"

#define NUO_CSR1_RANGE(...) NUO_CSR_MV_RANGE_ENTRY(b1, __VA_ARGS__)
#define NUO_CSR1_WHOLE(...) NUO_CSR_MV_WHOLE_ENTRY(b1, __VA_ARGS__)
NUO_SPARSE_CSR1_MV_LIST(NUO_CSR1_RANGE)
NUO_SPARSE_CSR1_MV_WHOLE_LIST(NUO_CSR1_WHOLE)

#define NUO_CSR1_RANGE_ROW(sfx, ...) NUO_CSR_MV_ROW(1, b1, sfx, __VA_ARGS__, nuo_sparse_ccsr_mv_b1_##sfx, nullptr)
#define NUO_CSR1_WHOLE_ROW(sfx, ...) NUO_CSR_MV_ROW(1, b1, sfx, __VA_ARGS__, nullptr, nuo_sparse_ccsr_mv_b1_##sfx)

namespace nuo::sparse::csr {
const mv_member mv_members_b1[kMvMembersPerBase] = {NUO_SPARSE_CSR1_MV_LIST(NUO_CSR1_RANGE_ROW)
                                                        NUO_SPARSE_CSR1_MV_WHOLE_LIST(NUO_CSR1_WHOLE_ROW)};
}  // namespace nuo::sparse::csr
