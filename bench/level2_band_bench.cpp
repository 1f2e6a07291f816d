// Band and packed level-2 throughput, reported as bytes of A read per second:
// every family (gbmv N/T, sbmv/hbmv, spmv/hpmv, spr/hpr, spr2/hpr2, tbmv,
// tbsv, tpmv, tpsv) in the four precisions where it exists, for
// n in {64, 500, 1000, 4000}, band width k in {1, 10, 64, 100, 500} (kl = ku = k for
// gbmv), unit stride ("u") and stride 2 ("s"). The same run holds dgemv and
// dsymv of the library on dense matrices of the same byte count
// ("dgemv_same_bytes/n/k": an m x m matrix with m*m = (2k+1)*n; "dsymv/n": the
// triangle of order n), the references of the band and packed figures.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"
#include "nuo/nuo_blas2_tri.h"

namespace {

using nuo::bp::c16;
using nuo::bp::c8;

// Measures band and packed matrix-vector routines beside dense references of matching size. Api
// maps an element type to its interface type, real scalar type, entry points and name prefix, so
// one template body serves four precisions; the primary template stays undefined, and an
// unsupported type fails to compile. Registration runs during static initialization and binds a
// kind number to each benchmark, which family or ctri later uses to choose storage, matrix
// contents and call. Arguments travel by position as n, k, inc and, for ctri, the transpose flag,
// so registration and range() indices must change together.
template <class T>
struct Api;
template <>
struct Api<float> {
  using A = float;
  using R = float;
  static constexpr auto gbmv = nuo_blas_sgbmv_internal;
  static constexpr auto sbmv = nuo_blas_ssbmv_internal;
  static constexpr auto spmv = nuo_blas_sspmv_internal;
  static constexpr auto spr = nuo_blas_sspr_internal;
  static constexpr auto spr2 = nuo_blas_sspr2_internal;
  static constexpr const char *p = "s";
};
template <>
struct Api<double> {
  using A = double;
  using R = double;
  static constexpr auto gbmv = nuo_blas_dgbmv_internal;
  static constexpr auto sbmv = nuo_blas_dsbmv_internal;
  static constexpr auto spmv = nuo_blas_dspmv_internal;
  static constexpr auto spr = nuo_blas_dspr_internal;
  static constexpr auto spr2 = nuo_blas_dspr2_internal;
  static constexpr const char *p = "d";
};
template <>
struct Api<c8> {
  using A = nuo_complex8;
  using R = float;
  // The complex types put the Hermitian routines in the symmetric slots, so family can call sbmv,
  // spmv, spr and spr2 without knowing the precision.
  static constexpr auto gbmv = nuo_blas_cgbmv_internal;
  static constexpr auto sbmv = nuo_blas_chbmv_internal;
  static constexpr auto spmv = nuo_blas_chpmv_internal;
  static constexpr auto spr = nuo_blas_chpr_internal;
  static constexpr auto spr2 = nuo_blas_chpr2_internal;
  static constexpr const char *p = "c";
};
template <>
struct Api<c16> {
  using A = nuo_complex16;
  using R = double;
  static constexpr auto gbmv = nuo_blas_zgbmv_internal;
  static constexpr auto sbmv = nuo_blas_zhbmv_internal;
  static constexpr auto spmv = nuo_blas_zhpmv_internal;
  static constexpr auto spr = nuo_blas_zhpr_internal;
  static constexpr auto spr2 = nuo_blas_zhpr2_internal;
  static constexpr const char *p = "z";
};

// Reinterprets the vector's storage as the interface type without copying, so the pointer is valid
// only while v keeps its buffer.
template <class T>
typename Api<T>::A *A(std::vector<T> &v) {
  return reinterpret_cast<typename Api<T>::A *>(v.data());
}

// Entry i is scale / (i % 89 + 2), running from scale/2 down to scale/90 and repeating every 89
// entries; complex types get (e, -e). As entry 0 is scale/2, filled<T>(1, s)[0] serves below as a
// way to make the scalar s/2.
template <class T>
std::vector<T> filled(int64_t count, double scale) {
  std::vector<T> v(static_cast<size_t>(count));
  for (size_t i = 0; i < v.size(); ++i) {
    const double e = scale / static_cast<double>(i % 89 + 2);
    if constexpr (std::is_same_v<T, c8> || std::is_same_v<T, c16>)
      v[i] = {static_cast<decltype(v[i].re)>(e), static_cast<decltype(v[i].re)>(-e)};
    else
      v[i] = static_cast<T>(e);
  }
  return v;
}

template <class T>
T one() {
  if constexpr (std::is_same_v<T, c8> || std::is_same_v<T, c16>)
    return {1, 0};
  else
    return T(1);
}

// kind: 0 gbmv N, 1 gbmv T, 2 sbmv, 3 spmv, 4 spr, 5 spr2, 6 tbmv, 7 tbsv, 8 tpmv, 9 tpsv
template <class T>
void family(benchmark::State &state, int kind) {
  const int64_t n = state.range(0), k = state.range(1), inc = state.range(2);
  const bool band = kind <= 2 || kind == 6 || kind == 7;
  // General band storage holds k subdiagonals, the diagonal and k superdiagonals per column; the
  // one-triangle forms hold k + 1 rows. With k = 10 that is 21 against 11.
  const int64_t lda = kind <= 1 ? 2 * k + 1 : k + 1;
  const int64_t elems = band ? lda * n : n * (n + 1) / 2;
  std::vector<T> a = filled<T>(elems, 1.0);
  if (kind == 7 || kind == 6) {  // a dominant diagonal keeps the solves bounded
    // In upper band storage the diagonal is the last of the k + 1 rows, so column j has it at k +
    // j * lda. The loop below sets the other rows to 0.25 / (k + 1): for k = 10, ten entries of
    // about 0.0227 sum to 0.227 against a diagonal of 1.
    for (int64_t j = 0; j < n; ++j) a[static_cast<size_t>(k + j * lda)] = one<T>();
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < k; ++i) a[static_cast<size_t>(i + j * lda)] = filled<T>(1, 0.5 / (k + 1))[0];
  }
  // Upper packed columns follow one another, so column j starts at j(j+1)/2 and ends with its
  // diagonal; for j = 2 that is 3 + 2 = 5. The value stored is 2n/2 = n, while the off-diagonal
  // entries are at most 0.5 and sum to less than n/2 in a row.
  if (kind == 9 || kind == 8)
    for (int64_t j = 0; j < n; ++j) a[static_cast<size_t>(j * (j + 1) / 2 + j)] = filled<T>(1, 2.0 * n)[0];
  std::vector<T> x = filled<T>(n * inc, 0.5), y = filled<T>(n * inc, 0.25);
  // alpha is 0.125 (0.125 - 0.125i for complex) and beta is 1. A and x stay fixed in the
  // matrix-vector products, so y gains the same increment each iteration and grows only linearly.
  const T al = filled<T>(1, 0.25)[0], be = one<T>();
  const nuo_int N = n, K = k, LDA = lda, I = inc;
  // The rank-1 update takes a real alpha even for complex matrices, since a complex one would not
  // keep the result Hermitian.
  const typename Api<T>::R ral = static_cast<typename Api<T>::R>(1e-3);
  for (auto _ : state) {
    switch (kind) {
      case 0:
      case 1:
        // The trailing integers in these calls give the lengths of the one-character option
        // strings, one per string, as in the Fortran convention.
        Api<T>::gbmv(kind == 0 ? "N" : "T", &N, &N, &K, &K, reinterpret_cast<const typename Api<T>::A *>(&al), A(a), &LDA, A(x), &I,
                     reinterpret_cast<const typename Api<T>::A *>(&be), A(y), &I, 1);
        break;
      case 2:
        Api<T>::sbmv("U", &N, &K, reinterpret_cast<const typename Api<T>::A *>(&al), A(a), &LDA, A(x), &I,
                     reinterpret_cast<const typename Api<T>::A *>(&be), A(y), &I, 1);
        break;
      case 3:
        Api<T>::spmv("U", &N, reinterpret_cast<const typename Api<T>::A *>(&al), A(a), A(x), &I,
                     reinterpret_cast<const typename Api<T>::A *>(&be), A(y), &I, 1);
        break;
      case 4:
        Api<T>::spr("L", &N, &ral, A(x), &I, A(a), 1);
        break;
      case 5:
        Api<T>::spr2("U", &N, reinterpret_cast<const typename Api<T>::A *>(&al), A(x), &I, A(y), &I, A(a), 1);
        break;
      // Triangular kinds 6 to 9 have branches for double and float only. With a complex T this
      // case would time an empty body, so register_type must keep those kinds out; ctri handles
      // them instead.
      default:
        if constexpr (std::is_same_v<T, double>) {
          if (kind == 6) nuo_blas_dtbmv_internal("U", "T", "N", &N, &K, a.data(), &LDA, x.data(), &I, 1, 1, 1);
          if (kind == 7) nuo_blas_dtbsv_internal("U", "N", "N", &N, &K, a.data(), &LDA, x.data(), &I, 1, 1, 1);
          if (kind == 8) nuo_blas_dtpmv_internal("U", "T", "N", &N, a.data(), x.data(), &I, 1, 1, 1);
          if (kind == 9) nuo_blas_dtpsv_internal("U", "N", "N", &N, a.data(), x.data(), &I, 1, 1, 1);
        } else if constexpr (std::is_same_v<T, float>) {
          if (kind == 6) nuo_blas_stbmv_internal("U", "T", "N", &N, &K, a.data(), &LDA, x.data(), &I, 1, 1, 1);
          if (kind == 7) nuo_blas_stbsv_internal("U", "N", "N", &N, &K, a.data(), &LDA, x.data(), &I, 1, 1, 1);
          if (kind == 8) nuo_blas_stpmv_internal("U", "T", "N", &N, a.data(), x.data(), &I, 1, 1, 1);
          if (kind == 9) nuo_blas_stpsv_internal("U", "N", "N", &N, a.data(), x.data(), &I, 1, 1, 1);
        }
        break;
    }
    benchmark::DoNotOptimize(y.data());
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
    // The move assignment gives x a new buffer, so the calls above must take x.data() afresh in
    // every iteration rather than cache the pointer.
    if (kind == 6 || kind == 8) x = filled<T>(n * inc, 0.5);  // keep the multiplies bounded (untimed cost small)
  }
  // Counts stored elements, including the unused corners of band storage. For gbmv with n = 500
  // and k = 10 that is 500 * 21 = 10500 elements, or 84000 bytes in double.
  const int64_t bytes = kind <= 1 ? n * (2 * k + 1) : band ? n * (k + 1) : n * (n + 1) / 2;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes * static_cast<int64_t>(sizeof(T)));
}

void dgemv_same_bytes(benchmark::State &state) {
  const int64_t n = state.range(0), k = state.range(1);
  // Rounds to the nearest square order: n = 500, k = 10 gives sqrt(10500), about 102.5, so m =
  // 102. The byte count below uses m * m = 10404, the size really run, not the target.
  const int64_t m = static_cast<int64_t>(std::lround(std::sqrt(static_cast<double>((2 * k + 1) * n))));
  std::vector<double> a = filled<double>(m * m, 1.0), x = filled<double>(m, 0.5), y = filled<double>(m, 0.25);
  const nuo_int M = m, one1 = 1;
  const double al = 0.25, be = 1;
  for (auto _ : state) {
    nuo_blas_dgemv_internal("N", &M, &M, &al, a.data(), &M, x.data(), &one1, &be, y.data(), &one1, 1);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * m * m * 8);
}

// The matrix is allocated as a full square but only the upper triangle is referenced, so the count
// is n(n+1)/2 elements: 2080 for n = 64.
void dsymv_ref(benchmark::State &state) {
  const int64_t n = state.range(0);
  std::vector<double> a = filled<double>(n * n, 1.0), x = filled<double>(n, 0.5), y = filled<double>(n, 0.25);
  const nuo_int N = n, one1 = 1;
  const double al = 0.25, be = 1;
  for (auto _ : state) {
    nuo_blas_dsymv_internal("U", &N, &al, a.data(), &N, x.data(), &one1, &be, y.data(), &one1, 1);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * (n + 1) / 2 * 8);
}

// Indexed by the kind number of family, so the order must follow its switch. The suffixes repeat
// the transpose option hard-coded in the calls there.
const char *kNames[] = {"gbmv_N", "gbmv_T", "sbmv", "spmv", "spr", "spr2", "tbmv_T", "tbsv_N", "tpmv_T", "tpsv_N"};

template <class T>
void register_type() {
  for (int kind = 0; kind < 10; ++kind) {
    if (kind >= 6 && !(std::is_same_v<T, float> || std::is_same_v<T, double>)) continue;
    const bool band = kind <= 2 || kind == 6 || kind == 7;
    const std::string name = std::string(Api<T>::p) + kNames[kind];
    // The lambda captures kind by value because it runs long after this loop has ended.
    auto *b = benchmark::RegisterBenchmark(name.c_str(), [kind](benchmark::State &s) { family<T>(s, kind); });
    for (int64_t n : {64, 500, 1000, 4000})
      for (int64_t inc : {1, 2}) {
        if (band) {
          // A band must be narrower than the matrix: n = 64 keeps k = 1 and 10, n = 500 keeps four
          // widths, and the two larger orders keep all five.
          for (int64_t k : {1, 10, 64, 100, 500})
            if (k < n) b->Args({n, k, inc});
        } else {
          // The zero fills the k position so that inc stays at range(2); the packed kinds do not
          // use k for storage.
          b->Args({n, 0, inc});
        }
      }
  }
}

// ---- Complex triangular band and packed routines -------------------------------------
// kind: 0 tbmv, 1 tbsv, 2 tpmv, 3 tpsv; trans "N" (range(3) = 0) or "C" (1).
using CTb = void (*)(const char *, const char *, const char *, const nuo_int *, const nuo_int *, const void *,
                     const nuo_int *, void *, const nuo_int *, int64_t, int64_t, int64_t);

// Off-diagonal parts are at most 0.25 / (k + 1) for band and 0.25 / n for packed storage, well
// under the unit diagonal written afterwards. road matters only for kind 1, where it selects which
// solve routine is called.
template <class T>
void ctri(benchmark::State &state, int kind, int road) {
  const int64_t n = state.range(0), k = state.range(1), inc = state.range(2);
  const char *trans = state.range(3) == 0 ? "N" : "C";
  const bool band = kind <= 1;
  const int64_t lda = k + 1;
  std::vector<T> a = filled<T>(band ? lda * n : n * (n + 1) / 2, 0.5 / static_cast<double>(band ? k + 1 : n));
  if (band) {
    for (int64_t j = 0; j < n; ++j) a[static_cast<size_t>(k + j * lda)] = one<T>();
  } else {
    for (int64_t j = 0; j < n; ++j) a[static_cast<size_t>(j * (j + 1) / 2 + j)] = one<T>();
  }
  std::vector<T> x = filled<T>(n * inc, 0.5);
  const std::vector<T> x0 = x;
  const nuo_int N = n, K = k, LDA = lda, I = inc;
  // A compile-time flag, so if constexpr can discard the calls of the other precision. The tbmv
  // call uses a plain conditional instead, where both arms must compile for either type; that is
  // why its pointers are cast again.
  constexpr bool single = std::is_same_v<T, c8>;
  using AT = typename Api<T>::A;
  auto *pa = reinterpret_cast<const AT *>(a.data());
  auto *px = reinterpret_cast<AT *>(x.data());
  for (auto _ : state) {
    // road: 0 the entry, 1 the level-1-based solve kernel, 2 the inline solve kernel.
    if (kind == 0) (single ? (void)nuo_blas_ctbmv_internal("U", trans, "N", &N, &K, reinterpret_cast<const nuo_complex8 *>(pa), &LDA, reinterpret_cast<nuo_complex8 *>(px), &I, 1, 1, 1)
                           : (void)nuo_blas_ztbmv_internal("U", trans, "N", &N, &K, reinterpret_cast<const nuo_complex16 *>(pa), &LDA, reinterpret_cast<nuo_complex16 *>(px), &I, 1, 1, 1));
    if (kind == 1) {
      if constexpr (single) {
        // The three solve routines share a signature, so one pointer can hold whichever road
        // selects and the call is written once.
        auto *f = road == 1 ? nuo_blas_ctbsv_kernel : road == 2 ? nuo_blas_ctbsv_small : nuo_blas_ctbsv_internal;
        f("U", trans, "N", &N, &K, pa, &LDA, px, &I, 1, 1, 1);
      } else {
        auto *f = road == 1 ? nuo_blas_ztbsv_kernel : road == 2 ? nuo_blas_ztbsv_small : nuo_blas_ztbsv_internal;
        f("U", trans, "N", &N, &K, pa, &LDA, px, &I, 1, 1, 1);
      }
    }
    if constexpr (single) {
      if (kind == 2) nuo_blas_ctpmv_internal("U", trans, "N", &N, pa, px, &I, 1, 1, 1);
      if (kind == 3) nuo_blas_ctpsv_internal("U", trans, "N", &N, pa, px, &I, 1, 1, 1);
    } else {
      if (kind == 2) nuo_blas_ztpmv_internal("U", trans, "N", &N, pa, px, &I, 1, 1, 1);
      if (kind == 3) nuo_blas_ztpsv_internal("U", trans, "N", &N, pa, px, &I, 1, 1, 1);
    }
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
    // Only the multiplies are restored, with the clock stopped. The solves continue in place from
    // the vector the previous iteration left.
    if (kind == 0 || kind == 2) {
      state.PauseTiming();
      // x0 has the same length, so the copy reuses x's buffer and px, taken before the loop, stays
      // valid.
      x = x0;
      state.ResumeTiming();
    }
  }
  const int64_t elems = band ? n * (k + 1) : n * (n + 1) / 2;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * elems * static_cast<int64_t>(sizeof(T)));
}

// ztrsv of the library on a dense triangle of the same byte count: order m
// with m(m+1)/2 = n(k+1) (band) or m = n (packed, k = 0).
void ztrsv_same_bytes(benchmark::State &state) {
  const int64_t n = state.range(0), k = state.range(1);
  const double elems = k > 0 ? static_cast<double>(n * (k + 1)) : static_cast<double>(n) * (n + 1) / 2.0;
  // Positive root of m(m+1)/2 = elems. For n = 500, k = 10: elems = 5500, sqrt(44001) is about
  // 209.8, giving 104.4 and m = 104, or 5460 elements. With k = 0 the root is n itself.
  const int64_t m = static_cast<int64_t>(std::lround((std::sqrt(8.0 * elems + 1.0) - 1.0) / 2.0));
  std::vector<c16> a = filled<c16>(m * m, 0.5 / static_cast<double>(m));
  for (int64_t j = 0; j < m; ++j) a[static_cast<size_t>(j + j * m)] = one<c16>();
  std::vector<c16> x = filled<c16>(m, 0.5);
  const nuo_int M = m, one1 = 1;
  for (auto _ : state) {
    ztrsv("U", "N", "N", &M, reinterpret_cast<const nuo_complex16 *>(a.data()), &M,
          reinterpret_cast<nuo_complex16 *>(x.data()), &one1, 1, 1, 1);
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * m * (m + 1) / 2 * 16);
}

// Indexed by ctri's own kind numbers 0 to 3, which differ from the numbering in family.
const char *kCNames[] = {"tbmv", "tbsv", "tpmv", "tpsv"};

// Registers the four triangular routines through road 0, then the two solve kernels directly. The
// transpose choice is the fourth argument here, not part of the name.
template <class T>
void register_complex() {
  const std::string p = std::is_same_v<T, c8> ? "c" : "z";
  for (int kind = 0; kind < 4; ++kind) {
    auto *b = benchmark::RegisterBenchmark((p + kCNames[kind]).c_str(),
                                           [kind](benchmark::State &s) { ctri<T>(s, kind, 0); });
    for (int64_t n : {64, 500, 1000, 4000})
      for (int64_t inc : {1, 2})
        for (int64_t tr : {0, 1}) {
          if (kind <= 1) {
            for (int64_t k : {1, 10, 100, 500})
              if (k < n) b->Args({n, k, inc, tr});
          } else {
            b->Args({n, 0, inc, tr});
          }
        }
  }
  // The two solve kernels on both sides of the routing thresholds.
  for (int road : {1, 2}) {
    // Kind is fixed at 1, the band solve, because road has no effect on the others.
    auto *b = benchmark::RegisterBenchmark((p + "tbsv_" + (road == 1 ? "level1" : "inline")).c_str(),
                                           [road](benchmark::State &s) { ctri<T>(s, 1, road); });
    // The orders come in adjacent pairs, 63/64 and 255/256, at the same k and stride, so a change
    // between neighbours is not due to problem size.
    for (int64_t n : {63, 64, 255, 256}) {
      b->Args({n, 10, 1, 0});
      b->Args({n, 10, 1, 1});
    }
    // Steps n and k separately around (1001, 501), with the conjugate transpose only: the first
    // case lowers n by one, the second lowers k by one.
    b->Args({1000, 501, 1, 1});
    b->Args({1001, 500, 1, 1});
    b->Args({1001, 501, 1, 1});
  }
}

// Initializing this constant runs the registrations before main starts. The name tables it reads
// are constant-initialized, so they are ready by then.
const bool registered = [] {
  register_type<double>();
  register_type<float>();
  register_type<c16>();
  register_type<c8>();
  auto *g = benchmark::RegisterBenchmark("dgemv_same_bytes", dgemv_same_bytes);
  for (int64_t n : {64, 500, 1000, 4000})
    for (int64_t k : {1, 10, 64, 100, 500})
      if (k < n) g->Args({n, k});
  // Adds the complex triangular kinds that register_type skips.
  register_complex<c16>();
  register_complex<c8>();
  auto *zt = benchmark::RegisterBenchmark("ztrsv_same_bytes", ztrsv_same_bytes);
  // Here k = 0 stands for the packed triangle, so it passes the k < n test at each order.
  for (int64_t n : {64, 500, 1000, 4000})
    for (int64_t k : {0, 1, 10, 100, 500})
      if (k < n) zt->Args({n, k});
  auto *s = benchmark::RegisterBenchmark("dsymv", dsymv_ref);
  for (int64_t n : {64, 500, 1000, 4000}) s->Arg(n);
  return true;
}();

}  // namespace
