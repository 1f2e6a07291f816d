"""Four-float-lane plain butterflies of the single-precision batched engine.

Writes the untwiddled complex-single kernels of the twenty kernel radices
(2 to 16, 20, 25, 32, 64, 128), forward and backward, for the plain
out-of-place and plain in-place groups of the batched engine:

- `src/dft/codelets/generated/plain_c_*.cpp`: one body per radix and
  direction (a straight-line transform of one vector at an input and an
  output point stride), a second body on two vectors side by side (each
  register one complex value of both vectors, the same operations on every
  element: see pair_ops), the vector loop that runs them, and its two
  kernels, the out-of-place one and the in-place one, which differ only in
  how the
  loop frame (`src/dft/codelets/frame_c4.h`) addresses the body;
- `src/dft/codelets/plain_c.h`, `src/dft/codelets/plain_c_members.cpp`: the
  kernel declarations and the member table by radix class, with each body's
  vector loop, which the twiddled kernels feed with twiddled points;
- `src/dft/codelets/slots_c.h`: the twiddle slot tables of the two twiddled
  groups (which points share a register, region A then region B, by
  direction), derived from the register-order rules below and read by both
  the leg-pair table builders and the twiddled kernels;
- `tests/dft/engine_c/plain_c_vectors.h`: every body simulated on a fixed
  input, for the tests' bit-for-bit comparison.

In the one-vector body a register holds two complex values of one transform
(re0, im0, re1, im1). The forms:

- radix 2: one register (x0, x1), (x0, -x1) + (x1, x0);
- odd primes 3, 5, 7, 11, 13: the symmetric pairs (x_j, x_{p-j}) in one
  register give (x_j + x_{p-j}, x_j - x_{p-j}); each output pair (X_k, X_{p-k})
  is accumulated in one register as (x0 + A_k, sigma i B_k) and split by one
  sum of the register and its halves exchanged;
- two-stage splits N = Q x P: decimation in time (4, 8, 9, 12, 16, 25, 32,
  64, 128; factors w_N^{t k} between the stages, one per register half) or
  prime factor (6, 10, 14, 15, 20; no factors). The first stage runs the
  P-point transforms of two classes side by side (class t in the low halves,
  t + 1 in the high halves; an odd last class alone in the low halves), the
  values are regrouped (low halves of two registers joined, high halves
  joined) so that the second stage runs the Q-point transforms of two output
  columns side by side, and the outputs leave two per register. The P- and
  Q-point transforms are the untwiddled recipes of `recipes_z.py`, run on
  both halves at once.

Constants are rounded once to the nearest float. Every body is simulated in
IEEE single arithmetic (each operation rounded alone) on every impulse and on
random vectors against the 60-digit transform before anything is written.

    python3 scripts/dftgen/plain_c.py            # write
    python3 scripts/dftgen/plain_c.py --check    # fail on any difference
"""

import itertools
import math
import os
import random
import struct
import sys
from decimal import Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ir import Builder, SignedOps, V, K, COS, SIN, MASK  # noqa: E402
import check  # noqa: E402
import outputs  # noqa: E402
import recipes_z  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GEN = "src/dft/codelets/generated/"

RADICES = [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 25, 32, 64, 128]
GROUPS = [(2, 9), (10, 13), (14, 16), (20, 25), (32, 32), (64, 64), (128, 128)]
# Every radix has a second body for two vectors side by side (step one
# complex value, the usual batch layout and the twiddled kernels' blocks):
# their points share 16 bytes, so each load or store moves a point of both.
# Radices whose side-by-side loop takes four vectors per step (two bodies):
# the loop's own instructions are a fair share of bodies this short.
UNROLLED = {2, 3, 4}
# Radices whose side-by-side loop takes eight vectors at a time through a
# line buffer where the point strides crowd the cache sets (frame_c4.h):
# measured faster at a 4096-byte stride for these, slower for 9, 11 and 13,
# even for 10, 12 and 25.
LINED = {14, 15, 16, 20, 32, 64, 128}


# ---- single-precision values --------------------------------------------------------


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def _f32_bits(v):
    return struct.unpack("<I", struct.pack("<f", v))[0]


def _f32_of_bits(u):
    return struct.unpack("<f", struct.pack("<I", u & 0xFFFFFFFF))[0]


def nearest_f32(d):
    """The float nearest to the decimal d (rounded once)."""
    if d == 0:
        return 0.0
    f = f32(float(d))
    u = _f32_bits(f)
    cands = [c for c in (f, _f32_of_bits(u + 1), _f32_of_bits(u - 1)) if math.isfinite(c)]
    return min(cands, key=lambda c: (abs(Decimal(c) - d), _f32_bits(c) & 1))


def lane(k):
    """Float value of one constant lane (a K description or a float)."""
    if isinstance(k, float):
        return k
    if k.kind == MASK:
        return -0.0 if k.sign < 0 else 0.0
    return nearest_f32(k.exact())


# ---- the four-lane operation list ----------------------------------------------------


class Quad(SignedOps):
    """Operation list over 128-bit registers of two complex floats.

    Values carry a pending sign that the next addition, subtraction or
    constant product absorbs (the same bits as an explicit negation)."""

    def __init__(self, radix, sigma):
        self.radix, self.sigma = radix, sigma
        self.ops = []
        self.pool = []
        self._pool_index = {}
        self.nvals = 0
        self.loaded = set()
        self.stored = set()
        self.count = {"add": 0, "mul": 0, "shuf": 0, "xor": 0}

    def const(self, lanes):
        vals = tuple(lane(k) for k in lanes)
        key = tuple(_f32_bits(v) for v in vals)
        if key not in self._pool_index:
            self._pool_index[key] = len(self.pool)
            self.pool.append(vals)
        return self._pool_index[key]

    # -- memory
    def ld1(self, j):
        assert j not in self.loaded and not self.stored
        self.loaded.add(j)
        return V(self._new("ld1", j))

    def ld2(self, j0, j1):
        assert j0 not in self.loaded and j1 not in self.loaded and not self.stored
        self.loaded.update((j0, j1))
        return V(self._new("ld2", j0, j1))

    def _plain(self, v):
        if v.neg:
            self.count["xor"] += 1
            m = K(MASK, 0, 0, -1)
            return V(self._new("xor", v.id, self.const([m, m, m, m])))
        return v

    def stl(self, k, v):
        assert k not in self.stored
        self.stored.add(k)
        self.ops.append(("stl", None, (k, self._plain(v).id)))

    def sth(self, k, v):
        assert k not in self.stored
        self.stored.add(k)
        self.ops.append(("sth", None, (k, self._plain(v).id)))

    # -- arithmetic
    def mulq(self, x, lanes):
        """x times four constant lanes (K descriptions or floats)."""
        self.count["mul"] += 1
        if x.neg:
            lanes = [(-k if isinstance(k, float) else k.negated()) for k in lanes]
        return V(self._new("mul", x.id, self.const(lanes)))

    def _shuf(self, op, *xs):
        self.count["shuf"] += 1
        neg = xs[0].neg
        assert all(x.neg == neg for x in xs), "joined halves carry one sign"
        return V(self._new(op, *[x.id for x in xs]), neg)

    def swp(self, x):
        return self._shuf("swp", x)

    def hsw(self, x):
        return self._shuf("hsw", x)

    def lolo(self, a, b):
        if a.neg != b.neg:
            a, b = self._plain(a), self._plain(b)
        return self._shuf("lolo", a, b)

    def hihi(self, a, b):
        if a.neg != b.neg:
            a, b = self._plain(a), self._plain(b)
        return self._shuf("hihi", a, b)

    def p0132(self, x):
        return self._shuf("p0132", x)

    def rot2(self, x, e_lo, e_hi, n):
        """x times w_n^{e_lo} in the low half and w_n^{e_hi} in the high half,
        w_n = exp(sigma 2 pi i / n): c x + swap(x) (-sigma s, sigma s)."""
        sg = self.sigma
        c_lo, c_hi = K(COS, e_lo, n), K(COS, e_hi, n)
        s_lo, s_hi = K(SIN, e_lo, n), K(SIN, e_hi, n)
        if sg < 0:
            s_lo, s_hi = s_lo.negated(), s_hi.negated()
        p = self.mulq(x, [c_lo, c_lo, c_hi, c_hi])
        q = self.mulq(self.swp(x), [s_lo.negated(), s_lo, s_hi.negated(), s_hi])
        return self.add(p, q)


class Half(Builder):
    """The two-lane builder interface of the recipes, run on both halves of
    the registers at once: inputs are given values, outputs are collected.
    The derived forms (scale, exchange products, rotations) are the
    builder's own, over the primitives overridden here."""

    def __init__(self, q, xs, sigma):
        Builder.__init__(self, len(xs), sigma)
        self.q, self.xs = q, xs
        self.out = [None] * len(xs)

    def point(self, j):
        return self.xs[j]

    load = point

    def store(self, k, v):
        self.out[k] = v

    def add(self, x, y):
        return self.q.add(x, y)

    def mulpair(self, x, k0, k1):
        return self.q.mulq(x, [k0, k1, k0, k1])

    def swap(self, x):
        return self.q.swp(x)

    def xor(self, x, ln):
        self.q.count["xor"] += 1
        m0 = K(MASK, 0, 0, -1 if ln == 0 else 1)
        m1 = K(MASK, 0, 0, -1 if ln == 1 else 1)
        return V(self.q._new("xor", x.id, self.q.const([m0, m1, m0, m1])), x.neg)


SUB = {2: recipes_z.r2, 3: recipes_z.r3, 4: recipes_z.r4, 5: recipes_z.r5, 6: recipes_z.r6,
       7: recipes_z.r7, 8: recipes_z.r8, 16: recipes_z.r16}


def sub_transform(q, xs):
    h = Half(q, xs, q.sigma)
    SUB[len(xs)](h)
    assert all(v is not None for v in h.out)
    return h.out


# ---- twiddle slot tables --------------------------------------------------------------
#
# A slot is one register of a twiddled butterfly: (lo, hi) points, hi None
# for a register holding one point. The tables give, per radix and
# direction, the slots of region A then of region B; the twiddle-table
# builders write them and the twiddled kernels read them in this order.


def mod_pow(a, b, k, c):
    """a * b^k mod c by k repeated multiplications (the library's service)."""
    v = a % c
    for _ in range(k):
        v = (v * b) % c
    return v


def q_order(t):
    """Register order of the sixteen-point sets of radices 32, 64, 128."""
    return 4 * (0, 2, 1, 3)[t % 4] + t // 4


def _rader7():
    # Positions s = 0..7, t = s mod 4 (3 empty), d = s / 4, leg 3^e mod 7 with
    # e = (3d + 2t) mod 6; slot q holds positions 2q, 2q + 1; order 0, 2, 1, 3.
    legs = []
    for s in range(8):
        t, d = s % 4, s // 4
        legs.append(None if t == 3 else mod_pow(1, 3, (3 * d + 2 * t) % 6, 7))
    slots = [(legs[2 * q], legs[2 * q + 1]) for q in range(4)]
    return [slots[q] for q in (0, 2, 1, 3)]


def _rader11():
    # Exponent pairs (e, e + 2) of 2 mod 11 over e = 4a and 4a + 5 (mod 10);
    # the third pair alone.
    out = []
    for a in range(3):
        for b in (0, 5):
            e = (4 * a + b) % 10
            out.append((mod_pow(1, 2, e, 11), mod_pow(1, 2, (e + 2) % 10, 11) if a < 2 else None))
    return out


def _rader13():
    # Low points powers of 4 mod 13, high points twice the low ones.
    return [(mod_pow(1, 4, e, 13), mod_pow(1, 4, e, 13) * 2 % 13) for e in (2, 4, 5, 1, 0, 3)]


def _sixteens(r):
    g = r // 16
    return [(g * q_order(t) + 2 * h, g * q_order(t) + 2 * h + 1) for h in range(g // 2) for t in range(16)]


def _five():
    # Rader order of the five points: 2^0, 2^1 | 2^2, 2^3 (generator 2).
    return [(mod_pow(1, 2, 0, 5), mod_pow(1, 2, 1, 5)), (mod_pow(1, 2, 2, 5), mod_pow(1, 2, 3, 5))]


N = None
# Group 1 (out of place), forward: (region A, region B).
SLOTS_OP = {
    2: ([(0, 1)], []),
    3: ([(1, 2)], []),
    4: ([(0, 1), (2, 3)], []),
    5: (_five(), []),
    6: ([(0, 2), (3, 5), (4, N), (1, N)], []),
    7: (_rader7(), []),
    8: ([(0, 1), (4, 5), (2, 3), (6, 7)], []),
    9: ([(3, 4), (6, 7), (5, N), (8, N)], [(0, 1), (2, N)]),
    10: ([(0, 2), (5, 7), (4, 6), (9, 1), (8, N), (3, N)], []),
    11: (_rader11(), []),
    12: ([(0, 1), (6, 7)], [(4, 5), (8, 9), (10, 11), (2, 3)]),
    13: (_rader13()[:4], _rader13()[4:]),
    14: ([(0, 2), (7, 9), (4, 6), (11, 13), (8, 10), (1, 3), (12, N), (5, N)], []),
    15: ([(5, 8), (10, 13), (11, 14), (1, 4), (2, N), (7, N)], [(0, 3), (6, 9), (12, N)]),
    16: ([(0, 1), (8, 9), (4, 5), (12, 13), (2, 3), (10, 11), (6, 7), (14, 15)], []),
    20: ([(0, 5), (10, 15)], [(4, 9), (16, 1), (8, 13), (12, 17), (14, 19), (6, 11), (18, 3), (2, 7)]),
    25: ([(5, 6), (20, 21), (10, 11), (15, 16), (7, 8), (22, 23), (12, 13), (17, 18), (9, N), (24, N),
          (14, N), (19, N)], [(0, 1), (2, 3), (4, N)]),
    32: (_sixteens(32), []),
    64: (_sixteens(64), []),
    128: (_sixteens(128), []),
}


def slot_regions(r, sg, inplace):
    """(region A, region B) of radix r in a direction (sg -1 forward, +1
    backward) for the out-of-place group or the in-place group."""
    a, b = SLOTS_OP[r]
    if inplace:
        # Radices 9 and 25 keep the short region first forward, 13 and 15 their
        # group-1 order forward; 9, 13, 15 and 25 swap backward; 20 never does.
        if r in (9, 25):
            a, b = b, a
        if sg > 0 and r in (9, 13, 15, 25):
            a, b = b, a
    elif sg > 0 and r in (9, 20):
        a, b = b, a
    return a, b


# ---- the radix forms ----------------------------------------------------------------


def radix2(q):
    e = q.ld2(0, 1)
    o = q.add(q.mulq(e, [1.0, 1.0, -1.0, -1.0]), q.hsw(e))
    q.stl(0, o)
    q.sth(1, o)


def odd_prime(q):
    p, sg = q.radix, q.sigma
    h = (p - 1) // 2
    x0 = q.ld1(0)
    T, Z = [None], [None]
    for j in range(1, h + 1):
        pj = q.ld2(j, p - j)
        t = q.add(q.mulq(pj, [1.0, 1.0, -1.0, -1.0]), q.hsw(pj))  # (x_j + x_{p-j}, x_j - x_{p-j})
        T.append(t)
        Z.append(q.p0132(t))                                         # (a_j, Im b_j, Re b_j)
    acc = x0
    for j in range(1, h + 1):
        acc = q.add(acc, T[j])
    q.stl(0, acc)
    for k in range(1, h + 1):
        s = x0
        for j in range(1, h + 1):
            jk = (j * k) % p
            c, sn = K(COS, jk, p), K(SIN, jk, p)
            if sg < 0:
                sn = sn.negated()
            s = q.add(s, q.mulq(Z[j], [c, c, sn.negated(), sn]))   # (c a_j, sigma s i b_j)
        o = q.add(q.mulq(s, [1.0, 1.0, -1.0, -1.0]), q.hsw(s))
        q.stl(k, o)
        q.sth(p - k, o)


def two_stage(q, Q, P, pfa):
    """N = Q P: P-point transforms of the Q classes (groups), then Q-point
    transforms across them; decimation in time with the factors w_N^{t k}
    between the stages, or prime factor without factors."""
    N = Q * P
    if pfa:
        def src(t, u):
            return (P * t + Q * u) % N

        def dst(k1, k2):
            return next(k for k in range(N) if k % P == k1 and k % Q == k2)
    else:
        def src(t, u):
            return Q * u + t

        def dst(k1, k2):
            return k1 + P * k2
    pairs = [(t, t + 1) if t + 1 < Q else (t, None) for t in range(0, Q, 2)]
    Y = []
    for t0, t1 in pairs:
        if t1 is None:
            xs = [q.ld1(src(t0, u)) for u in range(P)]
        else:
            xs = [q.ld2(src(t0, u), src(t1, u)) for u in range(P)]
        ys = sub_transform(q, xs)
        if not pfa:
            for k in range(P):
                e0 = (t0 * k) % N
                e1 = (t1 * k) % N if t1 is not None else e0
                if e0 != 0 or e1 != 0:
                    ys[k] = q.rot2(ys[k], e0, e1, N)
        Y.append(ys)
    for k0 in range(0, P, 2):
        k1 = k0 + 1 if k0 + 1 < P else None
        col = []
        for t in range(Q):
            r = Y[t // 2]
            if k1 is None:
                col.append(r[k0] if t % 2 == 0 else q.hihi(r[k0], r[k0]))
            else:
                col.append(q.lolo(r[k0], r[k1]) if t % 2 == 0 else q.hihi(r[k0], r[k1]))
        zs = sub_transform(q, col)
        for k2 in range(Q):
            q.stl(dst(k0, k2), zs[k2])
            if k1 is not None:
                q.sth(dst(k1, k2), zs[k2])


FORMS = {
    2: ("direct", radix2),
    3: ("direct on symmetric pairs", odd_prime),
    5: ("direct on symmetric pairs", odd_prime),
    7: ("direct on symmetric pairs", odd_prime),
    11: ("direct on symmetric pairs", odd_prime),
    13: ("direct on symmetric pairs", odd_prime),
    4: ("2 x 2 decimation in time", lambda q: two_stage(q, 2, 2, False)),
    8: ("2 x 4 decimation in time", lambda q: two_stage(q, 2, 4, False)),
    9: ("3 x 3 decimation in time", lambda q: two_stage(q, 3, 3, False)),
    12: ("2 x 6 decimation in time", lambda q: two_stage(q, 2, 6, False)),
    16: ("4 x 4 decimation in time", lambda q: two_stage(q, 4, 4, False)),
    25: ("5 x 5 decimation in time", lambda q: two_stage(q, 5, 5, False)),
    32: ("2 x 16 decimation in time", lambda q: two_stage(q, 2, 16, False)),
    64: ("4 x 16 decimation in time", lambda q: two_stage(q, 4, 16, False)),
    128: ("8 x 16 decimation in time", lambda q: two_stage(q, 8, 16, False)),
    6: ("prime factor 3 x 2", lambda q: two_stage(q, 3, 2, True)),
    10: ("prime factor 5 x 2", lambda q: two_stage(q, 5, 2, True)),
    14: ("prime factor 7 x 2", lambda q: two_stage(q, 7, 2, True)),
    15: ("prime factor 5 x 3", lambda q: two_stage(q, 5, 3, True)),
    20: ("prime factor 4 x 5", lambda q: two_stage(q, 4, 5, True)),
}


def build(r, sg):
    q = Quad(r, sg)
    FORMS[r][1](q)
    assert len(q.loaded) == r and len(q.stored) == r, r
    return q


# ---- simulation in IEEE single ----------------------------------------------------------


def simulate(q, x):
    """x: list of (re, im) floats; returns the stored (re, im) outputs."""
    vals = [None] * q.nvals
    out = [None] * q.radix
    for op, d, a in q.ops:
        if op == "ld1":
            vals[d] = (x[a[0]][0], x[a[0]][1], 0.0, 0.0)
        elif op == "ld2":
            vals[d] = (x[a[0]][0], x[a[0]][1], x[a[1]][0], x[a[1]][1])
        elif op == "stl":
            v = vals[a[1]]
            out[a[0]] = (v[0], v[1])
        elif op == "sth":
            v = vals[a[1]]
            out[a[0]] = (v[2], v[3])
        elif op == "add":
            u, v = vals[a[0]], vals[a[1]]
            vals[d] = tuple(f32(u[i] + v[i]) for i in range(4))
        elif op == "sub":
            u, v = vals[a[0]], vals[a[1]]
            vals[d] = tuple(f32(u[i] - v[i]) for i in range(4))
        elif op == "mul":
            u, c = vals[a[0]], q.pool[a[1]]
            vals[d] = tuple(f32(u[i] * c[i]) for i in range(4))
        elif op == "xor":
            u, c = vals[a[0]], q.pool[a[1]]
            vals[d] = tuple(-u[i] if math.copysign(1.0, c[i]) < 0 else u[i] for i in range(4))
        elif op == "swp":
            u = vals[a[0]]
            vals[d] = (u[1], u[0], u[3], u[2])
        elif op == "hsw":
            u = vals[a[0]]
            vals[d] = (u[2], u[3], u[0], u[1])
        elif op == "p0132":
            u = vals[a[0]]
            vals[d] = (u[0], u[1], u[3], u[2])
        elif op == "lolo":
            u, v = vals[a[0]], vals[a[1]]
            vals[d] = (u[0], u[1], v[0], v[1])
        elif op == "hihi":
            u, v = vals[a[0]], vals[a[1]]
            vals[d] = (u[2], u[3], v[2], v[3])
        else:
            raise AssertionError(op)
    return out


def verify(q):
    """Impulses and random vectors against the 60-digit transform; returns the
    worst error in units of 2^-24 log2(r) |x|."""
    r, sg = q.radix, q.sigma
    roots = check._roots(r, sg)
    eps = 2.0 ** -24
    scale = max(1.0, math.log2(r))
    worst = 0.0
    x = [(0.0, 0.0)] * r
    x[0] = (1.0, 0.0)
    for k, y in enumerate(simulate(q, x)):
        if y != (1.0, 0.0):
            raise AssertionError("radix %d: impulse at 0 gives %r at %d" % (r, y, k))
    rootsf = [(float(c), float(s)) for c, s in roots]
    for j in range(1, r):
        x = [(0.0, 0.0)] * r
        x[j] = (1.0, 0.0)
        for k, y in enumerate(simulate(q, x)):
            e = rootsf[(j * k) % r]
            worst = max(worst, math.hypot(y[0] - e[0], y[1] - e[1]) / (eps * scale))
    rng = random.Random(7000 + 2 * r + (sg > 0))
    for _ in range(3):
        x = [(f32(rng.uniform(-1, 1)), f32(rng.uniform(-1, 1))) for _ in range(r)]
        ref = check.exact_dft(x, roots)
        norm = math.sqrt(sum(a * a + b * b for a, b in x))
        y = simulate(q, x)
        for k in range(r):
            err = math.hypot(y[k][0] - float(ref[k][0]), y[k][1] - float(ref[k][1]))
            worst = max(worst, err / (eps * scale * norm))
    if worst > 8:
        raise AssertionError("radix %d sigma %d: error %.2f eps log r" % (r, sg, worst))
    return worst


def probe(r):
    """The fixed input of the bit-for-bit test: small dyadic values."""
    return [(((7 * j + 3) % 17 - 8) / 8.0, ((5 * j + 11) % 13 - 6) / 16.0) for j in range(r)]


# ---- emission --------------------------------------------------------------------------


def hexf(v):
    """Exact hex literal of a float, trailing zero digits dropped."""
    h = v.hex()
    mant, exp = h.split("p")
    if "." in mant:
        mant = mant.rstrip("0").rstrip(".")
    return mant + "p" + exp + "f"


def sfx(r, sg):
    return ("b" if sg > 0 else "f") + str(r)


def off(stride, j):
    return "0" if j == 0 else (stride if j == 1 else "%d * %s" % (j, stride))


def body(r, sg, q):
    name = sfx(r, sg)
    ln = ["// Radix %d, %s: %s; %d additions, %d products, %d shuffles, %d masks."
          % (r, "backward" if sg > 0 else "forward", FORMS[r][0], q.count["add"], q.count["mul"],
             q.count["shuf"], q.count["xor"])]
    ln.append("alignas(16) const float k%s[%d][4] = {" % (name, len(q.pool)))
    for c in q.pool:
        ln.append("    {%s}," % ", ".join(hexf(v) for v in c))
    ln.append("};")
    ln.append("struct B%s {" % name)
    ln.append("  NUO_C4_INLINE void operator()(const float *in, float *out, int64_t si, int64_t so) const {")
    ln += [op_line(name, op, d, a, "v", "in", "out") for op, d, a in q.ops]
    ln.append("  }")
    ln.append("};")
    ln += pair_body(r, sg, q)
    return ln


def _reach(m):
    """Points a base at point m reaches in one address: m itself, then m plus
    1, 2, 4 or 8 times the stride or three times it."""
    d = {m: (m, None, 0)}
    for idx, mul in (("1", 1), ("3", 3)):
        for sc in (1, 2, 4, 8):
            d.setdefault(m + mul * sc, (m, idx, sc))
    return d


def address_bases(r):
    """The fewest bases (point 0 first, the others the lowest such set) from
    which every point of r is one base + scaled index away."""
    for nb in range(1, 8):
        for comb in itertools.combinations(range(1, r), nb - 1):
            ms = (0,) + comb
            cov = {}
            for m in ms:
                for j, how in _reach(m).items():
                    cov.setdefault(j, how)
            if all(j in cov for j in range(r)):
                return ms, cov
    raise AssertionError(r)


def pair_ops(q):
    """The operation list of a body on two vectors side by side.

    A one-vector register holds two complex values of one transform (low
    half, high half); here each half becomes a register of its own holding
    that complex value of both vectors (vector v in the low half, v + 1 in
    the high half). Every four-lane operation becomes the same operation on
    its two halves: sums and differences half by half, constants split into
    their low and high pairs, the re/im swap within each, and the half
    exchanges and joins (halves exchanged, low halves joined, high halves
    joined) mere renames. Each element thus meets exactly the operations it
    meets in the one-vector body, in the same order, and the bits agree.
    Halves no store reads are dropped; the zero high half of a one-point load
    stays where a live value reads it (0 + x is not x for x = -0).

    Returns (ops, pool): ops are (op, (id, half), args) with args naming
    (id, half) values, points or pool entries; pool holds the split
    constants."""
    ops = q.ops
    need = set()
    for op, d, a in reversed(ops):
        if op == "stl":
            need.add((a[1], 0))
        elif op == "sth":
            need.add((a[1], 1))
        elif op in ("add", "sub"):
            for h in (0, 1):
                if (d, h) in need:
                    need.update(((a[0], h), (a[1], h)))
        elif op in ("mul", "xor", "swp", "p0132"):
            need.update((a[0], h) for h in (0, 1) if (d, h) in need)
        elif op == "hsw":
            need.update((a[0], 1 - h) for h in (0, 1) if (d, h) in need)
        elif op in ("lolo", "hihi"):
            src = 0 if op == "lolo" else 1
            need.update((a[h], src) for h in (0, 1) if (d, h) in need)
    pool, index = [], {}

    def split(c, h):
        key = tuple(_f32_bits(v) for v in (c[2 * h], c[2 * h + 1]))
        if key not in index:
            index[key] = len(pool)
            pool.append((c[2 * h], c[2 * h + 1]) * 2)
        return index[key]

    name = {}  # (id, half) -> the (id, half) register holding it, or "zero"
    out = []
    for op, d, a in ops:
        live = [h for h in (0, 1) if (d, h) in need]
        if op in ("stl", "sth"):
            out.append((op, None, (a[0], name[(a[1], 0 if op == "stl" else 1)])))
        elif op == "ld2":
            for h in live:
                name[(d, h)] = (d, h)
                out.append(("ld", (d, h), (a[h],)))
        elif op == "ld1":
            if 0 in live:
                name[(d, 0)] = (d, 0)
                out.append(("ld", (d, 0), (a[0],)))
            name[(d, 1)] = "zero"
        elif op in ("hsw", "lolo", "hihi"):
            for h in live:
                name[(d, h)] = {"hsw": lambda h: name[(a[0], 1 - h)],
                                "lolo": lambda h: name[(a[h], 0)],
                                "hihi": lambda h: name[(a[h], 1)]}[op](h)
        elif op == "p0132":
            for h in live:
                if h == 0:
                    name[(d, 0)] = name[(a[0], 0)]
                else:
                    name[(d, 1)] = (d, 1)
                    out.append(("swp", (d, 1), (name[(a[0], 1)],)))
        else:
            for h in live:
                name[(d, h)] = (d, h)
                if op in ("add", "sub"):
                    out.append((op, (d, h), (name[(a[0], h)], name[(a[1], h)])))
                elif op in ("mul", "xor"):
                    out.append((op, (d, h), (name[(a[0], h)], split(q.pool[a[1]], h))))
                else:
                    assert op == "swp", op
                    out.append((op, (d, h), (name[(a[0], h)],)))
    return out, pool


def simulate_pair(q, x, y):
    """The two-vector list on vectors x and y: the (re, im) outputs of both."""
    ops, pool = pair_ops(q)
    vals = {"zero": (0.0, 0.0, 0.0, 0.0)}
    res = [None] * q.radix
    for op, d, a in ops:
        if op == "ld":
            vals[d] = x[a[0]] + y[a[0]]
        elif op in ("stl", "sth"):
            res[a[0]] = vals[a[1]]
        elif op in ("add", "sub"):
            u, v = vals[a[0]], vals[a[1]]
            vals[d] = tuple(f32(u[i] + v[i] if op == "add" else u[i] - v[i]) for i in range(4))
        elif op == "mul":
            u, c = vals[a[0]], pool[a[1]]
            vals[d] = tuple(f32(u[i] * c[i]) for i in range(4))
        elif op == "xor":
            u, c = vals[a[0]], pool[a[1]]
            vals[d] = tuple(-u[i] if math.copysign(1.0, c[i]) < 0 else u[i] for i in range(4))
        elif op == "swp":
            u = vals[a[0]]
            vals[d] = (u[1], u[0], u[3], u[2])
        else:
            raise AssertionError(op)
    return [v[:2] for v in res], [v[2:] for v in res]


def verify_pair(q):
    """The two-vector list gives, for both vectors, the one-vector list's bits
    (probe, random vectors, signed zeros)."""
    rng = random.Random(9000 + 2 * q.radix + (q.sigma > 0))
    r = q.radix
    xs = [probe(r), [(-0.0, 0.0)] * r, [(0.0, -0.0) if j % 2 else (-0.0, -0.0) for j in range(r)]]
    xs += [[(f32(rng.uniform(-1, 1)), f32(rng.uniform(-1, 1))) for _ in range(r)] for _ in range(3)]
    key = lambda v: [tuple(_f32_bits(c) for c in p) for p in v]  # noqa: E731
    for x in xs:
        for y in xs:
            a, b = simulate_pair(q, x, y)
            assert key(a) == key(simulate(q, x)) and key(b) == key(simulate(q, y)), q.radix


def phases(ops, limit):
    """Cut a long two-vector list into runs of about `limit` operations, each
    cut where a run of loads begins or right after a store (the starts of
    the sub-transforms), so few values cross a cut."""
    starts = [0] + [i for i in range(1, len(ops))
                    if (ops[i][0] == "ld" and ops[i - 1][0] != "ld")
                    or (ops[i - 1][0] in ("stl", "sth") and ops[i][0] not in ("stl", "sth"))]
    cuts = [0]
    for i in starts[1:]:
        if i - cuts[-1] >= limit:
            cuts.append(i)
    return [ops[a:b] for a, b in zip(cuts, cuts[1:] + [len(ops)])]


# Radices whose two-vector body runs as a sequence of functions, each a part
# of the list, the values between them in a stack array: one straight line
# of this length costs the compiler several times the parts' sum, and keeps
# most of its values on the stack anyway.
PHASED = {64: 160, 128: 160}


def pair_body(r, sg, q):
    """The body on two vectors side by side (the second's points and results
    8 bytes after the first's): each register holds one complex value of
    both vectors, so every point moves with one 16-byte load or store and
    nothing is regrouped (the list of pair_ops).

    Up to radix 32 every address is a base plus the stride or three times
    the stride scaled by 1, 2, 4 or 8 (bytes): the strides and bases are held
    opaque to the compiler, which would otherwise precompute one offset per
    point and keep most of them on the stack."""
    name = sfx(r, sg)
    ops, pool = pair_ops(q)
    ln = ["alignas(16) const float h%s[%d][4] = {" % (name, len(pool))]
    ln += ["    {%s}," % ", ".join(hexf(v) for v in c) for c in pool]
    ln.append("};")
    if r <= 32:
        ms, cov = address_bases(r)

        def addr(side, j):
            m, idx, sc = cov[j]
            base = ("in" if side == "i" else "out") if m == 0 else "%s%d" % (side, m)
            if idx is None:
                return base
            return "%s.at(%s, %s, %d)" % ("ts" if side == "i" else "us", base, idx, sc)
    else:
        def addr(side, j):
            return "%s + %s" % ("in" if side == "i" else "out", off("si" if side == "i" else "so", j))

    def nm(v):
        return "_mm_setzero_ps()" if v == "zero" else "x%d%s" % (v[0], "lh"[v[1]])

    def lines(part, slot_of, crossing):
        out = []
        loaded = set()
        first_store = True

        def use(v):
            if v != "zero" and v in slot_of and v not in loaded and v not in defined:
                loaded.add(v)
                out.append("    const __m128 %s = t[%d];" % (nm(v), slot_of[v]))
            return nm(v)
        defined = set()
        for op, d, a in part:
            if op in ("stl", "sth"):
                if first_store and r <= 32:
                    for m in ms[1:]:
                        out.append("    float *o%d = us.base(out, %d);" % (m, m))
                first_store = False
                v = use(a[1])
                out.append("    _mm_storeu_ps(%s, %s);" % (addr("o", a[0]), v))
                continue
            if op == "ld":
                e = "_mm_loadu_ps(%s)" % addr("i", a[0])
            elif op in ("add", "sub"):
                e = "_mm_%s_ps(%s, %s)" % (op, use(a[0]), use(a[1]))
            elif op in ("mul", "xor"):
                e = "_mm_%s_ps(%s, _mm_load_ps(h%s[%d]))" % (op, use(a[0]), name, a[1])
            else:
                e = "_mm_shuffle_ps(%s, %s, %s)" % (use(a[0]), use(a[0]), SHUF[op])
            defined.add(d)
            out.append("    const __m128 %s = %s;" % (nm(d), e))
            if d in crossing:
                out.append("    t[%d] = %s;" % (slot_of[d], nm(d)))
        return out

    head = "  NUO_C4_INLINE void operator()(const float *in, float *out, int64_t si, int64_t so) const {"
    if r not in PHASED:
        ln += ["struct A%s {" % name, head]
        if r <= 32:
            ln.append("    const c4::Strides ts(si), us(so);")
            for m in ms[1:]:
                ln.append("    const float *i%d = ts.base(in, %d);" % (m, m))
        ln += lines(ops, {}, set())
        ln += ["  }", "};"]
        return ln
    parts = phases(ops, PHASED[r])
    # Values crossing a cut get a stack slot from their defining part to
    # their last reading part; a slot is free again after that part.
    part_of, last = {}, {}
    for i, part in enumerate(parts):
        for op, d, a in part:
            if d is not None:
                part_of[d] = i
            for v in a:
                if isinstance(v, tuple):
                    last[v] = i
    crossing = {v for v, i in last.items() if part_of[v] < i}
    slot_of, free, busy, nslots = {}, [], [], 0
    for i, part in enumerate(parts):
        for v, j in list(busy):
            if j < i:
                free.append(slot_of[v])
                busy.remove((v, j))
        for op, d, a in part:
            if d in crossing:
                if free:
                    slot_of[d] = free.pop()
                else:
                    slot_of[d] = nslots
                    nslots += 1
                busy.append((d, last[d]))
    for i, part in enumerate(parts):
        ln.append("[[gnu::noinline]] void A%s_%d(const float *in, float *out, int64_t si, int64_t so, __m128 *t) {"
                  % (name, i))
        ln += [x[2:] for x in lines(part, slot_of, crossing)]
        ln.append("}")
    ln += ["struct A%s {" % name, head, "    __m128 t[%d];" % nslots]
    ln += ["    A%s_%d(in, out, si, so, t);" % (name, i) for i in range(len(parts))]
    ln += ["  }", "};"]
    return ln


SHUF = {"swp": "_MM_SHUFFLE(2, 3, 0, 1)", "hsw": "_MM_SHUFFLE(1, 0, 3, 2)", "p0132": "_MM_SHUFFLE(2, 3, 1, 0)"}


def op_line(name, op, d, a, v, src, dst):
    """One operation of the list as a C++ line, values named v<id>."""
    if op == "stl":
        return "    c4::stl(%s + %s, %s%d);" % (dst, off("so", a[0]), v, a[1])
    if op == "sth":
        return "    c4::sth(%s + %s, %s%d);" % (dst, off("so", a[0]), v, a[1])
    if op == "ld1":
        e = "c4::ld1(%s + %s)" % (src, off("si", a[0]))
    elif op == "ld2":
        e = "c4::ld2(%s + %s, %s + %s)" % (src, off("si", a[0]), src, off("si", a[1]))
    elif op in ("add", "sub"):
        e = "_mm_%s_ps(%s%d, %s%d)" % (op, v, a[0], v, a[1])
    elif op == "mul":
        e = "_mm_mul_ps(%s%d, _mm_load_ps(k%s[%d]))" % (v, a[0], name, a[1])
    elif op == "xor":
        e = "_mm_xor_ps(%s%d, _mm_load_ps(k%s[%d]))" % (v, a[0], name, a[1])
    elif op in SHUF:
        e = "_mm_shuffle_ps(%s%d, %s%d, %s)" % (v, a[0], v, a[0], SHUF[op])
    elif op == "lolo":
        e = "_mm_movelh_ps(%s%d, %s%d)" % (v, a[0], v, a[1])
    elif op == "hihi":
        e = "_mm_movehl_ps(%s%d, %s%d)" % (v, a[1], v, a[0])
    else:
        raise AssertionError(op)
    return "    const __m128 %s%d = %s;" % (v, d, e)


def kernels(r, sg):
    b = "_b" if sg > 0 else ""
    return vector_loop(r, sg) + [
        "int64_t nuo_dft_bfly_plain_c%s_r%d(const nuo_dft_node_c *node, float *out, const float *in, "
        "uint64_t *, int64_t in_index, int64_t count, int64_t out_index) {" % (b, r),
        "  return c4::loop_op(nuo_dft_plain_run_c%s_r%d, node, out, in, in_index, count, out_index);" % (b, r),
        "}",
        "int64_t nuo_dft_bfly_plain_ip_c%s_r%d(const nuo_dft_node_c *node, float *data, uint64_t *, "
        "int64_t index, int64_t count) {" % (b, r),
        "  return c4::loop_ip(nuo_dft_plain_run_c%s_r%d, node, data, index, count);" % (b, r),
        "}",
    ]


def vector_loop(r, sg):
    """The body's vector loop, the one function both kernels and the twiddled
    kernels call."""
    name = sfx(r, sg)
    b = "_b" if sg > 0 else ""
    return ["void nuo_dft_plain_run_c%s_r%d(const float *in, float *out, int64_t si, int64_t so, int64_t ai, "
            "int64_t ao, int64_t count) {" % (b, r),
            "  c4::vectors<%d, %d, %s>(B%s{}, A%s{}, in, out, si, so, ai, ao, count);"
            % (r, 2 if r in UNROLLED else 1, "true" if r in LINED else "false", name, name),
            "}"]


HEAD = """// Generated by scripts/dftgen/plain_c.py: do not edit.
// Plain single-precision butterflies of radices %s: one straight-line
// body per radix and direction, two complex values of one transform per
// register, and its out-of-place and in-place kernels.
#include "dft/codelets/frame_c4.h"

namespace c4 = nuo::dft::c4;
"""


def gen_file(lo, hi, built):
    rs = [r for r in RADICES if lo <= r <= hi]
    out = [HEAD % ", ".join(str(r) for r in rs), "namespace {", ""]
    for r in rs:
        for sg in (-1, 1):
            out += body(r, sg, built[(r, sg)])
            out.append("")
    out += ["}  // namespace", "", 'extern "C" {', ""]
    for r in rs:
        for sg in (-1, 1):
            out += kernels(r, sg)
            out.append("")
    out += ['}  // extern "C"', ""]
    return "\n".join(out)


def gen_header():
    out = ["// Generated by scripts/dftgen/plain_c.py: do not edit.",
           "// Plain butterflies of the single-precision batched engine, forward and",
           "// backward (`_b`): the out-of-place kernels (count transforms from in to",
           "// out, the node's input point stride and step (words 7, 8) and output point",
           "// stride and step (words 10, 11)) and the in-place kernels (count vectors",
           "// replaced by their transforms, the node's words 7 and 8). Every kernel",
           "// returns 0; count <= 0 touches nothing. The member table lists them by",
           "// radix class (1 to 20).",
           "#pragma once", "", "#include <cstdint>", "", '#include "dft/engine_c/engine_c.h"', "",
           'extern "C" {', "",
           "typedef int64_t (*nuo_dft_plain_op_c)(const nuo_dft_node_c *node, float *out, const float *in,",
           "                                      uint64_t *scratch, int64_t in_index, int64_t count,",
           "                                      int64_t out_index);",
           "typedef int64_t (*nuo_dft_plain_ip_c)(const nuo_dft_node_c *node, float *data, uint64_t *top,",
           "                                      int64_t index, int64_t count);",
           "typedef void (*nuo_dft_plain_run_c)(const float *in, float *out, int64_t si, int64_t so, int64_t ai,",
           "                                    int64_t ao, int64_t count);", "",
           "// One radix: its kernels by direction (0 forward, 1 backward).",
           "typedef struct nuo_dft_plain_c_member {",
           "  int32_t radix;",
           "  int32_t radix_class;",
           "  nuo_dft_plain_op_c op[2];",
           "  nuo_dft_plain_ip_c ip[2];",
           "  // The vector loop of the body (transform i reads point j at in + i*ai +",
           "  // j*si and writes output k at out + i*ao + k*so, floats), for the",
           "  // twiddled kernels, which feed it twiddled points.",
           "  nuo_dft_plain_run_c run[2];",
           "} nuo_dft_plain_c_member;",
           "extern const nuo_dft_plain_c_member nuo_dft_plain_c_members[20];", ""]
    for r in RADICES:
        for b in ("", "_b"):
            out.append("int64_t nuo_dft_bfly_plain_c%s_r%d(const nuo_dft_node_c *node, float *out, "
                       "const float *in, uint64_t *scratch," % (b, r))
            out.append("                                int64_t in_index, int64_t count, int64_t out_index);")
            out.append("int64_t nuo_dft_bfly_plain_ip_c%s_r%d(const nuo_dft_node_c *node, float *data, "
                       "uint64_t *top, int64_t index," % (b, r))
            out.append("                                   int64_t count);")
            out.append("void nuo_dft_plain_run_c%s_r%d(const float *in, float *out, int64_t si, int64_t so, "
                       "int64_t ai, int64_t ao," % (b, r))
            out.append("                           int64_t count);")
    out += ["", '}  // extern "C"', ""]
    return "\n".join(out)


def gen_members():
    out = ["// Generated by scripts/dftgen/plain_c.py: do not edit.",
           "// Member table of the plain single-precision butterflies, by radix class.",
           '#include "dft/codelets/plain_c.h"', "", 'extern "C" {', "",
           "const nuo_dft_plain_c_member nuo_dft_plain_c_members[20] = {"]
    for i, r in enumerate(RADICES):
        out.append("    {%d, %d, {nuo_dft_bfly_plain_c_r%d, nuo_dft_bfly_plain_c_b_r%d}, "
                   "{nuo_dft_bfly_plain_ip_c_r%d, nuo_dft_bfly_plain_ip_c_b_r%d}, "
                   "{nuo_dft_plain_run_c_r%d, nuo_dft_plain_run_c_b_r%d}}," % (r, i + 1, r, r, r, r, r, r))
    out += ["};", "", '}  // extern "C"', ""]
    return "\n".join(out)


def gen_vectors(built):
    total = sum(RADICES)
    out = ["// Generated by scripts/dftgen/plain_c.py: do not edit.",
           "// The probe input of every radix and the outputs the generator's IEEE single",
           "// simulation of each body gives on it: radix r's points start at offset",
           "// nuo_dft_plain_c_probe_at(r) of the arrays.",
           "#pragma once", "", "#include <cstdint>", "",
           "constexpr int kPlainCRadices[20] = {%s};" % ", ".join(str(r) for r in RADICES),
           "constexpr int kPlainCPoints = %d;" % total,
           "constexpr int nuo_dft_plain_c_probe_at(int r) {",
           "  int at = 0;",
           "  for (int i = 0; i < 20 && kPlainCRadices[i] != r; ++i) at += kPlainCRadices[i];",
           "  return at;",
           "}",
           "// [point][re, im]",
           "constexpr float kPlainCProbeIn[kPlainCPoints][2] = {"]
    for r in RADICES:
        out += ["    {%s, %s}," % (hexf(a), hexf(b)) for a, b in probe(r)]
    out.append("};")
    out.append("// [direction 0 forward, 1 backward][point][re, im]")
    out.append("constexpr float kPlainCProbeOut[2][kPlainCPoints][2] = {")
    for sg in (-1, 1):
        out.append("    {")
        for r in RADICES:
            out += ["        {%s, %s}," % (hexf(a), hexf(b)) for a, b in simulate(built[(r, sg)], probe(r))]
        out.append("    },")
    out += ["};", ""]
    return "\n".join(out)


def gen_slots():
    out = ["// Generated by scripts/dftgen/plain_c.py: do not edit.",
           "// Twiddle slot tables of the single-precision batched engine: for each",
           "// twiddled group (0 out of place, 1 in place), direction (0 forward, 1",
           "// backward) and radix class, the registers of one butterfly as (low point,",
           "// high point; -1 for a register holding one point), region A's slots",
           "// first, then region B's, and the bytes per butterfly of the two regions.",
           "// The leg-pair table builders write one 32-byte slot per entry in this",
           "// order and the twiddled kernels read them in it.",
           "#pragma once", "", "#include <cstdint>", "",
           "namespace nuo::dft::c4 {", "",
           "struct Slot {",
           "  int8_t lo, hi;",
           "};",
           "struct Slots {",
           "  int32_t radix;",
           "  int32_t sa, sb;  // bytes per butterfly of regions A and B",
           "  int32_t na, nb;  // slots of regions A and B",
           "  Slot s[64];",
           "};", "",
           "inline constexpr Slots kSlots[2][2][20] = {"]
    for ip in (False, True):
        out.append("    {")
        for sg in (-1, 1):
            out.append("        {")
            for r in RADICES:
                a, b = slot_regions(r, sg, ip)
                cells = ", ".join("{%d, %d}" % (lo, -1 if hi is None else hi) for lo, hi in a + b)
                out.append("            {%d, %d, %d, %d, %d, {%s}}," % (r, 32 * len(a), 32 * len(b), len(a), len(b),
                                                                    cells))
            out.append("        },")
        out.append("    },")
    out += ["};", "", "}  // namespace nuo::dft::c4", ""]
    return "\n".join(out)


def generate(verbose):
    built = {}
    for r in RADICES:
        for sg in (-1, 1):
            q = build(r, sg)
            err = verify(q)
            verify_pair(q)
            built[(r, sg)] = q
            if verbose and sg < 0:
                print("radix %3d: %4d add %4d mul %4d shuf %3d xor  error %.2f eps log r"
                      % (r, q.count["add"], q.count["mul"], q.count["shuf"], q.count["xor"], err))
    files = {"src/dft/codelets/plain_c.h": gen_header(),
             "src/dft/codelets/plain_c_members.cpp": gen_members(),
             "src/dft/codelets/slots_c.h": gen_slots(),
             "tests/dft/engine_c/plain_c_vectors.h": gen_vectors(built)}
    for lo, hi in GROUPS:
        name = "plain_c_r%d.cpp" % lo if lo == hi else "plain_c_r%d_r%d.cpp" % (lo, hi)
        files[GEN + name] = gen_file(lo, hi, built)
    return files


def main():
    files = generate("--quiet" not in sys.argv and "--check" not in sys.argv)
    if "--check" in sys.argv:
        sys.exit(outputs.write_or_check(ROOT, files, True))
    outputs.write_or_check(ROOT, files, False)
    if "--quiet" not in sys.argv:
        print("wrote %d files" % len(files))


if __name__ == "__main__":
    main()
