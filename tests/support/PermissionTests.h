#pragma once
// Tests that close a file or a folder to the user and check what the program does then. They live
// in suites of their own, tests/<folder>/tst_<unit>_permissions.cpp, whose CTest tests carry the
// label "permissions" (ctest -L permissions runs them alone). Where nothing can be closed (root
// reads and writes every file; a file system without the immutable flag) such a test skips with its
// reason, unless NUMIVA_REQUIRE_PERMISSION_TESTS=1: then the skip is a failure. The test command
// sets it for its pass as an ordinary user, which is there to meet these checks, so that they cannot
// go missing unseen. ClosedFiles.h closes files and folders for these tests.

#include <QByteArray>
#include <QTest>

namespace numiva::test {

// NUMIVA_REQUIRE_PERMISSION_TESTS=1: a permission test that cannot run fails.
inline bool permissionTestsRequired()
{
    return qEnvironmentVariableIntValue("NUMIVA_REQUIRE_PERMISSION_TESTS") == 1;
}

}  // namespace numiva::test

// Skips the current permission test with the reason, or fails it with the reason where permission
// tests are required. Like QSKIP, it returns from the test function.
#define NUMIVA_PERMISSION_SKIP(reason)                                                               \
    do {                                                                                             \
        if (numiva::test::permissionTestsRequired())                                                 \
            QFAIL(QByteArray(QByteArrayLiteral("required by NUMIVA_REQUIRE_PERMISSION_TESTS=1, but ") \
                             + (reason))                                                             \
                      .constData());                                                                 \
        QSKIP(reason);                                                                               \
    } while (false)
