#include "appearance.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <QToolTip>

#include <string_view>

#include "window_look.h"

namespace {

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void apply_dark_appearance() {
    // Qt 6.4 has no switch to a dark colour scheme; Fusion draws every
    // widget from the palette, so a dark palette makes a dark theme.
    QApplication::setStyle("Fusion");

    const QColor window(from_utf8(face::window_color));
    const QColor text(from_utf8(face::text_color));

    // Only the roles something on screen is drawn with: the window, the
    // display's and the notice's text, the keys' and the notice's button,
    // the "Copiar" menu, the selection and the tooltip. No widget is ever
    // disabled, so the disabled colours are the toolkit's.
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(from_utf8(face::menu_color)));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(from_utf8(face::button_color)));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(from_utf8(face::highlight_color)));
    palette.setColor(QPalette::HighlightedText, QColor(from_utf8(face::highlighted_text_color)));
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    QApplication::setPalette(palette);
    // Tooltips keep a palette of their own, which Windows' platform theme
    // fills with the system's light colours.
    QToolTip::setPalette(palette);
}

void substitute_missing_fonts() {
    // A substitute is only used when the family itself is missing, so a
    // desktop that has Arial and Consolas keeps them.
    QFont::insertSubstitution(from_utf8(face::key_font), from_utf8(face::key_font_stand_in));
    QFont::insertSubstitution(from_utf8(face::display_font), from_utf8(face::display_font_stand_in));
}

namespace {

// The family as the font database spells it, or nothing when no installed
// font belongs to it. A family made by several foundries is listed once
// for each, as "Family [Foundry]".
QString installed_family(const QString& family, const QStringList& installed) {
    for (QString name : installed) {
        if (const qsizetype foundry = name.indexOf(QStringLiteral(" [")); foundry >= 0) name.truncate(foundry);
        if (name.compare(family, Qt::CaseInsensitive) == 0) return name;
    }
    return {};
}

}  // namespace

QFont calculator_font(const QString& family, int pixel_size, QFont::Weight weight) {
    // A font that asks for a missing family is drawn in its substitute all
    // the same, but only after fontconfig has sorted every installed font
    // into a list of fallbacks that is never used: so where the family is
    // missing and its substitute is installed, the font asks for the
    // substitute by name. Where the family is installed, it is the one
    // asked for.
    const QStringList installed = QFontDatabase::families();
    QString asked = family;
    if (installed_family(family, installed).isEmpty()) {
        for (const QString& substitute : QFont::substitutes(family)) {
            if (QString name = installed_family(substitute, installed); !name.isEmpty()) {
                asked = name;
                break;
            }
        }
    }
    QFont font(asked);
    font.setPixelSize(pixel_size);
    font.setWeight(weight);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}
