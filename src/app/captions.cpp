/*
 * Keeps a control's whole caption in a dynamic property, next to the text the control took when it
 * was set. SetControlCaption cuts the caption for the screen and sets it through the setter that
 * fits the control's type. It then records both texts. ControlCaption returns the whole caption
 * only while the control still shows the recorded text. ShowAccessKey marks a label, drops its
 * buddy and installs a painter that draws mnemonics. ShowOnLabel then sizes marked labels to the
 * drawn text.
 */
#include "app/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>
#include <algorithm>

#include "platform/shown_text.h"

namespace {

// The whole caption and what was shown of it, kept on the control.
constexpr char kWholeCaption[] = "paukomatCaption";
// When this no longer matches the control's current text, something else has set the text, and the
// stored whole caption no longer applies.
constexpr char kShownCaption[] = "paukomatShownCaption";
// Set on labels that show an access key (ShowAccessKey).
constexpr char kAccessKeyLabel[] = "paukomatAccessKey";

// The widget types come before the QWidget fallback, because buttons, labels and menus are widgets
// too and would otherwise yield their window title. Any object of another kind gives an empty
// string.
QString ShownNow(const QObject* control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* item = qobject_cast<const QAction*>(control)) {
        return item->text();
    }
    if (const auto* menu = qobject_cast<const QMenu*>(control)) {
        return menu->title();
    }
    if (const auto* window = qobject_cast<const QWidget*>(control)) {
        return window->windowTitle();
    }
    return QString();
}

int LabelTextFlags(const QLabel* label) {
    // TextShowMnemonic draws "&x" as an underlined x and "&&" as one "&". Where the style
    // underlines nothing until Alt is pressed, TextHideMnemonic still drops the "&" but draws no
    // underline.
    int flags = static_cast<int>(label->alignment()) | Qt::TextShowMnemonic;
    QStyleOption option;
    option.initFrom(label);
    if (!label->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, label)) {
        flags |= Qt::TextHideMnemonic;
    }
    return flags;
}

// Draws a label's text as a button draws its caption. QLabel does so only
// for a label with a buddy, and a buddy claims the access key.
class AccessKeyPainter : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Returning true after painting skips QLabel's own paint, which would show the "&" as typed;
    // any other event passes on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* label = qobject_cast<QLabel*>(watched);
        if (event->type() != QEvent::Paint || label == nullptr) {
            return false;
        }
        QPainter painter(label);
        QStyleOption option;
        option.initFrom(label);
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        label->style()->drawItemText(&painter, room, LabelTextFlags(label), option.palette,
                                     label->isEnabled(), label->text(), label->foregroundRole());
        return true;
    }
};

void ShowOnLabel(QLabel* label, const QString& shown) {
    label->setTextFormat(Qt::PlainText);
    label->setText(shown);
    if (!label->property(kAccessKeyLabel).toBool()) {
        label->adjustSize();
        return;
    }
    // As wide as the text with its access key drawn, not with the "&".
    const QRect text = label->fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, 2000),
                                                         LabelTextFlags(label), shown);
    const QMargins margins = label->contentsMargins();
    const int margin = 2 * label->margin();
    label->resize(text.width() + margins.left() + margins.right() + margin,
                  std::max(label->sizeHint().height(),
                           text.height() + margins.top() + margins.bottom() + margin));
}

}  // namespace

QString ControlCaption(const QObject* control) {
    const QString shown = ShownNow(control);
    const QVariant whole = control->property(kWholeCaption);
    // Example: a 1 MB caption set on a button returns whole while the button still shows its cut
    // text. After setText("OK") from elsewhere the texts differ, and "OK" is returned.
    if (whole.isValid() && control->property(kShownCaption).toString() == shown) {
        return whole.toString();
    }
    return shown;
}

void SetControlCaption(QObject* control, const QString& caption) {
    // A caption may be megabytes long (a damaged file, a paste); the window
    // system takes only so much.
    const QString shown = ShownText(caption);
    QString nowShown;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(shown);
        // The text read back from the control is stored rather than `shown`, because
        // ControlCaption compares against what the control reports.
        nowShown = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        ShowOnLabel(label, shown);
        nowShown = label->text();
    } else if (auto* item = qobject_cast<QAction*>(control)) {
        item->setText(shown);
        nowShown = item->text();
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(shown);
        nowShown = menu->title();
    } else if (auto* window = qobject_cast<QWidget*>(control)) {
        window->setWindowTitle(ShownTitle(caption));
        nowShown = window->windowTitle();
    } else {
        // Any other object gets no properties, so ControlCaption returns the empty text of
        // ShownNow for it.
        return;
    }
    control->setProperty(kWholeCaption, caption);
    control->setProperty(kShownCaption, nowShown);
}

void ShowAccessKey(QLabel* label) {
    if (label->property(kAccessKeyLabel).toBool()) {
        return;
    }
    label->setProperty(kAccessKeyLabel, true);
    // Without a buddy QLabel takes no Alt+letter. The painter is parented to the label, so it is
    // freed with it. A second call returns early, so the painter is never installed twice.
    label->setBuddy(nullptr);
    label->installEventFilter(new AccessKeyPainter(label));
    ShowOnLabel(label, label->text());
}
