#!/bin/bash
# The shares of census-share.sbatch in FOLDER added up into
# FOLDER/census.csv, once every one has ended well:
#   sbatch --dependency=afterok:ARRAY_JOB census-merge.sbatch FOLDER
# The merge names any share that is missing, and then writes nothing. Where
# a share fails or is cancelled, the merge can never start: Slurm cancels
# it (--kill-on-invalid-dep) rather than leave it pending for ever.
#SBATCH --job-name=favoris-census-merge
#SBATCH --kill-on-invalid-dep=yes
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: sbatch --dependency=afterok:JOB census-merge.sbatch FOLDER" >&2
  exit 2
fi
exec "${FAVORIS_CENSUS:-favoris-census}" --merge "$1"/share-*.csv --csv \
  -o "$1/census.csv"
