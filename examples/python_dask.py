"""A census cut into shares that Dask's workers run, then added up into
the census of one run: the same DataFrame, value for value.

    PYTHONPATH=build/python /usr/bin/python3 examples/python_dask.py [SCHEDULER]

Without an address, a LocalCluster of worker processes on this machine;
with one (tcp://host:8786), the workers of that cluster, each of which
needs the module favoris installed."""

import sys

import favoris
from distributed import Client, LocalCluster


def census_on_dask(client, shares, **request):
    """favoris.census(**request), its shares 1 to shares run on client's
    workers and merged."""
    # A function of this one's, which the workers are sent whole; the
    # module's own functions are found there by their names.
    def one(i):
        return favoris.census(share=(i, shares), **request)

    futures = client.map(one, range(1, shares + 1), pure=False)
    return favoris.merge(client.gather(futures))


def main():
    if len(sys.argv) > 1:
        client = Client(sys.argv[1])
    else:
        client = Client(LocalCluster(n_workers=4, threads_per_worker=1))
    with client:
        frame = census_on_dask(client, 16, sample=1_000_000, soft=2,
                               threads=1)
    print(frame.to_string(index=False))


if __name__ == "__main__":
    main()
