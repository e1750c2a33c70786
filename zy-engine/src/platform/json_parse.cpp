// Strict RFC 8259 reader. Recursive descent; the depth limit keeps recursion
// bounded, so no input can exhaust the stack.
#include <string>
#include <unordered_map>

#include "platform/json.h"
#include "platform/json_detail.h"
#include "platform/unicode.h"

namespace zy::json {

namespace {

// Objects with more members than this are checked for repeated keys through a
// hash map; below it a linear scan is cheaper.
constexpr size_t kHashedKeyCheck = 16;

// One cursor, i_, moves through the text while value() picks the reader for the next character and
// array() and object() call back into it. Each reader returns false after recording an error, and
// callers pass that false straight up, so the first failure is the one reported. The cursor is not
// reset, so an instance serves a single run().
class Parser {
 public:
  Parser(std::string_view text, const ParseOptions& options) : s_(text), opt_(options) {}

  ParseResult run() {
    ParseResult r;
    skip_ws();
    Value v;
    if (!value(v, 0)) {
      r.error = error_;
      return r;
    }
    skip_ws();
    // Exactly one value may stand in the text. "{} x" stops at byte 3 and is reported as column 4.
    if (i_ != s_.size()) {
      fail("extra data");
      r.error = error_;
      return r;
    }
    r.value = std::move(v);
    return r;
  }

 private:
  std::string_view s_;
  // Held by reference, as s_ is a view, so both the options and the text must outlive the parser;
  // parse() meets this by finishing the run within one expression.
  const ParseOptions& opt_;
  size_t i_ = 0;
  ParseError error_;

  bool fail(std::string message) { return fail_at(i_, std::move(message)); }

  bool fail_at(size_t pos, std::string message) {
    error_.message = std::move(message);
    size_t line = 1;
    size_t line_start = 0;
    for (size_t k = 0; k < pos && k < s_.size(); ++k) {
      if (s_[k] == '\n') {
        ++line;
        line_start = k + 1;
      }
    }
    error_.line = line;
    error_.column = pos - line_start + 1;
    return false;
  }

  bool at_end() const { return i_ >= s_.size(); }
  // Has no bounds check; callers test at_end() first.
  char peek() const { return s_[i_]; }

  void skip_ws() {
    while (i_ < s_.size()) {
      char c = s_[i_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++i_;
    }
  }

  // Looks at the word's own letters and no further. In "true1" the 1 is left for the caller, which
  // refuses it as extra data or a missing separator.
  bool literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return fail("expected value");
    i_ += word.size();
    return true;
  }

  // Expects white space to be skipped already. depth counts the containers open around this value
  // and grows for '{' and '[' alone, so with a limit of 128 the 129th nested container is refused.
  bool value(Value& out, size_t depth) {
    if (at_end()) return fail("expected value");
    switch (peek()) {
      case '{':
        return object(out, depth + 1);
      case '[':
        return array(out, depth + 1);
      case '"': {
        std::string text;
        if (!string(text)) return false;
        out = Value::string(std::move(text));
        return true;
      }
      case 't':
        if (!literal("true")) return false;
        out = Value::boolean(true);
        return true;
      case 'f':
        if (!literal("false")) return false;
        out = Value::boolean(false);
        return true;
      case 'n':
        if (!literal("null")) return false;
        out = Value::null();
        return true;
      default:
        break;
    }
    char c = peek();
    if (c == '-' || (c >= '0' && c <= '9')) {
      size_t n = detail::number_literal_length(s_.substr(i_));
      // A length of 0 covers a lone "-", "1." and "1e", which start like numbers but are not
      // literals.
      if (n == 0) return fail("invalid number");
      // A second digit after a leading zero is not part of any literal.
      if (i_ + n < s_.size() && s_[i_ + n] >= '0' && s_[i_ + n] <= '9') {
        // "01" yields a literal of length 1 followed by a digit. Without this check the caller
        // would blame a missing comma or extra data instead of the number.
        return fail("invalid number");
      }
      out = Value::number_text(std::string(s_.substr(i_, n)));
      i_ += n;
      return true;
    }
    return fail("expected value");
  }

  bool array(Value& out, size_t depth) {
    // Checked before the bracket is consumed, so the error points at the bracket that goes too
    // deep.
    if (depth > opt_.max_depth) return fail("nesting too deep");
    ++i_;  // '['
    Array items;
    skip_ws();
    if (!at_end() && peek() == ']') {
      ++i_;
      out = Value::array(std::move(items));
      return true;
    }
    for (;;) {
      skip_ws();
      Value v;
      // A comma leads back here, so "[1,]" fails at the ']' with "expected value"; the empty array
      // was dealt with before the loop.
      if (!value(v, depth)) return false;
      items.push_back(std::move(v));
      skip_ws();
      if (at_end()) return fail("expected ',' or ']'");
      if (peek() == ',') {
        ++i_;
        continue;
      }
      if (peek() == ']') {
        ++i_;
        break;
      }
      return fail("expected ',' or ']'");
    }
    out = Value::array(std::move(items));
    return true;
  }

  bool object(Value& out, size_t depth) {
    if (depth > opt_.max_depth) return fail("nesting too deep");
    ++i_;  // '{'
    Object members;
    std::unordered_map<std::string, size_t> index;  // filled once the object grows large
    skip_ws();
    if (!at_end() && peek() == '}') {
      ++i_;
      out = Value::object(std::move(members));
      return true;
    }
    for (;;) {
      skip_ws();
      if (at_end() || peek() != '"') return fail("expected property name");
      // Kept because a repeated key is detected after its value has been read, while the error
      // should point at the key. A syntax error inside that value is therefore reported first.
      size_t key_pos = i_;
      std::string key;
      if (!string(key)) return false;
      skip_ws();
      if (at_end() || peek() != ':') return fail("expected ':'");
      ++i_;
      skip_ws();
      Value v;
      if (!value(v, depth)) return false;

      // The member count stands for "no earlier member with this key"; a lookup below may lower it
      // to a real position.
      size_t existing = members.size();
      if (opt_.keep_duplicate_keys && !opt_.reject_duplicate_keys) {
        // Every member is kept; no lookup needed.
      } else if (members.size() <= kHashedKeyCheck) {
        for (size_t k = 0; k < members.size(); ++k) {
          if (members[k].first == key) {
            existing = k;
            break;
          }
        }
      } else {
        // Built once, when 17 members are already stored and another arrives. Positions stay valid
        // because members are appended or overwritten in place, not moved within the list.
        if (index.empty()) {
          for (size_t k = 0; k < members.size(); ++k) index.emplace(members[k].first, k);
        }
        auto it = index.find(key);
        if (it != index.end()) existing = it->second;
      }
      if (existing != members.size()) {
        if (opt_.reject_duplicate_keys) return fail_at(key_pos, "duplicate key \"" + key + "\"");
        // Overwriting keeps the first position: {"a":1,"b":2,"a":3} becomes a = 3, then b = 2.
        members[existing].second = std::move(v);
      } else {
        // Once built, the index must learn every new member or later repeats would be missed. This
        // has to come before the next line, which moves the key away and changes the size.
        if (!index.empty()) index.emplace(key, members.size());
        members.emplace_back(std::move(key), std::move(v));
      }

      skip_ws();
      if (at_end()) return fail("expected ',' or '}'");
      if (peek() == ',') {
        ++i_;
        continue;
      }
      if (peek() == '}') {
        ++i_;
        break;
      }
      return fail("expected ',' or '}'");
    }
    out = Value::object(std::move(members));
    return true;
  }

  static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Four hex digits at i_; advances past them.
  bool hex4(uint32_t& out) {
    // i_ is at most the text's size here, so the subtraction cannot wrap around.
    if (s_.size() - i_ < 4) return fail("invalid \\u escape");
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      int d = hex_digit(s_[i_ + k]);
      if (d < 0) return fail("invalid \\u escape");
      v = v * 16 + static_cast<uint32_t>(d);
    }
    i_ += 4;
    out = v;
    return true;
  }

  // Starts on the opening quote and appends the decoded contents to out, which may hold part of
  // the string if reading fails. An unterminated string is reported at its opening quote, not at
  // the end of the text.
  bool string(std::string& out) {
    size_t start = i_;
    ++i_;  // opening quote
    for (;;) {
      // Copy the run of plain ASCII in one go.
      size_t run = i_;
      while (run < s_.size()) {
        unsigned char c = static_cast<unsigned char>(s_[run]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++run;
      }
      out.append(s_.substr(i_, run - i_));
      i_ = run;
      if (at_end()) return fail_at(start, "unterminated string");
      unsigned char c = static_cast<unsigned char>(peek());
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c < 0x20) return fail("control character in string");
      if (c >= 0x80) {
        size_t seq = i_;
        // decode() advances i_. A replacement character that consumed one byte marks malformed
        // input, whereas a real U+FFFD in the text takes three bytes and is accepted. The cursor
        // is then put back so the error names the bad byte.
        if (uni::decode(s_, i_) == uni::kReplacement && i_ - seq == 1) {
          i_ = seq;
          return fail("invalid UTF-8");
        }
        out.append(s_.substr(seq, i_ - seq));
        continue;
      }
      // Backslash.
      size_t escape_pos = i_;
      ++i_;
      if (at_end()) return fail_at(start, "unterminated string");
      char e = peek();
      ++i_;
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          uint32_t cp = 0;
          if (!hex4(cp)) return false;
          // A low surrogate may appear only as the second half of a pair, and that half is
          // consumed below, so one met here stands alone.
          if (cp >= 0xDC00 && cp <= 0xDFFF) return fail_at(escape_pos, "lone surrogate");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (s_.substr(i_, 2) != "\\u") return fail_at(escape_pos, "lone surrogate");
            i_ += 2;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail_at(escape_pos, "lone surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          uni::append_utf8(out, cp);
          break;
        }
        default:
          // The cursor is already past the escape letter, so the saved position of the backslash
          // is used.
          return fail_at(escape_pos, "invalid escape");
      }
    }
  }
};

}  // namespace

ParseResult parse(std::string_view text, const ParseOptions& options) {
  return Parser(text, options).run();
}

}  // namespace zy::json
