#include "host/api/asset_resolver.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace host {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::optional<int> hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Length of the valid UTF-8 sequence at `pos`, or the length of its longest valid prefix negated
// (at least one byte) when the sequence is broken, so that prefix is replaced as one unit.
int utf8_sequence(std::string_view s, std::size_t pos) {
  auto byte = [&](std::size_t i) { return static_cast<uint8_t>(s[i]); };
  uint8_t lead = byte(pos);
  if (lead < 0x80) return 1;
  int length = 0;
  uint8_t low = 0x80, high = 0xBF;  // range of the first continuation byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    if (pos + i >= s.size()) return -i;
    uint8_t b = byte(pos + i);
    bool ok = i == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
    if (!ok) return -i;
  }
  return length;
}

std::string replace_invalid_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    int n = utf8_sequence(s, pos);
    if (n > 0) {
      out.append(s.substr(pos, n));
      pos += n;
    } else {
      out.append(kReplacement);
      pos += -n;
    }
  }
  return out;
}

bool ends_with_ci(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  auto tail = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

struct ExtensionType {
  std::string_view extension;
  std::string_view content_type;
};

constexpr std::array<ExtensionType, 18> kContentTypes{{
    {".html", "text/html; charset=utf-8"},
    {".htm", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".txt", "text/plain; charset=utf-8"},
    {".json", "application/json"},
    {".map", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
    {".ico", "image/x-icon"},
    {".woff2", "font/woff2"},
    {".woff", "font/woff"},
    {".wasm", "application/wasm"},
}};

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      auto high = hex_value(text[i + 1]);
      auto low = hex_value(text[i + 2]);
      if (high && low) {
        bytes.push_back(static_cast<char>(*high * 16 + *low));
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  return replace_invalid_utf8(bytes);
}

std::string asset_key(std::string_view path) {
  std::string key;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      key.push_back('/');
      key.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return key.empty() ? "/" : key;
}

std::string content_type_for(std::string_view key) {
  for (const auto& entry : kContentTypes) {
    if (ends_with_ci(key, entry.extension)) return std::string(entry.content_type);
  }
  return "application/octet-stream";
}

Result<ServedAsset> resolve_asset(const PageSource& pages, std::string_view request_path) {
  auto path = request_path.substr(0, request_path.find_first_of("?#"));
  std::string_view trimmed = path;
  if (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);

  std::string decoded = percent_decode(trimmed);
  std::string_view relative = decoded;
  if (relative.empty()) {
    relative = "index.html";
  } else if (relative.front() == '/') {
    relative.remove_prefix(1);
  }

  const std::array<std::string, 4> candidates = {
      asset_key(relative),
      asset_key(std::string(relative) + ".html"),
      asset_key(std::string(relative) + "/index.html"),
      asset_key("index.html"),
  };
  for (const auto& key : candidates) {
    if (auto body = pages.find_page_file(key)) {
      ServedAsset served;
      served.key = key;
      served.body = std::move(*body);
      served.content_type = content_type_for(key);
      served.is_page = ends_with_ci(key, ".html") || ends_with_ci(key, ".htm");
      return served;
    }
  }
  return error("asset not found: " + std::string(path));
}

}  // namespace host
