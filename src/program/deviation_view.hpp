#pragma once

#include <vector>

#include "program/deviation.hpp"
#include "program/glass.hpp"
#include "screen/language.hpp"
#include "screen/screen.hpp"

namespace program {

/// Draws the deviation graph onto `screen`, made new, with the screen runtime's own text and
/// lines in `language`: the deviation δ = S1 + S4 − 60° of each of the seven colours against the
/// angle of incidence from 0 to 90 degrees, each curve in the colour of its exit ray, as the
/// program traces it with a prism of `glass`; under the graph a band per colour marking where it
/// is reflected totally (and has no curve); each colour's minimum marked on its curve and listed
/// with its angle beside the graph; the angles `entered` so far marked on the curves and listed.
void draw_deviation_view(screen::Screen& screen, const Glass& glass,
                         const std::vector<EnteredAngle>& entered, screen::Language language);

}  // namespace program
