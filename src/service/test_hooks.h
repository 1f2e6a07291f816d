// Test hooks of the service layer: tests force the answers of the processor,
// mode, variant and cache queries and make chosen allocations fail. Internal
// header, not installed; the normal path pays one predictable branch.
#pragma once

#include <cstdint>
#include <cwchar>

struct nuo_loader_platform;

extern "C" {
// enable != 0 forces the value; enable == 0 restores the real answer.
void nuo_test_force_cpu_class(int enable, int32_t value);
void nuo_test_force_mode_query(int enable, int32_t value);
void nuo_test_force_variant_code(int enable, int32_t value);
void nuo_test_force_cache_info(int enable, const int64_t record[5]);
// The multiply frame: the variant flags word that nuo_blas_?gemm_frame_init
// installs, and the answer of nuo_gemm_frame_ready.
void nuo_test_force_gemm_flags(int enable, uint32_t value);
void nuo_test_force_frame_ready(int enable, int32_t value);
// Read by the multiply core: nonzero when the answer is forced, the forced
// value stored through the pointer.
int nuo_test_forced_gemm_flags(uint32_t *value);
int nuo_test_forced_frame_ready(int32_t *value);
// Of the allocations made from now on through nuo_serv_malloc, nuo_serv_calloc
// and nuo_serv_scratch_malloc, the first `skip` succeed and the next `fail`
// fail (fail < 0: all later ones fail). nuo_test_alloc_reset() ends it.
void nuo_test_alloc_fail(int64_t skip, int64_t fail);
void nuo_test_alloc_reset(void);
// Number of allocations counted since the last nuo_test_alloc_fail/reset.
int64_t nuo_test_alloc_count(void);
// Live blocks: with enable != 0 the allocator counts, from zero, the blocks
// that those three services hand out less the blocks given back to
// nuo_serv_free and nuo_serv_scratch_free (enable == 0 stops counting);
// nuo_test_alloc_live reads the count. Blocks are counted as given back when
// they enter the cache of freed blocks.
void nuo_test_alloc_track(int enable);
int64_t nuo_test_alloc_live(void);
// The allocator's cache of freed blocks: bytes kept, the cap they stay
// under and the number of blocks (null pointers are skipped).
void nuo_test_alloc_cache_state(int64_t *cached_bytes, int64_t *cap_bytes, int64_t *blocks);

// Matrix copy services: calls counted per service since the last reset, and
// a switch that makes the threaded square transposition decline.
enum {
  NUO_TEST_MATCOPY_OUTPLACE_LARGE,
  NUO_TEST_MATCOPY_INPLACE_BATCH,
  NUO_TEST_MATCOPY_MATADD_BATCH,
  NUO_TEST_MATCOPY_OUTPLACE_BATCH,
  NUO_TEST_MATCOPY_INPLACE_GROUPS,
  NUO_TEST_MATCOPY_OUTPLACE_GROUPS,
  NUO_TEST_MATCOPY_TRANSPOSE_SQUARE,
  NUO_TEST_MATCOPY_SERVICES
};
int64_t nuo_test_matcopy_service_calls(int32_t kind);
void nuo_test_matcopy_reset_calls(void);
void nuo_test_matcopy_decline(int32_t enable);

// Transform interface failures: every later call of the chosen kind through
// the Fortran-convention transform entries returns `status` (0 ends it) without
// doing its work (free still releases the descriptor).
enum { NUO_TEST_DFT_CREATE, NUO_TEST_DFT_SET, NUO_TEST_DFT_COMMIT, NUO_TEST_DFT_COMPUTE, NUO_TEST_DFT_FREE };
void nuo_test_dft_fail(int32_t call, int32_t status);
// Read by the transform entries (and counted): the forced status of a call
// kind, or 0. nuo_test_dft_calls gives the calls of a kind counted so far.
int32_t nuo_test_dft_failure(int32_t call);
int64_t nuo_test_dft_calls(int32_t call);
// Recorder of the message catalogue numbers asked for (texts and prints):
// enable starts a fresh record (0 stops recording); recorded copies up to
// `capacity` numbers in order and returns how many were recorded.
void nuo_test_msg_record(int32_t enable);
int32_t nuo_test_msg_recorded(int64_t *numbers, int32_t capacity);

// Transform length limits: with enable != 0 the transform commits and the
// primitives inits compare lengths against `pow2` (powers of two) and `other`
// (other lengths) in both precisions instead of the primitives' own limits,
// so that the roads beyond them run at small sizes; enable == 0 restores.
// nuo_test_forced_dft_limits: nonzero when forced, the limits stored.
void nuo_test_force_dft_limits(int enable, int64_t pow2, int64_t other);
int nuo_test_forced_dft_limits(int64_t *pow2, int64_t *other);
// Parallel regions: a thread count that replaces NUO_NUM_THREADS and the
// OpenMP default (enable == 0 restores them), and the widest team a bounded
// region (nuo_serv_parallel_run_upto) has started; reset != 0 also clears it.
void nuo_test_force_thread_count(int enable, int32_t value);
int32_t nuo_test_widest_team(int reset);
// The parallel regions the library has opened (every kind: the transform
// service slots, the compute entries' regions, nuo_serv_parallel_run and its
// bounded form); reset != 0 also clears the count.
int64_t nuo_test_parallel_regions(int reset);
// The general multiply's least work per thread before it splits a call
// (multiply-adds; enable == 0 restores the measured threshold), and its
// reader: nonzero when forced, the value stored through the pointer.
void nuo_test_force_gemm_split_work(int enable, int64_t value);
int nuo_test_forced_gemm_split_work(int64_t *value);
// The split-storage one-dimensional transforms' least work (length times
// transforms) that asks for more than one thread (enable == 0 restores the
// measured threshold; 1 shares every request as the unit table gives it),
// read at commit; and its reader, as above.
void nuo_test_force_split_share_work(int enable, int64_t value);
int nuo_test_forced_split_share_work(int64_t *value);

// The library loader's platform layer: `fake` replaces the dynamic loader
// (null restores it). Either call also clears the loader's directories and
// ready flag, so the next request computes them again.
void nuo_test_loader_platform(const nuo_loader_platform *fake);
void nuo_test_loader_reset(void);
// The ready flag as it stands, without computing anything.
int32_t nuo_test_loader_ready(void);
// 0: the own directory; 1 and 2: the run-time directories.
const wchar_t *nuo_test_loader_directory(int32_t which);

// Mode query: calls of nuo_serv_mode_query made while its answer is forced
// (counted from the last nuo_test_force_mode_query).
int64_t nuo_test_mode_query_calls(void);
}

// Extended-precision routines: the last argument-error report made on the
// calling thread and the number of reports since the last reset.
extern "C" {
struct nuo_test_xblas_report {
  int64_t count;
  char name[32];
  int64_t position, value;
};
nuo_test_xblas_report nuo_test_xblas_last_report(void);
void nuo_test_xblas_reset_report(void);
}

// Secular equation solver (?lasd4): with enable != 0 every three-pole step
// reports failure, so the solver falls back to its two-pole step. The solver
// asks through nuo_test_lasd4_three_pole_fails (which counts the failures it
// forces); nuo_test_lasd4_three_pole_failures gives that count since the
// last switch.
extern "C" {
void nuo_test_force_lasd4_three_pole_failure(int enable);
int nuo_test_lasd4_three_pole_fails(void);
int64_t nuo_test_lasd4_three_pole_failures(void);
// With enable != 0 the solver adds each call's step count (iterations after
// the initial guess; 0 for n <= 2 or a guess that already converged) to a
// total that nuo_test_lasd4_iterations reads with the number of calls.
void nuo_test_lasd4_count_iterations(int enable);
void nuo_test_lasd4_record_iterations(int64_t steps);
void nuo_test_lasd4_iterations(int64_t *calls, int64_t *steps);
}
// Nonsymmetric eigenvalue driver: the Schur step's iteration limit per
// eigenvalue (itmax > 0 replaces 30*max(10, nh); 0 restores it).
extern "C" void nuo_test_geev_force_itmax(int64_t itmax);
// Single-precision batch tables: enable != 0 lets composite column lengths
// (those the engine splits into twiddled passes) have plans as well; 0
// restores the commit's choice, which leaves them to the primitives.
extern "C" void nuo_test_force_dft_composite_tables(int enable);
extern "C" int nuo_test_dft_composite_tables(void);

#ifdef __cplusplus
// Restores every forced answer when it goes out of scope.
struct NuoTestHooksReset {
  ~NuoTestHooksReset() {
    nuo_test_force_cpu_class(0, 0);
    nuo_test_force_mode_query(0, 0);
    nuo_test_force_variant_code(0, 0);
    nuo_test_force_cache_info(0, nullptr);
    nuo_test_force_gemm_flags(0, 0);
    nuo_test_force_frame_ready(0, 0);
    nuo_test_alloc_reset();
    nuo_test_alloc_track(0);
    for (int32_t call = NUO_TEST_DFT_CREATE; call <= NUO_TEST_DFT_FREE; ++call) nuo_test_dft_fail(call, 0);
    nuo_test_msg_record(0);
    nuo_test_xblas_reset_report();
    nuo_test_force_dft_limits(0, 0, 0);
    nuo_test_force_thread_count(0, 0);
    nuo_test_force_gemm_split_work(0, 0);
    nuo_test_force_split_share_work(0, 0);
    nuo_test_force_lasd4_three_pole_failure(0);
    nuo_test_lasd4_count_iterations(0);
    nuo_test_geev_force_itmax(0);
    nuo_test_force_dft_composite_tables(0);
  }
};

// Restores the real loader platform and clears the loader's state.
struct NuoTestLoaderReset {
  ~NuoTestLoaderReset() { nuo_test_loader_platform(nullptr); }
};
#endif
