// The donation key: a notice asking for a PIX, nothing more.
#include <QMessageBox>
#include <QString>

#include "calculadora_financeira.h"

namespace {

// Fixed when the program is built (CMake cache variables of the same names).
constexpr std::string_view donation_pix_key = CALC_DONATION_PIX_KEY;
constexpr std::string_view donation_recipient = CALC_DONATION_RECIPIENT;

QString donation_message() {
    std::string message = "Ajude a manter este app\nEnvie um PIX de qualquer valor para\nCPF ";
    ((message += donation_pix_key) += " - ") += donation_recipient;
    return QString::fromStdString(message);
}

}  // namespace

void CalculadoraFinanceira::press_doacao(std::string_view /*label*/) {
    QMessageBox notice(QMessageBox::Warning, "Doação", donation_message(), QMessageBox::Ok, this);
    // A donor types the key into a bank's app: it can be selected and copied.
    notice.setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice.exec();
}
