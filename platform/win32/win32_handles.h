#pragma once

// The system's handle types, named without including the system's headers: those define
// macros (CF_BITMAP, GetTickCount's relatives) that would clash with the framework's names in
// code shared with other back ends. They are the very types <windows.h> declares.
struct HBITMAP__;
struct HDC__;
struct HPALETTE__;
struct HWND__;
struct HFONT__;
struct HINSTANCE__;
struct HBRUSH__;
