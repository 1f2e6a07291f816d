// Solve entries, solve stages and release of the solver. A solve checks the
// state word and the sizes, runs its stage (one stage record, the phases
// through the worker table, the near-singularity handling) and, for the
// Cartesian problems, writes the Dirichlet boundary values into f.
#include <cmath>
#include <cstring>

#include "common/export.h"
#include "service/service.h"
#include "tt_pde/pde.h"

namespace {

using namespace nuo_pde;

template <class R>
void report(int64_t code, const nuo_int *ipar, const R *dpar) {
  if constexpr (sizeof(R) == 8)
    nuo_pde_report(&code, ipar, dpar, ipar[23]);
  else
    nuo_pde_report_s(&code, ipar, dpar, ipar[23]);
}

// Slot of a boundary pair in the worker rows (-1: invalid pair).
int slot_of(int64_t pair) {
  // Side markers 0 and 1 give pairs 0 to 3, and two markers of 2 give 6, which moves down to slot
  // 4 so that a worker row needs just five entries.
  switch (static_cast<uint64_t>(pair)) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 6: return 4;
    default: return -1;
  }
}
// Joins the two side markers of an axis, from ipar[6] and ipar[7] for axis 0 to ipar[10] and
// ipar[11] for axis 2. Markers 0, 1 give 1; markers 1, 0 give 2.
int64_t pair_of(const nuo_int *ipar, int axis) { return 2 * ipar[6 + 2 * axis] + ipar[7 + 2 * axis]; }
// Markers 1, 1 or 2, 2: neither side prescribes a value. If this holds on all axes and q vanishes,
// the solution is fixed only up to a constant.
bool neumann_or_periodic(int64_t pair) { return pair == 3 || pair == 6; }

struct Phase {
  nuo_pde_stage_worker worker;  // null with valid == false: invalid selector
  bool valid;
  int64_t code;
};

// Allocates the record the workers share and fills what the stages have in common. Only scratch is
// cleared here, so a stage must set each further field its workers read before it calls run_stage,
// which frees the record.
template <class R>
nuo_pde_stage_context *new_record(R *f, R *dpar, nuo_int *ipar) {
  auto *rec = static_cast<nuo_pde_stage_context *>(nuo_serv_malloc(sizeof(nuo_pde_stage_context), 64));
  if (rec == nullptr) return nullptr;
  if constexpr (sizeof(R) == 8) {
    rec->f_d = f;
    rec->dpar_d = dpar;
  } else {
    rec->f_s = f;
    rec->dpar_s = dpar;
  }
  rec->ipar = ipar;
  rec->reduced_grid = 0;  // set by the single-precision 3-D stages
  std::memset(rec->scratch, 0, sizeof rec->scratch);
  return rec;
}

// Shifts f to zero average, which picks one of the solutions that differ by a constant. Values 1,
// 2, 6 have mean 3 and become -2, -1, 3. The count must not be zero.
template <class R>
void remove_mean(R *f, int64_t count) {
  R sum = R(0);
  for (int64_t i = 0; i < count; ++i) sum += f[i];
  const R mean = sum / static_cast<R>(count);
  for (int64_t i = 0; i < count; ++i) f[i] = f[i] - mean;
}

// Runs the phases, the end step and the release; stat receives the status.
template <class R>
void run_stage(nuo_pde_stage_context *rec, const Phase *phases, int count, R *f, int64_t points, nuo_int *ipar,
               const R *dpar, nuo_int *stat, bool end_step) {
  rec->status = 0;
  for (int k = 0; k < count; ++k) {
    if (!phases[k].valid) {
      // 7 marks a selector without a worker. The remaining phases still run, and the end step
      // turns the mark into kInvalid.
      rec->status = 7;
      continue;
    }
    // The worker sees a clear status, so that its own failure is told apart
    // from the marks of earlier phases, which are put back on success.
    const int64_t mark = rec->status;
    rec->status = 0;
    phases[k].worker(rec);
    // Only a negative status counts as failure. A zero or positive one is replaced by the saved
    // mark, so a failure or a 7 from an earlier phase survives later successes.
    if (rec->status < 0) {
      if (ipar[1] != 0) report<R>(phases[k].code, ipar, dpar);
      rec->status = kInvalid;
    } else {
      rec->status = mark;
    }
  }
  if (end_step && rec->status >= 0) {
    // Taken only with no mark set, so that an invalid selector is not hidden: a stage_sph run with
    // ipar[5] == 2 keeps its 7 even if singular is 1. Status 1 is a warning, and f still holds a
    // result, with its mean taken out.
    if (rec->singular == 1 && rec->status == 0) {
      if (ipar[2] != 0) report<R>(kCodeSingular, ipar, dpar);
      rec->status = 1;
      remove_mean(f, points);
    } else if (rec->status == 7) {
      if (ipar[1] != 0) report<R>(kCodeInvalidPair, ipar, dpar);
      rec->status = kInvalid;
    }
  }
  *stat = rec->status;
  // run_stage owns the record from the call on, so a stage must not use rec afterwards.
  nuo_serv_free(rec);
}

template <class R>
const nuo_pde_stage_worker (*rows_2d())[5] {
  if constexpr (sizeof(R) == 8)
    return nuo_pde_workers()->w2d_d;
  else
    return nuo_pde_workers()->w2d_s;
}
template <class R>
const nuo_pde_stage_worker (*rows_3d())[5] {
  if constexpr (sizeof(R) == 8)
    return nuo_pde_workers()->w3d_d;
  else
    return nuo_pde_workers()->w3d_s;
}

// An invalid pair gives a null worker with valid == false, which run_stage marks instead of
// calling.
Phase select(const nuo_pde_stage_worker *row, int64_t pair, int64_t code) {
  const int s = slot_of(pair);
  return s < 0 ? Phase{nullptr, false, code} : Phase{row[s], true, code};
}

// Fills the record and runs an x phase, the y phase and a second x phase on f. If the record
// cannot be allocated, stat stays as the caller set it, which is kRunning after solve_head.
template <class R>
void stage_2d(const nuo_int *nx, const nuo_int *ny, R *dpar, nuo_int *ipar, R *f, R *t1, nuo_dft_handle *handle,
              nuo_int *stat) {
  nuo_pde_stage_context *rec = new_record(f, dpar, ipar);
  if (rec == nullptr) return;
  if constexpr (sizeof(R) == 8)
    rec->t1_d = t1;
  else
    rec->t1_s = t1;
  rec->first_size = *nx;
  rec->second_size = *ny;
  rec->handle = *handle;
  const int64_t px = pair_of(ipar, 0), py = pair_of(ipar, 1);
  // In pde_tables.cpp, eigen adds kK * w + q * h2 * h2 to its entries, and for the equal and
  // periodic angles the sine term at index 0 is zero. With w = 1, taking kK away from t1[0] leaves
  // the q part, which must lie within dpar[4].
  rec->singular = neumann_or_periodic(px) && neumann_or_periodic(py) &&
                          std::fabs(kK - static_cast<double>(t1[0])) <= static_cast<double>(dpar[4])
                      ? 1
                      : 0;
  const auto rows = rows_2d<R>();
  const Phase phases[3] = {select(rows[0], px, kCodeStageTransform), select(rows[1], py, kCodeStageSolve),
                           select(rows[2], px, kCodeStageTransform)};
  run_stage<R>(rec, phases, 3, f, (*nx + 1) * (*ny + 1), ipar, dpar, stat, true);
}

// Fills the record and runs five phases. The plain order is x, y, z, y, x with z in the middle;
// the variable-mesh order is y, z, x, z, y with x in the middle. The middle phase is the one that
// reports kCodeStageSolve.
template <class R>
void stage_3d(const nuo_int *nx, const nuo_int *ny, const nuo_int *nz, R *dpar, nuo_int *ipar, R *f, R *t1, R *t2,
              nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *stat, bool variable_mesh) {
  nuo_pde_stage_context *rec = new_record(f, dpar, ipar);
  if (rec == nullptr) return;
  if constexpr (sizeof(R) == 8) {
    rec->t1_3d_d = t1;
    rec->t2_3d_d = t2;
  } else {
    rec->t1_3d_s = t1;
    rec->t2_3d_s = t2;
    rec->reduced_grid = ipar[4] != 0 ? 1 : 0;
  }
  rec->first_size = *nx;
  rec->second_size = *ny;
  rec->third_size = *nz;
  rec->handle1 = *h1;
  rec->handle2 = *h2;
  const int64_t px = pair_of(ipar, 0), py = pair_of(ipar, 1), pz = pair_of(ipar, 2);
  const bool np = neumann_or_periodic(px) && neumann_or_periodic(py) && neumann_or_periodic(pz);
  bool singular;
  if (variable_mesh) {
    // The unshifted tables leave q out, so it is added here: a problem with
    // q != 0 is not singular whatever its boundary conditions.
    singular = np && std::fabs((t1[0] + t2[0]) + dpar[3]) <= dpar[4];
  } else {
    // These tables already carry the shift kK and q in their sum, so dpar[3] is not added. The
    // entries are added in R before the difference is taken in double.
    const double sum = static_cast<double>(t1[0] + t2[0]);
    singular = np && std::fabs(sum - kK) <= static_cast<double>(dpar[4]);
  }
  rec->singular = singular ? 1 : 0;
  const auto rows = rows_3d<R>();
  Phase phases[5];
  if (!variable_mesh) {
    phases[0] = select(rows[0], px, kCodeStageTransform3d);
    phases[1] = select(rows[1], py, kCodeStageTransform3d);
    phases[2] = select(rows[2], pz, kCodeStageSolve);
    phases[3] = select(rows[3], py, kCodeStageTransform3d);
    phases[4] = select(rows[4], px, kCodeStageTransform3d);
  } else {
    // Only a float entry passes variable_mesh as true, so this row set needs no switch on R. It
    // serves z, x, z; the y phases reuse rows 1 and 3 of the ordinary table.
    const auto own = nuo_pde_workers()->w3d2_s;
    phases[0] = select(rows[1], py, kCodeStageTransform3d);
    phases[1] = select(own[0], pz, kCodeStageTransform3d);
    phases[2] = select(own[1], px, kCodeStageSolve);
    phases[3] = select(own[2], pz, kCodeStageTransform3d);
    phases[4] = select(rows[3], py, kCodeStageTransform3d);
  }
  run_stage<R>(rec, phases, 5, f, (*nx + 1) * (*ny + 1) * (*nz + 1), ipar, dpar, stat, true);
}

// Takes no boundary pairs from ipar: the outer workers are fixed by two, the middle one by two and
// ipar[5].
template <class R>
void stage_sph(R *f, nuo_dft_handle *handle, nuo_int *ipar, R *dpar, nuo_int *stat, bool two) {
  nuo_pde_stage_context *rec = new_record(f, dpar, ipar);
  if (rec == nullptr) return;
  // Table positions in ipar count from one, hence the - 1. The position 6 that solve_sph expects
  // in ipar[15] is dpar[5], the first place after dpar[0] to dpar[4].
  R *t1 = &dpar[ipar[15] - 1];
  R *t2 = &dpar[ipar[17] - 1];
  const nuo_pde_stage_worker *mid;
  if constexpr (sizeof(R) == 8) {
    rec->t1_d = t1;
    rec->t2_sph_d = t2;
    rec->q_d = dpar[3];
    mid = nuo_pde_workers()->sph_d;
  } else {
    rec->t1_s = t1;
    rec->t2_sph_s = t2;
    rec->q_s = dpar[3];
    mid = nuo_pde_workers()->sph_s;
  }
  rec->first_size = ipar[12];
  rec->second_size = ipar[13];
  rec->handle = *handle;
  rec->scratch[0] = two ? 6 : 0;  // the phi form the middle worker solves for
  // Only the two form can be singular, and the comparison is strict: with dpar[4] == 0 it is not
  // met, whereas the Cartesian tests use <= and accept an exact zero.
  rec->singular = two && dpar[4] > std::fabs(dpar[3]) ? 1 : 0;
  const auto rows = rows_2d<R>();
  // Slots 4 and 0 are those slot_of gives for pairs 6 and 0, the values stored in scratch[0].
  const int outer = two ? 4 : 0;
  Phase phases[3];
  phases[0] = Phase{rows[0][outer], true, kCodeStageTransform};
  // Without two the middle worker is slot 1; with two, ipar[5] picks slot 0 or 1. Another value
  // becomes an invalid phase, and the end step returns kInvalid.
  if (!two)
    phases[1] = Phase{mid[1], true, kCodeStageSolve};
  else if (ipar[5] == 0 || ipar[5] == 1)
    phases[1] = Phase{mid[ipar[5]], true, kCodeStageSolve};
  else
    phases[1] = Phase{nullptr, false, kCodeStageSolve};
  phases[2] = Phase{rows[2][outer], true, kCodeStageTransform};
  // The end step is skipped without two, where it would have nothing to do: singular is 0 and the
  // three phases are valid.
  run_stage<R>(rec, phases, 3, f, (ipar[12] + 1) * (ipar[13] + 1), ipar, dpar, stat, two);
}

// Common head of the solves: state word and sizes. False when the solve ends.
template <class R>
bool solve_head(int dims, nuo_int *ipar, R *dpar, nuo_int *stat, bool spherical) {
  // Only states 0 and 1 may start a solve. The spherical solves leave 1 after a warning, so a
  // further solve can follow it.
  if (ipar[0] != 0 && ipar[0] != 1) {
    if (ipar[1] != 0) report<R>(kCodeSolveState, ipar, dpar);
    *stat = ipar[0] = kState;
    return false;
  }
  const int64_t codes[3] = {spherical ? int64_t{kCodeNp} : int64_t{kCodeNx},
                            spherical ? int64_t{kCodeNt} : int64_t{kCodeNy}, kCodeNz};
  for (int d = 0; d < dims; ++d)
    if (ipar[12 + d] < 1) {
      if (ipar[1] != 0) {
        ipar[0] = *stat = kRunning;
        report<R>(codes[d], ipar, dpar);
      }
      *stat = ipar[0] = kInvalid;
      return false;
    }
  // Both words say running until the solve stores its result; a stage that cannot allocate its
  // record leaves them so.
  ipar[0] = *stat = kRunning;
  return true;
}

// Copies the caller's values over the sides whose marker is 0; arrays of other sides are not read.
// Sides overlap at edges and corners, where the later write wins in the order x, y, z. With nx = 4
// and ny = 3 the strides are sy = 5 and sz = 20, so point (4, 2, 1) is f[34] and takes bd[1][6].
template <class R>
void write_boundary(int dims, R *f, const R *const *bd, const nuo_int *ipar) {
  const int64_t nx = ipar[12], ny = ipar[13], nz = dims == 3 ? ipar[14] : 0;
  const int64_t sy = nx + 1, sz = (nx + 1) * (ny + 1);
  for (int k = 0; k <= nz; ++k) {
    // x sides (strided), then y rows (contiguous), per k plane.
    (void)k;
  }
  for (int side = 0; side < 2; ++side) {
    if (ipar[6 + side] != 0) continue;
    const int64_t i = side == 0 ? 0 : nx;
    for (int64_t k = 0; k <= nz; ++k)
      for (int64_t j = 0; j <= ny; ++j) f[i + j * sy + k * sz] = bd[side][j + k * (ny + 1)];
  }
  for (int side = 0; side < 2; ++side) {
    if (ipar[8 + side] != 0) continue;
    const int64_t j = side == 0 ? 0 : ny;
    // Whole rows of nx + 1 values are copied, end points included, and replace what the x sides
    // wrote there.
    for (int64_t k = 0; k <= nz; ++k)
      std::memcpy(&f[j * sy + k * sz], &bd[2 + side][k * (nx + 1)], sizeof(R) * (nx + 1));
  }
  if (dims == 3)
    for (int side = 0; side < 2; ++side) {
      if (ipar[10 + side] != 0) continue;
      const int64_t k = side == 0 ? 0 : nz;
      std::memcpy(&f[k * sz], bd[4 + side], sizeof(R) * sz);
    }
}

// The stage works on f in place, so the boundary values go in after it. A singular solve has no
// side with marker 0, so this step does not disturb the removed mean.
template <class R>
void solve_2d(R *f, const R *bd_ax, const R *bd_bx, const R *bd_ay, const R *bd_by, nuo_dft_handle *handle,
              nuo_int *ipar, R *dpar, nuo_int *stat) {
  if (!solve_head<R>(2, ipar, dpar, stat, false)) return;
  R *t1 = &dpar[ipar[15] - 1];
  if constexpr (sizeof(R) == 8)
    nuo_pde_stage_2d_d(&ipar[12], &ipar[13], dpar, ipar, f, t1, handle, stat);
  else
    nuo_pde_stage_2d_s(&ipar[12], &ipar[13], dpar, ipar, f, t1, handle, stat);
  if (*stat != 0 && *stat != 1) {
    ipar[0] = *stat;
    return;
  }
  const R *bd[4] = {bd_ax, bd_bx, bd_ay, bd_by};
  write_boundary<R>(2, f, bd, ipar);
  // The state returns to 0 even when stat is 1, so the singular warning shows in stat only.
  ipar[0] = 0;
}

enum class Kind3 { plain, variable_mesh };

template <class R, Kind3 K>
void solve_3d(R *f, const R *bd_ax, const R *bd_bx, const R *bd_ay, const R *bd_by, const R *bd_az, const R *bd_bz,
              nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *ipar, R *dpar, nuo_int *stat) {
  if (!solve_head<R>(3, ipar, dpar, stat, false)) return;
  R *t1 = &dpar[ipar[15] - 1];
  R *t2 = &dpar[ipar[17] - 1];
  // The mesh kind is tested before the precision because nuo_pde_stage_3d2_s takes float arrays; a
  // double instantiation with variable_mesh would not compile.
  if constexpr (K == Kind3::variable_mesh)
    nuo_pde_stage_3d2_s(&ipar[12], &ipar[13], &ipar[14], dpar, ipar, f, t1, t2, h1, h2, stat);
  else if constexpr (sizeof(R) == 8)
    nuo_pde_stage_3d_d(&ipar[12], &ipar[13], &ipar[14], dpar, ipar, f, t1, t2, h1, h2, stat);
  else
    nuo_pde_stage_3d_s(&ipar[12], &ipar[13], &ipar[14], dpar, ipar, f, t1, t2, h1, h2, stat);
  if (*stat != 0 && *stat != 1) {
    ipar[0] = *stat;
    return;
  }
  // In the variable-mesh solve a nonzero ipar[4] leaves f as the stage returned it, and the six
  // boundary arrays are not read.
  if (!(K == Kind3::variable_mesh && ipar[4] != 0)) {
    const R *bd[6] = {bd_ax, bd_bx, bd_ay, bd_by, bd_az, bd_bz};
    write_boundary<R>(3, f, bd, ipar);
  }
  ipar[0] = 0;
}

template <class R>
void solve_sph(R *f, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *ipar, R *dpar, nuo_int *stat, bool two) {
  if (!solve_head<R>(2, ipar, dpar, stat, true)) return;
  const int64_t np = ipar[12], nt = ipar[13];
  // The parts of dpar must follow one another without gaps. For np = 8 and nt = 4, ipar[15] to
  // ipar[19] must be 6, 15, 16, 21, 22. Then ipar[20] is 34 without two; with it, ipar[20],
  // ipar[25] and ipar[26] are 28, 29, 35. The divisions drop the fraction.
  bool ok = ipar[15] == 6 && ipar[16] == ipar[15] + np + 1 && ipar[17] == ipar[16] + 1 &&
            ipar[18] == ipar[17] + nt + 1 && ipar[19] == ipar[18] + 1;
  if (!two)
    ok = ok && ipar[20] == ipar[19] + 3 * np / 2;
  else
    ok = ok && ipar[20] == ipar[19] + 3 * np / 4 && ipar[25] == ipar[20] + 1 && ipar[26] == ipar[25] + 3 * np / 4;
  if (!ok && ipar[2] != 0) report<R>(kCodeLayout, ipar, dpar);
  if constexpr (sizeof(R) == 8) {
    if (two)
      nuo_pde_stage_sph2_d(f, h1, h2, ipar, dpar, stat);
    else
      nuo_pde_stage_sph_d(f, h1, ipar, dpar, stat);
  } else {
    if (two)
      nuo_pde_stage_sph2_s(f, h1, h2, ipar, dpar, stat);
    else
      nuo_pde_stage_sph_s(f, h1, ipar, dpar, stat);
  }
  // A wrong layout does not stop the solve. It raises the status to 1, but only after a completed
  // stage, so a failure status is not overwritten.
  if ((*stat == 0 || *stat == 1) && !ok) *stat = 1;
  ipar[0] = *stat;
}

void report_free(int64_t code, const nuo_int *ipar, bool single) {
  // No real parameters here: a zero stands in for dpar.
  if (single) {
    static const float zero = 0.0f;
    nuo_pde_report_s(&code, ipar, &zero, ipar[2]);
  } else {
    static const double zero = 0.0;
    nuo_pde_report(&code, ipar, &zero, ipar[2]);
  }
}

// Releases one handle, whose integers start at ipar[40]. A failure status is replaced by
// kTransform, and ipar[15] then keeps its value.
void free_one(nuo_dft_handle *handle, nuo_int *ipar, nuo_int *stat, bool single) {
  *stat = kRunning;
  nuo_tt_free(handle, &ipar[40], stat);
  if (*stat == 0) {
    ipar[0] = 0;
    ipar[15] = 0;  // the tables may be built again
    return;
  }
  if (ipar[1] != 0) report_free(kCodeFree1, ipar, single);
  *stat = ipar[0] = kTransform;
}

}  // namespace

extern "C" {

void nuo_pde_stage_2d_d(const nuo_int *nx, const nuo_int *ny, double *dpar, nuo_int *ipar, double *f, double *t1,
                        nuo_dft_handle *handle, nuo_int *stat) {
  stage_2d(nx, ny, dpar, ipar, f, t1, handle, stat);
}
void nuo_pde_stage_2d_s(const nuo_int *nx, const nuo_int *ny, float *dpar, nuo_int *ipar, float *f, float *t1,
                        nuo_dft_handle *handle, nuo_int *stat) {
  stage_2d(nx, ny, dpar, ipar, f, t1, handle, stat);
}
void nuo_pde_stage_3d_d(const nuo_int *nx, const nuo_int *ny, const nuo_int *nz, double *dpar, nuo_int *ipar,
                        double *f, double *t1, double *t2, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *stat) {
  stage_3d(nx, ny, nz, dpar, ipar, f, t1, t2, h1, h2, stat, false);
}
void nuo_pde_stage_3d_s(const nuo_int *nx, const nuo_int *ny, const nuo_int *nz, float *dpar, nuo_int *ipar, float *f,
                        float *t1, float *t2, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *stat) {
  stage_3d(nx, ny, nz, dpar, ipar, f, t1, t2, h1, h2, stat, false);
}
void nuo_pde_stage_3d2_s(const nuo_int *nx, const nuo_int *ny, const nuo_int *nz, float *dpar, nuo_int *ipar,
                         float *f, float *t1, float *t2, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *stat) {
  stage_3d(nx, ny, nz, dpar, ipar, f, t1, t2, h1, h2, stat, true);
}
void nuo_pde_stage_sph_d(double *f, nuo_dft_handle *h, nuo_int *ipar, double *dpar, nuo_int *stat) {
  stage_sph(f, h, ipar, dpar, stat, false);
}
// The first handle is ignored; the phases of this form work with h2.
void nuo_pde_stage_sph2_d(double *f, nuo_dft_handle *, nuo_dft_handle *h2, nuo_int *ipar, double *dpar,
                          nuo_int *stat) {
  stage_sph(f, h2, ipar, dpar, stat, true);
}
void nuo_pde_stage_sph_s(float *f, nuo_dft_handle *h, nuo_int *ipar, float *dpar, nuo_int *stat) {
  stage_sph(f, h, ipar, dpar, stat, false);
}
void nuo_pde_stage_sph2_s(float *f, nuo_dft_handle *, nuo_dft_handle *h2, nuo_int *ipar, float *dpar, nuo_int *stat) {
  stage_sph(f, h2, ipar, dpar, stat, true);
}

#define NUO_PDE_SOLVE_2D(name, R)                                                                                 \
  NUO_API void name(R *f, const R *bd_ax, const R *bd_bx, const R *bd_ay, const R *bd_by, nuo_dft_handle *handle, \
                    nuo_int *ipar, R *dpar, nuo_int *stat) {                                                      \
    solve_2d<R>(f, bd_ax, bd_bx, bd_ay, bd_by, handle, ipar, dpar, stat);                                         \
  }                                                                                                               \
  NUO_FORTRAN_ALIAS(name);
NUO_PDE_SOLVE_2D(nuo_pde_solve_2d_d, double)
NUO_PDE_SOLVE_2D(nuo_pde_solve_2d_s, float)
#undef NUO_PDE_SOLVE_2D

#define NUO_PDE_SOLVE_3D(name, R, K)                                                                         \
  NUO_API void name(R *f, const R *bd_ax, const R *bd_bx, const R *bd_ay, const R *bd_by, const R *bd_az,    \
                    const R *bd_bz, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *ipar, R *dpar,          \
                    nuo_int *stat) {                                                                         \
    solve_3d<R, K>(f, bd_ax, bd_bx, bd_ay, bd_by, bd_az, bd_bz, h1, h2, ipar, dpar, stat);                   \
  }                                                                                                          \
  NUO_FORTRAN_ALIAS(name);
NUO_PDE_SOLVE_3D(nuo_pde_solve_3d_d, double, Kind3::plain)
NUO_PDE_SOLVE_3D(nuo_pde_solve_3d_s, float, Kind3::plain)
NUO_PDE_SOLVE_3D(nuo_pde_solve_3d2_s, float, Kind3::variable_mesh)
#undef NUO_PDE_SOLVE_3D

NUO_API void nuo_pde_solve_sph_d(double *f, nuo_dft_handle *handle, nuo_int *ipar, double *dpar, nuo_int *stat) {
  solve_sph<double>(f, handle, nullptr, ipar, dpar, stat, false);
}
NUO_FORTRAN_ALIAS(nuo_pde_solve_sph_d);
NUO_API void nuo_pde_solve_sph_s(float *f, nuo_dft_handle *handle, nuo_int *ipar, float *dpar, nuo_int *stat) {
  solve_sph<float>(f, handle, nullptr, ipar, dpar, stat, false);
}
NUO_FORTRAN_ALIAS(nuo_pde_solve_sph_s);
NUO_API void nuo_pde_solve_sph2_d(double *f, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *ipar, double *dpar,
                                  nuo_int *stat) {
  solve_sph<double>(f, h1, h2, ipar, dpar, stat, true);
}
NUO_FORTRAN_ALIAS(nuo_pde_solve_sph2_d);
NUO_API void nuo_pde_solve_sph2_s(float *f, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *ipar, float *dpar,
                                  nuo_int *stat) {
  solve_sph<float>(f, h1, h2, ipar, dpar, stat, true);
}
NUO_FORTRAN_ALIAS(nuo_pde_solve_sph2_s);

// No argument tells the precision, so the last flag only picks the report entry; the release is
// the same for float and double.
NUO_API void nuo_pde_free_2d(nuo_dft_handle *handle, nuo_int *ipar, nuo_int *stat) {
  free_one(handle, ipar, stat, true);
}
NUO_FORTRAN_ALIAS(nuo_pde_free_2d);
NUO_API void nuo_pde_free_sph(nuo_dft_handle *handle, nuo_int *ipar, nuo_int *stat) {
  free_one(handle, ipar, stat, false);
}
NUO_FORTRAN_ALIAS(nuo_pde_free_sph);

NUO_API void nuo_pde_free_3d(nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *ipar, nuo_int *stat) {
  *stat = kRunning;
  nuo_int s2 = kRunning;
  nuo_tt_free(h1, &ipar[40], stat);
  nuo_tt_free(h2, &ipar[60], &s2);
  // Both handles are tried even if the first fails, and a failure of the second takes the place of
  // the first. Neither value reaches the caller: a failure ends as kTransform.
  if (s2 != 0) *stat = s2;
  if (*stat == 0) {
    ipar[0] = 0;
    ipar[15] = 0;  // the tables may be built again
    return;
  }
  if (ipar[1] != 0) report_free(kCodeFree2, ipar, true);
  *stat = ipar[0] = kTransform;
}
NUO_FORTRAN_ALIAS(nuo_pde_free_3d);

NUO_API void nuo_pde_free_sph2(nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *ipar, nuo_int *stat) {
  *stat = kRunning;
  nuo_int s2 = kRunning;
  nuo_tt_free(h1, &ipar[40], stat);
  // Unlike nuo_pde_free_3d, this stops at the first failure: h2 is then not attempted, and the
  // message code tells which handle it was.
  if (*stat != 0) {
    if (ipar[1] != 0) report_free(kCodeFree1, ipar, false);
    *stat = ipar[0] = kTransform;
    return;
  }
  nuo_tt_free(h2, &ipar[60], &s2);
  if (s2 != 0) *stat = s2;
  if (*stat == 0) {
    ipar[0] = 0;
    ipar[15] = 0;  // the tables may be built again
    return;
  }
  if (ipar[1] != 0) report_free(kCodeFree2, ipar, false);
  *stat = ipar[0] = kTransform;
}
NUO_FORTRAN_ALIAS(nuo_pde_free_sph2);

}  // extern "C"
