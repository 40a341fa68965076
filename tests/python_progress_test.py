"""The module's progress: shown only when asked, with tqdm or else as the
program's own line."""

import os
import re
import subprocess
import sys
import textwrap

from python_support import run_python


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
