// Single-precision batched loops (with the chunk road of the batched engine
// for adjacent vectors), the paired-row pass of real two-dimensional
// transforms, and the second-dimension passes.
#include <cstdint>

#include "dft/movement/group_road.h"
#include "dft/passes/passes.h"
#include "service/service.h"

using namespace nuo::dft::mv;

namespace {

// The result is an exponent, not a group size. It is 4 from 64 vectors on, provided there are more
// than 32768 of them or they are longer than 32, and 3 otherwise: count 64 with n 32 gives 3,
// count 64 with n 64 gives 4, count 40000 with n 16 gives 4.
int32_t group_exponent_s(int64_t count, int64_t n) { return (count < 64 || (count <= 32768 && n <= 32)) ? 3 : 4; }

// The n > 0 test has to come first: 0 & -1 is 0, so zero would otherwise pass as a power of two.
bool pow2(int64_t n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

extern "C" {

// In place: the groups get the same pointer, stride and distance for input and output. The work
// pointer may be null, as the descriptor form and the column pass below pass it.
int32_t nuo_dft_batch_loop_c(void *data, int64_t stride, nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int64_t count,
                             int64_t distance, void *work, int32_t e, void *user) {
  const int32_t road = chunk_road(data, fn, d, count, distance, true);
  // A negative value means the chunk road did not take the batch, and the groups run instead. Zero
  // or more is the final status, an error included, so a batch that failed there is not run a
  // second time over changed data.
  if (road >= 0) return road;
  nuo_serv_cpu_class();
  return complex_groups<8>(data, stride, distance, data, stride, distance, fn, d, count, e, user);
}

// The input stride and input distance of the descriptor serve both directions, since the result
// goes back where the vectors came from; the output fields play no part here.
int32_t nuo_dft_batch_loop_desc_c(nuo_dft_descriptor *d, void *data, nuo_dft_vector_fn fn, int64_t count, void *user) {
  return nuo_dft_batch_loop_c(data, d->first_input_stride, fn, d, count, d->input_distance, nullptr,
                              group_exponent_s(count, d->length), user);
}

// With separate input and output the chunk road is not tried; the batch goes straight to the
// groups, with a stride and a distance for each side.
int32_t nuo_dft_batch_loop_oop_c(const void *in, int64_t in_stride, void *out, int64_t out_stride, nuo_dft_vector_fn fn,
                                 nuo_dft_descriptor *d, int64_t count, int64_t in_distance, int64_t out_distance,
                                 void *work, int32_t e, void *user) {
  nuo_serv_cpu_class();
  return complex_groups<8>(in, in_stride, in_distance, out, out_stride, out_distance, fn, d, count, e, user);
}

// Here the output stride and output distance of the descriptor do count, unlike in the in-place
// form, so both sides of the descriptor must be filled in.
int32_t nuo_dft_batch_loop_desc_oop_c(nuo_dft_descriptor *d, const void *in, void *out, nuo_dft_vector_fn fn,
                                      int64_t count, void *user) {
  return nuo_dft_batch_loop_oop_c(in, d->first_input_stride, out, d->first_output_stride, fn, d, count,
                                  d->input_distance, d->output_distance, nullptr, group_exponent_s(count, d->length),
                                  user);
}

// The signature matches LinesFn below, so that real_columns can call this pass in place of
// nuo_dft_copy_apply_c. The buffer belongs to the caller, which must size it before the call.
int32_t nuo_dft_md_pass_r_s(const void *in, void *out, const int64_t *in_step, const int64_t *in_stride,
                            const int64_t *out_step, const int64_t *out_stride, nuo_dft_descriptor *d,
                            nuo_dft_vector_fn fn, void *buffer, void *user, int64_t in_first, int64_t out_first,
                            int64_t count) {
  return paired_rows<8>(in, out, in_step, in_stride, out_step, out_stride, d, fn, buffer, user, in_first, out_first,
                        count);
}

// The output distance is fixed at 1, so the results of neighbouring vectors interleave: element k
// of vector i lands at out[i + k * out_stride]. With out_stride 100, element 2 of vector 3 goes to
// place 203.
int32_t nuo_dft_row_loop_c(const void *in, void *out, int64_t in_stride, int64_t out_stride, nuo_dft_vector_fn fn,
                           nuo_dft_descriptor *d, int64_t count, int64_t in_distance, void *work, int32_t e,
                           void *user) {
  nuo_serv_cpu_class();
  return complex_groups<8>(in, in_stride, in_distance, out, out_stride, 1, fn, d, count, e, user);
}

// No stride or distance is passed: the layout has to come from the descriptor. The template sizes
// differ because one side holds 4-byte reals and the other 8-byte complex values.
int32_t nuo_dft_row_loop_c2r_s(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int64_t count,
                               void *user) {
  nuo_serv_cpu_class();
  return real_groups<4, 8, false>(d, in, out, fn, count, group_exponent_s(count, d->length), user);
}

// The names the dimension walkers and the real drivers call them by.
int32_t nuo_dft_apply_vectors_c(void *data, int64_t stride, nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int64_t count,
                                int64_t distance, void *work, int32_t e, void *user)
    __attribute__((alias("nuo_dft_batch_loop_c")));
// An alias is a second symbol for the same code, so its parameters must stay identical to the
// target's, and the target must be defined in this same source file.
int32_t nuo_dft_apply_vectors_oop_c(const void *in, int64_t in_stride, void *out, int64_t out_stride,
                                    nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int64_t count, int64_t in_distance,
                                    int64_t out_distance, void *work, int32_t e, void *user)
    __attribute__((alias("nuo_dft_batch_loop_oop_c")));
int32_t nuo_dft_apply_vectors_desc_c(nuo_dft_descriptor *d, void *data, nuo_dft_vector_fn fn, int64_t count, void *user)
    __attribute__((alias("nuo_dft_batch_loop_desc_c")));
int32_t nuo_dft_apply_vectors_desc_oop_c(nuo_dft_descriptor *d, const void *in, void *out, nuo_dft_vector_fn fn,
                                         int64_t count, void *user)
    __attribute__((alias("nuo_dft_batch_loop_desc_oop_c")));
int32_t nuo_dft_run_multi_s(const void *in, void *out, const int64_t *in_step, const int64_t *in_stride,
                            const int64_t *out_step, const int64_t *out_stride, nuo_dft_descriptor *d,
                            nuo_dft_vector_fn fn, void *buffer, void *user, int64_t in_first, int64_t out_first,
                            int64_t count) __attribute__((alias("nuo_dft_md_pass_r_s")));
// This is the row loop, its fixed output distance of 1 included; the wrapper itself does not test
// the length for a power of two.
int32_t nuo_dft_run_multi_pow2_s(const void *in, void *out, int64_t in_stride, int64_t out_stride, nuo_dft_vector_fn fn,
                                 nuo_dft_descriptor *d, int64_t count, int64_t in_distance, void *work, int32_t e,
                                 void *user) __attribute__((alias("nuo_dft_row_loop_c")));
int32_t nuo_dft_apply_vectors_c2r_s(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int64_t count,
                                    void *user) __attribute__((alias("nuo_dft_row_loop_c2r_s")));

// ---- Second-dimension passes -----------------------------------------------------------

void nuo_dft_col_pass_c(void *data, const int64_t *dist, const int64_t *s, const int64_t *count, nuo_dft_vector_fn fn,
                        nuo_dft_descriptor *d, int32_t *status, void *user) {
  *status = 0;
  // The record of dimension 1 is read without a null test, so the descriptor must have at least
  // two dimensions.
  nuo_dft_descriptor *rec1 = d->next_record;
  const int64_t n1 = rec1->length;
  char *base = static_cast<char *>(data);
  // Vectors that are not adjacent go one by one through a buffer of n1 complex values of 8 bytes.
  // Adjacent ones are left to the batch loop at the end.
  if (*dist != 1) {
    nuo_serv_cpu_class();
    char *buf = static_cast<char *>(take_buffer(static_cast<uint64_t>(n1 * 8)));
    if (buf == nullptr) {
      *status = 1;
      return;
    }
    for (int64_t i = 0; i < *count; ++i) {
      char *v = base + i * *dist * 8;
      nuo_dft_gather2d_c(n1, 1, buf, 0, v, *s, 0);
      // A vector that fails is not scattered back, so it keeps its input values, while the vectors
      // before it are already transformed.
      if (const int32_t st = fn(buf, buf, rec1, user)) {
        *status = st;
        // Leaves the loop rather than the function, so that the buffer is still freed.
        break;
      }
      nuo_dft_scatter2d_c(n1, 1, buf, 0, v, *s, 0);
    }
    nuo_dft_workspace_free(buf);
    return;
  }
  int32_t g;
  const int64_t n0 = d->length;
  if (d->domain == NUO_DFT_COMPLEX) {
    if (!pow2(n0)) {
      g = 4;
    } else {
      // The larger group is used when the whole plane lies within a window, both ends included:
      // from 2^18 elements in place or 2^17 otherwise, up to 2^21. A plane of 256 x 512 is 131072
      // elements, which gives 3 in place and 4 out of place; 2048 x 2048 is past the upper end and
      // gives 3.
      const int64_t P = n0 * n1;
      const int64_t lo = d->placement == NUO_DFT_INPLACE ? (int64_t(1) << 18) : (int64_t(1) << 17);
      g = (P >= lo && P <= (int64_t(1) << 21)) ? 4 : 3;
    }
  } else {
    // The vectors run along dimension 1, so the length that counts is n1, not n0.
    g = group_exponent_s(*count, n1);
  }
  *status = nuo_dft_batch_loop_c(data, *s, fn, rec1, *count, 1, nullptr, g, user);
}

namespace {

using LinesFn = int32_t (*)(const void *, void *, const int64_t *, const int64_t *, const int64_t *, const int64_t *,
                            nuo_dft_descriptor *, nuo_dft_vector_fn, void *, void *, int64_t, int64_t, int64_t);

// Owns the scratch buffer around one call of op: the caller states the size in bytes, op borrows
// the buffer, and it is freed whatever status op returns. If it can't be had, the status is 1 and
// the data stay as they were.
void real_columns(LinesFn op, void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                  const int64_t *os1, int64_t bytes, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *d,
                  int32_t *status, void *user) {
  *status = 0;
  nuo_serv_cpu_class();
  void *buf = take_buffer(static_cast<uint64_t>(bytes));
  if (buf == nullptr) {
    *status = 1;
    return;
  }
  *status = op(in, out, is0, is1, os0, os1, d, fn, buf, user, 0, 0, *count);
  nuo_dft_workspace_free(buf);
}

}  // namespace

void nuo_dft_col_pass_real_ip_s(void *data, const int64_t *e0, const int64_t *e1, const int64_t *count,
                                nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user) {
  const int64_t n1 = d->next_record->length;
  // With adjacent columns the buffer holds 16 of them, otherwise one: n1 = 100 takes 12800 or 800
  // bytes. The strides are passed twice because the output is the input.
  real_columns(nuo_dft_copy_apply_c, data, data, e0, e1, e0, e1, *e0 == 1 ? 8 * n1 * 16 : 8 * n1, count, fn, d, status,
               user);
}
void nuo_dft_col_pass_real_ip_d(void *data, const int64_t *e0, const int64_t *e1, const int64_t *count,
                                nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user) {
  const int64_t n1 = d->next_record->length;
  // A complex value is 16 bytes here, so 8 columns fill the same space as 16 in single precision:
  // n1 = 100 takes 12800 bytes when adjacent, 1600 otherwise.
  real_columns(nuo_dft_copy_apply_z, data, data, e0, e1, e0, e1, *e0 == 1 ? 16 * n1 * 8 : 16 * n1, count, fn, d, status,
               user);
}
void nuo_dft_col_pass_real_s(void *in, void *out, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *d,
                             int32_t *status, void *user) {
  nuo_dft_descriptor *rec1 = d->next_record;
  const int64_t n1 = rec1->length;
  // Both sides must have adjacent columns before the buffer is sized for 16; one strided side is
  // enough to fall back to a single column.
  const bool unit = d->first_input_stride == 1 && d->first_output_stride == 1;
  real_columns(nuo_dft_copy_apply_c, in, out, &d->first_input_stride, &rec1->first_input_stride,
               &d->first_output_stride, &rec1->first_output_stride, unit ? 8 * n1 * 16 : 8 * n1, count, fn, d, status,
               user);
}
void nuo_dft_col_pass_real_multi_s(void *in, void *out, const int64_t *count, nuo_dft_vector_fn fn,
                                   nuo_dft_descriptor *d, int32_t *status, void *user) {
  nuo_dft_descriptor *rec1 = d->next_record;
  const int64_t n1 = rec1->length;
  const bool unit = d->first_input_stride == 1 && d->first_output_stride == 1;
  // Same layout and buffer rule as the pass above, but the work is done by the paired-row pass
  // instead of the copying driver.
  real_columns(nuo_dft_md_pass_r_s, in, out, &d->first_input_stride, &rec1->first_input_stride, &d->first_output_stride,
               &rec1->first_output_stride, unit ? 8 * n1 * 16 : 8 * n1, count, fn, d, status, user);
}

}  // extern "C"
