/*
 * Rebuilds a Content-Security-Policy text with inline-block hashes merged in. parse_policy cuts
 * the text at semicolons into directives, each a lower-cased name and its sources.
 * page_policy_header passes the script hashes and then the style hashes through add_hashes, which
 * finds or inserts the target directive. join_policy writes the list back with "; " between
 * directives. Layout is not kept: runs of white space become one space, and empty directives
 * vanish.
 */
#include "host/api/page_policy.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace host {

namespace {

struct Directive {
  std::string name;  // lower case
  std::vector<std::string> sources;
};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Splits on the policy's white-space characters; runs of them yield no empty words.
std::vector<std::string> split_sources(std::string_view text) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && is_space(text[pos])) ++pos;
    std::size_t end = pos;
    while (end < text.size() && !is_space(text[end])) ++end;
    if (end > pos) words.emplace_back(text.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

std::vector<Directive> parse_policy(std::string_view policy) {
  std::vector<Directive> directives;
  std::size_t start = 0;
  // The <= lets the segment after the final ';' be read. When no ';' remains, end is the size and
  // start passes it, which ends the loop. Segments holding only white space, as after a trailing
  // ';', make no directive.
  while (start <= policy.size()) {
    auto end = policy.find(';', start);
    if (end == std::string_view::npos) end = policy.size();
    auto words = split_sources(policy.substr(start, end - start));
    if (!words.empty()) {
      Directive directive;
      // Only the name is lower-cased. Source words keep their case, so has_source compares them
      // exactly.
      directive.name = words.front();
      std::transform(directive.name.begin(), directive.name.end(), directive.name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      directive.sources.assign(words.begin() + 1, words.end());
      directives.push_back(std::move(directive));
    }
    start = end + 1;
  }
  return directives;
}

std::string join_policy(const std::vector<Directive>& directives) {
  std::string text;
  for (const auto& directive : directives) {
    if (!text.empty()) text += "; ";
    text += directive.name;
    for (const auto& source : directive.sources) text += " " + source;
  }
  return text;
}

// When the policy repeats a directive, the first one of that name wins.
Directive* find_directive(std::vector<Directive>& directives, std::string_view name) {
  for (auto& directive : directives) {
    if (directive.name == name) return &directive;
  }
  return nullptr;
}

bool has_source(const std::vector<std::string>& sources, std::string_view source) {
  return std::find(sources.begin(), sources.end(), source) != sources.end();
}

// A source that could not end or split its directive: no separator, no white space.
bool well_formed(std::string_view source) {
  if (source.empty()) return false;
  return std::none_of(source.begin(), source.end(),
                      [](char c) { return is_space(c) || c == ';' || c == ','; });
}

void add_hashes(std::vector<Directive>& directives, std::string_view name,
                const std::vector<std::string_view>& hashes) {
  if (hashes.empty()) return;
  Directive* target = find_directive(directives, name);
  if (!target) {
    Directive added{std::string(name), {}};
    // Example: "default-src 'self' https:; img-src *" with one script hash gains "script-src
    // 'self' https: <hash>" right after default-src. Scripts still load from where default-src let
    // them.
    auto fallback = std::find_if(directives.begin(), directives.end(),
                                 [](const Directive& d) { return d.name == "default-src"; });
    auto position = directives.end();
    if (fallback != directives.end()) {
      added.sources = fallback->sources;
      position = fallback + 1;
    }
    if (added.sources.empty()) added.sources.push_back("'self'");
    target = &*directives.insert(position, std::move(added));
  }
  if (has_source(target->sources, "'unsafe-inline'")) return;
  // A lone 'none' is removed so the directive lists just the hashes. With default-src 'none', the
  // inserted directive inherits 'none' and ends up holding only the hashes.
  if (target->sources.size() == 1 && target->sources.front() == "'none'") target->sources.clear();
  for (auto hash : hashes) {
    if (!has_source(target->sources, hash)) target->sources.emplace_back(hash);
  }
}

std::vector<std::string_view> hashes_of(const std::vector<PolicyHash>& hashes,
                                        PolicyHashKind kind) {
  std::vector<std::string_view> sources;
  for (const auto& hash : hashes) {
    // Empty hash texts, and hash texts holding white space, ';' or ',', are dropped, since they
    // would split or end the directive in the joined text.
    if (hash.kind == kind && well_formed(hash.source)) sources.push_back(hash.source);
  }
  return sources;
}

}  // namespace

std::string page_policy_header(std::string_view policy, const std::vector<PolicyHash>& hashes) {
  auto directives = parse_policy(policy);
  // A policy of only white space and semicolons also yields no header.
  if (directives.empty()) return {};
  add_hashes(directives, "script-src", hashes_of(hashes, PolicyHashKind::Script));
  add_hashes(directives, "style-src", hashes_of(hashes, PolicyHashKind::Style));
  return join_policy(directives);
}

}  // namespace host
