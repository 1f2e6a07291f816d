// Apply a one-dimensional transform to every vector of a layout: the gather
// road (groups of 2^k vectors through a work buffer) and the chunk road of
// the batched engine, with the chunk runners and the scale classifier.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "dft/backend/backend.h"
#include "dft/movement/copy_core.h"
#include "dft/movement/drivers.h"
#include "dft/movement/group_road.h"

using namespace nuo::dft::mv;

extern "C" {

// The commit methods that build batch tables of batched-engine plans.
const nuo_dft_method_record *const nuo_dft_batch_table_methods[] = {&nuo_dft_method_c_d, &nuo_dft_method_c_d2,
                                                                    &nuo_dft_method_c_s, &nuo_dft_method_c_s2,
                                                                    nullptr};

// Decides by address identity: the descriptor's owner must be one of the four listed records,
// since only then may method_private be read as a nuo_dft_batch_table. A null descriptor, owner or
// private pointer gives 0 before the list is walked, and the list needs its closing nullptr to end
// the loop.
int nuo_dft_has_batch_table(const nuo_dft_descriptor *d) {
  if (d == nullptr || d->owner_method == nullptr || d->method_private == nullptr) return 0;
  for (const nuo_dft_method_record *const *m = nuo_dft_batch_table_methods; *m != nullptr; ++m)
    if (*m == d->owner_method) return 1;
  return 0;
}

}  // extern "C"

// Runs the batch in chunks; `done` receives the number of vectors that plans
// have executed, so a caller can tell whether any data was touched.
int32_t nuo::dft::mv::run_chunks_with(void *in, void *out, const nuo_dft_descriptor *d, int64_t count, bool forward,
                                      bool single, plan_exec exec, int64_t *done) {
  // Bytes of one complex element. It is also the step from one vector to the next, because this
  // road handles vectors that start one element apart.
  const int64_t item = single ? 8 : 16;
  *done = 0;
  // The cast is not checked here; the caller must know that the descriptor carries a batch table,
  // as chunk_road does through nuo_dft_has_batch_table.
  const auto *table = static_cast<const nuo_dft_batch_table *>(d->method_private);
  int64_t r = count;
  int e = 0;
  // The loop below picks the largest e, at most 12, with 2^e <= lim. With count 100 and
  // chunk_bound 64, e starts at 6, and the chunks are then 64, 32 and 4 vectors.
  const int64_t lim = r < table->chunk_bound ? r : table->chunk_bound;
  while (e < 12 && (int64_t(2) << e) <= lim) ++e;
  void *work = nuo_dft_workspace_alloc(static_cast<uint64_t>(table->work_bytes), 4096, nullptr);
  // Nothing has run yet and *done is still 0, so chunk_road_with turns this status into -1 and the
  // callers fall back to the group road.
  if (work == nullptr) return 1;
  nuo_dft_plan_part part{1, 0, work};
  char *p = static_cast<char *>(in);
  while (r > 0) {
    while (r >= (int64_t(1) << e)) {
      // Entry e of the table is the plan for 2^e vectors, so the index and the pointer step below
      // must stay in agreement.
      const int32_t st = exec(p, &part, forward ? table->forward[e] : table->backward[e]);
      if (st != 0) {
        // The failing chunk is not added to *done, which counts only the vectors of chunks that
        // finished.
        nuo_dft_workspace_free(work);
        return st;
      }
      p += (int64_t(1) << e) * item;
      r -= int64_t(1) << e;
      *done += int64_t(1) << e;
    }
    while (e > 0 && (int64_t(1) << e) > r) --e;
  }
  nuo_dft_workspace_free(work);
  // Scaling runs only after all chunks have succeeded. It walks each vector along
  // first_output_stride and is skipped when the factor is exactly 1.
  const int64_t n = d->length, stride = d->first_output_stride;
  if (single) {
    const float scale = forward ? d->forward_scale_f : d->backward_scale_f;
    if (scale == 1.0f) return 0;
    for (int64_t j = 0; j < count; ++j)
      nuo_dft_scale_strided_cs(&n, &scale, static_cast<char *>(out) + j * item, &stride);
  } else {
    const double scale = forward ? d->forward_scale : d->backward_scale;
    if (scale == 1.0) return 0;
    for (int64_t j = 0; j < count; ++j)
      nuo_dft_scale_strided_zd(&n, &scale, static_cast<char *>(out) + j * item, &stride);
  }
  return 0;
}

// Separates two kinds of failure. If no chunk finished, -1 invites the caller to try another road;
// once some vectors have been transformed in place, a second road would transform them again, so
// the plan's own status is returned instead.
int32_t nuo::dft::mv::chunk_road_with(void *data, bool forward, nuo_dft_descriptor *d, int64_t count, bool single,
                                      plan_exec exec) {
  int64_t done = 0;
  const int32_t st = run_chunks_with(data, data, d, count, forward, single, exec, &done);
  if (st == 0) return 0;
  return done == 0 ? -1 : st;
}

// Returns -1 when this road does not apply: the chunk runner steps by one element per vector, so
// the distance e must be 1, and a batch table must exist. fn is never called here; it only tells
// the direction, and any pointer other than the descriptor's forward function counts as backward.
int32_t nuo::dft::mv::chunk_road(void *data, nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int64_t count, int64_t e,
                                 bool single) {
  if (e != 1 || !nuo_dft_has_batch_table(d)) return -1;
  if (single) {
    const bool fwd = fn == d->complex_forward_s;
    return chunk_road_with(data, fwd, d, count, true, fwd ? nuo_dft_plan_execute_c : nuo_dft_plan_execute_c_b);
  }
  const bool fwd = fn == d->complex_forward_d;
  return chunk_road_with(data, fwd, d, count, false, fwd ? nuo_dft_plan_execute_z : nuo_dft_plan_execute_z_b);
}

extern "C" {

// The four exported runners fix direction and precision and drop the count of finished vectors, so
// their callers see the status alone. They do not check for a batch table either.
int32_t nuo_dft_run_chunks_z(void *in, void *out, const nuo_dft_descriptor *d, const int64_t *count) {
  int64_t done;
  return run_chunks_with(in, out, d, *count, true, false, nuo_dft_plan_execute_z, &done);
}
int32_t nuo_dft_run_chunks_z_b(void *in, void *out, const nuo_dft_descriptor *d, const int64_t *count) {
  int64_t done;
  return run_chunks_with(in, out, d, *count, false, false, nuo_dft_plan_execute_z_b, &done);
}
int32_t nuo_dft_run_chunks_c(void *in, void *out, const nuo_dft_descriptor *d, const int64_t *count) {
  int64_t done;
  return run_chunks_with(in, out, d, *count, true, true, nuo_dft_plan_execute_c, &done);
}
int32_t nuo_dft_run_chunks_c_b(void *in, void *out, const nuo_dft_descriptor *d, const int64_t *count) {
  int64_t done;
  return run_chunks_with(in, out, d, *count, false, true, nuo_dft_plan_execute_c_b, &done);
}

// Classifies the user scales against the length of the first dimension only. The comparisons are
// exact, so a scale must equal the quotient computed here bit for bit. For n = 4, scales 0.25 and
// 1 give code 1, 1 and 0.25 give 2, and 0.5 twice gives 4. For n = 1 all of these factors are 1
// and the first test wins with 8.
int32_t nuo_dft_scale_kind(const nuo_dft_descriptor *d, int32_t *code) {
  const double f = d->user_forward_scale, b = d->user_backward_scale;
  const double n = static_cast<double>(static_cast<uint64_t>(d->dims.entries[0].n));
  const double inv = 1.0 / n, inv_root = 1.0 / std::sqrt(n);
  int32_t c;
  if (f == 1.0 && b == 1.0)
    c = 8;
  else if (f == inv && b == 1.0)
    c = 1;
  else if (f == 1.0 && b == inv)
    c = 2;
  else if (f == inv_root && b == f)
    c = 4;
  else
    return 0;
  // Written only on a match; on a return of 0 the caller's variable keeps its old value. A null
  // code asks for the yes or no answer alone.
  if (code != nullptr) *code = c;
  return 1;
}

// ---- Complex double, complex to complex ------------------------------------------

int32_t nuo_dft_apply_vectors(void *data, int64_t s, nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int64_t count,
                              int64_t e, void *reserved, int32_t k, void *user) {
  // Any value from 0 up is final, including an error after part of the data was transformed; only
  // -1 goes on to the group road.
  const int32_t road = chunk_road(data, fn, d, count, e, false);
  if (road >= 0) return road;
  return complex_groups<16>(data, s, e, data, s, e, fn, d, count, k, user);
}

int32_t nuo_dft_apply_vectors_desc(nuo_dft_descriptor *d, void *data, nuo_dft_vector_fn fn, int64_t count, void *user) {
  const int64_t e = d->input_distance;
  const int32_t road = chunk_road(data, fn, d, count, e, false);
  if (road >= 0) return road;
  // Groups hold 8 vectors for long transforms or large batches, otherwise 4. Length 32 with 16384
  // vectors still gives k = 2; length 33 or one more vector gives 3.
  const int32_t k = (count > 16384 || d->length > 32) ? 3 : 2;
  // The input stride and distance serve both sides, since the result replaces the data in place.
  return complex_groups<16>(data, d->first_input_stride, e, data, d->first_input_stride, e, fn, d, count, k, user);
}

int32_t nuo_dft_apply_vectors_oop(const void *in, int64_t s_in, void *out, int64_t s_out, nuo_dft_vector_fn fn,
                                  nuo_dft_descriptor *d, int64_t count, int64_t e_in, int64_t e_out, void *reserved,
                                  int32_t k, void *user) {
  // Out of place there is no attempt at the chunk road; the groups read with one layout and write
  // with the other.
  return complex_groups<16>(in, s_in, e_in, out, s_out, e_out, fn, d, count, k, user);
}

int32_t nuo_dft_apply_vectors_desc_oop(nuo_dft_descriptor *d, const void *in, void *out, nuo_dft_vector_fn fn,
                                       int64_t count, void *user) {
  const int32_t k = (count > 16384 || d->length > 32) ? 3 : 2;
  return complex_groups<16>(in, d->first_input_stride, d->input_distance, out, d->first_output_stride,
                            d->output_distance, fn, d, count, k, user);
}

int32_t nuo_dft_run_multi_pow2(const void *in, void *out, int64_t s_in, int64_t s_out, nuo_dft_vector_fn fn,
                               nuo_dft_descriptor *d, int64_t count, int64_t e_in, void *reserved, int32_t k,
                               void *user) {
  // The output distance is fixed at 1, so result vectors start one element apart whatever e_in is.
  return complex_groups<16>(in, s_in, e_in, out, s_out, 1, fn, d, count, k, user);
}

// ---- Real members ----------------------------------------------------------------

int32_t nuo_dft_apply_vectors_r2c_d(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int64_t count,
                                    void *user) {
  const int32_t k = (count > 16384 || d->length > 32) ? 3 : 2;
  return real_groups<8, 16, true>(d, in, out, fn, count, k, user);
}

int32_t nuo_dft_apply_vectors_r2c_s(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int64_t count,
                                    void *user) {
  // Batches under 64 vectors stay at groups of 8 even for long transforms: count 40 with length
  // 100 gives 3, while count 64 with the same length gives 4.
  const int32_t k = count < 64 ? 3 : ((count > 32768 || d->length > 32) ? 4 : 3);
  return real_groups<4, 8, true>(d, in, out, fn, count, k, user);
}

int32_t nuo_dft_apply_vectors_c2r_d(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int64_t count,
                                    void *user) {
  const int32_t k = (count > 16384 || d->length > 32) ? 3 : 2;
  // The sizes keep the order real item, complex item, as in the forward calls; only the flag turns
  // the direction round.
  return real_groups<8, 16, false>(d, in, out, fn, count, k, user);
}

}  // extern "C"
