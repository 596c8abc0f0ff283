#include "appearance.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>

void apply_dark_appearance() {
    // Qt 6.4 has no switch to a dark colour scheme; Fusion draws every
    // widget from the palette, so a dark palette makes a dark theme.
    QApplication::setStyle("Fusion");

    const QColor window("#2b2b2b");
    const QColor text("#f0f0f0");
    const QColor faded("#808080");

    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor("#1e1e1e"));
    palette.setColor(QPalette::AlternateBase, QColor("#353535"));
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, faded);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor("#3c3c3c"));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor("#ff6b6b"));
    palette.setColor(QPalette::Light, QColor("#505050"));
    palette.setColor(QPalette::Midlight, QColor("#424242"));
    palette.setColor(QPalette::Mid, QColor("#303030"));
    palette.setColor(QPalette::Dark, QColor("#1e1e1e"));
    palette.setColor(QPalette::Shadow, QColor("#000000"));
    palette.setColor(QPalette::Highlight, QColor("#2a82da"));
    palette.setColor(QPalette::HighlightedText, QColor("#ffffff"));
    palette.setColor(QPalette::Link, QColor("#5fa8ff"));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, faded);
    }
    QApplication::setPalette(palette);
}

void substitute_missing_fonts() {
    // A substitute is only used when the family itself is missing, so a
    // desktop that has Arial and Consolas keeps them.
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Consolas", "Inconsolata");
}

QFont calculator_font(const QString& family, int pixel_size, QFont::Weight weight) {
    QFont font(family);
    font.setPixelSize(pixel_size);
    font.setWeight(weight);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}
