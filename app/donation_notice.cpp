// The donation key: a notice asking for a PIX, nothing more.
#include <QMessageBox>
#include <QString>

#include "calculadora_financeira.h"
#include "donation_notice_text.h"

void CalculadoraFinanceira::press_doacao(std::string_view /*label*/) {
    const std::string_view title = face::donation_title;
    QMessageBox notice(QMessageBox::Warning, QString::fromUtf8(title.data(), qsizetype(title.size())),
                       QString::fromStdString(face::donation_message()), QMessageBox::Ok, this);
    // A donor types the key into a bank's app: it can be selected and copied.
    notice.setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice.exec();
}
