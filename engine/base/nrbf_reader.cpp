// The strict reader of nrbf.h. It reads the records into a table of objects by id, and
// names every class it meets against nrbf::KnownClasses() before reading a single member
// value, so a stream of any other object stops at its first class record. References
// are resolved once the closing record is reached, since the format lets an object be
// referred to before it appears.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/base/nrbf.h"
#include "engine/base/nrbf_layout.h"

namespace engine {
namespace {

using nrbf::BinaryType;
using nrbf::ClassKind;
using nrbf::KnownClass;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// What the stream's objects are, once named: the four known classes and the two arrays.
enum class ObjectKind { Dictionary, Comparer, Pair, Queue, PairArray, BoolArray };

// The four class kinds map one to one; the last return serves only a value outside the enum, which
// the class table never holds.
ObjectKind KindOf(ClassKind kind) {
    switch (kind) {
        case ClassKind::Dictionary:
            return ObjectKind::Dictionary;
        case ClassKind::Comparer:
            return ObjectKind::Comparer;
        case ClassKind::Pair:
            return ObjectKind::Pair;
        case ClassKind::Queue:
            return ObjectKind::Queue;
    }
    return ObjectKind::Pair;
}

const char* NameOf(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Dictionary:
            return nrbf::KindName(ClassKind::Dictionary);
        case ObjectKind::Comparer:
            return nrbf::KindName(ClassKind::Comparer);
        case ObjectKind::Pair:
            return nrbf::KindName(ClassKind::Pair);
        case ObjectKind::Queue:
            return nrbf::KindName(ClassKind::Queue);
        case ObjectKind::PairArray:
            return "an array of KeyValuePair<int,int>";
        case ObjectKind::BoolArray:
            return "an array of bool";
    }
    return "?";
}

// Member values as read, references still unresolved.
struct DictionaryObject {
    // The default 0 can match no object, because NewId refuses 0 as an id.
    std::int32_t comparerId = 0;
    std::int32_t hashSize = 0;
    std::optional<std::int32_t> pairsId;  // absent when written without its pairs
};
// These are the raw numbers from the stream. Nothing about their ranges is known until
// ResolveQueue has checked them against the array's length.
struct QueueObject {
    std::int32_t size = 0;
    std::int32_t arrayId = 0;
    std::int32_t head = 0;
    std::int32_t tail = 0;
    // Comes from the member Queue`1+_size, the number of items held; `size` above is the cap from
    // the Size property.
    std::int32_t count = 0;
};
// One struct serves every kind, and only the part belonging to `kind` is filled; the other parts
// keep their defaults and mean nothing.
struct Object {
    ObjectKind kind = ObjectKind::Comparer;
    std::size_t offset = 0;  // of its record, for messages
    DictionaryObject dictionary;
    QueueObject queue;
    std::pair<std::int32_t, std::int32_t> pair;
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    std::vector<bool> bools;
};

// A class layout met in the stream, kept for the ClassWithId records that repeat it.
struct Layout {
    // Points into the static table of KnownClasses, so it outlives the reader. NameClass either
    // sets it or throws.
    const KnownClass* known = nullptr;
    // The count given in the stream, since a dictionary may come with 3 or 4 members and a
    // ClassWithId record does not repeat the number.
    std::size_t memberCount = 0;
};

// Thrown inside the reader only and turned into the NrbfError value at its edge.
struct ReadFailure {
    NrbfError error;
};

// Records that hold objects of kinds the stored shapes never contain, as opposed to records
// out of place (a second header, a reference or null at the top level) or bytes that are
// no record type at all.
bool IsRecordOfAnotherObject(std::uint8_t type) {
    // The enum has a fixed underlying type, so casting any byte is well defined; unlisted values
    // such as 18 or 200 fall to the default.
    switch (static_cast<RecordType>(type)) {
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::BinaryObjectString:
        case RecordType::MemberPrimitiveTyped:
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
        case RecordType::MethodCall:
        case RecordType::MethodReturn:
            return true;
        default:
            return false;
    }
}

// Works through one stream in one pass with a single moving `offset`. Records become entries in
// `objects`, holding ids instead of links; the resolving methods then follow those ids from the
// root and build the result. Each check that fails throws through Fail, so a method that returns
// has consumed exactly its own bytes and the next one can start there. An instance is good for one
// Read, as the offset and the id sets are never reset.
class StreamReader {
public:
    // Only the view is kept, so the caller's bytes must stay alive until Read returns.
    explicit StreamReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    // The order matters: the padding check needs the offset left just after the closing record,
    // and resolving needs all objects stored. Only ReadFailure is turned into a value; other
    // exceptions, such as a failed allocation, pass to the caller.
    NrbfReadResult Read() {
        try {
            ReadHeader();
            ReadRecordsToEnd();
            CheckOnlyPaddingFollows();
            return ResolveRoot();
        } catch (const ReadFailure& failure) {
            return failure.error;
        }
    }

private:  // bytes
    [[noreturn]] void Fail(NrbfErrorKind kind, const std::string& what, std::size_t at) const {
        throw ReadFailure{{kind, "NRBF at byte " + std::to_string(at) + ": " + what}};
    }
    // Reports the current offset, which is already past whatever was just read. Callers that want
    // to point at the start of a record pass a position of their own.
    [[noreturn]] void Fail(NrbfErrorKind kind, const std::string& what) const { Fail(kind, what, offset); }

    // The offset never passes the end, so the subtraction cannot wrap, whereas adding a large
    // count to the offset could.
    void Need(std::size_t count) const {
        if (bytes.size() - offset < count) Fail(NrbfErrorKind::Malformed, "the stream ends inside a record");
    }
    std::uint8_t Byte() {
        Need(1);
        return bytes[offset++];
    }
    // Least significant byte first: 2C 01 00 00 gives 0x2C + 0x100 = 300, and FF FF FF FF gives
    // -1. The bits are gathered unsigned so that the shift into the top bit is well defined.
    std::int32_t Int32() {
        Need(4);
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= std::uint32_t{bytes[offset++]} << (8 * i);
        return static_cast<std::int32_t>(bits);
    }
    // A count that is about to size something: never negative, and never more than there
    // are bytes left, so that damaged data cannot ask for a huge allocation.
    std::size_t Count(const char* what) {
        // The limit works because each counted thing takes at least one byte: a member name has
        // its length byte, a bool is one byte, a pair is a whole record. With 10 bytes left after
        // the count, 10 passes and 11 fails. The sign is tested first, since the cast would turn a
        // negative number into a huge one.
        const std::int32_t count = Int32();
        if (count < 0 || static_cast<std::size_t>(count) > bytes.size() - offset) {
            Fail(NrbfErrorKind::Malformed,
                 std::string(what) + " " + std::to_string(count) + " does not fit the stream");
        }
        return static_cast<std::size_t>(count);
    }
    // The length comes in groups of seven bits, lowest first, with the high bit set on every byte
    // but the last. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300. The text is taken as raw bytes
    // without checking its encoding.
    std::string String() {
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            // The fifth byte is read at shift 28, so a sixth would come at 35 and is refused
            // before it is read.
            if (shift > 28) Fail(NrbfErrorKind::Malformed, "a string length longer than five bytes");
            const std::uint8_t part = Byte();
            length |= std::size_t{part & 0x7FU} << shift;
            if ((part & 0x80) == 0) break;
        }
        // Must come before the string is built, as the constructor reads and allocates the full
        // length at once.
        Need(length);
        std::string text(reinterpret_cast<const char*>(bytes.data() + offset), length);
        offset += length;
        return text;
    }
    // Each object record takes its id through here, array elements included, so later insertions
    // keyed by that id never meet an existing entry. Negative ids are accepted. The failure points
    // four bytes back, to the id itself.
    std::int32_t NewId() {
        const std::int32_t id = Int32();
        if (id == 0 || !usedIds.insert(id).second) {
            Fail(NrbfErrorKind::Malformed, "object id " + std::to_string(id) + " is zero or given twice",
                 offset - 4);
        }
        return id;
    }

private:  // records
    // The header is 17 bytes: the record type and four integers. The root id therefore starts at
    // byte 1, the position ResolveRoot reports when that object is absent. Whether the root exists
    // can only be told after all records are read.
    void ReadHeader() {
        if (Byte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            Fail(NrbfErrorKind::Malformed, "no stream header", 0);
        }
        rootId = Int32();
        const std::int32_t headerId = Int32();
        const std::int32_t major = Int32();
        const std::int32_t minor = Int32();
        if (headerId != nrbf::kNoHeaders || major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion) {
            Fail(NrbfErrorKind::Malformed, "a stream header other than the object formatter's", 0);
        }
    }

    // Returns with the offset on the first byte after MessageEnd. A stream without that record
    // ends in Byte's failure, so the loop cannot run on. Objects at this level may be of any
    // supported kind; whether they belong is settled by the resolving step.
    void ReadRecordsToEnd() {
        for (;;) {
            const std::size_t at = offset;
            const std::uint8_t type = Byte();
            if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) return;
            if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            Store(ReadObject(type, at, std::nullopt));
        }
    }

    // The name is only stored here and is compared when a class refers to the library. The record
    // may stand between top-level records, before a member's object or before an array element,
    // and each of those places calls this method.
    void ReadLibrary() {
        const std::int32_t id = Int32();
        std::string name = String();
        if (!libraries.emplace(id, std::move(name)).second) {
            Fail(NrbfErrorKind::Malformed, "library id " + std::to_string(id) + " given twice");
        }
    }

    // Reads one object record of the given type. When the place it stands in requires a
    // kind, the record is refused before its values are read: that keeps inline records
    // from nesting deeper than the shapes do.
    std::pair<std::int32_t, Object> ReadObject(std::uint8_t type, std::size_t at,
                                               std::optional<ObjectKind> required) {
        // The id is returned beside the object because the caller decides whether to store it:
        // ReadPairs keeps only the values of its elements.
        Object object;
        object.offset = at;
        std::int32_t id = 0;
        switch (static_cast<RecordType>(type)) {
            case RecordType::ClassWithId: {
                id = NewId();
                // This record carries no names or types, only the id of an earlier object whose
                // layout it shares. That layout must already have been read, unlike an object
                // reference, which may point forward.
                const std::int32_t metadataId = Int32();
                const auto layout = layouts.find(metadataId);
                if (layout == layouts.end()) {
                    Fail(NrbfErrorKind::Malformed,
                         "class layout " + std::to_string(metadataId) + " was never given");
                }
                object.kind = KindOf(layout->second.known->kind);
                Require(object.kind, required, at);
                ReadClassValues(layout->second, object);
                break;
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                // The two records differ only at the end of the layout, where a game class adds
                // its library id.
                const bool isSystem =
                    static_cast<RecordType>(type) == RecordType::SystemClassWithMembersAndTypes;
                id = NewId();
                const Layout layout = ReadClassLayout(isSystem, at);
                // Filed under the object's own id. In an array of three pairs, the first element
                // can carry the layout under its id, and the other two then name that id in
                // ClassWithId records.
                layouts.emplace(id, layout);
                object.kind = KindOf(layout.known->kind);
                Require(object.kind, required, at);
                ReadClassValues(layout, object);
                break;
            }
            case RecordType::BinaryArray: {
                id = NewId();
                object.kind = ObjectKind::PairArray;
                // The head is read before the kind is checked, so an array of some other element
                // type is reported as such; the elements themselves are read only after Require.
                const std::size_t length = ReadPairArrayHead(at);
                Require(object.kind, required, at);
                ReadPairs(object, length);
                break;
            }
            case RecordType::ArraySinglePrimitive:
                id = NewId();
                object.kind = ObjectKind::BoolArray;
                // Gets `required` passed on, because the check has to fall between the element
                // type and the values, both read inside.
                ReadBoolArray(object, at, required);
                break;
            default:
                // Nulls and references also end here, since ReadReference handles them before
                // calling and they cannot stand at the top level.
                FailRecord(type, at);
        }
        return {id, std::move(object)};
    }

    [[noreturn]] void FailRecord(std::uint8_t type, std::size_t at) const {
        if (IsRecordOfAnotherObject(type)) {
            Fail(NrbfErrorKind::OtherType,
                 "a record of type " + std::to_string(type) + ", which the stored shapes do not use", at);
        }
        Fail(NrbfErrorKind::Malformed, "byte " + std::to_string(type) + " is no record that can stand here",
             at);
    }

    void Require(ObjectKind kind, std::optional<ObjectKind> required, std::size_t at) const {
        // No required kind means a top-level record, where each kind passes.
        if (required && kind != *required) {
            Fail(NrbfErrorKind::OtherType,
                 std::string(NameOf(kind)) + " where " + NameOf(*required) + " belongs", at);
        }
    }

    // ClassInfo and MemberTypeInfo (and the library of a game class), named against the
    // known classes.
    Layout ReadClassLayout(bool isSystem, std::size_t at) {
        // The layout is stored by column: all member names, then all type bytes, then the details
        // of those types that have any, then the library id. That is why the members are walked
        // three times; joining the loops would read the wrong bytes.
        const std::string name = String();
        const std::size_t memberCount = Count("member count");
        std::vector<nrbf::MemberLayout> members(memberCount);
        for (auto& member : members) member.name = String();
        for (auto& member : members) {
            const std::uint8_t type = Byte();
            // PrimitiveArray is the highest member type, so this keeps the later switch to named
            // values.
            if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                Fail(NrbfErrorKind::Malformed, "byte " + std::to_string(type) + " is no member type");
            }
            member.type = static_cast<BinaryType>(type);
        }
        for (auto& member : members) ReadMemberTypeDetail(member);
        if (!isSystem) {
            const std::int32_t libraryId = Int32();
            const auto library = libraries.find(libraryId);
            if (library == libraries.end()) {
                Fail(NrbfErrorKind::Malformed, "library " + std::to_string(libraryId) + " was never given");
            }
            if (library->second != nrbf::kGameLibrary) {
                Fail(NrbfErrorKind::OtherType, "class " + name + " of library " + library->second, at);
            }
        }
        return NameClass(name, isSystem, members, at);
    }

    // Types that no known member uses are still consumed correctly, so the whole layout gets read
    // and NameClass can report another class instead of a broken stream. String, Object and the
    // two arrays of them carry no detail.
    void ReadMemberTypeDetail(nrbf::MemberLayout& member) {
        switch (member.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                member.primitive = static_cast<PrimitiveType>(Byte());
                break;
            case BinaryType::SystemClass:
                member.className = String();
                break;
            case BinaryType::Class:
                member.className = String();
                static_cast<void>(Int32());  // its library: no known member is of a game class
                break;
            default:
                break;
        }
    }

    // Members must match the known ones in order, by name, type, primitive and class name, but may
    // stop early down to fewestMembers. A dictionary passes with 3 members or 4, and fails with 2
    // or 5.
    [[nodiscard]] Layout NameClass(const std::string& name, bool isSystem,
                                   const std::vector<nrbf::MemberLayout>& members, std::size_t at) const {
        for (const KnownClass& known : nrbf::KnownClasses()) {
            if (known.name != name || known.isSystem != isSystem) continue;
            // The upper bound is tested before std::equal, which would otherwise run past the end
            // of the known members.
            const bool membersMatch = members.size() >= known.fewestMembers &&
                                      members.size() <= known.members.size() &&
                                      std::equal(members.begin(), members.end(), known.members.begin());
            if (!membersMatch) Fail(NrbfErrorKind::OtherType, "class " + name + " with other members", at);
            return {&known, members.size()};
        }
        Fail(NrbfErrorKind::OtherType, "class " + name + " is not one of the stored shapes", at);
    }

    // Values carry no names, so they are read in the fixed order of the class table; NameClass has
    // already proved that the stream uses that order.
    void ReadClassValues(const Layout& layout, Object& object) {
        const std::size_t memberCount = layout.memberCount;
        switch (layout.known->kind) {
            case ClassKind::Dictionary:
                static_cast<void>(
                    Int32());  // Version: a change counter the dictionary restores and never reads
                object.dictionary.comparerId = ReadReference(ObjectKind::Comparer);
                object.dictionary.hashSize = Int32();
                // With 4 members, 4 > 3 and the pairs follow. With 3 the id stays empty, and the
                // next byte already belongs to another record.
                if (memberCount > layout.known->fewestMembers)
                    object.dictionary.pairsId = ReadReference(ObjectKind::PairArray);
                break;
            case ClassKind::Comparer:
                break;
            case ClassKind::Pair:
                object.pair.first = Int32();
                object.pair.second = Int32();
                break;
            case ClassKind::Queue:
                object.queue.size = Int32();
                object.queue.arrayId = ReadReference(ObjectKind::BoolArray);
                object.queue.head = Int32();
                object.queue.tail = Int32();
                object.queue.count = Int32();
                static_cast<void>(Int32());  // _version, the same kind of change counter
                break;
        }
    }

    // A member holding an object: a reference to a record anywhere in the stream, or the
    // record itself in place, perhaps after the library record it needs.
    std::int32_t ReadReference(ObjectKind required) {
        // Loops only to step over library records; every other record type returns or throws.
        for (;;) {
            const std::size_t at = offset;
            const std::uint8_t type = Byte();
            switch (static_cast<RecordType>(type)) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::MemberReference:
                    // The id is handed back unchecked, as its object may come later. Resolve tests
                    // existence and kind.
                    return Int32();
                case RecordType::ObjectNull:
                    Fail(NrbfErrorKind::Malformed, std::string("null for ") + NameOf(required), at);
                default: {
                    auto entry = ReadObject(type, at, required);
                    const std::int32_t id = entry.first;
                    // Stored like a top-level object, so resolving does not need to know whether
                    // the record stood in place or was referred to.
                    Store(std::move(entry));
                    return id;
                }
            }
        }
    }

    // Returns the array's length.
    std::size_t ReadPairArrayHead(std::size_t at) {
        // The array type byte comes first and the number of dimensions second; the || keeps that
        // reading order.
        if (Byte() != nrbf::kSingleArray || Int32() != 1) {
            Fail(NrbfErrorKind::OtherType, "an array other than one of a single dimension from 0", at);
        }
        const std::size_t length = Count("array length");
        const std::uint8_t elementType = Byte();
        if (elementType != static_cast<std::uint8_t>(BinaryType::SystemClass)) {
            Fail(NrbfErrorKind::OtherType, "an array of elements other than KeyValuePair<int,int>", at);
        }
        const std::string elementName = String();
        const auto& classes = nrbf::KnownClasses();
        // The element name has no trailing [], so it equals the name of the pair class itself; the
        // name of either runtime version will do.
        const bool isPair = std::any_of(classes.begin(), classes.end(), [&](const KnownClass& known) {
            return known.kind == ClassKind::Pair && known.name == elementName;
        });
        if (!isPair) Fail(NrbfErrorKind::OtherType, "an array of " + elementName, at);
        return length;
    }

    // The pairs are structs, so each stands in place as a class record of its own.
    void ReadPairs(Object& object, std::size_t length) {
        // Count has already held the length to the bytes that were left, which bounds this
        // reservation.
        object.pairs.reserve(length);
        for (std::size_t i = 0; i < length; ++i) {
            std::size_t at = offset;
            std::uint8_t type = Byte();
            // After a library record the start position is taken again, so that messages point at
            // the element's own record.
            while (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
                at = offset;
                type = Byte();
            }
            // Tested here so that a null, a reference or a run of nulls counts as a malformed
            // array; ReadObject would report some of these as another type.
            if (type != static_cast<std::uint8_t>(RecordType::ClassWithId) &&
                type != static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes)) {
                Fail(NrbfErrorKind::Malformed,
                     "an array element that is not a KeyValuePair<int,int> in place", at);
            }
            // Only the two numbers are kept. The element never enters `objects`, so it does not
            // count among the objects the root must reach, though its id stays used and its layout
            // stays available to later elements.
            object.pairs.push_back(ReadObject(type, at, ObjectKind::Pair).second.pair);
        }
    }

    void ReadBoolArray(Object& object, std::size_t at, std::optional<ObjectKind> required) {
        const std::size_t length = Count("array length");
        if (Byte() != static_cast<std::uint8_t>(PrimitiveType::Boolean)) {
            Fail(NrbfErrorKind::OtherType, "an array of a primitive type other than bool", at);
        }
        // Comes before the values, so an array in the wrong place is refused without reading its
        // contents.
        Require(ObjectKind::BoolArray, required, at);
        object.bools.reserve(length);
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint8_t value = Byte();
            if (value > 1)
                Fail(NrbfErrorKind::Malformed, "a bool stored as " + std::to_string(value), offset - 1);
            object.bools.push_back(value == 1);
        }
    }

    void Store(std::pair<std::int32_t, Object> entry) {
        objects.emplace(entry.first, std::move(entry.second));
    }

    // The original stream's buffer is zero past the written bytes, and only that may follow.
    void CheckOnlyPaddingFollows() const {
        // Starts at the offset left by the closing record. An empty remainder passes too, so bytes
        // without padding are accepted.
        const auto trailing = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.end(),
                                           [](std::uint8_t b) { return b != 0; });
        if (trailing != bytes.end()) {
            Fail(NrbfErrorKind::Malformed, "data after the end of the stream",
                 static_cast<std::size_t>(trailing - bytes.begin()));
        }
    }

private:  // resolving
    NrbfReadResult ResolveRoot() {
        const auto root = objects.find(rootId);
        if (root == objects.end()) Fail(NrbfErrorKind::Malformed, "the root object is not in the stream", 1);
        // The root counts as reached, so the totals compare directly: a dictionary with pairs has
        // 3 objects (itself, comparer, pair array), one without them has 2, and a queue has 2
        // (itself, bool array). One extra record of a known kind makes `objects` larger and is
        // refused.
        reached.insert(rootId);
        NrbfReadResult result;
        switch (root->second.kind) {
            case ObjectKind::Dictionary:
                result = ResolveDictionary(root->second);
                break;
            case ObjectKind::Queue:
                result = ResolveQueue(root->second);
                break;
            default:
                Fail(NrbfErrorKind::OtherType, std::string("the root object is ") + NameOf(root->second.kind),
                     root->second.offset);
        }
        // The shapes share nothing and hold nothing else, so every object must have been reached.
        if (reached.size() != objects.size())
            Fail(NrbfErrorKind::Malformed, "objects the root does not reach", offset);
        return result;
    }

    // Each object may be claimed once, so call this exactly once for each reference. The returned
    // reference stays valid, because nothing is added to `objects` after reading.
    const Object& Resolve(std::int32_t id, ObjectKind kind) {
        const auto found = objects.find(id);
        if (found == objects.end()) {
            Fail(NrbfErrorKind::Malformed,
                 "a reference to object " + std::to_string(id) + ", which is not in the stream");
        }
        if (found->second.kind != kind) {
            Fail(NrbfErrorKind::OtherType,
                 std::string(NameOf(found->second.kind)) + " where " + NameOf(kind) + " belongs",
                 found->second.offset);
        }
        if (!reached.insert(id).second) {
            Fail(NrbfErrorKind::Malformed, "object " + std::to_string(id) + " is referred to twice",
                 found->second.offset);
        }
        return found->second;
    }

    Int32Dictionary ResolveDictionary(const Object& root) {
        const DictionaryObject& dictionary = root.dictionary;
        // The comparer holds no data, but it has to be resolved to check its kind and to mark it
        // as reached; otherwise the count in ResolveRoot would not match.
        static_cast<void>(Resolve(dictionary.comparerId, ObjectKind::Comparer));
        Int32Dictionary result;
        // Without the pairs member the entries stay empty, which fits only a HashSize of 0. A
        // positive HashSize with an empty pair array is accepted.
        if (dictionary.pairsId) result.entries = Resolve(*dictionary.pairsId, ObjectKind::PairArray).pairs;
        // The original rebuilds its buckets from HashSize; without buckets it drops the pairs
        // unread, and without the pairs member it cannot rebuild them.
        if (dictionary.hashSize < 0 || (dictionary.hashSize == 0 && !result.entries.empty()) ||
            (dictionary.hashSize > 0 && !dictionary.pairsId)) {
            Fail(NrbfErrorKind::Malformed, "a dictionary whose bucket count does not fit its pairs",
                 root.offset);
        }
        // Entries stay in stream order; the set exists only to find repeats and so keeps the
        // promise that keys are unique.
        std::set<std::int32_t> keys;
        for (const auto& [key, value] : result.entries) {
            if (!keys.insert(key).second) {
                Fail(NrbfErrorKind::Malformed, "a dictionary holding key " + std::to_string(key) + " twice",
                     root.offset);
            }
        }
        return result;
    }

    CappedBoolQueue ResolveQueue(const Object& root) {
        const QueueObject& queue = root.queue;
        const std::vector<bool>& slots = Resolve(queue.arrayId, ObjectKind::BoolArray).bools;
        // A ring buffer: count items from head on, wrapping, and tail the next free slot.
        const auto capacity = static_cast<std::int64_t>(slots.size());
        // With capacity 4, head 3 and count 2, tail must be (3 + 2) % 4 = 1; a full queue has tail
        // equal to head. The sum is taken in 64 bits, as two large 32-bit values could overflow.
        // Capacity 0 has its own branch because the remainder would divide by zero.
        const bool consistent =
            queue.count >= 0 && queue.count <= capacity && queue.head >= 0 &&
            (capacity == 0 ? queue.head == 0 && queue.tail == 0
                           : queue.head < capacity &&
                                 queue.tail == (queue.head + std::int64_t{queue.count}) % capacity);
        if (!consistent)
            Fail(NrbfErrorKind::Malformed, "a queue whose head, tail and count do not fit its array",
                 root.offset);
        CappedBoolQueue result;
        // The cap is taken as stored, with no range check and no comparison with the item count.
        result.size = queue.size;
        // Unrolls the ring to oldest first: in the example above the items come from slots 3 and
        // 0. With capacity 0 the count is 0 as well, so the remainder is never computed.
        for (std::int64_t i = 0; i < queue.count; ++i) {
            result.items.push_back(slots[static_cast<std::size_t>((queue.head + i) % capacity)]);
        }
        return result;
    }

    std::span<const std::uint8_t> bytes;
    // Never greater than bytes.size(): it advances only after Need has found enough bytes.
    std::size_t offset = 0;
    std::int32_t rootId = 0;
    std::map<std::int32_t, std::string> libraries;
    std::map<std::int32_t, Layout> layouts;  // by the id of the record that carried them
    std::map<std::int32_t, Object> objects;
    // Holds more than the keys of `objects`, as the ids of pairs inside arrays are recorded here
    // too.
    std::set<std::int32_t> usedIds;
    // Filled only while resolving, by ResolveRoot for the root and by Resolve for the rest.
    std::set<std::int32_t> reached;
};

}  // namespace

// Each call makes a fresh reader. Empty input comes back as Malformed at byte 0, since the
// header's first byte is already absent.
NrbfReadResult ReadNrbf(std::span<const std::uint8_t> bytes) {
    return StreamReader(bytes).Read();
}

}  // namespace engine
