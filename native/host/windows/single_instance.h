#pragma once
// The single-instance guard: the first instance owns a named mutex and keeps a hidden hand-over
// window; a second launch finds that window by class and title, sends it its working folder and
// arguments in one WM_COPYDATA message, waits until it is taken and ends with exit code 0 before
// any window exists. A running instance that hangs fails the launch's set-up; one that ends
// without taking the message leaves the launch to run as the first instance.
// Needs: user32, shell32.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/api/service.h"

namespace host::platform {

// Called on the main thread once per hand-over from a second launch.
using SecondInstanceCallback =
    std::function<void(App&, std::vector<std::string> arguments, std::string working_folder)>;

// How long a second launch goes on waiting once the system reports the running instance as not
// responding (it has taken no message for 5 s). Busy is not hung: a slow instance still gets its
// hand-over.
inline constexpr std::chrono::milliseconds kHungInstancePatience{10'000};

std::unique_ptr<Service> make_single_instance_guard(
    SecondInstanceCallback callback,
    std::chrono::milliseconds hung_instance_patience = kHungInstancePatience);

// The names of the mutex, the hand-over window's class and its title.
std::string single_instance_mutex_name(std::string_view identifier);
std::string single_instance_class_name(std::string_view identifier);
std::string single_instance_window_title(std::string_view identifier);

}  // namespace host::platform
