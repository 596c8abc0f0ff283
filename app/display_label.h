// DisplayLabel: the calculator's display, a label on a dark face with round
// corners, its text kept clear of the right-hand ones. Its text colour is
// the palette's window text: the theme's light text until the calculator
// gives it another.
//
// A text wider than the display is drawn from its start, sign and leading
// digits first, and cut at the right with "…", so a cut number never passes
// for a whole one; its tooltip then holds the whole text. The label's text,
// which screen readers read and "Copiar" copies, is always the whole text.
//
// The number shown can be selected with the mouse and copied from the
// display's context menu ("Copiar"). The display never takes the keyboard
// focus and binds no key: selecting and copying change nothing in the
// calculator, and a new text drops the selection.
#pragma once

#include <QLabel>

class DisplayLabel : public QLabel {
public:
    DisplayLabel(const QString& text, QWidget* parent);

    // A text to show, new or the same again; whatever was selected is no
    // longer, on the screen too.
    void show_text(const QString& text);
    void set_text_color(const QColor& color);

    // The selected part of the text, empty when nothing is selected.
    QString selected_text() const;

    // What "Copiar" puts on the clipboard: the selected part, or the whole
    // text when nothing is selected.
    QString text_to_copy() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Fits the text to the display's width again: what is drawn, and the
    // tooltip that a cut text has.
    void fit_text();
    // Where the drawn text starts: it ends at the contents' right edge,
    // which stands inside the face's round corner.
    qreal text_left() const;
    // The character boundary of the text nearest to x, from 0 to the text's
    // length. Past the start of a "…", the boundary is the text's end: the
    // mark stands for the characters it hides.
    qsizetype boundary_at(qreal x) const;
    // A boundary of the text as a boundary of what is drawn.
    qsizetype shown_boundary(qsizetype boundary) const;
    void select(qsizetype anchor, qsizetype position);
    void offer_selection() const;

    // What is drawn: the whole text, or its start ending in "…" (cut).
    QString shown_;
    bool cut_ = false;

    // The selection, between two character boundaries of the text;
    // show_text drops it.
    bool selected_ = false;
    qsizetype anchor_ = 0;
    qsizetype position_ = 0;
    bool dragging_ = false;
};
