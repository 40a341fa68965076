"""The module's arguments: bad values raise the program's refusals in
Python's words, values of the wrong type raise TypeError, and the help and
the stub name every keyword."""

import ast
import os
import re
import subprocess

import numpy
import pytest

import favoris
import refus
from python_support import CENSUS


# The table of bad requests that the program and the page's module refuse
# too, each in its own words.
@pytest.mark.parametrize("row", refus.TABLE["refusals"],
                         ids=[r["case"] for r in refus.TABLE["refusals"]])
def test_a_bad_value_raises_the_programs_refusal_in_pythons_words(row, capfd):
    done = subprocess.run([CENSUS, *refus.command_line(row)],
                          capture_output=True, text=True, timeout=120)
    assert (done.returncode, done.stdout) == (2, "")
    assert done.stderr == \
        f"favoris-census: {refus.message(row, 'cli')} (see --help)\n"
    with pytest.raises(ValueError) as raised:
        refus.call(favoris, row)()
    assert str(raised.value) == refus.message(row, "python")
    assert capfd.readouterr() == ("", "")


@pytest.mark.parametrize("row", refus.TABLE["type_errors"],
                         ids=[r["case"] for r in refus.TABLE["type_errors"]])
def test_a_value_of_the_wrong_type_in_the_table_raises_type_error(row, capfd):
    with pytest.raises(TypeError) as raised:
        refus.call(favoris, row)()
    assert str(raised.value) == \
        refus.NAMES[row["field"]]["python"] + row["type_error"]
    assert capfd.readouterr() == ("", "")


# Booleans of any kind are no numbers, a list is no one value, and an array
# of two dimensions is no list of values.
@pytest.mark.parametrize("kwargs", [
    dict(soft=1.5), dict(soft=True), dict(soft=numpy.bool_(True)),
    dict(soft=[1, numpy.bool_(False)]), dict(soft=[1, "2"]),
    dict(seeds=(0.5,)), dict(threads=None, favourites=b"30"),
    dict(soft=numpy.array([[1, 2], [3, 4]])), dict(threads=[2]),
    dict(threads=numpy.bool_(True)), dict(sample=[5]),
    dict(sample_seed=range(3), sample=5), dict(measure=["real"])])
def test_a_value_of_the_wrong_type_raises_type_error(kwargs):
    with pytest.raises(TypeError, match="^" + next(
            k for k, v in kwargs.items() if v is not None) + ": expected"):
        favoris.census(**kwargs)


@pytest.mark.parametrize("call,name", [
    (lambda: favoris.population([7]), "seed"),
    (lambda: favoris.population(numpy.bool_(True)), "seed"),
    (lambda: favoris.seeds([3]), "count"),
    (lambda: favoris.seeds(True), "count"),
], ids=["a list for a seed", "a boolean for a seed", "a list for a count",
        "a boolean for a count"])
def test_one_value_asked_takes_no_list_and_no_boolean(call, name):
    with pytest.raises(TypeError, match=f"^{name}: expected an int or a str, "):
        call()


def test_help_says_what_each_function_returns():
    import pydoc
    text = pydoc.render_doc(favoris, renderer=pydoc.plaintext)
    for name in ("census", "seeds", "population"):
        doc = getattr(favoris, name).__doc__
        assert "Returns " in doc, name
        assert name + "(" in text
    assert favoris.__version__.count(".") == 2


CENSUS_KEYWORDS = ["measure", "seeds", "sample", "sample_seed", "share",
                   "threads", "progress"]


@pytest.mark.parametrize("name,after", [
    ("census", CENSUS_KEYWORDS), ("seeds", CENSUS_KEYWORDS),
    ("population", [])])
def test_every_switch_of_the_table_is_a_keyword_here_and_in_the_stub(
        name, after):
    expected = [*favoris.SWITCHES, "favourites", *after]
    stub = ast.parse(open(os.path.join(os.path.dirname(favoris.__file__),
                                       "favoris.pyi")).read())
    keywords = {f.name: [a.arg for a in f.args.kwonlyargs]
                for f in stub.body if isinstance(f, ast.FunctionDef)}
    assert keywords[name] == expected
    signature = getattr(favoris, name).__doc__.splitlines()[0]
    assert re.findall(r"(\w+)=", signature) == expected
    # Each keyword reaches its own switch, with its range.
    for switch, (low, high, default) in favoris.SWITCHES.items():
        if name != "seeds":  # whose doc refers to census()'s
            assert f"{switch}, " in getattr(favoris, name).__doc__
        with pytest.raises(ValueError,
                           match=f"^{switch}: expected {low} to {high}, "
                           f"got {high + 1}$"):
            favoris.population(1, **{switch: high + 1})
        assert favoris.population(1, **{switch: default}).count == \
            favoris.population(1).count


def test_an_unknown_keyword_raises_type_error():
    for call in (lambda: favoris.census(sofft=2),
                 lambda: favoris.seeds(1, progres=True),
                 lambda: favoris.population(1, seeds="0..9")):
        with pytest.raises(TypeError, match="unexpected keyword argument"):
            call()
