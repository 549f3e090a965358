#include "app/widgets/HighlightText.h"

#include "app/utils/PackedCell.h"
#include "app/utils/UIUtils.h"
#include "engine/ui/RichText.h"

std::string FillPlaceholders(std::string_view desc, const std::vector<std::string>& values) {
    std::string text(desc);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i + 1) + "}";
        const std::string marked = "#" + values[i] + "#";
        // Search on after each insertion, so a value that itself reads "{2}" stays as it is.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + marked.size())) {
            text.replace(at, placeholder.size(), marked);
        }
    }
    return text;
}

engine::Ptr<engine::ui::RichText> HighlightText(std::string_view marked,
                                                const HighlightStyle& style) {
    std::vector<td::RichItem> items;
    for (const td::HighlightPiece& piece : td::ParseHighlightText(marked)) {
        if (piece.text.empty()) {
            continue;  // two marks side by side, or a mark at an end
        }
        td::RichItem item;
        item.str = piece.text;
        item.color = piece.highlight ? style.highlight : style.normal;
        item.size = style.size;
        items.push_back(std::move(item));
    }
    return td::RichText(items, style.box);
}
