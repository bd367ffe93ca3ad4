// Which way the toolkit's own lists read, from the events the pages emit.
#include "src/language_direction.h"

#include <gtest/gtest.h>

namespace {

using host::TextDirection;
using nlohmann::json;

struct Case {
  const char* what;
  const char* sender;
  const char* event;
  json payload;
  std::optional<TextDirection> direction;
};

TEST(LanguageDirection, OnlyTheHubsStateTurnsTheDirectionAndOnlyToALanguageTheAppHas) {
  const json hebrew = {{"locale", "he"}, {"paired", true}, {"tasks", json::array()}};
  const json english = {{"locale", "en"}, {"paired", true}, {"tasks", json::array()}};
  const Case cases[] = {
      {"Hebrew reads right to left", "hub", "hub:state", hebrew, TextDirection::right_to_left},
      {"English reads left to right", "hub", "hub:state", english, TextDirection::left_to_right},
      // Any page may emit the hub's event; only the hub's own window is believed.
      {"the main window claiming the hub's state", "main", "hub:state", english, std::nullopt},
      {"a widget claiming the hub's state", "widget", "hub:state", hebrew, std::nullopt},
      {"a window of a similar label", "Hub", "hub:state", hebrew, std::nullopt},
      {"another event of the hub", "hub", "hub:reply", hebrew, std::nullopt},
      {"an event named like the state", "hub", "hub:state2", hebrew, std::nullopt},
      // A state that names no language of the app leaves the direction as it is.
      {"another language", "hub", "hub:state", {{"locale", "fr"}}, std::nullopt},
      {"a language with a region", "hub", "hub:state", {{"locale", "he-IL"}}, std::nullopt},
      {"a language in capitals", "hub", "hub:state", {{"locale", "HE"}}, std::nullopt},
      {"no language", "hub", "hub:state", {{"paired", true}}, std::nullopt},
      {"a language that is no text", "hub", "hub:state", {{"locale", 1}}, std::nullopt},
      {"a null language", "hub", "hub:state", {{"locale", nullptr}}, std::nullopt},
      {"a state that is a bare text", "hub", "hub:state", "he", std::nullopt},
      {"no state", "hub", "hub:state", nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shell::announced_direction(c.sender, c.event, c.payload), c.direction);
  }
}

}  // namespace
