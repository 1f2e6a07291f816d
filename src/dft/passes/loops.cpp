// Per-vector loops: a one-dimensional transform applied to count vectors of
// one dimension, where they lie when the element stride is 1, otherwise
// through a contiguous work buffer; the second-dimension and grouped passes
// of double-precision transforms.
#include <cstdint>

#include "dft/movement/group_road.h"
#include "dft/passes/passes.h"
#include "service/service.h"

namespace {

// Gives null when no memory is to be had, which the callers turn into status 1. They release the
// buffer with nuo_dft_workspace_free.
void *take(uint64_t bytes) {
  nuo_serv_cpu_class();
  return nuo::dft::mv::take_buffer(bytes);
}

using Copy = void (*)(int64_t, int64_t, void *, int64_t, const void *, int64_t, int64_t);
using CopyBack = void (*)(int64_t, int64_t, const void *, int64_t, void *, int64_t, int64_t);

// In place, one vector at a time: `rd` items read and `wr` written per vector
// (items of B bytes), direct when the stride is 1. The first nonzero status
// ends the loop; a buffered vector that failed is not written back.
template <int B>
int32_t loop_ip(char *data, int64_t s, int64_t dist, int64_t count, int64_t rd, int64_t wr, int64_t buf_bytes,
                Copy gather, CopyBack scatter, nuo_dft_vector_fn fn, nuo_dft_descriptor *rec, void *user) {
  // Stride 1 needs no buffer: the callback works on the caller's memory. After a failure the
  // vectors before it are transformed and those after it untouched.
  if (s == 1) {
    for (int64_t i = 0; i < count; ++i)
      if (const int32_t st = fn(data + i * dist * B, data + i * dist * B, rec, user)) return st;
    return 0;
  }
  // One buffer serves all vectors in turn, so it must hold the larger of rd and wr items.
  char *buf = static_cast<char *>(take(static_cast<uint64_t>(buf_bytes)));
  if (buf == nullptr) return 1;
  for (int64_t i = 0; i < count; ++i) {
    char *v = data + i * dist * B;
    gather(rd, 1, buf, 0, v, s, 0);
    if (const int32_t st = fn(buf, buf, rec, user)) {
      // Each early exit has to free the buffer itself.
      nuo_dft_workspace_free(buf);
      return st;
    }
    // wr may differ from rd, since a real transform can turn n items into n + 2 or back.
    scatter(wr, 1, buf, 0, v, s, 0);
  }
  nuo_dft_workspace_free(buf);
  return 0;
}

// Not in place: direct when both strides are 1, else through the buffer.
template <int BI, int BO>
int32_t loop_oop(const char *in, char *out, int64_t is, int64_t id, int64_t os, int64_t od, int64_t count, int64_t rd,
                 int64_t wr, int64_t buf_bytes, Copy gather, CopyBack scatter, nuo_dft_vector_fn fn,
                 nuo_dft_descriptor *rec, void *user) {
  // One strided side is enough to send both through the buffer, even if the other is contiguous.
  if (is == 1 && os == 1) {
    // The cast is needed because the callback takes a non-const input pointer. Distances are
    // scaled by the item size of their own side, BI for input and BO for output.
    for (int64_t i = 0; i < count; ++i)
      if (const int32_t st = fn(const_cast<char *>(in) + i * id * BI, out + i * od * BO, rec, user)) return st;
    return 0;
  }
  char *buf = static_cast<char *>(take(static_cast<uint64_t>(buf_bytes)));
  if (buf == nullptr) return 1;
  for (int64_t i = 0; i < count; ++i) {
    gather(rd, 1, buf, 0, in + i * id * BI, is, 0);
    // The transform runs in place within the buffer, so on this road the input array is read but
    // not written.
    if (const int32_t st = fn(buf, buf, rec, user)) {
      nuo_dft_workspace_free(buf);
      return st;
    }
    scatter(wr, 1, buf, 0, out + i * od * BO, os, 0);
  }
  nuo_dft_workspace_free(buf);
  return 0;
}

// Format 54 stores the half spectrum with two extra reals: length 8 takes 10 items, while other
// formats keep to 8.
int64_t packed_length(const nuo_dft_descriptor *rec) {
  return rec->packed_format == NUO_DFT_PACK_54 ? rec->length + 2 : rec->length;
}

bool pow2(int64_t n) { return n > 0 && (n & (n - 1)) == 0; }

// Real to half spectrum, not in place (reals of RB bytes, complex of CB).
template <int RB, int CB>
int32_t loop_r2c(const char *in, char *out, int64_t is, int64_t id, int64_t os, int64_t od, int64_t count,
                 nuo_dft_vector_fn fn, nuo_dft_descriptor *rec, void *user) {
  // G is the number of complex values in the half spectrum: 5 for n = 8, 4 for n = 7.
  const int64_t n = rec->length, G = n / 2 + 1;
  const int64_t n2 = rec->next_record != nullptr ? rec->next_record->length : 1;
  // Without a size_limit service the limit is the largest unsigned value, so no transform counts
  // as big. A negative answer from the service has the same effect, since the cast makes it huge.
  const uint64_t limit = (rec->services != nullptr && rec->services->size_limit != nullptr)
                             ? static_cast<uint64_t>(rec->services->size_limit(0))
                             : UINT64_MAX;
  // The size covers the second dimension too: n = 1024 with n2 = 1024 and 8-byte complex values is
  // 8388608 bytes, big if the limit is that or lower. Lengths that are not powers of two are not
  // big at any size.
  const bool big = pow2(n) && static_cast<uint64_t>(n) * CB * static_cast<uint64_t>(n2) >= limit;
  // Movers are picked by item size: a double is 8 bytes, the size of a single-precision complex
  // value, so the plain 8-byte mover gathers it.
  Copy gather = RB == 4 ? nuo_dft_gather2d_s : nuo_dft_gather2d_c_plain;
  CopyBack scatter = CB == 8 ? nuo_dft_scatter2d_c : nuo_dft_scatter2d_z;
  // The output vector can serve as the work buffer here, because G complex values take at least as
  // much room as n reals: for n = 7 in single precision, 32 bytes against 28.
  if (os == 1 && !big) {
    for (int64_t i = 0; i < count; ++i) {
      char *o = out + i * od * CB;
      const char *v = in + i * id * RB;
      if (is != 1) {
        // Packs the strided reals into the output, where the transform then runs in place; with
        // stride 1 it reads straight from the input.
        gather(n, 1, o, 0, v, is, 0);
        v = o;
      }
      if (const int32_t st = fn(const_cast<char *>(v), o, rec, user)) return st;
    }
    return 0;
  }
  // Used for a strided output, and for big transforms even when both strides are 1. The buffer
  // first holds n reals, then the G complex results.
  char *buf = static_cast<char *>(take(static_cast<uint64_t>(G * CB)));
  if (buf == nullptr) return 1;
  for (int64_t i = 0; i < count; ++i) {
    gather(n, 1, buf, 0, in + i * id * RB, is, 0);
    if (const int32_t st = fn(buf, buf, rec, user)) {
      nuo_dft_workspace_free(buf);
      return st;
    }
    scatter(G, 1, buf, 0, out + i * od * CB, os, 0);
  }
  nuo_dft_workspace_free(buf);
  return 0;
}

}  // namespace

extern "C" {

// ---- Double precision ----------------------------------------------------------------

void nuo_dft_vec_loop_ip_z(void *data, const int64_t *stride, const int64_t *distance, const int64_t *count,
                           nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user) {
  // Stride and distance count complex values of 16 bytes, and a vector has as many items after the
  // transform as before.
  const int64_t n = d->length;
  *status = loop_ip<16>(static_cast<char *>(data), *stride, *distance, *count, n, n, n * 16, nuo_dft_gather2d_z,
                        nuo_dft_scatter2d_z, fn, d, user);
}

void nuo_dft_vec_loop_z(const void *in, void *out, const int64_t *in_stride, const int64_t *in_distance,
                        const int64_t *out_stride, const int64_t *out_distance, const int64_t *count,
                        nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user) {
  const int64_t n = d->length;
  *status =
      loop_oop<16, 16>(static_cast<const char *>(in), static_cast<char *>(out), *in_stride, *in_distance, *out_stride,
                       *out_distance, *count, n, n, n * 16, nuo_dft_gather2d_z, nuo_dft_scatter2d_z, fn, d, user);
}

void nuo_dft_vec_loop_ip_d(void *data, const int64_t *stride, const int64_t *distance, const int64_t *count,
                           nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user) {
  // Reads the packed length and writes n reals: in format 54 a vector of length 8 is gathered as
  // 10 items and scattered as 8. Stride and distance count reals, not complex values.
  const int64_t n = d->length;
  *status = loop_ip<8>(static_cast<char *>(data), *stride, *distance, *count, packed_length(d), n, (n + 2) * 16,
                       nuo_dft_gather2d_c_plain, nuo_dft_scatter2d_c_plain, fn, d, user);
}

void nuo_dft_vec_loop_ip_d2(void *data, const int64_t *stride, const int64_t *distance, const int64_t *count,
                            nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user) {
  // Reads and writes n reals whatever the packed format, which is where it differs from the loop
  // above.
  const int64_t n = d->length;
  *status = loop_ip<8>(static_cast<char *>(data), *stride, *distance, *count, n, n, n * 16, nuo_dft_gather2d_c_plain,
                       nuo_dft_scatter2d_c_plain, fn, d, user);
}

void nuo_dft_dim2_pass_z(void *data, const int64_t *distance, const int64_t *stride, const int64_t *count,
                         nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user) {
  *status = 0;
  nuo_dft_descriptor *rec1 = d->next_record;
  const int64_t m = rec1->length;
  // Vectors that are not adjacent can't be taken in groups, so they go singly, with the record of
  // dimension 1 giving their length.
  if (*distance != 1) {
    *status = loop_ip<16>(static_cast<char *>(data), *stride, *distance, *count, m, m, m * 16, nuo_dft_gather2d_z,
                          nuo_dft_scatter2d_z, fn, rec1, user);
    return;
  }
  int32_t e = 3;
  const int64_t n = d->length;
  if (pow2(n) && d->services != nullptr && d->services->size_limit != nullptr) {
    const int64_t T = d->services->size_limit(0);
    // Out of place, input and output both count, hence 32 bytes per element instead of 16. With n
    // = m = 256 that is 1048576 bytes in place and 2097152 otherwise.
    const int64_t bytes = (d->placement == NUO_DFT_INPLACE ? 16 : 32) * n * m;
    // A plane smaller than the limit is taken 4 vectors at a time instead of 8. The exponent must
    // be settled before the buffer is sized from it.
    if (T > bytes) e = 2;
  }
  nuo_serv_cpu_class();
  // Room for 2^e vectors of m complex values: m = 256 takes 32768 bytes with e = 3 and 16384 with
  // e = 2. The same e goes to the driver, so the two must stay in step.
  void *buf = nuo::dft::mv::take_buffer(static_cast<uint64_t>(16 * m * (int64_t(1) << e)));
  if (buf == nullptr) {
    *status = 1;
    return;
  }
  *status = nuo_dft_apply_vectors(data, *stride, fn, rec1, *count, 1, buf, e, user);
  nuo_dft_workspace_free(buf);
}

void nuo_dft_group_pass_z(void *in, void *out, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *d,
                          int32_t *status, void *user) {
  nuo_dft_descriptor *rec1 = d->next_record;
  const int64_t m = rec1->length;
  const bool unit = d->first_input_stride == 1 && d->first_output_stride == 1;
  // Eight columns when they are adjacent on both sides, else one: m = 100 takes 12800 or 1600
  // bytes.
  void *buf = take(static_cast<uint64_t>((unit ? 8 * m : m) * 16));
  if (buf == nullptr) {
    *status = 1;
    return;
  }
  *status = nuo_dft_copy_apply_z(in, out, &d->first_input_stride, &rec1->first_input_stride, &d->first_output_stride,
                                 &rec1->first_output_stride, d, fn, buf, user, 0, 0, *count);
  nuo_dft_workspace_free(buf);
}

void nuo_dft_group_pass2_z(void *in, void *out, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *d,
                           int32_t *status, void *user) {
  nuo_dft_descriptor *rec1 = d->next_record;
  const int64_t m = rec1->length;
  const bool unit = d->first_input_stride == 1 && d->first_output_stride == 1;
  const int32_t cls = nuo_serv_cpu_class();
  // The strided case adds spare elements to the single column, more of them above class 3: m = 100
  // gives 4196 elements there and 356 below. The class is needed for this choice, so it is asked
  // for here and not through take.
  const int64_t elems = unit ? 8 * m : m + (cls > 3 ? 4096 : 256);
  void *buf = nuo::dft::mv::take_buffer(static_cast<uint64_t>(elems * 16));
  if (buf == nullptr) {
    *status = 1;
    return;
  }
  *status = nuo_dft_run_multi(in, out, &d->first_input_stride, &rec1->first_input_stride, &d->first_output_stride,
                              &rec1->first_output_stride, d, fn, buf, user, 0, 0, *count);
  nuo_dft_workspace_free(buf);
}

// ---- Strided vector loops --------------------------------------------------------------

void nuo_dft_vec_loop_ip_c(void *data, const int64_t *s_p, const int64_t *dist_p, const int64_t *count_p,
                           nuo_dft_vector_fn fn, nuo_dft_descriptor *rec, int32_t *status, void *user) {
  const int64_t s = *s_p, dist = *dist_p, count = *count_p, n = rec->length;
  char *base = static_cast<char *>(data);
  *status = 0;
  if (s == 1) {
    // Every vector is transformed; the first failure is the loop's status.
    int32_t first = 0;
    for (int64_t i = 0; i < count; ++i) {
      const int32_t st = fn(base + i * dist * 8, base + i * dist * 8, rec, user);
      if (first == 0) first = st;
    }
    *status = first;
    return;
  }
  // Must stay ahead of the grouping: with count 0 the group size g would be 0, and the group loop
  // would go on forever without advancing.
  if (count <= 0) return;
  // Up to 8 vectors share the buffer, each in a slot of ld elements, the length rounded up to a
  // multiple of 8 so that slots start 64 bytes apart or a multiple of it. For n = 13 and count =
  // 20, ld is 16 and the buffer 1024 bytes.
  const int64_t g = count < 8 ? count : 8, ld = (n + 7) / 8 * 8;
  char *buf = static_cast<char *>(take(static_cast<uint64_t>(g * ld * 8)));
  if (buf == nullptr) {
    *status = 1;
    return;
  }
  int64_t done = 0;
  int32_t st = 0;
  // Takes full groups: 20 vectors go as 8 and 8, leaving 4 for the loop below. Fewer than 8 make
  // one group of their own and leave nothing.
  for (; count - done >= g && st == 0; done += g) {
    nuo_dft_gather2d_c(n, g, buf, ld, base + done * dist * 8, s, dist);
    st = nuo::dft::mv::transform_slots(buf, g, ld * 8, fn, rec, user);
    // A group is written back whole or not at all: one failing vector keeps all g of them at their
    // input values and ends both loops.
    if (st == 0) nuo_dft_scatter2d_c(n, g, buf, ld, base + done * dist * 8, s, dist);
  }
  // The rest goes singly through the start of the same buffer. After a failed group this loop does
  // not start.
  for (; done < count && st == 0; ++done) {
    nuo_dft_gather2d_c(n, 1, buf, 0, base + done * dist * 8, s, 0);
    st = fn(buf, buf, rec, user);
    if (st == 0) nuo_dft_scatter2d_c(n, 1, buf, 0, base + done * dist * 8, s, 0);
  }
  nuo_dft_workspace_free(buf);
  *status = st;
}

void nuo_dft_vec_loop_c(const void *in, void *out, const int64_t *is, const int64_t *id, const int64_t *os,
                        const int64_t *od, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *rec,
                        int32_t *status, void *user) {
  // Vectors go one at a time here, without the groups of the in-place loop, and the first failure
  // ends the loop even when both strides are 1.
  const int64_t n = rec->length;
  *status = loop_oop<8, 8>(static_cast<const char *>(in), static_cast<char *>(out), *is, *id, *os, *od, *count, n, n,
                           n * 8, nuo_dft_gather2d_c, nuo_dft_scatter2d_c, fn, rec, user);
}

void nuo_dft_vec_loop_r2c_ip_s(void *data, const int64_t *s, const int64_t *dist, const int64_t *count,
                               nuo_dft_vector_fn fn, nuo_dft_descriptor *rec, int32_t *status, void *user) {
  // Forward: n reals in, m out. The buffer has 8 bytes for each 4-byte item, twice what the vector
  // itself fills.
  const int64_t n = rec->length, m = packed_length(rec);
  *status = loop_ip<4>(static_cast<char *>(data), *s, *dist, *count, n, m, m * 8, nuo_dft_gather2d_s,
                       nuo_dft_scatter2d_s, fn, rec, user);
}
void nuo_dft_vec_loop_c2r_ip_s(void *data, const int64_t *s, const int64_t *dist, const int64_t *count,
                               nuo_dft_vector_fn fn, nuo_dft_descriptor *rec, int32_t *status, void *user) {
  // Backward, so the counts change places: m items are read and n written. In format 54 with a
  // stride other than 1, the two extra places keep their old values.
  const int64_t n = rec->length, m = packed_length(rec);
  *status = loop_ip<4>(static_cast<char *>(data), *s, *dist, *count, m, n, m * 8, nuo_dft_gather2d_s,
                       nuo_dft_scatter2d_s, fn, rec, user);
}
void nuo_dft_vec_loop_r_ip_s(void *data, const int64_t *s, const int64_t *dist, const int64_t *count,
                             nuo_dft_vector_fn fn, nuo_dft_descriptor *rec, int32_t *status, void *user) {
  // Moves n reals both ways without looking at the packed format.
  const int64_t n = rec->length;
  *status = loop_ip<4>(static_cast<char *>(data), *s, *dist, *count, n, n, n * 8, nuo_dft_gather2d_s,
                       nuo_dft_scatter2d_s, fn, rec, user);
}
void nuo_dft_vec_loop_r2c_ip_d(void *data, const int64_t *s, const int64_t *dist, const int64_t *count,
                               nuo_dft_vector_fn fn, nuo_dft_descriptor *rec, int32_t *status, void *user) {
  // Same counts as the single-precision forward loop, with 8-byte reals and the plain mover that
  // fits them.
  const int64_t n = rec->length, m = packed_length(rec);
  *status = loop_ip<8>(static_cast<char *>(data), *s, *dist, *count, n, m, m * 16, nuo_dft_gather2d_c_plain,
                       nuo_dft_scatter2d_c_plain, fn, rec, user);
}
void nuo_dft_vec_loop_r2c_s(const void *in, void *out, const int64_t *is, const int64_t *id, const int64_t *os,
                            const int64_t *od, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *rec,
                            int32_t *status, void *user) {
  *status = loop_r2c<4, 8>(static_cast<const char *>(in), static_cast<char *>(out), *is, *id, *os, *od, *count, fn, rec,
                           user);
}
void nuo_dft_vec_loop_r2c_d(const void *in, void *out, const int64_t *is, const int64_t *id, const int64_t *os,
                            const int64_t *od, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *rec,
                            int32_t *status, void *user) {
  *status = loop_r2c<8, 16>(static_cast<const char *>(in), static_cast<char *>(out), *is, *id, *os, *od, *count, fn,
                            rec, user);
}

}  // extern "C"
