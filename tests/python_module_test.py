"""The module favoris against the programs, all of its tests in one run:
those of its census and seeds, of its population, of its arguments, of
its work under threads and Ctrl-C, of its progress and of its merge, each
in python_*_test.py, gathered here so that CTest and the release's check
run them by this one name.

Run by CTest with the module's folder on PYTHONPATH and FAVORIS_CENSUS
naming the program (tests/CMakeLists.txt)."""

# pytest collects the tests that these imports bring in as this file's.
from python_census_test import *  # noqa: F401,F403
from python_population_test import *  # noqa: F401,F403
from python_arguments_test import *  # noqa: F401,F403
from python_interruption_test import *  # noqa: F401,F403
from python_progress_test import *  # noqa: F401,F403
from python_merge_test import *  # noqa: F401,F403
