// One-dimensional real commit methods. Every record of the dimension chain
// gets the real vector callbacks and the primitive pair of the descriptor's
// conjugate-even layout; records of dimensions 1 and up also get the complex
// callbacks, because those dimensions are transformed as complex data of the
// half spectrum. Then the real compute entries are installed.
#include <algorithm>

#include "dft/real/real_core.h"

namespace nuo::dft::real {
namespace {

using Decision = int32_t (*)(nuo_dft_descriptor *, int32_t);
using Init = int32_t (*)(nuo_dft_descriptor *, nuo_dft_descriptor *, int32_t);
using Select = int32_t (*)(nuo_dft_descriptor *);

template <class T>
struct RMember;
template <>
struct RMember<double> {
  static constexpr nuo_dft_vector_fn real_f = nuo_dft_zrt_real_fwd_d, real_b = nuo_dft_zrt_real_bwd_d;
  static constexpr Init measure = nuo_dft_zrt_init_r, create = nuo_dft_zrt_init_r2;
  static constexpr Select small_f = nuo_dft_small_select, small_b = nuo_dft_small_select_z2;
  static constexpr auto complex_setup = nuo_dft_zrt_setup_r;
  static void set(nuo_dft_descriptor *r, nuo_dft_prim_fn f, nuo_dft_prim_fn b) {
    r->real_forward_d = real_f;
    r->real_backward_d = real_b;
    r->pack_forward_d = f;
    r->pack_backward_d = b;
  }
  static nuo_dft_prim_fn prim(int which) {
    switch (which) {
      case 0: return reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_fwd_r_d);
      case 1: return reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_bwd_r_d);
      case 2: return reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_fwd_r_pack55_d);
      case 3: return nuo_dft_pack55_backward_d;
      case 4: return reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_fwd_r_pack56_d);
      default: return reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_bwd_r_pack56_d);
    }
  }
  static void rank2(nuo_dft_descriptor *d, bool packed) {
    d->rank2_real_forward_d = reinterpret_cast<nuo_dft_any_fn>(packed ? nuo_dft_prim_pack_2d_fwd_d : nuo_dft_prim_r2c_2d_d);
    d->rank2_real_backward_d =
        reinterpret_cast<nuo_dft_any_fn>(packed ? nuo_dft_prim_pack_2d_bwd_d : nuo_dft_prim_c2r_2d_d);
  }
  static constexpr nuo_dft_compute_fn entries[2][2][2] = {
      // [second variant, rank other than 1][in place][forward]
      {{nuo_dft_zrt_entry_r_d_bwd, nuo_dft_zrt_entry_r_d}, {nuo_dft_zrt_entry_r_d_ip_bwd, nuo_dft_zrt_entry_r_d_ip}},
      {{nuo_dft_zrt_entry_r_d_nd_bwd, nuo_dft_zrt_entry_r_d_nd},
       {nuo_dft_zrt_entry_r_d_nd_ip_bwd, nuo_dft_zrt_entry_r_d_nd_ip}}};
};
template <>
struct RMember<float> {
  static constexpr nuo_dft_vector_fn real_f = nuo_dft_zrt_real_fwd_s, real_b = nuo_dft_zrt_real_bwd_s;
  static constexpr Init measure = nuo_dft_zrt_init_rs2, create = nuo_dft_zrt_init_rs3;
  static constexpr Select small_f = nuo_dft_small_select_c, small_b = nuo_dft_small_select_c2;
  static constexpr auto complex_setup = nuo_dft_zrt_init_rs;
  static void set(nuo_dft_descriptor *r, nuo_dft_prim_fn f, nuo_dft_prim_fn b) {
    r->real_forward_s = real_f;
    r->real_backward_s = real_b;
    r->pack_forward_s = f;
    r->pack_backward_s = b;
  }
  static nuo_dft_prim_fn prim(int which) {
    switch (which) {
      case 0: return reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_fwd_r_s);
      case 1: return reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_bwd_r_s);
      case 2: return reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_fwd_r_pack55_s);
      case 3: return nuo_dft_pack55_backward_s;
      case 4: return reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_fwd_r_pack56_s);
      default: return reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_bwd_r_pack56_s);
    }
  }
  static void rank2(nuo_dft_descriptor *d, bool packed) {
    d->rank2_real_forward_s = reinterpret_cast<nuo_dft_any_fn>(packed ? nuo_dft_prim_pack_2d_fwd_s : nuo_dft_prim_r2c_2d_s);
    d->rank2_real_backward_s =
        reinterpret_cast<nuo_dft_any_fn>(packed ? nuo_dft_prim_pack_2d_bwd_s : nuo_dft_prim_c2r_2d_s);
  }
  static constexpr nuo_dft_compute_fn entries[2][2][2] = {
      {{nuo_dft_zrt_entry_r_s_bwd, nuo_dft_zrt_entry_r_s}, {nuo_dft_zrt_entry_r_s_ip_bwd, nuo_dft_zrt_entry_r_s_ip}},
      {{nuo_dft_zrt_entry_r_s_nd_bwd, nuo_dft_zrt_entry_r_s_nd},
       {nuo_dft_zrt_entry_r_s_nd_ip_bwd, nuo_dft_zrt_entry_r_s_nd_ip}}};
};

bool measuring(const nuo_dft_descriptor *d) { return d->context != nullptr && d->context->measuring == 1; }

// Copies the descriptor's configuration into dimension record k. Only the
// descriptor's own callbacks scale, so that the transform is scaled once.
void carry(nuo_dft_descriptor *r, const nuo_dft_descriptor *d, int32_t k) {
  if (r != d) {
    r->input_offset = d->input_offset;
    r->output_offset = d->output_offset;
    r->input_distance = d->input_distance;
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
    r->complex_storage = d->complex_storage;
    r->transform_count = d->transform_count;
    r->reserved_word_1 = d->reserved_word_1;
    r->reserved_word_2 = d->reserved_word_2;
    r->transpose = d->transpose;
    r->placement = d->placement;
    r->workspace = d->workspace;
    r->option_bits = d->option_bits;
    r->committed_forward_scale = r->committed_backward_scale = 1.0;
    r->forward_scale_f = r->backward_scale_f = 1.0f;
  }
  r->dimension_index = k;
}

template <class T, bool Second>
int32_t commit(nuo_dft_descriptor *d, Decision decide) {
  using M = RMember<T>;
  int32_t st = nuo_dft_build_chain(d);
  if (st != 0) return st;
  const int32_t saved_threads = d->threads, saved_limit = d->thread_limit;
  st = decide(d, d->service_value);
  if (st != 0) return st;
  const bool packed = d->conjugate_even_storage != NUO_DFT_COMPLEX_COMPLEX;
  const uint32_t f = d->packed_format;
  if (packed && f != NUO_DFT_PACK_54 && f != NUO_DFT_PACK_55 && f != NUO_DFT_PACK_56) {
    // The release frees the whole dimension chain once; the chain is left
    // linked until then so that no record is lost.
    if (d->release_commit != nullptr) d->release_commit(d);
    return NUO_DFT_ERR_FORMAT;
  }
  if (d->rank == 2) M::rank2(d, packed);
  // Primitive pair by layout: format 54 (also the complex half spectrum),
  // 55 (backward through the format-56 primitive) or 56.
  const int which = (!packed || f == NUO_DFT_PACK_54) ? 0 : f == NUO_DFT_PACK_55 ? 2 : 4;
  const bool meas = measuring(d);
  nuo_dft_descriptor *r = d;
  for (int32_t k = 0; k < d->rank && r != nullptr; ++k) {
    carry(r, d, k);
    if (k >= 1) {
      st = M::complex_setup(&r, d);
      if (st != 0) return st;
    }
    M::set(r, M::prim(which), M::prim(which + 1));
    const int64_t n = r->length;
    bool done = false;
    // The layout override belongs to the kernels chosen below; a recommit
    // onto the primitives must not keep an earlier choice's value.
    r->small_kernel_flag = 0;
    if (zrt::is_pow2(n)) {
      r->primitives_path = 0;
      // Hard-wired kernels serve the real dimension (0) at small powers of two
      // with unit strides when registered; a declined choice takes the
      // primitives. The other dimensions run complex data.
      if (k == 0 && n >= 2 && n <= 64 && d->first_input_stride == 1 && d->first_output_stride == 1 &&
          M::small_f(r) == 0 && M::small_b(r) == 0)
        done = true;
    }
    if (!done) {
      r->primitives_path = 1;
      st = meas ? M::measure(r, d, k) : M::create(r, d, k);
      if (st != 0) {
        // A length that is not a power of two gives the thread settings back.
        if (!zrt::is_pow2(n)) {
          d->threads = saved_threads;
          d->thread_limit = saved_limit;
        }
        return st;
      }
    }
    r->status = NUO_DFT_COMMITTED;
    d->chain_work_bytes = std::max(d->chain_work_bytes, r->work_bytes);
    r = r->next_record;
  }
  if (!meas) {
    const bool in_place = d->placement == NUO_DFT_INPLACE;
    const int fam = (Second && d->rank != 1) ? 1 : 0;
    d->compute_forward = M::entries[fam][in_place][1];
    d->compute_backward = M::entries[fam][in_place][0];
    d->data_pointer_count = in_place ? 1 : 2;
  }
  d->status = NUO_DFT_COMMITTED;
  return 0;
}

// Complex setup of a dimension record of a real descriptor.
template <class T>
int32_t complex_setup(nuo_dft_descriptor **pr, nuo_dft_descriptor *d) {
  nuo_dft_descriptor *r = *pr;
  r->primitives_path = 1;
  int32_t st;
  if (sizeof(T) == 8) {
    r->complex_forward_d = nuo_dft_zrt_compute_scaled_f;
    r->complex_backward_d = nuo_dft_zrt_compute_scaled;
    st = measuring(d) ? nuo_dft_zrt_init(r, d) : nuo_dft_zrt_init_z2(r, d);
  } else {
    r->complex_forward_s = nuo_dft_zrt_compute_scaled_cf;
    r->complex_backward_s = nuo_dft_zrt_compute_scaled_c;
    st = measuring(d) ? nuo_dft_zrt_init_c(r, d) : nuo_dft_zrt_init_c2(r, d);
  }
  if (st == 0) d->chain_work_bytes = std::max(d->chain_work_bytes, r->work_bytes);
  return st;
}

}  // namespace
}  // namespace nuo::dft::real

using namespace nuo::dft::real;

extern "C" {

int32_t nuo_dft_zrt_setup_r(nuo_dft_descriptor **r, nuo_dft_descriptor *d) { return complex_setup<double>(r, d); }
int32_t nuo_dft_zrt_init_rs(nuo_dft_descriptor **r, nuo_dft_descriptor *d) { return complex_setup<float>(r, d); }

int32_t nuo_dft_commit1d_r_d(nuo_dft_descriptor *d) { return commit<double, false>(d, nuo_dft_thread_decide2); }
int32_t nuo_dft_commit1d_r_d2(nuo_dft_descriptor *d) { return commit<double, true>(d, nuo_dft_thread_decide3); }
int32_t nuo_dft_commit1d_r_s(nuo_dft_descriptor *d) { return commit<float, false>(d, nuo_dft_thread_decide_c2); }
int32_t nuo_dft_commit1d_r_s2(nuo_dft_descriptor *d) { return commit<float, true>(d, nuo_dft_thread_decide_c3); }

static int32_t run_r_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) { return nuo_dft_commit1d_r_d(d); }
static int32_t run_r_d2(const nuo_dft_method_record *, nuo_dft_descriptor *d) { return nuo_dft_commit1d_r_d2(d); }
static int32_t run_r_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) { return nuo_dft_commit1d_r_s(d); }
static int32_t run_r_s2(const nuo_dft_method_record *, nuo_dft_descriptor *d) { return nuo_dft_commit1d_r_s2(d); }

const nuo_dft_method_record nuo_dft_method_r_d = {run_r_d, nullptr};
const nuo_dft_method_record nuo_dft_method_r_d2 = {run_r_d2, nullptr};
const nuo_dft_method_record nuo_dft_method_r_s = {run_r_s, nullptr};
const nuo_dft_method_record nuo_dft_method_r_s2 = {run_r_s2, nullptr};

}  // extern "C"
