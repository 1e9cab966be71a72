// The game utilities of GlobalHelper: texts, the first-buy query, geometry on
// the terrain and between transforms, and the stored objects.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/app/prefs.h"
#include "engine/base/base64.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/parse.h"
#include "engine/physics/physics.h"
#include "game/core/constants.h"
#include "game/core/global_helper.h"
#include "game/data/distributed_prefs.h"
#include "game/data/game_data_holder.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578F;

// The one shared builder of the time texts; it never leaves this file.
std::string& TimeBuilder() {
    // The buffer keeps its last text between calls, so each formatter clears it before appending.
    static std::string builder;
    return builder;
}

void AppendZeroIfBelow(std::string& out, long long value, long long below) {
    if (value < below) out += '0';
}

}  // namespace

std::string GlobalHelper::FormatTime(float timeToFormat) {
    // Centiseconds, cut so that 59.999 s is still 00:59.
    const auto c = static_cast<long long>(std::max(timeToFormat, 0.0F) * 100.0F);
    std::string& builder = TimeBuilder();
    builder.clear();
    // 360000 centiseconds are one hour. For example 3725.5 s gives 372550, which splits into 1
    // hour, 2 minutes and 5 seconds, "01:02:05".
    if (c >= 360000) {
        const long long hours = c / 360000;
        const long long minutes = c % 360000 / 6000;
        const long long seconds = c % 360000 % 6000 / 100;
        builder += engine::Format("{0:00}:{1:00}:{2:00}", hours, minutes, seconds);
    } else {
        const long long minutes = c / 6000;
        const long long rest = c % 6000;
        // The padding tests compare centiseconds: 60000 is ten minutes and 1000 is ten seconds. So
        // 75.5 s is 7550, with minutes 1 and rest 1550, and reads "01:15".
        AppendZeroIfBelow(builder, c, 60000);
        builder += std::to_string(minutes);
        builder += ':';
        AppendZeroIfBelow(builder, rest, 1000);
        builder += std::to_string(rest / 100);
    }
    // Returning by value copies the shared buffer, so a later call cannot change a text already
    // handed out.
    return builder;
}

std::string GlobalHelper::FormatSeconds(float timeToFormat) {
    auto n = static_cast<long long>(timeToFormat);
    std::string& builder = TimeBuilder();
    builder.clear();
    // The hours part is written first and then removed from n, so the code below formats only what
    // is left. 3725 writes "01:", leaves 125 and ends as "01:02:05".
    if (n >= 3600) {
        AppendZeroIfBelow(builder, n, 36000);
        builder += std::to_string(n / 3600);
        builder += ':';
        n %= 3600;
    }
    AppendZeroIfBelow(builder, n, 600);
    builder += std::to_string(n / 60);
    builder += ':';
    AppendZeroIfBelow(builder, n % 60, 10);
    builder += std::to_string(n % 60);
    return builder;
}

std::string GlobalHelper::HumanReadableByteCount(std::int64_t bytes, bool si) {
    const int unit = si ? 1000 : 1024;
    // This return also guards the prefix look-up below: from one unit upwards exp is at least 1,
    // so the index exp - 1 cannot be negative. Negative counts leave here too, printed as they
    // are.
    if (bytes < unit) return std::to_string(bytes) + " B";
    // Single precision, as the download assistants have always shown it.
    const auto exp =
        static_cast<int>(std::log(static_cast<float>(bytes)) / std::log(static_cast<float>(unit)));
    // Six prefixes are enough, because the largest 64-bit count gives exp 6 with either unit. 1536
    // bytes with unit 1024 give exp 1, prefix K and "1.50KB".
    const char prefix = (si ? "kMGTPE" : "KMGTPE")[exp - 1];
    const float value =
        static_cast<float>(bytes) / std::pow(static_cast<float>(unit), static_cast<float>(exp));
    return engine::Format("{0:0.00}{1}B", value, std::string(1, prefix));
}

std::string GlobalHelper::HitBoxTypeToString(HitBoxType shotEnum) {
    switch (shotEnum) {
        case HitBoxType::HeadShot:
            return "Head Shot";
        case HitBoxType::BrainShot:
            return "Brain Shot";
        case HitBoxType::HeartShot:
            return "Heart Shot";
        case HitBoxType::LungShot:
            return "Lung Shot";
        // These two have no label and yield the empty text. The four labels match those of
        // WaysToUnlockToString.
        case HitBoxType::Any:
        case HitBoxType::BodyShot:
            break;
    }
    return "";
}

float GlobalHelper::GetBoostsMinPrice() {
    float cheapest = std::numeric_limits<float>::max();
    const GameDataHolder::ShopItems& items = GameDataHolder::shopSpecialItems;
    // Whatever keys the table has: a key missing in between is no error here.
    for (const auto& [key, item] : items) {
        // Null entries are passed over; if no entry is usable, the starting maximum is returned.
        if (item) cheapest = std::min(cheapest, item->shopItemCost);
    }
    return cheapest;
}

engine::DateTime GlobalHelper::UnixTimeStampToDateTime(double unixTimeStamp) {
    // The milliseconds are added before the conversion, so the local offset applied is that of the
    // resulting moment, not that of the epoch.
    return engine::DateTime::FromUnixSeconds(0).AddMilliseconds(unixTimeStamp).ToLocalTime();
}

bool GlobalHelper::IsFirstBuy(int number) {
    // Item numbers each followed by ";", appended by the shop on every special buy.
    const std::string stored = engine::Prefs::GetString("Bounty1ItemProgress", "");
    // The views point into `stored`, which must outlive the loop. With "3;7;" and number 7, the
    // first pass reads 3 and the second reads 7 and returns false. Whole pieces are compared, so 1
    // is not found in "11;".
    std::string_view rest = stored;
    while (!rest.empty()) {
        // Without a further ";" find returns npos, and the minimum turns that into the remaining
        // length, so an unterminated last piece is still read.
        const size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view piece = rest.substr(0, end);
        // The cap matters for that last piece: end + 1 would lie past the end, and remove_prefix
        // must not be given more than the view holds.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (piece.empty()) continue;
        // A damaged piece is skipped: it must not stop the shop or the load.
        const std::optional<int> item = engine::TryParseInt(piece);
        if (!item) {
            engine::LogWarning("GlobalHelper: skipping the unreadable piece \"" + std::string(piece) +
                               "\" of \"Bounty1ItemProgress\"");
            continue;
        }
        if (*item == number) return false;
    }
    return true;
}

float GlobalHelper::GetDistanceXZ(engine::Vector3 from, engine::Vector3 to) noexcept {
    from.y = 0;
    to.y = 0;
    return (from - to).magnitude();
}

float GlobalHelper::AngleDir(const engine::Transform& fwd, const engine::Transform& target) {
    const engine::Vector3 local = fwd.InverseTransformPoint(target.position());
    // Height in fwd's own space is ignored. A target at local (1, 0, 1) gives 45, and one at (-1,
    // 0, 0) gives -90.
    return std::atan2(local.x, local.z) * kDegreesPerRadian;
}

float GlobalHelper::AngleDir(const engine::Transform& fwd, engine::Vector3 target) {
    const engine::Vector3 d = (target - fwd.position()).normalized();
    const float alongForward = engine::Vector3::Dot(fwd.forward(), d);
    const float alongUp = engine::Vector3::Dot(fwd.up(), d);
    // Squaring drops the signs, so a target straight ahead and one straight behind both give 1.
    // One exactly to the side gives 0, and one 45 degrees to the side about 0.71. Unlike the other
    // overload, this is no angle.
    return std::sqrt(alongForward * alongForward + alongUp * alongUp);
}

float GlobalHelper::ClampAngle(float angle, float min, float max) noexcept {
    // At most one turn is taken off or added, and angles within ±360 are not wrapped. With limits
    // -60 and 60, 370 becomes 10, but 300 stays 300 and is clamped to 60. min must not exceed max,
    // as std::clamp requires.
    if (angle < -360.0F) angle += 360.0F;
    if (angle > 360.0F) angle -= 360.0F;
    return std::clamp(angle, min, max);
}

float GlobalHelper::ConvertRange(float originalStart, float originalEnd, float newStart, float newEnd,
                                 float value) noexcept {
    // The original ends must differ, since their distance is the divisor. Mapping 0 to 10 onto 100
    // to 200 turns 5 into 150 and 15 into 250.
    return (newEnd - newStart) * ((value - originalStart) / (originalEnd - originalStart)) + newStart;
}

engine::RaycastHit GlobalHelper::PositionOnTerrain(engine::Vector3 position) {
    engine::RaycastHit hit;
    // The shift turns the layer number into the one-bit mask that the ray cast filters by.
    if (engine::Physics::Raycast(position, -engine::Vector3::up(), hit, 2000.0F,
                                 1 << Constants::terrainLayer))
        return hit;
    engine::RaycastHit empty;
    // FloorBelow reads the point without asking whether anything was hit, so a miss has to carry a
    // usable position.
    empty.point = position;
    return empty;
}

engine::Vector3 GlobalHelper::FloorBelow(engine::Vector3 start, float raise) {
    engine::Vector3 floor = PositionOnTerrain(start).point;
    floor.y += raise;
    return floor;
}

engine::Vector3 GlobalHelper::TerrainFloor(engine::Vector3 position) {
    // Starting higher finds the floor even when the position lies slightly under it: at y -3 with
    // terrain at 2, the ray starts at 7 and the result is 2.1.
    return FloorBelow(position + engine::Vector3::up() * 10.0F, 0.1F);
}

engine::Vector3 GlobalHelper::TerrainFloor(engine::Vector3 position, float offset) {
    // The higher start copes with positions up to 100 units under the terrain, and shortens the
    // reach below the position to 1900 units.
    return FloorBelow(position + engine::Vector3::up() * 100.0F, offset);
}

std::string GlobalHelper::Base64OfStream(std::vector<std::uint8_t> written) {
    // The stored texts carry the writing stream's whole buffer, zeros and all.
    return engine::ToBase64(engine::PadToStreamCapacity(std::move(written)));
}

engine::NrbfReadResult GlobalHelper::ReadStream(std::string_view data) {
    const std::optional<std::vector<std::uint8_t>> bytes = engine::FromBase64(data);
    // Bad Base64 is reported as a value like the reader's own errors, so StrToObject has one place
    // that decides between returning none and throwing.
    if (!bytes) return engine::NrbfError{engine::NrbfErrorKind::Malformed, "The text is not valid Base64"};
    // The decoded bytes go to the reader whole, including the zero padding added by
    // Base64OfStream.
    return engine::ReadNrbf(*bytes);
}

std::string GlobalHelper::StoredText(std::string_view key) {
    return DistributedPrefs::GetString(key, "");
}

// Called from ReadStoredObject's catch block, which then returns a default object; the stored text
// itself is left as it is.
void GlobalHelper::LogUnreadable(std::string_view key, std::string_view why) {
    engine::LogError("GlobalHelper: the stored \"" + std::string(key) +
                     "\" is unreadable and reads as empty: " + std::string(why));
}
