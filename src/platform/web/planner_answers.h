#pragma once

// The page's planner: a form's texts in, every answer the page shows and
// offers for download out, each computed by the functions the batch
// commands run, so that the page and `zentab calc`, `aim` and `plot` agree
// digit for digit. Plain C++; planner_bridge.cpp hands it to the page.

#include <nlohmann/json.hpp>

#include <string>

namespace zentab {

// The request is the form as JSON texts: haat, beamwidth, tilt, rx_height,
// units ("us" or "metric"), pattern (a path, empty for none), distance and
// ray ("upper", "lobe" or "lower") for the aim. The answer holds `errors`
// (field name to reason, only for fields in error), then, when the site
// values are good, `figures` (the answers as the results panel writes their
// numbers) and `aim` when a distance is given (its tilt, or its reason
// among the errors).
nlohmann::json planner_answers(const nlohmann::json& request);

// What calc writes for the same request in each format: `text`, `csv` and
// `json`; null when the site values are not good. Asked for only when the
// user copies or downloads them, so typing costs none of it.
nlohmann::json planner_outputs(const nlohmann::json& request);

// The heights table and the beamtilt table for the request's beamwidth,
// tilt, receiver height and units, as `heights` and `tilts` give them: each
// a list of rows, each row the varying value (shortest text) and the lower,
// lobe and upper distances and the radio horizon with the panel's two
// decimals (the upper distance null when the ray does not come down).
// Null when the site values are not good.
nlohmann::json planner_tables(const nlohmann::json& request);

// The ground profile of the request's pattern, as `zentab profile` gives it
// for the same pattern, HAAT, receiver height and units, the typed tilt less
// the pattern's own as its mechanical tilt (`mechanical_tilt`, shortest
// text): the chart as `svg`, and `text` and `csv`. Null without a pattern or
// with a bad site value; `error` when the profile cannot be drawn.
nlohmann::json planner_profile(const nlohmann::json& request);

// The request's heights (haat, rx_height) and distance taken as given in
// the units named by `from` and written in the request's units, each as its
// shortest text; a text that is no number comes back as it was.
nlohmann::json planner_convert(const nlohmann::json& request);

// The bundled patterns the planner offers: every vertical pattern in
// `folder`, with its file name, beamwidth and tilt as shortest texts.
nlohmann::json planner_patterns(const std::string& folder);

// A pattern file: its `name`, `beamwidth` and `tilt` (shortest texts, the
// beamwidth null when the pattern gives none), or its `error`.
nlohmann::json planner_pattern(const std::string& path);

// The side view: the program's plot of the pattern (the default one when the
// request names none) with the rays at the request's tilt, as SVG text.
// Empty when the pattern cannot be read.
std::string planner_plot_svg(const nlohmann::json& request);

// The same plot's pixels, RGBA, 640 x 480.
std::string planner_plot_rgba(const nlohmann::json& request);

}  // namespace zentab
