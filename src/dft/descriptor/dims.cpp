// Dimension lists: allocation through the transform memory hooks, copy with
// the in-place option, sort, removal of unit lengths, merging of contiguous
// entries and concatenation.
#include "dft/descriptor/dims.h"
#include "service/service.h"

namespace {

constexpr uint64_t kEntryBytes = sizeof(nuo_dft_dim);

// Only the exact value 1 selects a measuring pass; a null context counts as an ordinary one.
inline bool measuring(const nuo_dft_context *c) { return c != nullptr && c->measuring == 1; }
inline nuo_dft_hook_arena *arena_of(const nuo_dft_context *c) { return c != nullptr ? c->arena : nullptr; }

// Releases the list's array (never one carved from an arena).
void release_entries(nuo_dft_dims *list) {
  if (list->entries != nullptr && list->in_arena == 0) nuo_dft_mfree(list->entries);
  // Clearing both fields makes a second release harmless. count is not touched here, so each
  // caller sets it afterwards.
  list->entries = nullptr;
  list->in_arena = 0;
}

// A fresh array of `count` entries, or null. In a measuring pass the bytes are
// only counted (the result is null; *counted tells the caller it was a count).
nuo_dft_dim *take_entries(int32_t count, const nuo_dft_context *context, int32_t *from_arena) {
  nuo_dft_hook_arena *arena = arena_of(context);
  *from_arena = arena != nullptr ? 1 : 0;
  return static_cast<nuo_dft_dim *>(nuo_dft_malloc(static_cast<uint64_t>(count) * kEntryBytes, 64, arena));
}

// Removes entry i by moving the later entries down one place.
void remove_entry(nuo_dft_dims *list, int32_t i) {
  // With 4 entries and i = 1, two entries (80 bytes) move into a space of three (120 bytes).
  // Source and destination overlap once more than one entry moves. Removing the last entry moves
  // nothing and only lowers count.
  const int64_t after = list->count - 1 - i;
  if (after > 0) {
    const int64_t capacity = static_cast<int64_t>(list->count - i) * static_cast<int64_t>(kEntryBytes);
    nuo_serv_copy_bounded2(&list->entries[i], capacity, &list->entries[i + 1],
                           after * static_cast<int64_t>(kEntryBytes));
  }
  list->count -= 1;
}

}  // namespace

extern "C" {

int32_t nuo_dft_dims_alloc(nuo_dft_dims *list, int32_t count, const nuo_dft_context *context) {
  if (count < 1) {
    release_entries(list);
    list->count = 0;
    return 0;
  }
  // This is tested before anything is released, because a measuring pass must leave the list's
  // array in place.
  if (measuring(context)) {
    if (arena_of(context) != nullptr)
      (void)nuo_dft_malloc(static_cast<uint64_t>(count) * kEntryBytes, 64, arena_of(context));
    if (list->entries == nullptr) {
      list->count = 0;
      return 1;
    }
    list->count = count;
    return 0;
  }
  int32_t from_arena = 0;
  nuo_dft_dim *e = take_entries(count, context, &from_arena);
  // The old array goes whether or not the new one was obtained, so a failure leaves an empty list
  // and not the previous contents. nuo_dft_dims_copy does the reverse.
  release_entries(list);
  if (e == nullptr) {
    list->count = 0;
    return 1;
  }
  list->entries = e;
  list->in_arena = from_arena;
  list->count = count;
  return 0;
}

void nuo_dft_dims_free(nuo_dft_dims *list) {
  if (list == nullptr) return;
  release_entries(list);
  list->count = 0;
}

int32_t nuo_dft_dims_copy(nuo_dft_dims *dst, const nuo_dft_dims *src, uint32_t flags,
                          const nuo_dft_context *context) {
  // A source without an array is treated as empty, whatever its count says.
  const int32_t k = src->count > 0 && src->entries != nullptr ? src->count : 0;
  // Since count doubles as capacity, a list of 4 entries that was reduced to 2 gets a new array
  // when 3 are copied in, even though its old one had the room.
  if (dst->entries == nullptr || dst->count < k) {
    if (measuring(context)) {
      if (arena_of(context) != nullptr)
        (void)nuo_dft_malloc(static_cast<uint64_t>(k) * kEntryBytes, 64, arena_of(context));
      if (dst->entries == nullptr) {
        dst->count = 0;
        return k == 0 ? 0 : 1;
      }
      // The existing array is too short for a real copy: keep what fits.
      if (dst->count < k) return 1;
    } else if (k > 0) {
      int32_t from_arena = 0;
      nuo_dft_dim *e = take_entries(k, context, &from_arena);
      if (e == nullptr) return 1;
      // The old array is released only once the new one is in hand; that is what keeps dst intact
      // when the allocation fails.
      release_entries(dst);
      dst->entries = e;
      dst->in_arena = from_arena;
    }
  }
  // An empty source also ends here: dst gets count 0 but keeps any array it had.
  dst->count = k;
  for (int32_t i = 0; i < k; ++i) {
    dst->entries[i] = src->entries[i];
    if ((flags & 1u) != 0) dst->entries[i].out = src->entries[i].in;
  }
  return 0;
}

void nuo_dft_dims_sort(nuo_dft_dims *list) {
  for (int32_t i = 0; i + 1 < list->count; ++i) {
    for (int32_t j = i + 1; j < list->count; ++j) {
      // Equal strides are not swapped with each other, yet their order may still change: strides
      // 2, 2, 1 exchange the first and last entries.
      if (list->entries[j].in < list->entries[i].in) {
        const nuo_dft_dim t = list->entries[i];
        list->entries[i] = list->entries[j];
        list->entries[j] = t;
      }
    }
  }
}

void nuo_dft_dims_normalise(nuo_dft_dims *list) {
  // Going downwards means the entries shifted by a removal were already examined, so none is
  // skipped. Lengths 1, 8, 1 become 8, while 1, 1, 1 keeps its first entry.
  for (int32_t i = list->count - 1; i >= 0 && list->count > 1; --i) {
    if (list->entries[i].n == 1) remove_entry(list, i);
  }
}

void nuo_dft_dims_normalise2(nuo_dft_dims *list) {
  int32_t i = list->count - 1;
  while (i >= 1) {
    nuo_dft_dim &a = list->entries[i - 1];
    const nuo_dft_dim &b = list->entries[i];
    // Both strides must continue without a gap. Length 4 with strides 1 and 2, followed by length
    // 8 with strides 4 and 8, becomes length 32 with strides 1 and 2. Only neighbours are
    // compared, so the order of the list decides what can merge.
    if (a.in * a.n == b.in && a.out * a.n == b.out) {
      // This must come before the removal, because b refers to the slot that the removal
      // overwrites.
      a.n *= b.n;
      remove_entry(list, i);
      i = list->count - 1;
    } else {
      --i;
    }
  }
}

int32_t nuo_dft_dims_concat(nuo_dft_dims *dst, const nuo_dft_dims *first, const nuo_dft_dims *second,
                            const nuo_dft_context *context) {
  const int32_t a = first->count, b = second->count;
  const int32_t t = a + b;
  if (t > dst->count || (t > 0 && dst->entries == nullptr)) {
    // dst must not be one of the inputs when it has to grow, as its array is released before they
    // are read.
    release_entries(dst);
    dst->count = 0;
    if (measuring(context)) {
      if (arena_of(context) != nullptr)
        (void)nuo_dft_malloc(static_cast<uint64_t>(t) * kEntryBytes, 64, arena_of(context));
      // Bytes were at most counted, so there is no array to fill and the caller gets 1 here even
      // though nothing failed.
      return 1;
    }
    int32_t from_arena = 0;
    nuo_dft_dim *e = take_entries(t, context, &from_arena);
    if (e == nullptr) return 1;
    dst->entries = e;
    dst->in_arena = from_arena;
  }
  for (int32_t i = 0; i < a; ++i) dst->entries[i] = first->entries[i];
  for (int32_t i = 0; i < b; ++i) dst->entries[a + i] = second->entries[i];
  dst->count = t;
  return 0;
}

}  // extern "C"
