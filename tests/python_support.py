"""What the tests of the module favoris share: the program they hold it
against and its output, the number of seeds the build's tests take, and a
run of this Python.

Run by CTest with the module's folder on PYTHONPATH and FAVORIS_CENSUS
naming the program (tests/CMakeLists.txt)."""

import io
import os
import subprocess
import sys
import textwrap

import pandas

CENSUS = os.environ["FAVORIS_CENSUS"]
# Fewer seeds in builds without optimisation, as the other tests take.
SEEDS = int(os.environ.get("FAVORIS_CENSUS_SEEDS", "100000"))


def program(*args):
    """favoris-census's standard output for args, which must succeed."""
    quiet = [] if "--report" in args else ["--no-progress"]
    done = subprocess.run([CENSUS, *quiet, *args],
                          capture_output=True, check=True)
    assert done.stderr == b""
    return done.stdout


def program_csv(*args):
    return pandas.read_csv(io.BytesIO(program("--csv", *args)))


def run_python(code, **kwargs):
    """code run by this Python, the module found as here."""
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)],
                          capture_output=True, text=True, **kwargs)
