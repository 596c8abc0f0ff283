#include "display_label.h"

#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>

#include "window_look.h"

namespace {

// The face's round corners. The text keeps as far from the right edge, as
// every key's label stands inside its face, and is fitted to what is left.
constexpr int corner_radius = face::display_corner_radius;

}  // namespace

// The whole text stands until the display has a font and a width to fit it
// to: it is fitted when its font is set and whenever it is resized, which
// it is before it is first drawn. Measured here, in the application's font
// and an arbitrary width, the text would load that font (a fontconfig
// search and a font file opened) only for the measure to be thrown away.
DisplayLabel::DisplayLabel(const QString& text, QWidget* parent) : QLabel(text, parent), shown_(text) {
    setCursor(Qt::IBeamCursor);
    setContentsMargins(0, 0, corner_radius, 0);
}

void DisplayLabel::show_text(const QString& text) {
    selected_ = false;
    dragging_ = false;
    setText(text);
    fit_text();
    // setText repaints only a text that changed; a highlight dropped from
    // the same text must leave the screen too.
    update();
}

void DisplayLabel::set_text_color(const QColor& color) {
    QPalette colored = palette();
    colored.setColor(QPalette::WindowText, color);
    setPalette(colored);
}

void DisplayLabel::fit_text() {
    const QString whole = text();
    const QFontMetricsF metrics(font());
    const qreal width = contentsRect().width();
    cut_ = metrics.horizontalAdvance(whole) > width;
    if (!cut_) {
        shown_ = whole;
    } else {
        // The longest start that leaves room for the mark, found by halving:
        // a longer start is never narrower.
        const QString mark(QChar(0x2026));  // …
        qsizetype fits = 0;
        qsizetype too_long = whole.size();
        while (too_long - fits > 1) {
            const qsizetype middle = fits + (too_long - fits) / 2;
            if (metrics.horizontalAdvance(whole.left(middle) + mark) <= width) {
                fits = middle;
            } else {
                too_long = middle;
            }
        }
        shown_ = whole.left(fits) + mark;
    }
    setToolTip(cut_ ? whole : QString());
}

void DisplayLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit_text();
}

void DisplayLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) fit_text();
}

QString DisplayLabel::selected_text() const {
    if (!selected_ || anchor_ == position_) return {};
    const qsizetype from = std::min(anchor_, position_);
    return text().mid(from, std::max(anchor_, position_) - from);
}

QString DisplayLabel::text_to_copy() const {
    const QString selected = selected_text();
    return selected.isEmpty() ? text() : selected;
}

qreal DisplayLabel::text_left() const {
    return contentsRect().right() + 1 - QFontMetricsF(font()).horizontalAdvance(shown_);
}

qsizetype DisplayLabel::shown_boundary(qsizetype boundary) const {
    if (!cut_) return boundary;
    const qsizetype before_mark = shown_.size() - 1;
    return boundary <= before_mark ? boundary : shown_.size();
}

qsizetype DisplayLabel::boundary_at(qreal x) const {
    const QFontMetricsF metrics(font());
    const QString& shown = shown_;
    const qreal left = text_left();
    const auto edge = [&](qsizetype boundary) { return left + metrics.horizontalAdvance(shown.left(boundary)); };
    // Boundaries lie left to right, so the first one at or past x is found
    // by halving; the nearest is that one or the one before it.
    qsizetype low = 0;
    qsizetype high = shown.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (edge(middle) < x) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low > 0 && x - edge(low - 1) < edge(low) - x) --low;
    return cut_ && low == shown.size() ? text().size() : low;
}

void DisplayLabel::select(qsizetype anchor, qsizetype position) {
    selected_ = true;
    anchor_ = anchor;
    position_ = position;
    update();
}

// On desktops with a primary selection (X11), selected text can be pasted
// with the middle button, as anywhere else on the desktop.
void DisplayLabel::offer_selection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString selected = selected_text();
    if (clipboard->supportsSelection() && !selected.isEmpty()) {
        clipboard->setText(selected, QClipboard::Selection);
    }
}

void DisplayLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const qsizetype at = boundary_at(event->position().x());
    select(at, at);
    dragging_ = true;
}

void DisplayLabel::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    select(anchor_, boundary_at(event->position().x()));
}

void DisplayLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    offer_selection();
}

void DisplayLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    select(0, text().size());
    dragging_ = false;
    offer_selection();
}

void DisplayLabel::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction("Copiar", this, [this] { QGuiApplication::clipboard()->setText(text_to_copy()); });
    menu.exec(event->globalPos());
}

// The face and the text are painted here rather than by a style sheet and
// the label, which the start-up would parse and polish, every colour change
// parse again, and which would draw a wide text past the left edge.
void DisplayLabel::paintEvent(QPaintEvent* /*event*/) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(QLatin1StringView(face::display_color.data(), face::display_color.size())));
        painter.drawRoundedRect(rect(), corner_radius, corner_radius);
    }
    const int flags = int(alignment()) | Qt::TextForceLeftToRight;
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), shown_, foregroundRole());

    if (!selected_ || anchor_ == position_) return;
    // The selected characters again, in the theme's highlighted colours,
    // drawn exactly where they stand.
    const QFontMetricsF metrics(font());
    const qsizetype from = shown_boundary(std::min(anchor_, position_));
    const qsizetype to = shown_boundary(std::max(anchor_, position_));
    const qreal left = text_left() + metrics.horizontalAdvance(shown_.left(from));
    const QRectF content = contentsRect();
    const QRectF band(left, content.top() + (content.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(shown_.mid(from, to - from)), metrics.height());
    painter.fillRect(band, palette().brush(QPalette::Highlight));
    painter.setClipRect(band);
    style()->drawItemText(&painter, contentsRect(), flags, palette(), true, shown_, QPalette::HighlightedText);
}
