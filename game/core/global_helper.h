#pragma once
// The game's static toolbox. This part makes scene objects (host objects that
// carry one script component, copies of templates, templates loaded by path)
// and walks hierarchies; the game utilities (texts, geometry, stored objects)
// are in global_helper_utilities.cpp, the gun and price queries in
// global_helper_guns.cpp.
//
// A template is an engine template (`engine::Template`, loaded by path) or a
// scene object kept as the model of its copies (`engine::GameObject`).

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/base/nrbf.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/sprite.h"
#include "game/core/condition_type.h"
#include "game/shot/hit_box_type.h"

// The only two object shapes the stored settings hold in Base64 MS-NRBF: the
// energy spent per map (a map of int32 to int32) and the last mission results.
template <class T>
concept StoredObject = std::same_as<T, engine::Int32Dictionary> || std::same_as<T, engine::CappedBoolQueue>;

template <class S>
concept SpawnTemplate = std::same_as<S, engine::Template> || std::same_as<S, engine::GameObject>;

class GlobalHelper {
public:  // making scene objects
    // A new empty object named after T's full type name, under the anchor,
    // carrying a new T. Every call makes one more.
    template <class T>
    static T& SpawnScriptInstance(engine::Transform& anchor);

    // A copy of the template, parented under the anchor when given (keeping
    // its world pose), then placed at `pos` in its parent's space.
    template <SpawnTemplate S>
    static engine::GameObject& SpawnLocal(const S& source, engine::Transform* anchor,
                                          engine::Vector3 pos = engine::Vector3::zero());
    // None when no template has that path.
    static engine::GameObject* SpawnLocal(std::string_view templatePath, engine::Transform* anchor,
                                          engine::Vector3 pos = engine::Vector3::zero());
    template <class T, SpawnTemplate S>
    static T* SpawnLocal(const S& source, engine::Transform* anchor,
                         engine::Vector3 pos = engine::Vector3::zero());
    // The path must exist: a missing one throws std::runtime_error.
    template <class T>
    static T* SpawnLocal(std::string_view templatePath, engine::Transform* anchor,
                         engine::Vector3 pos = engine::Vector3::zero());

    // A copy at the spawn point's world pose, parented under it.
    template <class T, SpawnTemplate S>
    static T* Spawn(const S& source, engine::Transform& spawnPoint);
    // By path: none when missing; the copy is not parented.
    template <class T>
    static T* Spawn(std::string_view templatePath, engine::Transform& spawnPoint);
    // A root copy at the world position.
    template <class T, SpawnTemplate S>
    static T* Spawn(const S& source, engine::Vector3 pos = engine::Vector3::zero());
    template <class T>
    static T* Spawn(std::string_view templatePath, engine::Vector3 pos = engine::Vector3::zero());

public:  // hierarchies
    // Every object of the hierarchy, inactive ones included; nothing for none.
    static void SetLayerRecursively(engine::GameObject* go, int layerNumber);
    // The root, then each child depth first in child order.
    static void SetActiveRecursively(engine::GameObject& rootObject, bool active);
    // Depth first in child order below the root (the root itself is not
    // tested); none when nothing matches.
    [[nodiscard]] static engine::Transform* FindChildrenRecursive(engine::Transform& root,
                                                                  std::string_view name);

public:  // texts
    // Seconds as "mm:ss", or "hh:mm:ss" from one hour; fractions are cut and a
    // negative value reads as 0.
    [[nodiscard]] static std::string FormatTime(float timeToFormat);
    // The same shapes from whole seconds; a negative value prints its signed parts.
    [[nodiscard]] static std::string FormatSeconds(float timeToFormat);
    // "999 B", "1.50KB" (two decimals, the current culture's separator).
    [[nodiscard]] static std::string HumanReadableByteCount(std::int64_t bytes, bool si);
    [[nodiscard]] static std::string HitBoxTypeToString(HitBoxType shotEnum);
    [[nodiscard]] static std::string WaysToUnlockToString(ConditionType waysToUnlock);
    // The epoch plus the value in milliseconds (despite the name), as local time.
    [[nodiscard]] static engine::DateTime UnixTimeStampToDateTime(double unixTimeStamp);

public:  // gun queries; a gun group is 0 to 13, a missing gun record is the table's std::out_of_range
    // The owned group whose level-15 record hits hardest, ties to the higher
    // group; −1 when nothing is owned.
    [[nodiscard]] static int GetGunWithHighestDmg();
    // Whether the gold buys the next gold gun: "true" or "false", or "owned"
    // when there is none to buy yet (the last one is owned, or the next one
    // waits for a later map tier).
    [[nodiscard]] static std::string NextGunPurchaseAvailability();
    // The gold still missing for the next gold gun: 0 when it is covered, −1
    // where NextGunPurchaseAvailability says "owned".
    [[nodiscard]] static int NextGunRemainingMoney();
    // Whether the gold is short of what the strongest group needs next: its
    // next upgrade, or the next gold gun once it is fully upgraded.
    [[nodiscard]] static bool BestGunCashCondition();

public:  // shop queries
    // The icon of a shop pack of purchase item 1 (diamonds), 3 (gold) or 7
    // (energy) in its variant; none for any other item.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetIAPSprite(int purchaseItemID, int shopItemID);
    // The lowest `shopItemCost` of the special shop items, keyed 0 to count - 1
    // (a gap is the table's missing-key error); the largest float for none.
    [[nodiscard]] static float GetBoostsMinPrice();
    // False once `number` was stored in "Bounty1ItemProgress"; a stored piece
    // that is not a number throws the integer parser's error.
    [[nodiscard]] static bool IsFirstBuy(int number);

public:  // geometry
    [[nodiscard]] static float GetDistanceXZ(engine::Vector3 from, engine::Vector3 to) noexcept;
    // Degrees from fwd's forward to the target about its up axis: positive right, up to ±180.
    [[nodiscard]] static float AngleDir(const engine::Transform& fwd, const engine::Transform& target);
    // The length (0 to 1) of the unit direction to the target projected on fwd's forward-up plane.
    [[nodiscard]] static float AngleDir(const engine::Transform& fwd, engine::Vector3 target);
    [[nodiscard]] static float ClampAngle(float angle, float min, float max) noexcept;
    // Linear map, not clamped.
    [[nodiscard]] static float ConvertRange(float originalStart, float originalEnd, float newStart,
                                            float newEnd, float value) noexcept;
    // Straight down, 2000 units, terrain layer only; a miss is an empty hit at the position.
    [[nodiscard]] static engine::RaycastHit PositionOnTerrain(engine::Vector3 position);
    // From 10 units above; the floor raised by 0.1.
    [[nodiscard]] static engine::Vector3 TerrainFloor(engine::Vector3 position);
    // From 100 units above; the floor raised by `offset`.
    [[nodiscard]] static engine::Vector3 TerrainFloor(engine::Vector3 position, float offset);

public:  // stored objects, as Base64 of the MS-NRBF bytes with the stream's zero padding
    template <StoredObject T>
    [[nodiscard]] static std::string ObjectToStr(const T& _saveMe);
    // None for an empty text or another stored shape; a text that is not
    // Base64 or not MS-NRBF throws std::runtime_error with the reader's message.
    template <StoredObject T>
    [[nodiscard]] static std::optional<T> StrToObject(std::string_view _data);
    // The stored setting under `key`, or an empty object: a malformed text is
    // logged and read as empty, since one bad statistic must not stop a load.
    template <StoredObject T>
    [[nodiscard]] static T ReadStoredObject(std::string_view key);

private:
    // The price of the gold gun after the last owned one of normalGunArray;
    // −1 when none of them is owned or the last one is.
    [[nodiscard]] static int GetNextGunPrice();
    // The index in normalGunArray of the last owned entry, −1 for none.
    [[nodiscard]] static int LastOwnedNormalGun();
    // The price of the next gun the player could buy; none where there is
    // nothing to buy yet ("owned").
    [[nodiscard]] static std::optional<int> NextGunToBuyPrice();

private:
    [[nodiscard]] static std::string Base64OfStream(std::vector<std::uint8_t> written);
    [[nodiscard]] static engine::NrbfReadResult ReadStream(std::string_view data);
    [[nodiscard]] static std::string StoredText(std::string_view key);
    static void LogUnreadable(std::string_view key, std::string_view why);
    [[nodiscard]] static engine::Vector3 FloorBelow(engine::Vector3 start, float raise);

private:
    [[nodiscard]] static engine::GameObject& Copy(const engine::Template& source) {
        return engine::Instantiate(source);
    }
    [[nodiscard]] static engine::GameObject& Copy(const engine::GameObject& source) {
        return engine::Instantiate(source);
    }
    [[nodiscard]] static engine::GameObject& PlaceLocal(engine::GameObject& made, engine::Transform* anchor,
                                                        engine::Vector3 pos);
};

template <class T>
T& GlobalHelper::SpawnScriptInstance(engine::Transform& anchor) {
    engine::GameObject& host = engine::GameObject::Create(engine::FullTypeNameOf<T>());
    host.transform().SetParent(&anchor);
    return host.AddComponent<T>();
}

template <SpawnTemplate S>
engine::GameObject& GlobalHelper::SpawnLocal(const S& source, engine::Transform* anchor,
                                             engine::Vector3 pos) {
    return PlaceLocal(Copy(source), anchor, pos);
}

template <class T, SpawnTemplate S>
T* GlobalHelper::SpawnLocal(const S& source, engine::Transform* anchor, engine::Vector3 pos) {
    return SpawnLocal(source, anchor, pos).template GetComponent<T>();
}

template <class T>
T* GlobalHelper::SpawnLocal(std::string_view templatePath, engine::Transform* anchor, engine::Vector3 pos) {
    engine::GameObject* made = SpawnLocal(templatePath, anchor, pos);
    if (made == nullptr)
        throw std::runtime_error("There is no resource \"" + std::string(templatePath) + "\" to spawn");
    return made->GetComponent<T>();
}

template <class T, SpawnTemplate S>
T* GlobalHelper::Spawn(const S& source, engine::Transform& spawnPoint) {
    engine::GameObject& made = Copy(source);
    made.transform().SetPositionAndRotation(spawnPoint.position(), spawnPoint.rotation());
    made.transform().SetParent(&spawnPoint);
    return made.GetComponent<T>();
}

template <class T>
T* GlobalHelper::Spawn(std::string_view templatePath, engine::Transform& spawnPoint) {
    const engine::Template* source = engine::Resources::LoadTemplate(templatePath);
    if (source == nullptr) return nullptr;
    engine::GameObject& made = Copy(*source);
    made.transform().SetPositionAndRotation(spawnPoint.position(), spawnPoint.rotation());
    return made.GetComponent<T>();
}

template <class T, SpawnTemplate S>
T* GlobalHelper::Spawn(const S& source, engine::Vector3 pos) {
    engine::GameObject& made = Copy(source);
    made.transform().SetPosition(pos);
    return made.GetComponent<T>();
}

template <class T>
T* GlobalHelper::Spawn(std::string_view templatePath, engine::Vector3 pos) {
    const engine::Template* source = engine::Resources::LoadTemplate(templatePath);
    if (source == nullptr) return nullptr;
    return Spawn<T>(*source, pos);
}

template <StoredObject T>
std::string GlobalHelper::ObjectToStr(const T& _saveMe) {
    return Base64OfStream(engine::WriteNrbf(_saveMe));
}

template <StoredObject T>
std::optional<T> GlobalHelper::StrToObject(std::string_view _data) {
    if (_data.empty()) return std::nullopt;
    engine::NrbfReadResult read = ReadStream(_data);
    if (const auto* error = std::get_if<engine::NrbfError>(&read)) {
        if (error->kind == engine::NrbfErrorKind::OtherType) return std::nullopt;
        throw std::runtime_error(error->message);
    }
    if (T* object = std::get_if<T>(&read)) return std::move(*object);
    return std::nullopt;
}

template <StoredObject T>
T GlobalHelper::ReadStoredObject(std::string_view key) {
    try {
        if (std::optional<T> stored = StrToObject<T>(StoredText(key))) return std::move(*stored);
    } catch (const std::runtime_error& error) {
        LogUnreadable(key, error.what());
    }
    return T{};
}
