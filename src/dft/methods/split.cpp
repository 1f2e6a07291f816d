// Split-storage complex transforms (real parts and imaginary parts in two
// arrays) through the split entries of the signal-processing primitives.
//
// The one-dimensional method takes a rank-1 transform with one batch entry.
// Vectors with unit stride go to the primitives directly; strided vectors are
// gathered a few at a time into a contiguous work block, transformed there and
// scattered back. A scale pair the primitives do not apply themselves is
// applied by the method after each transform. The transforms are shared among
// the threads that the service's parallel_for grants, unless they are too
// little work to share (share_floor): then the call asks for one thread and
// runs on the calling thread. The private record and the primitives' setup
// survive a repeated commit by the same method; the setup is rebuilt only
// when the length or the normalisation changed. A failed commit of any of the
// three methods releases what it built.
//
// The batched method peels the batch entry with the largest input distance off
// a rank-1 transform and loops over it, handing the rest of the batch to one
// child. The multi-dimensional method builds one child per dimension, each a
// rank-1 transform along its dimension over all the others and the batch; the
// first reads the input, the others work in place on the output. Children are
// committed through commit_prepared with the parent's method list, so the
// recursion ends at the one-dimensional method.
#include <cstring>
#include <type_traits>

#include "dft/memory/memory.h"
#include "dft/methods/methods.h"
#include "dft/methods/protocol.h"
#include "dft/movement/drivers.h"
#include "dft/movement/movement.h"
#include "dft/primitives/fft_primitives.h"
#include "service/service.h"
#include "service/test_hooks.h"

namespace nuo::dft::split {
namespace {

template <class T>
struct SP;
template <>
struct SP<double> {
  static constexpr uint32_t kPrecision = NUO_DFT_DOUBLE;
  static constexpr auto init = nuo_zrt_dft_init_split_d;
  static constexpr auto bufsize = nuo_zrt_dft_bufsize_split_d;
  static constexpr auto fwd = nuo_zrt_dft_fwd_split_d;
  static constexpr auto bwd = nuo_zrt_dft_bwd_split_d;
  static constexpr auto release = nuo_zrt_dft_free_split_d;
  static constexpr auto gather = nuo_dft_split_gather_d;
  static constexpr auto scatter = nuo_dft_split_scatter_d;
  static double scale(double s) { return s; }
};
template <>
struct SP<float> {
  static constexpr uint32_t kPrecision = NUO_DFT_SINGLE;
  static constexpr auto init = nuo_zrt_dft_init_split_s;
  static constexpr auto bufsize = nuo_zrt_dft_bufsize_split_s;
  static constexpr auto fwd = nuo_zrt_dft_fwd_split_s;
  static constexpr auto bwd = nuo_zrt_dft_bwd_split_s;
  static constexpr auto release = nuo_zrt_dft_free_split_s;
  static constexpr auto gather = nuo_dft_split_gather_s;
  static constexpr auto scatter = nuo_dft_split_scatter_s;
  static float scale(double s) { return static_cast<float>(s); }
};

template <class T>
using State = typename std::conditional<sizeof(T) == 8, nuo_dft_split1d_state_d, nuo_dft_split1d_state_s>::type;

template <class T>
using Prim = int32_t (*)(const T *, const T *, T *, T *, const void *, void *);

template <class T>
struct Context {
  const State<T> *st;
  T *in_re, *in_im, *out_re, *out_im;
  Prim<T> prim;
  T scale;
};

inline bool large_child(const nuo_dft_descriptor *d) { return (d->path_flags & NUO_DFT_PATH_LARGE_CHILD) != 0; }

// Makes `self` the owner (releasing another method's commitment first) and
// keeps a private record that is already there. 0, or 1 without a record.
int32_t own(const nuo_dft_method_record *self, nuo_dft_descriptor *d, uint64_t size) {
  if (d->owner_method != self) {
    if (d->release_commit != nullptr) d->release_commit(d);
    d->owner_method = self;
  }
  if (d->method_private == nullptr) d->method_private = nuo_dft_calloc(1, size, 64, nuo_dft_method_arena(d));
  return d->method_private != nullptr ? 0 : NUO_DFT_ERR_MEMORY;
}

// ---- One-dimensional method ------------------------------------------------------------

int64_t abs64(int64_t v) { return v < 0 ? -v : v; }

// The least work (length times transforms, in complex values) that the
// method shares among threads: below it the request is one thread, and the
// call runs on the calling thread without a parallel region. The batched and
// multi-dimensional methods call their children once per entry of the batch
// they loop over, up to thousands of times per compute for short lengths,
// and a region that must wait for a second thread costs microseconds on idle
// cores and milliseconds on cores shared with other work.
//
// Measured with BM_SplitThreads (the method on thread limits 1 and 2, out of
// place, two idle cores pinned, best of 6 runs, sharing as the unit table
// gives it), t2/t1 at work 1024 / 2048 / 4096: double, unit stride, n = 8:
// 1.50 / 0.95 / 0.75; n = 32: 1.48 / 1.04 / 0.82; n = 256: 1.14 / 1.16 /
// 0.90; n = 1024: 1.00 (one transform) / 0.81-1.02 / 0.62. Single: n = 32
// 1.78 / 1.26 / 0.87, n = 256 1.69 / 1.07 / 0.84. Strided vectors (gathered
// in groups) cross over at about the same work (n = 8 and 32 at stride m:
// 1.03-1.34 at 1024, 0.74-0.93 at 2048). So below 2048 values two threads do
// not beat one; one thread then takes at most about 8 microseconds. Lengths
// whose transforms cost more per value gain from two threads earlier and run
// on one below the threshold: lengths 2 to 4 (t2/t1 0.72-0.94 at 1024) and
// lengths the primitives take through a longer convolution (101, 127, 1009:
// 2 to 7 times the time per value; t2/t1 0.6-0.9 from 500 values up).
int64_t share_floor() {
  int64_t forced = 0;
  if (__builtin_expect(nuo_test_forced_split_share_work(&forced) != 0, 0)) return forced;
  return 2048;
}

template <class T>
void blocking(State<T> *st, const nuo_dft_descriptor *d) {
  constexpr int64_t E = 64 / static_cast<int64_t>(sizeof(T));
  const int64_t n = st->n, m = st->transforms;
  auto b = [](int64_t dist) {
    const uint64_t q = static_cast<uint64_t>(E) / static_cast<uint64_t>(abs64(dist) > 1 ? abs64(dist) : 1);
    return q > 1 ? static_cast<int64_t>(q) : int64_t{1};
  };
  int64_t L = (n + E - 1) / E * E;
  if ((L / E) % 2 == 0) L += E;
  const int64_t u = n > 4 * E ? m : static_cast<int64_t>(static_cast<uint64_t>(n) * static_cast<uint64_t>(m) /
                                                         static_cast<uint64_t>(4 * E));
  const bool in_place = d->placement == NUO_DFT_INPLACE;
  const bool iu = st->in_stride == 1, ou = in_place ? iu : st->out_stride == 1;
  int64_t block = 1, ld = 1;
  if (in_place) {
    if (!iu) block = b(st->in_distance), ld = L;
  } else if (iu && !ou) {
    block = b(st->out_distance), ld = L;
  } else if (!iu && ou) {
    block = b(st->in_distance);
  } else if (!iu && !ou) {
    const int64_t bi = b(st->in_distance), bo = b(st->out_distance);
    block = bi > bo ? bi : bo, ld = L;
  }
  st->block = block;
  st->ld = ld;
  int64_t units = ld == 1 ? u : (m / block > 1 ? m / block : 1);
  // The user's thread limit (the chosen thread count) caps the request.
  if (d->threads >= 1 && units > d->threads) units = d->threads;
  // Work too small to share asks for one thread (a request of 0 stays 0).
  if (static_cast<__int128>(n) * m < share_floor() && units > 1) units = 1;
  st->units = units;
}

template <class T>
void scale_vector(T *re, T *im, int64_t n, T s) {
  if (s == T(1)) return;
  for (int64_t i = 0; i < n; ++i) re[i] *= s;
  for (int64_t i = 0; i < n; ++i) im[i] *= s;
}

template <class T, bool InPlace>
int32_t body(int32_t index, int32_t threads, void *context) {
  const auto *c = static_cast<const Context<T> *>(context);
  const State<T> *st = c->st;
  const int64_t n = st->n, m = st->transforms, block = st->block, ld = st->ld;
  const int64_t is = st->in_stride, os = InPlace ? st->in_stride : st->out_stride;
  const int64_t id = st->in_distance, od = InPlace ? st->in_distance : st->out_distance;
  T *ire = c->in_re, *iim = c->in_im;
  T *ore = InPlace ? ire : c->out_re, *oim = InPlace ? iim : c->out_im;
  void *w = nullptr;
  if (st->buffer_size != 0) {
    w = nuo_dft_workspace_alloc(static_cast<uint64_t>(st->buffer_size), 4096, nullptr);
    if (w == nullptr) return NUO_DFT_ERR_MEMORY;
  }
  const bool direct = is == 1 && os == 1;
  int64_t first, count;
  if (direct || block == 1) {
    const nuo_dft_share s = nuo_dft_thread_share(m, index, threads);
    first = s.first, count = s.count;
  } else {
    const nuo_dft_share s = nuo_dft_thread_share((m + block - 1) / block, index, threads);
    first = s.first * block, count = s.count * block;
    if (first + count > m) count = m - first > 0 ? m - first : 0;
  }
  int32_t r = 0;
  T *work = nullptr;
  const bool staged = !direct && ld != 1;
  if (staged && count > 0) {
    work = static_cast<T *>(
        nuo_dft_workspace_alloc(static_cast<uint64_t>(2 * ld * block) * sizeof(T), 4096, nullptr));
    if (work == nullptr) {
      nuo_dft_workspace_free(w);
      return NUO_DFT_ERR_MEMORY;
    }
  }
  if (direct) {
    for (int64_t t = first; t < first + count && r == 0; ++t) {
      T *dre = ore + t * od, *dim = oim + t * od;
      r = c->prim(ire + t * id, iim + t * id, dre, dim, st->prim_setup, w);
      if (r == 0) scale_vector(dre, dim, n, c->scale);
    }
  } else if (!staged) {
    // Strided input, unit-stride output: gather straight into the output.
    for (int64_t t = first; t < first + count && r == 0; t += block) {
      const int64_t g = first + count - t < block ? first + count - t : block;
      SP<T>::gather(n, g, ore + t * od, oim + t * od, od, ire + t * id, iim + t * id, is, id);
      for (int64_t j = 0; j < g && r == 0; ++j) {
        T *dre = ore + (t + j) * od, *dim = oim + (t + j) * od;
        r = c->prim(dre, dim, dre, dim, st->prim_setup, w);
        if (r == 0) scale_vector(dre, dim, n, c->scale);
      }
    }
  } else {
    for (int64_t t = first; t < first + count && r == 0; t += block) {
      const int64_t g = first + count - t < block ? first + count - t : block;
      if (is == 1) {
        for (int64_t j = 0; j < g && r == 0; ++j)
          r = c->prim(ire + (t + j) * id, iim + (t + j) * id, work + 2 * ld * j, work + 2 * ld * j + ld, st->prim_setup,
                      w);
      } else {
        SP<T>::gather(n, g, work, work + ld, 2 * ld, ire + t * id, iim + t * id, is, id);
        for (int64_t j = 0; j < g && r == 0; ++j) {
          T *sre = work + 2 * ld * j, *sim = sre + ld;
          r = c->prim(sre, sim, sre, sim, st->prim_setup, w);
        }
      }
      if (r != 0) break;
      for (int64_t j = 0; j < g; ++j) scale_vector(work + 2 * ld * j, work + 2 * ld * j + ld, n, c->scale);
      SP<T>::scatter(n, g, work, work + ld, 2 * ld, ore + t * od, oim + t * od, os, od);
    }
  }
  if (work != nullptr) nuo_dft_workspace_free(work);
  if (w != nullptr) nuo_dft_workspace_free(w);
  return r != 0 ? nuo_dft_status_class(r) : 0;
}

template <class T, bool Fwd, bool InPlace>
int32_t compute(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t) {
  Context<T> ctx{};
  ctx.st = static_cast<const State<T> *>(d->method_private);
  T *const base[4] = {static_cast<T *>(a), static_cast<T *>(b), static_cast<T *>(c), static_cast<T *>(e)};
  ctx.in_re = base[0] + d->input_offset;
  ctx.in_im = base[1] + d->input_offset;
  if (!InPlace) {
    ctx.out_re = base[2] + d->output_offset;
    ctx.out_im = base[3] + d->output_offset;
  }
  ctx.prim = Fwd ? SP<T>::fwd : SP<T>::bwd;
  ctx.scale = Fwd ? ctx.st->fwd_scale : ctx.st->bwd_scale;
  return d->services->parallel_for(static_cast<int32_t>(ctx.st->units), body<T, InPlace>, &ctx);
}

template <class T>
int32_t commit1d(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  if (d->precision != SP<T>::kPrecision || d->domain != NUO_DFT_COMPLEX || d->complex_storage != NUO_DFT_REAL_REAL ||
      large_child(d) || d->rank != 1 || d->committed_batch.count != 1)
    return NUO_DFT_DECLINE;
  // The primitives take a 32-bit length: a longer one would make a setup of
  // another length, so it is declined here.
  const int64_t n = d->length;
  if (n < 1 || n > INT32_MAX) return NUO_DFT_DECLINE;
  int32_t status = own(self, d, sizeof(State<T>));
  if (status != 0) return status;
  auto *st = static_cast<State<T> *>(d->method_private);
  int32_t code = 8;
  nuo_dft_scale_kind(d, &code);
  if (st->prim_setup == nullptr || st->n != n || st->code != code) {
    SP<T>::release(st->prim_setup);
    st->prim_setup = nullptr;
    int32_t r = SP<T>::init(&st->prim_setup, static_cast<int32_t>(n), code, 0, 0);
    st->n = n;
    st->code = code;
    if (r == 0) r = SP<T>::bufsize(st->prim_setup, &st->buffer_size);
    if (r != 0) {
      SP<T>::release(st->prim_setup);
      st->prim_setup = nullptr;
      return nuo_dft_status_class(r);
    }
  }
  const nuo_dft_dim &bt = d->committed_batch.entries[0];
  st->transforms = bt.n;
  st->in_stride = d->first_input_stride;
  st->out_stride = d->first_output_stride;
  st->in_distance = bt.in;
  st->out_distance = bt.out;
  const bool applied = code == 1 || code == 2 || code == 4;
  st->fwd_scale = applied ? T(1) : SP<T>::scale(d->forward_scale);
  st->bwd_scale = applied ? T(1) : SP<T>::scale(d->backward_scale);
  blocking<T>(st, d);
  if (d->placement == NUO_DFT_INPLACE)
    return nuo_dft_method_install(d, compute<T, true, true>, compute<T, false, true>);
  return nuo_dft_method_install(d, compute<T, true, false>, compute<T, false, false>);
}

template <class T>
int32_t release1d(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  if (d->owner_method != self) return NUO_DFT_ERR_UNSUPPORTED;
  d->compute_forward = nullptr;
  d->compute_backward = nullptr;
  d->status = NUO_DFT_UNCOMMITTED;
  auto *st = static_cast<State<T> *>(d->method_private);
  if (st != nullptr) {
    SP<T>::release(st->prim_setup);
    nuo_dft_mfree_in(st, nuo_dft_method_arena(d));
    d->method_private = nullptr;
  }
  return 0;
}

// ---- Batched and multi-dimensional methods -----------------------------------------------

inline int64_t element_bytes(const nuo_dft_descriptor *d) { return d->precision == NUO_DFT_SINGLE ? 4 : 8; }
inline void *at(void *p, int64_t elements, int64_t e) { return static_cast<char *>(p) + elements * e; }

bool split_parent(const nuo_dft_descriptor *d) {
  return d->domain == NUO_DFT_COMPLEX && d->complex_storage == NUO_DFT_REAL_REAL;
}

// The settings every child takes from its parent.
void inherit(nuo_dft_descriptor *child, const nuo_dft_descriptor *d, bool scales) {
  child->complex_storage = NUO_DFT_REAL_REAL;
  child->method_list = d->method_list;
  child->user_forward_scale = scales ? d->user_forward_scale : 1.0;
  child->user_backward_scale = scales ? d->user_backward_scale : 1.0;
  child->thread_limit = d->thread_limit;
  child->thread_mode = d->thread_mode;
}

inline int32_t commit_prepared(nuo_dft_descriptor *child) { return child->interface->recommit(child); }

template <bool Fwd, bool InPlace>
int32_t batch_compute(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t) {
  const auto *st = static_cast<const nuo_dft_splitbatch_state *>(d->method_private);
  nuo_dft_descriptor *child = st->child;
  const nuo_dft_compute_fn fn = Fwd ? child->compute_forward : child->compute_backward;
  const int64_t E = element_bytes(d);
  void *ire = at(a, d->input_offset, E), *iim = at(b, d->input_offset, E);
  void *ore = InPlace ? nullptr : at(c, d->output_offset, E), *oim = InPlace ? nullptr : at(e, d->output_offset, E);
  for (int64_t t = 0; t < st->transforms; ++t) {
    const int32_t s = InPlace ? fn(child, ire, iim, nullptr, nullptr, 0) : fn(child, ire, iim, ore, oim, 0);
    if (s != 0) return s;
    ire = at(ire, st->in_distance, E), iim = at(iim, st->in_distance, E);
    if (!InPlace) ore = at(ore, st->out_distance, E), oim = at(oim, st->out_distance, E);
  }
  return 0;
}

int32_t batch_commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  if (!split_parent(d) || d->rank != 1 || d->committed_batch.count < 2 || large_child(d)) return NUO_DFT_DECLINE;
  int32_t status = own(self, d, sizeof(nuo_dft_splitbatch_state));
  if (status != 0) return status;
  auto *st = static_cast<nuo_dft_splitbatch_state *>(d->method_private);
  if (st->child == nullptr) {
    status = nuo_dft_create_descriptor(&st->child, d->precision, d->domain, 1, &d->committed_dims.entries[0].n,
                                       d->context);
    if (status != 0) return status;
  }
  nuo_dft_descriptor *child = st->child;
  inherit(child, d, true);
  child->placement = d->placement;
  child->dims.entries[0].n = d->committed_dims.entries[0].n;
  if (nuo_dft_dims_copy(&child->committed_batch, &d->committed_batch, 0, d->context) != 0 ||
      nuo_dft_dims_copy(&child->committed_dims, &d->committed_dims, 0, d->context) != 0)
    return NUO_DFT_ERR_MEMORY;
  const nuo_dft_dim last = child->committed_batch.entries[child->committed_batch.count - 1];
  st->transforms = last.n;
  st->in_distance = last.in;
  st->out_distance = last.out;
  child->committed_batch.count -= 1;
  status = commit_prepared(child);
  if (status != 0) return status;
  if (d->placement == NUO_DFT_INPLACE) return nuo_dft_method_install(d, batch_compute<true, true>, batch_compute<false, true>);
  return nuo_dft_method_install(d, batch_compute<true, false>, batch_compute<false, false>);
}

template <bool Fwd, bool InPlace>
int32_t nd_compute(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t) {
  const auto *st = static_cast<const nuo_dft_splitnd_state *>(d->method_private);
  const int64_t E = element_bytes(d);
  void *ire = at(a, d->input_offset, E), *iim = at(b, d->input_offset, E);
  void *ore = InPlace ? ire : at(c, d->output_offset, E), *oim = InPlace ? iim : at(e, d->output_offset, E);
  int32_t s = 0;
  for (int32_t k = 0; k < st->count && s == 0; ++k) {
    nuo_dft_descriptor *child = st->children[k];
    const nuo_dft_compute_fn fn = Fwd ? child->compute_forward : child->compute_backward;
    s = (!InPlace && k == 0) ? fn(child, ire, iim, ore, oim, 0) : fn(child, ore, oim, nullptr, nullptr, 0);
  }
  return s;
}

int32_t nd_commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  if (!split_parent(d) || large_child(d) || d->rank == 1) return NUO_DFT_DECLINE;
  int32_t status = own(self, d, sizeof(nuo_dft_splitnd_state));
  if (status != 0) return status;
  auto *st = static_cast<nuo_dft_splitnd_state *>(d->method_private);
  const int32_t rank = d->committed_dims.count;
  nuo_dft_hook_arena *arena = nuo_dft_method_arena(d);
  if (st->children == nullptr) {
    st->children = static_cast<nuo_dft_descriptor **>(nuo_dft_calloc(static_cast<uint64_t>(rank), 8, 64, arena));
    if (st->children == nullptr) return NUO_DFT_ERR_MEMORY;
    st->count = rank;
  } else if (st->count < rank) {
    auto **grown = static_cast<nuo_dft_descriptor **>(nuo_dft_calloc(static_cast<uint64_t>(rank), 8, 64, arena));
    if (grown == nullptr) return NUO_DFT_ERR_MEMORY;
    nuo_serv_copy_bounded2(grown, 8 * static_cast<int64_t>(rank), st->children, 8 * static_cast<int64_t>(st->count));
    nuo_dft_mfree_in(st->children, arena);
    st->children = grown;
  } else {
    for (int32_t k = rank; k < st->count; ++k) {
      if (st->children[k] != nullptr) st->children[k]->destroy(st->children[k]);
      st->children[k] = nullptr;
    }
  }
  st->count = rank;
  const bool parent_in_place = d->placement == NUO_DFT_INPLACE;
  for (int32_t k = 0; k < rank; ++k) {
    const nuo_dft_dim entry = d->committed_dims.entries[k];
    nuo_dft_descriptor *&child = st->children[k];
    if (child == nullptr) {
      status = nuo_dft_create_descriptor(&child, d->precision, d->domain, 1, &entry.n, d->context);
      if (status != 0) return status;
    }
    inherit(child, d, k == 0);
    // The user length is what the scale recognition reads.
    child->dims.entries[0].n = entry.n;
    child->committed_dims.entries[0] = entry;
    status = nuo_dft_dims_concat(&child->committed_batch, &d->committed_dims, &d->committed_batch, d->context);
    if (status != 0) return status;
    child->committed_batch.entries[k].n = 1;
    nuo_dft_dims_normalise(&child->committed_batch);
    if (k == 0 && !parent_in_place) {
      child->placement = NUO_DFT_NOT_INPLACE;
    } else {
      child->placement = NUO_DFT_INPLACE;
      child->committed_dims.entries[0].in = child->committed_dims.entries[0].out;
      for (int32_t j = 0; j < child->committed_batch.count; ++j)
        child->committed_batch.entries[j].in = child->committed_batch.entries[j].out;
    }
    nuo_dft_dims_sort(&child->committed_batch);
    nuo_dft_dims_normalise2(&child->committed_batch);
    status = commit_prepared(child);
    if (status != 0) return status;
  }
  if (parent_in_place) return nuo_dft_method_install(d, nd_compute<true, true>, nd_compute<false, true>);
  return nuo_dft_method_install(d, nd_compute<true, false>, nd_compute<false, false>);
}

// Release of both methods: the children and the record go with it.
int32_t release_children(const nuo_dft_method_record *self, nuo_dft_descriptor *d, bool nd) {
  if (d->owner_method != self) return NUO_DFT_ERR_UNSUPPORTED;
  d->compute_forward = nullptr;
  d->compute_backward = nullptr;
  d->status = NUO_DFT_UNCOMMITTED;
  nuo_dft_hook_arena *arena = nuo_dft_method_arena(d);
  if (d->method_private == nullptr) return 0;
  if (nd) {
    auto *st = static_cast<nuo_dft_splitnd_state *>(d->method_private);
    for (int32_t k = 0; k < st->count && st->children != nullptr; ++k)
      if (st->children[k] != nullptr) st->children[k]->destroy(st->children[k]);
    if (st->children != nullptr) nuo_dft_mfree_in(st->children, arena);
  } else {
    auto *st = static_cast<nuo_dft_splitbatch_state *>(d->method_private);
    if (st->child != nullptr) st->child->destroy(st->child);
  }
  nuo_dft_mfree_in(d->method_private, arena);
  d->method_private = nullptr;
  return 0;
}

// The gate of the one-dimensional lists: strided vectors of a rank-1
// descriptor go to the commit methods' split road, which the benchmark
// measures faster there; children of the split methods (in the
// multi-dimensional lists) reach the method itself.
//
// Double length 4096 goes to that road too: the split primitive runs it
// through copies to interleaved storage (its split first and last passes
// would stream sixteen arrays in one set of the first-level cache), at 1.30
// of the interleaved transform's time against 1.02-1.06 at 1024, 2048 and
// 8192, so the method cannot come within 1.15 of the interleaved transform
// there (method over the commit road 1.01 at 4096, 64 transforms).
bool unit_strides(const nuo_dft_descriptor *d) {
  return d->first_input_stride == 1 && (d->placement == NUO_DFT_INPLACE || d->first_output_stride == 1);
}
int32_t gate1d_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return unit_strides(d) && d->length != 4096 ? nuo_dft_split1d_commit_d(&nuo_dft_split1d_method_d, d)
                                              : NUO_DFT_DECLINE;
}
int32_t gate1d_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return unit_strides(d) ? nuo_dft_split1d_commit_s(&nuo_dft_split1d_method_s, d) : NUO_DFT_DECLINE;
}

// The commits as the method records run them. A failure releases what the
// method built (children committed before it, their array, the record and
// its primitives setup) before it is returned: the walk goes on to the next
// method, which must find the descriptor as this one found it, and none of
// it may outlive the failed commit. The owner field keeps the method's
// record, as after any method's failed commit.
template <class Commit, class Release>
int32_t or_release(Commit commit, Release release, const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  const int32_t st = commit(self, d);
  if (st != 0 && st != NUO_DFT_DECLINE) release(self, d);
  return st;
}

void release1d_slot_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { release1d<double>(self, d); }
void release1d_slot_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { release1d<float>(self, d); }
void batch_release_slot(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { release_children(self, d, false); }
void nd_release_slot(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { release_children(self, d, true); }

}  // namespace
}  // namespace nuo::dft::split

using namespace nuo::dft::split;

extern "C" {

const nuo_dft_method_record nuo_dft_split1d_method_d = {nuo_dft_split1d_commit_d, release1d_slot_d};
const nuo_dft_method_record nuo_dft_split1d_method_s = {nuo_dft_split1d_commit_s, release1d_slot_s};
const nuo_dft_method_record nuo_dft_split1d_gate_d = {gate1d_d, nullptr};
const nuo_dft_method_record nuo_dft_split1d_gate_s = {gate1d_s, nullptr};
const nuo_dft_method_record nuo_dft_splitbatch_method = {nuo_dft_splitbatch_commit, batch_release_slot};
const nuo_dft_method_record nuo_dft_splitnd_method = {nuo_dft_splitnd_commit, nd_release_slot};

int32_t nuo_dft_split1d_commit_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return or_release(commit1d<double>, nuo_dft_split1d_release_d, &nuo_dft_split1d_method_d, d);
}
int32_t nuo_dft_split1d_commit_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return or_release(commit1d<float>, nuo_dft_split1d_release_s, &nuo_dft_split1d_method_s, d);
}
int32_t nuo_dft_split1d_release_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release1d<double>(&nuo_dft_split1d_method_d, d);
}
int32_t nuo_dft_split1d_release_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release1d<float>(&nuo_dft_split1d_method_s, d);
}
int32_t nuo_dft_splitbatch_commit(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return or_release(batch_commit, nuo_dft_splitbatch_release, &nuo_dft_splitbatch_method, d);
}
int32_t nuo_dft_splitbatch_release(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release_children(&nuo_dft_splitbatch_method, d, false);
}
int32_t nuo_dft_splitnd_commit(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return or_release(nd_commit, nuo_dft_splitnd_release, &nuo_dft_splitnd_method, d);
}
int32_t nuo_dft_splitnd_release(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release_children(&nuo_dft_splitnd_method, d, true);
}

}  // extern "C"
