// Memory of all transform code: the five memory hooks, the caller context
// with its arenas, the planner arena (a top word moved up and down inside a
// pre-sized block) and the small numeric helpers the planners share.
// Internal header: not installed.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// ---- Caller arenas -----------------------------------------------------------
// An arena the caller owns. Every allocation made with it takes bytes at `top`
// (a 64-bit address), aligned as asked and rounded up to a multiple of 64
// bytes. Without a buffer the arena only counts: `top` advances (by the
// rounded size plus the largest padding an alignment above 64 can need on a
// 64-byte aligned start) and the allocation returns null. With a buffer, a
// nonzero `end` (one past the last usable address) is the recorded end: an
// allocation that would run past it returns null and leaves `top` alone. An
// arena is used by one thread at a time.
typedef struct nuo_dft_hook_arena {
  uint64_t top;
  void *buffer;
  uint64_t end;
} nuo_dft_hook_arena;

// The context a caller gives to the descriptor creators: three arenas (the
// first serves the descriptor and its dimension lists, all three are charged in
// a measuring pass) and the measuring flag (1 = measuring pass: allocations
// through arenas without buffer only count, and null results are no failures).
// A null context is a context without arena and without measuring pass.
typedef struct nuo_dft_context {
  nuo_dft_hook_arena *arena;
  nuo_dft_hook_arena *arena_init;
  nuo_dft_hook_arena *arena_work;
  int32_t measuring;
} nuo_dft_context;
typedef nuo_dft_context nuo_dft_caller_context;

// ---- Memory hooks ------------------------------------------------------------
// Each allocation takes its arena from its own call: a null arena means the
// service allocators, an arena record means that arena. Nothing is switched
// process-wide, so descriptors made with and without a context live side by
// side.
void *nuo_dft_malloc(uint64_t size, uint64_t alignment, nuo_dft_hook_arena *arena);
// count*size zero bytes (exactly that many are cleared in an arena block);
// null when the product overflows.
void *nuo_dft_calloc(uint64_t count, uint64_t size, uint64_t alignment, nuo_dft_hook_arena *arena);
// Releases a block of nuo_dft_malloc / nuo_dft_calloc taken WITHOUT an arena
// (null is accepted). Arena blocks are never released one by one; owners that
// may hold arena blocks use nuo_dft_mfree_in.
void nuo_dft_mfree(void *block);
// Releases `block` unless it lies inside the arena's buffer (between `buffer`
// and `top`): the right release for a block taken with `arena` or without.
void nuo_dft_mfree_in(void *block, const nuo_dft_hook_arena *arena);
// Per-call work buffers. `work_area` is the address of a work-area word: when
// it is null or holds 0 the block comes from the service scratch allocator;
// otherwise the block is carved at the word's value, aligned as asked, and the
// word advances past it by the size rounded up to 64 (the caller sized the
// area; only the word is read and written).
void *nuo_dft_workspace_alloc(uint64_t size, uint64_t alignment, uint64_t *work_area);
// Gives back a block of nuo_dft_workspace_alloc taken without a work area.
void nuo_dft_workspace_free(void *block);

// ---- Planner arena -----------------------------------------------------------
// A plan or scratch block begins with its top word; the operations receive a
// pointer to it. Take and give only move the word: no bound, no rounding.
void *nuo_dft_arena_take(uint64_t *top, uint64_t size);
void nuo_dft_arena_give(uint64_t *top, const void *object, uint64_t size);

// Class record of an object owned through a link chain: the arena reads its
// object size and its destroy operation (slot 1).
typedef struct nuo_dft_arena_class {
  int32_t size;
  void (*destroy)(void *object);
} nuo_dft_arena_class;

typedef struct nuo_dft_arena_link {
  void *object;  // begins with a pointer to its nuo_dft_arena_class
  struct nuo_dft_arena_link *next;
  uint64_t *top;
  uint64_t alignment;
} nuo_dft_arena_link;

nuo_dft_arena_link *nuo_dft_arena_link_init(nuo_dft_arena_link *link, uint64_t *top, uint64_t alignment);
void *nuo_dft_arena_link_append(nuo_dft_arena_link *first, void *object);
void nuo_dft_arena_link_release(nuo_dft_arena_link *first);
void nuo_dft_arena_links_give(nuo_dft_arena_link *first);
uint64_t nuo_dft_arena_links_bytes(uint64_t count, uint64_t alignment);

typedef struct nuo_dft_arena_words {
  uint64_t *base;
  uint64_t *top;
  uint64_t alignment;
  int64_t count;
} nuo_dft_arena_words;

nuo_dft_arena_words *nuo_dft_arena_words_init(nuo_dft_arena_words *words, uint64_t *top, uint64_t alignment);
// 0, or 7 when the reservation already holds words (nothing changes then).
int32_t nuo_dft_arena_words_reserve(nuo_dft_arena_words *words, int64_t count);
void nuo_dft_arena_words_release(nuo_dft_arena_words *words);
uint64_t nuo_dft_arena_words_bytes(int64_t count, uint64_t alignment);

// ---- Numeric helpers -----------------------------------------------------------
// Angle constant of the twiddle builders: the wrappers return cos(K*x) and
// sin(K*x) with K = pi (x in half turns).
extern const double nuo_dft_trig_k;
double nuo_dft_trig_a_d(double x);  // cos(K*x)
double nuo_dft_trig_b_d(double x);  // sin(K*x)
float nuo_dft_trig_a_s(float x);
float nuo_dft_trig_b_s(float x);
// a * b^k mod c by k repeated multiplications (truncating remainders); c != 0.
int64_t nuo_dft_mod_pow(int64_t a, int64_t b, int64_t k, int64_t c);
// Primitives status to transform status: 0 -> 0, -9 -> 1, -8 -> 3, else 7.
int32_t nuo_dft_status_class(int32_t primitives_status);

}  // extern "C"
