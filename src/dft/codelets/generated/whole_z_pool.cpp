// Written by scripts/dftgen/whole.py; do not edit.
// The constant pool shared by the whole-transform routines: 49 pairs.
#include "dft/codelets/whole_z.h"

extern "C" {

alignas(16) const double nuo_dft_zsmall_pool[NUO_DFT_ZSMALL_POOL][2] = {
    {0x1.0000000000000p-1, 0x1.0000000000000p-1},  // 1 1/2
    {-0x1.bb67ae8584caap-1, 0x1.bb67ae8584caap-1},  // 2 i-type sin(2pi/3)
    {-0x0p+0, 0x0p+0},  // 3 sign mask of lane 0
    {0x1.3c6ef372fe950p-2, 0x1.3c6ef372fe950p-2},  // 4 cos(2pi/5)
    {0x1.9e3779b97f4a8p-1, 0x1.9e3779b97f4a8p-1},  // 5 cos(pi/5)
    {-0x1.2cf2304755a5ep-1, 0x1.2cf2304755a5ep-1},  // 6 i-type sin(4pi/5)
    {-0x1.e6f0e134454ffp-1, 0x1.e6f0e134454ffp-1},  // 7 i-type sin(2pi/5)
    {0x1.3f3a0e28bedd1p-1, 0x1.3f3a0e28bedd1p-1},  // 8 cos(2pi/7)
    {0x1.c7b90e3024582p-3, 0x1.c7b90e3024582p-3},  // 9 -cos(4pi/7)
    {0x1.cd4bca9cb5c71p-1, 0x1.cd4bca9cb5c71p-1},  // 10 -cos(6pi/7)
    {0x1.f329c0558e969p-1, 0x1.f329c0558e969p-1},  // 11 sin(4pi/7)
    {0x1.904c37505de4bp-1, 0x1.904c37505de4bp-1},  // 12 sin(2pi/7)
    {0x1.bc4c04d71abc1p-2, 0x1.bc4c04d71abc1p-2},  // 13 sin(6pi/7)
    {0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bcdp-1},  // 14 sqrt(1/2)
    {0x1.bb67ae8584caap-1, 0x1.bb67ae8584caap-1},  // 15 sin(2pi/3)
    {0x1.8836fa2cf5039p-1, 0x1.8836fa2cf5039p-1},  // 16 cos(2pi/9)
    {0x1.491b7523c161dp-1, 0x1.491b7523c161dp-1},  // 17 sin(2pi/9)
    {0x1.63a1a7e0b738ap-3, 0x1.63a1a7e0b738ap-3},  // 18 cos(4pi/9)
    {0x1.f838b8c811c17p-1, 0x1.f838b8c811c17p-1},  // 19 sin(4pi/9)
    {0x1.0000000000000p-2, 0x1.0000000000000p-2},  // 20 1/4
    {0x1.e6f0e134454ffp-1, 0x1.e6f0e134454ffp-1},  // 21 sin(2pi/5)
    {0x1.2cf2304755a5ep-1, 0x1.2cf2304755a5ep-1},  // 22 sin(4pi/5)
    {0x1.1e3779b97f4a8p-1, 0x1.1e3779b97f4a8p-1},  // 23 sqrt(5)/4
    {0x1.aeb8c8764f0bap-1, 0x1.aeb8c8764f0bap-1},  // 24 cos(2pi/11)
    {0x1.eb42a9bcd5057p-1, 0x1.eb42a9bcd5057p-1},  // 25 -cos(10pi/11)
    {0x1.2375f640f44dbp-3, 0x1.2375f640f44dbp-3},  // 26 -cos(6pi/11)
    {0x1.4f49e7f775887p-1, 0x1.4f49e7f775887p-1},  // 27 -cos(8pi/11)
    {0x1.a9628d9c712b6p-2, 0x1.a9628d9c712b6p-2},  // 28 cos(4pi/11)
    {0x1.207e7fd768dbfp-2, 0x1.207e7fd768dbfp-2},  // 29 sin(10pi/11)
    {0x1.14cedf8bb580bp-1, 0x1.14cedf8bb580bp-1},  // 30 sin(2pi/11)
    {0x1.fac9e043842efp-1, 0x1.fac9e043842efp-1},  // 31 sin(6pi/11)
    {0x1.82f19bb3a28a1p-1, 0x1.82f19bb3a28a1p-1},  // 32 sin(8pi/11)
    {0x1.d1bb48eee2c13p-1, 0x1.d1bb48eee2c13p-1},  // 33 sin(4pi/11)
    {0x1.5555555555555p-4, 0x1.5555555555555p-4},  // 34 1/12
    {0x1.0665ca247fdbap-1, 0x1.0665ca247fdbap-1},  // 35 |2 Re/Im Gamma_1(k)|
    {0x1.08756968f6ed4p-1, 0x1.08756968f6ed4p-1},  // 36 |2 Re/Im Gamma_1(k)|
    {0x1.36e60cab2d064p-3, 0x1.36e60cab2d064p-3},  // 37 |2 Re/Im Gamma_1(k)|
    {0x1.3371c1c9e25a7p-1, 0x1.3371c1c9e25a7p-1},  // 38 |2 Re/Im Gamma_1(k)|
    {0x1.2678d87f60797p-1, 0x1.2678d87f60797p-1},  // 39 2 Re Gamma_4(3)
    {0x1.64a2c7675b5d5p-3, 0x1.64a2c7675b5d5p-3},  // 40 -2 Im Gamma_4(3)
    {0x1.4150460cb959ap-2, 0x1.4150460cb959ap-2},  // 41 |2 Re/Im Gamma_1(k)|
    {0x1.3a7b673d6e91ep-2, 0x1.3a7b673d6e91ep-2},  // 42 |2 Re/Im Gamma_1(k)|
    {0x1.29b1c7d2009cap-1, 0x1.29b1c7d2009cap-1},  // 43 |2 Re/Im Gamma_1(k)|
    {0x1.7c14599eac08dp-6, 0x1.7c14599eac08dp-6},  // 44 |2 Re/Im Gamma_1(k)|
    {0x1.33ac782eb914dp-2, 0x1.33ac782eb914dp-2},  // 45 sqrt(13)/12
    {0x1.bb67ae8584caap-2, 0x1.bb67ae8584caap-2},  // 46 sqrt(3)/4
    {0x1.8000000000000p-1, 0x1.8000000000000p-1},  // 47 3/4
    {0x1.d906bcf328d46p-1, 0x1.d906bcf328d46p-1},  // 48 cos(2pi/16)
    {0x1.87de2a6aea963p-2, 0x1.87de2a6aea963p-2},  // 49 sin(2pi/16)
};

}  // extern "C"
