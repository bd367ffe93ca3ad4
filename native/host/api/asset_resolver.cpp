/*
 * Maps a request path to a file of the page source. resolve_asset strips any query or fragment and
 * one trailing slash, then percent-decodes the rest. It then tries four keys in order, each
 * normalised by asset_key, and serves the first one the page source finds. The Content-Type comes
 * from the extension table, and only non-HTML files are cacheable.
 */
#include "host/api/asset_resolver.h"

#include "host/api/utf8.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace host {

namespace {

// A character that is not a hex digit answers nothing, so percent_decode keeps that "%" as it is.
std::optional<int> hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Only ASCII letters of `text` are lowered, so `suffix` must already be lower case, as every
// extension in the table is.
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
    // A "%" without two hex digits after it, such as "%4" at the end or "%zz", is kept literally.
    if (text[i] == '%' && i + 2 < text.size()) {
      auto high = hex_value(text[i + 1]);
      auto low = hex_value(text[i + 2]);
      if (high && low) {
        // Two hex digits make one byte: "%2F" gives 2 * 16 + 15 = 47, which is "/". A decoded
        // slash then splits parts in asset_key like a literal one.
        bytes.push_back(static_cast<char>(*high * 16 + *low));
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  return to_valid_utf8(bytes);
}

std::string asset_key(std::string_view path) {
  std::string key;
  std::size_t start = 0;
  // `start` moves one past each separator, so the tail after the last one is taken too. Empty
  // parts are skipped: "a//b\c/" gives "/a/b/c".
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
  // The query and fragment are cut before decoding, so an encoded "%3F" stays part of the name.
  auto path = request_path.substr(0, request_path.find_first_of("?#"));
  std::string_view trimmed = path;
  // Trimming the trailing slash lets "docs/" try "/docs.html" rather than "/docs/.html".
  if (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);

  std::string decoded = percent_decode(trimmed);
  std::string_view relative = decoded;
  // Both "" and "/" end up here and ask for the index page.
  if (relative.empty()) {
    relative = "index.html";
  } else if (relative.front() == '/') {
    relative.remove_prefix(1);
  }

  // "about" tries "/about", "/about.html", "/about/index.html" and then "/index.html". The last
  // key is the fallback for every path that names no file.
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
      served.cacheable = !served.is_page;
      return served;
    }
  }
  // The message shows the path as it was before decoding.
  return error("asset not found: " + std::string(path));
}

}  // namespace host
