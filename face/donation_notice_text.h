// The donation notice's words, as both faces show them: the title and the
// message's three lines, the last one naming where a PIX goes. Says
// nothing of how a face shows them. Where a PIX goes is fixed when the
// program is built (face/CMakeLists.txt sets and checks both settings).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace face {

inline constexpr std::string_view donation_title = "Doação";

// A CPF written ddd.ddd.ddd-dd, and a full name in capital letters.
inline constexpr std::string_view donation_pix_key = CALC_DONATION_PIX_KEY;
inline constexpr std::string_view donation_recipient = CALC_DONATION_RECIPIENT;

// The lines before the one that names the key.
inline constexpr std::array<std::string_view, 2> donation_request{
    "Ajude a manter este app",
    "Envie um PIX de qualquer valor para",
};
// The last line: before the key, the key, between it and the name, the name.
inline constexpr std::string_view before_pix_key = "CPF ";
inline constexpr std::string_view before_recipient = " - ";

// The whole message, its lines separated by line feeds, none after the last:
// "Ajude a manter este app\nEnvie um PIX de qualquer valor para\n
//  CPF 000.000.000-00 - NOME DO RECEBEDOR".
inline std::string donation_message() {
    std::string message;
    for (std::string_view line : donation_request) (message += line) += '\n';
    (((message += before_pix_key) += donation_pix_key) += before_recipient) += donation_recipient;
    return message;
}

}  // namespace face
