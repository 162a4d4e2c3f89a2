# Seeds of number_fuzz, sourced by scripts/fuzz.sh with $corpus set: typed
# values, file numbers, type marks, the "&H" form, and floats whose bytes
# start the input.
seed=0
for text in "  12.5" "1 2 3" "-.5" "1.2.3" "1E3" "1d-3" "007" "&HFF" "&O17" "1.5%" "32767%" \
            "2147483648&" "1E309" "####.##" "###.##" "9999.996" "-12.5"; do
  printf '%s' "$text" >"$corpus/seed$((seed++))"
done
printf '\x00\x00\xc0\x3f####.##' >"$corpus/seed$((seed++))"   # 1.5
printf '\x00\x00\x80\x7f##' >"$corpus/seed$((seed++))"        # infinity
printf '\x4e\x61\x3c\x4b###.##' >"$corpus/seed$((seed++))"    # 12345678
max_len=4096
