// Computes the sample pattern files that come with ZENTAB: the vertical- and
// horizontal-plane patterns of the KRN-512 at electrical downtilts of 3 to 8
// degrees, the default pattern "S6ZENTAB.DAT" and the catalog "TEMP.DAT",
// and the same antennas in the plain-text format of other planning tools
// ("S6-512.msi": the tilt digit second, as in the program's own names, and
// short enough for the plot's file-name field in the top right corner), and
// the antenna of 6 degrees downtilt in the NSMA/TIA antenna data format
// ("S6-512.adf").
//
// The antenna is modelled as a vertical collinear array of nine half-wave
// dipoles, 0.8 wavelength apart, fed with equal amplitudes and a progressive
// phase that tilts the beam below the horizon. That gives a vertical
// half-power beamwidth near 7 degrees and a directivity of about 9.4 dBd; a
// feed loss of 0.95 dB brings the gain to 8.5 dBd. The spacing is kept well
// below a wavelength so that no grating lobe rises towards the sky at the
// largest tilt. In the horizontal plane the
// array alone is perfectly round; the small ripple comes from the mounting
// mast, modelled as a weak scatterer one and a half wavelengths behind it.
//
// Usage: make_patterns OUTPUT_DIR

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDipoleDirectivityDbi = 2.1484;  // half-wave dipole over isotropic

struct ArrayModel {
  int elements = 9;
  double spacing_wavelengths = 0.8;
  double feed_loss_db = 0.95;
  double tilt_deg = 0;  // electrical downtilt, positive below the horizon
};

struct MastModel {
  double distance_wavelengths = 1.5;
  double azimuth_deg = 180;       // behind the antenna, seen from the top of the chart
  double scattered_ratio = 0.06;  // re-radiated field relative to the direct one
};

// The pattern files hold raw levels read off a 40 dB polar chart from its
// centre, so a level of 0 dB down sits on the reference level of 40.
constexpr double kReferenceLevel = 40;
constexpr double kChartDepthDb = 40;
constexpr double kFrequencyMhz = 860;

double radians(double degrees) { return degrees * kPi / 180; }

// Far-field amplitude of the array in a direction at `cos_zenith` from the
// array axis (which points up): dipole element times array factor.
double array_field(const ArrayModel& model, double cos_zenith) {
  const double sin_zenith = std::sqrt(std::max(0.0, 1 - cos_zenith * cos_zenith));
  const double element = sin_zenith < 1e-12 ? 0 : std::cos(kPi / 2 * cos_zenith) / sin_zenith;
  // The phase step puts the array factor's peak at the tilt below the horizon.
  const double phase_step =
      2 * kPi * model.spacing_wavelengths * (cos_zenith + std::sin(radians(model.tilt_deg)));
  std::complex<double> sum = 0;
  for (int n = 0; n < model.elements; ++n) sum += std::polar(1.0, n * phase_step);
  return std::abs(sum) * std::abs(element);
}

// Elevation angle below the horizon (positive downwards) to the cosine of the
// angle from the axis. Angles beyond 90 degrees go round the far side.
double cos_zenith_below_horizon(double depression_deg) { return -std::sin(radians(depression_deg)); }

// Directivity in dBd, from the power integrated over the sphere (the pattern
// is the same at every azimuth), with Simpson's rule.
double directivity_dbd(const ArrayModel& model, double peak_field) {
  constexpr int kSteps = 20000;
  double sum = 0;
  for (int i = 0; i <= kSteps; ++i) {
    const double zenith = kPi * i / kSteps;
    const double weight = (i == 0 || i == kSteps) ? 1 : (i % 2 == 1 ? 4 : 2);
    const double f = array_field(model, std::cos(zenith));
    sum += weight * f * f * std::sin(zenith);
  }
  const double integral = sum * (kPi / kSteps) / 3;
  return 10 * std::log10(2 * peak_field * peak_field / integral) - kDipoleDirectivityDbi;
}

struct Beam {
  double peak_deg = 0;  // depression of the field maximum
  double peak_field = 0;
  double half_power_width_deg = 0;
};

Beam find_beam(const ArrayModel& model) {
  constexpr double kStep = 0.001;
  Beam beam;
  for (double a = -45; a <= 45; a += kStep) {
    const double f = array_field(model, cos_zenith_below_horizon(a));
    if (f > beam.peak_field) beam = {a, f, 0};
  }
  const double half_power = beam.peak_field / std::sqrt(2.0);
  auto field_at = [&](double a) { return array_field(model, cos_zenith_below_horizon(a)); };
  double upper = beam.peak_deg, lower = beam.peak_deg;
  while (field_at(upper) > half_power) upper -= kStep;
  while (field_at(lower) > half_power) lower += kStep;
  beam.half_power_width_deg = lower - upper;
  return beam;
}

// Field of the antenna with the mast in the horizontal plane: the direct wave
// plus the wave the mast scatters, which has travelled out to the mast first.
double mast_ripple(const MastModel& mast, double azimuth_deg) {
  const double k_distance = 2 * kPi * mast.distance_wavelengths;
  const double path = k_distance * (1 - std::cos(radians(azimuth_deg - mast.azimuth_deg)));
  // A conducting mast reflects with a change of sign.
  return std::abs(1.0 - mast.scattered_ratio * std::polar(1.0, -path));
}

struct Sample {
  double angle_deg;
  double level_db;  // dB below the pattern's maximum
};

// Samples from 0 to 360 degrees inclusive, normalised to the maximum.
std::vector<Sample> sample_pattern(double step_deg, const std::function<double(double)>& field) {
  std::vector<Sample> samples;
  const int count = static_cast<int>(std::lround(360 / step_deg));
  double peak = 0;
  for (int i = 0; i <= count; ++i) {
    const double angle = i * step_deg;
    const double f = field(angle);
    peak = std::max(peak, f);
    samples.push_back({angle, f});
  }
  for (Sample& s : samples) {
    s.level_db =
        s.level_db <= 0 ? kChartDepthDb : std::min(kChartDepthDb, -20 * std::log10(s.level_db / peak));
  }
  return samples;
}

struct PatternFile {
  std::string name;
  std::string description;
  std::string note;
  char plane;
  double gain_dbd;
  std::vector<Sample> samples;
};

std::string format(const char* pattern, double value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Every line ends with a carriage return and a line feed.
void write_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Header, then one sample per line: the angle right-aligned in the first six
// columns and the raw level in the last six.
void write_pattern(const std::filesystem::path& dir, const PatternFile& file) {
  std::vector<std::string> lines = {
      "KRN-512 SLIDE-AIM",
      format("%.0f", kFrequencyMhz),
      format("%.0f", kReferenceLevel),
      format("%.1f", file.gain_dbd),
      file.description,
      file.note,
      std::string(1, file.plane),
  };
  for (const Sample& s : file.samples) {
    lines.push_back(format("%6.1f", s.angle_deg) + "   " + format("%6.2f", kReferenceLevel - s.level_db));
  }
  write_lines(dir / file.name, lines);
}

std::string tilt_text(int tilt) { return std::to_string(tilt) + " degrees electrical downtilt"; }

// The same antenna in the plain-text format that planning tools share:
// keyword lines, then 360 lines of "angle loss" for each plane, one degree
// apart (vertical: 0 on the horizon, growing below it; horizontal: 0 at the
// boresight, clockwise), the loss in dB below the maximum.
void write_shared_format(const std::filesystem::path& dir, int tilt, const PatternFile& vertical,
                         const PatternFile& horizontal, double half_power_width_deg) {
  auto loss_at = [](const PatternFile& file, double angle) {
    for (const Sample& s : file.samples) {
      if (s.angle_deg == angle) return s.level_db;
    }
    throw std::runtime_error("no sample at " + std::to_string(angle) + " degrees in " + file.name);
  };
  std::vector<std::string> lines = {
      "NAME KRN-512 SLIDE-AIM " + std::to_string(tilt) + "T",
      "MAKE THE HALVARD CO.",
      format("FREQUENCY %.0f MHz", kFrequencyMhz),
      "H_WIDTH 360",
      format("V_WIDTH %.1f", half_power_width_deg),
      format("FRONT_TO_BACK %.2f", loss_at(horizontal, 180) - loss_at(horizontal, 0)),
      format("GAIN %.2f dBd", vertical.gain_dbd),
      "TILT ELECTRICAL " + std::to_string(tilt),
      "POLARIZATION VERTICAL",
      "COMMENT " + vertical.note,
  };
  for (const PatternFile* file : {&horizontal, &vertical}) {
    lines.push_back(file == &horizontal ? "HORIZONTAL 360" : "VERTICAL 360");
    for (int angle = 0; angle < 360; ++angle) {
      lines.push_back(std::to_string(angle) + " " + format("%.2f", loss_at(*file, angle)));
    }
  }
  write_lines(dir / ("S" + std::to_string(tilt) + "-512.msi"), lines);
}

// The same antenna in the NSMA/TIA antenna data format: comma-separated
// records, then an azimuth cut and an elevation cut of 360 lines
// "angle,value," from -179 to 180 degrees in dB relative to the maximum
// (DBR, 0 or below). Elevations are positive above the horizon, so the
// beam of a downtilted antenna lies at negative elevations.
void write_nsma_format(const std::filesystem::path& dir, int tilt, const PatternFile& vertical,
                       const PatternFile& horizontal, double half_power_width_deg) {
  auto loss_at = [](const PatternFile& file, double angle) {
    const double wrapped = angle < 0 ? angle + 360 : angle;
    for (const Sample& s : file.samples) {
      if (s.angle_deg == wrapped) return s.level_db;
    }
    throw std::runtime_error("no sample at " + std::to_string(angle) + " degrees in " + file.name);
  };
  std::vector<std::string> lines = {
      "REVNUM:,NSMA WG16.99.050,",
      "REVDAT:,19990520,",
      "ANTMAN:,THE HALVARD CO.,",
      "MODNUM:,KRN-512 SLIDE-AIM " + std::to_string(tilt) + "T,",
      "DESCR1:,Computed: 9 half-wave dipoles 0.8 wavelength apart,",
      "DESCR2:,Computed from the model of tools/make_patterns.cpp,",
      "LOWFRQ:,851,",
      "HGHFRQ:,869,",
      "GUNITS:,DBD/DBR,",
      format("MDGAIN:,%.2f,", vertical.gain_dbd),
      "AZWIDT:,360,",
      format("ELWIDT:,%.1f,", half_power_width_deg),
      "ELTILT:," + std::to_string(tilt) + ",",
      "PATTYP:,TYPICAL,",
      "NOFREQ:,1,",
      format("PATFRE:,%.0f,", kFrequencyMhz),
      "NUMCUT:,2,",
  };
  for (const PatternFile* file : {&horizontal, &vertical}) {
    const bool elevation = file == &vertical;
    lines.push_back(elevation ? "PATCUT:,EL," : "PATCUT:,AZ,");
    lines.push_back("POLARI:,V/V,");
    lines.push_back("NUPOIN:,360,");
    lines.push_back("FSTLST:,-179,180,");
    for (int angle = -179; angle <= 180; ++angle) {
      // The program's vertical angles grow below the horizon: elevation e is -e there.
      const double loss = loss_at(*file, elevation ? -angle : angle);
      lines.push_back(std::to_string(angle) + "," + format("%.2f", loss == 0 ? 0.0 : -loss) + ",");
    }
  }
  lines.push_back("ENDFIL:,EOF,");
  write_lines(dir / ("S" + std::to_string(tilt) + "-512.adf"), lines);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_patterns OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);

  const MastModel mast;
  const std::string note = "Computed: 9 half-wave dipoles, 0.8 wavelength spacing";
  std::vector<std::string> catalog = {"KRN-512 SLIDE-AIM PATTERN FILES, 860 MHz BAND", ""};
  std::vector<std::string> horizontal_names;

  for (int tilt = 3; tilt <= 8; ++tilt) {
    ArrayModel model;
    model.tilt_deg = tilt;
    const Beam beam = find_beam(model);
    const double gain_dbd = directivity_dbd(model, beam.peak_field) - model.feed_loss_db;

    // Vertical plane: 0 degrees along the horizon, positive angles below it,
    // so 180 degrees looks along the horizon on the far side.
    PatternFile vertical{"S" + std::to_string(tilt) + "-512V.860",
                         "Vertical plane, " + tilt_text(tilt),
                         note,
                         'V',
                         gain_dbd,
                         sample_pattern(0.5, [&](double angle) {
                           return array_field(model, cos_zenith_below_horizon(angle));
                         })};
    // Horizontal plane: the cut through the main beam, 0 degrees at the top
    // of the chart and angles clockwise.
    PatternFile horizontal{"S" + std::to_string(tilt) + "-512H.860",
                           "Horizontal plane, " + tilt_text(tilt),
                           note,
                           'H',
                           gain_dbd,
                           sample_pattern(1.0, [&](double azimuth) {
                             return array_field(model, cos_zenith_below_horizon(beam.peak_deg)) *
                                    mast_ripple(mast, azimuth);
                           })};
    write_pattern(dir, vertical);
    write_pattern(dir, horizontal);
    write_shared_format(dir, tilt, vertical, horizontal, beam.half_power_width_deg);
    if (tilt == 6) write_nsma_format(dir, tilt, vertical, horizontal, beam.half_power_width_deg);
    catalog.push_back(vertical.name);
    horizontal_names.push_back(horizontal.name);
    if (tilt == 6) {
      vertical.name = "S6ZENTAB.DAT";
      write_pattern(dir, vertical);
    }

    std::printf("tilt %d: beam peak %.2f deg below the horizon, half-power width %.2f deg, gain %.2f dBd\n",
                tilt, beam.peak_deg, beam.half_power_width_deg, gain_dbd);
  }
  catalog.insert(catalog.end(), horizontal_names.begin(), horizontal_names.end());
  catalog.push_back("");
  catalog.push_back("Default pattern of Calculate range: S6ZENTAB.DAT");
  write_lines(dir / "TEMP.DAT", catalog);
  std::printf("wrote %s\n", (dir / "TEMP.DAT").string().c_str());
  return 0;
}
