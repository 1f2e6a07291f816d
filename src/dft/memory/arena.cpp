// The planner arena (bump allocation inside a pre-sized block), its link and
// word-reservation records, and the numeric helpers of the planners.
#include "dft/memory/memory.h"
#include "service/service.h"

namespace {
// Rounds the 32 bytes of a link record up to a multiple of the alignment, which must be a power of
// two for the mask to work: 16 gives 32, 64 gives 64.
inline uint64_t link_bytes(uint64_t alignment) { return (alignment + 31) & (0 - alignment); }
// Nine words at alignment 64 take (64 + 72 - 1) & -64 = 128 bytes; zero words take none.
inline uint64_t words_bytes(int64_t count, uint64_t alignment) {
  return (alignment + 8 * static_cast<uint64_t>(count) - 1) & (0 - alignment);
}
inline const nuo_dft_arena_class *class_of(void *object) {
  return *static_cast<const nuo_dft_arena_class *const *>(object);
}
}  // namespace

extern "C" {

const double nuo_dft_trig_k = 3.14159265358979323846;

void *nuo_dft_arena_take(uint64_t *top, uint64_t size) {
  const uint64_t old = *top;
  *top = old + size;
  return reinterpret_cast<void *>(old);
}

// The pointer is ignored and only the size counts, so gives must mirror the takes in size and run
// in reverse order.
void nuo_dft_arena_give(uint64_t *top, const void *, uint64_t size) { *top -= size; }

nuo_dft_arena_link *nuo_dft_arena_link_init(nuo_dft_arena_link *link, uint64_t *top, uint64_t alignment) {
  link->object = nullptr;
  link->next = nullptr;
  link->top = top;
  link->alignment = alignment;
  return link;
}

// An empty last link is filled in place, so the first object costs no link bytes; later objects
// get a link carved from the shared top.
void *nuo_dft_arena_link_append(nuo_dft_arena_link *first, void *object) {
  nuo_dft_arena_link *last = first;
  while (last->next != nullptr) last = last->next;
  if (last->object == nullptr) {
    last->object = object;
    return object;
  }
  auto *fresh = static_cast<nuo_dft_arena_link *>(nuo_dft_arena_take(first->top, link_bytes(first->alignment)));
  fresh->object = object;
  fresh->next = nullptr;
  fresh->top = first->top;
  fresh->alignment = first->alignment;
  last->next = fresh;
  return object;
}

// Lowers the top by the rounded object sizes only; the carved links are given back by
// nuo_dft_arena_links_give. Object pointers stay set, so a second call would subtract the same
// bytes again.
void nuo_dft_arena_link_release(nuo_dft_arena_link *first) {
  for (nuo_dft_arena_link *l = first; l != nullptr; l = l->next) {
    if (l->object == nullptr) continue;
    const nuo_dft_arena_class *cls = class_of(l->object);
    if (cls->destroy != nullptr) cls->destroy(l->object);
    const uint64_t s = static_cast<uint64_t>(static_cast<int64_t>(cls->size));
    *l->top -= (s + l->alignment - 1) & (0 - l->alignment);
  }
}

// Starts at the second link because append never carves the first one.
void nuo_dft_arena_links_give(nuo_dft_arena_link *first) {
  const uint64_t bytes = link_bytes(first->alignment);
  for (nuo_dft_arena_link *l = first->next; l != nullptr; l = l->next) *first->top -= bytes;
}

uint64_t nuo_dft_arena_links_bytes(uint64_t count, uint64_t alignment) { return count * link_bytes(alignment); }

nuo_dft_arena_words *nuo_dft_arena_words_init(nuo_dft_arena_words *words, uint64_t *top, uint64_t alignment) {
  words->base = nullptr;
  words->top = top;
  words->alignment = alignment;
  words->count = 0;
  return words;
}

// The words are not cleared, and reserving zero words leaves the record open for another
// reservation.
int32_t nuo_dft_arena_words_reserve(nuo_dft_arena_words *words, int64_t count) {
  if (words->count != 0) return 7;
  const uint64_t base = *words->top;
  *words->top = base + words_bytes(count, words->alignment);
  words->base = reinterpret_cast<uint64_t *>(base);
  words->count = count;
  return 0;
}

// Resetting the count makes a repeated release harmless and allows a new reserve; base keeps its
// old value.
void nuo_dft_arena_words_release(nuo_dft_arena_words *words) {
  if (words->count <= 0) return;
  *words->top -= words_bytes(words->count, words->alignment);
  words->count = 0;
}

uint64_t nuo_dft_arena_words_bytes(int64_t count, uint64_t alignment) { return words_bytes(count, alignment); }

double nuo_dft_trig_a_d(double x) { return nuo_serv_dft_cos(x * nuo_dft_trig_k); }
double nuo_dft_trig_b_d(double x) { return nuo_serv_dft_sin(x * nuo_dft_trig_k); }
// The product is formed in double and rounded to float once.
float nuo_dft_trig_a_s(float x) {
  return nuo_serv_dft_cosf(static_cast<float>(static_cast<double>(x) * nuo_dft_trig_k));
}
float nuo_dft_trig_b_s(float x) {
  return nuo_serv_dft_sinf(static_cast<float>(static_cast<double>(x) * nuo_dft_trig_k));
}

// With a = 3, b = 2, k = 3, c = 5, r runs 3, 1, 2, 4. Each r * b must fit in 64 bits.
int64_t nuo_dft_mod_pow(int64_t a, int64_t b, int64_t k, int64_t c) {
  int64_t r = a % c;
  for (int64_t i = 0; i < k; ++i) r = (r * b) % c;
  return r;
}

int32_t nuo_dft_status_class(int32_t s) {
  if (s == 0) return 0;
  if (s == -9) return 1;
  if (s == -8) return 3;
  return 7;
}

}  // extern "C"
