/*
 * Path text operations with '/' as separator, touching no file system. split drops empty segments,
 * so repeated slashes collapse. normalize resolves '.' and '..' on those segments, and join and
 * resolve build a path and pass it through normalize. dirname, basename and extname read the last
 * segment after trailing slashes are trimmed.
 */
#include "host/api/path_commands.h"

namespace host::paths {

namespace {

std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string_view last_part(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool is_absolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string normalize(std::string_view path) {
  if (path.empty()) return ".";
  const bool absolute = is_absolute(path);
  const bool trailing = path.back() == '/';
  std::vector<std::string_view> out;
  // Example: "a/../../b/" gives out [a], then [], then [..], because a relative path keeps a '..'
  // it cannot cancel. Then it becomes [.., b], and the trailing slash yields "../b/". For an
  // absolute path such a '..' is dropped, so "/../x" gives "/x".
  for (auto part : split(path)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!out.empty() && out.back() != "..")
        out.pop_back();
      else if (!absolute)
        out.push_back(part);
      continue;
    }
    out.push_back(part);
  }
  std::string result = absolute ? "/" : "";
  for (size_t i = 0; i < out.size(); ++i) {
    if (i) result += '/';
    result += out[i];
  }
  if (result.empty()) return absolute ? "/" : ".";
  if (trailing && result != "/") result += '/';
  return result;
}

std::string join(const std::vector<std::string>& parts) {
  std::string joined;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += '/';
    joined += part;
  }
  return normalize(joined);
}

std::string resolve(const std::vector<std::string>& parts, std::string_view cwd) {
  std::string path;
  // The check comes before each step, so parts left of the rightmost absolute one are ignored:
  // {"/a", "b", "/c", "d"} gives "/c/d".
  for (auto it = parts.rbegin(); it != parts.rend() && !is_absolute(path); ++it) {
    if (it->empty()) continue;
    path = path.empty() ? *it : *it + "/" + path;
  }
  if (!is_absolute(path)) path = std::string(cwd) + (path.empty() ? "" : "/" + path);
  std::string normal = normalize(path);
  // Unlike normalize, the result keeps no trailing slash, except for the root itself.
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

std::string dirname(std::string_view path) {
  if (path.empty()) return ".";
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string basename(std::string_view path, std::string_view ext) {
  std::string_view base = last_part(path);
  if (base == "/") return "";
  // The extension is removed only when something remains: basename("x.js", ".js") is "x", but
  // basename(".js", ".js") stays ".js".
  if (!ext.empty() && base.size() > ext.size() && base.substr(base.size() - ext.size()) == ext)
    base.remove_suffix(ext.size());
  return std::string(base);
}

std::string extname(std::string_view path) {
  std::string_view base = last_part(path);
  auto dot = base.rfind('.');
  // A leading dot marks a hidden name, not an extension: ".bashrc" gives "". By contrast,
  // "a.tar.gz" gives ".gz" and "a." gives ".".
  if (dot == std::string_view::npos || dot == 0) return "";
  return std::string(base.substr(dot));
}

}  // namespace host::paths
