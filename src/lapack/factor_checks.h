// The argument checks shared by the exported unblocked factorisations
// (?potf2, ?sytf2): uplo "U" or "L" in either case (position 1), n >= 0 (2),
// lda >= max(1, n) (4). Internal header.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"
#include "service/service.h"

namespace nuo::lapack {

// 0 when the arguments are valid; otherwise stores -position into info,
// reports the position for the six-character name and returns it.
inline nuo_int check_uplo_n_lda(const char *name, const char *uplo, const nuo_int *n, const nuo_int *lda,
                                nuo_int *info) {
  const char u = static_cast<char>(*uplo & ~0x20);
  nuo_int pos = 0;
  if (u != 'U' && u != 'L')
    pos = 1;
  else if (*n < 0)
    pos = 2;
  else if (*lda < (*n > 1 ? *n : 1))
    pos = 4;
  if (pos != 0) {
    *info = -pos;
    nuo_serv_report_bad_argument(name, pos);
  }
  return pos;
}

}  // namespace nuo::lapack
