// Frames of a full-screen show as the X server sees them: starts a command,
// finds the window it maps over the whole screen and counts the updates of
// that window through the DAMAGE extension, so every figure is of frames
// that really reached the screen.
//
//   slideshow_bench show TRANSITIONS SECONDS COMMAND [ARG...]
//
// Updates less than 4 ms apart make one frame; a gap of 400 ms or more ends
// a transition. For each burst it prints the frames, the span from its first
// to its last frame, the frames per second over that span, the process's CPU
// per frame and in % of one core, and the X server's CPU per frame when
// BDC_XSERVER_PID names it. The first burst is the window being shown with
// the first transition; TRANSITIONS more are measured, each cut off after
// SECONDS (0: measured whole).
#pragma once

#include <QStringList>

int ShowFrames(const QStringList& args);
