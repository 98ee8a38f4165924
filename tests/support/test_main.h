#pragma once
// main() for a test executable: an application object, German regional
// settings, as a learner's desktop would have them. A window test gets a
// QApplication; a test of the logic, which links no widgets, a
// QCoreApplication.

#include <QLocale>
#include <QTest>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
using PaukomatTestApplication = QApplication;
#else
#include <QCoreApplication>
using PaukomatTestApplication = QCoreApplication;
#endif

#define PAUKOMAT_TEST_MAIN(TestClass)                                            \
    int main(int argc, char** argv) {                                            \
        PaukomatTestApplication app(argc, argv);                                 \
        PaukomatTestApplication::setApplicationName(QStringLiteral("Paukomat")); \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));         \
        TestClass test;                                                          \
        return QTest::qExec(&test, argc, argv);                                  \
    }
