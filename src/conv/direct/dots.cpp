// Inner sums of the direct method: the dot product of two equally shaped
// windows (rows of runs) of two strided arrays, one running sum carried from
// row to row, each group with its own fixed order of additions. Rows of one to
// four elements are summed in index order; longer rows use the group's wide
// blocks with independent partial sums, then the remaining elements.
#include <emmintrin.h>

#include "conv/direct/groups.h"

namespace nuo::cc {
namespace {

// Element j of a run: j itself on the unit-stride form, j*step otherwise.
template <bool Unit>
inline int64_t at(int64_t j, int64_t step) {
  // The step is ignored on the unit form; otherwise j is already 64-bit, so the product with a
  // step that came from 32 bits cannot overflow.
  return Unit ? j : j * step;
}

// Continues the running sum s over one run of n elements: whole blocks of 16 go to eight two-lane
// partial sums, the rest are added one at a time. For n = 37, m is 32, so two blocks are followed
// by elements 32 to 36.
template <bool Unit>
double row_d(const double *pa, int64_t sa, const double *pb, int64_t sb, int32_t n, double s) {
  if (n <= 4) {
    for (int32_t j = 0; j < n; ++j) s += pa[at<Unit>(j, sa)] * pb[at<Unit>(j, sb)];
    return s;
  }
  // Runs of five to fifteen elements give m = 0 and fall through to the last loop, so they too are
  // summed in index order.
  const int32_t m = n / 16 * 16;
  if (m > 0) {
    if constexpr (Unit) {
      __m128d P[8];
      // _mm_set_pd takes the high lane first, so s enters lane 0 of P[0] once and the other lanes
      // start at zero.
      P[0] = _mm_set_pd(0.0, s);
      for (int k = 1; k < 8; ++k) P[k] = _mm_setzero_pd();
      for (int32_t q = 0; q < m; q += 16)
        for (int k = 0; k < 8; ++k)
          P[k] = _mm_add_pd(P[k], _mm_mul_pd(_mm_loadu_pd(pa + q + 2 * k), _mm_loadu_pd(pb + q + 2 * k)));
      // The grouping is part of the result, because regrouping floating-point additions changes
      // the rounding; the strided branch folds its sums in the same order and has to stay in step
      // with this one.
      const __m128d T = _mm_add_pd(_mm_add_pd(_mm_add_pd(P[0], P[1]), _mm_add_pd(P[2], P[3])),
                                   _mm_add_pd(_mm_add_pd(P[4], P[5]), _mm_add_pd(P[6], P[7])));
      double t[2];
      _mm_storeu_pd(t, T);
      s = t[0] + t[1];
    } else {
      // Scalar form of the vector layout: element q + 2k + l goes to P[k][l], so both branches
      // assign elements to partial sums alike, although strided elements cannot be loaded as
      // adjacent pairs.
      double P[8][2] = {};
      P[0][0] = s;
      for (int32_t q = 0; q < m; q += 16)
        for (int k = 0; k < 8; ++k)
          for (int l = 0; l < 2; ++l) P[k][l] += pa[(q + 2 * k + l) * sa] * pb[(q + 2 * k + l) * sb];
      double T[2];
      for (int l = 0; l < 2; ++l)
        T[l] = ((P[0][l] + P[1][l]) + (P[2][l] + P[3][l])) + ((P[4][l] + P[5][l]) + (P[6][l] + P[7][l]));
      s = T[0] + T[1];
    }
  }
  for (int32_t j = m; j < n; ++j) s += pa[at<Unit>(j, sa)] * pb[at<Unit>(j, sb)];
  return s;
}

// sd and c share the shape: 16-element blocks into two lanes (sd: eight
// two-lane sums; c: one two-lane complex sum), then pairs, then an odd last.
template <class G, bool Unit, int Sums>
typename G::A row_pairs(const typename G::E *pa, int64_t sa, const typename G::E *pb, int64_t sb,
                        int32_t n, typename G::A s) {
  using A = typename G::A;
  if (n <= 4) {
    for (int32_t j = 0; j < n; ++j) s += G::prod(pa[at<Unit>(j, sa)], pb[at<Unit>(j, sb)]);
    return s;
  }
  // For n = 23, m is 16: one block, then three pairs (elements 16 to 21), then element 22 alone.
  const int32_t m = n / 16 * 16;
  if (m > 0) {
    A P[Sums][2];
    for (int k = 0; k < Sums; ++k) P[k][0] = P[k][1] = G::zero();
    // The carried sum goes into exactly one lane; a second copy would count the earlier rows
    // twice.
    P[0][0] = s;
    // With Sums = 8, k % Sums is k and each pair of the block has its own sum; with Sums = 1 the
    // eight pairs all fall into P[0], even offsets in lane 0 and odd ones in lane 1.
    for (int32_t q = 0; q < m; q += 16)
      for (int k = 0; k < 8; ++k)
        for (int l = 0; l < 2; ++l)
          P[k % Sums][l] += G::prod(pa[at<Unit>(q + 2 * k + l, sa)], pb[at<Unit>(q + 2 * k + l, sb)]);
    if constexpr (Sums == 8) {
      A T[2];
      for (int l = 0; l < 2; ++l)
        T[l] = ((P[0][l] + P[1][l]) + (P[2][l] + P[3][l])) + ((P[4][l] + P[5][l]) + (P[6][l] + P[7][l]));
      s = T[0] + T[1];
    } else {
      // Reads P[0] alone, so this branch fits just Sums = 1; another count would need its own
      // reduction.
      s = P[0][0] + P[0][1];
    }
  }
  const int32_t pairs = (n - m) / 2;
  if (pairs > 0) {
    // s now includes the block part and enters again through lane 0, so the pairs extend it
    // instead of starting over.
    A V[2] = {s, G::zero()};
    for (int32_t t = 0; t < pairs; ++t)
      for (int l = 0; l < 2; ++l)
        V[l] += G::prod(pa[at<Unit>(m + 2 * t + l, sa)], pb[at<Unit>(m + 2 * t + l, sb)]);
    s = V[0] + V[1];
  }
  // m is even, so an odd remainder leaves exactly the last element, n - 1, without a partner.
  if ((n - m) & 1) s += G::prod(pa[at<Unit>(n - 1, sa)], pb[at<Unit>(n - 1, sb)]);
  return s;
}

// Three stages for longer runs: blocks of 32 into eight four-lane sums, groups of four into one
// four-lane sum, then single elements. For n = 43, m is 32, two groups cover elements 32 to 39 and
// the last loop adds 40 to 42.
float row_s_unit(const float *pa, const float *pb, int32_t n, float s) {
  if (n <= 4) {
    for (int32_t j = 0; j < n; ++j) s += pa[j] * pb[j];
    return s;
  }
  const int32_t m = n / 32 * 32;
  if (m > 0) {
    __m128 P[8];
    P[0] = _mm_set_ps(0.f, 0.f, 0.f, s);
    for (int k = 1; k < 8; ++k) P[k] = _mm_setzero_ps();
    for (int32_t q = 0; q < m; q += 32)
      for (int k = 0; k < 8; ++k)
        P[k] = _mm_add_ps(P[k], _mm_mul_ps(_mm_loadu_ps(pa + q + 4 * k), _mm_loadu_ps(pb + q + 4 * k)));
    const __m128 T = _mm_add_ps(_mm_add_ps(_mm_add_ps(P[0], P[1]), _mm_add_ps(P[2], P[3])),
                                _mm_add_ps(_mm_add_ps(P[4], P[5]), _mm_add_ps(P[6], P[7])));
    float t[4];
    _mm_storeu_ps(t, T);
    // The lanes fold as (0 + 2) + (1 + 3), the same order that the groups of four use below.
    s = (t[0] + t[2]) + (t[1] + t[3]);
  }
  const int32_t groups = (n - m) / 4;
  if (groups > 0) {
    float Q[4] = {s, 0.f, 0.f, 0.f};
    for (int32_t g = 0; g < groups; ++g)
      for (int l = 0; l < 4; ++l) Q[l] += pa[m + 4 * g + l] * pb[m + 4 * g + l];
    s = (Q[0] + Q[2]) + (Q[1] + Q[3]);
  }
  for (int32_t j = m + 4 * groups; j < n; ++j) s += pa[j] * pb[j];
  return s;
}

// Adds in a different order from row_s_unit: eight sums, one per index modulo 8, folded from left
// to right. The same values can therefore round differently on the two forms.
float row_s_strided(const float *pa, int64_t sa, const float *pb, int64_t sb, int32_t n, float s) {
  if (n <= 4) {
    for (int32_t j = 0; j < n; ++j) s += pa[j * sa] * pb[j * sb];
    return s;
  }
  const int32_t m = n / 8 * 8;
  if (m > 0) {
    float S[8] = {s, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
    for (int32_t q = 0; q < m; q += 8)
      for (int k = 0; k < 8; ++k) S[k] += pa[(q + k) * sa] * pb[(q + k) * sb];
    s = ((((((S[0] + S[1]) + S[2]) + S[3]) + S[4]) + S[5]) + S[6]) + S[7];
  }
  for (int32_t j = m; j < n; ++j) s += pa[j * sa] * pb[j * sb];
  return s;
}

template <bool Unit>
cx<double> row_z(const nuo_complex16 *pa, int64_t sa, const nuo_complex16 *pb, int64_t sb, int32_t n,
                 cx<double> s) {
  using G = group_z;
  if (n <= 4) {
    for (int32_t j = 0; j < n; ++j) s += G::prod(pa[at<Unit>(j, sa)], pb[at<Unit>(j, sb)]);
    return s;
  }
  // n is at least 5 here, so m is at least 4 and the block part needs no test for being empty.
  const int32_t m = n / 4 * 4;
  cx<double> C[4] = {s, G::zero(), G::zero(), G::zero()};
  for (int32_t q = 0; q < m; q += 4)
    for (int k = 0; k < 4; ++k) C[k] += G::prod(pa[at<Unit>(q + k, sa)], pb[at<Unit>(q + k, sb)]);
  s = ((C[0] + C[1]) + C[2]) + C[3];
  for (int32_t j = m; j < n; ++j) s += G::prod(pa[at<Unit>(j, sa)], pb[at<Unit>(j, sb)]);
  return s;
}

// Strict index order at every length, without partial sums; the unit-stride caller passes steps of
// 1.
template <class G>
typename G::A row_plain(const typename G::E *pa, int64_t sa, const typename G::E *pb, int64_t sb,
                        int32_t n, typename G::A s) {
  for (int32_t j = 0; j < n; ++j) s += G::prod(pa[j * sa], pb[j * sb]);
  return s;
}

// The row walk shared by the six sums: one running sum, the unit-stride form
// when both run steps are 1.
template <class G, class RowUnit, class RowStrided>
typename G::A rows(const typename G::E *a, const int32_t *sa, const typename G::E *b, const int32_t *sb,
                   const nuo_cc_dot_extent *e, RowUnit unit, RowStrided strided) {
  typename G::A s = G::zero();
  // An empty window sums to zero: a negative last_row returns here, and a negative last_elem makes
  // n <= 0, which skips each row.
  if (e->last_row < 0) return s;
  const int32_t n = e->last_elem + 1;
  // Both arrays must be contiguous along the run, since the unit forms index them with the same j
  // and ignore the steps.
  const bool u = sa[0] == 1 && sb[0] == 1;
  for (int32_t r = 0; r <= e->last_row; ++r) {
    if (n <= 0) continue;
    // The row offset is formed in 64 bits, and a negative row step walks backwards from a.
    const typename G::E *pa = a + int64_t(r) * sa[1];
    const typename G::E *pb = b + int64_t(r) * sb[1];
    // s goes into the row and comes back extended, so the rows must be taken in ascending order to
    // keep the fixed order of additions.
    s = u ? unit(pa, pb, n, s) : strided(pa, int64_t(sa[0]), pb, int64_t(sb[0]), n, s);
  }
  return s;
}

}  // namespace

double nuo_cc_direct_dot_d(const double *a, const int32_t *sa, const double *b, const int32_t *sb,
                           const nuo_cc_dot_extent *e) {
  return rows<group_d>(
      a, sa, b, sb, e,
      [](const double *pa, const double *pb, int32_t n, double s) { return row_d<true>(pa, 1, pb, 1, n, s); },
      [](const double *pa, int64_t x, const double *pb, int64_t y, int32_t n, double s) {
        return row_d<false>(pa, x, pb, y, n, s);
      });
}

// The elements are float, but the running sum is carried in double across runs and rows.
double nuo_cc_direct_dot_sd(const float *a, const int32_t *sa, const float *b, const int32_t *sb,
                            const nuo_cc_dot_extent *e) {
  return rows<group_sd>(
      a, sa, b, sb, e,
      [](const float *pa, const float *pb, int32_t n, double s) {
        return row_pairs<group_sd, true, 8>(pa, 1, pb, 1, n, s);
      },
      [](const float *pa, int64_t x, const float *pb, int64_t y, int32_t n, double s) {
        return row_pairs<group_sd, false, 8>(pa, x, pb, y, n, s);
      });
}

float nuo_cc_direct_dot_s(const float *a, const int32_t *sa, const float *b, const int32_t *sb,
                          const nuo_cc_dot_extent *e) {
  return rows<group_s>(
      a, sa, b, sb, e, [](const float *pa, const float *pb, int32_t n, float s) { return row_s_unit(pa, pb, n, s); },
      [](const float *pa, int64_t x, const float *pb, int64_t y, int32_t n, float s) {
        return row_s_strided(pa, x, pb, y, n, s);
      });
}

cx<double> nuo_cc_direct_dot_z(const nuo_complex16 *a, const int32_t *sa, const nuo_complex16 *b,
                               const int32_t *sb, const nuo_cc_dot_extent *e) {
  return rows<group_z>(
      a, sa, b, sb, e,
      [](const nuo_complex16 *pa, const nuo_complex16 *pb, int32_t n, cx<double> s) {
        return row_z<true>(pa, 1, pb, 1, n, s);
      },
      [](const nuo_complex16 *pa, int64_t x, const nuo_complex16 *pb, int64_t y, int32_t n, cx<double> s) {
        return row_z<false>(pa, x, pb, y, n, s);
      });
}

// Both forms use row_plain, so the strides do not change the order of additions.
cx<double> nuo_cc_direct_dot_cz(const nuo_complex8 *a, const int32_t *sa, const nuo_complex8 *b,
                                const int32_t *sb, const nuo_cc_dot_extent *e) {
  return rows<group_cz>(
      a, sa, b, sb, e,
      [](const nuo_complex8 *pa, const nuo_complex8 *pb, int32_t n, cx<double> s) {
        return row_plain<group_cz>(pa, 1, pb, 1, n, s);
      },
      [](const nuo_complex8 *pa, int64_t x, const nuo_complex8 *pb, int64_t y, int32_t n, cx<double> s) {
        return row_plain<group_cz>(pa, x, pb, y, n, s);
      });
}

cx<float> nuo_cc_direct_dot_c(const nuo_complex8 *a, const int32_t *sa, const nuo_complex8 *b,
                              const int32_t *sb, const nuo_cc_dot_extent *e) {
  return rows<group_c>(
      a, sa, b, sb, e,
      [](const nuo_complex8 *pa, const nuo_complex8 *pb, int32_t n, cx<float> s) {
        return row_pairs<group_c, true, 1>(pa, 1, pb, 1, n, s);
      },
      [](const nuo_complex8 *pa, int64_t x, const nuo_complex8 *pb, int64_t y, int32_t n, cx<float> s) {
        // Handled before row_pairs, which would add the four products to s one by one. Unit-stride
        // runs of four still go that way, so the two forms can round differently.
        if (n == 4) {  // strided run of four: (p0 + p2) + (p1 + p3), then added
          const cx<float> p0 = group_c::prod(pa[0], pb[0]), p1 = group_c::prod(pa[x], pb[y]);
          const cx<float> p2 = group_c::prod(pa[2 * x], pb[2 * y]), p3 = group_c::prod(pa[3 * x], pb[3 * y]);
          return s + ((p0 + p2) + (p1 + p3));
        }
        return row_pairs<group_c, false, 1>(pa, x, pb, y, n, s);
      });
}

}  // namespace nuo::cc
