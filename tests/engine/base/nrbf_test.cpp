/*
 * Checks a writer and a reader for .NET binary serialization streams holding one of two objects:
 * an int-to-int dictionary or a capped queue of bools. DictionaryStream and QueueStream assemble
 * streams from a struct of field values, and the writer's output must equal them byte for byte.
 * The reader gets the writer's own output, hand-built streams the writer would not produce, and
 * copies with bytes replaced, added or cut off. It returns either object or an NrbfError, whose
 * kind separates a stream of some other object from a damaged one.
 */
#include "engine/base/nrbf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// The streams below are assembled record by record from the documented layout (MS-NRBF
// sections 2.1 to 2.6), independently of the writer: header, library, class records with
// their member names and types, arrays, message end.

constexpr const char* kCorlib4 =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Differs from the constant above only in the version; the reader has to accept type names that
// carry either.
constexpr const char* kCorlib2 =
    "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr const char* kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Each method appends to the buffer and returns the stream, so a record reads as one chain in the
// order of its bytes.
class Stream {
public:
    Stream& Byte(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    // Low byte first. The value goes through an unsigned type before the shift, so negative ids
    // come out in two's complement: -4 becomes FC FF FF FF.
    Stream& Int32(std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    // Every name here is shorter than 16 384 bytes, so its length takes one or two bytes.
    Stream& String(const std::string& text) {
        // The length goes out in groups of seven bits, lowest first, with the high bit set when
        // another byte follows. A length of 200 gives C8 (0x80 | 72) and then 01 (200 >> 7).
        if (text.size() >= 0x80) Byte(static_cast<std::uint8_t>(0x80 | (text.size() & 0x7F)));
        Byte(static_cast<std::uint8_t>(text.size() >= 0x80 ? text.size() >> 7 : text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // The root id tells the reader which object of the stream is the result; the builders below
    // give that object id 1. The other three numbers are the header id and the major and minor
    // format version.
    Stream& Header(std::int32_t rootId = 1) { return Byte(0x00).Int32(rootId).Int32(-1).Int32(1).Int32(0); }
    // Stands for an object whose own record may come later in the stream, so a reader cannot
    // resolve it on the spot.
    Stream& Reference(std::int32_t id) { return Byte(0x09).Int32(id); }
    Stream& End() { return Byte(0x0B); }

    // Public so that a test can take the buffer straight from a chain; the copy is made before the
    // temporary Stream ends.
    std::vector<std::uint8_t> bytes;
};

// The brackets belong to the type argument. The callers add an outer pair, which gives names such
// as KeyValuePair`2[[System.Int32, ...],[System.Int32, ...]].
std::string Int32Of(const std::string& corlib) {
    return "[System.Int32, " + corlib + "]";
}
// Used for the member's type (with "[]" added), the array's element type and the first pair's
// class, three places that have to agree within a stream.
std::string PairName(const std::string& corlib) {
    return "System.Collections.Generic.KeyValuePair`2[" + Int32Of(corlib) + "," + Int32Of(corlib) + "]";
}
std::string ComparerName(const std::string& corlib) {
    return "System.Collections.Generic.GenericEqualityComparer`1[" + Int32Of(corlib) + "]";
}

using Entries = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The tests fill this by position, so reordering the members would silently change their meaning.
// The defaults describe the layout that the writer is expected to produce.
struct DictionaryFields {
    Entries entries;
    // The writer is expected to store one per entry. The reader must not depend on that: a stream
    // of two entries with version 9 is accepted.
    std::int32_t version = 0;
    // The number of buckets, not of entries: 0 for a dictionary that was never filled, otherwise
    // one of the growth sizes, such as 7 for four entries.
    std::int32_t hashSize = 0;
    // False for a dictionary that was never filled: the member is then missing from the class
    // altogether, not present as null. An emptied dictionary still has it, with an empty array.
    bool hasPairsMember = true;
    std::string corlib = kCorlib4;
    // How the platform's formatter numbers the structs in the array; other writers count up.
    std::int32_t firstPairId = -4;
    // Added for each further pair, so three pairs are numbered -4, -5, -6 by default.
    std::int32_t pairIdStep = -1;
    bool comparerInPlace = false;  // written inside the dictionary record instead of after it
};

// The comparer has no members, so the record ends after the count of 0. Its id 2 is fixed because
// the dictionary refers to it by that number.
void ComparerRecord(Stream& s, const std::string& corlib) {
    s.Byte(0x04).Int32(2).String(ComparerName(corlib)).Int32(0);
}

// Uses id 1 for the dictionary, 2 for the comparer and 3 for the array of pairs. The names, type
// codes, type details and values of the members are four parallel lists in the same order, so
// hasPairsMember has to be honoured in each of them.
std::vector<std::uint8_t> DictionaryStream(const DictionaryFields& f) {
    Stream s;
    s.Header();
    // SystemClassWithMembersAndTypes: ClassInfo, then MemberTypeInfo.
    s.Byte(0x04).Int32(1);
    s.String("System.Collections.Generic.Dictionary`2[" + Int32Of(f.corlib) + "," + Int32Of(f.corlib) + "]");
    s.Int32(f.hasPairsMember ? 4 : 3).String("Version").String("Comparer").String("HashSize");
    if (f.hasPairsMember) s.String("KeyValuePairs");
    s.Byte(0x00).Byte(0x03).Byte(0x00);  // Primitive, SystemClass, Primitive
    if (f.hasPairsMember) s.Byte(0x03);
    s.Byte(0x08).String(ComparerName(f.corlib)).Byte(0x08);  // Int32, class name, Int32
    if (f.hasPairsMember) s.String(PairName(f.corlib) + "[]");
    // Member values: primitives in place, objects by reference.
    s.Int32(f.version);
    // Either the record itself or a reference to it stands in the member's place. The condition is
    // repeated below so that the comparer is written exactly once.
    if (f.comparerInPlace) {
        ComparerRecord(s, f.corlib);
    } else {
        s.Reference(2);
    }
    s.Int32(f.hashSize);
    if (f.hasPairsMember) s.Reference(3);
    if (!f.comparerInPlace) ComparerRecord(s, f.corlib);
    if (f.hasPairsMember) {
        // BinaryArray: single, rank 1, length, element type SystemClass and its name.
        s.Byte(0x07).Int32(3).Byte(0x00).Int32(1).Int32(static_cast<std::int32_t>(f.entries.size()));
        s.Byte(0x03).String(PairName(f.corlib));
        // Signed and stepped by pairIdStep, so the ids can run downwards from -4 or upwards from
        // 10, as one reader case does.
        std::int32_t id = f.firstPairId;
        for (std::size_t i = 0; i < f.entries.size(); ++i, id += f.pairIdStep) {
            // Only the first pair spells out its class. Each later one gives its own id and the id
            // of the first, so with the defaults the second pair is written as -5 with the layout
            // of -4.
            if (i == 0) {
                s.Byte(0x04).Int32(id).String(PairName(f.corlib)).Int32(2).String("key").String("value");
                // Both members are primitive and both are Int32, which is why the key and value
                // below follow as bare numbers.
                s.Byte(0x00).Byte(0x00).Byte(0x08).Byte(0x08);
            } else {
                s.Byte(0x01).Int32(id).Int32(f.firstPairId);  // ClassWithId: the first pair's layout
            }
            s.Int32(f.entries[i].first).Int32(f.entries[i].second);
        }
    }
    s.End();
    return s.bytes;
}

// A ring buffer as the queue stores it: the items start at slot head and run on for count slots,
// going back to slot 0 after the last one. Filled by position, like DictionaryFields.
struct QueueFields {
    // The cap of the queue, which is neither the length of the array nor the number of items. A
    // queue with cap 10 and three items has four slots.
    std::int32_t size = 10;
    std::vector<std::uint8_t> slots;
    std::int32_t head = 0;
    // The slot the next item would take, (head + count) modulo the number of slots. With head 0
    // and four items in four slots it is back at 0.
    std::int32_t tail = 0;
    std::int32_t count = 0;
    // Grows by one for each item and for each growth of the array: five items need arrays of 4 and
    // then 8 slots, hence 5 + 2 = 7.
    std::int32_t version = 0;
    std::string corlib = kCorlib4;
};

// Uses id 1 for the queue, 2 for the library and 3 for the array. The library record comes first
// because the class record refers to it.
std::vector<std::uint8_t> QueueStream(const QueueFields& f) {
    Stream s;
    s.Header();
    s.Byte(0x0C).Int32(2).String(kGameLibrary);  // BinaryLibrary
    // ClassWithMembersAndTypes: ClassInfo, MemberTypeInfo, library id.
    s.Byte(0x05).Int32(1).String("LimitedConcurrentQueue`1[[System.Boolean, " + f.corlib + "]]").Int32(6);
    // The first name is the compiler's backing field of a property. The others carry a "Queue`1+"
    // prefix because they are fields of the base class.
    s.String("<Size>k__BackingField")
        .String("Queue`1+_array")
        .String("Queue`1+_head")
        .String("Queue`1+_tail");
    s.String("Queue`1+_size").String("Queue`1+_version");
    for (const std::uint8_t type : {0x00, 0x07, 0x00, 0x00, 0x00, 0x00})
        s.Byte(type);  // _array: PrimitiveArray
    for (const std::uint8_t info : {0x08, 0x01, 0x08, 0x08, 0x08, 0x08}) s.Byte(info);  // _array: of Boolean
    // Closes the class description with the id of its library, a field the system class records
    // above do not have.
    s.Int32(2);
    s.Int32(f.size).Reference(3).Int32(f.head).Int32(f.tail).Int32(f.count).Int32(f.version);
    // ArraySinglePrimitive: id, length, Boolean, one byte per slot.
    s.Byte(0x0F).Int32(3).Int32(static_cast<std::int32_t>(f.slots.size())).Byte(0x01);
    // The slots are raw bytes rather than bools so that a test can store a 2, which the reader
    // must refuse.
    for (const std::uint8_t slot : f.slots) s.Byte(slot);
    s.End();
    return s.bytes;
}

// Works on a copy and changes only the first match. Both patterns must have the same length, so
// the length prefixes in the stream stay true and a case differs in nothing but its replaced
// bytes. Throwing on a missing pattern keeps a case from running on an unchanged stream.
std::vector<std::uint8_t> ReplacedOnce(std::vector<std::uint8_t> bytes, const std::vector<std::uint8_t>& from,
                                       const std::vector<std::uint8_t>& to) {
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (at == bytes.end() || from.size() != to.size())
        throw std::logic_error("test: pattern to replace not found");
    std::copy(to.begin(), to.end(), at);
    return bytes;
}
std::vector<std::uint8_t> ReplacedTextOnce(const std::vector<std::uint8_t>& bytes, const std::string& from,
                                           const std::string& to) {
    return ReplacedOnce(bytes, std::vector<std::uint8_t>(from.begin(), from.end()),
                        std::vector<std::uint8_t>(to.begin(), to.end()));
}

// ---------------------------------------------------------------------------------------

// The writer against the hand-built records, including how the original containers grow:
// buckets 3, 7, 17, 37 as a dictionary fills, a queue array of 4 slots then doubling,
// with each growth counted in the queue's version.
TEST(NrbfWriter, WritesTheDocumentedRecordsForDictionaries) {
    struct Case {
        const char* name;
        Entries entries;
        std::int32_t hashSize;
    };
    // The order of the entries must be kept: the fourth case has descending keys and expects its
    // pairs in that same order.
    const Case cases[] = {
        {"never filled: no pairs member", {}, 0},
        {"one entry", {{7, 120}}, 3},
        {"two entries", {{1, 5}, {2, 7}}, 3},
        {"fourth entry grows to 7", {{4, 1}, {3, 2}, {2, 3}, {1, 4}}, 7},
        {"extreme values", {{INT32_MIN, INT32_MAX}, {-1, 0}, {INT32_MAX, INT32_MIN}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictionaryFields fields{c.entries, static_cast<std::int32_t>(c.entries.size()), c.hashSize,
                                !c.entries.empty()};
        EXPECT_EQ(WriteNrbf(Int32Dictionary{c.entries}), DictionaryStream(fields));
    }
    // One entry more than 17 buckets hold, so the expected size has stepped through 3, 7 and 17 to
    // 37.
    Entries eighteen;
    for (int i = 0; i < 18; ++i) eighteen.emplace_back(i, i * i);
    EXPECT_EQ(WriteNrbf(Int32Dictionary{eighteen}), DictionaryStream({eighteen, 18, 37}));
}

TEST(NrbfWriter, WritesTheDocumentedRecordsForQueues) {
    struct Case {
        const char* name;
        std::vector<bool> items;
        QueueFields fields;
    };
    // With ten items the array has grown three times, to 4, 8 and 16 slots, so the version is 10 +
    // 3 = 13. That row also has a cap of 3, which shows that the writer stores the cap without
    // trimming the items to it.
    const Case cases[] = {
        {"empty", {}, {10, {}, 0, 0, 0, 0}},
        {"three in four slots", {true, false, true}, {10, {1, 0, 1, 0}, 0, 3, 3, 4}},
        {"full array wraps the tail", {true, true, true, true}, {10, {1, 1, 1, 1}, 0, 0, 4, 5}},
        {"fifth grows to eight",
         {false, true, false, true, true},
         {10, {0, 1, 0, 1, 1, 0, 0, 0}, 0, 5, 5, 7}},
        {"ten in sixteen",
         std::vector<bool>(10, true),
         {3, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, 0, 10, 10, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteNrbf(CappedBoolQueue{c.items, c.fields.size}), QueueStream(c.fields));
    }
}

TEST(NrbfWriter, ARepeatedKeyIsABug) {
    // A repeated key is the caller's mistake when writing, hence an exception; the same fault in a
    // stream is bad input, which the reader reports as a Malformed error.
    EXPECT_THROW(static_cast<void>(WriteNrbf(Int32Dictionary{{{1, 2}, {1, 3}}})), std::invalid_argument);
}

TEST(NrbfWriter, PadsToTheInMemoryStreamsCapacity) {
    // Nothing stays nothing; otherwise the capacity starts at 256 and doubles until the bytes fit,
    // so 256 needs no padding while 257 goes to 512.
    for (const auto& [length, capacity] : std::vector<std::pair<std::size_t, std::size_t>>{
             {0, 0}, {1, 256}, {256, 256}, {257, 512}, {1000, 1024}}) {
        SCOPED_TRACE(length);
        const std::vector<std::uint8_t> written(length, 0xAB);
        const std::vector<std::uint8_t> padded = PadToStreamCapacity(written);
        // An ASSERT, because the comparisons below walk the padded buffer by the length of the
        // written one.
        ASSERT_EQ(padded.size(), capacity);
        EXPECT_TRUE(std::equal(written.begin(), written.end(), padded.begin()));
        EXPECT_TRUE(std::all_of(padded.begin() + static_cast<std::ptrdiff_t>(length), padded.end(),
                                [](std::uint8_t b) { return b == 0; }));
    }
}

// ---------------------------------------------------------------------------------------

TEST(NrbfReader, ReadsBackWhatTheWriterWroteWithOrWithoutThePadding) {
    // Forty entries go through several bucket sizes, with keys falling from 1000 to -443 and
    // values from -20 to 19, so both signs occur.
    Entries many;
    for (int i = 0; i < 40; ++i) many.emplace_back(1000 - i * 37, i - 20);
    const Int32Dictionary dictionaries[] = {{}, {{{3, 9}}}, {{{2, 1}, {1, 2}, {-5, 0}}}, {many}};
    for (const Int32Dictionary& dictionary : dictionaries) {
        SCOPED_TRACE(dictionary.entries.size());
        const auto written = WriteNrbf(dictionary);
        // Zeros after the end record must not count as damage, so both forms have to give the same
        // object.
        for (const auto& bytes : {written, PadToStreamCapacity(written)}) {
            const auto read = ReadNrbf(bytes);
            // GoogleTest evaluates the streamed message only when the check fails, so std::get is
            // not called on a result that holds a dictionary.
            ASSERT_TRUE(std::holds_alternative<Int32Dictionary>(read)) << std::get<NrbfError>(read).message;
            EXPECT_EQ(std::get<Int32Dictionary>(read), dictionary);
        }
    }
    // Eleven items under a cap of 10, and a cap of -3, must come back as they were: the reader
    // neither trims to the cap nor checks it.
    const CappedBoolQueue queues[] = {{{}, 10},
                                      {{true}, 10},
                                      {{false, true, true, false}, 10},
                                      {std::vector<bool>(11, true), 10},
                                      {{true, false}, -3}};
    for (const CappedBoolQueue& queue : queues) {
        SCOPED_TRACE(queue.items.size());
        const auto written = WriteNrbf(queue);
        for (const auto& bytes : {written, PadToStreamCapacity(written)}) {
            const auto read = ReadNrbf(bytes);
            ASSERT_TRUE(std::holds_alternative<CappedBoolQueue>(read)) << std::get<NrbfError>(read).message;
            EXPECT_EQ(std::get<CappedBoolQueue>(read), queue);
        }
    }
}

// Streams the game's earlier installs may hold, which this writer never makes.
TEST(NrbfReader, AcceptsWhatOtherWritersOfTheSameShapesMake) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        NrbfReadResult expected;
    };
    const Entries two = {{5, 50}, {6, 60}};
    // In the first stream the head is slot 15 of 16 and the count 3, so the items are slots 15, 0
    // and 1: true, true, false. In the second all four slots are used from slot 2, giving 1, 0, 0,
    // 1. Head and tail are equal there, so only the count tells a full ring from an empty one.
    const Case cases[] = {
        {"queue that has wrapped round its array",
         QueueStream({10, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 15, 2, 3, 40}),
         CappedBoolQueue{{true, true, false}, 10}},
        {"queue with full array", QueueStream({10, {0, 1, 1, 0}, 2, 2, 4, 9}),
         CappedBoolQueue{{true, false, false, true}, 10}},
        {"queue of the 2.0 runtime", QueueStream({10, {1, 0, 0, 0}, 0, 1, 1, 2, kCorlib2}),
         CappedBoolQueue{{true}, 10}},
        {"dictionary of the 2.0 runtime", DictionaryStream({two, 2, 3, true, kCorlib2}),
         Int32Dictionary{two}},
        {"pairs numbered upwards, comparer in place",
         DictionaryStream({two, 9, 11, true, kCorlib4, 10, 1, true}), Int32Dictionary{two}},
        {"emptied dictionary keeps its buckets", DictionaryStream({{}, 4, 3, true}), Int32Dictionary{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ReadNrbf(c.bytes);
        // Shows the reader's own reason, which the comparison of the two results below would not
        // explain.
        if (const auto* error = std::get_if<NrbfError>(&read)) ADD_FAILURE() << error->message;
        EXPECT_EQ(read, c.expected);
    }
}

TEST(NrbfReader, RefusesStreamsOfOtherObjects) {
    const auto dictionary = WriteNrbf(Int32Dictionary{{{1, 5}, {2, 7}}});
    const auto queue = WriteNrbf(CappedBoolQueue{{true, false, true}, 10});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The replacements keep each stream readable as records, so the refusal must come from
    // comparing names, types and the root. The case for another type changes the first member's
    // Int32 code, found where the type codes end and their details begin. The case for the
    // comparer changes the root id in the header from 1 to 2.
    const Case cases[] = {
        {"another game class", ReplacedTextOnce(queue, "LimitedConcurrentQueue", "LimitedConcurrentStack")},
        {"a dictionary of other types", ReplacedTextOnce(dictionary, "System.Int32", "System.Int64")},
        {"the game class from another library",
         ReplacedTextOnce(queue, "Assembly-CSharp", "Assembly-CSharq")},
        {"a renamed member", ReplacedTextOnce(queue, "Queue`1+_head", "Queue`1+_hexd")},
        {"a member of another type",
         ReplacedOnce(queue, {0x00, 0x00, 0x08, 0x01, 0x08}, {0x00, 0x00, 0x09, 0x01, 0x08})},
        {"another comparer",
         ReplacedTextOnce(dictionary, "GenericEqualityComparer", "ObjectEqualityComparerX")},
        {"a root that is only the comparer",
         ReplacedOnce(dictionary, {0x00, 0x01, 0x00}, {0x00, 0x02, 0x00})},
        {"a string", Stream().Header().Byte(0x06).Int32(1).String("abc").End().bytes},
        {"an int array", Stream().Header().Byte(0x0F).Int32(1).Int32(1).Byte(0x08).Int32(4).End().bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ReadNrbf(c.bytes);
        ASSERT_TRUE(std::holds_alternative<NrbfError>(read));
        EXPECT_EQ(std::get<NrbfError>(read).kind, NrbfErrorKind::OtherType)
            << std::get<NrbfError>(read).message;
    }
}

TEST(NrbfReader, RefusesDamagedStreams) {
    const auto dictionary = WriteNrbf(Int32Dictionary{{{1, 5}, {2, 7}}});
    const auto queue = WriteNrbf(CappedBoolQueue{{true, false, true}, 10});
    // Puts a zero before the extra byte, so the reader has to look beyond the first zero after the
    // end record to notice it.
    auto withTrailing = [](std::vector<std::uint8_t> bytes, std::uint8_t b) {
        bytes.push_back(0);
        bytes.push_back(b);
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The queue rows break one rule at a time. With head 0 and count 3 the tail should be 3, not
    // 2. A count of 5 in four slots comes with the matching tail 1, so only the count is wrong,
    // and likewise head 4 with tail 0 is wrong only because the slots end at 3. The huge length
    // claims 2147483647 slots where four follow.
    const Case cases[] = {
        {"empty", {}},
        {"not a stream", {'h', 'e', 'l', 'l', 'o'}},
        {"trailing garbage after the zeros", withTrailing(PadToStreamCapacity(queue), 0x01)},
        {"trailing garbage", withTrailing(dictionary, 0x0B)},
        {"a repeated key", DictionaryStream({{{1, 5}, {1, 7}}, 2, 3})},
        {"pairs without buckets", DictionaryStream({{{1, 5}}, 1, 0})},
        {"buckets without a pairs member", DictionaryStream({{}, 1, 3, false})},
        {"a tail that does not follow the head", QueueStream({10, {1, 0, 1, 0}, 0, 2, 3, 4})},
        {"a count beyond the array", QueueStream({10, {1, 0, 1, 0}, 0, 1, 5, 4})},
        {"a head beyond the array", QueueStream({10, {1, 0, 1, 0}, 4, 0, 0, 4})},
        {"a bool stored as 2", QueueStream({10, {1, 2, 1, 0}, 0, 3, 3, 4})},
        {"a reference to no object", ReplacedOnce(queue, {0x09, 0x03, 0x00}, {0x09, 0x07, 0x00})},
        {"an object id given twice", ReplacedOnce(queue, {0x0F, 0x03, 0x00}, {0x0F, 0x01, 0x00})},
        {"a huge array length", ReplacedOnce(queue, {0x0F, 0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00},
                                             {0x0F, 0x03, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x7F})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ReadNrbf(c.bytes);
        ASSERT_TRUE(std::holds_alternative<NrbfError>(read));
        // Checking the kind matters as much as the refusal: damage must not be reported as a
        // stream of another type.
        EXPECT_EQ(std::get<NrbfError>(read).kind, NrbfErrorKind::Malformed)
            << std::get<NrbfError>(read).message;
    }
}

// Cut anywhere, a stream must be refused as truncated, never read past its end (the
// sanitizer build checks the latter).
TEST(NrbfReader, RefusesEveryTruncation) {
    const std::vector<std::uint8_t> streams[] = {WriteNrbf(Int32Dictionary{{{1, 5}, {2, 7}}}),
                                                 WriteNrbf(CappedBoolQueue{{true, false, true}, 10})};
    for (const auto& stream : streams) {
        // Starts with no bytes at all and stops one short of the full stream, which is the one
        // length that must be accepted.
        for (std::size_t length = 0; length < stream.size(); ++length) {
            SCOPED_TRACE(length);
            // A separate buffer of just the cut length, so the missing bytes do not sit right
            // behind it where an overrun would go unnoticed.
            const std::vector<std::uint8_t> cut(stream.begin(),
                                                stream.begin() + static_cast<std::ptrdiff_t>(length));
            const auto read = ReadNrbf(cut);
            ASSERT_TRUE(std::holds_alternative<NrbfError>(read));
            EXPECT_EQ(std::get<NrbfError>(read).kind, NrbfErrorKind::Malformed)
                << std::get<NrbfError>(read).message;
        }
    }
}

}  // namespace
}  // namespace engine
