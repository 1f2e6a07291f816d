// Internal declarations of the Helmholtz/Poisson solver: the constants of the
// discretisation, the stage record the solve stages hand to the stage workers,
// the eigenvalue and mesh tables, the numbered messages, the stages and the
// worker table. Included by src/tt_pde/, src/service/pde_workers.cpp and the
// solver's tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "nuo/nuo_pde.h"
#include "nuo/nuo_tt.h"

namespace nuo_pde {

// Factor of the central second difference (its diagonal is K, its
// off-diagonals -1) and the angle constants of the tables: with these,
// (K*h2/h*sin(theta_i))^2 is h2^2 times the i-th eigenvalue of the second
// difference along the transformed axis, in the order the transform of the
// axis delivers its coefficients; K*w is the axis' share of the diagonal.
constexpr double kK = 2.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kAngleEqual = kPi / 2;     // sine and cosine: theta_i = pi*i/(2n)
constexpr double kAngleMixed = kPi / 4;     // staggered cosine: theta_i = pi*(2i+1)/(4n)
constexpr double kAnglePeriodic = kPi;      // two half-length transforms: theta_i = pi*i/n
constexpr double kAngleSph = kPi / 2;       // one-handle sphere: sine along phi
constexpr double kFactorSph = 2.0;
constexpr double kAngleSph2 = kPi;          // two-handle sphere: periodic phi
constexpr double kFactorSph2 = 2.0;
constexpr double kAngle2Equal = kPi / 2;    // unshifted tables of the variable-mesh problem
constexpr double kAngle2Mixed = kPi / 4;
constexpr double kAngle2Periodic = kPi;
constexpr double kFactor2 = 2.0;
// Neumann flux factor: the ghost node of a Neumann side turns the side's row
// into (2u_0 - 2u_1)/h^2 = f_0 + 2g/h, so the flux enters as C_N*h*g after
// the scaling by h^2. Neumann row factor: the commit multiplies every node of
// a Neumann side by C_H, which makes the folded rows symmetric
// (u_0 - u_1 = ...); the workers account for it (the forward transform of a
// Neumann axis divides the side's values by C_H again, the tridiagonal solves
// use the halved end rows).
constexpr double kFluxN = 2.0;
constexpr double kRowN = 0.5;
// Boundary characters: Dirichlet, Neumann, periodic (two each).
constexpr char kLetterD[2] = {'D', 'd'};
constexpr char kLetterN[2] = {'N', 'n'};
constexpr char kLetterP[2] = {'P', 'p'};
// Transform kinds of the two halves of a periodic axis: the sine of length
// n/2 (first block, odd part) and the cosine of length n/2 (second block, even
// part). Both tables fit the H(n)+1 elements reserved for each half.
constexpr int64_t kPeriodicFirstKind = 0, kPeriodicSecondKind = 1;
// Tolerances of the initialisations; the variant-2 tolerance tau and the upper
// end Theta of the full theta range of the two-handle sphere.
constexpr double kTolD = 1e-10;
constexpr float kTolS = 1e-4f;
constexpr float kTol3dS = 1e-10f;
constexpr double kTauD = 1e-10;
constexpr float kTauS = 1e-4f;
constexpr double kThetaFull = kPi;

// Statuses.
constexpr int64_t kRunning = -99999, kInvalid = -100, kTransform = -1000, kState = -10000, kTable = -2;

// Message codes (numbered messages of the solver). Codes 10000..10021 carry
// the own sequences S1 (10021) .. S22 (10000).
enum : int64_t {
  kCodeNx = 0,
  kCodeNy = 1,
  kCodeNz = 11,
  kCodeExtentX = 3,
  kCodeExtentY = 4,
  kCodeExtentZ = 18,
  kCodeFlags2d = 5,
  kCodeFlags3d = 19,
  kCodeSide0 = 6,  // 6, 7, 8, 9 for ipar[6..9]
  kCodeSideZ0 = 20,  // 20, 21 for ipar[10], ipar[11]
  kCodePairX = 12,
  kCodePairY = 10006,  // S16
  kCodePairZ = 22,
  kCodeInvalidPair = 13,
  kCodeInitX = 23,
  kCodeCommitX = 24,
  kCodeInitY = 29,
  kCodeCommitY = 30,
  kCodeInitHalfX = 10011,    // S11
  kCodeInitHalfY = 10016,    // S6
  kCodeCommitHalfX = 10012,  // S10
  kCodeCommitHalfY = 10017,  // S5
  kCodeFreeHalfX = 10007,    // S15
  kCodeFreeHalfY = 10018,    // S4
  kCodeTable = 16,
  kCodeStageTransform = 25,
  kCodeStageSolve = 26,
  kCodeStageTransform3d = 31,
  kCodeCommitState = 10013,  // S9
  kCodeSolveState = 10014,   // S8
  kCodeNp = 10000,           // S22
  kCodeNt = 10001,           // S21
  kCodeLayout = 10009,       // S13
  kCodeFree1 = 10007,        // S15: one-handle release failed
  kCodeFree2 = 10018,        // S4: release of a two-handle problem failed
  kCodeSingular = 900,
  kCodeNegativeQ = 904,
};

// Message file of the solver (both sets, both precisions), opened for
// appending at every report.
constexpr const char *kMessageFile = "nuo_pde_messages.txt";

}  // namespace nuo_pde

// The record a solve stage fills and hands to its workers (312 bytes).
struct alignas(8) nuo_pde_stage_context {
  double *f_d;
  float *f_s;
  double *dpar_d;
  float *dpar_s;
  double *t1_d;
  float *t1_s;
  double *t1_3d_d;
  float *t1_3d_s;
  double *t2_3d_d;
  float *t2_3d_s;
  nuo_int *ipar;
  double *t2_sph_d;
  float *t2_sph_s;
  double q_d;
  float q_s;
  int32_t q_pad;
  int64_t first_size;
  int64_t second_size;
  int64_t third_size;
  int64_t singular;
  int64_t status;
  int64_t reduced_grid;
  nuo_dft_handle handle;
  nuo_dft_handle handle1;
  nuo_dft_handle handle2;
  int64_t unused;
  int64_t scratch[14];
};
static_assert(sizeof(nuo_pde_stage_context) == 312);
static_assert(offsetof(nuo_pde_stage_context, ipar) == 80);
static_assert(offsetof(nuo_pde_stage_context, q_d) == 104);
static_assert(offsetof(nuo_pde_stage_context, q_s) == 112);
static_assert(offsetof(nuo_pde_stage_context, first_size) == 120);
static_assert(offsetof(nuo_pde_stage_context, singular) == 144);
static_assert(offsetof(nuo_pde_stage_context, status) == 152);
static_assert(offsetof(nuo_pde_stage_context, reduced_grid) == 160);
static_assert(offsetof(nuo_pde_stage_context, handle) == 168);
static_assert(offsetof(nuo_pde_stage_context, handle2) == 184);
static_assert(offsetof(nuo_pde_stage_context, scratch) == 200);

typedef void (*nuo_pde_stage_worker)(nuo_pde_stage_context *);

// The worker table: one slot per stage, phase and pair slot (pairs 0, 1, 2, 3,
// 6 in slots 0..4). The stages call through it; tests may replace slots.
struct nuo_pde_worker_table {
  nuo_pde_stage_worker w2d_d[3][5];
  nuo_pde_stage_worker w2d_s[3][5];
  nuo_pde_stage_worker w3d_d[5][5];
  nuo_pde_stage_worker w3d_s[5][5];
  nuo_pde_stage_worker w3d2_s[3][5];  // forward z, solves x, backward z
  nuo_pde_stage_worker sph_d[2];      // middle workers 0 and 1
  nuo_pde_stage_worker sph_s[2];
};

extern "C" {

// The live table (initialised with the service layer's workers) and a copy of
// the defaults, for tests that replace slots and restore them.
nuo_pde_worker_table *nuo_pde_workers(void);
void nuo_pde_workers_reset(void);

// Tables of the commits.
#define NUO_PDE_TABLES(R, s)                                                                              \
  void nuo_pde_eigen_equal_##s(const nuo_int *n, const R *h, const R *h2, const R *q, R *t, const R *w,   \
                               nuo_int *stat);                                                            \
  void nuo_pde_eigen_mixed_##s(const nuo_int *n, const R *h, const R *h2, const R *q, R *t, const R *w,   \
                               nuo_int *stat);                                                            \
  void nuo_pde_eigen_periodic_##s(const nuo_int *n, const R *h, const R *h2, const R *q, R *t, const R *w, \
                                  nuo_int *stat);                                                         \
  void nuo_pde_scale_2d_##s(const nuo_int *n1, const nuo_int *n2, const R *h, R *f, nuo_int *stat);       \
  void nuo_pde_scale_3d_##s(const nuo_int *n1, const nuo_int *n2, const nuo_int *n3, const R *h, R *f,    \
                            nuo_int *stat);                                                               \
  void nuo_pde_mesh_sin_##s(const nuo_int *n, const R *a, const R *b, R *t);                              \
  void nuo_pde_eigen_sph_##s(const nuo_int *n, const R *h, const R *h2, R *t, nuo_int *stat);             \
  void nuo_pde_eigen_sph2_##s(const nuo_int *n, const R *h, const R *h2, R *t, nuo_int *stat);            \
  void nuo_pde_scale_sph_##s(const nuo_int *n1, const nuo_int *n2, const R *h, const R *h2, R *q,         \
                             const R *wt, R *f, nuo_int *stat);                                           \
  R nuo_pde_sin_##s(R x);
NUO_PDE_TABLES(double, d)
NUO_PDE_TABLES(float, s)
#undef NUO_PDE_TABLES
void nuo_pde_eigen2_equal_s(const nuo_int *n, const float *h, float *t, const nuo_int *r, nuo_int *stat);
void nuo_pde_eigen2_mixed_s(const nuo_int *n, const float *h, float *t, const nuo_int *r, nuo_int *stat);
void nuo_pde_eigen2_periodic_s(const nuo_int *n, const float *h, float *t, nuo_int *stat);

// 1 when text[i-1] equals the letter's first character; lengths ignored.
nuo_int nuo_pde_bc_letter(const char *text, const char *letter, nuo_int i, nuo_int text_len, nuo_int letter_len);

// Numbered messages, set A and set B forms; the callers choose the form.
void nuo_pde_report_a(const int64_t *code, const nuo_int *ipar, const double *dpar);
void nuo_pde_report_b(const int64_t *code, const nuo_int *ipar, const double *dpar);
void nuo_pde_report_s_a(const int64_t *code, const nuo_int *ipar, const float *dpar);
void nuo_pde_report_s_b(const int64_t *code, const nuo_int *ipar, const float *dpar);
// Chooses the form by `set` (nonzero: set A).
void nuo_pde_report(const int64_t *code, const nuo_int *ipar, const double *dpar, nuo_int set);
void nuo_pde_report_s(const int64_t *code, const nuo_int *ipar, const float *dpar, nuo_int set);

// Solve stages.
void nuo_pde_stage_2d_d(const nuo_int *nx, const nuo_int *ny, double *dpar, nuo_int *ipar, double *f, double *t1,
                        nuo_dft_handle *handle, nuo_int *stat);
void nuo_pde_stage_2d_s(const nuo_int *nx, const nuo_int *ny, float *dpar, nuo_int *ipar, float *f, float *t1,
                        nuo_dft_handle *handle, nuo_int *stat);
void nuo_pde_stage_3d_d(const nuo_int *nx, const nuo_int *ny, const nuo_int *nz, double *dpar, nuo_int *ipar,
                        double *f, double *t1, double *t2, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *stat);
void nuo_pde_stage_3d_s(const nuo_int *nx, const nuo_int *ny, const nuo_int *nz, float *dpar, nuo_int *ipar,
                        float *f, float *t1, float *t2, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *stat);
void nuo_pde_stage_3d2_s(const nuo_int *nx, const nuo_int *ny, const nuo_int *nz, float *dpar, nuo_int *ipar,
                         float *f, float *t1, float *t2, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *stat);
void nuo_pde_stage_sph_d(double *f, nuo_dft_handle *h, nuo_int *ipar, double *dpar, nuo_int *stat);
void nuo_pde_stage_sph2_d(double *f, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *ipar, double *dpar,
                          nuo_int *stat);
void nuo_pde_stage_sph_s(float *f, nuo_dft_handle *h, nuo_int *ipar, float *dpar, nuo_int *stat);
void nuo_pde_stage_sph2_s(float *f, nuo_dft_handle *h1, nuo_dft_handle *h2, nuo_int *ipar, float *dpar,
                          nuo_int *stat);

}  // extern "C"
