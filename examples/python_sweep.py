"""The module favoris in an analysis: a sweep of the soft characteristics
from the census, and a measure that favoris-census does not have.

Left: the mean count (how many of individual 0's favourites list it back)
for 1 to 8 soft characteristics, with its 95% interval, from a sample of a
million populations each.

Right: for each count, the mean rank that individual 0 holds in the tables
of the favourites that list it back (1, the top of a table, to 30, its
foot), over 3,000 populations drawn at random, at favoris's defaults: the
measure is worked out here from each population's tables.

    PYTHONPATH=build/python python3 examples/python_sweep.py OUTPUT.svg
"""

import sys

import matplotlib
import numpy

import favoris

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402 (after choosing the backend)

# The same bytes from one run to the next: no date, ids from a fixed salt.
plt.rcParams["svg.hashsalt"] = "favoris"
plt.rcParams["svg.fonttype"] = "none"

sweep = favoris.census(soft=range(1, 9), sample=1_000_000)
means = sweep.groupby("soft")[["mean", "mean_low", "mean_high"]].first()


def ranks_of_zero(p):
    """The rank of individual 0 (1 the top) in each table of its real
    favourites that holds it as a real entry."""
    f = p.favourites
    ranks = []
    for b in p.ids[0][p.scores[0] > 0]:
        held = (p.ids[b] == 0) & (p.scores[b] > 0)
        ranks += [f - i for i in numpy.flatnonzero(held)]
    return ranks


rng = numpy.random.default_rng(2026)
by_count = {}
for seed in rng.choice(2**31, size=3000, replace=False):
    p = favoris.population(int(seed))
    by_count.setdefault(p.real_count, []).extend(ranks_of_zero(p))
counts = sorted(c for c, r in by_count.items() if len(r) >= 20)
mean_rank = [numpy.mean(by_count[c]) for c in counts]

fig, (left, right) = plt.subplots(1, 2, figsize=(10, 4))
left.errorbar(means.index, means["mean"],
              yerr=[means["mean"] - means["mean_low"],
                    means["mean_high"] - means["mean"]],
              fmt="o-", capsize=3)
left.set_xlabel("soft characteristics")
left.set_ylabel("mean count of favourites listing individual 0 back")
left.set_title("The census: a million populations each")
right.plot(counts, mean_rank, "s-", color="tab:green")
right.set_xlabel("real favourites listing individual 0 back")
right.set_ylabel("individual 0's mean rank in their tables (1 = top)")
right.set_title("3,000 populations, at favoris's defaults")
right.set_ylim(bottom=0)
fig.tight_layout()
fig.savefig(sys.argv[1], metadata={"Date": None})
