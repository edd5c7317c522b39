/*
 * Gives each platform failure its fixed message; EAbort's stays English, since it is never shown.
 */
#include "platform/exceptions.h"

EInvalidGraphic::EInvalidGraphic()
    : Exception("未対応のｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾃﾞｰﾀです") {}

EOutOfResources::EOutOfResources()
    : Exception("ｼｽﾃﾑ ﾘｿｰｽが足りません") {}

EClipboardException::EClipboardException()
    : Exception("ｸﾘｯﾌﾟﾎﾞｰﾄﾞを開けません") {}

EAbort::EAbort()
    : Exception("Operation aborted") {}
