#include "testsheet/part_window.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/paper_pdf.h"
#include "platform/text.h"

QString PageCountText(std::size_t pages) {
    return pages == 1 ? QStringLiteral("1 Seite") : QStringLiteral("%1 Seiten").arg(pages);
}

QString PageWords(const PaperPage& page) {
    QStringList lines;
    for (const PaperText& text : page.texts) {
        lines << ToQString(text.text);
    }
    return lines.join(QLatin1Char('\n'));
}

PartWindow::PartWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), Heading(new QLabel(this)), pageLayout_(nullptr) {
    setObjectName(QStringLiteral("PartWindow"));
    setAttribute(Qt::WA_QuitOnClose, false);
    Heading->setObjectName(QStringLiteral("Heading"));
    // The part's name holds the test's version; the heading is shown as typed.
    Heading->setTextFormat(Qt::PlainText);

    auto* pages = new QWidget;
    pageLayout_ = new QVBoxLayout(pages);
    pageLayout_->setSpacing(12);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PageArea"));
    scroll->setWidget(pages);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading);
    layout->addWidget(scroll, 1);
    resize(700, 800);
}

void PartWindow::ShowPart(const QString& name, const PaperDocument& document, std::size_t first,
                          std::size_t count) {
    qDeleteAll(pages_);
    pages_.clear();
    setWindowTitle(name);
    Heading->setText(QStringLiteral("%1 – %2").arg(name, PageCountText(count)));
    // Paper at the screen's size: a point is 1/72 inch.
    const double dotsPerPoint = logicalDpiX() / 72.0;
    const QSize size(qRound(document.format.width * dotsPerPoint),
                     qRound(document.format.height * dotsPerPoint));
    for (std::size_t p = first; p < first + count && p < document.pages.size(); ++p) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            DrawPaperPage(painter, document.pages[p], dotsPerPoint);
        }
        auto* page = new QLabel;
        page->setPixmap(QPixmap::fromImage(image));
        // The image shows no text of its own, so its name and description
        // are what a screen reader has of the page.
        page->setAccessibleName(QStringLiteral("Seite %1 von %2").arg(p - first + 1).arg(count));
        page->setAccessibleDescription(PageWords(document.pages[p]));
        pageLayout_->addWidget(page, 0, Qt::AlignHCenter);
        pages_.append(page);
    }
    // A whole page across, and as much of its height as the screen has.
    QSize wanted = size + QSize(60, 80);
    if (const QScreen* screen = this->screen()) {
        wanted = wanted.boundedTo(screen->availableGeometry().size());
    }
    resize(wanted);
    show();
    raise();
    activateWindow();
}
