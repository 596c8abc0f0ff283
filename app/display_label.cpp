#include "display_label.h"

#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include <algorithm>

DisplayLabel::DisplayLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::IBeamCursor);
}

void DisplayLabel::show_text(const QString& text) {
    selected_ = false;
    dragging_ = false;
    setText(text);
}

void DisplayLabel::set_text_color(const QColor& color) {
    QPalette colored = palette();
    colored.setColor(QPalette::WindowText, color);
    setPalette(colored);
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
    return contentsRect().right() + 1 - QFontMetricsF(font()).horizontalAdvance(text());
}

qsizetype DisplayLabel::boundary_at(qreal x) const {
    const QFontMetricsF metrics(font());
    const QString shown = text();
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
    if (low > 0 && x - edge(low - 1) < edge(low) - x) return low - 1;
    return low;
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

// The face is painted here rather than given by a style sheet, which the
// start-up would parse and polish and every colour change parse again.
void DisplayLabel::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1a, 0x1a, 0x1a));
        painter.drawRoundedRect(rect(), 10, 10);
    }
    QLabel::paintEvent(event);  // the text, over the face

    const QString selected = selected_text();
    if (selected.isEmpty()) return;
    // The selected characters again, in the theme's highlighted colours,
    // drawn exactly where the label put them.
    const QFontMetricsF metrics(font());
    const qsizetype from = std::min(anchor_, position_);
    const qreal left = text_left() + metrics.horizontalAdvance(text().left(from));
    const QRectF content = contentsRect();
    const QRectF band(left, content.top() + (content.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(selected), metrics.height());
    QPainter painter(this);
    painter.fillRect(band, palette().brush(QPalette::Highlight));
    painter.setClipRect(band);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextForceLeftToRight, palette(), true,
                          text(), QPalette::HighlightedText);
}
