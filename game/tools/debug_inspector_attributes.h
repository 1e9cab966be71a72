#pragma once
// Inspector decorations of debug fields: a divider with an optional header and
// subtitle, and a tooltip that previews a render texture. They change nothing
// at run time.

#include <string>

class RXDivider {
public:
    RXDivider() = default;
    explicit RXDivider(std::string header, std::string subtitle = {})
        : header(std::move(header)), subtitle(std::move(subtitle)) {}

    std::string header;
    std::string subtitle;
};

class RenderTextureTooltip {};
