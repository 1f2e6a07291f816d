// Large-length complex transforms in both precisions (see large.h for the two
// layouts). A call of nuo_dft_large_fwd_z and its three twins:
//   1. mode 0 takes the work matrix W: the plan's cached matrix when no other
//      call holds it (decided under the plan's lock), else a private one;
//      mode 1 in place transposes the data so that every column of the
//      N1 x N2 matrix lies contiguous;
//   2. first pass: N2 transforms of length N1, each result element multiplied
//      by its twiddle omega^(j2*k1), in staged groups of G columns (G = 8
//      double, 16 single: 128 bytes of every input row per gather);
//   3. second pass: N1 transforms of length N2, each followed by the scale of
//      the direction, scattered G rows at a time into natural order;
//   4. every buffer is given back and the cached matrix returned to the plan
//      on every way out.
// Twiddles come from one chirp table T(m) = exp(-i pi m^2 / (2N)) of N1 + N2
// entries through 4*J*k = (J + k)^2 - (J - k)^2: omega^(J*k) =
// T(J + k) * conj(T(|J - k|)). The entries in front of T(0) mirror T(1) ..
// T(off), so that a row of a group may read T(J - k) in one direction even
// where J - k crosses zero. Products are plain complex multiplications (four
// products, one subtraction, one addition), the left factor first.
#include "dft/methods/large.h"

#include <cmath>

#include "dft/backend/prec.h"
#include "dft/memory/memory.h"
#include "nuo/nuo_matcopy.h"
#include "service/service.h"

namespace nuo::dft::large {
namespace {

using zrt::Prec;

// What differs between the precisions beyond Prec<T>.
template <class T>
struct Large;
template <>
struct Large<double> {
  static constexpr int64_t G = 8, kOff = 4, kBytes = 16;
  static int64_t ld(int64_t x) { return ((x + 3) & ~int64_t{3}) | 4; }
  static int32_t create(nuo_dft_descriptor **c, int64_t n) { return nuo_dft_create_d_c_1d(c, n, nullptr); }
  static void unit(double half_turns, double *v) { nuo_serv_sincos(half_turns, &v[1], &v[0]); }
  static void transpose(int64_t rows, int64_t cols, double *ab) {
    const nuo_complex16 one = {1.0, 0.0};
    nuo_matcopy_inplace_z('C', 'T', static_cast<uint64_t>(rows), static_cast<uint64_t>(cols), one,
                          reinterpret_cast<nuo_complex16 *>(ab), static_cast<uint64_t>(rows),
                          static_cast<uint64_t>(cols));
  }
};
template <>
struct Large<float> {
  static constexpr int64_t G = 16, kOff = 8, kBytes = 8;
  static int64_t ld(int64_t x) { return ((x + 7) & ~int64_t{7}) | 8; }
  static int32_t create(nuo_dft_descriptor **c, int64_t n) { return nuo_dft_create_s_c_1d(c, n, nullptr); }
  static void unit(double half_turns, float *v) {
    nuo_serv_sincosf(static_cast<float>(half_turns), &v[1], &v[0]);
  }
  static void transpose(int64_t rows, int64_t cols, float *ab) {
    const nuo_complex8 one = {1.0f, 0.0f};
    nuo_matcopy_inplace_c('C', 'T', static_cast<uint64_t>(rows), static_cast<uint64_t>(cols), one,
                          reinterpret_cast<nuo_complex8 *>(ab), static_cast<uint64_t>(rows),
                          static_cast<uint64_t>(cols));
  }
};

// A per-call buffer from the workspace hook, given back on every way out.
struct Work {
  void *p = nullptr;
  Work(int64_t bytes, uint64_t alignment) {
    if (bytes > 0) p = nuo_dft_workspace_alloc(static_cast<uint64_t>(bytes), alignment, nullptr);
  }
  ~Work() {
    if (p != nullptr) nuo_dft_workspace_free(p);
  }
  Work(const Work &) = delete;
  Work &operator=(const Work &) = delete;
};

// ---- Split rule -----------------------------------------------------------------------

// Smallest s with s*s >= x, from the truncated floating-point root upwards.
uint64_t ceil_sqrt(uint64_t x) {
  uint64_t s = static_cast<uint64_t>(std::sqrt(static_cast<double>(x)));
  while (s * s < x && s < 0xFFFFFFFFu) ++s;
  return s;
}

// Powers of two split into 2^floor(k/2) x 2^ceil(k/2). Other lengths are
// factored by trial division (2s, 3s, then 6j - 1 and 6j + 1 up to the root
// of what remains); the factors, largest first, fill two products A and L:
// L takes a factor while it is the smaller, A while it stays within the
// root of N, L otherwise. The smaller product is the split.
int64_t split_factor(int64_t n) {
  if (n < 4) return 1;
  const uint64_t u = static_cast<uint64_t>(n);
  if ((u & (u - 1)) == 0) return int64_t{1} << ((63 - __builtin_clzll(u)) / 2);
  uint64_t f[64];
  int count = 0;
  uint64_t x = u;
  while (x % 2 == 0) f[count++] = 2, x /= 2;
  while (x % 3 == 0) f[count++] = 3, x /= 3;
  for (uint64_t a = 5; a <= ceil_sqrt(x); a += 6) {
    while (x % a == 0) f[count++] = a, x /= a;
    while (x % (a + 2) == 0) f[count++] = a + 2, x /= a + 2;
  }
  if (x > 1) f[count++] = x;
  const uint64_t s = ceil_sqrt(u);
  uint64_t A = 1, L = 1;
  for (int i = count; i-- > 0;) {
    const uint64_t v = f[i];
    if (L < A)
      L *= v;
    else if (v <= s / A)  // A * v <= s without overflow
      A *= v;
    else
      L *= v;
  }
  return static_cast<int64_t>(A < L ? A : L);
}

// ---- Chirp table ------------------------------------------------------------------------

// T(m) with the angle reduced exactly: m^2 mod 4N in integers, then
// -(m^2 mod 4N) / (2N) half turns.
template <class T>
void chirp_value(uint64_t m, uint64_t n, T *v) {
  const unsigned __int128 q = (static_cast<unsigned __int128>(m) * m) % (static_cast<unsigned __int128>(n) * 4);
  Large<T>::unit(-static_cast<double>(static_cast<uint64_t>(q)) / (2.0 * static_cast<double>(n)), v);
}

template <class T>
void build_chirp(nuo_dft_large_plan *p) {
  constexpr int64_t off = Large<T>::kOff;
  const int64_t size = p->factor1 + p->factor2;
  const uint64_t n = static_cast<uint64_t>(p->factor1) * static_cast<uint64_t>(p->factor2);
  T *t = static_cast<T *>(nuo_dft_malloc(static_cast<uint64_t>(size + off) * 2 * sizeof(T), 64, nullptr));
  p->chirp = t;
  if (t == nullptr) return;
  for (int64_t m = 0; m < size; ++m) chirp_value<T>(static_cast<uint64_t>(m), n, t + 2 * (off + m));
  for (int64_t m = 1; m <= off; ++m) chirp_value<T>(static_cast<uint64_t>(m), n, t + 2 * (off - m));
}

// The table at T(0).
template <class T>
const T *table(const nuo_dft_large_plan *p) {
  return static_cast<const T *>(p->chirp) + 2 * Large<T>::kOff;
}

// ---- Twiddles -------------------------------------------------------------------------

// z = (y * a) * conj(b).
template <class T>
inline void mul_mul_conj(const T *y, const T *a, const T *b, T *z) {
  const T tr = y[0] * a[0] - y[1] * a[1];
  const T ti = y[0] * a[1] + y[1] * a[0];
  const T br = b[0], bi = -b[1];
  z[0] = tr * br - ti * bi;
  z[1] = tr * bi + ti * br;
}

// Column pass, twiddle and store of one staged group of g columns starting
// at matrix column J0: out[k*ld2 + c] = the twiddled staged element (c, k).
// Each row decides once how it reads T(|J - k|): upwards from J0 - k when
// that index is at least -off (the mirrored entries cover the negative
// ones), else downwards from k - J0; a group spans fewer than 2*off + 1
// columns, so one of the two always reaches the whole row.
template <class T, bool Fwd>
void twiddle_store(const T *stg, int64_t ld1, int64_t n1, int64_t g, T *out, int64_t ld2, const T *tab,
                   int64_t j0) {
  constexpr int64_t off = Large<T>::kOff;
  for (int64_t k = 0; k < n1; ++k) {
    const T *y = stg + 2 * k;
    T *o = out + 2 * k * ld2;
    const T *plus = tab + 2 * (j0 + k);
    const int64_t d = j0 - k;
    const T *minus = d >= -off ? tab + 2 * d : tab - 2 * d;
    const int64_t step = d >= -off ? 2 : -2;
    for (int64_t c = 0; c < g; ++c, y += 2 * ld1, plus += 2, minus += step, o += 2) {
      if (Fwd)
        mul_mul_conj(y, plus, minus, o);
      else
        mul_mul_conj(y, minus, plus, o);
    }
  }
}

// Mode-1 twiddle of one contiguous column J (y may equal z): w = T(J + k) *
// conj(T(|J - k|)), z = y * w forward and y * conj(w) backward.
template <class T, bool Fwd>
void twiddle_column(const T *y, T *z, int64_t n1, const T *tab, int64_t J) {
  const T *plus = tab + 2 * J;
  const int64_t turn = n1 < J + 1 ? n1 : J + 1;
  for (int64_t k = 0; k < n1; ++k) {
    const T *m = tab + 2 * (k < turn ? J - k : k - J);
    const T *p = plus + 2 * k;
    const T wr = p[0] * m[0] - p[1] * -m[1];
    const T wi = p[0] * -m[1] + p[1] * m[0];
    const T vr = wr, vi = Fwd ? wi : -wi;
    const T yr = y[2 * k], yi = y[2 * k + 1];
    z[2 * k] = yr * vr - yi * vi;
    z[2 * k + 1] = yr * vi + yi * vr;
  }
}

template <class T>
void twiddle_column(const T *y, T *z, int64_t n1, const T *tab, int64_t J, int64_t dir) {
  if (dir == 1)
    twiddle_column<T, true>(y, z, n1, tab, J);
  else
    twiddle_column<T, false>(y, z, n1, tab, J);
}

// ---- Column pass ----------------------------------------------------------------------

template <class T>
int32_t colpass(const T *in, int64_t n1, int64_t ld1, T *out, int64_t s, int64_t ld2, nuo_dft_vector_fn fn,
                int64_t count, T *stg, nuo_dft_descriptor *ctx, void *work, const nuo_dft_large_plan *p,
                int64_t c0, int64_t dir) {
  constexpr int64_t G = Large<T>::G;
  const T *tab = table<T>(p);
  int32_t status = 0;
  for (int64_t j0 = 0; j0 < count; j0 += G) {
    const int64_t g = count - j0 < G ? count - j0 : G;
    Prec<T>::gather(n1, g, stg, ld1, in + 2 * j0, s, 1);
    // Every column is transformed and stored, whatever failed before it.
    for (int64_t c = 0; c < g; ++c) {
      T *v = stg + 2 * c * ld1;
      const int32_t st = fn(v, v, ctx, work);
      if (status == 0) status = st;
    }
    if (dir == 1)
      twiddle_store<T, true>(stg, ld1, n1, g, out + 2 * j0, ld2, tab, c0 + j0);
    else
      twiddle_store<T, false>(stg, ld1, n1, g, out + 2 * j0, ld2, tab, c0 + j0);
  }
  return status;
}

// ---- Pass bodies ----------------------------------------------------------------------

template <class T>
int32_t pass1(const nuo_dft_descriptor *desc, int64_t n1, int64_t s, T *in, T *out, nuo_dft_vector_fn fn,
              int64_t count, void *work, const nuo_dft_large_plan *p, int64_t c0, int64_t dir) {
  constexpr int64_t G = Large<T>::G, E = Large<T>::kBytes;
  nuo_dft_descriptor *child = p->child1;
  const int64_t ld1 = p->ld1;
  const T *tab = table<T>(p);
  const bool staged = p->mode == 0 || (p->mode == 1 && desc->placement != NUO_DFT_INPLACE);
  if (!staged) {
    // In place: the columns are contiguous already.
    for (int64_t j0 = 0; j0 < count; j0 += G) {
      const int64_t g = count - j0 < G ? count - j0 : G;
      for (int64_t c = 0; c < g; ++c) {
        T *v = in + 2 * (j0 + c) * n1;
        const int32_t st = fn(v, v, child, work);
        if (st != 0) return st;
      }
      for (int64_t c = 0; c < g; ++c) {
        T *v = in + 2 * (j0 + c) * n1;
        twiddle_column<T>(v, v, n1, tab, c0 + j0 + c, dir);
      }
    }
    return 0;
  }
  Work stg((count < G ? count : G) * ld1 * E, 4096);
  if (stg.p == nullptr) return NUO_DFT_ERR_MEMORY;
  T *const buf = static_cast<T *>(stg.p);
  if (p->mode == 0) return colpass<T>(in, n1, ld1, out, s, p->ld2, fn, count, buf, child, work, p, c0, dir);
  // Mode 1 out of place: staged columns written contiguously into out.
  for (int64_t j0 = 0; j0 < count; j0 += G) {
    const int64_t g = count - j0 < G ? count - j0 : G;
    Prec<T>::gather(n1, g, buf, ld1, in + 2 * j0, s, 1);
    for (int64_t c = 0; c < g; ++c) {
      T *v = buf + 2 * c * ld1;
      const int32_t st = fn(v, v, child, work);
      if (st != 0) return st;
    }
    for (int64_t c = 0; c < g; ++c)
      twiddle_column<T>(buf + 2 * c * ld1, out + 2 * (j0 + c) * n1, n1, tab, c0 + j0 + c, dir);
  }
  return 0;
}

template <class T>
int32_t pass2(T *x, int64_t s, int64_t len, int64_t ld, nuo_dft_vector_fn fn, int64_t count,
              nuo_dft_descriptor *ctx, void *work, T scale) {
  constexpr int64_t G = Large<T>::G, E = Large<T>::kBytes;
  Work stg((count < G ? count : G) * ld * E, 4096);
  if (stg.p == nullptr) return NUO_DFT_ERR_MEMORY;
  T *const buf = static_cast<T *>(stg.p);
  const bool scaled = !(scale == T(1));  // a NaN scale scales too
  for (int64_t j0 = 0; j0 < count; j0 += G) {
    const int64_t g = count - j0 < G ? count - j0 : G;
    Prec<T>::gather(len, g, buf, ld, x + 2 * j0, s, 1);
    for (int64_t c = 0; c < g; ++c) {
      T *v = buf + 2 * c * ld;
      const int32_t st = fn(v, v, ctx, work);
      if (st != 0) return st;
      if (scaled) Prec<T>::scale_complex(len, scale, v);
    }
    Prec<T>::scatter(len, g, buf, ld, x + 2 * j0, s, 1);
  }
  return 0;
}

// Mode-0 second pass: the rows of W transformed and scaled in order, every
// G finished rows scattered into natural order (then the last n1 mod G).
template <class T>
int32_t rows(T *W, T *out, const nuo_dft_large_plan *p, nuo_dft_vector_fn fn, void *work, T scale) {
  constexpr int64_t G = Large<T>::G;
  const int64_t n1 = p->factor1, n2 = p->factor2, ld2 = p->ld2;
  const bool scaled = !(scale == T(1));
  for (int64_t k1 = 0; k1 < n1; ++k1) {
    T *row = W + 2 * k1 * ld2;
    const int32_t st = fn(row, row, p->child2, work);
    if (st != 0) return st;
    if (scaled) Prec<T>::scale_complex(n2, scale, row);
    if ((k1 + 1) % G == 0) {
      const int64_t b = k1 + 1 - G;
      Prec<T>::scatter(n2, G, W + 2 * b * ld2, ld2, out + 2 * b, n1, 1);
    }
  }
  const int64_t r = n1 % G;
  if (r > 0) Prec<T>::scatter(n2, r, W + 2 * (n1 - r) * ld2, ld2, out + 2 * (n1 - r), n1, 1);
  return 0;
}

// ---- Cached work matrix ---------------------------------------------------------------

// Takes the plan's matrix when it exists and no other call holds it. The
// unlocked read only spares a busy plan the lock; the decision is made under
// it.
bool take_cached(nuo_dft_large_plan *p) {
  if (p->buffer == nullptr || __atomic_load_n(&p->busy, __ATOMIC_RELAXED) != 0) return false;
  nuo_serv_lock(&p->lock);
  const bool free = p->busy == 0;
  if (free) p->busy = 1;
  nuo_serv_unlock(&p->lock);
  return free;
}

void give_cached(nuo_dft_large_plan *p) {
  nuo_serv_lock(&p->lock);
  p->busy = 0;
  nuo_serv_unlock(&p->lock);
}

// ---- The transforms -------------------------------------------------------------------

template <class T, bool Fwd>
int32_t transform(void *in_v, void *out_v, nuo_dft_descriptor *r) {
  constexpr int64_t E = Large<T>::kBytes;
  nuo_dft_large_plan *p = r->large_plan;
  const int64_t n1 = p->factor1, n2 = p->factor2;
  T *in = static_cast<T *>(in_v), *out = static_cast<T *>(out_v);
  const nuo_dft_vector_fn f1 = zrt::callback<T>(p->child1, Fwd), f2 = zrt::callback<T>(p->child2, Fwd);
  const int64_t dir = Fwd ? 1 : -1;

  // 1. The work matrix (mode 0) or the transposed data (mode 1 in place).
  bool cached = false;
  T *W = nullptr;
  Work own(0, 0);
  if (p->mode == 0) {
    cached = take_cached(p);
    if (cached) {
      W = static_cast<T *>(p->buffer);
    } else {
      own.p = nuo_dft_workspace_alloc(static_cast<uint64_t>(n1 * p->ld2 * E), 64, nullptr);
      if (own.p == nullptr) return NUO_DFT_ERR_MEMORY;
      W = static_cast<T *>(own.p);
    }
  } else if (r->placement == NUO_DFT_INPLACE) {
    Large<T>::transpose(n2, n1, in);
  }

  // 2. First pass.
  int32_t st;
  {
    Work w1(p->child1->work_bytes, 4096);
    if (p->child1->work_bytes > 0 && w1.p == nullptr)
      st = NUO_DFT_ERR_MEMORY;
    else
      st = pass1<T>(r, n1, n2, in, p->mode == 0 ? W : out, f1, n2, w1.p, p, 0, dir);
  }
  // 3. Second pass.
  if (st == 0) {
    Work w2(p->child2->work_bytes, 4096);
    const T scale = Prec<T>::scale(r, Fwd);
    if (p->child2->work_bytes > 0 && w2.p == nullptr)
      st = NUO_DFT_ERR_MEMORY;
    else if (p->mode == 0)
      st = rows<T>(W, out, p, f2, w2.p, scale);
    else
      st = pass2<T>(out, n1, n2, p->ld2, f2, n1, p->child2, w2.p, scale);
  }
  // 4. The private matrix goes with `own`; the cached one back to the plan.
  if (cached) give_cached(p);
  return st;
}

// ---- Setup and release ----------------------------------------------------------------

// Drops the record's plan and clears both plan fields.
void drop_plan(nuo_dft_descriptor *r) {
  nuo_dft_large_release(r);
  r->large_plan = nullptr;
  r->large_plan_release = nullptr;
}

// An allocation failure: the plan built so far and top's committed state
// are released.
int32_t allocation_failed(nuo_dft_descriptor *r, nuo_dft_descriptor *top) {
  drop_plan(r);
  if (top->release_commit != nullptr) top->release_commit(top);
  return NUO_DFT_ERR_MEMORY;
}

// Creates and commits a one-thread child of length n into *slot (stored
// before the commit, so that a failed commit is released with the plan).
template <class T>
int32_t make_child(int64_t n, nuo_dft_descriptor **slot) {
  nuo_dft_descriptor *c = nullptr;
  const int32_t st = Large<T>::create(&c, n);
  if (st != 0) return st;
  *slot = c;
  c->thread_limit = 1;
  c->path_flags = static_cast<uint8_t>(c->path_flags | NUO_DFT_PATH_LARGE_CHILD);
  return c->interface->commit(c);
}

template <class T>
int32_t setup(nuo_dft_descriptor *r, nuo_dft_descriptor *top) {
  constexpr int64_t E = Large<T>::kBytes;
  const int64_t n = r->length;
  const int64_t f = split_factor(n);
  if (f <= 1) return NUO_DFT_NO_SPLIT;
  const int64_t n1 = f < n / f ? f : n / f, n2 = f < n / f ? n / f : f;

  auto *p = static_cast<nuo_dft_large_plan *>(nuo_dft_malloc(sizeof(nuo_dft_large_plan), 64, nullptr));
  if (p == nullptr) return allocation_failed(r, top);
  p->factor1 = n1;
  p->factor2 = n2;
  p->ld1 = Large<T>::ld(n1);
  p->ld2 = Large<T>::ld(n2);
  p->child1 = p->child2 = nullptr;
  p->chirp = nullptr;
  p->mode = r->workspace == NUO_DFT_WORKSPACE_AVOID ? 1 : 0;
  p->lock = 0;
  p->busy = 0;
  // Without the cached matrix every call takes a private one.
  p->buffer = nuo_dft_malloc(static_cast<uint64_t>(n1 * p->ld2 * E), 4096, nullptr);
  r->large_plan = p;
  r->large_plan_release = nuo_dft_large_release;

  build_chirp<T>(p);
  if (p->chirp == nullptr) return allocation_failed(r, top);
  // A child that cannot be built leaves no plan behind: the commit then
  // takes another road for the record.
  int32_t st = make_child<T>(n1, &p->child1);
  if (st == 0) {
    if (n1 == n2)
      p->child2 = p->child1;
    else
      st = make_child<T>(n2, &p->child2);
  }
  if (st != 0) {
    drop_plan(r);
    return st;
  }
  // A child long enough for its own plan runs that plan with the work matrix.
  if (p->child1->large_plan != nullptr) p->child1->large_plan->mode = 0;
  if (p->child2->large_plan != nullptr) p->child2->large_plan->mode = 0;
  return 0;
}

}  // namespace
}  // namespace nuo::dft::large

using namespace nuo::dft::large;

extern "C" {

int64_t nuo_dft_large_split(int64_t n) { return split_factor(n); }

int32_t nuo_dft_large_setup_z(nuo_dft_descriptor *record, nuo_dft_descriptor *top) {
  return setup<double>(record, top);
}
int32_t nuo_dft_large_setup_c(nuo_dft_descriptor *record, nuo_dft_descriptor *top) {
  return setup<float>(record, top);
}

void nuo_dft_large_release(nuo_dft_descriptor *record) {
  nuo_dft_large_plan *p = record->large_plan;
  if (p == nullptr) return;
  if (p->child1 != nullptr) p->child1->destroy(p->child1);
  if (p->child2 != nullptr && p->child2 != p->child1) p->child2->destroy(p->child2);
  if (p->chirp != nullptr) nuo_dft_mfree(p->chirp);
  if (p->buffer != nullptr) nuo_dft_mfree(p->buffer);
  nuo_dft_mfree(p);
  record->large_plan = nullptr;
}

void nuo_dft_large_chirp_z(nuo_dft_large_plan *plan) { build_chirp<double>(plan); }
void nuo_dft_large_chirp_c(nuo_dft_large_plan *plan) { build_chirp<float>(plan); }

int32_t nuo_dft_large_colpass_z(void *in, int64_t n1, int64_t ld1, void *out, int64_t s, int64_t ld2,
                                nuo_dft_vector_fn fn, int64_t count, void *staging, nuo_dft_descriptor *ctx,
                                void *work, const nuo_dft_large_plan *plan, int64_t c0, int64_t dir) {
  return colpass<double>(static_cast<const double *>(in), n1, ld1, static_cast<double *>(out), s, ld2, fn, count,
                         static_cast<double *>(staging), ctx, work, plan, c0, dir);
}
int32_t nuo_dft_large_colpass_c(void *in, int64_t n1, int64_t ld1, void *out, int64_t s, int64_t ld2,
                                nuo_dft_vector_fn fn, int64_t count, void *staging, nuo_dft_descriptor *ctx,
                                void *work, const nuo_dft_large_plan *plan, int64_t c0, int64_t dir) {
  return colpass<float>(static_cast<const float *>(in), n1, ld1, static_cast<float *>(out), s, ld2, fn, count,
                        static_cast<float *>(staging), ctx, work, plan, c0, dir);
}

int32_t nuo_dft_large_pass1_z(nuo_dft_descriptor *desc, int64_t n1, int64_t s, void *in, void *out,
                              nuo_dft_vector_fn fn, int64_t count, void *work, const nuo_dft_large_plan *plan,
                              int64_t c0, int64_t dir) {
  return pass1<double>(desc, n1, s, static_cast<double *>(in), static_cast<double *>(out), fn, count, work, plan,
                       c0, dir);
}
int32_t nuo_dft_large_pass1_c(nuo_dft_descriptor *desc, int64_t n1, int64_t s, void *in, void *out,
                              nuo_dft_vector_fn fn, int64_t count, void *work, const nuo_dft_large_plan *plan,
                              int64_t c0, int64_t dir) {
  return pass1<float>(desc, n1, s, static_cast<float *>(in), static_cast<float *>(out), fn, count, work, plan, c0,
                      dir);
}

int32_t nuo_dft_large_pass2_z(void *x, int64_t s, int64_t len, int64_t ld, nuo_dft_vector_fn fn, int64_t count,
                              nuo_dft_descriptor *ctx, void *work, double scale) {
  return pass2<double>(static_cast<double *>(x), s, len, ld, fn, count, ctx, work, scale);
}
int32_t nuo_dft_large_pass2_c(void *x, int64_t s, int64_t len, int64_t ld, nuo_dft_vector_fn fn, int64_t count,
                              nuo_dft_descriptor *ctx, void *work, float scale) {
  return pass2<float>(static_cast<float *>(x), s, len, ld, fn, count, ctx, work, scale);
}

int32_t nuo_dft_large_fwd_z(void *in, void *out, nuo_dft_descriptor *record, void *) {
  return transform<double, true>(in, out, record);
}
int32_t nuo_dft_large_bwd_z(void *in, void *out, nuo_dft_descriptor *record, void *) {
  return transform<double, false>(in, out, record);
}
int32_t nuo_dft_large_fwd_c(void *in, void *out, nuo_dft_descriptor *record, void *) {
  return transform<float, true>(in, out, record);
}
int32_t nuo_dft_large_bwd_c(void *in, void *out, nuo_dft_descriptor *record, void *) {
  return transform<float, false>(in, out, record);
}

}  // extern "C"
