// Thread-count guesses and decisions of the one-dimensional commits. A
// decision lowers the descriptor's thread count by fixed rules, then through a
// chain of checks each of which may propose an upper bound, and sets the two
// one-thread shortcut bits the compute entries test first.
#include <cmath>

#include "dft/backend/backend.h"
#include "service/service.h"

namespace {

// Bytes a set of transforms touches: all lengths along the dimension chain,
// times the batch, doubled out of place and for complex data, times the real
// size of the precision.
uint64_t data_bytes(const nuo_dft_descriptor *d) {
  uint64_t b = static_cast<uint64_t>(d->transform_count);
  for (const nuo_dft_descriptor *r = d; r != nullptr; r = r->next_record) b *= static_cast<uint64_t>(r->length);
  if (d->placement == NUO_DFT_NOT_INPLACE) b *= 2;
  if (d->domain == NUO_DFT_COMPLEX) b *= 2;
  if (d->precision == NUO_DFT_DOUBLE) b *= 8;
  else if (d->precision == NUO_DFT_SINGLE) b *= 4;
  return b;
}

int32_t service_threads(const nuo_dft_descriptor *d) {
  const nuo_dft_service_table *t = d->services;
  return t != nullptr && t->thread_count != nullptr ? t->thread_count() : 1;
}

// The size guess: every thread gets its share when the data is small enough
// for all of them to hold it; a single large transform gets a count growing
// with the square root of x log x (natural logarithm).
template <int C1x100, int C2x100>
int32_t guess(nuo_dft_descriptor *d) {
  const uint64_t b = data_bytes(d);
  const int32_t t = service_threads(d);
  const int64_t limit = static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(t) << 15) / 2);
  if (b <= static_cast<uint64_t>(limit)) return service_threads(d);
  if (d->transform_count > 1) return 0;
  const double x = static_cast<double>(b);
  const int32_t k = d->rank > 1 ? d->rank : (d->large_plan != nullptr ? 2 : 1);
  const double c1 = C1x100 / 100.0, c2 = C2x100 / 100.0;
  return k * static_cast<int32_t>(std::sqrt(x * nuo_serv_log(x) / c1) + c2);
}

// Chain tables: the fixed first entry, then the guess of the family.
struct Chain {
  nuo_dft_thread_check first;
  nuo_dft_thread_check rest[2];
};

enum class Fixed { LimitChain, Decide, Decide2, Decide3, Decide4, DecideC, DecideC2, DecideC3 };

bool one(const nuo_dft_descriptor *d) { return d->transform_count == 1; }

void fixed_rule(nuo_dft_descriptor *d, Fixed f) {
  switch (f) {
    case Fixed::LimitChain:
    case Fixed::Decide:
      if ((f == Fixed::LimitChain || d->rank == 1) && one(d) && d->whole_forward_d == nullptr) d->threads = 1;
      break;
    case Fixed::Decide4:
      if (one(d) && d->whole_forward_s == nullptr) d->threads = 1;
      break;
    case Fixed::DecideC:
      if (d->rank == 1 && one(d) && d->whole_forward_s == nullptr) d->threads = 1;
      break;
    case Fixed::Decide2:
    case Fixed::DecideC2:
      if (one(d)) d->threads = 1;
      break;
    case Fixed::Decide3:
    case Fixed::DecideC3:
      if (d->rank == 1 && one(d)) d->threads = 1;
      if (d->rank == 2 && one(d) && d->committed_dims.count >= 2 && d->committed_dims.entries[0].n == 1 &&
          d->committed_dims.entries[1].n == 1)
        d->threads = 1;
      break;
  }
}

// Whether bit 0 (one-thread one-dimensional shortcut) requires rank 1.
bool bit0_needs_rank1(Fixed f) {
  return f == Fixed::Decide || f == Fixed::Decide3 || f == Fixed::DecideC || f == Fixed::DecideC3;
}

int32_t decide(nuo_dft_descriptor *d, int32_t heuristics, Fixed f, const Chain &chain) {
  fixed_rule(d, f);
  if (d->thread_mode > 1) d->threads = 1;
  if (heuristics != 0) {
    const nuo_dft_thread_check entries[3] = {chain.first, chain.rest[0], chain.rest[1]};
    for (const nuo_dft_thread_check fn : entries) {
      if (fn == nullptr) break;
      const int32_t p = fn(d);
      if (p > 0 && p < d->threads) d->threads = p;
      if (d->threads == 1) break;
    }
  }
  const bool unit = d->first_input_stride == 1 && d->first_output_stride == 1;
  const bool single_thread = d->threads == 1 && one(d);
  const bool bit0 = unit && single_thread && (!bit0_needs_rank1(f) || d->rank == 1);
  const bool bit1 = d->rank == 2 && single_thread;
  uint8_t flags = d->path_flags & static_cast<uint8_t>(~(NUO_DFT_PATH_SHORTCUT_1D | NUO_DFT_PATH_SHORTCUT_2D));
  if (bit0) flags |= NUO_DFT_PATH_SHORTCUT_1D;
  if (bit1) flags |= NUO_DFT_PATH_SHORTCUT_2D;
  d->path_flags = flags;
  return 0;
}

bool rank2_single(const nuo_dft_descriptor *d) { return d->rank == 2 && d->transform_count == 1; }

}  // namespace

extern "C" {

int32_t nuo_dft_thread_limit_small_2d(nuo_dft_descriptor *d) {
  return rank2_single(d) && static_cast<uint64_t>(d->element_count) < 625 ? 1 : 0;
}

int32_t nuo_dft_thread_check_2d(nuo_dft_descriptor *d) {
  if (!rank2_single(d)) return 0;
  const uint64_t m = static_cast<uint64_t>(d->element_count);
  if ((m & (m - 1)) == 0) return m < 2048 ? 1 : 0;
  return m < 343 ? 1 : 0;
}

// The constants C1 and C2 of each guess (scaled by 100): C1 divides x ln x,
// C2 is added before truncation. The double-precision complex families
// spread over more threads than the real and single ones, whose vectors are
// cheaper per byte.
int32_t nuo_dft_thread_limit_size(nuo_dft_descriptor *d) { return guess<6553600, 100>(d); }
int32_t nuo_dft_thread_guess(nuo_dft_descriptor *d) { return guess<6553600, 100>(d); }
int32_t nuo_dft_thread_guess2(nuo_dft_descriptor *d) { return guess<13107200, 100>(d); }
int32_t nuo_dft_thread_guess3(nuo_dft_descriptor *d) { return guess<13107200, 100>(d); }
int32_t nuo_dft_thread_guess4(nuo_dft_descriptor *d) { return guess<9830400, 100>(d); }
int32_t nuo_dft_thread_guess_c(nuo_dft_descriptor *d) { return guess<9830400, 100>(d); }
int32_t nuo_dft_thread_guess_c2(nuo_dft_descriptor *d) { return guess<19660800, 100>(d); }
int32_t nuo_dft_thread_guess_c3(nuo_dft_descriptor *d) { return guess<19660800, 100>(d); }

int32_t nuo_dft_thread_limit_chain(nuo_dft_descriptor *d, int32_t h) {
  static const Chain c = {nuo_dft_thread_limit_small_2d, {nuo_dft_thread_limit_size, nullptr}};
  return decide(d, h, Fixed::LimitChain, c);
}
int32_t nuo_dft_thread_decide(nuo_dft_descriptor *d, int32_t h) {
  static const Chain c = {nuo_dft_thread_limit_small_2d, {nuo_dft_thread_guess, nullptr}};
  return decide(d, h, Fixed::Decide, c);
}
int32_t nuo_dft_thread_decide2(nuo_dft_descriptor *d, int32_t h) {
  static const Chain c = {nuo_dft_thread_check_2d, {nuo_dft_thread_guess2, nullptr}};
  return decide(d, h, Fixed::Decide2, c);
}
int32_t nuo_dft_thread_decide3(nuo_dft_descriptor *d, int32_t h) {
  static const Chain c = {nuo_dft_thread_check_2d, {nuo_dft_thread_guess3, nullptr}};
  return decide(d, h, Fixed::Decide3, c);
}
int32_t nuo_dft_thread_decide4(nuo_dft_descriptor *d, int32_t h) {
  static const Chain c = {nuo_dft_thread_check_2d, {nuo_dft_thread_guess4, nullptr}};
  return decide(d, h, Fixed::Decide4, c);
}
int32_t nuo_dft_thread_decide_c(nuo_dft_descriptor *d, int32_t h) {
  static const Chain c = {nuo_dft_thread_check_2d, {nuo_dft_thread_guess_c, nullptr}};
  return decide(d, h, Fixed::DecideC, c);
}
int32_t nuo_dft_thread_decide_c2(nuo_dft_descriptor *d, int32_t h) {
  static const Chain c = {nuo_dft_thread_check_2d, {nuo_dft_thread_guess_c2, nullptr}};
  return decide(d, h, Fixed::DecideC2, c);
}
int32_t nuo_dft_thread_decide_c3(nuo_dft_descriptor *d, int32_t h) {
  static const Chain c = {nuo_dft_thread_check_2d, {nuo_dft_thread_guess_c3, nullptr}};
  return decide(d, h, Fixed::DecideC3, c);
}

}  // extern "C"
