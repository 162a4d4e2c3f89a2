#!/usr/bin/env python3
"""The many-site calc of zentab done with pandas and numpy, for
bench/sites_bench.sh: reads a CSV of site,haat,beamwidth,tilt and writes the
same fields calc --sites writes, each step rounded to single precision as the
program rounds it, with pi taken as 3.14156.

Usage: pandas_sites.py IN.csv OUT.csv
"""
import sys

import numpy as np
import pandas as pd

F32 = np.float32
PI = float(F32(3.14156))


def single(values):
    return np.asarray(values, dtype=np.float64).astype(F32)


def wide(values):
    return values.astype(np.float64)


def main(source, target):
    sites = pd.read_csv(source, dtype={"site": str, "haat": F32, "beamwidth": F32, "tilt": F32})
    haat = wide(sites["haat"].to_numpy())
    width = wide(sites["beamwidth"].to_numpy())
    tilt = wide(sites["tilt"].to_numpy())
    height = np.abs(haat)

    lower_rad = wide(single(wide(single(90 - width / 2 + tilt)) * PI / 180))
    upper_rad = wide(single(wide(single(width / 2 + 90 + tilt)) * PI / 180))
    lower_ft = single(np.abs(np.sin(lower_rad) / np.cos(lower_rad) * height))
    above = upper_rad >= 1.5707
    upper_ft = single(np.where(above, 9999, np.abs(np.sin(upper_rad) / np.cos(upper_rad) * height)))
    horizon = single(np.sqrt(2 * height))
    cosine = wide(single(20908800 / (20908800 + height)))
    term = wide(single(np.arctan(cosine / (1 + np.sqrt(np.abs(1 - cosine * cosine)))) * float(F32(114.59156))))
    lobe_angle = single(90 - term + tilt)
    tilt_rad = wide(single(tilt * PI / 180))
    with np.errstate(divide="ignore"):
        lobe = np.where(tilt >= 0, horizon, single(np.abs(height / (np.sin(tilt_rad) * 5280))))

    out = pd.DataFrame({
        "site": sites["site"],
        "haat_ft": sites["haat"],
        "beamwidth_deg": sites["beamwidth"],
        "beamtilt_deg": single(tilt + 0.0),
        "radio_horizon_mi": horizon,
        "lower_point_mi": single(wide(lower_ft) / 5280),
        "major_lobe_mi": single(lobe),
        "upper_point_ft": np.where(above, np.nan, upper_ft).astype(F32),
        "upper_point_mi": np.where(above, np.nan, single(wide(upper_ft) / 5280)).astype(F32),
        "lobe_to_horizon_deg": lobe_angle,
        "upper_ray_above_horizon": np.where(above, "true", "false"),
    })
    out.to_csv(target, index=False, na_rep="")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
