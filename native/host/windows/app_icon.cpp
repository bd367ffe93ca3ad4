/*
 * Loads the application's icon resource and reads its colour and mask bitmaps as top-down 32-bit
 * pixel arrays. ResourceIconLoader has the system load the icon at the requested size and hands it
 * to icon_bitmaps. icon_bitmaps reads the colour bitmap at once and leaves the mask to a read_mask
 * function that is called later. IconParts owns the icon and both bitmaps. The shared pointer to
 * it is captured in read_mask, so they stay alive as long as that function does.
 */
#include "host/windows/app_icon.h"

#include <string>
#include <vector>

#include "host/windows/wide_text.h"

namespace host::platform {

namespace {

// Both null and INVALID_HANDLE_VALUE mean there is no handle.
bool real(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE; }

// The icon and the two bitmaps it was made of, released together.
class IconParts {
 public:
  explicit IconParts(HICON icon) : icon_(icon) {}
  ~IconParts() {
    // GetIconInfo creates both bitmaps, so they are deleted here along with the icon.
    if (colour) DeleteObject(colour);
    if (real(mask)) DeleteObject(mask);
    DestroyIcon(icon_);
  }
  IconParts(const IconParts&) = delete;
  IconParts& operator=(const IconParts&) = delete;
  HICON icon() const { return icon_; }

  HBITMAP colour = nullptr;
  HBITMAP mask = nullptr;

 private:
  HICON icon_;
};

// Rows top to bottom, 32 bits a pixel: blue, green, red, alpha.
Result<std::vector<uint8_t>> read_bitmap(HBITMAP bitmap, IconSize size) {
  // width × height × 4 bytes, computed in 64 bits; 32 × 32 gives 4096.
  std::vector<uint8_t> pixels(uint64_t{size.width} * size.height * 4, 0);
  HDC context = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(size.width);
  // A negative height asks GetDIBits for the rows from top to bottom.
  info.bmiHeader.biHeight = -static_cast<LONG>(size.height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // The error code is cleared first, so a short copy with no system error can be told apart from a
  // failed call.
  SetLastError(0);
  const int lines =
      GetDIBits(context, bitmap, 0, size.height, pixels.data(), &info, DIB_RGB_COLORS);
  const DWORD code = GetLastError();
  if (context) DeleteDC(context);
  // The read succeeds only when every scan line was copied.
  if (lines == static_cast<int>(size.height)) return pixels;
  if (code != 0) return error(system_error_text(code));
  return error("GetDIBits copied " + std::to_string(lines) + " of " + std::to_string(size.height) +
               " scan lines");
}

class ResourceIconLoader final : public IconLoader {
 public:
  explicit ResourceIconLoader(HMODULE module) : module_(module) {}

  IconMetrics metrics() override {
    return {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
  }

  Result<IconBitmaps> load(IconSize size) override {
    // A null module means the running executable.
    HMODULE module = module_ ? module_ : GetModuleHandleW(nullptr);
    if (!module) return error(system_error_text(GetLastError()));
    // The system picks the group's best image for the size and scales it.
    HANDLE loaded =
        LoadImageW(module, MAKEINTRESOURCEW(kAppIconResource), IMAGE_ICON,
                   static_cast<int>(size.width), static_cast<int>(size.height), LR_DEFAULTCOLOR);
    if (!real(loaded)) return error(system_error_text(GetLastError()));
    return icon_bitmaps(static_cast<HICON>(loaded), size);
  }

 private:
  HMODULE module_;
};

}  // namespace

Result<IconBitmaps> icon_bitmaps(HICON icon, IconSize size) {
  auto parts = std::make_shared<IconParts>(icon);
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return error(system_error_text(GetLastError()));
  // A null or invalid colour handle is stored as null, so the checks below treat it as absent.
  parts->colour = real(info.hbmColor) ? info.hbmColor : nullptr;
  // The mask is stored before any early return, so IconParts deletes it too.
  parts->mask = info.hbmMask;

  IconBitmaps bitmaps;
  // A monochrome icon has no colour bitmap; the pixel rules refuse it.
  if (!parts->colour) return bitmaps;
  auto colour = read_bitmap(parts->colour, size);
  if (!colour) return Error{colour.error()};
  bitmaps.colour = std::move(*colour);
  // The lambda holds parts, so the icon and its bitmaps stay alive until every copy of read_mask
  // is gone.
  bitmaps.read_mask = [parts, size]() -> Result<std::vector<uint8_t>> {
    if (!real(parts->mask)) return error("the icon has no mask bitmap");
    return read_bitmap(parts->mask, size);
  };
  return bitmaps;
}

std::unique_ptr<IconLoader> make_app_icon_loader() {
  return std::make_unique<ResourceIconLoader>(nullptr);
}

std::unique_ptr<IconLoader> make_app_icon_loader(HMODULE module) {
  return std::make_unique<ResourceIconLoader>(module);
}

}  // namespace host::platform
