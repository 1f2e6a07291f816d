// Complex-to-real pass of a real transform's half spectrum: every line along
// dimension 0 (n0/2 + 1 complex values in the working layout) becomes n0
// reals of the output. Together with the complex passes along dimensions 1
// and up it completes a backward real transform of any rank.
#include <cstdint>

#include "dft/memory/memory.h"
#include "dft/passes/passes.h"
#include "dft/passes/walk.h"

using namespace nuo::dft::passes;

extern "C" {

int32_t nuo_dft_lines_c2r_d(const void *in, void *out, const int64_t *is, const int64_t *os, nuo_dft_vector_fn fn,
                            nuo_dft_descriptor *d, void *user) {
  const int64_t n = d->length, G = n / 2 + 1;
  const double *src = static_cast<const double *>(in);
  double *dst = static_cast<double *>(out);
  // A backward kernel under the layout override reads format 56 order: the
  // line goes through the buffer, with R(n/2) moved to place 1.
  const bool to56 = d->small_kernel_flag == 1;
  if (*is == 1 && *os == 1 && !to56) return fn(const_cast<double *>(src), dst, d, user);
  // Strided line: through a buffer of G complex values (enough for n reals).
  auto *buf = static_cast<double *>(nuo_dft_workspace_alloc(static_cast<uint64_t>(2 * G * 8), 4096, nullptr));
  if (buf == nullptr) return 1;
  for (int64_t k = 0; k < G; ++k) {
    buf[2 * k] = src[2 * k * *is];
    buf[2 * k + 1] = src[2 * k * *is + 1];
  }
  if (to56) buf[1] = buf[n];
  const int32_t st = fn(buf, buf, d, user);
  if (st == 0)
    for (int64_t j = 0; j < n; ++j) dst[j * *os] = buf[j];
  nuo_dft_workspace_free(buf);
  return st;
}

int32_t nuo_dft_dim_pass_c2r_d(void *in, void *out, const int64_t *p, nuo_dft_descriptor *d, nuo_dft_vector_fn fn,
                               void *user) {
  const Chain c = read_chain(d);
  const int64_t G = c.n[0] / 2 + 1;
  int64_t w[kMaxRank];
  working_strides(c, d, G, w);
  // Walk every position of dimensions 1 .. r-1, the outermost limited to p.
  int64_t last[kMaxRank];
  bool walked[kMaxRank];
  int64_t lines = 1;
  for (int k = 0; k < c.r; ++k) {
    walked[k] = k >= 1;
    const int64_t range = (k == c.r - 1 && k >= 1) ? *p : c.n[k];
    last[k] = range - 1;
    if (k >= 1) lines *= range;
  }
  const char *src = static_cast<const char *>(in);
  char *dst = static_cast<char *>(out);
  return odometer(c.r, walked, last, w, c.os, lines, 1, [&](int64_t a, int64_t b) -> int32_t {
    return nuo_dft_lines_c2r_d(src + 16 * a, dst + 8 * b, &w[0], &c.os[0], fn, d, user);
  });
}

}  // extern "C"
