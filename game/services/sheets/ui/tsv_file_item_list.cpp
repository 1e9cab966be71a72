/*
 * Builds one scene entry per sheet by copying a template, and keeps the entries by internal name
 * so that later refreshes and results reach the right one. Populate comes first: the other methods
 * work on the copy of the list and the entries it stored, and skip names they do not know.
 */
#include "game/services/sheets/ui/tsv_file_item_list.h"

#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/services/sheets/ui/tsv_file_item.h"

namespace Vexmo::GoogleDriveAccess::UI {

void TSVFileItemList::Populate(const TSVFileList& list) {
    fileList = list;
    // The old scene objects go before the map that leads to them is cleared.
    for (const auto& [name, item] : items)
        if (TSVFileItem* entry = item.Get()) engine::Destroy(entry->gameObject());
    items.clear();
    const engine::LayoutElement* entryTemplate = listTemplate.Get();
    engine::LayoutElement* under = anchor.Get();
    // Without a template or an anchor the display stays empty, though fileList is already
    // replaced.
    if (entryTemplate == nullptr || under == nullptr) return;
    for (const auto& [name, file] : fileList) {
        engine::GameObject& copy = engine::Instantiate(entryTemplate->gameObject());
        copy.transform().SetParent(&under->transform(), false);
        copy.SetActive(true);
        TSVFileItem* entry = copy.GetComponent<TSVFileItem>();
        if (entry == nullptr) continue;
        entry->Set(file);
        entry->Setup(*this);
        items[name] = *entry;
    }
}

TSVFileItem* TSVFileItemList::Item(const std::string& internalName) const {
    const auto found = items.find(internalName);
    // Get can give null too, so callers check the result in either case.
    return found == items.end() ? nullptr : found->second.Get();
}

void TSVFileItemList::Refresh() {
    for (const auto& [name, item] : items) RefreshItem(name);
}

void TSVFileItemList::RefreshItem(const std::string& internalName) {
    TSVFileItem* entry = Item(internalName);
    const TSVFile* file = fileList[internalName];
    if (entry != nullptr && file != nullptr) entry->Set(*file);
}

void TSVFileItemList::OnSuccess(const std::string& internalName) {
    if (TSVFileItem* entry = Item(internalName)) entry->SetStatus(TSVFileItem::UpdateStatus::Ready);
    RefreshItem(internalName);
}

// Changes only the light; the texts keep the last known data.
void TSVFileItemList::OnFailure(const std::string& internalName) {
    if (TSVFileItem* entry = Item(internalName)) entry->SetStatus(TSVFileItem::UpdateStatus::Error);
}

}  // namespace Vexmo::GoogleDriveAccess::UI
