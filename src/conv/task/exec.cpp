// Execution dispatcher: commits the task when needed, supplies the default
// strides, start and decimation, picks one of fifty routines by dimension
// count, mode, domain, precisions and kind, and stores the routine's result
// as the task's status. It validates nothing but the task pointer, the
// dimension count (before it builds any default array) and the precision
// pair of the one-dimensional routes.
#include <cstdint>

#include "common/export.h"
#include "conv/direct/direct.h"
#include "conv/task/task.h"

namespace {

// Adapts a typed multi-dimensional routine to the untyped nuo_cc_nd_fn signature. F is a template
// argument, so each routine gets an ordinary function of its own whose address fits the table,
// with no cast between function pointer types.
template <class E, int32_t (*F)(int32_t, const E *, const int32_t *, const int32_t *, const E *, const int32_t *,
                                const int32_t *, E *, const int32_t *, const int32_t *, const int32_t *,
                                const int32_t *)>
int32_t nd(int32_t dims, const void *x, const int32_t *xs, const int32_t *xst, const void *y, const int32_t *ys,
           const int32_t *yst, void *z, const int32_t *zs, const int32_t *zst, const int32_t *start,
           const int32_t *dec) {
  return F(dims, static_cast<const E *>(x), xs, xst, static_cast<const E *>(y), ys, yst, static_cast<E *>(z), zs,
           zst, start, dec);
}

// The one-dimensional counterpart of nd: strides, lengths and start arrive as plain values, not
// arrays.
template <class E, int32_t (*F)(const E *, int32_t, const E *, int32_t, E *, int32_t, int32_t, int32_t, int32_t,
                                int32_t, int32_t)>
int32_t od(const void *x, int32_t incx, const void *y, int32_t incy, void *z, int32_t incz, int32_t nx, int32_t ny,
           int32_t start, int32_t nz, int32_t dec) {
  return F(static_cast<const E *>(x), incx, static_cast<const E *>(y), incy, static_cast<E *>(z), incz, nx, ny,
           start, nz, dec);
}

// Float-only adapter for the pair that takes no decimation argument. The signature differs from
// od, hence a table slot with its own function type.
template <int32_t (*F)(const float *, int32_t, const float *, int32_t, float *, int32_t, int32_t, int32_t, int32_t,
                       int32_t)>
int32_t od_nodec(const void *x, int32_t incx, const void *y, int32_t incy, void *z, int32_t incz, int32_t nx,
                 int32_t ny, int32_t start, int32_t nz) {
  return F(static_cast<const float *>(x), incx, static_cast<const float *>(y), incy, static_cast<float *>(z), incz,
           nx, ny, start, nz);
}

using c8 = nuo_complex8;
using c16 = nuo_complex16;

// Correlation comes first and convolution second; dispatch relies on this order when it indexes
// with conv as 0 or 1.
#define NUO_CC_ND_PAIR(pre, sfx, E) \
  { nd<E, nuo_cc_##pre##_corr_##sfx>, nd<E, nuo_cc_##pre##_conv_##sfx> }
#define NUO_CC_1D_PAIR(mid, sfx, E) \
  { od<E, nuo_cc_corr_1d_##mid##sfx>, od<E, nuo_cc_conv_1d_##mid##sfx> }

// Rows are positional: each row must list its groups in the order of the NUO_CC_GROUP_ values (d,
// sd, s, z, cz, c). Swapping two pairs of the same element type would still compile but route data
// to the wrong routine.
const nuo_cc_routines kDefault = {
    {NUO_CC_ND_PAIR(fft, d, double), NUO_CC_ND_PAIR(fft, sd, float), NUO_CC_ND_PAIR(fft, s, float),
     NUO_CC_ND_PAIR(fft, z, c16), NUO_CC_ND_PAIR(fft, cz, c8), NUO_CC_ND_PAIR(fft, c, c8)},
    {NUO_CC_ND_PAIR(direct, d, double), NUO_CC_ND_PAIR(direct, sd, float), NUO_CC_ND_PAIR(direct, s, float),
     NUO_CC_ND_PAIR(direct, z, c16), NUO_CC_ND_PAIR(direct, cz, c8), NUO_CC_ND_PAIR(direct, c, c8)},
    {NUO_CC_1D_PAIR(full_, d, double), NUO_CC_1D_PAIR(full_, sd, float), NUO_CC_1D_PAIR(full_, s, float),
     NUO_CC_1D_PAIR(full_, z, c16), NUO_CC_1D_PAIR(full_, cz, c8), NUO_CC_1D_PAIR(full_, c, c8)},
    {NUO_CC_1D_PAIR(, d, double), NUO_CC_1D_PAIR(, sd, float), NUO_CC_1D_PAIR(, s, float),
     NUO_CC_1D_PAIR(, z, c16), NUO_CC_1D_PAIR(, cz, c8), NUO_CC_1D_PAIR(, c, c8)},
    {od_nodec<nuo_cc_corr_1d_s_nodec>, od_nodec<nuo_cc_conv_1d_s_nodec>},
};

// Working copy that dispatch reads on each call, so a replaced entry takes effect at the next
// execution. kDefault stays constant to restore from.
nuo_cc_routines g_table = kDefault;

// Seven entries cover the largest dimension count dispatch admits.
constexpr int32_t kZeroStart[7] = {0, 0, 0, 0, 0, 0, 0};
constexpr int32_t kUnitDecimation[7] = {1, 1, 1, 1, 1, 1, 1};

// Dense strides of a shape, formed in 64 bits; false when one does not fit
// 32 bits (a wrapped stride would send the routine to wrong addresses).
bool default_strides(int32_t dims, const int32_t *shape, int32_t *out) {
  // A shape of {4, 3, 2} gives the strides 1, 4, 12: the first dimension is contiguous.
  int64_t s = 1;
  for (int32_t i = 0; i < dims; ++i) {
    out[i] = int32_t(s);
    // The last extent is left out of the product because no stride depends on it, so a large last
    // dimension alone does not cause a failure.
    if (i + 1 < dims) {
      s *= shape[i];  // both factors fit 32 bits: the product fits 64
      // For {65536, 65536, 2} the third stride would be 4294967296, so the function returns false
      // with only the first two entries written.
      if (s > INT32_MAX || s < INT32_MIN) return false;
    }
  }
  return true;
}

int32_t dispatch(nuo_cc_task *t, const void *x, const int32_t *xstride, const void *y, const int32_t *ystride,
                 void *z, const int32_t *zstride) {
  // nuo_cc_exec calls this only with a zero status, so the commit just sets the flag and its
  // result needs no check.
  if (t->committed == 0) nuo_cc_commit(t);
  const int32_t dims = t->dims;
  if (dims < 1 || dims > 7) return NUO_CC_BAD_DIMS;
  // Declared at function level because the stride and start pointers may refer to them until the
  // routine returns.
  int32_t xdef[7], ydef[7], zdef[7], sdef[7];
  if (!xstride) {
    if (!default_strides(dims, t->xshape, xdef)) return NUO_CC_BAD_NX;
    xstride = xdef;
  }
  if (!ystride) {
    if (!default_strides(dims, t->yshape, ydef)) return NUO_CC_BAD_NY;
    ystride = ydef;
  }
  if (!zstride) {
    if (!default_strides(dims, t->zshape, zdef)) return NUO_CC_BAD_NZ;
    zstride = zdef;
  }
  const int32_t *dec = t->decimation ? t->decimation : kUnitDecimation;
  const int32_t *start = t->start;
  if (!start) {
    if (t->kind == NUO_CC_KIND_CORRELATION) {
      // An x extent of 4 gives a start of -3 in that dimension.
      for (int32_t i = 0; i < dims; ++i) sdef[i] = 1 - t->xshape[i];
      start = sdef;
    } else {
      start = kZeroStart;
    }
  }
  const bool direct = t->mode == NUO_CC_MODE_DIRECT;
  const bool complex = t->domain == NUO_CC_DOMAIN_COMPLEX;
  const bool single = t->precision == NUO_CC_PRECISION_SINGLE;
  const bool single_compute = t->internal_precision == NUO_CC_PRECISION_SINGLE;
  const int conv = t->kind == NUO_CC_KIND_CONVOLUTION ? 1 : 0;
  const nuo_cc_routines &r = g_table;
  if (dims != 1) {
    // Double data selects z or d whatever the compute precision; single data splits on it. Real
    // single data computed in double, for example, goes to sd.
    const int32_t g = complex ? (!single ? NUO_CC_GROUP_Z : single_compute ? NUO_CC_GROUP_C : NUO_CC_GROUP_CZ)
                              : (!single ? NUO_CC_GROUP_D : single_compute ? NUO_CC_GROUP_S : NUO_CC_GROUP_SD);
    const nuo_cc_nd_fn f = direct ? r.direct[g][conv] : r.fft[g][conv];
    return f(dims, x, t->xshape, xstride, y, t->yshape, ystride, z, t->zshape, zstride, start, dec);
  }
  // Only one-dimensional tasks get here. Without this return the pair would run the double
  // routines, as it does in several dimensions.
  if (!single && single_compute) return NUO_CC_STATUS_DOUBLE_DATA_SINGLE_COMPUTE;
  const int32_t g = complex ? (!single ? NUO_CC_GROUP_Z : single_compute ? NUO_CC_GROUP_C : NUO_CC_GROUP_CZ)
                            : (!single ? NUO_CC_GROUP_D : single_compute ? NUO_CC_GROUP_S : NUO_CC_GROUP_SD);
  const int32_t d = t->decimation ? t->decimation[0] : 1;
  // Tests whether a decimation was set, not its value: a stored decimation of 1 still takes the
  // general routine below.
  if (direct && g == NUO_CC_GROUP_S && !t->decimation)
    return r.direct1d_s_nodec[conv](x, xstride[0], y, ystride[0], z, zstride[0], t->xshape[0], t->yshape[0],
                                    start[0], t->zshape[0]);
  const nuo_cc_1d_fn f = direct ? r.direct1d[g][conv] : r.full1d[g][conv];
  return f(x, xstride[0], y, ystride[0], z, zstride[0], t->xshape[0], t->yshape[0], start[0], t->zshape[0], d);
}

}  // namespace

nuo_cc_routines *nuo_cc_routine_table() { return &g_table; }
const nuo_cc_routines &nuo_cc_routines_default() { return kDefault; }

NUO_API int32_t nuo_cc_exec(nuo_cc_task *task, const void *x, const int32_t *xstride, const void *y,
                            const int32_t *ystride, void *z, const int32_t *zstride) {
  if (!task) return NUO_CC_STATUS_NULL_POINTER;
  // A task that already failed is not run again: its code is written back and returned until the
  // status is reset to zero.
  int32_t result = nuo_cc_get_status(task);
  if (result == 0) result = dispatch(task, x, xstride, y, ystride, z, zstride);
  nuo_cc_set_status(task, result);
  return result;
}

NUO_API int32_t nuo_cc_exec_stored_x(nuo_cc_task *task, const void *y, const int32_t *ystride, void *z,
                                     const int32_t *zstride) {
  // Checked here as well because the stored x fields are read before nuo_cc_exec can test the
  // pointer.
  if (!task) return NUO_CC_STATUS_NULL_POINTER;
  return nuo_cc_exec(task, task->x, task->xstride, y, ystride, z, zstride);
}
