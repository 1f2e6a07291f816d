// The two templates behind the solver's 2-D and 3-D stage workers: the
// transform of every line of f along one axis (a periodic axis through its
// even and odd halves), and the tridiagonal solves along the remaining axis
// with the eigenvalue tables. Instantiated by src/service/pde_workers.cpp.
#pragma once

#include <cmath>
#include <cstring>

#include "nuo/nuo_tt.h"
#include "service/service.h"
#include "tt_pde/pde.h"

namespace nuo_pde_tpl {

using nuo_pde::kRowN;

template <class R>
struct Rec;
template <>
struct Rec<double> {
  static double *f(nuo_pde_stage_context *c) { return c->f_d; }
  static double *dpar(nuo_pde_stage_context *c) { return c->dpar_d; }
  static double *t1_2d(nuo_pde_stage_context *c) { return c->t1_d; }
  static double *t1_3d(nuo_pde_stage_context *c) { return c->t1_3d_d; }
  static double *t2_3d(nuo_pde_stage_context *c) { return c->t2_3d_d; }
  static double *sin_sph(nuo_pde_stage_context *c) { return c->t2_sph_d; }
  static double q_sph(nuo_pde_stage_context *c) { return c->q_d; }
  static void forward(double *a, nuo_dft_handle *h, nuo_int *b, const double *d, nuo_int *s) {
    nuo_tt_forward_d(a, h, b, d, s);
  }
  static void backward(double *a, nuo_dft_handle *h, nuo_int *b, const double *d, nuo_int *s) {
    nuo_tt_backward_d(a, h, b, d, s);
  }
};
template <>
struct Rec<float> {
  static float *f(nuo_pde_stage_context *c) { return c->f_s; }
  static float *dpar(nuo_pde_stage_context *c) { return c->dpar_s; }
  static float *t1_2d(nuo_pde_stage_context *c) { return c->t1_s; }
  static float *t1_3d(nuo_pde_stage_context *c) { return c->t1_3d_s; }
  static float *t2_3d(nuo_pde_stage_context *c) { return c->t2_3d_s; }
  static float *sin_sph(nuo_pde_stage_context *c) { return c->t2_sph_s; }
  static float q_sph(nuo_pde_stage_context *c) { return c->q_s; }
  static void forward(float *a, nuo_dft_handle *h, nuo_int *b, const float *d, nuo_int *s) {
    nuo_tt_forward_s(a, h, b, d, s);
  }
  static void backward(float *a, nuo_dft_handle *h, nuo_int *b, const float *d, nuo_int *s) {
    nuo_tt_backward_s(a, h, b, d, s);
  }
};

// Lines of n + 1 points at `stride`, starting at a*sa + b*sb.
struct Lines {
  int64_t n, stride, na, sa, nb, sb;
};

// Transformed positions that carry a mode, by pair: the sine leaves the two
// ends, the staggered and periodic forms the last one.
inline void active(int pair, int64_t n, int64_t &lo, int64_t &hi) {
  lo = pair == 0 ? 1 : 0;
  hi = pair == 3 ? n : n - 1;
}

inline int pair_of(const nuo_int *ipar, int axis) { return static_cast<int>(2 * ipar[6 + 2 * axis] + ipar[7 + 2 * axis]); }

// Forward (analysis) or backward (synthesis) transform of every line along
// one axis; `axis` 0 uses the blocks and areas of x, 1 those of y.
template <class R, bool Forward, int Pair>
void transform_lines(nuo_pde_stage_context *c, const Lines &g, int axis, nuo_dft_handle handle) {
  R *f = Rec<R>::f(c);
  R *dpar = Rec<R>::dpar(c);
  nuo_int *ipar = c->ipar;
  nuo_int *block = &ipar[40 + 20 * axis];
  nuo_int *block2 = &ipar[80 + 20 * axis];
  // The transform's own length: the stored line is shorter when only the
  // unknowns are kept (Dirichlet nodes and the periodic image left out).
  // Nodes then sit `po` places into the transform line and modes `mo`
  // places (a sine line starts at its first interior node and mode).
  const int64_t n = Pair == 6 ? 2 * block[0] : block[0];
  const int64_t drop = Pair == 0 ? 2 : Pair == 3 ? 0 : 1;
  const bool reduced = c->reduced_grid == 1 && n != g.n;
  if (n < 1 || (!reduced && n != g.n) || (reduced && n - g.n != drop)) {
    c->status = -1;  // not the line the committed transform serves
    return;
  }
  const int64_t po = reduced && (Pair == 0 || Pair == 1) ? 1 : 0, mo = reduced && Pair == 0 ? 1 : 0;
  const R *area = &dpar[ipar[19 + 2 * axis] - 1];
  // The second half-length area exists for a periodic pair only: the commit
  // sets its place in ipar for that pair alone.
  const R *area2 = Pair == 6 ? &dpar[ipar[25 + 2 * axis] - 1] : nullptr;
  const int64_t m = n / 2;
  R *buf = static_cast<R *>(nuo_serv_malloc(static_cast<int64_t>(sizeof(R)) * (3 * (n + 2) + 4), 64));
  if (buf == nullptr) {
    c->status = -1;
    return;
  }
  R *L = buf, *B = buf + (n + 2), *S = buf + 2 * (n + 2);
  const R inv = static_cast<R>(1.0 / kRowN);
  nuo_int st = 0;
  for (int64_t b = 0; b < g.nb && st == 0; ++b)
    for (int64_t a = 0; a < g.na && st == 0; ++a) {
      R *line = f + a * g.sa + b * g.sb;
      // Contiguous lines of the kinds that need no reordering are
      // transformed where they lie.
      const bool direct = !reduced && g.stride == 1 && (Pair == 0 || Pair == 2 || Pair == 3);
      L = direct ? line : buf;
      if (!direct) {
        const int64_t off = Forward ? po : mo;
        for (int64_t p = 0; p <= n; ++p) L[p] = R(0);
        for (int64_t p = 0; p <= g.n; ++p) L[p + off] = line[p * g.stride];
        if (Forward && reduced && Pair == 6) L[n] = L[0];
      }
      if (Forward) {
        if (Pair == 0) {
          L[0] = L[n] = R(0);
          Rec<R>::forward(L, &handle, block, area, &st);
          L[0] = L[n] = R(0);
        } else if (Pair == 3) {
          L[0] = L[0] * inv;
          L[n] = L[n] * inv;
          Rec<R>::forward(L, &handle, block, area, &st);
        } else if (Pair == 2) {
          L[0] = L[0] * inv;
          Rec<R>::forward(L, &handle, block, area, &st);
          L[n] = R(0);
        } else if (Pair == 1) {
          for (int64_t q = 0; q <= n; ++q) B[q] = L[n - q];
          B[0] = B[0] * inv;
          Rec<R>::forward(B, &handle, block, area, &st);
          for (int64_t p = 0; p < n; ++p) L[p] = B[p];
          L[n] = R(0);
        } else {
          B[0] = L[0];
          for (int64_t j = 1; j <= m; ++j) B[j] = (L[j] + L[n - j]) * R(0.5);
          S[0] = S[m] = R(0);
          for (int64_t j = 1; j < m; ++j) S[j] = (L[j] - L[n - j]) * R(0.5);
          Rec<R>::forward(B, &handle, block2, area2, &st);
          if (st == 0) Rec<R>::forward(S, &handle, block, area, &st);
          for (int64_t p = 0; p <= m; ++p) L[p] = B[p];
          for (int64_t k = 1; k < m; ++k) L[n - k] = S[k];
          L[n] = R(0);
        }
      } else {
        if (Pair == 0) {
          L[0] = L[n] = R(0);
          Rec<R>::backward(L, &handle, block, area, &st);
          L[0] = L[n] = R(0);
        } else if (Pair == 3) {
          Rec<R>::backward(L, &handle, block, area, &st);
        } else if (Pair == 2) {
          Rec<R>::backward(L, &handle, block, area, &st);
          L[n] = R(0);
        } else if (Pair == 1) {
          for (int64_t p = 0; p < n; ++p) B[p] = L[p];
          B[n] = R(0);
          Rec<R>::backward(B, &handle, block, area, &st);
          for (int64_t q = 0; q < n; ++q) L[n - q] = B[q];
          L[0] = R(0);
        } else {
          for (int64_t p = 0; p <= m; ++p) B[p] = L[p];
          S[0] = S[m] = R(0);
          for (int64_t k = 1; k < m; ++k) S[k] = L[n - k];
          Rec<R>::backward(B, &handle, block2, area2, &st);
          if (st == 0) Rec<R>::backward(S, &handle, block, area, &st);
          L[0] = B[0];
          L[m] = B[m];
          for (int64_t j = 1; j < m; ++j) {
            L[j] = B[j] + S[j];
            L[n - j] = B[j] - S[j];
          }
          L[n] = L[0];
        }
      }
      if (!direct) {
        const int64_t off = Forward ? mo : po;
        for (int64_t p = 0; p <= g.n; ++p) line[p * g.stride] = L[p + off];
      }
    }
  nuo_serv_free(buf);
  if (st != 0) c->status = st < 0 ? st : -1;
}

// Capacity of a column block of the tridiagonal sweeps.
constexpr int64_t kBlock = 64;

// Tridiagonal solves along an axis of n intervals (node stride `stride`) for
// the columns i of [i0, i0 + nb) (contiguous), diagonals d[b]. Rows lo..hi;
// the first row's upper and the last row's lower coefficients and the
// diagonal weights follow the end conditions (Neumann rows halved by C_H).
template <class R>
void tri_block(R *f, int64_t stride, int64_t nb, const R *d, int64_t lo, int64_t hi, bool neu_lo, bool neu_hi, R *cp) {
  const R ch = static_cast<R>(kRowN);
  // One row of the elimination: den = w*d - l*c[j-1], c[j] = u/den,
  // f[j] = (f[j] - l*f[j-1])/den, through one reciprocal.
  auto row_step = [nb, d](R *__restrict row, const R *__restrict prev, const R *__restrict cprev,
                          R *__restrict cj, R w, R l, R u) {
    for (int64_t b = 0; b < nb; ++b) {
      const R inv = R(1) / (w * d[b] - l * cprev[b]);
      cj[b] = u * inv;
      row[b] = (row[b] - l * prev[b]) * inv;
    }
  };
  {
    R *row = f + lo * stride;
    const R w = neu_lo || (lo == hi && neu_hi) ? ch : R(1);
    const R u = neu_lo ? R(-2) * ch : R(-1);
    for (int64_t b = 0; b < nb; ++b) {
      const R inv = R(1) / (w * d[b]);
      cp[lo * kBlock + b] = u * inv;
      row[b] = row[b] * inv;
    }
  }
  // Interior rows. Their coefficients follow c[j] = -1/(d + c[j-1]); once a
  // row repeats the previous row's coefficients bit for bit, every later row
  // would compute the same reciprocal, so from there on it is reused (row
  // `fixed` holds it) and no more divisions or stores are made.
  const int64_t plain_end = neu_hi ? hi - 1 : hi;
  int64_t fixed = plain_end + 1;
  for (int64_t j = lo + 1; j <= plain_end; ++j) {
    row_step(f + j * stride, f + (j - 1) * stride, cp + (j - 1) * kBlock, cp + j * kBlock, R(1), R(-1), R(-1));
    const R *cj = cp + j * kBlock, *cprev = cj - kBlock;
    bool same = true;
    for (int64_t b = 0; b < nb; ++b) same = same && cj[b] == cprev[b];
    if (same) {
      fixed = j;
      break;
    }
  }
  if (fixed <= plain_end) {
    R inv[kBlock];
    const R *cf = cp + fixed * kBlock;
    for (int64_t b = 0; b < nb; ++b) inv[b] = -cf[b];
    for (int64_t j = fixed + 1; j <= plain_end; ++j) {
      R *__restrict row = f + j * stride;
      const R *__restrict prev = row - stride;
      for (int64_t b = 0; b < nb; ++b) row[b] = (row[b] + prev[b]) * inv[b];
    }
  }
  auto coef = [&](int64_t j) { return cp + (j > fixed ? fixed : j) * kBlock; };
  if (neu_hi && hi > lo)
    row_step(f + hi * stride, f + (hi - 1) * stride, coef(hi - 1), cp + hi * kBlock, ch, R(-2) * ch, R(-1));
  for (int64_t j = hi - 1; j >= lo; --j) {
    R *__restrict row = f + j * stride;
    const R *__restrict next = row + stride;
    const R *__restrict cj = coef(j);
    for (int64_t b = 0; b < nb; ++b) row[b] = row[b] - cj[b] * next[b];
  }
}

// Cyclic tridiagonal solves (diagonal d, off-diagonals -1, period n) by the
// Sherman-Morrison correction of a plain tridiagonal system.
template <class R>
void cyclic_block(R *f, int64_t stride, int64_t nb, const R *d, int64_t n, R *cp, R *z) {
  if (n == 1) {
    for (int64_t b = 0; b < nb; ++b) f[b] = f[b] / (d[b] - R(2));
    return;
  }
  if (n == 2) {
    R *r1 = f + stride;
    for (int64_t b = 0; b < nb; ++b) {
      const R det = d[b] * d[b] - R(4);
      const R u0 = (d[b] * f[b] + R(2) * r1[b]) / det, u1 = (R(2) * f[b] + d[b] * r1[b]) / det;
      f[b] = u0;
      r1[b] = u1;
    }
    return;
  }
  // Modified diagonal: first 2d, last d + 1/d; right sides f and z = (-d, 0, .., -1).
  for (int64_t b = 0; b < nb; ++b) {
    const R den = R(2) * d[b];
    cp[b] = R(-1) / den;
    f[b] = f[b] / den;
    z[b] = -d[b] / den;
  }
  for (int64_t j = 1; j < n; ++j) {
    R *row = f + j * stride;
    const R *prev = row - stride;
    R *cj = cp + j * kBlock, *zj = z + j * kBlock;
    const R *cprev = cj - kBlock, *zprev = zj - kBlock;
    for (int64_t b = 0; b < nb; ++b) {
      const R dj = j == n - 1 ? d[b] + R(1) / d[b] : d[b];
      const R den = dj + cprev[b];
      cj[b] = R(-1) / den;
      row[b] = (row[b] + prev[b]) / den;
      const R zr = j == n - 1 ? R(-1) : R(0);
      zj[b] = (zr + zprev[b]) / den;
    }
  }
  for (int64_t j = n - 2; j >= 0; --j) {
    R *row = f + j * stride;
    const R *next = row + stride;
    const R *cj = cp + j * kBlock;
    R *zj = z + j * kBlock;
    const R *znext = zj + kBlock;
    for (int64_t b = 0; b < nb; ++b) {
      row[b] = row[b] - cj[b] * next[b];
      zj[b] = zj[b] - cj[b] * znext[b];
    }
  }
  const R *last = f + (n - 1) * stride;
  const R *zlast = z + (n - 1) * kBlock;
  R factor[kBlock];
  for (int64_t b = 0; b < nb; ++b)
    factor[b] = (f[b] + last[b] / d[b]) / (R(1) + z[b] + zlast[b] / d[b]);
  for (int64_t j = 0; j < n; ++j) {
    R *row = f + j * stride;
    const R *zj = z + j * kBlock;
    for (int64_t b = 0; b < nb; ++b) row[b] = row[b] - factor[b] * zj[b];
  }
}

// Solves along the last axis (n intervals, node stride `stride`) for every
// transformed mode: columns i = 0..ni-1 (contiguous, table t1), outer lines
// o = 0..no-1 at stride so (table t2 in 3-D). Inactive modes are zeroed; the
// singular zero mode is solved with one equation dropped.
template <class R, int Pair>
void solve_lines(nuo_pde_stage_context *c, int64_t n, int64_t stride, int64_t ni, int64_t no, int64_t so, const R *t1,
                 const R *t2, int px, int py) {
  R *f = Rec<R>::f(c);
  R *cp = static_cast<R *>(nuo_serv_malloc(static_cast<int64_t>(sizeof(R)) * 2 * (n + 2) * kBlock, 64));
  if (cp == nullptr) {
    c->status = -1;
    return;
  }
  R *z = cp + (n + 2) * kBlock;
  int64_t ilo, ihi, olo = 0, ohi = no - 1;
  active(px, ni - 1, ilo, ihi);
  if (t2 != nullptr) active(py, no - 1, olo, ohi);
  const bool neu_lo = Pair == 2 || Pair == 3, neu_hi = Pair == 1 || Pair == 3;
  // Columns per sweep: narrow blocks stay in the first cache levels; wide rows
  // and long 3-D lines sweep wider blocks, so fewer strided passes go through
  // memory (measured on the benchmark's 2-D and 3-D grids).
  const int64_t width = ni >= 1024 || (no > 1 && n >= 128) ? kBlock : 16;
  const int64_t lo = (Pair == 0 || Pair == 1) ? 1 : 0;
  const int64_t hi = (Pair == 0 || Pair == 2 || Pair == 6) ? n - 1 : n;
  auto zero_col = [&](R *base, int64_t i0, int64_t cnt) {
    for (int64_t j = 0; j <= n; ++j)
      for (int64_t b = 0; b < cnt; ++b) base[j * stride + i0 + b] = R(0);
  };
  for (int64_t o = 0; o < no; ++o) {
    R *base = f + o * so;
    if (o < olo || o > ohi) {
      zero_col(base, 0, ni);
      continue;
    }
    if (ilo > 0) zero_col(base, 0, ilo);
    if (ihi < ni - 1) zero_col(base, ihi + 1, ni - 1 - ihi);
    const R add = t2 != nullptr ? t2[o] : R(0);
    int64_t i = ilo;
    if (c->singular == 1 && ilo == 0 && o == 0) {
      // The zero mode of a singular problem: drop the last (periodic: the
      // first) equation and fix that node to 0; the stage removes the mean.
      R d = t1[0] + add;
      R *col = base;
      if (Pair == 6) {
        col[0] = R(0);
        if (n >= 2) tri_block<R>(col, stride, 1, &d, 1, n - 1, false, false, cp);
      } else if (Pair == 3) {
        col[n * stride] = R(0);
        if (n >= 1) tri_block<R>(col, stride, 1, &d, 0, n - 1, true, false, cp);
      } else {
        tri_block<R>(col, stride, 1, &d, lo, hi, neu_lo, neu_hi, cp);
      }
      i = 1;
    }
    for (; i <= ihi; i += width) {
      const int64_t nb = ihi + 1 - i < width ? ihi + 1 - i : width;
      R d[kBlock];
      for (int64_t b = 0; b < nb; ++b) d[b] = t1[i + b] + add;
      if (Pair == 6)
        cyclic_block<R>(base + i, stride, nb, d, n, cp, z);
      else if (hi >= lo)
        tri_block<R>(base + i, stride, nb, d, lo, hi, neu_lo, neu_hi, cp);
    }
    // Nodes that are not unknowns of the solved axis.
    if (Pair == 0 || Pair == 1)
      for (int64_t b = 0; b < ni; ++b) base[b] = R(0);
    if (Pair == 0 || Pair == 2)
      for (int64_t b = 0; b < ni; ++b) base[n * stride + b] = R(0);
    if (Pair == 6)
      for (int64_t b = 0; b < ni; ++b) base[n * stride + b] = base[b];
  }
  nuo_serv_free(cp);
}

// The phases of the 2-D and 3-D stages.
template <class R, int Pair>
void fwd_x_2d(nuo_pde_stage_context *c) {
  const int64_t nx = c->first_size, ny = c->second_size;
  transform_lines<R, true, Pair>(c, Lines{nx, 1, ny + 1, nx + 1, 1, 0}, 0, c->handle);
}
template <class R, int Pair>
void bwd_x_2d(nuo_pde_stage_context *c) {
  const int64_t nx = c->first_size, ny = c->second_size;
  transform_lines<R, false, Pair>(c, Lines{nx, 1, ny + 1, nx + 1, 1, 0}, 0, c->handle);
}
template <class R, int Pair>
void solve_y_2d(nuo_pde_stage_context *c) {
  const int64_t nx = c->first_size, ny = c->second_size;
  solve_lines<R, Pair>(c, ny, nx + 1, nx + 1, 1, 0, Rec<R>::t1_2d(c), nullptr, pair_of(c->ipar, 0), 0);
}
template <class R, int Pair, bool Forward>
void x_3d(nuo_pde_stage_context *c) {
  const int64_t nx = c->first_size, ny = c->second_size, nz = c->third_size;
  transform_lines<R, Forward, Pair>(c, Lines{nx, 1, (ny + 1) * (nz + 1), nx + 1, 1, 0}, 0, c->handle1);
}
template <class R, int Pair, bool Forward>
void y_3d(nuo_pde_stage_context *c) {
  const int64_t nx = c->first_size, ny = c->second_size, nz = c->third_size;
  transform_lines<R, Forward, Pair>(c, Lines{ny, nx + 1, nx + 1, 1, nz + 1, (nx + 1) * (ny + 1)}, 1, c->handle2);
}
template <class R, int Pair>
void solve_z_3d(nuo_pde_stage_context *c) {
  const int64_t nx = c->first_size, ny = c->second_size, nz = c->third_size;
  solve_lines<R, Pair>(c, nz, (nx + 1) * (ny + 1), nx + 1, ny + 1, nx + 1, Rec<R>::t1_3d(c), Rec<R>::t2_3d(c),
                       pair_of(c->ipar, 0), pair_of(c->ipar, 1));
}

// ---- Spherical middle phase ---------------------------------------------------
//
// After the phi transform, every phi mode i (column i of f, table value t_i)
// satisfies along theta the finite-volume rows the commit prepared (f scaled
// by htheta^2 sin(theta_j), q by htheta^2):
//   -s(j+1/2) (U(j+1) - U(j)) + s(j-1/2) (U(j) - U(j-1)) + (t_i / s_j + q s_j) U(j) = F(j)
// with s the sine of the colatitude at nodes and half nodes. End rows:
//  - the two-handle problem on the full theta range (worker 0): the end rows
//    are the poles. Every mode but the mean (t_i = 0) vanishes there; the mean
//    obeys the balance of the polar cap, -s(1/2) (U(1) - U(0)) + q a U(0) =
//    a htheta^2 f_pole with a = (1 - cos(htheta/2)) / htheta, the pole's f
//    taken as the mean of f on the neighbouring ring (the commit's scaling
//    leaves zero on a pole row, so the pole's own value is not available);
//  - otherwise (worker 1): zero flux across the theta ends, the end row being
//    the half cell: -s(1/2) (U(1) - U(0)) + (t_i / s_0 + q s_0) U(0) / 2 = F(0) / 2.
//    A mode with t_i > 0 on a row whose sine is 0 (an end at a pole) is 0.
// The stage tells the phi form in scratch[0] (0: sine, one handle; 6: periodic,
// two handles). For a singular problem the mean mode drops its last equation
// and fixes that node to 0; the stage removes the mean afterwards.
template <class R, bool Poles>
void sph_middle(nuo_pde_stage_context *c) {
  const int64_t np = c->first_size, nt = c->second_size, stride = np + 1;
  const bool periodic = c->scratch[0] == 6;
  if (Poles && (nt < 2 || !periodic)) {
    c->status = -1;
    return;
  }
  R *f = Rec<R>::f(c);
  const R *dpar = Rec<R>::dpar(c);
  const R *t = Rec<R>::t1_2d(c), *sn = Rec<R>::sin_sph(c);
  const R q = Rec<R>::q_sph(c);
  const double ht = static_cast<double>(dpar[1]), at = static_cast<double>(dpar[2]);
  // Work: half-node sines (nt), reciprocal node sines (nt + 1), the saved
  // right-hand sides next to the poles, the elimination coefficients.
  const int64_t words = nt + (nt + 1) + 2 * kBlock + (nt + 1) * kBlock;
  R *buf = static_cast<R *>(nuo_serv_malloc(static_cast<int64_t>(sizeof(R)) * words, 64));
  if (buf == nullptr) {
    c->status = -1;
    return;
  }
  R *sp = buf, *rs = sp + nt, *near = rs + (nt + 1), *cp = near + 2 * kBlock;
  for (int64_t j = 0; j < nt; ++j) sp[j] = static_cast<R>(std::sin(at + (static_cast<double>(j) + 0.5) * ht));
  for (int64_t j = 0; j <= nt; ++j) rs[j] = sn[j] == R(0) ? R(0) : R(1) / sn[j];
  const R cap = static_cast<R>((1.0 - std::cos(0.5 * ht)) / ht);
  const R half = R(0.5);
  const int64_t ilo = periodic ? 0 : 1, ihi = np - 1;
  // Columns that carry no mode.
  for (int64_t j = 0; j <= nt; ++j) {
    R *row = f + j * stride;
    if (!periodic) row[0] = R(0);
    row[np] = R(0);
  }
  // Any column, row by row through the full set of rules (used for the mean
  // mode of the periodic problem).
  auto general = [&](int64_t i0, int64_t nb) {
    R *base = f + i0;
    if (Poles)
      for (int64_t b = 0; b < nb; ++b) {
        near[b] = base[stride + b];
        near[kBlock + b] = base[(nt - 1) * stride + b];
      }
    // Row j of column b: lower l, diagonal d, upper u, right-hand side r.
    auto coeffs = [&](int64_t j, int64_t b, R &l, R &d, R &u, R &r) {
      const R ti = t[i0 + b];
      const bool mean = periodic && ti == R(0);
      const bool end = j == 0 || j == nt;
      l = j == 0 ? R(0) : -sp[j - 1];
      u = j == nt ? R(0) : -sp[j];
      if (mean && c->singular == 1 && j == nt) {  // dropped equation
        l = u = R(0);
        d = R(1);
        r = R(0);
        return;
      }
      if (end && Poles) {
        if (!mean) {
          l = u = R(0);
          d = R(1);
          r = R(0);
          return;
        }
        const int64_t k = j == 0 ? 1 : nt - 1;
        d = sp[j == 0 ? 0 : nt - 1] + q * cap;
        r = near[(j == 0 ? 0 : kBlock) + b] * (cap * rs[k]);
        return;
      }
      if (sn[j] == R(0) && ti != R(0)) {  // a mode other than the mean at a pole
        l = u = R(0);
        d = R(1);
        r = R(0);
        return;
      }
      const R w = ti * rs[j] + q * sn[j];
      if (end) {
        d = -(l + u) + w * half;
        r = base[j * stride + b] * half;
      } else {
        d = -(l + u) + w;
        r = base[j * stride + b];
      }
    };
    // Forward elimination, then back substitution (tridiagonal, no pivoting:
    // the rows are diagonally dominant for q >= 0).
    for (int64_t j = 0; j <= nt; ++j) {
      R *row = base + j * stride;
      const R *prev = row - stride;
      for (int64_t b = 0; b < nb; ++b) {
        R l, d, u, r;
        coeffs(j, b, l, d, u, r);
        if (j == 0) {
          const R inv = R(1) / d;
          cp[b] = u * inv;
          row[b] = r * inv;
        } else {
          const R inv = R(1) / (d - l * cp[(j - 1) * kBlock + b]);
          cp[j * kBlock + b] = u * inv;
          row[b] = (r - l * prev[b]) * inv;
        }
      }
    }
    for (int64_t j = nt - 1; j >= 0; --j) {
      R *row = base + j * stride;
      const R *next = row + stride;
      for (int64_t b = 0; b < nb; ++b) row[b] = row[b] - cp[j * kBlock + b] * next[b];
    }
  };
  // Columns of modes other than the mean: a row is either a zero row (an end
  // row at a pole, or a node whose sine is 0) or carries t_b / s_j.
  auto modes = [&](int64_t i0, int64_t nb) {
    typedef R V __attribute__((vector_size(16)));
    constexpr int64_t W = 16 / sizeof(R);
    auto ld = [](const R *p) {
      V v;
      std::memcpy(&v, p, sizeof v);
      return v;
    };
    auto st = [](R *p, V v) { std::memcpy(p, &v, sizeof v); };
    const int64_t nv = nb / W * W;
    R *base = f + i0;
    const R *tb = t + i0;
    for (int64_t j = 0; j <= nt; ++j) {
      R *row = base + j * stride;
      R *cj = cp + j * kBlock;
      const bool end = j == 0 || j == nt;
      if ((end && Poles) || sn[j] == R(0)) {
        for (int64_t b = 0; b < nb; ++b) cj[b] = row[b] = R(0);
        continue;
      }
      const R l = j == 0 ? R(0) : -sp[j - 1], u = j == nt ? R(0) : -sp[j];
      const R dl = -(l + u), rj = rs[j], qs = q * sn[j], wt = end ? half : R(1);
      const R *prev = row - stride, *cprev = cj - kBlock;
      // Row 0 has no predecessor: l = 0 there, so the terms with l vanish.
      const bool top = j == 0;
      int64_t b = 0;
      for (; b < nv; b += W) {
        V den = (V{} + dl) + ((ld(tb + b) * rj + qs) * wt);
        V r = ld(row + b) * wt;
        if (!top) {
          den = den - l * ld(cprev + b);
          r = r - l * ld(prev + b);
        }
        const V inv = R(1) / den;
        st(cj + b, u * inv);
        st(row + b, r * inv);
      }
      for (; b < nb; ++b) {
        R den = dl + (tb[b] * rj + qs) * wt, r = row[b] * wt;
        if (!top) {
          den = den - l * cprev[b];
          r = r - l * prev[b];
        }
        const R inv = R(1) / den;
        cj[b] = u * inv;
        row[b] = r * inv;
      }
    }
    for (int64_t j = nt - 1; j >= 0; --j) {
      R *row = base + j * stride;
      const R *next = row + stride, *cj = cp + j * kBlock;
      int64_t b = 0;
      for (; b < nv; b += W) st(row + b, ld(row + b) - ld(cj + b) * ld(next + b));
      for (; b < nb; ++b) row[b] = row[b] - cj[b] * next[b];
    }
  };
  int64_t first = ilo;
  if (periodic) {  // column 0 holds the mean
    general(0, 1);
    first = 1;
  }
  for (int64_t i0 = first; i0 <= ihi; i0 += kBlock) modes(i0, ihi + 1 - i0 < kBlock ? ihi + 1 - i0 : kBlock);
  nuo_serv_free(buf);
}

// ---- Variable x mesh ----------------------------------------------------------
//
// Phases of the single-precision 3-D problem whose x direction is described by
// interval widths h_i (the commit stores r_i = 1/h_i): transforms along z
// (record handle1, blocks ipar[40], ipar[80]) and, shared with the Cartesian
// stage, along y; solves along x for every (y, z) mode with
//   s = t_y[j] + t_z[k] + q    (unshifted tables: eigenvalues over h^2)
// in the symmetric finite-volume form of the non-uniform second difference:
//   -r(i-1) u(i-1) + (r(i-1) + r(i) + s m(i)) u(i) - r(i) u(i+1) = m(i) F(i) / hz^2,
//   m(i) = (h(i-1) + h(i)) / 2,
// a Neumann end (mirrored ghost) r u(0) - r u(1) + s (h/2) u(0) = h F(0) / hz^2
// (its F was halved by the commit's fold), a periodic x wrapping around. The
// right-hand side arrives multiplied by hz^2: the commit folds the boundary
// data in that form and has no scaling stage.
template <class R>
void solve_x_vm_line(R *u, int64_t n, const R *lw, const R *up, const R *dg, const R *ms, R s, R *cp) {
  // Rows 0..n-1 of the unknowns: lower lw, diagonal dg + s ms, upper up.
  R inv = R(1) / (dg[0] + s * ms[0]);
  cp[0] = up[0] * inv;
  u[0] = u[0] * inv;
  for (int64_t i = 1; i < n; ++i) {
    inv = R(1) / ((dg[i] + s * ms[i]) - lw[i] * cp[i - 1]);
    cp[i] = up[i] * inv;
    u[i] = (u[i] - lw[i] * u[i - 1]) * inv;
  }
  for (int64_t i = n - 2; i >= 0; --i) u[i] = u[i] - cp[i] * u[i + 1];
}

// Lines solved side by side: kLines columns of one block, unknown v of
// column b at t[v * kLines + b]; the same recurrence as solve_x_vm_line.
constexpr int64_t kLines = 16;
template <class R>
void solve_x_columns(R *t, R *cp, int64_t n, const R *lw, const R *up, const R *dg, const R *ms, const R *sg) {
  typedef R V __attribute__((vector_size(16)));
  constexpr int64_t W = 16 / sizeof(R), NV = kLines / W;
  V s[NV];
  std::memcpy(s, sg, sizeof s);
  auto ld = [](const R *p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  auto st = [](R *p, V v) { std::memcpy(p, &v, sizeof v); };
  for (int64_t g = 0; g < NV; ++g) {
    const V inv = R(1) / (dg[0] + s[g] * ms[0]);
    st(cp + g * W, up[0] * inv);
    st(t + g * W, ld(t + g * W) * inv);
  }
  for (int64_t i = 1; i < n; ++i) {
    R *ti = t + i * kLines, *ci = cp + i * kLines;
    const R *tp = ti - kLines, *cq = ci - kLines;
    for (int64_t g = 0; g < NV; ++g) {
      const V inv = R(1) / ((dg[i] + s[g] * ms[i]) - lw[i] * ld(cq + g * W));
      st(ci + g * W, up[i] * inv);
      st(ti + g * W, (ld(ti + g * W) - lw[i] * ld(tp + g * W)) * inv);
    }
  }
  for (int64_t i = n - 2; i >= 0; --i) {
    R *ti = t + i * kLines;
    const R *tn = ti + kLines, *ci = cp + i * kLines;
    for (int64_t g = 0; g < NV; ++g) st(ti + g * W, ld(ti + g * W) - ld(ci + g * W) * ld(tn + g * W));
  }
}

template <int Pair>
void solve_x_vm(nuo_pde_stage_context *c) {
  using R = float;
  const int64_t nx = c->first_size, ny = c->second_size, nz = c->third_size;
  R *f = c->f_s;
  const R *dpar = c->dpar_s;
  const nuo_int *ipar = c->ipar;
  const R *tz = c->t1_3d_s, *ty = c->t2_3d_s;
  const R q = dpar[3], hz = dpar[2];
  const bool reduced = c->reduced_grid == 1;
  const int64_t nx0 = ipar[122];
  const R *r = &dpar[ipar[120]];
  // Unknown nodes of x, as full-grid indices.
  const int64_t ulo = (Pair == 0 || Pair == 1) ? 1 : 0;
  const int64_t uhi = (Pair == 0 || Pair == 2 || Pair == 6) ? nx0 - 1 : nx0;
  const int64_t nu = uhi - ulo + 1;
  const int64_t so = reduced ? ulo : 0;  // stored index = full index - so
  if (nu < 1 || (reduced ? nx != uhi - ulo : nx != nx0)) {
    c->status = -1;
    return;
  }
  // Coefficients per unknown (index u = i - ulo), then the solve scratch.
  R *buf = static_cast<R *>(
      nuo_serv_malloc(static_cast<int64_t>(sizeof(R)) * (8 * nu + 2 * nu * kLines + 8 * kLines), 64));
  if (buf == nullptr) {
    c->status = -1;
    return;
  }
  R *lw = buf, *up = lw + nu, *dg = up + nu, *ms = dg + nu, *wr = ms + nu, *cp = wr + nu, *y = cp + nu,
    *z = y + nu;
  const R inv_hz2 = R(1) / (hz * hz);
  for (int64_t v = 0; v < nu; ++v) {
    const int64_t i = v + ulo;
    const bool left_end = i == 0, right_end = i == nx0;
    const R rl = left_end ? (Pair == 6 ? r[nx0 - 1] : R(0)) : r[i - 1];
    const R rr = right_end ? R(0) : r[i];
    if (left_end && Pair != 6) {  // Neumann at x = ax
      dg[v] = rr;
      ms[v] = R(0.5) / rr;
      wr[v] = R(1) / rr;
    } else if (right_end) {  // Neumann at x = bx
      dg[v] = rl;
      ms[v] = R(0.5) / rl;
      wr[v] = R(1) / rl;
    } else {
      dg[v] = rl + rr;
      ms[v] = (R(1) / rl + R(1) / rr) * R(0.5);
      wr[v] = ms[v];
    }
    // Couplings inside the unknowns; a Dirichlet neighbour's value is folded.
    lw[v] = v == 0 ? R(0) : -rl;
    up[v] = v == nu - 1 ? R(0) : -rr;
  }
  int64_t jlo = 0, jhi = ny, klo = 0, khi = nz;
  if (!reduced) {
    active(static_cast<int>(2 * ipar[8] + ipar[9]), ny, jlo, jhi);
    active(static_cast<int>(2 * ipar[10] + ipar[11]), nz, klo, khi);
  }
  const int64_t row = nx + 1, plane = row * (ny + 1);
  auto one_line = [&](int64_t j, int64_t k) {
      R *line = f + j * row + k * plane;
      if (j < jlo || j > jhi || k < klo || k > khi) {
        for (int64_t i = 0; i <= nx; ++i) line[i] = R(0);
        return;
      }
      const R sg = (ty[j] + tz[k]) + q;
      R *uu = line + (ulo - so);
      for (int64_t v = 0; v < nu; ++v) uu[v] = (wr[v] * uu[v]) * inv_hz2;
      const bool drop = c->singular == 1 && j == 0 && k == 0;
      if (Pair == 6 && !drop && nu > 1) {
        // Cyclic: the corner couplings -r(n-1) through a rank-one correction
        // (first and last diagonals changed in the copy y).
        const R a0 = -r[nx0 - 1], gamma = -(dg[0] + sg * ms[0]);
        for (int64_t v = 0; v < nu; ++v) {
          y[v] = dg[v];
          z[v] = R(0);
        }
        y[0] = dg[0] - gamma;
        y[nu - 1] = dg[nu - 1] - a0 * a0 / gamma;
        z[0] = gamma;
        z[nu - 1] = a0;
        solve_x_vm_line<R>(uu, nu, lw, up, y, ms, sg, cp);
        solve_x_vm_line<R>(z, nu, lw, up, y, ms, sg, cp);
        const R fac = (uu[0] + a0 * uu[nu - 1] / gamma) / (R(1) + z[0] + a0 * z[nu - 1] / gamma);
        for (int64_t v = 0; v < nu; ++v) uu[v] = uu[v] - fac * z[v];
      } else if (Pair == 6 && nu == 1) {
        uu[0] = drop ? R(0) : uu[0] / (sg * ms[0]);
      } else if (drop) {
        // The zero mode of a singular problem: the last equation is dropped
        // and its node fixed to 0 (periodic: the first node, the rest solved
        // without the wrap); the stage removes the mean.
        if (Pair == 6) {
          uu[0] = R(0);
          if (nu > 1) solve_x_vm_line<R>(uu + 1, nu - 1, lw + 1, up + 1, dg + 1, ms + 1, sg, cp);
        } else {
          uu[nu - 1] = R(0);
          if (nu > 1) solve_x_vm_line<R>(uu, nu - 1, lw, up, dg, ms, sg, cp);
        }
      } else {
        solve_x_vm_line<R>(uu, nu, lw, up, dg, ms, sg, cp);
      }
      if (!reduced) {  // nodes that are not unknowns
        if (ulo == 1) line[0] = R(0);
        if (Pair == 0 || Pair == 2) line[nx0] = R(0);
        if (Pair == 6) line[nx0] = line[0];
      }
  };
  // Lines of one z plane in groups of kLines: gathered across (one column per
  // line), solved with the column sweeps, scattered back. Periodic x, the
  // dropped zero mode and lines that carry no mode go one by one.
  R *tc = z + nu;  // nu x kLines block, then its coefficients
  R *tp = tc + nu * kLines;
  for (int64_t k = 0; k <= nz; ++k) {
    int64_t j = 0;
    while (j <= ny) {
      const bool regular_k = k >= klo && k <= khi && Pair != 6;
      int64_t nb = 0;
      if (regular_k)
        while (j + nb <= ny && nb < kLines && j + nb >= jlo && j + nb <= jhi &&
               !(c->singular == 1 && j + nb == 0 && k == 0))
          ++nb;
      if (nb == 0) {
        one_line(j, k);
        ++j;
        continue;
      }
      R sg[kLines];
      for (int64_t b = 0; b < nb; ++b) {
        sg[b] = (ty[j + b] + tz[k]) + q;
        const R *uu = f + (j + b) * row + k * plane + (ulo - so);
        for (int64_t v = 0; v < nu; ++v) tc[v * kLines + b] = (wr[v] * uu[v]) * inv_hz2;
      }
      for (int64_t b = nb; b < kLines; ++b) {  // idle columns: a harmless unit system
        sg[b] = R(1);
        for (int64_t v = 0; v < nu; ++v) tc[v * kLines + b] = R(0);
      }
      solve_x_columns<R>(tc, tp, nu, lw, up, dg, ms, sg);
      for (int64_t b = 0; b < nb; ++b) {
        R *line = f + (j + b) * row + k * plane;
        R *uu = line + (ulo - so);
        for (int64_t v = 0; v < nu; ++v) uu[v] = tc[v * kLines + b];
        if (!reduced) {
          if (ulo == 1) line[0] = R(0);
          if (Pair == 0 || Pair == 2) line[nx0] = R(0);
        }
      }
      j += nb;
    }
  }
  nuo_serv_free(buf);
}

template <int Pair, bool Forward>
void z_vm(nuo_pde_stage_context *c) {
  const int64_t nx = c->first_size, ny = c->second_size, nz = c->third_size;
  const int64_t plane = (nx + 1) * (ny + 1);
  transform_lines<float, Forward, Pair>(c, Lines{nz, plane, plane, 1, 1, 0}, 0, c->handle1);
}

}  // namespace nuo_pde_tpl
