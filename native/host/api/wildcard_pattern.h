#pragma once
// Shell-style wildcard patterns, compiled once and matched many times: '*' matches any run of
// bytes, '?' one byte, '[...]' one byte of a set ('!' or '^' first negates, 'a-z' is a range) and
// '\' takes the next byte literally. Everything else matches itself, case-sensitively, and the
// pattern must cover the whole subject.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/api/result.h"

namespace host {

class WildcardPattern {
 public:
  // Fails with the position and the reason of the first syntax error.
  static Result<WildcardPattern> compile(std::string_view text);

  bool matches(std::string_view subject) const;
  const std::string& text() const { return text_; }

 private:
  enum class Kind { Byte, AnyByte, AnyRun, Set };
  struct Token {
    Kind kind = Kind::Byte;
    char byte = 0;
    bool negated = false;
    std::vector<std::pair<unsigned char, unsigned char>> ranges;
  };

  bool token_matches(const Token& token, char c) const;

  std::string text_;
  std::vector<Token> tokens_;
  // A pattern without wildcards is a plain name: matching is one comparison.
  bool plain_ = true;
  std::string plain_text_;
};

}  // namespace host
