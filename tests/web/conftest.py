"""What the page's tests share: the page's folder, the native programs
they are held against, and the request as the program's command line."""
import os
import pathlib
import subprocess
import sys

import pytest

HERE = pathlib.Path(__file__).resolve().parent


def need(variable):
    value = os.environ.get(variable)
    if not value:
        pytest.fail(f"{variable} is not set (CTest sets it)")
    return value


@pytest.fixture(scope="session")
def page():
    return pathlib.Path(need("FAVORIS_WEB_PAGE"))


@pytest.fixture(scope="session")
def native():
    """The native program's answer to a request of fields: (status, stdout
    bytes, stderr text)."""
    program = need("FAVORIS_CENSUS")

    def run(fields):
        return subprocess.run([program, *command_line(fields)],
                              capture_output=True, check=False)

    return run


@pytest.fixture(scope="session")
def plot():
    """favoris-plot's picture of a report or a census, as bytes."""
    program = need("FAVORIS_PLOT")

    def draw(text):
        return subprocess.run([program], input=text, capture_output=True,
                              check=True).stdout

    return draw


def command_line(fields):
    """A request's fields as favoris-census's options, --csv for a census."""
    arguments = []
    for name, value in fields.items():
        arguments += ["--" + name.replace("_", "-"), value]
    if "list" not in fields and "report" not in fields:
        arguments.append("--csv")
    return arguments


def in_the_pages_words(line):
    """A message of the native program with its options for the page's
    labels of the fields, as the table of bad requests names them."""
    sys.path.insert(0, str(HERE.parent))
    import refus  # noqa: E402  the table of bad requests, in tests/
    names = sorted(refus.NAMES.values(), key=lambda n: -len(n["cli"]))
    for n in names:
        if line.startswith((n["cli"] + ":", n["cli"] + " requires ")):
            line = n["page"] + line[len(n["cli"]):]
            break
    for n in names:
        line = line.replace(" requires " + n["cli"], " requires " + n["page"])
    return line


def usage_message(stderr):
    """The native program's message of bad usage, as the module gives it:
    without the program's name and the pointer to --help."""
    line = stderr.decode().strip()
    assert line.startswith("favoris-census: ") and line.endswith(" (see --help)")
    return line[len("favoris-census: "):-len(" (see --help)")]
