// The four general multiply drivers, written once over the element type.
//
// A driver takes one of four ways by sizes and scalars:
//   1. m, n <= 10, 1 <= k <= 10 and beta exactly one (complex: also m, n >= 3):
//      the fully unrolled tiny multiply, before any frame is prepared;
//   2. otherwise C := beta*C once (unless beta is one), and nothing more when
//      alpha is zero;
//   3. problems below the register blocking (m < mr, n < nr or k < ku): the
//      small unpacked multiply;
//   4. everything else: the blocked inner driver on a prepared frame.
// Beta is applied once: every routine called after the scaling pass receives
// beta equal to one.
#include <algorithm>
#include <type_traits>

#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/small_gemm/small_gemm.h"

namespace {

// Routes a general multiply to the cheapest routine that fits its sizes and scalars. A traits
// template binds each element type to its precision's routines and scalar tests, and one driver
// template uses it to try the tiny multiply, scale C, leave early on a zero alpha, and then pick
// the small or the blocked path. The frame lives on the driver's stack and must be cleared,
// initialised and blocked in that order before the loop scheme is chosen. The four C entry points
// at the end only instantiate the template.
template <class T>
struct Gemm;

// The scalar tests are exact comparisons: negative zero counts as zero, while a NaN is neither
// zero nor one and so takes the general path.
#define NUO_GEMM_REAL_OPS(p, T)                                                              \
  template <>                                                                                \
  struct Gemm<T> {                                                                           \
    static constexpr bool complex = false;                                                   \
    static constexpr auto tiny = nuo_blas_##p##gemm_tiny;                                    \
    static constexpr auto init = nuo_blas_##p##gemm_frame_init;                              \
    static constexpr auto scale = nuo_blas_##p##gemm_scale_c;                                \
    static constexpr auto small = nuo_blas_##p##gemm_small;                                  \
    static constexpr auto inner = nuo_blas_##p##gemm_inner;                                  \
    static T one() { return T(1); }                                                          \
    static bool is_one(const T &x) { return x == T(1); }                                     \
    static bool is_zero(const T &x) { return x == T(0); }                                    \
  };
// Both parts must match, so 1 + 1i is not one and 0 + 1i is not zero.
#define NUO_GEMM_COMPLEX_OPS(p, T, R)                                                        \
  template <>                                                                                \
  struct Gemm<T> {                                                                           \
    static constexpr bool complex = true;                                                    \
    static constexpr auto tiny = nuo_blas_##p##gemm_tiny;                                    \
    static constexpr auto init = nuo_blas_##p##gemm_frame_init;                              \
    static constexpr auto scale = nuo_blas_##p##gemm_scale_c;                                \
    static constexpr auto small = nuo_blas_##p##gemm_small;                                  \
    static constexpr auto inner = nuo_blas_##p##gemm_inner;                                  \
    static T one() { return T{R(1), R(0)}; }                                                 \
    static bool is_one(const T &x) { return x.real == R(1) && x.imag == R(0); }              \
    static bool is_zero(const T &x) { return x.real == R(0) && x.imag == R(0); }             \
  };
// The operations for a type must be specialised before the driver is instantiated with it; the
// primary template has no definition, so another type fails to compile.
NUO_GEMM_REAL_OPS(s, float)
NUO_GEMM_REAL_OPS(d, double)
NUO_GEMM_COMPLEX_OPS(c, nuo_complex8, float)
NUO_GEMM_COMPLEX_OPS(z, nuo_complex16, double)
#undef NUO_GEMM_REAL_OPS
#undef NUO_GEMM_COMPLEX_OPS

template <class T>
inline void driver(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
                   const nuo_int *k, const T *alpha, const T *a, const nuo_int *lda, const T *b,
                   const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc) {
  using G = Gemm<T>;
  // A copy, because beta becomes one after the scaling pass and the caller's value must stay as it
  // was.
  T local_beta = *beta;
  const nuo_int mm = *m, nn = *n, kk = *k;
  // An empty C needs no work. k is not tested here, since k = 0 must still scale C by beta.
  if (mm <= 0 || nn <= 0) return;

  // The smallest products: no frame, no scaling pass, no scratch.
  if (mm <= 10 && nn <= 10 && kk >= 1 && kk <= 10 && G::is_one(local_beta) &&
      (!G::complex || (mm >= 3 && nn >= 3))) {
    // A 10x10 product with k = 10 and beta one ends here; with k = 11, or beta 0.5, it goes on.
    // Alpha is passed on untested, even when it is zero.
    G::tiny(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
    return;
  }

  nuo_gemm_frame frame;
  // The init does not set mb, nb and kb. Without this clear the blocking rule could take stack
  // leftovers for block sizes already chosen.
  nuo_gemm_frame_clear(&frame);
  G::init(&frame);

  // Has to come before the returns below: with alpha zero this pass is the whole result, and the
  // small and blocked paths are told that beta is one.
  if (!G::is_one(local_beta)) {
    G::scale(m, n, &local_beta, c, ldc);
    local_beta = G::one();
  }
  // A and B have not been read at this point, so with alpha zero their contents cannot reach C.
  if (G::is_zero(*alpha)) return;

  // One short dimension is enough: a double multiply with m = k = 1000 and n = 7 goes to the small
  // routine, because nr is 8. k = 0 also lands here, being below the depth unit.
  if (mm < frame.mr || nn < frame.nr || kk < frame.ku) {
    G::small(transa, transb, m, n, k, alpha, a, lda, b, ldb, &local_beta, c, ldc);
    return;
  }

  // Fills the zero block sizes; the single-precision scheme choice below reads kb and nb.
  frame.set_blocking(m, n, k, &frame);
  int32_t scheme;
  // Has to be a compile-time choice: the single-precision function takes float pointers, so that
  // call would not compile for the other types.
  if constexpr (std::is_same_v<T, float>)
    scheme = nuo_blas_sgemm_pack_mode(transa, transb, m, n, k, alpha, a, lda, b, ldb,
                                      &local_beta, c, ldc, &frame);
  else
    scheme = nuo_gemm_default_scheme(transa, transb, m, n, k, alpha, a, lda, b, ldb,
                                     &local_beta, c, ldc, &frame);
  G::inner(transa, transb, m, n, k, alpha, a, lda, b, ldb, &local_beta, c, ldc, scheme, &frame);
}

}  // namespace

// Judges the size of one packed B block after clipping to the problem, so a small n can lower it
// below the full block.
extern "C" int32_t nuo_blas_sgemm_pack_mode(const char *, const char *, const nuo_int *,
                                            const nuo_int *n, const nuo_int *k, const float *,
                                            const float *, const nuo_int *, const float *,
                                            const nuo_int *, const float *, float *,
                                            const nuo_int *, const nuo_gemm_frame *frame) {
  // Clamped at zero before the cast, as a negative size would turn into a huge unsigned one.
  const uint64_t depth = static_cast<uint64_t>(std::max<int64_t>(std::min<int64_t>(*k, frame->kb), 0));
  const uint64_t cols = static_cast<uint64_t>(std::max<int64_t>(std::min<int64_t>(*n, frame->nb), 0));
  // Four bytes per float. With k = 600, kb is 256: n = 512 gives exactly 524288 bytes and scheme
  // 4, while n = 513 gives 525312 and scheme 2.
  const uint64_t bytes = 4u * depth * cols;
  return bytes > 524288u ? 2 : 4;
}

// The size pointers are dereferenced and the letters passed on as they come, so callers must
// supply valid arguments.
#define NUO_GEMM_DRIVER_DEF(name, T)                                                          \
  extern "C" void name(const char *transa, const char *transb, const nuo_int *m,              \
                       const nuo_int *n, const nuo_int *k, const T *alpha, const T *a,        \
                       const nuo_int *lda, const T *b, const nuo_int *ldb, const T *beta,     \
                       T *c, const nuo_int *ldc) {                                            \
    driver<T>(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                  \
  }
NUO_GEMM_DRIVER_DEF(nuo_blas_sgemm_internal, float)
NUO_GEMM_DRIVER_DEF(nuo_blas_dgemm_internal, double)
NUO_GEMM_DRIVER_DEF(nuo_blas_cgemm_internal, nuo_complex8)
NUO_GEMM_DRIVER_DEF(nuo_blas_zgemm_internal, nuo_complex16)
