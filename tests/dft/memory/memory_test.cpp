// Transform memory hooks (per-call arenas), the planner arena and the numeric
// helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dft/memory/memory.h"
#include "service/test_hooks.h"

namespace {

// Checks memory hooks by comparing returned addresses and arena tops with values worked out by
// hand. The arena argument of a hook call picks the source: null goes to the system, an arena
// without a buffer only adds up sizes and returns null, and one with a buffer hands out aligned
// pieces of it. The planner tests follow one top word through takes, appends and reservations
// until it is back at its start. The last tests compare modular powers, status classes and
// trigonometric wrappers with known values.
uint64_t addr(const void *p) { return reinterpret_cast<uint64_t>(p); }

// A caller buffer aligned to 4096 with an arena over it.
struct BufferArena {
  std::vector<unsigned char> storage;
  nuo_dft_hook_arena arena{};
  unsigned char *base = nullptr;
  explicit BufferArena(size_t bytes, bool record_end = false) : storage(bytes + 4096, 0xAB) {
    // Rounding up skips at most 4095 bytes, so the 4096 extra bytes in storage keep the aligned
    // range of the asked size inside the vector.
    base = reinterpret_cast<unsigned char *>((addr(storage.data()) + 4095) & ~uint64_t{4095});
    arena.top = addr(base);
    arena.buffer = base;
    // A zero end records no limit; only the overflow test below needs one.
    arena.end = record_end ? addr(base) + bytes : 0;
  }
};

TEST(DftHooks, CountingArenaAdvancesByRoundedSizesAndReturnsNull) {
  nuo_dft_hook_arena a{1000, nullptr, 0};
  // 100 bytes count as 128. The start is not rounded up: 1000 + 128 = 1128.
  EXPECT_EQ(nuo_dft_malloc(100, 64, &a), nullptr);
  EXPECT_EQ(a.top, 1128u);
  EXPECT_EQ(nuo_dft_calloc(3, 10, 64, &a), nullptr);
  EXPECT_EQ(a.top, 1192u);
  EXPECT_EQ(nuo_dft_malloc(0, 64, &a), nullptr);
  EXPECT_EQ(a.top, 1192u);
  // A larger alignment counts the padding it may need on a 64-aligned start.
  EXPECT_EQ(nuo_dft_malloc(64, 256, &a), nullptr);
  EXPECT_EQ(a.top, 1192u + 64 + 192);
}

TEST(DftHooks, BufferedCallocClearsExactlyTheBytesAsked) {
  BufferArena b(1024);
  const uint64_t start = b.arena.top;
  // The zeroing stops at 30 bytes although the top moves by 64, so byte 30 must still hold the
  // 0xAB fill.
  auto *p = static_cast<unsigned char *>(nuo_dft_calloc(1, 30, 64, &b.arena));
  ASSERT_EQ(addr(p), start);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(p[i], 0) << i;
  EXPECT_EQ(p[30], 0xAB);
  EXPECT_EQ(b.arena.top, start + 64);
}

TEST(DftHooks, BufferedArenaHonoursAlignment) {
  BufferArena b(8192);
  b.arena.top += 8;  // a caller top that is not aligned
  // The top carries over between rounds. With base at 0, the blocks start at 64, 128, 256 and 4096
  // and the tops end at 128, 192, 320 and 4160. The 10 bytes take 64 whatever the alignment.
  for (uint64_t align : {64u, 128u, 256u, 4096u}) {
    const uint64_t before = b.arena.top;
    void *p = nuo_dft_malloc(10, align, &b.arena);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(addr(p) % align, 0u) << align;
    EXPECT_GE(addr(p), before);
    EXPECT_EQ(b.arena.top, addr(p) + 64);
  }
}

TEST(DftHooks, BufferedArenaFailsRatherThanPassItsEnd) {
  BufferArena b(128, true);
  ASSERT_NE(nuo_dft_malloc(64, 64, &b.arena), nullptr);
  // A refused call must leave the top alone, or the last 64 bytes could not be handed out
  // afterwards.
  const uint64_t top = b.arena.top;
  EXPECT_EQ(nuo_dft_malloc(100, 64, &b.arena), nullptr);  // 128 bytes would pass the end
  EXPECT_EQ(nuo_dft_calloc(2, 40, 64, &b.arena), nullptr);
  EXPECT_EQ(b.arena.top, top);
  EXPECT_NE(nuo_dft_malloc(64, 64, &b.arena), nullptr);  // exactly up to the end
  EXPECT_EQ(b.arena.top, b.arena.end);
}

TEST(DftHooks, EachCallChoosesItsOwnAllocator) {
  // Arena calls never switch later calls without arena to the arena.
  nuo_dft_hook_arena counting{0, nullptr, 0};
  EXPECT_EQ(nuo_dft_malloc(100, 64, &counting), nullptr);
  void *sys = nuo_dft_malloc(100, 4096, nullptr);
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(addr(sys) % 4096, 0u);
  auto *z = static_cast<unsigned char *>(nuo_dft_calloc(7, 9, 64, nullptr));
  ASSERT_NE(z, nullptr);
  for (int i = 0; i < 63; ++i) EXPECT_EQ(z[i], 0);
  nuo_dft_mfree(sys);
  nuo_dft_mfree(z);
  EXPECT_EQ(counting.top, 128u);
}

TEST(DftHooks, ReleaseInsideAnArenaLeavesTheBlock) {
  BufferArena b(1024);
  void *in_arena = nuo_dft_malloc(100, 64, &b.arena);
  void *sys = nuo_dft_malloc(100, 64, nullptr);
  ASSERT_NE(in_arena, nullptr);
  ASSERT_NE(sys, nullptr);
  nuo_dft_mfree_in(in_arena, &b.arena);  // a system free of this would be caught by the sanitizers
  // This arena records no end, so telling the two blocks apart cannot depend on one.
  nuo_dft_mfree_in(sys, &b.arena);
  nuo_dft_mfree_in(nullptr, &b.arena);
}

TEST(DftHooks, WorkspaceFromWorkAreaOrScratch) {
  BufferArena b(8192);
  // Rounding base + 16 up to 4096 gives base + 4096, and 100 bytes round to 128, so the word ends
  // at base + 4224.
  uint64_t word = b.arena.top + 16;
  void *p = nuo_dft_workspace_alloc(100, 4096, &word);
  EXPECT_EQ(addr(p) % 4096, 0u);
  EXPECT_EQ(word, addr(p) + 128);
  // A zero word means no work area, just like a null pointer: the block comes from elsewhere, the
  // word stays zero and the caller must free the block.
  uint64_t none = 0;
  void *q = nuo_dft_workspace_alloc(100, 4096, &none);
  void *r = nuo_dft_workspace_alloc(100, 4096, nullptr);
  ASSERT_NE(q, nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(none, 0u);
  EXPECT_EQ(addr(q) % 4096, 0u);
  nuo_dft_workspace_free(q);
  nuo_dft_workspace_free(r);
}

TEST(DftHooks, SystemFailureGivesNull) {
  NuoTestHooksReset reset;
  nuo_test_alloc_fail(0, -1);
  EXPECT_EQ(nuo_dft_malloc(64, 64, nullptr), nullptr);
  EXPECT_EQ(nuo_dft_calloc(1, 64, 64, nullptr), nullptr);
  EXPECT_EQ(nuo_dft_workspace_alloc(64, 4096, nullptr), nullptr);
  EXPECT_EQ(nuo_dft_calloc(UINT64_MAX, 2, 64, nullptr), nullptr);  // count*size overflows
}

// ---- Planner arena ---------------------------------------------------------------

int g_destroyed = 0;
void count_destroy(void *) { ++g_destroyed; }
const nuo_dft_arena_class kClass136 = {136, count_destroy};
// Holds just the class pointer, through which a release reaches count_destroy.
struct Object {
  const nuo_dft_arena_class *cls;
};

TEST(DftArena, TakeAndGiveReturnTheTopToItsStart) {
  // The top is a plain number here: taking and giving do address arithmetic and never touch the
  // memory.
  uint64_t top = 4096;
  void *a = nuo_dft_arena_take(&top, 100);
  void *b = nuo_dft_arena_take(&top, 28);
  EXPECT_EQ(addr(a), 4096u);
  EXPECT_EQ(addr(b), 4196u);
  EXPECT_EQ(top, 4224u);
  // Blocks are given back in the order taken, not in reverse; the sizes alone bring the top back:
  // 4224 - 100 - 28 = 4096.
  nuo_dft_arena_give(&top, a, 100);
  nuo_dft_arena_give(&top, b, 28);
  EXPECT_EQ(top, 4096u);
}

TEST(DftArena, LinkChainAppendReleaseAndGive) {
  // Real storage is needed because appended links live in it, and it is aligned to the 256-byte
  // unit so that each link moves the top by exactly 256.
  alignas(256) static unsigned char block[4096];
  uint64_t top = addr(block);
  const uint64_t start = top;
  nuo_dft_arena_link first;
  nuo_dft_arena_link_init(&first, &top, 256);
  Object o1{&kClass136}, o2{&kClass136}, o3{&kClass136};
  EXPECT_EQ(nuo_dft_arena_link_append(&first, &o1), &o1);
  EXPECT_EQ(first.object, &o1);
  EXPECT_EQ(top, start);  // the first object takes the first link
  nuo_dft_arena_link_append(&first, &o2);
  EXPECT_EQ(top, start + 256);
  nuo_dft_arena_link_append(&first, &o3);
  EXPECT_EQ(top, start + 512);
  // The objects themselves were taken from the same arena: 256 bytes each.
  top += 3 * 256;
  g_destroyed = 0;
  // Release destroys the objects and gives back their 768 bytes, from start + 1280 to start + 512.
  // The two links taken from the arena stay until the next call gives them back.
  nuo_dft_arena_link_release(&first);
  EXPECT_EQ(g_destroyed, 3);
  EXPECT_EQ(top, start + 512);
  nuo_dft_arena_links_give(&first);
  EXPECT_EQ(top, start);
  EXPECT_EQ(nuo_dft_arena_links_bytes(3, 256), 768u);
}

TEST(DftArena, WordReservations) {
  uint64_t top = 1 << 20;
  const uint64_t start = top;
  nuo_dft_arena_words w;
  nuo_dft_arena_words_init(&w, &top, 256);
  EXPECT_EQ(nuo_dft_arena_words_reserve(&w, 0), 0);
  EXPECT_EQ(top, start);
  EXPECT_EQ(nuo_dft_arena_words_reserve(&w, 1), 0);
  EXPECT_EQ(top, start + 256);
  EXPECT_EQ(addr(w.base), start);
  // The second single word lands at index 7, not 1, and still fits the 256 bytes already taken.
  EXPECT_EQ(nuo_dft_arena_words_reserve(&w, 1), 7);
  EXPECT_EQ(top, start + 256);
  nuo_dft_arena_words_release(&w);
  EXPECT_EQ(top, start);
  // Release also restarts the indices at 0. At 8 bytes a word, 33 words need 264 bytes, which
  // round up to 512.
  EXPECT_EQ(nuo_dft_arena_words_reserve(&w, 33), 0);
  EXPECT_EQ(top, start + 512);
  nuo_dft_arena_words_release(&w);
  nuo_dft_arena_words_release(&w);  // nothing left to give
  EXPECT_EQ(top, start);
}

TEST(DftArena, ByteCounts) {
  struct Case { int64_t count; uint64_t bytes; } cases[] = {{0, 0}, {1, 256}, {32, 256}, {33, 512}};
  for (const auto &c : cases) EXPECT_EQ(nuo_dft_arena_words_bytes(c.count, 256), c.bytes) << c.count;
}

TEST(DftNumeric, ModPowAndStatusClass) {
  const int64_t powers[] = {1, 2, 4, 3, 1};
  for (int64_t k = 0; k < 5; ++k) EXPECT_EQ(nuo_dft_mod_pow(1, 2, k, 5), powers[k]) << k;
  // With an exponent of zero or below nothing is multiplied and the start value is just reduced.
  // The remainder keeps its sign, as in C: -7 gives -2, not 3.
  EXPECT_EQ(nuo_dft_mod_pow(-7, 3, 0, 5), -2);
  EXPECT_EQ(nuo_dft_mod_pow(3, 7, -4, 5), 3);
  // 0, -9 and -8 have classes of their own, while 5 and -1 both fall into 7.
  struct Case { int32_t in, out; } cases[] = {{0, 0}, {-9, 1}, {-8, 3}, {5, 7}, {-1, 7}};
  for (const auto &c : cases) EXPECT_EQ(nuo_dft_status_class(c.in), c.out) << c.in;
}

TEST(DftNumeric, TrigWrappersTakeHalfTurns) {
  // The argument counts in units of pi, so 0.25 means pi / 4. The tolerance is absolute because
  // some results, such as the cosine at 1.5, are zero.
  for (double x : {0.0, 0.25, 1.0 / 3.0, -0.75, 1.5}) {
    EXPECT_NEAR(nuo_dft_trig_a_d(x), std::cos(x * M_PI), 1e-15) << x;
    EXPECT_NEAR(nuo_dft_trig_b_d(x), std::sin(x * M_PI), 1e-15) << x;
    EXPECT_NEAR(nuo_dft_trig_a_s(static_cast<float>(x)), std::cos(x * M_PI), 1e-6) << x;
    EXPECT_NEAR(nuo_dft_trig_b_s(static_cast<float>(x)), std::sin(x * M_PI), 1e-6) << x;
  }
}

}  // namespace
