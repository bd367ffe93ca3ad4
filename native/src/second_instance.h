#pragma once
// A second launch hands over to the running instance, which brings `main` forward.

#include <string>
#include <vector>

#include "host/api/app.h"

namespace shell {

void on_second_instance(host::App& app, const std::vector<std::string>& arguments,
                        const std::string& working_folder);

}  // namespace shell
