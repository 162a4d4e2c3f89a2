# Seeds of nsma_pattern_fuzz, sourced by scripts/fuzz.sh with $corpus and
# $source_dir set: the hand-written test files of the format and the sample
# antenna of data/.
for file in "$source_dir"/tests/pattern/nsma/* "$source_dir"/data/*.adf; do
  cp "$file" "$corpus/seed_$(basename "$file")"
done
max_len=32768
