/*
 * Builds the "Lernstand" window from ProgressFigures read once: a grid of card counts, a bar chart
 * of the reviews due on each forecast day, and a chart of the retention per week against the
 * desired quota. ShowLearningProgress reads those figures from the learning database, read only.
 * When the database is refused as damaged, it offers to restore the newest backup. It then builds
 * the window, adds the parameter panel and, when there are suspended cards, their panel. Panels
 * must be added before FitToScreen, since it sizes the window from the scrolled content's size
 * hint, and the window deletes itself when closed.
 */
#include "learn/progress_window.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <utility>

#include "app/app_state.h"
#include "learn/german_format.h"
#include "learn/learn_clock.h"
#include "learn/parameter_panel.h"
#include "learn/review_backup.h"
#include "learn/review_store.h"
#include "learn/suspended_panel.h"
#include "platform/busy_cursor.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/guard.h"

namespace {

// The retention line shows the last year.
constexpr std::size_t kWeeksShown = 53;
// Room around the retention points, so a point at either end, at 100 % or
// at 0 % is drawn whole: the plot clips what lies outside its axes.
constexpr double kWeekRoom = 1.0;     // weeks, left and right
constexpr double kPercentRoom = 6.0;  // percentage points, above and below

// Offset 0 reads "heute"; any other offset is the German date that many days after `today`.
QString DayLabel(int day, const QDate& today) {
    return day == 0 ? QStringLiteral("heute") : GermanDate(today.addDays(day));
}

// An axis of whole cards from 0: ticks 1, 2, 5, 10, 20, 50 ... apart, about
// five of them.
void CountAxis(QValueAxis& axis, long long highest) {
    // Picks the smallest step of 1, 2 or 5 times a power of ten that splits `highest` into at most
    // five parts: for 7 the step is 2 and the top 8; for 30 the step is 10 and the top 30; for 120
    // the step is 50 and the top 150.
    long long step = 1;
    for (long long base = 1;; base *= 10) {
        if (highest <= 5 * base) {
            step = base;
            break;
        }
        if (highest <= 10 * base) {
            step = 2 * base;
            break;
        }
        if (highest <= 25 * base) {
            step = 5 * base;
            break;
        }
    }
    // Rounds `highest` up to a multiple of the step; the max keeps one step of range when
    // `highest` is 0, so an empty forecast still gets an axis from 0 to 1.
    const long long top = std::max<long long>(step, (highest + step - 1) / step * step);
    axis.setRange(0, static_cast<double>(top));
    axis.setTickType(QValueAxis::TicksDynamic);
    // Anchored at 0, so the ticks fall on multiples of the step.
    axis.setTickAnchor(0);
    axis.setTickInterval(static_cast<double>(step));
    axis.setLabelFormat(QStringLiteral("%d"));
}

// Shared setup for both charts: no legend, no animation, and strong focus so keyboard and
// screen-reader users can reach the chart, whose accessible description carries its figures as
// text.
QChartView* NewChartView(QChart* chart, const QString& name, const QString& description) {
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(640, 260);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setAccessibleName(name);
    view->setAccessibleDescription(description);
    return view;
}

QChartView* DueChart(const CardCounts& counts, std::int64_t nowMs) {
    // Day 0 is the date of LearningDayStart(nowMs), so the labels follow the learning day rather
    // than the calendar date of nowMs itself.
    const QDate today = QDateTime::fromMSecsSinceEpoch(LearningDayStart(nowMs)).date();
    auto* set = new QBarSet(QStringLiteral("Fällig"));
    QStringList spoken;
    long long highest = 0;
    // One bar and one spoken entry per forecast day, counted from today; `highest` feeds
    // CountAxis.
    for (int day = 0; day < kForecastDays; ++day) {
        *set << static_cast<double>(counts.dueOnDay[day]);
        spoken << QStringLiteral("%1: %2").arg(DayLabel(day, today),
                                               GermanNumber(counts.dueOnDay[day]));
        highest = std::max(highest, counts.dueOnDay[day]);
    }
    auto* series = new QBarSeries;
    series->append(set);
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Fällige Wiederholungen der nächsten 30 Tage"));
    chart->addSeries(series);
    // Days as numbers from today, a tick every five: thirty dates do not
    // fit under thirty bars.
    auto* days = new QValueAxis;
    // Bar i stands at x = i, so the range from -0.5 to kForecastDays - 0.5 gives every bar, the
    // first and last too, its full width.
    days->setRange(-0.5, kForecastDays - 0.5);
    days->setTickType(QValueAxis::TicksDynamic);
    days->setTickAnchor(0);
    days->setTickInterval(5);
    days->setLabelFormat(QStringLiteral("%d"));
    days->setTitleText(QStringLiteral("Tage ab heute (0 = heute)"));
    auto* count = new QValueAxis;
    CountAxis(*count, highest);
    count->setTitleText(QStringLiteral("Karten"));
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(count, Qt::AlignLeft);
    series->attachAxis(days);
    series->attachAxis(count);
    return NewChartView(chart, QStringLiteral("Fällige Wiederholungen der nächsten 30 Tage"),
                        spoken.join(QStringLiteral(", ")));
}

QChartView* RetentionChart(const std::vector<WeekRetention>& allWeeks, std::int64_t nowMs,
                           double desiredRetention) {
    // Weeks by their place (0 the first shown), each labelled by its first
    // day.
    const std::size_t first = allWeeks.size() > kWeeksShown ? allWeeks.size() - kWeeksShown : 0;
    // Only the last kWeeksShown weeks are kept: of 60 weeks, `first` is 7 and weeks 7 to 59 are
    // drawn at places 0 to 52.
    const std::vector<WeekRetention> weeks(allWeeks.begin() + static_cast<std::ptrdiff_t>(first),
                                           allWeeks.end());
    // At least 1, so the time axis still has a range when there are no weeks.
    const auto weekCount = static_cast<int>(std::max<std::size_t>(weeks.size(), 1));
    auto* line = new QLineSeries;
    auto* points = new QScatterSeries;
    points->setMarkerSize(8);
    QStringList spoken;
    QStringList hover;  // by point
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        const WeekRetention& week = weeks[i];
        // A week without reviews gets no point, and the line joins the weeks on either side of it.
        if (week.reviews == 0)
            continue;
        const double percent = 100.0 * week.passed / week.reviews;
        line->append(static_cast<double>(i), percent);
        points->append(static_cast<double>(i), percent);
        const QString text = QStringLiteral("Woche ab %1: %2 % von %3 Wiederholungen")
                                 .arg(GermanDateOf(week.weekStartMs), GermanPercent(percent),
                                      GermanNumber(week.reviews));
        spoken << text;
        // `hover` gets one text per appended point, in the same order, so a point's index in the
        // scatter series is its index here.
        hover << text;
    }
    const double target = 100.0 * desiredRetention;
    auto* goal = new QLineSeries;
    goal->setName(QStringLiteral("Gewünschte Erinnerungsquote"));
    // The goal line spans the whole time axis, room included, so it reaches both edges.
    goal->append(-kWeekRoom, target);
    goal->append(weekCount - 1 + kWeekRoom, target);
    QPen dashed = goal->pen();
    dashed.setStyle(Qt::DashLine);
    goal->setPen(dashed);
    QObject::connect(points, &QScatterSeries::hovered, points,
                     [points, hover](const QPointF& point, bool state) {
                         // The hovered point is found by exact equality among the series' points;
                         // leaving a point, or an index out of range, hides the tooltip.
                         const auto index = points->points().indexOf(point);
                         if (state && index >= 0 && index < hover.size()) {
                             QToolTip::showText(QCursor::pos(), hover[index]);
                         } else {
                             QToolTip::hideText();
                         }
                     });
    auto* chart = new QChart;
    chart->setTitle(spoken.isEmpty()
                        ? QStringLiteral("Tatsächliche Behaltensquote je Woche: noch keine "
                                         "Wiederholungen")
                        : QStringLiteral("Tatsächliche Behaltensquote je Woche"));
    chart->addSeries(goal);
    chart->addSeries(line);
    chart->addSeries(points);
    auto* time = new QCategoryAxis;
    time->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    time->setRange(-kWeekRoom, weekCount - 1 + kWeekRoom);
    time->setTitleText(QStringLiteral("Woche ab"));
    // At most six labels: every week, or every second, ...
    const int step = std::max(1, (weekCount + 5) / 6);
    for (int i = 0; i < static_cast<int>(weeks.size()); i += step) {
        time->append(GermanDateOf(weeks[static_cast<std::size_t>(i)].weekStartMs), i);
    }
    // With no weeks the axis still gets one label, the date of nowMs at place 0.
    if (weeks.empty()) {
        time->append(GermanDateOf(nowMs), 0);
    }
    auto* percent = new QValueAxis;
    // Labels from 0 % to 100 % in steps of 20, with room beyond both.
    percent->setRange(-kPercentRoom, 100 + kPercentRoom);
    percent->setTickType(QValueAxis::TicksDynamic);
    percent->setTickAnchor(0);
    percent->setTickInterval(20);
    // "%%" prints a literal percent sign, so the labels read "20 %".
    percent->setLabelFormat(QStringLiteral("%d %%"));
    percent->setTitleText(QStringLiteral("Nicht vergessen"));
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);
    // Every series, the goal line too, is attached to both axes, so all three share one coordinate
    // system.
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(goal), static_cast<QAbstractSeries*>(line),
          static_cast<QAbstractSeries*>(points)}) {
        series->attachAxis(time);
        series->attachAxis(percent);
    }
    const QString goalText =
        QStringLiteral("Gewünschte Erinnerungsquote %1 %").arg(GermanPercent(target));
    // The accessible description holds each week's text joined by "; ", or a note that there are
    // none, followed by the goal quota.
    return NewChartView(chart, QStringLiteral("Tatsächliche Behaltensquote je Woche"),
                        (spoken.isEmpty() ? QStringLiteral("Noch keine Wiederholungen.")
                                          : spoken.join(QStringLiteral("; "))) +
                            QStringLiteral(". ") + goalText + QStringLiteral("."));
}

}  // namespace

// Qt::Window makes this a top-level window of its own, even with a parent.
ProgressWindow::ProgressWindow(const ProgressFigures& figures, std::int64_t nowMs, QWidget* parent,
                               std::function<void()> bringBack)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Lernstand"));
    setAccessibleName(QStringLiteral("Lernstand"));
    // Everything in one scrolled area: on a small screen the window fits
    // and its parts scroll.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    // content_ is the layout inside the scrolled widget; AddPanel appends to it and FitToScreen
    // measures its widget.
    content_ = new QVBoxLayout(content);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    QVBoxLayout* layout = content_;
    auto* numbers = new QGridLayout;
    const CardCounts& counts = figures.counts;
    // Each row is a caption and its count, taken from figures.counts and not read again while the
    // window is open.
    const std::pair<QString, long long> rows[] = {
        {QStringLiteral("Neue Karten:"), counts.newCards},
        {QStringLiteral("In den Lernschritten:"), counts.learning},
        {QStringLiteral("In der Wiederholung:"), counts.review},
        {QStringLiteral("Heute fällig:"), counts.dueToday},
        {QStringLiteral("Schwer zu merken (8-mal oder öfter vergessen):"), counts.hard},
        {QStringLiteral("Ausgesetzt:"), counts.suspended}};
    int row = 0;
    for (const auto& [caption, value] : rows) {
        auto* label = new QLabel(caption, this);
        auto* number = new QLabel(GermanNumber(value), this);
        // Plain text, so no caption or number is taken as rich text.
        label->setTextFormat(Qt::PlainText);
        number->setTextFormat(Qt::PlainText);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The number's accessible name repeats its caption, so a screen reader speaks both
        // together.
        number->setAccessibleName(caption + QLatin1Char(' ') + GermanNumber(value));
        numbers->addWidget(label, row, 0);
        numbers->addWidget(number, row, 1);
        ++row;
    }
    // The empty third column takes all spare width, keeping the captions and numbers together at
    // the left.
    numbers->setColumnStretch(2, 1);
    // The button shows only with a bringBack callback and at least one suspended card; after a
    // click it is disabled, while the counts above stay as they were read.
    if (bringBack && counts.suspended > 0) {
        auto* button = new QPushButton(QStringLiteral("Ausgesetzte Karten &zurückholen"), this);
        button->setObjectName(QStringLiteral("bringBack"));
        connect(button, &QPushButton::clicked, this, [button, bringBack] {
            bringBack();
            button->setEnabled(false);
        });
        numbers->addWidget(button, row, 0, 1, 2, Qt::AlignLeft);
    }
    layout->addLayout(numbers);
    // Both charts stretch equally into the space left below the grid.
    layout->addWidget(DueChart(counts, nowMs), 1);
    layout->addWidget(RetentionChart(figures.weeks, nowMs, figures.desiredRetention), 1);
    // A first size only; FitToScreen replaces it.
    resize(760, 680);
}

void ProgressWindow::AddPanel(QWidget* panel) {
    content_->addWidget(panel);
}

void ProgressWindow::FitToScreen() {
    const QWidget* content = content_->parentWidget();
    // The content's size hint, grown to its minimum size hint wherever that is larger.
    QSize wanted = content->sizeHint().expandedTo(content->minimumSizeHint());
    // Room for a vertical scroll bar, so no horizontal one is needed.
    wanted.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Falls back to the primary screen when the window is on none yet; with no screen at all, the
    // wanted size is used unbounded.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (shown) {
        // The frame and title the window manager adds stay on the screen too.
        const QSize frame = frameGeometry().size() - geometry().size();
        // At least 40 pixels of height are held back for the frame, even where the measured
        // difference is smaller.
        const QSize room = shown->availableGeometry().size() - frame.expandedTo(QSize(0, 40));
        wanted = wanted.boundedTo(room);
    }
    resize(wanted);
}

ProgressWindow* ShowLearningProgress(QWidget* parent, const AppState& state,
                                     DirectionsAsked directions, Dialogs* dialogs) {
    // One time serves the read, the name given to a damaged file set aside, and the window's
    // charts.
    const std::int64_t now = LearnNowMs();
    ProgressFigures figures;
    std::vector<StoredCard> suspended;  // of every language pair
    const QString path = ReviewStore::DatabasePath(state.DataFolder);
    // The read may run a second time after a restore, and each run replaces `figures` and
    // `suspended`; the suspended cards are moved out of the figures, not copied.
    const auto read = [&] {
        const BusyCursor busy;
        const ReviewStore store(path, ReviewStore::Access::Read);
        figures = ReadProgress(store, state.FirstWords, state.SecondWords, state.FirstLanguage,
                               state.SecondLanguage, directions, now);
        suspended = std::move(figures.suspended);
    };
    try {
        read();
    } catch (const AppError& error) {
        // A damaged database: the newest backup may take its place.
        const QStringList backups = LearningBackups(path);
        // Any other error, or no dialogs to ask, or no backup to offer, is rethrown unchanged.
        if (!dialogs || backups.isEmpty() || !ReviewStore::RefusedAsDamaged(error, path)) {
            throw;
        }
        // backups.front() is the newest backup, since LearningBackups lists newest first.
        if (!dialogs->Confirm(error.message() + "\n\nSoll die Sicherung vom " +
                              BackupDay(backups.front()) +
                              " zurückgeholt werden? Die Antworten seit damals fehlen dann; die "
                              "jetzige Datei bleibt daneben als „lernstand-beschaedigt-…“ "
                              "erhalten.")) {
            // Declining leaves the files as they are and shows no window; the caller gets nullptr.
            return nullptr;
        }
        RestoreLearningBackup(path, backups.front(), now);
        // A second failure is not caught here and reaches the caller.
        read();
    }
    std::function<void()> bringBack;
    if (dialogs) {
        // Captures the path and the languages by value, and the Dialogs pointer, which must
        // outlive the window. Each click opens the store for learning, and RunGuarded reports any
        // failure through `dialogs`.
        bringBack = [dialogs, path, first = state.FirstLanguage, second = state.SecondLanguage] {
            RunGuarded(*dialogs, [&] {
                ReviewStore store(path, ReviewStore::Access::Learn);
                BringBackSuspended(store, first, second);
            });
        };
    }
    auto* window = new ProgressWindow(figures, now, parent, std::move(bringBack));
    // The parameter panel is always added; the suspended panel only with dialogs and suspended
    // cards, and it takes over the vector.
    window->AddPanel(new ParameterPanel(state.DataFolder, window));
    if (dialogs && !suspended.empty()) {
        window->AddPanel(
            new SuspendedPanel(std::move(suspended), state.DataFolder, *dialogs, window));
    }
    // Called after all panels are added, so the fitted size includes them.
    window->FitToScreen();
    // Closing deletes the window, so the returned pointer must not be used after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
