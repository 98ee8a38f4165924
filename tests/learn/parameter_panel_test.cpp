#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "learn/learner_weights.h"
#include "learn/parameter_panel.h"
#include "learn/review_store.h"
#include "simulated_learner.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

// `answers` of the simulated learner recorded as the learning window does.
void Learn(const QString& dataFolder, std::size_t answers) {
    QDir().mkpath(dataFolder);
    ReviewStore store(ReviewStore::DatabasePath(dataFolder), ReviewStore::Access::Learn);
    RecordLog(store, SimulateReviewLog(ForgetfulLearner()), "Deutsch", "Englisch", answers);
}

QPushButton* Button(ParameterPanel& panel, const QString& text) {
    for (QPushButton* button : panel.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// What a screen reader says for each label and button of the panel.
QString Spoken(ParameterPanel& panel) {
    QStringList spoken;
    for (QWidget* widget : panel.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        if (iface)
            spoken << iface->text(QAccessible::Name);
    }
    return spoken.join('\n');
}

QString Shown(ParameterPanel& panel) {
    QStringList shown;
    for (QLabel* label : panel.findChildren<QLabel*>()) {
        if (label->isVisible())
            shown << label->text();
    }
    return shown.join('\n');
}

}  // namespace

class ParameterPanelTest : public QObject {
    Q_OBJECT
  private slots:
    // "Parameter optimieren" on the learner's own log: too few answers say
    // how many more are needed and keep nothing; enough are fitted off the
    // GUI thread, kept and shown with their log loss before and after;
    // "Standard wiederherstellen" goes back. A screen reader hears every
    // text shown.
    void optimizesAndRestores_data() {
        QTest::addColumn<int>("answers");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("kept");
        QTest::newRow("nothing learned")
            << 0 << "Es fehlen noch 400. Bis dahin bleiben die bisherigen Parameter." << false;
        QTest::newRow("a few days")
            << 300 << "Zu wenige Antworten, um die Parameter anzupassen: " << false;
        QTest::newRow("two months") << 100000 << "Alle Sprachpaare: Log-Loss vorher 0." << true;
    }
    void optimizesAndRestores() {
        QFETCH(int, answers);
        QFETCH(QString, shown);
        QFETCH(bool, kept);
        TempDataFolder folder;
        if (answers > 0)
            Learn(folder.dataFolder(), static_cast<std::size_t>(answers));
        ParameterPanel panel(folder.dataFolder());
        panel.show();
        QVERIFY(Shown(panel).contains("verwendet die Standardwerte"));
        QPushButton* optimize = Button(panel, "Parameter optimieren");
        QPushButton* restore = Button(panel, "Standard wiederherstellen");
        QVERIFY(optimize && restore);
        QVERIFY(!restore->isEnabled());

        QTest::mouseClick(optimize, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.Busy(), 120000);
        QVERIFY2(Shown(panel).contains(shown), qPrintable(Shown(panel)));
        QCOMPARE(!KeptWeights(folder.dataFolder()).empty(), kept);
        QCOMPARE(restore->isEnabled(), kept);
        QCOMPARE(Shown(panel).contains("angepasste Parameter"), kept);
        for (const QString& line : Shown(panel).split('\n'))
            QVERIFY2(Spoken(panel).contains(line), qPrintable(line));
        QVERIFY(Spoken(panel).contains("Parameter optimieren"));
        QVERIFY(Spoken(panel).contains("Standard wiederherstellen"));
        // Nothing learned: no database is made for it.
        QCOMPARE(QFile::exists(ReviewStore::DatabasePath(folder.dataFolder())), answers > 0);
        if (!kept)
            return;
        QTest::mouseClick(restore, Qt::LeftButton);
        QVERIFY(KeptWeights(folder.dataFolder()).empty());
        QVERIFY(Shown(panel).contains("Die Standardwerte gelten wieder"));
        QVERIFY(!restore->isEnabled());
    }

    // Closing the window during a fit stops it; nothing is kept.
    void closingStopsTheFit() {
        TempDataFolder folder;
        Learn(folder.dataFolder(), 100000);
        {
            ParameterPanel panel(folder.dataFolder());
            QTest::mouseClick(Button(panel, "Parameter optimieren"), Qt::LeftButton);
            QVERIFY(panel.Busy());
        }
        QVERIFY(KeptWeights(folder.dataFolder()).empty());
    }
};

PAUKOMAT_TEST_MAIN(ParameterPanelTest)
#include "parameter_panel_test.moc"
