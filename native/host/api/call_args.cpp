/*
 * Reads typed named arguments from a command's JSON. Every reader goes through `member`, which
 * answers null for a non-object or an absent key, and then checks the value's kind.
 * invalid_argument builds the error text a command returns when an argument is missing or of the
 * wrong kind.
 */
#include "host/api/call_args.h"

namespace host {

namespace {

const nlohmann::json* member(const nlohmann::json& args, std::string_view key) {
  if (!args.is_object()) return nullptr;
  auto it = args.find(key);
  return it == args.end() ? nullptr : &*it;
}

}  // namespace

Error invalid_argument(std::string_view command, std::string_view key, std::string_view detail) {
  std::string text =
      "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`";
  if (!detail.empty()) text += ": " + std::string(detail);
  return error(std::move(text));
}

const std::string* text_arg(const nlohmann::json& args, std::string_view key) {
  const nlohmann::json* value = member(args, key);
  // The pointer points into `args`, so it is valid only while `args` lives unchanged.
  return value && value->is_string() ? value->get_ptr<const std::string*>() : nullptr;
}

std::optional<double> number_arg(const nlohmann::json& args, std::string_view key) {
  const nlohmann::json* value = member(args, key);
  if (!value || !value->is_number()) return std::nullopt;
  // Any JSON number is accepted and converted to double, so integers above 2^53 lose precision.
  return value->get<double>();
}

std::optional<bool> bool_arg(const nlohmann::json& args, std::string_view key) {
  const nlohmann::json* value = member(args, key);
  if (!value || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

std::optional<uint64_t> id_arg(const nlohmann::json& args, std::string_view key) {
  const nlohmann::json* value = member(args, key);
  // nlohmann stores non-negative integer literals as unsigned, so -1 and 2.0 are both refused.
  if (!value || !value->is_number_unsigned()) return std::nullopt;
  return value->get<uint64_t>();
}

}  // namespace host
