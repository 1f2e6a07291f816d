// Interleaved Cholesky factorisations, real and complex, arguments by
// pointer. The ways a call takes:
//  1. info := 0; an unknown format sets info = -7, reports position 7
//     through xerbla and touches nothing.
//  2. nl lanes, the native format N (asked once per call), P = ceil(nm / nl)
//     packs (formed without the sum nm + nl - 1, which wraps for nm near the
//     top of the integer range), the partly filled last one included (its
//     free lanes hold the identity pattern, which stays the identity).
//  3. format == N: the native path, in place, one 128-bit vector holding the
//     same element of two (double) or four (single) lanes, groups of lanes one
//     after another for the wider formats; otherwise the generic path, which
//     copies the lanes of every element it combines into lane buffers on the
//     stack (room for 16 lanes), works lane by lane and copies back.
//  4. Per lane, the left-looking recurrence, column j: d = x(j,j) - sum of
//     squares in increasing k; s = sqrt(d); r = 1/s (complex: Smith's
//     reciprocal of (s, di)); the rest of the column (upper: row) minus its
//     products in increasing k, times r. Lower runs k outside i, upper i
//     outside k: each element gets the same sequence, so U = L^T bit for bit.
// Double real and complex results are the same on both paths. Single
// precision generic: s from the reciprocal square root estimate plus one
// Newton step (y := 0 where |d| < FLT_MIN), and for real data r from the
// reciprocal estimate plus one Newton step. No pivot is tested.
#include <smmintrin.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "common/export.h"
#include "interleaved/interleaved.h"
#include "interleaved/vec.h"

namespace {

using namespace nuo_interleaved;

struct Frame {
  bool col, upper;
  int64_t n, ld;
};

// Element position of (i, j) within a pack.
inline int64_t pos(const Frame &f, int64_t i, int64_t j) { return f.col ? j * f.ld + i : i * f.ld + j; }

inline __m128d vsqrt(__m128d x) { return _mm_sqrt_pd(x); }
inline __m128 vsqrt(__m128 x) { return _mm_sqrt_ps(x); }

// Single generic square roots of four lanes: ½·t·(3 − t·y) from the estimate.
inline void sqrt_est4(const float *d, float *s) {
  const __m128 vd = _mm_loadu_ps(d);
  __m128 y = _mm_rsqrt_ps(vd);
  const __m128 absd = _mm_andnot_ps(_mm_set1_ps(-0.0f), vd);
  y = _mm_and_ps(y, _mm_cmpge_ps(absd, _mm_set1_ps(FLT_MIN)));
  const __m128 t = _mm_mul_ps(vd, y);
  const __m128 u = _mm_sub_ps(_mm_mul_ps(t, y), _mm_set1_ps(3.0f));
  _mm_storeu_ps(s, _mm_mul_ps(_mm_mul_ps(t, u), _mm_set1_ps(-0.5f)));
}
inline void recip_est4(const float *a, float *r) {
  const __m128 va = _mm_loadu_ps(a);
  const __m128 z = _mm_rcp_ps(va);
  _mm_storeu_ps(r, _mm_sub_ps(_mm_add_ps(z, z), _mm_mul_ps(_mm_mul_ps(va, z), z)));
}

// Smith's reciprocal of (s, di), correctly rounded divisions.
template <class R>
inline void smith(R s, R di, R &rr, R &ri) {
  if (std::fabs(s) >= std::fabs(di)) {
    const R q = di / s, e = s + di * q;
    rr = R(1) / e;
    ri = (-q) / e;
  } else {
    const R q = s / di, e = di + s * q;
    rr = q / e;
    ri = R(-1) / e;
  }
}

// ---- Native path: in place, 128-bit groups of lanes ----------------------------

template <class R, int NL>
void native_real(const Frame &f, R *pk) {
  using V = typename Vec<R>::v;
  constexpr int W = Vec<R>::W;
  const int64_t n = f.n;
  for (int g = 0; g < NL; g += W) {
    auto x = [&](int64_t i, int64_t j) { return pk + pos(f, i, j) * NL + g; };
    for (int64_t j = 0; j < n; ++j) {
      V d = vload(x(j, j));
      int64_t k = 0;
      for (; k + 1 < j; k += 2) {
        const V v0 = f.upper ? vload(x(k, j)) : vload(x(j, k));
        const V v1 = f.upper ? vload(x(k + 1, j)) : vload(x(j, k + 1));
        d = d - v0 * v0;
        d = d - v1 * v1;
      }
      for (; k < j; ++k) {
        const V v = f.upper ? vload(x(k, j)) : vload(x(j, k));
        d = d - v * v;
      }
      const V s = vsqrt(d);
      vstore(x(j, j), s);
      const V r = vsplat<R>(R(1)) / s;
      if (!f.upper) {
        for (int64_t kk = 0; kk < j; ++kk) {
          const V v = vload(x(j, kk));
          for (int64_t i = j + 1; i < n; ++i) vstore(x(i, j), vload(x(i, j)) - vload(x(i, kk)) * v);
        }
        for (int64_t i = j + 1; i < n; ++i) vstore(x(i, j), vload(x(i, j)) * r);
      } else {
        for (int64_t i = j + 1; i < n; ++i) {
          V t = vload(x(j, i));
          for (int64_t kk = 0; kk < j; ++kk) t = t - vload(x(kk, i)) * vload(x(kk, j));
          vstore(x(j, i), t * r);
        }
      }
    }
  }
}

template <class R, int NL>
void native_complex(const Frame &f, R *pk) {
  using V = typename Vec<R>::v;
  constexpr int W = Vec<R>::W;
  const int64_t n = f.n;
  for (int g = 0; g < NL; g += W) {
    auto re = [&](int64_t i, int64_t j) { return pk + pos(f, i, j) * 2 * NL + g; };
    auto im = [&](int64_t i, int64_t j) { return pk + pos(f, i, j) * 2 * NL + NL + g; };
    for (int64_t j = 0; j < n; ++j) {
      V dr = vload(re(j, j)), di = vload(im(j, j));
      for (int64_t k = 0; k < j; ++k) {
        const int64_t a = f.upper ? k : j, b = f.upper ? j : k;
        const V vr = vload(re(a, b)), vi = vload(im(a, b));
        dr = (dr - vr * vr) - vi * vi;
        const V c = vr * vi;
        di = (di - c) + c;
      }
      const V s = vsqrt(dr);
      vstore(re(j, j), s);
      vstore(im(j, j), di);
      V rr, ri;
      for (int q = 0; q < W; ++q) smith(s[q], di[q], rr[q], ri[q]);
      auto update = [&](int64_t ti, int64_t tj, int64_t ui, int64_t uj, int64_t vi_, int64_t vj) {
        V tr = vload(re(ti, tj)), tim = vload(im(ti, tj));
        const V ur = vload(re(ui, uj)), ui2 = vload(im(ui, uj));
        const V vr = vload(re(vi_, vj)), vim = vload(im(vi_, vj));
        tr = (tr - ur * vr) - ui2 * vim;
        tim = (tim - ui2 * vr) + ur * vim;
        vstore(re(ti, tj), tr);
        vstore(im(ti, tj), tim);
      };
      auto finish = [&](int64_t ti, int64_t tj) {
        const V tr = vload(re(ti, tj)), tim = vload(im(ti, tj));
        vstore(re(ti, tj), rr * tr - ri * tim);
        vstore(im(ti, tj), rr * tim + ri * tr);
      };
      if (!f.upper) {
        for (int64_t k = 0; k < j; ++k)
          for (int64_t i = j + 1; i < n; ++i) update(i, j, i, k, j, k);
        for (int64_t i = j + 1; i < n; ++i) finish(i, j);
      } else {
        for (int64_t i = j + 1; i < n; ++i) {
          for (int64_t k = 0; k < j; ++k) update(j, i, k, i, k, j);
          finish(j, i);
        }
      }
    }
  }
}

// ---- Generic path: lane buffers on the stack -----------------------------------

template <class R>
struct LaneIO {
  R *pk;
  int64_t nl;
  const Frame *f;
  bool cplx;
  // Copies the lanes of (i, j) into buf (complex: (re, im) pairs) and back.
  void in(int64_t i, int64_t j, R *buf) const {
    const R *p = pk + pos(*f, i, j) * (cplx ? 2 : 1) * nl;
    if (!cplx) {
      std::memcpy(buf, p, sizeof(R) * nl);
    } else {
      for (int64_t l = 0; l < nl; ++l) {
        buf[2 * l] = p[l];
        buf[2 * l + 1] = p[nl + l];
      }
    }
  }
  void out(int64_t i, int64_t j, const R *buf) const {
    R *p = pk + pos(*f, i, j) * (cplx ? 2 : 1) * nl;
    if (!cplx) {
      std::memcpy(p, buf, sizeof(R) * nl);
    } else {
      for (int64_t l = 0; l < nl; ++l) {
        p[l] = buf[2 * l];
        p[nl + l] = buf[2 * l + 1];
      }
    }
  }
};

template <class R>
void generic_sqrt(R *d, R *s, int64_t nl, int stride) {
  if constexpr (sizeof(R) == 4) {
    // Estimate plus one Newton step, four lanes at a time.
    float dv[16], sv[16];
    for (int64_t l = 0; l < nl; ++l) dv[l] = d[l * stride];
    for (int64_t l = 0; l < nl; l += 4) sqrt_est4(dv + l, sv + l);
    for (int64_t l = 0; l < nl; ++l) s[l * stride] = sv[l];
  } else {
    for (int64_t l = 0; l < nl; ++l) s[l * stride] = std::sqrt(d[l * stride]);
  }
}

template <class R>
void generic_real(const Frame &f, R *pk, int64_t nl) {
  const LaneIO<R> io{pk, nl, &f, false};
  const int64_t n = f.n;
  R d[16], v[16], u[16], t[16], r[16];
  for (int64_t j = 0; j < n; ++j) {
    io.in(j, j, d);
    for (int64_t k = 0; k < j; ++k) {
      f.upper ? io.in(k, j, v) : io.in(j, k, v);
      for (int64_t l = 0; l < nl; ++l) d[l] = d[l] - v[l] * v[l];
    }
    generic_sqrt(d, d, nl, 1);
    io.out(j, j, d);
    if constexpr (sizeof(R) == 4) {
      for (int64_t l = 0; l < nl; l += 4) recip_est4(d + l, r + l);
    } else {
      for (int64_t l = 0; l < nl; ++l) r[l] = R(1) / d[l];
    }
    if (!f.upper) {
      for (int64_t k = 0; k < j; ++k) {
        io.in(j, k, v);
        for (int64_t i = j + 1; i < n; ++i) {
          io.in(i, j, t);
          io.in(i, k, u);
          for (int64_t l = 0; l < nl; ++l) t[l] = t[l] - u[l] * v[l];
          io.out(i, j, t);
        }
      }
      for (int64_t i = j + 1; i < n; ++i) {
        io.in(i, j, t);
        for (int64_t l = 0; l < nl; ++l) t[l] = t[l] * r[l];
        io.out(i, j, t);
      }
    } else {
      for (int64_t i = j + 1; i < n; ++i) {
        io.in(j, i, t);
        for (int64_t k = 0; k < j; ++k) {
          io.in(k, i, u);
          io.in(k, j, v);
          for (int64_t l = 0; l < nl; ++l) t[l] = t[l] - u[l] * v[l];
        }
        for (int64_t l = 0; l < nl; ++l) t[l] = t[l] * r[l];
        io.out(j, i, t);
      }
    }
  }
}

template <class R>
void generic_complex(const Frame &f, R *pk, int64_t nl) {
  const LaneIO<R> io{pk, nl, &f, true};
  const int64_t n = f.n;
  R d[32], v[32], u[32], t[32], r[32];
  auto update = [&](R *tt, const R *uu, const R *vv) {
    for (int64_t l = 0; l < nl; ++l) {
      const R ur = uu[2 * l], ui = uu[2 * l + 1], vr = vv[2 * l], vi = vv[2 * l + 1];
      tt[2 * l] = (tt[2 * l] - ur * vr) - ui * vi;
      tt[2 * l + 1] = (tt[2 * l + 1] - ui * vr) + ur * vi;
    }
  };
  auto finish = [&](R *tt) {
    for (int64_t l = 0; l < nl; ++l) {
      const R tr = tt[2 * l], ti = tt[2 * l + 1], rr = r[2 * l], ri = r[2 * l + 1];
      tt[2 * l] = rr * tr - ri * ti;
      tt[2 * l + 1] = rr * ti + ri * tr;
    }
  };
  for (int64_t j = 0; j < n; ++j) {
    io.in(j, j, d);
    for (int64_t k = 0; k < j; ++k) {
      f.upper ? io.in(k, j, v) : io.in(j, k, v);
      for (int64_t l = 0; l < nl; ++l) {
        const R vr = v[2 * l], vi = v[2 * l + 1];
        d[2 * l] = (d[2 * l] - vr * vr) - vi * vi;
        d[2 * l + 1] = d[2 * l + 1] + (vr - vr) * vi;
      }
    }
    generic_sqrt(d, d, nl, 2);
    io.out(j, j, d);
    for (int64_t l = 0; l < nl; ++l) smith(d[2 * l], d[2 * l + 1], r[2 * l], r[2 * l + 1]);
    if (!f.upper) {
      for (int64_t k = 0; k < j; ++k) {
        io.in(j, k, v);
        for (int64_t i = j + 1; i < n; ++i) {
          io.in(i, j, t);
          io.in(i, k, u);
          update(t, u, v);
          io.out(i, j, t);
        }
      }
      for (int64_t i = j + 1; i < n; ++i) {
        io.in(i, j, t);
        finish(t);
        io.out(i, j, t);
      }
    } else {
      for (int64_t i = j + 1; i < n; ++i) {
        io.in(j, i, t);
        for (int64_t k = 0; k < j; ++k) {
          io.in(k, i, u);
          io.in(k, j, v);
          update(t, u, v);
        }
        finish(t);
        io.out(j, i, t);
      }
    }
  }
}

template <class E, int NL>
void native_pack(const Frame &f, typename Traits<E>::R *pk) {
  if constexpr (Traits<E>::kComplex)
    native_complex<typename Traits<E>::R, NL>(f, pk);
  else
    native_real<typename Traits<E>::R, NL>(f, pk);
}

template <class E>
void potrf(const char *name, const int32_t *layout, const int32_t *uplo, const nuo_int *n, E *ap,
           const nuo_int *ldap, nuo_int *info, const int32_t *format, const nuo_int *nm) {
  using R = typename Traits<E>::R;
  constexpr bool cplx = Traits<E>::kComplex;
  *info = 0;
  const int64_t nl = Traits<E>::kSingle ? nuo_interleaved_lanes_s(*format) : nuo_interleaved_lanes_d(*format);
  const int32_t native = nuo_interleaved_format_native();
  if (nl < 0) {
    nuo_interleaved::refuse(name, info, 7);
    return;
  }
  const int64_t P = nuo_interleaved::pack_count(*nm, nl);
  if (P <= 0 || *n <= 0) return;
  const Frame f{*layout == 102, *uplo == 121, *n, *ldap};
  const int64_t stride = *n * *ldap * nl * (cplx ? 2 : 1);
  R *base = reinterpret_cast<R *>(ap);
  const bool use_native = *format == native;
  for (int64_t p = 0; p < P; ++p) {
    R *pk = base + p * stride;
    if (use_native) {
      switch (nl) {
        case 2: native_pack<E, 2>(f, pk); break;
        case 4: native_pack<E, 4>(f, pk); break;
        case 8: native_pack<E, 8>(f, pk); break;
        default: native_pack<E, 16>(f, pk); break;
      }
    } else if constexpr (cplx) {
      generic_complex<R>(f, pk, nl);
    } else {
      generic_real<R>(f, pk, nl);
    }
  }
}

}  // namespace

// X: the precision letter in capitals, for the name that xerbla receives.
#define NUO_INTERLEAVED_POTRF_ENTRY(x, X, T)                                                           \
  NUO_API void nuo_interleaved_##x##potrf(const int32_t *layout, const int32_t *uplo, const nuo_int *n, \
                                          T *ap, const nuo_int *ldap, nuo_int *info,                     \
                                          const int32_t *format, const nuo_int *nm) {                    \
    potrf<T>("NUO_INTERLEAVED_" #X "POTRF", layout, uplo, n, ap, ldap, info, format, nm);               \
  }                                                                                                      \
  NUO_FORTRAN_ALIAS(nuo_interleaved_##x##potrf);
NUO_INTERLEAVED_POTRF_ENTRY(s, S, float)
NUO_INTERLEAVED_POTRF_ENTRY(d, D, double)
NUO_INTERLEAVED_POTRF_ENTRY(c, C, nuo_complex8)
NUO_INTERLEAVED_POTRF_ENTRY(z, Z, nuo_complex16)
