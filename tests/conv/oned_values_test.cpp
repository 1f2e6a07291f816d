// The six direct one-dimensional routines of each kind against a long-double
// direct sum (values) and against the scalar model of their fixed order of
// additions (bits), over lengths that cross every threshold of the kernels,
// starts across the whole valid range, decimations 1, 2, 3 and 7, every sign
// of stride and both routes of the entries. z positions between and around the
// outputs must keep their guard values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "conv/oned_test_util.h"

using namespace conv_test;

namespace {

const int32_t kLengths[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  15, 16,
                            17, 18, 31, 32, 33, 35, 36, 63, 64, 65};
const int32_t kIncXY[] = {-3, -1, 0, 1, 2};
const int32_t kIncZ[] = {-2, -1, 1, 3};
const int32_t kDec[] = {1, 2, 3, 7};

// Data sets: uniform values, and values built so that sums cancel (big values
// of both signs with small ones), which makes every order of additions visible.
enum class Data { uniform, cancel };

template <class E>
E make_value(Lcg &g, Data d, double big) {
  using P = Elem<E>;
  E e{};
  for (int c = 0; c < P::parts; ++c) {
    double v = g.uniform();
    if (d == Data::cancel) {
      const uint32_t r = g.next() % 4;
      v = r == 0 ? big : (r == 1 ? -big : (r == 2 ? 1.0 : 0.5 + v / 4));
    }
    P::set(e, c, v);
  }
  return e;
}

template <Type T>
struct Sweep {
  using E = typename ModelAcc<T>::E;
  using P = Elem<E>;
  static constexpr bool rounds_once = T == Type::sd || T == Type::cz;
  static constexpr long double eps = (T == Type::s || T == Type::c)
                                         ? std::numeric_limits<float>::epsilon()
                                         : std::numeric_limits<double>::epsilon();

  int64_t cases = 0, outputs = 0;

  void one(Kind kind, Data data, Lcg &g, int32_t nx, int32_t ny, int32_t start, int32_t nz,
           int32_t dec, int32_t incx, int32_t incy, int32_t incz) {
    // Big enough that adding a small term to a big partial sum rounds in the
    // accumulator's precision (2^24 + 1 in float, 10^16 + 1 and 2^56 + 1 in
    // double).
    const double big = (T == Type::s || T == Type::c) ? 16777216.0
                       : rounds_once                  ? 268435456.0
                                                      : 1e16;
    E guard{};
    for (int c = 0; c < P::parts; ++c) P::set(guard, c, -777.25);
    Vec<E> x(nx, incx, guard), y(ny, incy, guard), z(nz, incz, guard);
    for (int32_t i = 0; i < nx; ++i) x.at(i) = make_value<E>(g, data, big);
    for (int32_t i = 0; i < ny; ++i) y.at(i) = make_value<E>(g, data, big);
    // The output storage has a guard element on each side.
    std::vector<E> zmem(z.mem.size() + 2, guard);
    const int32_t st = Routines<T>::call(kind, x.data(), incx, y.data(), incy, zmem.data() + 1,
                                         incz, nx, ny, start, nz, dec);
    ASSERT_EQ(st, 0);
    std::vector<E> model;
    model_routine<T>(kind, x, y, nz, start, dec, model);
    std::vector<bool> written(zmem.size(), false);
    for (int32_t j = 0; j < nz; ++j) {
      const size_t p = size_t(pos(j, nz, incz)) + 1;
      written[p] = true;
      const E &got = zmem[p];
      SCOPED_TRACE(testing::Message()
                   << type_name(T) << (kind == Kind::corr ? " corr" : " conv") << " nx=" << nx
                   << " ny=" << ny << " start=" << start << " nz=" << nz << " dec=" << dec
                   << " incx=" << incx << " incy=" << incy << " incz=" << incz << " j=" << j
                   << (data == Data::cancel ? " cancel" : " uniform"));
      ASSERT_TRUE(same_bits(got, model[size_t(j)]))
          << "got " << P::get(got, 0) << " model " << P::get(model[size_t(j)], 0);
      if (data == Data::uniform) {
        long double ref[2], mag;
        int64_t terms;
        reference(kind, x, y, int64_t(start) + int64_t(j) * dec, ref, &mag, &terms);
        ASSERT_GE(terms, 1);
        for (int c = 0; c < P::parts; ++c) {
          long double tol = (terms + 2) * eps * mag;
          if (rounds_once)
            tol = std::fabs(ref[c]) * std::numeric_limits<float>::epsilon() / 2 +
                  (terms + 2) * std::numeric_limits<double>::epsilon() * mag;
          ASSERT_LE(std::fabs(P::get(got, c) - ref[c]), tol) << "part " << c;
        }
      }
    }
    for (size_t p = 0; p < zmem.size(); ++p)
      if (!written[p]) {
        ASSERT_TRUE(same_bits(zmem[p], guard)) << "z position " << p << " touched";
      }
    ++cases;
    outputs += nz;
  }

  void run(Data data) {
    Lcg g(static_cast<uint64_t>(T) * 7 + static_cast<uint64_t>(data));
    uint32_t turn = 0;
    for (const int32_t nx : kLengths)
      for (const int32_t ny : kLengths)
        for (const Kind kind : {Kind::corr, Kind::conv}) {
          const int64_t lo = kind == Kind::corr ? 1 - nx : 0;
          const int64_t top = kind == Kind::corr ? ny - 1 : nx + ny - 2;
          const int64_t span = top - lo;
          // Starts at both ends and spread over the range.
          const int64_t picks[] = {0, 1, span / 3, span / 2, (2 * span) / 3, span - 1, span};
          for (const int64_t pk : picks) {
            if (pk < 0 || pk > span) continue;
            ++turn;
            const int32_t start = int32_t(lo + pk);
            const int32_t dec = kDec[turn % 4];
            const int32_t incx = kIncXY[turn % 5];
            const int32_t incy = kIncXY[(turn / 5) % 5];
            const int32_t incz = kIncZ[(turn / 3) % 4];
            const int64_t room = (top - start) / dec + 1;  // outputs that fit
            // Every count from 1 to 9 in turn, else all that fit.
            int64_t nz = (turn % 3 == 0) ? room : std::min<int64_t>(room, 1 + turn % 9);
            nz = std::min<int64_t>(nz, 140);
            one(kind, data, g, nx, ny, start, int32_t(nz), dec, incx, incy, incz);
            if (testing::Test::HasFatalFailure()) return;
          }
        }
  }
};

template <class S>
class OnedValues : public testing::Test {};
template <Type T>
struct TypeTag {
  static constexpr Type value = T;
};
using AllTypes = testing::Types<TypeTag<Type::d>, TypeTag<Type::sd>, TypeTag<Type::s>,
                                TypeTag<Type::z>, TypeTag<Type::cz>, TypeTag<Type::c>>;
class TypeNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return type_name(T::value);
  }
};
TYPED_TEST_SUITE(OnedValues, AllTypes, TypeNames);

TYPED_TEST(OnedValues, UniformDataAgainstLongDoubleAndModel) {
  Sweep<TypeParam::value> s;
  s.run(Data::uniform);
  EXPECT_GT(s.cases, 1000);
}

TYPED_TEST(OnedValues, CancellingDataBitForBitAgainstModel) {
  Sweep<TypeParam::value> s;
  s.run(Data::cancel);
  EXPECT_GT(s.cases, 1000);
}

}  // namespace
