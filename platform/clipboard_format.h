#pragma once

// The clipboard formats the program asks for, by their system numbers.
enum TClipboardFormat { CF_BITMAP = 2 };
