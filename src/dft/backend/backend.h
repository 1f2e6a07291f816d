// The primitives back-end of the transform descriptors: dimension inits,
// scaled vector callbacks, compute entries and small-length selectors in both
// precisions; the thread-count guesses and decisions the one-dimensional
// commits make; the serial bodies and rank-two runners of the complex
// primitives path; the one-dimensional complex commit methods.
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"

extern "C" {

// ---- Thread-count guesses and decisions ---------------------------------------------
// Decision (descriptor, heuristics switch) -> 0: lowers d->threads by fixed
// rules and a chain of checks, and sets bits 0 and 1 of d->path_flags.
typedef int32_t (*nuo_dft_thread_check)(nuo_dft_descriptor *d);
int32_t nuo_dft_thread_limit_chain(nuo_dft_descriptor *d, int32_t heuristics);
int32_t nuo_dft_thread_decide(nuo_dft_descriptor *d, int32_t heuristics);
int32_t nuo_dft_thread_decide2(nuo_dft_descriptor *d, int32_t heuristics);
int32_t nuo_dft_thread_decide3(nuo_dft_descriptor *d, int32_t heuristics);
int32_t nuo_dft_thread_decide4(nuo_dft_descriptor *d, int32_t heuristics);
int32_t nuo_dft_thread_decide_c(nuo_dft_descriptor *d, int32_t heuristics);
int32_t nuo_dft_thread_decide_c2(nuo_dft_descriptor *d, int32_t heuristics);
int32_t nuo_dft_thread_decide_c3(nuo_dft_descriptor *d, int32_t heuristics);
// 1 for small rank-two single transforms (one thread is best), else 0.
int32_t nuo_dft_thread_check_2d(nuo_dft_descriptor *d);
int32_t nuo_dft_thread_limit_small_2d(nuo_dft_descriptor *d);
// Size-based guesses: a thread count, 0 for no proposal.
int32_t nuo_dft_thread_limit_size(nuo_dft_descriptor *d);
int32_t nuo_dft_thread_guess(nuo_dft_descriptor *d);
int32_t nuo_dft_thread_guess2(nuo_dft_descriptor *d);
int32_t nuo_dft_thread_guess3(nuo_dft_descriptor *d);
int32_t nuo_dft_thread_guess4(nuo_dft_descriptor *d);
int32_t nuo_dft_thread_guess_c(nuo_dft_descriptor *d);
int32_t nuo_dft_thread_guess_c2(nuo_dft_descriptor *d);
int32_t nuo_dft_thread_guess_c3(nuo_dft_descriptor *d);

// ---- Primitives back-end: inits (dimension record, descriptor) -> status -----------
// Length above the primitives' limit: 9. A primitives failure releases the
// descriptor's committed state (the whole dimension chain with it) and returns
// the mapped status.
int32_t nuo_dft_zrt_init(nuo_dft_descriptor *r, nuo_dft_descriptor *d);     // complex, measuring
int32_t nuo_dft_zrt_init_z2(nuo_dft_descriptor *r, nuo_dft_descriptor *d);  // complex
int32_t nuo_dft_zrt_init_z3(nuo_dft_descriptor *r, nuo_dft_descriptor *d);  // split, measuring
int32_t nuo_dft_zrt_init_z4(nuo_dft_descriptor *r, nuo_dft_descriptor *d);  // split
int32_t nuo_dft_zrt_init_c(nuo_dft_descriptor *r, nuo_dft_descriptor *d);
int32_t nuo_dft_zrt_init_c2(nuo_dft_descriptor *r, nuo_dft_descriptor *d);
int32_t nuo_dft_zrt_init_c3(nuo_dft_descriptor *r, nuo_dft_descriptor *d);
int32_t nuo_dft_zrt_init_c4(nuo_dft_descriptor *r, nuo_dft_descriptor *d);

// ---- Scaled vector callbacks (in, out, record, work) -> status ------------------
int32_t nuo_dft_zrt_compute_scaled(void *in, void *out, nuo_dft_descriptor *r, void *work);     // backward
int32_t nuo_dft_zrt_compute_scaled_f(void *in, void *out, nuo_dft_descriptor *r, void *work);   // forward
int32_t nuo_dft_zrt_compute_scaled_sb(void *in, void *out, nuo_dft_descriptor *r, void *work);  // split
int32_t nuo_dft_zrt_compute_scaled_sf(void *in, void *out, nuo_dft_descriptor *r, void *work);
int32_t nuo_dft_zrt_compute_scaled_c(void *in, void *out, nuo_dft_descriptor *r, void *work);
int32_t nuo_dft_zrt_compute_scaled_cf(void *in, void *out, nuo_dft_descriptor *r, void *work);
int32_t nuo_dft_zrt_compute_scaled_csb(void *in, void *out, nuo_dft_descriptor *r, void *work);
int32_t nuo_dft_zrt_compute_scaled_csf(void *in, void *out, nuo_dft_descriptor *r, void *work);

// ---- Compute entries (the descriptor's compute functions) ------------------------
// Interleaved: (d, in, out) or in place (d, data); split: (d, in re, in im,
// out re, out im) or in place (d, re, im). The last argument is the initial
// work-area word.
#define NUO_DFT_ENTRY(name) \
  int32_t name(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t work_area)
NUO_DFT_ENTRY(nuo_dft_zrt_entry_z);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_z_b);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_z_ip);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_z_ip_b);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_zm);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_zm_b);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_zm_ip);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_zm_ip_b);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_c);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_c_b);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_c_ip);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_c_ip_b);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_cm);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_cm_b);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_cm_ip);
NUO_DFT_ENTRY(nuo_dft_zrt_entry_cm_ip_b);
#undef NUO_DFT_ENTRY

// Small complex single selectors (record) -> 0: clear the primitives mark and
// install the hard-wired kernel of length 2 or 4 when one is registered.
int32_t nuo_dft_small_select_cc_f(nuo_dft_descriptor *r);
int32_t nuo_dft_small_select_cc_b(nuo_dft_descriptor *r);

// ---- Serial bodies of the complex primitives path ----------------------------------
// Not in place (d, in, out, H, work); in place (d, data, H, work). Pointers
// already carry the offsets; split storage passes pair addresses.
int32_t nuo_dft_prim_run_fwd_z(nuo_dft_descriptor *d, void *in, void *out, int64_t h, void *work);
int32_t nuo_dft_prim_run_bwd_z(nuo_dft_descriptor *d, void *in, void *out, int64_t h, void *work);
int32_t nuo_dft_prim_run_fwd_ip_z(nuo_dft_descriptor *d, void *data, int64_t h, void *work);
int32_t nuo_dft_prim_run_bwd_ip_z(nuo_dft_descriptor *d, void *data, int64_t h, void *work);
int32_t nuo_dft_prim_run_fwd_c(nuo_dft_descriptor *d, void *in, void *out, int64_t h, void *work);
int32_t nuo_dft_prim_run_bwd_c(nuo_dft_descriptor *d, void *in, void *out, int64_t h, void *work);
int32_t nuo_dft_prim_run_fwd_ip_c(nuo_dft_descriptor *d, void *data, int64_t h, void *work);
int32_t nuo_dft_prim_run_bwd_ip_c(nuo_dft_descriptor *d, void *data, int64_t h, void *work);

// ---- Rank-two runners ------------------------------------------------------------------
int32_t nuo_dft_rank2_z(void *in, void *out, const int64_t *isa, const int64_t *isb, const int64_t *osa,
                        const int64_t *osb, nuo_dft_vector_fn fa, nuo_dft_vector_fn fb, nuo_dft_descriptor *d,
                        void *work);
int32_t nuo_dft_rank2_ip_z(void *data, const int64_t *sa, const int64_t *sb, nuo_dft_vector_fn fa,
                           nuo_dft_vector_fn fb, nuo_dft_descriptor *d, void *work);
int32_t nuo_dft_rank2_c(void *in, void *out, const int64_t *isa, const int64_t *isb, const int64_t *osa,
                        const int64_t *osb, nuo_dft_vector_fn fa, nuo_dft_vector_fn fb, nuo_dft_descriptor *d,
                        void *work);
int32_t nuo_dft_rank2_ip_c(void *data, const int64_t *sa, const int64_t *sb, nuo_dft_vector_fn fa,
                           nuo_dft_vector_fn fb, nuo_dft_descriptor *d, void *work);
typedef int32_t (*nuo_dft_rank2_fn)(void *in, void *out, const int64_t *isa, const int64_t *isb,
                                    const int64_t *osa, const int64_t *osb, nuo_dft_vector_fn fa,
                                    nuo_dft_vector_fn fb, nuo_dft_descriptor *d, void *work);
typedef int32_t (*nuo_dft_rank2_ip_fn)(void *data, const int64_t *sa, const int64_t *sb, nuo_dft_vector_fn fa,
                                       nuo_dft_vector_fn fb, nuo_dft_descriptor *d, void *work);

// ---- One-dimensional complex commit methods ---------------------------------------
int32_t nuo_dft_commit1d_c_d(nuo_dft_descriptor *d);
int32_t nuo_dft_commit1d_c_d2(nuo_dft_descriptor *d);
int32_t nuo_dft_commit1d_c_s(nuo_dft_descriptor *d);
int32_t nuo_dft_commit1d_c_s2(nuo_dft_descriptor *d);
extern const nuo_dft_method_record nuo_dft_method_c_d;
extern const nuo_dft_method_record nuo_dft_method_c_d2;
extern const nuo_dft_method_record nuo_dft_method_c_s;
extern const nuo_dft_method_record nuo_dft_method_c_s2;
// The members never decline. The lists reach them through gates: every gate
// declines a committed batch list of several entries (the members' compute
// runs its first entry only), and those of the multi-dimensional lists, to
// the second variants, also split storage of rank 2 and more, which the
// serial bodies cannot compute.
extern const nuo_dft_method_record nuo_dft_method_c_d_gate;
extern const nuo_dft_method_record nuo_dft_method_c_s_gate;
extern const nuo_dft_method_record nuo_dft_method_c_d2_gate;
extern const nuo_dft_method_record nuo_dft_method_c_s2_gate;

// ---- Roads built by later work -------------------------------------------------------
// Slots that the large-length transforms, the batched plans of both engines and
// the hard-wired small kernels fill in when they exist. A null slot declines:
// the commit methods then take the primitives road.
typedef int32_t (*nuo_dft_large_setup_fn)(nuo_dft_descriptor *r, nuo_dft_descriptor *d);
typedef int32_t (*nuo_dft_plan_bytes_fn)(int64_t n, int64_t one, int64_t s, int64_t count, int64_t *bytes);
typedef int32_t (*nuo_dft_plan_create_fn)(void **plan, int64_t n, int64_t one, int64_t s, int64_t count);
// The complex-double engine's: (n, a, s, v, p, out bytes) and (out plan, n, a,
// s, v, p), p the number of parts (the commits pass a = 1 and p = 1).
typedef int64_t (*nuo_dft_plan_bytes_z_fn)(int64_t n, int64_t a, int64_t s, int64_t v, int64_t p, int64_t *bytes);
typedef int64_t (*nuo_dft_plan_create_z_fn)(void **plan, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p);
typedef struct nuo_dft_later_roads {
  // Large-length plan: setup (0 taken, anything else declines) and the vector
  // transforms it installs.
  nuo_dft_large_setup_fn large_setup_d, large_setup_s;
  nuo_dft_vector_fn large_forward_d, large_backward_d, large_forward_s, large_backward_s;
  // Batched plans for 2^k adjacent vectors: work size, creation (status 7 for
  // a length the planner does not serve) and the batch-table release.
  nuo_dft_plan_bytes_z_fn plan_bytes_z, plan_bytes_z_b;
  nuo_dft_plan_bytes_fn plan_bytes_c, plan_bytes_c_b;
  nuo_dft_plan_create_z_fn plan_create_z, plan_create_z_b;
  nuo_dft_plan_create_fn plan_create_c, plan_create_c_b;
  void (*plan_table_free)(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
  void (*batch_table_free)(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
  // Hard-wired whole transforms of complex double lengths 2 .. 64 (index by
  // length) and complex single lengths 2 and 4.
  nuo_dft_vector_fn whole_z_forward[65], whole_z_backward[65];
  nuo_dft_vector_fn small_c_forward[5], small_c_backward[5];
} nuo_dft_later_roads;
extern nuo_dft_later_roads nuo_dft_roads;

}  // extern "C"

// The two phases of one rank-two transform over index ranges, for the
// parallel entries: phase a transforms dimension a of the vectors
// ib in [lo, lo + count), phase b dimension b of the vectors ia in
// [lo, lo + count) of the output. Phase b of any range may start only when
// phase a of every range has finished.
namespace nuo::dft::zrt {
struct Rank2Job {
  nuo_dft_descriptor *d;
  void *in, *out;
  const int64_t *isa, *isb, *osa, *osb;
  nuo_dft_vector_fn fa, fb;
  bool in_place;
  int64_t nb;
};
Rank2Job rank2_job(nuo_dft_descriptor *d, void *in, void *out, bool forward, bool in_place);
int32_t rank2_phase_a(const Rank2Job &j, int64_t lo, int64_t count, void *work);
int32_t rank2_phase_b(const Rank2Job &j, int64_t lo, int64_t count, void *work);
}  // namespace nuo::dft::zrt
