// Balancing of a general matrix (permutation isolating eigenvalues, then
// power-of-2 scaling of the active block) and its undoing on eigenvectors.
// The record in scale(1..n): exchanged indices outside ilo..ihi, the scale
// factors inside.
#include <cmath>
#include <utility>

#include "lapack/geev/geev.h"
#include "service/service.h"

using namespace nuo::lapack::geev;

namespace {

// First index (0-based) of the largest magnitude among n entries at stride
// inc; NaNs are passed over, and the first entry is kept when nothing exceeds 0.
int64_t first_max(int64_t n, const double *x, int64_t inc) {
  double best = 0.0;
  int64_t pos = 0;
  for (int64_t i = 0; i < n; ++i) {
    const double a = std::fabs(x[i * inc]);
    if (a > best) {
      best = a;
      pos = i;
    }
  }
  return pos;
}

// Exchange of j with m (1-based): columns in rows 1..l, rows in columns k..n.
void exchange(int64_t j, int64_t m, int64_t k, int64_t l, int64_t n, double *a, int64_t lda, double *scale) {
  scale[m - 1] = static_cast<double>(j);
  if (j == m) return;
  double *cj = a + (j - 1) * lda, *cm = a + (m - 1) * lda;
  for (int64_t i = 0; i < l; ++i) std::swap(cj[i], cm[i]);
  for (int64_t c = k - 1; c < n; ++c) std::swap(a[(j - 1) + c * lda], a[(m - 1) + c * lda]);
}

template <bool Left>
void gebak(int64_t n, int64_t ilo, int64_t ihi, const double *scale, int64_t m, double *v, int64_t ldv) {
  if (m <= 0 || n <= 0) return;
  if (ilo < ihi) {
    for (int64_t j = ilo; j <= ihi; ++j) {
      const double s = Left ? 1.0 / scale[j - 1] : scale[j - 1];
      for (int64_t c = 0; c < m; ++c) v[(j - 1) + c * ldv] *= s;
    }
  }
  for (int64_t q = 1; q <= n; ++q) {
    if (q >= ilo && q <= ihi) continue;
    const int64_t j = q > ihi ? q : ilo - q;
    const int64_t p = static_cast<int64_t>(scale[j - 1]);
    if (p == j) continue;
    for (int64_t c = 0; c < m; ++c) std::swap(v[(j - 1) + c * ldv], v[(p - 1) + c * ldv]);
  }
}

}  // namespace

extern "C" {

void nuo_lapack_dgebal_kernel(char, int64_t n, double *a, int64_t lda, int64_t *ilo, int64_t *ihi, double *scale,
                              int64_t *) {
  auto at = [&](int64_t i, int64_t j) -> double & { return a[(i - 1) + (j - 1) * lda]; };
  int64_t k = 1, l = n;
  if (n <= 0) {
    *ilo = 1;
    *ihi = n;
    return;
  }
  // Row search from the bottom: a row with no nonzero off-diagonal entry in
  // columns 1..l goes to position l.
  bool restart = true;
  while (restart) {
    restart = false;
    for (int64_t j = l; j >= 1; --j) {
      bool isolated = true;
      for (int64_t i = 1; i <= l; ++i) {
        if (i != j && !(at(j, i) == 0.0)) {
          isolated = false;
          break;
        }
      }
      if (!isolated) continue;
      exchange(j, l, k, l, n, a, lda, scale);
      if (l == 1) {
        *ilo = k;
        *ihi = l;
        return;
      }
      --l;
      restart = true;
      break;
    }
  }
  // Column search from the left: a column with no nonzero off-diagonal entry
  // in rows k..l goes to position k.
  restart = true;
  while (restart) {
    restart = false;
    for (int64_t j = k; j <= l; ++j) {
      bool isolated = true;
      for (int64_t i = k; i <= l; ++i) {
        if (i != j && !(at(i, j) == 0.0)) {
          isolated = false;
          break;
        }
      }
      if (!isolated) continue;
      exchange(j, k, k, l, n, a, lda, scale);
      ++k;
      restart = true;
      break;
    }
  }
  for (int64_t i = k; i <= l; ++i) scale[i - 1] = 1.0;
  // Scaling sweeps until no factor changes; a NaN in the iterated norms is
  // reported and ends the balancing with ilo and ihi untouched.
  bool noconv = true;
  while (noconv) {
    noconv = false;
    for (int64_t i = k; i <= l; ++i) {
      double c = nrm2(l - k + 1, &at(k, i));
      double r = nrm2(l - k + 1, &at(i, k), lda);
      const int64_t ica = first_max(l, &at(1, i), 1) + 1;
      double ca = std::fabs(at(ica, i));
      const int64_t ira = first_max(n - k + 1, &at(i, k), lda) + k;
      double ra = std::fabs(at(i, ira));
      if (c == 0.0 || r == 0.0) break;
      double g = r / 2.0, f = 1.0;
      const double s = c + r;
      while (c < g) {
        if (std::fmax(f, std::fmax(c, ca)) >= kSfmax2 || std::fmin(r, std::fmin(g, ra)) <= kSfmin2) break;
        if (std::isnan(c + r + ca + ra + f + g)) {
          nuo_serv_report_bad_argument("DGEBAL", 3);
          return;
        }
        f *= 2.0;
        c *= 2.0;
        ca *= 2.0;
        r *= 0.5;
        g *= 0.5;
        ra *= 0.5;
      }
      g = c / 2.0;
      while (!(g < r)) {
        if (std::fmax(r, ra) >= kSfmax2 || std::fmin(std::fmin(f, c), std::fmin(g, ca)) <= kSfmin2) break;
        if (std::isnan(c + r + ca + ra + f + g)) {
          nuo_serv_report_bad_argument("DGEBAL", 3);
          return;
        }
        f *= 0.5;
        c *= 0.5;
        g *= 0.5;
        ca *= 0.5;
        r *= 2.0;
        ra *= 2.0;
      }
      if (c + r >= kBalFactor * s) continue;
      if (f < 1.0 && scale[i - 1] < 1.0 && f * scale[i - 1] <= kSfmin1) continue;
      if (f > 1.0 && scale[i - 1] > 1.0 && scale[i - 1] >= kSfmax1 / f) continue;
      scale[i - 1] *= f;
      noconv = true;
      const double rf = 1.0 / f;
      for (int64_t jj = k; jj <= n; ++jj) at(i, jj) *= rf;
      for (int64_t ii = 1; ii <= l; ++ii) at(ii, i) *= f;
    }
  }
  *ilo = k;
  *ihi = l;
}

void nuo_lapack_dgebak_right_kernel(char, char, int64_t n, int64_t ilo, int64_t ihi, const double *scale,
                                    int64_t m, double *v, int64_t ldv, int64_t *) {
  gebak<false>(n, ilo, ihi, scale, m, v, ldv);
}

void nuo_lapack_dgebak_left_kernel(char, char, int64_t n, int64_t ilo, int64_t ihi, const double *scale, int64_t m,
                                   double *v, int64_t ldv, int64_t *) {
  gebak<true>(n, ilo, ihi, scale, m, v, ldv);
}

}  // extern "C"
