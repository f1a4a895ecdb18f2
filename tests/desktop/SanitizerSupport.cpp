// This program opens desktop windows too: the leak checker needs the same allowances for the
// display, GL and sound libraries as the desktop backend's own tests.
#include "engine/sdl/SanitizerSupport.cpp"
