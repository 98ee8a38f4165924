// The lists that name the formats outside the code, checked against the
// table of formats: a format added to the table and forgotten there, or a
// list naming one the program does not read, fails here.

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <variant>

#include "formats/list_formats.h"
#include "test_main.h"

namespace {

QString DataFile(const QString& name) {
    QFile file(QStringLiteral(PAUKOMAT_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// The media types of the formats read, as the table claims them.
QSet<QString> ClaimedTypes() {
    QSet<QString> types;
    for (const ListFormatRow& row : ListFormats()) {
        if (!row.mediaType.isEmpty()) {
            types << row.mediaType;
        }
    }
    return types;
}

}  // namespace

class FormatListsTest : public QObject {
    Q_OBJECT
  private slots:
    void desktopEntryMimeTypes() {
        const QString entry = DataFile("paukomat.desktop");
        const QRegularExpressionMatch line = QRegularExpression(QStringLiteral("^MimeType=(.*)$"),
                                                                QRegularExpression::MultilineOption)
                                                 .match(entry);
        QVERIFY(line.hasMatch());
        const QStringList listed = line.captured(1).split(u';', Qt::SkipEmptyParts);
        QCOMPARE(QSet<QString>(listed.begin(), listed.end()), ClaimedTypes());
    }

    void appStreamMediaTypes() {
        const QString metainfo = DataFile("paukomat.metainfo.xml.in");
        QSet<QString> listed;
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("<mediatype>([^<]+)</mediatype>"))
                .globalMatch(metainfo);
        while (it.hasNext()) {
            listed << it.next().captured(1);
        }
        QCOMPARE(listed, ClaimedTypes());
    }

    // The manual page names every ending the program reads.
    void manualPageEndings() {
        const QString manual = DataFile("paukomat.1.in");
        QVERIFY(!manual.isEmpty());
        for (const ListFormatRow& row : ListFormats()) {
            for (const QString& ending : row.endings) {
                QVERIFY2(manual.contains(QStringLiteral(".B ") + ending) ||
                             manual.contains(QStringLiteral("( ") + ending),
                         qPrintable(ending));
            }
        }
    }

    // Every format the program writes is found by its ending for the save
    // dialog's answer, and another program's format is told by its content.
    void everyRowHasItsBehaviour() {
        for (const ListFormatRow& row : ListFormats()) {
            QVERIFY2(!row.endings.isEmpty(), qPrintable(row.name));
            if (row.Writable()) {
                QCOMPARE(FormatOfTargetName(QStringLiteral("liste") + row.endings.first()), &row);
            }
            QCOMPARE(std::holds_alternative<told::ByName>(row.recognition), IsOwnListFormat(row));
        }
    }
};

PAUKOMAT_TEST_MAIN(FormatListsTest)
#include "format_lists_test.moc"
