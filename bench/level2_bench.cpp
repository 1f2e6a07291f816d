// Level-2 throughput: dgemv (N and T), dsymv and dger for n = 100 ... 8000,
// and the complex zgemv (N, T, C), cgemv (N, T), zhemv and chemv (U, L) and zher2 (U) on in-cache
// sizes, reported as bytes of matrix streamed per second. "hot" repeats the call on one
// matrix (in cache while it fits); "cold" rotates over enough matrices that
// every call streams its matrix from memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "blas/level2/level2.h"

namespace {

// Times dense matrix-vector products and rank updates, with the matrix either reused or rotated.
// For the real routines, run builds a Data object outside the timed loop and passes each call a
// rising counter, which mat turns into one of the stored copies. The complex routines go through
// crun and CData, which hold a single matrix. Each wrapper tells its runner what fraction of n * n
// elements to count, so that figure must agree with the triangle or the read-and-write pattern of
// the routine called.
constexpr int64_t kColdBytes = 256ll << 20;  // matrices rotated through by the cold runs

// The copies lie back to back in one vector, their number rounded up to cover kColdBytes. For n =
// 1000 a matrix takes 8,000,000 bytes, so 268435456 bytes need 34 copies. At n = 8000 one matrix
// already exceeds the target, so cold and hot both use a single copy.
struct Data {
  int64_t n, copies;
  std::vector<double> a, x, y;
  Data(int64_t n_, bool cold) : n(n_) {
    const int64_t bytes = n * n * 8;
    copies = cold ? (kColdBytes + bytes - 1) / bytes : 1;
    a.assign(static_cast<size_t>(n * n * copies), 0.0);
    for (size_t k = 0; k < a.size(); ++k) a[k] = 1.0 / static_cast<double>(k % 97 + 1);
    x.assign(static_cast<size_t>(n), 0.5);
    y.assign(static_cast<size_t>(n), 0.25);
  }
  // Wraps the iteration counter, so a caller may pass any non-negative k; with one copy it yields
  // the same matrix each time.
  const double *mat(int64_t k) const { return a.data() + (k % copies) * n * n; }
  double *mat(int64_t k) { return a.data() + (k % copies) * n * n; }
};

// matrix_fraction scales n * n * 8 bytes: 0.5 for one triangle read, 2.0 for a full matrix read
// and written. At n = 100 the triangle counts as 40000 bytes, which leaves out the extra half
// diagonal.
template <class Call>
void run(benchmark::State &state, bool cold, double matrix_fraction, Call call) {
  const int64_t n = state.range(0);
  Data d(n, cold);
  int64_t k = 0;
  for (auto _ : state) {
    call(d, k++);
    benchmark::DoNotOptimize(d.y.data());
    benchmark::ClobberMemory();
  }
  const double bytes = matrix_fraction * static_cast<double>(n) * static_cast<double>(n) * 8.0;
  state.SetBytesProcessed(static_cast<int64_t>(bytes * static_cast<double>(state.iterations())));
}

void gemv(benchmark::State &state, const char *trans, bool cold) {
  run(state, cold, 1.0, [trans](Data &d, int64_t k) {
    const nuo_int n = d.n, one = 1;
    // beta = 0.5 halves the old y on every call, so y stays bounded however many iterations run;
    // with one fixed matrix it tends to twice the product.
    const double al = 1.0, be = 0.5;
    nuo_blas_dgemv_internal(trans, &n, &n, &al, d.mat(k), &n, d.x.data(), &one, &be, d.y.data(), &one, 1);
  });
}
void symv(benchmark::State &state, bool cold) {
  // One triangle is read: half the matrix.
  run(state, cold, 0.5, [](Data &d, int64_t k) {
    const nuo_int n = d.n, one = 1;
    const double al = 1.0, be = 0.5;
    nuo_blas_dsymv_internal("U", &n, &al, d.mat(k), &n, d.x.data(), &one, &be, d.y.data(), &one, 1);
  });
}
void ger(benchmark::State &state, bool cold) {
  // Read and written: the matrix streams twice.
  run(state, cold, 2.0, [](Data &d, int64_t k) {
    const nuo_int n = d.n, one = 1;
    // Each update is 1e-300 * 0.5 * 0.25, far too small to change entries of at least 1/97, so the
    // matrix keeps its values. alpha is still nonzero, which avoids the early return BLAS routines
    // commonly make for zero.
    const double al = 1e-300;
    nuo_blas_dger_internal(&n, &n, &al, d.x.data(), &one, d.y.data(), &one, d.mat(k), &n);
  });
}

void sizes(benchmark::internal::Benchmark *b) {
  for (int64_t n : {100, 200, 500, 1000, 2000, 4000, 8000}) b->Arg(n);
}

BENCHMARK_CAPTURE(gemv, N_hot, "N", false)->Apply(sizes);
BENCHMARK_CAPTURE(gemv, N_cold, "N", true)->Apply(sizes);
BENCHMARK_CAPTURE(gemv, T_hot, "T", false)->Apply(sizes);
BENCHMARK_CAPTURE(gemv, T_cold, "T", true)->Apply(sizes);
BENCHMARK_CAPTURE(symv, U_hot, false)->Apply(sizes);
BENCHMARK_CAPTURE(symv, U_cold, true)->Apply(sizes);
BENCHMARK_CAPTURE(ger, hot, false)->Apply(sizes);
BENCHMARK_CAPTURE(ger, cold, true)->Apply(sizes);

// ---- Complex, hot only (n = 64 and 256) -------------------------------------------
template <class C>
struct CData {
  int64_t n;
  std::vector<C> a, x, y;
  explicit CData(int64_t n_) : n(n_) {
    a.resize(static_cast<size_t>(n * n));
    // The float arithmetic lets the same braces initialize both precisions: float widens to
    // double, while double to float would be a narrowing error.
    for (size_t k = 0; k < a.size(); ++k)
      a[k] = C{1.0f / static_cast<float>(k % 97 + 1), 0.5f / static_cast<float>(k % 89 + 1)};
    x.assign(static_cast<size_t>(n), C{0.5f, -0.25f});
    y.assign(static_cast<size_t>(n), C{0.25f, 0.125f});
  }
};

// C appears only inside the callable's parameter and cannot be deduced, so callers name it
// explicitly. sizeof(C) gives the element size, making one 64 by 64 double-complex matrix 65536
// bytes.
template <class C, class Call>
void crun(benchmark::State &state, double matrix_fraction, Call call) {
  const int64_t n = state.range(0);
  CData<C> d(n);
  for (auto _ : state) {
    call(d);
    benchmark::DoNotOptimize(d.y.data());
    benchmark::ClobberMemory();
  }
  const double bytes = matrix_fraction * static_cast<double>(n) * static_cast<double>(n) * sizeof(C);
  state.SetBytesProcessed(static_cast<int64_t>(bytes * static_cast<double>(state.iterations())));
}

void zgemv(benchmark::State &state, const char *trans) {
  crun<nuo_complex16>(state, 1.0, [trans](CData<nuo_complex16> &d) {
    const nuo_int n = d.n, one = 1;
    const nuo_complex16 al{1.0, 0.5}, be{0.5, 0.0};
    nuo_blas_zgemv_internal(trans, &n, &n, &al, d.a.data(), &n, d.x.data(), &one, &be, d.y.data(), &one, 1);
  });
}
void cgemv(benchmark::State &state, const char *trans) {
  crun<nuo_complex8>(state, 1.0, [trans](CData<nuo_complex8> &d) {
    const nuo_int n = d.n, one = 1;
    const nuo_complex8 al{1.0f, 0.5f}, be{0.5f, 0.0f};
    nuo_blas_cgemv_internal(trans, &n, &n, &al, d.a.data(), &n, d.x.data(), &one, &be, d.y.data(), &one, 1);
  });
}
// Half the matrix is counted for either uplo. The stored diagonal has nonzero imaginary parts,
// which a Hermitian product by definition treats as zero.
void zhemv(benchmark::State &state, const char *uplo) {
  crun<nuo_complex16>(state, 0.5, [uplo](CData<nuo_complex16> &d) {
    const nuo_int n = d.n, one = 1;
    const nuo_complex16 al{1.0, 0.5}, be{0.5, 0.0};
    nuo_blas_zhemv_internal(uplo, &n, &al, d.a.data(), &n, d.x.data(), &one, &be, d.y.data(), &one, 1);
  });
}

void chemv(benchmark::State &state, const char *uplo) {
  crun<nuo_complex8>(state, 0.5, [uplo](CData<nuo_complex8> &d) {
    const nuo_int n = d.n, one = 1;
    const nuo_complex8 al{1.0f, 0.5f}, be{0.5f, 0.0f};
    nuo_blas_chemv_internal(uplo, &n, &al, d.a.data(), &n, d.x.data(), &one, &be, d.y.data(), &one, 1);
  });
}

void zher2(benchmark::State &state, const char *uplo) {
  // Read and written: the triangle streams twice.
  crun<nuo_complex16>(state, 1.0, [uplo](CData<nuo_complex16> &d) {
    const nuo_int n = d.n, one = 1;
    // As in ger, the update vanishes in rounding and leaves the off-diagonal entries unchanged
    // across iterations.
    const nuo_complex16 al{1e-300, 0.0};
    nuo_blas_zher2_internal(uplo, &n, &al, d.x.data(), &one, d.y.data(), &one, d.a.data(), &n, 1);
  });
}

void csizes(benchmark::internal::Benchmark *b) {
  for (int64_t n : {64, 256}) b->Arg(n);
  // Sets a minimum measuring time of 0.05 seconds per case.
  b->MinTime(0.05);
}

BENCHMARK_CAPTURE(zgemv, N_hot, "N")->Apply(csizes);
BENCHMARK_CAPTURE(zgemv, T_hot, "T")->Apply(csizes);
BENCHMARK_CAPTURE(zgemv, C_hot, "C")->Apply(csizes);
BENCHMARK_CAPTURE(cgemv, N_hot, "N")->Apply(csizes);
BENCHMARK_CAPTURE(cgemv, T_hot, "T")->Apply(csizes);
BENCHMARK_CAPTURE(zhemv, U_hot, "U")->Apply(csizes);
BENCHMARK_CAPTURE(zhemv, L_hot, "L")->Apply(csizes);
BENCHMARK_CAPTURE(chemv, U_hot, "U")->Apply(csizes);
BENCHMARK_CAPTURE(chemv, L_hot, "L")->Apply(csizes);
BENCHMARK_CAPTURE(zher2, U_hot, "U")->Apply(csizes);

}  // namespace
