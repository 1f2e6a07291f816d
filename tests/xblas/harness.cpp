// The routine table, the model dispatch and the data fill of the harness.
#include "harness.h"

namespace xbt {

namespace {

template <class R, bool Cplx>
struct Bind {
  static R *p(std::vector<R> &v) { return v.data(); }
};

// Builds one table entry. x is the type letter, pasted into the function names and the reported
// name, and R is the real type of the data. The three functions follow the order call, call_f77,
// call_f77_: by value, then through pointers without and with the trailing underscore. Each
// converts d to R, calls on the converted buffers and ends with v.back(d), without which the
// result would stay in v.y and the tests would compare the old d.y. alpha and beta are narrowed to
// R as well, so 1 + 2^-52 becomes 1 for float.
#define XBT_GEMV(x, R, Cplx)                                                                                       \
  Routine{"BLAS_" #x "gemv_x", kGemv, false, sizeof(R) == 4, Cplx,                                               \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            BLAS_##x##gemv_x(c.order, c.opt, c.m, c.n, sarg<Cplx>(al), v.p(v.a), c.lda, v.p(v.xh), c.incx,     \
                             sarg<Cplx>(be), v.y.data(), c.incy, c.prec);                                          \
            v.back(d);                                                                                             \
          },                                                                                                       \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            nuo_xblas_f77_##x##gemv_x(&c.opt, &c.m, &c.n, sptr<Cplx>(al), v.p(v.a), &c.lda, v.p(v.xh),         \
                                      &c.incx, sptr<Cplx>(be), v.y.data(), &c.incy, &c.prec);                      \
            v.back(d);                                                                                             \
          },                                                                                                       \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            nuo_xblas_f77_##x##gemv_x_(&c.opt, &c.m, &c.n, sptr<Cplx>(al), v.p(v.a), &c.lda, v.p(v.xh),        \
                                       &c.incx, sptr<Cplx>(be), v.y.data(), &c.incy, &c.prec);                     \
            v.back(d);                                                                                             \
          }}

// Same scheme with the tail of x passed right after its head. Both parts share c.incx, so they
// must have the same spacing, as fill gives them. The third initializer is true here; it sits next
// to two other bools, so a swap would compile and send the routine to the wrong cases and the
// wrong model form.
#define XBT_GEMV2(x, R, Cplx)                                                                                      \
  Routine{"BLAS_" #x "gemv2_x", kGemv, true, sizeof(R) == 4, Cplx,                                               \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            BLAS_##x##gemv2_x(c.order, c.opt, c.m, c.n, sarg<Cplx>(al), v.p(v.a), c.lda, v.p(v.xh),            \
                              v.p(v.xt), c.incx, sarg<Cplx>(be), v.y.data(), c.incy, c.prec);                    \
            v.back(d);                                                                                             \
          },                                                                                                       \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            nuo_xblas_f77_##x##gemv2_x(&c.opt, &c.m, &c.n, sptr<Cplx>(al), v.p(v.a), &c.lda, v.p(v.xh),        \
                                       v.p(v.xt), &c.incx, sptr<Cplx>(be), v.y.data(), &c.incy, &c.prec);        \
            v.back(d);                                                                                             \
          },                                                                                                       \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            nuo_xblas_f77_##x##gemv2_x_(&c.opt, &c.m, &c.n, sptr<Cplx>(al), v.p(v.a), &c.lda, v.p(v.xh),       \
                                        v.p(v.xt), &c.incx, sptr<Cplx>(be), v.y.data(), &c.incy, &c.prec);       \
            v.back(d);                                                                                             \
          }}

// The band form takes kl and ku between n and alpha, which puts lda ninth, incx eleventh and incy
// fourteenth in the by-value list, the positions the argument checks expect. The pointer forms
// drop only the order, so a caller must have laid out the data column-major before using them.
#define XBT_GBMV(x, R, Cplx)                                                                                       \
  Routine{"BLAS_" #x "gbmv_x", kGbmv, false, sizeof(R) == 4, Cplx,                                               \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            BLAS_##x##gbmv_x(c.order, c.opt, c.m, c.n, c.kl, c.ku, sarg<Cplx>(al), v.p(v.a), c.lda, v.p(v.xh), \
                             c.incx, sarg<Cplx>(be), v.y.data(), c.incy, c.prec);                                  \
            v.back(d);                                                                                             \
          },                                                                                                       \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            nuo_xblas_f77_##x##gbmv_x(&c.opt, &c.m, &c.n, &c.kl, &c.ku, sptr<Cplx>(al), v.p(v.a), &c.lda,        \
                                      v.p(v.xh), &c.incx, sptr<Cplx>(be), v.y.data(), &c.incy, &c.prec);         \
            v.back(d);                                                                                             \
          },                                                                                                       \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            nuo_xblas_f77_##x##gbmv_x_(&c.opt, &c.m, &c.n, &c.kl, &c.ku, sptr<Cplx>(al), v.p(v.a), &c.lda,       \
                                       v.p(v.xh), &c.incx, sptr<Cplx>(be), v.y.data(), &c.incy, &c.prec);        \
            v.back(d);                                                                                             \
          }}

// Band and head-and-tail together: the two bandwidths and the tail move incx to place 12 and incy
// to place 15. The pointer forms take the addresses of the fields of c itself, so the integer
// arguments need no local copies, while alpha and beta go through the local arrays al and be
// because they change type.
#define XBT_GBMV2(x, R, Cplx)                                                                                      \
  Routine{"BLAS_" #x "gbmv2_x", kGbmv, true, sizeof(R) == 4, Cplx,                                               \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            BLAS_##x##gbmv2_x(c.order, c.opt, c.m, c.n, c.kl, c.ku, sarg<Cplx>(al), v.p(v.a), c.lda,             \
                              v.p(v.xh), v.p(v.xt), c.incx, sarg<Cplx>(be), v.y.data(), c.incy, c.prec);       \
            v.back(d);                                                                                             \
          },                                                                                                       \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            nuo_xblas_f77_##x##gbmv2_x(&c.opt, &c.m, &c.n, &c.kl, &c.ku, sptr<Cplx>(al), v.p(v.a), &c.lda,       \
                                       v.p(v.xh), v.p(v.xt), &c.incx, sptr<Cplx>(be), v.y.data(), &c.incy,     \
                                       &c.prec);                                                                   \
            v.back(d);                                                                                             \
          },                                                                                                       \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            nuo_xblas_f77_##x##gbmv2_x_(&c.opt, &c.m, &c.n, &c.kl, &c.ku, sptr<Cplx>(al), v.p(v.a), &c.lda,      \
                                        v.p(v.xh), v.p(v.xt), &c.incx, sptr<Cplx>(be), v.y.data(), &c.incy,    \
                                        &c.prec);                                                                  \
            v.back(d);                                                                                             \
          }}

// Serves both the symmetric and the Hermitian routines. name is pasted into the function names and
// fam is stored for the model and the case filter; nothing ties the two together, so hemv must be
// given with kHemv or the results are compared with the wrong model. There is one size, c.n; m, kl
// and ku of the Call are not passed. c.opt holds the triangle selector here (121 in the tests),
// where the general and band forms use it for the transposition.
#define XBT_SYMV(x, name, fam, R, Cplx)                                                                            \
  Routine{"BLAS_" #x #name "_x", fam, false, sizeof(R) == 4, Cplx,                                               \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            BLAS_##x##name##_x(c.order, c.opt, c.n, sarg<Cplx>(al), v.p(v.a), c.lda, v.p(v.xh), c.incx,        \
                               sarg<Cplx>(be), v.y.data(), c.incy, c.prec);                                        \
            v.back(d);                                                                                             \
          },                                                                                                       \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            nuo_xblas_f77_##x##name##_x(&c.opt, &c.n, sptr<Cplx>(al), v.p(v.a), &c.lda, v.p(v.xh), &c.incx,    \
                                        sptr<Cplx>(be), v.y.data(), &c.incy, &c.prec);                             \
            v.back(d);                                                                                             \
          },                                                                                                       \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            nuo_xblas_f77_##x##name##_x_(&c.opt, &c.n, sptr<Cplx>(al), v.p(v.a), &c.lda, v.p(v.xh), &c.incx,   \
                                         sptr<Cplx>(be), v.y.data(), &c.incy, &c.prec);                            \
            v.back(d);                                                                                             \
          }}

// The 2 is pasted between name and _x, so d and symv give BLAS_dsymv2_x, and the string is
// assembled the same way from adjacent literals. The two must stay in step, because the string is
// what tests look up and what a report's name is compared with.
#define XBT_SYMV2(x, name, fam, R, Cplx)                                                                           \
  Routine{"BLAS_" #x #name "2_x", fam, true, sizeof(R) == 4, Cplx,                                               \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            BLAS_##x##name##2_x(c.order, c.opt, c.n, sarg<Cplx>(al), v.p(v.a), c.lda, v.p(v.xh), v.p(v.xt),  \
                                c.incx, sarg<Cplx>(be), v.y.data(), c.incy, c.prec);                               \
            v.back(d);                                                                                             \
          },                                                                                                       \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            nuo_xblas_f77_##x##name##2_x(&c.opt, &c.n, sptr<Cplx>(al), v.p(v.a), &c.lda, v.p(v.xh),            \
                                         v.p(v.xt), &c.incx, sptr<Cplx>(be), v.y.data(), &c.incy, &c.prec);      \
            v.back(d);                                                                                             \
          },                                                                                                       \
          [](const Call &c, Arr &d) {                                                                              \
            Conv<R> v(d);                                                                                          \
            R al[2] = {R(c.alpha.re), R(c.alpha.im)}, be[2] = {R(c.beta.re), R(c.beta.im)};                        \
            nuo_xblas_f77_##x##name##2_x_(&c.opt, &c.n, sptr<Cplx>(al), v.p(v.a), &c.lda, v.p(v.xh),           \
                                          v.p(v.xt), &c.incx, sptr<Cplx>(be), v.y.data(), &c.incy, &c.prec);     \
            v.back(d);                                                                                             \
          }}

}  // namespace

// Returns the one shared table, built on the first call. Callers hold references to its elements,
// so it must not be resized or reordered while a test uses it. The reference is not const, so a
// change made by one caller is seen by the next.
std::vector<Routine> &routines() {
  // Six groups cover four data types and the two Hermitian groups only the complex ones, 28
  // entries in all. For real data a Hermitian matrix is simply symmetric, so there is no s or d
  // form of hemv.
  static std::vector<Routine> table = {
      XBT_GEMV(s, float, false),  XBT_GEMV(d, double, false),  XBT_GEMV(c, float, true),  XBT_GEMV(z, double, true),
      XBT_GEMV2(s, float, false), XBT_GEMV2(d, double, false), XBT_GEMV2(c, float, true), XBT_GEMV2(z, double, true),
      XBT_GBMV(s, float, false),  XBT_GBMV(d, double, false),  XBT_GBMV(c, float, true),  XBT_GBMV(z, double, true),
      XBT_GBMV2(s, float, false), XBT_GBMV2(d, double, false), XBT_GBMV2(c, float, true), XBT_GBMV2(z, double, true),
      XBT_SYMV(s, symv, kSymv, float, false),   XBT_SYMV(d, symv, kSymv, double, false),
      XBT_SYMV(c, symv, kSymv, float, true),    XBT_SYMV(z, symv, kSymv, double, true),
      XBT_SYMV2(s, symv, kSymv, float, false),  XBT_SYMV2(d, symv, kSymv, double, false),
      XBT_SYMV2(c, symv, kSymv, float, true),   XBT_SYMV2(z, symv, kSymv, double, true),
      XBT_SYMV(c, hemv, kHemv, float, true),    XBT_SYMV(z, hemv, kHemv, double, true),
      XBT_SYMV2(c, hemv, kHemv, float, true),   XBT_SYMV2(z, hemv, kHemv, double, true),
  };
  return table;
}

// Computes the expected result into d.y in place, reading y as the input for beta, so the caller
// passes a copy of the arrays the routine gets. It makes no argument checks of its own here:
// check_case calls it only for cases that are expected to run.
void model(const Routine &r, const Call &c, Arr &d) {
  // The working precision depends on prec and on the width of the data together, so the same prec
  // need not mean the same arithmetic for an s and a d routine.
  const xbm::Arith ar{xbm::work_of(c.prec, r.single_data), r.single_data, r.cplx};
  // The views hold bare pointers into d, with the flag telling whether an element is one double or
  // a pair, so d's vectors must not be resized while the model runs. The tail is wrapped even for
  // routines without one; r.two tells the model which form is wanted.
  const xbm::View a{d.a.data(), r.cplx}, xh{d.xh.data(), r.cplx}, xt{d.xt.data(), r.cplx};
  const xbm::Out y{d.y.data(), r.cplx};
  switch (r.fam) {
    case kGemv: xbm::gemv(ar, r.two, c, a, xh, xt, y); break;
    case kGbmv: xbm::gbmv(ar, r.two, c, a, xh, xt, y); break;
    // Symmetric and Hermitian share one model function, and its second argument selects the
    // Hermitian rules.
    case kSymv: xbm::symv(ar, false, r.two, c, a, xh, xt, y); break;
    case kHemv: xbm::symv(ar, true, r.two, c, a, xh, xt, y); break;
  }
}

namespace {
// One random value in [-1, 1), occasionally larger. For single data it is rounded to float here,
// so the later conversion to float changes nothing and the model, which reads the doubles, starts
// from exactly the numbers the routine sees.
double draw(std::mt19937_64 &rng, bool single) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  double v = u(rng);
  // About one value in eight is scaled up to a magnitude of at most 2^20 = 1048576, so sums mix
  // large and small terms and rounding differences show. A power of two changes only the exponent,
  // so the scaling itself is exact.
  if (rng() % 8 == 0) v *= 0x1p20;  // some spread in magnitude
  return single ? static_cast<double>(static_cast<float>(v)) : v;
}
}  // namespace

// Fills the arrays for a valid call c. Places in A and x that the routine has no business reading
// hold NaN, so a stray read that enters a sum shows up in y. Values are drawn in a fixed order (A,
// head, tail, y), so equal seeds and equal shapes give equal data. lda must cover a full line and
// the increments must not be zero; check_case repairs its calls first for this reason.
void fill(const Routine &r, const Call &c, Arr &d, std::mt19937_64 &rng) {
  const double nan = std::nan("");
  // Doubles per element: complex values are stored as neighbouring real and imaginary parts, so
  // element indices are multiplied by w.
  const int64_t w = r.cplx ? 2 : 1;
  // Taking the larger of m and n gives enough lines for either order, and the 1 keeps the buffer
  // from being empty when both are 0. A complex 2 by 3 matrix with lda = 3 gets (3 * 3 + 1) * 2 =
  // 20 doubles.
  const int64_t mx = std::max<int64_t>({c.m, c.n, 1});
  d.a.assign(static_cast<size_t>((c.lda * mx + 1) * w), nan);
  // k counts elements, not doubles; for complex data both parts are drawn.
  auto put = [&](int64_t k) {
    for (int64_t p = 0; p < w; ++p) d.a[k * w + p] = draw(rng, r.single_data);
  };
  if (r.fam == kGemv) {
    // A line is a row in row-major order and a column otherwise. Column-major with m = 2, n = 3
    // and lda = 4 gives three lines starting at 0, 4 and 8 with two values each, and the padding
    // at 2, 3, 6, 7 and so on stays NaN.
    int64_t rows = c.order == 101 ? c.m : c.n, len = c.order == 101 ? c.n : c.m;  // lines of lda
    for (int64_t i = 0; i < rows; ++i)
      for (int64_t j = 0; j < len; ++j) put(i * c.lda + j);
  } else if (r.fam == kGbmv) {
    // Only entries inside the band are written, each column (or row) of the matrix taking one line
    // of lda with the diagonal at offset ku (or kl). With kl = ku = 1 and lda = 3, A(2,1) lands at
    // 1 + 2 - 1 + 1 * 3 = 5 column-major and at 1 + 1 - 2 + 2 * 3 = 6 row-major. A(0,0) is at
    // index 1 in both, so the unused corner at index 0 keeps its NaN.
    for (int64_t i = 0; i < c.m; ++i)
      for (int64_t j = std::max<int64_t>(0, i - c.kl); j <= std::min(c.n - 1, i + c.ku); ++j)
        put(c.order == 102 ? c.ku + i - j + j * c.lda : c.kl + j - i + i * c.lda);
  } else {
    // Only pairs with i <= j are written, 6 of the 9 for n = 3, and sym_index places them
    // according to the order and triangle in c. The opposite triangle stays NaN, so a routine that
    // reads it instead of mirroring the stored one is caught.
    for (int64_t i = 0; i < c.n; ++i)
      for (int64_t j = i; j < c.n; ++j) put(xbm::sym_index(c, i, j));
    // Runs after the triangle is filled, because put also draws an imaginary part for the
    // diagonal. The + 1 relies on w being 2, which holds as the table has Hermitian entries for
    // complex data only.
    if (r.fam == kHemv)
      for (int64_t i = 0; i < c.n; ++i) d.a[xbm::sym_index(c, i, i) * w + 1] = nan;  // never read
  }
  int64_t nx, ny;
  dims(r.fam, c, nx, ny);
  // Lays out len elements at distance |inc|, so a negative increment uses the same places as a
  // positive one. For len = 3 and inc = -2 the span is 2 * 2 + 1 = 5, with values at 0, 2 and 4
  // and the gap value at 1 and 3. An empty vector still gets one gap element.
  auto vec = [&](std::vector<double> &v, int64_t len, int64_t inc, double gap) {
    const int64_t span = len > 0 ? (len - 1) * std::abs(inc) + 1 : 1;
    v.assign(static_cast<size_t>(span * w), gap);
    for (int64_t k = 0; k < len; ++k)
      for (int64_t p = 0; p < w; ++p) v[(k * std::abs(inc)) * w + p] = draw(rng, r.single_data);
  };
  vec(d.xh, nx, c.incx, nan);
  // Filled even for routines that take no tail, so the random sequence reaching y is the same for
  // the plain and the head-and-tail form of a family.
  vec(d.xt, nx, c.incx, nan);
  // Scaling by 2^-30 is exact, so single data stays representable in float. Beside a head near 1
  // the tail is below the last place of a float but well within the 53 bits of a double. The gaps
  // are skipped and remain NaN.
  for (double &v : d.xt)
    if (!std::isnan(v)) v = std::ldexp(v, -30);  // a tail well below the head
  // The gaps of y hold an ordinary number: neither the routine nor the model should touch them, so
  // a write between the elements shows as something other than 7 when the arrays are compared.
  vec(d.y, ny, c.incy, 7.0);
}

}  // namespace xbt
