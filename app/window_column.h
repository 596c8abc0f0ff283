// WindowColumn: the window's layout, the display on top and the keypad
// frame below it, each with its margins. It does not place the keys: the
// keypad's grid does, in the height that the column gives the frame.
//
// From 704 high up the display is 110 high and every key 60, with the
// height left over empty below the keypad (10 at 714, 6 at the window's
// opening 710). A shorter window gives up height in this order: the space
// under the keypad, then the key rows', all alike, down to 32 each (what a
// row cannot share alike stays under the keypad), then the display's,
// down to 64. No shorter than that: the labels and the number stay
// readable, and the window's least height is there.
#pragma once

#include <QLayout>
#include <QList>

// The display's least height: its number still stands clear inside it.
inline constexpr int display_least_height = 64;

// How a window of some height shares it out.
struct ColumnHeights {
    int display;  // the display's own height, without its margins
    int key;      // every key's
    int keypad;   // the keypad frame's: its rows, or all below the display
    int under;    // left empty under the keypad frame
};
ColumnHeights column_heights(int window_height);

class WindowColumn : public QLayout {
public:
    explicit WindowColumn(QWidget* parent);
    ~WindowColumn() override;

    // The display first, then the keypad frame; nothing else.
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

private:
    int least_width() const;
    QList<QLayoutItem*> items_;
};
