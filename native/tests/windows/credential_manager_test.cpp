/*
 * Tests the device-token secret store against the real Windows credential store. It covers reading
 * a missing entry, round-tripping unusual secrets up to the maximum length, the shape of the
 * stored credential, and the errors for a too-long secret or a stored blob that is not text. Each
 * test starts and ends with the entry erased.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <wincred.h>

#include "host/windows/credential_manager.h"
#include "host/windows/wide_text.h"
#include "src/credential_store.h"

namespace {

using host::platform::kMaxCredentialSecret;

class CredentialManager : public testing::Test {
 protected:
  // Erasing first means every test begins with no stored entry.
  void SetUp() override { ASSERT_TRUE(erase().ok()); }
  void TearDown() override { (void)erase(); }

  // The store answers through callbacks. These helpers expect the callback to run before the call
  // returns, and value() throws otherwise.
  host::Status write(const std::string& secret) {
    std::optional<host::Status> answer;
    store->write(secret, [&](host::Status s) { answer = std::move(s); });
    return answer.value();
  }
  host::Result<std::optional<std::string>> read() {
    std::optional<host::Result<std::optional<std::string>>> answer;
    store->read([&](host::Result<std::optional<std::string>> r) { answer = std::move(r); });
    return answer.value();
  }
  host::Status erase() {
    std::optional<host::Status> answer;
    store->erase([&](host::Status s) { answer = std::move(s); });
    return answer.value();
  }

  std::unique_ptr<host::SecretStore> store =
      host::platform::make_credential_manager_store(shell::device_token_entry());
};

TEST_F(CredentialManager, MissingEntryReadsAsNothingAndErasesWithoutFailure) {
  auto nothing = read();
  ASSERT_TRUE(nothing.ok()) << nothing.error();
  EXPECT_EQ(*nothing, std::nullopt);
  EXPECT_TRUE(erase().ok());
  EXPECT_TRUE(erase().ok());
}

class CredentialSecret : public CredentialManager,
                         public testing::WithParamInterface<std::string> {};

TEST_P(CredentialSecret, ComesBackUnchanged) {
  // An older secret is written first, so each case also checks that a write replaces what was
  // stored.
  ASSERT_TRUE(write("an older token").ok());
  ASSERT_TRUE(write(GetParam()).ok());
  auto stored = read();
  ASSERT_TRUE(stored.ok()) << stored.error();
  EXPECT_EQ(*stored, GetParam());
}

// The cases cover an empty secret, multibyte text, a zero byte inside (the length 11 is given
// explicitly so it is kept) and exactly the maximum length.
INSTANTIATE_TEST_SUITE_P(Table, CredentialSecret,
                         testing::Values("tok_01HZY3-abc.def", "",
                                         "טוקן \xF0\x9F\x94\x91 with spaces",
                                         std::string("zero\0inside", 11),
                                         std::string(kMaxCredentialSecret, 'x')));

TEST_F(CredentialManager, IsOneGenericCredentialOfTheDeviceTokenUser) {
  ASSERT_TRUE(write("secret-1").ok());
  DWORD count = 0;
  PCREDENTIALW* found = nullptr;
  // The filter matches target names that start with the prefix, and exactly one credential must
  // exist after a write.
  ASSERT_TRUE(CredEnumerateW(L"vantic-assistant*", 0, &count, &found));
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(found[0]->Type, static_cast<DWORD>(CRED_TYPE_GENERIC));
  EXPECT_STREQ(found[0]->UserName, L"device-token");
  // The blob holds the secret's bytes as they are, with no terminator added.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(found[0]->CredentialBlob),
                        found[0]->CredentialBlobSize),
            "secret-1");
  CredFree(found);
  ASSERT_TRUE(erase().ok());
  // After erase the enumeration finds nothing and returns FALSE.
  EXPECT_FALSE(CredEnumerateW(L"vantic-assistant*", 0, &count, &found));
}

TEST_F(CredentialManager, TooLongSecretIsRefusedAndThePreviousOneKept) {
  ASSERT_TRUE(write("previous").ok());
  // One byte over the limit is refused, and the previous secret stays readable.
  auto refused = write(std::string(kMaxCredentialSecret + 1, 'x'));
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("2560"), std::string::npos) << refused.error();
  EXPECT_EQ(*read(), "previous");
}

TEST_F(CredentialManager, StoredSecretThatIsNotTextIsAnError) {
  ASSERT_TRUE(write("placeholder").ok());
  DWORD count = 0;
  PCREDENTIALW* found = nullptr;
  ASSERT_TRUE(CredEnumerateW(L"vantic-assistant*", 0, &count, &found));
  ASSERT_EQ(count, 1u);
  // Copies the stored credential and swaps in a blob that is not valid text. CredWriteW must run
  // before CredFree, because the copy's string fields still point into the enumerated buffer.
  CREDENTIALW raw = *found[0];
  BYTE bad[] = {0xFF, 0xFE, 0x00, 0x41};
  raw.CredentialBlob = bad;
  raw.CredentialBlobSize = sizeof bad;
  const BOOL written = CredWriteW(&raw, 0);
  CredFree(found);
  ASSERT_TRUE(written);

  auto read_back = read();
  ASSERT_FALSE(read_back.ok());
  EXPECT_FALSE(read_back.error().empty());
}

}  // namespace
