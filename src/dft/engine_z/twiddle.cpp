// Twiddle tables of the twiddle stages. Set j of a stage of radix r and q
// sets holds the factors w(j, k) = e^{sigma 2 pi i j k / (q r)}, k = 1 .. r-1,
// each as W0 = (cos t, cos t) and W1 = (-sin t, sin t) (32 bytes); sigma is
// -1 in the forward set and +1 in the backward set. Radices 6, 9, 13, 15, 25,
// 32 and 64 hold the table twice, the copy ceil256(table bytes) after the
// first, because their butterflies read some factors from each copy.
//
// Every lane is computed on its own: one angle-source call and one call of
// the trigonometric wrapper per double, no symmetry between factors or sets,
// so the table holds the wrappers' values exactly.
#include <cstring>

#include "dft/engine_z/engine.h"

using namespace nuo::dft::engz;

namespace {

double sign_flipped(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, 8);
  bits ^= uint64_t{1} << 63;
  std::memcpy(&x, &bits, 8);
  return x;
}

}  // namespace

extern "C" int64_t nuo_dft_twiddle_build_z(nuo_dft_stage_z *t) {
  const int64_t cls = t->radix_class;
  if (cls < 1 || cls > 19) return 7;
  const EngineClass *c = class_of(t);
  const int64_t r = t->radix, q = t->iteration_count;
  const int64_t bytes = nuo_dft_twiddle_region_z(r, q);
  auto *base = static_cast<double *>(nuo_dft_arena_take(t->arena_top, static_cast<uint64_t>(bytes)));
  t->twiddles = base;
  if (q <= 0) return 0;
  const void *source = c->stage_op ? static_cast<const void *>(t->tail.op.angle_source)
                                   : static_cast<const void *>(t->tail.ip.angle_source);
  const auto angle = class_of(source)->head.angle;
  const bool per_digit = c->per_digit != 0;
  const bool forward = c->backward == 0;
  // The wrappers take x in half turns: theta = sigma * 2 pi a(j) k / r.
  auto arg = [&](int64_t j, int64_t k) {
    const double a = per_digit ? angle(source, 0, j, 0) : angle(source, j, 0, 0);
    const double x = 2.0 * a * static_cast<double>(k) / static_cast<double>(r);
    return forward ? -x : x;
  };
  double *e = base;
  for (int64_t j = 0; j < q; ++j) {
    for (int64_t k = 1; k < r; ++k, e += 4) {
      e[0] = nuo_dft_trig_a_d(arg(j, k));
      e[1] = nuo_dft_trig_a_d(arg(j, k));
      e[2] = sign_flipped(nuo_dft_trig_b_d(arg(j, k)));
      e[3] = nuo_dft_trig_b_d(arg(j, k));
    }
  }
  const int64_t one = ceil256(32 * (r - 1) * q);
  if (bytes > one) std::memcpy(reinterpret_cast<char *>(base) + one, base, static_cast<size_t>(32 * (r - 1) * q));
  return 0;
}
