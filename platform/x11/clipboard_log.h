#pragma once

#include <QLoggingCategory>

// What the X11 clipboard owner does and sees: claims and their verification, refusals, the
// clipboard manager's answers, each step of the hand-over, time-outs and dropped transfers.
// Off by default; QT_LOGGING_RULES="lumvex.clipboard.debug=true" turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcClipboard)
