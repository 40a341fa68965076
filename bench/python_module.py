"""Times the module's census against favoris-census's on the same work,
alternately, five runs of each: every population at 30 favourites, and a
sample of a million populations of 1,000. The module's time is its call's,
the program's its whole run, writing its CSV; each run's result is held
equal to the other's.

    PYTHONPATH=build/python python3 bench/python_module.py [CENSUS]
    (default: build/favoris-census)
"""

import io
import os
import statistics
import subprocess
import sys
import time

import pandas
import pandas.testing

import favoris

census = sys.argv[1] if len(sys.argv) > 1 else "build/favoris-census"
RUNS = 5
WORK = [
    ("every population at 30 favourites", {}, []),
    ("a sample of a million populations of 1,000",
     dict(population=1000, sample=1_000_000),
     ["--population", "1000", "--sample", "1000000"]),
]

print(f"machine: {os.cpu_count()} processors; favoris {favoris.__version__}"
      f" from {favoris.__file__}")
for name, kwargs, args in WORK:
    times = {"program": [], "module": []}
    for _ in range(RUNS):
        started = time.perf_counter()
        out = subprocess.run([census, "--csv", "--no-progress", *args],
                             capture_output=True, check=True).stdout
        times["program"].append(time.perf_counter() - started)
        started = time.perf_counter()
        got = favoris.census(**kwargs)
        times["module"].append(time.perf_counter() - started)
        pandas.testing.assert_frame_equal(got,
                                          pandas.read_csv(io.BytesIO(out)))
    print(name + ":")
    for who, t in times.items():
        print(f"  {who}: median {statistics.median(t):.3f} s "
              f"({min(t):.3f} to {max(t):.3f})")
    ratio = statistics.median(times["module"]) / statistics.median(
        times["program"])
    print(f"  module / program, medians: {ratio:.3f}")
