#pragma once
// The base library's binary object format (MS-NRBF), for the only two shapes the game
// stores in it: a Dictionary<int,int> and the game's LimitedConcurrentQueue<bool>.
// The writer lays out the records the original formatter writes for them; the reader
// accepts those shapes and nothing else, checking every class name, member name and
// member type against its own table, so the data never picks a type.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Dictionary<int,int>, entries in the order the original enumerates them: the order of
// insertion when nothing was ever removed. Keys are unique.
struct Int32Dictionary {
    std::vector<std::pair<std::int32_t, std::int32_t>> entries;

    friend bool operator==(const Int32Dictionary&, const Int32Dictionary&) = default;
};

// LimitedConcurrentQueue<bool>: items oldest first, and the cap `Size`. The item count
// may exceed `size`: lowering the cap trims nothing until the next enqueue.
struct CappedBoolQueue {
    std::vector<bool> items;
    std::int32_t size = 0;

    friend bool operator==(const CappedBoolQueue&, const CappedBoolQueue&) = default;
};

enum class NrbfErrorKind {
    Malformed,  // truncated, inconsistent or followed by data: not a stream this writer could make
    OtherType,  // a well-formed start naming a class, member or record kind of some other object
};

struct NrbfError {
    NrbfErrorKind kind = NrbfErrorKind::Malformed;
    std::string message;  // "NRBF at byte N: ..."

    friend bool operator==(const NrbfError&, const NrbfError&) = default;
};

using NrbfReadResult = std::variant<NrbfError, Int32Dictionary, CappedBoolQueue>;

// Byte for byte what the original platform's formatter writes for a dictionary built by
// adding the entries in order, and for a queue built by enqueuing the items in order (its
// whole internal array, free slots false). A repeated key is a bug: std::invalid_argument.
[[nodiscard]] std::vector<std::uint8_t> WriteNrbf(const Int32Dictionary& dictionary);
[[nodiscard]] std::vector<std::uint8_t> WriteNrbf(const CappedBoolQueue& queue);

// Reads either shape from any stream the original formatters could write for it: object
// ids, record order and the runtime version in type names (2.0.0.0 or 4.0.0.0) may vary.
// Zero bytes after the closing record are accepted, since the stored texts carry the
// writing stream's whole buffer; any other byte there is refused.
[[nodiscard]] NrbfReadResult ReadNrbf(std::span<const std::uint8_t> bytes);

// The written bytes with zeros appended up to the capacity the original platform's
// in-memory stream has after the formatter wrote them (256 bytes, doubled as needed):
// the buffer that the stored texts hold.
[[nodiscard]] std::vector<std::uint8_t> PadToStreamCapacity(std::vector<std::uint8_t> written);

}  // namespace engine
