// In-place transposition of a square matrix with equal leading dimensions,
// AB := alpha * AB^T, element (p, q) at AB[p + q*ld]:
//   1. alpha exactly 1 and n > 256: the threaded service of the service layer,
//      which runs this file's block kernel on each thread;
//   2. alpha exactly 1: the serial tiled transposition, moving raw elements
//      tile by tile (tiles of 64-byte lines, T = 64 / E elements a side);
//   3. otherwise: mirrored pairs swapped and scaled, serially, untiled.
// Tiles are exchanged quarter by quarter with fixed-size loops the compiler
// unrolls into straight sequences.
#include "matcopy/matcopy.h"
#include "matcopy/matcopy_core.h"
#include "service/service.h"

namespace {

using namespace nuo_mc;

template <int E>
struct Tiles {
  using R = typename RawOf<E>::type;
  static constexpr uint64_t T = 64 / E;
  static constexpr uint64_t H = T / 2;

  // Transposes the quarter of a diagonal tile at offset (o, o) in place.
  static void quarter_in_place(R *tile, uint64_t o, uint64_t ld) {
    for (uint64_t v = 1; v < H; ++v)
      for (uint64_t u = 0; u < v; ++u) swap_bits(tile + (o + u) + (o + v) * ld, tile + (o + v) + (o + u) * ld);
  }
  // Exchanges the quarter (pu, qv) of `lower` (first element offsets) with its
  // mirror in `upper`: element (u, v) of lower with (v, u) of upper.
  static void quarter_pair(R *lower, R *upper, uint64_t pu, uint64_t qv, uint64_t ld) {
    for (uint64_t v = 0; v < H; ++v)
      for (uint64_t u = 0; u < H; ++u)
        swap_bits(lower + (pu + u) + (qv + v) * ld, upper + (qv + v) + (pu + u) * ld);
  }
  static void diagonal(R *tile, uint64_t ld) {
    quarter_in_place(tile, 0, ld);
    quarter_pair(tile, tile, H, 0, ld);  // BL with the mirrored TR
    quarter_in_place(tile, H, ld);
  }
  // Quarters TL, BL, BR, TR (4- and 8-byte elements) or TL, BL, TR, BR (16).
  static void pair(R *lower, R *upper, uint64_t ld) {
    quarter_pair(lower, upper, 0, 0, ld);
    quarter_pair(lower, upper, H, 0, ld);
    if constexpr (E == 16) {
      quarter_pair(lower, upper, 0, H, ld);
      quarter_pair(lower, upper, H, H, ld);
    } else {
      quarter_pair(lower, upper, H, H, ld);
      quarter_pair(lower, upper, 0, H, ld);
    }
  }
  // Two pairs with their quarters interleaved (TL, TL, BR, BR, BL, BL, TR, TR);
  // 16-byte elements take the first pair whole, then the second.
  static void double_pair(R *l1, R *u1, R *l2, R *u2, uint64_t ld) {
    if constexpr (E == 16) {
      pair(l1, u1, ld);
      pair(l2, u2, ld);
    } else {
      quarter_pair(l1, u1, 0, 0, ld);
      quarter_pair(l2, u2, 0, 0, ld);
      quarter_pair(l1, u1, H, H, ld);
      quarter_pair(l2, u2, H, H, ld);
      quarter_pair(l1, u1, H, 0, ld);
      quarter_pair(l2, u2, H, 0, ld);
      quarter_pair(l1, u1, 0, H, ld);
      quarter_pair(l2, u2, 0, H, ld);
    }
  }

  static R *tile(R *ab, uint64_t a, uint64_t b, uint64_t ld) { return ab + a * T + b * T * ld; }

  static void core(R *ab, uint64_t s, uint64_t ld);
  static int32_t tiles(R *ab, uint64_t n, uint64_t ld) {
    if (ld % T == 0 || n % T == 0) {
      core(ab, n, ld);
      return 0;
    }
    const uint64_t m = n - n % T;
    core(ab, m, ld);
    exchange_strips_and_corner(ab, m, n % T, ld);
    return 0;
  }

  static void block_kernel(uint64_t n, R *ab, uint64_t ld, int32_t ithr, int32_t nthr);
};

template <>
void Tiles<4>::double_pair(R *l1, R *u1, R *l2, R *u2, uint64_t ld) {
  nuo_transpose_two_pairs_4(l1, u1, l2, u2, ld);
}

template <int E>
void Tiles<E>::core(R *ab, uint64_t s, uint64_t ld) {
  const uint64_t nt = s / T, m = nt * T, r = s - m;
  for (uint64_t t = 0; t < nt; ++t) diagonal(tile(ab, t, t, ld), ld);
  if (s * s * E > 262144) {
    // Sweep order: the anti-diagonal pairs, then each remaining pair of the
    // upper triangle together with its reflection across the anti-diagonal.
    for (uint64_t i = 0; i < nt / 2; ++i) pair(tile(ab, nt - 1 - i, i, ld), tile(ab, i, nt - 1 - i, ld), ld);
    for (uint64_t i = 0; i + 1 + i + 2 <= nt; ++i) {
      for (uint64_t j = i + 1; j + i + 2 <= nt; ++j) {
        const uint64_t i2 = nt - 1 - j, j2 = nt - 1 - i;
        double_pair(tile(ab, j, i, ld), tile(ab, i, j, ld), tile(ab, j2, i2, ld), tile(ab, i2, j2, ld), ld);
      }
    }
  } else {
    for (uint64_t i = 0; i < nt; ++i)
      for (uint64_t j = i + 1; j < nt; ++j) pair(tile(ab, j, i, ld), tile(ab, i, j, ld), ld);
  }
  exchange_strips_and_corner(ab, m, r, ld);
}

// Block b: its diagonal tile, then the pairs with its partners b + 1, b + 2,
// ... (cyclically), h of them below band h and nt - 1 - h from there on. Block
// b goes to thread b mod nthr; the blocks split the leading part exactly.
template <int E>
void Tiles<E>::block_kernel(uint64_t n, R *ab, uint64_t ld, int32_t ithr, int32_t nthr) {
  const uint64_t nt = n / T, h = n / (2 * T);
  auto process = [&](uint64_t b, uint64_t partners) {
    const uint64_t b0 = b * T;
    for (uint64_t q = b0 + 1; q < b0 + T; ++q)
      for (uint64_t p = b0; p < q; ++p) swap_bits(ab + p + q * ld, ab + q + p * ld);
    for (uint64_t d = 1; d <= partners; ++d) {
      const uint64_t j0 = ((b + d) % nt) * T;
      for (uint64_t q = j0; q < j0 + T; ++q)
        for (uint64_t p = b0; p < b0 + T; ++p) swap_bits(ab + p + q * ld, ab + q + p * ld);
    }
  };
  int64_t b = ithr;
  for (; static_cast<uint64_t>(b) < h; b += nthr) process(static_cast<uint64_t>(b), h);
  for (; static_cast<uint64_t>(b) < nt; b += nthr) process(static_cast<uint64_t>(b), nt - 1 - h);
}

template <class T>
int32_t service(uint64_t n, T *ab, uint64_t ld);
template <>
int32_t service(uint64_t n, nuo_complex8 *ab, uint64_t ld) {
  return nuo_serv_transpose_square_mt_c(n, ab, ld, nuo_transpose_block_kernel_c);
}
template <>
int32_t service(uint64_t n, double *ab, uint64_t ld) {
  return nuo_serv_transpose_square_mt_d(n, ab, ld, nuo_transpose_block_kernel_d);
}
template <>
int32_t service(uint64_t n, float *ab, uint64_t ld) {
  return nuo_serv_transpose_square_mt_s(n, ab, ld, nuo_transpose_block_kernel_s);
}
template <>
int32_t service(uint64_t n, nuo_complex16 *ab, uint64_t ld) {
  return nuo_serv_transpose_square_mt_z(n, ab, ld, nuo_transpose_block_kernel_z);
}

template <class T>
void square(uint64_t n, T alpha, T *ab, uint64_t ld) {
  constexpr int E = sizeof(T);
  using R = typename RawOf<E>::type;
  if (is_one(alpha)) {
    if (n > 256 && service(n, ab, ld) != 0) return;
    Tiles<E>::tiles(reinterpret_cast<R *>(ab), n, ld);
    return;
  }
  for (uint64_t i = 0; i < n; ++i) {
    for (uint64_t k = 0; k <= i; ++k) {
      const T x = ab[i + k * ld];
      const T y = ab[k + i * ld];
      ab[k + i * ld] = mul(alpha, x);
      ab[i + k * ld] = mul(alpha, y);
    }
  }
}

}  // namespace

extern "C" {

void nuo_matcopy_square_c(uint64_t n, nuo_complex8 alpha, nuo_complex8 *ab, uint64_t ld) { square(n, alpha, ab, ld); }
void nuo_matcopy_square_d(uint64_t n, double alpha, double *ab, uint64_t ld) { square(n, alpha, ab, ld); }
void nuo_matcopy_square_s(uint64_t n, float alpha, float *ab, uint64_t ld) { square(n, alpha, ab, ld); }
void nuo_matcopy_square_z(uint64_t n, nuo_complex16 alpha, nuo_complex16 *ab, uint64_t ld) {
  square(n, alpha, ab, ld);
}

int32_t nuo_transpose_tiles_4(void *ab, uint64_t n, uint64_t ld) {
  return Tiles<4>::tiles(static_cast<uint32_t *>(ab), n, ld);
}
int32_t nuo_transpose_tiles_8(void *ab, uint64_t n, uint64_t ld) {
  return Tiles<8>::tiles(static_cast<uint64_t *>(ab), n, ld);
}
int32_t nuo_transpose_tiles_16(void *ab, uint64_t n, uint64_t ld) {
  return Tiles<16>::tiles(static_cast<Raw16 *>(ab), n, ld);
}
void nuo_transpose_tiles_core_4(void *ab, uint64_t s, uint64_t ld) { Tiles<4>::core(static_cast<uint32_t *>(ab), s, ld); }
void nuo_transpose_tiles_core_8(void *ab, uint64_t s, uint64_t ld) { Tiles<8>::core(static_cast<uint64_t *>(ab), s, ld); }
void nuo_transpose_tiles_core_16(void *ab, uint64_t s, uint64_t ld) { Tiles<16>::core(static_cast<Raw16 *>(ab), s, ld); }

// Two 16 x 16 pairs of 4-byte tiles, quarters interleaved between the pairs.
void nuo_transpose_two_pairs_4(void *lower1, void *upper1, void *lower2, void *upper2, uint64_t ld) {
  using Q = Tiles<4>;
  auto *l1 = static_cast<uint32_t *>(lower1), *u1 = static_cast<uint32_t *>(upper1);
  auto *l2 = static_cast<uint32_t *>(lower2), *u2 = static_cast<uint32_t *>(upper2);
  Q::quarter_pair(l1, u1, 0, 0, ld);
  Q::quarter_pair(l2, u2, 0, 0, ld);
  Q::quarter_pair(l1, u1, Q::H, Q::H, ld);
  Q::quarter_pair(l2, u2, Q::H, Q::H, ld);
  Q::quarter_pair(l1, u1, Q::H, 0, ld);
  Q::quarter_pair(l2, u2, Q::H, 0, ld);
  Q::quarter_pair(l1, u1, 0, Q::H, ld);
  Q::quarter_pair(l2, u2, 0, Q::H, ld);
}

void nuo_transpose_block_kernel_c(uint64_t n, void *ab, uint64_t ld, int32_t ithr, int32_t nthr) {
  Tiles<8>::block_kernel(n, static_cast<uint64_t *>(ab), ld, ithr, nthr);
}
void nuo_transpose_block_kernel_d(uint64_t n, void *ab, uint64_t ld, int32_t ithr, int32_t nthr) {
  Tiles<8>::block_kernel(n, static_cast<uint64_t *>(ab), ld, ithr, nthr);
}
void nuo_transpose_block_kernel_s(uint64_t n, void *ab, uint64_t ld, int32_t ithr, int32_t nthr) {
  Tiles<4>::block_kernel(n, static_cast<uint32_t *>(ab), ld, ithr, nthr);
}
void nuo_transpose_block_kernel_z(uint64_t n, void *ab, uint64_t ld, int32_t ithr, int32_t nthr) {
  Tiles<16>::block_kernel(n, static_cast<Raw16 *>(ab), ld, ithr, nthr);
}

}  // extern "C"
