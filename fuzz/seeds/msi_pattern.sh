# Seeds of msi_pattern_fuzz, sourced by scripts/fuzz.sh with $corpus and
# $source_dir set: the hand-written test files of the format, in the shapes
# that files take as makers publish them.
for file in "$source_dir"/tests/pattern/msi/*; do
  cp "$file" "$corpus/seed_$(basename "$file")"
done
max_len=4096
