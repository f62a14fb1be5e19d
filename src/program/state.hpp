#pragma once

#include <string>

#include "screen/module_block.hpp"
#include "screen/single.hpp"
#include "screen/table.hpp"

namespace program {

using screen::Single;
using screen::Table;

/// Every variable of the program, global for the whole run and 0 (the string empty) before the
/// first statement. Numbers are single precision; angles are in radians; positions are in model
/// coordinates, x to the right and y up, in units where the prism's side is 4.
struct ProgramState {
  // Constants, set at start-up.
  Single PAI;      // pi
  Single PAI_DEG;  // radians per degree
  Single SIZE;     // distance from the origin to the left edge of the plotting area
  Single XMIN;     // plotting area, model x from XMIN to XMAX ...
  Single XMAX;
  Single YMIN;  // ... and model y from YMIN to YMAX
  Single YMAX;

  // The colour tables, index 1 (red) to 7 (violet).
  Table N;  // refractive index
  Table C;  // colour index of the exit ray

  // The screen set-up.
  Single XMINS;  // viewport pixel corners
  Single XMAXS;
  Single YMINS;
  Single YMAXS;
  std::string WHAT;  // the title

  // One pass.
  Single S1;      // angle of incidence at the first face; typed in degrees, then radians
  Single I;       // colour loop counter, 7 down to 1
  Single SIN_S1;  // sine of S1
  Single X0;      // start of the incoming ray
  Single Y0;
  Single S2;  // angle of refraction at the first face
  Single X1;  // exit point on the second face
  Single Y1;
  Single S3;      // angle of incidence at the second face
  Single SIN_S3;  // sine of S3
  Single S4;      // exit angle at the second face
  Single X2;      // end of the drawn exit ray
  Single Y2;
};

/// The module control block the program hands the runtime at its entry.
inline constexpr screen::ModuleControlBlock PvMCB{"PRISM"};

}  // namespace program
