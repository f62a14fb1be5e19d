#include "host/window/display_drivers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.hpp"

namespace host {
namespace {

using Drivers = std::vector<std::string>;

// SDL 2.26's drivers on Linux, and on Windows, in SDL's order.
const Drivers linux_drivers{"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
const Drivers windows_drivers{"windows", "offscreen", "dummy"};

struct DriverCase {
  const char* name;
  Drivers available;
  bool display;           // DISPLAY is set
  bool wayland_display;   // WAYLAND_DISPLAY is set
  const char* asked_for;  // SDL_VIDEODRIVER
  Drivers tried;
};

using testing_support::PrintTo;

class DisplayDrivers : public testing::TestWithParam<DriverCase> {};

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayDrivers,
    testing::Values(
        DriverCase{"x11_display", linux_drivers, true, false, "", {"x11"}},
        DriverCase{"wayland_display", linux_drivers, false, true, "", {"wayland"}},
        DriverCase{"both_in_sdls_order", linux_drivers, true, true, "", {"x11", "wayland"}},
        DriverCase{"no_display_no_driver", linux_drivers, false, false, "", {}},
        DriverCase{"asked_for_offscreen", linux_drivers, true, false, "offscreen", {"offscreen"}},
        DriverCase{
            "asked_for_a_list", linux_drivers, false, false, "KMSDRM,,x11", {"KMSDRM", "x11"}},
        DriverCase{"the_systems_own", windows_drivers, false, false, "", {"windows"}}),
    testing_support::case_name);

TEST_P(DisplayDrivers, AreTheRealOnesTheEnvironmentNames) {
  const DriverCase& driver_case = GetParam();
  DisplayEnvironment environment;
  environment.x11 = driver_case.display;
  environment.wayland = driver_case.wayland_display;
  environment.asked_for = driver_case.asked_for;
  EXPECT_EQ(display_drivers(driver_case.available, environment), driver_case.tried);
}

}  // namespace
}  // namespace host
