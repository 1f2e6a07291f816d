// Member table of the CSR matrix-vector kernels of both index bases: every
// exported kernel with its shape and the product it computes, for the tests
// and benchmarks that walk the family. Internal header.
#pragma once

#include <cstdint>

#include "nuo/nuo_sparse.h"

namespace nuo::sparse::csr {

enum class Shape { gather, scatter, full_row, blocked, mirror, whole };
// The matrix a kernel multiplies (over a range covering every row):
// general, symmetric, Hermitian, skew-symmetric (one triangle mirrored),
// triangular, diagonal, or the identity; unit = identity on the diagonal.
enum class Kind { general, sym, herm, skew, tri, diag, identity };
// The operation applied to that matrix: as stored, transposed, conjugate
// transposed, conjugated.
enum class Op { n, t, c, conj };

using mv_range_fn = void (*)(const nuo_int *, const nuo_int *, const void *, const nuo_int *, const nuo_complex8 *,
                             const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *,
                             const nuo_complex8 *, nuo_complex8 *, const nuo_complex8 *);
using mv_whole_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_complex8 *, const nuo_complex8 *,
                             const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *, nuo_complex8 *,
                             const nuo_complex8 *);

struct mv_member {
  const char *name;
  int base;
  Shape shape;
  Kind kind;
  int tri;  // 0 none, 1 lower, 2 upper
  bool unit;
  Op op;
  bool relative;  // x and y addressed from row first
  mv_range_fn fn;
  mv_whole_fn whole_fn;
};

inline constexpr int kMvMembersPerBase = 43;
extern const mv_member mv_members_b0[kMvMembersPerBase];
extern const mv_member mv_members_b1[kMvMembersPerBase];

}  // namespace nuo::sparse::csr
