/*
 * Checks the package identity built from the version text 0.1.0, and the strict semantic version
 * parser. The parser splits off the pre-release and build parts and refuses malformed text with an
 * error containing "invalid version".
 */
#include "config/package_identity.h"

#include <gtest/gtest.h>

#include "config/semantic_version.h"

namespace {

TEST(PackageIdentity, BuiltInVersionIsZeroOneZero) {
  auto identity = config::build_package_identity("0.1.0");
  ASSERT_TRUE(identity.ok()) << identity.error();
  EXPECT_EQ(identity->name, "Velmora");
  EXPECT_EQ(identity->version, (config::SemanticVersion{0, 1, 0, "", ""}));
  EXPECT_EQ(identity->authors, "");
  EXPECT_NE(identity->authors.data(), nullptr);
  EXPECT_EQ(identity->package_name, "vantic-desktop");
  EXPECT_FALSE(identity->description.empty());
}

TEST(SemanticVersion, ReadsPreReleaseAndBuild) {
  auto v = config::parse_semantic_version("12.0.345-beta.2+build.7");
  ASSERT_TRUE(v.ok()) << v.error();
  EXPECT_EQ(*v, (config::SemanticVersion{12, 0, 345, "beta.2", "build.7"}));
}

TEST(SemanticVersion, RefusesMalformedTexts) {
  // Refused: missing or extra parts, a prefix, leading zeros, an empty pre-release, build or
  // identifier, a numeric pre-release with a leading zero, and 18446744073709551616, one past the
  // largest 64-bit unsigned value.
  for (const char* text : {"", "0.1", "0.1.0.0", "v0.1.0", "01.1.0", "0.1.x", "0.1.0-", "0.1.0+",
                           "0.1.0-beta..1", "0.1.0-01", "18446744073709551616.0.0"}) {
    auto v = config::parse_semantic_version(text);
    EXPECT_FALSE(v.ok()) << text;
    if (!v.ok()) {
      EXPECT_NE(v.error().find("invalid version"), std::string::npos);
    }
  }
}

}  // namespace
