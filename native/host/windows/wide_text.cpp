/*
 * Converts between UTF-8 and the UTF-16 text of the Windows API, and turns system error codes into
 * text. Each conversion first asks the system for the length, then converts into a string of
 * exactly that length.
 */
#include "host/windows/wide_text.h"

#include <windows.h>

namespace host::platform {

std::wstring to_wide(std::string_view utf8) {
  // Empty input returns at once, because a zero length is also the system's failure value.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

namespace {

std::optional<std::string> convert(std::wstring_view wide, DWORD flags) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
  // Zero is the system's failure, for example an unpaired surrogate under WC_ERR_INVALID_CHARS.
  // to_utf8 passes it on as nullopt, and to_utf8_lossy as an empty string.
  if (length <= 0) return std::nullopt;
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, flags, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace

std::optional<std::string> to_utf8(std::wstring_view wide) {
  return convert(wide, WC_ERR_INVALID_CHARS);
}

std::string to_utf8_lossy(std::wstring_view wide) { return convert(wide, 0).value_or(""); }

std::string system_error_text(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring message(buffer ? buffer : L"", length);
  LocalFree(buffer);
  // Strips the trailing line break and spaces from the system's message, so the text can sit
  // inside a longer sentence.
  while (!message.empty() &&
         (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  // Without a system message, the code alone is reported, as "error " followed by the number.
  if (message.empty()) return "error " + std::to_string(code);
  return to_utf8_lossy(message) + " (" + std::to_string(code) + ")";
}

}  // namespace host::platform
