/*
 * Defines the clipboard logging category; only warnings and above are on by default.
 */
#include "platform/x11/clipboard_log.h"

Q_LOGGING_CATEGORY(lcClipboard, "lumvex.clipboard", QtWarningMsg)
