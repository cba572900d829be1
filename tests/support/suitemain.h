#pragma once
// The test programs hold every suite of one test folder. Each tst_*.cpp still ends
// in QTEST_MAIN (or QTEST_GUILESS_MAIN, QTEST_APPLESS_MAIN): this header comes after
// <QtTest/QtTest> in the test programs' precompiled header and makes the three
// register the suite under its file's name instead of defining main(). The suite
// then runs exactly as its own program did: its own application object, its own
// command line after the suite name (suitemain.cpp).
#include <QtTest/QtTest>

namespace corvanta::testsuites {
using SuiteMain = int (*)(int argc, char* argv[]);
// Registers the suite of the file `sourceFile` (its base name, "tst_decimal", is the
// name the program is asked for). Returns true so it can initialise a constant.
bool registerSuite(const char* sourceFile, SuiteMain run);
} // namespace corvanta::testsuites

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                        \
    static int corvantaSuiteMain(int argc, char* argv[])                                           \
    {                                                                                              \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                    \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] static const bool corvantaSuiteRegistered =                                   \
        ::corvanta::testsuites::registerSuite(__FILE__, &corvantaSuiteMain);
