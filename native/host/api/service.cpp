/*
 * Runs each service's exit work, from the last added to the first.
 */
#include "host/api/service.h"

namespace host {

void exit_services(const std::vector<Service*>& services, App& app) {
  for (auto it = services.rbegin(); it != services.rend(); ++it) (*it)->on_exit(app);
}

}  // namespace host
