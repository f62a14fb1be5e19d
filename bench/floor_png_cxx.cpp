// The PNG floor built as a C++ program, which starts with the C++ runtime loaded as every C++
// program does: what is left of prism's start-up beyond it is prism's own.
#include "floor_png.c"
