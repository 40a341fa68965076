"""The module favoris against the programs: its census is favoris-census's
CSV as pandas reads it, its seeds are --list's, its population is the
report's and the model's own draws; bad arguments raise with the
program's messages; Ctrl-C interrupts.

Run by CTest with the module's folder on PYTHONPATH and FAVORIS_CENSUS
naming the program (tests/CMakeLists.txt)."""

import ast
import io
import os
import re
import signal
import subprocess
import sys
import textwrap
import threading
import time

import numpy
import pandas
import pandas.testing
import pytest

import favoris
import refus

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


# The generator of Microsoft's C runtime, for the draws.
def draws(seed, n):
    state, out = seed, []
    for _ in range(n):
        state = (state * 214013 + 2531011) % 2**32
        out.append((state >> 16) & 0x7FFF)
    return out


def score(p, a, b):
    """a's score of b, each sum rounded to float32 as the model does."""
    total = numpy.float32(0)
    for i in range(p.soft):
        x = float(p.soft_values[b, i])
        sign = 2 * int(p.directions[a, i]) - 1
        total = numpy.float32(float(total) + 2.0 * (x - 0.5) * sign)
    return numpy.float32(float(total) / (2.0 * p.soft) + 0.5)


POPULATIONS = [
    ("favoris's own run", 12345, {}),
    ("switches with hard values", 3000000000,
     dict(population=40, favourites=12, soft=3, hard=3, accepted=2)),
    ("a table of the whole population", 7,
     dict(population=9, favourites=9, soft=2)),
]


@pytest.mark.parametrize("seed,switches", [c[1:] for c in POPULATIONS],
                         ids=[c[0] for c in POPULATIONS])
def test_a_population_is_its_report_and_its_draws(seed, switches):
    p = favoris.population(seed, **switches)
    n, f, k, h, a = p.population, p.favourites, p.soft, p.hard, p.accepted
    assert p.seed == seed
    args = ["--report", str(seed)]
    for name, value in switches.items():
        args += ["--" + name, str(value)]
    assert p.report == program(*args)

    # The report, line for line from the arrays: every table, each
    # followed by "I a ", then the tables of individual 0's favourites, then
    # the count.
    def table(i):
        return [f"favori n\xb0 {j}, {p.ids[i, j]} : {p.scores[i, j]:f} "
                for j in range(f)]
    lines = [""]
    for i in range(n):
        lines += table(i) + [f"{i} a "]
    for at, b in enumerate(p.ids[0]):
        lines += ([""] if at > 0 else []) + table(b)
    lines += ["", "", str(p.count), ""]
    assert p.report.decode("latin-1").split("\n") == lines
    assert p.ids.shape == p.scores.shape == (n, f)
    assert p.ids.dtype == numpy.int32 and p.scores.dtype == numpy.float32

    # The draws, from the generator: per individual its hard value, soft
    # values, accepted values and directions, the hard ones only at H > 1.
    per = k + k + (1 + a if h > 1 else 0)
    d = draws(seed, n * per)
    for i in range(n):
        mine = d[i * per:(i + 1) * per]
        soft_at = 1 if h > 1 else 0
        assert p.hard_values[i] == (mine[0] % h if h > 1 else 0)
        for c in range(k):
            assert p.soft_values[i, c] == (numpy.float32(mine[soft_at + c]) /
                                           numpy.float32(32767))
            assert p.directions[i, c] == mine[per - k + c] % 2
        for c in range(a):
            assert p.accepted_values[i, c] == (
                mine[soft_at + k + c] % h if h > 1 else 0)

    # Each table: the highest real scores among the compatible, ascending.
    def compatible(x, y):
        return h == 1 or (p.hard_values[y] in p.accepted_values[x] and
                          p.hard_values[x] in p.accepted_values[y])
    for i in range(n):
        offered = sorted(s for s in (score(p, i, b) for b in range(n)
                                     if compatible(i, b)) if s > 0)
        real = [(s, b) for s, b in zip(p.scores[i], p.ids[i]) if s > 0]
        assert [s for s, _ in real] == offered[len(offered) - len(real):]
        assert all(s == score(p, i, b) for s, b in real)
        assert len(real) == min(f, len(offered))

    # The counts from the tables.
    def holds(x, y):
        return y in p.ids[x]
    assert p.count == sum(holds(int(b), 0) for b in p.ids[0])
    assert p.real_count == sum(
        1 for s, b in zip(p.scores[0], p.ids[0]) if s > 0 and any(
            s2 > 0 and b2 == 0 for s2, b2 in zip(p.scores[b], p.ids[b])))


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


@pytest.mark.parametrize("work", [
    lambda: favoris.census(seeds=range(SEEDS * 300), threads=2),
    lambda: favoris.seeds(0, seeds=range(SEEDS * 300), threads=2),
], ids=["census", "seeds"])
def test_other_threads_run_while_the_census_works(work):
    counted = [0]
    working = threading.Event()

    def count():
        working.wait()
        while working.is_set():
            counted[0] += 1
    other = threading.Thread(target=count)
    other.start()
    working.set()
    started = time.monotonic()
    work()
    took = time.monotonic() - started
    working.clear()
    other.join()
    # Held, the GIL would let the other thread run only while the census
    # shows its progress, a few times a second.
    assert took > 0.05, "too little work to tell"
    assert counted[0] > 100000 * took


# Prints when KeyboardInterrupt was caught, on the clock every process of
# this machine shares, so that the time the interpreter takes to exit (a
# few hundred milliseconds on a loaded machine) is not counted. Python
# keeps Ctrl-C ignored where it started ignored, as in a job that a shell
# without job control put in the background: the script takes the handler
# that an interactive session has, whatever ran the tests.
SIGINT_SCRIPT = """
    import signal, sys, time, favoris
    signal.signal(signal.SIGINT, signal.default_int_handler)
    try:
        print("started", flush=True)
        favoris.{call}
    except KeyboardInterrupt:
        print("interrupted at", time.monotonic(), flush=True)
        sys.exit(0)
    print("finished", flush=True)
    """


@pytest.mark.parametrize("call", [
    "census(favourites='all')",
    "census(soft=range(1, 17), hard=range(1, 1001))",
    "seeds(0, favourites=1)",
    "census(population=1000, soft=8, sample=10**7, progress=True)",
])
def test_ctrl_c_raises_keyboard_interrupt_within_a_second(call):
    python = subprocess.Popen(
        [sys.executable, "-c",
         textwrap.dedent(SIGINT_SCRIPT.format(call=call))],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        assert python.stdout.readline() == "started\n"
        time.sleep(1.0)
        sent = time.monotonic()
        python.send_signal(signal.SIGINT)
        out, err = python.communicate(timeout=60)
    finally:  # a census that did not stop ends with the test
        python.kill()
        python.wait()
    assert out.startswith("interrupted at "), out + err
    assert python.returncode == 0
    took = float(out.split()[-1]) - sent
    assert 0 < took < 1.0, f"{took:.3f} s"


def test_progress_is_shown_only_when_asked():
    done = run_python("""
        import favoris
        favoris.census(seeds="0..99999", progress=True)
        favoris.seeds(0, seeds="0..99999", progress=True)
        """, env=dict(os.environ, PYTHONNOUSERSITE="1"))
    assert done.returncode == 0, done.stderr
    # tqdm's bar where it is installed, else the program's line, for each
    # call; a bar may show its end twice, once as the work ends and once
    # as it is closed.
    assert done.stderr.count("100%") + done.stderr.count("100.0%") >= 2, \
        done.stderr
    assert done.stderr.count("  0%|") + done.stderr.count("favoris: ") >= 2, \
        done.stderr
    quiet = run_python("""
        import favoris
        favoris.census(seeds="0..99999")
        favoris.seeds(0, seeds="0..99999")
        """)
    assert (quiet.returncode, quiet.stdout, quiet.stderr) == (0, "", "")


# The program's own progress line, where tqdm is not installed.
WITHOUT_TQDM = """
    import sys
    sys.modules["tqdm"] = None  # import tqdm raises ImportError
    import favoris
    favoris.census(seeds="0..99999", progress=True)
    favoris.seeds(0, seeds="0..99999", progress=True)
    """
LINE = (r"favoris: +\d+\.\d%  \d+(\.\d M)? populations/s  \d+:\d\d elapsed"
        r"(  \d+:\d\d left)?")


def test_without_tqdm_progress_is_the_programs_line_and_lines_on_a_file():
    done = run_python(WITHOUT_TQDM)
    assert done.returncode == 0, done.stderr
    assert "\r" not in done.stderr
    lines = done.stderr.splitlines()
    assert all(re.fullmatch(LINE, line) for line in lines), done.stderr
    assert sum(line.startswith("favoris: 100.0%") for line in lines) == 2


def test_without_tqdm_progress_is_rewritten_in_place_on_a_terminal(tmp_path):
    script = tmp_path / "progress.py"
    script.write_text(textwrap.dedent(WITHOUT_TQDM))
    # Bytes: text mode would read each carriage return as a line end.
    done = subprocess.run(
        ["script", "-qec", f"{sys.executable} {script}", "/dev/null"],
        capture_output=True, env=os.environ)
    out = done.stdout.decode()
    assert done.returncode == 0, out
    shown = [s.strip() for s in out.split("\r") if s.strip()]
    assert shown and all(re.fullmatch(LINE, s) for s in shown), out
    # Rewritten in place: every line but the last two ends in a carriage
    # return, not a line feed.
    assert out.count("\n") == 2, out
    assert " left" in out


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
