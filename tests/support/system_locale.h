#pragma once
// The regional settings of another desktop for the time of a test case;
// German ones again afterwards, as every test begins with (test_main.h).

#include <QLocale>
#include <QString>

class SystemLocale {
  public:
    explicit SystemLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~SystemLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    SystemLocale(const SystemLocale&) = delete;
    SystemLocale& operator=(const SystemLocale&) = delete;
};
