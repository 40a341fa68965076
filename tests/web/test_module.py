"""The page's module under node, each of its three builds, against the
native favoris-census: the same CSV, seeds, report and messages, byte for
byte, for a table of requests."""
import io
import json
import os
import subprocess
import sys

import pandas

import pytest

from conftest import HERE, usage_message

sys.path.insert(0, str(HERE.parent))
import refus  # noqa: E402  the table of bad requests, in tests/

BUILDS = ["simd", "threads", "plain"]


@pytest.fixture(scope="module")
def module(page, tmp_path_factory):
    """The answer of a build of the module to a request."""
    out = tmp_path_factory.mktemp("answers") / "answer.json"

    def ask(build, kind, fields, impl=None):
        env = {k: v for k, v in os.environ.items()
               if k != "FAVORIS_CENSUS_IMPL"}
        if impl is not None:
            env["FAVORIS_CENSUS_IMPL"] = impl
        subprocess.run(["node", "--no-experimental-fetch",
                        str(HERE / "module.js"), str(page), build, kind,
                        json.dumps(fields), str(out)],
                       check=True, timeout=300, env=env)
        return json.loads(out.read_text())

    return ask


def assert_rows_are_the_csvs(rows, csv):
    """The module's rows as values are the program's CSV as pandas reads
    it: integers and decimals the same numbers, texts the same, and an empty
    field empty (NaN to pandas, "" or null to the page)."""
    frame = pandas.read_csv(io.BytesIO(csv), dtype={"seeds": str,
                                                    "shares": str})
    assert len(rows) == len(frame)
    assert [list(r) for r in rows] == [list(frame.columns)] * len(rows)
    for name in frame.columns:
        for got, want in zip((r[name] for r in rows), frame[name]):
            if pandas.isna(want):
                assert got in ("", None), name
            else:
                assert got == want, name


CENSUSES = [
    {"sample": "100000"},
    {"seeds": "0..199999", "favourites": "all"},
    {"seeds": "1000000..1099999", "favourites": "1,30,100", "measure": "real"},
    {"soft": "1..3", "sample": "20000", "favourites": "1,30"},
    {"hard": "2", "accepted": "1", "measure": "real", "sample": "20000"},
    {"soft": "3", "hard": "3", "accepted": "2", "sample": "20000"},
    {"population": "1000", "soft": "8", "sample": "500"},
    {"population": "2..4", "seeds": "4294967000..4294967295"},
    {"soft": "2", "seeds": "0..29999", "share": "2/3"},
    {"sample": "50000", "sample_seed": "7", "share": "1/4"},
    # As many threads as a build starts, the same bytes.
    {"sample": "20000", "threads": "1"},
]


@pytest.mark.parametrize("build", BUILDS)
@pytest.mark.parametrize("fields", CENSUSES, ids=json.dumps)
def test_a_census_is_the_programs_csv(module, native, plot, build, fields):
    answer = module(build, "census", fields)
    expected = native(fields)
    assert expected.returncode == 0, expected.stderr
    assert answer["error"] == ""
    assert answer["csv"].encode() == expected.stdout
    assert_rows_are_the_csvs(answer["rows"], expected.stdout)
    # favoris-plot draws every one of these, a sweep at several sizes as
    # its means against the swept switch, and so does the module.
    assert answer["unpictured"] == ""
    assert answer["svg"].encode() == plot(expected.stdout)


# A step of 500,000 populations on each thread.
@pytest.mark.parametrize("fields,steps", [
    ({"sample": "1500000", "threads": "1"}, 3),
    ({"soft": "1..2", "favourites": "1,30", "sample": "600000",
      "threads": "1"}, 2),
    ({"seeds": "0..1999999", "measure": "real", "favourites": "20",
      "threads": "1"}, 4),
    ({"sample": "300000", "threads": "1"}, 1),
    ({"sample": "3000000", "threads": "2"}, 3),
    ({"sample": "1500000", "threads": "2"}, 1),
], ids=json.dumps)
def test_a_census_in_steps_ends_with_the_programs_bytes(module, native, plot,
                                                        fields, steps):
    if int(fields["threads"]) > module("threads", "about", {})["threads"]:
        pytest.skip("fewer processors than the threads asked")
    answer = module("threads", "census_by_steps", fields)
    expected = native(fields).stdout
    assert answer["error"] == ""
    assert answer["csv"].encode() == expected
    assert answer["svg"].encode() == plot(expected)
    # A picture after each step but the last.
    assert answer["pictures"] == steps - 1


@pytest.mark.parametrize("build", BUILDS)
@pytest.mark.parametrize("fields", [
    {"list": "20", "seeds": "0..99999"},
    {"list": "9", "soft": "2", "sample": "20000"},
], ids=json.dumps)
def test_the_seeds_of_a_count_are_the_programs_first(module, native, build,
                                                     fields):
    answer = module(build, "seeds", fields)
    expected = [int(s) for s in native(fields).stdout.split()]
    assert len(expected) > 20
    assert answer["seeds"] == expected[:20]
    assert answer["more"] is True


@pytest.mark.parametrize("fields", [
    {"report": "12345"},
    {"report": "7", "soft": "3", "hard": "2", "favourites": "10"},
], ids=json.dumps)
def test_a_report_is_the_programs_bytes(module, native, plot, fields):
    answer = module("simd", "report", fields)
    report = native(fields).stdout
    assert answer["bytes"].encode("latin1") == report
    assert answer["svg"].encode() == plot(report)


@pytest.mark.parametrize("fields", [
    {"population": "0"},
    {"favourites": "x"},
    {"seeds": "5..3"},
    {"measure": "both"},
    {"share": "4/3"},
    {"soft": "1..17"},
    {"sample": "0"},
], ids=json.dumps)
def test_a_bad_value_gives_the_programs_message_with_the_label(module, native,
                                                              fields):
    expected = native(fields)
    assert expected.returncode == 2
    # The program's message, its option for the page's label of the field.
    [(name, _)] = fields.items()
    option, label = refus.NAMES[name]["cli"], refus.NAMES[name]["page"]
    line = usage_message(expected.stderr)
    assert line.startswith(option + ": ")
    assert module("simd", "census", fields)["error"] == \
        label + line[len(option):]


@pytest.fixture(scope="module")
def refusals(page, tmp_path_factory):
    """The simd build's answers to the table's bad requests, in one load."""
    folder = tmp_path_factory.mktemp("refusals")
    rows = refus.TABLE["refusals"]
    (folder / "requests.json").write_text(json.dumps(
        [[refus.kind(row), refus.page_request(row)] for row in rows]))
    subprocess.run(["node", "--no-experimental-fetch", str(HERE / "module.js"),
                    str(page), "simd", "batch", str(folder / "requests.json"),
                    str(folder / "answers.json")], check=True, timeout=300)
    return json.loads((folder / "answers.json").read_text())


@pytest.mark.parametrize("at", range(len(refus.TABLE["refusals"])),
                         ids=[r["case"] for r in refus.TABLE["refusals"]])
def test_a_bad_request_of_the_table_is_refused_in_the_pages_words(refusals,
                                                                  at):
    row = refus.TABLE["refusals"][at]
    assert refusals[at]["error"] == refus.message(row, "page")


@pytest.mark.parametrize("build", BUILDS)
def test_more_threads_than_the_pool_are_refused_in_the_forms_words(
        page, tmp_path, build):
    """Asked directly for more threads than its pool of workers, every call
    of a census refuses, as the page's form does; its pool's own number
    runs."""
    request = tmp_path / "requests.json"
    out = tmp_path / "answers.json"

    def batch(asks):
        request.write_text(json.dumps(asks))
        subprocess.run(["node", "--no-experimental-fetch",
                        str(HERE / "module.js"), str(page), build, "batch",
                        str(request), str(out)], check=True, timeout=300)
        return json.loads(out.read_text())

    most = batch([["about", {}]])[0]["threads"]
    over = [most + 1, 1024, 5000]
    asks = [[kind, {**fields, "threads": str(t)}]
            for t in over + [most]
            for kind, fields in [("census", {"sample": "20000"}),
                                 ("census_by_steps", {"sample": "1500000"}),
                                 ("seeds", {"list": "3", "seeds": "0..999"})]]
    answers = batch(asks)
    for (kind, fields), answer in zip(asks, answers):
        if fields["threads"] == str(most):
            assert answer["error"] == "", (kind, fields)
        else:
            assert answer["error"] == (
                f"threads: expected 1 to {most} (this browser's processors), "
                f'got "{fields["threads"]}"'), (kind, fields)
            assert "csv" not in answer and "seeds" not in answer


def test_an_unknown_field_is_named(module):
    assert module("simd", "census", {"sampel": "10"})["error"] == \
        'unknown field "sampel"'


def test_the_switches_come_from_the_programs_table(module):
    about = module("simd", "about", {})
    assert [s["name"] for s in about["switches"]] == \
        ["population", "soft", "hard", "accepted"]
    assert about["switches"][0] == {"name": "population", "min": 2,
                                    "max": 1000, "default": 100,
                                    "words": "individuals"}
    assert about["threads"] == 1
    # Each field's label, which the page's messages name it by.
    assert about["labels"] == {
        names["cli"][2:].replace("-", "_"): names["page"]
        for names in refus.NAMES.values()}
    assert module("threads", "about", {})["threads"] >= 1


FORCED = "FAVORIS_CENSUS_IMPL={} names a build of {}, which cannot run a " \
    "census of {}; the builds that can, on this CPU: {}"


@pytest.mark.parametrize("build", BUILDS)
def test_a_forced_build_is_read_from_nodes_environment(module, native, build):
    """FAVORIS_CENSUS_IMPL under node as for the program: a build of the
    census's decider runs it, the same bytes; the other decider's is
    refused, naming the builds that can; a name of no build is refused."""
    fields = {"seeds": "0..9999"}
    answer = module(build, "census", fields, impl="reference")
    assert answer["error"] == ""
    assert answer["csv"].encode() == native(fields).stdout
    refused = module(build, "census", fields, impl="model-generic")["error"]
    assert refused.startswith(FORCED.format(
        "model-generic", "the model's decision", "favoris's own",
        "reference, generic"))
    refused = module(build, "seeds", {"list": "9", "soft": "2",
                                      "seeds": "0..999"}, impl="generic")
    assert refused["error"].startswith(FORCED.format(
        "generic", "favoris's own", "the model", "model-"))
    assert "model-generic" in refused["error"]
    assert module(build, "census", fields, impl="avx9")["error"].startswith(
        "FAVORIS_CENSUS_IMPL=avx9 names no build that this CPU runs; it runs "
        "reference, generic")
    assert module(build, "census", fields, impl="")["error"] == ""
