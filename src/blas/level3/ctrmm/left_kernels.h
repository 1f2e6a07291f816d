// Left block kernels of the complex triangular multiply: B := op(A)*B in place
// for one m x m triangle A and an m x n block B, alpha never read. One template
// over (element type, triangle, operation); the six members of each precision
// are its instances (left_kernels_c.cpp, left_kernels_z.cpp).
//
// Shape, for every member: columns in groups of four (each element of A
// loaded once serves the four columns), then the n mod 4 remaining columns one
// at a time; rows in pairs, the odd row of an odd m last.
//  - op N (update form): a pair of rows, read once, is pushed into the rows on
//    the far side of the diagonal, then overwritten by its own new values.
//    nu walks the pairs top-down, nl bottom-up. Single columns take the rows
//    one at a time.
//  - op T and C (dot-product form): the new values of a pair are sums over the
//    rows that are still old; tu/cu walk bottom-up, tl/cl top-down. The C
//    members are the T members with every element of A conjugated on load.
//
// The two precisions fix different summation orders (they decide the bits):
//  - single: the dot products run in two lanes over the other rows rounded
//    down to a multiple of the lane step (2 in a group, 4 in a single column),
//    the lanes joined, the rest added one by one; nl adds a pair's two
//    products to the row one after the other.
//  - double: the dot products are one chain; nl adds the sum of a pair's two
//    products to the row in one addition; the odd row 0 of tu/cu in a group is
//    its product plus an empty zero sum (so -0 is stored as +0).
// Internal header.
#pragma once

#include <cstdint>
#include <type_traits>

#include "blas/level3/ctrmm/cx_vec.h"

namespace nuo::ctri {

enum Op { kOpN = 0, kOpT = 1, kOpC = 2 };

template <class T>
struct LeftStyle {
  static constexpr bool single = std::is_same_v<T, nuo_complex8>;
  // Lane step of the dot products: group path, single-column path (0: one chain).
  static constexpr int w_group = single ? 2 : 0;
  static constexpr int w_single = single ? 4 : 0;
  static constexpr bool nl_pair_sum = !single;
  static constexpr bool tu_odd_zero_add = !single;
};

template <class T, bool UPPER, Op OP>
struct LeftKernel {
  using X = Cx<T>;
  using V = typename X::V;
  using Coef = typename X::Coef;
  using S = LeftStyle<T>;
  static constexpr bool CONJ = OP == kOpC;

  const T *a;
  int64_t lda;
  int64_t m;
  int64_t ldb;

  Coef A(int64_t i, int64_t k) const { return X::coef(opel<CONJ>(a[i + k * lda])); }

  // ---- update form (op N) ------------------------------------------------------------
  template <int NC, bool UNIT>
  void update_nu(T *bc) const {
    auto P = [&](int64_t i, int q) { return bc + i + q * ldb; };
    if constexpr (NC == 4) {
      int64_t k = 0;
      for (; k + 1 < m; k += 2) {
        V b0[NC], b1[NC];
        for (int q = 0; q < NC; ++q) {
          b0[q] = X::load1(P(k, q));
          b1[q] = X::load1(P(k + 1, q));
        }
        for (int64_t i = 0; i < k; ++i) {
          const Coef c0 = A(i, k), c1 = A(i, k + 1);
          for (int q = 0; q < NC; ++q) {
            V x = X::load1(P(i, q));
            if constexpr (UNIT) {
              x = X::add(X::add(x, X::mul(b1[q], c1)), X::mul(b0[q], c0));
            } else {
              x = X::add(X::add(x, X::mul(b0[q], c0)), X::mul(b1[q], c1));
            }
            X::store1(P(i, q), x);
          }
        }
        const Coef ck1 = A(k, k + 1);
        if constexpr (UNIT) {
          for (int q = 0; q < NC; ++q) X::store1(P(k, q), X::add(b0[q], X::mul(b1[q], ck1)));
        } else {
          const Coef ckk = A(k, k), c11 = A(k + 1, k + 1);
          for (int q = 0; q < NC; ++q) {
            X::store1(P(k, q), X::add(X::mul(b0[q], ckk), X::mul(b1[q], ck1)));
            X::store1(P(k + 1, q), X::mul(b1[q], c11));
          }
        }
      }
      if (k < m) push_single_nu<NC, UNIT>(bc, k);
    } else {
      for (int64_t k = 0; k < m; ++k) push_single_nu<NC, UNIT>(bc, k);
    }
  }

  // Row r pushed into rows 0..r-1, then multiplied by its diagonal.
  template <int NC, bool UNIT>
  void push_single_nu(T *bc, int64_t r) const {
    auto P = [&](int64_t i, int q) { return bc + i + q * ldb; };
    V x[NC];
    for (int q = 0; q < NC; ++q) x[q] = X::load1(P(r, q));
    for (int64_t i = 0; i < r; ++i) {
      const Coef c = A(i, r);
      for (int q = 0; q < NC; ++q) X::store1(P(i, q), X::add(X::load1(P(i, q)), X::mul(x[q], c)));
    }
    if constexpr (!UNIT) {
      const Coef d = A(r, r);
      for (int q = 0; q < NC; ++q) X::store1(P(r, q), X::mul(x[q], d));
    }
  }

  // Row r pushed into rows r+1..m-1, then multiplied by its diagonal.
  template <int NC, bool UNIT>
  void push_single_nl(T *bc, int64_t r) const {
    auto P = [&](int64_t i, int q) { return bc + i + q * ldb; };
    V x[NC];
    for (int q = 0; q < NC; ++q) x[q] = X::load1(P(r, q));
    for (int64_t i = r + 1; i < m; ++i) {
      const Coef c = A(i, r);
      for (int q = 0; q < NC; ++q) X::store1(P(i, q), X::add(X::load1(P(i, q)), X::mul(x[q], c)));
    }
    if constexpr (!UNIT) {
      const Coef d = A(r, r);
      for (int q = 0; q < NC; ++q) X::store1(P(r, q), X::mul(x[q], d));
    }
  }

  template <int NC, bool UNIT>
  void update_nl(T *bc) const {
    auto P = [&](int64_t i, int q) { return bc + i + q * ldb; };
    if constexpr (NC == 4) {
      for (int64_t k = m - 2; k >= (m & 1); k -= 2) {
        V b0[NC], b1[NC];
        for (int q = 0; q < NC; ++q) {
          b0[q] = X::load1(P(k, q));
          b1[q] = X::load1(P(k + 1, q));
        }
        for (int64_t i = k + 2; i < m; ++i) {
          const Coef c0 = A(i, k), c1 = A(i, k + 1);
          for (int q = 0; q < NC; ++q) {
            V x = X::load1(P(i, q));
            if constexpr (S::nl_pair_sum) {
              x = X::add(X::add(X::mul(b0[q], c0), X::mul(b1[q], c1)), x);
            } else if constexpr (UNIT) {
              x = X::add(X::add(x, X::mul(b1[q], c1)), X::mul(b0[q], c0));
            } else {
              x = X::add(X::add(x, X::mul(b0[q], c0)), X::mul(b1[q], c1));
            }
            X::store1(P(i, q), x);
          }
        }
        const Coef c10 = A(k + 1, k);
        if constexpr (UNIT) {
          for (int q = 0; q < NC; ++q) X::store1(P(k + 1, q), X::add(b1[q], X::mul(b0[q], c10)));
        } else {
          const Coef c00 = A(k, k), c11 = A(k + 1, k + 1);
          for (int q = 0; q < NC; ++q) {
            X::store1(P(k + 1, q), X::add(X::mul(b1[q], c11), X::mul(b0[q], c10)));
            X::store1(P(k, q), X::mul(b0[q], c00));
          }
        }
      }
      if (m & 1) push_single_nl<NC, UNIT>(bc, 0);
    } else {
      for (int64_t k = m - 1; k >= 0; --k) push_single_nl<NC, UNIT>(bc, k);
    }
  }

  // ---- dot-product form (op T, C) ------------------------------------------------------
  // acc[q] := DOT(acc[q]; term(s, q) for s = 0..r-1) with lane step w (0: one
  // chain), for the two rows of a pair at once (t: new row k, u: new row k+1).
  template <int NC, int WSTEP, class F>
  static void dot_pair(V st[NC], V su[NC], int64_t r, F term) {
    int64_t qn = WSTEP > 0 ? r - r % WSTEP : 0;
    if (qn > 0) {
      V t1[NC], u1[NC];
      for (int q = 0; q < NC; ++q) t1[q] = u1[q] = X::zero();
      for (int64_t s = 0; s < qn; s += 2) term(s, st, su), term(s + 1, t1, u1);
      for (int q = 0; q < NC; ++q) {
        st[q] = X::add(st[q], t1[q]);
        su[q] = X::add(su[q], u1[q]);
      }
    }
    for (int64_t s = qn; s < r; ++s) term(s, st, su);
  }

  template <int NC, bool UNIT>
  void dot_upper(T *bc) const {  // tu, cu: pairs bottom-up over the rows above
    constexpr int WS = NC == 4 ? S::w_group : S::w_single;
    auto P = [&](int64_t i, int q) { return bc + i + q * ldb; };
    for (int64_t k = m - 2; k >= (m & 1); k -= 2) {
      V b0[NC], b1[NC], st[NC], su[NC];
      for (int q = 0; q < NC; ++q) {
        b0[q] = X::load1(P(k, q));
        b1[q] = X::load1(P(k + 1, q));
        st[q] = UNIT ? b0[q] : X::zero();
        su[q] = UNIT ? b1[q] : X::zero();
      }
      dot_pair<NC, WS>(st, su, k, [&](int64_t s, V *at, V *au) {
        const Coef ct = A(s, k), cu = A(s, k + 1);
        for (int q = 0; q < NC; ++q) {
          const V x = X::load1(P(s, q));
          at[q] = X::add(at[q], X::mul(x, ct));
          au[q] = X::add(au[q], X::mul(x, cu));
        }
      });
      const Coef c01 = A(k, k + 1);
      if constexpr (UNIT) {
        for (int q = 0; q < NC; ++q) {
          X::store1(P(k, q), st[q]);
          X::store1(P(k + 1, q), X::add(su[q], X::mul(b0[q], c01)));
        }
      } else {
        const Coef c00 = A(k, k), c11 = A(k + 1, k + 1);
        for (int q = 0; q < NC; ++q) {
          X::store1(P(k, q), X::add(X::mul(b0[q], c00), st[q]));
          if constexpr (S::single) {
            X::store1(P(k + 1, q), X::add(X::add(su[q], X::mul(b0[q], c01)), X::mul(b1[q], c11)));
          } else {
            X::store1(P(k + 1, q), X::add(X::mul(b1[q], c11), X::add(X::mul(b0[q], c01), su[q])));
          }
        }
      }
    }
    if constexpr (!UNIT) {
      if (m & 1) {
        const Coef d = A(0, 0);
        for (int q = 0; q < NC; ++q) {
          V y = X::mul(X::load1(P(0, q)), d);
          if constexpr (S::tu_odd_zero_add && NC == 4) y = X::add(y, X::zero());
          X::store1(P(0, q), y);
        }
      }
    }
  }

  template <int NC, bool UNIT>
  void dot_lower(T *bc) const {  // tl, cl: pairs top-down over the rows below
    constexpr int WS = NC == 4 ? S::w_group : S::w_single;
    auto P = [&](int64_t i, int q) { return bc + i + q * ldb; };
    for (int64_t k = 0; k + 1 < m; k += 2) {
      V b0[NC], b1[NC], st[NC], su[NC];
      const Coef c10 = A(k + 1, k);
      for (int q = 0; q < NC; ++q) {
        b0[q] = X::load1(P(k, q));
        b1[q] = X::load1(P(k + 1, q));
      }
      if constexpr (UNIT) {
        for (int q = 0; q < NC; ++q) {
          st[q] = X::add(b0[q], X::mul(b1[q], c10));
          su[q] = b1[q];
        }
      } else {
        const Coef c00 = A(k, k), c11 = A(k + 1, k + 1);
        for (int q = 0; q < NC; ++q) {
          st[q] = X::add(X::mul(b0[q], c00), X::mul(b1[q], c10));
          su[q] = X::mul(b1[q], c11);
        }
      }
      dot_pair<NC, WS>(st, su, m - k - 2, [&](int64_t s, V *at, V *au) {
        const int64_t i = k + 2 + s;
        const Coef ct = A(i, k), cu = A(i, k + 1);
        for (int q = 0; q < NC; ++q) {
          const V x = X::load1(P(i, q));
          at[q] = X::add(at[q], X::mul(x, ct));
          au[q] = X::add(au[q], X::mul(x, cu));
        }
      });
      for (int q = 0; q < NC; ++q) {
        X::store1(P(k, q), st[q]);
        X::store1(P(k + 1, q), su[q]);
      }
    }
    if constexpr (!UNIT) {
      if (m & 1) {
        const Coef d = A(m - 1, m - 1);
        for (int q = 0; q < NC; ++q) X::store1(P(m - 1, q), X::mul(X::load1(P(m - 1, q)), d));
      }
    }
  }

  template <int NC, bool UNIT>
  void columns(T *bc) const {
    if constexpr (OP == kOpN) {
      if constexpr (UPPER) {
        update_nu<NC, UNIT>(bc);
      } else {
        update_nl<NC, UNIT>(bc);
      }
    } else if constexpr (UPPER) {
      dot_upper<NC, UNIT>(bc);
    } else {
      dot_lower<NC, UNIT>(bc);
    }
  }

  template <bool UNIT>
  void run(T *b, int64_t n) const {
    const int64_t nfull = n - n % 4;
    int64_t c = 0;
    for (; c < nfull; c += 4) columns<4, UNIT>(b + c * ldb);
    for (; c < n; ++c) columns<1, UNIT>(b + c * ldb);
  }
};

template <class T, bool UPPER, Op OP>
inline void left_kernel(const char *diag, const nuo_int *pm, const nuo_int *pn, const T *,
                        const T *a, const nuo_int *plda, T *b, const nuo_int *pldb) {
  const int64_t n = *pn, m = *pm;
  if (n < 1 || m < 1) return;
  const LeftKernel<T, UPPER, OP> k{a, *plda, m, *pldb};
  if ((*diag & 0xDF) == 'U') {
    k.template run<true>(b, n);
  } else {
    k.template run<false>(b, n);
  }
}

}  // namespace nuo::ctri
