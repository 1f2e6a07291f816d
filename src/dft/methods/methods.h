// The transform methods of the method lists: their records, commits,
// releases and compute functions. The lists (descriptor/tables.cpp) hold gate
// records: a gate tests whether its method is the road for a descriptor and
// then calls the method's commit with the method's own record, which becomes
// the owner; otherwise the gate declines (100).
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"

extern "C" {

// ---- Bluestein's method ------------------------------------------------------------
// Private record of a committed descriptor.
typedef struct nuo_dft_bluestein_state {
  nuo_dft_descriptor *child;  // complex one-dimensional descriptor of length m, committed in place
  int64_t m;                  // convolution length, a power of two >= 2n - 1
  void *chirp;                // 2m complex elements, 4096-aligned: chirp table, then the filter
  void *filter;               // chirp + m elements: DFT_m of the extended chirp, scaled by 1/m
} nuo_dft_bluestein_state;

// Method records (the owners) of both copies, and their gates in the lists:
// the first copy in the complex one-dimensional lists (rank-1 lengths beyond
// the primitives' limits that the large-length transforms cannot split), the
// second in the real one-dimensional lists (real lengths beyond the limits).
extern const nuo_dft_method_record nuo_dft_bluestein_method_d;
extern const nuo_dft_method_record nuo_dft_bluestein_method_s;
extern const nuo_dft_method_record nuo_dft_bluestein2_method_d;
extern const nuo_dft_method_record nuo_dft_bluestein2_method_s;
extern const nuo_dft_method_record nuo_dft_bluestein_gate_d;
extern const nuo_dft_method_record nuo_dft_bluestein_gate_s;
extern const nuo_dft_method_record nuo_dft_bluestein2_gate_d;
extern const nuo_dft_method_record nuo_dft_bluestein2_gate_s;

// 0 accepted, 100 declined (complex storage other than interleaved, a real
// half spectrum not stored as complex values, rank other than 1, a stride
// other than 1, a power of two, a length above 2^29), 1 memory, or the
// child's status. The record argument is not read.
int32_t nuo_dft_bluestein_commit_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_bluestein_commit_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_bluestein2_commit_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_bluestein2_commit_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
// 7 when another method owns d, else 0 after the release.
int32_t nuo_dft_bluestein_release_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_bluestein_release_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_bluestein2_release_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_bluestein2_release_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);

// Compute functions: (descriptor, input, output or null / equal for in place,
// unused, unused, work area) -> 0, 1 (no work buffer, nothing written) or a
// failing child transform's status (that transform's output unwritten).
int32_t nuo_dft_bluestein_fwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein_bwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein_fwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein_bwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein2_fwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein2_bwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein2_fwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein2_bwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);

// Pass bodies (thread index, thread count, nuo_dft_pass_context) -> 0, shared
// by both copies. Each covers its items in groups of 4 complex / 8 real
// elements (single: 8 / 16) dealt out by nuo_dft_thread_share.
#define NUO_BLUESTEIN_BODY_DECLS(suffix)                                          \
  int32_t nuo_dft_bluestein_premul_c_##suffix(int32_t i, int32_t n, void *c);   \
  int32_t nuo_dft_bluestein_premul_r_##suffix(int32_t i, int32_t n, void *c);   \
  int32_t nuo_dft_bluestein_premul_cce_##suffix(int32_t i, int32_t n, void *c); \
  int32_t nuo_dft_bluestein_zero_tail_##suffix(int32_t i, int32_t n, void *c);  \
  int32_t nuo_dft_bluestein_filter_##suffix(int32_t i, int32_t n, void *c);     \
  int32_t nuo_dft_bluestein_postmul_c_##suffix(int32_t i, int32_t n, void *c);  \
  int32_t nuo_dft_bluestein_postmul_cce_##suffix(int32_t i, int32_t n, void *c); \
  int32_t nuo_dft_bluestein_postmul_r_##suffix(int32_t i, int32_t n, void *c);
NUO_BLUESTEIN_BODY_DECLS(d)
NUO_BLUESTEIN_BODY_DECLS(s)
#undef NUO_BLUESTEIN_BODY_DECLS

// ---- Four- and three-dimensional complex methods -----------------------------------
// Private records. Both begin with the five children the plane routine uses,
// in this order: one row along dimension 1, all rows of a plane along
// dimension 1, a column group along dimension 2, the remainder columns along
// dimension 2 (null when N1 is a multiple of the column group), all columns
// of a plane along dimension 2.
typedef struct nuo_dft_c4d_state {
  nuo_dft_descriptor *row, *rows, *cols, *cols_tail, *plane_cols;
  nuo_dft_descriptor *line3;  // one vector along dimension 3
  nuo_dft_descriptor *line4;  // one vector along dimension 4, carries the scales
  int64_t plane_bytes;        // N1*N2 elements, doubled out of place
  int64_t cache_bytes;        // cache_bytes(0) at commit; 0: no cache sizing
} nuo_dft_c4d_state;
typedef struct nuo_dft_c3d_state {
  nuo_dft_descriptor *row, *rows, *cols, *cols_tail, *plane_cols;
  nuo_dft_descriptor *line3;  // one vector along dimension 3, carries the scales
  int64_t plane_bytes;
  int64_t volume_bytes;       // N1*N2*N3 elements
  int64_t cache_bytes;
} nuo_dft_c3d_state;

// Method records (owners) and their gates in the complex multi-dimensional
// lists.
extern const nuo_dft_method_record nuo_dft_c4d_method_d;
extern const nuo_dft_method_record nuo_dft_c4d_method_s;
extern const nuo_dft_method_record nuo_dft_c3d_method_d;
extern const nuo_dft_method_record nuo_dft_c3d_method_s;
extern const nuo_dft_method_record nuo_dft_c4d_gate_d;
extern const nuo_dft_method_record nuo_dft_c4d_gate_s;
extern const nuo_dft_method_record nuo_dft_c3d_gate_d;
extern const nuo_dft_method_record nuo_dft_c3d_gate_s;

#define NUO_CND_DECLS(suffix)                                                                                   \
  int32_t nuo_dft_cplane_##suffix(nuo_dft_descriptor *d, nuo_dft_pass_barrier *group, int32_t members,          \
                                  int32_t rank, int32_t direction, void *in, void *out);                         \
  int32_t nuo_dft_cline_##suffix(nuo_dft_descriptor *d, int32_t direction, nuo_dft_descriptor *child, int64_t n, \
                                 int64_t s, int64_t first, int64_t end, void *base);                             \
  int32_t nuo_dft_c4d_commit_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d);                 \
  int32_t nuo_dft_c4d_release_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d);                \
  int32_t nuo_dft_c4d_children_##suffix(nuo_dft_descriptor *d);                                                  \
  int32_t nuo_dft_c4d_fwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);       \
  int32_t nuo_dft_c4d_bwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);       \
  int32_t nuo_dft_c4d_body_##suffix(nuo_dft_pass_barrier *b, int32_t t, int32_t threads, void *context);         \
  int32_t nuo_dft_c3d_commit_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d);                 \
  int32_t nuo_dft_c3d_release_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d);                \
  int32_t nuo_dft_c3d_fwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);       \
  int32_t nuo_dft_c3d_bwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);       \
  int32_t nuo_dft_c3d_body_##suffix(nuo_dft_pass_barrier *b, int32_t t, int32_t threads, void *context);         \
  int32_t nuo_dft_c3d_batch_body_##suffix(nuo_dft_descriptor *d, nuo_dft_pass_barrier *b, int32_t threads,       \
                                          int32_t t, int32_t direction, void *in, void *out);
NUO_CND_DECLS(d)
NUO_CND_DECLS(s)
#undef NUO_CND_DECLS

// ---- Two- and three-dimensional real methods ---------------------------------------
// Private record of the two-dimensional real method: rows forward (real),
// column groups and the staged tail columns forward, rows backward (packed
// format 56, in place), column groups and the staged last group backward.
typedef struct nuo_dft_r2d_state {
  nuo_dft_descriptor *f1d, *f2d, *f2dt, *b1d, *b2d, *b2dt;
} nuo_dft_r2d_state;
// Private record of the three-dimensional real method (4096-aligned).
typedef struct nuo_dft_r3d_private {
  nuo_dft_descriptor *f1d, *f2d, *f2dt, *f3d;          // forward; f2dt null when nc is a multiple of the group
  nuo_dft_descriptor *b1d, *b2d, *b2dt, *b2db, *b3d, *b3dt;  // backward; b2dt null when not needed
  int64_t forward_plane_bytes;   // E * N2 * is2, doubled out of place
  int64_t backward_plane_bytes;  // E * N2 * os2, doubled out of place
  int64_t volume_bytes;          // E * N3 * is3
  int64_t cache_bytes;           // cache_bytes(0) at commit; 0: no cache sizing
} nuo_dft_r3d_private;

// Method records (owners) and their gates in the real multi-dimensional lists.
extern const nuo_dft_method_record nuo_dft_r2d_method_d;
extern const nuo_dft_method_record nuo_dft_r2d_method_s;
extern const nuo_dft_method_record nuo_dft_r3d_method_d;
extern const nuo_dft_method_record nuo_dft_r3d_method_s;
extern const nuo_dft_method_record nuo_dft_r2d_gate_d;
extern const nuo_dft_method_record nuo_dft_r2d_gate_s;
extern const nuo_dft_method_record nuo_dft_r3d_gate_d;
extern const nuo_dft_method_record nuo_dft_r3d_gate_s;

// Commits answer 0, 100 (declined, nothing changed), 1 memory or a child's
// status; releases 7 for a descriptor another method owns, else 0. Compute
// functions: (descriptor, input, output, unused, unused, work area) -> 0,
// 1 (no buffer), 3 (the strides do not fit the direction's layout, nothing
// touched) or a failing child's status.
#define NUO_RND_DECLS(suffix)                                                                                   \
  int32_t nuo_dft_r2d_commit_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d);                 \
  int32_t nuo_dft_r2d_release_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d);                \
  int32_t nuo_dft_r2d_fwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);       \
  int32_t nuo_dft_r2d_bwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);       \
  int32_t nuo_dft_r2d_fwd_body_##suffix(nuo_dft_pass_barrier *b, int32_t t, int32_t threads, void *context);     \
  int32_t nuo_dft_r2d_bwd_body_##suffix(nuo_dft_pass_barrier *b, int32_t t, int32_t threads, void *context);     \
  int32_t nuo_dft_r3d_commit_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d);                 \
  int32_t nuo_dft_r3d_release_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d);                \
  int32_t nuo_dft_r3d_children_##suffix(nuo_dft_descriptor *d);                                                  \
  int32_t nuo_dft_r3d_fwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);       \
  int32_t nuo_dft_r3d_bwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);       \
  int32_t nuo_dft_r3d_body_fwd_##suffix(nuo_dft_pass_barrier *b, int32_t t, int32_t threads, void *context);     \
  int32_t nuo_dft_r3d_body_bwd_##suffix(nuo_dft_pass_barrier *b, int32_t t, int32_t threads, void *context);     \
  int32_t nuo_dft_r3d_plane_fwd_##suffix(nuo_dft_descriptor *d, nuo_dft_pass_barrier *group, int32_t members,    \
                                         int32_t rank, void *in, void *out);                                     \
  int32_t nuo_dft_r3d_line_fwd_##suffix(nuo_dft_descriptor *d, void *base, int64_t first, int64_t end);          \
  int32_t nuo_dft_r3d_plane_bwd_##suffix(nuo_dft_descriptor *d, nuo_dft_pass_barrier *group, int32_t members,    \
                                         int32_t rank, void *out, void *stage);                                  \
  int32_t nuo_dft_r3d_line_bwd_##suffix(nuo_dft_descriptor *d, void *src, void *dst, void *buffer, int64_t first, \
                                        int64_t end, int64_t ld, int64_t *pending, int32_t nyquist);
NUO_RND_DECLS(d)
NUO_RND_DECLS(s)
#undef NUO_RND_DECLS
// ---- Split-storage methods ---------------------------------------------------------
// Private record of the one-dimensional split method, one per precision; kept
// from one commit to the next while the method owns the descriptor.
#define NUO_SPLIT1D_STATE(suffix, real)                                            \
  typedef struct nuo_dft_split1d_state_##suffix {                                  \
    void *prim_setup;            /* primitives setup (split storage) of length n */       \
    int64_t n;             /* the length prim_setup was made for */                       \
    int32_t code;          /* normalisation code prim_setup was made with */              \
    int32_t buffer_size;   /* bytes of the primitives' work buffer, 0 none */       \
    int64_t transforms;                                                             \
    int64_t in_stride, out_stride;                                                  \
    int64_t in_distance, out_distance;                                              \
    real fwd_scale, bwd_scale; /* applied by the method after each transform */     \
    int64_t block;         /* transforms gathered together */                       \
    int64_t ld;            /* part length of a work-block slot, 1 without block */   \
    int64_t units;         /* threads requested from parallel_for */                \
  } nuo_dft_split1d_state_##suffix;
NUO_SPLIT1D_STATE(d, double)
NUO_SPLIT1D_STATE(s, float)
#undef NUO_SPLIT1D_STATE

typedef struct nuo_dft_splitbatch_state {
  int64_t transforms;  // the peeled batch entry
  int64_t in_distance, out_distance;
  nuo_dft_descriptor *child;  // the rest of the batch, owned
} nuo_dft_splitbatch_state;

typedef struct nuo_dft_splitnd_state {
  int32_t count;                  // slots in use
  nuo_dft_descriptor **children;  // one child per dimension, owned
} nuo_dft_splitnd_state;

// Records (the owners): the one-dimensional method per precision, the
// batched and multi-dimensional methods shared by both precisions. They
// decline what is not split storage, so the lists hold them directly.
extern const nuo_dft_method_record nuo_dft_split1d_method_d;
extern const nuo_dft_method_record nuo_dft_split1d_method_s;
extern const nuo_dft_method_record nuo_dft_splitbatch_method;
extern const nuo_dft_method_record nuo_dft_splitnd_method;
// The one-dimensional lists hold the gates: unit strides only (strided
// vectors of rank-1 descriptors take the commit methods' split road).
extern const nuo_dft_method_record nuo_dft_split1d_gate_d;
extern const nuo_dft_method_record nuo_dft_split1d_gate_s;
// 0 accepted, 100 declined, 1 memory, a primitives failure through
// nuo_dft_status_class or a child's status. The record argument is not read.
int32_t nuo_dft_split1d_commit_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_split1d_commit_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_splitbatch_commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_splitnd_commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
// 7 when another method owns d, else 0 after the release.
int32_t nuo_dft_split1d_release_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_split1d_release_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_splitbatch_release(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_splitnd_release(const nuo_dft_method_record *self, nuo_dft_descriptor *d);

// ---- Whole transforms through the primitives ---------------------------------------
// Private record of the complex and real one-dimensional methods.
typedef struct nuo_dft_zrt_state {
  void *prim_setup;           // primitives setup of the committed length and scales
  int32_t buffer_size;  // bytes of one call's work buffer, 0 none
} nuo_dft_zrt_state;

// Records (owners) and the gates the lists hold: the complex gate leaves the
// whole-transform routines' lengths (double 2 to 64 not powers of two, single
// 2 and 4) and batches to the commit methods, the real gate small powers of
// two (2 to 64) except in packed format 57.
extern const nuo_dft_method_record nuo_dft_zrt1d_method_d;
extern const nuo_dft_method_record nuo_dft_zrt1d_method_s;
extern const nuo_dft_method_record nuo_dft_r1d_zrt_method_d;
extern const nuo_dft_method_record nuo_dft_r1d_zrt_method_s;
extern const nuo_dft_method_record nuo_dft_zrt1d_gate_d;
extern const nuo_dft_method_record nuo_dft_zrt1d_gate_s;
extern const nuo_dft_method_record nuo_dft_r1d_zrt_gate_d;
extern const nuo_dft_method_record nuo_dft_r1d_zrt_gate_s;
// 0 accepted, 100 declined, 1 memory, 3 or 7 from the primitives' setup.
int32_t nuo_dft_zrt1d_commit_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_zrt1d_commit_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_r1d_zrt_commit_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_r1d_zrt_commit_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
// 7 when another method owns d, else 0 after the release.
int32_t nuo_dft_zrt1d_release_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_zrt1d_release_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_r1d_zrt_release_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_r1d_zrt_release_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);

// ---- Real transforms through a half-length complex transform -------------------------
typedef struct nuo_dft_r1d_even_state {
  nuo_dft_descriptor *forward;   // complex child of length m, owned
  nuo_dft_descriptor *backward;  // in place: the forward child (owned once), else a second child
  int64_t m;                     // n / 2
  void *twiddles;                // m + 1 complex values e^(-2 pi i k / n), 4096-aligned
} nuo_dft_r1d_even_state;

// Records and the gates of the real one-dimensional lists (even lengths
// beyond the primitives' limits).
extern const nuo_dft_method_record nuo_dft_r1d_even_method_d;
extern const nuo_dft_method_record nuo_dft_r1d_even_method_s;
extern const nuo_dft_method_record nuo_dft_r1d_even_gate_d;
extern const nuo_dft_method_record nuo_dft_r1d_even_gate_s;
// 0 accepted, 100 declined (odd n, n up to 4096 double or 8192 single, packed
// format 55 or 56, strides, several transforms), 1 memory, or a child's status.
int32_t nuo_dft_r1d_even_commit_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_r1d_even_commit_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_r1d_even_release_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_r1d_even_release_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
// Compute functions: (descriptor, input, output, unused, unused, work area).
int32_t nuo_dft_r1d_even_fwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_r1d_even_fwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_r1d_even_bwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_r1d_even_bwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
// Context of the compute functions' passes, built on the stack per call.
typedef struct nuo_dft_r1d_even_pass {
  nuo_dft_descriptor *forward;
  nuo_dft_descriptor *backward;
  int64_t m;
  const void *twiddles;
  void *destination;   // the array the pass writes (complex slots)
  const void *source;  // the half spectrum the backward pass reads (unused forward)
} nuo_dft_r1d_even_pass;
// Pass bodies (thread index, thread count, context) -> 0, each pair k, m - k
// on one thread: the twiddle table (context: the descriptor), the forward
// post-processing in place over the destination, the backward pre-processing
// from source to destination. Single precision takes two pairs per step on
// 16-byte vectors where X[k] allows it; the bits are those of one pair per step.
int32_t nuo_dft_r1d_even_twiddle_d(int32_t index, int32_t threads, void *context);
int32_t nuo_dft_r1d_even_twiddle_s(int32_t index, int32_t threads, void *context);
int32_t nuo_dft_r1d_even_post_d(int32_t index, int32_t threads, void *context);
int32_t nuo_dft_r1d_even_post_s(int32_t index, int32_t threads, void *context);
int32_t nuo_dft_r1d_even_pre_d(int32_t index, int32_t threads, void *context);
int32_t nuo_dft_r1d_even_pre_s(int32_t index, int32_t threads, void *context);

// ---- Small square and cube methods -------------------------------------------------
// Complex n x n and n x n x n (double and single), real n x n and n x n x n
// with the half spectrum as complex values, for n of at most 16 or 32, unit
// strides along the first dimension and both scales exactly 1: hard-wired
// codelets along every dimension, no plan, no private record. They stand
// first in the lists of rank above 1. A batch goes through parallel_for in
// contiguous shares of ceil(H/T) or one fewer transforms; one transform runs
// on the calling thread. Cube methods decline sides 16 and 32 for one
// transform on more than one thread.
extern const nuo_dft_method_record nuo_dft_sq2d_method_d;
extern const nuo_dft_method_record nuo_dft_sq2d_method_s;
extern const nuo_dft_method_record nuo_dft_cube3d_method_d;
extern const nuo_dft_method_record nuo_dft_cube3d_method_s;
extern const nuo_dft_method_record nuo_dft_rsq2d_method_d;
extern const nuo_dft_method_record nuo_dft_rsq2d_method_s;
extern const nuo_dft_method_record nuo_dft_rcube3d_method_d;
extern const nuo_dft_method_record nuo_dft_rcube3d_method_s;

// Commit: 0 accepted, 100 declined (nothing changed); the record argument is
// not read. Release: 7 when another method owns d, else clears the compute
// functions, sets status 31 and returns 0. Compute functions: 0, or the
// parallel_for's status; the real ones give 3 (nothing written) for an
// in-place layout whose real side is not twice the complex side for the
// direction asked, and the real cube ones 1 when an out-of-place work area
// cannot be had. Range bodies (thread index, thread count, context) take
// their share of the batch.
#define NUO_SMALL_DECLS(m, suffix)                                                                   \
  int32_t nuo_dft_##m##_commit_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d);  \
  int32_t nuo_dft_##m##_release_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d); \
  int32_t nuo_dft_##m##_fwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w); \
  int32_t nuo_dft_##m##_bwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
NUO_SMALL_DECLS(sq2d, d)
NUO_SMALL_DECLS(sq2d, s)
NUO_SMALL_DECLS(cube3d, d)
NUO_SMALL_DECLS(cube3d, s)
NUO_SMALL_DECLS(rsq2d, d)
NUO_SMALL_DECLS(rsq2d, s)
NUO_SMALL_DECLS(rcube3d, d)
NUO_SMALL_DECLS(rcube3d, s)
#undef NUO_SMALL_DECLS
// Context of the complex range bodies: {descriptor, input and output after
// the offsets, direction 0 forward / 1 backward}.
typedef struct nuo_dft_small_context {
  nuo_dft_descriptor *descriptor;
  void *input;
  void *output;
  int32_t direction;
  uint64_t work_area;  // real cube: the compute call's work-area value
} nuo_dft_small_context;
int32_t nuo_dft_sq2d_range_d(int32_t index, int32_t count, void *context);
int32_t nuo_dft_sq2d_range_s(int32_t index, int32_t count, void *context);
int32_t nuo_dft_cube3d_range_d(int32_t index, int32_t count, void *context);
int32_t nuo_dft_cube3d_range_s(int32_t index, int32_t count, void *context);
int32_t nuo_dft_rsq2d_fwd_range_d(int32_t index, int32_t count, void *context);
int32_t nuo_dft_rsq2d_bwd_range_d(int32_t index, int32_t count, void *context);
int32_t nuo_dft_rsq2d_fwd_body_s(int32_t index, int32_t count, void *context);
int32_t nuo_dft_rsq2d_bwd_body_s(int32_t index, int32_t count, void *context);
int32_t nuo_dft_rcube3d_fwd_range_d(int32_t index, int32_t count, void *context);
int32_t nuo_dft_rcube3d_bwd_range_d(int32_t index, int32_t count, void *context);
int32_t nuo_dft_rcube3d_fwd_range_s(int32_t index, int32_t count, void *context);
int32_t nuo_dft_rcube3d_bwd_range_s(int32_t index, int32_t count, void *context);
// One real cube transform on pointers with offsets and distances applied:
// 0, or 1 when the out-of-place work area cannot be had (nothing written).
int32_t nuo_dft_rcube3d_fwd_one_d(nuo_dft_descriptor *d, void *input, void *output);
int32_t nuo_dft_rcube3d_bwd_one_d(nuo_dft_descriptor *d, void *input, void *output);
int32_t nuo_dft_rcube3d_fwd_one_s(nuo_dft_descriptor *d, void *input, void *output);
int32_t nuo_dft_rcube3d_bwd_one_s(nuo_dft_descriptor *d, void *input, void *output);

}  // extern "C"
