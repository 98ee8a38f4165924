#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include "app/widget_text.h"
#include "test_main.h"
#include "ui_main_window.h"
#include "window_fixture.h"

namespace {

// The width a text takes in a font, an access key's "&" not counted.
int TextWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).boundingRect(QRect(), Qt::TextShowMnemonic, text).width();
}

// The part of a control the style leaves for its text, at the control's
// place and size.
QRect TextRoom(QWidget* control, const QString& text) {
    QStyle* style = control->style();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        const QStyle::SubElement element =
            qobject_cast<QCheckBox*>(button) != nullptr      ? QStyle::SE_CheckBoxContents
            : qobject_cast<QRadioButton*>(button) != nullptr ? QStyle::SE_RadioButtonContents
                                                             : QStyle::SE_PushButtonContents;
        return style->subElementRect(element, &option, button);
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        return style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                     combo);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        // The line edit keeps two pixels free on either side of its text.
        return style->subElementRect(QStyle::SE_LineEditContents, &option, edit)
            .marginsRemoved(edit->textMargins())
            .adjusted(2, 0, -2, 0);
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = text;
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.textAlignment = group->alignment();
        const QRect label =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // The frame's caption stands on the frame, between its corners.
        return label.intersected(group->rect());
    }
    return {};
}

}  // namespace

class CaptionsFitTest : public QObject {
    Q_OBJECT
  private slots:
    // Every design caption and text stands whole in its control's place in
    // the window font. Labels size themselves to their text, so their place
    // is the size the layout gave them.
    void designCaptionsFit_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("place");
        // The design form alone, before the window sets fonts and sizes.
        QMainWindow host;
        Ui::TForm1 design;
        design.setupUi(&host);
        for (QWidget* control : host.centralWidget()->findChildren<QWidget*>()) {
            // The window's own controls, not the parts Qt builds them from.
            QWidget* parent = control->parentWidget();
            if (parent != host.centralWidget() && qobject_cast<QGroupBox*>(parent) == nullptr) {
                continue;
            }
            QStringList texts;
            if (auto* label = qobject_cast<QLabel*>(control)) {
                texts << label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                texts << button->text();
            } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
                texts << group->title();
            } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                texts << edit->text();
            } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
                for (int i = 0; i < combo->count(); ++i) {
                    texts << combo->itemText(i);
                }
            }
            for (const QString& text : texts) {
                if (!text.isEmpty()) {
                    QTest::addRow("%s: %s", qPrintable(control->objectName()), qPrintable(text))
                        << control->objectName() << text << control->size();
                }
            }
        }
    }
    void designCaptionsFit() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QSize, place);
        WindowFixture f;
        TForm1& w = f.Start();
        auto* control = w.findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        const int width = TextWidth(control->font(), text);
        const int height = QFontMetrics(control->font()).height();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QVERIFY2(width <= place.width(),
                     qPrintable(QString("%1 of %2 pixels").arg(width).arg(place.width())));
            QVERIFY2(height <= place.height(),
                     qPrintable(QString("%1 of %2 pixels high").arg(height).arg(place.height())));
            // The label took the size of its text and stays in its place.
            QVERIFY(label->width() <= place.width());
            return;
        }
        QCOMPARE(control->size(), place);
        const QRect room = TextRoom(control, text);
        QVERIFY2(width <= room.width(),
                 qPrintable(QString("%1 of %2 pixels").arg(width).arg(room.width())));
        QVERIFY2(height <= room.height(),
                 qPrintable(QString("%1 of %2 pixels high").arg(height).arg(room.height())));
    }

    // The status line stands whole in the client area after the usual texts
    // (a pair of long words runs past the window, as it always has).
    void statusTextsFit_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("short words") << "Haus"
                                     << "house";
        QTest::newRow("umlauts") << QStringLiteral("Bär") << "bear";
    }
    void statusTextsFit() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        MainWindowSeams::Run(w, "Button2Click");
        f.Control<QComboBox>("ComboBox1")->setCurrentIndex(1);
        f.Control<QComboBox>("ComboBox2")->setCurrentIndex(2);
        f.Control<QLineEdit>("Edit1")->setText(first);
        f.Control<QLineEdit>("Edit4")->setText(second);
        MainWindowSeams::Run(w, "Button3Click");
        QLabel* status = f.Control<QLabel>("Label1");
        QVERIFY(status->text().contains(QStringLiteral("\" hinugefügt.")));
        const QRect client = w.centralWidget()->rect();
        QVERIFY2(client.contains(status->geometry()),
                 qPrintable(QString("ends at %1 of %2")
                                .arg(status->geometry().right() + 1)
                                .arg(client.width())));
        QVERIFY(TextWidth(status->font(), status->text()) <= client.width() - status->x());

        SetCaption(status, QStringLiteral("Speichern war Erfolgreich."));
        QVERIFY(client.contains(status->geometry()));
    }
};

PAUKOMAT_TEST_MAIN(CaptionsFitTest)
#include "captions_fit_test.moc"
