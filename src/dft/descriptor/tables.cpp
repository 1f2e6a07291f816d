// The descriptor's constant operation table, the process-wide service table
// with its default services, the method lists and the primitives' release
// table.
#include <omp.h>

#include <atomic>

#include "dft/backend/backend.h"
#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "dft/primitives/fft_primitives.h"
#include "dft/real/real.h"
#include "service/service.h"

namespace {

int32_t heuristics_default() { return 1; }
int32_t group_size_default() { return 1; }
int32_t thread_count_default() {
  const int32_t n = nuo_serv_thread_count();
  return n > 0 ? n : 1;
}
int32_t one_thread_default() { return thread_count_default() <= 1 ? 1 : 0; }

int64_t cache_bytes_default(int32_t selector) {
  int64_t rec[5] = {0, 0, 0, 0, 0};
  nuo_serv_cache_info(rec);
  if (rec[0] == 0) return 0;
  switch (selector) {
    // Selector 0 sizes the planes that the complex multi-dimensional methods
    // keep in flight per thread: the level-2 answer beat the level-1 answer
    // on 4 threads (groups sharing planes cost more than they save).
    case 0: return rec[2];
    case 1: return rec[2];
    case 2: return rec[4];
    default: return 0;
  }
}

// The outside entry behind the default service callback: the size in bytes
// below which the drivers keep their working sets (the level-2 cache, or
// 256 KiB when the cache is unknown).
int64_t size_limit_entry(int64_t) {
  const int64_t l2 = cache_bytes_default(1);
  return l2 > 0 ? l2 : int64_t{256} * 1024;
}

// Runs body on n threads at once (1 <= n <= requested) and combines the
// statuses: the first nonzero one by thread index wins. A grant of one thread
// (a request of 0 or 1, a thread limit of 1, a call from inside a parallel
// region) runs the body on the calling thread, with no region: the split
// methods' children and the passes of small transforms call here many times
// per compute.
template <class Call>
int32_t run_region(int32_t requested, Call call) {
  constexpr int32_t kMaxStatus = 256;
  const int32_t want = nuo_serv_parallel_grant(requested);
  if (want <= 1) return call(0, 1);
  int32_t statuses[kMaxStatus];
  const int32_t cap = want < kMaxStatus ? want : kMaxStatus;
  std::atomic<int32_t> first_error{0};
  int32_t used = 1;
  nuo_serv_region_opened();
#pragma omp parallel num_threads(cap)
  {
    const int32_t n = omp_get_num_threads();
    const int32_t i = omp_get_thread_num();
#pragma omp single
    used = n;
    statuses[i] = call(i, n);
    if (statuses[i] != 0) {
      int32_t zero = 0;
      first_error.compare_exchange_strong(zero, statuses[i]);
    }
  }
  for (int32_t i = 0; i < used; ++i)
    if (statuses[i] != 0) return statuses[i];
  return first_error.load();
}

int32_t parallel_for_default(int32_t requested, nuo_dft_parallel_body body, void *context) {
  return run_region(requested, [&](int32_t i, int32_t n) { return body(i, n, context); });
}

int32_t parallel_barrier_default(int32_t requested, nuo_dft_barrier_body body, void *context) {
  nuo_dft_pass_barrier barrier{};
  return run_region(requested, [&](int32_t i, int32_t n) { return body(&barrier, i, n, context); });
}

}  // namespace

extern "C" {

const nuo_dft_interface_table nuo_dft_interface = {
    nuo_dft_commit,
    nuo_dft_recommit,
    nuo_dft_get_input_strides,
    nuo_dft_get_output_strides,
    nuo_dft_set_input_strides,
    nuo_dft_set_output_strides,
    nuo_dft_get_lengths,
    nuo_dft_get_name,
    nuo_dft_set_name,
    nuo_dft_get_scale,
    nuo_dft_set_scale,
    nuo_dft_set_thread_limit,
    nuo_dft_get_input_distance,
    nuo_dft_get_output_distance,
    nuo_dft_get_transform_count,
    nuo_dft_set_input_distance,
    nuo_dft_set_output_distance,
    nuo_dft_set_transform_count,
    nuo_dft_get_thread_limit,
    nuo_dft_set_batch_word3,
    nuo_dft_get_dimension,
    nuo_dft_set_batch_word4,
};

nuo_dft_service_table nuo_dft_services = {
    heuristics_default,
    group_size_default,
    thread_count_default,
    cache_bytes_default,
    nullptr,  // thread split query: installed by the methods that use it
    nullptr,  // slot 5: installed once by the first creation
    parallel_for_default,
    parallel_for_default,
    parallel_barrier_default,
    parallel_barrier_default,
    nullptr,
    nullptr,
    one_thread_default,
    0,
};

int64_t nuo_dft_service_default(int64_t selector) { return size_limit_entry(selector); }

// The method lists, in order of preference: the walk offers a descriptor to
// each in turn until one accepts. Gate records test whether their method is
// the road before they commit. The commit methods at the ends of the lists
// never decline; their gates decline a batch list of several entries (the
// split batched method's), and in the multi-dimensional lists also split
// storage of rank 2 and more (the split multi-dimensional method's), which
// the commit methods' compute cannot run.
// Complex descriptors: the one-dimensional creators take the first variant
// of the commit, the multi-dimensional ones the second, which runs its
// per-dimension setup for every rank above 1 whatever the thread count.
//
// Complex, one-dimensional creators:
//   split-storage one-dimensional method      (joins here)
//   split-storage batched method              (joins here)
//   one-dimensional method through the primitives (joins here)
//   Bluestein, first copy: rank-1 lengths beyond the primitives' limits
//     that the large-length transforms cannot split
//   one-dimensional commit, first variant, through its gate
// Real, one-dimensional creators:
//   real method through the primitives        (joins here)
//   real method through a half-length complex transform (joins here)
//   Bluestein, second copy: real lengths beyond the limits
//   one-dimensional real commit, first variant
// Complex, multi-dimensional creators:
//   small square and cube methods, split multi-dimensional, split batched,
//   split one-dimensional, four-dimensional, three-dimensional (join here,
//   in this order)
//   one-dimensional commit, second variant, through its gate
// Real, multi-dimensional creators:
//   small real square and cube methods, two-dimensional real,
//   three-dimensional real (join here, in this order)
//   real commit, second variant
nuo_dft_method_list nuo_dft_methods_d_c_1d[] = {&nuo_dft_split1d_gate_d, &nuo_dft_splitbatch_method,
                                                 &nuo_dft_zrt1d_gate_d, &nuo_dft_bluestein_gate_d,
                                                 &nuo_dft_method_c_d_gate, nullptr};
nuo_dft_method_list nuo_dft_methods_d_c_nd[] = {&nuo_dft_sq2d_method_d, &nuo_dft_cube3d_method_d,
                                                 &nuo_dft_splitnd_method, &nuo_dft_splitbatch_method,
                                                 &nuo_dft_split1d_method_d, &nuo_dft_c4d_gate_d,
                                                 &nuo_dft_c3d_gate_d, &nuo_dft_method_c_d2_gate, nullptr};
nuo_dft_method_list nuo_dft_methods_d_r_1d[] = {&nuo_dft_r1d_zrt_gate_d, &nuo_dft_r1d_even_gate_d,
                                                 &nuo_dft_bluestein2_gate_d, &nuo_dft_method_r_d, nullptr};
nuo_dft_method_list nuo_dft_methods_d_r_nd[] = {&nuo_dft_rsq2d_method_d, &nuo_dft_rcube3d_method_d,
                                                 &nuo_dft_r2d_gate_d, &nuo_dft_r3d_gate_d,
                                                 &nuo_dft_method_r_d2, nullptr};
nuo_dft_method_list nuo_dft_methods_s_c_1d[] = {&nuo_dft_split1d_gate_s, &nuo_dft_splitbatch_method,
                                                 &nuo_dft_zrt1d_gate_s, &nuo_dft_bluestein_gate_s,
                                                 &nuo_dft_method_c_s_gate, nullptr};
nuo_dft_method_list nuo_dft_methods_s_c_nd[] = {&nuo_dft_sq2d_method_s, &nuo_dft_cube3d_method_s,
                                                 &nuo_dft_splitnd_method, &nuo_dft_splitbatch_method,
                                                 &nuo_dft_split1d_method_s, &nuo_dft_c4d_gate_s,
                                                 &nuo_dft_c3d_gate_s, &nuo_dft_method_c_s2_gate, nullptr};
nuo_dft_method_list nuo_dft_methods_s_r_1d[] = {&nuo_dft_r1d_zrt_gate_s, &nuo_dft_r1d_even_gate_s,
                                                 &nuo_dft_bluestein2_gate_s, &nuo_dft_method_r_s, nullptr};
nuo_dft_method_list nuo_dft_methods_s_r_nd[] = {&nuo_dft_rsq2d_method_s, &nuo_dft_rcube3d_method_s,
                                                 &nuo_dft_r2d_gate_s, &nuo_dft_r3d_gate_s,
                                                 &nuo_dft_method_r_s2, nullptr};

// The primitives' release operations, one per kind of setup record.
const nuo_dft_spec_releases nuo_dft_spec_release = {
    nuo_zrt_dft_free_c_s,     nuo_zrt_dft_free_c_d, nuo_zrt_dft_free_split_s,
    nuo_zrt_dft_free_split_d, nuo_zrt_dft_free_r_s, nuo_zrt_dft_free_r_d,
};

}  // extern "C"
