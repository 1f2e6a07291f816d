// Data movement of the transform method of the convolution and correlation
// tasks: the strided copies between the caller's arrays (up to seven
// dimensions, 32-bit shapes and strides, the stride rule of conv/conv.h) and the
// method's dense buffers, the element-wise passes over the transform buffers,
// and the one rule by which every parallel region divides its work.
//
// Every copy is an affine walk: along dimension d the two sides advance by
// a0_d + a1_d*k and b0_d + b1_d*k elements for index k, and one element
// operation runs per multi-index. Traversal: one dimension is a serial loop;
// three dimensions are one parallel region whose threads share the outermost
// of the three; two dimensions are serial; four to seven loop serially over
// their outermost dimension down to three-dimensional blocks, one region each.
// A block or pass of fewer elements than the least shared work runs on the
// calling thread instead (kShareFloor below). Internal header.
#pragma once

#include <cstdint>

#include "service/service.h"

namespace nuo::ccfft {

// Iterations [first, last) of thread i of t over N: [i*N/t, (i+1)*N/t).
inline void share(int64_t N, int32_t i, int32_t t, int64_t *first, int64_t *last) {
  *first = int64_t((unsigned __int128)N * uint64_t(i) / uint64_t(t));
  *last = int64_t((unsigned __int128)N * uint64_t(i + 1) / uint64_t(t));
}

struct Affine {
  int64_t a0[7], a1[7], b0[7], b1[7];
  int64_t n[7];
};

// Position of the first logical index and the step per index along one
// dimension of a caller's array (n elements, stride s): logical index
// first + k (or n-1-first-k when reversed) for k = 0, 1, ...
inline void array_step(int64_t n, int64_t s, int64_t first, bool reverse, int64_t *base,
                       int64_t *step) {
  const int64_t i0 = reverse ? n - 1 - first : first;  // logical index of k = 0
  const int64_t pos = s >= 0 ? s * i0 : -s * (n - 1 - i0);
  *base = pos;
  *step = reverse ? -s : s;
}

// The least work (elements) that a move or pass shares among the threads of
// a region; smaller ones run on the calling thread. The seven-dimensional
// walks open one region per three-dimensional block, so a task of small
// blocks opened thousands per call, each costing microseconds on idle cores
// and milliseconds on cores shared with other work. Measured with
// BM_ConvMoves (one thread against a region of two, two idle cores pinned,
// best of 6 runs), t2/t1 at 2048 / 4096 / 8192 / 16384 elements: a block
// load of doubles 1.40 / 1.00-1.20 / 0.83-0.89 / 0.64; the point-wise complex
// product 1.11 / 0.82-1.04 / 0.68-0.78 / 0.60; a zero fill 3.85 / 2.12 /
// 1.52 / 0.97, and 0.88-0.93 at 32768.
constexpr int64_t kShareFloor = 8192;
constexpr int64_t kFillShareFloor = 32768;

// body on the threads of one region, or on the calling thread alone when the
// work is below floor.
inline void share_or_run(int64_t work, int64_t floor, nuo_serv_parallel_body body, void *context) {
  if (work < floor)
    body(0, 1, context);
  else
    nuo_serv_parallel_run(body, context);
}

template <class Op>
struct Region3 {
  const Affine *m;
  int64_t abase, bbase;
  const Op *op;
};

template <class Op>
void walk3_rows(const Affine &m, int64_t abase, int64_t bbase, int64_t k2a, int64_t k2b,
                const Op &op) {
  for (int64_t k2 = k2a; k2 < k2b; ++k2) {
    const int64_t a2 = abase + m.a0[2] + m.a1[2] * k2, b2 = bbase + m.b0[2] + m.b1[2] * k2;
    for (int64_t k1 = 0; k1 < m.n[1]; ++k1) {
      const int64_t a1 = a2 + m.a0[1] + m.a1[1] * k1, b1 = b2 + m.b0[1] + m.b1[1] * k1;
      const int64_t a = a1 + m.a0[0], b = b1 + m.b0[0];
      for (int64_t k0 = 0; k0 < m.n[0]; ++k0) op(a + m.a1[0] * k0, b + m.b1[0] * k0);
    }
  }
}

template <class Op>
void region3_body(int32_t i, int32_t t, void *context) {
  const Region3<Op> &r = *static_cast<const Region3<Op> *>(context);
  int64_t first, last;
  share(r.m->n[2], i, t, &first, &last);
  walk3_rows(*r.m, r.abase, r.bbase, first, last, *r.op);
}

// op(a, b) once for every multi-index of the dims-dimensional block.
template <class Op>
void walk(int dims, const Affine &m, int64_t abase, int64_t bbase, const Op &op) {
  if (dims == 1) {
    const int64_t a = abase + m.a0[0], b = bbase + m.b0[0];
    for (int64_t k = 0; k < m.n[0]; ++k) op(a + m.a1[0] * k, b + m.b1[0] * k);
  } else if (dims == 3) {
    Region3<Op> r{&m, abase, bbase, &op};
    share_or_run(m.n[0] * m.n[1] * m.n[2], kShareFloor, region3_body<Op>, &r);
  } else {
    const int d = dims - 1;
    for (int64_t k = 0; k < m.n[d]; ++k)
      walk(dims - 1, m, abase + m.a0[d] + m.a1[d] * k, bbase + m.b0[d] + m.b1[d] * k, op);
  }
}

// A flat pass over N elements in one region: op(first, last) per thread;
// below `floor` elements op(0, N) on the calling thread.
template <class Op>
struct Flat {
  int64_t N;
  const Op *op;
};
template <class Op>
void flat_body(int32_t i, int32_t t, void *context) {
  const Flat<Op> &f = *static_cast<const Flat<Op> *>(context);
  int64_t first, last;
  share(f.N, i, t, &first, &last);
  (*f.op)(first, last);
}
template <class Op>
void flat_region(int64_t N, const Op &op, int64_t floor = kShareFloor) {
  Flat<Op> f{N, &op};
  share_or_run(N, floor, flat_body<Op>, &f);
}

}  // namespace nuo::ccfft
