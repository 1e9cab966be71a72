/*
 * Encodes form fields byte by byte and joins them into one request body.
 */
#include "game/services/sheets/form_encoding.h"

namespace Vexmo::GoogleDriveAccess {

std::string FormEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // The unsigned copy keeps bytes from 0x80 up positive, so that the shift and mask below
        // give table indexes 0 to 15: byte 0xC3 becomes "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool isUnreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                  (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                                  c == '~';
        if (isUnreserved) {
            encoded += c;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string FormBody(const std::vector<std::pair<std::string_view, std::string_view>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even an empty pair leaves "=" in the body, so only the first pair goes without "&": a="1
        // 2" and b="" give "a=1+2&b=".
        if (!body.empty()) body += '&';
        body += FormEncode(name);
        body += '=';
        body += FormEncode(value);
    }
    return body;
}

}  // namespace Vexmo::GoogleDriveAccess
