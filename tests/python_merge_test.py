"""The module's merge() of shares against favoris-census --merge: the shares
make one run's census, and every file or frame the program refuses is
refused."""

import os
import re
import subprocess
import sys

import numpy
import pandas
import pandas.testing
import pytest

import favoris
from python_support import CENSUS, SEEDS, program


# Censuses cut into shares, each as census() gives it, and the whole.
SHARED = [
    ("a range in 3", dict(seeds=f"0..{SEEDS - 1}", soft=2), 3),
    ("a sample in 4, the real measure",
     dict(sample=SEEDS // 5, measure="real", favourites="1,30"), 4),
    ("a sweep of a range in 2", dict(soft=range(1, 3), seeds="0..9999"), 2),
    ("every size of a small population in 5",
     dict(population=7, favourites="all", sample=3000, sample_seed=2**63),
     5),
]


@pytest.mark.parametrize("kwargs,n", [c[1:] for c in SHARED],
                         ids=[c[0] for c in SHARED])
def test_shares_merge_into_the_census_of_one_run(kwargs, n):
    whole = favoris.census(**kwargs)
    shares = [favoris.census(share=(i, n), **kwargs) for i in range(1, n + 1)]
    pandas.testing.assert_frame_equal(favoris.merge(shares[::-1]), whole)
    pandas.testing.assert_frame_equal(favoris.merge([whole]), whole)


def test_merge_refuses_what_the_program_refuses(tmp_path):
    sample = dict(sample=3000, soft=2)
    cases = [
        ("a share twice", [dict(share=(1, 3), **sample)] * 2),
        ("a share missing",
         [dict(share=(1, 3), **sample), dict(share=(3, 3), **sample)]),
        ("two models", [dict(seeds="0..99"), dict(seeds="100..199", soft=2)]),
        ("two samples", [dict(sample=10, share=(1, 2)),
                         dict(sample=10, sample_seed=5, share=(2, 2))]),
    ]
    for case, requests in cases:
        names = []
        for i, request in enumerate(requests):
            names.append(f"results[{i}]")
            args = ["--csv", "-o", str(tmp_path / names[-1])]
            for key, value in request.items():
                if isinstance(value, tuple):
                    value = "/".join(map(str, value))
                args += ["--" + key.replace("_", "-"), str(value)]
            program(*args)
        done = subprocess.run([CENSUS, "--merge", *names], cwd=tmp_path,
                              capture_output=True, text=True)
        assert done.returncode == 2, case
        with pytest.raises(ValueError) as raised:
            favoris.merge([favoris.census(**r) for r in requests])
        # The same refusal, in the module's words.
        said = done.stderr.removeprefix("favoris-census: --merge: ")
        said = said.replace("no file counts", "no result counts").replace(
            "--partial writes the census of the files'",
            "partial=True writes the census of the results'")
        assert f"{raised.value}\n" == f"merge: {said}", case


def test_a_partial_merge_warns_of_what_is_missing():
    shares = [favoris.census(seeds="0..999", share=(i, 4)) for i in (1, 2, 4)]
    with pytest.warns(UserWarning, match=r"^merge\(partial=True\): no "
                      "result counts "
                      "seeds 500..749 "):
        got = favoris.merge(shares, partial=True)
    assert got["populations"].groupby(got["favourites"]).sum().tolist() == \
        [750]


def test_a_frame_changed_by_hand_is_refused_as_a_file_is():
    frame = favoris.census(seeds="0..999", soft=2)
    frame.loc[3, "populations"] += 1
    with pytest.raises(ValueError, match=r"^merge: results\[0\], column "
                       r"populations, row 30: expected populations at tables "
                       r"of 30 favourites that add up to 1000, got a total "
                       r"of 1001$"):
        favoris.merge([frame])


def _columns(frame):
    return {name: frame[name].to_numpy() for name in frame.columns}


def _changed(frame, name, change):
    columns = _columns(frame)
    columns[name] = change(columns[name].copy())
    return columns


def _at(i, value, dtype=None):
    def change(a):
        a = a.astype(dtype) if dtype else a
        a[i] = value
        return a
    return change


def test_merge_refuses_every_hostile_input_in_one_line(capfd):
    whole = favoris.census(seeds="0..999", soft=2)  # 31 rows, 0 to 30
    sample = favoris.census(sample=1000, favourites=1)
    R = r"merge: results\[0\]"
    cases = [
        ([], ValueError, r"merge: expected the results to add up, got none"),
        ((), ValueError, r"merge: expected the results to add up, got none"),
        ("x", TypeError, r"merge: expected a list of censuses, as census\(\) "
         r"gives them, got str"),
        (5, TypeError, r"merge: expected a list of censuses, .* got int"),
        (_columns(whole), TypeError, r"merge: expected a list of censuses, "
         r".* got dict"),
        ([1, 2], TypeError, R + r": expected a DataFrame or a dict of "
         r"columns, as census\(\) gives, got int"),
        ([None], TypeError, R + r": expected a DataFrame .* got NoneType"),
        ([_changed(whole, "count", lambda a: a[:-1])], ValueError,
         R + r", column count: expected 31 rows, as the columns before it, "
         r"got 30"),
        ([_changed(whole, "count", lambda a: a.astype(float) + 0.5)],
         TypeError, R + r", column count, row 0: expected an integer, got "
         r"0.5"),
        ([_changed(whole, "populations", _at(3, 2.7, float))], TypeError,
         R + r", column populations, row 3: expected an integer, got 2.7"),
        ([_changed(whole, "populations", _at(4, numpy.nan, float))],
         TypeError, R + r", column populations, row 4: expected an integer, "
         r"got NaN"),
        ([_changed(whole, "count", lambda a: a.astype(bool))], TypeError,
         R + r", column count, row 0: expected an integer, got False"),
        ([_changed(whole, "count", lambda a: numpy.stack([a, a]))], TypeError,
         R + r", column count: expected one value a row, got an array of 2 "
         r"dimensions"),
        ([_changed(whole, "populations", _at(5, -1))], ValueError,
         R + r", column populations, row 5: expected an integer from 0 to "
         r"18446744073709551615, got -1"),
        ([_changed(whole, "count", _at(2, 7))], ValueError,
         R + r", column count, row 2: expected the row of count 2 at tables "
         r"of 30, got count 7 at tables of 30"),
        ([_changed(whole, "soft", _at(0, 17))], ValueError,
         R + r", column soft, row 0: expected 1 to 16, got 17"),
        ([_changed(whole, "measure", _at(0, "some"))], ValueError,
         R + r", column measure, row 0: expected printed\|real as a census "
         r"writes it, got 'some'"),
        ([_changed(whole, "measure", _at(0, 3, object))], TypeError,
         R + r", column measure, row 0: expected a text, got 3"),
        ([{k: v for k, v in _columns(whole).items() if k != "seeds"}],
         ValueError, R + r": expected the columns of a census, got none "
         r"named seeds"),
        ([dict(_columns(whole), extra=whole["count"].to_numpy())],
         ValueError, R + r": expected the columns of a census, got one "
         r"more, extra"),
        ([whole.iloc[0:0]], ValueError,
         R + r": expected the rows of a census, got none"),
        ([whole.iloc[0:30]], ValueError,
         R + r", column count, row 29: expected the rows of every count to "
         r"30 at tables of 30, got the last at count 29"),
        ([dict(favourites=[1, 1], count=[0, 1], populations=[2**31 - 1, 2])],
         ValueError, R + r", column populations, row 1: expected populations "
         r"at tables of 1 favourite that add up to 2147483648, every "
         r"population, as a census in three columns counts, got a total of "
         r"2147483649"),
        ([_changed(sample, "share", _at(1, 0.5))], ValueError,
         R + r", column share, row 1: expected 0\.[0-9]{8}, as the counts "
         r"give it, got 0.5"),
    ]
    for results, kind, message in cases:
        with pytest.raises(kind) as raised:
            favoris.merge(results)
        assert re.fullmatch(message, str(raised.value)), str(raised.value)
    with pytest.raises(TypeError) as raised:
        favoris.merge([whole], partial="yes")
    assert str(raised.value) == "merge: partial: expected a bool, got str"
    assert capfd.readouterr().err == ""


def test_merge_takes_what_census_gives_in_every_shape():
    whole = favoris.census(seeds="0..999", soft=2)
    pandas.testing.assert_frame_equal(favoris.merge([_columns(whole)]), whole)
    # Three columns, every population: as census() gives them.
    every = dict(favourites=[1, 1], count=[0, 1], populations=[2**31 - 1, 1])
    pandas.testing.assert_frame_equal(favoris.merge([every]),
                                      pandas.DataFrame(every))
    # A file of version 1.1, without shares, as pandas reads it.
    pandas.testing.assert_frame_equal(
        favoris.merge([whole.drop(columns=["shares"])]), whole)


def test_shares_run_on_dask_workers_merge_into_one_run():
    if os.environ.get("CI") != "true":
        pytest.importorskip("distributed")
    sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..",
                                    "examples"))
    from python_dask import census_on_dask
    from distributed import Client, LocalCluster
    request = dict(sample=SEEDS // 5, soft=2, favourites="1,30", threads=1)
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, \
            Client(cluster) as client:
        got = census_on_dask(client, 6, **request)
    pandas.testing.assert_frame_equal(got, favoris.census(**request))
