/*
 * Sizes and shows the preview window of a test sheet. SizeToScreen has to run before a sheet is
 * drawn into Image(), since it may replace the image with a new white one at the client size;
 * ShowSheet comes after drawing, as the label only gets a pixmap made from the image at that
 * moment.
 */
#include "testsheet/preview_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include "app/window_geometry.h"
#include "platform/outer_size.h"
#include "testsheet/preview_size.h"
#include "testsheet/window_roles.h"

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Window),
      Image1(new QLabel(this)),
      outerSize_(*this, kSingleFrame, OuterSize::Sizing::Fixed, QSize(0, 0)) {
    AnnounceTestWindows();
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Form2"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Closing the main window ends the program, whatever else is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->move(0, 0);
}

void TForm2::SizeToScreen() {
    const QScreen* screen =
        this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    // Without any screen a height of 768 is assumed; a 1080-pixel screen gives an outer size of
    // 730 by 1040.
    const int screenHeight = screen != nullptr ? screen->geometry().height() : 768;
    // A screen too small for the frame still gets a sheet of one pixel.
    outerSize_.Set(PreviewOuterSize(screenHeight));
    move(kPreviewPlace);
    const QSize client = ClientSizeFor(outerSize_.Size(), kSingleFrame);
    Image1->setGeometry(0, 0, client.width(), client.height());
    // Replaced only when the client size changed.
    if (image_.size() != client) {
        image_ = QImage(client, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
}

void TForm2::ShowSheet() {
    Image1->setPixmap(QPixmap::fromImage(image_));
    show();
    raise();
    activateWindow();
}
