"""Whole-transform codelets: one straight-line routine per length and direction.

Each length is described by its decomposition (LENGTH_FORMS below): the
two- and four-point transforms, the symmetric-pair form of the odd primes 3 to
11 (with the reduced five-point form where asked), prime-factor splits with the
Chinese-remainder output map, Cooley-Tukey splits with twiddle factors,
split radix for the powers of two, and Rader's form for the primes from 13 up:
the cyclic correlation over the multiplicative group is evaluated through a
transform of length p - 1 (built by the same rules), a multiplication by the
transformed kernel (the Gauss sums divided by p - 1, derived here and checked
against a direct evaluation) and the inverse transform, with x_0 folded into
the constant bin so that it reaches every output through additions only.

The builder works on complex values, one per 128-bit register: additions,
subtractions, products by a real constant pair, lane exchanges and sign-mask
exclusive-ors. A value carries a pending sign that the next addition,
subtraction or product absorbs (IEEE negation is exact, so the bits are those
of an explicit negation). Common subexpressions are formed once.

The forward routine computes X_k = sum_j x_j e^{-2 pi i jk/n}; the backward
routine is the same dataflow with output k stored at position (n - k) mod n,
which is the transform with the conjugate root, bit for bit the forward result
mirrored. Every output is multiplied by the scale just before its store and
stored as soon as it is formed; a routine whose output overlaps its input works
from a copy of the input, so every input value is read before the first store.

Every routine is simulated in IEEE double arithmetic (each operation rounded
alone, as the emitted code does) on impulses and random vectors against a
transform in 60-digit decimal arithmetic; a wrong routine stops the generator.
"""

from decimal import Decimal, getcontext
import math
import random
import struct

import ir

getcontext().prec = 60

# ---- the decompositions --------------------------------------------------------
# ("two",) ("four",) ("pair",) symmetric-pair form of an odd prime;
# ("pair5r",) the reduced five-point form; ("pfa", L, M) prime-factor split,
# the L-point transforms first; ("ct", R, M) Cooley-Tukey, R-point transforms
# over the elements j2 + M*j1 first, twiddles w^(j2*k1), then M-point
# transforms; ("split",) split radix; ("rader", g) Rader's form with generator g.
LENGTH_FORMS = {
    2: ("two",), 3: ("pair",), 4: ("four",), 5: ("pair",), 6: ("pfa", 2, 3),
    7: ("pair",), 8: ("split",), 9: ("ct", 3, 3), 10: ("pfa", 5, 2), 11: ("pair",),
    12: ("pfa", 3, 4), 13: ("rader", 2), 14: ("pfa", 2, 7), 15: ("pfa", 5, 3),
    16: ("split",), 17: ("rader", 3), 18: ("pfa", 9, 2), 19: ("rader", 2),
    20: ("pfa", 5, 4), 21: ("pfa", 7, 3), 22: ("pfa", 11, 2), 23: ("rader", 5),
    24: ("pfa", 8, 3), 25: ("ct", 5, 5), 26: ("pfa", 13, 2), 27: ("ct", 3, 9),
    28: ("pfa", 4, 7), 29: ("rader", 2), 30: ("pfa", 2, 15), 31: ("rader", 3),
    32: ("split",), 33: ("pfa", 11, 3), 34: ("pfa", 2, 17), 35: ("pfa", 5, 7),
    36: ("pfa", 4, 9), 37: ("rader", 2), 38: ("pfa", 2, 19), 39: ("pfa", 13, 3),
    40: ("pfa", 8, 5), 41: ("rader", 6), 42: ("pfa", 2, 21), 43: ("rader", 3),
    44: ("pfa", 4, 11), 45: ("pfa", 5, 9), 46: ("pfa", 2, 23), 47: ("rader", 5),
    48: ("pfa", 16, 3), 49: ("ct", 7, 7), 50: ("pfa", 2, 25), 51: ("pfa", 3, 17),
    52: ("pfa", 4, 13), 53: ("rader", 2), 54: ("pfa", 2, 27), 55: ("pfa", 5, 11),
    56: ("pfa", 8, 7), 57: ("pfa", 3, 19), 58: ("pfa", 2, 29), 59: ("rader", 2),
    60: ("pfa", 3, 20), 61: ("rader", 2), 62: ("pfa", 2, 31), 63: ("pfa", 7, 9),
    64: ("split",),
}
# Five-point transforms in the reduced form (one product fewer per part; a
# constant input gives exact zeros), by the length of the whole routine.
REDUCED5 = {10, 35, 40, 45, 50, 55, 60, 61}

# The routine files: one per group of lengths.
GROUPS = [
    ("whole_z_2_16", list(range(2, 17))),
    ("whole_z_17_28", list(range(17, 29))),
    ("whole_z_29_37", list(range(29, 38))),
    ("whole_z_38_44", list(range(38, 45))),
    ("whole_z_45_48", list(range(45, 49))),
    ("whole_z_49_53", list(range(49, 54))),
    ("whole_z_54_58", list(range(54, 59))),
    ("whole_z_59_61", list(range(59, 62))),
    ("whole_z_62_64", list(range(62, 65))),
]


def routine_name(n, backward):
    if n <= 44:
        return "nuo_dft_zsmall_%s%d" % ("b" if backward else "f", n)
    return "nuo_dft_zsmall_%s_%d" % ("bwd" if backward else "fwd", n)


# ---- exact constants -------------------------------------------------------------

_trig = {}


def dcos_turn(a, b):
    key = ("c", a % b, b)
    if key not in _trig:
        _trig[key] = ir.cos_turn(a, b)
    return _trig[key]


def dsin_turn(a, b):
    key = ("s", a % b, b)
    if key not in _trig:
        _trig[key] = ir.sin_turn(a, b)
    return _trig[key]


def dbl(d):
    """The nearest double of a Decimal."""
    return float(d)


TINY = Decimal(10) ** -45


# ---- the operation graph ---------------------------------------------------------


class Graph:
    """Nodes: ("ld", j), ("add", a, b), ("sub", a, b), ("mul", a, (c0, c1)),
    ("swap", a), ("xlo", a) (sign of lane 0 flipped), ("neg", a)."""

    def __init__(self):
        self.nodes = []
        self.index = {}

    def node(self, *key):
        if key[0] in ("add",) and key[1] > key[2]:
            key = (key[0], key[2], key[1])
        got = self.index.get(key)
        if got is None:
            got = len(self.nodes)
            self.nodes.append(key)
            self.index[key] = got
        return got


class V:
    __slots__ = ("g", "n", "neg", "zero")

    def __init__(self, g, n, neg=False, zero=False):
        self.g, self.n, self.neg, self.zero = g, n, neg, zero

    def __neg__(self):
        return self if self.zero else V(self.g, self.n, not self.neg)

    def __add__(self, o):
        if o.zero:
            return self
        if self.zero:
            return o
        g = self.g
        if self.neg == o.neg:
            return V(g, g.node("add", self.n, o.n), self.neg)
        if o.neg:  # a - b
            return V(g, g.node("sub", self.n, o.n), self.neg)
        return V(g, g.node("sub", o.n, self.n), False)  # -a + b

    def __sub__(self, o):
        return self + (-o)


def zero(g):
    return V(g, -1, False, True)


def mulr(v, c):
    """v times the real constant c (a Decimal)."""
    if isinstance(v, SV):
        return _sv_mulr(v, c)
    if v.zero:
        return v
    if abs(c) < TINY:
        return zero(v.g)
    if abs(c - 1) < TINY:
        return v
    if abs(c + 1) < TINY:
        return -v
    neg = v.neg ^ (c < 0)
    m = dbl(abs(c))
    return V(v.g, v.g.node("mul", v.n, (m, m)), neg)


def muli(v):
    """i times v: exchange the lanes, flip the sign of lane 0."""
    if isinstance(v, SV):
        return _sv_muli(v)
    if v.zero:
        return v
    g = v.g
    return V(g, g.node("xlo", g.node("swap", v.n)), v.neg)


def mulic(v, c):
    """i*c times v with c real: exchange the lanes, multiply by {-c, +c}."""
    if isinstance(v, SV):
        return _sv_mulic(v, c)
    if v.zero:
        return v
    if abs(c) < TINY:
        return zero(v.g)
    if abs(abs(c) - 1) < TINY:
        return muli(v) if c > 0 else -muli(v)
    g = v.g
    m = dbl(abs(c))
    return V(g, g.node("mul", g.node("swap", v.n), (-m, m)), v.neg ^ (c < 0))


def mulc(v, re, im):
    """v times the complex constant re + i*im."""
    if isinstance(v, SV):
        return _sv_mulc(v, re, im)
    if abs(im) < TINY:
        return mulr(v, re)
    if abs(re) < TINY:
        return mulic(v, im)
    if abs(abs(re) - abs(im)) < TINY:
        # (re + i im) v = re * (v + i*(im/re) v): one product
        t = v + muli(v) if (im / re) > 0 else v - muli(v)
        return mulr(t, re)
    return mulr(v, re) + mulic(v, im)


def twiddle(v, e, n, sg):
    """v * exp(sg*2*pi*i*e/n)."""
    e %= n
    return mulc(v, dcos_turn(e, n), sg * dsin_turn(e, n))


# ---- the transforms ----------------------------------------------------------------
# dft(xs, sg, ctx) returns the transform y_k = sum_j x_j exp(sg*2 pi i jk/n).


def plan_of(n):
    if n in LENGTH_FORMS:
        return LENGTH_FORMS[n]
    if n == 1:
        return ("one",)
    raise ValueError("no decomposition for %d" % n)


def dft(xs, sg, ctx):
    n = len(xs)
    form = plan_of(n)
    kind = form[0]
    if kind == "one":
        return list(xs)
    if kind == "two":
        return [xs[0] + xs[1], xs[0] - xs[1]]
    if kind == "four":
        a, b = xs[0] + xs[2], xs[1] + xs[3]
        c, d = xs[0] - xs[2], xs[1] - xs[3]
        t = muli(d) if sg > 0 else -muli(d)
        return [a + b, c + t, a - b, c - t]
    if kind == "pair":
        if n == 5 and ctx.get("reduced5"):
            return dft5_reduced(xs, sg)
        return dft_pair(xs, sg)
    if kind == "pfa":
        return dft_pfa(xs, sg, ctx, form[1], form[2])
    if kind == "ct":
        return dft_ct(xs, sg, ctx, form[1], form[2])
    if kind == "split":
        return dft_split(xs, sg, ctx)
    if kind == "rader":
        return dft_rader(xs, sg, ctx, form[1])
    raise ValueError(kind)


def dft_pair(xs, sg):
    """Symmetric-pair form around the centre x_0: cosine parts from the pair
    sums, sine parts from the pair differences, i applied last."""
    n = len(xs)
    m = (n - 1) // 2
    s = [None] + [xs[j] + xs[n - j] for j in range(1, m + 1)]
    d = [None] + [xs[j] - xs[n - j] for j in range(1, m + 1)]
    y = [None] * n
    tot = s[1]
    for j in range(2, m + 1):
        tot = tot + s[j]
    y[0] = xs[0] + tot
    for k in range(1, m + 1):
        if n == 3:
            a = xs[0] - mulr(s[1], Decimal(1) / 2)
            b = mulic(d[1], sg * dsin_turn(1, 3))
            y[k], y[n - k] = a + b, a - b
            continue
        acc = None
        for j in range(1, m + 1):
            t = mulr(s[j], dcos_turn(j * k, n))
            acc = t if acc is None else acc + t
        a = xs[0] + acc
        acc = None
        for j in range(1, m + 1):
            t = mulr(d[j], dsin_turn(j * k, n))
            acc = t if acc is None else acc + t
        b = muli(acc) if sg > 0 else -muli(acc)
        y[k], y[n - k] = a + b, a - b
    return y


def dft5_reduced(w, sg):
    s1, s2 = w[1] + w[4], w[2] + w[3]
    d1, d2 = w[1] - w[4], w[2] - w[3]
    ss = s1 + s2
    y0 = w[0] + ss
    a = w[0] - mulr(ss, Decimal(1) / 4)
    r = mulr(s1 - s2, Decimal(5).sqrt() / 4)
    a1, a2 = a + r, a - r
    c1, c2 = dsin_turn(1, 5), dsin_turn(2, 5)
    b1 = mulr(d1, c1) + mulr(d2, c2)
    b2 = mulr(d1, c2) - mulr(d2, c1)
    t1 = muli(b1) if sg > 0 else -muli(b1)
    t2 = muli(b2) if sg > 0 else -muli(b2)
    return [y0, a1 + t1, a2 + t2, a2 - t2, a1 - t1]


def dft_pfa(xs, sg, ctx, L, M):
    n = L * M
    assert math.gcd(L, M) == 1
    # L-point transforms over x_{(M*j1 + L*j2) mod n}, j1 = 0..L-1, for each j2
    inner = []
    for j2 in range(M):
        inner.append(dft([xs[(M * j1 + L * j2) % n] for j1 in range(L)], sg, ctx))
    y = [None] * n
    for k1 in range(L):
        out = dft([inner[j2][k1] for j2 in range(M)], sg, ctx)
        for k2 in range(M):
            # k = k1 mod L, k = k2 mod M
            k = next(k for k in range(k1, n, L) if k % M == k2)
            y[k] = out[k2]
    return y


def dft_ct(xs, sg, ctx, R, M):
    n = R * M
    t = []
    for j2 in range(M):
        v = dft([xs[j2 + M * j1] for j1 in range(R)], sg, ctx)
        t.append([twiddle(v[k1], j2 * k1, n, sg) for k1 in range(R)])
    y = [None] * n
    for k1 in range(R):
        out = dft([t[j2][k1] for j2 in range(M)], sg, ctx)
        for k2 in range(M):
            y[k1 + R * k2] = out[k2]
    return y


def dft_split(xs, sg, ctx):
    n = len(xs)
    if n == 1:
        return list(xs)
    if n == 2:
        return [xs[0] + xs[1], xs[0] - xs[1]]
    if n == 4:
        return dft(xs, sg, ctx)
    u = dft_split(xs[0::2], sg, ctx)
    z = dft_split(xs[1::4], sg, ctx)
    z3 = dft_split(xs[3::4], sg, ctx)
    q = n // 4
    y = [None] * n
    for k in range(q):
        a = twiddle(z[k], k, n, sg)
        b = twiddle(z3[k], 3 * k, n, sg)
        s, d = a + b, a - b
        t = muli(d) if sg > 0 else -muli(d)
        y[k] = u[k] + s
        y[k + 2 * q] = u[k] - s
        y[k + q] = u[k + q] + t
        y[k + 3 * q] = u[k + q] - t
    return y


def primitive_root_ok(g, p):
    return len({pow(g, t, p) for t in range(p - 1)}) == p - 1


def rader_kernel(p, g, sg):
    """K_r = (1/N) sum_t w^(g^t) e^(sg 2 pi i t r/N), N = p - 1, w = e^(sg 2 pi i/p):
    the transform that diagonalises the correlation below. Derived as the
    Gauss sums G_r = sum_u w^u chi_r(u), chi_r(g^t) = e^(sg 2 pi i r t/N),
    divided by N, and checked against the identities G_0 = -1, |G_r|^2 = p
    and against a direct evaluation of the angle sums."""
    N = p - 1
    assert primitive_root_ok(g, p), (p, g)
    log = {pow(g, t, p): t for t in range(N)}
    wu = {u: (dcos_turn(u, p), sg * dsin_turn(u, p)) for u in range(1, p)}
    ch = [(dcos_turn(m, N), sg * dsin_turn(m, N)) for m in range(N)]
    ks = []
    for r in range(N):
        re = Decimal(0)
        im = Decimal(0)
        for u in range(1, p):
            a, b = wu[u]
            c, d = ch[(r * log[u]) % N]
            re += a * c - b * d
            im += a * d + b * c
        ks.append((re, im))
    eps = Decimal(10) ** -40
    assert abs(ks[0][0] + 1) < eps and abs(ks[0][1]) < eps
    for r in range(1, N):
        assert abs(ks[r][0] ** 2 + ks[r][1] ** 2 - p) < eps, (p, r)
    for r in (1, N // 2, N - 1):
        re = sum(dcos_turn(pow(g, t, p) * N + r * t * p, p * N) for t in range(N))
        im = sum(sg * dsin_turn(pow(g, t, p) * N + r * t * p, p * N) for t in range(N))
        assert abs(re - ks[r][0]) < eps and abs(im - ks[r][1]) < eps, (p, r)
    return [(re / N, im / N) for re, im in ks]


_kernels = {}


def dft_rader(xs, sg, ctx, g):
    """y_{g^-m} = x_0 + sum_q x_{g^q} w^{g^(q-m)}: with a_q = x_{g^q} and
    A = DFT_N^(-sg)(a), the correlation is DFT_N^(+sg)(A * K), K the kernel
    above. x_0 joins the constant bin (tau = x_0 + A_0 * K_0 = x_0 - A_0/N)."""
    p = len(xs)
    N = p - 1
    key = (p, g, sg)
    if key not in _kernels:
        _kernels[key] = rader_kernel(p, g, sg)
    kern = _kernels[key]
    a = [xs[pow(g, q, p)] for q in range(N)]
    A = dft(a, -sg, ctx)
    C = [None] * N
    C[0] = xs[0] + mulr(A[0], kern[0][0])
    for r in range(1, N):
        C[r] = mulc(A[r], kern[r][0], kern[r][1])
    c = dft(C, sg, ctx)
    y = [None] * p
    y[0] = xs[0] + A[0]
    ginv = pow(g, p - 2, p)
    for m in range(N):
        y[pow(ginv, m, p)] = c[m]
    return y


# ---- the literal recipes of the lengths 2 to 16 --------------------------------
# Each length below is built as its own fixed sequence of operations (the
# grouping of every sum and product decides the bits): cosine parts C and
# sine parts S of the output pairs from real constants, and the pair step
# y_k = C - i S, y_{n-k} = C + i S last (forward; i S a lane exchange and a
# sign-mask exclusive-or, or a product by a sign-carrying slot where noted).
# Sums of more than two terms run left to right.

HALF = Decimal(1) / 2
SQH = Decimal(3).sqrt() / 2
SQR = Decimal("0.5").sqrt()


def _pair(y, k, c, s):
    n = len(y)
    t = muli(s)
    y[k] = c - t
    y[(n - k) % n] = c + t


def _pair_i(y, k, c, i_s):
    """The pair step with i S already formed (sign-carrying slot)."""
    n = len(y)
    y[k] = c - i_s
    y[(n - k) % n] = c + i_s


def _three(c, a, b):
    """Three-point transform in split form around the centre c: the total E,
    the cosine part c - s/2 and the pair difference (times sqrt(3)/2 by the
    caller's choice of slot)."""
    s = a + b
    return c + s, c - mulr(s, HALF), a - b


def _crt(q, L, u, M):
    return next(k for k in range(q, L * M, L) if k % M == u)


def lit8(x):
    y = [None] * 8
    a = [x[j] + x[j + 4] for j in range(4)]
    d = [x[j] - x[j + 4] for j in range(4)]
    a02, a13 = a[0] + a[2], a[1] + a[3]
    y[0], y[4] = a02 + a13, a02 - a13
    _pair(y, 2, a[0] - a[2], a[1] - a[3])
    m, p = mulr(d[1] - d[3], SQR), mulr(d[1] + d[3], SQR)
    _pair(y, 1, d[0] + m, d[2] + p)
    _pair(y, 3, d[0] - m, p - d[2])
    return y


def lit9(x):
    y = [None] * 9
    E, F, H, P, Q = [None] * 3, [None] * 3, [None] * 3, [None] * 3, [None] * 3
    for r in range(3):
        e, f, dd = _three(x[r], x[r + 3], x[r + 6])
        E[r], F[r], H[r] = e, f, mulr(dd, SQH)
    P[0], Q[0] = F[0], H[0]
    for r in (1, 2):
        c, s = dcos_turn(r, 9), dsin_turn(r, 9)
        P[r] = mulr(F[r], c) - mulr(H[r], s)
        Q[r] = mulr(F[r], s) + mulr(H[r], c)
    e, f, dd = _three(E[0], E[1], E[2])
    y[0] = e
    _pair_i(y, 3, f, mulic(dd, SQH))
    sp, sq = P[1] + P[2], Q[1] + Q[2]
    _pair(y, 1, F[0] + sp, H[0] + sq)
    cf, sf = F[0] - mulr(sp, HALF), H[0] - mulr(sq, HALF)
    hq, hp = mulr(Q[1] - Q[2], SQH), mulr(P[1] - P[2], SQH)
    _pair(y, 4, cf - hq, sf + hp)
    _pair(y, 7, cf + hq, sf - hp)
    return y


def _five_reduced(w):
    s1, s2, d1, d2 = w[1] + w[4], w[2] + w[3], w[1] - w[4], w[2] - w[3]
    ss = s1 + s2
    a = w[0] - mulr(ss, Decimal(1) / 4)
    r = mulr(s1 - s2, Decimal(5).sqrt() / 4)
    c1, c2 = dsin_turn(1, 5), dsin_turn(2, 5)
    return (w[0] + ss, a + r, a - r, mulr(d1, c1) + mulr(d2, c2), mulr(d1, c2) - mulr(d2, c1))


def lit10(x):
    y = [None] * 10
    f = [_five_reduced([x[(2 * t + 5 * r) % 10] for t in range(5)]) for r in range(2)]
    y[0], y[5] = f[0][0] + f[1][0], f[0][0] - f[1][0]
    _pair(y, 6, f[0][1] + f[1][1], f[0][3] + f[1][3])
    _pair(y, 1, f[0][1] - f[1][1], f[0][3] - f[1][3])
    _pair(y, 2, f[0][2] + f[1][2], f[0][4] + f[1][4])
    _pair(y, 7, f[0][2] - f[1][2], f[0][4] - f[1][4])
    return y


def lit12(x):
    y = [None] * 12
    E, F, H = [], [], []
    for r in range(4):
        e, f, dd = _three(x[(3 * r) % 12], x[(4 + 3 * r) % 12], x[(8 + 3 * r) % 12])
        E.append(e)
        F.append(f)
        H.append(mulr(dd, SQH))
    ea, eb = E[0] + E[2], E[1] + E[3]
    y[0], y[6] = ea + eb, ea - eb
    _pair(y, 9, E[0] - E[2], E[1] - E[3])
    fa, fb, fc, fd = F[0] + F[2], F[1] + F[3], F[0] - F[2], F[1] - F[3]
    ha, hb, hc, hd = H[0] + H[2], H[1] + H[3], H[0] - H[2], H[1] - H[3]
    _pair(y, _crt(1, 3, 0, 4), fa + fb, ha + hb)
    _pair(y, _crt(1, 3, 2, 4), fa - fb, ha - hb)
    _pair(y, _crt(1, 3, 1, 4), fc - hd, hc + fd)
    _pair(y, _crt(1, 3, 3, 4), fc + hd, hc - fd)
    return y


def _pair_parts(w):
    """Symmetric-pair form of an odd length around w[0]: the total and the
    cosine and sine parts of the outputs 1..(m-1)/2."""
    m = len(w)
    h = (m - 1) // 2
    s = [None] + [w[j] + w[m - j] for j in range(1, h + 1)]
    d = [None] + [w[j] - w[m - j] for j in range(1, h + 1)]
    tot = s[1]
    for j in range(2, h + 1):
        tot = tot + s[j]
    cs, ss = [None], [None]
    for k in range(1, h + 1):
        a = mulr(s[1], dcos_turn(k, m))
        b = mulr(d[1], dsin_turn(k, m))
        for j in range(2, h + 1):
            a = a + mulr(s[j], dcos_turn(j * k, m))
            b = b + mulr(d[j], dsin_turn(j * k, m))
        cs.append(w[0] + a)
        ss.append(b)
    return w[0] + tot, cs, ss


def lit15(x):
    y = [None] * 15
    f = [_pair_parts([x[(3 * t + 5 * r) % 15] for t in range(5)]) for r in range(3)]
    e, c, dd = _three(f[0][0], f[1][0], f[2][0])
    y[0] = e
    _pair_i(y, _crt(0, 5, 1, 3), c, mulic(dd, SQH))
    for q in (1, 2):
        A = [f[r][1][q] for r in range(3)]
        B = [f[r][2][q] for r in range(3)]
        sa, sb = A[1] + A[2], B[1] + B[2]
        _pair(y, _crt(q, 5, 0, 3), A[0] + sa, B[0] + sb)
        ca, cb = A[0] - mulr(sa, HALF), B[0] - mulr(sb, HALF)
        hb, ha = mulr(B[1] - B[2], SQH), mulr(A[1] - A[2], SQH)
        _pair(y, _crt(q, 5, 1, 3), ca - hb, cb + ha)
        _pair(y, _crt(q, 5, 2, 3), ca + hb, cb - ha)
    return y


def lit16(x):
    y = [None] * 16
    a = [x[j] + x[j + 8] for j in range(8)]
    d = [x[j] - x[j + 8] for j in range(8)]
    b = [a[j] + a[j + 4] for j in range(4)]
    g = [a[j] - a[j + 4] for j in range(4)]
    b02, b13 = b[0] + b[2], b[1] + b[3]
    y[0], y[8] = b02 + b13, b02 - b13
    _pair(y, 4, b[0] - b[2], b[1] - b[3])
    m, p = mulr(g[1] - g[3], SQR), mulr(g[1] + g[3], SQR)
    _pair(y, 2, g[0] + m, g[2] + p)
    _pair(y, 6, g[0] - m, p - g[2])
    ga, ze = dcos_turn(1, 16), dsin_turn(1, 16)
    P1 = mulr(d[1], ga) - mulr(d[5], ze)
    P3 = mulr(d[3], ze) - mulr(d[7], ga)
    Q1 = mulr(d[1], ze) + mulr(d[5], ga)
    Q3 = mulr(d[3], ga) + mulr(d[7], ze)
    R, T = mulr(d[2] - d[6], SQR), mulr(d[2] + d[6], SQR)
    dr, dt, pp, qq = d[0] + R, d[4] + T, P1 + P3, Q1 + Q3
    _pair(y, 1, dr + pp, dt + qq)
    _pair(y, 7, dr - pp, qq - dt)
    er, et, qm, pm = d[0] - R, T - d[4], Q1 - Q3, P1 - P3
    _pair(y, 3, er + qm, et + pm)
    _pair(y, 5, er - qm, pm - et)
    return y


def _tw(v, e, m):
    """v times w_m^e (forward root) as the generic twiddle does: free for
    1 and -i, one shared constant for the odd multiples of 45 degrees, else
    a product by the cosine plus a product by i times the sine."""
    return twiddle(v, e, m, -1)


def lit32(x):
    """Cooley-Tukey 8 x 4 on complex values: the eight-point transforms of the
    classes x_{r + 4t} (each Cooley-Tukey 2 x 4: two-point, twiddles w_8^t,
    four-point), twiddles w_32^{rq}, then the four-point transforms."""
    def eight(w):
        a = [w[t] + w[t + 4] for t in range(4)]
        d = [_tw(w[t] - w[t + 4], t, 8) for t in range(4)]
        ya, yd = dft(a, -1, {}), dft(d, -1, {})
        out = [None] * 8
        for u in range(4):
            out[2 * u], out[2 * u + 1] = ya[u], yd[u]
        return out
    v = []
    for r in range(4):
        e = eight([x[r + 4 * t] for t in range(8)])
        v.append([_tw(e[q], r * q, 32) for q in range(8)])
    y = [None] * 32
    for q in range(8):
        u = dft([v[r][q] for r in range(4)], -1, {})
        for k2 in range(4):
            y[q + 8 * k2] = u[k2]
    return y


def lit36(x):
    """Prime-factor 4 x 9 on complex values with the rotated output map
    k = (9q + 4u) mod 36; each nine-point transform (root w_9^4) is
    Cooley-Tukey 3 x 3 whose classes 1 and 2 rotate the cosine and sine parts
    of their three-point transform by the conjugate twiddles w_9^{+-4 r0}."""
    def nine(w):
        outs = {}
        for r0 in range(3):
            a0, a1, a2 = w[r0], w[r0 + 3], w[r0 + 6]
            sm, df = a1 + a2, a1 - a2
            outs[(r0, 0)] = a0 + sm
            A = a0 - mulr(sm, HALF)
            if r0 == 0:
                b = mulic(df, -SQH)
                outs[(0, 1)], outs[(0, -1)] = A + b, A - b
            else:
                B = mulr(df, SQH)
                c, sn = dcos_turn(4 * r0, 9), dsin_turn(4 * r0, 9)
                P = mulr(A, c) - mulr(B, sn)
                Q = mulr(A, sn) + mulr(B, c)
                t = muli(Q)
                outs[(r0, 1)], outs[(r0, -1)] = P - t, P + t
        y = [None] * 9
        for q in (0, 1, -1):
            z = dft([outs[(r0, q)] for r0 in range(3)], -1, {})
            for u2 in range(3):
                y[(q + 3 * u2) % 9] = z[u2]
        return y
    f = [dft([x[(9 * t + 4 * r) % 36] for t in range(4)], -1, {}) for r in range(9)]
    y = [None] * 36
    for q in range(4):
        Y = nine([f[r][q] for r in range(9)])
        for u in range(9):
            y[(9 * q + 4 * u) % 36] = Y[u]
    return y


def gauss13():
    """a_m, b_m = Re, Im of G_m / 6 for m = 1..5, where G_m = sum over
    t = 2^e mod 13 of e^(-2 pi i t/13) e^(2 pi i m e/12); checked against
    G_0 = -1, G_6 = sqrt(13) and |G_m|^2 = 13."""
    def gs(m):
        re = im = Decimal(0)
        for e in range(12):
            num = -pow(2, e, 13) * 12 + m * e * 13
            re += dcos_turn(num, 156)
            im += dsin_turn(num, 156)
        return re, im
    eps = Decimal(10) ** -40
    g0, g6 = gs(0), gs(6)
    assert abs(g0[0] + 1) < eps and abs(g0[1]) < eps
    assert abs(g6[0] - Decimal(13).sqrt()) < eps and abs(g6[1]) < eps
    out = {}
    for m in range(1, 6):
        re, im = gs(m)
        assert abs(re * re + im * im - 13) < eps
        out[m] = (re / 6, im / 6)
    return out


def lit13(x):
    y = [None] * 13
    E, F, H = {}, {}, {}
    for c in (1, 8, 12, 5):
        e, f, dd = _three(x[c], x[(3 * c) % 13], x[(9 * c) % 13])
        E[c], F[c], H[c] = e, f, mulr(dd, SQH)

    def across(Z):
        s1, s8 = Z[1] + Z[12], Z[8] + Z[5]
        return s1 + s8, s1 - s8, Z[1] - Z[12], Z[8] - Z[5]

    e0, e2, ed1, ed8 = across(E)
    f0, f2, fd1, fd8 = across(F)
    h0, h2, hd1, hd8 = across(H)
    u1, v1, u5, v5 = fd1 - hd8, -(fd8 + hd1), fd1 + hd8, fd8 - hd1
    y[0] = x[0] + e0
    gm = gauss13()
    a = {m: gm[m][0] for m in gm}
    b = {m: gm[m][1] for m in gm}
    base = x[0] - mulr(e0, Decimal(1) / 12)
    g2 = mulr(e2, Decimal(13).sqrt() / 12)
    al, alp = base + g2, base - g2
    p4 = mulr(f0, a[4]) + mulr(h0, b[4])
    q4 = mulr(f0, b[4]) - mulr(h0, a[4])
    p2 = mulr(f2, a[2]) - mulr(h2, b[2])
    q2 = mulr(f2, b[2]) + mulr(h2, a[2])
    sg, sgp = p4 + p2, p4 - p2
    ep, epp = mulr(q4 - q2, SQH), mulr(q4 + q2, SQH)
    C, O = {}, {}
    C[1] = al + sg
    hs = al - mulr(sg, HALF)
    C[3], C[9] = hs + ep, hs - ep
    C[5] = alp + sgp
    hsp = alp - mulr(sgp, HALF)
    C[2], C[6] = hsp + epp, hsp - epp
    mu = mulr(ed8, a[3]) + mulr(ed1, b[3])
    nu = mulr(ed1, a[3]) - mulr(ed8, b[3])
    r1 = mulr(v1, a[1]) + mulr(u1, b[1])
    t1 = mulr(u1, a[1]) - mulr(v1, b[1])
    r5 = mulr(u5, b[5]) - mulr(v5, a[5])
    t5 = mulr(v5, b[5]) + mulr(u5, a[5])
    ka, la = r1 - r5, t1 + t5
    rr = r1 + r5
    O[1] = mu + rr
    mh, ht = mu - mulr(rr, HALF), mulr(t5 - t1, SQH)
    O[3], O[9] = mh + ht, mh - ht
    be = mulr(ka, SQH) - mulr(la, HALF)
    th = mulr(ka, Decimal(3).sqrt() / 4) + mulr(la, Decimal(3) / 4)
    hb = mulr(be, HALF) + nu
    O[2] = be - nu
    O[5] = th - hb
    O[6] = -(th + hb)
    for k in (1, 3, 9, 2, 5, 6):
        _pair(y, k, C[k], -O[k])
    return y


def lit5(x):
    """The symmetric-pair form with both sine parts formed as i S directly:
    the lane-exchanged differences times sign-carrying slots."""
    y = [None] * 5
    s1, s2, d1, d2 = x[1] + x[4], x[2] + x[3], x[1] - x[4], x[2] - x[3]
    y[0] = x[0] + (s1 + s2)
    for k in (1, 2):
        c = x[0] + (mulr(s1, dcos_turn(k, 5)) + mulr(s2, dcos_turn(2 * k, 5)))
        i_s = mulic(d1, dsin_turn(k, 5)) + mulic(d2, dsin_turn(2 * k, 5))
        _pair_i(y, k, c, i_s)
    return y


LITERAL = {32: lit32, 36: lit36, 5: lit5, 8: lit8, 9: lit9, 10: lit10, 12: lit12, 13: lit13, 15: lit15, 16: lit16}


# ---- lengths 17 and up in Rader's form with their own convolution splits ------
# (one block per length; the cosine and sine parts of the pair classes in
# generator order are convolved through short transforms of their own)


def _gen_cs(p, g, N):
    """cos and sin of 2 pi g^t / p for t = 0..N-1."""
    c, s, t = [], [], 1
    for _ in range(N):
        c.append(dcos_turn(t, p))
        s.append(dsin_turn(t, p))
        t = (t * g) % p
    return c, s


def _bin(P, Q, a, b):
    """(a + i b)(P - i Q) as the pair (X, Y) of X - i Y."""
    return mulr(P, a) + mulr(Q, b), mulr(Q, a) - mulr(P, b)


def rader17(x, rho=1):
    """Root w_17^rho (rho = 1 for the length 17 itself)."""
    y = [None] * 17
    cls = [pow(3, q, 17) for q in range(16)]
    u = [x[cls[q]] + x[cls[q + 8]] for q in range(8)]
    e = [x[cls[q]] - x[cls[q + 8]] for q in range(8)]
    c = [dcos_turn(rho * t, 17) for t in cls[:8]]
    s = [dsin_turn(rho * t, 17) for t in cls[:8]]
    R = SQR
    # cosine part: real radix-2 transform of length 8, decimation in frequency
    v = [u[q] + u[q + 4] for q in range(4)]
    w = [u[q] - u[q + 4] for q in range(4)]
    v02, v13 = v[0] + v[2], v[1] + v[3]
    T = v02 + v13
    alt = v02 - v13
    y[0] = x[0] + T
    bins = {2: (v[0] - v[2], v[1] - v[3])}
    pm, ps = mulr(w[1] - w[3], R), mulr(w[1] + w[3], R)
    bins[1] = (w[0] + pm, w[2] + ps)
    bins[3] = (w[0] - pm, ps - w[2])
    # products with the transformed kernel (1/8, the factor 2 of a conjugate pair folded in)
    k4 = sum(c[t] * (1 if t % 2 == 0 else -1) for t in range(8)) / 8
    Z0 = x[0] - mulr(T, Decimal(1) / 16)
    Z4 = mulr(alt, k4)
    Zc = {}
    for m in (1, 2, 3):
        a = sum(c[t] * dcos_turn(m * t, 8) for t in range(8)) / 4
        b = sum(c[t] * dsin_turn(m * t, 8) for t in range(8)) / 4
        Zc[m] = _bin(bins[m][0], bins[m][1], a, b)
    # inverse: the radix-2 steps in reverse order
    za, zb = Z0 + Z4, Z0 - Z4
    X2, Y2 = Zc[2]
    vv = [za + X2, zb + Y2, za - X2, zb - Y2]
    X1, Y1 = Zc[1]
    X3, Y3 = Zc[3]
    pp, sp = X1 - X3, Y1 + Y3
    ww = [X1 + X3, mulr(pp + sp, R), Y1 - Y3, mulr(sp - pp, R)]
    A = [vv[q] + ww[q] for q in range(4)] + [vv[q] - ww[q] for q in range(4)]
    # sine part: negacyclic transform of length 8, decimation in time
    def half(f0, f2, f4, f6):
        m_, p_ = mulr(f2 - f6, R), mulr(f2 + f6, R)
        return (f0 + m_, f4 + p_), (f0 - m_, p_ - f4)
    ev1, ev3 = half(e[0], e[2], e[4], e[6])
    od1, od3 = half(e[1], e[3], e[5], e[7])
    c8, s8 = dcos_turn(1, 16), dsin_turn(1, 16)
    r1 = (mulr(od1[0], c8) - mulr(od1[1], s8), mulr(od1[0], s8) + mulr(od1[1], c8))
    r3 = (mulr(od3[0], s8) - mulr(od3[1], c8), mulr(od3[0], c8) + mulr(od3[1], s8))
    E = {1: (ev1[0] + r1[0], ev1[1] + r1[1]), 9: (ev1[0] - r1[0], ev1[1] - r1[1]),
         3: (ev3[0] + r3[0], ev3[1] + r3[1]), 11: (ev3[0] - r3[0], ev3[1] - r3[1])}
    Zs = {}
    for f in (1, 9, 3, 11):
        a = sum(s[t] * dcos_turn(f * t, 16) for t in range(8)) / 4
        b = sum(s[t] * dsin_turn(f * t, 16) for t in range(8)) / 4
        Zs[f] = _bin(E[f][0], E[f][1], a, b)
    p1, q1 = Zs[1][0] + Zs[9][0], Zs[1][1] + Zs[9][1]
    a1, b1 = Zs[1][0] - Zs[9][0], Zs[1][1] - Zs[9][1]
    p3, q3 = Zs[3][0] + Zs[11][0], Zs[3][1] + Zs[11][1]
    a3, b3 = Zs[3][0] - Zs[11][0], Zs[3][1] - Zs[11][1]
    B = [None] * 8
    B[0], B[4] = p1 + p3, q1 - q3
    dp, sq = p1 - p3, q1 + q3
    B[2], B[6] = mulr(dp + sq, R), mulr(sq - dp, R)
    P, Q = a1 + b3, b1 + a3
    P2, Q2 = b1 - a3, a1 - b3
    # odd r: i B formed by the last rotation itself (sign-carrying slots)
    iB = {1: mulic(P, c8) + mulic(Q, s8), 5: mulic(Q, c8) - mulic(P, s8),
          3: mulic(P2, c8) + mulic(Q2, s8), 7: mulic(P2, s8) - mulic(Q2, c8)}
    for r in range(8):
        k = pow(3, (16 - r) % 16, 17)
        i_s = muli(B[r]) if r % 2 == 0 else iB[r]
        y[k] = A[r] - i_s
        y[17 - k] = A[r] + i_s
    return y


def rader19(x):
    y = [None] * 19
    cls = [pow(15, q, 19) for q in range(18)]
    u = [x[cls[q]] + x[cls[q + 9]] for q in range(9)]
    e = [x[cls[q]] - x[cls[q + 9]] for q in range(9)]
    c, s = _gen_cs(19, 15, 9)
    H = SQH
    rot = {r: (dcos_turn(r, 9), dsin_turn(r, 9)) for r in (1, 2)}

    def kern(k, f, L, scale):
        a = sum(k[t] * dcos_turn(f * t, L) for t in range(9)) * scale
        b = sum(k[t] * dsin_turn(f * t, L) for t in range(9)) * scale
        return a, b

    two9 = Decimal(2) / 9
    # cosine part: 3-point transforms within the cosets q = r (mod 3)
    T, A, B = [None] * 3, [None] * 3, [None] * 3
    for r in range(3):
        sm = u[r + 3] + u[r + 6]
        T[r], A[r], B[r] = u[r] + sm, u[r] - mulr(sm, HALF), mulr(u[r + 3] - u[r + 6], H)
    sT = T[1] + T[2]
    tot = T[0] + sT
    y[0] = x[0] + tot
    bins = {3: (T[0] - mulr(sT, HALF), mulr(T[1] - T[2], H))}
    P, Q = [A[0]], [B[0]]
    for r in (1, 2):
        co, si = rot[r]
        P.append(mulr(A[r], co) - mulr(B[r], si))
        Q.append(mulr(A[r], si) + mulr(B[r], co))
    sp, sq = P[1] + P[2], Q[1] + Q[2]
    bins[1] = (P[0] + sp, Q[0] + sq)
    cf, sf = P[0] - mulr(sp, HALF), Q[0] - mulr(sq, HALF)
    hq, hp = mulr(Q[1] - Q[2], H), mulr(P[1] - P[2], H)
    bins[4] = (cf - hq, sf + hp)
    bins[7] = (cf + hq, sf - hp)
    Z0 = x[0] - mulr(tot, Decimal(1) / 18)
    Z = {}
    for m in (3, 1, 4, 7):
        a, b = kern(c, m, 9, two9)
        Pm, Qm = bins[m]
        if m == 3:  # the sqrt(3)/2 of the inverse step folded into Y
            Z[m] = (mulr(Pm, a) + mulr(Qm, b), mulr(Qm, a * H) - mulr(Pm, b * H))
        else:
            Z[m] = (mulr(Pm, a) + mulr(Qm, b), mulr(Qm, a) - mulr(Pm, b))
    # inverse: across the cosets, the inverse rotations, within the cosets
    X3, hY3 = Z[3]
    g0 = Z0 - mulr(X3, HALF)
    G0 = [Z0 + X3, g0 + hY3, g0 - hY3]
    sX, sY = Z[4][0] + Z[7][0], Z[4][1] + Z[7][1]
    dX, dY = Z[4][0] - Z[7][0], Z[4][1] - Z[7][1]
    cX, cY = Z[1][0] - mulr(sX, HALF), Z[1][1] - mulr(sY, HALF)
    hdY, hdX = mulr(dY, H), mulr(dX, H)
    G1 = [(Z[1][0] + sX, Z[1][1] + sY), (cX + hdY, cY - hdX), (cX - hdY, cY + hdX)]
    Hp, hHq = [G1[0][0]], [mulr(G1[0][1], H)]
    for r in (1, 2):
        co, si = rot[r]
        Pr, Qr = G1[r]
        Hp.append(mulr(Pr, co) + mulr(Qr, si))
        hHq.append(mulr(Qr, co * H) - mulr(Pr, si * H))
    Aout = [None] * 9
    for r in range(3):
        a = G0[r] - mulr(Hp[r], HALF)
        Aout[r], Aout[r + 3], Aout[r + 6] = G0[r] + Hp[r], a + hHq[r], a - hHq[r]
    # sine part: the same at the odd frequencies (cube roots of -1)
    R, P, Q = [None] * 3, [None] * 3, [None] * 3
    for r in range(3):
        d = e[r + 3] - e[r + 6]
        R[r], P[r], Q[r] = e[r] - d, e[r] + mulr(d, HALF), mulr(e[r + 3] + e[r + 6], H)
    for r in (1, 2):
        co, si = rot[r]
        P[r], Q[r] = mulr(P[r], co) + mulr(Q[r], si), mulr(Q[r], co) - mulr(P[r], si)
    dR = R[1] - R[2]
    E9 = R[0] - dR
    E = {3: (R[0] + mulr(dR, HALF), mulr(R[1] + R[2], H))}
    dP, dQ, sP, sQ = P[1] - P[2], Q[1] - Q[2], P[1] + P[2], Q[1] + Q[2]
    E[7] = (P[0] - dP, Q[0] - dQ)
    MP, MQ = P[0] + mulr(dP, HALF), Q[0] + mulr(dQ, HALF)
    hsQ, hsP = mulr(sQ, H), mulr(sP, H)
    E[1] = (MP - hsQ, MQ + hsP)
    E[13] = (MP + hsQ, MQ - hsP)
    Z9 = mulr(E9, sum(s[t] * (1 if t % 2 == 0 else -1) for t in range(9)) / 9)
    Z = {}
    for f in (3, 1, 7, 13):
        a, b = kern(s, f, 18, two9)
        Pf, Qf = E[f]
        if f == 3:
            Z[f] = (mulr(Pf, a) + mulr(Qf, b), mulr(Qf, a * H) - mulr(Pf, b * H))
        else:
            Z[f] = (mulr(Pf, a) + mulr(Qf, b), mulr(Qf, a) - mulr(Pf, b))
    X3, hY3 = Z[3]
    dr = mulr(X3, HALF) - Z9
    GR = [Z9 + X3, dr + hY3, hY3 - dr]
    sX, sY = Z[1][0] + Z[13][0], Z[1][1] + Z[13][1]
    dX, dY = Z[1][0] - Z[13][0], Z[1][1] - Z[13][1]
    mX, mY = mulr(sX, HALF) - Z[7][0], mulr(sY, HALF) - Z[7][1]
    hdY, hdX = mulr(dY, H), mulr(dX, H)
    K = [(sX + Z[7][0], sY + Z[7][1]), (mX + hdY, mY - hdX), (hdY - mX, -(mY + hdX))]
    Hp, hHq = [K[0][0]], [mulr(K[0][1], H)]
    for r in (1, 2):
        co, si = rot[r]
        Pr, Qr = K[r]
        Hp.append(mulr(Pr, co) - mulr(Qr, si))
        hHq.append(mulr(Pr, si * H) + mulr(Qr, co * H))
    Bout = [None] * 9
    for r in range(3):
        d = mulr(Hp[r], HALF) - GR[r]
        Bout[r], Bout[r + 3], Bout[r + 6] = GR[r] + Hp[r], d + hHq[r], hHq[r] - d
    for r in range(9):
        k = pow(15, (18 - r) % 18, 19)
        _pair(y, k, Aout[r], Bout[r])
    return y


def _pair_parts(w):
    """Symmetric-pair form of odd length m around w[0] on real-coefficient
    values: the total, and the cosine and sine parts of the outputs k = 1..h
    (sums left to right, the centre added last)."""
    m = len(w)
    h = (m - 1) // 2
    sm = [None] + [w[j] + w[m - j] for j in range(1, h + 1)]
    df = [None] + [w[j] - w[m - j] for j in range(1, h + 1)]
    tot = sm[1]
    for j in range(2, h + 1):
        tot = tot + sm[j]
    C, S = [None] * (h + 1), [None] * (h + 1)
    for k in range(1, h + 1):
        a, b = mulr(sm[1], dcos_turn(k, m)), mulr(df[1], dsin_turn(k, m))
        for j in range(2, h + 1):
            a = a + mulr(sm[j], dcos_turn(j * k, m))
            b = b + mulr(df[j], dsin_turn(j * k, m))
        C[k], S[k] = w[0] + a, b
    return w[0] + tot, C, S


def _hankel5(w, kern, centre):
    """sum_a w_a kern_{a+b}, b = 0..4, kern 5-periodic: the 5-point pair form,
    one product per bin (2 x 2 for the conjugate pair), the 5-point pair form
    again; centre is added to the bin-0 product."""
    t0, A, B = _pair_parts(w)
    k0 = sum(kern) / 5
    V0 = centre + mulr(t0, k0) if centre is not None else mulr(t0, k0)
    xi, eta = [None] * 3, [None] * 3
    for nn in (1, 2):
        a = 2 * sum(kern[t] * dcos_turn(nn * t, 5) for t in range(5)) / 5
        b = 2 * sum(kern[t] * dsin_turn(nn * t, 5) for t in range(5)) / 5
        xi[nn], eta[nn] = _bin(A[nn], B[nn], a, b)
    out = [None] * 5
    out[0] = V0 + (xi[1] + xi[2])
    for bb in (1, 2):
        al = V0 + (mulr(xi[1], dcos_turn(bb, 5)) + mulr(xi[2], dcos_turn(2 * bb, 5)))
        be = mulr(eta[1], dsin_turn(bb, 5)) + mulr(eta[2], dsin_turn(2 * bb, 5))
        out[bb], out[5 - bb] = al - be, al + be
    return out


def _inverse11(Z0, X, Y):
    """R_s = Z0 + sum_m X_m cos(2 pi m s/11) + Y_m sin(2 pi m s/11), s = 0..10,
    the two 5 x 5 blocks in the generator order of 11 (generator 2)."""
    cls, sg = [1, 2, 4, 3, 5], [1, 1, 1, -1, 1]
    alt = [1, -1, 1, -1, 1]
    kc = [dcos_turn(pow(2, t, 11), 11) for t in range(5)]
    ks = [alt[t] * dsin_turn(pow(2, t, 11), 11) for t in range(5)]
    Xt = [X[c] for c in cls]
    Yt = [Y[cls[a]] if sg[a] * alt[a] > 0 else -Y[cls[a]] for a in range(5)]
    D = _hankel5(Xt, kc, Z0)
    St = _hankel5(Yt, ks, None)
    R = [None] * 11
    R[0] = Z0 + (Xt[0] + ((Xt[1] + Xt[4]) + (Xt[2] + Xt[3])))
    for b in range(5):
        sv = St[b] if sg[b] * alt[b] > 0 else -St[b]
        s_ = cls[b]
        R[s_], R[11 - s_] = D[b] + sv, D[b] - sv
    return R


def rader23(x):
    y = [None] * 23
    cls = [pow(5, q, 23) for q in range(22)]
    u = [x[cls[q]] + x[cls[q + 11]] for q in range(11)]
    e = [x[cls[q]] - x[cls[q + 11]] for q in range(11)]
    e = [e[q] if q % 2 == 0 else -e[q] for q in range(11)]
    c, s = _gen_cs(23, 5, 11)
    s = [s[t] if t % 2 == 0 else -s[t] for t in range(11)]

    def part(w, kern, x0):
        T, P, Q = _pair_parts(w)
        k0 = sum(kern) / 11
        Z0 = x0 + mulr(T, k0) if x0 is not None else mulr(T, k0)
        X, Y = [None] * 6, [None] * 6
        for m in range(1, 6):
            a = 2 * sum(kern[t] * dcos_turn(m * t, 11) for t in range(11)) / 11
            b = 2 * sum(kern[t] * dsin_turn(m * t, 11) for t in range(11)) / 11
            X[m], Y[m] = _bin(P[m], Q[m], a, b)
        return T, _inverse11(Z0, X, Y)

    T, A = part(u, c, x[0])
    y[0] = x[0] + T
    _, B = part(e, s, None)
    for r in range(11):
        k = pow(5, (22 - r) % 22, 23)
        _pair(y, k, A[r], B[r] if r % 2 == 0 else -B[r])
    return y


def lit34(x):
    """34 = 2 x 17: the 2-point transforms over {j, j + 17} first, then the
    17-point transforms of the sums and the differences with the root
    w_17^2; output k = (17 q + 2 u) mod 34."""
    y = [None] * 34
    for q in (0, 1):
        w = [x[(2 * r) % 34] + x[(2 * r + 17) % 34] if q == 0 else x[(2 * r) % 34] - x[(2 * r + 17) % 34]
             for r in range(17)]
        z = rader17(w, 2)
        for u_ in range(17):
            y[(17 * q + 2 * u_) % 34] = z[u_]
    return y


def lit38(x):
    """38 = 2 x 19: the 2-point transforms of x_{2r} and x_{2r+19} first, then
    the 19-point transforms of the sums and the differences (plain root);
    output k = q (mod 2), k = u (mod 19)."""
    y = [None] * 38
    for q in (0, 1):
        w = [x[(2 * r) % 38] + x[(2 * r + 19) % 38] if q == 0 else x[(2 * r) % 38] - x[(2 * r + 19) % 38]
             for r in range(19)]
        z = rader19(w)
        for u_ in range(19):
            y[_crt(q, 2, u_, 19)] = z[u_]
    return y


RADER38 = {17: rader17, 19: rader19, 23: rader23, 34: lit34, 38: lit38}
LITERAL.update(RADER38)
# ---- end of the lengths 17 and up in Rader's form ------------------------------


# ---- split values: the later stages of a split on cosine and sine parts -------
# SV(a, b) stands for a - i b, where a and b are combinations of the inputs
# with real coefficients. The inputs enter as (x, 0); every stage after the
# first then works on the two parts separately with real constants and
# additions (a factor i exchanges the parts with a sign and costs nothing),
# and only the last step forms a - i b (and a + i b for the partner output).


class SV:
    __slots__ = ("a", "b")

    def __init__(self, a, b):
        self.a, self.b = a, b

    @property
    def zero(self):
        return self.a.zero and self.b.zero

    def __neg__(self):
        return SV(-self.a, -self.b)

    def __add__(self, o):
        return SV(self.a + o.a, self.b + o.b)

    def __sub__(self, o):
        return SV(self.a - o.a, self.b - o.b)


def _sv_mulr(v, c):
    return SV(mulr(v.a, c), mulr(v.b, c))


def _sv_muli(v):
    # i (a - i b) = b + i a
    return SV(v.b, -v.a)


def _sv_mulic(v, c):
    return SV(mulr(v.b, c), -mulr(v.a, c))


def _sv_mulc(v, re, im):
    # (re + i im)(a - i b) = (re a + im b) - i (re b - im a): a rotation of
    # the pair, four products
    return SV(mulr(v.a, re) + mulr(v.b, im), mulr(v.b, re) - mulr(v.a, im))


def sv_lift(xs):
    return [SV(x, zero(x.g)) for x in xs]


def sv_outputs(ys, served, two=False):
    """The outputs from the split values: for each output pair (k, n - k) the
    member k that the stages deliver directly gives y_k = a - i b and
    y_{n-k} = a + i b; y_0 (and y_{n/2}) have b = 0."""
    n = len(ys)
    out = [None] * n
    for k in range(n):
        if k == 0 or 2 * k == n:
            assert ys[k].b.zero
            out[k] = ys[k].a
        elif served(k):
            assert not served(n - k)
            t = sv_i(ys[k].b, two)
            out[k] = ys[k].a - t
            out[n - k] = ys[k].a + t
    assert all(o is not None for o in out)
    return out


def pfa_served(L, M):
    """Prime-factor split: the member whose first-stage output q is in the
    first half of its transform, and for the classes q = 0 (and L/2) the
    member whose second-stage output u is in the first half."""
    def served(k):
        q, u = k % L, k % (L * M) % M
        if q != 0 and 2 * q != L:
            return 2 * q < L
        return 2 * u < M
    return served


def _carried(g, nd_index):
    """i times a product by a plain constant: the lane exchange of its operand
    times the sign-carrying slot (None if the node is no such product)."""
    nd = g.nodes[nd_index]
    if nd[0] == "mul" and nd[2][0] == nd[2][1]:
        m = nd[2][0]
        return g.node("mul", g.node("swap", nd[1]), (-m, m))
    return None


def sv_i(b, two=False):
    """i b by a lane exchange and the sign mask, or, when b is a single
    product by a plain constant (with two: also a sum or difference of two
    such products), by lane exchanges and products by sign-carrying slots."""
    if two and not b.zero:
        g = b.g
        nd = g.nodes[b.n]
        if nd[0] in ("add", "sub"):
            p, q = _carried(g, nd[1]), _carried(g, nd[2])
            if p is not None and q is not None:
                return V(g, g.node(nd[0], p, q), b.neg)
    g = b.g
    nd = g.nodes[b.n]
    if nd[0] == "mul" and nd[2][0] == nd[2][1]:
        m = nd[2][0]
        t = V(g, g.node("mul", g.node("swap", nd[1]), (-m, m)), b.neg)
    else:
        t = muli(b)
    return t


def sv_crt(q, L, u, M):
    return next(k for k in range(q, L * M, L) if k % M == u)


def sv_small(w):
    """A small transform on split values by the recipe of its length."""
    n = len(w)
    if n == 8:
        return lit8(w)
    if n == 13:
        return lit13(w)
    if n == 15:
        return lit15(w)
    return dft(w, -1, {})


def sv_pfa(L, M, small=None):
    small = small or sv_small

    def build(x):
        n = L * M
        first = [small([x[(M * t + L * r) % n] for t in range(L)]) for r in range(M)]
        y = [None] * n
        for q in range(L):
            u = small([first[r][q] for r in range(M)])
            for v in range(M):
                y[sv_crt(q, L, v, M)] = u[v]
        return y
    return build


def sv_nine_q2(w):
    """Nine-point Cooley-Tukey 3 x 3 whose rotations serve the first-stage
    output 2 of the classes 1 and 2 (angles 2 pi 2 t0 / 9)."""
    E, P = [], []
    for t0 in range(3):
        t = dft([w[t0], w[t0 + 3], w[t0 + 6]], -1, {})
        E.append(t[0])
        P.append(t[2] if t0 == 0 else mulc(t[2], dcos_turn(2 * t0, 9), -dsin_turn(2 * t0, 9)))
    e, p = dft(E, -1, {}), dft(P, -1, {})
    y = [None] * 9
    for u in range(3):
        y[3 * u] = e[u]
        y[2 + 3 * u] = p[u]
    for k in (2, 5, 8):
        y[9 - k] = SV(y[k].a, -y[k].b)
    return y


def sv18(x):
    nine = [sv_nine_q2([x[(2 * t + 9 * r) % 18] for t in range(9)]) for r in range(2)]
    y = [None] * 18
    for q in range(9):
        a, b = nine[0][q], nine[1][q]
        y[sv_crt(q, 9, 0, 2)] = a + b
        y[sv_crt(q, 9, 1, 2)] = a - b
    return y


def sv28(x):
    """28 = 4 x 7: the first radix-2 stage of the four-point transforms, the
    four seven-point transforms, the second radix-2 stage."""
    a, b, c, d = [], [], [], []
    for r in range(7):
        w0, w2 = x[(4 * r) % 28], x[(4 * r + 14) % 28]
        w1, w3 = x[(7 + 4 * r) % 28], x[(21 + 4 * r) % 28]
        a.append(w0 + w2)
        c.append(w0 - w2)
        b.append(w1 + w3)
        d.append(w1 - w3)
    A, B, C, D = (dft(s, -1, {}) for s in (a, b, c, d))
    y = [None] * 28
    for u in range(7):
        t = -muli(D[u])
        y[sv_crt(0, 4, u, 7)] = A[u] + B[u]
        y[sv_crt(2, 4, u, 7)] = A[u] - B[u]
        y[sv_crt(1, 4, u, 7)] = C[u] + t
        y[sv_crt(3, 4, u, 7)] = C[u] - t
    return y


def sv25(x):
    """25 = 5 x 5 Cooley-Tukey: the pair of output 1 of class r rotated by
    2 pi r/25, that of output 2 by 2 pi 2r/25; the second-stage transform of
    the totals forms its i S with sign-carrying slots."""
    f = [dft([x[r + 5 * t] for t in range(5)], -1, {}) for r in range(5)]
    tot = [f[r][0] for r in range(5)]
    r1 = [f[0][1]] + [mulc(f[r][1], dcos_turn(r, 25), -dsin_turn(r, 25)) for r in range(1, 5)]
    r2 = [f[0][2]] + [mulc(f[r][2], dcos_turn(2 * r, 25), -dsin_turn(2 * r, 25)) for r in range(1, 5)]
    a, b, c = lit5(tot), dft(r1, -1, {}), dft(r2, -1, {})
    y = [None] * 25
    for u in range(5):
        y[5 * u], y[1 + 5 * u], y[2 + 5 * u] = a[u], b[u], c[u]
    return y


def sv49(x):
    """49 = 7 x 7 Cooley-Tukey by decimation in time: the seven-point
    transforms of the classes, the pairs of the outputs 1, 2, 3 of class j1
    rotated by 2 pi j1 k1/49, then the seven-point transforms along j1 of
    the totals and of the rotated pairs."""
    f = [dft([x[j1 + 7 * m] for m in range(7)], -1, {}) for j1 in range(7)]
    y = [None] * 49
    tot = dft([f[j1][0] for j1 in range(7)], -1, {})
    for k2 in range(7):
        y[7 * k2] = tot[k2]
    for k1 in (1, 2, 3):
        rot = [f[0][k1]] + [mulc(f[j1][k1], dcos_turn(j1 * k1, 49), -dsin_turn(j1 * k1, 49))
                            for j1 in range(1, 7)]
        out = dft(rot, -1, {})
        for k2 in range(7):
            y[k1 + 7 * k2] = out[k2]
    return y


def sv27(x):
    """27 = 3 x 9 Cooley-Tukey: the pair of output 1 of class r rotated by
    2 pi r/27; the nine-point transform of the totals as length 9, the one of
    the rotated pairs with its four twiddles as rotations."""
    tot, p = [], []
    for r in range(9):
        f = dft([x[r], x[r + 9], x[r + 18]], -1, {})
        tot.append(f[0])
        p.append(f[1] if r == 0 else mulc(f[1], dcos_turn(r, 27), -dsin_turn(r, 27)))
    a, b = lit9(tot), dft(p, -1, {})
    y = [None] * 27
    for u in range(9):
        y[3 * u], y[1 + 3 * u] = a[u], b[u]
    return y


def lit8q5(x):
    """The radix-2 eight-point transform whose third pair is delivered as
    output 5: (d0 - e) - i (d2 - f)."""
    y = [None] * 8
    a = [x[j] + x[j + 4] for j in range(4)]
    d = [x[j] - x[j + 4] for j in range(4)]
    a02, a13 = a[0] + a[2], a[1] + a[3]
    y[0], y[4] = a02 + a13, a02 - a13
    _pair(y, 2, a[0] - a[2], a[1] - a[3])
    e, f = mulr(d[1] - d[3], SQR), mulr(d[1] + d[3], SQR)
    _pair(y, 1, d[0] + e, d[2] + f)
    _pair(y, 5, d[0] - e, d[2] - f)
    return y


def lit8h(x):
    """The radix-2 eight-point transform with the products by sqrt(1/2)
    taken first: g = h v1 - h v3, f = h v1 + h v3."""
    y = [None] * 8
    a = [x[j] + x[j + 4] for j in range(4)]
    v = [x[j] - x[j + 4] for j in range(4)]
    ep, op = a[0] + a[2], a[1] + a[3]
    y[0], y[4] = ep + op, ep - op
    _pair(y, 2, a[0] - a[2], a[1] - a[3])
    h1, h3 = mulr(v[1], SQR), mulr(v[3], SQR)
    g, f = h1 - h3, h1 + h3
    _pair(y, 1, v[0] + g, v[2] + f)
    _pair(y, 3, v[0] - g, f - v[2])
    return y


def lit16_48(y):
    """The sixteen-point transform of 48: radix-2 split, the even half as an
    eight-point transform with the products by sqrt(1/2) first, the odd half
    with two rotations by pi/8 and two products by sqrt(1/2)."""
    out = [None] * 16
    a = [y[j] + y[j + 8] for j in range(8)]
    b = [y[j] - y[j + 8] for j in range(8)]
    c = [a[j] + a[j + 4] for j in range(4)]
    d = [a[j] - a[j + 4] for j in range(4)]
    p1, p3 = mulr(d[1], SQR), mulr(d[3], SQR)
    c02, c13 = c[0] + c[2], c[1] + c[3]
    out[0], out[8] = c02 + c13, c02 - c13
    _pair(out, 4, c[0] - c[2], c[1] - c[3])
    pm, pp = p1 - p3, p1 + p3
    _pair(out, 2, d[0] + pm, d[2] + pp)
    _pair(out, 6, d[0] - pm, pp - d[2])
    r6, r2 = mulr(b[6], SQR), mulr(b[2], SQR)
    t, tp = r6 - r2, r6 + r2
    cs, sn = dcos_turn(1, 16), dsin_turn(1, 16)
    rho1 = mulr(b[1], cs) - mulr(b[5], sn)
    sig1 = mulr(b[1], sn) + mulr(b[5], cs)
    rho3 = mulr(b[7], cs) - mulr(b[3], sn)
    sig3 = mulr(b[3], cs) + mulr(b[7], sn)
    bm, bp = b[0] - t, b[0] + t
    qp, qm = b[4] + tp, b[4] - tp
    rd, rs, sd, ss = rho1 - rho3, rho1 + rho3, sig1 - sig3, sig1 + sig3
    _pair(out, 1, bm + rd, qp + ss)
    _pair(out, 7, bm - rd, ss - qp)
    _pair(out, 5, bp - sd, qm + rs)
    _pair(out, 3, bp + sd, rs - qm)
    return out


def small48(w):
    return lit16_48(w) if len(w) == 16 else sv_small(w)


def _five_direct(y):
    """Direct five-point form on real-coefficient values: the sum, the cosine
    parts A1, A2 (y0 plus the sum of the products) and the sine parts B1, B2."""
    t1, t2, u1, u2 = y[1] + y[4], y[2] + y[3], y[1] - y[4], y[2] - y[3]
    c1, c2 = dcos_turn(1, 5), dcos_turn(2, 5)
    s1, s2 = dsin_turn(1, 5), dsin_turn(2, 5)
    return (y[0] + (t1 + t2), y[0] + (mulr(t1, c1) + mulr(t2, c2)), y[0] + (mulr(t1, c2) + mulr(t2, c1)),
            mulr(u1, s1) + mulr(u2, s2), mulr(u1, s2) - mulr(u2, s1))


def _nine45(v):
    """The real nine-point transform of 45 (root w_9^5): F0 and the pairs with
    plus members 6, 8, 5, 2."""
    U, P, Q = [], [], []
    for r in range(3):
        sm = v[r + 3] + v[r + 6]
        U.append(v[r] + sm)
        P.append(v[r] - mulr(sm, HALF))
        Q.append(mulr(v[r + 3] - v[r + 6], SQH))
    ca, sa = dcos_turn(1, 18), dsin_turn(1, 18)
    cb, sb = dcos_turn(1, 9), dsin_turn(1, 9)
    a1 = mulr(P[1], ca) + mulr(Q[1], sa)
    b1 = mulr(P[1], sa) - mulr(Q[1], ca)
    a2 = mulr(P[2], cb) + mulr(Q[2], sb)
    b2 = mulr(Q[2], cb) - mulr(P[2], sb)
    su = U[1] + U[2]
    f0 = U[0] + su
    E, F = U[0] - mulr(su, HALF), mulr(U[1] - U[2], SQH)
    ad, bs = a2 - a1, b1 + b2
    R, T = P[0] + ad, Q[0] + bs
    G, H = P[0] - mulr(ad, HALF), mulr(b1 - b2, SQH)
    K, L = Q[0] - mulr(bs, HALF), mulr(a1 + a2, SQH)
    return f0, {6: (E, F), 8: (R, T), 5: (G - H, K - L), 2: (G + H, K + L)}


def lit45(x):
    """45 = 5 x 9 with Good's map on both sides: direct five-point transforms
    of the columns (root w_5^4), real nine-point transforms (root w_9^5) of
    the sums, cosine and sine parts, the parts crossed last."""
    cols = [_five_direct([x[(9 * j1 + 5 * j2) % 45] for j1 in range(5)]) for j2 in range(9)]
    seq = [[cols[j2][i] for j2 in range(9)] for i in range(5)]
    nine = [_nine45(v) for v in seq]
    out = {}

    def k_of(k1, k2):
        return (9 * k1 + 5 * k2) % 45

    f0, pairs = nine[0]
    y0 = f0
    for k2, (p, q) in pairs.items():
        out[k_of(0, k2)] = (p, q)
    for (ia, ib), kp, km in (((1, 3), 4, 1), ((2, 4), 3, 2)):
        fa, pa_ = nine[ia]
        fb, pb_ = nine[ib]
        out[k_of(kp, 0)] = (fa, fb)
        for k2 in (6, 8, 5, 2):
            PA, QA = pa_[k2]
            PB, QB = pb_[k2]
            out[k_of(kp, k2)] = (PA - QB, QA + PB)
            out[k_of(km, k2)] = (PA + QB, QA - PB)
    return y0, out


def build45(xs):
    y0, pairs = lit45([v.a for v in xs])
    ys = [None] * 45
    ys[0] = SV(y0, zero(y0.g))
    for k, (p, q) in pairs.items():
        ys[k] = SV(p, q)
    return ys


PLUS45 = None


def served45(k):
    global PLUS45
    if PLUS45 is None:
        PLUS45 = {(5 * k2) % 45 for k2 in (6, 8, 5, 2)}
        for kp, km in ((4, 1), (3, 2)):
            PLUS45.add((9 * kp) % 45)
            for k2 in (6, 8, 5, 2):
                PLUS45.add((9 * kp + 5 * k2) % 45)
                PLUS45.add((9 * km + 5 * k2) % 45)
    return k in PLUS45


def _five_winograd(y):
    t1, t2, u1, u2 = y[1] + y[4], y[2] + y[3], y[1] - y[4], y[2] - y[3]
    T = t1 + t2
    M = y[0] - mulr(T, Decimal(1) / 4)
    N = mulr(t1 - t2, Decimal(5).sqrt() / 4)
    s1, s2 = dsin_turn(1, 5), dsin_turn(2, 5)
    return y[0] + T, M + N, M - N, mulr(u1, s1) + mulr(u2, s2), mulr(u1, s2) - mulr(u2, s1)


def _twentyfive50(z):
    """The 25-point transform of one half of 50 (root w_25^2), Cooley-Tukey
    5 x 5 by decimation in time: Winograd five-point transforms (root w_5^2),
    rotations of the pairs, then the five-point transforms along r (Winograd
    for the column a = 0, direct and crossed for a = 1, 2). Returns Y(0) and
    the pairs (U, V) named at k2 (U - i V there, forward)."""
    Y0, pr = [], {}
    for r in range(5):
        sm, a1, a2, b1, b2 = _five_winograd([z[r + 5 * q] for q in range(5)])
        Y0.append(sm)
        pr[(r, 1)] = (a2, b2)
        pr[(r, 2)] = (a1, -b1)
    for r in range(1, 5):
        for a in (1, 2):
            e = 2 * r * a
            c, sn = dcos_turn(e, 25), dsin_turn(e, 25)
            A, B = pr[(r, a)]
            pr[(r, a)] = (mulr(A, c) - mulr(B, sn), mulr(A, sn) + mulr(B, c))
    out = {}
    sm, a1, a2, b1, b2 = _five_winograd(Y0)
    out[5] = (a2, b2)
    out[10] = (a1, -b1)
    for a in (1, 2):
        P = [pr[(r, a)][0] for r in range(5)]
        Q = [pr[(r, a)][1] for r in range(5)]
        p = {m: P[m] + P[5 - m] for m in (1, 2)}
        q = {m: P[m] - P[5 - m] for m in (1, 2)}
        g = {m: Q[m] + Q[5 - m] for m in (1, 2)}
        h = {m: Q[m] - Q[5 - m] for m in (1, 2)}
        out[a] = (P[0] + (p[1] + p[2]), Q[0] + (g[1] + g[2]))
        for b in (1, 2):
            cp = mulr(p[1], dcos_turn(2 * b, 5)) + mulr(p[2], dcos_turn(4 * b, 5))
            sh = mulr(h[1], dsin_turn(2 * b, 5)) + mulr(h[2], dsin_turn(4 * b, 5))
            cg = mulr(g[1], dcos_turn(2 * b, 5)) + mulr(g[2], dcos_turn(4 * b, 5))
            sq = mulr(q[1], dsin_turn(2 * b, 5)) + mulr(q[2], dsin_turn(4 * b, 5))
            uc, vc = P[0] + cp, Q[0] + cg
            out[a + 5 * b] = (uc - sh, vc + sq)
            out[a + 5 * (5 - b)] = (uc + sh, vc - sq)
    return sm, out


def build50(xs):
    x = [v.a for v in xs]
    h0 = _twentyfive50([x[(2 * j2) % 50] for j2 in range(25)])
    h1 = _twentyfive50([x[(25 + 2 * j2) % 50] for j2 in range(25)])
    ys = [None] * 50
    g = x[0].g
    ys[0] = SV(h0[0] + h1[0], zero(g))
    ys[25] = SV(h0[0] - h1[0], zero(g))
    for k2, (u0, v0) in h0[1].items():
        u1, v1 = h1[1][k2]
        ys[(2 * k2) % 50] = SV(u0 + u1, v0 + v1)
        ys[(25 + 2 * k2) % 50] = SV(u0 - u1, v0 - v1)
    return ys


def served50(k):
    named = (1, 2, 5, 6, 7, 10, 11, 12, 16, 17, 21, 22)
    return k in {(2 * k2) % 50 for k2 in named} | {(25 + 2 * k2) % 50 for k2 in named}


def _three_parts(e0, e1, e2):
    sg = e1 + e2
    return e0 + sg, e0 - mulr(sg, HALF), mulr(e1 - e2, SQH)


def _rot_minus(B, D, c, sn):
    """The member at -q rotated: (c B + s D, s B - c D)."""
    return mulr(B, c) + mulr(D, sn), mulr(B, sn) - mulr(D, c)


def _nine54(z):
    """The real nine-point transform of 54: F_0 and the pairs at r = 2, 3, 5, 8."""
    A, U, W = [], [], []
    for t0 in range(3):
        a, b, d = _three_parts(z[t0], z[t0 + 3], z[t0 + 6])
        A.append(a)
        if t0 == 0:
            u, v = b, -d
        else:
            u, v = _rot_minus(b, d, dcos_turn(2 * t0, 9), dsin_turn(2 * t0, 9))
        U.append(u)
        W.append(v)
    sa = A[1] + A[2]
    f0 = A[0] + sa
    pr = {3: (A[0] - mulr(sa, HALF), mulr(A[1] - A[2], SQH))}
    su, sv = U[1] + U[2], W[1] + W[2]
    du, dv = mulr(U[1] - U[2], SQH), mulr(W[1] - W[2], SQH)
    pr[2] = (U[0] + su, W[0] + sv)
    hu, hv = U[0] - mulr(su, HALF), W[0] - mulr(sv, HALF)
    pr[5] = (hu - dv, hv + du)
    pr[8] = (hu + dv, hv - du)
    return f0, pr


def _row54(y):
    """The 27-point transform of one row: S_0 and the pairs by q."""
    A, P, Q = [], [], []
    for t in range(9):
        a, b, d = _three_parts(y[t], y[t + 9], y[t + 18])
        A.append(a)
        if t == 0:
            p, q = b, -d
        else:
            p, q = _rot_minus(b, d, dcos_turn(2 * t, 27), dsin_turn(2 * t, 27))
        P.append(p)
        Q.append(q)
    fa, pa = _nine54(A)
    fp, pp = _nine54(P)
    fq, pq = _nine54(Q)
    out = {3 * q2: pa[q2] for q2 in (2, 3, 5, 8)}
    out[2] = (fp, fq)
    for q2 in (2, 3, 5, 8):
        P1, Q1 = pp[q2]
        P2, Q2 = pq[q2]
        out[2 + 3 * q2] = (P1 - Q2, Q1 + P2)
        out[29 - 3 * q2] = (P1 + Q2, P2 - Q1)
    return fa, out


def build54(xs):
    x = [v.a for v in xs]
    h = [x[(2 * j) % 54] + x[(2 * j + 27) % 54] for j in range(27)]
    gd = [x[(2 * j) % 54] - x[(2 * j + 27) % 54] for j in range(27)]
    ys = [None] * 54
    z = zero(x[0].g)
    for parity, row in ((0, h), (1, gd)):
        s0, pr = _row54(row)
        ys[27 * parity] = SV(s0, z)
        for q, (p, qq) in pr.items():
            k = q if q % 2 == parity else q + 27
            ys[k] = SV(p, qq)
    return ys


def served54(k):
    qs = (2, 5, 6, 8, 9, 11, 14, 15, 17, 20, 23, 24, 26)
    return k in {q if q % 2 == 0 else q + 27 for q in qs} | {q if q % 2 == 1 else q + 27 for q in qs}


def build60(x):
    """60 = 3 x 4 x 5, plain roots: the 3-point butterflies along j1, per
    class j2 the 5-point transforms along j3 (Winograd form on the sums,
    direct form on the cosine and sine parts, crossed), then the 4-point
    transforms along j2 on the parts."""
    t = {}
    for j2 in range(4):
        for j3 in range(5):
            t[(j2, j3)] = dft([x[(20 * j1 + 15 * j2 + 12 * j3) % 60] for j1 in range(3)], -1, {})
    o = {}
    for j2 in range(4):
        o[(0, j2)] = dft5_reduced([t[(j2, j3)][0] for j3 in range(5)], -1)
        o[(1, j2)] = dft_pair([t[(j2, j3)][1] for j3 in range(5)], -1)
    ys = [None] * 60
    for k1, k3 in ((0, 0), (0, 1), (0, 2), (1, 0), (1, 1), (1, 4), (1, 2), (1, 3)):
        f = dft([o[(k1, j2)][k3] for j2 in range(4)], -1, {})
        for k2 in range(4):
            k = next(k for k in range(60) if k % 3 == k1 and k % 4 == k2 and k % 5 == k3)
            ys[k] = f[k2]
    return ys


def served60(k):
    k1, k2, k3 = k % 3, k % 4, k % 5
    if k1 == 1:
        return True
    if k1 == 0 and k3 in (1, 2):
        return True
    return k1 == 0 and k3 == 0 and k2 in (0, 1, 2)


def small56(w):
    return lit8h(w) if len(w) == 8 else sv_small(w)


def sv40(x):
    """40 = 8 x 5: the eight-point transforms, the five-point transforms on
    each of their values, the pairs last."""
    first = [lit8q5([x[(5 * t + 8 * r) % 40] for t in range(8)]) for r in range(5)]
    y = [None] * 40
    for q in range(8):
        u = dft([first[r][q] for r in range(5)], -1, {})
        for v in range(5):
            y[sv_crt(q, 8, v, 5)] = u[v]
    return y


def sv44(x):
    """44 = 4 x 11: the first radix-2 stage (j with j + 22); for the even
    outputs the second stage at once and the eleven-point transforms of its
    two results; for the odd outputs the eleven-point transforms of the two
    difference sequences and the combination with i last."""
    a, b, c, d = [], [], [], []
    for r in range(11):
        w0, w2 = x[(4 * r) % 44], x[(4 * r + 22) % 44]
        w1, w3 = x[(11 + 4 * r) % 44], x[(33 + 4 * r) % 44]
        a.append(w0 + w2)
        c.append(w0 - w2)
        b.append(w1 + w3)
        d.append(w1 - w3)
    E = dft([a[r] + b[r] for r in range(11)], -1, {})
    O = dft([a[r] - b[r] for r in range(11)], -1, {})
    C, D = dft(c, -1, {}), dft(d, -1, {})
    y = [None] * 44
    for u in range(11):
        t = -muli(D[u])
        y[sv_crt(0, 4, u, 11)] = E[u]
        y[sv_crt(2, 4, u, 11)] = O[u]
        y[sv_crt(1, 4, u, 11)] = C[u] + t
        y[sv_crt(3, 4, u, 11)] = C[u] - t
    return y


def sv42(x):
    """42 = 2 x 21, the 21-point transforms as 7 x 3 on split values."""
    inner = sv_pfa(7, 3)
    s = inner([x[(21 * 0 + 2 * r) % 42] + x[(21 + 2 * r) % 42] for r in range(21)])
    d = inner([x[(2 * r) % 42] - x[(21 + 2 * r) % 42] for r in range(21)])
    y = [None] * 42
    for v in range(21):
        y[sv_crt(0, 2, v, 21)] = s[v]
        y[sv_crt(1, 2, v, 21)] = d[v]
    return y


def served42(k):
    v = k % 21
    return v == 0 or pfa_served(7, 3)(v)


SPLIT = {
    18: (sv18, lambda k: k % 9 in (0, 2, 3, 5, 8)),
    25: (sv25, lambda k: k % 5 in (1, 2) or (k % 5 == 0 and k // 5 in (1, 2)), True),
    26: (sv_pfa(13, 2), pfa_served(13, 2)),
    27: (sv27, lambda k: k % 3 == 1 or (k % 3 == 0 and k // 3 in (1, 3, 4, 7))),
    20: (sv_pfa(5, 4), pfa_served(5, 4)),
    21: (sv_pfa(7, 3), pfa_served(7, 3)),
    22: (sv_pfa(11, 2), pfa_served(11, 2)),
    24: (sv_pfa(8, 3), pfa_served(8, 3)),
    28: (sv28, pfa_served(4, 7)),
    30: (sv_pfa(2, 15), pfa_served(2, 15)),
    33: (sv_pfa(11, 3), pfa_served(11, 3)),
    39: (sv_pfa(13, 3), pfa_served(13, 3)),
    40: (sv40, lambda k: k % 8 in (1, 2, 5) or (k % 8 in (0, 4) and 2 * (k % 5) < 5), True),
    42: (sv42, served42),
    44: (sv44, pfa_served(4, 11)),
    45: (build45, served45),
    48: (sv_pfa(16, 3, small48), pfa_served(16, 3)),
    49: (sv49, lambda k: k % 7 in (1, 2, 3) or (k % 7 == 0 and k // 7 in (1, 2, 3))),
    50: (build50, served50),
    54: (build54, served54),
    60: (build60, served60),
    55: (sv_pfa(11, 5), pfa_served(11, 5), True),
    56: (sv_pfa(7, 8, small56), pfa_served(7, 8)),
}


# ---- issue-39 lengths (62 to 64 and the Rader lengths of 46 to 61) --------------
# Each length below is its own fixed sequence; kept apart from the other
# recipe blocks so that both can grow side by side.


def _seven63(w):
    """Seven-point symmetric pairs on split values: the total runs
    ((w0 + t1) + t2) + t3, each cosine part w0 + (sum of its three products),
    each sine part the sum of its three products, left to right."""
    t = [None] + [w[a] + w[7 - a] for a in (1, 2, 3)]
    u = [None] + [w[a] - w[7 - a] for a in (1, 2, 3)]
    z = [None] * 7
    z[0] = ((w[0] + t[1]) + t[2]) + t[3]
    for k in (1, 2, 3):
        acc = mulr(t[1], dcos_turn(k, 7)) + mulr(t[2], dcos_turn(2 * k, 7))
        p = w[0] + (acc + mulr(t[3], dcos_turn(3 * k, 7)))
        q = (mulr(u[1], dsin_turn(k, 7)) + mulr(u[2], dsin_turn(2 * k, 7))) \
            + mulr(u[3], dsin_turn(3 * k, 7))
        b = -muli(q)
        z[k], z[7 - k] = p + b, p - b
    return z


# The rotation by w_9 uses cosine and sine formed from the stored values of
# pi/9 and 4 pi/9 (one rounded difference each, fixed when the table is built).
_C9_1 = Decimal(float(dcos_turn(1, 18)) - float(dcos_turn(2, 9)))
_S9_1 = Decimal(float(dsin_turn(2, 9)) - float(dsin_turn(1, 18)))


def _rot63(v, e):
    """v times w_9^e (forward), e in 1, 2, 4: P' = c P - s Q, Q' = s P + c Q."""
    if e == 1:
        c, s = _C9_1, _S9_1
    elif e == 2:
        c, s = dcos_turn(2, 9), dsin_turn(2, 9)
    else:
        c, s = -dcos_turn(1, 18), dsin_turn(1, 18)
    return SV(mulr(v.a, c) - mulr(v.b, s), mulr(v.a, s) + mulr(v.b, c))


def _three63(w0, w1, w2):
    """Three-point transform on split values: E = w0 + (w1 + w2), outputs 1
    and 2 from c = w0 - s/2 and h d, d = w1 - w2."""
    sp, sq = w1.a + w2.a, w1.b + w2.b
    e = SV(w0.a + sp, w0.b + sq)
    cp, cq = w0.a - mulr(sp, HALF), w0.b - mulr(sq, HALF)
    hq, hp = mulr(w1.b - w2.b, SQH), mulr(w1.a - w2.a, SQH)
    return [e, SV(cp - hq, cq + hp), SV(cp + hq, cq - hp)]


def _nine63(z, full):
    """Nine-point 3 x 3 decimation in time over the groups b0, b0 + 3, b0 + 6;
    full: all nine outputs (else those of the classes r = 0 and 1, the inputs
    having no sine part)."""
    first = [_three63(z[b0], z[b0 + 3], z[b0 + 6]) for b0 in range(3)]
    y = [None] * 9
    rs = (0, 1, 2) if full else (0, 1)
    for r in rs:
        w = [first[0][r]] + [_rot63(first[b0][r], b0 * r) if r else first[b0][r] for b0 in (1, 2)]
        o = _three63(*w)
        for r2 in range(3):
            y[r + 3 * r2] = o[r2]
    return y


def build63(x):
    Z = [_seven63([x[(9 * a + 7 * b) % 63] for a in range(7)]) for b in range(9)]
    y = [None] * 63
    for k1 in range(4):
        W = _nine63([Z[b][k1] for b in range(9)], k1 != 0)
        for k2 in range(9):
            if W[k2] is not None:
                y[sv_crt(k1, 7, k2, 9)] = W[k2]
    return y


def served63(k):
    return k % 7 in (1, 2, 3) or (k % 7 == 0 and k % 9 in (1, 3, 4, 7))


SPLIT.update({
    63: (build63, served63),
})

def _cdif64(v):
    """Complex radix-2 decimation in frequency on split values (all outputs):
    sums v_j + v_{j+m/2} to the even outputs, differences rotated by w_m^j to
    the odd ones."""
    m = len(v)
    if m == 1:
        return list(v)
    h = m // 2
    e = _cdif64([v[j] + v[j + h] for j in range(h)])
    o = _cdif64([twiddle(v[j] - v[j + h], j, m, -1) for j in range(h)])
    y = [None] * m
    for k in range(h):
        y[2 * k], y[2 * k + 1] = e[k], o[k]
    return y


def build64(x):
    """Radix-2 decimation in frequency on inputs without sine parts: the sums
    x_j + x_{j+n/2} give the even outputs (the same network on n/2); the
    differences d_j and d_{j+n/4} form the split value d_j - i d_{j+n/4},
    rotated by w_n^j, whose complex n/4-point transform gives the outputs
    4k + 1 (their partners the outputs 4k + 3)."""
    n = len(x)
    if n == 1:
        return list(x)
    if n == 2:
        return [x[0] + x[1], x[0] - x[1]]
    h, q = n // 2, n // 4
    a = [x[j] + x[j + h] for j in range(h)]
    d = [x[j] - x[j + h] for j in range(h)]
    y = [None] * n
    ev = build64(a)
    for k in range(h):
        y[2 * k] = ev[k]
    z = [twiddle(SV(d[j].a, d[j + q].a), j, n, -1) for j in range(q)]
    od = _cdif64(z)
    for k in range(q):
        y[4 * k + 1] = od[k]
    return y


def served64(k):
    while k % 2 == 0:
        k //= 2
    return k % 4 == 1


SPLIT.update({
    64: (build64, served64),
})

# 51 = 3 x 17, Good's map on both sides. Each 17-point row by Rader's form
# with generator 3: pair butterflies u, v of the elements at 3^q and -3^q,
# one real-coefficient sixteen-point transform of the sequence a_q in the
# J-complex form (J never touches data: a pair of values), kernel products,
# and the inverse with the cosine parts from U_m +- (sum, difference) and the
# sine parts from the sums G and differences W of the conjugate members.
# Stage 2: three-point transforms on the cosine and sine parts.


def _kernels51():
    rho = [pow(3, q, 17) for q in range(16)]
    C = [dcos_turn(3 * rho[r], 17) for r in range(16)]
    S = [dsin_turn(3 * rho[r], 17) for r in range(16)]

    def k(f, kk):
        re = sum(f[r] * dcos_turn(-r * kk, 16) for r in range(16)) / 8
        im = sum(f[r] * dsin_turn(-r * kk, 16) for r in range(16)) / 8
        return re, im
    return {kk: k(C, kk) for kk in (2, 4, 6)}, {kk: k(S, kk) for kk in (1, 3, 5, 7)}


def _jmul51(K, F):
    kr, ki = K
    return (mulr(F[0], kr) - mulr(F[1], ki), mulr(F[1], kr) + mulr(F[0], ki))


def _row51(z, Kc, Ks):
    c8, s8 = dcos_turn(1, 16), dsin_turn(1, 16)
    rho = [pow(3, q, 17) for q in range(16)]
    a = [z[rho[q]] for q in range(16)]
    u = [a[q] + a[q + 8] for q in range(8)]
    v = [a[q] - a[q + 8] for q in range(8)]
    e = [u[q] + u[q + 4] for q in range(4)]
    dl = [u[q] - u[q + 4] for q in range(4)]
    h1, h3 = mulr(dl[1], SQR), mulr(dl[3], SQR)
    e02, e13 = e[0] + e[2], e[1] + e[3]
    F = {0: e02 + e13, 8: e02 - e13, 4: (e[0] - e[2], e[1] - e[3])}
    F[2] = ((dl[0] + h1) - h3, (dl[2] + h1) + h3)
    F[6] = ((dl[0] - h1) + h3, (h1 - dl[2]) + h3)
    g2, g6, g3, g7 = (mulr(v[q], SQR) for q in (2, 6, 3, 7))
    E = ((v[0] + g2) - g6, (v[4] + g2) + g6)
    E2 = ((v[0] - g2) + g6, (g2 - v[4]) + g6)
    O = ((v[1] + g3) - g7, (v[5] + g3) + g7)
    O2 = ((v[1] - g3) + g7, (g3 - v[5]) + g7)
    R = (mulr(O[0], c8) - mulr(O[1], s8), mulr(O[0], s8) + mulr(O[1], c8))
    R3 = (mulr(O2[0], s8) - mulr(O2[1], c8), mulr(O2[0], c8) + mulr(O2[1], s8))
    F[1] = (E[0] + R[0], E[1] + R[1])
    F[7] = (E[0] - R[0], R[1] - E[1])
    F[3] = (E2[0] + R3[0], E2[1] + R3[1])
    F[5] = (E2[0] - R3[0], R3[1] - E2[1])
    z0 = z[0] + F[0]
    D = z[0] - mulr(F[0], Decimal(1) / 16)
    N = mulr(F[8], Decimal(17).sqrt() / 16)
    P = {k: _jmul51(Kc[k], F[k]) for k in (2, 4, 6)}
    Q = {k: _jmul51(Ks[k], F[k]) for k in (1, 3, 5, 7)}
    dmn, dpn = D - N, D + N
    A = [dmn + P[4][0], dpn - P[4][1], dmn - P[4][0], dpn + P[4][1]]
    B = [P[2][0] + P[6][0],
         mulr((P[2][0] - P[2][1]) - (P[6][0] + P[6][1]), SQR),
         P[6][1] - P[2][1],
         mulr((P[6][0] - P[6][1]) - (P[2][0] + P[2][1]), SQR)]
    U = [None] * 8
    for m in range(4):
        U[m], U[m + 4] = A[m] + B[m], A[m] - B[m]
    G1 = (Q[1][0] + Q[7][0], Q[1][1] - Q[7][1])
    G3 = (Q[3][0] + Q[5][0], Q[3][1] - Q[5][1])
    W1 = (Q[1][0] - Q[7][0], Q[1][1] + Q[7][1])
    W3 = (Q[3][0] - Q[5][0], Q[3][1] + Q[5][1])
    p1, p2, p3, p4 = mulr(W1[0], c8), mulr(W1[1], s8), mulr(W1[0], s8), mulr(W1[1], c8)
    q1, q2, q3, q4 = mulr(W3[0], c8), mulr(W3[1], s8), mulr(W3[0], s8), mulr(W3[1], c8)
    V = [None] * 8
    V[0] = G1[0] + G3[0]
    V[4] = G3[1] - G1[1]
    V[2] = mulr((G1[0] - G1[1]) - (G3[0] + G3[1]), SQR)
    V[6] = mulr((G3[0] - G3[1]) - (G1[0] + G1[1]), SQR)
    V[1] = (p1 - p2) + (q3 - q4)
    V[3] = (p3 - p4) + (q2 - q1)
    V[5] = (q1 + q2) - (p3 + p4)
    V[7] = -((p1 + p2) + (q3 + q4))
    return z0, U, V


def lit51(x):
    Kc, Ks = _kernels51()
    rows = [_row51([x[(17 * j1 + 3 * j2) % 51] for j2 in range(17)], Kc, Ks) for j1 in range(3)]
    y = [None] * 51
    Z = [r[0] for r in rows]
    s = Z[1] + Z[2]
    y[0] = Z[0] + s
    R = Z[0] - mulr(s, HALF)
    T = mulic(Z[1] - Z[2], SQH)
    _pair_i(y, 17, R, -T)
    rho = [pow(3, q, 17) for q in range(16)]
    for m in range(8):
        U = [r[1][m] for r in rows]
        V = [r[2][m] for r in rows]
        r3 = 3 * rho[m]
        su, sv = U[1] + U[2], V[1] + V[2]
        _pair(y, r3, U[0] + su, V[0] + sv)
        cu, cv = U[0] - mulr(su, HALF), V[0] - mulr(sv, HALF)
        hu, hv = mulr(U[1] - U[2], SQH), mulr(V[1] - V[2], SQH)
        _pair(y, (17 + r3) % 51, cu + hv, cv - hu)
        _pair(y, (34 + r3) % 51, cu - hv, cv + hu)
    return y


LITERAL[51] = lit51

# 52 = 4 x 13: four 13-point Rader modules (generator 2, the correlation of
# length 12 as 3 x 4) on the rows x_{(13 j1 + 4 j2) mod 52}, then the
# four-point transforms on the cosine and sine parts.


def _gamma52():
    out = {}
    for k in range(12):
        re = im = Decimal(0)
        for t in range(12):
            num = 4 * pow(2, t, 13) * 12 + t * k * 13
            re += dcos_turn(num, 156)
            im += dsin_turn(num, 156)
        out[k] = (re / 12, im / 12)
    return out


def _module13(v):
    G = _gamma52()
    kap = [None, 2 * G[1][1], 2 * G[1][0], 2 * G[2][0], -2 * G[2][1],
           -2 * G[4][0], -2 * G[4][1], 2 * G[5][0], 2 * G[5][1]]
    g1, g2 = 2 * G[3][0], -2 * G[3][1]
    a = [v[pow(2, q, 13)] for q in range(12)]
    s_, c_, d_ = [], [], []
    for r in range(4):
        e = [a[(4 * t + 9 * r) % 12] for t in range(3)]
        sm, cc, dd = _three(e[0], e[1], e[2])
        s_.append(sm)
        c_.append(cc)
        d_.append(mulr(dd, SQH))
    s02, s13 = s_[0] + s_[2], s_[1] + s_[3]
    T = s02 + s13
    y0 = v[0] + T
    D = v[0] - mulr(T, Decimal(1) / 12)
    R = mulr(s02 - s13, Decimal(13).sqrt() / 12)
    a02, a31 = s_[0] - s_[2], s_[3] - s_[1]
    M1 = mulr(a02, g1) + mulr(a31, g2)
    M2 = mulr(a02, g2) - mulr(a31, g1)
    c02, c13 = c_[0] + c_[2], c_[1] + c_[3]
    d02, d13 = d_[0] + d_[2], d_[1] + d_[3]
    E1, E2 = c02 + c13, c02 - c13
    F1, F2 = d02 + d13, d13 - d02
    dd20, cd31 = d_[2] - d_[0], c_[3] - c_[1]
    G1, G2 = dd20 + cd31, dd20 - cd31
    cd02, dd13 = c_[0] - c_[2], d_[1] - d_[3]
    H1, H2 = cd02 + dd13, cd02 - dd13
    k = kap
    P1, P2 = mulr(G2, k[1]) - mulr(H1, k[2]), mulr(H1, k[1]) + mulr(G2, k[2])
    P3, P4 = mulr(E2, k[3]) - mulr(F2, k[4]), mulr(E2, k[4]) + mulr(F2, k[3])
    P5, P6 = mulr(E1, k[5]) + mulr(F1, k[6]), mulr(F1, k[5]) - mulr(E1, k[6])
    P7, P8 = mulr(H2, k[7]) + mulr(G1, k[8]), mulr(G1, k[7]) - mulr(H2, k[8])
    C, Q = {}, {}
    dpr, dmr = D + R, D - R
    x35, y46 = P3 - P5, P4 + P6
    C[4] = dpr + x35
    t = dpr - mulr(x35, HALF)
    hy = mulr(y46, SQH)
    C[1], C[3] = t + hy, t - hy
    x35p, y64 = P3 + P5, P6 - P4
    C[6] = dmr - x35p
    t = dmr + mulr(x35p, HALF)
    hy = mulr(y64, SQH)
    C[5], C[2] = t + hy, t - hy
    p28 = P2 - P8  # P8 - P2 is its exact negation: one node serves both
    Q[4] = p28 - M2
    t = M2 - mulr(-p28, HALF)
    hy = mulr(P1 + P7, SQH)
    Q[3], Q[1] = t + hy, t - hy
    d71, s28 = P7 - P1, P2 + P8
    B = mulr(d71, HALF) - mulr(s28, SQH)
    Tp = mulr(d71, Decimal(3) / 4) + mulr(s28, Decimal(3).sqrt() / 4)
    Q[5] = M1 + B
    t = M1 - mulr(B, HALF)
    Q[6], Q[2] = t - Tp, t + Tp
    return y0, C, Q


def lit52(x):
    rows = [_module13([x[(13 * j1 + 4 * j2) % 52] for j2 in range(13)]) for j1 in range(4)]
    y = [None] * 52
    Y = [r[0] for r in rows]
    a, b = Y[0] + Y[2], Y[1] + Y[3]
    y[0], y[26] = a + b, a - b
    _pair(y, 13, Y[0] - Y[2], Y[1] - Y[3])
    for k2 in range(1, 7):
        C = [r[1][k2] for r in rows]
        Q = [r[2][k2] for r in rows]
        c02, c13, q02, q13 = C[0] + C[2], C[1] + C[3], Q[0] + Q[2], Q[1] + Q[3]
        cd02, cd13, qd02, qd13 = C[0] - C[2], C[1] - C[3], Q[0] - Q[2], Q[1] - Q[3]
        pq = {0: (c02 + c13, q02 + q13), 2: (c02 - c13, q02 - q13),
              1: (cd02 - qd13, qd02 + cd13), 3: (cd02 + qd13, qd02 - cd13)}
        for k1 in range(4):
            _pair(y, (13 * k1 + 40 * k2) % 52, pq[k1][0], pq[k1][1])
    return y


LITERAL[52] = lit52

# 57 = 3 x 19, Good's map on both sides. Each 19-point row by Rader's form
# with generator 15: the correlation of length 18 as 2 x 9, the pair sums U
# and the signed pair differences V through nine-point transforms 3 x 3 in
# the J-complex form (w = cos(4 pi/9) - J sin(4 pi/9)), kernel products, and
# inverse nine-point transforms by decimation in frequency whose rotated
# J-imaginary parts are formed with constants premultiplied by sqrt(3)/2.


def _j3_57(e0, e1, e2):
    """J-real three-point butterfly: the k1 = 0 value and the k1 = 1 pair."""
    s = e1 + e2
    return e0 + s, (e0 - mulr(s, HALF), mulr(e1 - e2, SQH))


def _jc3_57(w0, w1, w2):
    """J-complex three-point butterfly with root w^3 = -1/2 + J sqrt(3)/2."""
    sr, si = w1[0] + w2[0], w1[1] + w2[1]
    dr, di = w1[0] - w2[0], w1[1] - w2[1]
    t0 = (w0[0] + sr, w0[1] + si)
    cr, ci = w0[0] - mulr(sr, HALF), w0[1] - mulr(si, HALF)
    hr, hi = mulr(dr, SQH), mulr(di, SQH)
    return t0, (cr - hi, ci + hr), (cr + hi, ci - hr)


def _nine57(u):
    c4, s4 = dcos_turn(2, 9), dsin_turn(2, 9)
    c1, s1 = dcos_turn(1, 18), dsin_turn(1, 18)
    T, W = [], []
    for a2 in range(3):
        t, w = _j3_57(u[a2], u[a2 + 3], u[a2 + 6])
        T.append(t)
        W.append(w)
    w1 = (mulr(W[1][0], c4) + mulr(W[1][1], s4), mulr(W[1][1], c4) - mulr(W[1][0], s4))
    w2 = (mulr(W[2][1], s1) - mulr(W[2][0], c1), -(mulr(W[2][1], c1) + mulr(W[2][0], s1)))
    F = {}
    F[0], F[3] = _j3_57(T[0], T[1], T[2])
    F[1], F[4], F[7] = _jc3_57(W[0], w1, w2)
    F[2] = (F[7][0], -F[7][1])
    return F


def _kern57():
    rho = [pow(15, a, 19) for a in range(9)]
    C = [dcos_turn(3 * rho[m], 19) for m in range(9)]
    S = [(-1) ** m * -dsin_turn(3 * rho[m], 19) for m in range(9)]

    def k(f, kk):
        # w^(-m k) = cos(4 pi m k/9) + J sin(4 pi m k/9)
        re = sum(f[m] * dcos_turn(2 * m * kk, 9) for m in range(9)) / 9
        im = sum(f[m] * dsin_turn(2 * m * kk, 9) for m in range(9)) / 9
        return 2 * re, 2 * im
    return {kk: k(C, kk) for kk in (1, 2, 3, 4)}, {kk: k(S, kk) for kk in (1, 2, 3, 4)}


def _dbl_dec(v):
    return Decimal(float(v))


def _inv57(base, F, K, sine):
    """A_b (or the sine part up to the signs (-1)^b) for b = 0..8."""
    P = {}
    for k in (1, 2, 4):
        kr, ki = K[k]
        P[k] = (mulr(F[k][0], kr) - mulr(F[k][1], ki), mulr(F[k][1], kr) + mulr(F[k][0], ki))
    kr, ki = K[3]
    p3r = mulr(F[3][0], kr) - mulr(F[3][1], ki)
    hp3i = mulr(F[3][1], _dbl_dec(SQH * kr)) + mulr(F[3][0], _dbl_dec(SQH * ki))
    c = base - mulr(p3r, HALF)
    Kb = [base + p3r, c - hp3i, c + hp3i]
    cp2 = (P[2][0], -P[2][1])
    H = _jc3_57(P[1], P[4], cp2)
    c4, s4 = dcos_turn(2, 9), dsin_turn(2, 9)
    c2, s2 = dcos_turn(1, 9), dsin_turn(1, 9)
    c1, s1 = dcos_turn(1, 18), dsin_turn(1, 18)

    def rot(h, c, s):
        # (c + J s) h: J-real part and sqrt(3)/2 times the J-imaginary part
        return (mulr(h[0], c) - mulr(h[1], s),
                mulr(h[0], _dbl_dec(SQH * s)) + mulr(h[1], _dbl_dec(SQH * c)))
    R = [(H[0][0], mulr(H[0][1], SQH))]
    if not sine:
        R.append(rot(H[1], c4, -s4))
        R.append(rot(H[2], c2, -s2))
        shift = [0, 0, 1]
        sign = [1, 1, 1]
    else:
        R.append(rot(H[1], c2, s2))
        R.append(rot(H[2], c1, s1))
        shift = [0, 1, 0]
        sign = [1, 1, -1]
    out = [None] * 9
    for b1 in range(3):
        k0 = Kb[b1] if sign[b1] > 0 else -Kb[b1]
        rr, hri = R[b1]
        cc = k0 - mulr(rr, HALF)
        o = [k0 + rr, cc - hri, cc + hri]
        for m in range(3):
            b2 = (m + shift[b1]) % 3
            out[b1 + 3 * b2] = o[m] if sign[b1] > 0 else -o[m]
    return out


def _row57(y):
    rho = [pow(15, a, 19) for a in range(9)]
    U = [y[rho[a]] + y[19 - rho[a]] for a in range(9)]
    V = [(y[rho[a]] - y[19 - rho[a]]) if a % 2 == 0 else (y[19 - rho[a]] - y[rho[a]]) for a in range(9)]
    Kc, Ks = _kern57()
    F = _nine57(U)
    G = _nine57(V)
    y0 = y[0] + F[0]
    base = y[0] - mulr(F[0], Decimal(1) / 18)
    ks0 = sum((-1) ** m * -dsin_turn(3 * rho[m], 19) for m in range(9)) / 9
    sg0 = mulr(G[0], ks0)
    A = _inv57(base, F, Kc, False)
    Bs = _inv57(sg0, G, Ks, True)
    B = [Bs[b] if b % 2 == 0 else -Bs[b] for b in range(9)]
    return y0, A, B


def lit57(x):
    rows = [_row57([x[(19 * j1 + 3 * j2) % 57] for j2 in range(19)]) for j1 in range(3)]
    y = [None] * 57
    Y = [r[0] for r in rows]
    s = Y[1] + Y[2]
    y[0] = Y[0] + s
    R = Y[0] - mulr(s, HALF)
    T = mulic(Y[1] - Y[2], SQH)
    _pair_i(y, 19, R, T)
    for b in range(9):
        rho = pow(15, b, 19)
        A = [r[1][b] for r in rows]
        B = [r[2][b] for r in rows]
        sa, sb = A[1] + A[2], B[1] + B[2]
        _pair(y, 3 * rho % 57, A[0] + sa, -(B[0] + sb))
        ca, cb = A[0] - mulr(sa, HALF), B[0] - mulr(sb, HALF)
        ha, hb = mulr(A[1] - A[2], SQH), mulr(B[1] - B[2], SQH)
        _pair(y, (19 + 3 * rho) % 57, ca + hb, -(cb - ha))
        _pair(y, (38 + 3 * rho) % 57, ca - hb, -(cb + ha))
    return y


LITERAL[57] = lit57

# ---- end of the issue-39 lengths ---------------------------------------------------


# ---- lengths 29 and 31 ---------------------------------------------------

# ---- end of lengths 29 and 31 --------------------------------------------


# ---- lengths 35 and 37 ---------------------------------------------------

# ---- end of lengths 35 and 37 --------------------------------------------


# ---- lengths 41 and 43 ---------------------------------------------------

# ---- end of lengths 41 and 43 --------------------------------------------


# ---- lengths 46 and 47 ---------------------------------------------------

# ---- end of lengths 46 and 47 --------------------------------------------


# ---- lengths 53 and 61 ---------------------------------------------------

# ---- end of lengths 53 and 61 --------------------------------------------


# ---- lengths 58 and 59 ---------------------------------------------------
# Both lengths reach a 29-point Rader transform (generator 2) whose cyclic
# correlation of length 28 runs through transforms 4 x 7 in the J-complex
# form: a quantity R + J Q is carried as two lane-parallel values, J (the
# imaginary unit of the roots, kept formal) never touches data, and a product
# by a root or a kernel value is a real rotation of the pair. Every seven-point
# transform is in the direct symmetric form on the pool's radix-7 constants:
# pair sums s_b = w_b + w_{7-b} and differences d_b = w_b - w_{7-b} for
# b = 1, 2, 3; total ((w_0 + s_1) + s_2) + s_3; each cosine part
# w_0 + ((c s_1 + c s_2) + c s_3), each sine part (s d_1 + s d_2) + s d_3;
# the outputs f and 7 - f share these products. Sums over the terms of a
# seven-point transform over kernel bins run in increasing bin (over bin
# groups, in increasing group), their centre first.


def _w58_lsum(terms):
    acc = terms[0]
    for t in terms[1:]:
        acc = acc + t
    return acc


def _w58_fwd7(w, k, sg):
    """Seven-point transform of J-real values w_0..w_6 with the root
    cos(2 pi k/7) + sg J sin(2 pi k/7): J-complex outputs (R, Q)."""
    g = w[0].g
    s = [None] + [w[b] + w[7 - b] for b in (1, 2, 3)]
    d = [None] + [w[b] - w[7 - b] for b in (1, 2, 3)]
    out = [None] * 7
    out[0] = (((w[0] + s[1]) + s[2]) + s[3], zero(g))
    for f in (1, 2, 3):
        p = w[0] + _w58_lsum([mulr(s[b], dcos_turn(k * b * f, 7)) for b in (1, 2, 3)])
        q = _w58_lsum([mulr(d[b], dsin_turn(k * b * f, 7)) for b in (1, 2, 3)])
        out[f] = (p, q if sg > 0 else -q)
        out[7 - f] = (p, -q if sg > 0 else q)
    return out


def _w58_fwd7c(x, k, sg):
    """Seven-point transform of J-complex values x_b = (R_b, Q_b), same root:
    the J-real and J-imaginary parts go through the pair sums and differences
    separately, the outputs f and 7 - f combine the four partial sums."""
    sr = [None] + [x[b][0] + x[7 - b][0] for b in (1, 2, 3)]
    dr = [None] + [x[b][0] - x[7 - b][0] for b in (1, 2, 3)]
    si = [None] + [x[b][1] + x[7 - b][1] for b in (1, 2, 3)]
    di = [None] + [x[b][1] - x[7 - b][1] for b in (1, 2, 3)]
    out = [None] * 7
    out[0] = (((x[0][0] + sr[1]) + sr[2]) + sr[3], ((x[0][1] + si[1]) + si[2]) + si[3])
    for f in (1, 2, 3):
        c = [None] + [dcos_turn(k * b * f, 7) for b in (1, 2, 3)]
        s = [None] + [dsin_turn(k * b * f, 7) for b in (1, 2, 3)]
        cr = x[0][0] + _w58_lsum([mulr(sr[b], c[b]) for b in (1, 2, 3)])
        ci = x[0][1] + _w58_lsum([mulr(si[b], c[b]) for b in (1, 2, 3)])
        sdi = _w58_lsum([mulr(di[b], s[b]) for b in (1, 2, 3)])
        sdr = _w58_lsum([mulr(dr[b], s[b]) for b in (1, 2, 3)])
        if sg > 0:
            out[f], out[7 - f] = (cr - sdi, ci + sdr), (cr + sdi, ci - sdr)
        else:
            out[f], out[7 - f] = (cr + sdi, ci - sdr), (cr - sdi, ci + sdr)
    return out


def _w58_inv7(h0, terms, alt, sg=1):
    """Real-coefficient seven-point sums out(r) = e_r h0 + sum_j (C_j
    cos(2 pi a_j r/28) + sg S_j sin(2 pi a_j r/28)), r = 0..6, for terms
    (C_j, S_j, a_j) with all a_j congruent mod 4: with the cosine sum C and the
    sine sum S of the output r, the output 7 - r is C - sg S (a_j = 0 mod 4) or
    S - C (a_j = 2 mod 4, then e_r = (-1)^r, else e_r = 1)."""
    flip = terms[0][2] % 4 == 2
    assert all(t[2] % 4 == terms[0][2] % 4 for t in terms) and flip == alt
    assert sg > 0 or not flip
    out = [None] * 7
    out[0] = _w58_lsum([h0] + [t[0] for t in terms])
    for r in (1, 2, 3):
        c0 = -h0 if alt and r % 2 else h0
        cp = c0 + _w58_lsum([mulr(t[0], dcos_turn(t[2] * r, 28)) for t in terms])
        sp = _w58_lsum([mulr(t[1], dsin_turn(t[2] * r, 28)) for t in terms])
        if flip:
            out[r], out[7 - r] = cp + sp, sp - cp
        elif sg > 0:
            out[r], out[7 - r] = cp + sp, cp - sp
        else:
            out[r], out[7 - r] = cp - sp, cp + sp
    return out


def _w58_jmul(k, z):
    """(k_R + J k_Q)(R + J Q) = (k_R R - k_Q Q) + J (k_Q R + k_R Q)."""
    kr, ki = k
    return (mulr(z[0], kr) - mulr(z[1], ki), mulr(z[1], kr) + mulr(z[0], ki))


def _w58_jconj(z):
    return (z[0], -z[1])


def _w58_kernel_split(p, N, sg, shift):
    """The transformed kernel of a Rader correlation of length N carried in the
    J-complex form: (1/N) sum_m b_m (cos(2 pi m f/N) + J sin(2 pi m f/N)) with
    b_m = w^(2^(m + shift)), w = exp(sg 2 pi i/p), for f = 0..N-1, as the four
    real parts (a, b, c, d) of (a + J b) + i (c + J d). Derived from the Gauss
    sums of rader_kernel (J taken as +i and as -i) and checked against the
    direct sums."""
    ks = rader_kernel(p, 2, sg)
    out = []
    eps = Decimal(10) ** -40
    for f in range(N):
        # J = +i: e^{-2 pi i f shift/N} K_{-f};  J = -i: e^{+2 pi i f shift/N} K_f
        kp, km = ks[(-f) % N], ks[f % N]
        c1, s1 = dcos_turn(f * shift, N), dsin_turn(f * shift, N)
        pr, pi_ = kp[0] * c1 + kp[1] * s1, kp[1] * c1 - kp[0] * s1
        mr, mi = km[0] * c1 - km[1] * s1, km[1] * c1 + km[0] * s1
        a, d = (pr + mr) / 2, (mr - pr) / 2
        c, b = (pi_ + mi) / 2, (pi_ - mi) / 2
        da = db = dc = dd = Decimal(0)
        for m in range(N):
            u = pow(2, m + shift, p)
            br, bi = dcos_turn(u, p), sg * dsin_turn(u, p)
            cm, sm = dcos_turn(m * f, N), dsin_turn(m * f, N)
            da += br * cm
            db += br * sm
            dc += bi * cm
            dd += bi * sm
        for v, w_ in ((a, da), (b, db), (c, dc), (d, dd)):
            assert abs(v - w_ / N) < eps, (p, f)
        out.append((a, b, c, d))
    return out


def _kern58():
    """2 Kc[f] (even f) and 2 Ks[f] (odd f) as (J-real, J-imaginary) parts,
    Kc[0] and Kc[14]; checked: Kc[0] = -1/28, Kc[14] J-real of modulus
    sqrt(29)/28, |2 K[f]| = sqrt(29)/14, Kc zero on odd and Ks on even bins."""
    ks = _w58_kernel_split(29, 28, -1, 1)
    eps = Decimal(10) ** -40
    r29 = Decimal(29).sqrt()
    kc2, ks2 = {}, {}
    for f in range(1, 14):
        a, b, c, d = ks[f]
        if f % 2 == 0:
            assert abs(c) < eps and abs(d) < eps
            kc2[f] = (2 * a, 2 * b)
            assert abs((2 * a) ** 2 + (2 * b) ** 2 - r29 ** 2 / 196) < eps
        else:
            assert abs(a) < eps and abs(b) < eps
            ks2[f] = (2 * c, 2 * d)
            assert abs((2 * c) ** 2 + (2 * d) ** 2 - r29 ** 2 / 196) < eps
    a0, b0, c0, d0 = ks[0]
    assert abs(a0 + Decimal(1) / 28) < eps and abs(b0) + abs(c0) + abs(d0) < eps
    a14, b14, c14, d14 = ks[14]
    assert abs(abs(a14) - r29 / 28) < eps and abs(b14) + abs(c14) + abs(d14) < eps
    return Decimal(-1) / 28, a14, kc2, ks2


def _row58(y):
    """One 29-point row: Y_0 and, for r = 0..13, the cosine part A_r and the
    sine part B_r of Y at 2^r (A_r + i B_r) and at 29 - 2^r (A_r - i B_r)."""
    kc0, kc14, kc2, ks2 = _kern58()
    rho = [pow(2, q, 29) for q in range(28)]
    a = [y[rho[q]] for q in range(28)]
    U = [a[i] + a[i + 14] for i in range(14)]
    V = [a[i] - a[i + 14] for i in range(14)]

    def dif(i):  # a_i - a_{i+14}
        return V[i] if i < 14 else -V[i - 14]
    sums, difs, zc = [], [], []
    for q2 in range(7):
        q = 8 * q2 % 28
        e = q % 14
        o = (e + 7) % 14
        sums.append(U[e] + U[o])
        difs.append(U[e] - U[o])
        zc.append((dif(q), dif((q + 21) % 28)))
    # root xi^8 = cos(4 pi/7) - J sin(4 pi/7); bin f = (21 f1 + 8 f2) mod 28
    gs, gd, gc = _w58_fwd7(sums, 2, -1), _w58_fwd7(difs, 2, -1), _w58_fwd7c(zc, 2, -1)
    F = {8: gs[1], 4: gs[4], 12: gs[5], 2: gd[2], 10: gd[3], 6: gd[6],
         1: gc[1], 5: gc[5], 9: gc[2], 13: gc[6],
         3: _w58_jconj(gc[4]), 7: _w58_jconj(gc[0]), 11: _w58_jconj(gc[3])}
    F0, F14 = gs[0][0], gd[0][0]
    Y0 = y[0] + F0
    base = y[0] + mulr(F0, kc0)
    n14 = mulr(F14, kc14)
    P = {f: _w58_jmul(kc2[f], F[f]) for f in (2, 4, 6, 8, 10, 12)}
    Q = {f: _w58_jmul(ks2[f], F[f]) for f in (1, 3, 5, 7, 9, 11, 13)}
    # cosine part: A_r = T0(r mod 7) + (-1)^r T2(r mod 7)
    t0 = _w58_inv7(base, [(P[f][0], P[f][1], f) for f in (4, 8, 12)], False)
    t2 = _w58_inv7(n14, [(P[f][0], P[f][1], f - 14) for f in (2, 6, 10)], False)
    A = [None] * 14
    for r in range(7):
        pl, mi = t0[r] + t2[r], t0[r] - t2[r]
        A[r], A[r + 7] = (pl, mi) if r % 2 == 0 else (mi, pl)
    # sine part: bins f and 14 - f paired; odd r through xi^f D_f
    S = {f: (Q[f][0] + Q[14 - f][0], Q[f][1] - Q[14 - f][1]) for f in (1, 3, 5)}
    D = {f: (Q[f][0] - Q[14 - f][0], Q[f][1] + Q[14 - f][1]) for f in (1, 3, 5)}
    W = {}
    for f in (1, 3, 5):
        c, s = dcos_turn(7 - f, 28), dsin_turn(7 - f, 28)
        W[f] = (mulr(D[f][0], s) + mulr(D[f][1], c), mulr(D[f][1], s) - mulr(D[f][0], c))
    bev = _w58_inv7(Q[7][0], [(S[f][0], S[f][1], 2 * f) for f in (1, 3, 5)], True)
    bod = _w58_inv7(Q[7][1], [(W[f][0], W[f][1], 2 * f) for f in (1, 3, 5)], True)
    B = [None] * 14
    for r in range(7):
        B[2 * r], B[2 * r + 1] = bev[r], bod[r]
    return Y0, A, B


def lit58(x):
    """58 = 2 x 29, Good's map on both sides: the two 29-point rows of
    x_{(29 j1 + 2 j2) mod 58}, then the 2-point transforms on the cosine and
    sine parts; X_{2 rho} = R + i I and X_{58 - 2 rho} = R - i I."""
    rows = [_row58([x[(29 * j1 + 2 * j2) % 58] for j2 in range(29)]) for j1 in (0, 1)]
    y = [None] * 58
    y[0] = rows[0][0] + rows[1][0]
    y[29] = rows[0][0] - rows[1][0]
    for r in range(14):
        rho = pow(2, r, 29)
        A0, B0 = rows[0][1][r], rows[0][2][r]
        A1, B1 = rows[1][1][r], rows[1][2][r]
        R0, I0 = A0 + A1, B0 + B1
        t = muli(I0)
        y[2 * rho], y[58 - 2 * rho] = R0 + t, R0 - t
        R1, I1 = A0 - A1, B0 - B1
        t = muli(I1)
        y[(29 + 2 * rho) % 58], y[(29 - 2 * rho) % 58] = R1 + t, R1 - t
    return y


LITERAL[58] = lit58

# 59: Rader's form with generator 2 at two levels. The 58 inputs other than x_0
# form two rows, x at (-1)^rho (-2)^a; each row goes through a forward
# 29-point Rader pass (the correlation of length 28 through a 4 x 7 transform
# of the J-real data, kernel products, a second 4 x 7 transform whose J-real
# part comes from the even bins and J-imaginary part from the odd bins, the
# sums of the odd bins turned by v^m first); 2-point butterflies across the
# rows; the outer kernel products, which form twice the J-real and J-imaginary
# parts of E (J-Hermitian) and F (J-anti-Hermitian, carried as -J F); two
# inverse Rader passes (the first 4 x 7 transform from those parts, the odd
# positions turned by v^t before their seven-point transform; kernel products;
# a 4 x 7 transform with J-real results); X_k = P + i Q at k = (-2)^a.
# Inner roots v = exp(+2 pi J/28), exp(+2 pi J/29); the outer kernel carries
# the routine's own root w_59 = exp(-2 pi J/59).


def _w59_jpow(z, p):
    """(-J)^p (R + J Q)."""
    p %= 4
    if p == 0:
        return z
    if p == 1:
        return (z[1], -z[0])
    if p == 2:
        return (-z[0], -z[1])
    return (-z[1], z[0])


def _w59_bins(g0, g2, g1):
    """The bins 0..14 of a 4 x 7 transform (bin m from the 4-point output
    m mod 4 and the seven-point output m mod 7) of a sequence whose bins 28 - m
    are the J-conjugates: g0, g2 from the 4-point outputs 0 and 2 (J-real
    data), g1 the J-complex transform giving the bins 21, 1, 9, 17, 25, 5, 13."""
    Z = {0: g0[0][0], 8: g0[1], 4: g0[4], 12: g0[5], 14: g2[0][0], 2: g2[2], 10: g2[3], 6: g2[6],
         1: g1[1], 9: g1[2], 5: g1[5], 13: g1[6]}
    Z[3], Z[7], Z[11] = _w58_jconj(g1[4]), _w58_jconj(g1[0]), _w58_jconj(g1[3])
    return Z


def _w59_first(z):
    """Forward pass, first transform of the J-real z_0..z_27: for each tau the
    positions tau, tau + 7, tau + 14, tau + 21 (4-point index t mod 4, root
    v^21 = -J), first layer t with t + 14; seven-point transforms with the root
    v^8 across tau. Bins 0..14."""
    w0, w2, x1 = [], [], []
    for tau in range(7):
        e, e2 = z[tau] + z[tau + 14], z[tau + 7] + z[tau + 21]
        f, f2 = z[tau] - z[tau + 14], z[tau + 7] - z[tau + 21]
        w0.append(e + e2)
        w2.append(e - e2 if tau % 2 == 0 else -(e - e2))
        x1.append(_w59_jpow((f, f2), tau))
    return _w59_bins(_w58_fwd7(w0, 2, 1), _w58_fwd7(w2, 2, 1), _w58_fwd7c(x1, 2, 1))


def _w59_second(Y):
    """Forward pass, second transform: T_e for e = 0..13 from Y_0, Y_14
    (J-real) and Y_1..Y_13. J-real part from the even bins: (Y_0 +- Y_14) and
    Y_m +- conj Y_{14-m}, m = 2, 4, 6, two seven-point sums; J-imaginary part
    from the odd bins: Y_m -+ conj Y_{14-m}, m = 1, 3, 5, with Y_7, the sums
    turned by v^m (e odd)."""
    T = [[None, None] for _ in range(14)]
    hp, hm = Y[0] + Y[14], Y[0] - Y[14]
    S = {m: (Y[m][0] + Y[14 - m][0], Y[m][1] - Y[14 - m][1]) for m in (1, 2, 3, 4, 5, 6)}
    D = {m: (Y[m][0] - Y[14 - m][0], Y[m][1] + Y[14 - m][1]) for m in (1, 2, 3, 4, 5, 6)}
    # even e = 2r
    ev = _w58_inv7(hp, [(S[m][0], S[m][1], 2 * m) for m in (2, 4, 6)], False, -1)
    for r in range(7):
        T[2 * r][0] = ev[r]
    # odd e = 7 + 2r (mod 14): v^{em} = (-1)^{m/2} v^{2rm}
    od = _w58_inv7(hm, [(D[m][0], D[m][1], 2 * m) if m == 4 else (-D[m][0], -D[m][1], 2 * m)
                        for m in (2, 4, 6)], False, -1)
    for r in range(7):
        T[(7 + 2 * r) % 14][0] = od[r]
    # J-imaginary parts: even e = 2r from D (with Im Y_7), odd e = 2r + 1 from v^m S (with Re Y_7)
    ei = _w58_inv7(Y[7][1], [(D[m][1], D[m][0], 2 * m) for m in (1, 3, 5)], True)
    Sh = {}
    for m in (1, 3, 5):
        c, s = dcos_turn(7 - m, 28), dsin_turn(7 - m, 28)  # v^m = s + J c
        Sh[m] = (mulr(S[m][0], s) - mulr(S[m][1], c), mulr(S[m][0], c) + mulr(S[m][1], s))
    oi = _w58_inv7(Y[7][0], [(Sh[m][1], Sh[m][0], 2 * m) for m in (1, 3, 5)], True)
    for r in range(7):
        T[2 * r][1] = ei[r]
        T[2 * r + 1][1] = oi[r]
    return [tuple(t) for t in T]


def _w59_third(al, be):
    """Inverse pass, first transform, from twice the J-real parts al_t and
    twice the J-imaginary parts be_t of the J-Hermitian y_t (t = 0..13): the
    4-point outputs 0 and 2 of al through seven-point transforms with the root
    v^8; gamma_t = be_t + J be_{t+7} turned by v^t (t = 1..6) through a
    seven-point transform with the root v^4, giving the bins 4 mu + 1."""
    w0, w2 = [], []
    for tau in range(7):
        w0.append(al[tau] + al[tau + 7])
        d = al[tau] - al[tau + 7]
        w2.append(d if tau % 2 == 0 else -d)
    X = [(be[0], be[7])]
    for t in range(1, 7):
        c, s = dcos_turn(t, 28), dsin_turn(t, 28)
        X.append((mulr(be[t], c) - mulr(be[t + 7], s), mulr(be[t], s) + mulr(be[t + 7], c)))
    h = _w58_fwd7c(X, 1, 1)
    g1 = [None] * 7
    # bin 4 mu + 1 is J h_mu; as the output m2 = (4 mu + 1) mod 7 of the bins 21 + 8 m2
    for mu in range(7):
        g1[(4 * mu + 1) % 7] = (-h[mu][1], h[mu][0])
    g0, g2 = _w58_fwd7(w0, 2, 1), _w58_fwd7(w2, 2, 1)
    Z = {0: g0[0][0], 8: g0[1], 4: g0[4], 12: g0[5], 14: g2[0][0], 2: g2[2], 10: g2[3], 6: g2[6]}
    for mu in range(7):
        m = 4 * mu + 1
        if m <= 14:
            Z[m] = g1[m % 7]
        else:  # Z_{28-m} = -conj Z_m for odd m
            Z[28 - m] = (-g1[m % 7][0], g1[m % 7][1])
    return Z


def _w59_fourth(Y):
    """Inverse pass, second transform: the J-real T_e, e = 0..27, of the
    J-Hermitian bins (Y_0, Y_14 J-real, Y_1..Y_13). 4-point layer per group
    m = g (mod 7): first layer m with m + 14 (Y_m +- conj Y_{14-m}), then the
    4-point outputs e1 = 0..3 (with the factor (-J)^{g e1}); seven-point sums
    with the root v^8 for each e1; e = (21 e1 + 8 e2) mod 28."""
    cp, cm = Y[0] + Y[14], Y[0] - Y[14]
    centre = [cp + Y[7][0], cm - Y[7][1], cp - Y[7][0], cm + Y[7][1]]
    Pm = {m: (Y[m][0] + Y[14 - m][0], Y[m][1] - Y[14 - m][1]) for m in (1, 2, 3, 8, 9, 10)}
    Mm = {m: (Y[m][0] - Y[14 - m][0], Y[m][1] + Y[14 - m][1]) for m in (1, 2, 3, 8, 9, 10)}
    G = {}
    for g in (1, 2, 3):
        P, Q = Pm[g], Pm[g + 7]
        M, N = Mm[g], Mm[g + 7]
        H = [(P[0] + Q[0], P[1] + Q[1]), (M[0] - N[1], M[1] + N[0]),
             (P[0] - Q[0], P[1] - Q[1]), (M[0] + N[1], M[1] - N[0])]
        for e1 in range(4):
            G[e1, g] = _w59_jpow(H[e1], g * e1)
    T = [None] * 28
    for e1 in range(4):
        o = _w58_inv7(centre[e1], [(G[e1, g][0], G[e1, g][1], 8 * g) for g in (1, 2, 3)], False, -1)
        for e2 in range(7):
            T[(21 * e1 + 8 * e2) % 28] = o[e2]
    return T


def _kern59():
    """Inner kernels K_m/14, K'_m/14 (m = 1..13) with K_14/28 and K'_14/28, and
    the outer kernel B_M/29 (M = 0..57), each derived from its Gauss sums and
    checked: K_0 = K'_0 = B_0 = -1, |K_m| = sqrt(29), |B_M| = sqrt(59) for
    m, M != 0, K_14 = -sqrt(29) and K'_14 = sqrt(29) J-real, B_29 J-imaginary."""
    eps = Decimal(10) ** -40
    # K'_m = sum_d v^{2^d} exp(-2 pi J d m/28) = 28 k29[-m], K_m = v_28^m K'_m
    k29 = rader_kernel(29, 2, 1)
    K, Kp = {}, {}
    for m in range(28):
        re, im = 28 * k29[(-m) % 28][0], 28 * k29[(-m) % 28][1]
        Kp[m] = (re, im)
        c, s = dcos_turn(m, 28), dsin_turn(m, 28)
        K[m] = (c * re - s * im, s * re + c * im)
        for kk, sh in ((K[m], 1), (Kp[m], 0)):
            dr = sum(dcos_turn(pow(2, d + sh, 29) * 28 - d * m * 29, 29 * 28) for d in range(28))
            di = sum(dsin_turn(pow(2, d + sh, 29) * 28 - d * m * 29, 29 * 28) for d in range(28))
            assert abs(dr - kk[0]) < eps and abs(di - kk[1]) < eps, m
    r29 = Decimal(29).sqrt()
    for kk in (K, Kp):
        assert abs(kk[0][0] + 1) < eps and abs(kk[0][1]) < eps
        for m in range(1, 28):
            assert abs(kk[m][0] ** 2 + kk[m][1] ** 2 - 29) < eps
    assert abs(K[14][0] + r29) < eps and abs(K[14][1]) < eps
    assert abs(Kp[14][0] - r29) < eps and abs(Kp[14][1]) < eps
    # B_M = sum_d w^{2^d} exp(-2 pi J d M/58), w = exp(-2 pi J/59): 58 k59[M]
    k59 = rader_kernel(59, 2, -1)
    B = {M: (58 * k59[M][0], 58 * k59[M][1]) for M in range(58)}
    for M in (0, 1, 2, 29, 30, 57):
        dr = sum(dcos_turn(-pow(2, d, 59) * 58 - d * M * 59, 59 * 58) for d in range(58))
        di = sum(dsin_turn(-pow(2, d, 59) * 58 - d * M * 59, 59 * 58) for d in range(58))
        assert abs(dr - B[M][0]) < eps and abs(di - B[M][1]) < eps, M
    assert abs(B[0][0] + 1) < eps and abs(B[0][1]) < eps
    assert abs(B[29][0]) < eps and abs(abs(B[29][1]) - Decimal(59).sqrt()) < eps
    inner = {m: (K[m][0] / 14, K[m][1] / 14) for m in range(1, 14)}
    innerp = {m: (Kp[m][0] / 14, Kp[m][1] / 14) for m in range(1, 14)}
    outer = {M: (B[M][0] / 29, B[M][1] / 29) for M in range(58)}
    return inner, K[14][0] / 28, innerp, Kp[14][0] / 28, outer, B[29][1] / 58


def _w59_forward_pass(u, kern):
    """U_0 and U_{g(e)}, e = 0..13 (J-complex), of a row u_0..u_28."""
    inner, k14 = kern[0], kern[1]
    z = [u[pow(2, t + 1, 29)] for t in range(28)]
    Z = _w59_first(z)
    Y = {0: u[0] + mulr(Z[0], Decimal(-1) / 28), 14: mulr(Z[14], k14)}
    for m in range(1, 14):
        Y[m] = _w58_jmul(inner[m], Z[m])
    return u[0] + Z[0], _w59_second(Y)


def _w59_inverse_pass(c0, al, be, kern):
    """C_0 and C_{g(e)}, e = 0..27 (J-real), from the constant bin c0 and the
    parts al, be at the positions t = 0..13."""
    innerp, kp14 = kern[2], kern[3]
    Z = _w59_third(al, be)
    Y = {0: c0 + mulr(Z[0], Decimal(-1) / 28), 14: mulr(Z[14], kp14)}
    for m in range(1, 14):
        Y[m] = _w58_jmul(innerp[m], Z[m])
    T = _w59_fourth(Y)
    C = [None] * 29
    C[0] = c0 + Z[0]
    for e in range(28):
        C[pow(2, e, 29)] = T[e]
    return C


def lit59(x):
    kern = _kern59()
    outer, b29 = kern[4], kern[5]
    rows = [[x[(-1) ** rho * pow(-2, a, 59) % 59] for a in range(29)] for rho in (0, 1)]
    U = [_w59_forward_pass(r, kern) for r in rows]
    ap0, am0 = U[0][0] + U[1][0], U[0][0] - U[1][0]
    y = [None] * 59
    y[0] = x[0] + ap0
    E0 = x[0] + mulr(ap0, Decimal(-1) / 58)
    F0 = mulr(am0, b29)  # -J F_0
    al, be, alf, bef = [], [], [], []
    for e in range(14):
        k = pow(2, e, 29)
        ap = (U[0][1][e][0] + U[1][1][e][0], U[0][1][e][1] + U[1][1][e][1])
        am = (U[0][1][e][0] - U[1][1][e][0], U[0][1][e][1] - U[1][1][e][1])
        pe = _w58_jmul(outer[2 * k % 58], ap)  # 2 E_k
        pf = _w58_jmul(outer[(29 + 2 * k) % 58], am)  # 2 F_k
        al.append(pe[0])
        be.append(pe[1])
        alf.append(pf[1])  # -J F: J-real part Im F, J-imaginary part -Re F
        bef.append(-pf[0])
    P = _w59_inverse_pass(E0, al, be, kern)
    Q = _w59_inverse_pass(F0, alf, bef, kern)
    for a in range(29):
        k = pow(-2, a, 59) % 59
        t = muli(Q[a])
        y[k], y[59 - k] = P[a] + t, P[a] - t
    return y


LITERAL[59] = lit59

# ---- end of lengths 58 and 59 --------------------------------------------


# ---- lengths 62 ----------------------------------------------------------

# ---- end of lengths 62 ---------------------------------------------------


# ---- building a routine -------------------------------------------------------------


def operands(nd):
    """The operand nodes of a node (a load has none)."""
    return () if nd[0] == "ld" else [a for a in nd[1:] if isinstance(a, int)]


class Routine:
    def __init__(self, n):
        self.n = n
        g = Graph()
        self.g = g
        xs = [V(g, g.node("ld", j)) for j in range(n)]
        ctx = {"reduced5": n in REDUCED5}
        if n in SPLIT:
            build, served = SPLIT[n][:2]
            ys = sv_outputs(build(sv_lift(xs)), served, len(SPLIT[n]) > 2)
        else:
            ys = LITERAL[n](xs) if n in LITERAL else dft(xs, -1, ctx)
        # materialise pending signs with an exclusive-or of both sign bits
        self.outs = []
        for y in ys:
            assert not y.zero
            self.outs.append(g.node("neg", y.n) if y.neg else y.n)
        self.order = self.schedule(self.live())

    def live(self):
        """The nodes the outputs need, in the order of their creation (the
        order of the decomposition's stages, operands before users); each
        output is stored as soon as it is formed."""
        nodes = self.g.nodes
        seen = set()
        stack = list(self.outs)
        while stack:
            i = stack.pop()
            if i not in seen:
                seen.add(i)
                stack.extend(operands(nodes[i]))
        return sorted(seen)

    def schedule(self, live):
        """The emission order: a greedy list schedule that keeps few values
        live, since the compiler keeps the statement order of a straight-line
        body and this order decides its spills. Among the operations whose
        operands exist, the one that frees the most values and makes the
        fewest is taken next (ties: the earlier stage first); a load is placed
        just before its first reader, an output's store right after the
        output is formed. Only the order changes, never an operation, so the
        bits are those of the decomposition."""
        nodes = self.g.nodes
        stored = set(self.outs)
        lazy = [i for i in live if nodes[i][0] == "ld"]
        work = [i for i in live if nodes[i][0] != "ld"]
        lazy_set = set(lazy)
        users = {}
        for i in work:
            for v in operands(nodes[i]):
                users[v] = users.get(v, 0) + 1
        remaining = dict(users)
        readers, waiting, ready = {}, {}, set()
        for i in work:
            need = {v for v in operands(nodes[i]) if v not in lazy_set}
            waiting[i] = len(need)
            for v in need:
                readers.setdefault(v, []).append(i)
            if not need:
                ready.add(i)
        loaded = set()
        order = []
        while ready:
            best, best_key = None, None
            for i in ready:
                vs = operands(nodes[i])
                sv = set(vs)
                new = sum(1 for v in sv if v in lazy_set and v not in loaded)
                freed = sum(1 for v in sv if remaining[v] == vs.count(v))
                makes = 0 if (i in stored and i not in users) else 1
                key = (freed - makes - new, -i)
                if best_key is None or key > best_key:
                    best, best_key = i, key
            ready.discard(best)
            for v in operands(nodes[best]):
                if v in lazy_set and v not in loaded:
                    loaded.add(v)
                    order.append(v)
                remaining[v] -= 1
            order.append(best)
            for i in readers.get(best, ()):
                waiting[i] -= 1
                if waiting[i] == 0:
                    ready.add(i)
        # outputs that are plain loads (length 1 has none; kept for safety)
        for v in lazy:
            if v not in loaded:
                order.append(v)
        assert len(order) == len(live)
        return order

    def counts(self):
        c = {"add": 0, "mul": 0, "swap": 0, "mask": 0}
        for i in self.order:
            op = self.g.nodes[i][0]
            if op in ("add", "sub"):
                c["add"] += 1
            elif op == "mul":
                c["mul"] += 1
            elif op == "swap":
                c["swap"] += 1
            elif op in ("xlo", "neg"):
                c["mask"] += 1
        return c

    def simulate(self, x):
        """x: list of (re, im) doubles; returns the unscaled outputs."""
        val = {}
        for i in self.order:
            nd = self.g.nodes[i]
            op = nd[0]
            if op == "ld":
                val[i] = x[nd[1]]
            elif op == "add":
                a, b = val[nd[1]], val[nd[2]]
                val[i] = (a[0] + b[0], a[1] + b[1])
            elif op == "sub":
                a, b = val[nd[1]], val[nd[2]]
                val[i] = (a[0] - b[0], a[1] - b[1])
            elif op == "mul":
                a, c = val[nd[1]], nd[2]
                val[i] = (a[0] * c[0], a[1] * c[1])
            elif op == "swap":
                a = val[nd[1]]
                val[i] = (a[1], a[0])
            elif op == "xlo":
                a = val[nd[1]]
                val[i] = (-a[0], a[1])
            elif op == "neg":
                a = val[nd[1]]
                val[i] = (-a[0], -a[1])
        return [val[o] for o in self.outs]


def reference(x, n):
    """Forward transform in decimal arithmetic."""
    out = []
    xd = [(Decimal(a), Decimal(b)) for a, b in x]
    for k in range(n):
        re = Decimal(0)
        im = Decimal(0)
        for j in range(n):
            c, s = dcos_turn(j * k, n), dsin_turn(j * k, n)
            xr, xi = xd[j]
            re += xr * c + xi * s
            im += xi * c - xr * s
        out.append((re, im))
    return out


def check(rt):
    """Simulates the routine on every impulse and on random vectors against
    the decimal transform; returns the worst error in units of
    eps * log2(n) * |x|."""
    n = rt.n
    rng = random.Random(1000 + n)
    worst = 0.0
    unit = 2.220446049250313e-16 * max(1.0, math.log2(n))
    cases = []
    for j in range(n):
        x = [(0.0, 0.0)] * n
        x[j] = (1.0, 0.0)
        ref = [(dcos_turn(j * k, n), -dsin_turn(j * k, n)) for k in range(n)]
        cases.append((x, ref))
    for _ in range(2):
        x = [(rng.uniform(-1, 1), rng.uniform(-1, 1)) for _ in range(n)]
        cases.append((x, reference(x, n)))
    for x, ref in cases:
        y = rt.simulate(x)
        norm = math.sqrt(sum(a * a + b * b for a, b in x))
        for k in range(n):
            e = math.hypot(float(Decimal(y[k][0]) - ref[k][0]), float(Decimal(y[k][1]) - ref[k][1]))
            worst = max(worst, e / (norm * unit))
    if worst > 4.0:
        raise SystemExit("whole-transform routine of length %d is wrong (error %.3g units)" % (n, worst))
    return worst


# ---- emission -----------------------------------------------------------------------

HEADER = "// Written by scripts/dftgen/whole.py; do not edit.\n"


def hexd(v):
    return float.hex(v) if v != 0 else ("-0x0p+0" if math.copysign(1, v) < 0 else "0x0p+0")


def bits(v):
    return struct.unpack("<Q", struct.pack("<d", v))[0]


def pool_rows():
    """The shared pool, in its row order: (value pair, note)."""
    h = Decimal(3).sqrt() / 2
    rows = []

    def bc(v, note):
        rows.append(((dbl(v), dbl(v)), note))

    def it(v, note):
        rows.append(((-dbl(v), dbl(v)), note))

    bc(Decimal(1) / 2, "1/2")
    it(h, "i-type sin(2pi/3)")
    rows.append(((-0.0, 0.0), "sign mask of lane 0"))
    bc(dcos_turn(1, 5), "cos(2pi/5)")
    bc(dcos_turn(1, 10), "cos(pi/5)")
    it(dsin_turn(2, 5), "i-type sin(4pi/5)")
    it(dsin_turn(1, 5), "i-type sin(2pi/5)")
    bc(dcos_turn(1, 7), "cos(2pi/7)")
    bc(-dcos_turn(2, 7), "-cos(4pi/7)")
    bc(-dcos_turn(3, 7), "-cos(6pi/7)")
    bc(dsin_turn(2, 7), "sin(4pi/7)")
    bc(dsin_turn(1, 7), "sin(2pi/7)")
    bc(dsin_turn(3, 7), "sin(6pi/7)")
    bc(Decimal("0.5").sqrt(), "sqrt(1/2)")
    bc(h, "sin(2pi/3)")
    bc(dcos_turn(1, 9), "cos(2pi/9)")
    bc(dsin_turn(1, 9), "sin(2pi/9)")
    bc(dcos_turn(2, 9), "cos(4pi/9)")
    bc(dsin_turn(2, 9), "sin(4pi/9)")
    bc(Decimal(1) / 4, "1/4")
    bc(dsin_turn(1, 5), "sin(2pi/5)")
    bc(dsin_turn(2, 5), "sin(4pi/5)")
    bc(Decimal(5).sqrt() / 4, "sqrt(5)/4")
    bc(dcos_turn(1, 11), "cos(2pi/11)")
    bc(-dcos_turn(5, 11), "-cos(10pi/11)")
    bc(-dcos_turn(3, 11), "-cos(6pi/11)")
    bc(-dcos_turn(4, 11), "-cos(8pi/11)")
    bc(dcos_turn(2, 11), "cos(4pi/11)")
    bc(dsin_turn(5, 11), "sin(10pi/11)")
    bc(dsin_turn(1, 11), "sin(2pi/11)")
    bc(dsin_turn(3, 11), "sin(6pi/11)")
    bc(dsin_turn(4, 11), "sin(8pi/11)")
    bc(dsin_turn(2, 11), "sin(4pi/11)")
    bc(Decimal(1) / 12, "1/12")
    # 13-point module kernels: Gamma_r(k) = (1/12) sum_t exp(2 pi i (r 2^t/13 + t k/12))
    def gamma(r, k):
        re = im = Decimal(0)
        for t in range(12):
            num = r * pow(2, t, 13) * 12 + t * k * 13
            re += dcos_turn(num, 156)
            im += dsin_turn(num, 156)
        return re / 12, im / 12

    g1 = [gamma(1, k) for k in (1, 2, 4, 5)]
    mags = [abs(2 * v[0]) for v in g1] + [abs(2 * v[1]) for v in g1]
    for v in mags[:4]:
        bc(v, "|2 Re/Im Gamma_1(k)|")
    g43 = gamma(4, 3)
    bc(2 * g43[0], "2 Re Gamma_4(3)")
    bc(-2 * g43[1], "-2 Im Gamma_4(3)")
    for v in mags[4:]:
        bc(v, "|2 Re/Im Gamma_1(k)|")
    bc(Decimal(13).sqrt() / 12, "sqrt(13)/12")
    bc(Decimal(3).sqrt() / 4, "sqrt(3)/4")
    bc(Decimal(3) / 4, "3/4")
    bc(dcos_turn(1, 16), "cos(2pi/16)")
    bc(dsin_turn(1, 16), "sin(2pi/16)")
    assert len(rows) == 49
    return rows


def emit_pool_cpp(rows):
    out = [HEADER, "// The constant pool shared by the whole-transform routines: 49 pairs.\n",
           '#include "dft/codelets/whole_z.h"\n\n',
           'extern "C" {\n\nalignas(16) const double nuo_dft_zsmall_pool[NUO_DFT_ZSMALL_POOL][2] = {\n']
    for i, ((a, b), note) in enumerate(rows):
        out.append("    {%s, %s},  // %d %s\n" % (hexd(a), hexd(b), i + 1, note))
    out.append("};\n\n}  // extern \"C\"\n")
    return "".join(out)


def emit_routine(rt, pool_index, local):
    """The C++ body of one length, shared by its two routines (mirror 1: the
    backward routine, output k stored at (n - k) mod n); local: the file's own
    constant table (extended here), pool_index: pair bits -> pool row."""
    n = rt.n
    g = rt.g
    lines = []
    lines.append("__attribute__((noinline)) void body%d(const double *__restrict x, double *__restrict y, "
                 "__m128d scale, bool mirror) {\n" % n)
    names = {}
    stores = {}
    for k in range(n):
        stores.setdefault(rt.outs[k], []).append(k)

    def const_ref(pair):
        key = (bits(pair[0]), bits(pair[1]))
        if key in pool_index:
            return "P(%d)" % pool_index[key]
        if key not in local["index"]:
            local["index"][key] = len(local["rows"])
            local["rows"].append(pair)
        return "K(%d)" % local["index"][key]

    for i in rt.order:
        nd = g.nodes[i]
        op = nd[0]
        v = "v%d" % len(names)
        names[i] = v
        if op == "ld":
            e = "_mm_loadu_pd(x + %d)" % (2 * nd[1])
        elif op == "add":
            e = "_mm_add_pd(%s, %s)" % (names[nd[1]], names[nd[2]])
        elif op == "sub":
            e = "_mm_sub_pd(%s, %s)" % (names[nd[1]], names[nd[2]])
        elif op == "mul":
            e = "_mm_mul_pd(%s, %s)" % (names[nd[1]], const_ref(nd[2]))
        elif op == "swap":
            e = "_mm_shuffle_pd(%s, %s, 1)" % (names[nd[1]], names[nd[1]])
        elif op == "xlo":
            e = "_mm_xor_pd(%s, P(%d))" % (names[nd[1]], pool_index["mask"])
        elif op == "neg":
            e = "_mm_xor_pd(%s, %s)" % (names[nd[1]], const_ref((-0.0, -0.0)))
        lines.append("  const __m128d %s = %s;\n" % (v, e))
        for k in stores.get(i, ()):
            if k == 0 or 2 * k == n:
                where = "y + %d" % (2 * k)
            else:
                where = "y + (mirror ? %d : %d)" % (2 * (n - k), 2 * k)
            lines.append("  _mm_storeu_pd(%s, _mm_mul_pd(%s, scale));\n" % (where, v))
    lines.append("}\n")
    return "".join(lines)


def emit_entries(n):
    out = []
    for backward in (False, True):
        field = "committed_backward_scale" if backward else "committed_forward_scale"
        out.append("int32_t %s(void *in, void *out, nuo_dft_descriptor *record, void *) {\n"
                   "  run<%d>(body%d, in, out, _mm_load1_pd(&record->%s), %s);\n  return 0;\n}\n" %
                   (routine_name(n, backward), n, n, field, "true" if backward else "false"))
    return "\n".join(out)


RUN_HELPER = """// The bodies read x and write y as separate arrays (each output is stored as
// soon as it is formed). When the output overlaps the input, the body works
// from a copy of the input, so that every input value is read before the first
// output is written, whatever the overlap.
typedef void (*Body)(const double *__restrict, double *__restrict, __m128d, bool);
template <int N>
inline void run(Body body, void *in, void *out, __m128d scale, bool mirror) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(in), b = reinterpret_cast<uintptr_t>(out);
  if (a < b + 16 * N && b < a + 16 * N) {
    alignas(16) double copy[2 * N];
    std::memcpy(copy, in, sizeof copy);
    body(copy, static_cast<double *>(out), scale, mirror);
  } else {
    body(static_cast<const double *>(in), static_cast<double *>(out), scale, mirror);
  }
}

"""


def emit_group_file(fname, lengths, routines, pool_index):
    local = {"rows": [], "index": {}}
    funcs = []
    for n in lengths:
        funcs.append(emit_routine(routines[n], pool_index, local))
    out = [HEADER,
           "// Whole-transform routines of the lengths %d to %d, forward and backward.\n" %
           (lengths[0], lengths[-1]),
           "#include <emmintrin.h>\n\n#include <cstdint>\n#include <cstring>\n\n",
           '#include "dft/codelets/whole_z.h"\n#include "dft/descriptor/descriptor.h"\n\n',
           "namespace {\n\n"]
    out.append("// This file's own constants (twiddle factors, kernels), 16-byte pairs.\n")
    out.append("alignas(16) const double kOwn[%d][2] = {\n" % max(1, len(local["rows"])))
    for a, b in local["rows"] or [(0.0, 0.0)]:
        out.append("    {%s, %s},\n" % (hexd(a), hexd(b)))
    out.append("};\n\n")
    out.append("inline __m128d P(int i) { return _mm_load_pd(nuo_dft_zsmall_pool[i]); }\n")
    out.append("inline __m128d K(int i) { return _mm_load_pd(kOwn[i]); }\n\n")
    out.append(RUN_HELPER)
    out.append("\n".join(funcs))
    out.append("\n}  // namespace\n\nextern \"C\" {\n\n")
    out.append("\n".join(emit_entries(n) for n in lengths))
    out.append("\n}  // extern \"C\"\n")
    return "".join(out)


def emit_header(lengths_done):
    out = [HEADER, """// Whole-transform routines of complex double vectors of the lengths 2 to 64:
// for each length n a forward routine (nuo_dft_zsmall_f<n> for n <= 44,
// nuo_dft_zsmall_fwd_<n> above) and a backward one (b<n>, bwd_<n>). Each
// transforms one contiguous vector of n complex doubles from in to out (in
// may equal out or overlap it: the routine then works from a copy of the
// input, so every input value is read before the first store),
// y_k = s * sum_j x_j exp(-+2 pi i jk/n) with s the record's committed scale
// of the direction, multiplied into every output last (also when it is 1).
// The fourth argument is not touched; the result is always 0. The backward
// routine stores at k, bit for bit, what the forward one stores at (n - k) mod n
// when the two scales are equal.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"

extern "C" {

enum { NUO_DFT_ZSMALL_POOL = 49, NUO_DFT_ZSMALL_LENGTHS = 63 };

// Constants shared by the routines (16-byte pairs).
extern const double nuo_dft_zsmall_pool[NUO_DFT_ZSMALL_POOL][2];

"""]
    for n in lengths_done:
        out.append("int32_t %s(void *in, void *out, nuo_dft_descriptor *record, void *work);\n" %
                   routine_name(n, False))
        out.append("int32_t %s(void *in, void *out, nuo_dft_descriptor *record, void *work);\n" %
                   routine_name(n, True))
    out.append("\n// Operation counts of one routine (vector operations on pairs of doubles,\n"
               "// the products by the scale not included), index n - 2.\n")
    out.append("typedef struct nuo_dft_zsmall_counts {\n  int32_t adds, muls, swaps, masks;\n"
               "} nuo_dft_zsmall_counts;\n"
               "extern const nuo_dft_zsmall_counts nuo_dft_zsmall_op_counts[NUO_DFT_ZSMALL_LENGTHS];\n\n"
               "}  // extern \"C\"\n\n")
    out.append("// The routines by length: entry n - 2 is the routine of length n (null for a\n"
               "// length not built).\n")
    for tab, bw in (("fwd", False), ("bwd", True)):
        out.append("inline constexpr nuo_dft_vector_fn nuo_dft_zsmall_table_%s[NUO_DFT_ZSMALL_LENGTHS] = {\n" % tab)
        for n in range(2, 65):
            out.append("    %s,\n" % (routine_name(n, bw) if n in lengths_done else "nullptr"))
        out.append("};\n")
    return "".join(out)


def emit_counts_cpp(routines):
    out = [HEADER, '#include "dft/codelets/whole_z.h"\n\n',
           "// Operation counts of the whole-transform routines, index n - 2.\n",
           'extern "C" const nuo_dft_zsmall_counts nuo_dft_zsmall_op_counts[NUO_DFT_ZSMALL_LENGTHS] = {\n']
    for n in range(2, 65):
        if n in routines:
            c = routines[n].counts()
            out.append("    {%d, %d, %d, %d},  // %d\n" % (c["add"], c["mul"], c["swap"], c["mask"], n))
        else:
            out.append("    {0, 0, 0, 0},  // %d\n" % n)
    out.append("};\n")
    return "".join(out)


# ---- driver -------------------------------------------------------------------------

# Lengths built so far.
LENGTHS = list(range(2, 65))


def generate(verbose):
    import os
    routines = {}
    for n in LENGTHS:
        rt = Routine(n)
        err = check(rt)
        routines[n] = rt
        if verbose:
            c = rt.counts()
            print("length %2d: %4d adds %4d muls %3d swaps %3d masks (real: %d adds, %d muls), "
                  "error %.2f units" % (n, c["add"], c["mul"], c["swap"], c["mask"], 2 * c["add"],
                                        2 * c["mul"], err))
    rows = pool_rows()
    pool_index = {(bits(a), bits(b)): i for i, ((a, b), _) in enumerate(rows)}
    pool_index["mask"] = 2
    files = {}
    base = "src/dft/codelets/"
    files[base + "whole_z.h"] = emit_header(set(LENGTHS))
    files[base + "generated/whole_z_pool.cpp"] = emit_pool_cpp(rows)
    files[base + "generated/whole_z_counts.cpp"] = emit_counts_cpp(routines)
    for fname, lengths in GROUPS:
        ls = [n for n in lengths if n in routines]
        if ls:
            files[base + "generated/%s.cpp" % fname] = emit_group_file(fname, ls, routines, pool_index)
    return files


def main():
    import argparse
    import os
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    files = generate(not args.quiet)
    bad = 0
    for rel, text in sorted(files.items()):
        path = os.path.join(root, rel)
        if args.check:
            try:
                with open(path) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print("differs from the generator: " + rel)
                bad += 1
        else:
            with open(path, "w") as f:
                f.write(text)
    if bad:
        raise SystemExit(1)


if __name__ == "__main__":
    main()
