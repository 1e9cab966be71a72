/*
 * Shows one sheet's names and last change in its labels and its state as a coloured light. Set
 * fills the texts and SetStatus the light, independently of each other, and a label or light that
 * is not there is skipped.
 */
#include "game/services/sheets/ui/tsv_file_item.h"

#include "engine/base/format.h"
#include "engine/core/method_table.h"
#include "game/services/sheets/ui/tsv_file_item_list.h"

namespace Vexmo::GoogleDriveAccess::UI {

void TSVFileItem::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("RefreshAction", &TSVFileItem::RefreshAction);
}

void TSVFileItem::Setup(TSVFileItemList& list) {
    parent = list;
}

void TSVFileItem::Set(const TSVFile& file) {
    internalName = file.internalName;
    if (engine::Text* label = nameDisplay.Get()) label->text = file.displayName;
    if (engine::Text* label = internalNameDisplay.Get()) label->text = file.internalName;
    if (engine::Text* label = lastModifiedDateDisplay.Get()) {
        // Both placeholders use argument 0, so one date gives two lines, such as "2024/03/05"
        // above "14:07:09".
        label->text = file.modifiedDate ? engine::Format("{0:yyyy/MM/dd}\n{0:HH:mm:ss}", *file.modifiedDate)
                                        : std::string(kNeverText);
    }
}

void TSVFileItem::SetStatus(UpdateStatus status) {
    engine::Image* light = statusIndicator.Get();
    if (light == nullptr) return;
    switch (status) {
        case UpdateStatus::Ready:
            light->color = kReadyColor;
            break;
        case UpdateStatus::Working:
            light->color = kWorkingColor;
            break;
        case UpdateStatus::Error:
            light->color = kErrorColor;
            break;
    }
}

// The light stays yellow until another SetStatus call, such as from the list's OnSuccess or
// OnFailure.
void TSVFileItem::RefreshAction() {
    SetStatus(UpdateStatus::Working);
}

}  // namespace Vexmo::GoogleDriveAccess::UI
