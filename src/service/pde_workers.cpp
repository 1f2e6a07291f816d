// The solver's stage workers: thin instantiations of the two templates in
// src/tt_pde/pde_workers.h, one per stage, phase and boundary pair, and the
// worker table the solve stages call through.
#include "tt_pde/pde_workers.h"

namespace w = nuo_pde_tpl;

extern "C" {

// p is used twice, pasted into the function name and passed as a template argument, so it must be
// a plain literal. s is the name suffix and R the matching real type; the two must agree, d with
// double and s with float.
#define NUO_PDE_W2D(p, s, R)                                                                        \
  void nuo_pde_worker_2d_fwd_x_p##p##_##s(nuo_pde_stage_context *c) { w::fwd_x_2d<R, p>(c); }     \
  void nuo_pde_worker_2d_solve_y_p##p##_##s(nuo_pde_stage_context *c) { w::solve_y_2d<R, p>(c); } \
  void nuo_pde_worker_2d_bwd_x_p##p##_##s(nuo_pde_stage_context *c) { w::bwd_x_2d<R, p>(c); }
// The forward and backward workers along x share one template, as do those along y, and the last
// flag is true for forward. Only the z solve has no direction.
#define NUO_PDE_W3D(p, s, R)                                                                             \
  void nuo_pde_worker_3d_fwd_x_p##p##_##s(nuo_pde_stage_context *c) { w::x_3d<R, p, true>(c); }        \
  void nuo_pde_worker_3d_fwd_y_p##p##_##s(nuo_pde_stage_context *c) { w::y_3d<R, p, true>(c); }        \
  void nuo_pde_worker_3d_solve_z_p##p##_##s(nuo_pde_stage_context *c) { w::solve_z_3d<R, p>(c); }      \
  void nuo_pde_worker_3d_bwd_y_p##p##_##s(nuo_pde_stage_context *c) { w::y_3d<R, p, false>(c); }       \
  void nuo_pde_worker_3d_bwd_x_p##p##_##s(nuo_pde_stage_context *c) { w::x_3d<R, p, false>(c); }
// Emits sixteen functions for one p: three 2D and five 3D workers in each precision.
#define NUO_PDE_WORKERS(p) \
  NUO_PDE_W2D(p, d, double) NUO_PDE_W2D(p, s, float) NUO_PDE_W3D(p, d, double) NUO_PDE_W3D(p, s, float)
// The values in use are 0 to 3 and 6. Each one needs its functions here and a place in
// NUO_PDE_ROW, and the single-precision 3d2 list below repeats the same values.
NUO_PDE_WORKERS(0)
NUO_PDE_WORKERS(1)
NUO_PDE_WORKERS(2)
NUO_PDE_WORKERS(3)
NUO_PDE_WORKERS(6)
#undef NUO_PDE_WORKERS

#define NUO_PDE_WVM(p)                                                                             \
  void nuo_pde_worker_3d2_fwd_z_p##p##_s(nuo_pde_stage_context *c) { w::z_vm<p, true>(c); }      \
  void nuo_pde_worker_3d2_solve_x_p##p##_s(nuo_pde_stage_context *c) { w::solve_x_vm<p>(c); }    \
  void nuo_pde_worker_3d2_bwd_z_p##p##_s(nuo_pde_stage_context *c) { w::z_vm<p, false>(c); }
NUO_PDE_WVM(0)
NUO_PDE_WVM(1)
NUO_PDE_WVM(2)
NUO_PDE_WVM(3)
NUO_PDE_WVM(6)
#undef NUO_PDE_WVM

void nuo_pde_worker_sph_poles_d(nuo_pde_stage_context *c) { w::sph_middle<double, true>(c); }
// The poles and ends workers are one template with its flag set to true or false, and they do not
// depend on p.
void nuo_pde_worker_sph_ends_d(nuo_pde_stage_context *c) { w::sph_middle<double, false>(c); }
void nuo_pde_worker_sph_poles_s(nuo_pde_stage_context *c) { w::sph_middle<float, true>(c); }
void nuo_pde_worker_sph_ends_s(nuo_pde_stage_context *c) { w::sph_middle<float, false>(c); }
#undef NUO_PDE_W3D
#undef NUO_PDE_W2D

}  // extern "C"

namespace {

// Builds one row of five workers. Positions 0 to 3 equal p, but p = 6 sits at position 4, so a row
// cannot be indexed with p directly.
#define NUO_PDE_ROW(prefix, s)                                                                        \
  {                                                                                                   \
    prefix##_p0_##s, prefix##_p1_##s, prefix##_p2_##s, prefix##_p3_##s, prefix##_p6_##s              \
  }

// Filled by position, so the order must follow the members of nuo_pde_worker_table. All workers
// have the same signature, so the compiler would not notice two swapped rows. The 3d2 rows exist
// in single precision only.
const nuo_pde_worker_table kDefaults = {
    {NUO_PDE_ROW(nuo_pde_worker_2d_fwd_x, d), NUO_PDE_ROW(nuo_pde_worker_2d_solve_y, d),
     NUO_PDE_ROW(nuo_pde_worker_2d_bwd_x, d)},
    {NUO_PDE_ROW(nuo_pde_worker_2d_fwd_x, s), NUO_PDE_ROW(nuo_pde_worker_2d_solve_y, s),
     NUO_PDE_ROW(nuo_pde_worker_2d_bwd_x, s)},
    {NUO_PDE_ROW(nuo_pde_worker_3d_fwd_x, d), NUO_PDE_ROW(nuo_pde_worker_3d_fwd_y, d),
     NUO_PDE_ROW(nuo_pde_worker_3d_solve_z, d), NUO_PDE_ROW(nuo_pde_worker_3d_bwd_y, d),
     NUO_PDE_ROW(nuo_pde_worker_3d_bwd_x, d)},
    {NUO_PDE_ROW(nuo_pde_worker_3d_fwd_x, s), NUO_PDE_ROW(nuo_pde_worker_3d_fwd_y, s),
     NUO_PDE_ROW(nuo_pde_worker_3d_solve_z, s), NUO_PDE_ROW(nuo_pde_worker_3d_bwd_y, s),
     NUO_PDE_ROW(nuo_pde_worker_3d_bwd_x, s)},
    {NUO_PDE_ROW(nuo_pde_worker_3d2_fwd_z, s), NUO_PDE_ROW(nuo_pde_worker_3d2_solve_x, s),
     NUO_PDE_ROW(nuo_pde_worker_3d2_bwd_z, s)},
    {nuo_pde_worker_sph_poles_d, nuo_pde_worker_sph_ends_d},
    {nuo_pde_worker_sph_poles_s, nuo_pde_worker_sph_ends_s},
};
#undef NUO_PDE_ROW

// A writable copy, so entries can be replaced while kDefaults keeps the originals for the reset.
nuo_pde_worker_table g_table = kDefaults;

}  // namespace

extern "C" {
// Hands out the live table, not a copy: an entry changed through this pointer is seen by everyone
// who reads the table afterwards.
nuo_pde_worker_table *nuo_pde_workers(void) { return &g_table; }
// Overwrites the table in place, so pointers obtained earlier stay valid and show the defaults
// again.
void nuo_pde_workers_reset(void) { g_table = kDefaults; }
}
