#pragma once

#include <windows.h>

// Registers one of the program's window classes, with the arrow cursor and the button-face
// background, and returns its name. Throws EOutOfResources when the system refuses it.
const wchar_t* registerWindowClass(const wchar_t* name, WNDPROC procedure, UINT style, HICON icon);
