#pragma once
// The sheet list of the sheet-access debug screen: one entry, copied from the
// scene's template, per sheet of the list on show. Nothing fills it by itself.

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/layout_element.h"
#include "game/services/sheets/tsv_file_list.h"

namespace Vexmo::GoogleDriveAccess::UI {

class TSVFileItem;

class TSVFileItemList final : public engine::Component {
public:  // commands
    // Replaces every entry with one per sheet, in the list's order.
    void Populate(const TSVFileList& list);
    void Populate() {}
    void Refresh();
    void RefreshItem(const std::string& internalName);
    void OnSuccess(const std::string& internalName);
    void OnFailure(const std::string& internalName);
    void TSVRefreshRequestFor(const std::string& /*internalName*/) {}
    void ClearCache() {}

    std::map<std::string, engine::Ref<TSVFileItem>> items;
    engine::Ref<engine::LayoutElement> listTemplate;  // one entry, carrying a TSVFileItem
    engine::Ref<engine::LayoutElement> anchor;        // where the entries go
    TSVFileList fileList;

private:
    [[nodiscard]] TSVFileItem* Item(const std::string& internalName) const;
};

}  // namespace Vexmo::GoogleDriveAccess::UI
