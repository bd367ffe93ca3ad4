/*
 * Describes the four windows the application creates, each hidden at start. They are a small
 * undecorated hub, the centred main window titled with the product name, a fixed-size capture bar
 * kept on top, and an alert dialog kept on top.
 */
#include "config/window_table.h"

namespace config {

namespace {

host::WindowConfig hub() {
  host::WindowConfig w;
  w.label = "hub";
  w.url = "hub.html";
  w.title = "hub";
  w.width = 200;
  w.height = 100;
  w.visible = false;
  w.focus = false;
  w.decorations = false;
  w.skip_taskbar = true;
  return w;
}

host::WindowConfig main_window(const std::string& product_name) {
  host::WindowConfig w;
  w.label = "main";
  w.url = "index.html";
  // Only the main window's title comes from the caller; the other windows have fixed titles.
  w.title = product_name;
  w.width = 900;
  w.height = 640;
  w.min_width = 640;
  w.min_height = 420;
  w.center = true;
  w.visible = false;
  return w;
}

host::WindowConfig capture() {
  host::WindowConfig w;
  w.label = "capture";
  w.url = "capture.html";
  w.title = "רישום מהיר";
  w.width = 600;
  w.height = 88;
  w.visible = false;
  w.resizable = false;
  w.decorations = false;
  w.always_on_top = true;
  w.skip_taskbar = true;
  return w;
}

host::WindowConfig alert() {
  host::WindowConfig w;
  w.label = "alert";
  w.url = "alert.html";
  w.title = "תזכורת";
  w.width = 480;
  w.height = 220;
  w.visible = false;
  w.resizable = false;
  w.minimizable = false;
  w.decorations = false;
  w.always_on_top = true;
  return w;
}

}  // namespace

std::vector<host::WindowConfig> window_table(const std::string& product_name) {
  // This order is the creation order the header states.
  return {hub(), main_window(product_name), capture(), alert()};
}

}  // namespace config
