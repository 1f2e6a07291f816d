// Batched real drivers. Half spectrum stored as complex values: any rank,
// forward and backward, in and out of place. Packed storage: per-vector loops
// over ranks 1 and 2. In-place batches whose two sides do not line up exactly
// are staged: every input is copied to a work buffer before the first output
// is written, so overlapping transforms give the same result as separate
// arrays.
#include "dft/real/real_core.h"

namespace nuo::dft::real {
namespace {

template <class T>
using R2 = int32_t (*)(void *, void *, const int64_t *, const int64_t *, const int64_t *, const int64_t *,
                       nuo_dft_descriptor *, void *);

template <class T>
R2<T> op2d(bool fwd);
template <>
R2<double> op2d<double>(bool fwd) {
  return fwd ? nuo_dft_prim_r2c_2d_d : nuo_dft_prim_c2r_2d_d;
}
template <>
R2<float> op2d<float>(bool fwd) {
  return fwd ? nuo_dft_prim_r2c_2d_s : nuo_dft_prim_c2r_2d_s;
}
template <class T>
R2<T> pack2d(bool fwd);
template <>
R2<double> pack2d<double>(bool fwd) {
  return fwd ? nuo_dft_prim_pack_2d_fwd_d : nuo_dft_prim_pack_2d_bwd_d;
}
template <>
R2<float> pack2d<float>(bool fwd) {
  return fwd ? nuo_dft_prim_pack_2d_fwd_s : nuo_dft_prim_pack_2d_bwd_s;
}

// One forward transform: reals at in (strides is), half spectrum at out
// (complex strides os).
template <class T>
int32_t forward_one(const Chain &c, nuo_dft_descriptor *d, T *in, T *out, const int64_t *is, const int64_t *os,
                    Buffer &buf, void *user) {
  const int64_t n0 = c.n[0], G = half(n0);
  if (c.rank == 1) {
    const nuo_dft_vector_fn fn = RP<T>::real(d, true);
    if (os[0] == 1 && is[0] == 1) return fn(in, out, d, user);
    if (!buf.get((G + 1) * 2 * static_cast<int64_t>(sizeof(T)))) return NUO_DFT_ERR_MEMORY;
    T *b = buf.as<T>();
    rcopy(n0, in, is[0], b, int64_t{1});
    if (os[0] == 1) return fn(b, out, d, user);
    const int32_t st = fn(b, b, d, user);
    if (st == 0) ccopy(G, b, int64_t{1}, out, os[0]);
    return st;
  }
  const R2<T> f2 = op2d<T>(true);
  int32_t st = for_tuples(c.n, is, os, 2, c.rank, -1, [&](int64_t oi, int64_t oo) {
    return f2(in + oi, out + 2 * oo, &is[0], &is[1], &os[0], &os[1], d, user);
  });
  for (int32_t k = 2; k < c.rank && st == 0; ++k) {
    if (c.n[k] == 1) continue;
    nuo_dft_descriptor *rk = c.rec[k];
    st = for_tuples(c.n, os, os, 1, c.rank, k, [&](int64_t oo, int64_t) {
      return apply<T>(out + 2 * oo, os[k], Prec<T>::forward(rk), rk, G, os[0], user);
    });
  }
  return st;
}

// One backward transform: half spectrum at in (complex strides is), reals at
// out (strides os). The input is only read.
template <class T>
int32_t backward_one(const Chain &c, nuo_dft_descriptor *d, T *in, T *out, const int64_t *is, const int64_t *os,
                     Buffer &buf, void *user) {
  const int64_t n0 = c.n[0], G = half(n0);
  if (c.rank == 1) {
    const nuo_dft_vector_fn fn = RP<T>::real(d, false);
    if (os[0] == 1 && is[0] == 1) return fn(in, out, d, user);
    if (!buf.get((G + 1) * 2 * static_cast<int64_t>(sizeof(T)))) return NUO_DFT_ERR_MEMORY;
    T *b = buf.as<T>();
    ccopy(G, in, is[0], b, int64_t{1});
    if (os[0] == 1) return fn(b, out, d, user);
    const int32_t st = fn(b, b, d, user);
    if (st == 0) rcopy(n0, b, int64_t{1}, out, os[0]);
    return st;
  }
  const R2<T> f2 = op2d<T>(false);
  if (c.rank == 2) return f2(in, out, &is[0], &is[1], &os[0], &os[1], d, user);
  // Higher ranks: the half spectrum goes to a private array (strides 1, G,
  // G n1, ...), the complex dimensions 2 .. r-1 are transformed there, and
  // every plane of dimensions 0 and 1 is then turned into reals.
  int64_t ws[NUO_DFT_MAX_DIMENSION] = {1, G};
  for (int32_t k = 2; k < c.rank; ++k) ws[k] = ws[k - 1] * c.n[k - 1];
  Buffer wb;
  if (!wb.get(ws[c.rank - 1] * c.n[c.rank - 1] * 2 * static_cast<int64_t>(sizeof(T)))) return NUO_DFT_ERR_MEMORY;
  T *w = wb.as<T>();
  int32_t st = for_tuples(c.n, is, ws, 1, c.rank, -1, [&](int64_t oi, int64_t ow) {
    ccopy(G, in + 2 * oi, is[0], w + 2 * ow, int64_t{1});
    return 0;
  });
  for (int32_t k = 2; k < c.rank && st == 0; ++k) {
    if (c.n[k] == 1) continue;
    nuo_dft_descriptor *rk = c.rec[k];
    st = for_tuples(c.n, ws, ws, 1, c.rank, k, [&](int64_t ow, int64_t) {
      return apply<T>(w + 2 * ow, ws[k], Prec<T>::backward(rk), rk, G, 1, user);
    });
  }
  if (st != 0) return st;
  if (sizeof(T) == 8 && d->placement == NUO_DFT_NOT_INPLACE && c.n[1] > 1) {
    // Double, out of place: dimension 1 as one more complex pass, then the
    // complex-to-real pass turns every line along dimension 0 into reals.
    nuo_dft_descriptor *r1 = c.rec[1];
    st = for_tuples(c.n, ws, ws, 2, c.rank, -1, [&](int64_t ow, int64_t) {
      return apply<T>(w + 2 * ow, ws[1], Prec<T>::backward(r1), r1, G, 1, user);
    });
    if (st != 0) return st;
    const int64_t p = c.n[c.rank - 1];
    return nuo_dft_dim_pass_c2r_d(w, out, &p, d, RP<T>::real(d, false), user);
  }
  return for_tuples(c.n, ws, os, 2, c.rank, -1, [&](int64_t ow, int64_t oo) {
    return f2(w + 2 * ow, out + oo, &ws[0], &ws[1], &os[0], &os[1], d, user);
  });
}

// Contiguous staging layout of one transform's input side.
struct Staged {
  int64_t s[NUO_DFT_MAX_DIMENSION] = {};
  int64_t size = 0;  // items of one transform
};
Staged staged_layout(const Chain &c, int64_t first) {
  Staged L;
  L.s[0] = 1;
  int64_t v = first;
  for (int32_t k = 1; k < c.rank; ++k) {
    L.s[k] = v;
    v *= c.n[k];
  }
  L.size = v;
  return L;
}

// The in-place layout in which each half-spectrum item sits exactly where the
// reals it comes from start: unit first strides, real strides and distance
// twice the complex ones. fwd: the input side is the real one.
bool plain_in_place(const Chain &c, const nuo_dft_descriptor *d, bool fwd, void *in, void *out, int64_t count) {
  if (in != out || c.is[0] != 1 || c.os[0] != 1) return false;
  for (int32_t k = 1; k < c.rank; ++k)
    if (fwd ? c.is[k] != 2 * c.os[k] : c.os[k] != 2 * c.is[k]) return false;
  if (count > 1 && (fwd ? d->input_distance != 2 * d->output_distance : d->output_distance != 2 * d->input_distance))
    return false;
  return true;
}

template <class T, bool Fwd>
int32_t batch(nuo_dft_descriptor *d, void *in_, void *out_, int64_t count, void *user, bool in_place) {
  if (count < 1) return 0;
  const Chain c(d);
  if (c.rank < 1 || c.rank != d->rank) return NUO_DFT_ERR_INVALID;
  T *in = static_cast<T *>(in_), *out = static_cast<T *>(out_);
  // Units of the two sides: forward reads reals, writes complex values.
  const int64_t iu = Fwd ? 1 : 2, ou = Fwd ? 2 : 1;
  Buffer buf;
  const auto one = [&](T *i, T *o, const int64_t *is) {
    return Fwd ? forward_one<T>(c, d, i, o, is, c.os, buf, user) : backward_one<T>(c, d, i, o, is, c.os, buf, user);
  };
  // Interleaved batch (vectors side by side): grouped through a buffer.
  if (!in_place && c.rank == 1 && c.n[0] != 1 && d->input_distance == 1 && d->output_distance == 1)
    return Fwd ? RP<T>::interleaved_r2c(d, in_, out_, RP<T>::real(d, true), count, user)
               : RP<T>::interleaved_c2r(d, in_, out_, RP<T>::real(d, false), count, user);
  if (!in_place || plain_in_place(c, d, Fwd, in_, out_, count)) {
    for (int64_t t = 0; t < count; ++t) {
      const int32_t st = one(in + t * d->input_distance * iu, out + t * d->output_distance * ou, c.is);
      if (st != 0) return st;
    }
    return 0;
  }
  const Staged L = staged_layout(c, Fwd ? c.n[0] : half(c.n[0]));
  Buffer stage;
  if (!stage.get(count * L.size * iu * static_cast<int64_t>(sizeof(T)))) return NUO_DFT_ERR_MEMORY;
  T *s = stage.as<T>();
  for (int64_t t = 0; t < count; ++t) {
    T *src = in + t * d->input_distance * iu, *dst = s + t * L.size * iu;
    for_tuples(c.n, c.is, L.s, 1, c.rank, -1, [&](int64_t oi, int64_t os) {
      if (Fwd)
        rcopy(c.n[0], src + oi, c.is[0], dst + os, int64_t{1});
      else
        ccopy(half(c.n[0]), src + 2 * oi, c.is[0], dst + 2 * os, int64_t{1});
      return 0;
    });
  }
  for (int64_t t = 0; t < count; ++t) {
    const int32_t st = one(s + t * L.size * iu, out + t * d->output_distance * ou, L.s);
    if (st != 0) return st;
  }
  return 0;
}

// ---- Packed storage: per-vector loops ------------------------------------------------
template <class T, bool Fwd>
int32_t loop(nuo_dft_descriptor *d, void *in_, void *out_, int64_t count, void *user, bool in_place) {
  if (count < 1) return 0;
  if (d->rank != 1 && d->rank != 2) return NUO_DFT_ERR_FORMAT;
  T *in = static_cast<T *>(in_), *out = static_cast<T *>(in_place ? in_ : out_);
  const int64_t is0 = d->first_input_stride, os0 = in_place ? is0 : d->first_output_stride;
  const int64_t idist = d->input_distance, odist = in_place ? idist : d->output_distance;
  if (d->rank == 2) {
    nuo_dft_descriptor *r1 = d->next_record;
    const int64_t is1 = r1->first_input_stride, os1 = in_place ? is1 : r1->first_output_stride;
    const R2<T> f2 = pack2d<T>(Fwd);
    for (int64_t t = 0; t < count; ++t) {
      const int32_t st = f2(in + t * idist, out + t * odist, &is0, &is1, &os0, &os1, d, user);
      if (st != 0) return st;
    }
    return 0;
  }
  const int64_t n = d->length, m = packed_length(n, d->packed_format);
  // Interleaved batch: the grouped transposing copy-transform-copy. It moves
  // n + 2 reals for format 54, which is the packed length for even n only.
  if (n != 1 && idist == 1 && odist == 1 && (d->packed_format != NUO_DFT_PACK_54 || n % 2 == 0))
    return RP<T>::copy_apply(d, in, out, RP<T>::real(d, Fwd), Fwd ? 0 : 1, count, user);
  const int64_t rin = Fwd ? n : m, rout = Fwd ? m : n;  // reals read and written
  const nuo_dft_vector_fn fn = RP<T>::real(d, Fwd);
  Buffer buf;
  for (int64_t t = 0; t < count; ++t) {
    T *i = in + t * idist, *o = out + t * odist;
    int32_t st;
    if (is0 == 1 && os0 == 1) {
      st = fn(i, o, d, user);
    } else {
      if (!buf.get((m + 2) * static_cast<int64_t>(sizeof(T)))) return NUO_DFT_ERR_MEMORY;
      T *b = buf.as<T>();
      rcopy(rin, i, is0, b, int64_t{1});
      if (os0 == 1) {
        st = fn(b, o, d, user);
      } else {
        st = fn(b, b, d, user);
        if (st == 0) rcopy(rout, b, int64_t{1}, o, os0);
      }
    }
    if (st != 0) return st;
  }
  return 0;
}

}  // namespace
}  // namespace nuo::dft::real

using namespace nuo::dft::real;

extern "C" {

int32_t nuo_dft_prim_batch_r_d_a(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user) {
  return batch<double, true>(d, in, out, count, user, true);
}
int32_t nuo_dft_prim_batch_r_d_a_inner(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user) {
  return batch<double, true>(d, in, out, count, user, false);
}
int32_t nuo_dft_prim_batch_r_s_b(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user) {
  return batch<float, true>(d, in, out, count, user, true);
}
int32_t nuo_dft_prim_batch_r_s_b_inner(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user) {
  return batch<float, true>(d, in, out, count, user, false);
}
int32_t nuo_dft_prim_batch_r_d_b(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user) {
  return batch<double, false>(d, in, out, count, user, true);
}
int32_t nuo_dft_prim_batch_r_d_b_inner(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user) {
  return batch<double, false>(d, in, out, count, user, false);
}
int32_t nuo_dft_prim_batch_r_s_a(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user) {
  return batch<float, false>(d, in, out, count, user, true);
}
int32_t nuo_dft_prim_batch_r_s_a_inner(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user) {
  return batch<float, false>(d, in, out, count, user, false);
}

int32_t nuo_dft_prim_loop_r_d_a(nuo_dft_descriptor *d, void *data, int64_t count, void *user) {
  return loop<double, false>(d, data, data, count, user, true);
}
int32_t nuo_dft_prim_loop_r_d_b(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user) {
  return loop<double, false>(d, in, out, count, user, false);
}
int32_t nuo_dft_prim_loop_r_d_c(nuo_dft_descriptor *d, void *data, int64_t count, void *user) {
  return loop<double, true>(d, data, data, count, user, true);
}
int32_t nuo_dft_prim_loop_r_d_d(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user) {
  return loop<double, true>(d, in, out, count, user, false);
}
int32_t nuo_dft_prim_loop_r_s_a(nuo_dft_descriptor *d, void *data, int64_t count, void *user) {
  return loop<float, false>(d, data, data, count, user, true);
}
int32_t nuo_dft_prim_loop_r_s_b(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user) {
  return loop<float, false>(d, in, out, count, user, false);
}
int32_t nuo_dft_prim_loop_r_s_c(nuo_dft_descriptor *d, void *data, int64_t count, void *user) {
  return loop<float, true>(d, data, data, count, user, true);
}
int32_t nuo_dft_prim_loop_r_s_d(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user) {
  return loop<float, true>(d, in, out, count, user, false);
}

}  // extern "C"
