// Two elementary reflectors applied from the right to a block of rows in one
// pass: each row of C is read twice (once for both dot products, once in the
// update) and written once, where applying the reflectors one after the other
// reads it four times and writes it twice.
//
// With w_1 = C*x_1 and w_2 = C*x_2 for the reflector applied first (vector x_1,
// scale t_1) and second (x_2, t_2), and the coupling sigma = x_1**H*x_2 formed
// once per call:
//   C*H_1*H_2 = C - p_1*x_1**H - p_2*x_2**H,  p_1 = t_1*w_1,
//                                              p_2 = t_2*(w_2 - t_1*sigma*w_1)
// (real: H = I - tau*x*x**T, t = tau; complex: H**H = I - conj(tau)*x*x**H,
// t = conj(tau)). The rows are cut into blocks, the widest first, each width
// used while that many rows remain (double real 24, 16, 4, 1; double complex
// 8, 4, 1); within a block one sweep over the columns forms both sums of every
// row, a second applies the update column by column. Rows are independent, so
// the blocking changes no bit; the double complex single rows form their
// second coefficient in another grouping than the blocks (last bits only).
#include "lapack/lapack_scalar.h"
#include "lapack/reflector/reflector.h"

namespace {

using namespace nuo::lapack;

// ---- double real ---------------------------------------------------------------
// c at row i0, column 1; va = column 2 of V (H_A), vb = column 1 (H_B).
template <int B>
void dpair_block(double *c, int64_t ldc, const double *vb, const double *va, int64_t m, double tau_a,
                 double tau_b, double s) {
  double wa[B], wb[B];
  const double *c1 = c, *c2 = c + ldc;
#pragma GCC unroll 24
  for (int r = 0; r < B; ++r) {
    wa[r] = c1[r] + va[1] * c2[r];
    wb[r] = c2[r];
  }
  for (int64_t j = 2; j < m; ++j) {  // columns 3 .. m
    const double a = va[j], b = vb[j - 1], *cj = c + j * ldc;
#pragma GCC unroll 24
    for (int r = 0; r < B; ++r) {
      wa[r] = wa[r] + a * cj[r];
      wb[r] = wb[r] + b * cj[r];
    }
  }
  const double *cl = c + m * ldc;  // column m+1
#pragma GCC unroll 24
  for (int r = 0; r < B; ++r) wb[r] = wb[r] + vb[m - 1] * cl[r];
  double pa[B], pb[B];
#pragma GCC unroll 24
  for (int r = 0; r < B; ++r) {
    pb[r] = -(tau_b * wb[r]);
    pa[r] = -tau_a * (wa[r] + s * pb[r]);
  }
  double *u1 = c, *u2 = c + ldc, *ul = c + m * ldc;
#pragma GCC unroll 24
  for (int r = 0; r < B; ++r) {
    u1[r] = u1[r] + pa[r];
    u2[r] = u2[r] + va[1] * pa[r] + pb[r];
  }
  for (int64_t j = 2; j < m; ++j) {
    const double a = va[j], b = vb[j - 1];
    double *cj = c + j * ldc;
#pragma GCC unroll 24
    for (int r = 0; r < B; ++r) cj[r] = cj[r] + a * pa[r] + b * pb[r];
  }
#pragma GCC unroll 24
  for (int r = 0; r < B; ++r) ul[r] = ul[r] + vb[m - 1] * pb[r];
}

// ---- double complex ------------------------------------------------------------
// c at row i0, column 1; u(k) = pu[k-2] for k = 3 .. n+1, v(k) = pv[k-1] for
// k = 2 .. n. nt_u = -conj(tau_u), nt_v = -conj(tau_v), q = -(s*conj(tau_v)).
template <int B>
void zpair_block(c16 *c, int64_t ldc, const c16 *pu, const c16 *pv, int64_t n, c16 nt_u, c16 nt_v, c16 s,
                 c16 q) {
  c16 w1[B], w2[B];
  const c16 *c1 = c, *c2 = c + ldc;
  for (int r = 0; r < B; ++r) {
    w1[r] = c1[r] + c2[r] * pv[1];
    w2[r] = c2[r];
  }
  for (int64_t k = 3; k <= n; ++k) {
    const c16 vk = pv[k - 1], uk = pu[k - 2], *ck = c + (k - 1) * ldc;
    for (int r = 0; r < B; ++r) {
      w1[r] = w1[r] + ck[r] * vk;
      w2[r] = w2[r] + ck[r] * uk;
    }
  }
  const c16 ul = pu[n - 1], *cl = c + n * ldc;  // u(n+1), column n+1
  c16 t[B], rr[B];
  for (int r = 0; r < B; ++r) {
    w2[r] = w2[r] + cl[r] * ul;
    t[r] = nt_u * w2[r];
    if constexpr (B == 1)
      rr[r] = nt_v * (w1[r] + s * t[r]);
    else
      rr[r] = nt_v * w1[r] + q * t[r];
  }
  c16 *o1 = c, *o2 = c + ldc, *ol = c + n * ldc;
  const c16 cv2 = conj(pv[1]), cul = conj(ul);
  for (int r = 0; r < B; ++r) {
    o1[r] = o1[r] + rr[r];
    o2[r] = o2[r] + (rr[r] * cv2 + t[r]);
  }
  for (int64_t k = 3; k <= n; ++k) {
    const c16 cvk = conj(pv[k - 1]), cuk = conj(pu[k - 2]);
    c16 *ck = c + (k - 1) * ldc;
    for (int r = 0; r < B; ++r) ck[r] = ck[r] + (t[r] * cuk + rr[r] * cvk);
  }
  for (int r = 0; r < B; ++r) ol[r] = ol[r] + t[r] * cul;
}

}  // namespace

extern "C" void nuo_lapack_dlarf_kern(double *c, const double *v, const nuo_int *m_, const nuo_int *n_,
                                      const nuo_int *ldc_, const nuo_int *ldv_) {
  const int64_t m = *m_, n = *n_, ldc = *ldc_;
  const double *vb = v, *va = v + *ldv_;
  const double tau_b = vb[0], tau_a = va[0];
  // sigma = vA**T*vB = V(2,2) + sum_{j=3..m} V(j,2)*V(j-1,1).
  double s = va[1];
  for (int64_t j = 2; j < m; ++j) s = s + va[j] * vb[j - 1];
  if (n < 1) return;
  int64_t i = 0;
  for (; n - i >= 24; i += 24) dpair_block<24>(c + i, ldc, vb, va, m, tau_a, tau_b, s);
  for (; n - i >= 16; i += 16) dpair_block<16>(c + i, ldc, vb, va, m, tau_a, tau_b, s);
  for (; n - i >= 4; i += 4) dpair_block<4>(c + i, ldc, vb, va, m, tau_a, tau_b, s);
  for (; i < n; ++i) dpair_block<1>(c + i, ldc, vb, va, m, tau_a, tau_b, s);
}

extern "C" void nuo_lapack_zlarf_kern(nuo_complex16 *c_, const nuo_complex16 *p_, const nuo_int *n_,
                                      const nuo_int *m_, const nuo_int *ldc_, const nuo_int *d_) {
  const int64_t n = *n_, m = *m_, ldc = *ldc_;
  c16 *c = elems<c16>(c_);
  const c16 *pu = elems<c16>(p_), *pv = pu + *d_;
  // sigma = u**H*v = v(2) + sum_{k=3..n} v(k)*conj(u(k)).
  c16 s = pv[1];
  for (int64_t k = 3; k <= n; ++k) s = s + pv[k - 1] * conj(pu[k - 2]);
  if (m < 1) return;
  auto neg = [](c16 x) { return c16{-x.re, -x.im}; };
  const c16 nt_u = neg(conj(pu[0])), nt_v = neg(conj(pv[0])), q = neg(s * conj(pv[0]));
  int64_t i = 0;
  for (; m - i >= 8; i += 8) zpair_block<8>(c + i, ldc, pu, pv, n, nt_u, nt_v, s, q);
  for (; m - i >= 4; i += 4) zpair_block<4>(c + i, ldc, pu, pv, n, nt_u, nt_v, s, q);
  for (; i < m; ++i) zpair_block<1>(c + i, ldc, pu, pv, n, nt_u, nt_v, s, q);
}
