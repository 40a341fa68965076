"""The module's census() and seeds() against favoris-census: the census is
the program's CSV as pandas reads it, the same on any number of threads,
and the seeds of a count are --list's."""

import numpy
import pandas
import pandas.testing
import pytest

import favoris
from python_support import SEEDS, program, program_csv, run_python


# Each census as the module is asked it and as the program is.
CENSUSES = [
    ("a range at the defaults",
     dict(seeds=f"0..{SEEDS - 1}"), ["--seeds", f"0..{SEEDS - 1}"]),
    ("a Python range, sizes as a list, the generator's last seeds",
     dict(seeds=range(2**32 - SEEDS, 2**32), favourites=[1, 30, 99]),
     ["--seeds", f"{2**32 - SEEDS}..4294967295", "--favourites", "1,30,99"]),
    ("every size of a larger population, the real measure",
     dict(seeds=range(SEEDS // 10), population=150, favourites="all",
          measure="real"),
     ["--seeds", f"0..{SEEDS // 10 - 1}", "--population", "150",
      "--favourites", "all", "--measure", "real"]),
    ("a sample with its seed",
     dict(sample=SEEDS // 5, sample_seed=7, soft=3, favourites=range(1, 5)),
     ["--sample", str(SEEDS // 5), "--sample-seed", "7", "--soft", "3",
      "--favourites", "1..4"]),
    ("a sweep of two switches over a sample, the real measure",
     dict(soft=range(1, 4), hard=(2, 5), accepted=2, measure="real",
          sample=SEEDS // 20, seeds="1000..999999"),
     ["--soft", "1..3", "--hard", "2,5", "--accepted", "2", "--measure",
      "real", "--sample", str(SEEDS // 20), "--seeds", "1000..999999"]),
    ("a sample of one, its sampling seed past int64's",
     dict(sample=1, sample_seed=2**64 - 1, seeds="5..9", favourites=[1, 2]),
     ["--sample", "1", "--sample-seed", str(2**64 - 1), "--seeds", "5..9",
      "--favourites", "1,2"]),
    ("a share of a sample as a pair",
     dict(sample=SEEDS // 5, soft=2, share=(2, 3)),
     ["--sample", str(SEEDS // 5), "--soft", "2", "--share", "2/3"]),
    ("a share of a range as its text",
     dict(seeds=range(SEEDS), share="4/4"),
     ["--seeds", f"0..{SEEDS - 1}", "--share", "4/4"]),
    ("a sweep of the population, its sizes its own",
     dict(population=numpy.arange(10, 13), favourites="all", seeds="0..999"),
     ["--population", "10..12", "--favourites", "all", "--seeds", "0..999"]),
]


@pytest.mark.parametrize("kwargs,args",
                         [c[1:] for c in CENSUSES], ids=[c[0] for c in CENSUSES])
def test_the_census_is_the_programs_csv(kwargs, args):
    pandas.testing.assert_frame_equal(favoris.census(**kwargs),
                                      program_csv(*args))


@pytest.mark.parametrize("args", [c[2] for c in CENSUSES if "share" not in
                                  c[1]],
                         ids=[c[0] for c in CENSUSES if "share" not in c[1]])
def test_merge_takes_the_programs_file_as_pandas_reads_it(args):
    frame = program_csv(*args)
    pandas.testing.assert_frame_equal(favoris.merge([frame]), frame)
    # And as the program wrote it in version 1.1, without shares.
    if "shares" in frame:
        pandas.testing.assert_frame_equal(
            favoris.merge([frame.drop(columns=["shares"])]), frame)


@pytest.mark.skipif(SEEDS < 100000, reason="every population takes long here")
def test_every_population_is_the_programs_three_columns():
    got = favoris.census()
    assert list(got.columns) == ["favourites", "count", "populations"]
    assert got["populations"].sum() == 2**31
    pandas.testing.assert_frame_equal(got, program_csv())


def test_without_pandas_the_columns_are_the_csvs(tmp_path):
    args = ["--soft", "2", "--hard", "3", "--sample", "3000",
            "--favourites", "1,30"]
    frame = program_csv(*args)
    done = run_python(f"""
        import sys
        sys.modules["pandas"] = None  # import pandas raises ImportError
        import pickle, favoris
        d = favoris.census(soft=2, hard=3, sample=3000, favourites="1,30")
        with open({str(tmp_path / "columns")!r}, "wb") as f:
            pickle.dump(d, f)
        """)
    assert done.returncode == 0, done.stderr
    import pickle
    with open(tmp_path / "columns", "rb") as f:
        columns = pickle.load(f)
    assert isinstance(columns, dict)
    assert list(columns) == list(frame.columns)
    for name, values in columns.items():
        assert isinstance(values, numpy.ndarray)
        assert len(values) == len(frame)
        expected = frame[name]
        if expected.dtype == numpy.int64:
            assert values.dtype == numpy.int64, name
            assert (values == expected.to_numpy()).all(), name
        elif expected.dtype == numpy.float64:
            # Empty fields are NaN, as the shares of the whole are.
            assert values.dtype == numpy.float64, name
            assert numpy.array_equal(values, expected.to_numpy(),
                                     equal_nan=True), name
        else:
            assert values.dtype.kind == "U", name
            assert (values == expected.to_numpy().astype(str)).all(), name


def test_the_same_census_on_any_number_of_threads():
    asked = dict(soft=2, hard=2, sample=SEEDS // 5, favourites="1,2,30")
    one = favoris.census(threads=1, **asked)
    for threads in (2, 7, 64):
        pandas.testing.assert_frame_equal(favoris.census(threads=threads,
                                                         **asked), one)
    seeds = favoris.seeds(3, seeds=f"0..{SEEDS - 1}", threads=1)
    assert (favoris.seeds(3, seeds=f"0..{SEEDS - 1}", threads=5) ==
            seeds).all()


LISTS = [
    ("a range", dict(seeds=f"0..{SEEDS - 1}"), 0,
     ["--seeds", f"0..{SEEDS - 1}"]),
    ("a range of the model at one size", dict(seeds=range(SEEDS), soft=4,
                                              favourites=10), 5,
     ["--seeds", f"0..{SEEDS - 1}", "--soft", "4", "--favourites", "10"]),
    ("a sample, listed ascending", dict(sample=SEEDS, sample_seed=3), 17,
     ["--sample", str(SEEDS), "--sample-seed", "3"]),
    ("a count no seed has", dict(seeds="0..999"), 30, ["--seeds", "0..999"]),
]


@pytest.mark.parametrize("kwargs,count,args", [c[1:] for c in LISTS],
                         ids=[c[0] for c in LISTS])
def test_the_seeds_of_a_count_are_the_programs_list(kwargs, count, args):
    got = favoris.seeds(count, **kwargs)
    assert got.dtype == numpy.uint32
    expected = [int(line) for line in program("--list", str(count),
                                              *args).split()]
    assert got.tolist() == expected
    assert got.tolist() == sorted(got.tolist())
