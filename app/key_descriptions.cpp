/*
 * Finds a key's description by walking a constant table of label and text pairs, and decodes the
 * match from UTF-8 into a QString.
 */
#include "key_descriptions.h"

#include <array>
#include <utility>

namespace {

// The count is part of the type: a 26th row does not compile until it is raised, and a count above
// the rows leaves empty pairs at the end.
constexpr std::array<std::pair<std::string_view, std::string_view>, 25> descriptions{{
    {"n", "Número de períodos: guarda o valor do visor"},
    {"i", "Taxa de juros por período, em porcentagem: guarda o valor do visor"},
    {"PV", "Valor presente: guarda o valor do visor ou o calcula"},
    {"PMT", "Pagamento por período: guarda o valor do visor ou o calcula"},
    {"FV", "Valor futuro: guarda o valor do visor ou o calcula"},
    {"CHS", "Troca o sinal do número"},
    {"f", "Prefixo: o próximo dígito escolhe as casas decimais"},
    {"CLX", "Apaga o número do visor"},
    {"0", "Dígito zero"},
    {"1", "Dígito um"},
    {"2", "Dígito dois"},
    {"3", "Dígito três"},
    {"4", "Dígito quatro"},
    {"5", "Dígito cinco"},
    {"6", "Dígito seis"},
    {"7", "Dígito sete"},
    {"8", "Dígito oito"},
    {"9", "Dígito nove"},
    {".", "Separador decimal"},
    {"/", "Divide Y por X"},
    {"*", "Multiplica Y por X"},
    {"-", "Subtrai X de Y"},
    {"+", "Soma Y e X"},
    {"ENTER", "Coloca o número na pilha"},
    {"$ Doação", "Mostra como fazer uma doação por PIX"},
}};

}  // namespace

QString key_description(std::string_view label) {
    for (const auto& [key, description] : descriptions) {
        // Labels match whole and byte for byte, so "f" finds the prefix key while "F" finds
        // nothing.
        if (key == label) return QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size()));
    }
    // No row has an empty description, so an empty result means that no label matched.
    return {};
}
