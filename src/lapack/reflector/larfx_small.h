// Straight-line bodies of dlarfx / clarfx: H = I - tau*v*v**H of a fixed order
// K (1 .. 10) applied from the left (C := H*C, C is K x n) or from the right
// (C := C*H, C is m x K). One template for both element types, both sides and
// every order; larfx_small_d.cpp and larfx_small_c.cpp instantiate it into the
// order tables of reflector.h. Included by those two files only.
//
// Order K >= 2, from the left: t_i = tau*v_i and u_i = conj(v_i) are formed
// once; then for every column j
//   s = u_1*C(1,j) + u_2*C(2,j) + ... + u_K*C(K,j)   (first term to last)
//   C(i,j) := C(i,j) - s*t_i                          (i = 1 .. K)
// From the right: t_i = tau*conj(v_i), factors v_i; for every row j
//   s = v_1*C(j,1) + ... + v_K*C(j,K);  C(j,i) := C(j,i) - s*t_i
// Lines (columns from the left, rows from the right) go in steps, all sums
// of a step before its updates, the last line alone:
//   right: eight rows per step while eight remain, then two; a vector holds
//     two adjacent rows of one column, the sums run column after column;
//     first, whole steps of twelve rows (double) or eight (single complex)
//     run in one hand-scheduled loop, each step's updates beside the next
//     step's sums (rows_scheduled, rows_scheduled_c);
//   left, double: eight columns per step, then two; the sums hold one column
//     per lane (rows i, i+1 of two columns loaded whole and transposed), the
//     updates run down each column two rows to a vector; the steps run as one
//     loop, each step's updates beside the next step's sums: the whole steps
//     of eight in one hand-scheduled loop (columns_scheduled), the column
//     pairs after them in the compiled one (columns_pipelined);
//   left, single complex: four columns per step, then two; a vector holds
//     one element of each of two columns.
// Several sums in flight hide the latency of each sum's chain of additions.
// ldc = 0 from the left makes every column one storage: then each column goes
// alone, each update seeing the previous one.
// Order 1: T = 1 - (tau*v_1)*conj(v_1); the n elements of row 1 (left) or the
// m elements of column 1 (right) are multiplied by T, two to a vector while
// two remain (one after another when ldc = 0 from the left).
//
// Every product and sum is rounded on its own; a complex product takes four
// real products. Nothing outside the K rows (columns) is touched and no
// workspace is used. Columns (rows) are independent, so the pairing changes no
// bit.
#pragma once

#include <pmmintrin.h>

#include <cstdint>
#include <type_traits>

#include "common/complex_arith.h"
#include "lapack/lapack_scalar.h"
#include "lapack/reflector/reflector.h"

namespace nuo::lapack::larfx {

// Two lines (columns from the left, rows from the right) in one 128-bit
// vector: two doubles, or two single complex values. A line pair is either
// adjacent in memory (rows of one column) or ldc apart (one element of each
// of two columns). mul(a, f) multiplies both values of a by the factor f held
// as a broadcast; the complex form (a.re*f.re - a.im*f.im, a.im*f.re +
// a.re*f.im) rounds every real product on its own, which gives the bits of
// the scalar product.
template <class T>
struct pack;
template <>
struct pack<double> {
  using v = __m128d;
  struct factor {
    __m128d f;
  };
  static factor bcast(double f) { return {_mm_set1_pd(f)}; }
  template <bool CONTIG>
  static v load(const double *p, int64_t st) {
    if constexpr (CONTIG) {
      return _mm_loadu_pd(p);
    } else {
      return _mm_loadh_pd(_mm_load_sd(p), p + st);
    }
  }
  template <bool CONTIG>
  static void store(double *p, int64_t st, v x) {
    if constexpr (CONTIG) {
      _mm_storeu_pd(p, x);
    } else {
      _mm_storel_pd(p, x);
      _mm_storeh_pd(p + st, x);
    }
  }
  static v mul(v a, factor f) { return _mm_mul_pd(a, f.f); }
  static v add(v a, v b) { return _mm_add_pd(a, b); }
  static v sub(v a, v b) { return _mm_sub_pd(a, b); }
  // A per-lane value as a factor (the sum s of each line).
  static v lanes_times(v s, factor t) { return _mm_mul_pd(s, t.f); }
};
template <>
struct pack<c8> {
  using v = __m128;
  struct factor {
    __m128 re, im;
  };
  static factor bcast(c8 f) { return {_mm_set1_ps(f.re), _mm_set1_ps(f.im)}; }
  template <bool CONTIG>
  static v load(const c8 *p, int64_t st) {
    if constexpr (CONTIG) {
      return _mm_loadu_ps(&p->re);
    } else {
      const __m128d lo = _mm_load_sd(reinterpret_cast<const double *>(p));
      return _mm_castpd_ps(_mm_loadh_pd(lo, reinterpret_cast<const double *>(p + st)));
    }
  }
  template <bool CONTIG>
  static void store(c8 *p, int64_t st, v x) {
    if constexpr (CONTIG) {
      _mm_storeu_ps(&p->re, x);
    } else {
      _mm_storel_pd(reinterpret_cast<double *>(p), _mm_castps_pd(x));
      _mm_storeh_pd(reinterpret_cast<double *>(p + st), _mm_castps_pd(x));
    }
  }
  static v mul(v a, factor f) { return nuo::cxa::simd::cmul_bcast(a, f.re, f.im); }
  static v add(v a, v b) { return _mm_add_ps(a, b); }
  static v sub(v a, v b) { return _mm_sub_ps(a, b); }
  static v lanes_times(v s, factor t) { return mul(s, t); }
};

template <class T>
inline T one_minus(T x) {
  if constexpr (scalar<T>::complex) {
    return T{1, 0} - x;
  } else {
    return T(1) - x;
  }
}

// Opaque to the optimiser: the next column is reached by adding ldc to one
// pointer, instead of the compiler keeping every multiple of ldc in its own
// register (at order 8 and above they spill).
template <class P>
inline P *walk(P *p, int64_t step) {
  p += step;
  asm("" : "+r"(p));
  return p;
}

// A partial sum settled in its register before the next loads: left free,
// the compiler loads a whole sweep ahead, sinks the arithmetic below and
// spills the loaded vectors (measured up to 12% slower from the right, and
// the left sweep of double spilled every vector).
template <class X>
inline void settle(X &x) {
  asm volatile("" : "+x"(x)::"memory");
}

// From the right, 2P rows (P vectors of two adjacent rows) starting at c:
// the P sums run down the K columns first, then the K columns are updated.
// P independent sums keep both arithmetic ports busy despite the latency of
// the sum chain; each coefficient is fetched once per column for all P.
template <class T, int K, int P>
inline void rows(const typename pack<T>::factor *f, const typename pack<T>::factor *t, T *c, int64_t ldc) {
  using V = pack<T>;
  typename V::v s[P];
  const T *q = c;
#pragma GCC unroll 8
  for (int r = 0; r < P; ++r) s[r] = V::mul(V::template load<true>(q + 2 * r, 0), f[0]);
#pragma GCC unroll 16
  for (int i = 1; i < K; ++i) {
    q = walk(q, ldc);
    const typename V::factor fi = f[i];
#pragma GCC unroll 8
    for (int r = 0; r < P; ++r) s[r] = V::add(s[r], V::mul(V::template load<true>(q + 2 * r, 0), fi));
#pragma GCC unroll 8
    for (int r = 0; r < P; ++r) settle(s[r]);
  }
  T *p = c;
#pragma GCC unroll 16
  for (int i = 0; i < K; ++i) {
    const typename V::factor ti = t[i];
#pragma GCC unroll 8
    for (int r = 0; r < P; ++r)
      V::template store<true>(p + 2 * r, 0, V::sub(V::template load<true>(p + 2 * r, 0), V::lanes_times(s[r], ti)));
    p = walk(p, ldc);
  }
}

// From the right in double, whole steps of twelve rows (six vectors of two
// adjacent rows) as one hand-scheduled loop: the sums of step n+1 run column
// by column beside the updates of step n, so the chains of additions always
// have independent work beside them and the front end never waits on them.
// Written as one asm statement because the compiler, left to itself, moves
// the sums of the next step below the updates and spills the sums.
// f and t hold the K factors as broadcast vectors (16-byte aligned); steps >= 1.
// Registers: sums of step n in xmm0..5, of step n+1 in xmm10..15 (so that
// "%xmm1\r" names the partner of "%xmm\r"), the product in xmm6, the column's
// factor in xmm7 and its t in xmm8, loaded once per column for all six vectors.
// Six vectors per step use every register; four (eight rows) measured slower.
// The update, per vector:
//   exact form (NEG false): x = s*t; y = C; y = y - x; store y
//   NEG: t holds -t_i and C is the addend straight from memory, x = s*(-t);
//     x = x + C; store x: one instruction less per vector. -t_i is exact, so
//     s*(-t_i) = -(s*t_i) in round-to-nearest and C + (-p) = C - p, the bits
//     of the exact form, except the sign or payload of a NaN: SSE returns the
//     first operand of two NaNs and the sign of -t_i shows in a NaN t_i. The
//     caller takes it only with C 16-byte aligned (memory operands of SSE
//     arithmetic must be), ldc even, round-to-nearest and every t_i a number.
// The loop of both scheduled forms (double and single complex), after the
// prologue that leaves the first step's sums in xmm0..: the steps two at a
// time, the sums alternating between xmm0.. and xmm10.. (no copies), then the
// last step's updates from whichever set holds its sums. STEP(..., S, N)
// applies the sums S and forms the next step's in N; LAST(..., S) applies S.
#define NUO_R_LOOP(STEP, LAST, ...)                                                                    \
  "test %[loops], %[loops]\n jz 3f\n.p2align 5\n1:\n" STEP(__VA_ARGS__, "%%xmm", "%%xmm1")              \
  "dec %[loops]\n jz 4f\n" STEP(__VA_ARGS__, "%%xmm1", "%%xmm") "dec %[loops]\n jnz 1b\n"               \
  "3:\n" LAST(__VA_ARGS__, "%%xmm") "jmp 5f\n4:\n" LAST(__VA_ARGS__, "%%xmm1") "5:\n"
// Operands of both (PB: bytes of C one step covers).
#define NUO_R_OPERANDS(PB)                                                                                  \
  : [q] "=&r"(q), [c] "+r"(c), [loops] "+r"(loops)                                                          \
  : [f] "r"(f), [t] "r"(t), [ldcb] "r"(ldcb), [km1] "i"(K - 1), [k] "i"(K), [pb] "i"(PB)                    \
  : "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", \
    "xmm11", "xmm12", "xmm13", "xmm14", "xmm15"
#define NUO_RX_IRP ".irp r,0,1,2,3,4,5\n"
// S names the sums being applied ("%%xmm" or "%%xmm1", completed by \r).
#define NUO_RX_UPD_EXACT(S)                                                                    \
  "movapd " S "\\r, %%xmm6\n mulpd %%xmm8, %%xmm6\n movupd 16*\\r(%[q]), %%xmm9\n"            \
  " subpd %%xmm6, %%xmm9\n movupd %%xmm9, 16*\\r(%[q])\n"
#define NUO_RX_UPD_NEG(S) \
  "movapd " S "\\r, %%xmm6\n mulpd %%xmm8, %%xmm6\n addpd 16*\\r(%[q]), %%xmm6\n movupd %%xmm6, 16*\\r(%[q])\n"
// One step: column 0 starts the next step's sums N, columns 1 .. K-1 add to
// them, each column also updating this step's rows with the sums S.
#define NUO_RX_STEP(IRP, UPD, S, N)                                                                      \
  "mov %[c], %[q]\n movapd (%[f]), %%xmm7\n movapd (%[t]), %%xmm8\n" IRP                                \
  "movupd %c[pb]+16*\\r(%[q]), " N "\\r\n mulpd %%xmm7, " N "\\r\n" UPD(S) ".endr\n"                     \
  ".set .Lnuo_rx_col, 1\n.rept %c[km1]\n add %[ldcb], %[q]\n"                                            \
  " movapd 16*.Lnuo_rx_col(%[f]), %%xmm7\n movapd 16*.Lnuo_rx_col(%[t]), %%xmm8\n" IRP                   \
  "movupd %c[pb]+16*\\r(%[q]), %%xmm6\n mulpd %%xmm7, %%xmm6\n addpd %%xmm6, " N "\\r\n" UPD(S) ".endr\n" \
  ".set .Lnuo_rx_col, .Lnuo_rx_col+1\n.endr\n add %[pb], %[c]\n"
// The last step's updates alone.
#define NUO_RX_LAST(IRP, UPD, S)                                                                 \
  "mov %[c], %[q]\n.set .Lnuo_rx_col, 0\n.rept %c[k]\n movapd 16*.Lnuo_rx_col(%[t]), %%xmm8\n" IRP \
  UPD(S) ".endr\n add %[ldcb], %[q]\n .set .Lnuo_rx_col, .Lnuo_rx_col+1\n.endr\n"
// Sums of the first step into xmm0..; then the shared loop (NUO_R_LOOP).
#define NUO_RX_BODY(IRP, UPD)                                                                               \
  "mov %[c], %[q]\n movapd (%[f]), %%xmm7\n" IRP                                                            \
  "movupd 16*\\r(%[q]), %%xmm\\r\n mulpd %%xmm7, %%xmm\\r\n.endr\n"                                         \
  ".set .Lnuo_rx_col, 1\n.rept %c[km1]\n add %[ldcb], %[q]\n movapd 16*.Lnuo_rx_col(%[f]), %%xmm7\n" IRP   \
  "movupd 16*\\r(%[q]), %%xmm6\n mulpd %%xmm7, %%xmm6\n addpd %%xmm6, %%xmm\\r\n.endr\n"                    \
  ".set .Lnuo_rx_col, .Lnuo_rx_col+1\n.endr\n"                                                              \
  NUO_R_LOOP(NUO_RX_STEP, NUO_RX_LAST, IRP, UPD)
template <int K, bool NEG>
inline void rows_scheduled(const __m128d *f, const __m128d *t, double *c, int64_t ldc, int64_t steps) {
  double *q;
  const int64_t ldcb = ldc * static_cast<int64_t>(sizeof(double));
  int64_t loops = steps - 1;
  if constexpr (NEG)
    asm volatile(NUO_RX_BODY(NUO_RX_IRP, NUO_RX_UPD_NEG) NUO_R_OPERANDS(16 * 6));
  else
    asm volatile(NUO_RX_BODY(NUO_RX_IRP, NUO_RX_UPD_EXACT) NUO_R_OPERANDS(16 * 6));
}
#undef NUO_RX_IRP
#undef NUO_RX_UPD_EXACT
#undef NUO_RX_UPD_NEG
#undef NUO_RX_STEP
#undef NUO_RX_LAST
#undef NUO_RX_BODY

// From the left in double, steps of 2P columns (P vector pairs of columns,
// the first at c). The sums load rows i, i+1 of each of two columns
// contiguously, multiply both by fp = (f_i, f_i+1) and transpose the products
// (each lane stays one column): transposing the loaded values instead lets
// the compiler fold the shuffles into half-register loads, measured up to a
// sixth slower at orders 7-10. A lone last row goes by a gather, times
// flast = (f_K, f_K). The updates run down each column two rows to a vector,
// the column's sum in both lanes against (t_i, t_i+1), the lone last row of
// both columns at once: every element still gets its own product and
// difference, so the bits are those of one column at a time.
// The steps run as one software pipeline: the sums of step n+1 (row pair g of
// its P column pairs) run beside the updates of column pair g of step n, so
// that the chains of additions of the next step always have independent work
// beside them instead of waiting for the out-of-order window to reach past a
// whole step's updates; steps >= 1. Measured with P = 4 at orders 8 / 9 / 10
// on 1000 columns: 0.95 / 0.98 / 0.95 of the time of separate steps. The
// prefetch of the step after next measured slower. The whole steps of eight
// columns now run in columns_scheduled (the same operations, registers chosen
// by hand); this loop takes the column pairs after them (P = 1).
template <int K, int P>
inline void columns_pipelined(const __m128d *fp, __m128d flast, const __m128d *tp, double tlast, double *c,
                              int64_t ldc, int64_t steps) {
  constexpr int G = (K + 1) / 2;
  const __m128d tk = _mm_set1_pd(tlast);
  // Stage g of the sums of the step at b: row pair g (or the lone last row).
  auto sum_stage = [&](__m128d *s, const double *b, int g) __attribute__((always_inline)) {
    const int i = 2 * g;
    const double *a = b;
#pragma GCC unroll 8
    for (int r = 0; r < P; ++r) {
      if (i + 1 < K) {
        const __m128d px = _mm_mul_pd(_mm_loadu_pd(a + i), fp[g]);
        const __m128d py = _mm_mul_pd(_mm_loadu_pd(a + ldc + i), fp[g]);
        const __m128d lo = _mm_unpacklo_pd(px, py), hi = _mm_unpackhi_pd(px, py);
        s[r] = i == 0 ? _mm_add_pd(lo, hi) : _mm_add_pd(_mm_add_pd(s[r], lo), hi);
      } else {
        s[r] = _mm_add_pd(s[r], _mm_mul_pd(_mm_loadh_pd(_mm_load_sd(a + K - 1), a + ldc + K - 1), flast));
      }
      a = walk(a, 2 * ldc);
    }
#pragma GCC unroll 8
    for (int r = 0; r < P; ++r) settle(s[r]);
  };
  // The updates of the column pair at u (advanced past it) with its sums sr.
  auto update_pair = [&](const __m128d &sr, double *&u) __attribute__((always_inline)) {
    double *p0 = u, *p1 = walk(u, ldc);
    u = walk(p1, ldc);
#pragma GCC unroll 2
    for (int h = 0; h < 2; ++h) {
      double *p = h == 0 ? p0 : p1;
      const __m128d sj = h == 0 ? _mm_unpacklo_pd(sr, sr) : _mm_unpackhi_pd(sr, sr);
#pragma GCC unroll 8
      for (int i = 0; i + 1 < K; i += 2)
        _mm_storeu_pd(p + i, _mm_sub_pd(_mm_loadu_pd(p + i), _mm_mul_pd(sj, tp[i / 2])));
    }
    if constexpr (K % 2 != 0) {
      const __m128d x = _mm_sub_pd(_mm_loadh_pd(_mm_load_sd(p0 + K - 1), p1 + K - 1), _mm_mul_pd(sr, tk));
      _mm_storel_pd(p0 + K - 1, x);
      _mm_storeh_pd(p1 + K - 1, x);
    }
  };
  __m128d s[P], ns[P];
#pragma GCC unroll 8
  for (int g = 0; g < G; ++g) sum_stage(s, c, g);
  for (int64_t n = 1; n < steps; ++n) {
    double *u = c;
    c = walk(c, 2 * P * ldc);
#pragma GCC unroll 8
    for (int g = 0; g < (G > P ? G : P); ++g) {
      if (g < G) sum_stage(ns, c, g);
      if (g < P) update_pair(s[g], u);
    }
#pragma GCC unroll 8
    for (int r = 0; r < P; ++r) s[r] = ns[r];
  }
  double *u = c;
#pragma GCC unroll 8
  for (int r = 0; r < P; ++r) update_pair(s[r], u);
}

// From the left in double, whole steps of eight columns as one hand-scheduled
// loop: the same sums and updates as columns_pipelined<K, 4> (the same
// operations on the same operands, so the same bits), with the registers
// chosen by hand. The compiler's loop spends a tenth of its instructions on
// register copies and loads every factor pair t_i, t_i+1 of the updates from
// memory; this loop is dispatch- and load-bound on Zen 3 (two vector loads
// and one store per cycle), so both count. Measured on Zen 3, general/entry
// on 1000 columns, the two builds alternating, compiled loop -> this one:
// order 2 2.87 -> 3.35, 3 2.29 -> 2.61, 4 1.73 -> 2.00, 5 1.64 -> 1.83,
// 6 1.56 -> 1.72, 7 1.52 -> 1.68, 8 1.28 -> 1.43, 9 1.32 -> 1.42,
// 10 1.21 -> 1.37.
// Registers: the sums of the step being updated in xmm0..3 and those of the
// next step in xmm10..13, alternating from step to step ("%xmm" and "%xmm1"
// completed by the column pair's digit); the sums' products and the
// transposed pair in xmm4..6, the factor pair f_i, f_i+1 of the stage in
// xmm7; an update's broadcast sum in xmm6, its product in xmm4 and C in
// xmm5 (the two blocks follow each other, so sharing the names costs no
// wait); the first four factor pairs t_i, t_i+1 in xmm8, xmm9, xmm14, xmm15,
// the others read from memory. Column pair r of a step (columns 2r, 2r+1):
// r = 0 at (c), (c + l); 1 at (c + 2l), (c + 3l); 2 and 3 the same from
// c4 = c + 4l (l = ldc in bytes), for the sums (c, c4) and the updates
// (u, u4, the step before) alike.
// f and t: G = (K + 1) / 2 pairs each, 16-byte aligned; for odd K the last
// holds (f_K, f_K) and (t_K, t_K). steps >= 1.
#define NUO_LA0(B) "(%[" B "])"
#define NUO_LB0(B) "(%[" B "],%[l])"
#define NUO_LA1(B) "(%[" B "],%[l],2)"
#define NUO_LB1(B) "(%[" B "],%[l3])"
#define NUO_LA2(B) "(%[" B "4])"
#define NUO_LB2(B) "(%[" B "4],%[l])"
#define NUO_LA3(B) "(%[" B "4],%[l],2)"
#define NUO_LB3(B) "(%[" B "4],%[l3])"
// Stage .Lnuo_lg (row pair g, or the lone last row) of the sums N of the
// column pair at A, B: the products of the loaded pairs, transposed.
#define NUO_LSUM(A, B, N)                                                                              \
  ".if 2*.Lnuo_lg+1 < %c[k]\n movupd 16*.Lnuo_lg" A ", %%xmm4\n movupd 16*.Lnuo_lg" B ", %%xmm5\n"     \
  " mulpd %%xmm7, %%xmm4\n mulpd %%xmm7, %%xmm5\n"                                                   \
  ".if .Lnuo_lg == 0\n movapd %%xmm4, " N "\n unpcklpd %%xmm5, " N "\n unpckhpd %%xmm5, %%xmm4\n"     \
  " addpd %%xmm4, " N "\n.else\n movapd %%xmm4, %%xmm6\n unpcklpd %%xmm5, %%xmm6\n"                   \
  " unpckhpd %%xmm5, %%xmm4\n addpd %%xmm6, " N "\n addpd %%xmm4, " N "\n.endif\n"                    \
  ".else\n movsd 8*(%c[k]-1)" A ", %%xmm4\n movhpd 8*(%c[k]-1)" B ", %%xmm4\n mulpd %%xmm7, %%xmm4\n" \
  " addpd %%xmm4, " N "\n.endif\n"
#define NUO_LSTAGE(N)                                                                         \
  "movapd 16*.Lnuo_lg(%[f]), %%xmm7\n" NUO_LSUM(NUO_LA0("c"), NUO_LB0("c"), N "0")            \
  NUO_LSUM(NUO_LA1("c"), NUO_LB1("c"), N "1") NUO_LSUM(NUO_LA2("c"), NUO_LB2("c"), N "2")     \
  NUO_LSUM(NUO_LA3("c"), NUO_LB3("c"), N "3")
// Row pair .Lnuo_lh of the column at A: C - SJ*X (X the factor pair, in a
// register or memory); the last pair multiplies SJ in place.
#define NUO_LROW(X, SJ, A)                                                                    \
  ".if .Lnuo_lh+1 < %c[kh]\n movapd " X ", %%xmm4\n mulpd " SJ ", %%xmm4\n"                  \
  " movupd 16*.Lnuo_lh" A ", %%xmm5\n subpd %%xmm4, %%xmm5\n movupd %%xmm5, 16*.Lnuo_lh" A "\n" \
  ".else\n mulpd " X ", " SJ "\n movupd 16*.Lnuo_lh" A ", %%xmm5\n subpd " SJ ", %%xmm5\n"    \
  " movupd %%xmm5, 16*.Lnuo_lh" A "\n.endif\n"
#define NUO_LCOL(SJ, A)                                                                                \
  ".set .Lnuo_lh, 0\n.rept %c[kh]\n.if .Lnuo_lh == 0\n" NUO_LROW("%%xmm8", SJ, A)                     \
  ".elseif .Lnuo_lh == 1\n" NUO_LROW("%%xmm9", SJ, A) ".elseif .Lnuo_lh == 2\n"                        \
  NUO_LROW("%%xmm14", SJ, A) ".elseif .Lnuo_lh == 3\n" NUO_LROW("%%xmm15", SJ, A) ".else\n"            \
  NUO_LROW("16*.Lnuo_lh(%[t])", SJ, A) ".endif\n.set .Lnuo_lh, .Lnuo_lh+1\n.endr\n"
// The updates of the column pair at A, B with its sums S: column A, the lone
// last row of both (odd K), column B with S broadcast in place.
#define NUO_LUPD(S, A, B)                                                                              \
  "movddup " S ", %%xmm6\n" NUO_LCOL("%%xmm6", A)                                                      \
  ".if %c[k] %% 2\n movsd 8*(%c[k]-1)" A ", %%xmm5\n movhpd 8*(%c[k]-1)" B ", %%xmm5\n"               \
  " movapd " S ", %%xmm4\n mulpd 16*%c[kh](%[t]), %%xmm4\n subpd %%xmm4, %%xmm5\n"                     \
  " movlpd %%xmm5, 8*(%c[k]-1)" A "\n movhpd %%xmm5, 8*(%c[k]-1)" B "\n.endif\n"                       \
  "unpckhpd " S ", " S "\n" NUO_LCOL(S, B)
// The updates of column pair .Lnuo_lg of the step at u with the sums S.
#define NUO_LUPDS(S)                                                                          \
  ".if .Lnuo_lg == 0\n" NUO_LUPD(S "0", NUO_LA0("u"), NUO_LB0("u")) ".elseif .Lnuo_lg == 1\n" \
  NUO_LUPD(S "1", NUO_LA1("u"), NUO_LB1("u")) ".elseif .Lnuo_lg == 2\n"                       \
  NUO_LUPD(S "2", NUO_LA2("u"), NUO_LB2("u")) ".elseif .Lnuo_lg == 3\n"                       \
  NUO_LUPD(S "3", NUO_LA3("u"), NUO_LB3("u")) ".endif\n"
// One step: stage g of the next step's sums N, then the updates of column
// pair g of this step with S, for g = 0 .. max(G, 4) - 1.
#define NUO_LSTEP(S, N)                                                                                \
  "mov %[c], %[u]\n mov %[c4], %[u4]\n lea (%[c],%[l],8), %[c]\n lea (%[c],%[l],4), %[c4]\n"           \
  ".set .Lnuo_lg, 0\n.rept %c[gp]\n.if .Lnuo_lg < %c[g]\n" NUO_LSTAGE(N) ".endif\n" NUO_LUPDS(S)       \
  ".set .Lnuo_lg, .Lnuo_lg+1\n.endr\n"
#define NUO_LLAST(S) \
  "mov %[c], %[u]\n mov %[c4], %[u4]\n.set .Lnuo_lg, 0\n.rept 4\n" NUO_LUPDS(S) ".set .Lnuo_lg, .Lnuo_lg+1\n.endr\n"
template <int K>
inline void columns_scheduled(const __m128d *f, const __m128d *t, double *c, int64_t ldc, int64_t steps) {
  static_assert(K >= 2 && K <= 10);
  constexpr int G = (K + 1) / 2;
  double *c4, *u, *u4;
  const int64_t l = ldc * static_cast<int64_t>(sizeof(double)), l3 = 3 * l;
  int64_t loops = steps - 1;
  asm volatile(
      "movapd (%[t]), %%xmm8\n.if %c[kh] > 1\n movapd 16(%[t]), %%xmm9\n.endif\n"
      ".if %c[kh] > 2\n movapd 32(%[t]), %%xmm14\n.endif\n.if %c[kh] > 3\n movapd 48(%[t]), %%xmm15\n.endif\n"
      "lea (%[c],%[l],4), %[c4]\n.set .Lnuo_lg, 0\n.rept %c[g]\n" NUO_LSTAGE("%%xmm")
      ".set .Lnuo_lg, .Lnuo_lg+1\n.endr\n"
      "test %[loops], %[loops]\n jz 3f\n.p2align 5\n1:\n" NUO_LSTEP("%%xmm", "%%xmm1")
      "dec %[loops]\n jz 4f\n" NUO_LSTEP("%%xmm1", "%%xmm") "dec %[loops]\n jnz 1b\n"
      "3:\n" NUO_LLAST("%%xmm") "jmp 5f\n4:\n" NUO_LLAST("%%xmm1") "5:\n"
      : [c] "+r"(c), [c4] "=&r"(c4), [u] "=&r"(u), [u4] "=&r"(u4), [loops] "+r"(loops)
      : [f] "r"(f), [t] "r"(t), [l] "r"(l), [l3] "r"(l3), [k] "i"(K), [kh] "i"(K / 2), [g] "i"(G),
        [gp] "i"(G > 4 ? G : 4)
      : "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10",
        "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
}
#undef NUO_LA0
#undef NUO_LB0
#undef NUO_LA1
#undef NUO_LB1
#undef NUO_LA2
#undef NUO_LB2
#undef NUO_LA3
#undef NUO_LB3
#undef NUO_LSUM
#undef NUO_LSTAGE
#undef NUO_LROW
#undef NUO_LCOL
#undef NUO_LUPD
#undef NUO_LUPDS
#undef NUO_LSTEP
#undef NUO_LLAST

// P vector pairs of columns (2P columns, ldc apart; the first at c) from the
// left in single complex: each vector holds one element of each of two
// columns, loaded and stored by halves; all sums first.
template <class T, int K, int P>
inline void columns_gathered(const typename pack<T>::factor *f, const typename pack<T>::factor *t, T *c,
                             int64_t ldc) {
  using V = pack<T>;
  typename V::v s[P];
#pragma GCC unroll 8
  for (int q = 0; q < P; ++q) s[q] = V::mul(V::template load<false>(c + 2 * q * ldc, ldc), f[0]);
#pragma GCC unroll 16
  for (int i = 1; i < K; ++i)
#pragma GCC unroll 8
    for (int q = 0; q < P; ++q)
      s[q] = V::add(s[q], V::mul(V::template load<false>(c + 2 * q * ldc + i, ldc), f[i]));
  // The updates load their elements afresh: keeping the gathered vectors of
  // the sums alive spills them (measured slower).
  asm volatile("" ::: "memory");
#pragma GCC unroll 16
  for (int i = 0; i < K; ++i)
#pragma GCC unroll 8
    for (int q = 0; q < P; ++q) {
      T *p = c + 2 * q * ldc + i;
      V::template store<false>(p, ldc, V::sub(V::template load<false>(p, ldc), V::lanes_times(s[q], t[i])));
    }
}

// One line alone, in scalar arithmetic with the same operations.
template <class T, int K>
inline void line(const T *f, const T *t, T *p, int64_t along) {
  T s = f[0] * p[0];
#pragma GCC unroll 16
  for (int i = 1; i < K; ++i) s = s + f[i] * p[i * along];
#pragma GCC unroll 16
  for (int i = 0; i < K; ++i) p[i * along] = p[i * along] - s * t[i];
}

// The same loop for single complex, steps of eight rows (four vectors of two
// adjacent complex rows): sums in xmm0..3 and xmm10..13, the column's factor
// in xmm8 (real part in every lane) and xmm9 (imaginary), its t in xmm14 and
// xmm15, products in xmm4..7. A product a*f is addsub(a*f.re, swap(a)*f.im)
// as in cmul_bcast, the swap by pshufd (one instruction, no copy); the
// update's product s*t swaps s afresh per column, a shuffle off the two
// arithmetic ports. With -t (both parts negated) the update's product is
// addsub(s*(-t.re), swap(s)*(-t.im)) = -(s*t) exactly in round-to-nearest.
#define NUO_RC_IRP ".irp r,0,1,2,3\n"
#define NUO_RC_UPD_EXACT(S)                                                                              \
  "pshufd $0xb1, " S "\\r, %%xmm7\n mulps %%xmm15, %%xmm7\n movaps " S "\\r, %%xmm6\n mulps %%xmm14, %%xmm6\n" \
  " addsubps %%xmm7, %%xmm6\n movups 16*\\r(%[q]), %%xmm4\n subps %%xmm6, %%xmm4\n movups %%xmm4, 16*\\r(%[q])\n"
#define NUO_RC_UPD_NEG(S)                                                                                \
  "pshufd $0xb1, " S "\\r, %%xmm7\n mulps %%xmm15, %%xmm7\n movaps " S "\\r, %%xmm6\n mulps %%xmm14, %%xmm6\n" \
  " addsubps %%xmm7, %%xmm6\n addps 16*\\r(%[q]), %%xmm6\n movups %%xmm6, 16*\\r(%[q])\n"
// The product of C at displacement D with the factor into register X.
#define NUO_RC_PROD(D, X) \
  "movups " D "(%[q]), " X "\n pshufd $0xb1, " X ", %%xmm5\n mulps %%xmm8, " X "\n mulps %%xmm9, %%xmm5\n addsubps %%xmm5, " X "\n"
#define NUO_RC_FACTOR(COL) "movaps 32*" COL "(%[f]), %%xmm8\n movaps 32*" COL "+16(%[f]), %%xmm9\n"
#define NUO_RC_T(COL) "movaps 32*" COL "(%[t]), %%xmm14\n movaps 32*" COL "+16(%[t]), %%xmm15\n"
#define NUO_RC_STEP(UPD, S, N)                                                                                  \
  "mov %[c], %[q]\n" NUO_RC_FACTOR("0") NUO_RC_T("0") NUO_RC_IRP NUO_RC_PROD("64+16*\\r", N "\\r") UPD(S)      \
  ".endr\n.set .Lnuo_rc_col, 1\n.rept %c[km1]\n add %[ldcb], %[q]\n" NUO_RC_FACTOR(".Lnuo_rc_col")              \
  NUO_RC_T(".Lnuo_rc_col") NUO_RC_IRP NUO_RC_PROD("64+16*\\r", "%%xmm4") "addps %%xmm4, " N "\\r\n" UPD(S)      \
  ".endr\n.set .Lnuo_rc_col, .Lnuo_rc_col+1\n.endr\n add %[pb], %[c]\n"
#define NUO_RC_LAST(UPD, S)                                                                                \
  "mov %[c], %[q]\n.set .Lnuo_rc_col, 0\n.rept %c[k]\n" NUO_RC_T(".Lnuo_rc_col") NUO_RC_IRP UPD(S) ".endr\n" \
  " add %[ldcb], %[q]\n .set .Lnuo_rc_col, .Lnuo_rc_col+1\n.endr\n"
#define NUO_RC_BODY(UPD)                                                                                      \
  "mov %[c], %[q]\n" NUO_RC_FACTOR("0") NUO_RC_IRP NUO_RC_PROD("16*\\r", "%%xmm\\r") ".endr\n"                 \
  ".set .Lnuo_rc_col, 1\n.rept %c[km1]\n add %[ldcb], %[q]\n" NUO_RC_FACTOR(".Lnuo_rc_col") NUO_RC_IRP        \
  NUO_RC_PROD("16*\\r", "%%xmm4") "addps %%xmm4, %%xmm\\r\n.endr\n.set .Lnuo_rc_col, .Lnuo_rc_col+1\n.endr\n" \
  NUO_R_LOOP(NUO_RC_STEP, NUO_RC_LAST, UPD)
// f and t: K factors each as (real part, imaginary part) broadcast vectors.
template <int K, bool NEG>
inline void rows_scheduled_c(const __m128 *f, const __m128 *t, c8 *c, int64_t ldc, int64_t steps) {
  c8 *q;
  const int64_t ldcb = ldc * static_cast<int64_t>(sizeof(c8));
  int64_t loops = steps - 1;
  if constexpr (NEG)
    asm volatile(NUO_RC_BODY(NUO_RC_UPD_NEG) NUO_R_OPERANDS(64));
  else
    asm volatile(NUO_RC_BODY(NUO_RC_UPD_EXACT) NUO_R_OPERANDS(64));
}
#undef NUO_RC_IRP
#undef NUO_RC_UPD_EXACT
#undef NUO_RC_UPD_NEG
#undef NUO_RC_PROD
#undef NUO_RC_FACTOR
#undef NUO_RC_T
#undef NUO_RC_STEP
#undef NUO_RC_LAST
#undef NUO_RC_BODY
#undef NUO_R_LOOP
#undef NUO_R_OPERANDS

// Whether the scheduled steps may take the shorter update C + s*(-t_i): C
// 16-byte aligned and ldc even (SSE arithmetic reads C as a memory operand),
// rounding to nearest and every t_i a number (see rows_scheduled).
template <class T, int K>
inline bool short_update_allowed(const T *c, int64_t ldc, const T *t) {
  bool ok = reinterpret_cast<uintptr_t>(c) % 16 == 0 && ldc % 2 == 0 &&
            (_mm_getcsr() & _MM_ROUND_MASK) == _MM_ROUND_NEAREST;
#pragma GCC unroll 16
  for (int i = 0; i < K; ++i) {
    if constexpr (std::is_same_v<T, double>) {
      ok = ok && t[i] == t[i];
    } else {
      ok = ok && t[i].re == t[i].re && t[i].im == t[i].im;
    }
  }
  return ok;
}

// The scheduled right-side steps of double (rows_scheduled), 12 rows each,
// over count rows; returns the rows done. The shorter form when C, ldc, the
// rounding mode and t allow it; else the exact form from order 6 on (below,
// the compiled rows<> steps keep every t_i in a register and run faster).
template <int K>
int64_t right_scheduled(int64_t count, const double *t, const pack<double>::factor *fb, double *c, int64_t ldc) {
  const int64_t steps = count / 12;
  if (steps == 0) return 0;
  const bool neg = short_update_allowed<double, K>(c, ldc, t);
  if (!neg && K < 6) return 0;
  alignas(16) __m128d f[K], tv[K];
#pragma GCC unroll 16
  for (int i = 0; i < K; ++i) {
    f[i] = fb[i].f;
    tv[i] = _mm_set1_pd(neg ? -t[i] : t[i]);
  }
  if (neg)
    rows_scheduled<K, true>(f, tv, c, ldc, steps);
  else
    rows_scheduled<K, false>(f, tv, c, ldc, steps);
  return steps * 12;
}

// The scheduled steps of single complex (rows_scheduled_c), eight rows each,
// under the same conditions for the shorter form (the negation of both parts
// of t is exact as well); the exact form serves every order otherwise.
template <int K>
int64_t right_scheduled_c(int64_t count, const c8 *t, const pack<c8>::factor *fb, c8 *c, int64_t ldc) {
  const int64_t steps = count / 8;
  if (steps == 0) return 0;
  const bool neg = short_update_allowed<c8, K>(c, ldc, t);
  alignas(16) __m128 f[2 * K], tv[2 * K];
#pragma GCC unroll 16
  for (int i = 0; i < K; ++i) {
    f[2 * i] = fb[i].re;
    f[2 * i + 1] = fb[i].im;
    tv[2 * i] = _mm_set1_ps(neg ? -t[i].re : t[i].re);
    tv[2 * i + 1] = _mm_set1_ps(neg ? -t[i].im : t[i].im);
  }
  if (neg)
    rows_scheduled_c<K, true>(f, tv, c, ldc, steps);
  else
    rows_scheduled_c<K, false>(f, tv, c, ldc, steps);
  return steps * 8;
}

template <class T, int K, bool LEFT>
void apply(int64_t count, const api_t<T> *v_, api_t<T> tau_, api_t<T> *c_, int64_t ldc) {
  using V = pack<T>;
  const T *v = elems<T>(v_);
  const T tau = *elems<T>(&tau_);
  T *c = elems<T>(c_);
  const int64_t along = LEFT ? 1 : ldc, across = LEFT ? ldc : 1;
  // Lines may share vectors unless they are one storage (ldc = 0 from the
  // left: each column update must see the previous one).
  const bool paired = count >= 2 && across != 0;
  int64_t j = 0;
  if constexpr (K == 1) {
    const T h = one_minus(tau * v[0] * conj(v[0]));
    if (paired) {
      const typename V::factor hb = V::bcast(h);
      for (; count - j >= 2; j += 2)
        V::template store<!LEFT>(c + j * across, across, V::mul(V::template load<!LEFT>(c + j * across, across), hb));
    }
    for (; j < count; ++j) c[j * across] = c[j * across] * h;
  } else {
    T f[K], t[K];
    typename V::factor fb[K], tb[K];
#pragma GCC unroll 16
    for (int i = 0; i < K; ++i) {
      f[i] = LEFT ? conj(v[i]) : v[i];
      t[i] = LEFT ? tau * v[i] : tau * conj(v[i]);
      fb[i] = V::bcast(f[i]);
      tb[i] = V::bcast(t[i]);
    }
    if (count < 1) return;
    if (paired) {
      if constexpr (!LEFT) {
        if constexpr (std::is_same_v<T, double>) j = right_scheduled<K>(count, t, fb, c, ldc);
        if constexpr (std::is_same_v<T, c8>) j = right_scheduled_c<K>(count, t, fb, c, ldc);
        for (; count - j >= 8; j += 8) rows<T, K, 4>(fb, tb, c + j, ldc);
        for (; count - j >= 2; j += 2) rows<T, K, 1>(fb, tb, c + j, ldc);
      } else if constexpr (std::is_same_v<T, double>) {
        // The factor pairs (f_i, f_i+1), (t_i, t_i+1); for odd K the last
        // holds (f_K, f_K) and (t_K, t_K), which only the scheduled loop reads.
        __m128d fp[(K + 1) / 2], tp[(K + 1) / 2];
#pragma GCC unroll 8
        for (int i = 0; i + 1 < K; i += 2) {
          fp[i / 2] = _mm_set_pd(f[i + 1], f[i]);
          tp[i / 2] = _mm_set_pd(t[i + 1], t[i]);
        }
        if constexpr (K % 2 != 0) {
          fp[K / 2] = fb[K - 1].f;
          tp[K / 2] = tb[K - 1].f;
        }
        if (count >= 8) {
          columns_scheduled<K>(fp, tp, c, ldc, count / 8);
          j = count / 8 * 8;
        }
        if (count - j >= 2) {
          columns_pipelined<K, 1>(fp, fb[K - 1].f, tp, t[K - 1], c + j * ldc, ldc, (count - j) / 2);
          j += (count - j) / 2 * 2;
        }
      } else {
        for (; count - j >= 4; j += 4) columns_gathered<T, K, 2>(fb, tb, c + j * ldc, ldc);
        for (; count - j >= 2; j += 2) columns_gathered<T, K, 1>(fb, tb, c + j * ldc, ldc);
      }
    }
    for (; j < count; ++j) line<T, K>(f, t, c + j * across, along);
  }
}

// The order table of one element type and side: index k holds order k.
#define NUO_LARFX_TABLE(T, LEFT)                                                                          \
  {nullptr,                          &larfx::apply<T, 1, LEFT>, &larfx::apply<T, 2, LEFT>,               \
   &larfx::apply<T, 3, LEFT>,        &larfx::apply<T, 4, LEFT>, &larfx::apply<T, 5, LEFT>,               \
   &larfx::apply<T, 6, LEFT>,        &larfx::apply<T, 7, LEFT>, &larfx::apply<T, 8, LEFT>,               \
   &larfx::apply<T, 9, LEFT>,        &larfx::apply<T, 10, LEFT>}

}  // namespace nuo::lapack::larfx
