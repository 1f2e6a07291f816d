"""Generation-time check: the operation list simulated in IEEE double
arithmetic against a high-precision transform, on impulses and random groups."""

import math
import random
from decimal import Decimal

from ir import simulate, cos_turn, sin_turn


def _roots(r, sigma):
    return [(cos_turn(t, r), sigma * sin_turn(t, r)) for t in range(r)]


def exact_dft(x, roots):
    r = len(x)
    out = []
    for k in range(r):
        re = im = Decimal(0)
        for j in range(r):
            c, s = roots[(j * k) % r]
            a, b = Decimal(x[j][0]), Decimal(x[j][1])
            re += a * c - b * s
            im += a * s + b * c
        out.append((re, im))
    return out


def check(b):
    """Returns the largest error seen, in units of eps * log2(r) * |x|; raises
    on a structural fault."""
    r, sigma = b.radix, b.sigma
    roots = _roots(r, sigma)
    rootsf = [(float(c), float(s)) for c, s in roots]
    eps = 2.0 ** -53
    worst = 0.0
    # impulse at x_0: exactly 1 everywhere
    x = [(0.0, 0.0)] * r
    x[0] = (1.0, 0.0)
    y = simulate(b, x)
    for k in range(r):
        if y[k] != (1.0, 0.0):
            raise AssertionError("radix %d: impulse at 0 gives %r at %d" % (r, y[k], k))
    # impulses at x_j: within a few ulp of w^{jk}
    for j in range(1, r):
        x = [(0.0, 0.0)] * r
        x[j] = (1.0, 0.0)
        y = simulate(b, x)
        for k in range(r):
            e = rootsf[(j * k) % r]
            err = math.hypot(y[k][0] - e[0], y[k][1] - e[1])
            worst = max(worst, err / (eps * max(1.0, math.log2(r))))
    # random groups against the exact transform
    rng = random.Random(1000 + r * 2 + (sigma > 0))
    for trial in range(3):
        x = [(rng.randint(-2 ** 20, 2 ** 20) / 2 ** 20, rng.randint(-2 ** 20, 2 ** 20) / 2 ** 20)
             for _ in range(r)]
        norm = math.sqrt(sum(a * a + c * c for a, c in x))
        ref = exact_dft(x, roots)
        y = simulate(b, x)
        for k in range(r):
            err = math.hypot(y[k][0] - float(ref[k][0]), y[k][1] - float(ref[k][1]))
            worst = max(worst, err / (eps * max(1.0, math.log2(r)) * norm))
    if worst > 16:
        raise AssertionError("radix %d sigma %d: error %.1f eps log r" % (r, sigma, worst))
    return worst


def check_twiddled(b):
    """Twiddled body: random points and unit factors against the exact
    transform of the products w_j x_j; factor 1 everywhere must give the plain
    transform with the impulse at point 0 exact."""
    r = b.radix
    roots = _roots(r, b.sigma)
    eps = 2.0 ** -53
    one = [None] + [((1.0, 1.0), (0.0, 0.0))] * (r - 1)
    x = [(0.0, 0.0)] * r
    x[0] = (0.75, -1.5)
    y = simulate(b, x, one)
    for k in range(r):
        if y[k] != (0.75, -1.5):
            raise AssertionError("twiddled radix %d: impulse at 0 gives %r at %d" % (r, y[k], k))
    rng = random.Random(5000 + r)
    worst = 0.0
    for trial in range(3):
        x = [(rng.randint(-2 ** 20, 2 ** 20) / 2 ** 20, rng.randint(-2 ** 20, 2 ** 20) / 2 ** 20)
             for _ in range(r)]
        w = [None]
        tx = [(Decimal(x[0][0]), Decimal(x[0][1]))]
        for j in range(1, r):
            th = rng.random() * 2 * math.pi
            cth, sth = math.cos(th), math.sin(th)
            w.append(((cth, cth), (-sth, sth)))
            a, bb = Decimal(x[j][0]), Decimal(x[j][1])
            tx.append((a * Decimal(cth) - bb * Decimal(sth), bb * Decimal(cth) + a * Decimal(sth)))
        ref = []
        for k in range(r):
            re = im = Decimal(0)
            for j in range(r):
                cc, ss = roots[(j * k) % r]
                re += tx[j][0] * cc - tx[j][1] * ss
                im += tx[j][0] * ss + tx[j][1] * cc
            ref.append((float(re), float(im)))
        norm = math.sqrt(sum(a * a + c * c for a, c in x))
        y = simulate(b, x, w)
        for k in range(r):
            err = math.hypot(y[k][0] - ref[k][0], y[k][1] - ref[k][1])
            worst = max(worst, err / (eps * max(1.0, math.log2(r)) * norm))
    if worst > 16:
        raise AssertionError("twiddled radix %d: error %.1f eps log r" % (r, worst))
    return worst
