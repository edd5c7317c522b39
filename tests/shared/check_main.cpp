// Runs every case the test's sources hold, in their order; the exit code says whether all passed.
#include "tests/shared/check.h"

int main() {
    for (const checks::Case& testCase : checks::cases())
        checks::runCase(testCase);
    return checksResult();
}
