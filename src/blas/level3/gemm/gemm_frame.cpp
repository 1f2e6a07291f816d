// The multiply frame record: clearing, per-precision defaults, blocking rules,
// scratch sizing and placement, and C := beta*C.
#include <cstring>

#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_variants.h"
#include "blas/level3/gemm/gemm_util.h"
#include "service/service.h"
#include "service/test_hooks.h"

using namespace nuo::gemm;

extern "C" {

// Prepares the frame that a blocked multiply runs on, and scales C ahead of it. A table entry is
// copied into a cleared frame, the blocking rule picks the block sizes still at zero, the sizing
// routine turns them into byte counts, and the allocation routine places the areas in one scratch
// block. Shared helpers do the work from per-precision constants, and macros wrap them in the C
// names the tables point to. Scaling is separate from the frame: large matrices are split by
// columns over a team.
void nuo_gemm_frame_clear(nuo_gemm_frame *f) {
  // min_m, min_n, min_k and work_panels are left for the default init.
  const int64_t mm = f->min_m, mn = f->min_n, mk = f->min_k;
  const int32_t wp = f->work_panels;
  // Slots and area pointers become null too, so the frame must be initialised before a slot is
  // called.
  std::memset(static_cast<void *>(f), 0, sizeof(*f));
  f->min_m = mm;
  f->min_n = mn;
  f->min_k = mk;
  f->work_panels = wp;
}

// The hook's value is returned as it is, so a test can drive callers down their not-ready path.
int32_t nuo_gemm_frame_ready(void) {
  int32_t forced;
  if (nuo_test_forced_frame_ready(&forced)) return forced;
  return 1;
}

// Values are stored unrounded; sizing later rounds them to the register block.
void nuo_gemm_frame_set_blocks(int64_t mb, int64_t nb, int64_t kb, nuo_gemm_frame *f) {
  f->mb = mb;
  f->nb = nb;
  f->kb = kb;
}

int32_t nuo_gemm_default_scheme(const char *, const char *, const nuo_int *, const nuo_int *,
                                const nuo_int *, const void *, const void *, const nuo_int *,
                                const void *, const nuo_int *, const void *, void *,
                                const nuo_int *, const nuo_gemm_frame *) {
  return 2;
}

void nuo_serv_scratch_free_thunk(void *block) { nuo_serv_scratch_free(block); }

}  // extern "C"

namespace {

// Per-precision constants of the blocking rules.
struct BlockRules {
  bool complex;      // kb rule of the complex precisions
  int64_t mb_small;  // mb when the blocking cache is known and at most 4 MiB
  int64_t mb_large;
  // A multiple of nr in the four rule sets, so rounding the capped value up does not push nb past
  // the cap.
  int64_t nb_cap;
  int64_t elem;  // bytes per element
};

// At kb = 256 the small mb makes a packed A block of 768 KiB for both real precisions (768*256*4
// and 384*256*8) and of 640 KiB for both complex ones.
constexpr BlockRules kRulesS{false, 768, 1280, 5000, 4};
constexpr BlockRules kRulesD{false, 384, 640, 5000, 8};
constexpr BlockRules kRulesC{true, 320, 512, 5000, 8};
constexpr BlockRules kRulesZ{true, 160, 256, 2000, 16};

// Depends on n and k but not on m, whose parameter is unnamed. Sizes that are already nonzero are
// left alone, so calling it twice changes nothing.
void blocking(const BlockRules &r, const nuo_int *, const nuo_int *n, const nuo_int *k,
              nuo_gemm_frame *f) {
  if (f->kb == 0) {
    const int64_t kv = *k;
    if (kv < 256) {
      // Short depths go in one block: k = 130 gives 132 with a depth unit of 4. The floor of 128
      // means k = 5 still gets kb = 128.
      const int64_t v = round_up(kv, f->ku);
      f->kb = v > 128 ? v : 128;
    } else if (r.complex) {
      // Reached only for k of 256 or more: 256 to 1024 gives 128, anything deeper 256.
      f->kb = kv <= 1024 ? 128 : 256;
    } else if (kv >= 257 && kv <= 511) {
      // Halving avoids a full block followed by a thin one: k = 300 gives 152, cutting the depth
      // into 152 and 148 rather than 256 and 44.
      f->kb = round_up(kv / 2, f->ku);
    } else {
      f->kb = 256;
    }
  }
  if (f->mb == 0) {
    // Starts as zeros, so if the service fills nothing in, info[0] stays zero and the large mb is
    // taken.
    int64_t info[5] = {0, 0, 0, 0, 0};
    nuo_serv_cache_info(info);
    f->mb = (info[0] != 0 && info[3] <= 4194304) ? r.mb_small : r.mb_large;
  }
  if (f->nb == 0) {
    // At least one register block wide and at most the cap. For double, n = 1001 gives 1008 and n
    // = 9000 gives 5000.
    int64_t v = *n > f->nr ? *n : f->nr;
    if (v > r.nb_cap) v = r.nb_cap;
    f->nb = round_up(v, f->nr);
  }
}

// Relies on the kind codes being consecutive in the enum.
bool kind_valid(int32_t kind) { return kind >= NUO_GEMM_BUFS_ABW && kind <= NUO_GEMM_BUFS_W; }
bool kind_has_a(int32_t kind) {
  return kind == NUO_GEMM_BUFS_ABW || kind == NUO_GEMM_BUFS_A || kind == NUO_GEMM_BUFS_AB ||
         kind == NUO_GEMM_BUFS_AW;
}
bool kind_has_b(int32_t kind) {
  return kind == NUO_GEMM_BUFS_ABW || kind == NUO_GEMM_BUFS_B || kind == NUO_GEMM_BUFS_AB ||
         kind == NUO_GEMM_BUFS_BW;
}
bool kind_has_w(int32_t kind) {
  return kind == NUO_GEMM_BUFS_ABW || kind == NUO_GEMM_BUFS_BW || kind == NUO_GEMM_BUFS_AW ||
         kind == NUO_GEMM_BUFS_W;
}

// e is the element size in bytes. A bad type or kind returns 1 before any frame field is written.
int32_t buf_size(int64_t e, int32_t kind, int32_t type, const nuo_int *m, const nuo_int *n,
                 const nuo_int *k, nuo_gemm_frame *f) {
  int64_t mp, np, kp;
  if (type == NUO_GEMM_SIZE_CLIPPED) {
    mp = *m < f->mb ? *m : f->mb;
    np = *n < f->nb ? *n : f->nb;
    kp = *k < f->kb ? *k : f->kb;
  } else if (type == NUO_GEMM_SIZE_BLOCKS) {
    mp = f->mb;
    np = f->nb;
    kp = f->kb;
  } else {
    return 1;
  }
  // Rounding follows clipping, because a partial panel takes the room of a full one: 5 rows of
  // double are stored as 6.
  mp = round_up(mp, f->mr);
  np = round_up(np, f->nr);
  kp = round_up(kp, f->ku);
  if (!kind_valid(kind)) return 1;
  if (kind_has_a(kind)) {
    // For double with mb = 384 and kb = 256 this is 8*384*256 + 512 = 786944 bytes.
    f->buf_a.bytes = e * mp * kp + 512;
    // Uses the rounded depth, so the distance between panels agrees with the area just sized.
    f->buf_a.panel = f->mr * kp;
    f->buf_a.log2_align = 12;
  }
  if (kind_has_b(kind)) {
    f->buf_b.bytes = e * np * kp + 512;
    f->buf_b.panel = kp * f->nr;
    f->buf_b.log2_align = 12;
  }
  if (kind_has_w(kind)) {
    // For double at a depth of 256 this is 8*256*8*2 + 512 = 33280 bytes, enough for two B panels.
    f->buf_w.bytes = e * kp * f->nr * f->work_panels + 512;
    f->buf_w.log2_align = 7;
  }
  return 0;
}

// Takes one block for the areas of the kind. The caller gets it through *block and releases it as
// a whole; the area pointers are only positions inside it. *block is null on a bad kind as well.
int32_t buf_alloc(int32_t kind, void **block, nuo_gemm_frame *f) {
  *block = nullptr;
  if (!kind_valid(kind)) return 1;
  const bool ha = kind_has_a(kind), hb = kind_has_b(kind), hw = kind_has_w(kind);
  int64_t total = 0;
  // Aligning an area skips at most one alignment less a byte, so twice the alignment per area
  // leaves room to spare wherever the block starts.
  if (ha) total += f->buf_a.bytes + 2 * (int64_t(1) << f->buf_a.log2_align);
  if (hw) total += f->buf_w.bytes + 2 * (int64_t(1) << f->buf_w.log2_align);
  if (hb) total += f->buf_b.bytes + 2 * (int64_t(1) << f->buf_b.log2_align);
  void *blk = nuo_serv_scratch_malloc(total, 128);
  *block = blk;
  // The refusal is reported by the null block alone; the area pointers keep their former values
  // and must not be used.
  if (blk == nullptr) return 0;
  // Areas in the order packed A, work buffer, packed B, each aligned.
  uintptr_t cur = reinterpret_cast<uintptr_t>(blk);
  // Rounds the running address up, hands it out and moves past the area, so successive areas
  // cannot overlap.
  auto place = [&cur](int64_t bytes, int64_t log2_align) {
    const uintptr_t al = uintptr_t(1) << log2_align;
    // Works because the alignment is a power of two: at 4096, address 4097 becomes 8192 and 8192
    // stays put.
    cur = (cur + al - 1) & ~(al - 1);
    void *p = reinterpret_cast<void *>(cur);
    cur += uintptr_t(bytes);
    return p;
  };
  // The order of these three fixes the layout. The sum above includes slack for each area, so the
  // total would fit in another order too.
  if (ha) f->buf_a.ptr = place(f->buf_a.bytes, f->buf_a.log2_align);
  if (hw) f->buf_w.ptr = place(f->buf_w.bytes, f->buf_w.log2_align);
  if (hb) f->buf_b.ptr = place(f->buf_b.bytes, f->buf_b.log2_align);
  return 0;
}

// Copies the table entry but leaves block sizes, scheme and areas alone, so sizes chosen earlier
// survive a change of variant.
void init_from(const nuo_gemm_variant &v, int32_t index, nuo_gemm_frame *f) {
  f->variant = index;
  f->mr = v.mr;
  f->nr = v.nr;
  f->ku = v.ku;
  f->work_panels = v.work_panels;
  f->min_m = v.min_m;
  f->min_n = v.min_n;
  f->min_k = v.min_k;
  uint32_t forced_flags;
  // The hook replaces the flags as a whole rather than adding bits.
  f->flags = nuo_test_forced_gemm_flags(&forced_flags) ? forced_flags : v.flags;
  f->set_blocking = v.set_blocking;
  f->size_bufs = v.size_bufs;
  f->alloc_bufs = v.alloc_bufs;
  f->pack_a_n = v.pack_a_n;
  f->pack_a_t = v.pack_a_t;
  f->pack_a_c = v.pack_a_c;
  f->pack_b_n = v.pack_b_n;
  f->pack_b_t = v.pack_b_t;
  f->pack_b_c = v.pack_b_c;
  f->compute = v.compute;
  f->pack3_a = v.pack3_a;
  f->pack3_b = v.pack3_b;
  f->pack_fmt_a = v.pack_fmt_a;
  f->pack_fmt_b = v.pack_fmt_b;
}

// Element-wise C := beta*C over an m x n block; beta zero stores zeros
// without reading C. Columns go four at a time, then one at a time.
template <class E>
void scale_cols(int64_t m, int64_t n, const E beta, E *c, int64_t ldc) {
  // Stores instead of multiplying because zero times a NaN or an infinity is NaN; old contents of
  // C must not show through when beta is zero.
  if (is_zero(beta)) {
    for (int64_t j = 0; j < n; ++j) {
      E *col = c + j * ldc;
      for (int64_t i = 0; i < m; ++i) col[i] = zero<E>();
    }
    return;
  }
  int64_t j = 0;
  // With n = 7 this loop takes columns 0 to 3 and the one below takes 4 to 6.
  for (; j + 4 <= n; j += 4) {
    E *c0 = c + j * ldc, *c1 = c0 + ldc, *c2 = c1 + ldc, *c3 = c2 + ldc;
    for (int64_t i = 0; i < m; ++i) {
      c0[i] = mul(beta, c0[i]);
      c1[i] = mul(beta, c1[i]);
      c2[i] = mul(beta, c2[i]);
      c3[i] = mul(beta, c3[i]);
    }
  }
  for (; j < n; ++j) {
    E *col = c + j * ldc;
    for (int64_t i = 0; i < m; ++i) col[i] = mul(beta, col[i]);
  }
}

// A large block is scaled by the threads the service grants, each taking a
// run of whole columns: every element still gets the one product (or the
// one zero) it gets on one thread. The pass is bound by memory, and on one
// thread it would hold up the threaded multiply that follows it.
constexpr int64_t kScaleMinElemsPerThread = int64_t(1) << 17;

// Read-only for the team: the members share the record but write separate columns of C, so no
// locking is needed.
template <class E>
struct ScaleTeam {
  int64_t m, n, ldc;
  E beta;
  E *c;
  static void body(int32_t index, int32_t count, void *ctx) {
    const auto *t = static_cast<const ScaleTeam *>(ctx);
    // Neighbours compute the same boundary, so the runs meet without gap or overlap: 10 columns
    // over 4 threads start at 0, 2, 5 and 7.
    const int64_t j0 = t->n * index / count, j1 = t->n * (index + 1) / count;
    scale_cols(t->m, j1 - j0, t->beta, t->c + j0 * t->ldc, t->ldc);
  }
};

// Returns at once for an empty C. The choice between team and single thread changes only who does
// the work, since both end in scale_cols.
template <class E>
void scale_c(const nuo_int *pm, const nuo_int *pn, const E *pbeta, E *c, const nuo_int *pldc) {
  const int64_t m = *pm, n = *pn, ldc = *pldc;
  if (m <= 0 || n <= 0) return;
  // Threads the block is worth: 1000 x 1000 elements over 131072 gives 7, and below 2 the call
  // stays on one thread.
  const int64_t most = (m * n) / kScaleMinElemsPerThread;
  if (most >= 2 && n >= 2 && nuo_serv_parallel_width() >= 2) {
    ScaleTeam<E> team{m, n, ldc, *pbeta, c};
    // Columns are not split, so n bounds the team when it is the smaller: a 1000000 x 3 block is
    // worth 22 threads but asks for 3.
    nuo_serv_parallel_run_upto(int32_t(most < n ? (most < 1024 ? most : 1024) : n),
                               ScaleTeam<E>::body, &team);
    return;
  }
  scale_cols(m, n, *pbeta, c, ldc);
}

}  // namespace

extern "C" {

// ---- Per-precision members -------------------------------------------------------
#define NUO_GEMM_FRAME_DEFS(p, T, E, rules)                                                  \
  void nuo_blas_##p##gemm_blocking(const nuo_int *m, const nuo_int *n, const nuo_int *k,    \
                                   nuo_gemm_frame *f) {                                     \
    blocking(rules, m, n, k, f);                                                            \
  }                                                                                         \
  int32_t nuo_blas_##p##gemm_buf_size(int32_t kind, int32_t type, const nuo_int *m,         \
                                      const nuo_int *n, const nuo_int *k,                   \
                                      nuo_gemm_frame *f) {                                  \
    return buf_size(rules.elem, kind, type, m, n, k, f);                                    \
  }                                                                                         \
  int32_t nuo_blas_##p##gemm_buf_alloc(int32_t kind, void **block, nuo_gemm_frame *f) {     \
    return buf_alloc(kind, block, f);                                                       \
  }                                                                                         \
  void nuo_blas_##p##gemm_scale_c(const nuo_int *m, const nuo_int *n, const T *beta, T *c,  \
                                  const nuo_int *ldc) {                                     \
    scale_c<E>(m, n, reinterpret_cast<const E *>(beta), reinterpret_cast<E *>(c), ldc);     \
  }

// The third argument is the arithmetic type. For complex it is Cx, laid over the public type by a
// pointer cast, so the two must keep the same layout.
NUO_GEMM_FRAME_DEFS(s, float, float, kRulesS)
NUO_GEMM_FRAME_DEFS(d, double, double, kRulesD)
NUO_GEMM_FRAME_DEFS(c, nuo_complex8, Cx<float>, kRulesC)
NUO_GEMM_FRAME_DEFS(z, nuo_complex16, Cx<double>, kRulesZ)
#undef NUO_GEMM_FRAME_DEFS

// ---- Default tables ----------------------------------------------------------------
// Register blocks match the panels the packers write: d 2x8, s 4x8, c 2x4,
// z 1x4, depth unit 4. The work buffer holds the B panels the kernels stage
// (the plain-B staging of the real precisions). Flag 0x4 (packed-triangular
// multiply) and 0x40 (real-by-complex multiply with the format-code packers)
// mark the real entries as serving those record paths; 0x100 marks the split
// packers (code 256) of the three-real-multiplication complex multiply in
// pack3_a / pack3_b.
const nuo_gemm_variant nuo_blas_dgemm_variants[2] = {
    {2, 8, 4, 2, 2, 8, 4, 0x144, nuo_blas_dgemm_blocking, nuo_blas_dgemm_buf_size,
     nuo_blas_dgemm_buf_alloc, nuo_blas_dgemm_copy_an, nuo_blas_dgemm_copy_at,
     nuo_blas_dgemm_copy_at, nuo_blas_dgemm_copy_bn, nuo_blas_dgemm_copy_bt,
     nuo_blas_dgemm_copy_bt, nuo_blas_dgemm_kernel_drv, nuo_blas_dgemm_pack3_a, nuo_blas_dgemm_pack3_b,
     nuo_blas_dgemm_rc_pack_a, nuo_blas_dgemm_rc_pack_b},
    {2, 8, 4, 2, 2, 8, 4, 0x144, nuo_blas_dgemm_blocking, nuo_blas_dgemm_buf_size,
     nuo_blas_dgemm_buf_alloc, nuo_blas_dgemm_copy_an, nuo_blas_dgemm_copy_at,
     nuo_blas_dgemm_copy_at, nuo_blas_dgemm_copy_bn, nuo_blas_dgemm_copy_bt,
     nuo_blas_dgemm_copy_bt, nuo_blas_dgemm_kernel_drv2, nuo_blas_dgemm_pack3_a, nuo_blas_dgemm_pack3_b,
     nuo_blas_dgemm_rc_pack_a, nuo_blas_dgemm_rc_pack_b},
};
// The conjugate-transpose slots repeat the transpose packers, as conjugation changes nothing for
// real elements.
const nuo_gemm_variant nuo_blas_sgemm_variants[1] = {
    {4, 8, 4, 2, 4, 8, 4, 0x144, nuo_blas_sgemm_blocking, nuo_blas_sgemm_buf_size,
     nuo_blas_sgemm_buf_alloc, nuo_blas_sgemm_pack_a_n, nuo_blas_sgemm_pack_a_t,
     nuo_blas_sgemm_pack_a_t, nuo_blas_sgemm_pack_b_n, nuo_blas_sgemm_pack_b_t,
     nuo_blas_sgemm_pack_b_t, nuo_blas_sgemm_kernel_drv, nuo_blas_sgemm_pack3_a, nuo_blas_sgemm_pack3_b,
     nuo_blas_sgemm_rc_pack_a, nuo_blas_sgemm_rc_pack_b},
};
// Flags are zero and the last four packers null, which belong together: setting one of those path
// bits here would lead to a null slot.
const nuo_gemm_variant nuo_blas_cgemm_variants[1] = {
    {2, 4, 4, 1, 2, 4, 4, 0, nuo_blas_cgemm_blocking, nuo_blas_cgemm_buf_size,
     nuo_blas_cgemm_buf_alloc, nuo_blas_cgemm_pack_a_n, nuo_blas_cgemm_pack_a_t,
     nuo_blas_cgemm_pack_a_c, nuo_blas_cgemm_pack_b_n, nuo_blas_cgemm_pack_b_t,
     nuo_blas_cgemm_pack_b_c, nuo_blas_cgemm_kernel_drv, nullptr, nullptr, nullptr, nullptr},
};
// With mr = 1 no row count is below the register block, so only n under 4 or k under 4 sends a
// double complex call to the small multiply.
const nuo_gemm_variant nuo_blas_zgemm_variants[1] = {
    {1, 4, 4, 1, 1, 4, 4, 0, nuo_blas_zgemm_blocking, nuo_blas_zgemm_buf_size,
     nuo_blas_zgemm_buf_alloc, nuo_blas_zgemm_copy_an, nuo_blas_zgemm_copy_at,
     nuo_blas_zgemm_copy_ac, nuo_blas_zgemm_copy_bn, nuo_blas_zgemm_copy_bt,
     nuo_blas_zgemm_copy_bc, nuo_blas_zgemm_kernel_drv, nullptr, nullptr, nullptr, nullptr},
};

// The double defaults' index map: variant code 66 selects the second entry.
static const int32_t kDgemmIndexMap[2] = {0, 1};

void nuo_blas_dgemm_frame_init(nuo_gemm_frame *f) {
  // The mapped index is also stored as the frame's variant, so it must be a valid position in the
  // table.
  const int32_t idx = kDgemmIndexMap[nuo_serv_variant_code() == 66 ? 1 : 0];
  init_from(nuo_blas_dgemm_variants[idx], idx, f);
}
void nuo_blas_sgemm_frame_init(nuo_gemm_frame *f) { init_from(nuo_blas_sgemm_variants[0], 0, f); }
void nuo_blas_cgemm_frame_init(nuo_gemm_frame *f) { init_from(nuo_blas_cgemm_variants[0], 0, f); }
void nuo_blas_zgemm_frame_init(nuo_gemm_frame *f) { init_from(nuo_blas_zgemm_variants[0], 0, f); }

// An index outside 0 and 1 returns 1 and leaves the frame as it was.
int32_t nuo_blas_dgemm_select_variant(int32_t index, nuo_gemm_frame *f) {
  if (index < 0 || index > 1) return 1;
  init_from(nuo_blas_dgemm_variants[index], index, f);
  return 0;
}
// For the precisions with a single entry, only index 0 is accepted.
#define NUO_GEMM_SELECT_ONE(p)                                                 \
  int32_t nuo_blas_##p##gemm_select_variant(int32_t index, nuo_gemm_frame *f) { \
    if (index != 0) return 1;                                                 \
    init_from(nuo_blas_##p##gemm_variants[0], 0, f);                          \
    return 0;                                                                 \
  }
NUO_GEMM_SELECT_ONE(s)
NUO_GEMM_SELECT_ONE(c)
NUO_GEMM_SELECT_ONE(z)
#undef NUO_GEMM_SELECT_ONE

void nuo_blas_cgemm_variant_count(int32_t *count) { *count = 1; }
// Has to agree with the table's length and with the range test in select_variant.
void nuo_blas_dgemm_variant_count(int32_t *count) { *count = 2; }

}  // extern "C"
