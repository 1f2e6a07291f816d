// Complex quotients in a format wider than the data, by the textbook formula
// without scaling: s / d = ((sr*dr + si*di) + i*(si*dr - sr*di)) / (dr*dr + di*di).
// Single complex is evaluated in double and each part rounded to single; double
// complex is evaluated in the x87 extended format (long double), whose exponent
// range keeps the squares and products of double operands finite, and each part
// is rounded to double when stored. The x87 precision control is left as the
// process set it. Internal header, shared by the triangular solves and the
// LAPACK-level routines.
#pragma once

#include <type_traits>

namespace nuo {

// C is any pair type with members re and im of type float or double.
template <class C>
inline C cdiv(C s, C d) {
  using R = std::remove_cv_t<decltype(s.re)>;
  if constexpr (std::is_same_v<R, float>) {
    const double dr = d.re, di = d.im, sr = s.re, si = s.im;
    const double den = dr * dr + di * di;
    const double nr = dr * sr + di * si;
    const double ni = dr * si - di * sr;
    return {static_cast<float>(nr / den), static_cast<float>(ni / den)};
  } else {
    static_assert(std::is_same_v<R, double>, "cdiv: float or double parts");
    const long double dr = d.re, di = d.im, sr = s.re, si = s.im;
    const long double den = dr * dr + di * di;
    const long double nr = sr * dr + di * si;
    const long double ni = si * dr - sr * di;
    const long double qr = nr / den;
    const long double qi = ni / den;
    return {static_cast<double>(qr), static_cast<double>(qi)};
  }
}

}  // namespace nuo
