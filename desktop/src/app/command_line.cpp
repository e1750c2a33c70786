/*
 * Splits a raw UTF-16 command line into UTF-8 items and turns a list of items into a launch
 * decision. split_command_line skips the program name, builds the items under the quote and
 * backslash rules and converts them once they are all cut. scan_options tests for the
 * informational options before it looks at a window option. Neither keeps state between calls.
 */
#include "app/command_line.h"

#include <algorithm>

namespace qd {

namespace {

bool has_item(const std::vector<std::string>& items, std::string_view a, std::string_view b) {
  return std::any_of(items.begin(), items.end(), [&](const std::string& s) { return s == a || s == b; });
}

// The first occurrence decides, and the item after it is the value even if it looks like an
// option. A name that stands last has no value and counts as absent.
std::optional<std::string> option_value(const std::vector<std::string>& items, std::string_view name) {
  auto it = std::find(items.begin(), items.end(), name);
  if (it == items.end() || it + 1 == items.end()) return std::nullopt;
  return *(it + 1);
}

// UTF-16 to UTF-8; nothing when a surrogate is unpaired.
std::optional<std::string> to_utf8(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return std::nullopt;
      // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      // The extra step keeps the loop from meeting the low half as an unpaired one.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return std::nullopt;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool is_blank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

Launch scan_options(const std::vector<std::string>& items) {
  Launch launch;
  if (items.empty()) return launch;
  // The order of these tests is the precedence, whatever the order of the items: "--selftest
  // --help -V" gives Version.
  if (has_item(items, "--version", "-V")) {
    launch.action = LaunchAction::Version;
  } else if (has_item(items, "--help", "-h")) {
    launch.action = LaunchAction::Help;
  } else if (std::find(items.begin(), items.end(), "--selftest") != items.end()) {
    launch.action = LaunchAction::Selftest;
  } else {
    launch.options.open = option_value(items, "--open");
    launch.options.theme = option_value(items, "--theme");
    launch.options.ask = option_value(items, "--ask");
    launch.options.reply = option_value(items, "--reply");
  }
  return launch;
}

std::vector<std::string> split_command_line(std::u16string_view line) {
  size_t i = 0;
  // The program name: quotes toggle and are dropped, backslashes are plain.
  bool quoted = false;
  while (i < line.size() && (quoted || !is_blank(line[i]))) {
    if (line[i] == u'"') quoted = !quoted;
    ++i;
  }

  std::vector<std::u16string> items;
  for (;;) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i >= line.size()) break;
    std::u16string item;
    quoted = false;
    while (i < line.size() && (quoted || !is_blank(line[i]))) {
      if (line[i] == u'\\') {
        size_t run = 0;
        while (i < line.size() && line[i] == u'\\') {
          ++run;
          ++i;
        }
        if (i < line.size() && line[i] == u'"') {
          // Three backslashes and a quote give one backslash and a literal quote; two give one
          // backslash, and the quote then toggles quoting.
          item.append(run / 2, u'\\');
          if (run % 2 == 1) {
            item += u'"';
            ++i;
          }
          // An even run leaves the quote to act below.
        } else {
          item.append(run, u'\\');
        }
        continue;
      }
      if (line[i] == u'"') {
        // Both quotes are consumed and quoting stays on, so the blank in "a""b c" still belongs to
        // the item.
        if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
          item += u'"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      item += line[i];
      ++i;
    }
    // Also reached for a pair of quotes with nothing between them, which gives an empty item.
    items.push_back(std::move(item));
  }

  std::vector<std::string> out;
  out.reserve(items.size());
  for (const std::u16string& item : items) {
    if (std::optional<std::string> text = to_utf8(item)) out.push_back(std::move(*text));
  }
  return out;
}

}  // namespace qd
