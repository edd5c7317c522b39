#pragma once

#include <string>
#include <vector>

// The peer's commands, each given its arguments (after the command's name); each returns the
// exit code, prints its lines on standard output and throws on failure.
using Arguments = std::vector<std::wstring>;

// place_commands.cpp: place the content, then end.
int placeDib(const Arguments& arguments);
int placeDibV5(const Arguments& arguments);
int placePng(const Arguments& arguments);
int placePngBeside(const Arguments& arguments);
int placeBitmap(const Arguments& arguments);
int placeText(const Arguments& arguments);
int holdOpen(const Arguments& arguments);

// delayed_commands.cpp: own the clipboard with formats announced for delayed rendering.
int placeDelayed(const Arguments& arguments);
int neverRender(const Arguments& arguments);

// read_commands.cpp
int readPicture(const Arguments& arguments);
int readText(const Arguments& arguments);

// window_commands.cpp
int scrollRightEnd(const Arguments& arguments);
int printLayout(const Arguments& arguments);

// box_commands.cpp
int printBoxText(const Arguments& arguments);
