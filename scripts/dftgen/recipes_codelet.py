"""Recipes of the small complete codelets (lengths 1 to 16 and 32), one per
length, built on ir.Builder.  sigma = -1 builds the forward member, +1 the
backward one; both run the same steps and differ only in the sign with which
each imaginary-unit term is combined, so backward(x) is bit for bit
conj(forward(conj x)).

Forms: direct odd lengths on symmetric pairs (3, 5, 7, 11, 13); sums and
differences (2, 4); prime-factor maps without twiddles (6, 10, 12, 14, 15);
twiddled two-stage transforms (8 as its own short form, 9, 16, 32).  A block
inside a composite length is the codelet of that length.
"""

from ir import K, COS, SIN, SQRT

LENGTHS = list(range(1, 17)) + [32]
SQRT_HALF = K(SQRT, 2, 2)


def c(a, n):
    return K(COS, a, n)


def s(a, n):
    return K(SIN, a, n)


def odd(b, x, sg):
    """Direct odd length n = len(x): t_j, d_j on the pairs (j, n - j);
    X_0 = (sum t_j) + x_0; a_k = (sum_j cos * t_j) + x_0 with the stored
    cosines of 2 pi q / n; b_k = sum_j +-S_q swap(d_j); X_k = a_k - sg b_k,
    X_{n-k} = a_k + sg b_k."""
    n = len(x)
    h = (n - 1) // 2
    t = [None] + [b.add(x[j], x[n - j]) for j in range(1, h + 1)]
    d = [None] + [b.sub(x[j], x[n - j]) for j in range(1, h + 1)]
    u = [None] + [b.swap(d[j]) for j in range(1, h + 1)]
    acc = t[1]
    for j in range(2, h + 1):
        acc = b.add(acc, t[j])
    y = [None] * n
    y[0] = b.add(acc, x[0])
    for k in range(1, h + 1):
        a = bk = None
        for j in range(1, h + 1):
            q = (j * k) % n
            neg = q > h
            q = n - q if neg else q
            p = b.scale(t[j], c(q, n))
            a = p if a is None else b.add(a, p)
            sq = s(q, n)
            m = b.mulpair(u[j], sq, sq.negated())
            bk = (-m if neg else m) if bk is None else (b.sub(bk, m) if neg else b.add(bk, m))
        a = b.add(a, x[0])
        if sg < 0:
            y[k], y[n - k] = b.add(a, bk), b.sub(a, bk)
        else:
            y[k], y[n - k] = b.sub(a, bk), b.add(a, bk)
    return y


def two(b, x, sg):
    return [b.add(x[0], x[1]), b.sub(x[0], x[1])]


def four(b, x, sg):
    """p, q, u and e = -i (x1 - x3) by the sign mask and an exchange."""
    p, q = b.add(x[0], x[2]), b.sub(x[0], x[2])
    u = b.add(x[1], x[3])
    e = b.times_i(b.sub(x[1], x[3]), -1)
    if sg < 0:
        return [b.add(p, u), b.add(q, e), b.sub(p, u), b.sub(q, e)]
    return [b.add(p, u), b.sub(q, e), b.sub(p, u), b.add(q, e)]


def eight(b, x, sg):
    """p_j = x_j + x_{j+4}, m_j = x_j - x_{j+4}; even outputs the 4-point
    transform of p; A, B by the real pair of sqrt(1/2); the odd outputs
    (m0 +- A) -+ i (m2 +- B), each i-term by mask and exchange."""
    p = [b.add(x[j], x[j + 4]) for j in range(4)]
    m = [b.sub(x[j], x[j + 4]) for j in range(4)]
    e = four(b, p, sg)
    h1, h3 = b.scale(m[1], SQRT_HALF), b.scale(m[3], SQRT_HALF)
    A, B = b.sub(h1, h3), b.add(h1, h3)
    r0, r1 = b.add(m[0], A), b.sub(m[0], A)
    i0 = b.times_i(b.add(m[2], B), sg)   # sg i (m2 + B)
    i1 = b.times_i(b.sub(m[2], B), -sg)  # -sg i (m2 - B)
    y = [None] * 8
    for k in range(4):
        y[2 * k] = e[k]
    y[1], y[7] = b.add(r0, i0), b.sub(r0, i0)
    y[3], y[5] = b.add(r1, i1), b.sub(r1, i1)
    return y


def block(n):
    if n == 2:
        return two
    if n == 4:
        return four
    if n == 8:
        return eight
    if n in (3, 5, 7, 11, 13):
        return odd
    return FORMS[n]


def inverse(a, m):
    return next(v for v in range(m) if (a * v) % m == 1)


def prime_factor(r, m):
    """n = r m, r and m coprime: first-stage r-point transforms j1 on
    x((r j1 + m j2) mod n), second-stage m-point transforms k2, output k1 of
    transform k2 at (k1 r a + k2 m b) mod n, a = r^-1 mod m, b = m^-1 mod r."""
    n = r * m

    def form(b, x, sg):
        first = [block(r)(b, [x[(r * j1 + m * j2) % n] for j2 in range(r)], sg) for j1 in range(m)]
        a, bb = inverse(r, m), inverse(m, r)
        y = [None] * n
        for k2 in range(r):
            z = block(m)(b, [first[j1][k2] for j1 in range(m)], sg)
            for k1 in range(m):
                y[(k1 * r * a + k2 * m * bb) % n] = z[k1]
        return y
    return form


def twiddle(b, v, e, n, sg, eighths):
    """v w^e, w = e^{sg 2 pi i / n}: free for e a multiple of n/4; with
    `eighths`, an odd multiple of n/8 is sqrt(1/2) (+-v +- i v), one product."""
    e %= n
    if e == 0:
        return v
    if 4 * e % n == 0:
        q = 4 * e // n
        if q == 2:
            return -v
        return b.times_i(v, sg if q == 1 else -sg)
    if eighths and 8 * e % n == 0:
        q = 8 * e // n  # w = sqrt(1/2) (cr + i ci), cr, ci = +-1
        cr = 1 if q in (1, 7) else -1
        ci = sg if q in (1, 3) else -sg
        u = b.add(v, b.times_i(v, ci * cr))
        return b.scale(u, SQRT_HALF if cr > 0 else SQRT_HALF.negated())
    return b.rotate(v, c(e, n), s(e, n))


def twiddled(r, m, eighths=False):
    """First-stage r-point transforms j2 on x(j2 + m t); output k1 times
    w_n^{j2 k1}; second-stage m-point transforms k1 over j2 give X_{k1 + r k2}."""
    n = r * m

    def form(b, x, sg):
        first = [block(r)(b, [x[j2 + m * t] for t in range(r)], sg) for j2 in range(m)]
        y = [None] * n
        for k1 in range(r):
            z = block(m)(b, [twiddle(b, first[j2][k1], j2 * k1, n, sg, eighths) for j2 in range(m)], sg)
            for k2 in range(m):
                y[k1 + r * k2] = z[k2]
        return y
    return form


FORMS = {6: prime_factor(3, 2), 10: prime_factor(5, 2), 12: prime_factor(3, 4), 14: prime_factor(7, 2),
         15: prime_factor(5, 3), 9: twiddled(3, 3), 16: twiddled(4, 4, True), 32: twiddled(4, 8)}


def build(b):
    """The recipe of length b.radix in direction b.sigma."""
    n = b.radix
    x = [b.load(j) for j in range(n)]
    y = x if n == 1 else block(n)(b, x, b.sigma)
    for k in range(n):
        b.store(k, y[k])
