"""Recipes of the untwiddled complex-double butterflies.

Each recipe transcribes the steps of one radix: index maps, roots, the form of
every multiplication (scalar pair, signed pair with an exchange, or mask with an
exchange) and the order of additions where it is fixed.  sigma = -1 builds the
forward member, +1 the backward member; the same steps serve both.
"""

from ir import K, COS, SIN, SQRT, RATIO, R13, half, one


def c(a, b):
    return K(COS, a, b)


def s(a, b):
    return K(SIN, a, b)


def rat(a, b):
    return K(RATIO, a, b)


def sq(a, b):
    return K(SQRT, a, b)


SQRT3_2 = sq(3, 2)
SQRT_HALF = K(SQRT, 2, 2)  # sqrt(2)/2


def loads(b):
    return [b.point(j) for j in range(b.radix)]


# ---- radices 2 to 10 and 12 ------------------------------------------------------------


def r2(b):
    x = loads(b)
    b.store(0, b.add(x[0], x[1]))
    b.store(1, b.sub(x[0], x[1]))


def three(b, x0, x1, x2, sg):
    """3-point transform with orientation sg: y0, y1, y2 (-1/2 added)."""
    a = b.add(x1, x2)
    d = b.sub(x1, x2)
    y0 = b.add(x0, a)
    t = b.add(x0, b.scale(a, rat(-1, 2)))
    u = b.times_i_pair(d, sg, SQRT3_2)
    return y0, b.add(t, u), b.sub(t, u)


def r3(b):
    x = loads(b)
    y = three(b, x[0], x[1], x[2], b.sigma)
    for k in range(3):
        b.store(k, y[k])


def four(b, v0, v1, v2, v3, sg):
    """4-point transform with orientation sg; the +-i by a pair (+-1)."""
    a = b.add(v0, v2)
    bb = b.sub(v0, v2)
    p = b.add(v1, v3)
    e = b.times_i_pair(b.sub(v1, v3), sg)
    return b.add(a, p), b.add(bb, e), b.sub(a, p), b.sub(bb, e)


def r4(b):
    x = loads(b)
    y = four(b, x[0], x[1], x[2], x[3], b.sigma)
    for k in range(4):
        b.store(k, y[k])


def r5(b):
    sg = b.sigma
    x = loads(b)
    a1, b1 = b.add(x[1], x[4]), b.sub(x[1], x[4])
    a2, b2 = b.add(x[2], x[3]), b.sub(x[2], x[3])
    b.store(0, b.add(b.add(x[0], a2), a1))
    c1, mc2 = c(1, 5), c(2, 5).negated()
    t1 = b.add(x[0], b.sub(b.scale(a1, c1), b.scale(a2, mc2)))
    t2 = b.add(b.sub(x[0], b.scale(a1, mc2)), b.scale(a2, c1))
    u1 = sigma_i_sum(b, [(b1, s(1, 5)), (b2, s(2, 5))], sg)
    u2 = sigma_i_sum(b, [(b1, s(2, 5)), (b2, s(1, 5).negated())], sg)
    b.store(1, b.add(t1, u1))
    b.store(4, b.sub(t1, u1))
    b.store(2, b.add(t2, u2))
    b.store(3, b.sub(t2, u2))


def sigma_i_sum(b, terms, sg):
    """sg*i*(sum of v*k) by signed pairs and one exchange at the end."""
    acc = None
    for v, k in terms:
        kk = k if sg > 0 else k.negated()
        p = b.mulpair(v, kk, kk.negated())
        acc = p if acc is None else b.add(acc, p)
    return b.swap(acc)


def r6(b):
    x = loads(b)
    p = three6(b, x[0], x[2], x[4])
    q = three6(b, x[3], x[5], x[1])
    b.store(0, b.add(p[0], q[0]))
    b.store(3, b.sub(p[0], q[0]))
    b.store(2, b.add(p[1], q[1]))
    b.store(5, b.sub(p[1], q[1]))
    b.store(4, b.add(p[2], q[2]))
    b.store(1, b.sub(p[2], q[2]))


def three6(b, x0, x1, x2):
    """The 3-point transforms of radix 6: opposite orientation, 1/2 subtracted."""
    a = b.add(x1, x2)
    d = b.sub(x1, x2)
    y0 = b.add(x0, a)
    t = b.sub(x0, b.scale(a, half()))
    u = b.times_i_pair(d, -b.sigma, SQRT3_2)
    return y0, b.add(t, u), b.sub(t, u)


def odd_direct(b, x0, xs, r, sg, y0_descending=True):
    """Direct odd-length transform on symmetric pairs (radices 7, 11, and the
    7-point halves of radix 14): xs = x_1 .. x_{r-1}; returns y_0 .. y_{r-1}.
    y_0 adds the pair sums from the last to the first (radix 7) or from the
    first to the last; t_m and u_m add their terms in ascending k."""
    h = (r - 1) // 2
    a = [None] + [b.add(xs[k - 1], xs[r - k - 1]) for k in range(1, h + 1)]
    d = [None] + [b.sub(xs[k - 1], xs[r - k - 1]) for k in range(1, h + 1)]
    y = [None] * r
    acc = x0
    for k in (range(h, 0, -1) if y0_descending else range(1, h + 1)):
        acc = b.add(acc, a[k])
    y[0] = acc
    for m in range(1, h + 1):
        t = x0
        for k in range(1, h + 1):
            km = (k * m) % r
            if km > h:
                km = r - km
            mag = c(km, r)
            if mag.exact() < 0:
                t = b.sub(t, b.scale(a[k], mag.negated()))
            else:
                t = b.add(t, b.scale(a[k], mag))
        terms = []
        for k in range(1, h + 1):
            km = (k * m) % r
            sin_k = s(km, r) if km <= h else s(r - km, r).negated()
            terms.append((d[k], sin_k))
        u = sigma_i_sum(b, terms, sg)
        y[m] = b.add(t, u)
        y[r - m] = b.sub(t, u)
    return y


def r7(b):
    x = loads(b)
    y = odd_direct(b, x[0], x[1:], 7, b.sigma)
    for k in range(7):
        b.store(k, y[k])


def r8(b):
    sg = b.sigma
    x = loads(b)
    v, l = b.add(x[0], x[4]), b.sub(x[0], x[4])
    w = b.add(x[2], x[6])
    u = b.times_i_pair(b.sub(x[2], x[6]), sg)
    p, q = b.add(x[1], x[5]), b.add(x[3], x[7])
    B = b.times_i_pair(b.sub(p, q), sg)
    g = b.rotate(b.sub(x[1], x[5]), SQRT_HALF, SQRT_HALF)
    h = b.rotate(b.sub(x[3], x[7]), SQRT_HALF.negated(), SQRT_HALF)
    vw, pq = b.add(v, w), b.add(p, q)
    b.store(0, b.add(vw, pq))
    b.store(4, b.sub(vw, pq))
    vmw = b.sub(v, w)
    b.store(2, b.add(vmw, B))
    b.store(6, b.sub(vmw, B))
    lu, gh = b.add(l, u), b.add(g, h)
    b.store(1, b.add(lu, gh))
    b.store(5, b.sub(lu, gh))
    lmu = b.sub(l, u)
    ig = b.times_i_pair(b.sub(g, h), sg)
    b.store(3, b.add(lmu, ig))
    b.store(7, b.sub(lmu, ig))


def r9(b):
    sg = b.sigma
    x = loads(b)
    Y = []
    for col in range(3):
        Y.append(three(b, x[col], x[col + 3], x[col + 6], sg))
    Y1 = [Y[0][1], b.rotate(Y[1][1], c(1, 9), s(1, 9)), b.rotate(Y[2][1], c(2, 9), s(2, 9))]
    Y2 = [Y[0][2], b.rotate(Y[1][2], c(2, 9), s(2, 9)), b.rotate(Y[2][2], c(4, 9), s(4, 9))]
    rows = [[Y[0][0], Y[1][0], Y[2][0]], Y1, Y2]
    for k in range(3):
        A, Bv, C = rows[k]
        P = b.add(Bv, C)
        b.store(k, b.add(A, P))
        H = b.sub(A, b.scale(P, half()))
        D = b.times_i_pair(b.sub(Bv, C), sg, SQRT3_2)
        b.store(k + 3, b.add(H, D))
        b.store(k + 6, b.sub(H, D))


def five_pfa10(b, a):
    """Even half of radix 10: the 5-point transform of a_0 .. a_4."""
    sg = b.sigma
    S1, S2 = b.add(a[1], a[4]), b.add(a[2], a[3])
    D1, D2 = b.sub(a[1], a[4]), b.sub(a[2], a[3])
    y0 = b.add(b.add(S1, S2), a[0])
    c1, mc2 = c(1, 5), c(2, 5).negated()
    t1 = b.sub(b.add(b.scale(S1, c1), a[0]), b.scale(S2, mc2))
    t2 = b.add(b.sub(a[0], b.scale(S1, mc2)), b.scale(S2, c1))
    u1 = sigma_i_sum(b, [(D1, s(1, 5)), (D2, s(2, 5))], sg)
    u2 = sigma_i_sum(b, [(D1, s(2, 5)), (D2, s(1, 5).negated())], sg)
    return y0, b.add(t1, u1), b.add(t2, u2), b.sub(t2, u2), b.sub(t1, u1)


def r10(b):
    sg = b.sigma
    x = loads(b)
    a = [b.add(x[j], x[j + 5]) for j in range(5)]
    e = [b.sub(x[j], x[j + 5]) for j in range(5)]
    ye = five_pfa10(b, a)
    for m in range(5):
        b.store((2 * m) % 10, ye[m])
    # odd half on z_j = (-1)^j e_j, the signs folded into the additions
    z = [e[0], -e[1], e[2], -e[3], e[4]]
    P1, P2 = b.add(z[1], z[4]), b.add(z[2], z[3])
    M1, M2 = b.sub(z[1], z[4]), b.sub(z[2], z[3])
    S = b.add(P1, P2)
    b.store(5, b.add(z[0], S))
    h = b.sub(z[0], b.scale(S, rat(1, 4)))
    J = b.scale(b.sub(P1, P2), sq(5, 4))
    U1 = sigma_i_sum(b, [(M1, s(1, 5)), (M2, s(2, 5))], sg)
    U2 = sigma_i_sum(b, [(M1, s(2, 5)), (M2, s(1, 5).negated())], sg)
    hp, hm = b.add(h, J), b.sub(h, J)
    b.store(7, b.add(hp, U1))
    b.store(3, b.sub(hp, U1))
    b.store(9, b.add(hm, U2))
    b.store(1, b.sub(hm, U2))


def r12(b):
    sg = b.sigma
    x = loads(b)
    P = []
    for g in range(3):
        v = [x[(4 * g + 3 * t) % 12] for t in range(4)]
        P.append(four(b, v[0], v[1], v[2], v[3], -sg))
    for k in range(4):
        Q = b.add(P[1][k], P[2][k])
        b.store(3 * k, b.add(P[0][k], Q))
        H = b.add(P[0][k], b.scale(Q, rat(-1, 2)))
        D = b.times_i_pair(b.sub(P[1][k], P[2][k]), sg, SQRT3_2)
        b.store((3 * k + 4) % 12, b.add(H, D))
        b.store((3 * k + 8) % 12, b.sub(H, D))


# ---- radices 11, 13, 14, 15 and 16 -------------------------------------------------------


def r11(b):
    x = loads(b)
    y = odd_direct(b, x[0], x[1:], 11, b.sigma, y0_descending=False)
    for k in range(11):
        b.store(k, y[k])


def r13(b):
    sg = b.sigma
    x = loads(b)
    cosets = {"P": (1, 3, 9), "N": (12, 10, 4), "Q": (8, 11, 7), "R": (5, 2, 6)}
    sig, mu, de = {}, {}, {}
    for name, (c0, c3, c9) in cosets.items():
        sm = b.add(x[c3], x[c9])
        sig[name] = b.add(x[c0], sm)
        mu[name] = b.sub(x[c0], b.scale(sm, half()))
        de[name] = b.scale(b.sub(x[c9], x[c3]), SQRT3_2)
    sp1, sm1 = b.add(sig["P"], sig["N"]), b.sub(sig["P"], sig["N"])
    sp2, sm2 = b.add(sig["Q"], sig["R"]), b.sub(sig["Q"], sig["R"])
    mp1, mm1 = b.add(mu["P"], mu["N"]), b.sub(mu["P"], mu["N"])
    mp2, mm2 = b.add(mu["Q"], mu["R"]), b.sub(mu["Q"], mu["R"])
    dp1, dm1 = b.add(de["P"], de["N"]), b.sub(de["N"], de["P"])
    dp2, dm2 = b.add(de["Q"], de["R"]), b.sub(de["R"], de["Q"])
    Sg = b.add(sp1, sp2)
    b.store(0, b.add(x[0], Sg))
    z = b.sub(x[0], b.scale(Sg, rat(1, 12)))
    w = b.scale(b.sub(sp1, sp2), sq(13, 12))
    y1, y1p = b.sub(mp1, mp2), b.sub(dp2, dp1)
    y2, y2p = b.add(mp1, mp2), b.add(dp1, dp2)
    y3, y3p = sm1, sm2
    y4, y4p = b.add(mm1, dm2), b.sub(dm1, mm2)
    y5, y5p = b.sub(mm1, dm2), b.add(dm1, mm2)

    def kv(i):
        return K(R13, i, 1)

    def mat(p, q, k00, k01):
        return b.add(b.scale(p, k00), b.scale(q, k01))

    # C1 = (0, 1), C1' = (2, 3), C2 = (4, 5), C2' = (6, 7), S1 = (8, 9), S3 = (10, 11), S5 = (12, 13)
    phi = mat(y1, y1p, kv(0), kv(1))
    psi = mat(y1, y1p, kv(3).negated(), kv(2))
    rho = mat(y2, y2p, kv(4), kv(5))
    tau = mat(y2, y2p, kv(7).negated(), kv(6))
    kap = mat(y3, y3p, kv(11).negated(), kv(10))
    lam = mat(y3, y3p, kv(10).negated(), kv(11).negated())
    alp = mat(y4, y4p, kv(13).negated(), kv(12))
    bet = mat(y4, y4p, kv(12).negated(), kv(13).negated())
    eta = mat(y5, y5p, kv(9).negated(), kv(8).negated())
    the = mat(y5, y5p, kv(8).negated(), kv(9))
    # cosine half
    z1 = b.add(z, rho)
    z2 = b.sub(z, b.scale(rho, half()))
    z3, z4 = b.add(z2, tau), b.sub(z2, tau)
    w1 = b.add(w, phi)
    w2 = b.sub(w, b.scale(phi, half()))
    w3, w4 = b.sub(w2, psi), b.add(w2, psi)
    U = {1: b.add(z1, w1), 5: b.sub(z1, w1), 2: b.sub(z3, w3), 3: b.add(z3, w3),
         4: b.add(z4, w4), 6: b.sub(z4, w4)}
    # sine half
    o1, o2 = b.add(bet, the), b.sub(bet, the)
    o3, o4 = b.add(alp, eta), b.sub(eta, alp)
    j1 = b.sub(b.scale(o2, SQRT3_2.negated()), b.scale(o3, half()))
    j2 = b.sub(b.scale(o2, sq(3, 4)), b.scale(o3, rat(3, 4)))
    xi = b.sub(lam, b.scale(o1, half()))
    nu = b.add(b.scale(j1, half()), kap)
    h4 = b.scale(o4, SQRT3_2)
    V = {1: b.add(lam, o1), 2: b.sub(j1, kap), 3: b.sub(xi, h4), 4: b.add(xi, h4),
         5: b.add(nu, j2), 6: b.sub(j2, nu)}
    # results: forward X[k] = U + iV for k = 1, 2, 3, 6 and U - iV for k = 4, 5
    for k in (1, 2, 3, 4, 5, 6):
        sk = 1 if k in (1, 2, 3, 6) else -1
        if sg > 0:
            sk = -sk
        iv = b.times_i(V[k], sk)
        b.store(k, b.add(U[k], iv))
        b.store(13 - k, b.sub(U[k], iv))


def r14(b):
    sg = b.sigma
    x = loads(b)
    sv = [b.add(x[2 * m], x[(2 * m + 7) % 14]) for m in range(7)]
    dv = [b.sub(x[2 * m], x[(2 * m + 7) % 14]) for m in range(7)]
    S = odd_direct(b, sv[0], sv[1:], 7, sg, y0_descending=False)
    D = odd_direct(b, dv[0], dv[1:], 7, sg, y0_descending=False)
    for q in range(7):
        b.store((8 * q) % 14, S[q])
        b.store((7 + 8 * q) % 14, D[q])


def five_pfa(b, y, sg):
    """5-point transform with 1/4 and sqrt(5)/4 (radices 15, 25 column 0)."""
    s1, s2 = b.add(y[1], y[4]), b.add(y[2], y[3])
    d1, d2 = b.sub(y[1], y[4]), b.sub(y[2], y[3])
    ss = b.add(s1, s2)
    Y0 = b.add(y[0], ss)
    a = b.sub(y[0], b.scale(ss, rat(1, 4)))
    J = b.scale(b.sub(s1, s2), sq(5, 4))
    A1, A2 = b.add(a, J), b.sub(a, J)
    B1 = sigma_i_sum(b, [(d1, s(1, 5)), (d2, s(2, 5))], sg)
    B2 = sigma_i_sum(b, [(d1, s(2, 5)), (d2, s(1, 5).negated())], sg)
    return Y0, b.add(A1, B1), b.add(A2, B2), b.sub(A2, B2), b.sub(A1, B1)


def r15(b):
    sg = b.sigma
    x = loads(b)
    T = []
    for m in range(5):
        xa, xb, xc = x[3 * m], x[(3 * m + 5) % 15], x[(3 * m + 10) % 15]
        sm = b.add(xb, xc)
        sig = b.add(xa, sm)
        mu = b.sub(xa, b.scale(sm, half()))
        de = b.times_i_pair(b.sub(xb, xc), sg, SQRT3_2)
        T.append((sig, b.add(mu, de), b.sub(mu, de)))
    for q in range(3):
        Y = five_pfa(b, [T[m][q] for m in range(5)], sg)
        for p in range(5):
            b.store((10 * q + 6 * p) % 15, Y[p])


def dft16(b, u, sg):
    """16-point transform of u_0 .. u_15 (decimation in frequency 4 x 4);
    returns U_0 .. U_15 in natural order."""
    g = [b.add(u[m], u[m + 8]) for m in range(8)]
    h = [b.sub(u[m], u[m + 8]) for m in range(8)]
    Z0 = [b.add(g[n], g[n + 4]) for n in range(4)]
    Z2 = [b.sub(g[n], g[n + 4]) for n in range(4)]
    hp = [h[n + 4] for n in range(4)]
    U = [None] * 16
    # k1 = 0
    a, bb = b.add(Z0[0], Z0[2]), b.sub(Z0[0], Z0[2])
    p = b.add(Z0[1], Z0[3])
    e = b.times_i(b.sub(Z0[1], Z0[3]), sg)
    U[0], U[8], U[4], U[12] = b.add(a, p), b.sub(a, p), b.add(bb, e), b.sub(bb, e)
    # k1 = 2: Z1[2] w^2 = m1 + sg i m1, Z2[2] w^4 = sg i Z2[2], Z3[2] w^6 = -m3 + sg i m3
    m1 = b.scale(Z2[1], SQRT_HALF)
    m3 = b.scale(Z2[3], SQRT_HALF)
    dm, sm = b.sub(m1, m3), b.add(m1, m3)
    re_p, re_m = b.add(Z2[0], dm), b.sub(Z2[0], dm)
    im_p, im_m = b.add(Z2[2], sm), b.sub(Z2[2], sm)
    i_p, i_m = b.times_i(im_p, sg), b.times_i(im_m, sg)
    U[2], U[14] = b.add(re_p, i_p), b.sub(re_p, i_p)
    U[10], U[6] = b.add(re_m, i_m), b.sub(re_m, i_m)
    # k1 = 1, 3: the pairs (h_n, h'_n) rotated as real pairs
    cc, ss_ = c(1, 16), s(1, 16)
    P1 = b.sub(b.scale(h[1], cc), b.scale(hp[1], ss_))
    Q1 = b.add(b.scale(h[1], ss_), b.scale(hp[1], cc))
    P3 = b.sub(b.scale(h[3], ss_), b.scale(hp[3], cc))
    Q3 = b.add(b.scale(h[3], cc), b.scale(hp[3], ss_))
    R = b.scale(b.sub(h[2], hp[2]), SQRT_HALF)
    S = b.scale(b.add(h[2], hp[2]), SQRT_HALF)
    A, B = b.add(h[0], R), b.add(P1, P3)
    C, D = b.add(hp[0], S), b.add(Q1, Q3)
    E, F = b.sub(h[0], R), b.sub(Q1, Q3)
    G, H = b.sub(hp[0], S), b.sub(P1, P3)
    ApB, AmB = b.add(A, B), b.sub(A, B)
    CpD, CmD = b.add(C, D), b.sub(C, D)
    EmF, EpF = b.sub(E, F), b.add(E, F)
    GpH, GmH = b.add(G, H), b.sub(G, H)
    i1, i2 = b.times_i(CpD, sg), b.times_i(CmD, sg)
    i3, i4 = b.times_i(GpH, sg), b.times_i(GmH, sg)
    U[1], U[15] = b.add(ApB, i1), b.sub(ApB, i1)
    U[9], U[7] = b.add(AmB, i2), b.sub(AmB, i2)
    U[5], U[11] = b.add(EmF, i3), b.sub(EmF, i3)
    U[13], U[3] = b.add(EpF, i4), b.sub(EpF, i4)
    return U


def r16(b):
    x = loads(b)
    U = dft16(b, x, b.sigma)
    for k in range(16):
        b.store(k, U[k])


# ---- radices 20, 25 and 32 ---------------------------------------------------------------


def r20(b):
    sg = b.sigma
    x = loads(b)
    Z = []
    for m in range(5):
        v = [x[(5 * j + 4 * m) % 20] for j in range(4)]
        a, bb = b.add(v[0], v[2]), b.sub(v[0], v[2])
        e, f = b.add(v[1], v[3]), b.sub(v[1], v[3])
        fi = b.times_i(f, sg)
        Z.append((b.add(a, e), b.add(bb, fi), b.sub(a, e), b.sub(bb, fi)))
    c1, mc2 = c(1, 5), c(2, 5).negated()
    for k1 in range(4):
        y = [Z[m][k1] for m in range(5)]
        s1, s2 = b.add(y[1], y[4]), b.add(y[2], y[3])
        d1, d2 = b.sub(y[1], y[4]), b.sub(y[2], y[3])
        Y0 = b.add(b.add(y[0], s1), s2)
        A1 = b.sub(b.add(y[0], b.scale(s1, c1)), b.scale(s2, mc2))
        A2 = b.add(b.sub(y[0], b.scale(s1, mc2)), b.scale(s2, c1))
        B1 = sigma_i_sum(b, [(d1, s(1, 5)), (d2, s(2, 5))], sg)
        B2 = sigma_i_sum(b, [(d1, s(2, 5)), (d2, s(1, 5).negated())], sg)
        Y = (Y0, b.add(A1, B1), b.add(A2, B2), b.sub(A2, B2), b.sub(A1, B1))
        for k2 in range(5):
            b.store((5 * k1 + 16 * k2) % 20, Y[k2])


def five_parts(b, u):
    """Sum, cosine parts and sine parts (real factors) of a 5-point transform."""
    s1, s2 = b.add(u[1], u[4]), b.add(u[2], u[3])
    d1, d2 = b.sub(u[1], u[4]), b.sub(u[2], u[3])
    ss = b.add(s1, s2)
    T = b.add(u[0], ss)
    q = b.sub(u[0], b.scale(ss, rat(1, 4)))
    J = b.scale(b.sub(s1, s2), sq(5, 4))
    A1, A2 = b.add(q, J), b.sub(q, J)
    B1 = b.add(b.scale(d1, s(1, 5)), b.scale(d2, s(2, 5)))
    B2 = b.sub(b.scale(d1, s(2, 5)), b.scale(d2, s(1, 5)))
    return T, (A1, A2), (B1, B2)


def r25(b):
    sg = b.sigma
    x = loads(b)
    T, A, B = [], [], []
    for m in range(5):
        t, a, bb = five_parts(b, [x[m + 5 * j] for j in range(5)])
        T.append(t)
        A.append(a)
        B.append(bb)
    P = {1: [A[0][0]], 2: [A[0][1]]}
    Q = {1: [B[0][0]], 2: [B[0][1]]}
    for k in (1, 2):
        for m in range(1, 5):
            q = m * k
            ak, bk = A[m][k - 1], B[m][k - 1]
            P[k].append(b.sub(b.scale(ak, c(q, 25)), b.scale(bk, s(q, 25))))
            Q[k].append(b.add(b.scale(ak, s(q, 25)), b.scale(bk, c(q, 25))))
    # column 0
    Y = five_pfa(b, T, sg)
    for k2 in range(5):
        b.store(5 * k2, Y[k2])
    # columns 1 and 2
    for k in (1, 2):
        TP, AP, BP = five_parts(b, P[k])
        TQ, AQ, BQ = five_parts(b, Q[k])
        U = [TP, None, None, None, None]
        Vv = [TQ, None, None, None, None]
        for k2 in (1, 2):
            U[k2] = b.sub(AP[k2 - 1], BQ[k2 - 1])
            Vv[k2] = b.add(BP[k2 - 1], AQ[k2 - 1])
            U[5 - k2] = b.add(AP[k2 - 1], BQ[k2 - 1])
            Vv[5 - k2] = b.sub(AQ[k2 - 1], BP[k2 - 1])
        for k2 in range(5):
            iv = b.times_i(Vv[k2], sg)
            b.store(k + 5 * k2, b.add(U[k2], iv))
            b.store(25 - k - 5 * k2, b.sub(U[k2], iv))


def r32(b):
    sg = b.sigma
    x = loads(b)
    # classes 0 and 4
    a = [b.add(x[4 * h], x[4 * h + 16]) for h in range(4)]
    d = [b.sub(x[4 * h], x[4 * h + 16]) for h in range(4)]
    T0 = [b.add(a[0], a[2]), None, b.sub(a[0], a[2]), None]
    ib2 = b.times_i_pair(d[2], sg)
    T0[1], T0[3] = b.add(d[0], ib2), b.sub(d[0], ib2)
    T4 = [b.add(a[1], a[3]), None, b.times_i_pair(b.sub(a[1], a[3]), sg), None]
    Rr = b.scale(b.sub(d[1], d[3]), SQRT_HALF)
    Ss = b.scale(b.add(d[1], d[3]), SQRT_HALF)
    iS = b.times_i(Ss, sg)
    T4[1], T4[3] = b.add(Rr, iS), b.sub(iS, Rr)
    # classes rho and 8 - rho
    Wp, Wm = {}, {}
    for rho in (1, 2, 3):
        sv, dv = [], []
        for j in range(4):
            n = 8 * j + rho
            nb = (32 - n) % 32
            sv.append(b.add(x[n], x[nb]))
            dv.append(b.sub(x[n], x[nb]))
        s02, s13 = b.add(sv[0], sv[2]), b.add(sv[1], sv[3])
        s0m2, s1m3 = b.sub(sv[0], sv[2]), b.sub(sv[1], sv[3])
        d02, d13 = b.add(dv[0], dv[2]), b.add(dv[1], dv[3])
        d0m2, d1m3 = b.sub(dv[0], dv[2]), b.sub(dv[1], dv[3])
        G = [b.add(s02, s13), None, b.sub(s02, s13), None]
        H = [b.add(d02, d13), None, b.sub(d02, d13), None]
        i_d = b.times_i(d1m3, sg)
        G[1], G[3] = b.add(s0m2, i_d), b.sub(s0m2, i_d)
        i_s = b.times_i(s1m3, sg)
        H[1], H[3] = b.add(d0m2, i_s), b.sub(d0m2, i_s)
        wp, wm = [G[0]], [H[0]]
        for kp in (1, 2, 3):
            t = rho * kp
            if t == 4:
                wp.append(b.scale(b.add(G[kp], b.times_i(H[kp], sg)), SQRT_HALF))
                wm.append(b.scale(b.add(H[kp], b.times_i(G[kp], sg)), SQRT_HALF))
                continue
            ct, st = c(t, 32), s(t, 32)
            wp.append(b.add(b.scale(G[kp], ct), b.times_i_pair(H[kp], sg, st)))
            wm.append(b.add(b.scale(H[kp], ct), b.times_i_pair(G[kp], sg, st)))
        Wp[rho], Wm[rho] = wp, wm
    # the 8-point transforms over rho, one per k'
    for kp in range(4):
        e0, e1 = b.add(T0[kp], T4[kp]), b.sub(T0[kp], T4[kp])
        iw = b.times_i(Wm[2][kp], sg)
        E = [b.add(e0, Wp[2][kp]), b.add(e1, iw), b.sub(e0, Wp[2][kp]), b.sub(e1, iw)]
        p, q = b.add(Wp[1][kp], Wp[3][kp]), b.sub(Wp[1][kp], Wp[3][kp])
        r, s_ = b.add(Wm[1][kp], Wm[3][kp]), b.sub(Wm[1][kp], Wm[3][kp])
        hq = b.scale(q, SQRT_HALF)
        ir = b.times_i_pair(r, sg, SQRT_HALF)
        O = [p, b.add(hq, ir), b.times_i(s_, sg), b.sub(ir, hq)]
        for m in range(4):
            k = kp + 4 * m
            b.store(k, b.add(E[m], O[m]))
            b.store(k + 16, b.sub(E[m], O[m]))


# ---- radix 64 ------------------------------------------------------------------------------


def _signed(v, sg):
    return v if sg > 0 else -v


def _rot_pair(b, p, q, m, L):
    """R(-sigma 2 pi m / L)(p, q) for the eighth turns of a radix-2 level."""
    sg = b.sigma
    f = (8 * m) // L
    assert f * L == 8 * m
    if f == 0:
        return p, q
    if f == 1:    # 45 degrees: (sqrt(1/2)(p + sg q), sqrt(1/2)(q - sg p))
        return (b.scale(b.add(p, _signed(q, sg)), SQRT_HALF),
                b.scale(b.sub(q, _signed(p, sg)), SQRT_HALF))
    if f == 2:    # 90 degrees: (sg q, -sg p), no operation
        return _signed(q, sg), -_signed(p, sg)
    if f == 3:    # 135 degrees: (sqrt(1/2)(sg q - p), -sqrt(1/2)(sg p + q))
        return (b.scale(b.sub(_signed(q, sg), p), SQRT_HALF),
                -b.scale(b.add(_signed(p, sg), q), SQRT_HALF))
    raise AssertionError(f)


def _pair_dif(b, z):
    """Radix-2 decimation in frequency on pairs (s, d); natural-order result."""
    L = len(z)
    if L == 1:
        return z
    hl = L // 2
    A, Bp = [], []
    for m in range(hl):
        (s0, d0), (s1, d1) = z[m], z[m + hl]
        A.append((b.add(s0, s1), b.add(d0, d1)))
        Bp.append(_rot_pair(b, b.sub(s0, s1), b.sub(d0, d1), m, L))
    EA, EB = _pair_dif(b, A), _pair_dif(b, Bp)
    out = [None] * L
    for k in range(hl):
        out[2 * k], out[2 * k + 1] = EA[k], EB[k]
    return out


def _class_block(b, x, r):
    """Passes 2 to 4: the conjugate-pair block of class r; returns (Z, Z')."""
    sg = b.sigma
    z = []
    for m in range(8):
        a, bb = x[8 * m + r], x[(64 - 8 * m - r) % 64]
        z.append((b.add(a, bb), b.times_i(b.sub(a, bb), 1)))
    uv = _pair_dif(b, z)
    Z, Zp = [uv[0][0]], [uv[0][1]]
    for k in range(1, 8):
        u, v = uv[k]
        if r * k == 8:   # 45 degrees
            Z.append(b.scale(b.add(u, _signed(v, sg)), SQRT_HALF))
            Zp.append(b.scale(b.sub(v, _signed(u, sg)), SQRT_HALF))
            continue
        ct, st = c(r * k, 64), s(r * k, 64)
        st_s = st if sg > 0 else st.negated()
        Z.append(b.add(b.scale(u, ct), b.scale(v, st_s)))
        Zp.append(b.sub(b.scale(v, ct), b.scale(u, st_s)))
    return Z, Zp


def r64(b):
    sg = b.sigma
    x = loads(b)
    U = dft16(b, [x[4 * m] for m in range(16)], sg)
    Z1, Z1p = _class_block(b, x, 1)
    Z2, Z2p = _class_block(b, x, 2)
    Z3, Z3p = _class_block(b, x, 3)
    C2 = Z2 + [_signed(v, sg) for v in Z2p]
    E = [None] * 32
    for t in range(16):
        E[t], E[t + 16] = b.add(U[t], C2[t]), b.sub(U[t], C2[t])
    O = [None] * 32
    for k in range(8):
        P, Q = Z1[k], Z3[k]
        P16, Q16 = _signed(Z1p[k], sg), -_signed(Z3p[k], sg)
        O[k] = b.add(P, Q)
        O[k + 16] = b.add(P16, Q16)
        pq, pq16 = b.sub(P, Q), b.sub(P16, Q16)
        O[k + 8] = b.scale(b.add(pq, pq16), SQRT_HALF)
        O[k + 24] = b.scale(b.add(-pq, pq16), SQRT_HALF)
    for k in range(32):
        b.store(k, b.add(E[k], O[k]))
        b.store(k + 32, b.sub(E[k], O[k]))


# Radix, recipe, and the operation counts of each radix's table
# (additions and subtractions, multiplications, exchanges or None when the
# table gives no figure).
RADICES = [
    (2, r2, (2, 0, 0)), (3, r3, (6, 2, 1)), (4, r4, (8, 1, 1)), (5, r5, (16, 8, 2)),
    (6, r6, (18, 4, 2)), (7, r7, (30, 18, 3)), (8, r8, (26, 7, 5)), (9, r9, (40, 20, 10)),
    (10, r10, (42, 14, 4)), (11, r11, (70, 50, 5)), (12, r12, (48, 11, 7)),
    (13, r13, (90, 39, 6)), (14, r14, (74, 36, 6)), (15, r15, (78, 28, 11)),
    (16, r16, (72, 12, 7)), (20, r20, (104, 32, None)), (25, r25, (176, 92, None)),
    (32, r32, (188, 46, None)), (64, r64, (462, 122, 31)),
]
