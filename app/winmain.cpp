#include "tapplication.h"
#include "ui/lumvex1.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    TApplication Application(instance);
    // 1 when a failure ended the program (shown in the error box before), else 0.
    return Application.runGuarded([&] {
        Application.Initialize();
        Application.CreateForm(Form1);
        Application.Run();
    });
}
