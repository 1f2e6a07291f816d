"""Recipes of the forward small complete transforms (one body per length,
serving both layouts: the vectors adjacent with their elements a stride apart,
and each vector contiguous). Each recipe follows its length's decomposition:
D1 the direct symmetric form, D2 the five-point form with 1/4 and sqrt(5)/4,
D3 the prime-factor map, D4 decimation in time with complex twiddles, D5
decimation in frequency by two. Every body is a forward one (sigma = -1):
y_k = sum_j x_j e^{-2 pi i jk/n}."""

from recipes_z import c, s, rat, sq, SQRT3_2, SQRT_HALF


def loads(b):
    return [b.point(j) for j in range(b.radix)]


def crt(k1, n1, k2, n2):
    return next(k for k in range(n1 * n2) if k % n1 == k1 and k % n2 == k2)


def d1(b, V):
    """D1 on V_0 .. V_{p-1}: s_j, d_j; y_0 = V_0 + sum s_j (left to right);
    A_k = V_0 + sum cos(2 pi jk/p) s_j, B_k = sum sin(2 pi jk/p) d_j with the
    magnitudes of the (p-1)/2 cosines and sines as constants; y_k = A_k - i B_k,
    y_{p-k} = A_k + i B_k (i B_k by a signed pair and an exchange)."""
    p = len(V)
    h = (p - 1) // 2
    S = [None] + [b.add(V[j], V[p - j]) for j in range(1, h + 1)]
    D = [None] + [b.sub(V[j], V[p - j]) for j in range(1, h + 1)]
    y = [None] * p
    y0 = V[0]
    for j in range(1, h + 1):
        y0 = b.add(y0, S[j])
    y[0] = y0
    for k in range(1, h + 1):
        A, B = V[0], None
        for j in range(1, h + 1):
            e = (j * k) % p
            m = e if e <= h else p - e
            ck = c(m, p)
            neg_c = ck.value() < 0
            term = b.scale(S[j], ck.negated() if neg_c else ck)
            A = b.sub(A, term) if neg_c else b.add(A, term)
            sk = s(m, p)
            term = b.mulpair(D[j], sk, sk.negated())  # i-ready: swap gives i s d
            neg_s = e > h
            if B is None:
                B = -term if neg_s else term
            else:
                B = b.sub(B, term) if neg_s else b.add(B, term)
        iB = b.swap(B)
        y[k], y[p - k] = b.sub(A, iB), b.add(A, iB)
    return y


def d2(b, z):
    """D2: the five-point transform with 1/4 and sqrt(5)/4."""
    S1, S2 = b.add(z[1], z[4]), b.add(z[2], z[3])
    D1, D2 = b.sub(z[1], z[4]), b.sub(z[2], z[3])
    T = b.add(S1, S2)
    Y0 = b.add(z[0], T)
    M = b.sub(z[0], b.scale(T, rat(1, 4)))
    R = b.scale(b.sub(S1, S2), sq(5, 4))
    s72, s36 = s(1, 5), s(2, 5)
    U1 = b.swap(b.add(b.mulpair(D1, s72, s72.negated()), b.mulpair(D2, s36, s36.negated())))
    U2 = b.swap(b.sub(b.mulpair(D1, s36, s36.negated()), b.mulpair(D2, s72, s72.negated())))
    MpR, MmR = b.add(M, R), b.sub(M, R)
    return [Y0, b.sub(MpR, U1), b.sub(MmR, U2), b.add(MmR, U2), b.add(MpR, U1)]


def two(b, V):
    return [b.add(V[0], V[1]), b.sub(V[0], V[1])]


def four(b, V):
    """y_0, y_2 = (x_0 + x_2) +- (x_1 + x_3); y_1, y_3 = (x_0 - x_2) -+ i (x_1 - x_3)."""
    a, bb = b.add(V[0], V[2]), b.sub(V[0], V[2])
    p = b.add(V[1], V[3])
    iq = b.times_i_pair(b.sub(V[1], V[3]), 1)
    return [b.add(a, p), b.sub(bb, iq), b.sub(a, p), b.add(bb, iq)]


def pfa(b, x, a, bsz, first, second):
    """D3: first-stage a-point transforms of x_{(b u + a v) mod n} for each v,
    second-stage b-point transforms across v; y_k at k = k_a mod a, k_b mod b."""
    n = a * bsz
    Z = [first(b, [x[(bsz * u + a * v) % n] for u in range(a)]) for v in range(bsz)]
    y = [None] * n
    for ka in range(a):
        Y = second(b, [Z[v][ka] for v in range(bsz)])
        for kb in range(bsz):
            y[crt(ka, a, kb, bsz)] = Y[kb]
    return y


def rot(b, v, m, n):
    """v W_n^m as a complex product: v (.) (cos, cos) + swap(v) (.) (sin, -sin)."""
    return b.rotate(v, c(m, n), s(m, n))


def store_all(b, y):
    for k, v in enumerate(y):
        b.store(k, v)


def n2(b):
    store_all(b, two(b, loads(b)))


def n3(b):
    store_all(b, d1(b, loads(b)))


def n4(b):
    store_all(b, four(b, loads(b)))


n5 = n7 = n11 = n3


def n6(b):
    store_all(b, pfa(b, loads(b), 3, 2, d1, two))


def n8(b):
    x = loads(b)
    sv = [b.add(x[j], x[j + 4]) for j in range(4)]
    dv = [b.sub(x[j], x[j + 4]) for j in range(4)]
    dv[1] = rot(b, dv[1], 1, 8)
    dv[2] = b.times_i_pair(dv[2], -1)
    dv[3] = rot(b, dv[3], 3, 8)
    E, O = four(b, sv), four(b, dv)
    for k in range(4):
        b.store(2 * k, E[k])
        b.store(2 * k + 1, O[k])


def n9(b):
    x = loads(b)
    Z = [d1(b, [x[3 * u + v] for u in range(3)]) for v in range(3)]
    for v in (1, 2):
        for k1 in (1, 2):
            Z[v][k1] = rot(b, Z[v][k1], v * k1, 9)
    for k1 in range(3):
        Y = d1(b, [Z[v][k1] for v in range(3)])
        for k2 in range(3):
            b.store(k1 + 3 * k2, Y[k2])


def n10(b):
    x = loads(b)
    pairs = [two(b, [x[(5 * u + 2 * v) % 10] for u in range(2)]) for v in range(5)]
    for ka, form in ((0, d1), (1, d2)):
        Y = form(b, [pairs[v][ka] for v in range(5)])
        for kb in range(5):
            b.store(crt(ka, 2, kb, 5), Y[kb])


def n12(b):
    store_all(b, pfa(b, loads(b), 4, 3, four, d1))


def n14(b):
    store_all(b, pfa(b, loads(b), 2, 7, two, d1))


def n15(b):
    store_all(b, pfa(b, loads(b), 3, 5, d1, d2))


# The size-class table: class, length; the lengths built here and their recipes.
SIZE_CLASSES = [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 21, 22, 24, 25, 26,
                27, 28, 30, 32, 33, 35, 36, 39, 40, 42, 44, 45, 48, 49, 50, 52, 54, 55, 56, 60,
                63, 64, 128]
LENGTHS = [(2, n2), (3, n3), (4, n4), (5, n5), (6, n6), (7, n7), (8, n8), (9, n9), (10, n10),
           (11, n11), (12, n12), (14, n14), (15, n15)]
