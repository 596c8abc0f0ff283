// KeyButton: a key of the keypad. Its face is flat and rounded, in the
// key's own colour, lighter under the mouse and darker while pressed, with
// its label centred in the theme's light button text.
#pragma once

#include <QColor>
#include <QPushButton>
#include <QSize>
#include <QString>

class KeyButton : public QPushButton {
public:
    KeyButton(const QString& label, QColor face, QWidget* parent);

    // Just the label: the face has no border or padding around it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor face_;
    // The label's size in the font, as last measured, and the label
    // measured; an invalid size once the font changes.
    mutable QSize hint_;
    mutable QString hinted_text_;
};
