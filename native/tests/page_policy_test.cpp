/*
 * Checks host::page_policy_header, which takes a Content-Security-Policy string and hashes tagged
 * Script or Style and returns the header text. The first two tests use the configured policy. The
 * table test covers the merging rules: sources already present are not added twice, and script-src
 * inherits default-src sources. It also covers 'none', 'unsafe-inline', sources containing
 * separators or spaces, case in directive names, and spacing.
 */
#include "host/api/page_policy.h"

#include <gtest/gtest.h>

#include "config/security_policy.h"

namespace {

using host::PolicyHash;
using host::PolicyHashKind;

// Shorthands for a PolicyHash of each kind.
PolicyHash script(std::string source) { return {PolicyHashKind::Script, std::move(source)}; }
PolicyHash style(std::string source) { return {PolicyHashKind::Style, std::move(source)}; }

// The expected text pins the configured policy as well, so any change to
// config::content_security_policy() shows up here.
TEST(PagePolicyHeader, AddsAScriptDirectiveToTheConfiguredPolicy) {
  auto header = host::page_policy_header(config::content_security_policy(),
                                         {script("'sha256-a'"), script("'sha256-b'")});
  EXPECT_EQ(header,
            "default-src 'self'; script-src 'self' 'sha256-a' 'sha256-b'; "
            "style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
            "connect-src ipc: ipc://localhost");
}

TEST(PagePolicyHeader, WithoutHashesThePolicyIsUnchanged) {
  auto policy = config::content_security_policy();
  EXPECT_EQ(host::page_policy_header(policy, {}), policy);
}

struct Case {
  const char* name;
  const char* policy;
  std::vector<PolicyHash> hashes;
  const char* header;
};

// In the second case, "img-src data:;default-src 'self' app:  ;" is rewritten with "; " between
// directives, the doubled space and the trailing empty directive dropped, and script-src built
// from default-src's 'self' app: plus the hash.
TEST(PagePolicyHeader, Cases) {
  const Case cases[] = {
      {"appends to an existing script-src without repeating a source",
       "default-src 'self'; script-src 'self' 'sha256-a'",
       {script("'sha256-a'"), script("'sha256-b'"), script("'sha256-b'")},
       "default-src 'self'; script-src 'self' 'sha256-a' 'sha256-b'"},
      {"keeps every default source for scripts",
       "img-src data:;default-src 'self' app:  ;",
       {script("'sha256-a'")},
       "img-src data:; default-src 'self' app:; script-src 'self' app: 'sha256-a'"},
      {"no default-src: scripts from the own origin and the listed hashes",
       "img-src data:",
       {script("'sha256-a'")},
       "img-src data:; script-src 'self' 'sha256-a'"},
      {"'none' gives way to the hashes alone",
       "default-src 'none'",
       {script("'sha256-a'")},
       "default-src 'none'; script-src 'sha256-a'"},
      {"a style hash would switch off 'unsafe-inline', so it is left out",
       "default-src 'self'; style-src 'self' 'unsafe-inline'",
       {style("'sha256-s'")},
       "default-src 'self'; style-src 'self' 'unsafe-inline'"},
      {"a style hash goes to style-src",
       "default-src 'self'",
       {style("'sha256-s'"), script("'sha256-a'")},
       "default-src 'self'; style-src 'self' 'sha256-s'; script-src 'self' 'sha256-a'"},
      {"a source that could end its directive is dropped",
       "default-src 'self'",
       {script("'sha256-a'; script-src *"), script(""), script("a b"), script("'sha256-c'")},
       "default-src 'self'; script-src 'self' 'sha256-c'"},
      {"directive names compare without case",
       "Default-Src 'self'; SCRIPT-SRC 'self'",
       {script("'sha256-a'")},
       "default-src 'self'; script-src 'self' 'sha256-a'"},
      {"an empty policy stays empty", " ; ", {script("'sha256-a'")}, ""},
  };
  // Streaming the case name labels which row failed.
  for (const auto& c : cases) {
    EXPECT_EQ(host::page_policy_header(c.policy, c.hashes), c.header) << c.name;
  }
}

}  // namespace
