/*
 * Builds the built-in command services that pages call: window queries and changes, web-view
 * window creation, app facts, images kept as resources, closing resources, and path helpers,
 * followed by the tray and menu services from the platform layer. Each service is a TableService
 * whose constructor registers one handler per command name. handle looks up the call's name and
 * runs the handler, and every handler shown answers through call.respond. Window and web-view
 * commands act on the window named by an optional label, or else on the caller's window. The
 * services keep references to the ServiceHost, or to its identity, that they were built with.
 */
#include "host/core/builtin_services.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <string>

#include "host/api/call_args.h"
#include "host/api/path_commands.h"
#include "host/api/window_options.h"
#include "host/platform/screen.h"
#include "host/platform/tray_menus.h"

namespace host::core {

namespace {

using Json = nlohmann::json;
using Handler = std::function<void(CommandCall&)>;

// Passed as the reason to invalid_argument when a number is present but cannot become a whole
// pixel.
constexpr std::string_view kOutOfRange = "out of range";

Json position_json(PhysicalPosition p) { return {{"x", p.x}, {"y", p.y}}; }
Json size_json(PhysicalSize s) { return {{"width", s.width}, {"height", s.height}}; }

Json monitor_json(const std::optional<Monitor>& m) {
  // No monitor is answered as JSON null rather than as an error.
  if (!m) return nullptr;
  return {{"name", m->name},
          {"position", position_json(m->position)},
          {"size", size_json(m->size)},
          {"scaleFactor", m->scale_factor}};
}

// "physical" or "logical"; nothing when absent or anything else.
std::optional<bool> logical_unit(const Json& args) {
  // When unit is absent or any other text, the result is nullopt, which set_position and set_size
  // refuse as an invalid "unit" argument.
  const std::string* unit = text_arg(args, "unit");
  if (unit && *unit == "logical") return true;
  if (unit && *unit == "physical") return false;
  return std::nullopt;
}

class TableService : public Service {
 public:
  explicit TableService(std::string_view name) : name_(name) {}
  std::string_view name() const override { return name_; }
  bool handle(CommandCall& call) override {
    // The map is keyed by std::string, so the call's name is copied for each lookup.
    auto it = table_.find(std::string(call.name));
    // An unknown name returns false without responding.
    if (it == table_.end()) return false;
    it->second(call);
    return true;
  }

 protected:
  // emplace keeps the first handler when a command is registered twice.
  void on(const char* command, Handler handler) { table_.emplace(command, std::move(handler)); }
  void unavailable(std::initializer_list<const char*> commands) {
    for (const char* command : commands)
      on(command, [command](CommandCall& call) {
        // command points to the string literal passed to unavailable, so it outlives the handler.
        call.respond(error(std::string(command) + " is not available on this platform"));
      });
  }

 private:
  // A view is enough because every service passes a string literal as its name.
  std::string_view name_;
  std::map<std::string, Handler> table_;
};

// Window commands act on the window named by `label`, or on the caller's own window.
class WindowService final : public TableService {
 public:
  explicit WindowService(ServiceHost& host) : TableService("core:window"), host_(host) {
    read("scale_factor", [](WebWindow& w) { return Json(w.scale_factor()); });
    read("inner_position", [](WebWindow& w) { return position_json(w.inner_position()); });
    read("outer_position", [](WebWindow& w) {
      // A failed outer position or size answers null instead of an error.
      auto p = w.outer_position();
      return p.ok() ? position_json(*p) : Json(nullptr);
    });
    read("inner_size", [](WebWindow& w) { return size_json(w.inner_size()); });
    read("outer_size", [](WebWindow& w) {
      auto s = w.outer_size();
      return s.ok() ? size_json(*s) : Json(nullptr);
    });
    read("is_fullscreen", [](WebWindow& w) { return Json(w.is_fullscreen()); });
    read("is_minimized", [](WebWindow& w) { return Json(w.is_minimized()); });
    read("is_maximized", [](WebWindow& w) { return Json(w.is_maximized()); });
    read("is_focused", [](WebWindow& w) { return Json(w.is_focused()); });
    read("is_decorated", [](WebWindow& w) { return Json(w.config().decorations); });
    read("is_resizable", [](WebWindow& w) { return Json(w.config().resizable); });
    read("is_maximizable", [](WebWindow& w) { return Json(w.config().maximizable); });
    read("is_minimizable", [](WebWindow& w) { return Json(w.config().minimizable); });
    read("is_closable", [](WebWindow& w) { return Json(w.config().closable); });
    read("is_visible", [](WebWindow& w) { return Json(w.is_visible()); });
    // is_enabled and theme have fixed answers.
    read("is_enabled", [](WebWindow&) { return Json(true); });
    read("is_always_on_top", [](WebWindow& w) { return Json(w.is_always_on_top()); });
    read("title", [](WebWindow& w) { return Json(w.title()); });
    read("theme", [](WebWindow&) { return Json(nullptr); });
    read("current_monitor", [](WebWindow& w) {
      auto m = w.current_monitor();
      return m.ok() ? monitor_json(*m) : Json(nullptr);
    });
    on("get_all_windows", [this](CommandCall& call) {
      Json labels = Json::array();
      for (auto* w : host_.web_windows()) labels.push_back(w->label());
      call.respond(labels);
    });
    on("primary_monitor",
       [](CommandCall& call) { call.respond(monitor_json(platform::primary_monitor())); });
    on("available_monitors", [](CommandCall& call) {
      Json list = Json::array();
      for (const auto& m : platform::monitors()) list.push_back(monitor_json(m));
      call.respond(list);
    });
    on("monitor_from_point", [](CommandCall& call) {
      auto x = number_arg(call.args, "x"), y = number_arg(call.args, "y");
      // Names the first missing argument: when x is present, y must be the one missing.
      if (!x || !y) return call.respond(invalid_argument(call.name, x ? "y" : "x"));
      auto px = window_coordinate(*x), py = window_coordinate(*y);
      // The same rule holds for a coordinate outside the 16-bit window range or one that is NaN.
      if (!px || !py) return call.respond(invalid_argument(call.name, px ? "y" : "x", kOutOfRange));
      call.respond(monitor_json(platform::monitor_containing(*px, *py)));
    });
    on("cursor_position", [](CommandCall& call) {
      auto p = platform::pointer_position();
      if (!p.ok()) return call.respond(error(p.error()));
      call.respond(Json{{"x", p->x}, {"y", p->y}});
    });
    unavailable({"activity_name", "scene_identifier"});

    change("show", [](WebWindow& w, CommandCall&) { return w.show(); });
    change("hide", [](WebWindow& w, CommandCall&) { return w.hide(); });
    change("set_focus", [](WebWindow& w, CommandCall&) { return w.set_focus(); });
    change("internal_toggle_maximize", [](WebWindow& w, CommandCall&) {
      // A window that cannot be both maximized and resized is left as it is, but the call still
      // succeeds.
      if (w.config().maximizable && w.config().resizable) w.toggle_maximize();
      return ok();
    });
    change("start_dragging", [](WebWindow& w, CommandCall&) { return w.start_dragging(); });
    // The window is destroyed through the host, which owns the window list that get_all_windows
    // reads.
    change("destroy", [this](WebWindow& w, CommandCall&) {
      host_.destroy_window(w);
      return ok();
    });
    change("set_position", [](WebWindow& w, CommandCall& call) -> Status {
      auto x = number_arg(call.args, "x"), y = number_arg(call.args, "y");
      auto logical = logical_unit(call.args);
      if (!x || !y) return invalid_argument(call.name, x ? "y" : "x");
      if (!logical) return invalid_argument(call.name, "unit");
      // Logical coordinates are multiplied by the scale factor to get physical ones. For example,
      // x = 100 at scale 2 becomes 200 before window_coordinate checks the range.
      const double scale = *logical ? w.scale_factor() : 1;
      auto px = window_coordinate(*x * scale), py = window_coordinate(*y * scale);
      if (!px || !py) return invalid_argument(call.name, px ? "y" : "x", kOutOfRange);
      return w.set_outer_position({*px, *py});
    });
    change("set_size", [](WebWindow& w, CommandCall& call) -> Status {
      auto width = number_arg(call.args, "width"), height = number_arg(call.args, "height");
      auto logical = logical_unit(call.args);
      // A missing or non-positive size names width unless width is present, in which case it names
      // height.
      if (!width || !height || *width <= 0 || *height <= 0)
        return invalid_argument(call.name, width ? "height" : "width");
      if (!logical) return invalid_argument(call.name, "unit");
      // The size limit is in logical pixels, so physical sizes are divided by the scale. For
      // example, a physical width of 20000 at scale 2 is 10000 logical and passes, while 40000
      // fails.
      const double scale = *logical ? 1 : w.scale_factor();
      // Written in this form so that NaN fails too. A NaN width slips past the <= 0 test above but
      // is caught here.
      if (!(*width / scale <= kMaxWindowSide) || !(*height / scale <= kMaxWindowSide))
        return invalid_argument(call.name, *width / scale <= kMaxWindowSide ? "height" : "width",
                                kOutOfRange);
      // The unscaled numbers go to set_size together with the unit, so the window applies the unit
      // itself.
      w.set_size(*width, *height, *logical);
      return ok();
    });
    change("set_opacity", [](WebWindow& w, CommandCall& call) -> Status {
      auto value = number_arg(call.args, "value");
      if (!value) return invalid_argument(call.name, "value");
      // Written so that NaN fails the test too.
      if (!(*value >= 0 && *value <= 1)) return invalid_argument(call.name, "value", kOutOfRange);
      w.set_opacity(*value);
      return ok();
    });
    flag("set_always_on_top", &WebWindow::set_always_on_top);
    flag("set_always_on_bottom", &WebWindow::set_always_on_bottom);
    flag("set_ignore_cursor_events", &WebWindow::set_ignore_cursor_events);
  }

 private:
  // Either form of lookup can give null. An unknown label gives null from web_window, and the
  // caller's window is cast on the assumption that it is a WebWindow.
  WebWindow* target(CommandCall& call) {
    if (auto label = text_arg(call.args, "label")) return host_.web_window(*label);
    return static_cast<WebWindow*>(&call.window);
  }

  // Every reader command shares this lookup and "window not found" answer, and sends the reader's
  // JSON as the result.
  void read(const char* command, std::function<Json(WebWindow&)> reader) {
    on(command, [this, reader](CommandCall& call) {
      WebWindow* w = target(call);
      if (!w) return call.respond(error("window not found"));
      call.respond(reader(*w));
    });
  }

  void change(const char* command, std::function<Status(WebWindow&, CommandCall&)> changer) {
    on(command, [this, changer](CommandCall& call) {
      WebWindow* w = target(call);
      if (!w) return call.respond(error("window not found"));
      auto done = changer(*w, call);
      // A successful change answers null, and a failure forwards the Status error text.
      call.respond(done.ok() ? Result<Json>(Json(nullptr)) : Result<Json>(error(done.error())));
    });
  }

  // Each setter receives the boolean "value" argument through a pointer to a member function.
  void flag(const char* command, void (WebWindow::*setter)(bool)) {
    change(command, [setter](WebWindow& w, CommandCall& call) -> Status {
      auto value = bool_arg(call.args, "value");
      if (!value) return invalid_argument(call.name, "value");
      (w.*setter)(*value);
      return ok();
    });
  }

  ServiceHost& host_;
};

// Web-view windows: how pages make the widget windows. The outcome also arrives as an event to
// the calling window: "window:created" or "window:creation-error", payload {label[, error]}.
class WebviewService final : public TableService {
 public:
  explicit WebviewService(ServiceHost& host) : TableService("core:webview"), host_(host) {
    on("get_all_webviews", [this](CommandCall& call) {
      Json list = Json::array();
      for (auto* w : host_.web_windows())
        list.push_back({{"label", w->label()}, {"windowLabel", w->label()}});
      call.respond(list);
    });
    on("webview_position", [this](CommandCall& call) {
      WebWindow* w = target(call);
      if (!w) return call.respond(error("webview not found"));
      call.respond(position_json(w->inner_position()));
    });
    on("webview_size", [this](CommandCall& call) {
      WebWindow* w = target(call);
      if (!w) return call.respond(error("webview not found"));
      call.respond(size_json(w->inner_size()));
    });
    unavailable({"internal_toggle_devtools"});
    on("create_webview_window", [this](CommandCall& call) { create(call); });
  }

 private:
  WebWindow* target(CommandCall& call) {
    if (auto label = text_arg(call.args, "label")) return host_.web_window(*label);
    return static_cast<WebWindow*>(&call.window);
  }

  void create(CommandCall& call) {
    // Missing options become null, which window_config_from_options refuses as "window options
    // must be an object".
    const Json options = call.args.is_object() && call.args.contains("options")
                             ? call.args["options"]
                             : Json(nullptr);
    auto config = window_config_from_options(options);
    Status created =
        config.ok() ? host_.create_page_window(*config) : Status(error(config.error()));
    // The event carries the label even when the options failed to parse: the raw string label if
    // the page gave one, or else an empty string.
    const std::string label =
        config.ok() ? config->label
        : options.is_object() && options.contains("label") && options["label"].is_string()
            ? options["label"].get<std::string>()
            : std::string();
    if (created.ok()) {
      (void)host_.emit_to_window(call.window, "window:created", {{"label", label}});
      call.respond(Json(nullptr));
    } else {
      (void)host_.emit_to_window(call.window, "window:creation-error",
                                 {{"label", label}, {"error", created.error()}});
      call.respond(error(created.error()));
    }
  }

  ServiceHost& host_;
};

class AppService final : public TableService {
 public:
  explicit AppService(ServiceHost& host) : TableService("core:app"), host_(host) {
    // Identity values are copied into the handlers at construction, so later changes to the
    // identity do not show.
    const auto& settings = host_.identity();
    answer("version", settings.version);
    answer("name", settings.product_name);
    answer("identifier", settings.identifier);
    // Reports the linked WebKit runtime's version as major.minor.micro.
    answer("host_version", std::to_string(webkit_get_major_version()) + "." +
                               std::to_string(webkit_get_minor_version()) + "." +
                               std::to_string(webkit_get_micro_version()));
    answer("bundle_type", nullptr);
    answer("supports_multiple_windows", true);
    // Listener ids count up from 1 for each AppService, and remove_listener only answers null.
    on("register_listener", [this](CommandCall& call) { call.respond(Json(next_listener_++)); });
    answer("remove_listener", nullptr);
    on("default_window_icon", [this](CommandCall& call) {
      const auto& icon = host_.config().window_icon;
      if (!icon) return call.respond(Json(nullptr));
      // Each call adds the icon to the resources again and answers with what add returns.
      call.respond(Json(host_.resources().add(*icon)));
    });
    unavailable({"app_hide", "app_show", "exit", "list_data_stores", "remove_data_store",
                 "set_app_theme", "set_dock_visibility"});
  }

 private:
  void answer(const char* command, Json value) {
    on(command, [value](CommandCall& call) { call.respond(value); });
  }
  ServiceHost& host_;
  uint64_t next_listener_ = 1;
};

std::optional<Image> image_from_pixbuf(GdkPixbuf* pixbuf) {
  if (!pixbuf) return std::nullopt;
  // Pixels without alpha are widened to four bytes each. The ref in the other branch lets the
  // single unref below release either pixbuf.
  GdkPixbuf* rgba = gdk_pixbuf_get_has_alpha(pixbuf) ? g_object_ref(pixbuf)
                                                     : gdk_pixbuf_add_alpha(pixbuf, FALSE, 0, 0, 0);
  Image image;
  image.width = static_cast<uint32_t>(gdk_pixbuf_get_width(rgba));
  image.height = static_cast<uint32_t>(gdk_pixbuf_get_height(rgba));
  const int stride = gdk_pixbuf_get_rowstride(rgba);
  const guint8* pixels = gdk_pixbuf_read_pixels(rgba);
  // Rows are copied one by one because a pixbuf row can be longer than width * 4. Only the pixel
  // bytes of each row are kept, so image.rgba is tightly packed.
  image.rgba.reserve(size_t{image.width} * image.height * 4);
  for (uint32_t row = 0; row < image.height; ++row)
    image.rgba.insert(image.rgba.end(), pixels + size_t(row) * stride,
                      pixels + size_t(row) * stride + size_t{image.width} * 4);
  g_object_unref(rgba);
  return image;
}

class ImageService final : public TableService {
 public:
  explicit ImageService(ServiceHost& host) : TableService("core:image"), host_(host) {
    on("from_pixels", [this](CommandCall& call) {
      auto width = id_arg(call.args, "width"), height = id_arg(call.args, "height");
      if (!width || !height)
        return call.respond(invalid_argument(call.name, width ? "height" : "width"));
      auto rgba = bytes_arg(call.args, "rgba");
      // The length must be exactly width * height * 4. For example, a 2 by 3 image needs 24 bytes.
      if (!rgba || rgba->size() != *width * *height * 4)
        return call.respond(invalid_argument(call.name, "rgba"));
      call.respond(Json(host_.resources().add(
          Image{std::move(*rgba), static_cast<uint32_t>(*width), static_cast<uint32_t>(*height)})));
    });
    on("from_bytes", [this](CommandCall& call) {
      auto bytes = bytes_arg(call.args, "bytes");
      if (!bytes) return call.respond(invalid_argument(call.name, "bytes"));
      GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
      GError* e = nullptr;
      // close runs only when write succeeded, and it can still fail on data that is incomplete.
      bool loaded = gdk_pixbuf_loader_write(loader, bytes->data(), bytes->size(), &e) &&
                    gdk_pixbuf_loader_close(loader, &e);
      auto image = loaded ? image_from_pixbuf(gdk_pixbuf_loader_get_pixbuf(loader)) : std::nullopt;
      // A failed load closes the loader again with no error out, so e keeps the first error.
      if (!loaded) gdk_pixbuf_loader_close(loader, nullptr);
      // The message is copied before the error is freed. Without a GError, "not an image" is used.
      std::string why = e ? e->message : "not an image";
      if (e) g_error_free(e);
      // The loader owns the pixbuf it returned, so the pixels are copied into image before the
      // loader is released.
      g_object_unref(loader);
      if (!image) return call.respond(error(why));
      call.respond(Json(host_.resources().add(std::move(*image))));
    });
    on("from_path", [this](CommandCall& call) {
      auto path = text_arg(call.args, "path");
      if (!path) return call.respond(invalid_argument(call.name, "path"));
      GError* e = nullptr;
      GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path->c_str(), &e);
      auto image = image_from_pixbuf(pixbuf);
      // gdk_pixbuf_new_from_file returns an owned reference, which image_from_pixbuf leaves for
      // this line to release.
      if (pixbuf) g_object_unref(pixbuf);
      std::string why = e ? e->message : "not an image";
      if (e) g_error_free(e);
      if (!image) return call.respond(error(why));
      call.respond(Json(host_.resources().add(std::move(*image))));
    });
    on("rgba", [this](CommandCall& call) {
      const Image* image = find(call);
      // find has already answered "image not found" when the image is null.
      if (image) call.respond(Json(image->rgba));
    });
    on("size", [this](CommandCall& call) {
      const Image* image = find(call);
      if (image) call.respond(Json{{"width", image->width}, {"height", image->height}});
    });
  }

 private:
  static std::optional<std::vector<uint8_t>> bytes_arg(const Json& args, const char* key) {
    if (!args.is_object()) return std::nullopt;
    auto it = args.find(key);
    if (it == args.end() || !it->is_array()) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(it->size());
    for (const auto& b : *it) {
      // Each element must be an unsigned integer no greater than 255. Negative, fractional or
      // larger values refuse the whole argument.
      if (!b.is_number_unsigned() || b.get<uint64_t>() > 255) return std::nullopt;
      out.push_back(static_cast<uint8_t>(b.get<uint64_t>()));
    }
    return out;
  }

  const Image* find(CommandCall& call) {
    auto rid = id_arg(call.args, "rid");
    const Image* image = rid ? host_.resources().image(*rid) : nullptr;
    if (!image) call.respond(error("image not found"));
    return image;
  }

  ServiceHost& host_;
};

class ResourcesService final : public TableService {
 public:
  explicit ResourcesService(ServiceHost& host) : TableService("core:resources") {
    // host is captured by reference to the ServiceHost itself, which therefore must outlive this
    // service.
    on("close", [&host](CommandCall& call) {
      auto rid = id_arg(call.args, "rid");
      if (!rid) return call.respond(invalid_argument(call.name, "rid"));
      // close returns false for an id that is not held, and that is answered as not found.
      if (!host.resources().close(*rid)) return call.respond(error("resource not found"));
      call.respond(Json(nullptr));
    });
  }
};

class PathService final : public TableService {
 public:
  explicit PathService(const AppIdentity& app) : TableService("core:path") {
    on("resolve_directory", [&app](CommandCall& call) {
      auto dir = text_arg(call.args, "directory");
      if (!dir) return call.respond(invalid_argument(call.name, "directory"));
      auto base = known_folder(*dir, app.identifier);
      if (!base) return call.respond(error("unknown folder " + *dir));
      std::string path = *base;
      // A non-empty path is joined under the folder, and an empty one answers the folder itself.
      if (auto sub = text_arg(call.args, "path"); sub && !sub->empty())
        path = paths::join({path, *sub});
      call.respond(Json(path));
    });
    on("resolve", [](CommandCall& call) {
      auto parts = parts_arg(call);
      if (!parts) return call.respond(invalid_argument(call.name, "paths"));
      // g_get_current_dir returns a newly allocated string, which is freed once the path is
      // resolved.
      gchar* cwd = g_get_current_dir();
      std::string resolved = paths::resolve(*parts, cwd);
      g_free(cwd);
      call.respond(Json(resolved));
    });
    on("join", [](CommandCall& call) {
      auto parts = parts_arg(call);
      if (!parts) return call.respond(invalid_argument(call.name, "paths"));
      call.respond(Json(paths::join(*parts)));
    });
    one_path("normalize", [](const std::string& p) { return Json(paths::normalize(p)); });
    one_path("dirname", [](const std::string& p) { return Json(paths::dirname(p)); });
    one_path("extname", [](const std::string& p) { return Json(paths::extname(p)); });
    one_path("is_absolute", [](const std::string& p) { return Json(paths::is_absolute(p)); });
    on("basename", [](CommandCall& call) {
      auto path = text_arg(call.args, "path");
      if (!path) return call.respond(invalid_argument(call.name, "path"));
      // A missing ext is passed as an empty string.
      call.respond(Json(paths::basename(*path, [&] {
        auto* ext = text_arg(call.args, "ext");
        return ext ? *ext : std::string();
      }())));
    });
  }

 private:
  static std::optional<std::string> known_folder(const std::string& name, const std::string& id) {
    if (name == "home") return g_get_home_dir();
    if (name == "temp") return g_get_tmp_dir();
    if (name == "config") return g_get_user_config_dir();
    if (name == "data") return g_get_user_data_dir();
    if (name == "cache") return g_get_user_cache_dir();
    if (name == "appConfig") return paths::join({g_get_user_config_dir(), id});
    // appData and appLocalData resolve to the same folder under the user data directory.
    if (name == "appData" || name == "appLocalData")
      return paths::join({g_get_user_data_dir(), id});
    if (name == "appCache") return paths::join({g_get_user_cache_dir(), id});
    return std::nullopt;
  }

  static std::optional<std::vector<std::string>> parts_arg(CommandCall& call) {
    if (!call.args.is_object() || !call.args.contains("paths") || !call.args["paths"].is_array())
      return std::nullopt;
    std::vector<std::string> parts;
    for (const auto& p : call.args["paths"]) {
      if (!p.is_string()) return std::nullopt;
      parts.push_back(p.get<std::string>());
    }
    return parts;
  }

  void one_path(const char* command, std::function<Json(const std::string&)> op) {
    on(command, [op](CommandCall& call) {
      auto path = text_arg(call.args, "path");
      if (!path) return call.respond(invalid_argument(call.name, "path"));
      call.respond(op(*path));
    });
  }
};

}  // namespace

// Services are returned in this order. The tray and menu services from the platform come last,
// after the six built here.
std::vector<std::unique_ptr<Service>> make_builtin_services(ServiceHost& host) {
  std::vector<std::unique_ptr<Service>> services;
  services.push_back(std::make_unique<WindowService>(host));
  services.push_back(std::make_unique<WebviewService>(host));
  services.push_back(std::make_unique<AppService>(host));
  services.push_back(std::make_unique<ImageService>(host));
  services.push_back(std::make_unique<ResourcesService>(host));
  services.push_back(std::make_unique<PathService>(host.identity()));
  auto tray = platform::make_tray_menu_services();
  services.push_back(std::move(tray.menu));
  services.push_back(std::move(tray.tray));
  return services;
}

}  // namespace host::core
