#include "ask/forms/passes.h"

#include "ask/words/field_lexicon.h"

namespace zy::ask::forms {

namespace {

struct ShareName {
  std::string_view abbreviation;
  std::string_view kind;
};

// An empty kind is the field's word of the basis.
constexpr ShareName kShareNames[] = {{"at", ""}, {"wt", "weight"}, {"mol", "mole"}, {"vol", "volume"}};

// The kind an abbreviation names: the field's word of a basis ("atomic") is the model's, the
// first of its records for the abbreviation ("share_basis_words").
std::string_view kind_named(const ShareName& s) {
  if (!s.kind.empty()) return s.kind;
  for (const auto& [name, abbreviation] : field_word_pairs("share_basis_words"))
    if (abbreviation == s.abbreviation) return name;
  return {};
}

}  // namespace

std::optional<ShareNamed> share_named(const Tokens& t, size_t i) {
  if (!is_kind(t, i, TokenKind::Word) || (i > 0 && (is_number(t, i - 1) || is_mark(t, i - 1, "%")))) return std::nullopt;
  for (const ShareName& s : kShareNames) {
    if (t[i].text != s.abbreviation) continue;
    const std::string_view kind = kind_named(s);
    if (kind.empty()) return std::nullopt;
    size_t percent = i + 1;
    if (is_mark(t, percent, ".") && glued(t, percent)) ++percent;  // "at.%"
    if (is_mark(t, percent, "%") && glued(t, percent)) return ShareNamed{kind, percent + 1};
    // "wt to at%": the kind alone, converted to a share written so.
    if (is_word(t, i + 1, "to") && share_named(t, i + 2)) return ShareNamed{kind, i + 1};
    return std::nullopt;
  }
  return std::nullopt;
}

// "-> at%", "what is that in wt% Ni?", "at% Mg?": a kind of share written by its
// abbreviation with no value before it names the share, as its words do ("atomic
// percent"); after a value ("30 at% Zn") it stays the kind of that value.
Tokens read_share_names(const Tokens& in) {
  Tokens out;
  out.reserve(in.size() + 2);
  for (size_t i = 0; i < in.size();) {
    const std::optional<ShareNamed> named = share_named(in, i);
    if (!named) {
      out.push_back(in[i++]);
      continue;
    }
    Token kind = make(TokenKind::Word, std::string(named->kind), in[i].spaced);
    Token percent = make(TokenKind::Word, "percent", true);
    kind.from = in[i].from;
    kind.to = in[i].to;
    percent.from = in[named->end - 1].from;
    percent.to = in[named->end - 1].to;
    out.push_back(std::move(kind));
    out.push_back(std::move(percent));
    i = named->end;
  }
  return out;
}

}  // namespace zy::ask::forms
