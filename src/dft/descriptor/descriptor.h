// The transform descriptor record and its operations: creation, copy,
// release, numbered parameters, the commit that walks the method list and the
// verbose line. The same record layout is the descriptor a caller holds, a
// child descriptor of a transform method, and a dimension record of the
// dimension chain of a committed descriptor of rank 2 or more.
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/descriptor/dims.h"
#include "dft/memory/memory.h"
#include "nuo/nuo_dft.h"

extern "C" {

// Configuration value codes (NUO_DFT_COMMITTED ... NUO_DFT_PACK_57) and the
// public statuses come from the public header; the statuses only transform
// code uses follow.
enum {
  NUO_DFT_DECLINE = 100,   // a method declines (never returned by the commit)
  NUO_DFT_NO_SPLIT = 102,  // large-length setup: no useful split
};

enum { NUO_DFT_TAG = 0x544644 };  // bytes "D", "F", "T", 0 in memory order
enum { NUO_DFT_NAME_LENGTH = 10 };
enum { NUO_DFT_MAX_DIMENSION = 7 };

// path_flags bits
enum {
  NUO_DFT_PATH_SHORTCUT_1D = 1,   // one-thread one-dimensional shortcut
  NUO_DFT_PATH_SHORTCUT_2D = 2,   // one-thread two-dimensional shortcut
  NUO_DFT_PATH_LARGE_SINGLE = 4,  // took the large-length path for exactly one transform
  NUO_DFT_PATH_LARGE_CHILD = 8,   // child of a large-length plan
};

// memory_flags bits
enum { NUO_DFT_MEM_RECORD_IN_ARENA = 1 };

typedef struct nuo_dft_descriptor nuo_dft_descriptor;
struct nuo_dft_method_record;
struct nuo_dft_large_plan;
struct nuo_dft_interface_table;
struct nuo_dft_service_table;

// Compute function installed by the accepting method, one per direction:
// (descriptor, four data pointers, work-area value) -> status. Interleaved
// storage: the first pointer is the input, the second the output (null or equal
// means in place). Split storage uses all four. The work-area value is the
// initial value of the work-area word handed to nuo_dft_workspace_alloc
// (0 = none).
typedef int32_t (*nuo_dft_compute_fn)(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e,
                                      uint64_t work_area);
// One contiguous vector of the record's length from in to out (in may equal
// out), scaled by the record's scale of its direction; user is the compute
// entry's work area, passed through unchanged. 0 on success. Split storage:
// in and out point to pairs {real array, imaginary array}.
typedef int32_t (*nuo_dft_vector_fn)(void *in, void *out, nuo_dft_descriptor *record, void *user);
// Whole-transform (threaded single-transform) hook: (input, output,
// descriptor, work) -> status.
typedef int32_t (*nuo_dft_whole_fn)(void *in, void *out, nuo_dft_descriptor *d, void *work);
// Primitive real transform in a conjugate-even layout: (in, out, setup record, work).
typedef int32_t (*nuo_dft_prim_fn)(const void *in, void *out, const void *setup, void *work);
// Operation slots whose argument lists depend on the operation stored (the
// rank-two runners and two-dimensional real operations): callers cast.
typedef void (*nuo_dft_any_fn)(void);
typedef void (*nuo_dft_record_fn)(nuo_dft_descriptor *d);

// ---- The descriptor record -----------------------------------------------------
// Field order is the record's layout. The creator zero-fills the record; the
// defaults named are those the common creator stores.
struct nuo_dft_descriptor {
  nuo_dft_compute_fn compute_forward;   // null when not committed
  nuo_dft_compute_fn compute_backward;
  const struct nuo_dft_method_record *owner_method;  // its release runs at uncommit
  void *method_private;                 // the owner's private record
  nuo_dft_context *context;             // creation context, may be null
  const struct nuo_dft_method_record *const *method_list;  // null-terminated
  uint32_t data_pointer_count;          // 1 in place, 2 not; split: 2, 4
  uint8_t path_flags;                   // NUO_DFT_PATH_* bits
  uint8_t memory_flags;                 // NUO_DFT_MEM_* bits (where the record lives)
  uint32_t tag;                         // NUO_DFT_TAG
  uint32_t status;                      // 30 committed, 31 not
  nuo_dft_dims dims;                    // user lengths, innermost first
  nuo_dft_dims batch;                   // user batch: one entry {count, in dist, out dist, w3, w4}
  int32_t dimension;                    // d given at creation
  int32_t rank;                         // entry count of committed_dims
  nuo_dft_dims committed_dims;
  nuo_dft_dims committed_batch;
  nuo_dft_record_fn release_commit;     // nuo_dft_uncommit
  nuo_dft_record_fn destroy;            // nuo_dft_free_descriptor
  const struct nuo_dft_interface_table *interface;
  struct nuo_dft_service_table *services;
  char name[NUO_DFT_NAME_LENGTH];       // no terminator
  uint32_t reserved_word_1;
  uint32_t domain;                      // 32 or 33
  uint32_t precision;                   // 35 or 36
  int64_t transform_count;              // committed number of transforms
  uint32_t complex_storage;             // 39 or 42
  uint32_t real_storage;                // 42
  uint32_t conjugate_even_storage;      // 40 or 39
  uint32_t placement;                   // 43 or 44
  uint32_t packed_format;               // 54 .. 57
  int64_t first_input_stride;           // committed strides of the record's own dimension
  int64_t first_output_stride;
  uint32_t reserved_word_2;
  uint32_t workspace;                   // 51 or 52
  uint32_t ordering;                    // 48
  uint32_t transpose;                   // 53
  int64_t dimension_index;              // k of a dimension record, 0 for the descriptor
  int64_t length;                       // committed length of the record's own dimension
  int64_t conjugate_even_length;        // length/2 + 1
  void *owned_buffer_1;                 // released with nuo_dft_mfree at uncommit
  void *owned_buffer_2;
  union {                               // committed scales (copied at commit)
    double forward_scale;
    double committed_forward_scale;
  };
  union {
    double backward_scale;
    double committed_backward_scale;
  };
  float forward_scale_f;                // the committed scales rounded to single
  float backward_scale_f;
  double user_forward_scale;            // parameters 4 and 5
  double user_backward_scale;
  int64_t length_log2;                  // floor(log2(length)); exact for powers of two
  int64_t input_offset;                 // element 0 of the stride arrays
  int64_t output_offset;
  int64_t input_distance;               // committed distances
  int64_t output_distance;
  int32_t primitives_path;              // 1 primitives, 0 hard-wired small kernels
  int64_t element_count;                // product of all committed lengths
  int64_t half_spectrum_count;          // (length/2 + 1) * product of the other lengths
  nuo_dft_descriptor *next_record;      // next dimension record or owned child
  nuo_dft_vector_fn complex_backward_s;
  nuo_dft_vector_fn complex_forward_s;
  nuo_dft_vector_fn complex_backward_d;
  nuo_dft_vector_fn complex_forward_d;
  nuo_dft_whole_fn whole_backward_s;    // threaded single-transform hooks
  nuo_dft_whole_fn whole_forward_s;
  nuo_dft_whole_fn whole_backward_d;
  nuo_dft_whole_fn whole_forward_d;
  nuo_dft_vector_fn real_backward_s;
  nuo_dft_vector_fn real_forward_s;
  nuo_dft_vector_fn real_backward_d;
  nuo_dft_vector_fn real_forward_d;
  nuo_dft_any_fn rank2_compute_s;       // complex rank-two runners
  nuo_dft_any_fn rank2_compute_d;
  nuo_dft_any_fn rank2_real_forward_s;  // two-dimensional real operations
  nuo_dft_any_fn rank2_real_forward_d;
  nuo_dft_any_fn rank2_real_backward_s;
  nuo_dft_any_fn rank2_real_backward_d;
  nuo_dft_prim_fn pack_backward_s;      // primitive real transforms in the record's layout
  nuo_dft_prim_fn pack_forward_s;
  nuo_dft_prim_fn pack_backward_d;
  nuo_dft_prim_fn pack_forward_d;
  int64_t work_length_bound;            // complex elements a per-vector work buffer holds
  void *spec_complex_s;                 // setup records of the signal-processing primitives
  void *spec_complex_d;
  void *spec_split_s;
  void *spec_split_d;
  void *spec_real_s;
  void *spec_real_d;
  int64_t work_bytes;                   // this record's work-buffer bytes
  int64_t chain_work_bytes;             // largest work_bytes over the chain
  int32_t thread_mode;                  // concurrency word: 1 at creation; above 1 forces one thread
  int32_t threads;                      // chosen at commit
  int32_t thread_limit;                 // user limit, 0 = service default
  uint32_t option_bits;                 // bit 4 reported by the verbose line
  union {                               // set by the small-length kernel choice
    int32_t small_kernel_flag;
    int32_t conjugate_even_backward_flag;
  };
  int32_t primitives_hint;              // passed to the primitives' size queries; 0
  struct nuo_dft_large_plan *large_plan;
  nuo_dft_record_fn large_plan_release;
  int32_t service_value;                // service slot 0 at commit (heuristics switch)
  int64_t batch_word3;                  // words 3 and 4 of the first committed batch entry
  int64_t reserved_wide_1;
  int64_t batch_word4;
  int64_t reserved_wide_2;
  int64_t reserved_wide_3;
};

// ---- Transform methods ---------------------------------------------------------
// A method: commit (0 accepted, 100 declines, other values are failures) and
// release of what it built for a descriptor (may be null).
typedef struct nuo_dft_method_record {
  int32_t (*commit)(const struct nuo_dft_method_record *self, nuo_dft_descriptor *d);
  void (*release)(const struct nuo_dft_method_record *self, nuo_dft_descriptor *d);
} nuo_dft_method_record;
// Null-terminated array of method pointers, in order of preference.
typedef const nuo_dft_method_record *const nuo_dft_method_list;

// The eight lists (precision, domain, one- or multi-dimensional creators).
// Methods are added to them as they exist; an empty list commits nothing.
extern nuo_dft_method_list nuo_dft_methods_d_c_1d[];
extern nuo_dft_method_list nuo_dft_methods_d_c_nd[];
extern nuo_dft_method_list nuo_dft_methods_d_r_1d[];
extern nuo_dft_method_list nuo_dft_methods_d_r_nd[];
extern nuo_dft_method_list nuo_dft_methods_s_c_1d[];
extern nuo_dft_method_list nuo_dft_methods_s_c_nd[];
extern nuo_dft_method_list nuo_dft_methods_s_r_1d[];
extern nuo_dft_method_list nuo_dft_methods_s_r_nd[];

// ---- The two tables --------------------------------------------------------------
// Constant table of the record's operations, shared by all descriptors.
typedef struct nuo_dft_interface_table {
  int32_t (*commit)(nuo_dft_descriptor *d);                                     // 0
  int32_t (*recommit)(nuo_dft_descriptor *d);                                   // 1
  int32_t (*get_input_strides)(nuo_dft_descriptor *d, int64_t *out);           // 2
  int32_t (*get_output_strides)(nuo_dft_descriptor *d, int64_t *out);          // 3
  int32_t (*set_input_strides)(nuo_dft_descriptor *d, const int64_t *in);      // 4
  int32_t (*set_output_strides)(nuo_dft_descriptor *d, const int64_t *in);     // 5
  int32_t (*get_lengths)(nuo_dft_descriptor *d, int64_t *out);                 // 6
  int32_t (*get_name)(nuo_dft_descriptor *d, char *dst, int64_t len);          // 7
  int32_t (*set_name)(nuo_dft_descriptor *d, const char *src, int64_t len, char pad);  // 8
  int32_t (*get_scale)(nuo_dft_descriptor *d, double *out, int32_t parameter); // 9
  int32_t (*set_scale)(nuo_dft_descriptor *d, double value, int32_t parameter);  // 10
  int32_t (*set_thread_limit)(nuo_dft_descriptor *d, int64_t value);           // 11
  int32_t (*get_input_distance)(nuo_dft_descriptor *d, int64_t *out);          // 12
  int32_t (*get_output_distance)(nuo_dft_descriptor *d, int64_t *out);         // 13
  int32_t (*get_transform_count)(nuo_dft_descriptor *d, int64_t *out);         // 14
  int32_t (*set_input_distance)(nuo_dft_descriptor *d, int64_t value);         // 15
  int32_t (*set_output_distance)(nuo_dft_descriptor *d, int64_t value);        // 16
  int32_t (*set_transform_count)(nuo_dft_descriptor *d, int64_t value);        // 17
  int32_t (*get_thread_limit)(nuo_dft_descriptor *d, int64_t *out);            // 18
  int32_t (*set_batch_word3)(nuo_dft_descriptor *d, int64_t value);            // 19
  int32_t (*get_dimension)(nuo_dft_descriptor *d, int64_t *out);               // 20
  int32_t (*set_batch_word4)(nuo_dft_descriptor *d, int64_t value);            // 21
} nuo_dft_interface_table;

extern const nuo_dft_interface_table nuo_dft_interface;

// Two signed 64-bit counters, arrivals and released, each in a 64-byte cell of
// its own; both start equal and only grow. The waiting protocol belongs to the
// transform methods that enter barrier regions.
typedef struct nuo_dft_pass_barrier {
  alignas(64) int64_t arrivals;
  alignas(64) int64_t released;
} nuo_dft_pass_barrier;

typedef int32_t (*nuo_dft_parallel_body)(int32_t index, int32_t count, void *context);
typedef int32_t (*nuo_dft_barrier_body)(nuo_dft_pass_barrier *barrier, int32_t index, int32_t count,
                                        void *context);

// One writable table for the whole process, reached from every record.
typedef struct nuo_dft_service_table {
  int32_t (*heuristics)(void);                  // 0: kept in service_value at commit
  int32_t (*group_size)(void);                  // 1: threads that share one cache, >= 1
  int32_t (*thread_count)(void);                // 2: default thread count
  int64_t (*cache_bytes)(int32_t selector);     // 3: 0 L1, 1 L2, 2 last level; 0 unknown
  nuo_dft_any_fn thread_split;                  // 4: filled by the methods that use it
  int64_t (*size_limit)(int64_t selector);      // 5: size threshold in bytes (default service callback)
  // 6..9: run body for indices 0..n-1 on n threads at once, 1 <= n <= requested
  // (one body when 0 is requested); 0 when every body returned 0, else a
  // nonzero body status.
  int32_t (*parallel_for)(int32_t requested, nuo_dft_parallel_body body, void *context);
  int32_t (*parallel_for_2)(int32_t requested, nuo_dft_parallel_body body, void *context);
  int32_t (*parallel_barrier)(int32_t requested, nuo_dft_barrier_body body, void *context);
  int32_t (*parallel_barrier_2)(int32_t requested, nuo_dft_barrier_body body, void *context);
  nuo_dft_any_fn reserved_10;
  nuo_dft_any_fn reserved_11;
  int32_t (*one_thread_only)(void);             // 12: nonzero when only one thread may be used
  volatile int32_t lock;                        // guards the one-time install of slot 5
} nuo_dft_service_table;

extern nuo_dft_service_table nuo_dft_services;

// ---- Creation, copy and release --------------------------------------------------
// Common creator: precision 35/36, domain 32/33, d lengths innermost first.
// 0, 1 memory, 3 invalid (d outside 1..7, a length below 1, a bad code, null
// out or lengths). A measuring pass reuses the record *out already holds when
// the record's allocation only counted.
int32_t nuo_dft_create_descriptor(nuo_dft_descriptor **out, uint32_t precision, uint32_t domain, int32_t d,
                                  const int64_t *lengths, nuo_dft_context *context);
int32_t nuo_dft_create_d_c_1d(nuo_dft_descriptor **out, int64_t n, nuo_dft_context *context);
int32_t nuo_dft_create_d_c_nd(nuo_dft_descriptor **out, int32_t d, const int64_t *lengths, nuo_dft_context *context);
int32_t nuo_dft_create_d_r_1d(nuo_dft_descriptor **out, int64_t n, nuo_dft_context *context);
int32_t nuo_dft_create_d_r_nd(nuo_dft_descriptor **out, int32_t d, const int64_t *lengths, nuo_dft_context *context);
int32_t nuo_dft_create_s_c_1d(nuo_dft_descriptor **out, int64_t n, nuo_dft_context *context);
int32_t nuo_dft_create_s_c_nd(nuo_dft_descriptor **out, int32_t d, const int64_t *lengths, nuo_dft_context *context);
int32_t nuo_dft_create_s_r_1d(nuo_dft_descriptor **out, int64_t n, nuo_dft_context *context);
int32_t nuo_dft_create_s_r_nd(nuo_dft_descriptor **out, int32_t d, const int64_t *lengths, nuo_dft_context *context);

void nuo_dft_set_list_d_c_1d(nuo_dft_descriptor **out);
void nuo_dft_set_list_d_c_nd(nuo_dft_descriptor **out);
void nuo_dft_set_list_d_r_1d(nuo_dft_descriptor **out);
void nuo_dft_set_list_d_r_nd(nuo_dft_descriptor **out);
void nuo_dft_set_list_s_c_1d(nuo_dft_descriptor **out);
void nuo_dft_set_list_s_c_nd(nuo_dft_descriptor **out);
void nuo_dft_set_list_s_r_1d(nuo_dft_descriptor **out);
void nuo_dft_set_list_s_r_nd(nuo_dft_descriptor **out);

// Forwarding entries: ignore x, hand y to the list's outside entry and return
// its result. Until an outside entry is registered they return 7.
typedef int32_t (*nuo_dft_forward_entry)(void *y);
extern nuo_dft_forward_entry nuo_dft_forward_entries[8];  // order: d_c_1d, d_c_nd, d_r_1d, d_r_nd, s_...
int32_t nuo_dft_forward_d_c_1d(void *x, void *y);
int32_t nuo_dft_forward_d_c_nd(void *x, void *y);
int32_t nuo_dft_forward_d_r_1d(void *x, void *y);
int32_t nuo_dft_forward_d_r_nd(void *x, void *y);
int32_t nuo_dft_forward_s_c_1d(void *x, void *y);
int32_t nuo_dft_forward_s_c_nd(void *x, void *y);
int32_t nuo_dft_forward_s_r_1d(void *x, void *y);
int32_t nuo_dft_forward_s_r_nd(void *x, void *y);

// Release operations of the signal-processing primitives' setup records, one
// per kind; the uncommit calls the one of every record that is set.
typedef void (*nuo_dft_spec_release_fn)(void *setup);
typedef struct nuo_dft_spec_releases {
  nuo_dft_spec_release_fn complex_s, complex_d, split_s, split_d, real_s, real_d;
} nuo_dft_spec_releases;
extern const nuo_dft_spec_releases nuo_dft_spec_release;

// 0, 1 memory, 3 null source or out, or a source that is not a descriptor.
int32_t nuo_dft_copy_descriptor(const nuo_dft_descriptor *src, nuo_dft_descriptor **out);
void nuo_dft_uncommit(nuo_dft_descriptor *d);
void nuo_dft_free_descriptor(nuo_dft_descriptor *d);
void nuo_dft_service_default_install(nuo_dft_descriptor *d);
int64_t nuo_dft_service_default(int64_t selector);

// Nonzero when d points to a record carrying the descriptor tag.
int nuo_dft_is_descriptor(const nuo_dft_descriptor *d);

// ---- Parameters ---------------------------------------------------------------------
// Stride arrays hold d + 1 elements: the offset, then one stride per dimension
// (entry 0 the innermost).
int32_t nuo_dft_get_input_strides(nuo_dft_descriptor *d, int64_t *out);
int32_t nuo_dft_get_output_strides(nuo_dft_descriptor *d, int64_t *out);
int32_t nuo_dft_set_input_strides(nuo_dft_descriptor *d, const int64_t *in);
int32_t nuo_dft_set_output_strides(nuo_dft_descriptor *d, const int64_t *in);
int32_t nuo_dft_get_lengths(nuo_dft_descriptor *d, int64_t *out);
int32_t nuo_dft_get_dimension(nuo_dft_descriptor *d, int64_t *out);
int32_t nuo_dft_get_name(nuo_dft_descriptor *d, char *dst, int64_t len);
int32_t nuo_dft_set_name(nuo_dft_descriptor *d, const char *src, int64_t len, char pad);
int32_t nuo_dft_get_scale(nuo_dft_descriptor *d, double *out, int32_t parameter);
int32_t nuo_dft_set_scale(nuo_dft_descriptor *d, double value, int32_t parameter);
int32_t nuo_dft_get_input_distance(nuo_dft_descriptor *d, int64_t *out);
int32_t nuo_dft_get_output_distance(nuo_dft_descriptor *d, int64_t *out);
int32_t nuo_dft_get_transform_count(nuo_dft_descriptor *d, int64_t *out);
int32_t nuo_dft_set_input_distance(nuo_dft_descriptor *d, int64_t value);
int32_t nuo_dft_set_output_distance(nuo_dft_descriptor *d, int64_t value);
int32_t nuo_dft_set_batch_word3(nuo_dft_descriptor *d, int64_t value);
int32_t nuo_dft_set_batch_word4(nuo_dft_descriptor *d, int64_t value);
int32_t nuo_dft_set_transform_count(nuo_dft_descriptor *d, int64_t value);
int32_t nuo_dft_get_thread_limit(nuo_dft_descriptor *d, int64_t *out);
int32_t nuo_dft_set_thread_limit(nuo_dft_descriptor *d, int64_t value);
// Parameters 10 (39, 40), 11 (43, 44), 21 (54..57) and the other stored
// configuration codes: a value outside the parameter's set gives 3 and changes
// nothing; a changed value releases the commit first.
int32_t nuo_dft_set_config(nuo_dft_descriptor *d, int32_t parameter, int64_t value);

// ---- Commit -------------------------------------------------------------------------
int32_t nuo_dft_commit(nuo_dft_descriptor *d);
int32_t nuo_dft_recommit(nuo_dft_descriptor *d);
// Builds the dimension chain of a committed rank r >= 2 (replacing any chain
// the record holds): r - 1 records linked through next_record, record k with
// entry k of the committed lengths as its length and first strides, its own
// length_log2 and dimension_index, and the descriptor's configuration. The
// one-dimensional commit methods call it in their own entry (the commit leaves
// next_record to the methods, which may hang a child there instead). 0 or 1.
int32_t nuo_dft_build_chain(nuo_dft_descriptor *d);

// ---- Verbose line -------------------------------------------------------------------
void nuo_dft_verbose_line(nuo_dft_descriptor *d);
// Formats texts a and b through the service text formatter (at most 198
// characters) and copies them to dst, at most min(capacity, 198) characters,
// stopping before the first zero; no terminator is written. Returns 0.
int32_t nuo_dft_format_text(char *dst, int64_t capacity, const char *a, const char *b);

}  // extern "C"
