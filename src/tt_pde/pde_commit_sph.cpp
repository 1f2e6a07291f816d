// Spherical commits: checks, the phi transforms (one of length np, or the
// two half-length transforms of a periodic phi in two handles), the table of
// sin(theta) at the nodes, the steps, the phi eigenvalue table, and the
// scaling of f by htheta^2 * sin(theta_j) (and of q by htheta^2).
#include "common/export.h"
#include "service/service.h"
#include "tt_pde/pde.h"

namespace {

using namespace nuo_pde;

// Transform kind of the one-handle sphere: the sine transform along phi,
// whose lines the 2-D workers of the Dirichlet pair carry.
constexpr nuo_int kSphKind = 0;

template <class R>
struct SphFam;
// eigen1 belongs to the sphere with one handle and eigen2 to the periodic one with two; SphCommit
// chooses between them at run time.
template <>
struct SphFam<double> {
  static constexpr auto tt_init = nuo_tt_init_d;
  static constexpr auto tt_commit = nuo_tt_commit_d;
  static constexpr auto mesh_sin = nuo_pde_mesh_sin_d;
  static constexpr auto eigen1 = nuo_pde_eigen_sph_d;
  static constexpr auto eigen2 = nuo_pde_eigen_sph2_d;
  static constexpr auto scale = nuo_pde_scale_sph_d;
  static void report(int64_t code, const nuo_int *ipar, const double *dpar, nuo_int set) {
    nuo_pde_report(&code, ipar, dpar, set);
  }
};
template <>
struct SphFam<float> {
  static constexpr auto tt_init = nuo_tt_init_s;
  static constexpr auto tt_commit = nuo_tt_commit_s;
  static constexpr auto mesh_sin = nuo_pde_mesh_sin_s;
  static constexpr auto eigen1 = nuo_pde_eigen_sph_s;
  static constexpr auto eigen2 = nuo_pde_eigen_sph2_s;
  static constexpr auto scale = nuo_pde_scale_sph_s;
  static void report(int64_t code, const nuo_int *ipar, const float *dpar, nuo_int set) {
    nuo_pde_report_s(&code, ipar, dpar, set);
  }
};

// Runs one spherical commit: run() checks the state word and the sizes, then builds the tables,
// scales f, or does both. Nothing is folded into f here, so the tens digit of the state word,
// which selects folding in the Cartesian commits, changes no stage.
template <class R>
struct SphCommit {
  bool two;
  R *f;
  // h2 is null for the one-handle sphere and is used only when two is set.
  nuo_dft_handle *h1, *h2;
  nuo_int *ipar;
  // Entries 0 and 1 are the phi and theta extents until table_stage() turns them into steps; entry
  // 2 is the first theta and entry 3 is q.
  R *dpar;
  nuo_int *stat;
  bool q_warning = false;

  bool fail(int64_t code, int64_t status) {
    if (ipar[1] != 0) SphFam<R>::report(code, ipar, dpar, ipar[23]);
    *stat = ipar[0] = status;
    return false;
  }

  // Reads both steps and the sine table, so it runs after table_stage() or over the tables of an
  // earlier commit. f is scaled anew by each call and must hold a fresh right-hand side.
  bool scale_stage() {
    nuo_int st = 0;
    SphFam<R>::scale(&ipar[12], &ipar[13], &dpar[0], &dpar[1], &dpar[3], &dpar[ipar[17] - 1], f, &st);
    if (st != 0) return fail(kCodeTable, st);
    return true;
  }

  bool table_stage() {
    if (ipar[2] != 0 && ipar[2] != 1) return fail(10005, kInvalid);  // S17: the warning switch
    const int64_t np = ipar[12], nt = ipar[13];
    // Places are 1-based in dpar. With np = nt = 8 the eigenvalue table takes 6..15, the sines
    // 16..25, and the transform areas start at 26.
    ipar[15] = 6;
    ipar[16] = np + 7;
    ipar[17] = np + 8;
    ipar[18] = np + nt + 9;
    ipar[19] = np + nt + 10;
    if (!two) {
      // With np = nt = 8 the single area is 26..38.
      ipar[20] = np + nt + 10 + 3 * np / 2;
      ipar[21] = ipar[22] = 0;
    } else {
      // With np = nt = 8 the two half-length areas are 26..32 and 33..39.
      ipar[20] = np + nt + 10 + 3 * np / 4;
      ipar[25] = ipar[20] + 1;
      ipar[26] = ipar[20] + 1 + 3 * np / 4;
    }
    R *eig = &dpar[ipar[15] - 1];
    // m is the length of one transform. For np = 8 the cleared elements are 0, 8 and 9 with one
    // handle, and 0, 4 and 5 with two. The area serves as data line for the transform commits
    // before it receives the eigenvalues.
    const int64_t m = two ? np / 2 : np;
    eig[0] = eig[m] = eig[m + 1] = R(0);
    // Only a warning: the commit goes on and ends with status 1, whether or not ipar[2] lets the
    // message out.
    if (dpar[3] < R(0)) {
      if (ipar[2] != 0) SphFam<R>::report(kCodeNegativeQ, ipar, dpar, ipar[23]);
      q_warning = true;
    }
    auto copy_switches = [&](nuo_int *b) {
      b[1] = ipar[1];
      b[2] = ipar[2];
      b[8] = ipar[23];
      b[9] = ipar[24];
    };
    nuo_int st = 0;
    if (!two) {
      const nuo_int kind = kSphKind;
      SphFam<R>::tt_init(&ipar[12], &kind, &ipar[40], &dpar[ipar[19] - 1], &st);
      if (st != 0) return fail(kCodeInitX, kTransform);
      copy_switches(&ipar[40]);
      SphFam<R>::tt_commit(eig, h1, &ipar[40], &dpar[ipar[19] - 1], &st);
      if (st != 0) return fail(kCodeCommitX, kTransform);
    } else {
      // Each half has a handle of its own, so both stay committed side by side. The Cartesian
      // commit shares one handle and has to free the first half in between.
      const nuo_int half = np / 2, k1 = kPeriodicFirstKind, k2 = kPeriodicSecondKind;
      SphFam<R>::tt_init(&half, &k1, &ipar[40], &dpar[ipar[19] - 1], &st);
      if (st != 0) return fail(kCodeInitX, kTransform);
      SphFam<R>::tt_init(&half, &k2, &ipar[80], &dpar[ipar[25] - 1], &st);
      if (st != 0) return fail(kCodeInitHalfX, kTransform);
      copy_switches(&ipar[40]);
      copy_switches(&ipar[80]);
      SphFam<R>::tt_commit(eig, h1, &ipar[40], &dpar[ipar[19] - 1], &st);
      if (st != 0) return fail(kCodeCommitX, kTransform);
      SphFam<R>::tt_commit(eig, h2, &ipar[80], &dpar[ipar[25] - 1], &st);
      if (st != 0) return fail(kCodeCommitHalfX, kTransform);
    }
    // sin(theta) at the nodes, from at and at + (bt - at) before the step.
    const R at = dpar[2], bt = dpar[2] + dpar[1];
    SphFam<R>::mesh_sin(&ipar[13], &at, &bt, &dpar[ipar[17] - 1]);
    // The negated comparison also refuses NaN.
    if (!(dpar[0] > R(0))) return fail(10003, kInvalid);  // S19: phi extent
    dpar[0] = dpar[0] / static_cast<R>(np);
    if (!(dpar[1] > R(0))) return fail(10004, kInvalid);  // S18: theta extent
    // A theta extent of 3 over 12 intervals becomes a step of 0.25.
    dpar[1] = dpar[1] / static_cast<R>(nt);
    // Comes last because it needs both steps and writes over the area lent to the transforms.
    if (two)
      SphFam<R>::eigen2(&ipar[12], &dpar[0], &dpar[1], eig, &st);
    else
      SphFam<R>::eigen1(&ipar[12], &dpar[0], &dpar[1], eig, &st);
    if (st != 0) return fail(kCodeTable, st);
    return true;
  }

  void run() {
    const nuo_int s = ipar[0];
    if (s != 0 && s != 9 && s != 90 && s != 99 && s != 900 && s != 909 && s != 990 && s != 999) {
      if (ipar[1] != 0) SphFam<R>::report(kCodeCommitState, ipar, dpar, ipar[2]);
      *stat = ipar[0] = kState;
      return;
    }
    // Nothing is left to do, so this returns even before the sizes are checked.
    if (s == 999) {
      *stat = ipar[0] = 0;
      return;
    }
    if (ipar[12] <= 0) return void(fail(kCodeNp, kInvalid));
    if (ipar[13] <= 0) return void(fail(kCodeNt, kInvalid));
    // The periodic case runs two transforms of np / 2, which must be a whole number.
    if (two && ipar[12] % 2 != 0) return void(fail(10002, kInvalid));  // S20: np for the periodic sphere
    // In the Cartesian commits this word asks for folding alone; here it passes the size checks
    // and ends.
    if (s == 909) {
      *stat = ipar[0] = 0;
      return;
    }
    *stat = kRunning;
    // The tables are kept, so dpar[1] already holds the theta step.
    if (s == 9 || s == 99) {
      if (!(dpar[1] > R(0))) return void(fail(10004, kInvalid));
      if (!scale_stage()) return;
    } else {
      // Over an earlier commit (no free since) the table stage would divide
      // the steps again: refuse, changing nothing but the status.
      if (ipar[15] != 0) {
        if (ipar[1] != 0) SphFam<R>::report(kCodeCommitState, ipar, dpar, ipar[2]);
        *stat = ipar[0] = kState;
        return;
      }
      if (!table_stage()) return;
      // With 900 and 990 the commit stops after the tables and leaves f unscaled.
      if ((s == 0 || s == 90) && !scale_stage()) return;
    }
    *stat = ipar[0] = q_warning ? 1 : 0;
  }
};

}  // namespace

extern "C" {

// The braces fill the fields by position, so their order in SphCommit must not change. The leading
// false selects the one-handle sphere.
NUO_API void nuo_pde_commit_sph_d(double *f, nuo_dft_handle *handle, nuo_int *ipar, double *dpar, nuo_int *stat) {
  SphCommit<double>{false, f, handle, nullptr, ipar, dpar, stat}.run();
}
NUO_FORTRAN_ALIAS(nuo_pde_commit_sph_d);
NUO_API void nuo_pde_commit_sph_s(float *f, nuo_dft_handle *handle, nuo_int *ipar, float *dpar, nuo_int *stat) {
  SphCommit<float>{false, f, handle, nullptr, ipar, dpar, stat}.run();
}
NUO_FORTRAN_ALIAS(nuo_pde_commit_sph_s);
// h1 receives the first half-length transform and h2 the second.
NUO_API void nuo_pde_commit_sph2_d(double *f, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *ipar, double *dpar,
                                   nuo_int *stat) {
  SphCommit<double>{true, f, h1, h2, ipar, dpar, stat}.run();
}
NUO_FORTRAN_ALIAS(nuo_pde_commit_sph2_d);
NUO_API void nuo_pde_commit_sph2_s(float *f, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *ipar, float *dpar,
                                   nuo_int *stat) {
  SphCommit<float>{true, f, h1, h2, ipar, dpar, stat}.run();
}
NUO_FORTRAN_ALIAS(nuo_pde_commit_sph2_s);

}  // extern "C"
