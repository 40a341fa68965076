#!/bin/bash
# The shares of census-share.sbatch in FOLDER added up into
# FOLDER/census.csv, once every one has ended well:
#   sbatch --dependency=afterok:ARRAY_JOB census-merge.sbatch FOLDER
# The merge names any share that is missing, and then writes nothing.
#SBATCH --job-name=favoris-census-merge
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: sbatch --dependency=afterok:JOB census-merge.sbatch FOLDER" >&2
  exit 2
fi
exec "${FAVORIS_CENSUS:-favoris-census}" --merge "$1"/share-*.csv --csv \
  -o "$1/census.csv"
