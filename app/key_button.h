// KeyButton: a key of the keypad. Its face is flat and rounded, in the
// key's own colour, lighter under the mouse and darker while pressed, with
// its label centred in the theme's light button text. It is 60 high where
// the window has room and gives way down to 32 where it has not.
#pragma once

#include <QColor>
#include <QPushButton>
#include <QSize>
#include <QString>

// The least height of a key: its label still stands clear inside it.
inline constexpr int key_least_height = 32;

class KeyButton : public QPushButton {
public:
    KeyButton(const QString& label, QColor face, QWidget* parent);

    // As wide as the label: the face has no border or padding around it.
    // 60 high, or as low as 32 (the size policy lets it shrink, never grow).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSize label_size() const;

    QColor face_;
    // The label's size in the font, as last measured, and the label
    // measured; an invalid size once the font changes.
    mutable QSize hint_;
    mutable QString hinted_text_;
};
