#!/bin/sh
# Fuzzes the two readers and their drawings for a while, from seeds made of
# the examples: the report whole, in CR LF, in UTF-8, cut at a few places,
# and the censuses whole, in CR LF and cut.
#   tests/fuzz.sh FUZZER [SECONDS]      (default 60)
# Exits non-zero on any finding, which stays in the working folder as
# crash-*, leak-* or timeout-*.
set -eu
fuzzer=$(realpath "$1")
seconds=${2:-60}
here=$(dirname "$(realpath "$0")")
examples="$here/../examples"
report="$examples/report-12345.txt"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$report" "$corpus/whole"
sed 's/$/\r/' "$report" >"$corpus/crlf"
iconv -f latin1 -t utf-8 "$report" >"$corpus/utf8"
# A whole report of three individuals with tables of two.
printf '\nfavori n\260 0, 1 : 0.250000 \nfavori n\260 1, 2 : 0.750000 \n0 a \nfavori n\260 0, 0 : 0.100000 \nfavori n\260 1, 2 : 0.200000 \n1 a \nfavori n\260 0, 0 : 0.500000 \nfavori n\260 1, 1 : 1.000000 \n2 a \nfavori n\260 0, 0 : 0.100000 \nfavori n\260 1, 2 : 0.200000 \n\nfavori n\260 0, 0 : 0.500000 \nfavori n\260 1, 1 : 1.000000 \n\n\n2\n' >"$corpus/small"
for n in 0 1 40 1000 50000 111990 112030; do
  head -c "$n" "$report" >"$corpus/cut-$n"
done
for name in census-30 census-all; do
  cp "$examples/$name.csv" "$corpus/$name"
  sed 's/$/\r/' "$examples/$name.csv" >"$corpus/$name-crlf"
  head -c 300 "$examples/$name.csv" >"$corpus/$name-cut"
done
printf 'favourites,count,populations\n1,0,3\n1,1,1\n3,0,0\n3,1,2\n3,2,0\n3,3,2\n' \
  >"$corpus/census-small"
# A sample and a sweep as the census writes them, and each made to
# contradict itself: a share, the sample's total, the range's seeds.
sample="population,soft,hard,accepted,measure,seeds,sample,sample_seed,favourites,count,populations,share,share_low,share_high,mean,mean_low,mean_high
40,1,2,1,printed,0..99999,4,9,1,0,1,0.25000000,0.04558726,0.69935816,0.750000,0.260009,1.000000
40,1,2,1,printed,0..99999,4,9,1,1,3,0.75000000,0.30064184,0.95441274,0.750000,0.260009,1.000000"
printf '%s\n' "$sample" >"$corpus/sample"
printf '%s\n' "$sample" | sed 's/0.25000000/0.25000001/' >"$corpus/sample-share"
printf '%s\n' "$sample" | sed 's/,1,1,3,/,1,1,4,/' >"$corpus/sample-total"
printf '%s\n' "$sample" | sed 's/0\.\.99999,4,/0..2,4,/' >"$corpus/sample-range"
printf 'population,soft,hard,accepted,measure,seeds,favourites,count,populations\n40,1,2,1,real,0..9,1,0,4\n40,1,2,1,real,0..9,1,1,6\n40,3,2,1,real,0..9,1,0,5\n40,3,2,1,real,0..9,1,1,5\n' \
  >"$corpus/sweep"
sed 's/0\.\.9,1,1,6/0..9,1,1,7/' "$corpus/sweep" >"$corpus/sweep-total"
# Shares and unions of seeds, as the census and its merge write them, and
# made not to fit: a share's total, shares of runs, every share.
shares="population,soft,hard,accepted,measure,seeds,shares,favourites,count,populations
100,1,1,1,printed,0..99,2/3,1,0,30
100,1,1,1,printed,0..99,2/3,1,1,3"
printf '%s\n' "$shares" >"$corpus/shares"
printf '%s\n' "$shares" | sed 's|,2/3,|,1+3/3,|; s/,1,0,30/,1,0,64/' >"$corpus/shares-list"
printf '%s\n' "$shares" | sed 's/,1,1,3/,1,1,4/' >"$corpus/shares-total"
printf '%s\n' "$shares" | sed 's|0\.\.99,2/3|0..9+20..99,2/3|' >"$corpus/shares-runs"
printf '%s\n' "$shares" | sed 's|,2/3,|,1..3/3,|' >"$corpus/shares-all"
printf '%s\n' "$shares" | sed 's|0\.\.99,2/3|0..9+20..99,|; s/,1,0,30/,1,0,87/' >"$corpus/union"
head -c 300 "$examples/sample-1000-8.csv" >"$corpus/sample-cut"
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
  -max_len=120000 "$corpus"
