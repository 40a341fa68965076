#!/bin/bash
# pandas.read_csv reads every form of the census as it is: the three
# columns, a census with switches, a sample, shares, a partial merge of
# shares and one of ranges, a sweep; each with its header's columns and
# its rows, and the seeds and shares as text.
#   tests/engines/pandas.sh CENSUS
. "$(dirname "$0")/engines.sh"
# Debian's Python, where python3-pandas puts pandas, before any other.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
needs "$python"
"$python" -c 'import pandas' 2>/dev/null || skip_or_fail "pandas is not installed (python3-pandas)"
examples=$(realpath "$(dirname "$0")/../../examples")
cd "$work"
one_run range.csv --seeds 0..999
one_run switches.csv --seeds 0..999 --soft 2 --measure real --favourites 1,5
one_run sample.csv --sample 500 --hard 2
one_run share.csv --sample 500 --hard 2 --share 2/3
one_run sweep.csv --seeds 0..99 --soft 1..3
one_run s1.csv --seeds 0..999 --share 1/3
one_run s3.csv --seeds 0..999 --share 3/3
one_run far.csv --seeds 5000..5999
"$census" --merge s1.csv s3.csv --partial --csv -o partial.csv 2>/dev/null
"$census" --merge range.csv far.csv --partial --csv -o runs.csv 2>/dev/null
"$python" - "$examples/census-30.csv" range.csv switches.csv sample.csv share.csv \
  sweep.csv partial.csv runs.csv <<'END'
import sys
import pandas
for name in sys.argv[1:]:
    with open(name) as f:
        lines = f.read().splitlines()
    d = pandas.read_csv(name, dtype={"seeds": str, "shares": str})
    assert list(d.columns) == lines[0].split(","), (name, list(d.columns))
    assert len(d) == len(lines) - 1, (name, len(d))
    for row, line in zip(d.itertuples(index=False), lines[1:]):
        fields = line.split(",")
        for value, field in zip(row, fields):
            assert (field == "" and pandas.isna(value)) or str(value) == field or \
                float(value) == float(field), (name, value, field)
    print(name.rsplit("/", 1)[-1], len(d), "rows:", ", ".join(d.columns))
END
