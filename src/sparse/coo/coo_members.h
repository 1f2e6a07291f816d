// Member tables of the COO kernel families: every exported kernel with its
// combination, for the tests and benchmarks that walk a family. Internal header.
#pragma once

#include <cstdint>

#include "nuo/nuo_sparse.h"
#include "sparse/coo/coo_kernels.h"

namespace nuo::sparse::coo {

using mv_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *,
                       const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *,
                       const nuo_complex8 *, nuo_complex8 *);
using mv_diag_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_complex8 *, const nuo_complex8 *,
                            const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *,
                            nuo_complex8 *);
using mm_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *,
                       const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *,
                       const nuo_complex8 *, const nuo_int *, nuo_complex8 *, const nuo_int *,
                       const nuo_complex8 *);

struct mv_member {
  const char *name;
  int base;
  Combo combo;
  bool whole;          // entries 1..nnz rather than first..last
  mv_fn fn;            // eleven-argument form, or null
  mv_diag_fn diag_fn;  // nine-argument form of the diagonal kind, or null
};

struct mm_member {
  const char *name;
  int base;
  Combo combo;
  mm_fn fn;
};

inline constexpr int kMvMembers = 58;  // 29 per index base
inline constexpr int kMmMembers = 58;

extern const mv_member mv_members[kMvMembers];
extern const mm_member mm_members[kMmMembers];

}  // namespace nuo::sparse::coo
