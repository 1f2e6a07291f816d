// The symmetric, Hermitian, skew, triangular and whole-matrix diagonal CSR
// times dense kernels of both index bases and both layouts:
// - every kernel bit for bit against a scalar emulation of its fixed order
//   (written from the kernel's description, one column at a time) and near
//   the long-double dense oracle, on fixtures with both triangles, stored
//   diagonals, duplicates, empty rows, pointer bases 0 and 1 and gaps, over
//   column ranges whose neighbouring columns are canaries;
// - the beta rule, empty ranges, conjugation, the pinned groupings with
//   cancellation data, stored Hermitian diagonals, take-back exactness and
//   poisoning, and the diagonal kernels' edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <array>
#include <string>
#include <vector>

#include "nuo/nuo_sparse.h"
#include "sparse/sparse_test_util.h"

namespace {

using namespace sparse_test;

using fn15 = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *,
                      const nuo_complex8 *, const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *,
                      const nuo_complex8 *, const nuo_int *, nuo_complex8 *, const nuo_int *, const nuo_complex8 *);
using fn13 = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *, const nuo_complex8 *,
                      const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *, const nuo_int *,
                      nuo_complex8 *, const nuo_int *, const nuo_complex8 *);

// Picks the branch of emulate and the dense matrix in meaning. mirror uses each entry of the
// strict triangle twice in one pass and ignores the other triangle; anti and tri first sum whole
// rows and then subtract what does not belong; diag has its own argument list and no column range.
enum class fam { mirror, anti, tri, diag };
// Says which use of an entry is conjugated in the mirror family; the other families carry none and
// use cj instead. For a lower entry (1, 0) = (2, 3), sym uses (2, 3) in both rows, and herm uses
// (2, 3) in row 1 and (2, -3) in row 0. conj_sym uses (2, -3) in both rows, and herm_t uses (2,
// -3) in row 1 and (2, 3) in row 0.
enum class mk { none, sym, herm, conj_sym, herm_t };

// One kernel with what emulate, meaning and the hand-made tests need to predict its result.
// Exactly one of f and w is set, w for the diag family; run decides by f being null. The grouping
// fields describe floating-point order, so a wrong value there shows as differing last bits.
struct kern {
  const char *name;
  fn15 f;
  // Has no first and last: these kernels cover all ncol columns.
  fn13 w;
  int base;
  fam fm;
  mk k;
  // cj conjugates the stored values in the anti, tri and diag families and is false throughout the
  // mirror family, where k decides. lower has no meaning for diag.
  bool cj, lower, unit, rowmajor;
  // A row with at least g entries has its largest multiple of g summed in two partial sums: 11
  // entries with g = 4 give 8 in pairs and 3 left over. The anti and tri families need a value
  // above 0, because emulate divides by it; mirror and diag carry 0 and never read it.
  int g;            // first grouping of the full sum (anti, tri)
  // With g = 8 and 11 entries, the first 8 form one grouped sum, the next 2 a new pair added onto
  // it, and the last one is added alone. Rows shorter than g can still be paired this way.
  bool pair_tail;   // then pairs of the rest
  // Pairs go by position in the row, whether or not both entries are excluded.
  bool entry_pairs; // take-back over pairs of entries
};

const kern kTable[] = {
  {"nuo_sparse_ccsr_mm_anti_lower_rowmajor", nuo_sparse_ccsr_mm_anti_lower_rowmajor, nullptr, 0, fam::anti, mk::none, false, true, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_anti_lower_colmajor", nuo_sparse_ccsr_mm_anti_lower_colmajor, nullptr, 0, fam::anti, mk::none, false, true, false, false, 8, true, false},
  {"nuo_sparse_ccsr_mm_anti_upper_rowmajor", nuo_sparse_ccsr_mm_anti_upper_rowmajor, nullptr, 0, fam::anti, mk::none, false, false, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_anti_upper_colmajor", nuo_sparse_ccsr_mm_anti_upper_colmajor, nullptr, 0, fam::anti, mk::none, false, false, false, false, 8, true, false},
  {"nuo_sparse_ccsr_mm_conj_anti_lower_rowmajor", nuo_sparse_ccsr_mm_conj_anti_lower_rowmajor, nullptr, 0, fam::anti, mk::none, true, true, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_conj_anti_lower_colmajor", nuo_sparse_ccsr_mm_conj_anti_lower_colmajor, nullptr, 0, fam::anti, mk::none, true, true, false, false, 4, false, false},
  {"nuo_sparse_ccsr_mm_conj_anti_upper_rowmajor", nuo_sparse_ccsr_mm_conj_anti_upper_rowmajor, nullptr, 0, fam::anti, mk::none, true, false, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_conj_anti_upper_colmajor", nuo_sparse_ccsr_mm_conj_anti_upper_colmajor, nullptr, 0, fam::anti, mk::none, true, false, false, false, 4, false, false},
  {"nuo_sparse_ccsr_mm_conj_sym_lower_rowmajor", nuo_sparse_ccsr_mm_conj_sym_lower_rowmajor, nullptr, 0, fam::mirror, mk::conj_sym, false, true, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_conj_sym_lower_colmajor", nuo_sparse_ccsr_mm_conj_sym_lower_colmajor, nullptr, 0, fam::mirror, mk::conj_sym, false, true, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_conj_sym_lower_unit_rowmajor", nuo_sparse_ccsr_mm_conj_sym_lower_unit_rowmajor, nullptr, 0, fam::mirror, mk::conj_sym, false, true, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_conj_sym_lower_unit_colmajor", nuo_sparse_ccsr_mm_conj_sym_lower_unit_colmajor, nullptr, 0, fam::mirror, mk::conj_sym, false, true, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_conj_sym_upper_rowmajor", nuo_sparse_ccsr_mm_conj_sym_upper_rowmajor, nullptr, 0, fam::mirror, mk::conj_sym, false, false, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_conj_sym_upper_colmajor", nuo_sparse_ccsr_mm_conj_sym_upper_colmajor, nullptr, 0, fam::mirror, mk::conj_sym, false, false, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_conj_sym_upper_unit_rowmajor", nuo_sparse_ccsr_mm_conj_sym_upper_unit_rowmajor, nullptr, 0, fam::mirror, mk::conj_sym, false, false, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_conj_sym_upper_unit_colmajor", nuo_sparse_ccsr_mm_conj_sym_upper_unit_colmajor, nullptr, 0, fam::mirror, mk::conj_sym, false, false, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_herm_lower_rowmajor", nuo_sparse_ccsr_mm_herm_lower_rowmajor, nullptr, 0, fam::mirror, mk::herm, false, true, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_herm_lower_colmajor", nuo_sparse_ccsr_mm_herm_lower_colmajor, nullptr, 0, fam::mirror, mk::herm, false, true, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_herm_lower_unit_rowmajor", nuo_sparse_ccsr_mm_herm_lower_unit_rowmajor, nullptr, 0, fam::mirror, mk::herm, false, true, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_herm_lower_unit_colmajor", nuo_sparse_ccsr_mm_herm_lower_unit_colmajor, nullptr, 0, fam::mirror, mk::herm, false, true, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_herm_upper_rowmajor", nuo_sparse_ccsr_mm_herm_upper_rowmajor, nullptr, 0, fam::mirror, mk::herm, false, false, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_herm_upper_colmajor", nuo_sparse_ccsr_mm_herm_upper_colmajor, nullptr, 0, fam::mirror, mk::herm, false, false, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_herm_upper_unit_rowmajor", nuo_sparse_ccsr_mm_herm_upper_unit_rowmajor, nullptr, 0, fam::mirror, mk::herm, false, false, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_herm_upper_unit_colmajor", nuo_sparse_ccsr_mm_herm_upper_unit_colmajor, nullptr, 0, fam::mirror, mk::herm, false, false, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_sym_lower_rowmajor", nuo_sparse_ccsr_mm_sym_lower_rowmajor, nullptr, 0, fam::mirror, mk::sym, false, true, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_sym_lower_colmajor", nuo_sparse_ccsr_mm_sym_lower_colmajor, nullptr, 0, fam::mirror, mk::sym, false, true, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_sym_lower_unit_rowmajor", nuo_sparse_ccsr_mm_sym_lower_unit_rowmajor, nullptr, 0, fam::mirror, mk::sym, false, true, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_sym_lower_unit_colmajor", nuo_sparse_ccsr_mm_sym_lower_unit_colmajor, nullptr, 0, fam::mirror, mk::sym, false, true, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_sym_upper_rowmajor", nuo_sparse_ccsr_mm_sym_upper_rowmajor, nullptr, 0, fam::mirror, mk::sym, false, false, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_sym_upper_colmajor", nuo_sparse_ccsr_mm_sym_upper_colmajor, nullptr, 0, fam::mirror, mk::sym, false, false, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_sym_upper_unit_rowmajor", nuo_sparse_ccsr_mm_sym_upper_unit_rowmajor, nullptr, 0, fam::mirror, mk::sym, false, false, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_sym_upper_unit_colmajor", nuo_sparse_ccsr_mm_sym_upper_unit_colmajor, nullptr, 0, fam::mirror, mk::sym, false, false, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_herm_lower_nonunit_t_rowmajor", nuo_sparse_ccsr_mm_b0_herm_lower_nonunit_t_rowmajor, nullptr, 0, fam::mirror, mk::herm_t, false, true, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_herm_lower_nonunit_t_colmajor", nuo_sparse_ccsr_mm_b0_herm_lower_nonunit_t_colmajor, nullptr, 0, fam::mirror, mk::herm_t, false, true, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_herm_lower_unit_t_rowmajor", nuo_sparse_ccsr_mm_b0_herm_lower_unit_t_rowmajor, nullptr, 0, fam::mirror, mk::herm_t, false, true, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_herm_lower_unit_t_colmajor", nuo_sparse_ccsr_mm_b0_herm_lower_unit_t_colmajor, nullptr, 0, fam::mirror, mk::herm_t, false, true, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_herm_upper_nonunit_t_rowmajor", nuo_sparse_ccsr_mm_b0_herm_upper_nonunit_t_rowmajor, nullptr, 0, fam::mirror, mk::herm_t, false, false, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_herm_upper_nonunit_t_colmajor", nuo_sparse_ccsr_mm_b0_herm_upper_nonunit_t_colmajor, nullptr, 0, fam::mirror, mk::herm_t, false, false, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_herm_upper_unit_t_rowmajor", nuo_sparse_ccsr_mm_b0_herm_upper_unit_t_rowmajor, nullptr, 0, fam::mirror, mk::herm_t, false, false, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_herm_upper_unit_t_colmajor", nuo_sparse_ccsr_mm_b0_herm_upper_unit_t_colmajor, nullptr, 0, fam::mirror, mk::herm_t, false, false, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_tri_lower_rowmajor", nuo_sparse_ccsr_mm_tri_lower_rowmajor, nullptr, 0, fam::tri, mk::none, false, true, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_tri_lower_colmajor", nuo_sparse_ccsr_mm_tri_lower_colmajor, nullptr, 0, fam::tri, mk::none, false, true, false, false, 8, true, true},
  {"nuo_sparse_ccsr_mm_tri_lower_unit_rowmajor", nuo_sparse_ccsr_mm_tri_lower_unit_rowmajor, nullptr, 0, fam::tri, mk::none, false, true, true, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_tri_lower_unit_colmajor", nuo_sparse_ccsr_mm_tri_lower_unit_colmajor, nullptr, 0, fam::tri, mk::none, false, true, true, false, 8, true, false},
  {"nuo_sparse_ccsr_mm_tri_upper_rowmajor", nuo_sparse_ccsr_mm_tri_upper_rowmajor, nullptr, 0, fam::tri, mk::none, false, false, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_tri_upper_colmajor", nuo_sparse_ccsr_mm_tri_upper_colmajor, nullptr, 0, fam::tri, mk::none, false, false, false, false, 8, true, true},
  {"nuo_sparse_ccsr_mm_tri_upper_unit_rowmajor", nuo_sparse_ccsr_mm_tri_upper_unit_rowmajor, nullptr, 0, fam::tri, mk::none, false, false, true, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_tri_upper_unit_colmajor", nuo_sparse_ccsr_mm_tri_upper_unit_colmajor, nullptr, 0, fam::tri, mk::none, false, false, true, false, 8, true, false},
  {"nuo_sparse_ccsr_mm_b0_tri_lower_nonunit_conj_rowmajor", nuo_sparse_ccsr_mm_b0_tri_lower_nonunit_conj_rowmajor, nullptr, 0, fam::tri, mk::none, true, true, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_b0_tri_lower_nonunit_conj_colmajor", nuo_sparse_ccsr_mm_b0_tri_lower_nonunit_conj_colmajor, nullptr, 0, fam::tri, mk::none, true, true, false, false, 4, false, true},
  {"nuo_sparse_ccsr_mm_b0_tri_lower_unit_conj_rowmajor", nuo_sparse_ccsr_mm_b0_tri_lower_unit_conj_rowmajor, nullptr, 0, fam::tri, mk::none, true, true, true, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_b0_tri_lower_unit_conj_colmajor", nuo_sparse_ccsr_mm_b0_tri_lower_unit_conj_colmajor, nullptr, 0, fam::tri, mk::none, true, true, true, false, 4, false, true},
  {"nuo_sparse_ccsr_mm_b0_tri_upper_nonunit_conj_rowmajor", nuo_sparse_ccsr_mm_b0_tri_upper_nonunit_conj_rowmajor, nullptr, 0, fam::tri, mk::none, true, false, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_b0_tri_upper_nonunit_conj_colmajor", nuo_sparse_ccsr_mm_b0_tri_upper_nonunit_conj_colmajor, nullptr, 0, fam::tri, mk::none, true, false, false, false, 4, false, true},
  {"nuo_sparse_ccsr_mm_b0_tri_upper_unit_conj_rowmajor", nuo_sparse_ccsr_mm_b0_tri_upper_unit_conj_rowmajor, nullptr, 0, fam::tri, mk::none, true, false, true, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_b0_tri_upper_unit_conj_colmajor", nuo_sparse_ccsr_mm_b0_tri_upper_unit_conj_colmajor, nullptr, 0, fam::tri, mk::none, true, false, true, false, 4, false, true},
  {"nuo_sparse_ccsr_mm_b0_diag_nonunit_n_whole_rowmajor", nullptr, nuo_sparse_ccsr_mm_b0_diag_nonunit_n_whole_rowmajor, 0, fam::diag, mk::none, false, false, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_diag_nonunit_n_whole_colmajor", nullptr, nuo_sparse_ccsr_mm_b0_diag_nonunit_n_whole_colmajor, 0, fam::diag, mk::none, false, false, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_diag_nonunit_c_whole_rowmajor", nullptr, nuo_sparse_ccsr_mm_b0_diag_nonunit_c_whole_rowmajor, 0, fam::diag, mk::none, true, false, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_diag_nonunit_c_whole_colmajor", nullptr, nuo_sparse_ccsr_mm_b0_diag_nonunit_c_whole_colmajor, 0, fam::diag, mk::none, true, false, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_diag_unit_whole_rowmajor", nullptr, nuo_sparse_ccsr_mm_b0_diag_unit_whole_rowmajor, 0, fam::diag, mk::none, false, false, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b0_diag_unit_whole_colmajor", nullptr, nuo_sparse_ccsr_mm_b0_diag_unit_whole_colmajor, 0, fam::diag, mk::none, false, false, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_skew_lower_n_rowmajor", nuo_sparse_ccsr_mm_b1_skew_lower_n_rowmajor, nullptr, 1, fam::anti, mk::none, false, true, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_b1_skew_lower_n_colmajor", nuo_sparse_ccsr_mm_b1_skew_lower_n_colmajor, nullptr, 1, fam::anti, mk::none, false, true, false, false, 8, true, false},
  {"nuo_sparse_ccsr_mm_b1_skew_lower_conj_rowmajor", nuo_sparse_ccsr_mm_b1_skew_lower_conj_rowmajor, nullptr, 1, fam::anti, mk::none, true, true, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_b1_skew_lower_conj_colmajor", nuo_sparse_ccsr_mm_b1_skew_lower_conj_colmajor, nullptr, 1, fam::anti, mk::none, true, true, false, false, 4, false, false},
  {"nuo_sparse_ccsr_mm_b1_skew_upper_n_rowmajor", nuo_sparse_ccsr_mm_b1_skew_upper_n_rowmajor, nullptr, 1, fam::anti, mk::none, false, false, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_b1_skew_upper_n_colmajor", nuo_sparse_ccsr_mm_b1_skew_upper_n_colmajor, nullptr, 1, fam::anti, mk::none, false, false, false, false, 8, true, false},
  {"nuo_sparse_ccsr_mm_b1_skew_upper_conj_rowmajor", nuo_sparse_ccsr_mm_b1_skew_upper_conj_rowmajor, nullptr, 1, fam::anti, mk::none, true, false, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_b1_skew_upper_conj_colmajor", nuo_sparse_ccsr_mm_b1_skew_upper_conj_colmajor, nullptr, 1, fam::anti, mk::none, true, false, false, false, 4, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_lower_nonunit_c_rowmajor", nuo_sparse_ccsr_mm_b1_sym_lower_nonunit_c_rowmajor, nullptr, 1, fam::mirror, mk::conj_sym, false, true, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_lower_nonunit_c_colmajor", nuo_sparse_ccsr_mm_b1_sym_lower_nonunit_c_colmajor, nullptr, 1, fam::mirror, mk::conj_sym, false, true, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_lower_unit_c_rowmajor", nuo_sparse_ccsr_mm_b1_sym_lower_unit_c_rowmajor, nullptr, 1, fam::mirror, mk::conj_sym, false, true, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_lower_unit_c_colmajor", nuo_sparse_ccsr_mm_b1_sym_lower_unit_c_colmajor, nullptr, 1, fam::mirror, mk::conj_sym, false, true, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_upper_nonunit_c_rowmajor", nuo_sparse_ccsr_mm_b1_sym_upper_nonunit_c_rowmajor, nullptr, 1, fam::mirror, mk::conj_sym, false, false, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_upper_nonunit_c_colmajor", nuo_sparse_ccsr_mm_b1_sym_upper_nonunit_c_colmajor, nullptr, 1, fam::mirror, mk::conj_sym, false, false, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_upper_unit_c_rowmajor", nuo_sparse_ccsr_mm_b1_sym_upper_unit_c_rowmajor, nullptr, 1, fam::mirror, mk::conj_sym, false, false, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_upper_unit_c_colmajor", nuo_sparse_ccsr_mm_b1_sym_upper_unit_c_colmajor, nullptr, 1, fam::mirror, mk::conj_sym, false, false, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_lower_nonunit_n_rowmajor", nuo_sparse_ccsr_mm_b1_herm_lower_nonunit_n_rowmajor, nullptr, 1, fam::mirror, mk::herm, false, true, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_lower_nonunit_n_colmajor", nuo_sparse_ccsr_mm_b1_herm_lower_nonunit_n_colmajor, nullptr, 1, fam::mirror, mk::herm, false, true, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_lower_unit_n_rowmajor", nuo_sparse_ccsr_mm_b1_herm_lower_unit_n_rowmajor, nullptr, 1, fam::mirror, mk::herm, false, true, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_lower_unit_n_colmajor", nuo_sparse_ccsr_mm_b1_herm_lower_unit_n_colmajor, nullptr, 1, fam::mirror, mk::herm, false, true, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_upper_nonunit_n_rowmajor", nuo_sparse_ccsr_mm_b1_herm_upper_nonunit_n_rowmajor, nullptr, 1, fam::mirror, mk::herm, false, false, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_upper_nonunit_n_colmajor", nuo_sparse_ccsr_mm_b1_herm_upper_nonunit_n_colmajor, nullptr, 1, fam::mirror, mk::herm, false, false, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_upper_unit_n_rowmajor", nuo_sparse_ccsr_mm_b1_herm_upper_unit_n_rowmajor, nullptr, 1, fam::mirror, mk::herm, false, false, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_upper_unit_n_colmajor", nuo_sparse_ccsr_mm_b1_herm_upper_unit_n_colmajor, nullptr, 1, fam::mirror, mk::herm, false, false, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_lower_nonunit_n_rowmajor", nuo_sparse_ccsr_mm_b1_sym_lower_nonunit_n_rowmajor, nullptr, 1, fam::mirror, mk::sym, false, true, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_lower_nonunit_n_colmajor", nuo_sparse_ccsr_mm_b1_sym_lower_nonunit_n_colmajor, nullptr, 1, fam::mirror, mk::sym, false, true, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_lower_unit_n_rowmajor", nuo_sparse_ccsr_mm_b1_sym_lower_unit_n_rowmajor, nullptr, 1, fam::mirror, mk::sym, false, true, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_lower_unit_n_colmajor", nuo_sparse_ccsr_mm_b1_sym_lower_unit_n_colmajor, nullptr, 1, fam::mirror, mk::sym, false, true, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_upper_nonunit_n_rowmajor", nuo_sparse_ccsr_mm_b1_sym_upper_nonunit_n_rowmajor, nullptr, 1, fam::mirror, mk::sym, false, false, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_upper_nonunit_n_colmajor", nuo_sparse_ccsr_mm_b1_sym_upper_nonunit_n_colmajor, nullptr, 1, fam::mirror, mk::sym, false, false, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_upper_unit_n_rowmajor", nuo_sparse_ccsr_mm_b1_sym_upper_unit_n_rowmajor, nullptr, 1, fam::mirror, mk::sym, false, false, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_sym_upper_unit_n_colmajor", nuo_sparse_ccsr_mm_b1_sym_upper_unit_n_colmajor, nullptr, 1, fam::mirror, mk::sym, false, false, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_lower_nonunit_t_rowmajor", nuo_sparse_ccsr_mm_b1_herm_lower_nonunit_t_rowmajor, nullptr, 1, fam::mirror, mk::herm_t, false, true, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_lower_nonunit_t_colmajor", nuo_sparse_ccsr_mm_b1_herm_lower_nonunit_t_colmajor, nullptr, 1, fam::mirror, mk::herm_t, false, true, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_lower_unit_t_rowmajor", nuo_sparse_ccsr_mm_b1_herm_lower_unit_t_rowmajor, nullptr, 1, fam::mirror, mk::herm_t, false, true, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_lower_unit_t_colmajor", nuo_sparse_ccsr_mm_b1_herm_lower_unit_t_colmajor, nullptr, 1, fam::mirror, mk::herm_t, false, true, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_upper_nonunit_t_rowmajor", nuo_sparse_ccsr_mm_b1_herm_upper_nonunit_t_rowmajor, nullptr, 1, fam::mirror, mk::herm_t, false, false, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_upper_nonunit_t_colmajor", nuo_sparse_ccsr_mm_b1_herm_upper_nonunit_t_colmajor, nullptr, 1, fam::mirror, mk::herm_t, false, false, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_upper_unit_t_rowmajor", nuo_sparse_ccsr_mm_b1_herm_upper_unit_t_rowmajor, nullptr, 1, fam::mirror, mk::herm_t, false, false, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_herm_upper_unit_t_colmajor", nuo_sparse_ccsr_mm_b1_herm_upper_unit_t_colmajor, nullptr, 1, fam::mirror, mk::herm_t, false, false, true, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_n_rowmajor", nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_n_rowmajor, nullptr, 1, fam::tri, mk::none, false, true, false, true, 8, false, false},
  {"nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_n_colmajor", nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_n_colmajor, nullptr, 1, fam::tri, mk::none, false, true, false, false, 8, true, true},
  {"nuo_sparse_ccsr_mm_b1_tri_lower_unit_n_rowmajor", nuo_sparse_ccsr_mm_b1_tri_lower_unit_n_rowmajor, nullptr, 1, fam::tri, mk::none, false, true, true, true, 8, false, false},
  {"nuo_sparse_ccsr_mm_b1_tri_lower_unit_n_colmajor", nuo_sparse_ccsr_mm_b1_tri_lower_unit_n_colmajor, nullptr, 1, fam::tri, mk::none, false, true, true, false, 8, true, false},
  {"nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_n_rowmajor", nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_n_rowmajor, nullptr, 1, fam::tri, mk::none, false, false, false, true, 8, false, false},
  {"nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_n_colmajor", nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_n_colmajor, nullptr, 1, fam::tri, mk::none, false, false, false, false, 8, true, true},
  {"nuo_sparse_ccsr_mm_b1_tri_upper_unit_n_rowmajor", nuo_sparse_ccsr_mm_b1_tri_upper_unit_n_rowmajor, nullptr, 1, fam::tri, mk::none, false, false, true, true, 8, false, false},
  {"nuo_sparse_ccsr_mm_b1_tri_upper_unit_n_colmajor", nuo_sparse_ccsr_mm_b1_tri_upper_unit_n_colmajor, nullptr, 1, fam::tri, mk::none, false, false, true, false, 8, true, false},
  {"nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_conj_rowmajor", nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_conj_rowmajor, nullptr, 1, fam::tri, mk::none, true, true, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_conj_colmajor", nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_conj_colmajor, nullptr, 1, fam::tri, mk::none, true, true, false, false, 8, true, true},
  {"nuo_sparse_ccsr_mm_b1_tri_lower_unit_conj_rowmajor", nuo_sparse_ccsr_mm_b1_tri_lower_unit_conj_rowmajor, nullptr, 1, fam::tri, mk::none, true, true, true, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_b1_tri_lower_unit_conj_colmajor", nuo_sparse_ccsr_mm_b1_tri_lower_unit_conj_colmajor, nullptr, 1, fam::tri, mk::none, true, true, true, false, 8, true, true},
  {"nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_conj_rowmajor", nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_conj_rowmajor, nullptr, 1, fam::tri, mk::none, true, false, false, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_conj_colmajor", nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_conj_colmajor, nullptr, 1, fam::tri, mk::none, true, false, false, false, 8, true, true},
  {"nuo_sparse_ccsr_mm_b1_tri_upper_unit_conj_rowmajor", nuo_sparse_ccsr_mm_b1_tri_upper_unit_conj_rowmajor, nullptr, 1, fam::tri, mk::none, true, false, true, true, 4, false, false},
  {"nuo_sparse_ccsr_mm_b1_tri_upper_unit_conj_colmajor", nuo_sparse_ccsr_mm_b1_tri_upper_unit_conj_colmajor, nullptr, 1, fam::tri, mk::none, true, false, true, false, 8, true, true},
  {"nuo_sparse_ccsr_mm_b1_diag_nonunit_n_whole_rowmajor", nullptr, nuo_sparse_ccsr_mm_b1_diag_nonunit_n_whole_rowmajor, 1, fam::diag, mk::none, false, false, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_diag_nonunit_n_whole_colmajor", nullptr, nuo_sparse_ccsr_mm_b1_diag_nonunit_n_whole_colmajor, 1, fam::diag, mk::none, false, false, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_diag_nonunit_c_whole_rowmajor", nullptr, nuo_sparse_ccsr_mm_b1_diag_nonunit_c_whole_rowmajor, 1, fam::diag, mk::none, true, false, false, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_diag_nonunit_c_whole_colmajor", nullptr, nuo_sparse_ccsr_mm_b1_diag_nonunit_c_whole_colmajor, 1, fam::diag, mk::none, true, false, false, false, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_diag_unit_whole_rowmajor", nullptr, nuo_sparse_ccsr_mm_b1_diag_unit_whole_rowmajor, 1, fam::diag, mk::none, false, false, true, true, 0, false, false},
  {"nuo_sparse_ccsr_mm_b1_diag_unit_whole_colmajor", nullptr, nuo_sparse_ccsr_mm_b1_diag_unit_whole_colmajor, 1, fam::diag, mk::none, false, false, true, false, 0, false, false},
};

// ---- problem ---------------------------------------------------------------------------

struct problem {
  // m is the order of the square matrix and the row count of B and C. Setting m or ncol to 0 after
  // the buffers are made lets a test call a kernel with an empty size while the buffers and
  // leading dimensions stay as they were.
  int64_t m = 0, ncol = 0, ldb = 0, ldc = 0;
  bool rowmajor = true;
  int base = 0;
  std::vector<c8> val;
  std::vector<int64_t> indx, pntrb, pntre;
  std::vector<c8> b, c;
  int64_t bo(int64_t r, int64_t s) const { return rowmajor ? r * ldb + s : s * ldb + r; }
  int64_t co(int64_t r, int64_t s) const { return rowmajor ? r * ldc + s : s * ldc + r; }
};

// A dense B and C of m rows and ncol columns in the kernel's layout, with
// padding in the leading dimensions; filled from seed.
void make_dense(problem &p, int64_t m, int64_t ncol, bool rowmajor, uint64_t seed) {
  p.m = m;
  p.ncol = ncol;
  p.rowmajor = rowmajor;
  // The padding differs, 3 for B and 2 for C, so a kernel that mixed up ldb and ldc would land on
  // wrong cells. For m = 9 and ncol = 14 the row-major dimensions are 17 and 16, the column-major
  // ones 12 and 11.
  p.ldb = (rowmajor ? ncol : m) + 3;
  p.ldc = (rowmajor ? ncol : m) + 2;
  const int64_t nb = rowmajor ? std::max<int64_t>(m, 1) * p.ldb : ncol * p.ldb;
  const int64_t ncl = rowmajor ? std::max<int64_t>(m, 1) * p.ldc : ncol * p.ldc;
  // One generator fills B and then C, padding included, so the seed fixes both; changing the order
  // changes the data.
  std::mt19937_64 g(seed);
  p.b.resize(static_cast<size_t>(nb));
  p.c.resize(static_cast<size_t>(ncl));
  for (auto &x : p.b) x = value<c8>(g);
  for (auto &x : p.c) x = value<c8>(g);
}

void set_csr(problem &p, const csr_fixture<c8> &s, int base) {
  p.base = base;
  p.val = s.val;
  p.indx = s.indx;
  p.pntrb = s.pntrb;
  p.pntre = s.pntre;
  if (p.val.empty()) {  // keep data() valid
    p.val.push_back({0, 0});
    p.indx.push_back(base);
  }
}

// Calls the kernel through whichever pointer is set and changes p.c in place. For diag kernels
// first and last are dropped and p.ncol decides the columns, so a caller has to set ncol to the
// columns it wants. The matrix is square, which is why p.m is passed for both m and kk.
void run(const kern &k, problem &p, int64_t first, int64_t last, c8 alpha, c8 beta) {
  const nuo_int m = p.m, n = p.ncol, kk = p.m, ldb = p.ldb, ldc = p.ldc;
  const nuo_complex8 al = to8(alpha), be = to8(beta);
  if (k.f) {
    k.f(&first, &last, &m, &n, &kk, &al, nc(p.val), p.indx.data(), p.pntrb.data(), p.pntre.data(), nc(p.b), &ldb,
        nc(p.c), &ldc, &be);
  } else {
    k.w(&m, &n, &kk, &al, nc(p.val), p.indx.data(), p.pntrb.data(), p.pntre.data(), nc(p.b), &ldb, nc(p.c), &ldc,
        &be);
  }
}

// ---- scalar emulation of the fixed orders, one column at a time -----------------------

bool bzero(c8 b) { return b.re == 0.0f && b.im == 0.0f; }
const c8 kZero{0.0f, 0.0f};

// C after the kernel, for columns first..last (from 1) (diagonal kernels: all).
std::vector<c8> emulate(const kern &k, const problem &p, int64_t first, int64_t last, c8 alpha, c8 beta) {
  // Works on a copy, so p still holds the input of the kernel and cells outside the range come
  // back unchanged. Each family then follows its own order of additions. Order and bracketing are
  // what this function pins down: rewriting an expression into an algebraically equal one can
  // change the expected bits.
  std::vector<c8> c = p.c;
  const int64_t m = p.m;
  // Row offsets count from pntrb[0], so pointers {1, 4} and {0, 3} give the same ranges.
  const int64_t b0 = p.pntrb.empty() ? 0 : p.pntrb[0];
  auto rb = [&](int64_t i) { return p.pntrb[i] - b0; };
  auto re = [&](int64_t i) { return p.pntre[i] - b0; };
  auto col = [&](int64_t q) { return p.indx[q] - k.base; };
  auto op = [&](c8 v, bool cj) { return cj ? sparse_test::cj(v) : v; };
  if (k.fm == fam::diag) {
    const int64_t n = p.ncol;
    if (k.unit) {
      // Each line is one stretch of cells, a row of n cells in row-major order or a column of m
      // cells in column-major order. Its length decides which cell gets the odd-element formula
      // below, so the two layouts can round differently.
      const int64_t lines = k.rowmajor ? m : n, len = k.rowmajor ? n : m;
      // With alpha zero the cell is scaled and B is not read, so a NaN in B cannot reach C.
      const bool az = alpha.re == 0.0f && alpha.im == 0.0f;
      for (int64_t r = 0; r < lines; ++r)
        for (int64_t e = 0; e < len; ++e) {
          const int64_t rr = k.rowmajor ? r : e, ss = k.rowmajor ? e : r;
          c8 &y = c[p.co(rr, ss)];
          y = bzero(beta) ? kZero : beta * y;
          if (az) continue;
          // The level-1 axpy: (y + ar*xr) - ai*xi, (y + ar*xi) + ai*xr, but
          // y + alpha*x for the odd last element of a call.
          const c8 x = p.b[p.bo(rr, ss)];
          // For a line of 5 cells the one at index 4 takes this form; a line of 4 or 6 has no such
          // cell. Here alpha*x is formed before it meets y, while the other branch adds the two
          // products to y one after the other, which can round differently.
          if ((len & 1) && e == len - 1) {
            y = y + alpha * x;
          } else {
            y = {(y.re + alpha.re * x.re) - alpha.im * x.im, (y.im + alpha.re * x.im) + alpha.im * x.re};
          }
        }
      return c;
    }
    // Nothing is scaled either when a size is zero, so C keeps its contents even with beta zero.
    if (n < 1 || m < 1) return c;
    for (int64_t s = 0; s < n; ++s) {
      for (int64_t r = 0; r < m; ++r) c[p.co(r, s)] = bzero(beta) ? kZero : beta * c[p.co(r, s)];
      // Entries are taken in stored order and a repeated diagonal is added each time. Off-diagonal
      // entries are passed over, so a row without a diagonal is scaled only.
      for (int64_t r = 0; r < m; ++r)
        for (int64_t q = rb(r); q < re(r); ++q)
          if (col(q) == r) c[p.co(r, s)] = c[p.co(r, s)] + p.b[p.bo(r, s)] * (alpha * op(p.val[q], k.cj));
    }
    return c;
  }
  // Comes before the scaling, so an empty range or m = 0 leaves C as it is even when beta is zero.
  if (m < 1 || last < first) return c;
  auto B = [&](int64_t r, int64_t s) { return p.b[p.bo(r, s)]; };
  auto C = [&](int64_t r, int64_t s) -> c8 & { return c[p.co(r, s)]; };
  // The range counts from 1 and includes last: 2 to 4 gives s = 1, 2, 3.
  for (int64_t s = first - 1; s < last; ++s) {
    // All rows are scaled before any entry is used, because the mirror and anti branches write
    // into rows other than i. Scaling row by row would multiply contributions that had already
    // arrived.
    for (int64_t r = 0; r < m; ++r) C(r, s) = bzero(beta) ? kZero : beta * C(r, s);
    auto inside = [&](int64_t q, int64_t i) { return k.lower ? q < i : q > i; };
    if (k.fm == fam::mirror) {
      // Conjugates an entry where it acts in its own row. This covers the diagonal as well, so
      // herm keeps a stored imaginary part there and herm_t flips it.
      const bool own_cj = k.k == mk::conj_sym || k.k == mk::herm_t;
      // Conjugates the same entry where it stands for the cell on the other side of the diagonal.
      // sym sets neither flag and conj_sym both.
      const bool mir_cj = k.k == mk::herm || k.k == mk::conj_sym;
      for (int64_t i = 0; i < m; ++i) {
        // Formed once per row and multiplied by each mirrored entry, so alpha comes in before the
        // matrix value here. In acc alpha comes in only at the end.
        const c8 t = alpha * B(i, s);
        // The unit term opens the sum in column-major kernels and closes it below in row-major
        // ones; the place decides whether a large entry can swallow it.
        c8 acc = (k.unit && !k.rowmajor) ? B(i, s) : kZero;
        for (int64_t q = rb(i); q < re(i); ++q) {
          const int64_t cq = col(q);
          // One stored entry serves two cells: it adds to row cq through t and to row i through
          // acc. An entry of the other triangle matches neither branch, so its value is never
          // used, not even a NaN.
          if (inside(cq, i)) {
            C(cq, s) = C(cq, s) + op(p.val[q], mir_cj) * t;
            acc = acc + op(p.val[q], own_cj) * B(cq, s);
          } else if (!k.unit && cq == i) {
            // Reached only without unit, as a unit kernel ignores a stored diagonal. It acts once,
            // in its own row, since it has no mirror image.
            acc = acc + op(p.val[q], own_cj) * B(i, s);
          }
        }
        if (k.unit && k.rowmajor) acc = acc + B(i, s);
        // In upper kernels C(i, s) may already hold mirrored terms from earlier rows; in lower
        // kernels they arrive after this line, from later rows. The row order is therefore part of
        // the expected bits.
        C(i, s) = C(i, s) + alpha * acc;
      }
      continue;
    }
    // alpha is multiplied into the matrix value before B. The first sum and the take-back of tri
    // share this term, so an excluded entry is subtracted as the same number that was added.
    auto term = [&](int64_t q) { return (alpha * op(p.val[q], k.cj)) * B(col(q), s); };
    // The grouped full sum of row i onto w.
    auto full = [&](int64_t i, c8 w) {
      // The row is cut into up to three stretches: the largest multiple of g, then, with
      // pair_tail, an even rest, then single terms. With 6 entries, g = 4 and no tail gives 4
      // paired and 2 single, while g = 8 with a tail pairs all 6.
      const int64_t pb = rb(i), pe = re(i), e = pe - pb;
      int64_t q = pb;
      auto pairs = [&](int64_t upto) {
        // p0 starts from w and takes the terms at even offsets of the stretch, p1 starts from zero
        // and takes the odd ones. For w = 10 and terms 1, 2, 3, 4, p0 ends at 14 and p1 at 6, and
        // w becomes 20.
        c8 p0 = w, p1 = kZero;
        for (; q < upto; q += 2) {
          p0 = p0 + term(q);
          p1 = p1 + term(q + 1);
        }
        w = p0 + p1;
      };
      // A row with fewer than g entries skips this stretch; with g = 8 and no tail, 7 entries are
      // therefore summed one by one.
      if (e >= k.g) pairs(pb + (e / k.g) * k.g);
      if (k.pair_tail && pe - q >= 2) pairs(q + ((pe - q) / 2) * 2);
      for (; q < pe; ++q) w = w + term(q);
      return w;
    };
    if (k.fm == fam::anti) {
      // Adds each whole row, the diagonal and the other triangle included; the pass below corrects
      // that. It finishes for all rows before the second pass starts, because the second pass
      // writes into other rows and would otherwise change the starting value of sums still to
      // come.
      for (int64_t i = 0; i < m; ++i)
        if (re(i) > rb(i)) C(i, s) = full(i, C(i, s));
      // An entry inside the triangle keeps its share in row i and is subtracted from row col(q),
      // which gives the antisymmetric image. Anything else collects in t and is taken out of row i
      // again. For a lower entry (1, 0) = 5, with B and alpha 1 and beta 0, row 1 ends with 5 and
      // row 0 with -5.
      for (int64_t i = 0; i < m; ++i) {
        c8 t = kZero;
        for (int64_t q = rb(i); q < re(i); ++q) {
          const c8 u = alpha * op(p.val[q], k.cj);
          if (inside(col(q), i))
            C(col(q), s) = C(col(q), s) - u * B(i, s);
          else
            t = t + u * B(col(q), s);
        }
        // t is summed one by one from zero, unlike the grouped first sum, so where terms round the
        // two need not cancel fully.
        C(i, s) = C(i, s) - t;
      }
      continue;
    }
    // Triangular.
    auto excluded = [&](int64_t q, int64_t i) {
      // For unit kernels the diagonal is excluded as well, since alpha*B replaces it: in lower row
      // 2, columns 2 and up are taken out, without unit columns 3 and up.
      if (k.lower) return k.unit ? q >= i : q > i;
      return k.unit ? q <= i : q < i;
    };
    for (int64_t i = 0; i < m; ++i) {
      // Unlike anti, a row writes only its own cell, so each row can be finished in one go: the
      // full sum, then the unit term, then minus the excluded part.
      c8 w = C(i, s);
      if (re(i) > rb(i)) w = full(i, w);
      c8 sum = kZero;
      int64_t q = rb(i);
      if (k.entry_pairs) {
        c8 s1 = kZero;
        // Pairs are formed by position in the row, before asking whether an entry is excluded.
        // Even positions go to sum and odd ones to s1, so an included entry still uses up its
        // place: with positions 0 and 3 excluded, the first goes to sum and the second to s1.
        for (; q + 2 <= re(i); q += 2) {
          if (excluded(col(q), i)) sum = sum + term(q);
          if (excluded(col(q + 1), i)) s1 = s1 + term(q + 1);
        }
        sum = sum + s1;
      }
      // Picks up the last entry of a row of odd length after the two sums were merged, or the
      // whole row when entry_pairs is off.
      for (; q < re(i); ++q)
        if (excluded(col(q), i)) sum = sum + term(q);
      // Joins w before the subtraction, giving (full + unit) - sum. It does not depend on entries,
      // so an empty row gets its unit term.
      if (k.unit) w = w + alpha * B(i, s);
      C(i, s) = w - sum;
    }
  }
  return c;
}

// ---- the oracle ---------------------------------------------------------------------------

// The dense matrix and operation each kernel stands for.
void meaning(const kern &k, kind &kd, tri &tr, op &o) {
  // Turns a kernel into a matrix kind, a triangle and an operation for the oracle. It shares no
  // code with emulate, so an error in the mathematics of the emulation shows up against it.
  tr = k.lower ? tri::lower : tri::upper;
  o = op::n;
  switch (k.fm) {
    case fam::mirror:
      kd = (k.k == mk::sym || k.k == mk::conj_sym) ? kind::sym : kind::herm;
      // conj_sym is a symmetric matrix with the conjugating operation, and herm_t a Hermitian one:
      // the transpose of a Hermitian matrix is its conjugate, so op::conj describes it.
      o = (k.k == mk::conj_sym || k.k == mk::herm_t) ? op::conj : op::n;
      break;
    case fam::anti: kd = kind::antisym; o = k.cj ? op::conj : op::n; break;
    case fam::tri: kd = kind::tri; o = k.cj ? op::conj : op::n; break;
    case fam::diag: kd = kind::diag; tr = tri::none; o = k.cj ? op::conj : op::n; break;
  }
}

csr_fixture<c8> fixture(int64_t m, int64_t nnz, uint64_t seed, int base, int64_t pbase, int64_t gap) {
  const auto f = make_coo<c8>(m, m, nnz, seed, {2});
  // The filler is NaN, so reading an entry that belongs to no row would show in C.
  return to_csr(f, base, pbase, gap, c8{std::nanf(""), std::nanf("")});
}

// ---- every kernel against emulation, oracle and canaries ------------------------------------

struct range {
  int64_t first, last;
};

TEST(CsrMmSym, EveryKernelMatchesEmulationAndOracle) {
  const range ranges[] = {{1, 1}, {2, 4}, {2, 11}, {3, 13}};
  const int64_t ncol = 14;
  for (const kern &k : kTable) {
    SCOPED_TRACE(k.name);
    // The second variant changes several things at once: m from 9 to 13, the requested entries
    // from 30 to 70, and pointer base and gap from 0 to 1.
    for (int variant = 0; variant < 2; ++variant) {
      const int64_t m = variant == 0 ? 9 : 13;
      const auto s = fixture(m, variant == 0 ? 30 : 70, 100 + variant, k.base, variant, variant);
      for (const range &rg : ranges) {
        problem p;
        // diag kernels take no range and work on ncol columns, so the problem is made rg.last
        // columns wide and has no canary columns.
        make_dense(p, m, k.fm == fam::diag ? (rg.last) : ncol, k.rowmajor, 7 + rg.last);
        set_csr(p, s, k.base);
        // Neighbouring columns are canaries (NaN with a payload-free pattern).
        const c8 canary{std::nanf(""), -1.5f};
        // A canary column must come back bit for bit; since emulate copies C, the comparison below
        // covers these cells and the padding.
        if (k.fm != fam::diag)
          for (int64_t r = 0; r < m; ++r)
            for (int64_t c = 0; c < ncol; ++c)
              if (c < rg.first - 1 || c >= rg.last) p.c[p.co(r, c)] = canary;
        const c8 alpha{0.75f, -1.25f}, beta{-0.5f, 0.25f};
        const problem before = p;
        const auto want = emulate(k, p, rg.first, rg.last, alpha, beta);
        run(k, p, rg.first, rg.last, alpha, beta);
        ASSERT_TRUE(bits_equal(p.c, want)) << "range " << rg.first << ".." << rg.last;
        // Near the dense oracle.
        kind kd;
        tri tr;
        op o;
        meaning(k, kd, tr, o);
        const auto es = from_csr(m, s.val, s.indx, s.pntrb, s.pntre, k.base);
        const auto a = dense_of(es, m, m, kd, tr, k.unit);
        // The oracle numbers its columns from 0, and its column j is column f0 + j of the buffers:
        // for the range 2 to 4, f0 = 1 and nr = 3.
        const int64_t f0 = k.fm == fam::diag ? 0 : rg.first - 1;
        const int64_t nr = k.fm == fam::diag ? p.ncol : rg.last - rg.first + 1;
        const auto ref = product<c8>(
            a, m, m, o, alpha, before.b.data(), [&](int64_t i, int64_t j) { return before.bo(i, f0 + j); }, beta,
            before.c.data(), [&](int64_t i, int64_t j) { return before.co(i, f0 + j); }, nr);
        std::vector<c8> got;
        for (int64_t j = 0; j < nr; ++j)
          for (int64_t i = 0; i < m; ++i) got.push_back(p.c[p.co(i, f0 + j)]);
        EXPECT_TRUE(near(got, ref, 1e-5L, 20.0L));
      }
    }
  }
}

// ---- the beta rule and empty ranges --------------------------------------------------------

TEST(CsrMmSym, BetaRuleAndEmptyRanges) {
  for (const kern &k : kTable) {
    SCOPED_TRACE(k.name);
    const auto sk = fixture(6, 16, 3, k.base, 0, 0);
    problem p;
    make_dense(p, 6, 5, k.rowmajor, 11);
    set_csr(p, sk, k.base);
    const c8 nanv{std::nanf(""), std::nanf("")};
    // Covers the padding too. A zero beta has to clear the cells without multiplying, as 0 * NaN
    // is NaN.
    for (auto &x : p.c) x = nanv;
    // (-0, 0) zeroes without reading: no NaN survives (the unit diagonal
    // members too, whose row-major form scales whole rows).
    problem z = p;
    // -0 == 0 is true, so this beta counts as zero. diag kernels ignore the range 1 to 5 and cover
    // the 5 columns through ncol.
    run(k, z, 1, 5, {1.0f, 0.5f}, {-0.0f, 0.0f});
    for (int64_t r = 0; r < 6; ++r)
      for (int64_t c = 0; c < 5; ++c) ASSERT_FALSE(std::isnan(z.c[z.co(r, c)].re)) << r << "," << c;
    // (0, NaN) multiplies.
    problem q = p;
    for (auto &x : q.c) x = {1.0f, 1.0f};
    // With C = (1, 1) the real part is 0*1 - NaN*1 = NaN. Treating beta as zero because its real
    // part is 0 would leave finite cells.
    run(k, q, 1, 5, {1.0f, 0.5f}, {0.0f, std::nanf("")});
    for (int64_t r = 0; r < 6; ++r)
      for (int64_t c = 0; c < 5; ++c) ASSERT_TRUE(std::isnan(q.c[q.co(r, c)].re)) << r << "," << c;
    // diag kernels have no range to leave empty; their zero sizes are checked in DiagonalKernels.
    if (k.fm == fam::diag) continue;
    // last < first changes nothing, also with beta zero; m = 0 neither.
    problem e = p;
    // C is NaN and beta zero, so a kernel that scaled before testing the range would write zeros
    // and fail.
    run(k, e, 4, 3, {1.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_TRUE(bits_equal(e.c, p.c));
    problem e0 = p;
    e0.m = 0;
    run(k, e0, 1, 5, {1.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_TRUE(bits_equal(e0.c, p.c));
  }
}

// pntrb[0] of 1 (one-based pointer arrays with a zero-based index) gives the
// bits of pointers counted from 0.
TEST(CsrMmSym, PointerBaseDoesNotMatter) {
  for (const kern &k : kTable) {
    SCOPED_TRACE(k.name);
    const auto s0 = fixture(8, 30, 5, k.base, 0, 0);
    const auto s1 = fixture(8, 30, 5, k.base, 1, 0);
    problem a, b;
    make_dense(a, 8, 6, k.rowmajor, 9);
    b = a;
    set_csr(a, s0, k.base);
    set_csr(b, s1, k.base);
    run(k, a, 1, 6, {0.5f, 1.0f}, {1.0f, -1.0f});
    run(k, b, 1, 6, {0.5f, 1.0f}, {1.0f, -1.0f});
    EXPECT_TRUE(bits_equal(a.c, b.c));
  }
}

// ---- small hand-made matrices ----------------------------------------------------------------

// One row-major or column-major problem of order m with the given rows of
// (column from 0, value) entries, B and C of ncol columns.
problem hand(const kern &k, int64_t m, int64_t ncol, const std::vector<std::vector<std::pair<int64_t, c8>>> &rows,
             c8 bval, c8 cval) {
  problem p;
  make_dense(p, m, ncol, k.rowmajor, 1);
  // Constant B and C make an expected cell a plain sum of matrix values, the same in each column.
  // The random values from make_dense are replaced, padding included.
  for (auto &x : p.b) x = bval;
  for (auto &x : p.c) x = cval;
  p.base = k.base;
  for (int64_t i = 0; i < m; ++i) {
    // Pointers count from 0 for both index bases; only the column indices are shifted by k.base.
    // Entries keep the order and the repeats of the list, because several tests depend on the
    // order of summation.
    p.pntrb.push_back(static_cast<int64_t>(p.val.size()));
    if (i < static_cast<int64_t>(rows.size()))
      for (auto &e : rows[i]) {
        p.indx.push_back(e.first + k.base);
        p.val.push_back(e.second);
      }
    p.pntre.push_back(static_cast<int64_t>(p.val.size()));
  }
  if (p.val.empty()) {
    p.val.push_back(kZero);
    p.indx.push_back(k.base);
  }
  return p;
}

// Returns the first table entry after recording the failure, so the caller still gets a valid
// reference and the test goes on, already marked as failed.
const kern &find(const std::string &name) {
  for (const kern &k : kTable)
    if (name == k.name) return k;
  ADD_FAILURE() << "no kernel " << name;
  return kTable[0];
}

TEST(CsrMmSym, ConjugationFlipsTheImaginaryPart) {
  // A diagonal value (2, 3) times B = 1 with alpha = 1, beta = 0: conjugated
  // kernels give (2, -3), the others (2, 3).
  for (const kern &k : kTable) {
    // unit kernels ignore a stored diagonal, and in the anti family the diagonal cancels, so
    // neither could show the conjugation.
    if (k.unit || k.fm == fam::anti) continue;
    SCOPED_TRACE(k.name);
    problem p = hand(k, 1, 3, {{{0, {2.0f, 3.0f}}}}, {1.0f, 0.0f}, {5.0f, 5.0f});
    run(k, p, 1, 3, {1.0f, 0.0f}, {0.0f, 0.0f});
    // The mirror family has cj false and states its conjugation in k. herm is missing here because
    // it takes the diagonal as stored.
    bool conj = k.cj || k.k == mk::conj_sym || k.k == mk::herm_t;
    const c8 want = conj ? c8{2.0f, -3.0f} : c8{2.0f, 3.0f};
    for (int64_t s = 0; s < 3; ++s) EXPECT_TRUE(same_bits(p.c[p.co(0, s)], want)) << s;
  }
  // Anti-symmetric: entry (1, 0) = (2, 3): conjugated kernels add (2, -3) to
  // row 1 and subtract it from row 0.
  for (const char *nm : {"nuo_sparse_ccsr_mm_conj_anti_lower_rowmajor", "nuo_sparse_ccsr_mm_b1_skew_lower_conj_colmajor"}) {
    const kern &k = find(nm);
    // For the conjugated value u = (2, -3), the first pass puts u in row 1. The second finds
    // column 0 inside the lower triangle of row 1 and sets row 0 to 0 - u = (-2, 3).
    problem p = hand(k, 2, 2, {{}, {{0, {2.0f, 3.0f}}}}, {1.0f, 0.0f}, kZero);
    run(k, p, 1, 2, {1.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_TRUE(same_bits(p.c[p.co(1, 0)], c8{2.0f, -3.0f})) << nm;
    EXPECT_TRUE(same_bits(p.c[p.co(0, 1)], c8{-2.0f, 3.0f})) << nm;
  }
}

// The first phase of the anti-symmetric kernels. Row 0 of a lower kernel
// (row 3 of an upper one) holds entries of the other triangle only, B = 1,
// alpha = 1, beta = 0, so C = w - s: w the grouped first-phase sum, s the
// take-back summed one by one from 0. With terms 2^24, 1, -2^24, 1 two
// partial sums give w = 2 (term by term 1); with the first three terms term
// by term gives 0 (partial sums 1); with 2^24, 1, 0, 0, -2^24, 1 pairs over
// all six give 2, a block of four then single terms 1.
TEST(CsrMmSym, AntiSymmetricFirstPhaseThresholds) {
  // The next float after 2^24 is 2^24 + 2, so 2^24 + 1 rounds back to 2^24, and a lost 1 shows
  // which terms were added together.
  const float big = 16777216.0f;
  using row_t = std::vector<std::pair<int64_t, c8>>;
  // The entries repeat column 3, which is above the diagonal in row 0. Only their order and count
  // matter, as B is 1 everywhere.
  const row_t four = {{3, {big, 0}}, {3, {1, 0}}, {3, {-big, 0}}, {3, {1, 0}}};
  const row_t three = {{3, {big, 0}}, {3, {1, 0}}, {3, {-big, 0}}};
  // The zeros keep the first block of four free of -2^24, so a kernel with g = 4 loses the first 1
  // while merging: 2^24 + 1 = 2^24, then -2^24 and 1 leave 1.
  const row_t six = {{3, {big, 0}}, {3, {1, 0}}, {3, {0, 0}}, {3, {0, 0}}, {3, {-big, 0}}, {3, {1, 0}}};
  struct tc {
    const char *name;
    const row_t *row;
    // Expected first-phase sum, not the final C.
    float w;
  };
  const tc cases[] = {
      {"nuo_sparse_ccsr_mm_anti_lower_rowmajor", &four, 2.0f},
      {"nuo_sparse_ccsr_mm_anti_lower_rowmajor", &three, 0.0f},
      {"nuo_sparse_ccsr_mm_anti_upper_rowmajor", &six, 1.0f},
      {"nuo_sparse_ccsr_mm_conj_anti_lower_colmajor", &four, 2.0f},
      {"nuo_sparse_ccsr_mm_conj_anti_lower_colmajor", &three, 0.0f},
      {"nuo_sparse_ccsr_mm_conj_anti_upper_colmajor", &six, 1.0f},
      {"nuo_sparse_ccsr_mm_anti_lower_colmajor", &six, 2.0f},
      {"nuo_sparse_ccsr_mm_anti_upper_colmajor", &four, 2.0f},
      {"nuo_sparse_ccsr_mm_b1_skew_lower_n_rowmajor", &four, 2.0f},
      {"nuo_sparse_ccsr_mm_b1_skew_upper_conj_rowmajor", &three, 0.0f},
      {"nuo_sparse_ccsr_mm_b1_skew_upper_n_colmajor", &six, 2.0f},
      {"nuo_sparse_ccsr_mm_b1_skew_lower_conj_colmajor", &six, 1.0f},
  };
  for (const tc &t : cases) {
    const kern &k = find(t.name);
    std::vector<row_t> rows(4);
    row_t r = *t.row;
    // Column 0 in row 3 is the mirrored place, below the diagonal, so the entries lie outside an
    // upper kernel's triangle too.
    if (!k.lower)
      for (auto &e : r) e.first = 0;
    const int64_t i = k.lower ? 0 : 3;
    rows[i] = r;
    problem p = hand(k, 4, 3, rows, {1.0f, 0.0f}, kZero);
    run(k, p, 1, 3, {1.0f, 0.0f}, {0.0f, 0.0f});
    // Repeats the one-by-one take-back. For the four-entry row s is 1, so C is 2 - 1 = 1; for
    // three entries s is 0 and C is 0 - 0 = 0.
    float s = 0.0f;
    for (auto &e : r) s = s + e.second.re;
    for (int64_t c = 0; c < 3; ++c)
      EXPECT_EQ(p.c[p.co(i, c)].re, t.w - s) << t.name << " entries " << r.size() << " column " << c;
  }
}

// The two passes of the triangular kernels: row 0 of a lower kernel holds
// four excluded entries 2^24, 1, -2^24, 1 (B = 1, alpha = 1, beta = 0), so
// C = (full + unit term) - take-back, each sum in the grouping of its kernel.
TEST(CsrMmSym, TriangularTakeBackPairs) {
  const float big = 16777216.0f;
  // Row 0, lower kernels: every entry with column > 0 is excluded. Entries
  // 2^24, 1, -2^24, 1 (B = 1, alpha = 1, beta = 0, m = 4).
  const std::vector<std::pair<int64_t, c8>> row = {{1, {big, 0}}, {2, {1, 0}}, {3, {-big, 0}}, {1, {1, 0}}};
  // Full sum with 4 entries: G = 4 -> two partial sums -> 2; G = 8 with pair
  // tail -> also pairs -> 2; G = 8 without tail (one-based row-major) -> one
  // by one -> 1.
  // Take-back one by one: 1; in entry pairs: 0 + (2^24 - 2^24) + (1 + 1) = 2.
  struct tc {
    const char *name;
    // full is the sum over the whole row before the unit term, back the excluded part. Both cover
    // the same four entries here, so a difference between them comes from grouping alone.
    float full, back;
  };
  const tc cases[] = {
      {"nuo_sparse_ccsr_mm_tri_lower_rowmajor", 2, 1},
      {"nuo_sparse_ccsr_mm_tri_lower_colmajor", 2, 2},
      {"nuo_sparse_ccsr_mm_tri_lower_unit_colmajor", 2, 1},
      {"nuo_sparse_ccsr_mm_b0_tri_lower_nonunit_conj_colmajor", 2, 2},
      {"nuo_sparse_ccsr_mm_b0_tri_lower_unit_conj_colmajor", 2, 2},
      {"nuo_sparse_ccsr_mm_b0_tri_lower_unit_conj_rowmajor", 2, 1},
      {"nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_n_rowmajor", 1, 1},
      {"nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_n_colmajor", 2, 2},
      {"nuo_sparse_ccsr_mm_b1_tri_lower_unit_n_colmajor", 2, 1},
      {"nuo_sparse_ccsr_mm_b1_tri_lower_unit_conj_colmajor", 2, 2},
      {"nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_conj_rowmajor", 2, 1},
  };
  for (const tc &t : cases) {
    const kern &k = find(t.name);
    // Only row 0 is given, so rows 1 to 3 are empty. The cases list lower kernels only, since an
    // upper kernel would keep these entries.
    problem p = hand(k, 4, 3, {row}, {1.0f, 0.0f}, kZero);
    run(k, p, 1, 3, {1.0f, 0.0f}, {0.0f, 0.0f});
    // alpha*B is 1, added before the subtraction. nuo_sparse_ccsr_mm_tri_lower_unit_colmajor gives
    // (2 + 1) - 1 = 2, its non-unit twin 2 - 2 = 0.
    const float unit = k.unit ? 1.0f : 0.0f;
    for (int64_t s = 0; s < 3; ++s)
      EXPECT_EQ(p.c[p.co(0, s)].re, (t.full + unit) - t.back) << t.name << " column " << s;
  }
}

// Unit symmetric and Hermitian term: after the entries in row-major kernels,
// as the starting value in column-major ones.
TEST(CsrMmSym, UnitTermPlacement) {
  const float big = 16777216.0f;
  // Row 1 of a lower kernel: entries (0, 2^24), (0, -2^24); B = 1 everywhere.
  // Row-major: ((0 + 2^24) - 2^24) + 1 = 1; column-major: ((1 + 2^24) -
  // 2^24) = 0.
  const std::vector<std::vector<std::pair<int64_t, c8>>> rows = {{}, {{0, {big, 0}}, {0, {-big, 0}}}};
  for (const kern &k : kTable) {
    // The entries sit in row 1, column 0, inside the strict triangle only for lower kernels; an
    // upper kernel would ignore them.
    if (k.fm != fam::mirror || !k.unit || !k.lower) continue;
    SCOPED_TRACE(k.name);
    problem p = hand(k, 2, 3, rows, {1.0f, 0.0f}, kZero);
    run(k, p, 1, 3, {1.0f, 0.0f}, {0.0f, 0.0f});
    for (int64_t s = 0; s < 3; ++s) EXPECT_EQ(p.c[p.co(1, s)].re, k.rowmajor ? 1.0f : 0.0f);
  }
}

// A Hermitian stored diagonal keeps its imaginary part in the as-stored
// kernels and is conjugated in the transposed ones.
TEST(CsrMmSym, HermitianStoredDiagonal) {
  for (const kern &k : kTable) {
    if (k.fm != fam::mirror || k.unit || (k.k != mk::herm && k.k != mk::herm_t)) continue;
    SCOPED_TRACE(k.name);
    problem p = hand(k, 1, 2, {{{0, {2.0f, 3.0f}}}}, {1.0f, 0.0f}, kZero);
    run(k, p, 1, 2, {1.0f, 0.0f}, {0.0f, 0.0f});
    // The diagonal of a true Hermitian matrix is real, but herm kernels take the stored value as
    // it is, so the imaginary part 3 is not dropped.
    const c8 want = k.k == mk::herm ? c8{2.0f, 3.0f} : c8{2.0f, -3.0f};
    EXPECT_TRUE(same_bits(p.c[p.co(0, 1)], want));
  }
}

// Integer data: the take-back cancels exactly, so triangular and skew
// kernels on a whole matrix equal the exact product bit for bit; a NaN in
// the other triangle poisons triangular and skew kernels, never the
// symmetric and Hermitian ones; a unit kernel replaces a stored diagonal by
// alpha*B and gives an empty row its unit term.
TEST(CsrMmSym, TakeBackIntegersPoisonAndUnit) {
  const int64_t m = 5;
  std::vector<std::vector<std::pair<int64_t, c8>>> rows(m);
  // Row 2 is empty. Elsewhere the value at (i, j) is (i - j + 1, j), so (0, 4) holds (-3, 4) and
  // (4, 0) holds (5, 0): the triangles differ, and using the wrong one gives a wrong result.
  for (int64_t i = 0; i < m; ++i)
    if (i != 2)
      for (int64_t j = 0; j < m; ++j) rows[i].push_back({j, {static_cast<float>(i - j + 1), static_cast<float>(j)}});
  for (const kern &k : kTable) {
    if (k.fm == fam::diag) continue;
    SCOPED_TRACE(k.name);
    problem p = hand(k, m, 3, rows, {1.0f, 0.0f}, {3.0f, -1.0f});
    std::mt19937_64 g(4);
    std::uniform_int_distribution<int> d(-3, 3);
    // Parts from -3 to 3. Together with the small matrix values each sum stays far below 2^24,
    // where float still represents whole numbers exactly.
    for (auto &x : p.b) x = {static_cast<float>(d(g)), static_cast<float>(d(g))};
    const problem before = p;
    run(k, p, 1, 3, {1.0f, -1.0f}, {2.0f, 1.0f});
    kind kd;
    tri tr;
    op o;
    meaning(k, kd, tr, o);
    const auto es = from_csr(m, p.val, p.indx, p.pntrb, p.pntre, k.base);
    const auto a = dense_of(es, m, m, kd, tr, k.unit);
    const auto ref = product<c8>(
        a, m, m, o, c8{1.0f, -1.0f}, before.b.data(), [&](int64_t i, int64_t j) { return before.bo(i, j); },
        c8{2.0f, 1.0f}, before.c.data(), [&](int64_t i, int64_t j) { return before.co(i, j); }, 3);
    for (int64_t j = 0; j < 3; ++j)
      for (int64_t i = 0; i < m; ++i) {
        const auto w = ref[static_cast<size_t>(j * m + i)];
        const c8 got = p.c[p.co(i, j)];
        // Exact comparison fits here, as the integer sums do not round. It also accepts -0 for 0,
        // which a bit comparison would not.
        EXPECT_EQ(got.re, static_cast<float>(w.real())) << i << "," << j;
        EXPECT_EQ(got.im, static_cast<float>(w.imag())) << i << "," << j;
      }
    // NaN in the other triangle (row 0 / row 4 hold both sides).
    auto poisoned = rows;
    // The corner outside the kernel's triangle: (0, 4) for lower, (4, 0) for upper.
    const int64_t r = k.lower ? 0 : m - 1, q = k.lower ? m - 1 : 0;
    for (auto &e : poisoned[r])
      if (e.first == q) e.second = {std::nanf(""), 0.0f};
    problem z = hand(k, m, 3, poisoned, {1.0f, 0.0f}, kZero);
    run(k, z, 1, 3, {1.0f, 0.0f}, {0.0f, 0.0f});
    const bool nan = std::isnan(z.c[z.co(r, 0)].re);
    // The anti and tri kernels add the corner in the full sum and subtract it again, and NaN - NaN
    // stays NaN. The mirror kernels never use the value.
    EXPECT_EQ(nan, k.fm != fam::mirror);
  }
}

// ---- whole-matrix diagonal kernels -------------------------------------------------------------

TEST(CsrMmSym, DiagonalKernels) {
  for (const kern &k : kTable) {
    if (k.fm != fam::diag) continue;
    SCOPED_TRACE(k.name);
    // A diagonal stored twice adds twice, earlier first.
    problem p = hand(k, 3, 2, {{{0, {1, 1}}, {0, {2, 0}}}, {{0, {9, 9}}}, {}}, {1.0f, 0.0f}, {1.0f, 0.0f});
    if (k.unit) {
      // Unit members never read the sparse arrays.
      const nuo_int m = 3, n = 2, kk = 3, ldb = p.ldb, ldc = p.ldc;
      const nuo_complex8 al{2.0f, 0.0f}, be{1.0f, 0.0f};
      // Called directly because run passes the arrays of p, while null pointers would make a read
      // of them crash. Each cell becomes 1 + 2*1 = 3.
      k.w(&m, &n, &kk, &al, nullptr, nullptr, nullptr, nullptr, nc(p.b), &ldb, nc(p.c), &ldc, &be);
      for (int64_t r = 0; r < 3; ++r)
        for (int64_t s = 0; s < 2; ++s) EXPECT_TRUE(same_bits(p.c[p.co(r, s)], c8{3.0f, 0.0f}));
      // alpha = 0 adds nothing: a NaN in B stays out.
      problem q = p;
      for (auto &x : q.b) x = {std::nanf(""), 0.0f};
      // C holds 3 from the call above, so beta = 2 gives 6.
      run(k, q, 1, 2, kZero, {2.0f, 0.0f});
      for (int64_t r = 0; r < 3; ++r)
        for (int64_t s = 0; s < 2; ++s) EXPECT_TRUE(same_bits(q.c[q.co(r, s)], c8{6.0f, 0.0f}));
    } else {
      run(k, p, 1, 2, {1.0f, 0.0f}, {1.0f, 0.0f});
      const c8 d0 = k.cj ? c8{4.0f, -1.0f} : c8{4.0f, 1.0f};  // 1 + (1, +-1) + 2
      EXPECT_TRUE(same_bits(p.c[p.co(0, 1)], d0));
      EXPECT_TRUE(same_bits(p.c[p.co(1, 1)], c8{1.0f, 0.0f}));  // off-diagonal ignored
      EXPECT_TRUE(same_bits(p.c[p.co(2, 0)], c8{1.0f, 0.0f}));  // no diagonal: scaled only
      // m = 0 leaves C untouched even with beta zero.
      problem z = hand(k, 3, 2, {}, {1.0f, 0.0f}, {std::nanf(""), 1.0f});
      const auto keep = z.c;
      // The buffer keeps its 3 rows of NaN, so scaling with beta zero would be visible as zeros.
      z.m = 0;
      run(k, z, 1, 2, {1.0f, 0.0f}, kZero);
      EXPECT_TRUE(bits_equal(z.c, keep));
    }
    // n = 0: nothing in every member.
    problem e = hand(k, 3, 2, {}, {1.0f, 0.0f}, {std::nanf(""), 1.0f});
    const auto keep = e.c;
    // Only the count passed to the kernel is 0; the NaN in C would turn to zero if a column were
    // still scaled.
    e.ncol = 0;
    run(k, e, 1, 0, {1.0f, 0.0f}, kZero);
    EXPECT_TRUE(bits_equal(e.c, keep));
  }
}

// Row-major and column-major members give the same C on the same matrices
// (the unit members where no row or column is an odd last element of the
// axpy, whose rounding differs there).
TEST(CsrMmSym, DiagonalLayoutsAgree) {
  for (const kern &k : kTable) {
    if (k.fm != fam::diag || !k.rowmajor) continue;
    SCOPED_TRACE(k.name);
    std::string twin = k.name;
    twin.replace(twin.find("rowmajor"), 8, "colmajor");
    const kern &kc = find(twin);
    for (const auto &mn : {std::array<int64_t, 2>{7, 5}, std::array<int64_t, 2>{6, 4}}) {
    const int64_t m = mn[0], n = mn[1];
    // Leaves the 6 by 4 case for unit members. There rows have 4 cells and columns 6, so neither
    // layout has an odd last element.
    if (k.unit && (m & 1)) continue;
    const auto s = fixture(m, 25, 21, k.base, 0, 0);
    problem r, c;
    // The two problems have different seeds and leading dimensions, so B and C are copied cell by
    // cell below instead of as whole arrays.
    make_dense(r, m, n, true, 3);
    make_dense(c, m, n, false, 4);
    for (int64_t i = 0; i < m; ++i)
      for (int64_t j = 0; j < n; ++j) {
        c.b[c.bo(i, j)] = r.b[r.bo(i, j)];
        c.c[c.co(i, j)] = r.c[r.co(i, j)];
      }
    set_csr(r, s, k.base);
    set_csr(c, s, k.base);
    run(k, r, 1, n, {0.5f, -1.0f}, {1.5f, 0.5f});
    run(kc, c, 1, n, {0.5f, -1.0f}, {1.5f, 0.5f});
    // Compares by row and column, not by position, since the padding and the cell order differ.
    for (int64_t i = 0; i < m; ++i)
      for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(r.c[r.co(i, j)], c.c[c.co(i, j)])) << i << "," << j;
    }
  }
}

}  // namespace
