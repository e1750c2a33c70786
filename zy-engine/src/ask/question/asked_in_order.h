// Results asked in the order they are worked out ("Find its lattice parameter, then the
// Burgers vector"): the question asks the last one, the ones before it being steps on the way.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model.h"
#include "platform/json.h"

namespace zy::ask {

// "Find its length, then the volume", "first find the stress then the
// elongation", "Compute the hardness and estimate the tensile strength": results asked in
// the order they are worked out ask the last one, the ones before it being steps on the
// way. An answer of an earlier one answers another question than the one set, so the
// question is read as asking the last alone: "What is the Burgers vector?" after the values.
// A value in the part asking on the way ("Find X(110), then Y") is stated there:
// that part stays in the question, a sentence of its own before the last result asked.
// Results asked by their symbols in turn ("n = ? then |R_H| = ?") ask the last alike, as do
// those an arrow points at in turn ("A = 12 → X, then Y?").
struct AskedLabel {
  std::string phrase;
  std::string kind;
};

struct AskedInOrder {
  std::string last;                  // the question asking the last result alone
  std::vector<AskedLabel> earlier;   // the model's labels of the results asked before it
  std::vector<std::string> dropped;  // the content words of the part asking them, normalised
  std::vector<std::string> symbols;  // the symbols asked before it ("n" of "n = ? then |R_H| = ?")
  // The part asking them states a value and stays in `last`, a sentence before the last result
  // asked: a reply to `last` may still answer one of them.
  bool earlier_kept = false;
  std::vector<std::string> asked_last;  // the content words of the part asking the last, normalised
};

// The question read as asking its last result alone, with the labels of those before it;
// empty where it asks no results in order.
AskedInOrder asked_last_in_order(const eng::ModelData& data, std::string_view question);

// Whether a reply skips a result the question asks on the way: no capability of the reply
// (of any of its steps) holds that result, and the last one takes a value the question
// states of the result's kind in its place ("Find the working stress, then the minimum
// diameter" answered from the yield strength as the stress the bar carries).
bool skips_an_earlier_result(const eng::ModelData& data, const json::Value& reply, std::span<const AskedLabel> earlier,
                             std::string_view question);

// Whether a reply answers a result asked on the way: its answered quantity goes by every word
// of one of their labels ("length in nm" for "the length"), or by a
// phrase of its own written whole in the part that asked them ("its atom density"). Where the
// reply names no one quantity, it is taken to.
bool answers_an_earlier_result(const eng::ModelData& data, const json::Value& reply, const AskedInOrder& in_order);

// Whether the reply's answered quantity goes by a phrase written whole in the part asking the
// last result ("what fraction of its final strain is that").
bool answers_the_last_result(const eng::ModelData& data, const json::Value& reply, const AskedInOrder& in_order);

}  // namespace zy::ask
