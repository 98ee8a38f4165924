#pragma once
// main() for a test executable: an application object, German regional
// settings and Qt's German texts, as a learner's desktop would have them.

#include <QApplication>
#include <QLocale>
#include <QTest>

#define PAUKOMAT_TEST_MAIN(TestClass)                                    \
    int main(int argc, char** argv) {                                    \
        QApplication app(argc, argv);                                    \
        QApplication::setApplicationName(QStringLiteral("Paukomat"));    \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); \
        TestClass test;                                                  \
        return QTest::qExec(&test, argc, argv);                          \
    }
