#pragma once
// One part of a class set (a version or a key) as it comes out on paper:
// its pages drawn from the paper layout, one below the other, with the page
// count above them. A screen reader hears each page's words.

#include <QWidget>
#include <cstddef>

#include "platform/paper.h"

class QLabel;
class QVBoxLayout;

// How many pages, in German: "1 Seite", "3 Seiten".
QString PageCountText(std::size_t pages);

// The texts of a page in reading order, a line each.
QString PageWords(const PaperPage& page);

class PartWindow : public QWidget {
    Q_OBJECT
  public:
    explicit PartWindow(QWidget* parent = nullptr);

    // Shows the pages of `document` from `first` on, `count` of them, under
    // the name of the part, and brings the window to the front.
    void ShowPart(const QString& name, const PaperDocument& document, std::size_t first,
                  std::size_t count);

    QLabel* Heading;  // "Version A – 2 Seiten"
    // The pages shown, one image each.
    QList<QLabel*> Pages() const { return pages_; }

  private:
    QVBoxLayout* pageLayout_;
    QList<QLabel*> pages_;
};
