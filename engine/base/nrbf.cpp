#include "engine/base/nrbf.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/base/nrbf_layout.h"

namespace engine {
namespace {

using nrbf::BinaryType;
using nrbf::ClassKind;
using nrbf::KnownClass;
using nrbf::RecordType;

// Object ids as the original formatter hands them out: one counter for objects and
// libraries, in the order they are first met, the root first; structs written inside an
// array take the negated next value, since nothing can refer to them.
constexpr std::int32_t kRootId = 1;

class ByteWriter {
public:
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
    }
    // LengthPrefixedString: the UTF-8 length in 7-bit groups, low group first, then the bytes.
    void String(std::string_view text) {
        std::size_t length = text.size();
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    void Reference(std::int32_t id) {
        Record(RecordType::MemberReference);
        Int32(id);
    }

    [[nodiscard]] std::vector<std::uint8_t> Take() && { return std::move(bytes); }

private:
    std::vector<std::uint8_t> bytes;
};

void WriteHeader(ByteWriter& out) {
    out.Record(RecordType::SerializedStreamHeader);
    out.Int32(kRootId);
    out.Int32(nrbf::kNoHeaders);
    out.Int32(nrbf::kMajorVersion);
    out.Int32(nrbf::kMinorVersion);
}

// ClassInfo and MemberTypeInfo of a class record, for its first memberCount members.
void WriteClassLayout(ByteWriter& out, std::int32_t id, const KnownClass& known, std::size_t memberCount) {
    out.Int32(id);
    out.String(known.name);
    out.Int32(static_cast<std::int32_t>(memberCount));
    for (std::size_t i = 0; i < memberCount; ++i) out.String(known.members[i].name);
    for (std::size_t i = 0; i < memberCount; ++i) out.Byte(static_cast<std::uint8_t>(known.members[i].type));
    for (std::size_t i = 0; i < memberCount; ++i) {
        const nrbf::MemberLayout& member = known.members[i];
        switch (member.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                out.Byte(static_cast<std::uint8_t>(member.primitive));
                break;
            case BinaryType::SystemClass:
                out.String(member.className);
                break;
            default:
                throw std::logic_error("NRBF writer: a member type the stored shapes do not use");
        }
    }
}

// HashHelpers of the base library: the bucket counts a dictionary grows through.
constexpr std::array<std::int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(std::int64_t candidate) {
    if (candidate % 2 == 0) return candidate == 2;
    for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0) return false;
    }
    return true;
}

std::int64_t GetPrime(std::int64_t atLeast) {
    for (const std::int32_t prime : kPrimes) {
        if (prime >= atLeast) return prime;
    }
    // Past the table the base library skips primes p with p - 1 divisible by its hash prime, 101.
    for (std::int64_t candidate = atLeast | 1; candidate < std::numeric_limits<std::int32_t>::max();
         candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % 101 != 0) return candidate;
    }
    return atLeast;
}

// Buckets after `count` additions to a new dictionary: 3 at the first, then the next size
// whenever an addition finds every slot taken.
std::int32_t HashSizeAfterAdding(std::size_t count) {
    if (count == 0) return 0;
    std::int64_t buckets = GetPrime(0);
    while (buckets < static_cast<std::int64_t>(count)) buckets = GetPrime(2 * buckets);
    return static_cast<std::int32_t>(buckets);
}

void CheckKeysUnique(const Int32Dictionary& dictionary) {
    std::set<std::int32_t> keys;
    for (const auto& [key, value] : dictionary.entries) {
        if (!keys.insert(key).second) {
            throw std::invalid_argument("WriteNrbf: the dictionary holds key " + std::to_string(key) +
                                        " twice");
        }
    }
}

// The queue's ring buffer as enqueuing the items one by one into a new queue leaves it:
// the array grows from empty to 4 slots, then doubles, and each growth counts as a change.
struct QueueBuffer {
    std::int32_t capacity = 0;
    std::int32_t version = 0;
};

QueueBuffer BufferAfterEnqueuing(std::size_t count) {
    QueueBuffer buffer;
    std::int64_t capacity = 0;
    while (capacity < static_cast<std::int64_t>(count)) {
        capacity = std::max(capacity * 2, capacity + 4);
        ++buffer.version;
    }
    buffer.capacity = static_cast<std::int32_t>(capacity);
    buffer.version += static_cast<std::int32_t>(count);
    return buffer;
}

constexpr std::size_t kMostEntries = std::size_t{1} << 28;

}  // namespace

std::vector<std::uint8_t> WriteNrbf(const Int32Dictionary& dictionary) {
    if (dictionary.entries.size() > kMostEntries) throw std::invalid_argument("WriteNrbf: too many entries");
    CheckKeysUnique(dictionary);
    const auto& entries = dictionary.entries;
    const auto count = static_cast<std::int32_t>(entries.size());
    const KnownClass& dictionaryClass = nrbf::WrittenClass(ClassKind::Dictionary);
    const KnownClass& pairClass = nrbf::WrittenClass(ClassKind::Pair);
    constexpr std::int32_t kComparerId = 2;
    constexpr std::int32_t kPairsId = 3;
    // A dictionary that never held an entry has no bucket array, and then leaves its pairs out.
    const bool hasPairs = !entries.empty();

    ByteWriter out;
    WriteHeader(out);
    out.Record(RecordType::SystemClassWithMembersAndTypes);
    WriteClassLayout(out, kRootId, dictionaryClass,
                     hasPairs ? dictionaryClass.members.size() : dictionaryClass.fewestMembers);
    out.Int32(count);  // Version: one change per addition
    out.Reference(kComparerId);
    out.Int32(HashSizeAfterAdding(entries.size()));
    if (hasPairs) out.Reference(kPairsId);

    out.Record(RecordType::SystemClassWithMembersAndTypes);
    WriteClassLayout(out, kComparerId, nrbf::WrittenClass(ClassKind::Comparer), 0);

    if (hasPairs) {
        out.Record(RecordType::BinaryArray);
        out.Int32(kPairsId);
        out.Byte(nrbf::kSingleArray);
        out.Int32(1);  // rank
        out.Int32(count);
        out.Byte(static_cast<std::uint8_t>(BinaryType::SystemClass));
        out.String(pairClass.name);
        constexpr std::int32_t kFirstPairId = -(kPairsId + 1);
        std::int32_t pairId = kFirstPairId;
        for (const auto& [key, value] : entries) {
            // The first pair carries the class layout; the others point back to it.
            if (pairId == kFirstPairId) {
                out.Record(RecordType::SystemClassWithMembersAndTypes);
                WriteClassLayout(out, pairId, pairClass, pairClass.members.size());
            } else {
                out.Record(RecordType::ClassWithId);
                out.Int32(pairId);
                out.Int32(kFirstPairId);
            }
            out.Int32(key);
            out.Int32(value);
            --pairId;
        }
    }
    out.Record(RecordType::MessageEnd);
    return std::move(out).Take();
}

std::vector<std::uint8_t> WriteNrbf(const CappedBoolQueue& queue) {
    if (queue.items.size() > kMostEntries) throw std::invalid_argument("WriteNrbf: too many items");
    const auto count = static_cast<std::int32_t>(queue.items.size());
    const QueueBuffer buffer = BufferAfterEnqueuing(queue.items.size());
    constexpr std::int32_t kLibraryId = 2;
    constexpr std::int32_t kArrayId = 3;

    ByteWriter out;
    WriteHeader(out);
    out.Record(RecordType::BinaryLibrary);
    out.Int32(kLibraryId);
    out.String(nrbf::kGameLibrary);

    const KnownClass& queueClass = nrbf::WrittenClass(ClassKind::Queue);
    out.Record(RecordType::ClassWithMembersAndTypes);
    WriteClassLayout(out, kRootId, queueClass, queueClass.members.size());
    out.Int32(kLibraryId);
    out.Int32(queue.size);
    out.Reference(kArrayId);
    out.Int32(0);                                                   // head
    out.Int32(buffer.capacity == 0 ? 0 : count % buffer.capacity);  // tail: the next free slot
    out.Int32(count);
    out.Int32(buffer.version);

    out.Record(RecordType::ArraySinglePrimitive);
    out.Int32(kArrayId);
    out.Int32(buffer.capacity);
    out.Byte(static_cast<std::uint8_t>(nrbf::PrimitiveType::Boolean));
    for (const bool item : queue.items) out.Byte(item ? 1 : 0);
    for (std::int32_t slot = count; slot < buffer.capacity; ++slot) out.Byte(0);

    out.Record(RecordType::MessageEnd);
    return std::move(out).Take();
}

std::vector<std::uint8_t> PadToStreamCapacity(std::vector<std::uint8_t> written) {
    if (written.empty()) return written;
    std::size_t capacity = 256;
    while (capacity < written.size()) capacity *= 2;
    written.resize(capacity, 0);
    return written;
}

}  // namespace engine
