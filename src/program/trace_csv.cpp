#include "program/trace_csv.hpp"

#include <cinttypes>
#include <cstdio>
#include <ios>

namespace program {

TraceCsv::TraceCsv(std::ostream& out, std::uint64_t first_pass) : out_(out), pass_(first_pass - 1) {
  out_ << "pass,colour,n,s1,s2,s3,s4,x0,y0,x1,y1,x2,y2\n";
}

void TraceCsv::pass_begun() {
  ++pass_;
}

void TraceCsv::colour_traced(const ProgramState& s) {
  const auto degrees = [&](double radians) { return radians / s.PAI_DEG; };
  char row[512];
  std::snprintf(row, sizeof row,
                "%" PRIu64 ",%d,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f\n", pass_,
                static_cast<int>(s.I), static_cast<double>(s.N(s.I)), degrees(s.S1), degrees(s.S2),
                degrees(s.S3), degrees(s.S4), static_cast<double>(s.X0), static_cast<double>(s.Y0),
                static_cast<double>(s.X1), static_cast<double>(s.Y1), static_cast<double>(s.X2),
                static_cast<double>(s.Y2));
  out_ << row;
  if (s.I == 1) {
    out_.flush();
    if (!out_) throw std::ios_base::failure("the trace cannot be written");
  }
}

}  // namespace program
