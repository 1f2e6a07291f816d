"""Recipes of the backward twiddled complex-double butterflies.

One network per radix serves all eight groups of members (both sub-sets, the
four layouts): every member of a radix runs the radix's one generated kernel,
so they are bit-identical. Each recipe starts from the twiddled points
t_j = W0_j (.) x_j + swap(x_j) (.) W1_j (Builder.point) and transcribes the
steps of its radix with their grouping of the sums. Every body is a backward
one (sigma = +1)."""

from ir import K, RATIO
import recipes_z as rz
from recipes_z import c, s, rat, sq, SQRT3_2, SQRT_HALF

H2 = SQRT_HALF
P_I = (K(RATIO, -1, 1), K(RATIO, 1, 1))   # swap(v) (.) (-1, 1) = i v


def pts(b):
    return [b.point(j) for j in range(b.radix)]


def pair(k):
    """(k, -k): a sine whose product is then exchanged (i k v)."""
    return (k, k.negated())


def i_times(b, v):
    """i v as swap(v) (.) (-1, 1)."""
    return b.mulpair(b.swap(v), *P_I)


def rot(b, v, a, n):
    """v e^{2 pi i a / n} = v (.) (cos, cos) + swap(v) (.) (-sin, sin)."""
    return b.add(b.scale(v, c(a, n)), b.mulpair(b.swap(v), s(a, n).negated(), s(a, n)))


def r3(b):
    x = pts(b)
    sm, d = b.add(x[1], x[2]), b.sub(x[1], x[2])
    b.store(0, b.add(x[0], sm))
    u = b.add(x[0], b.scale(sm, rat(-1, 2)))
    g = b.swap(b.mulpair(d, *pair(SQRT3_2)))
    b.store(1, b.add(u, g))
    b.store(2, b.sub(u, g))


def r4(b):
    x = pts(b)
    a, bb = b.add(x[0], x[2]), b.sub(x[0], x[2])
    sm, e = b.add(x[1], x[3]), i_times(b, b.sub(x[1], x[3]))
    b.store(0, b.add(a, sm))
    b.store(2, b.sub(a, sm))
    b.store(1, b.add(bb, e))
    b.store(3, b.sub(bb, e))


def r5(b):
    x = pts(b)
    A, B = c(1, 5), c(1, 10)
    P, Q = pair(s(1, 5)), pair(s(2, 5))
    s1, d1 = b.add(x[1], x[4]), b.sub(x[1], x[4])
    s2, e2 = b.add(x[3], x[2]), b.sub(x[3], x[2])
    b.store(0, b.add(b.add(x[0], s2), s1))
    g = b.swap(b.sub(b.mulpair(d1, *P), b.mulpair(e2, *Q)))
    h = b.add(x[0], b.sub(b.scale(s1, A), b.scale(s2, B)))
    b.store(1, b.add(h, g))
    b.store(4, b.sub(h, g))
    f = b.swap(b.add(b.mulpair(d1, *Q), b.mulpair(e2, *P)))
    w = b.add(b.sub(x[0], b.scale(s1, B)), b.scale(s2, A))
    b.store(2, b.add(w, f))
    b.store(3, b.sub(w, f))


def r6(b):
    x = pts(b)
    H, R = rat(1, 2), (SQRT3_2.negated(), SQRT3_2)

    def three(p0, p1, p2):
        sm = b.add(p1, p2)
        return (b.add(p0, sm), b.sub(p0, b.scale(sm, H)), b.swap(b.mulpair(b.sub(p1, p2), *R)))

    a0, a1, ka = three(x[0], x[2], x[4])
    b0, b1, kb = three(x[3], x[5], x[1])
    b.store(0, b.add(a0, b0))
    b.store(3, b.sub(a0, b0))
    u, v = b.add(a1, ka), b.add(b1, kb)
    b.store(2, b.add(u, v))
    b.store(5, b.sub(u, v))
    u, v = b.sub(a1, ka), b.sub(b1, kb)
    b.store(4, b.add(u, v))
    b.store(1, b.sub(u, v))


def r7(b):
    x = pts(b)
    C1, C2, C3 = c(1, 7), c(3, 14), c(1, 14)
    S1, S2, S3 = pair(s(1, 7)), pair(s(2, 7)), pair(s(3, 7))
    q, d1 = b.add(x[1], x[6]), b.sub(x[1], x[6])
    p, e2 = b.add(x[5], x[2]), b.sub(x[5], x[2])
    o, e3 = b.add(x[4], x[3]), b.sub(x[4], x[3])
    b.store(0, b.add(b.add(b.add(x[0], o), p), q))

    def m(v, S):
        return b.mulpair(v, *S)

    g1 = b.swap(b.sub(b.sub(m(d1, S1), m(e2, S2)), m(e3, S3)))
    h1 = b.add(b.sub(b.sub(b.scale(q, C1), b.scale(p, C2)), b.scale(o, C3)), x[0])
    g2 = b.swap(b.add(m(d1, S2), b.add(m(e2, S3), m(e3, S1))))
    h2 = b.add(b.sub(b.sub(x[0], b.scale(q, C2)), b.scale(p, C3)), b.scale(o, C1))
    g3 = b.swap(b.sub(b.add(m(d1, S3), m(e2, S1)), m(e3, S2)))
    h3 = b.sub(b.add(b.sub(x[0], b.scale(q, C3)), b.scale(p, C1)), b.scale(o, C2))
    for k, h, g in ((1, h1, g1), (2, h2, g2), (3, h3, g3)):
        b.store(k, b.add(h, g))
        b.store(7 - k, b.sub(h, g))


def r8(b):
    x = pts(b)
    F, G, E = H2, H2.negated(), (H2.negated(), H2)
    s04, s26 = b.add(x[0], x[4]), b.add(x[2], x[6])
    s15, s37 = b.add(x[1], x[5]), b.add(x[3], x[7])
    pe, po = b.add(s04, s26), b.add(s15, s37)
    b.store(0, b.add(pe, po))
    b.store(4, b.sub(pe, po))
    re, ro = b.sub(s04, s26), i_times(b, b.sub(s15, s37))
    b.store(2, b.add(re, ro))
    b.store(6, b.sub(re, ro))
    a, bb = b.sub(x[0], x[4]), i_times(b, b.sub(x[2], x[6]))
    d15, d37 = b.sub(x[1], x[5]), b.sub(x[3], x[7])
    f = b.add(b.scale(d15, F), b.mulpair(b.swap(d15), *E))
    g = b.add(b.scale(d37, G), b.mulpair(b.swap(d37), *E))
    ab, fg = b.add(a, bb), b.add(f, g)
    b.store(1, b.add(ab, fg))
    b.store(5, b.sub(ab, fg))
    h, amb = i_times(b, b.sub(f, g)), b.sub(a, bb)
    b.store(3, b.add(amb, h))
    b.store(7, b.sub(amb, h))


def r9(b):
    x = pts(b)
    H, Km, J = rat(1, 2), rat(-1, 2), pair(SQRT3_2)

    def three(p0, p1, p2):
        sm = b.add(p1, p2)
        return (b.add(p0, sm), b.add(p0, b.scale(sm, Km)), b.swap(b.mulpair(b.sub(p1, p2), *J)))

    z, zr, zi = three(x[0], x[3], x[6])
    m, mr, mi = three(x[1], x[4], x[7])
    w, wr, wi = three(x[2], x[5], x[8])
    b1 = rot(b, b.add(mi, mr), 1, 9)
    c1 = rot(b, b.add(wi, wr), 2, 9)
    b2 = rot(b, b.sub(mr, mi), 2, 9)
    c2 = rot(b, b.sub(wr, wi), 4, 9)

    def out3(a, u, v, k):
        t = b.add(u, v)
        b.store(k, b.add(a, t))
        g = b.swap(b.mulpair(b.sub(u, v), *J))
        h = b.sub(a, b.scale(t, H))
        b.store(k + 3, b.add(h, g))
        b.store(k + 6, b.sub(h, g))

    out3(z, m, w, 0)
    out3(b.add(zi, zr), b1, c1, 1)
    out3(b.sub(zr, zi), b2, c2, 2)


def _untwiddled(fn):
    def run(b):
        assert b.sigma > 0
        fn(b)
    return run


# Radix, recipe, and the figures of each radix's network: multiplications,
# additions and subtractions, exchanges (twiddle products included), or None.
RADICES = [
    (3, r3, None), (4, r4, None), (5, r5, None), (6, r6, None), (7, r7, None), (8, r8, None),
    (9, r9, None), (10, _untwiddled(rz.r10), None), (11, _untwiddled(rz.r11), None),
    (12, _untwiddled(rz.r12), None), (13, _untwiddled(rz.r13), None),
    (14, _untwiddled(rz.r14), None), (15, _untwiddled(rz.r15), None),
    (16, _untwiddled(rz.r16), None), (20, _untwiddled(rz.r20), None),
    (25, _untwiddled(rz.r25), None), (32, _untwiddled(rz.r32), None),
    (64, _untwiddled(rz.r64), None),
]


def _second_copy():
    """Factors each member reads from the second copy of a two-copy table, by
    radix and group; absent: every factor from the first copy."""
    out = {}

    def put(r, groups, bits):
        for g in groups.split():
            out[(r, g)] = set(bits)

    all_ = {r: set(range(1, r)) for r in (6, 9, 13, 15, 25, 32, 64)}
    put(6, "ipi ips opi ops ips2 ops2", {3})
    put(6, "ipi2 opi2", all_[6] - {3})
    put(9, "ipi ips ops ipi2 ips2 ops2", range(3, 9))
    put(9, "opi opi2", {1, 2})
    c13 = {1, 5, 8, 12}
    put(13, "ipi ips opi ops ips2 opi2", all_[13] - c13)
    put(13, "ipi2 ops2", c13)
    c15 = {3, 6, 9, 12}
    put(15, "ipi ipi2 ops2", all_[15] - c15)
    put(15, "ips opi ops ips2 opi2", c15)
    put(25, "ipi opi ips2 opi2 ops2", range(1, 5))
    put(25, "ips ops ipi2", range(5, 25))
    m32 = set(range(4, 32, 4))
    put(32, "ipi opi ops2", m32)
    put(32, "ips ops ipi2 ips2 opi2", all_[32] - m32)
    m64 = set(range(4, 64, 4))
    put(64, "ips ips2", m64)
    put(64, "ipi opi ops ipi2 opi2 ops2", all_[64] - m64)
    return out


SECOND_COPY = _second_copy()
