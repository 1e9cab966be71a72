#pragma once
// For the NRBF reader and writer only: the part of the MS-NRBF record vocabulary that
// the two stored shapes use, and the one table of classes that both sides know.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// RecordTypeEnum. All values the format defines are listed so that a record of another
// object can be told apart from a byte that is no record at all.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// PrimitiveTypeEnum, only the two the shapes hold; other values are kept as read and
// match nothing.
enum class PrimitiveType : std::uint8_t { None = 0, Boolean = 1, Int32 = 8 };

inline constexpr std::uint8_t kSingleArray = 0;  // BinaryArrayTypeEnum: one dimension from index 0
inline constexpr std::int32_t kNoHeaders = -1;   // the header's HeaderId when no call headers follow
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

enum class ClassKind { Dictionary, Comparer, Pair, Queue };

struct MemberLayout {
    std::string name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // of a Primitive or PrimitiveArray member
    std::string className;                          // of a SystemClass or Class member

    friend bool operator==(const MemberLayout&, const MemberLayout&) = default;
};

struct KnownClass {
    ClassKind kind = ClassKind::Dictionary;
    std::string name;
    bool isSystem = true;  // in the runtime library, or in kGameLibrary
    std::vector<MemberLayout> members;
    // A dictionary that never held an entry is written without its last member, the pairs.
    std::size_t fewestMembers = 0;
};

// Every class of both shapes for each runtime version the game shipped on; the entries
// for 4.0.0.0 come first, and they are what the writer writes.
[[nodiscard]] const std::vector<KnownClass>& KnownClasses();
[[nodiscard]] const KnownClass& WrittenClass(ClassKind kind);

[[nodiscard]] const char* KindName(ClassKind kind) noexcept;

}  // namespace engine::nrbf
