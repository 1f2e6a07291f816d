// Small square and cube transforms through the public interface: complex
// n x n and n x n x n, real n x n and n x n x n (half spectrum as complex
// values), sides 2 to 16 and 32, one transform or a large batch (10^4,
// fewer where 10^4 transforms would pass 64 MiB per buffer), 1 and 4
// threads, in and out of place, double and single.
//
// Each iteration runs a forward and a backward transform of the same shape
// committed twice and interleaved: through the default list, where the small
// methods stand first, and through the same list without them (the
// multi-dimensional methods and commit roads behind them: whole-transform
// routines, batch tables, primitives). `road_over_small` is the ratio of the
// summed times (above 1: the small methods are faster); `small_per_s` and
// `road_per_s` are transforms per second (a forward and a backward count as
// two). No scale is applied (the small methods take unit scales only), so the
// data are refilled, untimed, every 8 iterations before they overflow.
// `copy_per_s` is the floor of memory traffic, measured before the timed
// loop: transforms per second if a forward and a backward only moved their
// bytes (out of place each output element written from an input element, in
// place each element read and written back), best of 8 passes. Beyond the
// caches a transform cannot run faster than that.
// Pin to one core (taskset -c 3); for the 4-thread cases pin to 4 cores and
// run with OMP_WAIT_POLICY=passive: with actively waiting idle team threads
// of the interleaved other road on the same cores, a region of tiny
// transforms waits for preempted threads and loses tenfold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "nuo/nuo.h"

namespace {

enum Kind { kSquare, kCube, kRealSquare, kRealCube };

bool is_real(int kind) { return kind >= kRealSquare; }
int rank_of(int kind) { return kind == kSquare || kind == kRealSquare ? 2 : 3; }

// The default lists without their first two records (the small methods).
nuo_dft_method_list *road_list(bool single, bool real) {
  if (real) return single ? &nuo_dft_methods_s_r_nd[2] : &nuo_dft_methods_d_r_nd[2];
  return single ? &nuo_dft_methods_s_c_nd[2] : &nuo_dft_methods_d_c_nd[2];
}

bool small_owner(const nuo_dft_descriptor *d) {
  const nuo_dft_method_record *o = d->owner_method;
  return o == &nuo_dft_sq2d_method_d || o == &nuo_dft_sq2d_method_s || o == &nuo_dft_cube3d_method_d ||
         o == &nuo_dft_cube3d_method_s || o == &nuo_dft_rsq2d_method_d || o == &nuo_dft_rsq2d_method_s ||
         o == &nuo_dft_rcube3d_method_d || o == &nuo_dft_rcube3d_method_s;
}

struct Shape {
  int kind;
  int64_t n, count, threads;
  bool in_place;
  int64_t volume, half;          // reals (or complex values) and half-spectrum values of one transform
  int64_t real_row, cplx_row;    // row strides of the real / complex side (complex: cplx_row only)
  int64_t real_dist, cplx_dist;  // distances
};

Shape shape(int kind, int64_t n, bool big, int64_t threads, bool in_place, size_t real_bytes) {
  Shape s{kind, n, 1, threads, in_place, 0, 0, 0, 0, 0, 0};
  const int64_t planes = rank_of(kind) == 2 ? 1 : n, h = n / 2 + 1;
  s.volume = planes * n * n;
  s.half = planes * n * h;
  if (is_real(kind)) {
    s.cplx_row = h;
    s.real_row = in_place ? 2 * h : n;
    s.cplx_dist = s.half;
    s.real_dist = in_place ? 2 * s.half : s.volume;
  } else {
    s.cplx_row = s.real_row = n;
    s.cplx_dist = s.real_dist = s.volume;
  }
  if (big) {
    const int64_t per = 2 * s.cplx_dist * static_cast<int64_t>(real_bytes);
    s.count = std::min<int64_t>(10000, std::max<int64_t>(2, (int64_t{64} << 20) / per));
  }
  return s;
}

// One descriptor per direction (complex: the same one twice).
template <class T>
struct Committed {
  nuo_dft_handle fwd = nullptr, bwd = nullptr;
  Committed(const Shape &s, bool road) {
    fwd = make(s, road, true);
    bwd = is_real(s.kind) ? make(s, road, false) : fwd;
  }
  ~Committed() {
    if (bwd != fwd && bwd != nullptr) nuo_dft_api_free(&bwd);
    if (fwd != nullptr) nuo_dft_api_free(&fwd);
  }
  bool ok() const { return fwd != nullptr && bwd != nullptr; }
  static nuo_dft_handle make(const Shape &s, bool road, bool forward) {
    const bool single = sizeof(T) == 4, real = is_real(s.kind);
    const int64_t rank = rank_of(s.kind);
    const std::vector<int64_t> lengths(static_cast<size_t>(rank), s.n);
    const int32_t domain = real ? NUO_DFT_REAL : NUO_DFT_COMPLEX;
    nuo_dft_handle h = nullptr;
    if ((single ? nuo_dft_api_create_s_md(&h, domain, rank, lengths.data())
                : nuo_dft_api_create_d_md(&h, domain, rank, lengths.data())) != 0)
      return nullptr;
    nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, s.in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
    if (real) {
      nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
      auto strides = [&](int64_t row) {
        std::vector<int64_t> v = {0};
        if (rank == 3) v.push_back(row * s.n);
        v.push_back(row);
        v.push_back(1);
        return v;
      };
      const std::vector<int64_t> r = strides(s.real_row), c = strides(s.cplx_row);
      nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, forward ? r.data() : c.data());
      nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, forward ? c.data() : r.data());
    }
    if (s.count != 1) {
      nuo_dft_api_set_value(h, NUO_DFT_NUMBER_OF_TRANSFORMS, s.count);
      nuo_dft_api_set_value(h, NUO_DFT_INPUT_DISTANCE, forward ? s.real_dist : s.cplx_dist);
      nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_DISTANCE, forward ? s.cplx_dist : s.real_dist);
    }
    nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, s.threads);
    if (road) h->method_list = road_list(single, real);
    if (nuo_dft_api_commit(h) != 0 || small_owner(h) == road) nuo_dft_api_free(&h);
    return h;
  }
};

template <class T>
struct Data {
  std::vector<T> a, b;  // a: input of the forward; b: its output out of place
  explicit Data(const Shape &s) {
    const int64_t cplx = 2 * s.cplx_dist * s.count;
    const int64_t first = is_real(s.kind) ? (s.in_place ? cplx : s.real_dist * s.count) : cplx;
    a.resize(static_cast<size_t>(first));
    if (!s.in_place) b.resize(static_cast<size_t>(cplx));
    fill();
  }
  void fill() {
    for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<T>(std::sin(0.001 * static_cast<double>(i)));
  }
};

template <class T>
double pair_seconds(const Committed<T> &c, Data<T> &x, bool in_place) {
  const auto t0 = std::chrono::steady_clock::now();
  if (in_place) {
    nuo_dft_api_compute_forward(c.fwd, x.a.data());
    nuo_dft_api_compute_backward(c.bwd, x.a.data());
  } else {
    nuo_dft_api_compute_forward(c.fwd, x.a.data(), x.b.data());
    nuo_dft_api_compute_backward(c.bwd, x.b.data(), x.a.data());
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The floor pass: the forward's and the backward's bytes moved once, with a
// sign change so the loop stays a loop of loads and stores (the library's
// copies would choose stores of their own).
template <class T>
double copy_seconds(Data<T> &x, bool in_place) {
  const auto t0 = std::chrono::steady_clock::now();
  if (in_place) {
    for (int pass = 0; pass < 2; ++pass)
      for (T &v : x.a) v = -v;
  } else {
    // The output may be longer than the input (real forward): its tail is
    // written from the input's head.
    auto move = [](const std::vector<T> &src, std::vector<T> &dst) {
      const size_t m = std::min(src.size(), dst.size());
      for (size_t i = 0; i < m; ++i) dst[i] = -src[i];
      for (size_t i = m; i < dst.size(); ++i) dst[i] = -src[i - m];
    };
    move(x.a, x.b);
    move(x.b, x.a);
  }
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// range: kind, side, large batch (0/1), threads, in place (0/1).
template <class T>
void BM_Small(benchmark::State &state) {
  const Shape s = shape(static_cast<int>(state.range(0)), state.range(1), state.range(2) != 0, state.range(3),
                        state.range(4) != 0, sizeof(T));
  Committed<T> small(s, false), road(s, true);
  if (!small.ok() || !road.ok()) {
    state.SkipWithError("the shape did not reach both roads");
    return;
  }
  Data<T> x(s);
  pair_seconds(small, x, s.in_place);  // first touch of the data and of both roads
  pair_seconds(road, x, s.in_place);
  double tc = copy_seconds(x, s.in_place);
  for (int k = 1; k < 8; ++k) tc = std::min(tc, copy_seconds(x, s.in_place));
  x.fill();
  double ts = 0.0, tr = 0.0;
  int64_t k = 0;
  for (auto _ : state) {
    if (++k % 8 == 0) x.fill();
    ts += pair_seconds(small, x, s.in_place);
    tr += pair_seconds(road, x, s.in_place);
    benchmark::DoNotOptimize(x.a.data());
  }
  const double transforms = 2.0 * static_cast<double>(s.count) * static_cast<double>(state.iterations());
  state.counters["road_over_small"] = tr / ts;
  state.counters["small_per_s"] = transforms / ts;
  state.counters["road_per_s"] = transforms / tr;
  state.counters["copy_per_s"] = 2.0 * static_cast<double>(s.count) / tc;
  state.counters["batch"] = static_cast<double>(s.count);
}

void Args(benchmark::internal::Benchmark *b) {
  for (int64_t kind : {kSquare, kCube, kRealSquare, kRealCube})
    for (int64_t n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 32})
      for (int64_t big : {0, 1})
        for (int64_t t : {1, 4})
          for (int64_t in_place : {1, 0}) b->Args({kind, n, big, t, in_place});
  b->ArgNames({"kind", "n", "big", "threads", "inplace"})->UseRealTime();
}

BENCHMARK(BM_Small<double>)->Apply(Args);
BENCHMARK(BM_Small<float>)->Apply(Args);

}  // namespace

BENCHMARK_MAIN();
