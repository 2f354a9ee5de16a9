#pragma once
// Several test sources compiled as one unit and linked as one program: each source's
// QTEST_MAIN registers its test here instead of defining main(), and the program runs the
// one named by its first argument or by the name it was started under (one link per test).
// Included by the build before each grouped source, after <QTest>.

#include "TestMetatypen.h"
#include "app/Routen.h"

#include <QTest>

namespace norvana::test {

using TestLauf = int (*)(int argc, char** argv);

struct TestEintrag
{
    // `datei` is the source file (__FILE__): its base name is the test's name.
    TestEintrag(const char* datei, TestLauf lauf);
};

// The grouped program's main.
int testGruppeStarten(int argc, char** argv);

} // namespace norvana::test

#define NORVANA_TESTGRUPPE_VERBINDEN2(a, b) a##b
#define NORVANA_TESTGRUPPE_VERBINDEN(a, b) NORVANA_TESTGRUPPE_VERBINDEN2(a, b)

// Qt Test's QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN all expand through this
// macro: the same body as Qt's, as a registered function instead of main(), after the route
// table is filled in as the application does.
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                            \
    static const ::norvana::test::TestEintrag NORVANA_TESTGRUPPE_VERBINDEN(norvanaTestEintrag_, __COUNTER__){          \
        __FILE__, [](int argc, char* argv[]) -> int {                                                                  \
            QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                         \
            /* The screens a widget opens, as the application fills them in when it starts. */                         \
            ::norvana::routen::eintragen();                                                                            \
            __VA_ARGS__                                                                                                \
            TestObject tc;                                                                                             \
            QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
            return QTest::qExec(&tc, argc, argv);                                                                      \
        }};
