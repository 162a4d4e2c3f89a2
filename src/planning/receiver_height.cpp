#include "planning/receiver_height.h"

#include <cmath>

#include "coverage/coverage_geometry.h"

namespace zentab {

bool receiver_height_usable(float haat, float rx_height) { return rx_height >= 0 && rx_height < haat; }

CoverageResult compute_planning_coverage(const PlanningSite& request, float pi) {
  CoverageResult result = compute_coverage(request.site, pi);
  if (request.rx_height_ft == 0) return result;

  // The rays come down only as far as the receiver: the geometry of an
  // antenna that much lower gives their distances. A valley site counts as
  // a mast of the same height, as in the geometry.
  SiteInputs lowered = request.site;
  lowered.haat_ft = static_cast<float>(std::fabs(static_cast<double>(request.site.haat_ft)) - request.rx_height_ft);
  const CoverageResult rays = compute_coverage(lowered, pi);
  result.lower_point_mi = rays.lower_point_mi;
  result.upper_point_ft = rays.upper_point_ft;
  result.upper_point_mi = rays.upper_point_mi;

  const float rx_horizon_mi = static_cast<float>(std::sqrt(2.0 * request.rx_height_ft));
  result.radio_horizon_mi = static_cast<float>(static_cast<double>(result.radio_horizon_mi) + rx_horizon_mi);
  // A level or raised beam reaches no nearer than the horizon, as in the geometry.
  result.major_lobe_mi = request.site.beamtilt_deg >= 0 ? result.radio_horizon_mi : rays.major_lobe_mi;
  return result;
}

}  // namespace zentab
