// Cartesian commits of the solver: state word routing, checks, steps, the
// transforms along the transformed axes (two half-length transforms for a
// periodic axis), the eigenvalue tables, the scaling of f by the square of
// the solved axis' step and the folding of the boundary data into f. The
// variable-x-mesh commit is the 3-D single one with transforms along z and y,
// unshifted tables, no scaling stage and a table of mesh reciprocals.
#include "common/export.h"
#include "service/service.h"
#include "tt_pde/pde.h"

namespace {

using namespace nuo_pde;

// Turns an initialised problem into one ready to solve, working in place on ipar, dpar and f. The
// entry points at the end fill a Commit and call run(), which reads the digits of ipar[0]: a 9 in
// the ones place skips the tables, in the tens the boundary folding, in the hundreds the scaling.
// The table stage has to come first because it replaces the extents in dpar by the steps that the
// other stages use. Folding follows scaling because its terms already carry the squared step. A
// stage that fails returns false with the status in both stat and ipar[0].
template <class R>
struct Fam;
// Binds R to the double routines at compile time, so that Commit is written once. A routine added
// here needs its twin in the float version before Commit<float> can use it.
template <>
struct Fam<double> {
  static constexpr auto tt_init = nuo_tt_init_d;
  static constexpr auto tt_commit = nuo_tt_commit_d;
  static constexpr auto equal = nuo_pde_eigen_equal_d;
  static constexpr auto mixed = nuo_pde_eigen_mixed_d;
  static constexpr auto periodic = nuo_pde_eigen_periodic_d;
  static constexpr auto scale2 = nuo_pde_scale_2d_d;
  static constexpr auto scale3 = nuo_pde_scale_3d_d;
  // Takes the code by value so that callers can pass constants; the service call wants an address.
  static void report(int64_t code, const nuo_int *ipar, const double *dpar, nuo_int set) {
    nuo_pde_report(&code, ipar, dpar, set);
  }
};
template <>
struct Fam<float> {
  static constexpr auto tt_init = nuo_tt_init_s;
  static constexpr auto tt_commit = nuo_tt_commit_s;
  static constexpr auto equal = nuo_pde_eigen_equal_s;
  static constexpr auto mixed = nuo_pde_eigen_mixed_s;
  static constexpr auto periodic = nuo_pde_eigen_periodic_s;
  static constexpr auto scale2 = nuo_pde_scale_2d_s;
  static constexpr auto scale3 = nuo_pde_scale_3d_s;
  static void report(int64_t code, const nuo_int *ipar, const float *dpar, nuo_int set) {
    nuo_pde_report_s(&code, ipar, dpar, set);
  }
};

// Holds the arguments of one commit for its stages. The entry points build it by position in
// braces, so the fields down to stat must keep their order; those after it start from their
// defaults.
template <class R>
struct Commit {
  int dims;
  R *f;
  // Low and high side of x, then y, then z, the same order as the codes in ipar[6..11]. In 2-D the
  // last two are null and are not read.
  const R *bd[6];
  // Indexed by transform slot, not by axis: with vm set, slot 0 is z. The 2-D problem has one
  // transform and leaves slot 1 null.
  nuo_dft_handle *handles[2];
  nuo_int *ipar;
  // The first dims entries are extents before the table stage and steps after it; entry 3 is q.
  // Tables and transform areas start at index 5, at 1-based places kept in ipar[15..22] and
  // ipar[25..28]; ipar[23] and ipar[24] between them are switches.
  R *dpar;
  nuo_int *stat;
  bool q_warning = false;
  // The single-precision 3-D problem with a variable x mesh: transforms along
  // z (slot 0) and y (slot 1) of the given lengths, no scaling stage, the
  // reciprocals of `xmesh` stored for the x solves.
  bool vm = false;
  const R *xmesh = nullptr;

  // Returns false so that a stage can end with return fail(...). Setting ipar[1] to 0 silences the
  // message but not the status.
  bool fail(int64_t code, int64_t status, bool message = true) {
    if (message && ipar[1] != 0) Fam<R>::report(code, ipar, dpar, ipar[23]);
    *stat = ipar[0] = status;
    return false;
  }
  // Counts intervals as stored in f, which has n(d) + 1 nodes along axis d; hence the node loops
  // run to n(d) inclusive.
  int64_t n(int d) const { return ipar[12 + d]; }
  // Sizes as given to the initialisation (the variable-mesh problem stores
  // fewer nodes when only unknowns are kept).
  int64_t n0(int d) const { return vm ? ipar[122 + d] : n(d); }
  // Axis of transform slot s: x, y for the Cartesian problems; z, y here.
  int axis(int slot) const { return vm && slot == 0 ? 2 : slot; }

  // Codes are 0 for Dirichlet, 1 for Neumann and 2 for periodic. The initialisation stores -1 for
  // a letter it does not know, and this is where it gets refused. The z sides (s = 4 and 5) count
  // from their own base code.
  bool check_codes() {
    for (int s = 0; s < 2 * dims; ++s) {
      const nuo_int c = ipar[6 + s];
      if (c < 0 || c > 2) return fail(s < 4 ? kCodeSide0 + s : kCodeSideZ0 + (s - 4), kInvalid);
    }
    return true;
  }

  // Transform of one axis (d = 0 x, 1 y) into blocks ipar[40 + 20d] (and
  // ipar[80 + 20d] for the second half of a periodic axis).
  bool transform(int d, int64_t first_area, int64_t second_area, R *eig_area) {
    // Slot 0 takes ipar[40..59] and ipar[80..99], slot 1 takes ipar[60..79] and ipar[100..119], so
    // the entry for the reciprocals at ipar[120] is clear of them.
    nuo_int *block = &ipar[40 + 20 * d];
    nuo_dft_handle *handle = handles[d];
    const int ax = axis(d);
    // Called between tt_init, which is given the block to set up, and tt_commit, so that the
    // transform commits under the switches of the caller.
    auto copy_switches = [&](nuo_int *b) {
      b[1] = ipar[1];
      b[2] = ipar[2];
      b[8] = ipar[23];
      b[9] = ipar[24];
    };
    nuo_int st = 0;
    const nuo_int c0 = ipar[6 + 2 * ax], c1 = ipar[7 + 2 * ax];
    if (c0 != 2) {
      const nuo_int len = n0(ax);
      // Two Dirichlet sides give kind 0, two Neumann sides kind 1, and a mixed pair in either
      // order kind 2.
      const nuo_int kind = (c0 == 0 && c1 == 0) ? 0 : (c0 == 1 && c1 == 1) ? 1 : 2;
      Fam<R>::tt_init(&len, &kind, block, &dpar[first_area - 1], &st);
      if (st != 0) return fail(d == 0 ? kCodeInitX : kCodeInitY, kTransform);
      copy_switches(block);
      // The eigenvalue area is lent to the commit as its data line. That is possible because
      // table() fills the area only after all transforms are committed.
      Fam<R>::tt_commit(eig_area, handle, block, &dpar[first_area - 1], &st);
      if (st != 0) return fail(d == 0 ? kCodeCommitX : kCodeCommitY, kTransform);
      return true;
    }
    // An axis of 16 intervals becomes two transforms of length 8 that differ in kind.
    const nuo_int half = n0(ax) / 2;
    nuo_int kind = kPeriodicFirstKind;
    Fam<R>::tt_init(&half, &kind, block, &dpar[first_area - 1], &st);
    if (st != 0) return fail(d == 0 ? kCodeInitX : kCodeInitY, kTransform);
    copy_switches(block);
    Fam<R>::tt_commit(eig_area, handle, block, &dpar[first_area - 1], &st);
    // Both halves use the same handle in turn, so the first is released before block2 is committed
    // into it. The block and the dpar area of the first half stay in place.
    nuo_tt_free(handle, block, &st);
    if (st != 0) return fail(d == 0 ? kCodeFreeHalfX : kCodeFreeHalfY, kTransform);
    nuo_int *block2 = &ipar[80 + 20 * d];
    kind = kPeriodicSecondKind;
    Fam<R>::tt_init(&half, &kind, block2, &dpar[second_area - 1], &st);
    if (st != 0) return fail(d == 0 ? kCodeInitHalfX : kCodeInitHalfY, kTransform);
    copy_switches(block2);
    Fam<R>::tt_commit(eig_area, handle, block2, &dpar[second_area - 1], &st);
    if (st != 0) return fail(d == 0 ? kCodeCommitHalfX : kCodeCommitHalfY, kTransform);
    return true;
  }

  // Fills the eigenvalue table of slot d. It has to run after transform(), which borrows the same
  // area. h2 is the step of the solved axis and w the weight of this table; the variable-mesh
  // branch uses neither of them, nor q.
  bool table(int d, R h2, R q, R w) {
    const int ax = axis(d);
    const nuo_int c0 = ipar[6 + 2 * ax], c1 = ipar[7 + 2 * ax];
    R *t = &dpar[ipar[15 + 2 * d] - 1];
    const nuo_int len = n0(ax);
    nuo_int st = 0;
    // The single-precision routines are called by name here and not through Fam, so the branch
    // must be discarded when R is double. The step is read from dpar[ax], because slot 0 stands
    // for z.
    if constexpr (sizeof(R) == 4) {
      if (vm) {
        // Unshifted tables; when only unknowns are stored, a sine axis starts
        // at its first interior mode.
        if (c0 == 2) {
          nuo_pde_eigen2_periodic_s(&len, &dpar[ax], t, &st);
        } else if (c0 == c1) {
          // 1 - c0 gives 1 for a Dirichlet axis and 0 for a Neumann axis, whose table starts at
          // its first mode.
          const nuo_int a = ipar[4] != 0 ? 1 - c0 : 0;
          nuo_pde_eigen2_equal_s(&len, &dpar[ax], t, &a, &st);
        } else {
          const nuo_int a = 0;
          nuo_pde_eigen2_mixed_s(&len, &dpar[ax], t, &a, &st);
        }
        if (st != 0) return fail(kCodeTable, st);
        return true;
      }
    }
    if (c0 == 2)
      Fam<R>::periodic(&len, &dpar[d], &h2, &q, t, &w, &st);
    else if (c0 == c1)
      Fam<R>::equal(&len, &dpar[d], &h2, &q, t, &w, &st);
    else
      Fam<R>::mixed(&len, &dpar[d], &h2, &q, t, &w, &st);
    if (st != 0) return fail(kCodeTable, st);
    return true;
  }

  // Clears the end elements before the area is lent to tt_commit. For 16 intervals these are
  // elements 0 and 16, or 0, 8 and 9 on a periodic axis.
  void zero_area(int d) {
    R *t = &dpar[ipar[15 + 2 * d] - 1];
    const int64_t len = n0(axis(d));
    if (ipar[6 + 2 * axis(d)] != 2) {
      t[0] = R(0);
      t[len] = R(0);
    } else {
      t[0] = R(0);
      t[len / 2] = R(0);
      t[len / 2 + 1] = R(0);
    }
  }

  bool table_stage() {
    // The cast turns a negative flag word into a huge number, so one comparison refuses both ends
    // of the range.
    if (dims == 3 && static_cast<uint64_t>(ipar[5]) > 63) return fail(kCodeFlags3d, kInvalid);
    if (!check_codes()) return false;
    for (int d = 0; d < dims; ++d) {
      // Later code tests only the first side of an axis for code 2 and relies on this check for
      // the other.
      const bool p0 = ipar[6 + 2 * d] == 2, p1 = ipar[7 + 2 * d] == 2;
      if (p0 != p1) return fail(d == 0 ? kCodePairX : d == 1 ? kCodePairY : kCodePairZ, kInvalid);
    }
    const int64_t ext_codes[3] = {kCodeExtentX, kCodeExtentY, kCodeExtentZ};
    for (int d = 0; d < dims; ++d) {
      // The negated comparison refuses NaN as well as zero and negative extents. An extent of 2
      // over 8 intervals becomes a step of 0.25; n0() is used because the extent spans the whole
      // mesh, even if f stores fewer nodes.
      if (!(dpar[d] > R(0))) return fail(ext_codes[d], kInvalid);
      dpar[d] = dpar[d] / static_cast<R>(n0(d));
    }
    *stat = kRunning;
    // Lengths of the two transformed axes (x, y; or z, y), in table order.
    const int64_t nx = n0(axis(0)), ny = n0(axis(1));
    const int64_t tx = 3 * nx / 2, hx = 3 * nx / 4;
    const bool px = ipar[6 + 2 * axis(0)] == 2;
    if (dims == 2) {
      ipar[15] = 6;
      // With nx = 8 the table takes places 6..14 and the transform area 15..28, which is 3 * 8 / 2
      // + 2 = 14 elements.
      if (!px) {
        ipar[16] = nx + 6;
        ipar[19] = nx + 7;
        ipar[20] = nx + 8 + tx;  // T(nx) + 2 elements: the staggered kinds write them all
      } else {
        // With nx = ny = 8 the table takes places 6..15 and the two half-length areas 26..32 and
        // 33..39, seven elements each.
        ipar[16] = nx + 7;
        ipar[17] = nx + 8;
        ipar[18] = nx + ny + 9;
        ipar[19] = nx + ny + 10;
        ipar[20] = nx + ny + 10 + hx;
        ipar[25] = ipar[20] + 1;
        ipar[26] = ipar[20] + 1 + hx;
      }
    } else {
      ipar[15] = 6;
      ipar[16] = nx + 6;
      ipar[17] = nx + 7;
      ipar[18] = nx + ny + 7;
      ipar[19] = nx + ny + 8;
      if (!px) {
        ipar[20] = nx + ny + 9 + tx;
        // There is no second area here. Repeating the end place lets the y layout below start from
        // ipar[26] in both cases; with nx = ny = 8 it is 37 either way.
        ipar[25] = ipar[26] = ipar[20];
      } else {
        ipar[20] = nx + ny + 8 + hx;
        ipar[25] = ipar[20] + 1;
        ipar[26] = ipar[25] + hx;
      }
      const int64_t e = ipar[26];
      const int64_t ty = 3 * ny / 2, hy = 3 * ny / 4;
      ipar[21] = e + 1;
      // Going on from e = 37 with ny = 8, the y transform takes 38..51, or 38..44 and 45..51 when
      // periodic.
      if (ipar[8] != 2) {
        ipar[22] = e + 2 + ty;
      } else {
        ipar[22] = e + 1 + hy;
        ipar[27] = ipar[22] + 1;
        ipar[28] = ipar[27] + hy;
      }
    }
    // The solved axis gets no transform and no eigenvalue table: y in 2-D, z in 3-D, x with a
    // variable mesh.
    for (int d = 0; d < dims - 1; ++d) zero_area(d);
    // A negative q does not stop the commit; it makes run() end with status 1. ipar[2] silences
    // the message only.
    if (dpar[3] < R(0)) {
      if (ipar[2] != 0) Fam<R>::report(kCodeNegativeQ, ipar, dpar, ipar[23]);
      q_warning = true;
    }
    // Slot 0 finds its areas through ipar[19] and ipar[25], slot 1 through ipar[21] and ipar[27].
    // The second place is used by a periodic axis only.
    for (int d = 0; d < dims - 1; ++d)
      if (!transform(d, ipar[19 + 2 * d], ipar[25 + 2 * d], &dpar[ipar[15 + 2 * d] - 1])) return false;
    if (dims == 2) return table(0, dpar[1], dpar[3], R(1));
    // q goes into the first table alone, so that it is counted once. The two weights of 0.5 add up
    // to the weight 1 of the single 2-D table.
    if (!table(0, dpar[2], dpar[3], R(0.5))) return false;
    if (!table(1, dpar[2], R(0), R(0.5))) return false;
    // Kept 0-based, unlike the places in ipar[15..22].
    if (vm) ipar[120] = recip_index();
    return true;
  }

  // 0-based dpar index of the reciprocals of the x mesh.
  int64_t recip_index() const { return 5 * (n0(1) + n0(2)) / 2 + 13; }
  // 1/xmesh[i] for every interval, then a copy of the last one.
  void write_reciprocals() {
    // Uses the full size, so nx0 + 1 elements are written. The start lies past the last transform
    // area: with 8 intervals along both z and y it is index 53, while the y area ends at place 51,
    // index 50.
    const int64_t nx0 = n0(0);
    R *r = &dpar[recip_index()];
    for (int64_t i = 0; i < nx0; ++i) r[i] = R(1) / xmesh[i];
    if (nx0 > 0) r[nx0] = r[nx0 - 1];
  }

  // Needs steps in dpar, not extents: hy is passed in 2-D and hz in 3-D. Each call multiplies f
  // again, so it must run once for each new right-hand side.
  bool scale_stage() {
    nuo_int st = 0;
    if (dims == 2)
      Fam<R>::scale2(&ipar[12], &ipar[13], &dpar[1], f, &st);
    else
      Fam<R>::scale3(&ipar[12], &ipar[13], &ipar[14], &dpar[2], f, &st);
    if (st != 0) return fail(kCodeTable, st);
    return true;
  }

  // Folding: Dirichlet sides move their values into the neighbours' rows,
  // Neumann sides add the flux to their own rows; then the Neumann rows are
  // multiplied by C_H.
  bool boundary_stage(bool checks) {
    // Right after table_stage() the codes are already checked. When the tables come from an
    // earlier commit, ipar may have changed since, so the checks are repeated.
    if (checks) {
      const uint64_t limit = dims == 2 ? 15 : 63;
      if (static_cast<uint64_t>(ipar[5]) > limit) return fail(dims == 2 ? kCodeFlags2d : kCodeFlags3d, kInvalid);
      if (!check_codes()) return false;
    }
    const R cn = static_cast<R>(kFluxN), ch = static_cast<R>(kRowN);
    const int64_t nx = n(0), ny = n(1), nz = dims == 3 ? n(2) : 0;
    // x runs fastest: with nx = 8, at(2, 3, 0) is f[2 + 3 * 9] = f[29]. In 2-D k is 0 throughout
    // and sz has no effect.
    const int64_t sx = 1, sy = nx + 1, sz = (nx + 1) * (ny + 1);
    auto at = [&](int64_t i, int64_t j, int64_t k) -> R & { return f[i * sx + j * sy + k * sz]; };
    if (dims == 2) {
      const R hx = dpar[0], hy = dpar[1];
      // Pass 1: y sides.
      const nuo_int cb = ipar[8], ct = ipar[9];
      // Both rows are cleared before the top values go in. This matters for ny = 1, where row 1 is
      // the top side and also the neighbour of the bottom: clearing it later would lose the bottom
      // values. For ny = 2 both sides add to row 1.
      if (ct == 0)
        for (int64_t i = 0; i <= nx; ++i) at(i, ny, 0) = R(0);
      if (cb == 0)
        for (int64_t i = 0; i <= nx; ++i) {
          at(i, 0, 0) = R(0);
          // The weight is 1 because f is scaled by hy^2, which cancels the 1/hy^2 of the
          // difference formula. The x sides need (hy/hx)^2 instead.
          at(i, 1, 0) += bd[2][i];
        }
      if (ct == 0)
        for (int64_t i = 0; i <= nx; ++i) at(i, ny - 1, 0) += bd[3][i];
      for (int side = 0; side < 2; ++side) {
        if (ipar[8 + side] != 1) continue;
        const R *g = bd[2 + side];
        const int64_t j = side == 0 ? 0 : ny;
        for (int64_t i = 0; i <= nx; ++i) {
          R add;
          // At a corner the two nearest flux values are summed in place of cn * g[i]: fluxes 3 and
          // 5 give 8 * hy.
          if (i == 0)
            add = (g[0] + g[1]) * hy;
          else if (i == nx)
            add = (g[nx] + g[nx - 1]) * hy;
          else
            add = cn * hy * g[i];
          at(i, j, 0) += add;
        }
      }
      // Pass 2: x sides.
      const R a = (hy / hx) * (hy / hx), b = hy * hy / hx;
      for (int side = 0; side < 2; ++side) {
        const nuo_int c = ipar[6 + side];
        const R *g = bd[side];
        const int64_t i0 = side == 0 ? 0 : nx, i1 = side == 0 ? 1 : nx - 1;
        for (int64_t j = 0; j <= ny; ++j) {
          if (c == 0) {
            // Since the y sides were folded first, clearing this column also drops what they added
            // to its nodes. With hy = 0.5 and hx = 0.25 the neighbour gets 4 * g[j], and a Neumann
            // side would use b = 1.
            at(i0, j, 0) = R(0);
            at(i1, j, 0) += a * g[j];
          } else if (c == 1) {
            R add;
            if (j == 0)
              add = (g[0] + g[1]) * b;
            else if (j == ny)
              add = (g[ny] + g[ny - 1]) * b;
            else
              add = cn * b * g[j];
            at(i0, j, 0) += add;
          }
        }
      }
      // Pass 3: Neumann rows.
      for (int side = 0; side < 2; ++side)
        if (ipar[6 + side] == 1)
          for (int64_t j = 0; j <= ny; ++j) at(side == 0 ? 0 : nx, j, 0) *= ch;
      // Comes after all additions, so that f and flux are multiplied alike. A corner between two
      // Neumann sides is in both loops and gets the factor twice.
      for (int side = 0; side < 2; ++side)
        if (ipar[8 + side] == 1)
          for (int64_t i = 0; i <= nx; ++i) at(i, side == 0 ? 0 : ny, 0) *= ch;
      return true;
    }
    // The weights are relative to hz^2: hx = 0.5 and hz = 1 give ax = 4 and bx = 2. The z faces
    // then need no weight for Dirichlet values.
    const R hx = dpar[0], hy = dpar[1], hz = dpar[2];
    const R ax = (hz / hx) * (hz / hx), bx = hz * hz / hx, ay = (hz / hy) * (hz / hy), by = hz * hz / hy;
    // Only unknowns stored: a Dirichlet face's node is not in f; its value
    // goes to the stored neighbour, and no node is cleared.
    const bool keep = vm && ipar[4] != 0;
    // x faces: bd(j, k) at j + k(ny+1).
    for (int side = 0; side < 2; ++side) {
      const nuo_int c = ipar[6 + side];
      const R *g = bd[side];
      const int64_t i0 = side == 0 ? 0 : nx, i1 = side == 0 ? 1 : nx - 1;
      auto gv = [&](int64_t j, int64_t k) { return g[j + k * (ny + 1)]; };
      for (int64_t k = 0; k <= nz; ++k)
        for (int64_t j = 0; j <= ny; ++j) {
          // Index i0 is itself an unknown in this storage. With 8 intervals and two Dirichlet
          // sides n(0) is 6, and indices 0..6 stand for nodes 1..7.
          if (c == 0 && keep) {
            at(i0, j, k) += ax * gv(j, k);
          } else if (c == 0) {
            at(i0, j, k) = R(0);
            at(i1, j, k) += ax * gv(j, k);
          } else if (c == 1) {
            R add;
            // Only the z ends of the face use the two-value sum; its y ends keep the plain
            // formula.
            if (k == 0)
              add = (gv(j, 0) + gv(j, 1)) * bx;
            else if (k == nz)
              add = (gv(j, nz) + gv(j, nz - 1)) * bx;
            else
              add = cn * bx * gv(j, k);
            at(i0, j, k) += add;
          }
        }
    }
    // y faces: bd(i, k) at i + k(nx+1).
    for (int side = 0; side < 2; ++side) {
      const nuo_int c = ipar[8 + side];
      const R *g = bd[2 + side];
      const int64_t j0 = side == 0 ? 0 : ny, j1 = side == 0 ? 1 : ny - 1;
      auto gv = [&](int64_t i, int64_t k) { return g[i + k * (nx + 1)]; };
      for (int64_t k = 0; k <= nz; ++k)
        for (int64_t i = 0; i <= nx; ++i) {
          if (c == 0 && keep) {
            at(i, j0, k) += ay * gv(i, k);
          } else if (c == 0) {
            // Faces are folded in the order x, y, z, so a Dirichlet face also wipes what an
            // earlier face added to the nodes they share.
            at(i, j0, k) = R(0);
            at(i, j1, k) += ay * gv(i, k);
          } else if (c == 1) {
            R add;
            if (k == 0)
              add = (gv(i, 0) + gv(i, 1)) * by;
            else if (k == nz)
              add = (gv(i, nz) + gv(i, nz - 1)) * by;
            else
              add = cn * by * gv(i, k);
            at(i, j0, k) += add;
          }
        }
    }
    // z faces: bd(i, j) at i + j(nx+1).
    for (int side = 0; side < 2; ++side) {
      const nuo_int c = ipar[10 + side];
      const R *g = bd[4 + side];
      const int64_t k0 = side == 0 ? 0 : nz, k1 = side == 0 ? 1 : nz - 1;
      for (int64_t j = 0; j <= ny; ++j)
        for (int64_t i = 0; i <= nx; ++i) {
          const R v = g[i + j * (nx + 1)];
          if (c == 0 && keep) {
            at(i, j, k0) += v;
          } else if (c == 0) {
            at(i, j, k0) = R(0);
            at(i, j, k1) += v;
          } else if (c == 1) {
            // The whole face uses one formula, edges included, unlike the x and y faces.
            at(i, j, k0) += cn * hz * v;
          }
        }
    }
    // A node on an edge between two Neumann faces is multiplied twice, and one at a corner of
    // three such faces three times.
    for (int side = 0; side < 2; ++side)
      if (ipar[6 + side] == 1)
        for (int64_t k = 0; k <= nz; ++k)
          for (int64_t j = 0; j <= ny; ++j) at(side == 0 ? 0 : nx, j, k) *= ch;
    for (int side = 0; side < 2; ++side)
      if (ipar[8 + side] == 1)
        for (int64_t k = 0; k <= nz; ++k)
          for (int64_t i = 0; i <= nx; ++i) at(i, side == 0 ? 0 : ny, k) *= ch;
    for (int side = 0; side < 2; ++side)
      if (ipar[10 + side] == 1)
        for (int64_t j = 0; j <= ny; ++j)
          for (int64_t i = 0; i <= nx; ++i) at(i, j, side == 0 ? 0 : nz) *= ch;
    return true;
  }

  // The table stage turns the extents in dpar[0..2] into steps; over an
  // earlier commit (no free since) it would divide the steps again and the
  // solution would come out wrong. Such a commit changes nothing but the
  // status: -10000 with the wrong-state message.
  bool tables_unbuilt() {
    // The initialisation clears ipar[15], and table_stage() sets it to 6.
    if (ipar[15] == 0) return true;
    if (ipar[1] != 0) Fam<R>::report(kCodeCommitState, ipar, dpar, ipar[2]);
    *stat = ipar[0] = kState;
    return false;
  }

  // For example, 0 runs every stage, 90 builds tables and scales, 99 only scales, 909 only folds,
  // and 999 does none of the three.
  void run() {
    const nuo_int s = ipar[0];
    // The warning status 1 is not in this list, so after such a commit ipar[0] has to be set anew
    // before the next one.
    if (s != 0 && s != 9 && s != 90 && s != 99 && s != 900 && s != 909 && s != 990 && s != 999) {
      if (ipar[1] != 0) Fam<R>::report(kCodeCommitState, ipar, dpar, ipar[2]);
      *stat = ipar[0] = kState;
      return;
    }
    if (s == 999) {
      *stat = ipar[0] = 0;
      if (vm) write_reciprocals();
      return;
    }
    const int64_t size_codes[3] = {kCodeNx, kCodeNy, kCodeNz};
    for (int d = 0; d < dims; ++d)
      if (n(d) <= 0) {
        fail(size_codes[d], kInvalid);
        return;
      }
    if (s % 10 == 0) {
      // A successful commit leaves ipar[0] at 0, which is also the word for a full commit, so the
      // state word alone cannot tell a fresh problem from a committed one.
      if (!tables_unbuilt()) return;
      if (!table_stage()) return;
      if (!vm && s / 100 == 0 && !scale_stage()) return;
      if ((s / 10) % 10 == 0 && !boundary_stage(false)) return;
    } else {
      if (!vm && (s == 9 || s == 99)) {
        // The tables are kept from an earlier commit, so this entry is already a step and must not
        // be divided again.
        if (!(dpar[dims - 1] > R(0))) {
          fail(dims == 2 ? kCodeExtentY : kCodeExtentZ, kInvalid);
          return;
        }
        if (!scale_stage()) return;
      }
      if ((s == 9 || s == 909) && !boundary_stage(true)) return;
    }
    *stat = ipar[0] = q_warning ? 1 : 0;
    if (vm) write_reciprocals();
  }
};

}  // namespace

extern "C" {

#define NUO_PDE_COMMIT_2D(name, R)                                                                                 \
  NUO_API void name(R *f, const R *bd_ax, const R *bd_bx, const R *bd_ay, const R *bd_by, nuo_dft_handle *xhandle, \
                    nuo_int *ipar, R *dpar, nuo_int *stat) {                                                       \
    Commit<R> c{2, f, {bd_ax, bd_bx, bd_ay, bd_by, nullptr, nullptr}, {xhandle, nullptr}, ipar, dpar, stat};      \
    c.run();                                                                                                       \
  }                                                                                                                \
  NUO_FORTRAN_ALIAS(name);
NUO_PDE_COMMIT_2D(nuo_pde_commit_2d_d, double)
NUO_PDE_COMMIT_2D(nuo_pde_commit_2d_s, float)
#undef NUO_PDE_COMMIT_2D

#define NUO_PDE_COMMIT_3D(name, R)                                                                                 \
  NUO_API void name(R *f, const R *bd_ax, const R *bd_bx, const R *bd_ay, const R *bd_by, const R *bd_az,          \
                    const R *bd_bz, nuo_dft_handle *xhandle, nuo_dft_handle *yhandle, nuo_int *ipar, R *dpar,      \
                    nuo_int *stat) {                                                                               \
    Commit<R> c{3, f, {bd_ax, bd_bx, bd_ay, bd_by, bd_az, bd_bz}, {xhandle, yhandle}, ipar, dpar, stat};           \
    c.run();                                                                                                       \
  }                                                                                                                \
  NUO_FORTRAN_ALIAS(name);
NUO_PDE_COMMIT_3D(nuo_pde_commit_3d_d, double)
NUO_PDE_COMMIT_3D(nuo_pde_commit_3d_s, float)
#undef NUO_PDE_COMMIT_3D

NUO_API void nuo_pde_commit_3d2_s(float *f, const float *bd_ax, const float *bd_bx, const float *bd_ay,
                                  const float *bd_by, const float *bd_az, const float *bd_bz, nuo_dft_handle *handle1,
                                  nuo_dft_handle *handle2, nuo_int *ipar, float *dpar, const float *xmesh,
                                  nuo_int *stat) {
  Commit<float> c{3, f, {bd_ax, bd_bx, bd_ay, bd_by, bd_az, bd_bz}, {handle1, handle2}, ipar, dpar, stat};
  // Must be set before run(), because axis() and n0() depend on it. handle1 then serves z and
  // handle2 serves y.
  c.vm = true;
  c.xmesh = xmesh;
  c.run();
}
NUO_FORTRAN_ALIAS(nuo_pde_commit_3d2_s);

}  // extern "C"
