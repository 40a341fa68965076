#!/bin/bash
# One share of a census as a task of a Slurm job array: share
# SLURM_ARRAY_TASK_ID of N, written whole or not at all to
# FOLDER/share-I.csv, on the task's processors.
#   sbatch --array=1-N [--cpus-per-task=C] census-share.sbatch FOLDER N [OPTION...]
# OPTIONs are the census's (--population 1000 --soft 8 ...). A share that
# Slurm stops (scancel, its time limit) leaves no file; submitting
# --array=I,J,... again runs only those shares. favoris-census is the one
# on PATH, or $FAVORIS_CENSUS.
#SBATCH --job-name=favoris-census-share
set -euo pipefail
if [ $# -lt 2 ] || [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
  echo "usage: sbatch --array=1-N census-share.sbatch FOLDER N [OPTION...]" >&2
  exit 2
fi
folder=$1
shares=$2
shift 2
exec "${FAVORIS_CENSUS:-favoris-census}" "$@" --csv --no-progress \
  --threads "${SLURM_CPUS_PER_TASK:-1}" \
  --share "$SLURM_ARRAY_TASK_ID/$shares" -o "$folder/share-$SLURM_ARRAY_TASK_ID.csv"
