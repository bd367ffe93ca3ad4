#include "src/second_instance.h"

#include "src/window_presentation.h"

namespace shell {

void on_second_instance(host::App& app, const std::vector<std::string>&, const std::string&) {
  (void)show_window(app, "main");
}

}  // namespace shell
