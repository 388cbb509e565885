// The process entry: reads the settings, decides the start mode from the
// command line and runs the normal window, the full-screen slideshow or the
// log-on pass.
#pragma once

int Main(int argc, char** argv);
