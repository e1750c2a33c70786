#include "ask/question/asked_in_order.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

#include "ask/question/relation_symbols.h"
#include "ask/words/content_words.h"
#include "ask/words/tokens.h"
#include "ask/words/vocabulary.h"

namespace zy::ask {

namespace {

// The model's labels written in tokens [from, to).
std::vector<AskedLabel> written_labels(const eng::ModelData& data, std::span<const Token> tokens, size_t from, size_t to) {
  std::vector<AskedLabel> labels;
  for (const auto& [phrase, label] : data.labels) {
    std::vector<std::string> words;
    for (size_t at = 0; at <= phrase.size();) {
      const size_t space = std::min(phrase.find(' ', at), phrase.size());
      if (space > at) words.push_back(phrase.substr(at, space - at));
      at = space + 1;
    }
    for (size_t at = from; !words.empty() && at + words.size() <= to; ++at) {
      // A label opens its noun phrase: "density" in "its atom density" is no mass density.
      if (at > from && tokens[at - 1].kind == TokenKind::Word && !is_stop_word(tokens[at - 1].text) &&
          !is_asking_word(tokens[at - 1].text))
        continue;
      bool all = true;
      for (size_t k = 0; k < words.size() && all; ++k)
        all = tokens[at + k].kind == TokenKind::Word && tokens[at + k].text == words[k];
      if (all) {
        labels.push_back(AskedLabel{phrase, label.kind});
        break;
      }
    }
  }
  return labels;
}

// Whether one of the model's labels is written whole from tokens[at], before `to`.
bool label_opens_at(const eng::ModelData& data, std::span<const Token> tokens, size_t at, size_t to) {
  for (const auto& entry : data.labels) {
    const std::string& phrase = entry.first;
    size_t k = at;
    bool all = true;
    for (size_t pos = 0; pos <= phrase.size() && all;) {
      const size_t space = std::min(phrase.find(' ', pos), phrase.size());
      if (space > pos) {
        all = k < to && tokens[k].kind == TokenKind::Word && tokens[k].text == std::string_view(phrase).substr(pos, space - pos);
        ++k;
      }
      pos = space + 1;
    }
    if (all && k > at) return true;
  }
  return false;
}

// The kind of a symbol of the capability or formula `key`: an input's, else a result's.
std::string symbol_kind(const eng::ModelData& data, std::string_view key, std::string_view symbol) {
  for (const eng::ProcedureSpec& p : data.procedures) {
    if (p.key != key) continue;
    for (const eng::InputSpec& in : p.inputs)
      if (in.symbol == symbol) return in.kind;
    for (const eng::OutputSpec& out : p.outputs)
      if (out.symbol == symbol) return out.kind;
  }
  for (const eng::RelationSpec& r : data.relations) {
    if (r.key != key) continue;
    for (const eng::RelationSymbol& sym : r.symbols)
      if (sym.name == symbol) return sym.kind;
  }
  return {};
}

// Whether a capability or formula of the reply holds a quantity the label names: every
// content word of the label is one of a phrase of one of its inputs, results or symbols.
bool holds_label(const eng::ModelData& data, std::string_view key, const std::string& label) {
  std::vector<std::string> wanted;
  for (const std::string& w : content_words(label)) wanted.push_back(normalize_word(w));
  auto names = [&](std::string_view phrase) {
    std::vector<std::string> words;
    for (const std::string& w : content_words(phrase)) words.push_back(normalize_word(w));
    return std::all_of(wanted.begin(), wanted.end(),
                       [&](const std::string& w) { return std::find(words.begin(), words.end(), w) != words.end(); });
  };
  auto any_names = [&](const std::string& meaning, const std::vector<std::string>& words) {
    return names(meaning) || std::any_of(words.begin(), words.end(), [&](const std::string& w) { return names(w); });
  };
  for (const eng::ProcedureSpec& p : data.procedures) {
    if (p.key != key) continue;
    for (const eng::InputSpec& in : p.inputs)
      if (any_names(in.meaning, in.words)) return true;
    for (const eng::OutputSpec& out : p.outputs)
      if (any_names(out.meaning, out.words)) return true;
  }
  for (const eng::RelationSpec& r : data.relations) {
    if (r.key != key) continue;
    for (const eng::RelationSymbol& sym : r.symbols)
      if (names(sym.desc)) return true;
  }
  return false;
}

bool is_mark(const Token& t, std::initializer_list<std::string_view> marks) {
  return t.kind == TokenKind::Mark && std::find(marks.begin(), marks.end(), t.raw) != marks.end();
}

// A symbol as compared with another: lower case, without the bars of a magnitude or the
// underscore of a subscript ("|R_H|" and "rh").
std::string bare_symbol(std::string_view symbol) {
  std::string out;
  for (const char c : symbol)
    if (c != '_' && c != '|' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "n = ? then |R_H| = ?", "a = ?, ρ = ?", "What is n? Then what is R_H?": results asked in
// turn, each closed by its own question mark, the last ending the question. Each asked
// before the last reaches back from its mark to the value or the sentence before it.
AskedInOrder terse_in_order(const eng::ModelData& data, const std::vector<Token>& tokens, std::string_view question) {
  const size_t n = tokens.size();
  if (n < 4 || !is_mark(tokens[n - 1], {"?"})) return {};
  auto is_word = [&](size_t at, std::string_view w) { return tokens[at].kind == TokenKind::Word && tokens[at].text == w; };
  size_t mark = n - 1;
  while (mark > 0 && !is_mark(tokens[mark - 1], {"?"})) --mark;
  if (mark == 0) return {};
  --mark;  // the earlier ask's mark
  // What follows the earlier mark passes on to the last ("then", "and", a comma), and the last
  // is asked in the same sentence: a question followed by values and another asks it again.
  size_t from = mark + 1;
  while (from < n - 1 && (is_mark(tokens[from], {",", ";"}) || is_word(from, "then") || is_word(from, "and") ||
                          is_word(from, "finally") || is_word(from, "next") || is_word(from, "also")))
    ++from;
  if (from == mark + 1 || from >= n - 1) return {};
  for (size_t at = from; at + 1 < n; ++at)
    if (is_mark(tokens[at], {".", "?", "!", ";", ":"})) return {};
  // Back from the earlier marks to where their asking opens.
  size_t start = mark;
  while (true) {
    size_t at = start;
    if (at > 0 && is_mark(tokens[at - 1], {"=", "\u2248", "~"})) --at;
    size_t reach = 0;
    while (at > 0 && reach < 8 && tokens[at - 1].kind != TokenKind::Number &&
           !is_mark(tokens[at - 1], {".", ";", ",", ":", "?", "!"}))
      --at, ++reach;
    if (at == start || reach == 0) return {};
    start = at;
    // "a = ?, b = ?, c = ?": one ask before another reaches on.
    if (start > 0 && is_mark(tokens[start - 1], {"?"})) {
      start = start - 1;
      continue;
    }
    if (start > 1 && is_mark(tokens[start - 1], {","}) && is_mark(tokens[start - 2], {"?"})) {
      start = start - 2;
      continue;
    }
    break;
  }
  AskedInOrder out;
  out.earlier = written_labels(data, tokens, start, mark);
  for (size_t at = start; at < mark; ++at) {
    if (tokens[at].kind != TokenKind::Word || is_asking_word(tokens[at].text) || is_stop_word(tokens[at].text)) continue;
    for (const std::string& w : content_words(tokens[at].text)) out.dropped.push_back(normalize_word(w));
    out.symbols.push_back(bare_symbol(tokens[at].raw));
  }
  for (size_t at = from; at < n; ++at)
    if (tokens[at].kind == TokenKind::Word)
      for (const std::string& w : content_words(tokens[at].text)) out.asked_last.push_back(normalize_word(w));
  const std::string before(question.substr(0, tokens[start].from));
  out.last = before + std::string(question.substr(tokens[from].from));
  return out;
}

// "DP = 12,000 → Mn, then mass of one molecule?", "… → a; then |b|", "… → Qd and D0 and then
// D at 1100 K?": an arrow that points at results asked in turn asks the last, the ones
// before it being steps on the way, as a sentence asking them in turn does. Every word
// between the arrow and "then" names an earlier result, a letter among them as a symbol
// ("→ a, then |b|").
AskedInOrder arrowed_in_order(const eng::ModelData& data, const std::vector<Token>& tokens, std::string_view question) {
  const size_t n = tokens.size();
  auto is_word = [&](size_t at, std::string_view w) { return tokens[at].kind == TokenKind::Word && tokens[at].text == w; };
  size_t link = n;
  for (size_t at = 0; at < n; ++at)
    if (is_word(at, "then")) link = at;
  if (link == n) return {};
  size_t arrow = n;
  for (size_t at = link; at-- > 0;) {
    if (is_arrow(tokens, at)) {
      arrow = at;
      break;
    }
    if (is_mark(tokens[at], {".", "?", "!"}) || tokens[at].kind == TokenKind::Number) return {};
  }
  if (arrow == n) return {};
  size_t stop = link;
  while (stop > arrow + 1 && (is_mark(tokens[stop - 1], {",", ";"}) || is_word(stop - 1, "and"))) --stop;
  if (stop == arrow + 1) return {};
  size_t from = link + 1;
  while (from < n && (is_word(from, "finally") || is_word(from, "also") ||
                      (tokens[from].kind == TokenKind::Word && is_asking_word(tokens[from].text) &&
                       tokens[from].text != "how" && tokens[from].text != "what" && tokens[from].text != "which")))
    ++from;
  // The last result asked is named after "then", in the same sentence.
  bool names = false;
  for (size_t at = from; at < n; ++at) {
    if (is_mark(tokens[at], {".", "!"}) || (is_mark(tokens[at], {"?"}) && at + 1 < n)) return {};
    names = names || tokens[at].kind == TokenKind::Word;
  }
  if (!names) return {};
  AskedInOrder out;
  out.earlier = written_labels(data, tokens, arrow + 1, stop);
  for (size_t at = arrow + 1; at < stop; ++at) {
    if (tokens[at].kind != TokenKind::Word) continue;
    out.symbols.push_back(bare_symbol(tokens[at].raw));
    if (is_stop_word(tokens[at].text)) continue;
    for (const std::string& w : content_words(tokens[at].text)) out.dropped.push_back(normalize_word(w));
  }
  for (size_t at = from; at < n; ++at)
    if (tokens[at].kind == TokenKind::Word)
      for (const std::string& w : content_words(tokens[at].text)) out.asked_last.push_back(normalize_word(w));
  out.last = std::string(question.substr(0, tokens[arrow].to)) + " " + std::string(question.substr(tokens[from].from));
  return out;
}

}  // namespace

AskedInOrder asked_last_in_order(const eng::ModelData& data, std::string_view question) {
  const std::vector<Token> tokens = tokenize(question);
  if (AskedInOrder terse = terse_in_order(data, tokens, question); !terse.last.empty()) return terse;
  if (AskedInOrder arrowed = arrowed_in_order(data, tokens, question); !arrowed.last.empty()) return arrowed;
  const size_t asking = find_asking_clause(tokens).first;
  if (asking >= tokens.size()) return {};
  auto ends_sentence = [&](size_t at) {
    return tokens[at].kind == TokenKind::Mark && (tokens[at].raw == "." || tokens[at].raw == "?" || tokens[at].raw == "!");
  };
  size_t start = asking;
  while (start > 0 && !ends_sentence(start - 1)) --start;
  size_t end = asking;
  while (end < tokens.size() && !ends_sentence(end)) ++end;
  auto is_word = [&](size_t at, std::string_view w) { return tokens[at].kind == TokenKind::Word && tokens[at].text == w; };
  size_t first = start;
  if (first < end && is_word(first, "first")) ++first;
  if (first >= end || tokens[first].kind != TokenKind::Word || !is_asking_word(tokens[first].text)) return {};
  // "... and state which electrode corrodes" names a thing the reading itself tells, not a
  // further result worked out from the first.
  auto joins_a_choice = [&](size_t and_at) {
    for (size_t w = and_at + 1; w < end && w <= and_at + 2; ++w)
      if (is_word(w, "which")) return joined_choice_at(tokens, w).has_value();
    return false;
  };
  // The last word that passes on to a further result: "then", or "and" before an asking verb.
  size_t link = end;
  for (size_t at = first + 1; at + 1 < end; ++at)
    if (is_word(at, "then") || (is_word(at, "and") && tokens[at + 1].kind == TokenKind::Word && is_asking_word(tokens[at + 1].text) &&
                                !joins_a_choice(at)))
      link = at;
  if (link == end) return {};
  // A value stated in the part asking on the way ("the (111) spacing, then ...") stays in
  // the question, that part a sentence of its own before the last result asked.
  bool stated_on_the_way = false;
  for (size_t at = first; at < link; ++at) stated_on_the_way = stated_on_the_way || tokens[at].kind == TokenKind::Number;
  size_t from = link + 1;
  while (from < end && (is_word(from, "then") || is_word(from, "finally") || is_word(from, "also"))) ++from;
  if (from < end && tokens[from].kind == TokenKind::Word && is_asking_word(tokens[from].text) &&
      tokens[from].text != "how" && tokens[from].text != "what" && tokens[from].text != "which")
    ++from;
  // What follows names a result ("the density", "its flux density") or asks one ("what
  // is ..."); "then whether it yields", "then cool it" ask no quantity last.
  const bool own_question = from < end && (is_word(from, "how") || is_word(from, "what") || is_word(from, "which") ||
                                           is_word(from, "when"));
  // A result named without an article ("then mass of one molecule", "then |b|") is one the
  // model labels, or a symbol: a capital, a digit, a letter alone or a magnitude's bar.
  auto names_result = [&](size_t at) {
    if (is_mark(tokens[at], {"|"})) return true;
    if (tokens[at].kind != TokenKind::Word) return false;
    const std::string& raw = tokens[at].raw;
    if (raw.size() == 1 || std::any_of(raw.begin(), raw.end(), [](char c) {
          return std::isupper(static_cast<unsigned char>(c)) != 0 || std::isdigit(static_cast<unsigned char>(c)) != 0;
        }))
      return true;
    return label_opens_at(data, tokens, at, end);
  };
  if (from >= end || !(own_question || is_word(from, "the") || is_word(from, "its") || is_word(from, "their") ||
                       names_result(from)))
    return {};
  AskedInOrder out;
  out.earlier = written_labels(data, tokens, first + 1, link);
  for (size_t at = first + 1; at < link; ++at) {
    if (tokens[at].kind != TokenKind::Word) continue;
    for (const std::string& w : content_words(tokens[at].text)) out.dropped.push_back(normalize_word(w));
    // "Find Mn, then ...", "find a, then ...": a result asked by its symbol; a letter alone
    // before its noun is an article.
    const bool letter_alone = tokens[at].raw.size() == 1 && !(at + 1 < link && tokens[at + 1].kind == TokenKind::Word);
    if (!is_stop_word(tokens[at].text) || letter_alone) out.symbols.push_back(bare_symbol(tokens[at].raw));
  }
  const std::string rest(question.substr(tokens[from].from, tokens[end - 1].to - tokens[from].from));
  const std::string before(question.substr(0, start > 0 ? tokens[start].from : 0));
  const std::string after = end < tokens.size() ? std::string(question.substr(tokens[end].to)) : std::string();
  const std::string kept =
      stated_on_the_way ? std::string(question.substr(tokens[start].from, tokens[link - 1].to - tokens[start].from)) + ". "
                        : std::string();
  for (size_t at = from; at < end; ++at)
    if (tokens[at].kind == TokenKind::Word)
      for (const std::string& w : content_words(tokens[at].text)) out.asked_last.push_back(normalize_word(w));
  out.earlier_kept = stated_on_the_way;
  out.last = before + kept + (own_question ? "" : "What is ") + rest + "?" + after;
  return out;
}

bool skips_an_earlier_result(const eng::ModelData& data, const json::Value& reply, std::span<const AskedLabel> earlier,
                             std::string_view question) {
  const json::Value* key = reply.find("capability");
  const json::Value* inputs = reply.find("inputs");
  if (!key || !key->is_string() || !inputs || !inputs->is_object()) return true;
  std::vector<std::string> keys{key->text()};
  if (const json::Value* steps = reply.find("steps"); steps && steps->is_array())
    for (const json::Value& step : steps->items())
      if (const json::Value* k = step.find("capability"); k && k->is_string()) keys.push_back(k->text());
  for (const AskedLabel& label : earlier) {
    if (std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return holds_label(data, k, label.phrase); }))
      continue;
    for (const auto& [symbol, value] : inputs->members()) {
      if (!value.is_string()) continue;
      const std::string text = value.text();
      const std::string number = text.substr(0, text.find(' '));
      if (number.empty() || question.find(number) == std::string_view::npos) continue;
      if (symbol_kind(data, key->text(), symbol) == label.kind && label.kind != "number") return true;
    }
  }
  return false;
}


namespace {

// The words the answered quantity goes by: its meaning and its own phrases; none where the
// reply names no one quantity.
std::vector<std::string> answered_phrases(const eng::ModelData& data, const json::Value& reply) {
  const json::Value* key = reply.find("capability");
  const json::Value* answer = reply.find("answer");
  if (!key || !key->is_string() || !answer) return {};
  const json::Value* target = answer->find("solved_for");
  if (!target || !target->is_string()) target = answer->find("target");
  if (!target || !target->is_string()) return {};
  std::vector<std::string> phrases;
  for (const eng::ProcedureSpec& p : data.procedures) {
    if (p.key != key->text()) continue;
    for (const eng::OutputSpec& out : p.outputs)
      if (out.symbol == target->text()) {
        phrases.push_back(out.meaning);
        phrases.insert(phrases.end(), out.words.begin(), out.words.end());
      }
    for (const eng::InputSpec& in : p.inputs)
      if (in.symbol == target->text()) {
        phrases.push_back(in.meaning);
        phrases.insert(phrases.end(), in.words.begin(), in.words.end());
      }
  }
  for (const eng::RelationSpec& r : data.relations)
    if (r.key == key->text())
      for (const eng::RelationSymbol& sym : r.symbols)
        if (sym.name == target->text()) phrases.push_back(sym.desc);
  return phrases;
}

// Whether one of the phrases is written whole among `written` (normalised words).
bool written_whole(const std::vector<std::string>& phrases, const std::vector<std::string>& written) {
  return std::any_of(phrases.begin(), phrases.end(), [&](const std::string& phrase) {
    const std::vector<std::string> own = content_words(phrase);
    // A word written in another form of its stem ("atom density" for "atomic density") is it.
    auto alike = [](const std::string& a, const std::string& b) {
      const std::string& shorter = a.size() < b.size() ? a : b;
      const std::string& longer = a.size() < b.size() ? b : a;
      return shorter == longer || (shorter.size() >= 4 && longer.starts_with(shorter));
    };
    return !own.empty() && std::all_of(own.begin(), own.end(), [&](const std::string& w) {
      const std::string n = normalize_word(w);
      return std::any_of(written.begin(), written.end(), [&](const std::string& d) { return alike(d, n); });
    });
  });
}

// "Estimate the volume coefficient, then the fractional volume change": a phrase of the
// answered quantity that two or more words of the part asking on the way name, where the part
// asking the last adds none of its words, is the earlier result in other words ("volume
// coefficient of thermal expansion"), not the last one.
bool named_mostly_on_the_way(const std::vector<std::string>& phrases, const AskedInOrder& in_order) {
  auto among = [](const std::string& w, const std::vector<std::string>& written) {
    return std::any_of(written.begin(), written.end(), [&](const std::string& d) {
      const std::string& shorter = d.size() < w.size() ? d : w;
      const std::string& longer = d.size() < w.size() ? w : d;
      return shorter == longer || (shorter.size() >= 4 && longer.starts_with(shorter));
    });
  };
  return std::any_of(phrases.begin(), phrases.end(), [&](const std::string& phrase) {
    size_t on_the_way = 0;
    for (const std::string& word : content_words(phrase)) {
      const std::string w = normalize_word(word);
      const bool earlier = among(w, in_order.dropped);
      if (!earlier && among(w, in_order.asked_last)) return false;
      if (earlier) ++on_the_way;
    }
    return on_the_way >= 2;
  });
}

}  // namespace

bool answers_an_earlier_result(const eng::ModelData& data, const json::Value& reply, const AskedInOrder& in_order) {
  const std::vector<std::string> phrases = answered_phrases(data, reply);
  if (phrases.empty()) return true;
  // "n = ? then |R_H| = ?" answered with n, "σ = ? then ..." with sigma.
  // The reply's own target is the quantity a result in a unit stands for ("a" of "a_nm").
  auto symbol_asked_before = [&](const json::Value* t) {
    if (!t || !t->is_string()) return false;
    std::vector<std::string> spellings = symbol_spellings(t->text());
    const json::Value* key = reply.find("capability");
    for (const eng::ProcedureSpec& p : data.procedures)
      if (key && key->is_string() && p.key == key->text())
        for (const eng::OutputSpec& out : p.outputs)
          if (out.symbol == t->text()) spellings.insert(spellings.end(), out.symbols.begin(), out.symbols.end());
    return std::any_of(spellings.begin(), spellings.end(), [&](const std::string& spelling) {
      return std::find(in_order.symbols.begin(), in_order.symbols.end(), bare_symbol(spelling)) != in_order.symbols.end();
    });
  };
  if (const json::Value* answer = reply.find("answer"); answer && !in_order.symbols.empty()) {
    for (const char* name : {"solved_for", "target"})
      if (const json::Value* t = answer->find(name); t && t->is_string()) {
        if (symbol_asked_before(t)) return true;
        break;
      }
    if (symbol_asked_before(reply.find("target"))) return true;
  }
  if (written_whole(phrases, in_order.dropped)) return true;
  if (named_mostly_on_the_way(phrases, in_order)) return true;
  return std::any_of(in_order.earlier.begin(), in_order.earlier.end(), [&](const AskedLabel& label) {
    std::vector<std::string> wanted;
    for (const std::string& w : content_words(label.phrase)) wanted.push_back(normalize_word(w));
    return std::any_of(phrases.begin(), phrases.end(), [&](const std::string& phrase) {
      std::vector<std::string> words;
      for (const std::string& w : content_words(phrase)) words.push_back(normalize_word(w));
      return !wanted.empty() && std::all_of(wanted.begin(), wanted.end(), [&](const std::string& w) {
        return std::find(words.begin(), words.end(), w) != words.end();
      });
    });
  });
}

bool answers_the_last_result(const eng::ModelData& data, const json::Value& reply, const AskedInOrder& in_order) {
  return written_whole(answered_phrases(data, reply), in_order.asked_last);
}

}  // namespace zy::ask
