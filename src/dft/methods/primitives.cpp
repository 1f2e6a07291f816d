// One-dimensional transforms handed whole to the signal-processing
// primitives: complex interleaved (lengths up to 4096) and real (lengths up to
// 4096, the half spectrum as complex values), unit strides, no offsets, and a
// scale pair the primitives apply themselves. The private record holds one
// primitives setup per descriptor; a compute call runs one primitive call per
// transform. The complex method shares a batch among the threads of the
// service's parallel_for; the real method runs on the calling thread.
//
// Work buffers up to 16 KiB live in a 4096-aligned area of the caller's
// frame; larger ones come from the workspace hook through a cursor that holds
// the call's work-area value. The threads of a parallel region each get a
// disjoint slice of the work area with a cursor of their own, so arena-backed
// work areas are never handed out twice.
#include <cstring>

#include "dft/memory/memory.h"
#include "dft/methods/methods.h"
#include "dft/methods/protocol.h"
#include "dft/movement/drivers.h"
#include "dft/primitives/fft_primitives.h"

namespace nuo::dft::zrt1d {
namespace {

constexpr int64_t kMaxLength = 4096;
constexpr uint64_t kFrameBytes = 16384;
// Room in the frame to move the buffer within a page (see Work).
constexpr uint64_t kFrameSlack = 4096;

template <class T>
struct ZP;
template <>
struct ZP<double> {
  static constexpr auto init_c = nuo_zrt_dft_init_c_d;
  static constexpr auto bufsize_c = nuo_zrt_dft_bufsize_c_d;
  static constexpr auto fwd_c = nuo_zrt_dft_fwd_c_d;
  static constexpr auto bwd_c = nuo_zrt_dft_bwd_c_d;
  static constexpr auto free_c = nuo_zrt_dft_free_c_d;
  static constexpr auto init_r = nuo_zrt_dft_init_r_d;
  static constexpr auto bufsize_r = nuo_zrt_dft_bufsize_r_d;
  static constexpr auto fwd_r = nuo_zrt_dft_fwd_r_d;
  static constexpr auto bwd_r = nuo_zrt_dft_bwd_r_d;
  static constexpr auto free_r = nuo_zrt_dft_free_r_d;
};
template <>
struct ZP<float> {
  static constexpr auto init_c = nuo_zrt_dft_init_c_s;
  static constexpr auto bufsize_c = nuo_zrt_dft_bufsize_c_s;
  static constexpr auto fwd_c = nuo_zrt_dft_fwd_c_s;
  static constexpr auto bwd_c = nuo_zrt_dft_bwd_c_s;
  static constexpr auto free_c = nuo_zrt_dft_free_c_s;
  static constexpr auto init_r = nuo_zrt_dft_init_r_s;
  static constexpr auto bufsize_r = nuo_zrt_dft_bufsize_r_s;
  static constexpr auto fwd_r = nuo_zrt_dft_fwd_r_s;
  static constexpr auto bwd_r = nuo_zrt_dft_bwd_r_s;
  static constexpr auto free_r = nuo_zrt_dft_free_r_s;
};

template <class T>
using Prim = int32_t (*)(const T *, T *, const void *, void *);

// A work buffer by the rule above; `frame` is the caller's area of 16 KiB
// plus the slack. Only a block of the scratch allocator goes back: the frame
// and blocks carved from the caller's work area are not the allocator's.
// In the frame the buffer starts at least 512 bytes from both the input and
// the output modulo 2 KiB (the middle of the longer arc between them): the
// passes of n = 1024 read and write rows 2 KiB apart, and with the buffer at
// the place of either array modulo 2 KiB, loads from one and stores to the
// other pass for the same addresses in the processor's store-forwarding
// checks (1.07-1.10 of a direct call's time, with a page-aligned output and
// a page-aligned frame, or with the buffer 2 KiB from both arrays). The real
// method (no arrays given) keeps the buffer at the frame's start: its
// half-length passes measured faster there (0.997-1.02 of a direct call,
// against 1.00-1.05 moved).
struct Work {
  void *p = nullptr;
  bool taken = false;  // from the scratch allocator
  Work(int32_t bytes, unsigned char *frame, uint64_t *cursor, const void *in, const void *out) {
    if (bytes == 0) return;
    // The frame holds 16384 bytes past the move, so a buffer of exactly that size fits too.
    if (static_cast<uint64_t>(bytes) <= kFrameBytes) {
      p = frame;
      if (in == nullptr) return;
      const uintptr_t f = reinterpret_cast<uintptr_t>(frame);
      const uintptr_t a = (reinterpret_cast<uintptr_t>(in) - f) & 2047, b = (reinterpret_cast<uintptr_t>(out) - f) & 2047;
      const uintptr_t gap = (a - b) & 2047;  // arc from b up to a
      const uintptr_t at = (gap >= 1024 ? b + gap / 2 : a + (2048 - gap) / 2) & 2047;
      p = frame + (at & ~uintptr_t{63});
      return;
    }
    const bool scratch = *cursor == 0;
    p = nuo_dft_workspace_alloc(static_cast<uint64_t>(bytes), 4096, cursor);
    taken = scratch && p != nullptr;
  }
  ~Work() {
    if (taken) nuo_dft_workspace_free(p);
  }
  bool missing(int32_t bytes) const { return bytes != 0 && p == nullptr; }
};

inline bool large_child(const nuo_dft_descriptor *d) { return (d->path_flags & NUO_DFT_PATH_LARGE_CHILD) != 0; }

// The common commit steps: the record, the setup with the normalisation code
// of the scales and its buffer size. 0, or a failure after the clean-up (the
// owner stays this method).
template <class Init, class Size, class Free>
int32_t take_setup(const nuo_dft_method_record *self, nuo_dft_descriptor *d, Init init, Size size, Free release) {
  if ((d->owner_method != self || d->method_private != nullptr) && d->release_commit != nullptr) d->release_commit(d);
  d->owner_method = self;
  auto *st = static_cast<nuo_dft_zrt_state *>(
      nuo_dft_calloc(1, sizeof(nuo_dft_zrt_state), 64, nuo_dft_method_arena(d)));
  if (st == nullptr) return NUO_DFT_ERR_MEMORY;
  d->method_private = st;
  int32_t code = 0;
  nuo_dft_scale_kind(d, &code);
  int32_t r = init(&st->prim_setup, static_cast<int32_t>(d->length), code, 0, 0);
  if (r == 0) r = size(st->prim_setup, &st->buffer_size);
  if (r == 0) return 0;
  release(st->prim_setup);
  nuo_dft_mfree_in(st, nuo_dft_method_arena(d));
  d->method_private = nullptr;
  return nuo_dft_status_class(r);
}

template <class Free>
int32_t release_setup(const nuo_dft_method_record *self, nuo_dft_descriptor *d, Free release) {
  if (d->owner_method != self) return NUO_DFT_ERR_UNSUPPORTED;
  d->compute_forward = nullptr;
  d->compute_backward = nullptr;
  d->status = NUO_DFT_UNCOMMITTED;
  auto *st = static_cast<nuo_dft_zrt_state *>(d->method_private);
  if (st != nullptr) {
    release(st->prim_setup);
    nuo_dft_mfree_in(st, nuo_dft_method_arena(d));
    d->method_private = nullptr;
  }
  return 0;
}

// H transforms from `first`, one primitive call each; the first failing code.
template <class T>
int32_t run(Prim<T> prim, const T *in, T *out, int64_t first, int64_t count, int64_t step_in, int64_t step_out,
            const void *prim_setup, void *w) {
  for (int64_t t = first; t < first + count; ++t) {
    const int32_t r = prim(in + t * step_in, out + t * step_out, prim_setup, w);
    if (r != 0) return r;
  }
  return 0;
}

// ---- Complex method --------------------------------------------------------------------

template <class T>
bool complex_accepts(const nuo_dft_descriptor *d) {
  return d->domain == NUO_DFT_COMPLEX && d->complex_storage == NUO_DFT_COMPLEX_COMPLEX && d->rank == 1 &&
         static_cast<uint64_t>(d->length) <= static_cast<uint64_t>(kMaxLength) && d->first_input_stride == 1 &&
         d->first_output_stride == 1 && d->input_offset == 0 && d->output_offset == 0 && !large_child(d) &&
         nuo_dft_scale_kind(d, nullptr) != 0;
}

// Threads for H transforms of length n: at most one per 4 KiB page of one
// side's data, the cache group when input and output fit half the shared
// caches of the group, one when they fit one page.
template <class T>
int32_t complex_threads(const nuo_dft_descriptor *d) {
  const int64_t H = d->transform_count, n = d->length;
  const int64_t E = 2 * static_cast<int64_t>(sizeof(T));
  int64_t P = H <= 1 ? H : (H * n * E + 4095) / 4096;
  const nuo_dft_service_table *svc = d->services;
  const int64_t G = svc != nullptr && svc->group_size != nullptr ? svc->group_size() : 1;
  const int64_t B = H * n * 2 * (d->placement == NUO_DFT_INPLACE ? 1 : 2) * static_cast<int64_t>(sizeof(T));
  const int64_t L = (svc != nullptr && svc->cache_bytes != nullptr ? svc->cache_bytes(2) : 0) * G / 2;
  if (B < L && G < P) P = G;
  if (B <= 4096) P = 1;
  return P < d->threads ? static_cast<int32_t>(P) : d->threads;
}

template <class T>
struct Context {
  nuo_dft_descriptor *d;
  const T *in;
  T *out;
  Prim<T> prim;
  uint64_t work_area;
  uint64_t slice;  // bytes of the work area each thread may use
};

template <class T>
int32_t body(int32_t index, int32_t threads, void *context) {
  const auto *c = static_cast<const Context<T> *>(context);
  const auto *st = static_cast<const nuo_dft_zrt_state *>(c->d->method_private);
  alignas(4096) unsigned char frame[kFrameBytes + kFrameSlack];
  uint64_t cursor = c->work_area != 0 ? c->work_area + static_cast<uint64_t>(index) * c->slice : 0;
  Work w(st->buffer_size, frame, &cursor, c->in, c->out);
  if (w.missing(st->buffer_size)) return NUO_DFT_ERR_MEMORY;
  const nuo_dft_share s = nuo_dft_balanced_share(c->d->transform_count, index, threads);
  const int32_t r = run<T>(c->prim, c->in, c->out, s.first, s.count, 2 * c->d->input_distance,
                           2 * c->d->output_distance, st->prim_setup, w.p);
  return nuo_dft_status_class(r);
}

template <class T, bool Fwd>
int32_t complex_compute(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t work_area) {
  const auto *st = static_cast<const nuo_dft_zrt_state *>(d->method_private);
  const T *in = static_cast<const T *>(a);
  T *out = b != nullptr ? static_cast<T *>(b) : static_cast<T *>(a);
  const Prim<T> prim = Fwd ? ZP<T>::fwd_c : ZP<T>::bwd_c;
  const int64_t H = d->transform_count;
  if (H != 1 && d->threads != 1) {
    // One slice of the work area per thread that the region may run, room
    // for the block and its alignment to 4096.
    const uint64_t slice = (static_cast<uint64_t>(st->buffer_size) + 4095) / 4096 * 4096 + 4096;
    Context<T> ctx = {d, in, out, prim, work_area, slice};
    return d->services->parallel_for(d->threads, body<T>, &ctx);
  }
  alignas(4096) unsigned char frame[kFrameBytes + kFrameSlack];
  uint64_t cursor = work_area;
  Work w(st->buffer_size, frame, &cursor, in, out);
  if (w.missing(st->buffer_size)) return NUO_DFT_ERR_MEMORY;
  const int32_t r = run<T>(prim, in, out, 0, H, 2 * d->input_distance, 2 * d->output_distance, st->prim_setup, w.p);
  return nuo_dft_status_class(r);
}

template <class T>
int32_t complex_commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  if (!complex_accepts<T>(d)) return NUO_DFT_DECLINE;
  const int32_t status = take_setup(self, d, ZP<T>::init_c, ZP<T>::bufsize_c, ZP<T>::free_c);
  if (status != 0) return status;
  d->threads = complex_threads<T>(d);
  return nuo_dft_method_install(d, complex_compute<T, true>, complex_compute<T, false>);
}

// The lists' gate. One transform: the whole-transform routines serve double
// lengths 2 to 64 that are not powers of two and single lengths 2 and 4.
//
// Batches, from the batch table of the methods benchmark (BM_ZrtBatch: 1000
// transforms, out of place, this method's time over the commit methods',
// medians of 3-5; one thread pinned to one core, four on four cores, load
// 3-8 on 8 cores):
//
//   n              8     12    16    60    64    100   128   256   512   1024  2048  4096
//   1 thr double   0.74  1.09  0.84  1.22  0.99  0.99  0.99  0.99  1.01  0.99  0.98  1.00
//   1 thr single   0.70  0.82  0.85  0.96  0.96  0.98  0.98  1.00  1.01  1.00  1.01  1.02
//   4 thr double   0.19  0.25  0.21  0.68  0.73  0.82  1.31  1.34  1.43  1.01  1.01  1.00
//   4 thr single   0.55  0.73  0.83  0.92  0.97  1.03  1.14  1.44  1.38  1.42  1.03  0.99
//
// (4 threads with passive waiting; with OpenMP's default active waiting the
// commit methods' four-thread regions stall on the shared machine and this
// method's single thread ran 0.01-0.23 of their time up to n = 100.)
// On one thread the method wins or ties wherever a single transform takes it
// and loses at the lengths the whole-transform routines keep (12 and 60), so
// a batch follows the rule of one transform. On several threads the thread
// rule keeps one thread while input and output fit half the last-level cache:
// that wins where the batch is small enough that a parallel region costs more
// than it saves (n <= 64 and at most 2 MiB of data) and loses 1.1-1.7x above
// it; once the data outgrow that cache both roads use every thread and tie.
template <class T>
bool complex_gate(const nuo_dft_descriptor *d) {
  const int64_t n = d->length, H = d->transform_count;
  if (H > 1 && d->threads > 1) {
    constexpr int64_t kSmallBatchBytes = int64_t{2} << 20;
    const int64_t sides = d->placement == NUO_DFT_INPLACE ? 1 : 2;
    return n >= 1 && n <= 64 && H <= kSmallBatchBytes / (n * sides * 2 * static_cast<int64_t>(sizeof(T)));
  }
  if (sizeof(T) == 8) return !(n >= 2 && n <= 64 && (n & (n - 1)) != 0);
  return n != 2 && n != 4;
}

// ---- Real method ------------------------------------------------------------------------

template <class T>
bool real_accepts(const nuo_dft_descriptor *d) {
  return d->domain == NUO_DFT_REAL && d->packed_format != NUO_DFT_PACK_55 && d->packed_format != NUO_DFT_PACK_56 &&
         d->rank == 1 && d->first_input_stride == 1 && d->first_output_stride == 1 && d->input_offset == 0 &&
         d->output_offset == 0 && static_cast<uint64_t>(d->length) <= static_cast<uint64_t>(kMaxLength) &&
         !large_child(d) && nuo_dft_scale_kind(d, nullptr) != 0 &&
         !(static_cast<uint64_t>(d->transform_count) > 1 && d->threads > 1);
}

template <class T, bool Fwd>
int32_t real_compute(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t work_area) {
  const auto *st = static_cast<const nuo_dft_zrt_state *>(d->method_private);
  const T *in = static_cast<const T *>(a);
  T *out = b != nullptr ? static_cast<T *>(b) : static_cast<T *>(a);
  alignas(4096) unsigned char frame[kFrameBytes + kFrameSlack];
  uint64_t cursor = work_area;
  Work w(st->buffer_size, frame, &cursor, nullptr, nullptr);
  if (w.missing(st->buffer_size)) return NUO_DFT_ERR_MEMORY;
  // The half spectrum's distance counts complex values when it is stored as
  // complex values or in format 57, reals in format 54.
  const bool complex_units = d->conjugate_even_storage == NUO_DFT_COMPLEX_COMPLEX || d->packed_format == NUO_DFT_PACK_57;
  const int64_t real_step = Fwd ? d->input_distance : d->output_distance;
  const int64_t half_dist = Fwd ? d->output_distance : d->input_distance;
  const int64_t half_step = complex_units ? 2 * half_dist : half_dist;
  const int32_t r = run<T>(Fwd ? ZP<T>::fwd_r : ZP<T>::bwd_r, in, out, 0, d->transform_count,
                           Fwd ? real_step : half_step, Fwd ? half_step : real_step, st->prim_setup, w.p);
  return nuo_dft_status_class(r);
}

template <class T>
int32_t real_commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  if (!real_accepts<T>(d)) return NUO_DFT_DECLINE;
  const int32_t status = take_setup(self, d, ZP<T>::init_r, ZP<T>::bufsize_r, ZP<T>::free_r);
  if (status != 0) return status;
  d->threads = 1;
  return nuo_dft_method_install(d, real_compute<T, true>, real_compute<T, false>);
}

// The lists' gate: small powers of two (2 to 64) have hard-wired kernels on the
// commit methods' road, except in format 57, which that road refuses.
bool real_gate(const nuo_dft_descriptor *d) {
  const int64_t n = d->length;
  const bool small_pow2 = n >= 2 && n <= 64 && (n & (n - 1)) == 0;
  const bool format57 = d->conjugate_even_storage != NUO_DFT_COMPLEX_COMPLEX && d->packed_format == NUO_DFT_PACK_57;
  return !small_pow2 || format57;
}

void zrt1d_release_d(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_zrt1d_release_d(s, d); }
void zrt1d_release_s(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_zrt1d_release_s(s, d); }
void r1d_release_d(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_r1d_zrt_release_d(s, d); }
void r1d_release_s(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_r1d_zrt_release_s(s, d); }

int32_t zrt1d_gate_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return complex_gate<double>(d) ? nuo_dft_zrt1d_commit_d(&nuo_dft_zrt1d_method_d, d) : NUO_DFT_DECLINE;
}
int32_t zrt1d_gate_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return complex_gate<float>(d) ? nuo_dft_zrt1d_commit_s(&nuo_dft_zrt1d_method_s, d) : NUO_DFT_DECLINE;
}
int32_t r1d_gate_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return real_gate(d) ? nuo_dft_r1d_zrt_commit_d(&nuo_dft_r1d_zrt_method_d, d) : NUO_DFT_DECLINE;
}
int32_t r1d_gate_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return real_gate(d) ? nuo_dft_r1d_zrt_commit_s(&nuo_dft_r1d_zrt_method_s, d) : NUO_DFT_DECLINE;
}

}  // namespace
}  // namespace nuo::dft::zrt1d

using namespace nuo::dft::zrt1d;

extern "C" {

const nuo_dft_method_record nuo_dft_zrt1d_method_d = {nuo_dft_zrt1d_commit_d, zrt1d_release_d};
const nuo_dft_method_record nuo_dft_zrt1d_method_s = {nuo_dft_zrt1d_commit_s, zrt1d_release_s};
const nuo_dft_method_record nuo_dft_r1d_zrt_method_d = {nuo_dft_r1d_zrt_commit_d, r1d_release_d};
const nuo_dft_method_record nuo_dft_r1d_zrt_method_s = {nuo_dft_r1d_zrt_commit_s, r1d_release_s};
const nuo_dft_method_record nuo_dft_zrt1d_gate_d = {zrt1d_gate_d, nullptr};
const nuo_dft_method_record nuo_dft_zrt1d_gate_s = {zrt1d_gate_s, nullptr};
const nuo_dft_method_record nuo_dft_r1d_zrt_gate_d = {r1d_gate_d, nullptr};
const nuo_dft_method_record nuo_dft_r1d_zrt_gate_s = {r1d_gate_s, nullptr};

int32_t nuo_dft_zrt1d_commit_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return complex_commit<double>(&nuo_dft_zrt1d_method_d, d);
}
int32_t nuo_dft_zrt1d_commit_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return complex_commit<float>(&nuo_dft_zrt1d_method_s, d);
}
int32_t nuo_dft_zrt1d_release_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release_setup(&nuo_dft_zrt1d_method_d, d, ZP<double>::free_c);
}
int32_t nuo_dft_zrt1d_release_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release_setup(&nuo_dft_zrt1d_method_s, d, ZP<float>::free_c);
}
int32_t nuo_dft_r1d_zrt_commit_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return real_commit<double>(&nuo_dft_r1d_zrt_method_d, d);
}
int32_t nuo_dft_r1d_zrt_commit_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return real_commit<float>(&nuo_dft_r1d_zrt_method_s, d);
}
int32_t nuo_dft_r1d_zrt_release_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release_setup(&nuo_dft_r1d_zrt_method_d, d, ZP<double>::free_r);
}
int32_t nuo_dft_r1d_zrt_release_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release_setup(&nuo_dft_r1d_zrt_method_s, d, ZP<float>::free_r);
}

}  // extern "C"
