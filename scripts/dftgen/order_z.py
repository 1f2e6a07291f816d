"""Statement order and addressing of the complex double codelets.

The compiler keeps the statement order of a straight-line body (x86 has no
scheduling before register allocation at -O2), so the order decides how many
values wait in registers and how many are spilled. `greedy` orders the
operations of a recipe to keep few values live; only the order changes, never
an operation or its operands, so the bits are the recipe's.

`ADDRESS` writes point j of a strided line as base + scale * index with a
scale of 1, 2, 4 or 8, from four bases (the line start plus 0, 1, 2 or 3
strides) and two indices (one and three strides, in bytes): one load or store
instruction per point and a few address computations per call, in place of
a chain of additions from the line start.
"""


def operands(op, args):
    """The values an operation reads."""
    if op == "st":
        return [args[1]]
    if op in ("mul", "swp", "xor"):
        return [args[0]]
    if op == "ld":
        return []
    return [args[0], args[1]]


def greedy(b, weights):
    """A list order of b.ops. Each load is written just before its first
    reader; a store is written as soon as its value exists and every load is
    written (out may equal in). Among the other ready operations the one with
    the best net count wins: w_freed * (operands read for the last time) -
    w_made * (a value made) - w_new * (loads it calls for); ties go to the
    operation that reads the most recently made value (depth first), then to
    the recipe's order."""
    ops = list(b.ops)
    n = b.radix
    wf, wm, wn = weights
    remaining = {}
    for op, d, a in ops:
        for v in operands(op, a):
            remaining[v] = remaining.get(v, 0) + 1
    loads = {d: i for i, (op, d, a) in enumerate(ops) if op == "ld"}
    pending = [i for i, (op, d, a) in enumerate(ops) if op != "ld"]
    made, made_at = set(), {}
    order = []
    nloaded = 0
    while pending:
        best, best_key = None, None
        for i in pending:
            op, d, a = ops[i]
            vs = operands(op, a)
            if any(v not in made and v not in loads for v in vs):
                continue
            if op == "st":
                if nloaded < n:
                    continue
                key = (1, 0, 0, -i)
            else:
                new = sum(1 for v in set(vs) if v not in made)
                freed = sum(1 for v in set(vs) if remaining[v] == vs.count(v))
                recent = max(made_at.get(v, -1) for v in vs)
                key = (0, wf * freed - wm - wn * new, recent, -i)
            if best_key is None or key > best_key:
                best, best_key = i, key
        pending.remove(best)
        op, d, a = ops[best]
        for v in operands(op, a):
            if v not in made:
                order.append(ops[loads[v]])
                made.add(v)
                made_at[v] = len(order)
                nloaded += 1
            remaining[v] -= 1
        order.append(ops[best])
        if op != "st":
            made.add(d)
            made_at[d] = len(order)
    assert nloaded == n and len(order) == len(ops)
    return order


# Point j < 16 of a line: (base, scale, index); base k is the line start plus
# k strides (base 3: plus the three-stride index), index 1 or 3 strides.
ADDRESS = {0: (0, 0, 1), 1: (1, 0, 1), 2: (2, 0, 1), 3: (3, 0, 1), 4: (0, 4, 1), 5: (1, 4, 1), 6: (0, 2, 3),
           7: (1, 2, 3), 8: (0, 8, 1), 9: (1, 8, 1), 10: (2, 8, 1), 11: (3, 8, 1), 12: (0, 4, 3),
           13: (1, 4, 3), 14: (2, 4, 3), 15: (3, 4, 3)}
