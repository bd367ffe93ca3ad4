/*
 * Compiles a shell-style pattern once into a token list and matches subjects against it. compile
 * keeps the original text. When no token turns out to be a wildcard or a set, it keeps the
 * unescaped bytes in plain_text_ and drops the tokens, so matches is a single string comparison.
 * Otherwise plain_text_ is cleared, and matches walks tokens_, using token_matches for every token
 * except '*'.
 */
#include "host/api/wildcard_pattern.h"

namespace host {

namespace {

Error syntax_error(std::string_view text, size_t position, std::string_view reason) {
  return error("invalid pattern \"" + std::string(text) + "\": " + std::string(reason) +
               " at position " + std::to_string(position));
}

}  // namespace

Result<WildcardPattern> WildcardPattern::compile(std::string_view text) {
  WildcardPattern pattern;
  pattern.text_ = std::string(text);
  // A plain name matches by one comparison and needs no tokens: the host keeps a pattern per
  // window label for every granted command, so building them all would add up.
  if (text.find_first_of("*?[\\") == std::string_view::npos) {
    pattern.plain_text_ = pattern.text_;
    return pattern;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    Token token;
    char c = text[i];
    if (c == '*') {
      token.kind = Kind::AnyRun;
    } else if (c == '?') {
      token.kind = Kind::AnyByte;
    } else if (c == '\\') {
      // A trailing backslash has no byte to take. For example, "ab\" fails at position 2.
      if (i + 1 == text.size()) return syntax_error(text, i, "dangling escape");
      token.byte = text[++i];
    } else if (c == '[') {
      const size_t open = i;
      token.kind = Kind::Set;
      size_t j = i + 1;
      if (j < text.size() && (text[j] == '!' || text[j] == '^')) {
        token.negated = true;
        ++j;
      }
      bool first = true;
      for (;; first = false) {
        if (j >= text.size()) return syntax_error(text, open, "unclosed character set");
        unsigned char lo = static_cast<unsigned char>(text[j]);
        // A ']' directly after '[' or '[!' is a member, not the close, so "[]a]" matches ']' or
        // 'a'.
        if (lo == ']' && !first) break;
        if (lo == '\\') {
          if (j + 1 >= text.size()) return syntax_error(text, j, "dangling escape");
          lo = static_cast<unsigned char>(text[++j]);
        }
        unsigned char hi = lo;
        // A '-' starts a range only when a byte follows it that is not ']'. In "[a-]" the '-' is
        // itself a member.
        if (j + 2 < text.size() && text[j + 1] == '-' && text[j + 2] != ']') {
          hi = static_cast<unsigned char>(text[j + 2]);
          if (hi < lo) return syntax_error(text, j, "range out of order");
          j += 2;
        }
        token.ranges.emplace_back(lo, hi);
        ++j;
      }
      // i is left on the closing ']', and the loop's ++i moves past it.
      i = j;
    } else {
      token.byte = c;
    }
    if (token.kind == Kind::Byte)
      pattern.plain_text_.push_back(token.byte);
    else
      pattern.plain_ = false;
    pattern.tokens_.push_back(std::move(token));
  }
  // Escapes alone still make a plain name.
  if (pattern.plain_)
    std::vector<Token>().swap(pattern.tokens_);
  else
    pattern.plain_text_.clear();
  return pattern;
}

bool WildcardPattern::token_matches(const Token& token, char c) const {
  switch (token.kind) {
    case Kind::Byte:
      return token.byte == c;
    case Kind::AnyByte:
      return true;
    case Kind::Set: {
      const auto u = static_cast<unsigned char>(c);
      bool in = false;
      for (const auto& [lo, hi] : token.ranges) in = in || (u >= lo && u <= hi);
      // Comparing against negated flips membership for '[!...]' and '[^...]' sets.
      return in != token.negated;
    }
    case Kind::AnyRun:
      // matches handles '*' itself before it calls token_matches, so this case returns false.
      break;
  }
  return false;
}

bool WildcardPattern::matches(std::string_view subject) const {
  if (plain_) return subject == plain_text_;
  // Greedy scan that backs up to the last '*' on a mismatch; linear for one star.
  const size_t n = tokens_.size();
  size_t p = 0, s = 0;
  // star is the index of the last '*' seen, and resume is the subject position where that star's
  // run ends. On a mismatch the star takes one more byte and the tokens after it are tried again.
  // For "*b" against "ab": 'b' fails on 'a', the star absorbs 'a', and then 'b' matches.
  size_t star = std::string::npos, resume = 0;
  while (s < subject.size()) {
    if (p < n && tokens_[p].kind == Kind::AnyRun) {
      star = p++;
      resume = s;
    } else if (p < n && token_matches(tokens_[p], subject[s])) {
      ++p;
      ++s;
    } else if (star != std::string::npos) {
      p = star + 1;
      s = ++resume;
    } else {
      return false;
    }
  }
  while (p < n && tokens_[p].kind == Kind::AnyRun) ++p;
  return p == n;
}

}  // namespace host
