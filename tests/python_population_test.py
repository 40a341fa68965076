"""The module's population() against favoris-census --report and the
model's own draws."""

import numpy
import pytest

import favoris
from python_support import program


# The generator of Microsoft's C runtime, for the draws.
def draws(seed, n):
    state, out = seed, []
    for _ in range(n):
        state = (state * 214013 + 2531011) % 2**32
        out.append((state >> 16) & 0x7FFF)
    return out


def score(p, a, b):
    """a's score of b, each sum rounded to float32 as the model does."""
    total = numpy.float32(0)
    for i in range(p.soft):
        x = float(p.soft_values[b, i])
        sign = 2 * int(p.directions[a, i]) - 1
        total = numpy.float32(float(total) + 2.0 * (x - 0.5) * sign)
    return numpy.float32(float(total) / (2.0 * p.soft) + 0.5)


POPULATIONS = [
    ("favoris's own run", 12345, {}),
    ("switches with hard values", 3000000000,
     dict(population=40, favourites=12, soft=3, hard=3, accepted=2)),
    ("a table of the whole population", 7,
     dict(population=9, favourites=9, soft=2)),
]


@pytest.mark.parametrize("seed,switches", [c[1:] for c in POPULATIONS],
                         ids=[c[0] for c in POPULATIONS])
def test_a_population_is_its_report_and_its_draws(seed, switches):
    p = favoris.population(seed, **switches)
    n, f, k, h, a = p.population, p.favourites, p.soft, p.hard, p.accepted
    assert p.seed == seed
    args = ["--report", str(seed)]
    for name, value in switches.items():
        args += ["--" + name, str(value)]
    assert p.report == program(*args)

    # The report, line for line from the arrays: every table, each
    # followed by "I a ", then the tables of individual 0's favourites, then
    # the count.
    def table(i):
        return [f"favori n\xb0 {j}, {p.ids[i, j]} : {p.scores[i, j]:f} "
                for j in range(f)]
    lines = [""]
    for i in range(n):
        lines += table(i) + [f"{i} a "]
    for at, b in enumerate(p.ids[0]):
        lines += ([""] if at > 0 else []) + table(b)
    lines += ["", "", str(p.count), ""]
    assert p.report.decode("latin-1").split("\n") == lines
    assert p.ids.shape == p.scores.shape == (n, f)
    assert p.ids.dtype == numpy.int32 and p.scores.dtype == numpy.float32

    # The draws, from the generator: per individual its hard value, soft
    # values, accepted values and directions, the hard ones only at H > 1.
    per = k + k + (1 + a if h > 1 else 0)
    d = draws(seed, n * per)
    for i in range(n):
        mine = d[i * per:(i + 1) * per]
        soft_at = 1 if h > 1 else 0
        assert p.hard_values[i] == (mine[0] % h if h > 1 else 0)
        for c in range(k):
            assert p.soft_values[i, c] == (numpy.float32(mine[soft_at + c]) /
                                           numpy.float32(32767))
            assert p.directions[i, c] == mine[per - k + c] % 2
        for c in range(a):
            assert p.accepted_values[i, c] == (
                mine[soft_at + k + c] % h if h > 1 else 0)

    # Each table: the highest real scores among the compatible, ascending.
    def compatible(x, y):
        return h == 1 or (p.hard_values[y] in p.accepted_values[x] and
                          p.hard_values[x] in p.accepted_values[y])
    for i in range(n):
        offered = sorted(s for s in (score(p, i, b) for b in range(n)
                                     if compatible(i, b)) if s > 0)
        real = [(s, b) for s, b in zip(p.scores[i], p.ids[i]) if s > 0]
        assert [s for s, _ in real] == offered[len(offered) - len(real):]
        assert all(s == score(p, i, b) for s, b in real)
        assert len(real) == min(f, len(offered))

    # The counts from the tables.
    def holds(x, y):
        return y in p.ids[x]
    assert p.count == sum(holds(int(b), 0) for b in p.ids[0])
    assert p.real_count == sum(
        1 for s, b in zip(p.scores[0], p.ids[0]) if s > 0 and any(
            s2 > 0 and b2 == 0 for s2, b2 in zip(p.scores[b], p.ids[b])))
