#pragma once
// Reading a command's named arguments, and the one text for an argument that is missing or of the
// wrong kind.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/api/result.h"

namespace host {

// "invalid args `<key>` for command `<command>`", followed by ": <detail>" when one is given.
Error invalid_argument(std::string_view command, std::string_view key,
                       std::string_view detail = {});

// Each answers nothing when `args` is no object or the key is absent or of another kind.
const std::string* text_arg(const nlohmann::json& args, std::string_view key);
std::optional<double> number_arg(const nlohmann::json& args, std::string_view key);
std::optional<bool> bool_arg(const nlohmann::json& args, std::string_view key);
std::optional<uint64_t> id_arg(const nlohmann::json& args, std::string_view key);

}  // namespace host
