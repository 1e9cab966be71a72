#pragma once
// One sheet in the sheet-access debug list: its names, its last change and a
// status light (green ready, yellow working, red failed).

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/sheets/tsv_file.h"

namespace Vexmo::GoogleDriveAccess::UI {

class TSVFileItemList;

class TSVFileItem final : public engine::Component {
public:
    enum class UpdateStatus { Ready = 0, Working = 1, Error = 2 };

    static constexpr std::string_view kNeverText = "Never";
    static constexpr engine::Color kReadyColor = engine::Color::green();
    static constexpr engine::Color kWorkingColor = engine::Color::yellow();
    static constexpr engine::Color kErrorColor = engine::Color::red();

public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void Setup(TSVFileItemList& list);
    void Set(const TSVFile& file);
    void SetStatus(UpdateStatus status);
    // The entry's refresh button: only the light changes; no downloader exists.
    void RefreshAction();

    engine::Ref<TSVFileItemList> parent;
    std::string internalName;
    engine::Ref<engine::Text> nameDisplay;
    engine::Ref<engine::Text> internalNameDisplay;
    engine::Ref<engine::Text> lastModifiedDateDisplay;
    engine::Ref<engine::Image> statusIndicator;
};

}  // namespace Vexmo::GoogleDriveAccess::UI
