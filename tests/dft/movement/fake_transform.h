// A fake one-vector transform for the driver tests: it records every call
// (the vector address, the record, the user word and the vector's first
// value, which identifies the vector) and writes a tagged, reordered result,
// so misplaced, repeated or skipped vectors show in the output. It can fail
// with a chosen status on a chosen call.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "dft/movement/drivers.h"

struct FakeCall {
  const void *in;
  const void *out;
  const nuo_dft_descriptor *record;
  double first;
};

struct Recorder {
  std::vector<FakeCall> calls;
  int64_t fail_at = -1;  // call index that fails
  int32_t fail_status = 0;
  int64_t real_in = 0, real_out = 0;  // lengths read and written by the real fake
};

// Complex transform of the record's length: y[k] = (2*re(x[n-1-k]) + 1, im(x[k]) - 3).
template <class R>
inline void fake_complex_math(const R *x, R *y, int64_t n) {
  std::vector<R> t(2 * n);
  for (int64_t k = 0; k < n; ++k) {
    t[2 * k] = R(2) * x[2 * (n - 1 - k)] + R(1);
    t[2 * k + 1] = x[2 * k + 1] - R(3);
  }
  std::memcpy(y, t.data(), sizeof(R) * 2 * n);
}
// Real to half spectrum: n reals in, h = n/2 + 1 complex out: (x[k] + 0.5, 2*x[n-1-k]).
template <class R>
inline void fake_r2c_math(const R *x, R *y, int64_t n) {
  const int64_t h = n / 2 + 1;
  std::vector<R> t(2 * h);
  for (int64_t k = 0; k < h; ++k) {
    t[2 * k] = x[k] + R(0.5);
    t[2 * k + 1] = R(2) * x[n - 1 - k];
  }
  std::memcpy(y, t.data(), sizeof(R) * 2 * h);
}
// Half spectrum to real: h complex in, n reals out: re(c[i/2]) + 4*im(c[(i+1) % h]).
template <class R>
inline void fake_c2r_math(const R *c, R *y, int64_t n) {
  const int64_t h = n / 2 + 1;
  std::vector<R> t(n);
  for (int64_t i = 0; i < n; ++i) t[i] = c[2 * (i / 2)] + R(4) * c[2 * ((i + 1) % h) + 1];
  std::memcpy(y, t.data(), sizeof(R) * n);
}

// Real vector: real_in values read, real_out written: y[i] = 3*x[i % real_in] + i.
template <class R>
inline void fake_real_math(const R *x, R *y, int64_t real_in, int64_t real_out) {
  std::vector<R> t(real_out);
  for (int64_t i = 0; i < real_out; ++i) t[i] = R(3) * x[i % real_in] + R(i);
  std::memcpy(y, t.data(), sizeof(R) * real_out);
}

template <class R, int KIND>  // 0 complex, 1 real to complex, 2 complex to real, 3 real
inline int32_t fake_fn(void *in, void *out, nuo_dft_descriptor *record, void *user) {
  auto *rec = static_cast<Recorder *>(user);
  const R *x = static_cast<const R *>(in);
  rec->calls.push_back({in, out, record, double(x[0])});
  if (int64_t(rec->calls.size()) - 1 == rec->fail_at) return rec->fail_status;
  if (KIND == 0) fake_complex_math<R>(x, static_cast<R *>(out), record->length);
  if (KIND == 1) fake_r2c_math<R>(x, static_cast<R *>(out), record->length);
  if (KIND == 2) fake_c2r_math<R>(x, static_cast<R *>(out), record->length);
  if (KIND == 3) fake_real_math<R>(x, static_cast<R *>(out), rec->real_in, rec->real_out);
  return 0;
}
