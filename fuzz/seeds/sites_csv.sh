# Seeds of sites_csv_fuzz, sourced by scripts/fuzz.sh with $corpus set: a
# calc and an aim table (the first byte chooses the run), good and bad rows.
printf '\000name,haat,beamwidth,tilt,rx_height,note\nA,1000,7,-8,,"x, y"\nB,abc,7,-8,,\nC, 300 ,7,0,5,"say ""hi"""\nD,1000,7\n' >"$corpus/seed_calc"
printf '\003site,haat,beamwidth,distance\r\nx,1000,7,10\r\ny,300,7,60\r\nz,150,12,"0.5\n' >"$corpus/seed_aim"
printf '\044haat,beamwidth,tilt,pattern\n100,7,-3,S6.DAT\n+-5,7,-3,\n1e39,7,-3,\n' >"$corpus/seed_metric"
max_len=4096
