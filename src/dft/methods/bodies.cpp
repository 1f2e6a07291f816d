// Serial bodies of the complex primitives path and the rank-two runners, in
// both precisions. A body computes every transform of a batch on the calling
// thread from the records' vector callbacks, the rank-two runners and the
// vector passes; its work is bringing each layout into the contiguous vectors
// the callbacks need: directly, staged in the output, staged in the input, or
// through a buffer. Scaling belongs to the callbacks.
#include "dft/backend/prec.h"
#include "dft/memory/memory.h"
#include "service/service.h"

namespace nuo::dft::zrt {
namespace {

// A work buffer given back on every way out.
struct Buffer {
  void *p = nullptr;
  // A size of zero or less allocates nothing and leaves p null, which callers use when no staging
  // is needed. A null p after a positive size means the allocation failed, so p has to be tested
  // before use.
  explicit Buffer(int64_t bytes) {
    if (bytes > 0) p = nuo_dft_workspace_alloc(static_cast<uint64_t>(bytes), 4096, nullptr);
  }
  ~Buffer() {
    if (p != nullptr) nuo_dft_workspace_free(p);
  }
  Buffer(const Buffer &) = delete;
  Buffer &operator=(const Buffer &) = delete;
};

// The descriptor's service table decides the limit when it supplies a size_limit hook; a
// descriptor without a table or without that hook gets the service default.
int64_t size_limit(const nuo_dft_descriptor *d) {
  const nuo_dft_service_table *t = d->services;
  return t != nullptr && t->size_limit != nullptr ? t->size_limit(0) : nuo_dft_service_default(0);
}

// ---- Rank-two runners -----------------------------------------------------------------
// Both runners in two phases over index ranges, so that the parallel entries
// can share one transform's phases among threads: dimension a for the
// vectors ib in [lo, lo + count), then dimension b for ia in [lo, lo + count).
// The element count of the whole block decides, not the range's.

template <class T>
int32_t phase_a(const Rank2Job &j, int64_t lo, int64_t count, void *work, void *given) {
  constexpr int64_t E = Prec<T>::kComplexBytes;
  constexpr bool kDouble = sizeof(T) == 8;
  nuo_dft_descriptor *d = j.d;
  const int64_t na = d->length, nb = j.nb;
  // Direct means the callback reads and writes the caller's vectors itself; otherwise each one is
  // staged. Any stride along a other than 1 forces staging. In place, so does double precision
  // with primitives_path equal to 1, or a block at or over the limit. Out of place, the block size
  // counts only when na is a power of two. With 16-byte elements, a 1024 by 1024 block is 16777216
  // bytes, and that figure is compared even if this call covers a single vector.
  bool direct;
  if (j.in_place)
    direct = !(kDouble && d->primitives_path == 1) && *j.isa == 1 && na * nb * E < size_limit(d);
  else
    direct = *j.isa == 1 && *j.osa == 1 && (!is_pow2(na) || na * nb * E < size_limit(d));
  // A buffer handed in through given is used as it is, and the direct route needs none, so both
  // cases ask for zero bytes. A null staging pointer is therefore an error only when the vectors
  // must be staged.
  Buffer own(direct || given != nullptr ? 0 : na * E);
  void *const staging = given != nullptr ? given : own.p;
  if (!direct && staging == nullptr) return NUO_DFT_ERR_MEMORY;
  for (int64_t ib = lo; ib < lo + count; ++ib) {
    // The index ib is absolute, not relative to lo, so calls with disjoint ranges over the same
    // job touch different vectors. In place, vin and vout are the same address.
    char *vin = at(j.in, ib * *j.isb, E), *vout = at(j.out, ib * *j.osb, E);
    if (direct) {
      const int32_t st = j.fa(vin, vout, d, work);
      if (st != 0) return st;
    } else {
      // One vector is packed into staging, transformed there in place and spread out again with
      // the output stride. A failing callback returns before the scatter, so that vector's output
      // is not written.
      Prec<T>::gather(na, 1, staging, 0, vin, *j.isa, 0);
      const int32_t st = j.fa(staging, staging, d, work);
      if (st != 0) return st;
      Prec<T>::scatter(na, 1, staging, 0, vout, *j.osa, 0);
    }
  }
  return 0;
}

// Group exponent of the column pass when a row's items are adjacent: 2^k
// columns are gathered into a buffer, transformed and scattered back, each
// row receiving 2^k adjacent items per visit. Rows 256 items or more apart
// take sixteen columns, so that a row's write covers whole cache lines one
// after the other (four in double, two in single); with four double or eight
// single columns a group wrote one line of each of four rows in turn, and the
// scatter ran at about a quarter of the speed. Rows 128 apart take eight in
// double; closer rows keep the narrower groups. The column length hardly
// matters. Figures beside the two-dimensional benchmark (dft_complex_bench).
template <bool kDouble>
int32_t unit_row_group(int64_t row_distance) {
  // Only the distance between rows matters, not its direction: in double, -512 gives 4 (sixteen
  // columns), 200 gives 3 (eight) and 64 gives 2 (four).
  const int64_t d = row_distance < 0 ? -row_distance : row_distance;
  if (d >= 256) return 4;
  if (kDouble) return d >= 128 ? 3 : 2;
  return 3;
}

// Transforms dimension b in place in the output, for both kinds of job. Each of its vectors
// crosses every ib, so phase_a must have finished for the whole range 0 to nb before any part of
// this phase starts.
template <class T>
int32_t phase_b(const Rank2Job &j, int64_t lo, int64_t count, void *work, void *given) {
  constexpr int64_t E = Prec<T>::kComplexBytes;
  constexpr bool kDouble = sizeof(T) == 8;
  nuo_dft_descriptor *rb = j.d->next_record;
  const int64_t nb = j.nb, osa = *j.osa, osb = *j.osb;
  // This test comes before any use of rb: a job built from a descriptor without a second record
  // has nb equal to 1 and a null rb.
  if (nb <= 1 || count < 1) return 0;
  // From here on indices are relative to lo, because base already includes the offset of the first
  // vector.
  char *base = at(j.out, lo * osa, E);
  if (osa == 1) return Prec<T>::apply(base, osb, j.fb, rb, count, 1, unit_row_group<kDouble>(osb), work);
  // Vectors that are not adjacent go through the grouped pass with exponent 3, except in place in
  // double, where the loop below stages them one at a time in a buffer of nb items.
  if (!j.in_place || !kDouble) return Prec<T>::apply(base, osb, j.fb, rb, count, osa, 3, work);
  Buffer own(given != nullptr ? 0 : nb * E);
  void *const staging = given != nullptr ? given : own.p;
  if (staging == nullptr) return NUO_DFT_ERR_MEMORY;
  for (int64_t ia = 0; ia < count; ++ia) {
    char *v = at(base, ia * osa, E);
    Prec<T>::gather(nb, 1, staging, 0, v, osb, 0);
    const int32_t st = j.fb(staging, staging, rb, work);
    if (st != 0) return st;
    Prec<T>::scatter(nb, 1, staging, 0, v, osb, 0);
  }
  return 0;
}

template <class T>
int32_t rank2_run(const Rank2Job &j, void *work) {
  // One buffer serves both phases, so it takes the longer of the two lengths: with na = 64 and nb
  // = 256 it holds 256 items, of which phase_a uses the first 64.
  const int64_t na = j.d->length;
  // The runner takes its buffer on entry: without it nothing is computed.
  Buffer buf((na > j.nb ? na : j.nb) * Prec<T>::kComplexBytes);
  if (buf.p == nullptr) return NUO_DFT_ERR_MEMORY;
  const int32_t st = phase_a<T>(j, 0, j.nb, work, buf.p);
  if (st != 0) return st;
  return phase_b<T>(j, 0, na, work, buf.p);
}

// Gathers the arguments of both phases into one record. The strides are kept as pointers and read
// again in each phase, so the variables behind them must outlive the job and stay unchanged until
// phase_b is done. A missing second record becomes nb = 1, which turns phase_b into a no-op.
Rank2Job job(void *in, void *out, const int64_t *isa, const int64_t *isb, const int64_t *osa, const int64_t *osb,
             nuo_dft_vector_fn fa, nuo_dft_vector_fn fb, nuo_dft_descriptor *d, bool in_place) {
  Rank2Job j;
  j.d = d;
  j.in = in;
  j.out = out;
  j.isa = isa;
  j.isb = isb;
  j.osa = osa;
  j.osb = osb;
  j.fa = fa;
  j.fb = fb;
  j.in_place = in_place;
  j.nb = d->next_record != nullptr ? d->next_record->length : 1;
  return j;
}

template <class T>
int32_t rank2_oop(void *in, void *out, const int64_t *isa, const int64_t *isb, const int64_t *osa, const int64_t *osb,
                  nuo_dft_vector_fn fa, nuo_dft_vector_fn fb, nuo_dft_descriptor *d, void *work) {
  return rank2_run<T>(job(in, out, isa, isb, osa, osb, fa, fb, d, false), work);
}

// Input and output share one pointer and one pair of strides. The in_place flag is still needed,
// since both phases choose their route by it.
template <class T>
int32_t rank2_ip(void *data, const int64_t *sa, const int64_t *sb, nuo_dft_vector_fn fa, nuo_dft_vector_fn fb,
                 nuo_dft_descriptor *d, void *work) {
  return rank2_run<T>(job(data, data, sa, sb, sa, sb, fa, fb, d, true), work);
}

// ---- Split storage, rank one --------------------------------------------------------

// Both planes of one vector in one buffer: the imaginary plane starts on the
// next boundary of A bytes after the real plane, so the two never share a page
// (or a 256-byte line block on the 128-bit class).
template <class T>
struct Planes {
  Buffer buf;
  T *re, *im;
  // Gives the alignment A, which is also the spare room added to the allocation: 4096 bytes from
  // CPU class 4 upward, 256 below.
  static int64_t gap() { return nuo_serv_cpu_class() >= 4 ? 4096 : 256; }
  explicit Planes(int64_t n) : buf(2 * n * static_cast<int64_t>(sizeof(T)) + gap()) {
    // Adding a whole gap past the end of the real plane and rounding down puts im on a boundary
    // strictly after that end and still leaves room for its n items. For 100 doubles in a buffer
    // on a 4096-byte boundary, p is 4896 bytes in, im lands at 4096 and ends at 4896, within the
    // 5696 bytes allocated. After a failed allocation im is not null, so callers must test buf.p.
    re = static_cast<T *>(buf.p);
    const int64_t a = gap();
    const uintptr_t p = reinterpret_cast<uintptr_t>(buf.p) + n * sizeof(T) + a;
    im = reinterpret_cast<T *>(p - p % a);
  }
};

// ---- Rank three and more --------------------------------------------------------------

struct Dims {
  // Entry k of each array belongs to the k-th record of the descriptor chain, and only the first r
  // entries are meaningful. Strides count complex elements, not bytes.
  int32_t r;
  int64_t n[NUO_DFT_MAX_DIMENSION], is[NUO_DFT_MAX_DIMENSION], os[NUO_DFT_MAX_DIMENSION];
  nuo_dft_descriptor *rec[NUO_DFT_MAX_DIMENSION];
};

// Flattens the linked records into arrays. In place, the output strides are copies of the input
// strides, so later passes can address the data through os in either case.
template <class T, bool Fwd>
Dims collect(nuo_dft_descriptor *d, bool in_place) {
  Dims m{};
  m.r = d->rank;
  nuo_dft_descriptor *r = d;
  for (int32_t k = 0; k < m.r && r != nullptr; ++k, r = r->next_record) {
    m.n[k] = r->length;
    m.is[k] = r->first_input_stride;
    m.os[k] = in_place ? r->first_input_stride : r->first_output_stride;
    m.rec[k] = r;
  }
  return m;
}

// Group exponent of the later-dimension passes.
template <class T, bool Fwd, bool InPlace>
int32_t later_group(const Dims &m, int64_t p) {
  // Returns the exponent of the number of columns handled together, tuned by case. It reads n[1]
  // and n[2], so the rank must be at least three; p is the element count of the gap-free leading
  // block. In place in double with unit stride, 32 by 32 by 32 has p = 32768 and gets 2, that is
  // four columns, while the same shape in single gets 4, sixteen columns.
  constexpr bool kDouble = sizeof(T) == 8;
  const bool unit = m.os[0] == 1;
  const int64_t n1 = m.n[1], n2 = m.n[2];
  if (!InPlace) return kDouble ? 3 : (unit ? 4 : 3);
  if (!unit) return (kDouble && !Fwd) ? 2 : 3;
  if (kDouble) return (n1 <= 32 && ((n2 <= 32 && p >= 4096) || (p <= 16 && n1 <= 16 && n2 > 2048))) ? 2 : 3;
  if (!Fwd) return 4;
  return (n1 <= 32 && ((n2 <= 32 && p <= 128) || (n2 > 32 && p <= 16 && n1 <= 16 && n2 > 8192))) ? 3 : 4;
}

// Calls visit(offset in, offset out) for every index combination of the
// dimensions in `mask`, the lowest dimension varying fastest.
template <class Visit>
int32_t for_each_index(const Dims &m, uint32_t mask, Visit visit) {
  // Works like an odometer: a step adds one stride, and a wrap takes back the n - 1 strides added
  // before and carries to the next dimension in the mask. Two dimensions of length 2 with strides
  // 100 and 200 give offsets 0, 100, 200, 300. An empty mask still makes one visit, at offset
  // zero, and a nonzero status from visit ends the walk.
  int64_t idx[NUO_DFT_MAX_DIMENSION] = {};
  int64_t oin = 0, oout = 0;
  for (;;) {
    const int32_t st = visit(oin, oout);
    if (st != 0) return st;
    int32_t k = 0;
    for (; k < m.r; ++k) {
      if ((mask & (1u << k)) == 0) continue;
      if (++idx[k] < m.n[k]) {
        oin += m.is[k];
        oout += m.os[k];
        break;
      }
      oin -= (m.n[k] - 1) * m.is[k];
      oout -= (m.n[k] - 1) * m.os[k];
      idx[k] = 0;
    }
    // Reaching r means every dimension in the mask wrapped around, so all combinations have been
    // visited.
    if (k == m.r) return 0;
  }
}

// Runs dimensions 0 and 1 as rank-two transforms for every index of the higher ones, then each
// further dimension in place in the output. That first step moves all data from input to output,
// so it must be complete before the later passes. In place, in is null and never used.
template <class T, bool Fwd, bool InPlace>
int32_t high_rank(nuo_dft_descriptor *d, void *in, void *out, void *work) {
  constexpr int64_t E = Prec<T>::kComplexBytes;
  const Dims m = collect<T, Fwd>(d, InPlace);
  const uint32_t all = (1u << m.r) - 1;
  // Dimensions 1 .. dd follow dimension 0 in the output without gaps.
  int64_t p[NUO_DFT_MAX_DIMENSION];
  // p[k] is the element count of dimensions 0 to k. Dimension k is packed when its stride equals
  // os[0] * p[k - 1], and the loop stops at the first one that is not. For 8 by 8 by 8 with
  // strides 1, 8, 64 all are packed and dd is 2; with strides 1, 8, 128 the test at k = 2 compares
  // 1024 with 512 and dd is 1.
  p[0] = m.n[0];
  for (int32_t k = 1; k < m.r; ++k) p[k] = p[k - 1] * m.n[k];
  int32_t j = m.r;
  for (int32_t k = 1; k < m.r; ++k)
    if (m.n[k] * m.os[k] != m.os[0] * p[k]) {
      j = k;
      break;
    }
  const int32_t dd = j - 1;
  const nuo_dft_vector_fn f0 = callback<T>(m.rec[0], Fwd), f1 = callback<T>(m.rec[1], Fwd);
  int32_t st = for_each_index(m, all & ~3u, [&](int64_t oi, int64_t oo) {
    if (InPlace) return Prec<T>::rank2_ip(at(out, oo, E), &m.os[0], &m.os[1], f0, f1, d, work);
    return Prec<T>::rank2_oop(at(in, oi, E), at(out, oo, E), &m.is[0], &m.is[1], &m.os[0], &m.os[1], f0, f1, d,
                              work);
  });
  if (st != 0) return st;
  for (int32_t k = 2; k < m.r; ++k) {
    if (m.n[k] <= 1) continue;
    // Dimensions 0 to dp form one run of p[dp] columns spaced os[0] apart, which a single apply
    // call covers; the mask leaves the remaining dimensions, without k itself, to the index walk.
    // For packed 8 by 8 by 8 and k = 2, dp is 1, the mask is empty and one call takes 64 columns.
    // If dimension 1 has gaps, dp is 0 and eight calls take 8 columns each.
    const int32_t dp = k - 1 < dd ? k - 1 : dd;
    const uint32_t mask = all & ~((2u << dp) - 1) & ~(1u << k);
    const nuo_dft_vector_fn fk = callback<T>(m.rec[k], Fwd);
    const int32_t g = later_group<T, Fwd, InPlace>(m, p[dd]);
    st = for_each_index(m, mask, [&](int64_t, int64_t oo) {
      return Prec<T>::apply(at(out, oo, E), m.os[k], fk, m.rec[k], p[dp], m.os[0], g, work);
    });
    if (st != 0) return st;
  }
  return 0;
}

// ---- The bodies ----------------------------------------------------------------------------

constexpr uint32_t kOptionInputScratch = 1u << 4;  // the input may hold intermediate results

// Statuses of a group of callbacks combine to the first nonzero one (an OR of
// two different failures would name a third).
inline int32_t first_failure(int32_t so_far, int32_t next) { return so_far != 0 ? so_far : next; }

// Out-of-place body for h transforms. It tries layouts from the most specific to the general:
// split planes, an interleaved batch, rank one with its four staging choices, rank two, then
// higher ranks. The first nonzero status ends the batch, leaving earlier transforms finished.
template <class T, bool Fwd>
int32_t run_oop(nuo_dft_descriptor *d, void *in, void *out, int64_t h, void *work) {
  if (h < 1) return 0;
  if (d->complex_storage == NUO_DFT_REAL_REAL) {
    if (d->rank != 1) return NUO_DFT_ERR_FORMAT;
    return [&]() -> int32_t {
      constexpr int64_t R = sizeof(T);
      const nuo_dft_vector_fn fn = callback<T>(d, Fwd);
      // In split storage, in and out point to arrays of two plane pointers, real then imaginary,
      // and strides and distances count reals instead of complex elements.
      void *const *ip = static_cast<void *const *>(in);
      void *const *op = static_cast<void *const *>(out);
      const int64_t n = d->length, is = d->first_input_stride, os = d->first_output_stride;
      const int64_t din = d->input_distance, dout = d->output_distance;
      if (os == 1) {
        for (int64_t t = 0; t < h; ++t) {
          void *i2[2] = {at(ip[0], t * din, R), at(ip[1], t * din, R)};
          void *o2[2] = {at(op[0], t * dout, R), at(op[1], t * dout, R)};
          int32_t st;
          if (is == 1) {
            st = fn(i2, o2, d, work);
          } else {
            // With a contiguous output, the output planes double as the staging area: the strided
            // input is packed there and transformed in place, with no buffer and the input left as
            // it was.
            Prec<T>::rgather(n, o2[0], i2[0], is);
            Prec<T>::rgather(n, o2[1], i2[1], is);
            st = fn(o2, o2, d, work);
          }
          if (st != 0) return st;
        }
        return 0;
      }
      // Both planes are scattered before the status is examined, so a failing callback still
      // leaves this transform's output overwritten. The one pair of planes is reused for the whole
      // batch.
      Planes<T> pl(n);
      if (pl.buf.p == nullptr) return NUO_DFT_ERR_MEMORY;
      void *b2[2] = {pl.re, pl.im};
      for (int64_t t = 0; t < h; ++t) {
        Prec<T>::rgather(n, pl.re, at(ip[0], t * din, R), is);
        Prec<T>::rgather(n, pl.im, at(ip[1], t * din, R), is);
        const int32_t st = fn(b2, b2, d, work);
        Prec<T>::rscatter(n, pl.re, at(op[0], t * dout, R), os);
        Prec<T>::rscatter(n, pl.im, at(op[1], t * dout, R), os);
        if (st != 0) return st;
      }
      return 0;
    }();
  }
  constexpr int64_t E = Prec<T>::kComplexBytes;
  const nuo_dft_vector_fn fn = callback<T>(d, Fwd);
  const int32_t rank = d->rank;
  const int64_t n0 = d->length, is0 = d->first_input_stride, os0 = d->first_output_stride;
  const int64_t din = d->input_distance, dout = d->output_distance;
  // Distances of 1 mean the h transforms lie interleaved, item by item, so they are handled
  // together as adjacent columns rather than one after the other. A first length of 1 takes the
  // general route below.
  if (din == 1 && dout == 1 && n0 != 1 && (rank == 1 || rank == 2)) {
    if (rank == 1) return Prec<T>::apply_desc_oop(d, in, out, fn, h, work);
    nuo_dft_descriptor *r1 = d->next_record;
    for (int64_t i1 = 0; i1 < r1->length; ++i1) {
      const int32_t st =
          Prec<T>::apply_desc_oop(d, at(in, i1 * r1->first_input_stride, E), at(out, i1 * r1->first_output_stride, E),
                                  fn, h, work);
      if (st != 0) return st;
    }
    // The second dimension runs in place in the output.
    nuo_dft_descriptor copy = *r1;
    // apply_desc works on one array described by the input fields, so these are set to the output
    // layout. The change is made in a local copy because the caller's record must keep its own
    // input strides.
    copy.first_input_stride = copy.first_output_stride;
    copy.input_distance = copy.output_distance;
    const nuo_dft_vector_fn f1 = callback<T>(r1, Fwd);
    for (int64_t i0 = 0; i0 < n0; ++i0) {
      const int32_t st = Prec<T>::apply_desc(&copy, at(out, i0 * os0, E), f1, h, work);
      if (st != 0) return st;
    }
    return 0;
  }
  if (rank == 1) {
    // Lengths under 1024 are staged two vectors at a time, longer ones singly. With n0 = 512 and h
    // = 5 there are two groups, covering transforms 0 to 3, and the tail loop takes the last.
    const int64_t g = n0 < 1024 ? 2 : 1;
    const int64_t groups = h / g;
    if (os0 == 1 && is0 == 1) {
      for (int64_t t = 0; t < h; ++t) {
        const int32_t st = fn(at(in, t * din, E), at(out, t * dout, E), d, work);
        if (st != 0) return st;
      }
      return 0;
    }
    if (os0 == 1) {
      for (int64_t q = 0; q < groups; ++q) {
        char *it = at(in, q * g * din, E), *ot = at(out, q * g * dout, E);
        Prec<T>::gather(n0, g, ot, dout, it, is0, din);
        int32_t st = 0;
        // Both callbacks of a group run even if the first one fails, because the call is evaluated
        // before the statuses are combined.
        for (int64_t v = 0; v < g; ++v) st = first_failure(st, fn(at(ot, v * dout, E), at(ot, v * dout, E), d, work));
        if (st != 0) return st;
      }
      for (int64_t t = groups * g; t < h; ++t) {
        char *it = at(in, t * din, E), *ot = at(out, t * dout, E);
        Prec<T>::gather(n0, 1, ot, 0, it, is0, 0);
        const int32_t st = fn(ot, ot, d, work);
        if (st != 0) return st;
      }
      return 0;
    }
    // With a contiguous input that may be overwritten, the transform runs in place in the input
    // and only the result is scattered. Without that option the input must survive, and the
    // buffered route below is taken.
    if ((d->option_bits & kOptionInputScratch) && is0 == 1) {
      for (int64_t q = 0; q < groups; ++q) {
        char *it = at(in, q * g * din, E), *ot = at(out, q * g * dout, E);
        int32_t st = 0;
        for (int64_t v = 0; v < g; ++v) st = first_failure(st, fn(at(it, v * din, E), at(it, v * din, E), d, work));
        if (st != 0) return st;
        Prec<T>::scatter(n0, g, it, din, ot, os0, dout);
      }
      for (int64_t t = groups * g; t < h; ++t) {
        char *it = at(in, t * din, E), *ot = at(out, t * dout, E);
        const int32_t st = fn(it, it, d, work);
        if (st != 0) return st;
        Prec<T>::scatter(n0, 1, it, 0, ot, os0, 0);
      }
      return 0;
    }
    // Vectors in the buffer start ld items apart, which is n0 rounded up to a multiple of
    // kLdRound; if that were 16, a length of 100 would give 112.
    const int64_t ld = (n0 + Prec<T>::kLdRound - 1) / Prec<T>::kLdRound * Prec<T>::kLdRound;
    Buffer buf(g * ld * E);
    if (buf.p == nullptr) return NUO_DFT_ERR_MEMORY;
    for (int64_t t = 0; t < h;) {
      // Takes a full group while at least g transforms remain and single ones after that, so no
      // gather reaches past the batch: h = 5 with g = 2 runs as 2, 2, 1.
      const int64_t c = (h - t >= g) ? g : 1;
      char *it = at(in, t * din, E), *ot = at(out, t * dout, E);
      Prec<T>::gather(n0, c, buf.p, ld, it, is0, din);
      int32_t st = 0;
      for (int64_t v = 0; v < c; ++v) st = first_failure(st, fn(at(buf.p, v * ld, E), at(buf.p, v * ld, E), d, work));
      if (st != 0) return st;
      Prec<T>::scatter(n0, c, buf.p, ld, ot, os0, dout);
      t += c;
    }
    return 0;
  }
  if (rank == 2) {
    nuo_dft_descriptor *r1 = d->next_record;
    const nuo_dft_vector_fn f1 = callback<T>(r1, Fwd);
    for (int64_t t = 0; t < h; ++t) {
      const int32_t st = Prec<T>::rank2_oop(at(in, t * din, E), at(out, t * dout, E), &d->first_input_stride,
                                            &r1->first_input_stride, &d->first_output_stride,
                                            &r1->first_output_stride, fn, f1, d, work);
      if (st != 0) return st;
    }
    return 0;
  }
  for (int64_t t = 0; t < h; ++t) {
    const int32_t st = high_rank<T, Fwd, false>(d, at(in, t * din, E), at(out, t * dout, E), work);
    if (st != 0) return st;
  }
  return 0;
}

// In-place counterpart of run_oop. Only the input strides and the input distance are read; the
// output fields of the descriptor play no part.
template <class T, bool Fwd>
int32_t run_ip(nuo_dft_descriptor *d, void *data, int64_t h, void *work) {
  if (h < 1) return 0;
  if (d->complex_storage == NUO_DFT_REAL_REAL) {
    if (d->rank != 1) return NUO_DFT_ERR_FORMAT;
    constexpr int64_t R = sizeof(T);
    const nuo_dft_vector_fn fn = callback<T>(d, Fwd);
    void *const *p = static_cast<void *const *>(data);
    const int64_t n = d->length, s = d->first_input_stride, dist = d->input_distance;
    if (s == 1) {
      for (int64_t t = 0; t < h; ++t) {
        void *v[2] = {at(p[0], t * dist, R), at(p[1], t * dist, R)};
        const int32_t st = fn(v, v, d, work);
        if (st != 0) return st;
      }
      return 0;
    }
    Planes<T> pl(n);
    if (pl.buf.p == nullptr) return NUO_DFT_ERR_MEMORY;
    void *b2[2] = {pl.re, pl.im};
    for (int64_t t = 0; t < h; ++t) {
      Prec<T>::rgather(n, pl.re, at(p[0], t * dist, R), s);
      Prec<T>::rgather(n, pl.im, at(p[1], t * dist, R), s);
      const int32_t st = fn(b2, b2, d, work);
      Prec<T>::rscatter(n, pl.re, at(p[0], t * dist, R), s);
      Prec<T>::rscatter(n, pl.im, at(p[1], t * dist, R), s);
      if (st != 0) return st;
    }
    return 0;
  }
  constexpr int64_t E = Prec<T>::kComplexBytes;
  const nuo_dft_vector_fn fn = callback<T>(d, Fwd);
  const int32_t rank = d->rank;
  const int64_t n0 = d->length, s0 = d->first_input_stride, dist = d->input_distance;
  if (dist == 1 && n0 != 1 && (rank == 1 || rank == 2)) {
    if (rank == 1) return Prec<T>::apply_desc(d, data, fn, h, work);
    nuo_dft_descriptor *r1 = d->next_record;
    // Dimension 0 is done for every i1 before dimension 1 starts, since each vector of the second
    // pass crosses all rows. The second record can be used directly here, as input and output
    // share one layout.
    for (int64_t i1 = 0; i1 < r1->length; ++i1) {
      const int32_t st = Prec<T>::apply_desc(d, at(data, i1 * r1->first_input_stride, E), fn, h, work);
      if (st != 0) return st;
    }
    const nuo_dft_vector_fn f1 = callback<T>(r1, Fwd);
    for (int64_t i0 = 0; i0 < n0; ++i0) {
      const int32_t st = Prec<T>::apply_desc(r1, at(data, i0 * s0, E), f1, h, work);
      if (st != 0) return st;
    }
    return 0;
  }
  if (rank == 1) {
    if (s0 == 1) {
      for (int64_t t = 0; t < h; ++t) {
        char *v = at(data, t * dist, E);
        const int32_t st = fn(v, v, d, work);
        if (st != 0) return st;
      }
      return 0;
    }
    // One buffer serves every transform of the batch.
    Buffer buf(n0 * E);
    if (buf.p == nullptr) return NUO_DFT_ERR_MEMORY;
    for (int64_t t = 0; t < h; ++t) {
      char *v = at(data, t * dist, E);
      Prec<T>::gather(n0, 1, buf.p, 0, v, s0, 0);
      const int32_t st = fn(buf.p, buf.p, d, work);
      // The buffer is copied back before the status is checked, so after a failing callback this
      // vector holds whatever the callback left in the buffer.
      Prec<T>::scatter(n0, 1, buf.p, 0, v, s0, 0);
      if (st != 0) return st;
    }
    return 0;
  }
  if (rank == 2) {
    nuo_dft_descriptor *r1 = d->next_record;
    const nuo_dft_vector_fn f1 = callback<T>(r1, Fwd);
    for (int64_t t = 0; t < h; ++t) {
      const int32_t st =
          Prec<T>::rank2_ip(at(data, t * dist, E), &d->first_input_stride, &r1->first_input_stride, fn, f1, d, work);
      if (st != 0) return st;
    }
    return 0;
  }
  // The input pointer is null because high_rank reaches in-place data through out alone.
  for (int64_t t = 0; t < h; ++t) {
    const int32_t st = high_rank<T, Fwd, true>(d, nullptr, at(data, t * dist, E), work);
    if (st != 0) return st;
  }
  return 0;
}

}  // namespace

// Builds the job that the two phase entries below share. The precision of the first record selects
// the callbacks of both records, and a second record must exist. The strides point into the
// records, so these must stay alive and unchanged until the last phase call returns. In place, out
// is ignored.
Rank2Job rank2_job(nuo_dft_descriptor *d, void *in, void *out, bool forward, bool in_place) {
  nuo_dft_descriptor *r1 = d->next_record;
  const nuo_dft_vector_fn fa = forward ? (d->precision == NUO_DFT_SINGLE ? d->complex_forward_s : d->complex_forward_d)
                                       : (d->precision == NUO_DFT_SINGLE ? d->complex_backward_s : d->complex_backward_d);
  const nuo_dft_vector_fn fb =
      forward ? (d->precision == NUO_DFT_SINGLE ? r1->complex_forward_s : r1->complex_forward_d)
              : (d->precision == NUO_DFT_SINGLE ? r1->complex_backward_s : r1->complex_backward_d);
  if (in_place) return job(in, in, &d->first_input_stride, &r1->first_input_stride, &d->first_input_stride,
                           &r1->first_input_stride, fa, fb, d, true);
  return job(in, out, &d->first_input_stride, &r1->first_input_stride, &d->first_output_stride,
             &r1->first_output_stride, fa, fb, d, false);
}
// Covers vectors lo to lo + count - 1 out of nb. No buffer is passed on, so a call that needs
// staging allocates its own, and calls running side by side do not share one. All of these ranges
// have to be finished before the first rank2_phase_b call.
int32_t rank2_phase_a(const Rank2Job &j, int64_t lo, int64_t count, void *work) {
  return j.d->precision == NUO_DFT_SINGLE ? phase_a<float>(j, lo, count, work, nullptr)
                                          : phase_a<double>(j, lo, count, work, nullptr);
}
// Here the range runs over the na indices of the first dimension, not over nb.
int32_t rank2_phase_b(const Rank2Job &j, int64_t lo, int64_t count, void *work) {
  return j.d->precision == NUO_DFT_SINGLE ? phase_b<float>(j, lo, count, work, nullptr)
                                          : phase_b<double>(j, lo, count, work, nullptr);
}

}  // namespace nuo::dft::zrt

using namespace nuo::dft::zrt;

extern "C" {

// In these entries the z or c suffix fixes double or single precision and fwd or bwd the
// direction, whatever the descriptor's precision field says. They return 0 on success, and also
// for a batch count below 1, where nothing is touched.
int32_t nuo_dft_prim_run_fwd_z(nuo_dft_descriptor *d, void *in, void *out, int64_t h, void *work) {
  return run_oop<double, true>(d, in, out, h, work);
}
int32_t nuo_dft_prim_run_bwd_z(nuo_dft_descriptor *d, void *in, void *out, int64_t h, void *work) {
  return run_oop<double, false>(d, in, out, h, work);
}
int32_t nuo_dft_prim_run_fwd_ip_z(nuo_dft_descriptor *d, void *data, int64_t h, void *work) {
  return run_ip<double, true>(d, data, h, work);
}
int32_t nuo_dft_prim_run_bwd_ip_z(nuo_dft_descriptor *d, void *data, int64_t h, void *work) {
  return run_ip<double, false>(d, data, h, work);
}
int32_t nuo_dft_prim_run_fwd_c(nuo_dft_descriptor *d, void *in, void *out, int64_t h, void *work) {
  return run_oop<float, true>(d, in, out, h, work);
}
int32_t nuo_dft_prim_run_bwd_c(nuo_dft_descriptor *d, void *in, void *out, int64_t h, void *work) {
  return run_oop<float, false>(d, in, out, h, work);
}
int32_t nuo_dft_prim_run_fwd_ip_c(nuo_dft_descriptor *d, void *data, int64_t h, void *work) {
  return run_ip<float, true>(d, data, h, work);
}
int32_t nuo_dft_prim_run_bwd_ip_c(nuo_dft_descriptor *d, void *data, int64_t h, void *work) {
  return run_ip<float, false>(d, data, h, work);
}

// The rank-two entries take strides by pointer and callbacks as arguments, so a caller can run two
// dimensions with a layout that differs from the descriptor's. The lengths still come from d and
// its next record.
int32_t nuo_dft_rank2_z(void *in, void *out, const int64_t *isa, const int64_t *isb, const int64_t *osa,
                        const int64_t *osb, nuo_dft_vector_fn fa, nuo_dft_vector_fn fb, nuo_dft_descriptor *d,
                        void *work) {
  return rank2_oop<double>(in, out, isa, isb, osa, osb, fa, fb, d, work);
}
int32_t nuo_dft_rank2_ip_z(void *data, const int64_t *sa, const int64_t *sb, nuo_dft_vector_fn fa,
                           nuo_dft_vector_fn fb, nuo_dft_descriptor *d, void *work) {
  return rank2_ip<double>(data, sa, sb, fa, fb, d, work);
}
int32_t nuo_dft_rank2_c(void *in, void *out, const int64_t *isa, const int64_t *isb, const int64_t *osa,
                        const int64_t *osb, nuo_dft_vector_fn fa, nuo_dft_vector_fn fb, nuo_dft_descriptor *d,
                        void *work) {
  return rank2_oop<float>(in, out, isa, isb, osa, osb, fa, fb, d, work);
}
int32_t nuo_dft_rank2_ip_c(void *data, const int64_t *sa, const int64_t *sb, nuo_dft_vector_fn fa,
                           nuo_dft_vector_fn fb, nuo_dft_descriptor *d, void *work) {
  return rank2_ip<float>(data, sa, sb, fa, fb, d, work);
}

}  // extern "C"
