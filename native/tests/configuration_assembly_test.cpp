/*
 * Builds the whole configuration record from built-in data with try_generated_context, checks its
 * counts and defaults, and maps it to the host's own HostConfig with host_configuration. The
 * caller passes in a page source and an optional icon loader; the record takes the page source and
 * keeps the same pointer. When a built-in text is bad, try_generated_context returns an error,
 * while generated_context ends the process with code 101. The last tests cover the allocation
 * guard: inside a FatalAllocationScope a failed allocation reports its size and aborts, and
 * outside one operator new throws as usual.
 */
#include <gtest/gtest.h>

#include <new>

#include "config/configuration_record.h"
#include "config/fatal_allocation.h"
#include "config/host_configuration.h"
#include "config/security_policy.h"
#include "no_pages.h"

namespace {

using fixture::NoPages;

// An icon loader that reports 16 by 16 and never fails, handing back a bitmap of the requested
// size filled with 200.
class OneIcon : public host::IconLoader {
 public:
  host::IconMetrics metrics() override { return {16, 16}; }
  host::Result<host::IconBitmaps> load(host::IconSize size) override {
    host::IconBitmaps b;
    // Four bytes per pixel, so a 16 by 16 request gives 1024 bytes.
    b.colour = std::vector<uint8_t>(size.width * size.height * 4, 200);
    return b;
  }
};

// Pins the shape of the built-in data, so a change to the generated tables shows up here as a
// count mismatch.
TEST(ConfigurationAssembly, BuiltInDataGivesTheWholeRecord) {
  auto pages = std::make_unique<NoPages>();
  const host::PageSource* page_source = pages.get();
  OneIcon icon;
  auto record = config::try_generated_context(std::move(pages), &icon);
  ASSERT_TRUE(record.ok()) << record.error();

  EXPECT_EQ(record->appSettings.version, "0.1.0");
  EXPECT_EQ(record->appSettings.windows.size(), 4u);
  EXPECT_EQ(record->appSettings.build.dev_url.host, "localhost");
  EXPECT_EQ(record->appSettings.build.frontend_dist, "../dist");
  EXPECT_EQ(record->appSettings.bundle.icons.size(), 5u);
  EXPECT_TRUE(record->appSettings.plugins.empty());
  // Pointer equality shows the record holds the very page source passed in, not a copy.
  EXPECT_EQ(record->pageSource.get(), page_source);
  ASSERT_TRUE(record->windowIcon);
  EXPECT_EQ(record->windowIcon->width, 16u);
  // Only the window icon comes from the loader; the other image and script fields stay empty when
  // nothing provides them.
  EXPECT_FALSE(record->iconBytes);
  EXPECT_FALSE(record->trayImage);
  EXPECT_FALSE(record->pageScripts);
  EXPECT_EQ(record->packageIdentity.version, (config::SemanticVersion{0, 1, 0, "", ""}));

  const auto& authority = record->permissionAuthority;
  EXPECT_EQ(authority.catalogue.size(), 16u);
  EXPECT_EQ(authority.grantedCommands.size(), 135u);
  for (const auto& [id, grants] : authority.grantedCommands)
    EXPECT_EQ(grants.at(0).windowPatterns.size(), 11u);
  EXPECT_TRUE(authority.deniedCommands.empty());
  EXPECT_TRUE(authority.globalScopes.empty());
  std::vector<uint64_t> scope_ids, cache_ids;
  for (const auto& [id, scope] : authority.commandScopes) scope_ids.push_back(id);
  for (const auto& [id, cache] : authority.scopeCaches) {
    cache_ids.push_back(id);
    EXPECT_TRUE(cache->values.empty());
  }
  EXPECT_EQ(scope_ids, (std::vector<uint64_t>{1, 2, 3, 4, 5}));
  // Each command scope gets a cache under the same id, and all of those caches start empty.
  EXPECT_EQ(cache_ids, scope_ids);
  ASSERT_TRUE(authority.globalScopeCache);
  EXPECT_TRUE(authority.globalScopeCache->values.empty());
  EXPECT_FALSE(authority.checkAppCommands);
}

TEST(ConfigurationAssembly, TheHostTakesTheApplicationInItsOwnTypes) {
  auto pages = std::make_unique<NoPages>();
  const host::PageSource* page_source = pages.get();
  OneIcon icon;
  auto record = config::try_generated_context(std::move(pages), &icon);
  ASSERT_TRUE(record.ok()) << record.error();

  // The record is only read here; it is still used below, and the page source pointer in the
  // result is the one the record holds.
  const host::HostConfig taken = config::host_configuration(*record);
  EXPECT_EQ(taken.app.product_name, "Velmora");
  EXPECT_EQ(taken.app.version, "0.1.0");
  EXPECT_EQ(taken.app.identifier, "app.velmora.desktop");
  // The start-at-login entry is named after the package, `packageIdentity`'s name.
  EXPECT_EQ(taken.app.package_name, "Velmora");
  std::vector<std::string> labels;
  for (const auto& window : taken.windows) labels.push_back(window.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"hub", "main", "capture", "alert"}));
  EXPECT_EQ(taken.pages.get(), page_source);
  EXPECT_EQ(taken.page_policy, config::content_security_policy());
  EXPECT_TRUE(taken.extend_page_policy);
  ASSERT_TRUE(taken.window_icon);
  EXPECT_EQ(taken.window_icon->width, 16u);
  EXPECT_EQ(taken.permissions.grantedCommands.size(), 135u);
  EXPECT_EQ(taken.permissions.commandScopes.size(), 5u);
  EXPECT_FALSE(taken.permissions.checkAppCommands);
  // What the host does not run on stays with the record.
  EXPECT_EQ(record->permissionAuthority.catalogue.size(), 16u);
  EXPECT_EQ(record->permissionAuthority.scopeCaches.size(), 5u);
}

// With no icon loader, the build still succeeds and simply leaves windowIcon empty.
TEST(ConfigurationAssembly, NoIconStillCompletes) {
  auto record = config::try_generated_context(std::make_unique<NoPages>());
  ASSERT_TRUE(record.ok());
  EXPECT_FALSE(record->windowIcon);
}

// An empty permission set has no command scopes and so no per-scope caches, but the global scope
// cache is still created.
TEST(ConfigurationAssembly, EmptyScopesGiveNoCaches) {
  auto catalogue = config::build_permission_catalogue();
  host::PermissionSet set;
  auto authority = config::make_permission_authority(std::move(catalogue), std::move(set));
  EXPECT_TRUE(authority.scopeCaches.empty());
  EXPECT_TRUE(authority.globalScopeCache);
}

// The third label has an unclosed "[", so it cannot be compiled as a window pattern.
const std::string_view kBadLabels[] = {"hub", "main", "widget-[focus"};

// Built field by field: GCC 12 mis-initialises a nested designated initializer here at -O2.
config::BuiltinTexts with_labels(std::span<const std::string_view> labels) {
  config::BuiltinTexts t;
  t.window_labels = labels;
  return t;
}
// Each helper starts from default BuiltinTexts and changes exactly one field, so each row isolates
// one bad text.
config::BuiltinTexts with_version(std::string_view version) {
  config::BuiltinTexts t;
  t.version = version;
  return t;
}
config::BuiltinTexts with_dev_url(std::string_view url) {
  config::BuiltinTexts t;
  t.dev_url = url;
  return t;
}

// One row: a test name, built-in texts with one bad field, and the exact error expected.
struct BadText {
  const char* name;
  config::BuiltinTexts texts;
  const char* error;
};

class BadTextTest : public testing::TestWithParam<BadText> {};

TEST_P(BadTextTest, GivesTheFailureAndNoRecord) {
  const auto& c = GetParam();
  auto record = config::try_generated_context(std::make_unique<NoPages>(), nullptr, c.texts);
  ASSERT_FALSE(record.ok()) << c.name;
  EXPECT_EQ(record.error(), c.error);
}

// Each error quotes the bad text and the parser's reason. The position counts from zero: in
// "widget-[focus" the "[" follows seven characters, so it is at position 7.
INSTANTIATE_TEST_SUITE_P(
    Conversions, BadTextTest,
    testing::Values(
        BadText{"label", with_labels(kBadLabels),
                "invalid pattern \"widget-[focus\": unclosed character set at position 7"},
        BadText{"version", with_version("0.1"),
                "invalid version \"0.1\": expected three dot-separated numbers"},
        BadText{"address", with_dev_url("http//localhost:5173/"),
                "invalid URL \"http//localhost:5173/\": relative URL without a base"}),
    [](const auto& info) { return std::string(info.param.name); });

// generated_context does not return the failure: it prints it behind a fixed prefix and exits with
// code 101, so the death test runs it in a child process.
TEST(ConfigurationAssemblyDeathTest, FailedBuildEndsWithCode101) {
  EXPECT_EXIT(config::generated_context(std::make_unique<NoPages>(), nullptr, {.version = "x"}),
              testing::ExitedWithCode(101),
              "^the generated configuration failed during its creation: invalid version \"x\"");
}

// The message gives the exact requested byte count and ends with a newline before the abort.
TEST(FatalAllocationDeathTest, WritesTheRequestedSizeAndAborts) {
  EXPECT_DEATH(config::fail_allocation(123456789),
               "^memory allocation of 123456789 bytes failed\n");
}

#if !defined(__SANITIZE_ADDRESS__)
// Half the address space cannot be allocated, so operator new fails and, inside the scope, the
// process ends with the size message. The volatile size keeps the compiler from removing the new
// and delete pair.
TEST(FatalAllocationDeathTest, FailedAllocationInsideTheBuildScopeEndsAtOnce) {
  EXPECT_DEATH(
      {
        config::FatalAllocationScope scope;
        volatile size_t huge = static_cast<size_t>(-1) / 2;
        ::operator delete(::operator new(huge));
      },
      "memory allocation of [0-9]+ bytes failed");
}
#endif

// The same request with no scope alive throws std::bad_alloc, which shows the fatal behaviour
// stops when the scope ends.
TEST(FatalAllocation, OutsideTheScopeAllocationFailureThrows) {
  volatile size_t huge = static_cast<size_t>(-1) / 2;
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator reports huge requests itself";
#endif
  EXPECT_THROW(::operator delete(::operator new(huge)), std::bad_alloc);
}

}  // namespace
