// One-dimensional complex commit methods. For every dimension of the chain
// they choose how one vector of that dimension is transformed (split-storage
// primitives, the large-length plan, hard-wired kernels, batched plans or the
// signal-processing primitives), build what the choice needs, install the
// vector callbacks in the dimension's record, and finally install the
// descriptor's compute entries.
#include <initializer_list>

#include "dft/backend/prec.h"
#include "dft/engine_c/engine.h"
#include "dft/memory/memory.h"
#include "service/test_hooks.h"

namespace nuo::dft::zrt {
namespace {

using Decision = int32_t (*)(nuo_dft_descriptor *, int32_t);

template <class T>
struct Member;
template <>
struct Member<double> {
  static constexpr nuo_dft_vector_fn split_b = nuo_dft_zrt_compute_scaled_sb, split_f = nuo_dft_zrt_compute_scaled_sf;
  static constexpr nuo_dft_vector_fn prim_b = nuo_dft_zrt_compute_scaled, prim_f = nuo_dft_zrt_compute_scaled_f;
  static constexpr auto measure = nuo_dft_zrt_init, create = nuo_dft_zrt_init_z2;
  static constexpr auto measure_split = nuo_dft_zrt_init_z3, create_split = nuo_dft_zrt_init_z4;
  static nuo_dft_large_setup_fn large_setup() { return nuo_dft_roads.large_setup_d; }
  static nuo_dft_vector_fn large(bool fwd) {
    return fwd ? nuo_dft_roads.large_forward_d : nuo_dft_roads.large_backward_d;
  }
  static nuo_dft_plan_bytes_z_fn bytes(bool fwd) { return fwd ? nuo_dft_roads.plan_bytes_z : nuo_dft_roads.plan_bytes_z_b; }
  static nuo_dft_plan_create_z_fn create_plan(bool fwd) {
    return fwd ? nuo_dft_roads.plan_create_z : nuo_dft_roads.plan_create_z_b;
  }
  // One part: the chunk runners execute a plan whole.
  static int32_t plan_bytes(bool fwd, int64_t n, int64_t s, int64_t count, int64_t *out) {
    return static_cast<int32_t>(bytes(fwd)(n, 1, s, count, 1, out));
  }
  static int32_t plan_create(bool fwd, void **plan, int64_t n, int64_t s, int64_t count) {
    return static_cast<int32_t>(create_plan(fwd)(plan, n, 1, s, count, 1));
  }
  static constexpr nuo_dft_compute_fn entries[2][2][2] = {
      // [second family][in place][forward]
      {{nuo_dft_zrt_entry_z_b, nuo_dft_zrt_entry_z}, {nuo_dft_zrt_entry_z_ip_b, nuo_dft_zrt_entry_z_ip}},
      {{nuo_dft_zrt_entry_zm_b, nuo_dft_zrt_entry_zm}, {nuo_dft_zrt_entry_zm_ip_b, nuo_dft_zrt_entry_zm_ip}}};
};
template <>
struct Member<float> {
  static constexpr nuo_dft_vector_fn split_b = nuo_dft_zrt_compute_scaled_csb, split_f = nuo_dft_zrt_compute_scaled_csf;
  static constexpr nuo_dft_vector_fn prim_b = nuo_dft_zrt_compute_scaled_c, prim_f = nuo_dft_zrt_compute_scaled_cf;
  static constexpr auto measure = nuo_dft_zrt_init_c, create = nuo_dft_zrt_init_c2;
  static constexpr auto measure_split = nuo_dft_zrt_init_c3, create_split = nuo_dft_zrt_init_c4;
  static nuo_dft_large_setup_fn large_setup() { return nuo_dft_roads.large_setup_s; }
  static nuo_dft_vector_fn large(bool fwd) {
    return fwd ? nuo_dft_roads.large_forward_s : nuo_dft_roads.large_backward_s;
  }
  static nuo_dft_plan_bytes_fn bytes(bool fwd) { return fwd ? nuo_dft_roads.plan_bytes_c : nuo_dft_roads.plan_bytes_c_b; }
  static nuo_dft_plan_create_fn create_plan(bool fwd) {
    return fwd ? nuo_dft_roads.plan_create_c : nuo_dft_roads.plan_create_c_b;
  }
  static int32_t plan_bytes(bool fwd, int64_t n, int64_t s, int64_t count, int64_t *out) {
    return bytes(fwd)(n, 1, s, count, out);
  }
  static int32_t plan_create(bool fwd, void **plan, int64_t n, int64_t s, int64_t count) {
    return create_plan(fwd)(plan, n, 1, s, count);
  }
  static constexpr nuo_dft_compute_fn entries[2][2][2] = {
      {{nuo_dft_zrt_entry_c_b, nuo_dft_zrt_entry_c}, {nuo_dft_zrt_entry_c_ip_b, nuo_dft_zrt_entry_c_ip}},
      {{nuo_dft_zrt_entry_cm_b, nuo_dft_zrt_entry_cm}, {nuo_dft_zrt_entry_cm_ip_b, nuo_dft_zrt_entry_cm_ip}}};
};

bool measuring(const nuo_dft_descriptor *d) { return d->context != nullptr && d->context->measuring == 1; }

int64_t lowest_bit(int64_t s) { return s & -s; }

// Copies the descriptor's configuration into dimension record k. Only the
// descriptor's own callbacks scale: the other dimensions keep the scales at 1
// so that a multi-dimensional transform is scaled exactly once.
template <class T>
void carry(nuo_dft_descriptor *r, const nuo_dft_descriptor *d, int32_t k) {
  if (r != d) {
    r->input_offset = d->input_offset;
    r->output_offset = d->output_offset;
    r->output_distance = d->output_distance;
    r->batch_word3 = d->batch_word3;
    r->reserved_wide_1 = d->reserved_wide_1;
    r->batch_word4 = d->batch_word4;
    r->reserved_wide_2 = d->reserved_wide_2;
    r->precision = d->precision;
    r->domain = d->domain;
    r->ordering = d->ordering;
    r->real_storage = d->real_storage;
    r->conjugate_even_storage = d->conjugate_even_storage;
    r->packed_format = d->packed_format;
    r->transform_count = d->transform_count;
    r->reserved_word_1 = d->reserved_word_1;
    r->transpose = d->transpose;
    r->placement = d->placement;
    r->reserved_word_2 = d->reserved_word_2;
    r->input_distance = d->input_distance;
    r->complex_storage = d->complex_storage;
    r->workspace = d->workspace;
    r->option_bits = d->option_bits;
    r->committed_forward_scale = r->committed_backward_scale = 1.0;
    r->forward_scale_f = r->backward_scale_f = 1.0f;
  }
  r->dimension_index = k;
  Prec<T>::clear_whole(r);
}

// Batch-table test on record r (dimension k).
template <class T>
bool batch_table_wanted(const nuo_dft_descriptor *r, const nuo_dft_descriptor *d, int32_t k) {
  const int64_t n = r->length;
  if (r->owner_method != nullptr) return false;
  if (!(k >= 1 || (d->rank == 1 && d->transform_count != 1 && d->placement == NUO_DFT_INPLACE))) return false;
  if (d->complex_storage != NUO_DFT_COMPLEX_COMPLEX || d->first_input_stride != 1) return false;
  if (d->placement == NUO_DFT_NOT_INPLACE && d->first_output_stride != 1) return false;
  if (sizeof(T) == 8) {
    if (n < 65 || n > 256) return false;
  } else {
    if (n > 256 || n == 196) return false;
    // Composite lengths keep the primitives unless their plans (blocks of
    // vectors through dense copies where the sub-transform is a kernel radix
    // or one composite level of them, vector by vector otherwise) reach both
    // 1.5 times the double engine's plans at every count and 1.2 times the
    // gather road on columns; of those measured 144, 200 and 240 do (100
    // misses the second, 216 both). Measured on one core, best of 11 to 30
    // short interleaved repetitions, noisy shared machine (double plan time /
    // single plan time at counts 8, 64, 512, 4096, stride = count; gather road
    // time / table time on the columns of n x 500, the row pass timed alone
    // and subtracted, the length forced onto the table, lowest and highest
    // of four runs):
    //   100: 1.79 1.63 1.83 1.98, 1.13-1.22    144: 2.01 2.38 2.77 2.54, 1.35-1.76
    //   200: 2.15 2.14 1.93 2.69, 1.53-2.08    216: 1.41 1.34 1.53 1.69, 1.04-1.16
    //   240: 2.37 2.11 2.29 2.15, 1.28-1.38    256: 2.44 1.71 2.29 2.05 (no table)
    const bool composite_table = n == 144 || n == 200 || n == 240;
    if (nuo_dft_length_class_c(n) == 0 && !composite_table && !nuo_test_dft_composite_tables()) return false;
    // The thread count takes no part in the choice: the table and the
    // primitives give different bits, and a transform gives the same bits
    // on any number of threads. (Declining the table whenever a thread's
    // share ceil(n / threads) was odd made two threads, and only two, take
    // the primitives for lengths such as 6 and 10 while one thread took the
    // table.)
  }
  const int64_t s = d->placement == NUO_DFT_NOT_INPLACE ? r->first_output_stride : r->first_input_stride;
  return lowest_bit(s) < 256;
}

void free_batch_table(const nuo_dft_method_record *self, nuo_dft_descriptor *d);

// Builds the batched plans of record r. 0 when the table was built and kept,
// 100 when the primitives are to be used instead, else a failure status.
template <class T>
int32_t build_batch_table(nuo_dft_descriptor *r, nuo_dft_descriptor *d, const nuo_dft_method_record *self) {
  using M = Member<T>;
  // Without a planner every plan is unsupported: the primitives serve.
  if (M::bytes(true) == nullptr || M::bytes(false) == nullptr || M::create_plan(true) == nullptr ||
      M::create_plan(false) == nullptr)
    return NUO_DFT_DECLINE;
  auto *table = static_cast<nuo_dft_batch_table *>(nuo_dft_calloc(1, sizeof(nuo_dft_batch_table), 64, nullptr));
  if (table == nullptr) return NUO_DFT_ERR_MEMORY;
  r->method_private = table;
  r->owner_method = self;
  const int64_t n = r->length;
  const int64_t s = d->placement == NUO_DFT_NOT_INPLACE ? r->first_output_stride : r->first_input_stride;
  if (sizeof(T) == 8) {
    int64_t bound = 2048 / n > 4 ? 2048 / n : 4;
    if (lowest_bit(s) == 16 && bound < 16) bound = 16;
    table->chunk_bound = bound;
  } else {
    table->chunk_bound = 4096 / n > 8 ? 4096 / n : 8;
  }
  int32_t remembered = 0;
  for (int32_t k = 0; k <= 12 && (int64_t{1} << k) <= s && remembered == 0; ++k) {
    const int64_t count = int64_t{1} << k;
    for (const bool fwd : {true, false}) {
      int64_t bytes = 0;
      remembered = M::plan_bytes(fwd, n, s, count, &bytes);
      if (remembered != 0) break;
      if (bytes > table->work_bytes) table->work_bytes = bytes;
    }
    if (remembered == 0) remembered = M::plan_create(true, &table->forward[k], n, s, count);
    if (remembered == 0) remembered = M::plan_create(false, &table->backward[k], n, s, count);
  }
  // Rank three and more: drop the plans when all threads together would need
  // more than E bytes per element of the whole array.
  const nuo_dft_descriptor *last = d;
  while (last->next_record != nullptr) last = last->next_record;
  const int64_t whole =
      (last->placement == NUO_DFT_INPLACE ? last->first_input_stride : last->first_output_stride) * last->length;
  const uint64_t e = sizeof(T) == 8 ? 16 : 8;
  if (d->rank >= 3 && static_cast<uint64_t>(d->threads) * static_cast<uint64_t>(table->work_bytes) >
                          e * static_cast<uint64_t>(whole)) {
    self->release(self, r);
    return NUO_DFT_DECLINE;
  }
  if (remembered == 0) return 0;
  self->release(self, r);
  return remembered == NUO_DFT_ERR_UNSUPPORTED ? NUO_DFT_DECLINE : remembered;
}

template <class T, bool Second>
int32_t commit_records(const nuo_dft_method_record *self, nuo_dft_descriptor *d, Decision decide) {
  using M = Member<T>;
  int32_t st = nuo_dft_build_chain(d);
  if (st != 0) return st;
  st = decide(d, d->service_value);
  if (st != 0) return st;
  const bool in_place = d->placement == NUO_DFT_INPLACE;
  if (d->rank == 2)
    Prec<T>::rank2(d) = in_place ? reinterpret_cast<nuo_dft_any_fn>(Prec<T>::rank2_ip)
                                 : reinterpret_cast<nuo_dft_any_fn>(Prec<T>::rank2_oop);
  const bool loop = (Second && d->rank >= 2) || d->transform_count > 1 || d->threads == 1;
  const bool meas = measuring(d);
  // A large-length setup that failed (a refused allocation, a child that did
  // not commit) leaves the record to the primitives, which serve lengths
  // within their limits. Beyond them the primitives' refusal (9) would hide
  // that failure: it is reported instead.
  int32_t large_failure = 0;
  auto failed = [&large_failure](int32_t status) { return large_failure != 0 ? large_failure : status; };
  if (loop) {
    nuo_dft_descriptor *r = d;
    for (int32_t k = 0; k < d->rank && r != nullptr; ++k) {
      nuo_dft_descriptor *next = r->next_record;
      carry<T>(r, d, k);
      const int64_t n = r->length;
      bool done = false;
      if (d->complex_storage == NUO_DFT_REAL_REAL) {
        if (meas) {
          st = M::measure_split(r, d);
        } else {
          r->primitives_path = 1;
          Prec<T>::backward(r) = M::split_b;
          Prec<T>::forward(r) = M::split_f;
          st = M::create_split(r, d);
        }
        if (st != 0) return st;
        done = true;
      }
      if (!done && d->complex_storage == NUO_DFT_COMPLEX_COMPLEX && d->rank == 1 && d->first_input_stride == 1 &&
          d->first_output_stride == 1 && r->length_log2 >= 16 &&
          (over_limit<T>(n) || d->workspace == NUO_DFT_WORKSPACE_AVOID)) {
        // A length without a useful split (or a failed setup) goes on to the
        // primitives road below, which serves it or reports it beyond the
        // limit.
        const nuo_dft_large_setup_fn setup = M::large_setup();
        const int32_t ls = setup != nullptr ? setup(r, d) : NUO_DFT_NO_SPLIT;
        if (ls == 0) {
          Prec<T>::forward(r) = M::large(true);
          Prec<T>::backward(r) = M::large(false);
          if (d->transform_count == 1) r->path_flags |= NUO_DFT_PATH_LARGE_SINGLE;
          done = true;
        } else if (ls != NUO_DFT_NO_SPLIT) {
          large_failure = ls;
        }
      }
      if (!done && is_pow2(n)) {
        const bool small = sizeof(T) == 4 && (n == 2 || n == 4) && d->first_input_stride == 1 &&
                           d->first_output_stride == 1 && nuo_dft_roads.small_c_forward[n] != nullptr &&
                           nuo_dft_roads.small_c_backward[n] != nullptr;
        if (small) {
          nuo_dft_small_select_cc_f(r);
          nuo_dft_small_select_cc_b(r);
          r->work_bytes = 0;
        } else if (meas) {
          st = M::measure(r, d);
        } else {
          r->primitives_path = 1;
          Prec<T>::backward(r) = M::prim_b;
          Prec<T>::forward(r) = M::prim_f;
          st = M::create(r, d);
        }
        if (st != 0) return failed(st);
        done = true;
      }
      if (!done && meas) {
        st = M::measure(r, d);
        if (st != 0) return failed(st);
        done = true;
      }
      if (!done) {
        if (batch_table_wanted<T>(r, d, k)) {
          st = build_batch_table<T>(r, d, self);
          if (st != 0 && st != NUO_DFT_DECLINE) return st;
        }
        r->primitives_path = 1;
        nuo_dft_vector_fn fb = M::prim_b, ff = M::prim_f;
        if (sizeof(T) == 8 && n >= 2 && n <= 64 && nuo_dft_roads.whole_z_forward[n] != nullptr &&
            nuo_dft_roads.whole_z_backward[n] != nullptr) {
          fb = nuo_dft_roads.whole_z_backward[n];
          ff = nuo_dft_roads.whole_z_forward[n];
        }
        Prec<T>::backward(r) = fb;
        Prec<T>::forward(r) = ff;
        st = M::create(r, d);
        if (st != 0) return failed(st);
      }
      r->status = NUO_DFT_COMMITTED;
      if (r->work_bytes > d->chain_work_bytes) d->chain_work_bytes = r->work_bytes;
      r = next;
    }
  }
  if (!meas) {
    const bool second = Second && d->rank != 1;
    d->compute_forward = M::entries[second][in_place][1];
    d->compute_backward = M::entries[second][in_place][0];
    d->data_pointer_count = (in_place ? 1 : 2) * (d->complex_storage == NUO_DFT_REAL_REAL ? 2 : 1);
  }
  d->status = NUO_DFT_COMMITTED;
  return 0;
}

// A failed commit leaves nothing committed: the records set up before the
// failure (the descriptor's own among them, which would otherwise claim to be
// committed) are released at once. The member never declines: it returns 0
// or a failure, whatever the descriptor holds. (Its compute entries run the
// batch of the flattened first entry of the committed batch list; the lists
// reach it through gates that keep a list of several entries from it.)
template <class T, bool Second>
int32_t commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d, Decision decide) {
  const int32_t st = commit_records<T, Second>(self, d, decide);
  if (st != 0 && d->release_commit != nullptr) d->release_commit(d);
  return st;
}

// Release of a method that owns a batch table: the plans, then the table.
void free_batch_table(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  const bool single = d->precision == NUO_DFT_SINGLE;
  const auto release = single ? nuo_dft_roads.batch_table_free : nuo_dft_roads.plan_table_free;
  if (release != nullptr) {
    release(self, d);
    return;
  }
  nuo_dft_mfree(d->method_private);
  d->method_private = nullptr;
  d->owner_method = nullptr;
}

int32_t commit_c_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  return commit<double, false>(self, d, nuo_dft_thread_limit_chain);
}
int32_t commit_c_d2(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  return commit<double, true>(self, d, nuo_dft_thread_decide);
}
int32_t commit_c_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  return commit<float, false>(self, d, nuo_dft_thread_decide4);
}
int32_t commit_c_s2(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  return commit<float, true>(self, d, nuo_dft_thread_decide_c);
}

// The lists' gates to the members. The compute entries run the batch of the
// flattened first entry of the committed batch list: a list of several
// entries (the children of the split-storage multi-dimensional method have
// them) is the split batched method's, and taken here its other entries
// would silently stay untransformed. In the multi-dimensional lists the
// serial bodies also refuse split storage of rank 2 and more at compute
// (status 6); the split multi-dimensional method serves it. So after those
// methods failed (a refused allocation, say) the gates decline rather than
// commit a transform that cannot run, and the walk reports the failure.
bool several_batch_entries(const nuo_dft_descriptor *d) { return d->committed_batch.count > 1; }
bool split_beyond_rank_one(const nuo_dft_descriptor *d) {
  return d->complex_storage == NUO_DFT_REAL_REAL && d->rank != 1;
}
int32_t gate_c_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return several_batch_entries(d) ? NUO_DFT_DECLINE : commit_c_d(&nuo_dft_method_c_d, d);
}
int32_t gate_c_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return several_batch_entries(d) ? NUO_DFT_DECLINE : commit_c_s(&nuo_dft_method_c_s, d);
}
int32_t gate_c_d2(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return several_batch_entries(d) || split_beyond_rank_one(d) ? NUO_DFT_DECLINE
                                                              : commit_c_d2(&nuo_dft_method_c_d2, d);
}
int32_t gate_c_s2(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return several_batch_entries(d) || split_beyond_rank_one(d) ? NUO_DFT_DECLINE
                                                              : commit_c_s2(&nuo_dft_method_c_s2, d);
}

}  // namespace
}  // namespace nuo::dft::zrt

using namespace nuo::dft::zrt;

extern "C" {

const nuo_dft_method_record nuo_dft_method_c_d = {commit_c_d, free_batch_table};
const nuo_dft_method_record nuo_dft_method_c_d2 = {commit_c_d2, free_batch_table};
const nuo_dft_method_record nuo_dft_method_c_s = {commit_c_s, free_batch_table};
const nuo_dft_method_record nuo_dft_method_c_s2 = {commit_c_s2, free_batch_table};
const nuo_dft_method_record nuo_dft_method_c_d_gate = {gate_c_d, nullptr};
const nuo_dft_method_record nuo_dft_method_c_s_gate = {gate_c_s, nullptr};
const nuo_dft_method_record nuo_dft_method_c_d2_gate = {gate_c_d2, nullptr};
const nuo_dft_method_record nuo_dft_method_c_s2_gate = {gate_c_s2, nullptr};

int32_t nuo_dft_commit1d_c_d(nuo_dft_descriptor *d) { return commit_c_d(&nuo_dft_method_c_d, d); }
int32_t nuo_dft_commit1d_c_d2(nuo_dft_descriptor *d) { return commit_c_d2(&nuo_dft_method_c_d2, d); }
int32_t nuo_dft_commit1d_c_s(nuo_dft_descriptor *d) { return commit_c_s(&nuo_dft_method_c_s, d); }
int32_t nuo_dft_commit1d_c_s2(nuo_dft_descriptor *d) { return commit_c_s2(&nuo_dft_method_c_s2, d); }

}  // extern "C"
