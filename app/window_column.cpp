#include "window_column.h"

#include <QWidget>

#include <algorithm>

#include "key_button.h"
#include "keypad_layout.h"
#include "window_look.h"

namespace {

constexpr int rows = face::keypad_rows;
// A row is its key and 4 above and below it in its cell.
constexpr int row_around = 2 * face::key_margin;
// Above and below the display, and between it and the keypad.
constexpr int around_display = 2 * face::display_margin + face::keypad_top_margin;
constexpr int full_rows = rows * (face::key_height + row_around);
constexpr int least_rows = rows * (key_least_height + row_around);
// The space under the keypad at the height the window wants: what it
// gives up first.
constexpr int natural_under = 10;

enum Item { display_item, keypad_item };

}  // namespace

ColumnHeights column_heights(int window_height) {
    const int room = window_height - around_display;
    if (room >= face::display_height + full_rows) {
        return {face::display_height, face::key_height, room - face::display_height, 0};
    }
    if (room >= face::display_height + least_rows) {
        // Every row alike; the pixels that eight rows cannot share alike
        // stay under the keypad.
        const int keypad_room = room - face::display_height;
        const int key = keypad_room / rows - row_around;
        const int keypad = rows * (key + row_around);
        return {face::display_height, key, keypad, keypad_room - keypad};
    }
    const int display = std::max(display_least_height, room - least_rows);
    return {display, key_least_height, least_rows, std::max(0, room - display - least_rows)};
}

WindowColumn::WindowColumn(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

WindowColumn::~WindowColumn() {
    qDeleteAll(items_);
}

void WindowColumn::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* WindowColumn::itemAt(int index) const {
    return items_.value(index);
}

QLayoutItem* WindowColumn::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int WindowColumn::count() const {
    return static_cast<int>(items_.size());
}

Qt::Orientations WindowColumn::expandingDirections() const {
    return Qt::Horizontal | Qt::Vertical;
}

int WindowColumn::least_width() const {
    if (items_.size() < 2) return 0;
    return std::max(items_[display_item]->minimumSize().width() + 2 * face::display_margin,
                    items_[keypad_item]->minimumSize().width() + 2 * face::keypad_side_margin);
}

QSize WindowColumn::sizeHint() const {
    return {std::max(least_width(), face::window_width),
            around_display + face::display_height + full_rows + natural_under};
}

QSize WindowColumn::minimumSize() const {
    return {least_width(), around_display + display_least_height + least_rows};
}

void WindowColumn::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    if (items_.size() < 2) return;
    const ColumnHeights heights = column_heights(rect.height());
    const int display_top = rect.top() + face::display_margin;
    items_[display_item]->setGeometry(QRect(rect.left() + face::display_margin, display_top,
                                            rect.width() - 2 * face::display_margin, heights.display));
    const int keypad_top = display_top + heights.display + face::display_margin + face::keypad_top_margin;
    items_[keypad_item]->setGeometry(QRect(rect.left() + face::keypad_side_margin, keypad_top,
                                           rect.width() - 2 * face::keypad_side_margin, heights.keypad));
}
