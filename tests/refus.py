"""The table of bad requests in refus.json, read for each front end: the
request in its own form and the message it must give."""
import json
import pathlib

import numpy

TABLE = json.loads((pathlib.Path(__file__).resolve().parent /
                    "refus.json").read_text())
NAMES = TABLE["names"]
FRONTS = {"cli": 0, "python": 1, "page": 2}


def text(value):
    """A value of the table as text: itself, or repeat written times."""
    if isinstance(value, dict):
        return value["sep"].join([value["repeat"]] * value["times"])
    return value


def python(literal):
    return eval(literal, {"numpy": numpy})  # the table's own expressions


def message(row, front):
    """The message that front must give for row."""
    value = text(row[front])
    if front in row.get("quoted", {}):
        quoted = row["quoted"][front]
    elif front == "python":
        quoted = repr(python(value))
    else:
        quoted = f'"{value}"'
    body = row["expected"].replace("{value}", quoted)
    for field, names in NAMES.items():
        body = body.replace("{" + field + "}", names[front])
    return NAMES[row["field"]][front] + body


def fields(row, front):
    """The request of row as front gives it: each field's value, the
    row's own last."""
    given = {f: v[FRONTS[front]] for f, v in row.get("with", {}).items()}
    given[row["field"]] = text(row[front])
    return given


def kind(row):
    """What row asks: the seeds of a count, a report or a census."""
    asked = {row["field"], *row.get("with", {})}
    return "seeds" if "list" in asked else \
        "report" if "report" in asked else "census"


def command_line(row):
    """row as favoris-census's arguments; a value that starts with a dash
    joined to its option, as no option's name."""
    arguments = []
    for field, value in fields(row, "cli").items():
        option = NAMES[field]["cli"]
        arguments += [f"{option}={value}"] if value.startswith("-") else \
            [option, value]
    return arguments


def call(module, row):
    """row as a call of the module favoris: seeds(count, ...),
    population(seed, ...) or census(...)."""
    keywords = {NAMES[f]["python"]: python(v)
                for f, v in fields(row, "python").items()}
    if kind(row) == "seeds":
        count = keywords.pop(NAMES["list"]["python"])
        return lambda: module.seeds(count, **keywords)
    if kind(row) == "report":
        seed = keywords.pop(NAMES["report"]["python"])
        return lambda: module.population(seed, **keywords)
    return lambda: module.census(**keywords)


def page_request(row):
    """row as the page's request: each field by its option's name without
    the dashes, '_' for '-'."""
    return {NAMES[f]["cli"][2:].replace("-", "_"): v
            for f, v in fields(row, "page").items()}
