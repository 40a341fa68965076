"""favoris: the census of favoris's populations and one population's draws
and tables, exact and at the census's speed."""

from typing import Any, Dict, Sequence, Tuple, Union

import numpy
import numpy.typing

# A switch's values: one int, a list or a range of them, or the program's
# own text ("1..8", "1,2,4"; "all" for favourites).
Values = Union[int, str, range, Sequence[int]]

__version__: str

class Population:
    """One population: the switches it was drawn with, what each of its
    individuals drew, every favourites table, the two counts and the
    report."""

    @property
    def seed(self) -> int: ...
    @property
    def population(self) -> int: ...
    @property
    def favourites(self) -> int: ...
    @property
    def soft(self) -> int: ...
    @property
    def hard(self) -> int: ...
    @property
    def accepted(self) -> int: ...
    @property
    def soft_values(self) -> numpy.typing.NDArray[numpy.float32]:
        """N x K, from 0 to 1."""
    @property
    def directions(self) -> numpy.typing.NDArray[numpy.int8]:
        """N x K, 1 for high values and 0 for low."""
    @property
    def hard_values(self) -> numpy.typing.NDArray[numpy.int32]:
        """N, 0 to H - 1."""
    @property
    def accepted_values(self) -> numpy.typing.NDArray[numpy.int32]:
        """N x P, as drawn, repeats kept."""
    @property
    def ids(self) -> numpy.typing.NDArray[numpy.int32]:
        """N x F, each table from the lowest score to the highest; 0 for a
        placeholder."""
    @property
    def scores(self) -> numpy.typing.NDArray[numpy.float32]:
        """N x F, 0.0 for a placeholder."""
    @property
    def count(self) -> int:
        """The count the report ends with."""
    @property
    def real_count(self) -> int:
        """The count without placeholders."""
    @property
    def report(self) -> bytes:
        """The report, as favoris writes it for this seed."""

def census(
    *,
    population: Values | None = None,
    soft: Values | None = None,
    hard: Values | None = None,
    accepted: Values | None = None,
    favourites: Values | None = None,
    measure: str | None = None,
    seeds: str | range | None = None,
    sample: int | None = None,
    sample_seed: int | None = None,
    share: Tuple[int, int] | str | None = None,
    threads: int | None = None,
    progress: bool = False,
) -> Any:
    """The census, as favoris-census --csv writes it with the same options:
    a pandas.DataFrame, or without pandas a dict of numpy arrays by column
    (Dict[str, numpy.ndarray])."""

def seeds(
    count: int,
    *,
    population: Values | None = None,
    soft: Values | None = None,
    hard: Values | None = None,
    accepted: Values | None = None,
    favourites: Values | None = None,
    measure: str | None = None,
    seeds: str | range | None = None,
    sample: int | None = None,
    sample_seed: int | None = None,
    share: Tuple[int, int] | str | None = None,
    threads: int | None = None,
    progress: bool = False,
) -> numpy.typing.NDArray[numpy.uint32]:
    """The seeds whose count is count, ascending, as favoris-census --list
    gives them."""

def merge(results: Sequence[Any], *, partial: bool = False) -> Any:
    """The censuses of results, as census() gave them, added up into the
    census of their seeds, as favoris-census --merge adds up its files."""

# Each switch's keyword: its range and default, (min, max, default).
SWITCHES: Dict[str, Tuple[int, int, int]]

def population(
    seed: int,
    *,
    population: Values | None = None,
    soft: Values | None = None,
    hard: Values | None = None,
    accepted: Values | None = None,
    favourites: Values | None = None,
) -> Population:
    """The population that seed draws, as favoris-census --report SEED
    draws it."""

