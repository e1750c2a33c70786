// The figures of a solved answer, ready for the screen: the figure planner is asked for
// them as any caller of the engine would ask (a request JSON text in, a figure array JSON
// text out), and the desktop half reads that array back and draws every figure's SVG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/figure_item.h"
#include "data/phase_names.h"
#include "engine/model.h"
#include "figures/backwards.h"
#include "figures/plan.h"

namespace qd {

// What the figure entry hands the planner for one request.
struct FigurePlanRequest {
  std::string key;
  zy::fig::NamedInputs inputs;
  std::optional<std::string> target;
  std::optional<std::uint64_t> budget;
  std::optional<double> first_ms;
  std::optional<zy::fig::PriorAnswer> prior;  // the answer this thread just solved for it
  std::string answer_unit;  // the unit the page shows a formula's answer in ("unit")
  zy::eng::ListUnits list_units;  // the unit each list was typed in ("list_units")
};

// At most this many inputs of a request reach the planner.
inline constexpr std::size_t kMaxFigureInputs = 64;

// Reads a request JSON text ("key", "inputs" as an object or as [name, value] pairs,
// "target", and the optional "budget", "ms", "unit" and "list_units"); the calling thread's last answer is
// taken along when it was solved for exactly this request. Nothing when the text is not
// JSON.
std::optional<FigurePlanRequest> read_figure_request(std::string_view request_json);

// The figure entry: the planner's figures of the request as a compact JSON array of
// {"slug","title","svg","caption"} objects; "[]" when there are none.
std::string figure_array_text(const zy::eng::Model& model, std::string_view request_json);
std::string write_figure_array(const std::vector<zy::fig::Figure>& figures);

// The desktop half: one item per element of a figure array text, in order, each drawn
// with rasterize_figure (no image when its SVG cannot be drawn). Empty when the text is
// not a JSON array.
// `phases` names the phases a question named (data/phase_names.h) in each figure's texts.
// `key` is the capability's, whose symbols the figures' texts write as its page does.
std::vector<FigureItem> figure_items(std::string_view array_json, bool dark, float scale,
                                     const std::vector<PhaseName>& phases = {}, std::string_view key = {});

// Both halves, for a request that run_request has just solved on this thread. Called on
// worker threads only: the compute thread (the run's theme, scale 2) and the self-test
// (light, scale 1). Never reports an error; an unexpected failure is the caller's to catch.
std::vector<FigureItem> draw_answer_figures(const zy::eng::Model& (*model)(), std::string_view request_json,
                                            bool dark, float scale, const std::vector<PhaseName>& phases = {});

// The figure of a procedure solved backwards (figures/backwards.h), drawn as figure_items
// draws the planner's; none where it cannot be drawn.
std::vector<FigureItem> draw_backwards_figures(const zy::eng::Model& (*model)(), const zy::fig::BackwardsPlot& plot,
                                               bool dark, float scale);

}  // namespace qd
