// Length classes, the radix choice and the exact sizes of the single-precision
// batched engine. The sizes are dry runs of the prepares (nodes.cpp): they
// walk the same decomposition pass by pass, adding a fixed amount per final
// kernel node (768: slot and two chain heads), per split level (3840: the
// composite, its source and pass with their chain heads and links) and per
// pass (its twiddle table + 512), so that the one block a plan allocates
// holds every carve. The work size is the scratch copy the runner's
// composite case takes: round256(8 * extent) for a composite length, 0 for a
// kernel radix.
#include <cstdint>

#include "dft/engine_c/engine.h"

using namespace nuo::dft::engc;

namespace {

constexpr int64_t kChoice[20] = {128, 64, 32, 25, 20, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr int64_t kFinalNode = 768;
constexpr int64_t kLevelFixed = 2048;

// Radix class by length - 2, for lengths 2 .. 128.
struct ClassTable {
  int8_t c[127];
};
constexpr ClassTable make_classes() {
  ClassTable t{};
  constexpr int16_t kRadices[20] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 25, 32, 64, 128};
  for (int i = 0; i < 20; ++i) t.c[kRadices[i] - 2] = static_cast<int8_t>(i + 1);
  return t;
}
constexpr ClassTable kClassOf = make_classes();
static_assert(kClassOf.c[18] == 16 && kClassOf.c[126] == 20 && kClassOf.c[15] == 0, "radix classes");

// Per radix class: the leg-pair table terms (multiples of m, each rounded
// alone) and the per-leg copies.
struct PassTerms {
  int64_t pair0, pair1;
  int64_t copies;
};
constexpr PassTerms kTerms[20] = {
    {32, 0, 1},   {32, 0, 1},   {64, 0, 1},   {64, 0, 1},   {128, 0, 2},  {128, 0, 1},   {128, 0, 1},
    {64, 128, 2}, {192, 0, 1},  {192, 0, 2},  {64, 128, 1}, {128, 64, 2}, {256, 0, 2},   {192, 96, 2},
    {256, 0, 1},  {64, 256, 2}, {96, 384, 2}, {512, 0, 1},  {1024, 0, 1}, {2048, 0, 1}};

// Decomposition walk shared by the three families' sizes: 0 and the bytes,
// or 7 at the first length without a radix.
int32_t size_of(int32_t layout, int64_t n, int64_t *out) {
  int64_t total = kFinalNode;
  while (nuo_dft_length_class_c(n) == 0) {
    const int64_t r = nuo_dft_radix_choose_c(n);
    if (r == 0) return 7;
    int64_t pass = 0;
    if (nuo_dft_pass_bytes_c(layout, r, n / r, &pass) != 0) return 7;
    total += pass + kLevelFixed + static_cast<int64_t>(3 * nuo_dft_arena_links_bytes(2, 256) +
                                                       nuo_dft_arena_links_bytes(1, 256));
    n /= r;
  }
  *out = total;
  return 0;
}

int32_t work_of(int64_t n, int64_t extent, int64_t *out) {
  if (nuo_dft_length_class_c(n) != 0) {
    *out = 0;
    return 0;
  }
  // Validates every level (each pass's own work is 0).
  int64_t m = n;
  while (nuo_dft_length_class_c(m) == 0) {
    const int64_t r = nuo_dft_radix_choose_c(m);
    if (r == 0) return 7;
    m /= r;
  }
  const int64_t w = extent > 0 ? round256(8 * extent) : 0;
  *out = w;
  return 0;
}

}  // namespace

extern "C" {

int64_t nuo_dft_length_class_c(int64_t length) {
  if (length < 2 || length > 128) return 0;
  return kClassOf.c[length - 2];
}

int64_t nuo_dft_radix_choose_c(int64_t n) {
  if (n <= 2) return 0;
  if (n % 2 != 0 && n % 3 != 0 && n % 5 != 0 && n % 7 != 0 && n % 11 != 0 && n % 13 != 0) return 0;
  for (const int64_t r : kChoice)
    if (n >= r * r && n % r == 0) return r;
  return 0;
}

int32_t nuo_dft_pass_bytes_c(int32_t layout, int64_t r, int64_t m, int64_t *bytes) {
  const int64_t c = nuo_dft_length_class_c(r);
  if (c == 0) return 7;
  const PassTerms &t = kTerms[c - 1];
  const int64_t table =
      layout == 0 ? round256(t.pair0 * m) + (t.pair1 != 0 ? round256(t.pair1 * m) : 0)
                  : t.copies * round256(32 * (r - 1) * m);
  *bytes = table + 512;
  return 0;
}

int32_t nuo_dft_node_size_x_c(int64_t n, int64_t, int64_t, int64_t, int64_t *bytes) { return size_of(1, n, bytes); }
int32_t nuo_dft_node_size_y_c(int64_t n, int64_t, int64_t, int64_t, int64_t *bytes) { return size_of(0, n, bytes); }
int32_t nuo_dft_node_size_z_c(int64_t n, int64_t, int64_t, int64_t, int64_t *bytes) { return size_of(1, n, bytes); }
int32_t nuo_dft_node_work_x_c(int64_t n, int64_t extent, int64_t, int64_t, int64_t *bytes) {
  return work_of(n, extent, bytes);
}
int32_t nuo_dft_node_work_y_c(int64_t n, int64_t extent, int64_t, int64_t, int64_t *bytes) {
  return work_of(n, extent, bytes);
}
int32_t nuo_dft_node_work_z_c(int64_t n, int64_t extent, int64_t, int64_t, int64_t *bytes) {
  return work_of(n, extent, bytes);
}

}  // extern "C"
