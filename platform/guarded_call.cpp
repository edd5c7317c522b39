/*
 * Runs steps and sorts what they throw: EAbort is dropped, standard exceptions are shown as they
 * are, anything else as one shared unknown failure.
 */
#include "platform/guarded_call.h"

#include "platform/exceptions.h"

namespace {

const Exception& unknownFailure() {
    static const Exception failure("不明な例外が発生しました");
    return failure;
}

} // namespace

bool callShowingFailure(const std::function<void()>& steps,
                        const std::function<void(const std::exception&)>& show) {
    try {
        steps();
        return true;
    } catch (...) {
        showCurrentFailure(show);
    }
    return false;
}

void showCurrentFailure(const std::function<void(const std::exception&)>& show) {
    try {
        // Rethrows the exception in flight so the clauses below can sort it.
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        show(error);
    } catch (...) {
        show(unknownFailure());
    }
}
