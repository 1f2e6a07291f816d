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
import outputs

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


def pair_ltr(xs):
    """Symmetric-pair form of an odd length m >= 5 (forward root) with every
    written sum read left to right: the total ((x0 + s1) + s2) + ..., each
    cosine part ((x0 + c s1) + c s2) + ... (a negative cosine entering as a
    subtraction), each sine part (s d1 + s d2) + ...; output k = C - i S,
    output m - k = C + i S. Used by the lengths 45, 49, 50, 55, 56 and 60,
    whose descriptions write these sums without brackets."""
    n = len(xs)
    h = (n - 1) // 2
    sm = [None] + [xs[j] + xs[n - j] for j in range(1, h + 1)]
    df = [None] + [xs[j] - xs[n - j] for j in range(1, h + 1)]
    y = [None] * n
    tot = xs[0]
    for j in range(1, h + 1):
        tot = tot + sm[j]
    y[0] = tot
    for k in range(1, h + 1):
        a = xs[0]
        for j in range(1, h + 1):
            a = a + mulr(sm[j], dcos_turn(j * k, n))
        acc = None
        for j in range(1, h + 1):
            t = mulr(df[j], dsin_turn(j * k, n))
            acc = t if acc is None else acc + t
        b = -muli(acc)
        y[k], y[n - k] = a + b, a - b
    return y


def small_ltr(w):
    """The odd lengths 5 to 11 in the left-to-right pair form."""
    return pair_ltr(w) if len(w) % 2 == 1 and len(w) >= 5 else sv_small(w)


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
    the totals and of the rotated pairs (all in the left-to-right pair form:
    U = ((P0 + c p1) + c p2) + c p3 minus the sine sum (s h1 + s h2) + s h3)."""
    f = [pair_ltr([x[j1 + 7 * m] for m in range(7)]) for j1 in range(7)]
    y = [None] * 49
    tot = pair_ltr([f[j1][0] for j1 in range(7)])
    for k2 in range(7):
        y[7 * k2] = tot[k2]
    for k1 in (1, 2, 3):
        rot = [f[0][k1]] + [mulc(f[j1][k1], dcos_turn(j1 * k1, 49), -dsin_turn(j1 * k1, 49))
                            for j1 in range(1, 7)]
        out = pair_ltr(rot)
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
    """Direct five-point form on real-coefficient values, every sum left to
    right: the sum (y0 + t1) + t2, the cosine parts A1 = (y0 + c1 t1) - c2 t2
    and A2 = (y0 - c2 t1) + c1 t2 (c2 = -cos(4 pi/5)) and the sine parts B1, B2."""
    t1, t2, u1, u2 = y[1] + y[4], y[2] + y[3], y[1] - y[4], y[2] - y[3]
    c1, c2 = dcos_turn(1, 5), dcos_turn(2, 5)
    s1, s2 = dsin_turn(1, 5), dsin_turn(2, 5)
    return ((y[0] + t1) + t2, (y[0] + mulr(t1, c1)) + mulr(t2, c2), (y[0] + mulr(t1, c2)) + mulr(t2, c1),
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
    for the column a = 0, direct and crossed for a = 1, 2, the direct sums
    left to right: U = ((P0 + c p1) + c p2) - (s h1 + s h2)). Returns Y(0) and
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
        out[a] = ((P[0] + p[1]) + p[2], (Q[0] + g[1]) + g[2])
        for b in (1, 2):
            sh = mulr(h[1], dsin_turn(2 * b, 5)) + mulr(h[2], dsin_turn(4 * b, 5))
            sq = mulr(q[1], dsin_turn(2 * b, 5)) + mulr(q[2], dsin_turn(4 * b, 5))
            uc = (P[0] + mulr(p[1], dcos_turn(2 * b, 5))) + mulr(p[2], dcos_turn(4 * b, 5))
            vc = (Q[0] + mulr(g[1], dcos_turn(2 * b, 5))) + mulr(g[2], dcos_turn(4 * b, 5))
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
    direct form with its sums left to right on the cosine and sine parts,
    crossed), then the 4-point
    transforms along j2 on the parts."""
    t = {}
    for j2 in range(4):
        for j3 in range(5):
            t[(j2, j3)] = dft([x[(20 * j1 + 15 * j2 + 12 * j3) % 60] for j1 in range(3)], -1, {})
    o = {}
    for j2 in range(4):
        o[(0, j2)] = dft5_reduced([t[(j2, j3)][0] for j3 in range(5)], -1)
        o[(1, j2)] = pair_ltr([t[(j2, j3)][1] for j3 in range(5)])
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
    return lit8h(w) if len(w) == 8 else small_ltr(w)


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
    55: (sv_pfa(11, 5, small_ltr), pfa_served(11, 5), True),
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


def _module13(v, G=None, negated_p28=False):
    G = _gamma52() if G is None else G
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
    if negated_p28:  # the same values, the difference taken the other way
        p82 = P8 - P2
        Q[4] = -p82 - M2
        t = M2 - mulr(p82, HALF)
    else:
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
# Rader's form of the primes 29 and 31 with the multiplicative transform split
# into prime-factor levels over the log index c (u_c = x_{g^c}, N = p - 1).
# Every value is a complex combination of the inputs with real coefficients;
# a transform output that is not such a value is carried as the pair (a, b)
# standing for a - i b, its conjugate index holding a + i b. The multipliers
# G_m (Gauss sums over N, derived and checked below) act on the pair (P, Q)
# of U_m and give twice the parts of V_m, so that the inverse works on the
# even components alone (cosine parts of the outputs, x_0 folded into the
# constant component) and on the odd components alone (sine parts, which
# carry a factor -i); the output pairs y_k, y_{p-k} are formed last.


def _gauss_rader_29_31(p, g):
    """G_m = (1/N) sum_c w^(g^c) e^(+2 pi i m c/N), w = e^(-2 pi i/p), for
    m = 0..N-1, as (Re, Im) Decimals. Checked: G_0 = -1/N, |G_m| = sqrt(p)/N,
    G_{N/2} = sqrt(p)/N (p = 1 mod 4) or -i sqrt(p)/N (p = 3 mod 4), a second
    evaluation through the combined angles, and the direct sums
    sum_m G_m e^(-2 pi i m e/N) = w^(g^e) for every e."""
    N = p - 1
    assert primitive_root_ok(g, p)
    gc = [pow(g, c, p) for c in range(N)]
    G = []
    for m in range(N):
        re = im = Decimal(0)
        for c in range(N):
            a, b = dcos_turn(gc[c], p), -dsin_turn(gc[c], p)
            cc, ss = dcos_turn(m * c, N), dsin_turn(m * c, N)
            re += a * cc - b * ss
            im += a * ss + b * cc
        G.append((re / N, im / N))
    eps = Decimal(10) ** -40
    root = Decimal(p).sqrt() / N
    assert abs(G[0][0] + Decimal(1) / N) < eps and abs(G[0][1]) < eps
    for m in range(1, N):
        assert abs((G[m][0] ** 2 + G[m][1] ** 2).sqrt() - root) < eps, (p, m)
    h = G[N // 2]
    want = (root, Decimal(0)) if p % 4 == 1 else (Decimal(0), -root)
    assert abs(h[0] - want[0]) < eps and abs(h[1] - want[1]) < eps
    for m in range(N):
        re = sum(dcos_turn(-gc[c] * N + m * c * p, p * N) for c in range(N)) / N
        im = sum(dsin_turn(-gc[c] * N + m * c * p, p * N) for c in range(N)) / N
        assert abs(re - G[m][0]) < eps and abs(im - G[m][1]) < eps, (p, m)
    for e in range(N):
        re = im = Decimal(0)
        for m in range(N):
            cc, ss = dcos_turn(m * e, N), -dsin_turn(m * e, N)
            re += G[m][0] * cc - G[m][1] * ss
            im += G[m][0] * ss + G[m][1] * cc
        assert abs(re - dcos_turn(gc[e], p)) < eps and abs(im + dsin_turn(gc[e], p)) < eps, (p, e)
    return G


def _sv_form_29_31(a, b, scale=None):
    """An L-point transform (symmetric-pair form, centre at position 0) of the
    values a_j - i b_j: the pair-form parts of a and of b, then
    out_k = (A^a_k - B^b_k) - i (B^a_k + A^b_k) and
    out_{L-k} = (A^a_k + B^b_k) - i (A^b_k - B^a_k); out_0 = (total a, total b).
    With scale, the parts A^b_k, B^b_k are multiplied by it first (the total
    of b is left as it is)."""
    L = len(a)
    ta, ca, sa = _pair_parts(a)
    tb, cb, sb = _pair_parts(b)
    out = [None] * L
    out[0] = (ta, tb)
    for k in range(1, (L - 1) // 2 + 1):
        ab, bb = cb[k], sb[k]
        if scale is not None:
            ab, bb = mulr(ab, scale), mulr(bb, scale)
        out[k] = (ca[k] - bb, sa[k] + ab)
        out[L - k] = (ca[k] + bb, ab - sa[k])
    return out


def _herm_form_29_31(c, X, Y):
    """An L-point transform (symmetric-pair form) of centre c and the pairs
    (X_j - i Y_j)/2 at position j, (X_j + i Y_j)/2 at L - j, j = 1..h:
    out_0 = c + sum X_j; C_k = c + sum_j cos(2 pi jk/L) X_j,
    S_k = sum_j sin(2 pi jk/L) Y_j; out_k = C_k - S_k, out_{L-k} = C_k + S_k."""
    h = len(X) - 1
    L = 2 * h + 1
    tot = X[1]
    for j in range(2, h + 1):
        tot = tot + X[j]
    out = [None] * L
    out[0] = c + tot
    for k in range(1, h + 1):
        a, b = mulr(X[1], dcos_turn(k, L)), mulr(Y[1], dsin_turn(k, L))
        for j in range(2, h + 1):
            a = a + mulr(X[j], dcos_turn(j * k, L))
            b = b + mulr(Y[j], dsin_turn(j * k, L))
        cc = c + a
        out[k], out[L - k] = cc - b, cc + b
    return out


def _rader_products_29_31(G, U, served, fold=()):
    """The multiplier step on the pairs (P, Q) of U_m, m served (U_m = P - iQ):
    with 2 Re G_m = gr, 2 Im G_m = gi, a = gr P + gi Q and b = gr Q - gi P are
    twice the parts of V_m = G_m U_m. An even m gives (X, Y) = (a, b), the pair
    of V_m = (X - iY)/2 and V_{N-m} = (X + iY)/2; an odd m gives
    (X, Y) = (b, -a), the same pair of i V_m and i V_{N-m}. fold: the m whose Q
    lacks the factor sqrt(3)/2 of a three-point step, multiplied by
    sqrt(3) Re G_m and sqrt(3) Im G_m instead."""
    XY = {}
    for m in served:
        P, Q = U[m]
        re, im = G[m]
        kq = Decimal(3).sqrt() if m in fold else Decimal(2)
        a = mulr(P, 2 * re) + mulr(Q, kq * im)
        b = mulr(Q, kq * re) - mulr(P, 2 * im)
        XY[m] = (a, b) if m % 2 == 0 else (b, -a)
    return XY


def _pf_totals_29_31(w):
    """The pair sums and differences and the total of the symmetric-pair form
    of w, formed as _pair_parts forms them (the same values, shared)."""
    h = (len(w) - 1) // 2
    sm = [w[j] + w[len(w) - j] for j in range(1, h + 1)]
    _ = [w[j] - w[len(w) - j] for j in range(1, h + 1)]
    tot = sm[0]
    for j in range(1, h):
        tot = tot + sm[j]
    return w[0] + tot


def _sv_at_29_31(XY, N, m):
    """(X, Y) of the component m: its own pair or the conjugate of N - m's."""
    if m in XY:
        return XY[m]
    X, Y = XY[N - m]
    return X, -Y


def lit29(x):
    """29: generator 2, N = 28 = 4 x 7 on the log index c = 8t + 7s (t the
    coset of the order-4 subgroup {1, 12, 28, 17}, c = t mod 7; s the place in
    the coset). Forward: the symmetric pairs {j, 29 - j}; the four-point
    transforms over the cosets (pair sums: sum and difference for m = 0 and
    2 mod 4; pair differences: the odd components); the seven-point transforms
    across the cosets t = 0..6 (the cosets of 1, 2, 4, 8, 16, 3, 6; output
    k7 = 2m mod 7). The components m = 0, 7, 14, 21 (the seven-point totals)
    are multiplied as soon as their totals exist. Inverse: seven-point
    transforms, the four-point level, the pairs."""
    p, N = 29, 28
    y = [None] * p
    u = [x[pow(2, c, p)] for c in range(N)]
    s = [u[c] + u[c + 14] for c in range(14)]
    d = [u[c] - u[c + 14] for c in range(14)]

    def pair(c):
        c %= N
        return (s[c], d[c]) if c < 14 else (s[c - 14], -d[c - 14])
    w0, w2, da, db = [], [], [], []
    for t in range(7):
        sa, dA = pair(8 * t)
        sb, dB = pair(8 * t + 7)
        w0.append(sa + sb)
        w2.append(sa - sb)
        da.append(dA)
        db.append(dB)

    def comp(m4, k7):
        return next(m for m in range(N) if m % 4 == m4 and (2 * m) % 7 == k7)
    G = _gauss_rader_29_31(p, 2)
    # the seven-point totals (m = 0, 14, and the pair of 21 and 7) and their
    # products first
    tot0, tot2 = _pf_totals_29_31(w0), _pf_totals_29_31(w2)
    U = {comp(1, 0): (_pf_totals_29_31(da), _pf_totals_29_31(db))}
    y[0] = x[0] + tot0
    V0 = x[0] - mulr(tot0, Decimal(1) / N)
    V14 = mulr(tot2, G[14][0])
    XY = _rader_products_29_31(G, U, [comp(1, 0)])
    # the other seven-point outputs and their products
    _, A0, B0 = _pair_parts(w0)
    _, A2, B2 = _pair_parts(w2)
    odd = _sv_form_29_31(da, db)
    for k in (1, 2, 3):
        U[comp(0, k)] = (A0[k], B0[k])
        U[comp(2, k)] = (A2[k], B2[k])
    for k7 in range(1, 7):
        U[comp(1, k7)] = odd[k7]
    XY.update(_rader_products_29_31(G, U, [m for m in U if m not in XY]))
    assert len(XY) == 13
    # inverse
    Z0 = _herm_form_29_31(V0, *[[None] + [_sv_at_29_31(XY, N, comp(0, k))[i] for k in (1, 2, 3)] for i in (0, 1)])
    Z2 = _herm_form_29_31(V14, *[[None] + [_sv_at_29_31(XY, N, comp(2, k))[i] for k in (1, 2, 3)] for i in (0, 1)])
    Zo = _sv_form_29_31(*[[_sv_at_29_31(XY, N, comp(1, k7))[i] for k7 in range(7)] for i in (0, 1)])
    for t in range(7):
        e0, e7 = Z0[t] + Z2[t], Z0[t] - Z2[t]
        _pair(y, pow(2, 8 * t, p), e0, Zo[t][0])
        _pair(y, pow(2, 8 * t + 7, p), e7, -Zo[t][1])
    return y


def lit31(x):
    """31: generator 3, N = 30 = 3 x 5 x 2 on the log index
    c = 10a + 6b + 15d (a: the place in the coset of the order-3 subgroup
    {1, 5, 25}, centre a = 0 at c = 0 mod 3; b: the coset across, centre b = 0;
    d: the class c or c + 15, that is j or 31 - j); component m has
    m3 = m mod 3, m5 = m mod 5, m2 = m mod 2. Forward: three-point transforms
    over the ten cosets, five-point transforms across them (q3 = 1: the sine
    parts enter without their sqrt(3)/2, which the five-point outputs 1 to 4
    take after the transform and the totals, reaching m = 10 and m = 25 by
    additions only, take in their multipliers), the two-point level last.
    Inverse: five-point transforms over m5, three-point transforms over m3,
    on the even components (cosine parts, x_0 in the constant component) and
    on the odd ones (sine parts); the two-point level over m2 is the output
    pair step y_k = A - iB, y_{31-k} = A + iB, formed last."""
    p, N = 31, 30
    y = [None] * p
    u = [x[pow(3, c, p)] for c in range(N)]

    def crt(m3, m5, m2):
        return next(m for m in range(N) if m % 3 == m3 % 3 and m % 5 == m5 % 5 and m % 2 == m2)
    T, C, D = {}, {}, {}
    for d in (0, 1):
        for b in range(5):
            c0 = (6 * b + 15 * d) % N
            T[b, d], C[b, d], D[b, d] = _three(u[c0], u[(c0 + 10) % N], u[(c0 + 20) % N])
    F = {}
    for d in (0, 1):
        tot, A, B = _pair_parts([T[b, d] for b in range(5)])
        F[0, 0, d] = tot
        for k in (1, 2):
            F[0, k, d] = (A[k], B[k])
        f1 = _sv_form_29_31([C[b, d] for b in range(5)], [D[b, d] for b in range(5)], SQH)
        for k5 in range(5):
            F[1, k5, d] = f1[k5]
    U = {}
    for q3, k5 in sorted({(q, k) for q, k, _ in F}):
        f0, f1 = F[q3, k5, 0], F[q3, k5, 1]
        if q3 == 0 and k5 == 0:
            U[0], U[15] = f0 + f1, f0 - f1
        else:
            U[crt(q3, k5, 0)] = (f0[0] + f1[0], f0[1] + f1[1])
            U[crt(q3, k5, 1)] = (f0[0] - f1[0], f0[1] - f1[1])
    y[0] = x[0] + U[0]
    served = [m for m in U if m not in (0, 15)]
    assert len(served) == 14
    G = _gauss_rader_29_31(p, 3)
    XY = _rader_products_29_31(G, U, served, fold={crt(1, 0, 0), crt(1, 0, 1)})
    centre = {0: x[0] - mulr(U[0], Decimal(1) / N), 1: mulr(U[15], -G[15][1])}
    part = {}
    for m2 in (0, 1):
        X0, Y0 = [None], [None]
        for j in (1, 2):
            X_, Y_ = _sv_at_29_31(XY, N, crt(0, j, m2))
            X0.append(X_)
            Y0.append(Y_)
        e0 = _herm_form_29_31(centre[m2], X0, Y0)
        e1 = _sv_form_29_31(*[[_sv_at_29_31(XY, N, crt(1, m5, m2))[i] for m5 in range(5)] for i in (0, 1)])
        for e5 in range(5):
            r = _herm_form_29_31(e0[e5], [None, e1[e5][0]], [None, e1[e5][1]])
            for e3 in range(3):
                part[m2, e3, e5] = r[e3]
    for e3 in range(3):
        for e5 in range(5):
            e = (10 * e3 + 6 * e5) % N
            _pair(y, pow(3, e, p), part[0, e3, e5], part[1, e3, e5])
    return y


LITERAL[29] = lit29
LITERAL[31] = lit31
# ---- end of lengths 29 and 31 --------------------------------------------


# ---- lengths 35 and 37 ---------------------------------------------------

# 35 = 5 x 7 with the rotated output map k = (7q + 5u) mod 35: seven reduced
# five-point transforms (root w_5^2, that is the plain transform with output q
# taken from the plain output 2q mod 5) deliver their results in split form;
# the five seven-point transforms (root w_7^5, output u from the plain output
# 5u mod 7) run on the split values. q = 0 takes the multiplicative form with
# generator 3: three-point transforms over the cosets {1, 2, 4} (centre 1) and
# {6, 5, 3} (centre 6), the two-point level across them (sums: even
# components, differences: odd ones), the multipliers with the three-point
# sine factor folded in, and the inverse on the even part (components 0, 2,
# 4) and the odd part (3, 1, 5) as three-point transforms, the pairs
# y_{3^e}, y_{-3^e} = E_e +- i O_e last. q = 1, 2 run the symmetric-pair form
# on split values (their partners q = 4, 3 are the conjugate members).


def _gauss_sums(p, g, rho):
    """G_m = (1/N) sum_c w^(g^c) e^(+2 pi i m c/N), m = 0..N-1, N = p - 1, for
    the forward root w = e^(-2 pi i rho/p); checked against G_0 = -1/N,
    |G_m| = sqrt(p)/N and a direct sum of the combined angles."""
    N = p - 1
    assert primitive_root_ok(g, p)
    eps = Decimal(10) ** -40
    out = []
    for m in range(N):
        re = im = Decimal(0)
        for c in range(N):
            t = rho * pow(g, c, p)
            a, b = dcos_turn(t, p), -dsin_turn(t, p)
            cc, ss = dcos_turn(m * c, N), dsin_turn(m * c, N)
            re += a * cc - b * ss
            im += a * ss + b * cc
        out.append((re / N, im / N))
        # direct: angle (-rho g^c N + m c p) / (p N) turns
        dr = sum(dcos_turn(-rho * pow(g, c, p) * N + m * c * p, p * N) for c in range(N)) / N
        di = sum(dsin_turn(-rho * pow(g, c, p) * N + m * c * p, p * N) for c in range(N)) / N
        assert abs(dr - re / N) < eps and abs(di - im / N) < eps, (p, m)
    assert abs(out[0][0] + Decimal(1) / N) < eps and abs(out[0][1]) < eps
    for m in range(1, N):
        assert abs(out[m][0] ** 2 + out[m][1] ** 2 - Decimal(p) / (N * N)) < eps, (p, m)
    return out


def _rader7_35(z):
    """The seven-point transform of the first-stage totals (plain values),
    root w_7^5: returns y_0 and, for e = 0, 1, 2, the parts E_e, O_e of
    y_{3^e} = E_e + i O_e and y_{-3^e} = E_e - i O_e."""
    G = _gauss_sums(7, 3, 5)
    sq3 = Decimal(3).sqrt()
    (r1, s1), (a2, b2), (_, g3) = G[1], G[2], G[3]
    # three-point transforms over the cosets (log index c = 2t + 3r)
    T0, F0, D0 = _three(z[1], z[2], z[4])
    T1, F1, D1 = _three(z[6], z[5], z[3])
    # the two-point level: sums the even components, differences the odd
    U0, U3 = T0 + T1, T0 - T1
    Fs, Ds = F0 + F1, D0 + D1
    Fd, Dd = F0 - F1, D0 - D1
    y0 = z[0] + U0
    B = z[0] - mulr(U0, Decimal(1) / 6)
    R = mulr(U3, g3)
    X = mulr(Fs, 2 * a2) - mulr(Ds, sq3 * b2)
    Y = mulr(Fs, 2 * b2) + mulr(Ds, sq3 * a2)
    P = mulr(Fd, 2 * r1) + mulr(Dd, sq3 * s1)
    Q = mulr(Fd, 2 * s1) - mulr(Dd, sq3 * r1)
    # inverse: three-point transforms on the even and the odd part
    c = B - mulr(X, HALF)
    hy = mulr(Y, SQH)
    E = [B + X, c + hy, c - hy]
    co = R - mulr(Q, HALF)
    hp = mulr(P, SQH)
    O = [R + Q, -(co + hp), co - hp]
    return y0, E, O


def build35(x):
    c1, c2 = dsin_turn(1, 5), dsin_turn(2, 5)
    Y, plain = [], []
    for r in range(7):
        w = [x[(7 * t + 5 * r) % 35] for t in range(5)]
        s1, s2, d1, d2 = w[1] + w[4], w[2] + w[3], w[1] - w[4], w[2] - w[3]
        ss = s1 + s2
        Y.append(w[0] + ss)
        a = w[0] - mulr(ss, Decimal(1) / 4)
        h = mulr(s1 - s2, Decimal(5).sqrt() / 4)
        A1, A2 = a + h, a - h
        B1 = mulr(d1, c1) + mulr(d2, c2)
        B2 = mulr(d1, c2) - mulr(d2, c1)
        # plain outputs 1..4 as split values A - i B
        plain.append({1: SV(A1.a, B1.a), 4: SV(A1.a, -B1.a), 2: SV(A2.a, B2.a), 3: SV(A2.a, -B2.a)})
    y = [None] * 35
    y0, E, O = _rader7_35([v.a for v in Y])
    y[0] = SV(y0, zero(y0.g))
    for e in range(3):
        y[(5 * pow(3, e, 7)) % 35] = SV(E[e], -O[e])
    for q in (1, 2):
        out = dft_pair([plain[r][(2 * q) % 5] for r in range(7)], -1)
        for K in range(7):
            y[(7 * q + 5 * (3 * K % 7)) % 35] = out[K]
    return y


def served35(k):
    q = 3 * (k % 5) % 5
    if q:
        return q in (1, 2)
    return 3 * (k % 7) % 7 in (1, 2, 3)


SPLIT[35] = (build35, served35)

# 37: generator 2, the multiplicative transform of length 36 as the prime-factor
# split 4 x 9 of the log index c (c = 9t + 4r, component m = 9q + 4u mod 36):
# the symmetric pairs (c, c + 18), the second radix-2 step of the four-point
# transforms over the cosets of {1, 6, 36, 31}, then the nine-point transforms
# over r with the root w_9^4, each Cooley-Tukey 3 x 3 (three-point transforms
# over the classes r = r0 (mod 3), the cosine and sine parts of the classes 1
# and 2 rotated by the angles 160 and 320 degrees, three-point transforms over
# r0). q = 0 and q = 2 carry real coefficients (their outputs u and 9 - u are
# partners), q = 1 runs on split values (q = 3 is its partner). Components m
# and 36 - m are carried together; the sine part of the three-point level of
# the class totals of q = 0 and q = 2 (m = 12 and m = 30, the partner of 6)
# reaches the multipliers unscaled, its sqrt(3)/2 folded into them. The
# inverse takes the same levels in reverse order: nine-point transforms
# (three-point transforms over the component groups u = u0 (mod 3),
# rotations, three-point transforms; for q = 0, 2 only the cosine parts, the
# class r0 taken from the group u0 = r0 (u0 = 1 for r0 = 0), the sqrt(3)/2 of
# the last step folded into the rotations by 160 and 280 degrees),
# then the four-point level and the pairs. The odd components (q = 1, 3) feed
# only the sine parts of the outputs: their multipliers take the lane-exchanged
# parts times sign-carrying slots, so the whole odd path holds i times its
# values and the pairs need no sign mask.


def _three37(w0, w1, w2):
    """Three-point symmetric-pair form around w0: total, cosine part, the
    unscaled difference."""
    sm = w1 + w2
    return w0 + sm, w0 - mulr(sm, HALF), w1 - w2


def _nine37_fwd(w, real):
    """Nine-point transform with the root w_9^4 over w[0..8]: classes r0 with
    centre w[r0]; returns {u: value} (real: u = 0 a plain value, u = 3 the pair
    (cosine part, unscaled sine difference), u = 1, 4, 7 split values; else all
    nine split values)."""
    E, Y, Yc = [], [], []
    for r0 in range(3):
        e, f, df = _three37(w[r0], w[r0 + 3], w[r0 + 6])
        E.append(e)
        hd = mulr(df, SQH)
        if r0:
            c, sn = dcos_turn(4 * r0, 9), dsin_turn(4 * r0, 9)
            f, hd = mulr(f, c) - mulr(hd, sn), mulr(f, sn) + mulr(hd, c)
        if real:
            Y.append(SV(f, hd))
        else:
            Y.append(f - muli(hd))
            Yc.append(f + muli(hd))
    out = {}
    tot, c0, d0 = _three37(E[0], E[1], E[2])
    out[0] = tot
    if real:
        out[3] = (c0, d0)
    else:
        hd = mulr(d0, SQH)
        out[3], out[6] = c0 - muli(hd), c0 + muli(hd)
    groups = [(1, Y)] if real else [(1, Y), (-1, Yc)]
    for qq, Z in groups:
        t, c, df = _three37(Z[0], Z[1], Z[2])
        hd = mulr(df, SQH)
        out[qq % 9] = t
        out[(qq + 3) % 9], out[(qq + 6) % 9] = c - muli(hd), c + muli(hd)
    return out


def _twiddle37(v, e, h=None):
    """v times w_9^(4e) on split values: (c - i s)(a - i b); with h, the sine
    part comes with the factor h folded into its constants."""
    c, sn = dcos_turn(4 * e, 9), dsin_turn(4 * e, 9)
    P = mulr(v.a, c) - mulr(v.b, sn)
    if h is None:
        return SV(P, mulr(v.a, sn) + mulr(v.b, c))
    return P, mulr(v.a, h * sn) + mulr(v.b, h * c)


def _nine37_inv_real(V0, car):
    """Cosine parts W_r = sum_u V_u w_9^(4ur) of a component set with partners
    V_{9-u} = conj V_u; car[u] (u = 1, 4, 7) split values of 2 V_u, car[3] the
    pair (X, hY) of 2 V_3 = X - i Y. The sqrt(3)/2 of the last three-point
    step is folded into the sine-part constants of the rotations."""
    X3, hY3 = car[3]
    c = V0 - mulr(X3, HALF)
    T0 = [V0 + X3, c - hY3, c + hY3]
    # the group u = 1 (mod 3) gives the classes r0 = 0 and 1, the group
    # u = 2 (mod 3), the partners V_2, V_5, V_8 of V_7, V_4, V_1, the class
    # r0 = 2: the rotations are by w_9^4 and w_9^16 (160 and 280 degrees)
    t, c1, df = _three37(car[1], car[4], car[7])
    hd = mulr(df, SQH)
    T1 = [t, c1 - muli(hd)]
    cj = {u: SV(car[u].a, -car[u].b) for u in (1, 4, 7)}
    _, c2, df2 = _three37(cj[7], cj[4], cj[1])
    T22 = c2 + muli(mulr(df2, SQH))
    W = [None] * 9
    for r0 in range(3):
        if r0 == 0:
            P, hQ = T1[0].a, mulr(T1[0].b, SQH)
        elif r0 == 1:
            P, hQ = _twiddle37(T1[1], 1, SQH)
        else:
            P, hQ = _twiddle37(T22, 4, SQH)
            hQ = -hQ
        cc = T0[r0] - mulr(P, HALF)
        W[r0] = T0[r0] + P
        W[r0 + 3], W[r0 + 6] = cc - hQ, cc + hQ
    return W


def _nine37_inv(v):
    """W_r = sum_u v_u w_9^(4ur), u, r = 0..8, on split values."""
    T = []
    for u0 in range(3):
        t, c, df = _three37(v[u0], v[u0 + 3], v[u0 + 6])
        hd = mulr(df, SQH)
        T.append([t, c - muli(hd), c + muli(hd)])
    W = [None] * 9
    for r0 in range(3):
        Y = [T[0][r0]] + [_twiddle37(T[u0][r0], u0 * r0) if r0 else T[u0][r0] for u0 in (1, 2)]
        t, c, df = _three37(Y[0], Y[1], Y[2])
        hd = mulr(df, SQH)
        W[r0] = t
        W[r0 + 3], W[r0 + 6] = c - muli(hd), c + muli(hd)
    return W


def lit37(x):
    G = _gauss_sums(37, 2, 1)
    sq3 = Decimal(3).sqrt()
    u = [x[pow(2, c, 37)] for c in range(36)]
    a = [u[c] + u[c + 18] for c in range(18)]
    b = [u[c] - u[c + 18] for c in range(18)]

    def bb(c):
        return b[c] if c < 18 else -b[c - 18]
    S, D, K = [], [], []
    for r in range(9):
        c0, c1 = (4 * r) % 36, (9 + 4 * r) % 36
        S.append(a[c0 % 18] + a[c1 % 18])
        D.append(a[c0 % 18] - a[c1 % 18])
        K.append(SV(bb(c0), bb(c1)))
    F = {0: _nine37_fwd(S, True), 2: _nine37_fwd(D, True), 1: _nine37_fwd(K, False)}
    y = [None] * 37
    U0 = F[0][0]
    y[0] = x[0] + U0
    B = x[0] - mulr(U0, Decimal(1) / 36)
    V18 = mulr(F[2][0], G[18][0])

    def mult(m, U, odd):
        """2 V_m = 2 G_m U_m as a split value (odd: i times its parts)."""
        al, be = 2 * G[m][0], 2 * G[m][1]
        mul = mulic if odd else mulr
        return SV(mul(U.a, al) + mul(U.b, be), mul(U.b, al) - mul(U.a, be))

    def folded(m, pair):
        """2 V_m = X - i Y with U_m = c - i (sqrt3/2) d: X and (sqrt3/2) Y."""
        c, d = pair
        al, be = G[m]
        X = mulr(c, 2 * al) + mulr(d, sq3 * be)
        Y = mulr(d, sq3 * al) - mulr(c, 2 * be)
        return X, mulr(Y, SQH)
    car0 = {1: mult(4, F[0][1], False), 4: mult(16, F[0][4], False), 7: mult(28, F[0][7], False),
            3: folded(12, F[0][3])}
    car2 = {1: mult(22, F[2][1], False), 4: mult(34, F[2][4], False), 7: mult(10, F[2][7], False),
            3: folded(30, F[2][3])}
    odd = [mult((9 + 4 * uu) % 36, F[1][uu], True) for uu in range(9)]
    W0 = _nine37_inv_real(B, car0)
    W2 = _nine37_inv_real(V18, car2)
    W1 = _nine37_inv(odd)
    for r in range(9):
        E, Fm = W0[r] + W2[r], W0[r] - W2[r]
        j = pow(2, 4 * r, 37)
        y[j], y[37 - j] = E - W1[r].b, E + W1[r].b
        j = pow(2, 9 + 4 * r, 37)
        y[j], y[37 - j] = Fm - W1[r].a, Fm + W1[r].a
    return y


LITERAL[37] = lit37


# ---- end of lengths 35 and 37 --------------------------------------------


# ---- lengths 41 and 43 ---------------------------------------------------
# Both primes go through Rader's form with the cyclic correlations evaluated by
# transforms over the multiplicative group, split into two subgroups: 41 as
# H x K with H the powers of 10 (order 5) and K the powers of 27 (order 8,
# 27^4 = -1); 43 with the pairs {j, 43 - j} formed first and the quadratic
# residues split by the powers of 4 (order 7) and of 6 (order 3). The cosine
# part U_k = sum_t cos(2 pi t k/p) z_t and the sine part V_k (sine likewise)
# are correlations over the group; y_0 = z_0 + sigma, tau = z_0 - sigma/(p-1)
# enters the inverse transform of the cosine part as its frequency-0
# component, and y_k = (z_0 + U_k) - i V_k, y_{p-k} = (z_0 + U_k) + i V_k.
# In both, the sine part applies one factor of its kernel constants after its
# inverse transform along the second subgroup: for each pair of frequencies
# along the first subgroup, the constant of one frequency along the second
# multiplies each coset's value as a 2 x 2 block, and the kernel step carries
# the constants divided by it (that frequency passes through unmultiplied).

_S5 = Decimal(5).sqrt()


def _group_kernels(p, g, gens, orders):
    """Transforms of the cosine and the sine kernel over the subgroup S of
    the multiplicative group generated by gens (t = prod gens_i^e_i, orders
    multiplying to |S|): Kc(f) = (1/|S|) sum_t cos(2 pi t/p) chi_f(t), Ks(f)
    likewise, chi_f(t) = prod e^(2 pi i f_i e_i/orders_i), as (re, im).
    Derived from the Gauss sums G_m = (1/N) sum_c w^(g^c) e^(2 pi i m c/N),
    w = e^(2 pi i/p), N = p - 1 (checked: G_0 = -1/N, |G_m| = sqrt(p)/N):
    with m the full-group frequencies that restrict to f, Kc(f) = G_m for m
    even and Ks(f) = -i G_m for m odd (zero where no such m exists); checked
    against the direct sums."""
    import itertools
    N = p - 1
    S = 1
    for o in orders:
        S *= o
    log = {pow(g, c, p): c for c in range(N)}
    G = []
    for m in range(N):
        re = sum(dcos_turn(pow(g, c, p) * N + m * c * p, p * N) for c in range(N)) / N
        im = sum(dsin_turn(pow(g, c, p) * N + m * c * p, p * N) for c in range(N)) / N
        G.append((re, im))
    eps = Decimal(10) ** -40
    assert abs(G[0][0] + Decimal(1) / N) < eps and abs(G[0][1]) < eps
    for m in range(1, N):
        assert abs(G[m][0] ** 2 + G[m][1] ** 2 - Decimal(p) / N ** 2) < eps, (p, m)
    cs = [log[gi] for gi in gens]
    els = []
    for es in itertools.product(*[range(o) for o in orders]):
        t = 1
        for gi, ei in zip(gens, es):
            t = t * pow(gi, ei, p) % p
        els.append((es, t))
    assert len({t for _, t in els}) == S
    kc, ks = {}, {}
    zero_ = (Decimal(0), Decimal(0))
    for f in itertools.product(*[range(o) for o in orders]):
        ms = [m for m in range(N) if all((m * c * o - fi * N) % (N * o) == 0 for c, o, fi in zip(cs, orders, f))]
        assert len(ms) == N // S
        kc[f] = next((G[m] for m in ms if m % 2 == 0), zero_)
        ks[f] = next(((G[m][1], -G[m][0]) for m in ms if m % 2 == 1), zero_)
        for ker, trig in ((kc[f], dcos_turn), (ks[f], dsin_turn)):
            re = im = Decimal(0)
            for es, t in els:
                num = sum(fi * ei * (S // oi) for fi, ei, oi in zip(f, es, orders))
                w = trig(t, p)
                re += w * dcos_turn(num, S)
                im += w * dsin_turn(num, S)
            assert abs(re / S - ker[0]) < eps and abs(im / S - ker[1]) < eps, (p, f)
    return kc, ks


def _fwd5_41(c, w1, w4, w2, w3):
    """Reduced five-point transform around c with the pairs (w1, w4), (w2, w3):
    the total and the components 1 and 2, each as SV (cosine value, sine
    value) standing for the cosine value - i times the sine value."""
    s1, s2, d1, d2 = w1 + w4, w2 + w3, w1 - w4, w2 - w3
    ss = s1 + s2
    a = c - mulr(ss, Decimal(1) / 4)
    h = mulr(s1 - s2, _S5 / 4)
    sn1, sn2 = dsin_turn(1, 5), dsin_turn(2, 5)
    return (c + ss, SV(a + h, mulr(d1, sn1) + mulr(d2, sn2)),
            SV(a - h, mulr(d1, sn2) - mulr(d2, sn1)))


def _fwd8_41(v, real):
    """sum_m v_m e^{-2 pi i n m/8}, radix 2: m with m + 4, then m with m + 2
    on the sums; the odd n from the differences d_0..d_3 as d_0 and d_2 with
    r (d_1 - d_3) and r (d_1 + d_3), r = sqrt(1/2). real: v are values with
    real coefficients; n = 0, 4 come as values and n = 1, 2, 3 as SV (their
    conjugates are n = 7, 6, 5). Otherwise v are SV and all eight are formed."""
    a = [v[m] + v[m + 4] for m in range(4)]
    d = [v[m] - v[m + 4] for m in range(4)]
    b0, b1, g0, g1 = a[0] + a[2], a[1] + a[3], a[0] - a[2], a[1] - a[3]
    p, q = mulr(d[1] - d[3], SQR), mulr(d[1] + d[3], SQR)
    A1, B1, A3, B3 = d[0] + p, d[2] + q, d[0] - p, q - d[2]
    out = [None] * 8
    out[0], out[4] = b0 + b1, b0 - b1
    if real:
        out[2], out[1], out[3] = SV(g0, g1), SV(A1, B1), SV(A3, B3)
        return out
    for n, (X, Y) in ((2, (g0, g1)), (1, (A1, B1)), (3, (A3, B3))):
        iY = _sv_muli(Y)
        out[n], out[8 - n] = X - iY, X + iY
    return out


def lit41(x):
    """Rader's form over H x K: the five-point transforms along H (reduced
    form) for each k in K, the eight-point transforms along K, the kernel
    products, the inverse transforms along K and along H. The sine part
    applies its kernel constants in two factors: at the frequencies f = 1, 2
    along H the constant of K-frequency 1 (2 Ks(f, 1)) leaves the kernel step
    and multiplies, as a 2 x 2 block, each H-coset's value of f after the
    inverse transform along K (the kernel step multiplies by Ks(f, n)/Ks(f, 1)
    and passes n = 1 on as it is). Those blocks use sign-carrying slots: they
    give i X_f and i Y_f, so the inverse along H forms i V directly, and only
    the frequency-0 value of each H-coset goes through a sign mask."""
    p = 41
    y = [None] * p
    kap = [pow(27, m, p) for m in range(8)]
    hh = [pow(10, e, p) for e in range(5)]
    T, F1, F2 = [], [], []
    for m in range(8):
        k = kap[m]
        t, f1, f2 = _fwd5_41(x[k], x[hh[1] * k % p], x[hh[4] * k % p], x[hh[2] * k % p], x[hh[3] * k % p])
        T.append(t)
        F1.append(f1)
        F2.append(f2)
    Z0 = _fwd8_41(T, True)
    Z = {0: Z0, 1: _fwd8_41(F1, False), 2: _fwd8_41(F2, False)}
    sigma = Z0[0]
    y[0] = x[0] + sigma
    tau = x[0] - mulr(sigma, Decimal(1) / 40)
    kc, ks = _group_kernels(p, 6, [10, 27], [5, 8])

    def prod(f, n, div=None):
        re, im = (kc if n % 2 == 0 else ks)[(f, n)]
        if div is None:
            return _sv_mulc(Z[f][n], 2 * re, 2 * im)
        dr, di = div  # the constant divided by div
        q = dr * dr + di * di
        return _sv_mulc(Z[f][n], (re * dr + im * di) / q, (im * dr - re * di) / q)

    def inverse5(R, X1, Y1, X2, Y2):
        """R + Re(W_1 w^e) + Re(W_2 w^2e) for e = 0..4, W = X - i Y,
        w = e^{2 pi i/5}: the reduced form."""
        sx = X1 + X2
        a = R - mulr(sx, Decimal(1) / 4)
        h = mulr(X1 - X2, _S5 / 4)
        A1, A2 = a + h, a - h
        sn1, sn2 = dsin_turn(1, 5), dsin_turn(2, 5)
        B1, B2 = mulr(Y1, sn1) + mulr(Y2, sn2), mulr(Y1, sn2) - mulr(Y2, sn1)
        return [R + sx, A1 + B1, A2 + B2, A2 - B2, A1 - B1]

    # cosine part: inverse along K (even n), frequency 0 carrying tau
    P04 = mulr(Z0[4], kc[(0, 4)][0])
    P02 = prod(0, 2)
    e0, e1 = tau + P04, tau - P04
    RU = [e0 + P02.a, e1 + P02.b, e0 - P02.a, e1 - P02.b]
    WU = {}
    for f in (1, 2):
        P = {n: prod(f, n) for n in (0, 2, 4, 6)}
        a0, a1, o0, o1 = P[0] + P[4], P[0] - P[4], P[2] + P[6], P[2] - P[6]
        io1 = _sv_muli(o1)
        WU[f] = [a0 + o0, a1 + io1, a0 - o0, a1 - io1]
    # sine part: inverse along K (odd n)
    P1, P3 = prod(0, 1), prod(0, 3)
    sa, da, sb, db = P1.a + P3.a, P1.a - P3.a, P1.b + P3.b, P1.b - P3.b
    RV = [sa, mulr(da + sb, SQR), db, mulr(sb - da, SQR)]
    iXY = {}
    for f in (1, 2):
        D = ks[(f, 1)]
        P = {n: prod(f, n, D) for n in (3, 5, 7)}
        P[1] = Z[f][1]
        S1, S3, D1, D3 = P[1] + P[5], P[3] + P[7], P[1] - P[5], P[3] - P[7]
        u, v = mulr(D1 - D3, SQR), _sv_muli(mulr(D1 + D3, SQR))
        W = [S1 + S3, u + v, _sv_muli(S1 - S3), v - u]
        # (2 D)(X - i Y) = X2 - i Y2, formed as i X2 and i Y2
        dr, di = 2 * D[0], 2 * D[1]
        iXY[f] = [(mulic(w.a, dr) + mulic(w.b, di), mulic(w.b, dr) - mulic(w.a, di)) for w in W]
    # inverse along H; output (e, m) is k = 10^-e 27^-m, paired with 41 - k
    for m in range(4):
        C = inverse5(RU[m], WU[1][m].a, WU[1][m].b, WU[2][m].a, WU[2][m].b)
        iV = inverse5(muli(RV[m]), iXY[1][m][0], iXY[1][m][1], iXY[2][m][0], iXY[2][m][1])
        kinv = pow(kap[m], p - 2, p)
        for e in range(5):
            _pair_i(y, pow(hh[e], p - 2, p) * kinv % p, C[e], iV[e])
    return y


LITERAL[41] = lit41


def _three_fwd43(w0, w1, w2, real):
    """sum_b w_b e^{-2 pi i n b/3} with centre b = 0: real values give the
    total and component 1 as SV (its conjugate is component 2); SV values
    give all three components."""
    sm, df = w1 + w2, w1 - w2
    c = w0 - mulr(sm, HALF)
    hd = mulr(df, SQH)
    if real:
        return w0 + sm, SV(c, hd)
    ihd = _sv_muli(hd)
    return w0 + sm, c - ihd, c + ihd


def lit43(x):
    """Rader's form with the pairs first: s_j = z_j + z_{43-j} and
    d_j = z_j - z_{43-j} for j in the quadratic residues Q = 6^b 4^a; both
    sequences go through the seven-point transforms along the powers of 4
    (symmetric-pair form, centres 1, 6, 36) and the three-point transforms
    across the cosets; the kernel products; the inverse three-point and
    seven-point transforms. The sine part applies its kernel constants of
    three-point frequency 0 (one complex constant for each pair of
    seven-point frequencies) after its inverse three-point transforms, and
    takes the sqrt(3)/2 of its frequency-0 three-point inside the kernel
    product."""
    p = 43
    y = [None] * p
    el = lambda a, b: pow(6, b, p) * pow(4, a, p) % p
    s = {(a, b): x[el(a, b)] + x[p - el(a, b)] for a in range(7) for b in range(3)}
    d = {(a, b): x[el(a, b)] - x[p - el(a, b)] for a in range(7) for b in range(3)}
    kc, ks = _group_kernels(p, 3, [4, 6], [7, 3])

    def forward(v):
        T, F = [], []
        for b in range(3):
            t, C, S = _pair_parts([v[(a, b)] for a in range(7)])
            T.append(t)
            F.append({f: SV(C[f], S[f]) for f in (1, 2, 3)})
        Z = {}
        Z[(0, 0)], Z[(0, 1)] = _three_fwd43(T[0], T[1], T[2], True)
        for f in (1, 2, 3):
            Z[(f, 0)], Z[(f, 1)], Z[(f, 2)] = _three_fwd43(F[0][f], F[1][f], F[2][f], False)
        return Z

    def prod(Z, ker, fn, div=None):
        re, im = ker[fn]
        if div is not None:  # the constant divided by div (complex), the 2 left to div
            dr, di = div
            q = 2 * (dr * dr + di * di)
            re, im = (re * dr + im * di) / q, (im * dr - re * di) / q
        return _sv_mulc(Z[fn], 2 * re, 2 * im)

    def inverse3(P0, P1, P2):
        sm, df = P1 + P2, P1 - P2
        c = P0 - mulr(sm, HALF)
        ihd = _sv_muli(mulr(df, SQH))
        return [P0 + sm, c + ihd, c - ihd]

    def inverse7(R, W):
        """out(a) = R + sum_f Re(W_f e^{2 pi i f a/7}): the centre and, for
        a = 1..3, the cosine and sine values (out(a) = A + B, out(-a) = A - B)."""
        X = {f: W[f].a for f in (1, 2, 3)}
        Y = {f: W[f].b for f in (1, 2, 3)}
        centre = R + ((X[1] + X[2]) + X[3])
        A, B = {}, {}
        for a in (1, 2, 3):
            A[a] = R + ((mulr(X[1], dcos_turn(a, 7)) + mulr(X[2], dcos_turn(2 * a, 7))) + mulr(X[3], dcos_turn(3 * a, 7)))
            B[a] = (mulr(Y[1], dsin_turn(a, 7)) + mulr(Y[2], dsin_turn(2 * a, 7))) + mulr(Y[3], dsin_turn(3 * a, 7))
        return centre, A, B

    # cosine part
    Zs = forward(s)
    sigma = Zs[(0, 0)]
    y[0] = x[0] + sigma
    tau = x[0] - mulr(sigma, Decimal(1) / 42)
    P01 = prod(Zs, kc, (0, 1))
    g0 = tau - mulr(P01.a, HALF)
    hY = mulr(P01.b, SQH)
    RU = [tau + P01.a, g0 + hY, g0 - hY]
    WU = {f: inverse3(prod(Zs, kc, (f, 0)), prod(Zs, kc, (f, 1)), prod(Zs, kc, (f, 2))) for f in (1, 2, 3)}
    # sine part
    Zd = forward(d)
    Q00 = mulr(Zd[(0, 0)], ks[(0, 0)][0])
    re, im = ks[(0, 1)]
    X01, Y01 = Zd[(0, 1)].a, Zd[(0, 1)].b
    hX = mulr(X01, 2 * re) + mulr(Y01, 2 * im)
    hY = mulr(Y01, 2 * re * SQH) - mulr(X01, 2 * im * SQH)
    g0 = Q00 - mulr(hX, HALF)
    RV = [Q00 + hX, g0 + hY, g0 - hY]
    WV = {}
    for f in (1, 2, 3):
        D = ks[(f, 0)]
        W = inverse3(Zd[(f, 0)], prod(Zd, ks, (f, 1), D), prod(Zd, ks, (f, 2), D))
        WV[f] = [_sv_mulc(w, 2 * D[0], 2 * D[1]) for w in W]
    for b in range(3):
        cu, AU, BU = inverse7(RU[b], {f: WU[f][b] for f in (1, 2, 3)})
        cv, AV, BV = inverse7(RV[b], {f: WV[f][b] for f in (1, 2, 3)})
        binv = pow(pow(6, b, p), p - 2, p)
        _pair(y, binv, cu, cv)
        for a in (1, 2, 3):
            k = pow(pow(4, a, p), p - 2, p) * binv % p
            _pair(y, k, AU[a] + BU[a], AV[a] + BV[a])
            _pair(y, pow(4, a, p) * binv % p, AU[a] - BU[a], AV[a] - BV[a])
    return y


LITERAL[43] = lit43

# ---- end of lengths 41 and 43 --------------------------------------------


# ---- lengths 46 and 47 ---------------------------------------------------

# 46 = 2 x 23 with Good's map on both sides, and 47 by Rader's form with the
# generator 5 whose correlation of length 46 runs through 2 x 23 prime-factor
# transforms. Every 23-point transform is Rader's form with the generator 5:
# its correlation of length 22 goes through 2 x 11 (direct 11-point transforms
# in pair form forward, the kernel as rotations of the bin pairs, inverse
# 11-point transforms), and every inverse 11-point transform is again Rader's
# form, generator 2, its correlation of length 10 through 2 x 5 (direct
# five-point transforms). The values are split values throughout: a bin pair
# (k, -k) is carried as the sum and the difference of its two members, which
# the kernel rotations form directly with doubled constants, so every value is
# one vector of real-coefficient combinations and the factor i of each output
# pair is applied once at the end.


def _gauss4647(p, g, f):
    """G_m = (1/N) sum_j W_p^(f g^-j) W_N^(m j), m = 0..N-1, N = p - 1, with
    W_n = exp(-2 pi i/n): the transformed Rader kernel of the root W_p^f.
    Summed as the Gauss sums sum_u W_p^(f u) chi_m(u), chi_m(g^-j) = W_N^(m j),
    and checked: G_0 = -1/N, |G_m| = sqrt(p)/N, the direct angle sums, and
    G_(-m) = (-1)^m conj(G_m), which lets one rotation serve a bin pair."""
    N = p - 1
    assert primitive_root_ok(g, p)
    ginv = pow(g, p - 2, p)
    logi = {pow(ginv, j, p): j for j in range(N)}  # u = g^-j
    out = []
    for m in range(N):
        re = im = Decimal(0)
        for u in range(1, p):
            a, b = dcos_turn(f * u, p), -dsin_turn(f * u, p)
            c, d = dcos_turn(m * logi[u], N), -dsin_turn(m * logi[u], N)
            re += a * c - b * d
            im += a * d + b * c
        out.append((re / N, im / N))
    eps = Decimal(10) ** -40
    assert abs(out[0][0] + Decimal(1) / N) < eps and abs(out[0][1]) < eps, (p, f)
    for m in range(1, N):
        assert abs((out[m][0] ** 2 + out[m][1] ** 2) * N * N - p) < eps, (p, f, m)
        sg = -1 if m % 2 else 1
        mr, mi_ = out[N - m]
        assert abs(mr - sg * out[m][0]) < eps and abs(mi_ + sg * out[m][1]) < eps, (p, f, m)
    for m in (1, 2, N // 2, N - 1):
        re = im = Decimal(0)
        for j in range(N):
            num = f * pow(ginv, j, p) * N + m * j * p
            re += dcos_turn(num, p * N)
            im -= dsin_turn(num, p * N)
        assert abs(re / N - out[m][0]) < eps and abs(im / N - out[m][1]) < eps, (p, f, m)
    return out


_GAUSS4647 = {}


def _g4647(p, g, f):
    if (p, f) not in _GAUSS4647:
        _GAUSS4647[(p, f)] = _gauss4647(p, g, f)
    return _GAUSS4647[(p, f)]


def _direct4647(g, e):
    """Direct transform of odd length m with the root W_m^e in pair form: the
    total g_0 + (t_1 + ... + t_h), and for k = 1..h the cosine part
    g_0 + (sum_b t_b cos(2 pi e b k/m)) and the sine part
    sum_b u_b sin(2 pi e b k/m) (sums left to right over b), t_b and u_b the
    sum and the difference of g_b and g_(m-b). Bin k is C - i S, bin -k C + i S."""
    m = len(g)
    h = (m - 1) // 2
    t = [None] + [g[b] + g[m - b] for b in range(1, h + 1)]
    u = [None] + [g[b] - g[m - b] for b in range(1, h + 1)]
    tot = t[1]
    for b in range(2, h + 1):
        tot = tot + t[b]
    C, S = [None] * (h + 1), [None] * (h + 1)
    for k in range(1, h + 1):
        a = mulr(t[1], dcos_turn(e * k, m))
        s = mulr(u[1], dsin_turn(e * k, m))
        for b in range(2, h + 1):
            a = a + mulr(t[b], dcos_turn(e * b * k, m))
            s = s + mulr(u[b], dsin_turn(e * b * k, m))
        C[k], S[k] = g[0] + a, s
    return g[0] + tot, C, S


def _inverse4647(y0, sig, dlt, m, e):
    """Direct transform of odd length m with the root W_m^e from the pair sums
    sig_n = y_n + y_-n and differences dlt_n = y_n - y_-n (n = 1..h): the
    outputs 0..m-1 (output r is C_r - i S_r, output -r C_r + i S_r)."""
    h = (m - 1) // 2
    tot = sig[1]
    for n in range(2, h + 1):
        tot = tot + sig[n]
    out = [None] * m
    out[0] = y0 + tot
    for r in range(1, h + 1):
        a = mulr(sig[1], dcos_turn(e * r, m))
        s = mulr(dlt[1], dsin_turn(e * r, m))
        for n in range(2, h + 1):
            a = a + mulr(sig[n], dcos_turn(e * n * r, m))
            s = s + mulr(dlt[n], dsin_turn(e * n * r, m))
        C, iS = y0 + a, muli(s)
        out[r], out[m - r] = C - iS, C + iS
    return out


def _rot4647(C, S, kap, sgn):
    """The kernel product of a bin pair: the member named is (C - i S) kap, its
    partner (C + i S) sgn conj(kap). Returns the sum and the difference of the
    two products, formed at once with the doubled parts of kap (four products,
    two additions): (C - i S)(a + i b) = U + i W, U = a C + b S, W = b C - a S."""
    a, b = 2 * kap[0], 2 * kap[1]
    U = mulr(C, a) + mulr(S, b)
    W = mulr(C, b) - mulr(S, a)
    iW = muli(W)
    return (U, iW) if sgn > 0 else (iW, U)


def _r11_4647(y0, sig, dlt, f):
    """e_w = sum_n y_n W_11^(f n w), w = 0..10, by Rader's form with the
    generator 2 from y_0 and the pair sums sig_n = y_n + y_-n and differences
    dlt_n = y_n - y_-n (n = 1..5). The correlation of length 10 as 2 x 5:
    input a = 5 a1 + 2 a2 (y at (-1)^a1 4^a2), five-point transforms with
    the root W_5^2 of the pair sums (the even bins) and of the pair differences
    (the odd bins 5 + 2 nu), the kernel products (y_0 folded into bin 0), the
    inverse five-point transforms with the root W_5^-1 of the even and of the
    odd products, their sum at 5^r and difference at -5^r."""
    H = _g4647(11, 2, f)

    g, h = [], []
    for b in range(5):
        k = pow(4, b, 11)
        g.append(sig[k] if k <= 5 else sig[11 - k])
        h.append(dlt[k] if k <= 5 else -dlt[11 - k])
    tg, Cg, Sg = _direct4647(g, 2)
    th, Ch, Sh = _direct4647(h, 2)
    e0 = y0 + tg
    p0 = y0 + mulr(tg, H[0][0])
    p5 = mulc(th, H[5][0], H[5][1])
    se, de, so, do = [None] * 3, [None] * 3, [None] * 3, [None] * 3
    for nu in (1, 2):
        se[nu], de[nu] = _rot4647(Cg[nu], Sg[nu], H[2 * nu], 1)
        so[nu], do[nu] = _rot4647(Ch[nu], Sh[nu], H[5 + 2 * nu], -1)
    Ev = _inverse4647(p0, se, de, 5, -1)
    Od = _inverse4647(p5, so, do, 5, -1)
    e = [None] * 11
    e[0] = e0
    for r in range(5):
        q = pow(5, r, 11)
        e[q], e[11 - q] = Ev[r] + Od[r], Ev[r] - Od[r]
    return e


def _r23_4647(z0, ga, gd, e, f23, f11):
    """Rader's form of a 23-point transform Z_k = sum_t z_t W_23^(f23 k t),
    generator 5, from z_0 and the first layer ga, gd (the pair sums and the
    differences of the generator classes, as listed by the caller): direct
    11-point transforms with the root W_11^e of ga (bins 2n of the length-22
    transform) and of gd (bins 11 + 2n), the kernel products (z_0 folded into
    bin 0), and the inverse 11-point transforms of the even and of the odd
    products with the root W_11^f11. Returns Z_0 and the two inverse
    transforms e_w, o_w: Z at 5^-u is e_w + (-1)^u1 o_w, u = 11 u1 + c w,
    c = 12 for f11 = -1 and c = 2 for f11 = -2."""
    G = _g4647(23, 5, f23)
    ta, Ca, Sa = _direct4647(ga, e)
    td, Cd, Sd = _direct4647(gd, e)
    Z0 = z0 + ta
    y0e = z0 + mulr(ta, G[0][0])
    y0o = mulc(td, G[11][0], G[11][1])
    se, de, so, do = [None] * 6, [None] * 6, [None] * 6, [None] * 6
    for n in range(1, 6):
        se[n], de[n] = _rot4647(Ca[n], Sa[n], G[2 * n], 1)
        so[n], do[n] = _rot4647(Cd[n], Sd[n], G[11 + 2 * n], -1)
    return Z0, _r11_4647(y0e, se, de, f11), _r11_4647(y0o, so, do, f11)


def _block46(y):
    """The 23-point transform of one block of 46 (root W_23^2): Y_0 and the
    values at the indices 5^-t, t = 0..10, and at their negatives."""
    s = [None] + [y[j] + y[23 - j] for j in range(1, 12)]
    d = [None] + [y[j] - y[23 - j] for j in range(1, 12)]
    S, D = [], []
    for q in range(11):
        j = pow(5, q, 23)
        if j <= 11:
            S.append(s[j])
            D.append(d[j] if q % 2 == 0 else -d[j])
        else:
            S.append(s[23 - j])
            D.append(-d[23 - j] if q % 2 == 0 else d[23 - j])
    Y0, E, O = _r23_4647(y[0], S, D, 1, 2, -1)
    Y = {0: Y0}
    for t in range(11):
        k = pow(5, (22 - t) % 22, 23)
        o = O[t] if t % 2 == 0 else -O[t]
        Y[k], Y[23 - k] = E[t] + o, E[t] - o
    return Y


NAMED46 = [pow(5, (22 - t) % 22, 23) for t in range(11)]


def build46(xs):
    blocks = [_block46([xs[(23 * j1 + 2 * j2) % 46] for j2 in range(23)]) for j1 in range(2)]
    ys = [None] * 46
    ys[0] = blocks[0][0] + blocks[1][0]
    ys[23] = blocks[0][0] - blocks[1][0]
    for k2 in NAMED46:
        ys[(2 * k2) % 46] = blocks[0][k2] + blocks[1][k2]
        ys[(23 + 2 * k2) % 46] = blocks[0][k2] - blocks[1][k2]
    return ys


SERVED46 = {(2 * k2) % 46 for k2 in NAMED46} | {(23 + 2 * k2) % 46 for k2 in NAMED46}


def _r23_47(z0, ga, gd, f23, f11, c):
    """A 23-point transform of 47 (generator 5, pair lists in the powers 2^v,
    11-point transforms with the root W_11^2): Z_0 and the values at +-5^-u,
    u = c w (mod 22), as e_w + o_w and e_w - o_w."""
    Z0, E, O = _r23_4647(z0, ga, gd, 2, f23, f11)
    Z = {0: Z0}
    for w in range(11):
        k = pow(5, (22 - c * w % 22) % 22, 23)
        Z[k], Z[23 - k] = E[w] + O[w], E[w] - O[w]
    return Z


def build47(xs):
    x = xs
    two = [pow(2, v, 23) for v in range(11)]
    # stage 1: the rows x at (-1)^rho 25^t, two 23-point transforms (root W_23^2)
    U = []
    for rho in (0, 1):
        z = [x[((-1) ** rho * pow(25, t, 47)) % 47] for t in range(23)]
        ga = [z[k] + z[23 - k] for k in two]
        gd = [z[k] - z[23 - k] for k in two]
        U.append(_r23_47(z[0], ga, gd, 2, -1, 12))
    # stage 2: the 2-point transforms across the rows, on the members named
    # (the squares mod 23)
    A = {(mu, k): U[0][k] + U[1][k] if mu == 0 else U[0][k] - U[1][k] for mu in (0, 1) for k in [0] + two}
    # stage 3: the outer kernel, x_0 folded into the constant term
    B = _g4647(47, 5, 1)
    ys = [None] * 47
    ys[0] = x[0] + A[(0, 0)]
    first = []
    for mu in (0, 1):
        if mu == 0:
            p0 = x[0] + mulr(A[(0, 0)], B[0][0])
        else:
            p0 = mulc(A[(1, 0)], B[23][0], B[23][1])
        ga, gd = [], []
        for k in two:
            m = (23 * mu + 2 * k) % 46
            v = A[(mu, k)]
            sg, dl = _rot4647(SV(v.a, zero(v.a.g)), SV(v.b, zero(v.a.g)), B[m], -1 if m % 2 else 1)
            ga.append(sg)
            gd.append(dl)
        # stage 4: the inverse 23-point transforms (root W_23^-1)
        first.append(_r23_47(p0, ga, gd, -1, -2, 2))
    R, I = first
    # stage 5: X at 28^tau is R_tau + I_tau, X at -28^tau R_tau - I_tau
    for tau in range(23):
        ys[pow(28, tau, 47)] = R[tau] + I[tau]
    return ys


SERVED47 = {pow(28, tau, 47) for tau in range(23)}
SPLIT[46] = (build46, lambda k: k in SERVED46)
SPLIT[47] = (build47, lambda k: k in SERVED47)

# ---- end of lengths 46 and 47 --------------------------------------------


# ---- lengths 53 and 61 ---------------------------------------------------

# 53: Rader's form with generator 2. The correlation of length 52 runs through
# the 52-point transform of the rows a_{(13 j1 + 4 j2) mod 52} (the 13-point
# modules with the shift-4 kernel and the four-point transforms, kept as
# cosine and sine parts), the products by the transformed kernel (two bins at
# a time), and an inverse split by the parity of the bin: the even bins by
# two-point butterflies and two inverse 13-point modules (kernel of shift 3),
# the odd bins by two 13-point modules with the shift-1 kernel and rotations
# by 52nd roots whose i-type constants also form the final factor i.

_K53 = {}


def _gamma13(r):
    """Gamma_r(k) = (1/12) sum_t exp(2 pi i (r 2^t/13 + t k/12)), k = 0..11,
    checked against the Gauss sums of 13 (Gamma_1 = the kernel of generator 2)
    turned by the shift: Gamma_(2^e)(k) = exp(-2 pi i e k/12) Gamma_1(k)."""
    key = ("g13", r)
    if key not in _K53:
        out = {}
        for k in range(12):
            re = im = Decimal(0)
            for t in range(12):
                num = r * pow(2, t, 13) * 12 + t * k * 13
                re += dcos_turn(num, 156)
                im += dsin_turn(num, 156)
            out[k] = (re / 12, im / 12)
        gs = rader_kernel(13, 2, 1)
        e = next(e for e in range(12) if pow(2, e, 13) == r)
        eps = Decimal(10) ** -40
        for k in range(12):
            c, s = dcos_turn(-e * k, 12), dsin_turn(-e * k, 12)
            want = (gs[k][0] * c - gs[k][1] * s, gs[k][0] * s + gs[k][1] * c)
            assert abs(want[0] - out[k][0]) < eps and abs(want[1] - out[k][1]) < eps, (r, k)
        assert abs(out[0][0] + Decimal(1) / 12) < eps and abs(out[0][1]) < eps
        assert abs(out[6][0] - Decimal(13).sqrt() / 12) < eps and abs(out[6][1]) < eps
        _K53[key] = out
    return _K53[key]


def _lambda53():
    """Lambda(k) = (1/52) sum_t exp(2 pi i (2^t/53 - t k/52)): the Gauss sums
    of 53 divided by 52 (rader_kernel checks G_0 = -1, |G_k|^2 = 53 and a
    direct evaluation), with Lambda(0) = -1/52 and Lambda(26) = sqrt(53)/52."""
    if "lam" not in _K53:
        gs = rader_kernel(53, 2, 1)
        lam = {k: gs[(52 - k) % 52] for k in range(52)}
        eps = Decimal(10) ** -40
        assert abs(lam[0][0] + Decimal(1) / 52) < eps
        assert abs(lam[26][0] - Decimal(53).sqrt() / 52) < eps and abs(lam[26][1]) < eps
        for k in (1, 10, 37):
            re = sum(dcos_turn(pow(2, t, 53) * 52 - t * k * 53, 53 * 52) for t in range(52)) / 52
            im = sum(dsin_turn(pow(2, t, 53) * 52 - t * k * 53, 53 * 52) for t in range(52)) / 52
            assert abs(re - lam[k][0]) < eps and abs(im - lam[k][1]) < eps, k
        _K53["lam"] = lam
    return _K53["lam"]


def _module13_shift(v, G):
    """The 13-point module (generator 2, four three-point butterflies over the
    residues of q mod 4, the bins 0, 6, 3, 9 from the sums, eight kernel
    products, the inverse three-point butterflies) with the kernel G of any
    shift; the positions are those of the shift-4 kernel. A constant that
    comes out negative keeps its magnitude, its sign going into the sums."""
    return _module13(v, G, negated_p28=True)


def _inverse13_53(D, s, dl):
    """o(mu) = D + sum_k (s_k cos(2 pi mu k/13) - dl_k sin(2 pi mu k/13)),
    mu = 0..12, by Rader's form on the input index (generator 2) with the
    shift-3 kernel: two-point and three-point butterflies on the s, rotations
    by 60 degrees and three-point butterflies on the dl, ten kernel products,
    and the output butterflies."""
    G = _gamma13(3)
    kp = [None, 2 * G[1][1], 2 * G[1][0], -2 * G[2][0], 2 * G[2][1],
          2 * G[4][0], -2 * G[4][1], 2 * G[5][1], -2 * G[5][0]]
    G4 = _gamma13(4)
    g1, g2 = 2 * G4[3][0], -2 * G4[3][1]
    assert all(c > 0 for c in kp[1:]) and g1 > 0 and g2 > 0
    Ap, Am = s[4] + s[6], s[4] - s[6]
    Bp, Bm = s[2] + s[3], s[3] - s[2]
    Cp, Cm = s[1] + s[5], s[1] - s[5]
    cb_p, cb_m = Cp + Bp, Cm + Bm
    Ss = Ap + cb_p
    o = {0: D + Ss}
    Dq = D - mulr(Ss, Decimal(1) / 12)
    cA = Ap - mulr(cb_p, HALF)
    eA = mulr(Bp - Cp, SQH)
    R = mulr(Am + cb_m, Decimal(13).sqrt() / 12)
    cB = Am - mulr(cb_m, HALF)
    eB = mulr(Bm - Cm, SQH)
    x1 = mulr(dl[1], HALF) - mulr(dl[5], SQH)
    x2 = -mulr(dl[1], SQH) - mulr(dl[5], HALF)
    x3 = mulr(dl[2], SQH) + mulr(dl[3], HALF)
    x4 = -mulr(dl[2], HALF) + mulr(dl[3], SQH)
    y1, y2, y3, y4 = x1 + x3, x1 - x3, x2 - x4, x2 + x4
    z2, z3 = mulr(y2, SQH), mulr(y3, SQH)
    w1, w2 = dl[4] + y1, y4 + dl[6]
    w3, w4 = dl[4] - mulr(y1, HALF), mulr(y4, HALF) - dl[6]
    f1, f2, f3, f4 = w3 - z3, w3 + z3, z2 - w4, w4 + z2
    k = kp
    Pi1, Pi2 = mulr(w2, k[1]) + mulr(w1, k[2]), mulr(w2, k[2]) - mulr(w1, k[1])
    Pi3, Pi4 = mulr(f2, g1) - mulr(f4, g2), mulr(f2, g2) + mulr(f4, g1)
    Pi5, Pi6 = mulr(f3, k[7]) - mulr(f1, k[8]), mulr(f3, k[8]) + mulr(f1, k[7])
    Pi7, Pi8 = mulr(cB, k[3]) - mulr(eB, k[4]), mulr(cB, k[4]) + mulr(eB, k[3])
    Pi9, Pi10 = mulr(cA, k[5]) + mulr(eA, k[6]), mulr(cA, k[6]) - mulr(eA, k[5])
    dmr, dpr = Dq - R, Dq + R
    L1, L2, L3, L4 = dmr + Pi3, dmr - Pi3, dpr + Pi4, dpr - Pi4
    p15, p79, p62, p97 = Pi1 + Pi5, Pi7 + Pi9, Pi6 - Pi2, Pi9 - Pi7
    p26, p108, p810, p15d = Pi2 + Pi6, Pi10 - Pi8, Pi8 + Pi10, Pi1 - Pi5
    sg = {1: p15 + p79, 2: p79 - p15, 3: p62 + p97, 4: p97 - p62}
    ta = {1: p26 + p108, 2: p108 - p26, 3: p810 + p15d, 4: p810 - p15d}
    Ls = {1: L1, 2: L2, 3: L3, 4: L4}
    # (first output, output with + sqrt(3)/2 tau, output with - sqrt(3)/2 tau)
    places = {1: (6, 2, 5), 3: (9, 3, 1), 2: (7, 11, 8), 4: (4, 10, 12)}
    for j, (a0, ap, am) in places.items():
        o[a0] = Ls[j] + sg[j]
        t = Ls[j] - mulr(sg[j], HALF)
        h = mulr(ta[j], SQH)
        o[ap], o[am] = t + h, t - h
    return o


def lit53(x):
    lam = _lambda53()
    a = [x[pow(2, q, 53)] for q in range(52)]
    rows = [_module13([a[(13 * j1 + 4 * j2) % 52] for j2 in range(13)]) for j1 in range(4)]
    Y = [r[0] for r in rows]
    s02, s13 = Y[0] + Y[2], Y[1] + Y[3]
    A0, A26 = s02 + s13, s02 - s13
    pq = {13: (Y[0] - Y[2], Y[1] - Y[3])}
    for k2 in range(1, 7):
        C = [r[1][k2] for r in rows]
        Q = [r[2][k2] for r in rows]
        c02, c13, q02, q13 = C[0] + C[2], C[1] + C[3], Q[0] + Q[2], Q[1] + Q[3]
        cd02, cd13, qd02, qd13 = C[0] - C[2], C[1] - C[3], Q[0] - Q[2], Q[1] - Q[3]
        pq[(40 * k2) % 52] = (c02 + c13, q02 + q13)
        pq[(26 + 40 * k2) % 52] = (c02 - c13, q02 - q13)
        pq[(13 + 40 * k2) % 52] = (cd02 - qd13, qd02 + cd13)
        pq[(39 + 40 * k2) % 52] = (cd02 + qd13, qd02 - cd13)
    # kernel products: M = Z(k) + Z(-k) and i eps N = Z(k) - Z(-k) for even k,
    # the other way round for odd k
    M, N = {}, {}
    for kk, (P, Q) in pq.items():
        re, im = 2 * lam[kk][0], 2 * lam[kk][1]
        M[kk] = mulr(P, re) - mulr(Q, im)
        N[kk] = mulr(P, im) + mulr(Q, re)
    D0 = x[0] - mulr(A0, Decimal(1) / 52)
    r26 = mulr(A26, lam[26][0])
    # even bins: the inverse 13-point modules over k2
    sp, sm, dp, dm = {}, {}, {}, {}
    for k2 in range(1, 7):
        e0, e2 = (40 * k2) % 52, (26 + 40 * k2) % 52
        sp[k2], sm[k2] = M[e0] + M[e2], M[e0] - M[e2]
        dp[k2], dm[k2] = -(N[e0] + N[e2]), -(N[e0] - N[e2])
    op = _inverse13_53(D0 + r26, sp, dp)
    om = _inverse13_53(D0 - r26, sm, dm)
    # odd bins: rho_l = Z(k_l) - Z(-k_l), nu_l with i eps nu_l = Z(k_l) + Z(-k_l)
    rho, nu = [], []
    for l in range(13):
        kl = (1 + 4 * l) % 52
        if kl in M:
            rho.append(M[kl])
            nu.append(N[kl])
        else:
            rho.append(-M[52 - kl])
            nu.append(N[52 - kl])
    G1 = _gamma13(1)
    sn, Cn, Qn = _module13_shift(nu, G1)
    sr, Cr, Qr = _module13_shift(rho, G1)
    # the shift-1 kernel moves the output at position k to index 10 k mod 13
    Cv, Sv, Cp, Sp = {}, {}, {}, {}
    for kk in range(1, 7):
        mu = 10 * kk % 13
        sgn = 1 if mu <= 6 else -1
        mu = min(mu, 13 - mu)
        Cv[mu], Cp[mu] = Cn[kk], Cr[kk]
        Sv[mu], Sp[mu] = Qn[kk] if sgn > 0 else -Qn[kk], Qr[kk] if sgn > 0 else -Qr[kk]
    y = [None] * 53
    y[0] = x[0] + A0
    for m in range(26):
        kappa = pow(27, m, 53)
        mu = 10 * m % 13
        o = op[mu] if m % 2 == 0 else om[mu]
        mo = m % 13
        if mo == 0:
            iO = muli(sn) if m == 0 else -muli(sr)
        else:
            if mo <= 6:
                av, bv = Cv[mo] - Sp[mo], Cp[mo] + Sv[mo]
            else:
                av, bv = Cv[13 - mo] + Sp[13 - mo], Cp[13 - mo] - Sv[13 - mo]
            iO = mulic(av, dcos_turn(m, 52)) - mulic(bv, dsin_turn(m, 52))
        _pair_i(y, kappa, o, iO)
    return y


LITERAL[53] = lit53


# 61: Rader's form with generator 2. The 60-point transform of a_q = x_{2^q}
# by the prime factor map 3 x 4 x 5 (three-point, four-point, then
# five-point transforms, all on cosine and sine parts), one product by the
# transformed kernel per pair of bins, and the inverse split by parity: the
# even bins (cosine kernel, period 30) as 2 x 15 and the odd bins (sine
# kernel, antiperiodic) by a radix-2 step with 60th-root twiddles; each
# 15-point inverse is 3 x 5 on the parts. Pairs of the internal 60-point
# transforms are carried as (P, Q) for P - i Q at the bin and P + i Q at its
# negative, with the root exp(-2 pi i/60) in both routines.


def _kernel61():
    """gamma_k, delta_k: the transformed cosine kernel (even k) or sine kernel
    (odd k) of cos/sin(2 pi 2^r/61), (1/30) sum_r h_r (cos, sin)(2 pi r k/60),
    from the Gauss sums of 61 (rader_kernel checks G_0 = -1, |G_k|^2 = 61 and
    a direct evaluation): gamma + i delta = 2 K_k (even k), -2 i K_k (odd k).
    Checked against the direct sums and gamma^2 + delta^2 = 61/900."""
    if "k61" not in _K53:
        gs = rader_kernel(61, 2, 1)
        out = {}
        eps = Decimal(10) ** -40
        for k in range(1, 30):
            re, im = gs[k]
            out[k] = (2 * re, 2 * im) if k % 2 == 0 else (2 * im, -2 * re)
            assert abs(out[k][0] ** 2 + out[k][1] ** 2 - Decimal(61) / 900) < eps, k
        for k in (1, 2, 17, 28):
            h = [dcos_turn(pow(2, r, 61), 61) if k % 2 == 0 else dsin_turn(pow(2, r, 61), 61) for r in range(60)]
            g = sum(h[r] * dcos_turn(r * k, 60) for r in range(60)) / 30
            d = sum(h[r] * dsin_turn(r * k, 60) for r in range(60)) / 30
            assert abs(g - out[k][0]) < eps and abs(d - out[k][1]) < eps, k
        assert abs(sum(dcos_turn(pow(2, r, 61), 61) for r in range(60)) + 1) < eps
        assert abs(sum(dcos_turn(pow(2, r, 61), 61) * (-1) ** r for r in range(60)) - Decimal(61).sqrt()) < eps
        _K53["k61"] = out
    return _K53["k61"]


def _five61(y):
    """Direct five-point form on y_0..y_4: the sum and the parts A1, A2, B1, B2."""
    c1, c2, s1, s2 = dcos_turn(1, 5), dcos_turn(1, 10), dsin_turn(1, 5), dsin_turn(2, 5)
    t1, t2, u1, u2 = y[1] + y[4], y[2] + y[3], y[1] - y[4], y[2] - y[3]
    return ((y[0] + t1) + t2, (y[0] + mulr(t1, c1)) - mulr(t2, c2), (y[0] - mulr(t1, c2)) + mulr(t2, c1),
            mulr(u1, s1) + mulr(u2, s2), mulr(u1, s2) - mulr(u2, s1))


def _inv15_61(e0, pair, first=None):
    """F(m) = sum_t G_t w15^(t m), m = 0..14, for a conjugate-symmetric G:
    e0 = G_0, pair[t] = (P, Q) with P - i Q = 2 G_t, P + i Q = 2 G_(-t), for
    t = 5 (partner 10), 3, 8, 13 and 6, 11, 1 (t = 5 t3 + 3 t5: the triples of
    t5 = 0, 1, 2). Three-point butterflies along t3 on the cosine and on the
    sine parts, then per output class m3 the five-point transform along t5,
    which joins the parts. first: (S, R, D) of the t5 = 0 triple if given."""
    c1, c2, s1, s2 = dcos_turn(1, 5), dcos_turn(1, 10), dsin_turn(1, 5), dsin_turn(2, 5)
    if first is None:
        P5, Q5 = pair[5]
        first = (e0 + P5, e0 - mulr(P5, HALF), mulr(Q5, SQH))
    S0, R0, D0 = first
    H = {0: (S0, R0 - D0, R0 + D0)}
    for t5, ts in ((1, (3, 8, 13)), (2, (6, 11, 1))):
        Sp, Rp, dp = _three(*[pair[t][0] for t in ts])
        Sq, Rq, dq = _three(*[pair[t][1] for t in ts])
        Dp, Dq = mulr(dp, SQH), mulr(dq, SQH)
        H[t5] = ((Sp, Sq), (Rp - Dq, Dp + Rq), (Rp + Dq, Rq - Dp))
    F = [None] * 15
    for m3 in range(3):
        y0 = H[0][m3]
        (P1, Q1), (P2, Q2) = H[1][m3], H[2][m3]
        F[(10 * m3) % 15] = (y0 + P1) + P2
        A1 = (y0 + mulr(P1, c1)) - mulr(P2, c2)
        A2 = (y0 - mulr(P1, c2)) + mulr(P2, c1)
        B1 = mulr(Q1, s1) + mulr(Q2, s2)
        B2 = mulr(Q1, s2) - mulr(Q2, s1)
        F[(10 * m3 + 6) % 15], F[(10 * m3 + 24) % 15] = A1 - B1, A1 + B1
        F[(10 * m3 + 12) % 15], F[(10 * m3 + 18) % 15] = A2 - B2, A2 + B2
    return F


def lit61(x):
    kern = _kernel61()
    a = [x[pow(2, q, 61)] for q in range(60)]
    # three-point butterflies along q1
    S, R, D = {}, {}, {}
    for q2 in range(4):
        for q3 in range(5):
            e = [a[(20 * q1 + 15 * q2 + 12 * q3) % 60] for q1 in range(3)]
            S[q2, q3], R[q2, q3], d = _three(e[0], e[1], e[2])
            D[q2, q3] = mulr(d, SQH)
    # four-point transforms along q2: per q3 the reals (0,0), (0,2) and the
    # pairs (0,1), (1,0), (1,2), (1,1), (1,3)
    seq = {key: [None] * 5 for key in ("00", "02", "01P", "01Q", "10P", "10Q", "12P", "12Q",
                                       "11P", "11Q", "13P", "13Q")}
    for q3 in range(5):
        ep = {v: w[0, q3] + w[2, q3] for v, w in (("S", S), ("R", R), ("D", D))}
        em = {v: w[0, q3] - w[2, q3] for v, w in (("S", S), ("R", R), ("D", D))}
        opl = {v: w[1, q3] + w[3, q3] for v, w in (("S", S), ("R", R), ("D", D))}
        om = {v: w[1, q3] - w[3, q3] for v, w in (("S", S), ("R", R), ("D", D))}
        seq["00"][q3], seq["02"][q3] = ep["S"] + opl["S"], ep["S"] - opl["S"]
        seq["01P"][q3], seq["01Q"][q3] = em["S"], om["S"]
        seq["10P"][q3], seq["10Q"][q3] = ep["R"] + opl["R"], ep["D"] + opl["D"]
        seq["12P"][q3], seq["12Q"][q3] = ep["R"] - opl["R"], ep["D"] - opl["D"]
        seq["11P"][q3], seq["11Q"][q3] = em["R"] - om["D"], em["D"] + om["R"]
        seq["13P"][q3], seq["13Q"][q3] = em["R"] + om["D"], em["D"] - om["R"]
    # five-point transforms along q3; bin (40 k1 + 45 k2 + 36 k3) mod 60
    pq = {}

    def put(k, P, Q):
        k %= 60
        if k <= 30:
            pq[k] = (P, Q)
        else:
            pq[60 - k] = (P, -Q)

    reals = {}
    for key, k1, k2 in (("00", 0, 0), ("02", 0, 2)):
        sm, A1, A2, B1, B2 = _five61(seq[key])
        base = 40 * k1 + 45 * k2
        reals[base % 60] = sm
        put(base + 36, A1, B1)
        put(base + 72, A2, B2)
    for key, k1, k2 in (("01", 0, 1), ("10", 1, 0), ("12", 1, 2), ("11", 1, 1), ("13", 1, 3)):
        sP, A1P, A2P, B1P, B2P = _five61(seq[key + "P"])
        sQ, A1Q, A2Q, B1Q, B2Q = _five61(seq[key + "Q"])
        base = 40 * k1 + 45 * k2
        put(base, sP, sQ)
        put(base + 36, A1P - B1Q, B1P + A1Q)
        put(base - 36, A1P + B1Q, A1Q - B1P)
        put(base + 72, A2P - B2Q, B2P + A2Q)
        put(base - 72, A2P + B2Q, A2Q - B2P)
    P0, P30 = reals[0], reals[30]
    y = [None] * 61
    y[0] = x[0] + P0
    # kernel products: U + i V stands for twice the bin k, U - i V for 60 - k
    U, V = {}, {}
    for k in range(1, 30):
        P, Q = pq[k]
        g, d = kern[k]
        U[k] = mulr(P, g) + mulr(Q, d)
        V[k] = mulr(P, d) - mulr(Q, g)
    Y0 = x[0] - mulr(P0, Decimal(1) / 60)
    Y30 = mulr(P30, Decimal(61).sqrt() / 60)

    def ypair(k):
        # (P, Q) with P - i Q twice the bin k
        k %= 60
        return (U[k], -V[k]) if k < 30 else (U[60 - k], V[60 - k])

    # even bins: G_t = Y_4t +- Y_(4t+30), two inverse 15-point transforms
    C = [None] * 30
    for sgn in (1, -1):
        pair = {}
        for t in (5, 3, 8, 13, 6, 11, 1):
            (pa, qa), (pb, qb) = ypair(4 * t), ypair(4 * t + 30)
            pair[t] = (pa + pb, qa + qb) if sgn > 0 else (pa - pb, qa - qb)
        F = _inv15_61(Y0 + Y30 if sgn > 0 else Y0 - Y30, pair)
        for m in range(30):
            if (m % 2 == 0) == (sgn > 0):
                C[m] = F[m % 15]
    # odd bins: W+ and the twiddled W- at k = 15 + 2 t (mod 30), then the
    # inverse 15-point transforms, output mu of branch rho at 2 mu + rho with
    # the sign (-1)^mu
    Sm = [None] * 30
    for rho in (0, 1):
        pair = {}
        for t in (5, 3, 8, 13, 6, 11, 1):
            k = (15 + 2 * t) % 30
            (pa, qa), (pb, qb) = ypair(k), ypair(k + 30)
            if rho == 0:
                pair[t] = (pa + pb, qa + qb)
            elif t != 5:
                P, Q = pa - pb, qa - qb
                c, s = dcos_turn(k, 60), dsin_turn(k, 60)
                pair[t] = (mulr(P, c) - mulr(Q, s), mulr(P, s) + mulr(Q, c))
            else:
                P25, Q25 = pa - pb, qa - qb
        if rho == 0:
            F = _inv15_61(U[15], pair)
        else:
            # bins 15, 25, 5: the twiddle of 25 rotates only the part that
            # enters the sum and R; D from the unrotated parts with 3/4 and
            # sqrt(3)/4
            c, s = dcos_turn(25, 60), dsin_turn(25, 60)
            P5 = mulr(P25, c) - mulr(Q25, s)
            Dd = mulr(P25, SQH * s) + mulr(Q25, SQH * c)
            F = _inv15_61(V[15], pair, (V[15] + P5, V[15] - mulr(P5, HALF), Dd))
        for mu in range(15):
            Sm[2 * mu + rho] = F[mu] if mu % 2 == 0 else -F[mu]
    for m in range(30):
        _pair(y, pow(2, m, 61), C[m], Sm[m])
    return y


LITERAL[61] = lit61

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

# 62 = 2 x 31, Good's map on both sides: the two 31-point transforms of
# y_a(b) = x_{(31a + 2b) mod 62} first, then X_k = Y_0(k mod 31) +- Y_1(k mod 31)
# (sign (-1)^k) as the output pairs (k, 62 - k), no twiddle factors.
# Each 31-point transform by Rader's form over the group of units mod 31,
# written u = sg 2^t 5^s (sg = +-1, t mod 5, s mod 3: the cosets of {1, 5, 25},
# of {2^t} and of {+-1}): the cosine parts P(v) - y_0 and the sine parts Q(v)
# are correlations of y with cos(2 pi w/31) and sin(2 pi w/31) over the group,
# computed through its character transform of length 30 = 3 x 5 x 2:
#  (a) 3-point transforms over each coset {e, 5e, 25e}, (b) 5-point
#  transforms by symmetric pairs over t, (c) 2-point transforms of the halves
#  e and -e: the sums feed the cosine correlation, the differences the sine
#  correlation;
#  products with the transformed kernels (the Gauss sums divided by 30, twice
#  that for the characters met in conjugate pairs), y_0 added to the
#  zero-frequency bin of the cosine side;
#  the inverse 15-point transforms (3-point over the characters of order 3
#  first, then 5-point, real outputs) give P(v) and Q(v) for the 15 squares
#  v = 2^t 5^s; Y(v) = P - i Q, Y(-v) = P + i Q.
# J-complex values (the character transforms) are pairs (a, b) standing for
# a - J b; J never touches data. The sqrt(3)/2 of the inverse 3-point
# transform of the characters (1, 0) is folded into their kernel constants.

_C1_62, _C2_62 = dcos_turn(1, 5), -dcos_turn(2, 5)   # cos(2 pi/5), -cos(4 pi/5)
_S1_62, _S2_62 = dsin_turn(1, 5), dsin_turn(2, 5)    # sin(2 pi/5), sin(4 pi/5)


def _u62(sg, t, s):
    return ((-1 if sg else 1) * pow(2, t, 31) * pow(5, s, 31)) % 31


def _kern62():
    """K[(r3, r5, r2)] = (1/30) sum_w f(w) conj chi(w) as (re, im) = re + J im,
    f = cos (r2 = 0) or sin (r2 = 1) of 2 pi w/31, chi(sg 2^t 5^s) =
    w_3^(r3 s) w_5^(r5 t) sg^r2 with w_m = e^(-2 pi J/m). Derived from the
    Gauss sums g = sum_w e^(2 pi J w/31) conj chi(w) (K = g/30 for even chi,
    -J g/30 for odd chi), checked against g = -1 for the trivial character,
    |g|^2 = 31 otherwise, and against the direct sums."""
    eps = Decimal(10) ** -40
    K = {}
    for r2 in (0, 1):
        for r3 in range(3):
            for r5 in range(5):
                gr = gi = dr = di = Decimal(0)
                for sg in (0, 1):
                    sign = -1 if (sg and r2) else 1
                    for t in range(5):
                        for s in range(3):
                            w = _u62(sg, t, s)
                            a = 5 * r3 * s + 3 * r5 * t  # conj chi: angle 2 pi a/15
                            cc, cs = sign * dcos_turn(a, 15), sign * dsin_turn(a, 15)
                            wc, ws = dcos_turn(w, 31), dsin_turn(w, 31)
                            gr += wc * cc - ws * cs
                            gi += wc * cs + ws * cc
                            f = ws if r2 else wc
                            dr += f * cc
                            di += f * cs
                if (r3, r5, r2) == (0, 0, 0):
                    assert abs(gr + 1) < eps and abs(gi) < eps
                else:
                    assert abs(gr * gr + gi * gi - 31) < eps
                kr, ki = (gr / 30, gi / 30) if r2 == 0 else (gi / 30, -gr / 30)
                assert abs(kr - dr / 30) < eps and abs(ki - di / 30) < eps, (r3, r5, r2)
                K[(r3, r5, r2)] = (kr, ki)
    return K


def _kmul62(F, k, fold=False):
    """(A - J B)(kr + J ki) = (kr A + ki B) - J (kr B - ki A); fold: the second
    part times sqrt(3)/2 through premultiplied constants."""
    A, B = F
    kr, ki = k
    h = SQH if fold else 1
    return mulr(A, kr) + mulr(B, ki), mulr(B, h * kr) - mulr(A, h * ki)


def _fwd62(y):
    """The character transform of y(u), u = 1..30: (a) 3-point over s,
    (b) 5-point over t, (c) 2-point over sg. Returns {(r3, r5, r2): value},
    J-real for (0, 0, r2), else a pair, for r3 = 0, r5 = 0..2 and r3 = 1,
    r5 = 0..4 (the others are the conjugates)."""
    T0, T1 = {}, {}
    for sg in (0, 1):
        for t in range(5):
            a0, a1, a2 = (y[_u62(sg, t, s)] for s in range(3))
            sm = a1 + a2
            T0[(sg, t)] = a0 + sm
            T1[(sg, t)] = (a0 - mulr(sm, HALF), mulr(a1 - a2, SQH))
    U = {}
    for sg in (0, 1):
        w = [T0[(sg, t)] for t in range(5)]
        s1, s2, d1, d2 = w[1] + w[4], w[2] + w[3], w[1] - w[4], w[2] - w[3]
        U[(0, 0, sg)] = w[0] + (s1 + s2)
        U[(0, 1, sg)] = (w[0] + (mulr(s1, _C1_62) - mulr(s2, _C2_62)), mulr(d1, _S1_62) + mulr(d2, _S2_62))
        U[(0, 2, sg)] = (w[0] + (mulr(s2, _C1_62) - mulr(s1, _C2_62)), mulr(d1, _S2_62) - mulr(d2, _S1_62))
        w = [T1[(sg, t)] for t in range(5)]
        S = {j: (w[j][0] + w[5 - j][0], w[j][1] + w[5 - j][1]) for j in (1, 2)}
        D = {j: (w[j][0] - w[5 - j][0], w[j][1] - w[5 - j][1]) for j in (1, 2)}
        U[(1, 0, sg)] = (w[0][0] + (S[1][0] + S[2][0]), w[0][1] + (S[1][1] + S[2][1]))
        for k, (ca, cb), (sa, sb) in ((1, (_C1_62, -_C2_62), (_S1_62, _S2_62)), (2, (-_C2_62, _C1_62), (_S2_62, -_S1_62))):
            Cc, Cd = (w[0][p] + (mulr(S[1][p], ca) + mulr(S[2][p], cb)) for p in (0, 1))
            Sc, Sd = (mulr(D[1][p], sa) + mulr(D[2][p], sb) for p in (0, 1))
            U[(1, k, sg)] = (Cc - Sd, Cd + Sc)
            U[(1, 5 - k, sg)] = (Cc + Sd, Cd - Sc)
    F = {}
    for r3, r5 in [(0, 0), (0, 1), (0, 2)] + [(1, r) for r in range(5)]:
        p, m = U[(r3, r5, 0)], U[(r3, r5, 1)]
        if (r3, r5) == (0, 0):
            F[(0, 0, 0)], F[(0, 0, 1)] = p + m, p - m
        else:
            F[(r3, r5, 0)] = (p[0] + m[0], p[1] + m[1])
            F[(r3, r5, 1)] = (p[0] - m[0], p[1] - m[1])
    return F


def _inv62(C00, C):
    """The real 15-point inverse: out[(s, t)] = sum over (r3, r5) of
    w_3^(r3 s) w_5^(r5 t) C(r3, r5) with the conjugate-pair characters
    doubled; C[(1, 0)] = (A, (sqrt(3)/2) B)."""
    E = {}
    A, hB = C[(1, 0)]
    base = C00 - mulr(A, HALF)
    E[(0, 0)], E[(1, 0)], E[(2, 0)] = C00 + A, base - hB, base + hB
    for r5 in (1, 2):
        c0, p, m = C[(0, r5)], C[(1, r5)], C[(1, 5 - r5)]
        sa, sb = p[0] + m[0], p[1] - m[1]
        da, db = p[0] - m[0], p[1] + m[1]
        E[(0, r5)] = (c0[0] + sa, c0[1] + sb)
        ba, bb = c0[0] - mulr(sa, HALF), c0[1] - mulr(sb, HALF)
        ha, hb = mulr(da, SQH), mulr(db, SQH)
        E[(1, r5)] = (ba - hb, bb + ha)
        E[(2, r5)] = (ba + hb, bb - ha)
    out = {}
    for s in range(3):
        e0, (a1, b1), (a2, b2) = E[(s, 0)], E[(s, 1)], E[(s, 2)]
        out[(s, 0)] = e0 + (a1 + a2)
        c1 = e0 + (mulr(a1, _C1_62) - mulr(a2, _C2_62))
        q1 = mulr(b1, _S1_62) + mulr(b2, _S2_62)
        c2 = e0 + (mulr(a2, _C1_62) - mulr(a1, _C2_62))
        q2 = mulr(b1, _S2_62) - mulr(b2, _S1_62)
        out[(s, 1)], out[(s, 4)] = c1 - q1, c1 + q1
        out[(s, 2)], out[(s, 3)] = c2 - q2, c2 + q2
    return out


_K62 = {}


def _rader62(y):
    """Y(0) and, for the 15 squares v, the cosine part P(v) and sine part Q(v)
    (Y(v) = P - i Q, Y(-v) = P + i Q)."""
    if not _K62:
        _K62.update(_kern62())
    K = _K62
    F = _fwd62(y)
    y0 = y[0] + F[(0, 0, 0)]
    PQ = []
    for r2 in (0, 1):
        k0 = K[(0, 0, r2)]
        assert abs(k0[1]) < TINY
        if r2 == 0:
            c00 = y[0] + mulr(F[(0, 0, 0)], k0[0])
        else:
            c00 = mulr(F[(0, 0, 1)], k0[0])
        C = {}
        for r3, r5 in [(0, 1), (0, 2)] + [(1, r) for r in range(5)]:
            kr, ki = K[(r3, r5, r2)]
            C[(r3, r5)] = _kmul62(F[(r3, r5, r2)], (2 * kr, 2 * ki), (r3, r5) == (1, 0))
        PQ.append(_inv62(c00, C))
    P, Q = PQ
    return y0, {_u62(0, t, s): (P[(s, t)], Q[(s, t)]) for s in range(3) for t in range(5)}


def lit62(x):
    rows = [_rader62([x[(31 * a + 2 * b) % 62] for b in range(31)]) for a in (0, 1)]
    y = [None] * 62
    (y0, pq0), (y1, pq1) = rows
    y[0], y[31] = y0 + y1, y0 - y1
    for m in sorted(pq0):
        (P0, Q0), (P1, Q1) = pq0[m], pq1[m]
        ap, bp, am, bm = P0 + P1, Q0 + Q1, P0 - P1, Q0 - Q1
        ke = m if m % 2 == 0 else m + 31
        _pair(y, ke, ap, bp)
        _pair(y, (ke + 31) % 62, am, bm)
    return y


LITERAL[62] = lit62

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
    if outputs.write_or_check(root, generate(not args.quiet), args.check):
        raise SystemExit(1)


if __name__ == "__main__":
    main()
