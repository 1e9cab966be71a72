#include "engine/app/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>

#include "engine/app/application.h"
#include "engine/app/durable_file.h"
#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

// Single-precision numbers, so the file shows a stored 0.1 as 0.1 and reads back the same bits.
using PrefsJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// JSON has no NaN or infinities; these texts stand for them in a float entry.
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kMinusInfinity = "-Infinity";

struct PrefsState {
    Store values;
    bool isLoaded = false;
    fs::path folder;  // the folder the store was read from and is saved to; empty: memory only
    int saveCount = 0;
};

std::mutex& PrefsMutex() {
    static std::mutex mutex;
    return mutex;
}

PrefsState& State() {
    static PrefsState state;
    return state;
}

std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

// ---- the file format: {"key": {"type": "int" | "float" | "string", "value": ...}, ...}

PrefsJson EncodeFloat(float value) {
    if (std::isnan(value)) return std::string(kNaN);
    if (std::isinf(value)) return std::string(value > 0 ? kInfinity : kMinusInfinity);
    return value;
}

// A string as the JSON writer below writes it. Plain ASCII, the bulk of a
// store (keys, numbers, nested JSON texts), is escaped here in one pass; a
// string with any other byte goes through the library, which checks its UTF-8
// and stands U+FFFD for a byte that is not.
void AppendJsonString(std::string& out, std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            out +=
                PrefsJson(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
    }
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// The file's text, byte for byte as the library prints the document with an
// indent of two, written straight from the store: a save runs in the frame
// that asks for it, and building the document copied every string of the
// store once more.
std::string EncodeText(const Store& values) {
    if (values.empty()) return "{}\n";
    std::string out = "{\n";
    bool isFirst = true;
    for (const auto& [key, value] : values) {
        if (!isFirst) out += ",\n";
        isFirst = false;
        out += "  ";
        AppendJsonString(out, key);
        out += ": {\n    \"type\": ";
        if (const int* i = std::get_if<int>(&value)) {
            out += "\"int\",\n    \"value\": ";
            out += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += "\"float\",\n    \"value\": ";
            out += EncodeFloat(*f).dump();
        } else {
            out += "\"string\",\n    \"value\": ";
            AppendJsonString(out, std::get<std::string>(value));
        }
        out += "\n  }";
    }
    out += "\n}\n";
    return out;
}

std::optional<Value> DecodeInt(const PrefsJson& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < kMin || number > kMax) return std::nullopt;
    return static_cast<int>(number);
}

std::optional<Value> DecodeFloat(const PrefsJson& value) {
    if (value.is_number()) return value.get<float>();
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
    if (text == kInfinity) return std::numeric_limits<float>::infinity();
    if (text == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::optional<Value> DecodeValue(const PrefsJson& entry) {
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) {
        return std::nullopt;
    }
    const PrefsJson& type = entry.at("type");
    const PrefsJson& value = entry.at("value");
    if (type == "int") return DecodeInt(value);
    if (type == "float") return DecodeFloat(value);
    if (type == "string" && value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

// One bad entry refuses the whole file: a store that is wrong in one place cannot
// be trusted in the others.
std::optional<Store> Decode(const std::string& text, std::string& failure) {
    PrefsJson document;
    // The whole error family: a number beyond the float range (1e39, a 40-digit
    // integer) is an out-of-range error, which would otherwise abort every start.
    try {
        document = PrefsJson::parse(text);
    } catch (const PrefsJson::exception& error) {
        failure = error.what();
        return std::nullopt;
    }
    if (!document.is_object()) {
        failure = "the file holds no object of keys";
        return std::nullopt;
    }
    Store values;
    for (const auto& [key, entry] : document.items()) {
        std::optional<Value> value = DecodeValue(entry);
        if (!value) {
            failure = "the entry \"" + key + "\" is not a typed int, float or string";
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

// ---- files

std::optional<std::string> ReadWholeFile(const fs::path& file, std::string& failure) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        failure = ErrnoText();
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            failure = ErrnoText();
            ::close(descriptor);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return text;
}

fs::path Sibling(const fs::path& file, std::string_view suffix) {
    fs::path sibling = file;
    sibling += suffix;
    return sibling;
}

// The store about to be replaced stays as "prefs.json.last", the fallback of a
// damaged store. A file on disk either read well at load or was written here, so
// the kept one is a good store. A hard link costs no copy; without a store yet
// (or where the folder cannot link) nothing is kept.
void KeepPrevious(const fs::path& file) {
    const fs::path link = Sibling(file, ".last.tmp");
    ::unlink(link.c_str());
    if (::link(file.c_str(), link.c_str()) != 0) return;
    if (::rename(link.c_str(), Sibling(file, ".last").c_str()) != 0) ::unlink(link.c_str());
}

std::optional<Store> ReadStore(const fs::path& file, std::string& failure) {
    std::optional<std::string> text = ReadWholeFile(file, failure);
    return text ? Decode(*text, failure) : std::nullopt;
}

bool Exists(const fs::path& file) {
    std::error_code error;
    return fs::exists(fs::symlink_status(file, error));
}

// Keeps an unreadable store for a person to look at, under the first free
// "prefs.json.corrupt-<n>", so that the next Save does not destroy it. Returns
// what became of it, for the log.
std::string SetAside(const fs::path& file) {
    std::error_code error;
    for (int n = 1;; ++n) {
        const fs::path aside = Sibling(file, ".corrupt-" + std::to_string(n));
        if (Exists(aside)) continue;
        fs::rename(file, aside, error);
        return error ? "; it could not be moved aside (" + error.message() + ")"
                     : "; it was moved to \"" + aside.string() + "\"";
    }
}

// ---- the writer thread

// Writes, syncs and renames the saved texts off the caller's thread, one at a
// time. Only the newest text waiting matters: a save not yet started is
// replaced by a newer one, since each holds the whole store. Saves are numbered
// as handed over; a text put in place holds every save numbered up to its own,
// so two counters answer for any ticket. Its state is under its own mutex; it
// never takes PrefsMutex, so a caller holding that may wait for it.
class PrefsWriter {
public:
    PrefsWriter() = default;
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;
    // A save still waiting at exit is written before the thread ends.
    ~PrefsWriter() {
        {
            std::lock_guard lock(mutex);
            isStopping = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    SaveTicket Hand(fs::path file, std::string text) {
        std::lock_guard lock(mutex);
        pending = Job{std::move(file), std::move(text), ++handedNumber};
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
        wake.notify_all();
        return SaveTicket{handedNumber};
    }

    [[nodiscard]] SaveState StateOf(SaveTicket ticket) {
        std::lock_guard lock(mutex);
        return StateLocked(ticket);
    }

    bool WaitFor(SaveTicket ticket) {
        std::unique_lock lock(mutex);
        if (StateLocked(ticket) == SaveState::pending) AskForWrite();
        done.wait(lock, [&] { return StateLocked(ticket) != SaveState::pending; });
        return StateLocked(ticket) == SaveState::written;
    }

    // Returns once every text handed over is written or has failed: false when the last one failed.
    bool WaitUntilIdle() {
        std::unique_lock lock(mutex);
        if (pending) AskForWrite();
        done.wait(lock, [this] { return !pending && !isWriting; });
        return !isFailing;
    }

    [[nodiscard]] bool IsFailing() {
        std::lock_guard lock(mutex);
        return isFailing;
    }

    // After WaitUntilIdle: a new start, whose first failure is logged again.
    void ForgetFailures() {
        std::lock_guard lock(mutex);
        isFailing = false;
    }

    void Hold(bool held) {
        {
            std::lock_guard lock(mutex);
            isHeld = held;
        }
        wake.notify_all();
    }

    void ObserveRenames(std::function<void(const fs::path&)> observer) {
        std::lock_guard lock(mutex);
        renameObserver = std::move(observer);
    }

private:
    struct Job {
        fs::path file;
        std::string text;
        std::uint64_t number = 0;
    };

    SaveState StateLocked(SaveTicket ticket) const {
        if (ticket.number == 0) return SaveState::failed;
        if (writtenNumber >= ticket.number) return SaveState::written;
        if (finishedNumber >= ticket.number) return SaveState::failed;
        return SaveState::pending;
    }

    // With the mutex held: a held writer starts the waiting job for a caller who waits.
    void AskForWrite() {
        isWriteAsked = true;
        wake.notify_all();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock,
                      [this] { return (pending.has_value() && (!isHeld || isWriteAsked)) || isStopping; });
            if (!pending) return;
            const Job job = std::move(*pending);
            pending.reset();
            isWriteAsked = false;
            isWriting = true;
            lock.unlock();
            // The file about to be replaced is the good store to fall back to;
            // kept first, so that it holds whatever the write below leaves.
            KeepPrevious(job.file);
            const std::string failure = ReplaceFileDurably(job.file, job.text);
            lock.lock();
            if (failure.empty() && renameObserver) renameObserver(job.file);
            const bool wasFailing = std::exchange(isFailing, !failure.empty());
            // A full disk fails every save until space is freed: one line for
            // the run, not one a second. Logged before the save counts as
            // finished, so a waiting caller finds it in the log.
            if (!failure.empty() && !wasFailing) {
                lock.unlock();
                LogError("[Prefs] The stored settings were not saved: " + failure);
                lock.lock();
            }
            finishedNumber = job.number;
            if (failure.empty()) writtenNumber = job.number;
            isWriting = false;
            done.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;  // a job, a caller waiting for it, or the stop
    std::condition_variable done;  // a job finished
    std::optional<Job> pending;
    std::uint64_t handedNumber = 0;    // the newest save handed over
    std::uint64_t finishedNumber = 0;  // the newest save whose write finished, put in place or not
    std::uint64_t writtenNumber = 0;   // the newest save put in place
    bool isWriting = false;
    bool isFailing = false;  // the last finished write failed
    bool isStopping = false;
    bool isHeld = false;        // tests: jobs wait until someone waits for them
    bool isWriteAsked = false;  // a caller waits for the job held back
    std::function<void(const fs::path&)> renameObserver;
    std::thread thread;
};

PrefsWriter& Writer() {
    static PrefsWriter writer;
    return writer;
}

// ---- state, with PrefsMutex held

void LoadLocked(PrefsState& state) {
    state.values.clear();
    state.isLoaded = true;
    state.folder = Application::persistentDataPath();
    if (state.folder.empty()) return;

    // A leftover "prefs.json.tmp" is never read: it is a save that did not finish.
    const fs::path file = state.folder / Prefs::kFileName;
    const fs::path previous = Sibling(file, ".last");
    std::string failure;
    if (Exists(file)) {
        if (std::optional<Store> values = ReadStore(file, failure)) {
            state.values = std::move(*values);
            return;
        }
        std::string message = "[Prefs] The stored settings file \"" + file.string() + "\" cannot be read (" +
                              failure + ")" + SetAside(file);
        std::string ignored;
        std::optional<Store> kept = Exists(previous) ? ReadStore(previous, ignored) : std::nullopt;
        if (kept) state.values = std::move(*kept);
        LogError(message +
                 (kept ? " and the settings start from the previous store \"" + previous.string() + "\"."
                       : " and the settings start empty."));
        return;
    }
    // No store beside a previous one: a damaged store was moved aside and no save
    // followed, so the previous one is still the best there is.
    if (Exists(previous)) {
        if (std::optional<Store> kept = ReadStore(previous, failure)) state.values = std::move(*kept);
    }
}

PrefsState& LoadedState() {
    PrefsState& state = State();
    if (!state.isLoaded) LoadLocked(state);
    return state;
}

template <typename T>
const T* Find(const PrefsState& state, std::string_view key) {
    const auto found = state.values.find(key);
    return found == state.values.end() ? nullptr : std::get_if<T>(&found->second);
}

void Put(std::string_view key, Value value) {
    std::lock_guard lock(PrefsMutex());
    PrefsState& state = LoadedState();
    const auto found = state.values.find(key);
    if (found == state.values.end()) {
        state.values.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(PrefsMutex());
    const int* value = Find<int>(LoadedState(), key);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(PrefsMutex());
    const float* value = Find<float>(LoadedState(), key);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(PrefsMutex());
    const std::string* value = Find<std::string>(LoadedState(), key);
    return value ? *value : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    std::lock_guard lock(PrefsMutex());
    const PrefsState& state = LoadedState();
    return state.values.find(key) != state.values.end();
}

void Prefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(PrefsMutex());
    PrefsState& state = LoadedState();
    const auto found = state.values.find(key);
    if (found != state.values.end()) state.values.erase(found);
}

void Prefs::DeleteAll() {
    std::lock_guard lock(PrefsMutex());
    // Loading first binds the store to its folder, so a later first read cannot bring the keys back.
    LoadedState().values.clear();
}

void Prefs::Load() {
    std::lock_guard lock(PrefsMutex());
    // A save still being written would otherwise race the read.
    Writer().WaitUntilIdle();
    LoadLocked(State());
}

SaveTicket Prefs::Save() {
    std::lock_guard lock(PrefsMutex());
    PrefsState& state = LoadedState();
    ++state.saveCount;
    // Nowhere to write: the caller must not take its change for kept.
    if (state.folder.empty()) return SaveTicket{};

    // Bytes that are not UTF-8 cannot be written as JSON text; they are stored as U+FFFD.
    std::string text = EncodeText(state.values);
    // Handed over under PrefsMutex, so saves from two threads reach the writer
    // in the order their texts were made and the newer one is written last.
    return Writer().Hand(state.folder / kFileName, std::move(text));
}

SaveState Prefs::StateOf(SaveTicket ticket) {
    return Writer().StateOf(ticket);
}

bool Prefs::WaitFor(SaveTicket ticket) {
    return Writer().WaitFor(ticket);
}

bool Prefs::WaitForWrites() {
    return Writer().WaitUntilIdle();
}

bool Prefs::IsFailing() {
    return Writer().IsFailing();
}

int Prefs::SaveCount() {
    std::lock_guard lock(PrefsMutex());
    return State().saveCount;
}

void Prefs::HoldWritesForTesting(bool held) {
    Writer().Hold(held);
}

void Prefs::SetRenameObserverForTesting(std::function<void(const std::filesystem::path& file)> observer) {
    Writer().ObserveRenames(std::move(observer));
}

void Prefs::ResetForTesting() {
    std::lock_guard lock(PrefsMutex());
    Writer().WaitUntilIdle();
    Writer().ForgetFailures();
    State() = PrefsState{};
}

}  // namespace engine
